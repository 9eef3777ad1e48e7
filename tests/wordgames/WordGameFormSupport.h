#pragma once
// What the word-game form tests share: the four forms with plain fronts to
// return to, and all of them unloaded after a test.
#include "common/StandIns.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "wordgames/WordGameForms.h"
#include <QCoreApplication>

namespace wordgametest {

// Once for a test class.
inline void registerFormsAndFronts() {
    RegisterWordGameForms();
    qltest::addFrontStubs({"frmExampPupStart", "frmDialFront2"});
}

// After each test.
inline void unloadFormsAndFronts() {
    for (const char* n : {"frmOneWord", "frmDialClickFill", "frmLetters", "frmLetters2", "frmExampPupStart",
                          "frmDialFront2"})
        Forms::unload(n);
    QCoreApplication::processEvents();
}

// The tests that launch from the real fronts: no codes, design size, the
// Western letters and no replies left, before each test...
inline void resetLaunchState() {
    EnabledActivityCodes.clear();
    DirectActivityCode.clear();
    FullScreen = 0;
    FontCharset = 0;
    OwnBoxReplies::clear();
}

// ...and every form but the hidden measuring one unloaded after it.
inline void unloadAllButFonts() {
    for (Form* f : Forms::loaded())
        if (f->Name() != "frmFonts") f->Unload(1);
    QCoreApplication::processEvents();
}

} // namespace wordgametest
