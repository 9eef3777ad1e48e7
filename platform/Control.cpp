/*
 * Implements the base of all controls. The base owns the control's widget, keeps geometry in twips
 * and converts it to pixels each time it is applied, and filters the widget's mouse, wheel, key
 * and focus events into the std::function handlers. It keeps the form's stack_ list in step with
 * the real widget stacking. A process-wide table maps widgets back to their controls for focus and
 * drop lookups. Any handler may delete the control, so after each handler call a QPointer is
 * checked before members are touched again.
 */
#include "platform/Control.h"
#include "platform/CodePage.h"
#include "platform/DragDrop.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"
#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

namespace {
// Which control a widget stands for, looked up for the focus and for drops.
// A table rather than a property on the widget: setting a property sends an
// event through the widget's filters, at every control made and gone. An
// entry counts only while its control still has that widget, so an entry
// left by a widget that went with its container is never taken for one
// made later at the same address.
QHash<const QWidget*, QPointer<Control>>& widgetOwners() {
    // The table is allocated once and never deleted, so destructors that run late can still use
    // it.
    static auto* owners = new QHash<const QWidget*, QPointer<Control>>;
    return *owners;
}

void forgetOwner(const QWidget* w, const Control* c) {
    auto& owners = widgetOwners();
    const auto it = owners.constFind(w);
    // The entry is removed only when it is dead or still names c, so an entry that a newer control
    // made for a reused widget address survives.
    if (it != owners.cend() && (it->isNull() || it->data() == c)) owners.erase(it);
}

bool isGraphicalKind(ControlKind k) {
    return k == ControlKind::Label || k == ControlKind::Image || k == ControlKind::Shape ||
           k == ControlKind::Line;
}

// Text, list, combo, file, directory and drive boxes and shapes default to the window background;
// every other kind defaults to the button face.
QColor defaultBackColor(ControlKind k) {
    switch (k) {
    case ControlKind::TextBox: case ControlKind::ListBox: case ControlKind::ComboBox:
    case ControlKind::FileListBox: case ControlKind::DirListBox: case ControlKind::DriveListBox:
    case ControlKind::Shape:
        return syscolor::WindowBackground();
    default:
        return syscolor::ButtonFace();
    }
}

// This returns the code-page byte of the typed character. DEL gives 0, and control characters
// below 32 pass unchanged. A character missing from the code page gives '?' and sets *notInPage.
// Without text, Return, Escape and Backspace map to 13, 27 and 8, and Ctrl+letter maps to 1 to 26,
// so Ctrl+C gives 'C'-'A'+1 = 3. Anything else gives 0.
int asciiForKey(QKeyEvent* e, int charset, bool* notInPage) {
    *notInPage = false;
    const QString t = e->text();
    if (!t.isEmpty()) {
        const char16_t u = t[0].unicode();
        if (u == 127) return 0;
        if (u < 32) return u;
        unsigned char b = codepage::fromUnicodeChar(u, charset);
        if (b == 0) { *notInPage = true; return '?'; }
        return b;
    }
    switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    return 0;
}
}

Control::Control(Form* form, ControlKind kind, const QString& name, int index)
    : QObject(form), Name(name), Index(index), kind_(kind), form_(form) {
    // Array members are named like "cmd(2)", and plain controls keep their bare name.
    setObjectName(index >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(index) : name);
    backColor_ = defaultBackColor(kind);
    foreColor_ = syscolor::WindowText();
    font_.name = QStringLiteral("Arial");
    font_.size = 8.25;
    if (form_) {
        font_.charset = form_->FontCharset();
        // TabIndex is read before registering, so it equals the number of controls already on the
        // form: the first control gets 0.
        TabIndex = int(form_->Controls().size());
        form_->registerControl(this);
    }
}

