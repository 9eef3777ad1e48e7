#pragma once
// What the word-game form tests share: the four forms with plain fronts to
// return to, and all of them unloaded after a test.
#include "common/StandIns.h"
#include "platform/Forms.h"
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

} // namespace wordgametest
