/*
 * Implements a top-level form window: its lifecycle (Load, Show, Hide and Unload with their Form_
 * hooks), its geometry held in twips and mapped onto the Qt window, key handling with default and
 * cancel buttons, its appearance and the controls it owns. A FormClient child paints the
 * background, Picture and drawing canvas, and turns mouse events into the form's mouse hooks.
 * applyOuterGeometry works from the stored left_, top_, width_ and height_. Resize and move events
 * made by the user write back into those values, and fireResize raises Form_Resize only on a real
 * change. Many steps check a QPointer because a hook may unload and delete the form.
 */
#include "platform/Form.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Control.h"
#include "platform/DragDrop.h"
#include "platform/Diagnostics.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/PictureCache.h"
#include "platform/KeyCodes.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QWheelEvent>
#include <algorithm>

// The client area: background colour, Picture, the drawing, and the form's
// own mouse events.
class FormClient : public QWidget {
public:
    explicit FormClient(Form* f) : QWidget(f), form_(f) {
        // Move events arrive even with no button pressed, so Form_MouseMove also sees hovering.
        setMouseTracking(true);
        // Each paint fills its whole rectangle with the back colour first, so Qt need not clear it
        // beforehand.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
protected:
    void paintEvent(QPaintEvent* e) override {
        // The client is painted before the controls on it.
        form_->prepareShownPictures();
        QPainter p(this);
        p.fillRect(e->rect(), form_->backColor_);
        // Picture sits at the top-left at its own size, under the drawing canvas.
        if (!form_->picture_.isNull()) p.drawPixmap(0, 0, form_->picture_);
        const QImage& img = form_->canvasImage();
        if (!img.isNull()) p.drawImage(0, 0, img);
    }
    QPointF twips(QMouseEvent* e) const {
        return QPointF(pxToTwips(e->position().x()), pxToTwips(e->position().y()));
    }
    void mousePressEvent(QMouseEvent* e) override {
        dragdrop::notePointer(e->globalPosition().toPoint());
        const QPointF t = twips(e);
        // pressed_ remembers a left press inside the client so that the release can count as a
        // click.
        if (e->button() == Qt::LeftButton) pressed_ = true;
        form_->Form_MouseDown(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), t.x(), t.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The MouseUp hook may unload and delete the form; self tells whether Click may still be
        // raised.
        QPointer<Form> self(form_);
        const QPointF t = twips(e);
        const bool was = pressed_;
        if (e->button() == Qt::LeftButton) pressed_ = false;
        form_->Form_MouseUp(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), t.x(), t.y());
        // Click needs a left press and then a left release inside the client area; releasing
        // outside gives MouseUp only.
        if (self && was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            form_->Form_Click();
    }
    void wheelEvent(QWheelEvent* e) override {
        const int delta = e->angleDelta().y();
        // A wheel move with no vertical part is ignored so that it goes on to the parent.
        if (delta == 0) { e->ignore(); return; }
        form_->Form_MouseWheel(delta, shiftFromQt(e->modifiers()), pxToTwips(e->position().x()),
                               pxToTwips(e->position().y()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // A double click raises DblClick; setting pressed_ makes the release that follows raise
        // Click as well.
        if (e->button() == Qt::LeftButton) { pressed_ = true; form_->Form_DblClick(); }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        dragdrop::notePointer(e->globalPosition().toPoint());
        const QPointF t = twips(e);
        form_->Form_MouseMove(buttonsFromQt(e->buttons()), shiftFromQt(e->modifiers()), t.x(), t.y());
    }
private:
    Form* form_;
    bool pressed_ = false;
};

Form::Form(const QString& name) : QWidget(nullptr), name_(name) {
    setObjectName(name);
    // Closing neither deletes the form through Qt nor quits the application; closeEvent sends it
    // through Unload.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    backColor_ = syscolor::ButtonFace();
    foreColor_ = syscolor::WindowText();
    font_.name = QStringLiteral("Arial");
    font_.size = 8.25;
    client_ = new FormClient(this);
    setFocusPolicy(Qt::NoFocus);
    // Sizes the window from the default twips before it is first shown.
    applyOuterGeometry();
}

Form::~Form() {
    destroying_ = true;
    // Quits a modal loop still running in this form's Show(1).
    endModal();
    if (loaded_) {
        loaded_ = false;
        Forms::formUnloaded(this);
    }
    Screen::formGone(this);
    if (dragdrop::isDragging() && dragdrop::source() && dragdrop::source()->form() == this) dragdrop::cancel();
    // The lists are cleared before the controls, newest first, are deleted from a copy, so a
    // control that unregisters itself while being deleted finds nothing to remove.
    std::vector<Control*> cs = controls_;
    controls_.clear();
    stack_.clear();
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) delete *it;
}

// ---------------------------------------------------------------- lifecycle

void Form::Load() {
    // A form loads at most once: after an Unload it is never loaded again, so a form that unloaded
    // itself stays gone.
    if (loaded_ || everLoaded_) return;
    loaded_ = true;
    everLoaded_ = true;
    Forms::formLoaded(this);
    QPointer<Form> self(this);
    Form_Initialize();
    // Form_Initialize may unload or delete the form; Form_Load then does not run.
    if (!self || !loaded_) return;
    // timers count from the load
    for (Control* c : std::vector<Control*>(controls_))
        if (c->kind() == ControlKind::Timer) static_cast<Timer*>(c)->setEnabled(c->Enabled());
    Form_Load();
}

void Form::Show(int modal) {
    if (!loaded_) {
        if (everLoaded_) return;  // unloaded (itself) already: gone
        QPointer<Form> self(this);
        Load();
        if (!self || !loaded_) return;
    }
    QPointer<Form> self(this);
    // The form active before this Show is made active again after a modal loop ends.
    QPointer<Form> previous = Screen::ActiveForm();
    const bool wasVisible = isVisible();
    applyWindowFlags();
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    // The window is hidden before its modality changes, because Qt applies modality when a window
    // is shown.
    if (windowModality() != wanted) {
        if (isVisible()) QWidget::hide();
        setWindowModality(wanted);
    }
    applyTabOrder();
    // Only a normal window takes the stored twips box; a minimized or maximized one keeps the
    // window system's size.
    if (windowState_ == 0) applyOuterGeometry();
    switch (windowState_) {
    case 1: showMinimized(); break;
    case 2: showMaximized(); break;
    default: QWidget::show(); break;
    }
    if (!self) return;
    if (!wasVisible && isVisible()) diag::FormShown(name_);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
    if (!shownOnce_) {
        shownOnce_ = true;
        // NaN equals no width, so the first Show of a loaded form always passes the check in
        // fireResize and raises Form_Resize.
        lastResizeW_ = NAN;
        fireResize();
        if (!self || !loaded_) return;
    }
    Screen::setActiveForm(this);
    if (!self || !loaded_ || !isVisible()) return;
    // While this form already runs a modal loop, a second Show(1) only shows and activates it.
    if (modal && !modalLoop_) {
        QEventLoop loop;
        modalLoop_ = &loop;
        // Returns when endModal quits the loop, which Hide, Unload and the destructor do.
        loop.exec(QEventLoop::DialogExec);
        if (self) {
            modalLoop_ = nullptr;
            if (windowModality() != Qt::NonModal && !isVisible()) setWindowModality(Qt::NonModal);
            // An Unload during the loop left the deletion for this point.
            if (pendingDelete_) deleteLater();
        }
        // the form that opened the dialog is active again
        if (previous && previous != self.data() && previous->isLoaded() && previous->isVisible()) {
            previous->activateWindow();
            Screen::setActiveForm(previous);
        }
    }
}

void Form::Hide() {
    // Hiding a form that never loaded loads it first, running its load hooks; an unloaded form is
    // not loaded again.
    if (!loaded_ && !everLoaded_) Load();
    if (isVisible()) diag::FormHidden(name_);
    QWidget::hide();
    if (Screen::ActiveForm() == this) Screen::setActiveForm(nullptr);
    // Hiding a modal form ends its loop, so its Show(1) returns.
    endModal();
}

// Returns false when Form_QueryUnload or Form_Unload sets cancel non-zero. Returns true when the
// form unloads, was not loaded, or is already unloading, so a hook that calls Unload again gets
// true without a second unload.
bool Form::Unload(int unloadMode) {
    if (!loaded_) return true;
    if (unloading_) return true;
    unloading_ = true;
    QPointer<Form> self(this);
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    // The hook may have deleted the form or unloaded it another way; either counts as unloaded.
    if (!self) return true;
    if (!loaded_) { unloading_ = false; return true; }
    if (cancel) { unloading_ = false; return false; }
    cancel = 0;
    Form_Unload(cancel);
    if (!self) return true;
    if (!loaded_) { unloading_ = false; return true; }
    if (cancel) { unloading_ = false; return false; }
    // From here the unload can no longer be cancelled.
    loaded_ = false;
    for (Control* c : controls_)
        if (c->kind() == ControlKind::Timer) static_cast<Timer*>(c)->stopForUnload();
    if (dragdrop::isDragging() && dragdrop::source() && dragdrop::source()->form() == this) dragdrop::cancel();
    if (isVisible()) diag::FormHidden(name_);
    QWidget::hide();
    Forms::formUnloaded(this);
    Screen::formGone(this);
    unloading_ = false;
    if (modalLoop_) {
        // deleted once its Show(1) has returned, so the caller can still read it
        pendingDelete_ = true;
        endModal();
    } else {
        // Without a modal loop the form is deleted later from the event loop, never inside this
        // call.
        deleteLater();
    }
    return true;
}

void Form::endModal() {
    // quit only asks the loop to return; Show carries on after its exec once control gets back to
    // it.
    if (modalLoop_) {
        modalLoop_->quit();
        modalLoop_ = nullptr;
    }
}

// Form_Resize runs only for a loaded form and only when width, height or window state differ from
// the last call. Because of this, the several geometry paths that call here raise it once per real
// change.
void Form::fireResize() {
    if (!loaded_) return;
    const double w = Width(), h = Height();
    if (w == lastResizeW_ && h == lastResizeH_ && windowState_ == lastResizeState_) return;
    lastResizeW_ = w;
    lastResizeH_ = h;
    lastResizeState_ = windowState_;
    Form_Resize();
}

// Collects the visible Image controls whose picture still has to be drawn at a valid pixel size.
// Each one's source and size are appended to wanted in the same order as the returned images.
std::vector<Image*> Form::imagesToDraw(std::vector<std::pair<QString, QSize>>& wanted) const {
    std::vector<Image*> images;
    for (Control* c : controls_) {
        auto* img = qobject_cast<Image*>(c);
        if (!img || !img->widget() || !img->widget()->isVisible()) continue;
        const QSize px = img->pendingPictureSize();
        if (!px.isValid()) continue;
        wanted.emplace_back(img->pictureSource(), px);
        images.push_back(img);
    }
    return images;
}

void Form::startShownPictures() {
    if (drawing_) return;
    std::vector<std::pair<QString, QSize>> wanted;
    imagesToDraw(wanted);
    // Only a batch of two or more is started ahead. drawing_ holds it until prepareShownPictures
    // collects it, and no other batch starts in the meantime.
    if (wanted.size() >= 2) drawing_ = StartShownPictures(wanted);
}

int Form::prepareShownPictures() {
    // What was started when the form was shown (the sizes may have changed
    // since: those are drawn below).
    std::vector<QPixmap> held = FinishShownPictures(std::exchange(drawing_, nullptr));
    std::vector<std::pair<QString, QSize>> wanted;
    const std::vector<Image*> images = imagesToDraw(wanted);
    // One alone is drawn as it is painted.
    if (wanted.size() >= 2) {
        std::vector<QPixmap> more = PrepareShownPictures(wanted);
        held.insert(held.end(), more.begin(), more.end());
    }
    // Picture is read for every image found, including a lone one, before the painting goes on.
    for (Image* img : images) img->Picture();
    // held keeps the drawn pixmaps alive until the images have read their pictures; the count
    // covers both batches.
    return int(held.size());
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The drawings are drawn while the window system maps the window.
    startShownPictures();
}

// ----------------------------------------------------------------- geometry

double Form::frameWidth() const {
    // A borderless form has no frame allowance; every other style allows 90 twips across.
    return BorderStyle == 0 ? 0.0 : 90.0;
}

double Form::frameHeight() const {
    // Styles 4 and 5 allow 375 twips of height, the other framed styles 479.
    switch (BorderStyle) {
    case 0: return 0.0;
    case 4: case 5: return 375.0;
    default: return 479.0;
    }
}

double Form::Width() const {
    // A shown, maximized form reports the window's real size plus the frame allowance; otherwise
    // the stored width is returned, even while minimized.
    if (windowState_ == 2 && isVisible()) return pxToTwips(width()) + frameWidth();
    return width_;
}

double Form::Height() const {
    if (windowState_ == 2 && isVisible()) return pxToTwips(height()) + frameHeight();
    return height_;
}

namespace {
// How far a box reaches past the primary screen, twips.
QSizeF beyondScreen(double width, double height) {
    // For example, a box 2000 twips wider than the primary screen gives a width of 2000, and a
    // smaller box gives 0; with no screen the size is empty.
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    return {std::max(0.0, width - pxToTwips(s->geometry().width())),
            std::max(0.0, height - pxToTwips(s->geometry().height()))};
}
} // namespace

// A covering window's client is what the screen and the real frame leave
// (and whatever the box asks beyond the screen), not the box less the frame
// stand-in: full-screen layouts and the bands that span the form must reach
// the window's edges.
double Form::ScaleWidth() const {
    if (covering_) return pxToTwips(width()) + beyondScreen(width_, height_).width();
    return std::max(0.0, Width() - frameWidth());
}
double Form::ScaleHeight() const {
    // The menu bar takes height only while it has a visible action.
    const double menu = hasMenuBar() ? MenuBarHeight : 0.0;
    if (covering_) return std::max(0.0, pxToTwips(height()) + beyondScreen(width_, height_).height() - menu);
    // For example, a 4800 by 3600 form with border style 2 and no menu has a 4710 by 3121 client.
    return std::max(0.0, Height() - frameHeight() - menu);
}

namespace {
// The frame the window manager last drew round a form: the first guess for
// a form that is not framed yet (none without a window manager).
QMargins& lastSeenFrame() {
    // One value shared by all forms.
    static QMargins m;
    return m;
}
QMargins frameOf(const QWidget* w) {
    const QWindow* h = w->windowHandle();
    // A window not shown yet has no frame to report.
    return h && h->isVisible() ? h->frameMargins() : QMargins();
}
} // namespace

QRect Form::screenToCover() const {
    // Only a normal-state form whose stored box starts at or before the primary screen's top-left,
    // and is at least the screen's size, covers it. Such a form gets the screen's available area.
    if (windowState_ != 0) return {};
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect g = s->geometry();
    if (left_ > pxToTwips(g.left()) || top_ > pxToTwips(g.top()) || width_ < pxToTwips(g.width()) ||
        height_ < pxToTwips(g.height()))
        return {};
    return s->availableGeometry();
}

void Form::applyOuterGeometry() {
    // A shown window that is minimized or maximized keeps the window system's geometry; only the
    // client layout follows.
    if (windowState_ != 0 && isVisible()) { layoutClient(); return; }
    // Tells resizeEvent and moveEvent that this geometry comes from here, so they do not write it
    // back into the twips.
    applyingGeometry_ = true;
    const QPoint place(twipsToPx(left_), twipsToPx(top_));
    // Each side is at least one pixel, even when the box is smaller than the frame allowance.
    const QSize size(std::max(1, twipsToPx(width_ - frameWidth())), std::max(1, twipsToPx(height_ - frameHeight())));
    const QRect cover = screenToCover();
    covering_ = !cover.isNull();
    if (covering_) {
        // The full-screen box allows for a frame stand-in that the real
        // frame need not match (there is none without a window manager):
        // fit the real frame, or the window alone, to the screen instead.
        QMargins frame;
        if (BorderStyle != 0) {
            frame = frameOf(this);
            if (frame.isNull()) frame = lastSeenFrame();
        }
        coverFrame_ = frame;
        setGeometry(cover.marginsRemoved(frame));
    } else if (isVisible()) {
        // One request to the window system, one repaint: the place is the
        // frame's, as move() takes it, turned into the client's by the
        // frame's offset (known once the window is on screen).
        setGeometry(QRect(place + (geometry().topLeft() - pos()), size));
    } else {
        // Before the window is shown, move places the frame and resize sizes the client, as Qt
        // takes them.
        move(place);
        resize(size);
    }
    applyingGeometry_ = false;
    layoutClient();
}

// The window manager frames a window after it is shown, and may change
// the frame: a covering window is fitted again to the frame it has.
void Form::fitCoverToFrame() {
    if (!isVisible() || BorderStyle == 0) return;
    const QMargins frame = frameOf(this);
    // Each framed, shown form updates the shared guess, so a later covering form starts from a
    // real frame.
    if (!frame.isNull()) lastSeenFrame() = frame;
    if (!covering_ || applyingGeometry_ || frame == coverFrame_) return;
    // The refit is queued rather than done inside the event that found the change, and it checks
    // again when it runs, since the frame may have changed once more by then.
    QMetaObject::invokeMethod(
        this, [this] {
            if (covering_ && isVisible() && frameOf(this) != coverFrame_) applyOuterGeometry();
        },
        Qt::QueuedConnection);
}

void Form::layoutClient() {
    const int menuPx = hasMenuBar() ? twipsToPx(MenuBarHeight) : 0;
    if (menuBar_) {
        menuBar_->setVisible(menuPx > 0);
        menuBar_->setGeometry(0, 0, width(), menuPx);
    }
    int cw, ch;
    // A normal, non-covering form, or a minimized or maximized one not shown, sizes its client
    // from the twips ScaleWidth and ScaleHeight; otherwise the client fills the window below the
    // menu bar.
    if ((windowState_ == 0 && !covering_) || (windowState_ != 0 && !isVisible())) {
        cw = std::max(0, twipsToPx(ScaleWidth()));
        ch = std::max(0, twipsToPx(ScaleHeight()));
    } else {
        cw = width();
        ch = std::max(0, height() - menuPx);
    }
    client_->setGeometry(0, menuPx, cw, ch);
    // The drawing canvas is resized only once one exists.
    if (!canvasImage().isNull()) ensureCanvasSize();
}

void Form::setLeft(double v) { left_ = v; applyOuterGeometry(); }
void Form::setTop(double v) { top_ = v; applyOuterGeometry(); }
void Form::setWidth(double v) {
    width_ = std::max(0.0, v);
    applyOuterGeometry();
    fireResize();
}
void Form::setHeight(double v) {
    height_ = std::max(0.0, v);
    applyOuterGeometry();
    fireResize();
}

void Form::Move(double left, double top, double width, double height) {
    left_ = left;
    // A NaN leaves top, width or height as they are; left is always set.
    if (!std::isnan(top)) top_ = top;
    if (!std::isnan(width)) width_ = std::max(0.0, width);
    if (!std::isnan(height)) height_ = std::max(0.0, height);
    applyOuterGeometry();
    fireResize();
}

void Form::setWindowState(int s) {
    // States other than 0 (normal), 1 (minimized) and 2 (maximized) are ignored.
    if (s < 0 || s > 2) return;
    windowState_ = s;
    if (isVisible()) {
        switch (s) {
        case 1: showMinimized(); break;
        case 2: showMaximized(); break;
        // Going back to normal also re-applies the stored twips box.
        default: showNormal(); applyOuterGeometry(); break;
        }
    }
    // Runs while hidden too, so a loaded form still raises Form_Resize on a state change.
    fireResize();
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const bool normal = windowState_ == 0 &&
                        !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // A size from the user or the window system on a shown, normal, non-covering window is written
    // back into the twips, but only on the side whose pixels differ from what the stored twips
    // give. This way rounding does not make the stored value drift.
    if (!applyingGeometry_ && isVisible() && normal && !covering_) {
        const int wantW = std::max(1, twipsToPx(width_ - frameWidth()));
        const int wantH = std::max(1, twipsToPx(height_ - frameHeight()));
        if (e->size().width() != wantW) width_ = pxToTwips(e->size().width()) + frameWidth();
        if (e->size().height() != wantH) height_ = pxToTwips(e->size().height()) + frameHeight();
    }
    layoutClient();
    // Resizes made by applyOuterGeometry raise nothing here; setWidth, setHeight and Move call
    // fireResize themselves.
    if (!applyingGeometry_) fireResize();
    fitCoverToFrame();
}

void Form::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    fitCoverToFrame();
    if (covering_ || applyingGeometry_ || windowState_ != 0 || !isVisible()) return;
    const QPoint p = pos();
    // As in resizeEvent, a side is rewritten only when its pixel position no longer matches the
    // stored twips.
    if (p.x() != twipsToPx(left_)) left_ = pxToTwips(p.x());
    if (p.y() != twipsToPx(top_)) top_ = pxToTwips(p.y());
}

void Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates st = windowState();
        int s = 0;
        // Full screen counts as maximized.
        if (st & Qt::WindowMinimized) s = 1;
        else if (st & (Qt::WindowMaximized | Qt::WindowFullScreen)) s = 2;
        if (s != windowState_) {
            windowState_ = s;
            fireResize();
        }
    }
}