Control::~Control() {
    // A drag this control started is cancelled before it goes away. The form is not told while it
    // is tearing itself down, and the owner entry is dropped before the widget is deleted.
    if (dragdrop::source() == this) dragdrop::cancel();
    if (form_ && !form_->destroying_) form_->unregisterControl(this);
    if (widget_) {
        forgetOwner(widget_, this);
        delete widget_.data();
    }
}

bool Control::isGraphical() const { return isGraphicalKind(kind_); }

// Labels, images, shapes and lines are drawn on their container, below every
// other control of it: a graphical control goes to the front or back of the
// graphical layer, any other control to the front or back of the rest.
// The form keeps its controls in stacking order, so a placement looks at
// plain pointers rather than at every sibling widget and its properties.
void Control::placeInLayer(bool front) {
    Control* c = this;
    QWidget* w = widget_;
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent) return;
    Form* f = form_;
    // Without a form there is no stack list, so only the widget is moved.
    if (!f) {
        if (front) w->raise();
        else w->lower();
        return;
    }
    std::vector<Control*>& stack = f->stack_;
    // The control is taken out before searching, so the search never finds the control itself.
    stack.erase(std::remove(stack.begin(), stack.end(), c), stack.end());
    auto beside = [parent](const Control* o) { return o->widget() && o->widget()->parentWidget() == parent; };
    // The lowest windowed control beside it: the graphical layer ends under it.
    const auto lowestWindowed = std::find_if(stack.begin(), stack.end(),
                                             [&](const Control* o) { return !o->isGraphical() && beside(o); });
    // Windowed to the front and graphical to the back go to the ends of the stack. The other two
    // moves go just under the lowest windowed sibling, because the graphical layer ends there.
    const bool graphical = isGraphical();
    if (front && !graphical) {
        w->raise();
        stack.push_back(c);
    } else if (!front && graphical) {
        w->lower();
        stack.insert(stack.begin(), c);
    } else if (lowestWindowed != stack.end()) {
        // the front of the graphical layer, or the back of the windowed one
        w->stackUnder((*lowestWindowed)->widget());
        stack.insert(lowestWindowed, c);
    } else if (graphical || std::any_of(stack.begin(), stack.end(), beside)) {
        // no windowed control beside it: the top is the front of the
        // graphical layer, and the back of the windowed one
        w->raise();
        stack.push_back(c);
    } else {
        // This is a windowed control sent back with nothing else beside it in the same parent
        // widget.
        w->lower();
        stack.insert(stack.begin(), c);
    }
}

// The lookup walks up from w through its parents and stops at a window or a Form. An entry counts
// only while its control still holds that exact widget.
Control* Control::fromWidget(const QWidget* w) {
    const auto& owners = widgetOwners();
    while (w) {
        const auto it = owners.constFind(w);
        if (it != owners.cend() && !it->isNull() && (*it)->widget_ == w) return it->data();
        if (w->isWindow() || qobject_cast<const Form*>(w)) return nullptr;
        w = w->parentWidget();
    }
    return nullptr;
}

QWidget* Control::parentWidget() const {
    if (container_) return container_->containerWidget();
    return form_ ? form_->clientWidget() : nullptr;
}

void Control::setContainer(Control* container) {
    // A control cannot contain itself. Reparenting hides a Qt widget, so geometry and visibility
    // are applied again, and the control goes to the front of its layer in the new parent.
    if (container == this) return;
    container_ = container;
    if (widget_) {
        const bool vis = visible_;
        widget_->setParent(parentWidget());
        applyGeometry();
        widget_->setVisible(vis && widget_->parentWidget());
        placeInLayer(true);
    }
}

