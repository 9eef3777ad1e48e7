#pragma once
// What the quiz form tests share beside the board-game tests' fixtures
// support: the texts the quiz forms show, and driving a timer tick by tick.
#include "boardgames/BoardFormSupport.h"
#include "platform/Timer.h"
#include "quizgames/QuizGameForms.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>

namespace quiztest {
using namespace boardtest;

inline void ensureQuizTexts() {
    ensureTexts();
    UiText[size_t(FileLabelBase + 173)] = "Question ";
    UiText[size_t(FileLabelBase + 174)] = " of ";
    for (int n : {166, 167, 168, 169, 170, 171, 172, 175, 176, 177, 191, 249, 282})
        if (LabelText(n).isEmpty()) UiText[size_t(FileLabelBase + n)] = "label" + QByteArray::number(n);
    UiText[size_t(FileLabelBase + 175)] = "Your score so far is ";
    UiText[size_t(FileLabelBase + 176)] = "Your final score is ";
}

// The binary fixtures unpack their media into the player's temporary
// folder: one for the whole test run.
inline void useTemporaryMediaFolder() {
    static QTemporaryDir media;
    TempFolder = QFile::encodeName(media.path());
}

// Once for a test class: the media folder, the stand-in fronts and the
// quiz forms.
inline void registerQuizForms() {
    useTemporaryMediaFolder();
    registerFronts();
    RegisterQuizGameForms();
}

// Before each test: the fixture read afresh as the front opens it with this
// kind code, the dealing seeded.
inline void startQuizFixture(const char* name, int kindCode, std::uint64_t seed) {
    KindCode = kindCode;
    freshStart(name, seed);
    basic::Random::clockSeedHeld = true;
    readFixture(ActivityKind::TextMatch, name);
}

// After each test: the seed let go, these forms unloaded.
inline void unloadQuizForms(std::initializer_list<const char*> forms) {
    basic::Random::clockSeedHeld = false;
    for (const char* n : forms) Forms::unload(n);
    QCoreApplication::processEvents();
}

// The text-match games' cleanup: the game's form and the fronts unloaded,
// the design size back.
inline void unloadTextMatchGame(const char* game) {
    unloadQuizForms({game, "frmTextFront", "frmPicFront", "frmSoundFront", "frmPSFront"});
    FullScreen = 0;
}

// Runs a timer's ticks while it stays on; the number of ticks.
inline int runWhileOn(Timer* t, int limit = 5000) {
    int n = 0;
    while (t->Enabled() && n < limit) {
        t->TimerEvent();
        ++n;
    }
    return n;
}

// A fixture in either form: the text form, or its binary form beside it
// ("tower12.QDL" is "binary/tower12.qdl3").
inline const char* fixtureName(const char* name, bool binary) {
    static QByteArray keep;
    keep = name;
    if (binary) {
        const int dot = int(keep.lastIndexOf('.'));
        keep = "binary/" + keep.left(dot) + keep.mid(dot).toLower() + "3";
    }
    return keep.constData();
}

} // namespace quiztest
