#pragma once
// How many lines of a label a user reads whole, and how many lines of the
// smallest readable size a room holds: what the checks of a text of
// several lines at design size, full screen and back compare, and those
// checks.
#include "common/DrawnText.h"
#include "common/LayoutCheck.h"
#include "platform/Label.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include "shell/ActivityFrame.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace qltest {

// The lines the label draws that lie whole inside the part of it that shows
// (a line's last row of pixels, the rounding of the font's descent, may be
// cut: it holds no ink under capitals, the tips of g, p and y otherwise).
inline int LinesSeenWhole(Label* l) {
    QWidget* w = l->widget();
    const QRect seen = qltest::SeenPart(w, w->window());
    int n = 0;
    for (const qltest::DrawnLine& d : qltest::DrawnLines(w))
        if (d.top >= seen.top() && d.bottom <= seen.top() + seen.height() + 1) ++n;
    return n;
}

// The lines of the label's font at the readable floor that a room of
// `height` twips holds, drawn in whole pixels, the last one's last row of
// pixels past it.
inline int LinesHeldAtTheFloor(const Label* l, double height) {
    FontSpec floor = l->fontSpec();
    floor.size = LinesFloorPoints;
    return (std::max(0, twipsToPx(height)) + 1) / textmetrics::lineHeightPx(textmetrics::font(floor));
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

// What the label draws of its caption: exactly one line, `text`, at its
// first line's place, in the pixels of Arial at `points` (as the label's
// own font is at that size).
inline void DrawnAsOneLine(Label* l, const QByteArray& text, double points, const char* when) {
    std::map<double, QString> byBaseline;
    QFont font;
    for (const qltest::DrawnRun& run : qltest::DrawnRuns(l->widget()))
        if (!run.text.trimmed().isEmpty()) {
            byBaseline[run.baseline.y()] += run.text;
            font = run.font;
        }
    QVERIFY2(byBaseline.size() == 1, qPrintable(QStringLiteral("%1 lines drawn %2").arg(byBaseline.size()).arg(when)));
    QCOMPARE(byBaseline.begin()->second, QString::fromLatin1(text));
    FontSpec spec = l->fontSpec();
    spec.size = points;
    const QFont expected = textmetrics::font(spec);
    QVERIFY2(font.pixelSize() == expected.pixelSize(),
             qPrintable(QStringLiteral("letters of %1 px %2, %3 px on one line").arg(font.pixelSize()).arg(when)
                            .arg(expected.pixelSize())));
    // The first line's place: its letters' tops at the label's top.
    const double firstBaseline = l->borderPx() + std::ceil(QFontMetricsF(expected).ascent() - 0.01);
    QCOMPARE(byBaseline.begin()->first, firstBaseline);
}

// A one-line instruction as ever: its design box and size, one line, scaled
// at full screen and back as it was (`designHeight` 0: the height not asked).
// Blank lines before or after its text change none of that.
inline void OneLineInstructionAsEver(ActivityForm* f, Label* l, double designSize, double designHeight) {
    const QByteArray text = WithoutOuterBlankLines(l->Caption());
    if (designHeight > 0) QCOMPARE(l->Height(), designHeight);
    QCOMPARE(l->FontSize(), designSize);
    QCOMPARE(LinesSeenWhole(l), 1);
    DrawnAsOneLine(l, text, designSize, "at design size");
    if (QTest::currentTestFailed()) return;
    FullScreenOn(f, QSize(1920, 1080));
    QCOMPARE(l->FontSize(), designSize * LayoutScale);
    QCOMPARE(LinesSeenWhole(l), 1);
    DrawnAsOneLine(l, text, designSize * LayoutScale, "at full screen");
    if (QTest::currentTestFailed()) return;
    f->FullScreenToggle();
    QCOMPARE(l->FontSize(), designSize);
    if (designHeight > 0) QCOMPARE(l->Height(), designHeight);
    DrawnAsOneLine(l, text, designSize, "back at design size");
}

// The lines a label draws, top to bottom, each with what it shows and where
// (in the form's client area, pixels).
struct ShownLine {
    QString text;
    QRectF box;
    int pixelSize = 0;
};
inline std::vector<ShownLine> ShownLines(Form* f, Label* l) {
    std::map<double, ShownLine> byBaseline;
    const QPoint at = l->widget()->mapTo(f->clientWidget(), QPoint(0, 0));
    for (const qltest::DrawnRun& run : qltest::DrawnRuns(l->widget())) {
        if (run.text.trimmed().isEmpty()) continue;
        const QFontMetricsF fm(run.font);
        const QRectF box(at.x() + run.baseline.x(), at.y() + run.baseline.y() - std::ceil(fm.ascent() - 0.01),
                         fm.horizontalAdvance(run.text),
                         std::ceil(fm.ascent() - 0.01) + std::ceil(fm.descent() - 0.01));
        ShownLine& s = byBaseline[run.baseline.y()];
        s.text += run.text;
        s.box = s.box.isNull() ? box : s.box.united(box);
        s.pixelSize = run.font.pixelSize();
    }
    std::vector<ShownLine> out;
    for (auto& [y, s] : byBaseline) out.push_back(s);
    return out;
}

// What a label draws at design size, at full screen and back at design
// size, switched there on the label's form.
inline std::vector<std::vector<ShownLine>> ShownAtEverySize(ActivityForm* f, Label* l) {
    std::vector<std::vector<ShownLine>> out;
    out.push_back(ShownLines(f, l));
    FullScreenOn(f, QSize(1920, 1080));
    out.push_back(ShownLines(f, l));
    f->FullScreenToggle();
    out.push_back(ShownLines(f, l));
    return out;
}
// A text with a line break before or after it (`broken`) shows as the text
// without it (`plain`): one line each time, the same letters, as large, at
// the same place.
inline void ShownAsWithoutTheBreak(const std::vector<std::vector<ShownLine>>& plain,
                                   const std::vector<std::vector<ShownLine>>& broken) {
    QCOMPARE(plain.size(), size_t(3));
    QCOMPARE(broken.size(), size_t(3));
    const char* const when[] = {"at design size", "at full screen", "back at design size"};
    for (size_t k = 0; k < 3; ++k) {
        QVERIFY2(plain[k].size() == 1 && broken[k].size() == 1,
                 qPrintable(QStringLiteral("%1 and %2 lines %3").arg(plain[k].size()).arg(broken[k].size()).arg(when[k])));
        QCOMPARE(broken[k][0].text, plain[k][0].text);
        const ShownLine &b = broken[k][0], &p = plain[k][0];
        QVERIFY2(b.pixelSize == p.pixelSize && b.box == p.box,
                 qPrintable(QStringLiteral("%1 px at %2,%3 %4, %5 px at %6,%7 without the break")
                                .arg(b.pixelSize).arg(b.box.left()).arg(b.box.top()).arg(when[k])
                                .arg(p.pixelSize).arg(p.box.left()).arg(p.box.top())));
    }
}

// An instruction of one line too long for its room, seen at load, at full
// screen and back at design size: every word of it shows (or, where the room
// of `room()` twips below the label's top is too low for them at 7 points,
// as many whole lines from its start as the room holds there), in whole
// lines, each inside the label, inside the window and inside that room, at
// 7 points or more, over no other control, at the size a fresh fitting from
// `designSize` finds in that room; back at design size as at load.
template <class Room>
void LongInstructionShownWhole(ActivityForm* f, Label* l, double designSize, Room room) {
    const QString whole = QString::fromLatin1(WithoutOuterBlankLines(l->Caption())).simplified();
    const auto look = [&](const QString& when) {
        QStringList faults;
        const std::vector<ShownLine> lines = ShownLines(f, l);
        QStringList texts;
        QWidget* client = f->clientWidget();
        const QRect label(l->widget()->mapTo(client, QPoint(0, 0)), l->widget()->size());
        // The window's inner width as the form lays itself out (a screen
        // smaller than the form's box does not cut it).
        const double seenWidth = f->ScaleWidth() / 15.0;
        const double foot = label.top() + room() / 15.0;
        FontSpec floor = l->fontSpec();
        floor.size = LinesFloorPoints;
        const int floorPx = textmetrics::font(floor).pixelSize();
        for (size_t k = 0; k < lines.size(); ++k) {
            const ShownLine& s = lines[k];
            texts << s.text.trimmed();
            const QRectF b = s.box;
            if (b.left() < label.left() - 1 || b.right() > label.left() + label.width() + 1 ||
                b.top() < label.top() - 1 || b.bottom() > label.top() + label.height() + 1)
                faults << when + QStringLiteral(": line %1 (%2) cut by its label").arg(k + 1).arg(s.text);
            if (b.left() < -1 || b.right() > seenWidth + 1)
                faults << when + QStringLiteral(": line %1 (%2) cut by the window (%3 to %4 px of %5)")
                                     .arg(k + 1).arg(s.text).arg(b.left()).arg(b.right()).arg(seenWidth);
            if (b.bottom() > foot + 1)
                faults << when + QStringLiteral(": line %1 below the room").arg(k + 1);
            if (s.pixelSize < floorPx) faults << when + QStringLiteral(": line %1 below 7 points").arg(k + 1);
        }
        // Every word, or, in a room too low for them at 7 points, the whole
        // lines it holds there.
        const QString shown = texts.join(u' ');
        const bool cut = shown != whole;
        if (cut && !(whole.startsWith(shown + u' ') && l->FontSize() == LinesFloorPoints &&
                     int(lines.size()) == LinesHeldAtTheFloor(l, room())))
            faults << when + QStringLiteral(": shows \"%1\" at %2 points")
                                 .arg(texts.join(QStringLiteral(" / ")))
                                 .arg(l->FontSize());
        if (LinesSeenWhole(l) != int(lines.size())) faults << when + QStringLiteral(": a line not seen whole");
        const QStringList over = LiesOver(f, l);
        if (!over.isEmpty()) faults << when + QStringLiteral(": lies over ") + over.join(QLatin1String(", "));
        // Fitted afresh at this size, from its design size scaled, not
        // scaled from what another size found.
        const int fresh = FitLinesFontToBox(WithoutOuterBlankLines(l->Caption()), l->Width(), room(),
                                            designSize * LayoutScale, l->FontBold() ? 1 : 0);
        if (l->FontSize() != fresh)
            faults << when + QStringLiteral(": %1 points, a fresh fitting %2").arg(l->FontSize()).arg(fresh);
        return faults;
    };
    QStringList faults = look(QStringLiteral("at design size"));
    const double sizeAtLoad = l->FontSize();
    const int linesAtLoad = int(ShownLines(f, l).size());
    FullScreenOn(f, QSize(1920, 1080));
    QVERIFY(LayoutScale > 1.5);
    faults << look(QStringLiteral("at full screen"));
    f->FullScreenToggle();
    QCOMPARE(FullScreen, 0);
    faults << look(QStringLiteral("back at design size"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(l->FontSize(), sizeAtLoad);
    QCOMPARE(int(ShownLines(f, l).size()), linesAtLoad);
}

// The instructions the checks of an exercise's instruction run on: lines
// of their own, one line with a line break after it or before it (binary and
// text forms write LF, CR LF or a lone CR), and one line of 178 characters
// and one of 200.
enum class InstructionShape { Lines, BreakAfter, BreakBefore, LongLine };
struct InstructionRow {
    QByteArray name;
    InstructionShape shape;
    int lines;
    QByteArray breakText;
    int chars = 0;   // a long line's length
};
inline std::vector<InstructionRow> InstructionRows() {
    std::vector<InstructionRow> rows;
    for (const int n : {1, 2, 3, 6, 20})
        rows.push_back({QByteArray::number(n) + (n > 1 ? " lines" : " line"), InstructionShape::Lines, n, {}, 0});
    for (const auto& [name, br] : {std::pair<const char*, QByteArray>{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}})
        rows.push_back({QByteArray("1 line and ") + name + " after it", InstructionShape::BreakAfter, 1, br, 0});
    for (const auto& [name, br] : {std::pair<const char*, QByteArray>{"LF", "\n"}, {"CR LF", "\r\n"}})
        rows.push_back({QByteArray("1 line after ") + name, InstructionShape::BreakBefore, 1, br, 0});
    for (const int chars : {178, 200})
        rows.push_back({"1 line of " + QByteArray::number(chars) + " characters", InstructionShape::LongLine, 1, {},
                        chars});
    return rows;
}
// The row's instruction made of `words`, one a line (again from the first
// when the row has more lines).
inline QByteArray InstructionOf(const InstructionRow& row, const QList<QByteArray>& words) {
    if (row.shape == InstructionShape::LongLine)
        return QByteArray("Read the whole text once, then click on each numbered gap in turn, look carefully at the "
                          "words before and after it, and only then choose or write the answer that fits best there. "
                          "Then press Check now.")
            .left(row.chars);
    QByteArray text;
    for (int i = 0; i < row.lines; ++i) text += (i ? "\n" : "") + words[i % words.size()];
    if (row.shape == InstructionShape::BreakAfter) text += row.breakText;
    if (row.shape == InstructionShape::BreakBefore) text = row.breakText + text;
    return text;
}
// An instruction of one line of `chars` characters, in capitals or not,
// ending in no blank.
inline QByteArray LongInstructionOf(int chars, bool capitals) {
    const QByteArray words = "Put the parts of the text in their order: drag each part onto the empty square, "
                             "read the squares from the top left along each row, and press Check when you are "
                             "sure that every part stands where it belongs in the text. ";
    QByteArray text;
    while (text.size() < chars) text += words;
    text.truncate(chars);
    if (text.endsWith(' ')) text[chars - 1] = '.';
    return capitals ? text.toUpper() : text;
}

// A long instruction in a room too low for it at its design size shows, at
// the readable floor, the lines from its start that the room holds there,
// the last one's last row of pixels past the room at most: `atDesign` lines
// at design size and back there (all of it when it takes no more), every
// word at full screen on a screen of 1920 x 1080.
template <class Room>
void LongInstructionLinesAtEverySize(ActivityForm* f, Label* l, int atDesign, Room room) {
    const QString whole = QString::fromLatin1(l->Caption()).simplified();
    const auto look = [&](const QString& when, int expected) {
        QStringList faults, texts;
        const std::vector<ShownLine> lines = ShownLines(f, l);
        const QRect label(l->widget()->mapTo(f->clientWidget(), QPoint(0, 0)), l->widget()->size());
        const double foot = label.top() + room() / 15.0;
        for (size_t k = 0; k < lines.size(); ++k) {
            texts << lines[k].text.trimmed();
            if (lines[k].box.bottom() > foot + 1)
                faults << when + QStringLiteral(": line %1 ends %2 px below the room")
                                     .arg(k + 1).arg(lines[k].box.bottom() - foot);
        }
        const QString shown = texts.join(u' ');
        if (expected > 0) {
            if (int(lines.size()) != expected || (shown != whole && !whole.startsWith(shown + u' ')))
                faults << when + QStringLiteral(": %1 lines, %2 expected: \"%3\"")
                                     .arg(lines.size()).arg(expected).arg(texts.join(QStringLiteral(" / ")));
            if (l->FontSize() != LinesFloorPoints)
                faults << when + QStringLiteral(": %1 points, not the floor").arg(l->FontSize());
        } else if (shown != whole) {
            faults << when + QStringLiteral(": shows \"%1\"").arg(texts.join(QStringLiteral(" / ")));
        }
        if (LinesSeenWhole(l) != int(lines.size()))
            faults << when + QStringLiteral(": %1 of %2 lines seen whole").arg(LinesSeenWhole(l)).arg(lines.size());
        return faults;
    };
    QStringList faults = look(QStringLiteral("at design size"), atDesign);
    QCOMPARE(LinesHeldAtTheFloor(l, room()), atDesign);
    FullScreenOn(f, QSize(1920, 1080));
    QVERIFY(LayoutScale > 1.5);
    faults << look(QStringLiteral("at full screen"), 0);
    f->FullScreenToggle();
    QCOMPARE(FullScreen, 0);
    faults << look(QStringLiteral("back at design size"), atDesign);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The check of the row: one line as ever, lines fitted in the room at every
// size, or a long line shown whole.
template <class Room>
void InstructionSeenAtEverySize(ActivityForm* f, Label* l, const InstructionRow& row, double designSize,
                                double designHeight, Room room) {
    if (row.shape == InstructionShape::LongLine) LongInstructionShownWhole(f, l, designSize, room);
    else if (row.lines == 1) OneLineInstructionAsEver(f, l, designSize, designHeight);
    else InstructionLinesAtEverySize(f, l, row.lines, designSize, room);
}

} // namespace qltest
