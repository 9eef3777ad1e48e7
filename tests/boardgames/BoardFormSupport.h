#pragma once
// What the board-game form tests share: texts, stand-in front pages, the
// fixtures read into module state, and a player who knows the answers.
#include "common/GridPairs.h"
#include "common/StandIns.h"
#include "boardgames/ThreeInARowForm.h"
#include "match/TileRules.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "shell/Dispatch.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

// n lines of five letters, a lone line feed between them (a field's own
// line breaks).
inline QByteArray manyLines(int n) {
    QByteArray t;
    t.reserve(qsizetype(n) * 6);
    for (int i = 0; i < n; ++i) t += i ? QByteArrayView("\nwwwww") : QByteArrayView("wwwww");
    return t;
}

// The two pairs of clock2.QDL ("dog"/"chien", "cat"/"chat") read with the
// first prompt (or the first answer) made of n lines.
inline void readTwoPairsWithManyLines(int n, bool inPrompt) {
    QFile in(QString::fromLocal8Bit(dataPath("clock2.QDL")));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = in.readAll().split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    QCOMPARE(lines.value(inPrompt ? 2 : 4), QByteArray(inPrompt ? "dog" : "chien"));
    lines[inPrompt ? 2 : 4] = manyLines(n);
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

} // namespace boardtest