bool Form::event(QEvent* e) {
    // Activation by the window system makes this the active form only while it is loaded and
    // shown.
    if (e->type() == QEvent::WindowActivate && loaded_ && isVisible()) Screen::setActiveForm(this);
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent* e) {
    // Qt's close is always refused. A loaded form goes through Unload with mode 0, which may
    // cancel, hides it and deletes it; a form not loaded is only hidden.
    e->ignore();
    if (loaded_) Unload(0);
    else QWidget::hide();
}

// --------------------------------------------------------------------- keys

namespace {
// Turns a key event into the byte Form_KeyPress takes. Control characters pass as they are and DEL
// gives 0, so no KeyPress follows. Other characters give their code-page byte, or '?' when the
// conversion gives 0. With no text, Return or Enter, Escape and Backspace give 13, 27 and 8.
int formAscii(QKeyEvent* e, int charset) {
    const QString t = e->text();
    if (!t.isEmpty()) {
        const char16_t u = t[0].unicode();
        if (u == 127) return 0;
        if (u < 32) return u;
        const unsigned char b = codepage::fromUnicodeChar(u, charset);
        return b ? b : '?';
    }
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: return 0;
    }
}
}

void Form::keyPressEvent(QKeyEvent* e) {
    QPointer<Form> self(this);
    int kc = keyCodeFromQt(e->key(), e->modifiers());
    const int shift = shiftFromQt(e->modifiers());
    bool swallowed = false;
    if (kc) {
        Form_KeyDown(kc, shift);
        if (!self) return;
        swallowed = kc == 0;
    }
    // a key Form_KeyDown took presses no Default or Cancel button
    if (!swallowed && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // A default button that is pressed consumes Return; when none applies, KeyPress still runs
        // with 13.
        if (pressDefaultButton() || !self) return;
    } else if (!swallowed && e->key() == Qt::Key_Escape) {
        if (pressCancelButton() || !self) return;
    }
    int ascii = formAscii(e, font_.charset);
    // Tab never raises KeyPress, but KeyPress runs even after KeyDown zeroed the key code.
    if (ascii > 0 && e->key() != Qt::Key_Tab) Form_KeyPress(ascii);
}

