/*
 * Runs the Find it! activity. The mix-and-gap or dialogue text is shown read-only, and the pupil
 * answers numbered questions by selecting text in it, which fills the current row's answer box.
 * Five rows of question and answer boxes show a window of the FindItGame rows starting at
 * PageOffset, and the scroll bar moves that window. fillBoxes copies game rows into the boxes and
 * colourRows marks right, wrong and current rows. Form_Load prunes the shared question and answer
 * lists, deals the rows, builds the game and then fits the text and instruction. The Check button
 * or Enter judges through game.check and shows the scores.
 */
#include "wordgames/FindItForm.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/ScrollBar.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <cmath>

namespace wordgames {

namespace {
QColor findColour(long v) { return LongToColor(v); }
// Only five rows of boxes exist; pairs beyond them are reached by scrolling.
constexpr int FindRows = 5;
constexpr long FindYellow = 0xFFFF;
constexpr long FindGrey = 0x404040;
constexpr long FindGreen = 0x037A59;
constexpr long FindRed = 0x0C3ADC;
} // namespace

FindItForm::FindItForm(const QString& name, TextSource source) : ButtonFrameForm(name, source) { build(); }

void FindItForm::build() {
    const bool dial = isDialogue();
    setCaption("Find it!");
    Move(0, 0, 12000, 8714);
    setBackColor(findColour(dial ? 0x892787 : 0x016ADE));
    KeyPreview = true;
    HelpText = -111;

    Shape4 = new Shape(this, "Shape4");
    Shape4->Move(0, 600, 12000, 6735);
    Shape4->setFillStyle(0);
    Shape4->setFillColor(findColour(dial ? 0xBE36BB : 0x0682FD));
    Shape4->setBorderColor(findColour(dial ? 0xBE36BB : 0x0682FD));
    leftextender = new Label(this, "leftextender");
    leftextender->Move(600, 840, 10680, 3015);
    leftextender->setBackColor(findColour(0xFFFFFF));
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->setBorderStyle(0);
    Text1->HideSelection = false;
    Text1->Move(840, 960, 10335, dial ? 2535 : 2775);
    Text1->setBackColor(findColour(0xFFFFFF));
    Text1->setForeColor(findColour(FindGrey));
    Text1->setFontSize(15);
    // When the mouse is released, the pupil's selection in the text is passed on, so dragging over
    // words picks an answer.
    Text1->MouseUp = [this](int, int, double, double) { SelectInText(Text1->SelStart(), Text1->SelLength()); };
    invislabel = new Label(this, "invislabel");
    invislabel->Move(840, 720, dial ? 10155 : 10035, 210);
    invislabel->setWordWrap(true);
    invislabel->setAutoSize(true);
    invislabel->setVisible(false);
    // It measures the text box's text, which shows a break at its end as a
    // line.
    invislabel->setSkipsOuterBlankLines(false);
    lblInstruct = new Label(this, "lblInstruct");
    lblInstruct->Move(120, 3960, 10680, 330);
    lblInstruct->setBackStyle(0);
    lblInstruct->setForeColor(findColour(0xFFFFFF));
    lblInstruct->setFontSize(9);

    // Rows are spaced 600 apart, with questions at the left and answers from 6000. Only row 0 is
    // visible until Form_Load shows one row per pair, up to five.
    for (int k = 0; k < FindRows; ++k) {
        const double top = 3960 + 600 * k;
        auto* q = new TextBox(this, "txtQuestion", k);
        auto* a = new TextBox(this, "txtAnswer", k);
        for (TextBox* b : {q, a}) {
            b->setMultiLine(true);
            b->setScrollBars(2);
            b->setLocked(true);
            b->setForeColor(findColour(FindGrey));
            b->setVisible(k == 0);
        }
        q->Move(600, top, 5295, 510);
        a->Move(6000, top, 5295, 510);
        // Clicking a question makes its row current and moves focus to its answer, so the next
        // selection in the text fills that row.
        q->Click = [this, k] {
            MakeCurrent(k);
            txtAnswer(k)->SetFocus();
        };
        a->Click = [this, k] { MakeCurrent(k); };
        // filling_ stops the programmatic writes in fillBoxes from being stored back. A pupil's
        // edit is stored at PageOffset + k, and only for rows that are in play.
        a->Change = [this, k] {
            if (filling_) return;
            fitRowFont(txtAnswer(k));
            const int row = game.PageOffset + k;
            if (row < game.pairsInPlay()) game.setRowAnswer(row, txtAnswer(k)->Text());
        };
        txtQuestion.add(q);
        txtAnswer.add(a);
        auto* n = new Label(this, "Label2", k);
        n->Move(0, 4080 + 600 * k, 495, 495);
        n->setAlignment(2);
        n->setBackStyle(0);
        n->setFontBold(true);
        n->setFontSize(12);
        n->setForeColor(findColour(0xFFFFFF));
        n->setVisible(k == 0);
        Label2.add(n);
    }
    Label1 = new Label(this, "Label1");
    Label1->Move(6000, 6960, 5295, 495);
    Label1->setAlignment(1);
    const double scoreLefts[3] = {600, 4440, 8400};
    for (int i = 0; i < 3; ++i) {
        auto* l = new Label(this, "Label4", i);
        l->Move(scoreLefts[i], 240, 3000, 330);
        l->setAlignment(i == 0 ? 0 : i == 1 ? 2 : 1);
        Label4.add(l);
    }
    for (Label* l : {Label1, Label4(0), Label4(1), Label4(2)}) {
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setFontSize(12);
        l->setForeColor(findColour(0xFFFFFF));
    }
    VScroll1 = new VScrollBar(this, "VScroll1");
    VScroll1->Move(11520, 3960, 255, 2925);
    VScroll1->setVisible(false);
    // Both Change and Scroll call ScrollTo, so dragging the thumb updates the rows while it moves.
    VScroll1->Change = [this] { ScrollTo(VScroll1->Value()); };
    VScroll1->Scroll = [this] { ScrollTo(VScroll1->Value()); };

    cmdCheck = new CommandButton(this, "cmdCheck");
    cmdCheck->Move(5280, 7560, 1215, 375);
    cmdCheck->Click = [this] { CheckClick(); };
    cmdRestart = new CommandButton(this, "cmdRestart");
    cmdRestart->Move(8760, 7560, 1215, 375);
    cmdReturn = new CommandButton(this, "cmdReturn");
    cmdReturn->Move(10080, 7560, 1215, 375);
    buildButtonFrame(cmdReturn, cmdRestart, 4200, 4680, 7560, 600, 7440);
    attachCaptionButton(cmdCheck, 101);
}

void FindItForm::Form_Load() {
    const bool dial = isDialogue();
    TextList& questions = dial ? DialogueFindQuestions : MixGapFindQuestions;
    TextList& answers = dial ? DialogueFindAnswers : MixGapFindAnswers;
    // A pair of line breaks alone has nothing to show or find: it goes from
    // the shared lists as a pair whose answer is missing does, and the
    // pairs after it move up.
    const int unseen = DropUnseenPairs(questions, answers);
    // A teacher's Enter before or after a question or answer holds no line
    // of it: the answer is sought, shown and judged as the text between.
    for (TextList* list : {&questions, &answers})
        for (QByteArray& text : *list) text = WithoutOuterBlankLines(text);
    DisplayText = dial ? FindItDialogueText(DialogueLinesA, DialogueLineCountA, DialogueLinesB, DialogueLineCountB)
                       : FindItMixGapText(MixGapWords, MixGapWordCount);
    // The text is held only as far as it shows: its answers are sought in
    // the lines or words themselves.
    const std::vector<QByteArray> pieces =
        dial ? FindItDialogueSearchPieces(DialogueLinesA, DialogueLineCountA, DialogueLinesB, DialogueLineCountB)
             : FindItMixGapSearchPieces(MixGapWords, MixGapWordCount);
    // Pairs whose answer is not found in the displayed pieces are also removed, and their count is
    // returned.
    const int dropped = DropMissingPairs(questions, answers, [&](const QByteArray& a) { return OccursInPieces(pieces, a); });
    int& storedCount = dial ? DialogueFindPairCount : MixGapFindPairCount;
    // A stored pair count, when set, shrinks by both removals and is kept from going below 0.
    if (storedCount > 0) storedCount = std::max(0, storedCount - unseen - dropped);
    const std::vector<int> usable = UsableFindPairIndexes(questions, answers);
    const int pairs = int(usable.size());
    // With no usable pair the activity is declined before FrameLoadStart, leaving the form
    // unbuilt.
    if (pairs <= 0) {
        DeclineActivity("no question has its answer in the text");
        return;
    }
    FrameLoadStart(332);
    FormLoading = true;
    const int keepOrder = dial ? DialogueFindKeepOrder : MixGapFindKeepOrder;
    std::vector<int> rows = DealFindRows(pairs, keepOrder);
    // The dealt values are 1-based positions among the usable pairs and are mapped to list
    // indexes. With usable {0, 2, 3}, a dealt 2 becomes index 2.
    for (int& r : rows) r = usable[size_t(r - 1)];
    game = FindItGame(rows, questions, answers, EdgePunctuation(FileCharset()), FileCharset());
    Text1->setText(dial ? DisplayText : DisplayText.mid(1));
    MediaPlayer1->setVisible(false);

    // Rows and the scroll bar.
    LayoutScale = 1;
    const FindScrollBar bar = FindScrollBarOf(pairs);
    if (bar.shown) {
        VScroll1->setMin(bar.min);
        VScroll1->setMax(bar.max);
        VScroll1->setSmallChange(1);
        VScroll1->setLargeChange(bar.largeChange);
        // The bar starts at 5 because ScrollTo takes value − 5 as PageOffset, so the first page
        // shows row 0.
        VScroll1->setValue(5);
        VScroll1->setVisible(true);
        VScroll1->setEnabled(true);
    }
    placeRows();
    for (int k = 0; k < FindRows; ++k) {
        // With 3 pairs, rows 0 to 2 are shown and rows 3 and 4 are hidden.
        const bool shown = k < std::min(FindRows, pairs);
        txtQuestion(k)->setVisible(shown);
        txtAnswer(k)->setVisible(shown);
        Label2(k)->setVisible(shown);
    }
    Label1->setCaption(game.counterText(LabelText(174)));
    fillBoxes();
    MakeCurrent(0);

    // The instruction and the text box.
    const QByteArray instruction = dial ? DialogueFindInstruction : MixGapFindInstruction;
    if (basic::Trim(instruction).isEmpty()) {
        lblInstruct->setVisible(false);
    } else {
        lblInstruct->setCaption(instruction);
        // The instruction sits 360 above the first question row, and the text box loses the same
        // height to make room for it.
        lblInstruct->Move(600, txtQuestion(0)->Top() - 360);
        lblInstruct->setVisible(true);
        // Lines of a field are made smaller until they stand above the rows.
        FitLinesAtEveryLayout(lblInstruct, txtQuestion(0)->Top());
        Text1->setHeight(Text1->Height() - 360);
    }
    const int start = FindItStartSize(dial ? 0 : MixGapWordCount);
    // The size is fitted from a start size scaled by LayoutScale and is never allowed below 15 ×
    // LayoutScale.
    double size = FitLongTextToBox(DisplayText, Text1->Width(), Text1->Height(), std::floor(start * LayoutScale), 0);
    if (size < 15 * LayoutScale) size = 15 * LayoutScale;
    Text1->setFontSize(size);
    invislabel->setFontSize(size);
    invislabel->setCaption(DisplayText);
    // invislabel wraps the text at the same size to measure its height. If the box is taller than
    // needed, it loses half the spare height and is moved so its bottom meets line, 240 above the
    // instruction or first row; otherwise it is stretched down to line. Example: a box 2775 high
    // and a label 1775 high give a height of 2275.
    const double line = (lblInstruct->Visible() ? lblInstruct->Top() : txtQuestion(0)->Top()) - 240 * LayoutScale;
    if (Text1->Height() > invislabel->Height()) {
        const double h = Text1->Height() - (Text1->Height() - invislabel->Height()) / 2;
        Text1->Move(Text1->Left(), line - h, Text1->Width(), h);
    } else {
        Text1->setHeight(line - Text1->Top());
    }
    // The white band grows to enclose the text box with 120 to spare above and below, and its top
    // never moves down.
    leftextender->Move(leftextender->Left(), std::min(leftextender->Top(), Text1->Top() - 120 * LayoutScale),
                       leftextender->Width(),
                       Text1->Top() + Text1->Height() + 120 * LayoutScale -
                           std::min(leftextender->Top(), Text1->Top() - 120 * LayoutScale));
    FrameLoadEnd(false);
    // Scrolling counts from here on, whether or not the window manager
    // reports the first activation.
    FormLoading = false;
}

void FindItForm::Form_Activate() {
    if (IsMinimised()) return;
    // Focus goes to the first answer on activation, and FormLoading is cleared here as well as at
    // the end of Form_Load.
    if (txtAnswer(0)) txtAnswer(0)->SetFocus();
    FormLoading = false;
}

void FindItForm::placeRows() {
    // Rows are re-placed only while the scroll bar shows. The bar is aligned to cmdReturn's right
    // edge, and each column gets half of the width left of it, less 120 × scale.
    if (!VScroll1->Visible()) return;
    const double s = LayoutScale;
    VScroll1->setLeft(cmdReturn->Left() + cmdReturn->Width() - VScroll1->Width());
    const double qLeft = txtQuestion(0)->Left();
    const double w = (VScroll1->Left() - qLeft) / 2 - 120 * s;
    for (int k = 0; k < FindRows; ++k) {
        txtQuestion(k)->setWidth(w);
        txtAnswer(k)->Move(qLeft + w + 120 * s, txtAnswer(k)->Top(), w, txtAnswer(k)->Height());
    }
}

void FindItForm::fitRowFont(TextBox* box) {
    const double size = FitFindRowFont(FontsMeasure(), box->Text(), box->Width(), LayoutScale);
    if (box->FontSize() != size) box->setFontSize(size);
}

void FindItForm::fillBoxes() {
    // filling_ stays set while texts are written, so the answer boxes' Change handlers leave the
    // game alone.
    filling_ = true;
    for (int k = 0; k < FindRows; ++k) {
        const int row = game.PageOffset + k;
        // Row numbers are 1-based on screen: PageOffset 3 numbers the rows 4 to 8.
        Label2(k)->setCaption(QByteArray::number(row + 1));
        const bool inPlay = row < game.pairsInPlay();
        txtQuestion(k)->setText(inPlay ? game.RowQuestions[size_t(row)] : QByteArray());
        txtAnswer(k)->setText(inPlay ? game.RowAnswers[size_t(row)] : QByteArray());
        fitRowFont(txtQuestion(k));
        fitRowFont(txtAnswer(k));
    }
    filling_ = false;
    colourRows();
}

void FindItForm::colourRows() {
    for (int k = 0; k < FindRows; ++k) {
        const int row = game.PageOffset + k;
        // Answer text is grey unless the game marks the row right, shown green and tested first,
        // or wrong, shown red. The current box gets a yellow background on both boxes and on its
        // number.
        long colour = FindGrey;
        if (row < game.pairsInPlay()) {
            if (game.RowRight[size_t(row)]) colour = FindGreen;
            else if (game.RowWrong[size_t(row)]) colour = FindRed;
        }
        txtAnswer(k)->setForeColor(findColour(colour));
        const bool current = k == game.CurrentBox;
        txtQuestion(k)->setBackColor(findColour(current ? FindYellow : 0xFFFFFF));
        txtAnswer(k)->setBackColor(findColour(current ? FindYellow : 0xFFFFFF));
        Label2(k)->setForeColor(findColour(current ? FindYellow : 0xFFFFFF));
    }
}

void FindItForm::MakeCurrent(int box) {
    if (box < 0 || box >= FindRows) return;
    game.CurrentBox = box;
    colourRows();
}

void FindItForm::SelectInText(int start, int length) {
    // An empty selection or a finished game does nothing. Otherwise the selection is first widened
    // by WidenFindSelection and shown widened. If putAnswer refuses the answer, the selection
    // stays but no box changes. An accepted answer is written in grey, as not yet checked.
    if (length <= 0 || game.GameFinished) return;
    const QByteArray text = Text1->Text();
    const FindSelection sel = WidenFindSelection(text, start, length, game.edge, isDialogue());
    if (sel.empty()) return;
    Text1->setSelStart(sel.start);
    Text1->setSelLength(sel.length);
    const QByteArray answer = FindAnswerOfSelection(text, sel);
    if (!game.putAnswer(answer)) return;
    TextBox* box = txtAnswer(game.CurrentBox);
    box->setText(answer);
    box->setForeColor(findColour(FindGrey));
    box->SetFocus();
}

void FindItForm::placeScoreLabels() {
    for (Label* l : Label4.members()) l->setAutoSize(true);
    // The right label keeps its right edge; the middle one sits in the gap.
    Label* right = Label4(2);
    // After auto-sizing, each label is placed and its new left is recorded in its Tag through
    // SetTagLeft.
    right->setLeft(Label1->Left() + Label1->Width() - right->Width());
    Label* mid = Label4(1);
    const double gapStart = Label4(0)->Left() + Label4(0)->Width();
    mid->setLeft(gapStart + (right->Left() - gapStart - mid->Width()) / 2);
    for (Label* l : Label4.members()) l->Tag = SetTagLeft(l->Tag, l->Left());
}

void FindItForm::CheckClick() {
    const FindItGame::CheckResult r = game.check();
    // A check with no answer at all leaves the scores and rows unchanged.
    if (!r.anyAnswer) return;
    Label4(0)->setCaption(LabelText(324) + ": " + QByteArray::number(game.AttemptCount));
    Label4(1)->setCaption(LabelText(322) + ": " + QByteArray::number(game.RightRows));
    Label4(2)->setCaption(LabelText(118) + ": " + QByteArray::number(r.percent) + "%");
    placeScoreLabels();
    if (r.finished) {
        // When finished, the boxes are refilled so the final colours show before the message, and
        // the scroll bar and focus are left as they are.
        fillBoxes();
        ShowOwnMessageBox(this, LabelText(144) + "\r" + LabelText(118) + " = " + QByteArray::number(r.percent) + "%",
                          ProductTitle, "Okay", " ", " ", " ", "");
        return;
    }
    // If the check moved PageOffset, the bar follows. FormLoading is held true meanwhile so the
    // ScrollTo raised by the bar returns early, and the flag is restored afterwards instead of
    // being cleared.
    if (VScroll1->Visible() && VScroll1->Value() != game.PageOffset + 5) {
        const bool loading = FormLoading;
        FormLoading = true;   // the redraw below is the one that counts
        VScroll1->setValue(game.PageOffset + 5);
        FormLoading = loading;
    }
    Label1->setCaption(game.counterText(LabelText(174)));
    fillBoxes();
    txtAnswer(game.CurrentBox)->SetFocus();
}

void FindItForm::ScrollTo(int value) {
    if (FormLoading) return;
    // A value of 5 gives offset 0, and lower values also clamp to 0. Focus moves to the last row's
    // question box.
    game.PageOffset = std::max(0, value - 5);
    Label1->setCaption(game.counterText(LabelText(174)));
    fillBoxes();
    if (Visible()) txtQuestion(4)->SetFocus();
}

void FindItForm::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // Only key code 13 (Enter) is handled: it is taken from the focused box and runs Check.
    if (keyCode != 13) return;
    TakeKey(keyCode);
    CheckClick();
}

void FindItForm::OnRelayout() {
    placeRows();
    for (int k = 0; k < FindRows; ++k) {
        fitRowFont(txtQuestion(k));
        fitRowFont(txtAnswer(k));
    }
    placeScoreLabels();
    // The band is stretched to the full scaled width and sent behind the other controls.
    Shape4->Move(0, Shape4->Top(), ScaleWidth(), Shape4->Height());
    Shape4->ZOrder(1);
}

} // namespace wordgames

frmFindOutput::frmFindOutput() : FindItForm(QStringLiteral("frmFindOutput"), wordgames::TextSource::MixGap) {}
frmDialFindOutput::frmDialFindOutput()
    : FindItForm(QStringLiteral("frmDialFindOutput"), wordgames::TextSource::Dialogue) {}
