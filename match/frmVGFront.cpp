/*
 * Builds and runs the front page of a grid-match file and turns the module's grid into
 * prompt-and-answer pairs. gridFromState copies the module grid into a GridData sized exactly rows
 * × columns. GridToPairs fills the blanks, writes the grid back to module state, sets ItemCount
 * and stores the pairs. DealPairsAnew redeals the current pairs at random for the worksheets.
 * beforeTiles calls GridToPairs, so the pairs exist before any tile or worksheet uses them.
 */
#include "match/frmVGFront.h"
#include "platform/Basic.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"

using namespace fronts;

namespace {
// Missing row heads, column heads or cells become empty arrays, so g always holds GridRows ×
// GridColumns cells.
GridData gridFromState() {
    GridData g;
    g.rows = GridRows;
    g.columns = GridColumns;
    for (int r = 0; r < GridRows; ++r) {
        g.rowHeads << (size_t(r) < GridRowHeads.size() ? GridRowHeads[size_t(r)] : QByteArray());
        QList<QByteArray> row;
        for (int c = 0; c < GridColumns; ++c) {
            const bool has = size_t(r) < GridCells.size() && size_t(c) < GridCells[size_t(r)].size();
            row << (has ? GridCells[size_t(r)][size_t(c)] : QByteArray());
        }
        g.cells << row;
    }
    for (int c = 0; c < GridColumns; ++c)
        g.columnHeads << (size_t(c) < GridColumnHeads.size() ? GridColumnHeads[size_t(c)] : QByteArray());
    return g;
}

void pairsToState(const QList<QByteArray>& prompts, const QList<QByteArray>& answers) {
    PromptItems.assign(prompts.begin(), prompts.end());
    AnswerItems.assign(answers.begin(), answers.end());
    // Both lists are padded to MatchMediaSlots entries after being replaced.
    EnsureEntries(PromptItems, MatchMediaSlots);
    EnsureEntries(AnswerItems, MatchMediaSlots);
}
} // namespace

frmVGFront::frmVGFront() : RowPreviewFront("frmVGFront", FrontKind::Grid) {
    setFrontColors(RGB(52, 120, 64), RGB(34, 88, 46));
}

void frmVGFront::GridToPairs() {
    GridData g = gridFromState();
    // Blanks are filled first, and the filled grid is written back to module state below.
    FillGridDashes(g);
    // Lists are sized before they are indexed, so short module lists cannot be overrun.
    EnsureEntries(GridRowHeads, size_t(g.rows));
    EnsureEntries(GridColumnHeads, size_t(g.columns));
    EnsureEntries(GridCells, size_t(g.rows));
    for (int r = 0; r < g.rows; ++r) {
        GridRowHeads[size_t(r)] = g.rowHeads[r];
        EnsureEntries(GridCells[size_t(r)], size_t(g.columns));
        for (int c = 0; c < g.columns; ++c) GridCells[size_t(r)][size_t(c)] = g.cells[r][c];
    }
    for (int c = 0; c < g.columns; ++c) GridColumnHeads[size_t(c)] = g.columnHeads[c];
    // One item per cell: a 4 × 3 grid gives 12.
    ItemCount = GridRows * GridColumns;
    QList<QByteArray> prompts, answers;
    GridPairs(g, prompts, answers);
    pairsToState(prompts, answers);
}

void frmVGFront::DealPairsAnew() {
    basic::Random::randomize();
    const GridData g = gridFromState();
    // The deal starts from the current pairs in PromptItems and AnswerItems.
    QList<QByteArray> prompts(PromptItems.begin(), PromptItems.end());
    QList<QByteArray> answers(AnswerItems.begin(), AnswerItems.end());
    DealGridPairs(g, prompts, answers);
    pairsToState(prompts, answers);
}

void frmVGFront::Command4_Click() {
    DealPairsAnew();
    // Set before the worksheets open; Form_Unload sets it back to 0 and clears the instruction.
    KindCode = 99;
    openWorksheets(QStringLiteral("frmTextWS"));
}

void frmVGFront::Form_Unload(int& cancel) {
    KindCode = 0;
    MatchInstruction = QByteArray();
    RowPreviewFront::Form_Unload(cancel);
}