void Form::keyReleaseEvent(QKeyEvent* e) {
    int kc = keyCodeFromQt(e->key(), e->modifiers());
    if (kc) Form_KeyUp(kc, shiftFromQt(e->modifiers()));
}

// With KeyPreview set, the form's handler sees the key first; true tells the caller that the
// handler zeroed the code.
bool Form::previewKeyDown(int& keyCode, int shift) {
    if (!KeyPreview) return false;
    Form_KeyDown(keyCode, shift);
    return keyCode == 0;
}

bool Form::previewKeyPress(int& keyAscii) {
    if (!KeyPreview) return false;
    Form_KeyPress(keyAscii);
    return keyAscii == 0;
}

bool Form::previewKeyUp(int& keyCode, int shift) {
    if (!KeyPreview) return false;
    Form_KeyUp(keyCode, shift);
    return keyCode == 0;
}

// Clicks the first command button in control order that is marked Default (or Cancel) and is
// visible and enabled. A Qt button is clicked through Qt; other widgets fire the click directly.
static bool pressButton(const std::vector<Control*>& cs, bool wantDefault) {
    for (Control* c : cs) {
        if (c->kind() != ControlKind::CommandButton) continue;
        auto* b = static_cast<CommandButton*>(c);
        if (!(wantDefault ? b->Default() : b->Cancel())) continue;
        if (!b->widget() || !b->widget()->isVisible() || !b->widget()->isEnabled()) continue;
        if (auto* ab = qobject_cast<QAbstractButton*>(b->widget())) ab->click();
        else b->fireClick();
        return true;
    }
    return false;
}

