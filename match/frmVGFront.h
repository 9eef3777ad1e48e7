#pragma once
// Front page of a grid-match file: the grid becomes prompt-and-answer pairs
// ("[column] [row]" and the cell) that every text activity plays, and three
// games use the grid itself.
#include "match/FrontPageRows.h"

class frmVGFront : public RowPreviewFront {
    Q_OBJECT
public:
    frmVGFront();
    void Command4_Click() override;
    void Form_Unload(int& cancel) override;

    // The grid's empty headings and cells become "-" and the pairs are made
    // column by column (module state).
    static void GridToPairs();
    // The worksheets' deal: every cell once, in random order.
    static void DealPairsAnew();

protected:
    void beforeTiles() override { GridToPairs(); }
};
