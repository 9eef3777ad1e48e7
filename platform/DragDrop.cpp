#include "platform/DragDrop.h"
#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Twips.h"
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// The picture that follows the mouse: the drag icon centred on the pointer,
// or a grey outline of the control keeping the point where it was grabbed.
class DragIconWidget : public QWidget {
public:
    DragIconWidget(QWidget* parent, const QPixmap& icon, QSize outline)
        : QWidget(parent), icon_(icon) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(icon_.isNull() ? outline : icon_.size());
    }
    bool hasIcon() const { return !icon_.isNull(); }
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!icon_.isNull()) { p.drawPixmap(0, 0, icon_); return; }
        QPen pen(QColor(64, 64, 64));
        pen.setWidth(2);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
private:
    QPixmap icon_;
};

class DragFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override;
};

struct State {
    QPointer<Control> source;
    QPointer<DragIconWidget> icon;
    QPoint grabOffset;                 // pointer minus icon's top-left
    QPointer<Control> overControl;
    QPointer<Form> overForm;
    bool overAny = false;
    DragFilter* filter = nullptr;
    QPoint lastPointer;
    bool pointerKnown = false;
};

State& state() {
    static State s;
    return s;
}

void deliverOver(const dragdrop::Target& t, Control* src, int st) {
    if (t.control) {
        if (t.control->DragOver) t.control->DragOver(src, t.x, t.y, st);
    } else if (t.form) {
        t.form->Form_DragOver(src, t.x, t.y, st);
    }
}

void finish() {
    State& s = state();
    if (s.icon) delete s.icon.data();
    s.icon = nullptr;
    s.source = nullptr;
    s.overControl = nullptr;
    s.overForm = nullptr;
    s.overAny = false;
    if (s.filter) {
        qApp->removeEventFilter(s.filter);
        delete s.filter;
        s.filter = nullptr;
    }
}

QWidget* hitChild(QWidget* w, const QPoint& p) {
    const QObjectList kids = w->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!(*it)->isWidgetType()) continue;
        auto* c = static_cast<QWidget*>(*it);
        if (c->isWindow() || !c->isVisible() || c->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        if (!c->geometry().contains(p)) continue;
        if (!c->isEnabled()) continue;
        if (QWidget* deeper = hitChild(c, p - c->pos())) return deeper;
        return c;
    }
    return nullptr;
}

bool DragFilter::eventFilter(QObject* o, QEvent* e) {
    // Only where the events reach widgets: the window must still see the
    // button go up, or it would keep sending the mouse to the pressed widget.
    if (!o->isWidgetType()) return false;
    switch (e->type()) {
    case QEvent::MouseMove:
        dragdrop::notePointer(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        dragdrop::moveTo(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        dragdrop::notePointer(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        dragdrop::dropAt(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) { dragdrop::cancel(); return true; }
        return false;
    default:
        return false;
    }
}
}

namespace dragdrop {

void begin(Control* src) {
    if (!src) return;
    if (isDragging()) cancel();
    State& s = state();
    s.source = src;
    Form* f = src->form();
    QWidget* host = f ? f->clientWidget() : nullptr;
    QWidget* w = src->widget();
    if (host) {
        const QSize outline = w ? w->size() : QSize(32, 32);
        s.icon = new DragIconWidget(host, src->DragIcon(), outline);
        const QPoint cursor = pointer();
        if (s.icon->hasIcon()) {
            s.grabOffset = QPoint(s.icon->width() / 2, s.icon->height() / 2);
        } else if (w) {
            const QPoint local = w->mapFromGlobal(cursor);
            s.grabOffset = w->rect().contains(local) ? local : QPoint(w->width() / 2, w->height() / 2);
        }
        QPoint topLeft = host->mapFromGlobal(cursor) - s.grabOffset;
        if (!s.icon->hasIcon() && w && !w->rect().contains(w->mapFromGlobal(cursor)))
            topLeft = w->mapTo(host, QPoint(0, 0));
        s.icon->move(topLeft);
        s.icon->show();
        s.icon->raise();
    }
    s.filter = new DragFilter;
    qApp->installEventFilter(s.filter);
}

void notePointer(const QPoint& g) {
    state().lastPointer = g;
    state().pointerKnown = true;
}

QPoint pointer() { return state().pointerKnown ? state().lastPointer : QCursor::pos(); }

void cancel() {
    State& s = state();
    if (!s.source) { finish(); return; }
    if (s.overAny) {
        Target t;
        t.control = s.overControl;
        t.form = s.overForm;
        deliverOver(t, s.source, 1);
    }
    finish();
}

void end() { dropAt(pointer()); }

bool isDragging() { return !state().source.isNull(); }
Control* source() { return state().source; }
QWidget* iconWidget() { return state().icon; }

Target targetAt(const QPoint& g) {
    Target t;
    std::vector<Form*> forms = Forms::loaded();
    Form* srcForm = state().source ? state().source->form() : nullptr;
    Form* hitForm = nullptr;
    auto contains = [&](Form* f) {
        if (!f || !f->isVisible() || !f->clientWidget()) return false;
        QWidget* c = f->clientWidget();
        return c->rect().contains(c->mapFromGlobal(g));
    };
    if (contains(srcForm)) hitForm = srcForm;
    else {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            if (contains(*it)) { hitForm = *it; break; }
    }
    if (!hitForm) return t;
    t.form = hitForm;
    QWidget* client = hitForm->clientWidget();
    QWidget* hit = hitChild(client, client->mapFromGlobal(g));
    Control* c = hit ? Control::fromWidget(hit) : nullptr;
    if (c && c->widget()) {
        t.control = c;
        const QPointF p = c->pxToTwipsLocal(QPointF(c->widget()->mapFromGlobal(g)));
        t.x = p.x();
        t.y = p.y();
    } else {
        const QPoint p = client->mapFromGlobal(g);
        t.x = pxToTwips(p.x());
        t.y = pxToTwips(p.y());
    }
    return t;
}

void moveTo(const QPoint& g) {
    State& s = state();
    if (!s.source) return;
    QPointer<Control> src = s.source;
    if (s.icon && s.icon->parentWidget()) {
        s.icon->move(s.icon->parentWidget()->mapFromGlobal(g) - s.grabOffset);
        s.icon->raise();
    }
    const Target t = targetAt(g);
    const bool same = s.overAny && t.control == s.overControl.data() && t.form == s.overForm.data();
    if (!same) {
        if (s.overAny) {
            Target old;
            old.control = s.overControl;
            old.form = s.overForm;
            if (old.control && old.control->widget()) {
                const QPointF p = old.control->pxToTwipsLocal(QPointF(old.control->widget()->mapFromGlobal(g)));
                old.x = p.x(); old.y = p.y();
            }
            deliverOver(old, src, 1);
            if (!src || !isDragging()) return;
        }
        s.overControl = t.control;
        s.overForm = t.form;
        s.overAny = t.control || t.form;
        if (s.overAny) deliverOver(t, src, 0);
    } else if (s.overAny) {
        deliverOver(t, src, 2);
    }
}

void dropAt(const QPoint& g) {
    State& s = state();
    if (!s.source) return;
    QPointer<Control> src = s.source;
    const Target t = targetAt(g);
    finish();
    QPointer<Control> tc = t.control;
    QPointer<Form> tf = t.form;
    if (t.control) {
        if (tc && tc->DragDrop) tc->DragDrop(src, t.x, t.y);
    } else if (tf) {
        tf->Form_DragDrop(src, t.x, t.y);
    }
}
}
