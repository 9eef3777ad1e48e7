/*
 * Builds the preview of the text-style fronts: three rows, each a prompt cell and an answer cell,
 * with a label on each cell shape, a scroll bar and a Worksheets button. With four or more items
 * the cells fit the three labels and the scroll bar pages through the items. With fewer, the
 * unused rows are hidden and FewItemRowCells sizes the cells in use. Every visible row is filled
 * by fitRow, which wraps, shrinks and centres each text on its cell. Scroll changes set PreviewTop
 * and refill the rows from PromptItems and AnswerItems.
 */
#include "match/FrontPageRows.h"
#include "platform/Forms.h"
#include "shell/TextFitting.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"

using namespace fronts;

namespace {
const QColor CellLight = RGB(255, 248, 214);
const QColor CellBlue = RGB(222, 236, 252);
}

RowPreviewFront::RowPreviewFront(const QString& name, FrontKind kind) : FrontPage(name, kind) {
    // The cell shapes are made before the labels, so the labels lie above them.
    for (int k = 0; k < 3; ++k) {
        // Cells alternate like a chequerboard.
        Shape* c3 = new Shape(this, "Label3Shape", k);
        c3->Move(4680, 840 + 360 * k, 3375, 375);
        // Prompt and answer colours are swapped on alternate rows, so neighbouring cells across
        // and down never share a colour.
        c3->setBackColor(k % 2 ? CellBlue : CellLight);
        Label3Shape.add(c3);
        Shape* c4 = new Shape(this, "Label4Shape", k);
        c4->Move(8055, 840 + 360 * k, 3375, 375);
        c4->setBackColor(k % 2 ? CellLight : CellBlue);
        Label4Shape.add(c4);
        for (Shape* c : {c3, c4}) {
            c->setBackStyle(1);
            c->setBorderColor(RGB(170, 186, 210));
        }
    }
    for (int k = 0; k < 3; ++k) {
        Label* p = new Label(this, "Label3", k);
        p->Move(4680, 840 + 360 * k, 3375, 375);
        Label3.add(p);
        Label* a = new Label(this, "Label4", k);
        a->Move(8040, 840 + 360 * k, 3375, 375);
        Label4.add(a);
        for (Label* l : {p, a}) {
            l->setBackStyle(0);
            l->setFontBold(true);
            l->setFontSize(9.75);
            l->setAlignment(2);
            l->setForeColor(RGB(24, 44, 84));
        }
    }
    // Shape1 marks the preview's right edge; the scroll bar and the few-item cells are placed
    // against it.
    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(11640, 840, 255, 1095);
    Shape1->setBorderStyle(0);
    // The shared Worksheets button opens this front's worksheet form.
    Command4 = addWorksheetsButton([this] { Command4_Click(); });
}

void RowPreviewFront::previewToolTips(const QByteArray& tip) {
    // Each row's prompt and answer label get the same count tip.
    for (int k = 0; k < 3; ++k) {
        Label3(k)->setToolTipText(tip);
        Label4(k)->setToolTipText(tip);
    }
}

void RowPreviewFront::setOwnCaptions() {
    Command4->setCaption(LabelText(275));
    ShowAsLabel(Command4);
}

void RowPreviewFront::cleanUpItems() {
    // A negative item count is treated as 0, so both lists are grown to at least ItemCount entries
    // before the loop shows each entry as an item.
    EnsureEntries(PromptItems, size_t(ItemCount > 0 ? ItemCount : 0));
    EnsureEntries(AnswerItems, size_t(ItemCount > 0 ? ItemCount : 0));
    for (int i = 0; i < ItemCount; ++i) {
        PromptItems.showAsItem(size_t(i));
        AnswerItems.showAsItem(size_t(i));
    }
}

// The number of preview rows that show items, taken from the kind and the item count.
int RowPreviewFront::rowsInUse() const { return PreviewRowsShown(kind_, ItemCount); }

void RowPreviewFront::fitRow(int row, const QByteArray& prompt, const QByteArray& answer) {
    // Both texts start at 12 points times LayoutScale and are fitted to their own cell shapes.
    fitLabelInControl(Label3(row), prompt, Label3Shape(row), 12 * LayoutScale);
    fitLabelInControl(Label4(row), answer, Label4Shape(row), 12 * LayoutScale);
}

void RowPreviewFront::setUpPreview() {
    const int n = ItemCount;
    // From four items on, each prompt cell covers its label and each answer cell sits just to its
    // right at the same width, and the scroll bar is set up.
    if (n >= 4) {
        for (int r = 0; r < 3; ++r) {
            Label* p = Label3(r);
            Shape* c3 = Label3Shape(r);
            c3->Move(p->Left(), p->Top(), p->Width(), p->Height());
            Label4Shape(r)->Move(c3->Left() + c3->Width(), Label4(r)->Top(), c3->Width(), Label4(r)->Height());
        }
        setUpPreviewScroll(n);
    } else {
        VScroll1->setVisible(false);
        // Rows from n to 2 are hidden, with labels and cells; a negative n hides all three.
        for (int r = n < 0 ? 0 : n; r < 3; ++r) {
            Label3(r)->setVisible(false);
            Label4(r)->setVisible(false);
            Label3Shape(r)->setVisible(false);
            Label4Shape(r)->setVisible(false);
        }
        for (int r = 0; r < n; ++r) {
            const Box pl{Label3(r)->Left(), Label3(r)->Top(), Label3(r)->Width(), Label3(r)->Height()};
            const Box al{Label4(r)->Left(), Label4(r)->Top(), Label4(r)->Width(), Label4(r)->Height()};
            // With fewer items, the cells come from the labels' boxes, the row, the item count and
            // Shape1's left edge.
            const RowCells c = FewItemRowCells(n, r, pl, al, Shape1->Left());
            Label3Shape(r)->Move(c.prompt.left, c.prompt.top, c.prompt.width, c.prompt.height);
            Label4Shape(r)->Move(c.answer.left, c.answer.top, c.answer.width, c.answer.height);
        }
    }
    // The rows in use start from the first items; scrolling later moves to others.
    for (int r = 0; r < rowsInUse(); ++r)
        fitRow(r, PromptItems[size_t(r)], AnswerItems[size_t(r)]);
}

void RowPreviewFront::relayoutPreview() {
    // The texts shown now are refitted at the new scale rather than read again from the item
    // lists.
    for (int r = 0; r < rowsInUse(); ++r) fitRow(r, Label3(r)->Caption(), Label4(r)->Caption());
    VScroll1->setLeft(Shape1->Left() - VScroll1->Width());
    // The scroll position goes back to 0 after a relayout.
    PreviewTop = 0;
}

void RowPreviewFront::VScroll1_Change() {
    // Row r shows item PreviewTop + r. With PreviewTop 5, rows 0 to 2 show items 5 to 7, and a row
    // past ItemCount keeps what it showed before.
    PreviewTop = PreviewTopFor(kind_, VScroll1->Value());
    for (int r = 0; r < 3; ++r) {
        const int item = PreviewTop + r;
        if (item < 0 || item >= ItemCount) continue;
        // Each row is hidden while it is refitted and shown again, so it is redrawn once at its
        // new size.
        Label3(r)->setVisible(false);
        Label4(r)->setVisible(false);
        fitRow(r, PromptItems[size_t(item)], AnswerItems[size_t(item)]);
        Label3(r)->setVisible(true);
        Label4(r)->setVisible(true);
    }
    // Focus goes back to the blank button after the scroll.
    focusBlankButton();
}

void RowPreviewFront::Command4_Click() { openWorksheets(QStringLiteral("frmTextWS")); }
