#pragma once
// What the Word Snake and Invaders II tests add to the spelling-game test
// support: a grid file's pairs made as the grid front makes them, and a
// drag over the snake's grid.
#include "SpellFormSupport.h"
#include "common/GridPairs.h"
#include <vector>

namespace spelltest {

using qltest::gridPairsIntoState;

// Presses on the first cell, drags through the rest and lets go.
template <class SnakeForm> void snTrace(SnakeForm* f, const std::vector<int>& cells) {
    if (cells.empty()) return;
    QPointF p = f->CellCentre(cells.front());
    f->GridMouseDown(1, p.x(), p.y());
    for (size_t i = 1; i < cells.size(); ++i) {
        p = f->CellCentre(cells[i]);
        f->GridMouseMove(1, p.x(), p.y());
    }
    f->GridMouseUp();
}

} // namespace spelltest
