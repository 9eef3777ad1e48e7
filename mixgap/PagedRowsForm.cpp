/*
 * Builds and lays out the controls that the paged-row gap forms share: the pager under the rows,
 * the row marks, the scroll bar, and the fitting of each row's text and answer box. A derived form
 * must call buildPager before the other helpers, because they use VScroll1, Label1, cmdPrevious
 * and cmdNext, which stay null until then. finishRowsLoad ends the load and clears LoadGuard. The
 * row height is 510 twips times LayoutScale, and a row's text starts at 14 points.
 */
#include "mixgap/PagedRowsForm.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

// Each mark is white, bold, 12-point text in a 495-square transparent box placed 120 below the
// row's top. It is added to the Label2 array under the row's index.
Label* PagedRowsForm::addRowMark(int row, double top, const QByteArray& caption, bool visible) {
    Label* mark = new Label(this, "Label2", row);
    mark->Move(0, top + 120, 495, 495);
    mark->setBackStyle(0);
    mark->setAlignment(1);
    mark->setFontSize(12);
    mark->setFontBold(true);
    mark->setForeColor(RGB(255, 255, 255));
    mark->setCaption(caption);
    mark->setVisible(visible);
    Label2.add(mark);
    return mark;
}

// The same paged callback handles both Change and Scroll, so clicking the bar and dragging its
// thumb both page the rows.
void PagedRowsForm::buildPager(const std::function<void()>& paged) {
    VScroll1 = new VScrollBar(this, "VScroll1");
    VScroll1->Move(11520, 3960, 255, 2925);
    VScroll1->setVisible(false);
    VScroll1->TabStop = false;
    VScroll1->Change = paged;
    VScroll1->Scroll = paged;
    Label1 = new Label(this, "Label1");
    Label1->Move(6000, 6930, 5295, 495);
    Label1->setBackStyle(0);
    Label1->setAlignment(1);
    Label1->setFontSize(14.25);
    Label1->setForeColor(RGB(255, 255, 255));
    cmdPrevious = new CommandButton(this, "cmdPrevious");
    cmdPrevious->Move(600, 6960, 255, 255);
    cmdPrevious->setCaption("<");
    cmdPrevious->Click = [this] { cmdPrevious_Click(); };
    cmdNext = new CommandButton(this, "cmdNext");
    cmdNext->Move(975, 6960, 255, 255);
    cmdNext->setCaption(">");
    cmdNext->Click = [this] { cmdNext_Click(); };
    cmdCheck = new CommandButton(this, "cmdCheck");
    cmdCheck->Move(5040, 7560, 1215, 375);
    attachCaptionButton(cmdCheck, 101);
    cmdAccents = new CommandButton(this, "cmdAccents");
    cmdAccents->Move(6360, 7560, 1335, 375);
    attachAccentsButton(cmdAccents);
    Label4 = new Label(this, "Label4");
    Label4->Move(8040, 7920, 3615, 495);
    Label4->setBackStyle(0);
    Label4->setVisible(false);
}

// The "<" and ">" buttons take their left edge from text1back, so text1back must already be
// placed. ">" sits 120 to the right of "<".
void PagedRowsForm::showStart(bool recording, const QByteArray& instruction) {
    setUpRecording(recording);
    setUpInstruction(instruction, 240, 360, Label3(0));
    scorelabel->setCaption(sectiongaps::ScoreText(LabelText(118), 0));
    cmdPrevious->setLeft(text1back->Left());
    cmdNext->setLeft(cmdPrevious->Left() + cmdPrevious->Width() + 120);
    showMarkedText();
}

// When RowScroll says the bar is not needed, it stays hidden as buildPager left it. The value is
// set last, to the range's minimum, after the range itself is set.
void PagedRowsForm::setUpRowScroll() {
    const sectiongaps::ScrollSetup sc = sectiongaps::RowScroll(ItemTotal);
    if (!sc.shown) return;
    VScroll1->setVisible(true);
    VScroll1->setEnabled(true);
    VScroll1->setMin(sc.min);
    VScroll1->setMax(sc.max);
    VScroll1->setSmallChange(sc.smallChange);
    VScroll1->setLargeChange(sc.largeChange);
    VScroll1->setValue(sc.min);
}

