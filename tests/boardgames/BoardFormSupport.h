#pragma once
// What the board-game form tests share: texts, stand-in front pages, the
// fixtures read into module state, and a player who knows the answers.
#include "common/GridPairs.h"
#include "common/LayoutCheck.h"
#include "common/StandIns.h"
#include "boardgames/ThreeInARowForm.h"
#include "match/TileRules.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/TextMetrics.h"
#include "shell/Dispatch.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include <QCoreApplication>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <utility>
#include <vector>

namespace boardtest {

using qltest::FrontStub;

inline void ensureTexts() {
    qltest::placeholderTexts({102, 104, 105, 106, 186, 268}, {80, 284, 362, 444, -145, -157, -169, -182});
}

inline void registerFronts() {
    for (const char* name : {"frmTextFront", "frmVGFront", "frmPicFront", "frmSoundFront", "frmPSFront"})
        Forms::registerType(name, [name] { return new FrontStub(QString::fromLatin1(name)); });
}

// The fronts are loaded and hidden, as while one of their games plays.
inline void loadFronts() {
    for (const char* name : {"frmTextFront", "frmVGFront", "frmPicFront", "frmSoundFront", "frmPSFront"})
        if (Form* f = Forms::get(QString::fromLatin1(name))) f->Hide();
}

// Each test starts at design size with no pending replies, the fronts
// hidden and the deals seeded.
inline void freshStart(const QByteArray& openedName, std::uint64_t seed) {
    qltest::freshForm(openedName);
    loadFronts();
    basic::Random::seed(seed);
}

inline QByteArray dataPath(const char* name) { return QByteArray(QL_TEST_DATA_DIR) + "/" + name; }

// Reads a fixture into module state as its reader does (no front page).
inline void readFixture(ActivityKind kind, const char* name) {
    ResetMatchState();
    QCOMPARE(ReadActivityFile(kind, dataPath(name)), 0);
    if (kind == ActivityKind::GridMatch) qltest::gridPairsIntoState();
}

// The two pairs of clock2.QDL ("dog"/"chien", "cat"/"chat") read with the
// first prompt (or the first answer) made of `field`.
inline void readTwoPairsWith(const QByteArray& field, bool inPrompt) {
    QFile in(QString::fromLocal8Bit(dataPath("clock2.QDL")));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = in.readAll().split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    QCOMPARE(lines.value(inPrompt ? 2 : 4), QByteArray(inPrompt ? "dog" : "chien"));
    lines[inPrompt ? 2 : 4] = field;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("many.QDL"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(lines.join("\r\n"));
    out.close();
    ResetMatchState();
    QCOMPARE(ReadActivityFile(ActivityKind::TextMatch, QFile::encodeName(path)), 0);
}

template <class F> F* open(const char* name) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    return dynamic_cast<F*>(Forms::get(name));
}

// The first open row whose answer is right for the cell, or -1.
inline int rightRowFor(const ThreeInARowForm* f, int cell) {
    for (int j = 0; j < f->BoardSize; ++j)
        if (!f->game().rowUsed(j) && f->game().rowKey(j) == f->game().cellKey(cell)) return j;
    return -1;
}
inline int wrongRowFor(const ThreeInARowForm* f, int cell) {
    for (int j = 0; j < f->BoardSize; ++j)
        if (!f->game().rowUsed(j) && f->game().rowKey(j) != f->game().cellKey(cell)) return j;
    return -1;
}

inline void click(Control* c) {
    QVERIFY(c);
    QVERIFY(c->Click);
    c->Click();
}

inline double centreX(const Control* c) { return c->Left() + c->Width() / 2; }
inline double centreY(const Control* c) { return c->Top() + c->Height() / 2; }

// One line of 228 characters: no line of its own, the label wraps it.
inline const QByteArray LongLine = "a small brown dog that sleeps all day in the warm sun by the kitchen door, wakes "
                                   "up when the postman comes along the garden path, barks twice at the gate and "
                                   "then goes back to sleep until it is time for its dinner in the evening";

// The rows of a test of a text of many lines in a row or card (`what`) of
// two pairs: a few lines, as many as it holds at the floor of lines (0)
// and one more (-1), and far more; and one long line (`oneLine`, which
// then stands for the lines); in the prompt and in the answer.
inline void manyLinesRows(const char* what) {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("inPrompt");
    QTest::addColumn<QByteArray>("oneLine");
    for (bool prompt : {true, false}) {
        const QByteArray side = prompt ? "prompt" : "answer";
        QTest::newRow(side + ", 2 lines") << 2 << prompt << QByteArray();
        // 0 and -1: as many lines as it holds at the floor, and one more.
        QTest::newRow(side + ", the " + what + " full") << 0 << prompt << QByteArray();
        QTest::newRow(side + ", one line more") << -1 << prompt << QByteArray();
        QTest::newRow(side + ", 20,000 lines") << 20000 << prompt << QByteArray();
        QTest::newRow(side + ", 200,000 lines") << 200000 << prompt << QByteArray();
        QTest::newRow(side + ", one line of " + QByteArray::number(LongLine.size()) + " characters")
            << 1 << prompt << LongLine;
    }
}

// The lines of a row of manyLinesRows: `lines`, or for 0 and -1 as many as
// nine tenths of `height` twips hold at design size at the floor of lines
// (7 points bold), and one more.
inline int linesOfTheRow(int lines, double height) {
    if (lines > 0) return lines;
    FontSpec floor;
    floor.size = 7;
    floor.bold = true;
    const double line = textmetrics::lineHeight(textmetrics::font(floor));
    return int(0.9 * height / line) + (lines < 0 ? 1 : 0);
}

// The field of a row of manyLinesRows in a row or card `height` twips high.
inline QByteArray fieldOfTheRow(int lines, const QByteArray& oneLine, double height) {
    return oneLine.isEmpty() ? qltest::ManyLines(linesOfTheRow(lines, height)) : oneLine;
}

// What a label shows: its lines, size, place and whether it is cut.
struct Shown {
    QStringList lines;
    double size, left, top, width, height;
    bool clipped;
};
inline Shown shownBy(Label* l) {
    return Shown{l->drawnLines(60), l->FontSize(), l->Left(), l->Top(), l->Width(), l->Height(), l->Clipped()};
}

// Full screen on a screen of 1920 x 1080 (this program's own screen is no
// bigger than the design), or back to design size by the resize picture.
inline void switchFullScreen(Control* resize, int fullScreen) {
    if (FullScreen == fullScreen) return;
    if (fullScreen) {
        auto* f = dynamic_cast<ActivityForm*>(resize->form());
        QVERIFY(f);
        qltest::FullScreenOn(f, QSize(1920, 1080));
        QVERIFY(LayoutScale > 1.5);
    } else {
        click(resize);
    }
}

// A label of many lines at design size, in full screen and back (`resize`
// switches back): `find` gives it and its box at each. Since `before` it
// lays out a few lines a label and size, never the text's thousands; at
// each size it shows what `slow` (sizing it at every setting) shows; back
// at design size, the lines and size it showed first.
template <class Find, class Slow>
void showsWhatTheSlowWayShows(Control* resize, long long before, Find find, Slow slow) {
    std::vector<Shown> seen;
    for (int fullScreen : {0, 1, 0}) {
        switchFullScreen(resize, fullScreen);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(FullScreen, fullScreen);
        const auto [text, box] = find();
        QVERIFY(text && box);
        seen.push_back(shownBy(text));
    }
    const long long laidOut = textmetrics::linesLaidOut() - before;
    QVERIFY2(laidOut < 3000, QByteArray::number(laidOut) + " lines laid out");
    for (int fullScreen : {0, 1}) {
        switchFullScreen(resize, fullScreen);
        if (QTest::currentTestFailed()) return;
        const auto [text, box] = find();
        const Shown now = seen[fullScreen ? 1 : 2];
        slow(text, box);
        const Shown then = shownBy(text);
        QCOMPARE(now.lines, then.lines);
        QCOMPARE(now.size, then.size);
        QCOMPARE(now.left, then.left);
        QCOMPARE(now.top, then.top);
        QCOMPARE(now.width, then.width);
        QCOMPARE(now.height, then.height);
        QCOMPARE(now.clipped, then.clipped);
    }
    QCOMPARE(seen[2].lines, seen[0].lines);
    QCOMPARE(seen[2].size, seen[0].size);
}

} // namespace boardtest
