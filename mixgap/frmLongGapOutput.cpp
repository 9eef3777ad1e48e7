/*
 * Runs the long-gap exercise. Form_Load places the stored answers in the running text, keeps only
 * the answers that could be placed, and deals them in random order into Candidates, which the
 * paged rows show from ListOffset on. The pupil selects a gap, which sets CurrentItem, and clicks
 * a row. TryRow passes that candidate, the gap and the shared Tally to sectiongaps::TryLongAnswer,
 * writes a right answer into the text, recolours the row and updates both score lines. ScrollList
 * and layOutRow redraw rows from Candidates, so a row's caption and colour come from its
 * candidate, not from the labels.
 */
#include "mixgap/frmLongGapOutput.h"
#include "platform/Basic.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <QWidget>

namespace {
const QColor LongNormal = RGB(64, 64, 64);
const QColor LongRight = RGB(47, 130, 2);
const QColor LongWrong = RGB(221, 15, 15);
const QColor LongWhite = RGB(255, 255, 255);
} // namespace

frmLongGapOutput::frmLongGapOutput() : PagedRowsForm("frmLongGapOutput") {
    HelpText = -104;
    buildCommon(RGB(98, 133, 24), RGB(128, 175, 29), 600, 10695, 2775, 3840);
    // Each row gets a white band, a prompt label on the band and a number box to its right, 600
    // units below the row before it. A click on any of the three tries that row.
    for (int i = 0; i < sectiongaps::RowCount; ++i) {
        const double top = 3960 + 600 * i;
        Label* band = new Label(this, "Label3", i);
        band->Move(600, top, 9975, 510);
        band->setBackStyle(1);
        band->setBackColor(LongWhite);
        band->setVisible(false);
        band->Click = [this, i] { TryRow(i); };
        Label3.add(band);
        Label* text = new Label(this, "promptlabel", i);
        text->Move(720, top + 60, 9000, 390);
        text->setBackStyle(0);
        text->setFontSize(9.75);
        text->setForeColor(LongNormal);
        text->setVisible(false);
        text->Click = [this, i] { TryRow(i); };
        promptlabel.add(text);
        Label* number = new Label(this, "txtAnswer", i);
        number->Move(10695, top, 600, 510);
        number->setBackStyle(1);
        number->setBackColor(LongWhite);
        number->setAlignment(2);
        number->setFontSize(20.25);
        number->setForeColor(LongNormal);
        number->setVisible(false);
        number->Click = [this, i] { TryRow(i); };
        // The number box's font is refit whenever its caption changes, so a longer gap-tried text
        // shrinks to fit its width.
        number->Change = [this, i] { fitNumberFont(i); };
        txtAnswer.add(number);
        addRowMark(i, top, sectiongaps::ListLetter(i + 1), false);
    }
    buildPager([this] { ScrollList(); });
    // Each click is judged as it comes, so Check and Accents are hidden.
    cmdCheck->setVisible(false);
    cmdAccents->setVisible(false);
    Timer2 = new Timer(this, "Timer2");
    Timer2->setInterval(500);
    Timer2->setEnabled(false);
    Timer2->TimerEvent = [this] {
        // The timer fires once: it disables itself first, and a later LostFocus of Text1 starts it
        // again.
        Timer2->setEnabled(false);
        // Not while a box of the program is in front.
        if (Visible() && Text1->widget() && Text1->widget()->window()->isActiveWindow()) focusText();
    };
    Text1->MouseUp = [this](int, int, double, double) { Text1_MouseUp(); };
    Text1->LostFocus = [this] { Timer2->setEnabled(true); };
}

Control* frmLongGapOutput::answerBox(int row) const { return txtAnswer(row); }

QColor frmLongGapOutput::RowColour(const sectiongaps::LongCandidate& c) const {
    // A candidate marked placed shows the right colour even if it is also marked missed.
    if (c.placed) return LongRight;
    if (c.missed) return LongWrong;
    return LongNormal;
}

