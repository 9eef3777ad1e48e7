#pragma once
// What the Pelmanism form tests share: the texts with the Pelmanism labels,
// the stand-in fronts and the board-game forms.
#include "BoardFormSupport.h"
#include "boardgames/BoardGameForms.h"

namespace boardtest {

// Once for the class; the tests seed the dealing.
inline void setUpPelmanism() {
    ensureTexts();
    registerFronts();
    RegisterBoardGameForms();
    qltest::placeholderTexts({108, 109, 110, 111, 112}, {});
    basic::Random::clockSeedHeld = true;
}

} // namespace boardtest
