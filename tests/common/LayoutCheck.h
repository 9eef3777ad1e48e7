#pragma once
// What the relayout tests compare: where each control of a form is and
// whether it is shown, and how many events of one kind a widget received.
#include "platform/Control.h"
#include "platform/Form.h"
#include "shell/ActivityFrame.h"
#include "shell/ModuleState.h"
#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QList>
#include <QRect>

namespace qltest {

struct ControlSeen {
    QRect geometry;
    bool visible = false;     // the Visible flag
    bool onScreen = false;    // the widget itself
    bool operator==(const ControlSeen& o) const {
        return geometry == o.geometry && visible == o.visible && onScreen == o.onScreen;
    }
};

inline QList<ControlSeen> SeenControls(const Form* f) {
    QList<ControlSeen> out;
    for (const Control* c : f->Controls())
        out << ControlSeen{c->widget() ? c->widget()->geometry() : QRect(), c->Visible(),
                           c->widget() && c->widget()->isVisible()};
    return out;
}

// How strictly FirstMoved compares.
enum MoveCheck {
    Exact = 0,
    // A panel that covers the whole client area both times counts as in
    // place whatever its exact size (some forms size such panels to the window).
    CoversAlike = 1,
    // Only controls on screen both times count (a form lays out its hidden
    // panels again when it shows them).
    ShownOnly = 2,
};

// The name of the first control whose place or visibility differs ("" when
// none does, "(count)" when controls came or went).
inline QByteArray FirstMoved(const Form* f, const QList<ControlSeen>& before, const QList<ControlSeen>& after,
                             int check = Exact) {
    if (before.size() != after.size()) return "(count)";
    const QRect client(QPoint(0, 0), f->clientWidget()->size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const bool sameShow = before[i].visible == after[i].visible && before[i].onScreen == after[i].onScreen;
        if ((check & CoversAlike) && sameShow && before[i].geometry.contains(client) &&
            after[i].geometry.contains(client))
            continue;
        if ((check & ShownOnly) && sameShow && !before[i].onScreen) continue;
        if (!(before[i] == after[i])) {
            const Control* c = f->Controls()[size_t(i)];
            return c->Name.toLatin1() + '(' + QByteArray::number(c->Index) + ')';
        }
    }
    return QByteArray();
}

// Counts the events of one type that the widgets it watches receive.
struct EventCounter : QObject {
    explicit EventCounter(QEvent::Type t) : type(t) {}
    QEvent::Type type;
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type) ++count;
        return false;
    }
};

// The form switched to full screen as it would be on a screen of `screen`
// pixels (the test programs' screen is smaller than the screens the forms
// are seen full on): it takes the whole screen and lays itself out there.
// FullScreenToggle brings it back to design size.
inline void FullScreenOn(ActivityForm* f, QSize screen) {
    FullScreen = 1;
    f->Move(0, -60, screen.width() * 15.0, screen.height() * 15.0);
    f->RelayoutForm();
    QCoreApplication::processEvents();
}

} // namespace qltest
