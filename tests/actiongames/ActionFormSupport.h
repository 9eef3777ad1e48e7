#pragma once
// What the action-game form tests share on top of the board-game helpers:
// the texts the games show, the forms registered, a fixture opened into a form.
#include "actiongames/ActionGameForms.h"
#include "boardgames/BoardFormSupport.h"
#include "shell/ModuleState.h"
#include <QFile>
#include <QTemporaryDir>
#include <initializer_list>

namespace actiontest {

inline void setTexts() {
    boardtest::ensureTexts();
    const std::pair<int, const char*> labels[] = {
        {106, "Return"}, {102, "Restart"}, {117, "out of"}, {118, "Score"}, {119, "Text Invaders"},
        {120, "Total Possible"}, {121, "Difficulty"}, {122, "Start"}, {128, "Spin"},
        {129, "Rotate Anti-Clockwise = "}, {130, "Rotate Clockwise = "}, {131, "Shoot = Z"},
        {156, "You have survived!"}, {157, "Game Over!"}, {158, "Congratulations!"}, {159, "1 life left"},
        {160, "lives left"}, {161, "Click OK to restart the clock."}, {162, "You shot the wrong one."},
        {163, "Better luck next time!"}, {165, "You need to be quicker!"}, {191, "Play"}, {268, "Close"},
        {314, "Invaders"}};
    for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
    for (int n : {-199, -181, -120, -143, -179, -119, 447, 477})
        UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
}

inline void registerForms() {
    boardtest::registerFronts();
    for (const char* name : {"frmSoundMatchOut", "frmNewPicOut"})
        Forms::registerType(name, [name] { return new boardtest::FrontStub(QString::fromLatin1(name)); });
    RegisterActionGameForms();
}

// Once for a test class: the texts and the forms.
inline void setUpActionForms() {
    setTexts();
    registerForms();
}

// After each test: these forms unloaded.
inline void unloadForms(std::initializer_list<const char*> forms) {
    for (const char* name : forms) Forms::unload(name);
}

// The columns of a table of fixtures to play: the reader's kind, the
// fixture, the kind code the front sets and the items in play.
inline void fixtureColumns() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("fixture");
    QTest::addColumn<int>("kindCode");
    QTest::addColumn<int>("n");
}

// Reads the fixture and opens the form on it with n items in play.
template <class F> F* openOn(const char* form, ActivityKind kind, const char* fixture, int kindCode, int n,
                             std::uint64_t seed = 1) {
    // A binary form unpacks its media into a folder that lives for the run.
    static QTemporaryDir media;
    const QByteArray keptTemp = TempFolder;
    TempFolder = QFile::encodeName(media.path());
    boardtest::readFixture(kind, fixture);
    TempFolder = keptTemp;
    boardtest::freshStart("fixture", seed);
    basic::Random::clockSeedHeld = true;
    KindCode = kindCode;
    ItemsInPlay = n;
    return boardtest::open<F>(form);
}

} // namespace actiontest