void frmLongGapOutput::Form_Load() {
    LoadGuard = true;
    const QByteArray punctuation = sectiongaps::PunctuationChars(FileCharset(), true);
    // At most MaxSectionItems stored answers are read; LongGapAnswers and LongGapPositions are
    // indexed from 1.
    const int count = qMin(LongGapCount, MaxSectionItems);
    QList<QByteArray> answers;
    QList<int> stored;
    for (int n = 1; n <= count; ++n) {
        answers << basic::Trim(WithoutOuterBlankLines(LongGapAnswers[size_t(n)]));
        stored << int(LongGapPositions[size_t(n)]);
    }
    // p.kept lists the indices of the answers that could be placed. Only these become gaps, in
    // that order, so gap k of the text has the answer GapAnswers[k-1].
    const sectiongaps::Placement p = sectiongaps::PlaceGaps(
        sectiongaps::RunningText(MixGapWords, MixGapWordCount), answers, stored, punctuation);
    GapAnswers.clear();
    for (int k : p.kept) GapAnswers << answers[k];
    ItemTotal = static_cast<int>(GapAnswers.size());
    // When no gap can be placed, the activity is declined before FrameLoadStart runs.
    if (ItemTotal == 0) {
        DeclineActivity("no gap could be placed");
        return;
    }
    Marked = sectiongaps::MarkedText(p);
    FrameLoadStart(365);
    Label4->setCaption(LabelText(144));
    for (int i = 0; i < sectiongaps::RowCount; ++i) txtAnswer(i)->setCaption(QByteArray());
    Tally = sectiongaps::ChoiceTally();
    AllFilled = false;
    finishShown_ = false;
    CurrentItem = 1;
    showStart(LongGapShowSound == 1, LongGapInstruction);
    // A new order at every load: the deal is seeded from the clock.
    basic::Random::randomize();
    // Each candidate draws gap indices until it finds one not yet taken, which builds a
    // permutation. With ItemTotal 3, the draws 1, 1, 0, 2 deal the answers in the order 1, 0, 2.
    QList<bool> taken(ItemTotal, false);
    Candidates.clear();
    for (int n = 0; n < ItemTotal; ++n) {
        int r = basic::Random::below(ItemTotal);
        while (taken[r]) r = basic::Random::below(ItemTotal);
        taken[r] = true;
        sectiongaps::LongCandidate c;
        c.text = GapAnswers[r];
        Candidates << c;
    }
    ListOffset = 0;
    setUpRowScroll();
    for (int r = 0; r < sectiongaps::RowCount; ++r) layOutRow(r);
    // Rows past the answer count keep their prompt hidden.
    for (int r = 0; r < sectiongaps::RowCount; ++r) promptlabel(r)->setVisible(r < ItemTotal);
    finishRowsLoad();
}

void frmLongGapOutput::layOutRow(int r) {
    const double s = LayoutScale;
    Label* band = Label3(r);
    // With the scroll bar shown, the bar is pinned to Command3's right edge and the band stops 840
    // scaled units before it. Without the bar, the band is text1back's width less 720. In both
    // cases the number box sits 120 units right of the band.
    if (scrollShown()) {
        VScroll1->setLeft(Command3->Left() + Command3->Width() - VScroll1->Width());
        band->setWidth(VScroll1->Left() - band->Left() - 840 * s);
    } else {
        band->setWidth(text1back->Width() - 720 * s);
    }
    Label* number = txtAnswer(r);
    number->setLeft(band->Left() + band->Width() + 120 * s);
    number->setWidth(600 * s);
    // a is the 1-based candidate number for row r at the current ListOffset. Rows past the last
    // candidate keep their geometry but get no text.
    const int a = ListOffset + r + 1;
    if (a > ItemTotal) return;
    Label* text = promptlabel(r);
    fitRowText(r, text, Candidates[a - 1].text, 9000);
    // Puts the prompt text in front of its band.
    text->ZOrder(0);
    fitNumberFont(r);
}

void frmLongGapOutput::fitNumberFont(int row) {
    Label* number = txtAnswer(row);
    const double size = answerFontSize(number->Caption(), number->Width());
    if (number->FontSize() != size) number->setFontSize(size);
}

void frmLongGapOutput::focusText() {
    SelectCurrentGap();
    if (Visible()) Text1->SetFocus();
}

void frmLongGapOutput::Form_Activate() {
    if (IsMinimised()) return;
    focusText();
    // LoadGuard is set at the start of Form_Load and cleared only here, so ScrollList does nothing
    // until the first activation.
    LoadGuard = false;
}