// Of the RowCount rows, only the first ItemTotal show, and each band takes its answer box's
// height.
void PagedRowsForm::finishRowsLoad() {
    Label1->setCaption(sectiongaps::FirstRowRange(ItemTotal, LabelText(174)));
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        const bool used = r < ItemTotal;
        answerBox(r)->setVisible(used);
        Label2(r)->setVisible(used);
        Label3(r)->setVisible(used);
        Label3(r)->setHeight(answerBox(r)->Height());
    }
    Label5->setCaption(LabelText(360) + " : 0/0 = 0%");
    Shape1->setLeft(0);
    Shape1->setWidth(Width());
    Shape1->ZOrder(1);
    FrameLoadEnd(false);
    // The scroll bar's set-up above is no paging.
    LoadGuard = false;
}

// Once AllFilled is set, the label keeps its "Finished!" caption. For example, offset 5 shows rows
// 6 to 5 plus RowCount, followed by ItemTotal.
void PagedRowsForm::showRowRange(int offset) {
    if (AllFilled) return;
    Label1->setCaption(sectiongaps::RowRange(offset + 1, offset + sectiongaps::RowCount, LabelText(174))
                       + QByteArray::number(ItemTotal));
}

// The text is first auto-sized at 14 points to learn its natural width. Only when that width is
// too wide is the font fitted to maxWidth by a 510-high row and the label wrapped. AutoSize is
// switched off while the width is set, then back on so that the height follows the wrapped lines.
void PagedRowsForm::fitRowText(int row, Label* text, const QByteArray& caption, double maxWidth) {
    const double s = LayoutScale;
    text->setBackStyle(0);
    text->setWordWrap(false);
    text->setAutoSize(true);
    text->setFontSize(14 * s);
    // Blank lines before or after a field's text hold no line of the row.
    text->setSkipsOuterBlankLines(true);
    text->setCaption(caption);
    const QByteArray shown = WithoutOuterBlankLines(caption);
    // Measured as the text is, not as an earlier box let it show.
    FreeLabelFromBox(text);
    if (text->Width() > maxWidth * s) {
        text->setFontSize(FitFontToBox(shown, maxWidth * s, 510 * s, 14 * s, 0));
        text->setAutoSize(false);
        text->setWidth(maxWidth * s);
        text->setWordWrap(true);
        text->setAutoSize(true);
    } else if (HoldsLineBreak(shown) && text->Height() > 510 * s) {
        // Lines of a field, each narrow enough, are made smaller until they
        // stand in the row, and cut after a whole line where they cannot;
        // the text keeps the width of its widest line.
        text->setFontSize(FitFontToBox(shown, maxWidth * s, 510 * s, 14 * s, 0));
    }
    // The text sits 120 in from the band's left and is centred in the row's height. For example, a
    // text 310 high at scale 1 gets a top 100 below the answer box's top.
    text->setLeft(Label3(row)->Left() + 120 * s);
    text->setTop(answerBox(row)->Top() + (510 * s - text->Height()) / 2);
}

// The shared measure is reset to regular weight before any size is tried, and each try sets its
// own size on it. The floor is 10 points times LayoutScale.
double PagedRowsForm::answerFontSize(const QByteArray& text, double width) const {
    TextMeasure& m = FontsMeasure();
    m.setBold(false);
    const double start = 20 * LayoutScale;
    return FirstFittingSize(start, 1, StepsWhileAbove(start, 1, 10 * LayoutScale), [&](double v) {
        m.setSize(v);
        return !WiderThan(m, text, 0.9 * width);
    });
}

// The band is set after the box because it copies the box's height.
void PagedRowsForm::fitRowHeight(int row) {
    answerBox(row)->setHeight(510 * LayoutScale);
    Label3(row)->setHeight(answerBox(row)->Height());
}