// The new widget is registered and set up before the old one is forgotten and deleted. A null
// widget only deletes the old one.
void Control::attachWidget(QWidget* w) {
    QPointer<QWidget> old = widget_;
    widget_ = w;
    if (!w) { delete old.data(); return; }
    if (w->parentWidget() != parentWidget()) w->setParent(parentWidget());
    widgetOwners().insert(w, this);
    w->setObjectName(objectName());
    w->setMouseTracking(true);
    // The mouse over a control belongs to it alone: the form (or container)
    // beneath raises no MouseMove, MouseDown or Click of its own for it.
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->installEventFilter(this);
    applyFont();
    applyColors();
    applyToolTip();
    applyMousePointer();
    w->setEnabled(enabled_);
    applyGeometry();
    // (a control without a form would otherwise become a window of its own)
    w->setVisible(visible_ && w->parentWidget());
    placeInLayer(true);
    if (old) {
        forgetOwner(old, this);
        delete old.data();
    }
}

void Control::watchWidget(QWidget* w) {
    if (!w) return;
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void Control::applyGeometry() {
    if (!widget_) return;
    // Inside a container, positions are offset by its clientOrigin(). Negative pixel sizes are
    // clamped to 0.
    const QPoint o = container_ ? container_->clientOrigin() : QPoint(0, 0);
    widget_->setGeometry(o.x() + twipsToPx(left_), o.y() + twipsToPx(top_),
                         std::max(0, twipsToPx(width_)), std::max(0, twipsToPx(height_)));
}

void Control::setLeft(double v) { left_ = v; applyGeometry(); }
void Control::setTop(double v) { top_ = v; applyGeometry(); }
void Control::setWidth(double v) {
    // A negative width is stored as 0, and sizeChanged runs only when the stored value really
    // changes, so setWidth(-50) on a width of 0 raises nothing.
    v = std::max(0.0, v);
    const bool changed = v != width_;
    width_ = v;
    applyGeometry();
    if (changed) sizeChanged();
}
void Control::setHeight(double v) {
    v = std::max(0.0, v);
    const bool changed = v != height_;
    height_ = v;
    applyGeometry();
    if (changed) sizeChanged();
}

void Control::Move(double left, double top, double width, double height) {
    left_ = left;
    // NaN means keep the current value, while left is always set.
    if (!std::isnan(top)) top_ = top;
    bool changed = false;
    if (!std::isnan(width)) { width = std::max(0.0, width); changed |= width != width_; width_ = width; }
    if (!std::isnan(height)) { height = std::max(0.0, height); changed |= height != height_; height_ = height; }
    applyGeometry();
    if (changed) sizeChanged();
}

void Control::setVisible(bool v) {
    visible_ = v;
    if (widget_) widget_->setVisible(v && widget_->parentWidget());
}

void Control::syncVisible() {
    if (!widget_) return;
    const bool want = visible_ && widget_->parentWidget();
    // isHidden() equal to want means the shown state is wrong, so setVisible is called only to
    // correct it and never for a widget already in the right state.
    if (widget_->isHidden() == want) widget_->setVisible(want);
}

void Control::setEnabled(bool v) {
    enabled_ = v;
    if (widget_) widget_->setEnabled(v);
}

void Control::setToolTipText(const QByteArray& t) {
    toolTip_ = t;
    applyToolTip();
}

void Control::applyToolTip() {
    if (widget_) widget_->setToolTip(codepage::toShownUnicode(toolTip_, font_.charset));
}

void Control::setFontName(const QString& n) { font_.name = n; applyFont(); fontChanged(); }
void Control::setFontSize(double points) {
    // A size of zero or below is ignored.
    if (points <= 0) return;
    font_.size = points; applyFont(); fontChanged();
}
void Control::setFontBold(bool b) { font_.bold = b; applyFont(); fontChanged(); }
void Control::setFontItalic(bool b) { font_.italic = b; applyFont(); fontChanged(); }
void Control::setFontUnderline(bool b) { font_.underline = b; applyFont(); fontChanged(); }
void Control::setFontStrikethru(bool b) { font_.strikethru = b; applyFont(); fontChanged(); }
void Control::setFontCharset(int cs) {
    font_.charset = cs;
    applyFont();
    // The tool tip is re-encoded because its bytes are shown through the charset.
    applyToolTip();
    fontChanged();
}
void Control::setFontSpec(const FontSpec& spec) {
    font_ = spec;
    applyFont();
    applyToolTip();
    fontChanged();
}

void Control::applyFont() {
    if (!widget_) return;
    // Most calls set the font the control has already (a form's layout
    // sets every control's font on each pass), and the toolkit works out
    // the inherited font before it sees that nothing changes.
    const QFont f = qfont();
    // The check applies only when a font was set explicitly, since an inherited font may compare
    // equal without the attribute.
    if (widget_->testAttribute(Qt::WA_SetFont) && widget_->font() == f) return;
    widget_->setFont(f);
}

void Control::setBackColor(const QColor& c) { backColor_ = c; applyColors(); }
void Control::setForeColor(const QColor& c) { foreColor_ = c; applyColors(); }

void Control::setTextColor(QPalette& pal, QPalette::ColorRole role, const QColor& c) {
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    // A disabled control always shows GrayText, whatever colour is asked for.
    pal.setColor(QPalette::Disabled, role, syscolor::GrayText());
}

void Control::applyColors() {
    if (!widget_) return;
    QPalette pal = widget_->palette();
    // Window and Base are both set so that plain widgets and editing widgets take the back colour
    // alike.
    pal.setColor(QPalette::Window, backColor_);
    pal.setColor(QPalette::Base, backColor_);
    setTextColor(pal, QPalette::WindowText, foreColor_);
    setTextColor(pal, QPalette::Text, foreColor_);
    widget_->setPalette(pal);
    widget_->update();
}

void Control::setMousePointer(int p) { mousePointer_ = p; applyMousePointer(); }
void Control::setMouseIcon(const QPixmap& icon) { mouseIcon_ = icon; applyMousePointer(); }

void Control::applyMousePointer() {
    if (!widget_) return;
    // Pointer 0 lets the widget inherit its parent's cursor.
    if (mousePointer_ == 0) widget_->unsetCursor();
    else widget_->setCursor(cursorForMousePointer(mousePointer_, mouseIcon_));
}

void Control::ZOrder(int position) {
    if (!widget_) return;
    placeInLayer(position == 0);
    // The drag icon is raised after the reorder, so it stays above the restacked control.
    if (QWidget* icon = dragdrop::iconWidget()) icon->raise();
}

void Control::Refresh() {
    if (widget_) widget_->repaint();
}

void Control::SetFocus() {
    // A disabled widget is not given focus.
    if (widget_ && widget_->isEnabled()) widget_->setFocus(Qt::OtherFocusReason);
}

void Control::Drag(int action) {
    switch (action) {
    // Cancel and drop act only when this control is the current drag source; every other action
    // value begins a drag.
    case 0: if (dragdrop::source() == this) dragdrop::cancel(); break;
    case 2: if (dragdrop::source() == this) dragdrop::end(); break;
    default: dragdrop::begin(this); break;
    }
}

QPointF Control::pxToTwipsLocal(const QPointF& p) const {
    return QPointF(pxToTwips(p.x()), pxToTwips(p.y()));
}

// Name, Index, Visible and the container are not copied. fontChanged and sizeChanged run even when
// no widget exists yet.
void Control::copyFrom(const Control& o) {
    Tag = o.Tag;
    font_ = o.font_;
    backColor_ = o.backColor_;
    foreColor_ = o.foreColor_;
    toolTip_ = o.toolTip_;
    enabled_ = o.enabled_;
    mousePointer_ = o.mousePointer_;
    mouseIcon_ = o.mouseIcon_;
    dragIcon_ = o.dragIcon_;
    DragMode = o.DragMode;
    TabStop = o.TabStop;
    left_ = o.left_;
    top_ = o.top_;
    width_ = o.width_;
    height_ = o.height_;
    if (widget_) {
        applyFont();
        applyColors();
        applyToolTip();
        applyMousePointer();
        widget_->setEnabled(enabled_);
        applyGeometry();
    }
    fontChanged();
    sizeChanged();
}

bool Control::clickOnMouseRelease() const {
    switch (kind_) {
    case ControlKind::Label: case ControlKind::Image: case ControlKind::PictureBox:
    case ControlKind::Frame: case ControlKind::TextBox:
        return true;
    default:
        return false;
    }
}

bool Control::isFocusWidget(const QWidget* w) const {
    // A widget counts as the focus widget when it is the control's widget or the focus proxy of
    // that widget.
    return w == widget_.data() || (widget_ && widget_->focusProxy() == w);
}

bool Control::handleKeyPress(QKeyEvent* e) {
    QPointer<Control> self(this);
    const int shift = shiftFromQt(e->modifiers());
    int kc = keyCodeFromQt(e->key(), e->modifiers());
    bool keySwallowed = false;
    if (kc) {
        // A KeyPreview handler returning true stops KeyDown. KeyDown receives kc by reference and
        // swallows the key by setting it to 0.
        if (form_ && form_->previewKeyDown(kc, shift)) keySwallowed = true;
        if (!self) return true;
        if (!keySwallowed && KeyDown) {
            KeyDown(kc, shift);
            if (!self) return true;
            if (kc == 0) keySwallowed = true;
        }
    }
    // A key the form or the control took in KeyDown has done its work: no
    // button is pressed for it as well.
    const bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Return or Enter without Ctrl or Alt clicks a focused command button itself. Otherwise it
    // presses the form's Default button unless the control wants Return.
    if (!keySwallowed && isReturn && form_ && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (kind_ == ControlKind::CommandButton) {
            if (auto* b = qobject_cast<QAbstractButton*>(widget_.data())) b->click();
            return true;
        }
        if (!wantsReturnKey() && form_->pressDefaultButton()) return true;
        if (!self) return true;
    }
    if (!keySwallowed && e->key() == Qt::Key_Escape && form_) {
        if (form_->pressCancelButton()) return true;
        if (!self) return true;
    }
    bool notInPage = false;
    int ascii = asciiForKey(e, font_.charset, &notInPage);
    // Tab and Backtab never raise KeyPress. KeyPress may zero ascii, which swallows the key, or
    // replace it: if it turns 97 into 65, insertTypedChar(65) runs and the original key is
    // swallowed so the widget does not insert 'a' too. A character missing from the code page is
    // inserted the same way.
    if (ascii > 0 && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        const int typed = ascii;
        if (form_ && form_->previewKeyPress(ascii)) return true;
        if (!self) return true;
        if (KeyPress) {
            KeyPress(ascii);
            if (!self) return true;
        }
        if (ascii == 0) return true;
        if (ascii != typed || notInPage) {
            insertTypedChar(ascii);
            return true;
        }
    }
    // The key is swallowed only when KeyDown or the preview took it and no character came out of
    // it.
    return keySwallowed && ascii == 0;
}

bool Control::handleKeyRelease(QKeyEvent* e) {
    QPointer<Control> self(this);
    const int shift = shiftFromQt(e->modifiers());
    int kc = keyCodeFromQt(e->key(), e->modifiers());
    if (!kc) return false;
    if (form_ && form_->previewKeyUp(kc, shift)) return true;
    if (!self) return true;
    if (KeyUp) {
        KeyUp(kc, shift);
        if (!self) return true;
    }
    // KeyUp swallows the release by setting the code to 0.
    return kc == 0;
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || !widget_) return false;
    auto* src = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        QPointer<Control> self(this);
        const QPointF p = pxToTwipsLocal(src->mapTo(widget_.data(), me->position()));
        dragdrop::notePointer(me->globalPosition().toPoint());
        // pressedInside_ remembers a left press so that the release can decide whether to raise
        // Click.
        if (me->button() == Qt::LeftButton) pressedInside_ = true;
        // With DragMode 1, a left press starts the drag and consumes the press, so no MouseDown is
        // raised.
        if (DragMode == 1 && me->button() == Qt::LeftButton) {
            Drag(1);
            return true;
        }
        if (MouseDown) MouseDown(buttonFromQt(me->button()), shiftFromQt(me->modifiers()), p.x(), p.y());
        return !self;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        QPointer<Control> self(this);
        const QPointF local = src->mapTo(widget_.data(), me->position());
        const QPointF p = pxToTwipsLocal(local);
        const bool wasPressed = pressedInside_;
        if (me->button() == Qt::LeftButton) pressedInside_ = false;
        if (MouseUp) MouseUp(buttonFromQt(me->button()), shiftFromQt(me->modifiers()), p.x(), p.y());
        if (!self) return true;
        // Click needs a left release after a press on this control, a kind that clicks on release,
        // and a release point inside the widget, so pressing and then sliding off raises no Click.
        if (me->button() == Qt::LeftButton && wasPressed && clickOnMouseRelease() &&
            widget_->rect().contains(local.toPoint()) && Click) {
            Click();
            if (!self) return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && DblClick) {
            QPointer<Control> self(this);
            DblClick();
            if (!self) return true;
        }
        // The second press of a double click arrives as this event, so it is marked like a press
        // and the release that follows can still raise Click.
        if (me->button() == Qt::LeftButton) pressedInside_ = true;
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        dragdrop::notePointer(me->globalPosition().toPoint());
        if (MouseMove) {
            QPointer<Control> self(this);
            const QPointF p = pxToTwipsLocal(src->mapTo(widget_.data(), me->position()));
            MouseMove(buttonsFromQt(me->buttons()), shiftFromQt(me->modifiers()), p.x(), p.y());
            if (!self) return true;
        }
        return false;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        const int delta = we->angleDelta().y();
        // A purely horizontal wheel has no vertical delta and is passed on.
        if (delta == 0) return false;
        const QPointF local = src->mapTo(widget_.data(), we->position());
        const int shift = shiftFromQt(we->modifiers());
        if (MouseWheel) {
            const QPointF p = pxToTwipsLocal(local);
            MouseWheel(delta, shift, p.x(), p.y());
            return true;
        }
        // Without a handler, only graphical kinds forward the wheel to the form, in twips relative
        // to the form's client area.
        if (!isGraphical() || !form_) return false;
        const QPointF p = form_->clientWidget()->mapFromGlobal(we->globalPosition());
        form_->Form_MouseWheel(delta, shift, pxToTwips(p.x()), pxToTwips(p.y()));
        return true;
    }
    // A key goes through the control's own handling (the form's KeyPreview,
    // Default and Cancel buttons, KeyDown, KeyPress), then to its widget, and
    // stops there: what the widget has no use for (Enter in a one-line text
    // box) must not travel on to a container or the form, which would handle
    // it a second time.
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!isFocusWidget(src)) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        QPointer<Control> self(this);
        QPointer<QWidget> target(src);
        const bool swallowed =
            event->type() == QEvent::KeyPress ? handleKeyPress(ke) : handleKeyRelease(ke);
        if (swallowed || !self || !target) return true;
        // The event is delivered straight to the widget and then accepted. Returning true stops
        // it, so an unused key never reaches a container or the form.
        static_cast<QObject*>(target.data())->event(ke);
        ke->accept();
        return true;
    }
    case QEvent::FocusIn: {
        auto* fe = static_cast<QFocusEvent*>(event);
        // Focus moves with the popup reason, such as a drop-down opening, raise neither GotFocus
        // nor LostFocus.
        if (isFocusWidget(src) && fe->reason() != Qt::PopupFocusReason && GotFocus) GotFocus();
        return false;
    }
    case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(event);
        if (isFocusWidget(src) && fe->reason() != Qt::PopupFocusReason && LostFocus) LostFocus();
        return false;
    }
    default:
        return false;
    }
}