void frmLongGapOutput::TryRow(int row) {
    const int a = ListOffset + row + 1;
    // Nothing happens for an empty row or when no gap is selected.
    if (a > ItemTotal || CurrentItem < 1 || CurrentItem > ItemTotal) return;
    const bool filled = Marked.filled(CurrentItem);
    const sectiongaps::LongOutcome o = sectiongaps::TryLongAnswer(
        Candidates, a, CurrentItem, GapAnswers[CurrentItem - 1], filled, Tally, LowerCaseText);
    // When TryLongAnswer does not judge the click, the row, the scores and the focus are left as
    // they are.
    if (!o.judged) return;
    if (o.right) {
        // The gap marker gets "=" and the row's list letter, along with the gap's answer text.
        FillMarker(CurrentItem, "=" + sectiongaps::ListLetter(a), GapAnswers[CurrentItem - 1]);
        if (Tally.done == ItemTotal) Label1->setCaption(Label4->Caption());
    }
    const sectiongaps::LongCandidate& c = Candidates[a - 1];
    txtAnswer(row)->setCaption(c.gapTried);
    txtAnswer(row)->setForeColor(RowColour(c));
    promptlabel(row)->setForeColor(RowColour(c));
    // The percent is right clicks over all clicks.
    if (Tally.rightClicks == ItemTotal) AllFilled = true;
    const int percent = sectiongaps::Percent(Tally.rightClicks, Tally.clicks);
    scorelabel->setCaption(sectiongaps::ScoreText(LabelText(118), percent));
    Label5->setCaption(sectiongaps::FirstTimeText(LabelText(360), Tally.firstTimeRight,
                                                  sectiongaps::TriedCandidates(Candidates)));
    // The finishing message shows once per load. If the form is destroyed while the box is open,
    // the QPointer is null and nothing more is touched.
    if (AllFilled && !finishShown_) {
        finishShown_ = true;
        QPointer<frmLongGapOutput> self(this);
        ShowOwnMessageBox(this, LabelText(144) + "\r" + LabelText(118) + " = " + QByteArray::number(percent) + "%",
                          ProductTitle, "Okay", " ", " ", " ", "");
        if (!self) return;
    }
    focusText();
}

void frmLongGapOutput::ScrollList() {
    if (LoadGuard) return;
    // The scroll value starts at RowCount, so subtracting RowCount gives the 0-based offset. For
    // example, a value of RowCount + 2 makes row 0 show candidate 3.
    ListOffset = VScroll1->Value() - sectiongaps::RowCount;
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        const int a = ListOffset + r + 1;
        if (a > ItemTotal) continue;
        promptlabel(r)->setVisible(false);
        layOutRow(r);
        promptlabel(r)->setVisible(true);
        const sectiongaps::LongCandidate& c = Candidates[a - 1];
        Label2(r)->setCaption(sectiongaps::ListLetter(a));
        txtAnswer(r)->setCaption(c.gapTried);
        fitNumberFont(r);
        txtAnswer(r)->setForeColor(RowColour(c));
        promptlabel(r)->setForeColor(RowColour(c));
    }
    showRowRange(ListOffset);
    if (Visible()) focusText();
}

void frmLongGapOutput::Text1_MouseUp() {
    const int g = GapAtSelection();
    // A mouse-up outside any gap number gives g = 0, and the current gap stays.
    if (g) CurrentItem = g;
    focusText();
}

void frmLongGapOutput::cmdPrevious_Click() {
    // Previous and next stop at the first and last gap; they do not wrap.
    if (CurrentItem > 1) --CurrentItem;
    focusText();
}

void frmLongGapOutput::cmdNext_Click() {
    if (CurrentItem < ItemTotal) ++CurrentItem;
    focusText();
}

void frmLongGapOutput::OnRelayout() {
    relayoutCommon();
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        // Each row's height is refit before the row is laid out again at the current scale.
        fitRowHeight(r);
        layOutRow(r);
    }
}

void frmLongGapOutput::RelayoutForm() {
    PagedRowsForm::RelayoutForm();
    // The text box laid out anew shows its top: the current gap is selected
    // again, which brings it back into view.
    if (Visible()) focusText();
}
