#pragma once
// A grid file read into the module state has only its cells; the grid front
// makes its prompt and answer pairs. The game form tests that start from a
// grid file make them in the same way.
#include "match/TileRules.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/StateLists.h"
#include <algorithm>

namespace qltest {

inline void gridPairsIntoState() {
    fronts::GridData grid;
    grid.rows = GridRows;
    grid.columns = GridColumns;
    for (int r = 0; r < GridRows; ++r) {
        grid.rowHeads.append(GridRowHeads[size_t(r)]);
        QList<QByteArray> row;
        for (int c = 0; c < GridColumns; ++c) row.append(GridCells[size_t(r)][size_t(c)]);
        grid.cells.append(row);
    }
    for (int c = 0; c < GridColumns; ++c) grid.columnHeads.append(GridColumnHeads[size_t(c)]);
    QList<QByteArray> prompts, answers;
    fronts::GridPairs(grid, prompts, answers);
    PromptItems = PackedTexts(size_t(std::max<qsizetype>(prompts.size(), 16)));
    AnswerItems = PromptItems;
    for (int i = 0; i < prompts.size(); ++i) {
        PromptItems.set(size_t(i), prompts[i]);
        AnswerItems.set(size_t(i), answers[i]);
    }
    ItemCount = GridRows * GridColumns;
}

} // namespace qltest
