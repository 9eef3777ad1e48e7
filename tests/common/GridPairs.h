#pragma once
// A grid file read into the module state has only its cells; the grid front
// makes its prompt and answer pairs. The game form tests that start from a
// grid file make them in the same way.
#include "match/TileRules.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/StateLists.h"
#include <QTest>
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

// The grid fields a teacher leaves empty: nothing, or Enter pressed in
// the field (line breaks alone, a blank before one). Columns "field" and
// "empty" (true for all of these).
inline void addEmptyGridFieldRows() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("LF") << QByteArray("\n") << true;
    QTest::newRow("LF LF") << QByteArray("\n\n") << true;
    QTest::newRow("CR LF") << QByteArray("\r\n") << true;
    QTest::newRow("lone CR") << QByteArray("\r") << true;
    QTest::newRow("blank then LF") << QByteArray(" \n") << true;
}

} // namespace qltest