bool Form::pressDefaultButton() { return pressButton(controls_, true); }
bool Form::pressCancelButton() { return pressButton(controls_, false); }

// --------------------------------------------------------------- appearance

void Form::setCaption(const QByteArray& c) {
    caption_ = c;
    setWindowTitle(codepage::toShownUnicode(c, font_.charset));
}

void Form::setFontCharset(int cs) {
    font_.charset = cs;
    // The stored caption bytes are converted again with the new charset.
    setWindowTitle(codepage::toShownUnicode(caption_, cs));
}

void Form::setMousePointer(int p) {
    mousePointer_ = p;
    // Pointer 0 brings back the default cursor; 99 uses MouseIcon, so a new icon takes effect at
    // once only while 99 is set.
    if (p == 0) unsetCursor();
    else setCursor(cursorForMousePointer(p, mouseIcon_));
}

void Form::setMouseIcon(const QPixmap& icon) {
    mouseIcon_ = icon;
    if (mousePointer_ == 99) setCursor(cursorForMousePointer(99, icon));
}

void Form::setBackColor(const QColor& c) { backColor_ = c; client_->update(); }
void Form::setForeColor(const QColor& c) { foreColor_ = c; }
void Form::setPicture(const QPixmap& p) { picture_ = p; client_->update(); }
bool Form::setPictureFile(const QString& path) {
    bool ok = false;
    QPixmap p = LoadPicture(path, &ok);
    // A file that fails to load leaves the picture as it was.
    if (!ok) return false;
    setPicture(p);
    return true;
}

