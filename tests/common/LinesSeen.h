#pragma once
// How many lines of a label a user reads whole, and how many lines of the
// smallest readable size a room holds: what the checks of a text of
// several lines at design size, full screen and back compare, and those
// checks.
#include "common/DrawnText.h"
#include "common/LayoutCheck.h"
#include "platform/Label.h"
#include "platform/TextMetrics.h"
#include "shell/ActivityFrame.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qltest {

// The lines the label draws that lie whole inside the part of it that shows.
inline int LinesSeenWhole(Label* l) {
    QWidget* w = l->widget();
    const QRect seen = qltest::SeenPart(w, w->window());
    int n = 0;
    for (const qltest::DrawnLine& d : qltest::DrawnLines(w))
        if (d.top >= seen.top() && d.bottom <= seen.top() + seen.height()) ++n;
    return n;
}

// The lines of the label's font at the readable floor that a room of
// `height` twips holds.
inline int LinesHeldAtTheFloor(const Label* l, double height) {
    FontSpec floor = l->fontSpec();
    floor.size = LinesFloorPoints;
    return int(std::floor(height / textmetrics::lineHeight(textmetrics::font(floor))));
}

// A label of `lines` lines of its own, seen at load, at full screen on a
// screen of 1920 x 1080 and back at design size. At load and at full
// screen it shows whole as many of them as a room of `room()` twips holds
// at the readable floor, at full screen never fewer than at load nor below
// the floor; back at design size, what it showed at load, at the same size.
// `atFullScreen` checks what else the test asks of it at full screen.
template <class Room, class AtFullScreen>
void LinesSeenAtLoadFullScreenAndBack(ActivityForm* f, Label* l, int lines, Room room, AtFullScreen atFullScreen) {
    const int atLoad = LinesSeenWhole(l);
    const double sizeAtLoad = l->FontSize();
    QCOMPARE(atLoad, std::min(lines, LinesHeldAtTheFloor(l, room())));
    FullScreenOn(f, QSize(1920, 1080));
    QVERIFY(LayoutScale > 1.5);
    const int atFull = LinesSeenWhole(l);
    QVERIFY2(atFull >= atLoad, qPrintable(QStringLiteral("%1 lines at full screen, %2 at design size")
                                              .arg(atFull).arg(atLoad)));
    QCOMPARE(atFull, std::min(lines, LinesHeldAtTheFloor(l, room())));
    QVERIFY(l->FontSize() >= LinesFloorPoints);
    atFullScreen();
    if (QTest::currentTestFailed()) return;
    f->FullScreenToggle();
    QCOMPARE(FullScreen, 0);
    QCOMPARE(LinesSeenWhole(l), atLoad);
    QCOMPARE(l->FontSize(), sizeAtLoad);
}

// The controls a label lies over on its form, by more than a pixel each
// way: not those that hold it whole (a band behind it) nor its containers.
inline QStringList LiesOver(Form* f, Label* l) {
    QStringList out;
    QWidget* client = f->clientWidget();
    const QRect r(l->widget()->mapTo(client, QPoint(0, 0)), l->widget()->size());
    for (Control* c : f->Controls()) {
        QWidget* w = c->widget();
        if (c == l || !w || !w->isVisibleTo(client)) continue;
        bool holds = false;
        for (QWidget* p = l->widget()->parentWidget(); p; p = p->parentWidget()) holds = holds || p == w;
        const QRect o(w->mapTo(client, QPoint(0, 0)), w->size());
        const QRect both = r.intersected(o);
        if (holds || o.contains(r) || both.width() <= 1 || both.height() <= 1) continue;
        out << (c->Index >= 0 ? QStringLiteral("%1(%2)").arg(c->Name).arg(c->Index) : c->Name);
    }
    return out;
}

// An instruction of `lines` lines of its own, seen at load, at full screen
// and back at design size as LinesSeenAtLoadFullScreenAndBack sees it, in
// the room of `room()` twips above what stands below it: at each size it
// lies over no other control of the form. It is fitted at full screen from
// its design size times the scale, not from what design size found: two
// lines, which the room there holds at more than 7 points, are drawn larger
// than `designSize`.
template <class Room>
void InstructionLinesAtEverySize(ActivityForm* f, Label* l, int lines, double designSize, Room room) {
    auto clear = [&](const char* when) {
        const QStringList over = LiesOver(f, l);
        QVERIFY2(over.isEmpty(), qPrintable(QStringLiteral("%1 lies over %2 %3")
                                                .arg(l->Name, over.join(QLatin1String(", ")), QLatin1String(when))));
    };
    clear("at load");
    if (QTest::currentTestFailed()) return;
    LinesSeenAtLoadFullScreenAndBack(f, l, lines, room, [&] {
        clear("at full screen");
        if (lines == 2)
            QVERIFY2(l->FontSize() > designSize, qPrintable(QStringLiteral("two lines at %1 points at full screen")
                                                                .arg(l->FontSize())));
    });
    if (QTest::currentTestFailed()) return;
    clear("back at design size");
}

// A one-line instruction as ever: its design box and size, one line, scaled
// at full screen and back as it was (`designHeight` 0: the height not asked).
inline void OneLineInstructionAsEver(ActivityForm* f, Label* l, double designSize, double designHeight) {
    if (designHeight > 0) QCOMPARE(l->Height(), designHeight);
    QCOMPARE(l->FontSize(), designSize);
    QCOMPARE(LinesSeenWhole(l), 1);
    FullScreenOn(f, QSize(1920, 1080));
    QCOMPARE(l->FontSize(), designSize * LayoutScale);
    QCOMPARE(LinesSeenWhole(l), 1);
    f->FullScreenToggle();
    QCOMPARE(l->FontSize(), designSize);
    if (designHeight > 0) QCOMPARE(l->Height(), designHeight);
}

} // namespace qltest
