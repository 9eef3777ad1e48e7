#pragma once
// What the spelling-game form tests share: interface texts, stand-in front
// pages, the fixtures read into module state, and a fresh start per test.
#include "common/StandIns.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "shell/Dispatch.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

namespace spelltest {

class SpellFrontStub : public Form {
public:
    explicit SpellFrontStub(const QString& n) : Form(n) {}
};

inline const char* const SpellFronts[] = {"frmTextFront", "frmVGFront", "frmPicFront", "frmSoundFront", "frmPSFront"};

inline void ensureTexts() {
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    const std::pair<int, const char*> labels[] = {{102, "Restart"}, {106, "Return"}, {157, "Game Over!"},
                                                  {167, "Next"}, {186, "Untitled"}, {191, "Play"},
                                                  {268, "Close"}, {308, "Hangman"}, {309, "Maze II"},
                                                  {339, "Flower"}};
    for (const auto& [n, t] : labels)
        if (LabelText(n).isEmpty()) UiText[size_t(FileLabelBase + n)] = t;
    for (int n : {80, 284, 362, 444, 447, 477, -110, -126, -127})
        if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
}

inline void registerFronts() {
    for (const char* name : SpellFronts)
        Forms::registerType(name, [name] { return new SpellFrontStub(QString::fromLatin1(name)); });
}

inline void freshStart(std::uint64_t seed) {
    qltest::freshForm("fixture");
    FontCharset = 0;
    for (const char* name : SpellFronts)
        if (Form* f = Forms::get(QString::fromLatin1(name))) f->Hide();
    basic::Random::seed(seed);
    basic::Random::clockSeedHeld = true;
}

inline void unloadAll(std::initializer_list<const char*> forms) {
    for (const char* n : forms) Forms::unload(n);
    for (const char* n : SpellFronts) Forms::unload(n);
    QCoreApplication::processEvents();
    FullScreen = 0;
    FontCharset = 0;
    FileLabelBase = 0;
    basic::Random::clockSeedHeld = false;
}

inline QByteArray dataPath(const char* name) { return QByteArray(QL_TEST_DATA_DIR) + "/" + name; }

inline void readFixture(ActivityKind kind, const char* name) {
    ResetMatchState();
    // A binary form unpacks its media into the temporary folder.
    static QTemporaryDir media;
    const QByteArray keptTemp = TempFolder;
    TempFolder = QFile::encodeName(media.path());
    const int result = ReadActivityFile(kind, dataPath(name));
    TempFolder = keptTemp;
    QCOMPARE(result, 0);
}

template <class F> F* open(const char* name) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    return dynamic_cast<F*>(Forms::get(name));
}

// Reads the fixture as the front opens it with this kind code, at most 16
// items in play, and opens the form on it.
template <class F> F* openOnFixture(const char* form, ActivityKind kind, const char* fixture, int kindCode) {
    readFixture(kind, fixture);
    KindCode = kindCode;
    ItemsInPlay = std::min(16, ItemCount);
    return open<F>(form);
}

// A text file of one pair, the prompt "sea", as the front opens it for a
// text game.
inline void onePair(const QByteArray& answer) {
    ResetMatchState();
    ItemCount = 1;
    PromptItems = PackedTexts(std::vector<QByteArray>{"sea"});
    AnswerItems = PackedTexts(std::vector<QByteArray>{answer});
    KindCode = 1001;
    ItemsInPlay = 1;
}

// Pairs of a text file as the front opens them for a text game, all in
// play; a text may hold line breaks, as a field may.
inline void textPairs(const std::vector<QByteArray>& prompts, const std::vector<QByteArray>& answers) {
    ResetMatchState();
    ItemCount = int(answers.size());
    PromptItems = PackedTexts(prompts);
    AnswerItems = PackedTexts(answers);
    KindCode = 1001;
    ItemsInPlay = ItemCount;
}

// A field's text of n lines, each `line`.
inline QByteArray linesOf(const QByteArray& line, int n) {
    QByteArray out = line;
    for (int i = 1; i < n; ++i) out += '\n' + line;
    return out;
}

// The rows of a test of a field's lines: six at design size and at full
// screen, twenty.
inline void fieldLinesRows() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("six lines") << 6 << false;
    QTest::newRow("six lines at full screen") << 6 << true;
    QTest::newRow("twenty lines") << 20 << false;
}

// The form opened on one pair whose prompt and answer take that many lines
// of the given line, switched to full screen when asked.
template <class F>
F* openOnFieldLines(const char* name, const QByteArray& prompt, const QByteArray& answer, int lines, bool fullScreen) {
    textPairs({linesOf(prompt, lines)}, {linesOf(answer, lines)});
    F* f = open<F>(name);
    if (f && f->isLoaded() && fullScreen) f->FullScreenToggle();
    return f && f->isLoaded() ? f : nullptr;
}

// A label showing the lines of a field: no smaller than 7 points, at every
// size of the form, and its foot not below `foot`.
inline void verifyLinesReadableAbove(const Label* label, double foot) {
    QVERIFY2(label->Visible(), qPrintable(label->Name));
    QVERIFY2(label->FontSize() >= LinesFloorPoints,
             qPrintable(QStringLiteral("%1 at %2 points").arg(label->Name).arg(label->FontSize())));
    QVERIFY2(!(label->Top() + label->Height() > foot + 1),
             qPrintable(QStringLiteral("%1 ends at %2, below %3").arg(label->Name).arg(label->Top() + label->Height()).arg(foot)));
}

inline bool frontShown(const char* name) {
    Form* f = Forms::find(QString::fromLatin1(name));
    return f && f->Visible();
}

} // namespace spelltest