void Form::setBorderStyle(int s) { BorderStyle = s; applyWindowFlags(); applyOuterGeometry(); }
void Form::setControlBox(bool b) { ControlBox = b; applyWindowFlags(); }
void Form::setMinButton(bool b) { MinButton = b; applyWindowFlags(); }
void Form::setMaxButton(bool b) { MaxButton = b; applyWindowFlags(); }
void Form::setShowInTaskbar(bool b) { ShowInTaskbar = b; applyWindowFlags(); }
void Form::setAlwaysOnTop(bool b) { AlwaysOnTop = b; applyWindowFlags(); }

void Form::applyWindowFlags() {
    // Styles 4 and 5 are tool windows and 0 is frameless. Styles 3, 4 and 5 get no minimize or
    // maximize button, and neither does any form without ControlBox.
    Qt::WindowFlags f = (BorderStyle == 4 || BorderStyle == 5) ? Qt::Tool : Qt::Window;
    if (BorderStyle == 0) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (ControlBox) f |= Qt::WindowCloseButtonHint;
        const bool dialogLike = BorderStyle == 3 || BorderStyle == 4 || BorderStyle == 5;
        if (ControlBox && MinButton && !dialogLike) f |= Qt::WindowMinimizeButtonHint;
        if (ControlBox && MaxButton && !dialogLike) f |= Qt::WindowMaximizeButtonHint;
    }
    if (AlwaysOnTop) f |= Qt::WindowStaysOnTopHint;
    // Unchanged flags skip setWindowFlags, which hides a shown window; a window that was shown is
    // placed again and shown after the change.
    if (f == windowFlags()) return;
    const bool vis = isVisible();
    setWindowFlags(f);
    if (vis) {
        applyOuterGeometry();
        QWidget::show();
    }
}

