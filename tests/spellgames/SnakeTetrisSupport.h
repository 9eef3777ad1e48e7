#pragma once
// What the Word Snake and Invaders II tests add to the spelling-game test
// support: a grid file's pairs made as the grid front makes them.
#include "SpellFormSupport.h"
#include "common/GridPairs.h"

namespace spelltest {

using qltest::gridPairsIntoState;

} // namespace spelltest