void Form::SetFocus() {
    // A hidden form takes no focus; a shown one takes focus itself only when none of its widgets
    // has it.
    if (!isVisible()) return;
    activateWindow();
    if (!focusWidget()) setFocus(Qt::OtherFocusReason);
    Screen::setActiveForm(this);
}

void Form::ZOrder(int position) {
    // 0 raises the window and any other value lowers it; on the offscreen platform neither
    // happens.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    if (position == 0) raise();
    else lower();
}

// ------------------------------------------------------------------ controls

void Form::registerControl(Control* c) { controls_.push_back(c); }

void Form::unregisterControl(Control* c) {
    // Removes every occurrence of the control from both lists.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    stack_.erase(std::remove(stack_.begin(), stack_.end(), c), stack_.end());
}

void Form::destroyControl(Control* c) {
    if (!c) return;
    delete c;
}

Control* Form::control(const QString& name, int index) const {
    // The name is matched ignoring case and Index exactly; the first registered match wins.
    for (Control* c : controls_)
        if (c->Index == index && c->Name.compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

Control* Form::ActiveControl() const {
    QWidget* fw = QApplication::focusWidget();
    // Only focus inside this form's window counts.
    if (!fw || fw->window() != this) return nullptr;
    return Control::fromWidget(fw);
}

void Form::applyControlsGeometry() {
    for (Control* c : controls_) c->applyGeometry();
}

void Form::applyTabOrder() {
    std::vector<Control*> order;
    for (Control* c : controls_) {
        QWidget* w = c->widget();
        if (!w || c->isGraphical() || c->kind() == ControlKind::Frame) continue;
        // The widget's own focus policy is saved once in a property, so TabStop can be switched
        // off and on again without losing it.
        QVariant orig = w->property("ql_focusPolicy");
        if (!orig.isValid()) {
            orig = int(w->focusPolicy());
            w->setProperty("ql_focusPolicy", orig);
        }
        const auto policy = Qt::FocusPolicy(orig.toInt());
        // Widgets that never take focus stay out of the order; with TabStop off, a control can
        // still be clicked into.
        if (policy == Qt::NoFocus) continue;
        w->setFocusPolicy(c->TabStop ? policy : Qt::ClickFocus);
        order.push_back(c);
    }
    // The stable sort keeps registration order for equal TabIndex values.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex < b->TabIndex; });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
}

QWidget* Form::clientWidget() const { return client_; }

QMenuBar* Form::menuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        // The menu bar is non-native, so it sits inside the form and its height counts in
        // layoutClient; it stays hidden until it has a visible action.
        menuBar_->setNativeMenuBar(false);
        menuBar_->hide();
    }
    return menuBar_;
}

bool Form::hasMenuBar() const {
    if (!menuBar_) return false;
    for (QAction* a : menuBar_->actions())
        if (a->isVisible()) return true;
    return false;
}

// -------------------------------------------------------------------- canvas

QSize Form::canvasSizePx() const { return client_->size(); }
// Repaints the client, which draws the canvas image over the background.
void Form::canvasChanged() { client_->update(); }
