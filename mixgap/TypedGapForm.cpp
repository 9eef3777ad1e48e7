/*
 * Runs a gap-filling exercise in which the pupil types an answer for each gap of the text into a
 * fixed set of answer rows that page through the gaps. In the prompt variant, a bracketed prompt
 * stands before each box. Form_Load collects the accepted answers for each gap and places the gaps
 * in the running text. It keeps only the gaps that were placed, so Gaps, ItemTotal and Marked stay
 * aligned. Row r always shows the 1-based gap PageOffset + r + 1, and PageRefresh, RowChanged,
 * lockRows and Check all rely on that mapping. Check writes its verdicts into Gaps, Tally and the
 * marked text before it repaints the visible rows.
 */
#include "mixgap/TypedGapForm.h"
#include "platform/Basic.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>

using sectiongaps::TypedColour;

namespace {
// These text colours are shared by both variants; the variant's own colours, given_ and pink_, are
// chosen in the constructor.
const QColor TypedNormal = RGB(64, 64, 64);
const QColor TypedRight = RGB(47, 130, 2);
const QColor TypedWrong = RGB(221, 15, 15);
const QColor TypedWhite = RGB(255, 255, 255);
} // namespace

// Builds every row's controls up front: one band, one answer box and, for the prompt variant, one
// prompt label per row. Only row 0's box starts visible.
TypedGapForm::TypedGapForm(const QString& name, bool prompts) : PagedRowsForm(name), prompts_(prompts) {
    HelpText = -105;
    KeyPreview = true;
    given_ = prompts ? RGB(43, 165, 200) : RGB(187, 54, 190);
    pink_ = prompts ? RGB(255, 255, 192) : RGB(255, 223, 254);
    buildCommon(prompts ? RGB(33, 126, 154) : RGB(135, 39, 137), given_, 600, 10695, 2775, 3840);
    for (int i = 0; i < sectiongaps::RowCount; ++i) {
        // Rows stack 600 units apart, so row 2 sits at 3960 + 1200 = 5160.
        const double top = 3960 + 600 * i;
        Label* band = new Label(this, "Label3", i);
        band->Move(600, top, i == 0 ? 615 : 495, 495);
        band->setBackStyle(1);
        band->setBackColor(TypedWhite);
        band->setAlignment(1);
        band->setFontSize(9.75);
        band->setForeColor(TypedNormal);
        band->setVisible(false);
        Label3.add(band);
        addRowMark(i, top, QByteArray::number(i + 1), i == 0);
        if (prompts) {
            Label* prompt = new Label(this, "promptlabel", i);
            prompt->Move(720, top, 495, 495);
            prompt->setBackStyle(0);
            prompt->setFontSize(9.75);
            prompt->setForeColor(TypedNormal);
            prompt->setVisible(false);
            // Clicking a prompt selects its row and, once the form is shown, moves the focus into
            // that row's answer box.
            prompt->Click = [this, i] {
                ChooseRow(i);
                if (Visible()) txtAnswer(i)->SetFocus();
            };
            promptlabel.add(prompt);
        }
        TextBox* box = new TextBox(this, "txtAnswer", i);
        box->Move(720, top, 10575, 510);
        box->setFontSize(9);
        box->setForeColor(TypedNormal);
        box->setBackColor(TypedWhite);
        box->setMaxLength(200);
        box->setVisible(i == 0);
        // Clicking, focusing or pressing in a box all select its row, and every edit goes through
        // RowChanged so the gap's typed text follows the box.
        box->Click = [this, i] { ChooseRow(i); };
        box->GotFocus = [this, i] { ChooseRow(i); };
        box->MouseDown = [this, i](int, int, double, double) { ChooseRow(i); };
        box->Change = [this, i] { RowChanged(i); };
        txtAnswer.add(box);
    }
    // Placed off the form at a tiny size so it is never seen but can still take the focus when
    // tabbing past the last row.
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(-600, -600, 15, 15);
    Command1->GotFocus = [this] { Command1_GotFocus(); };
    buildPager([this] { PageRefresh(); });
    // Stepping is done through rows, clicks in the text and the scroll bar, so these two buttons
    // stay hidden.
    cmdPrevious->setVisible(false);
    cmdNext->setVisible(false);
    // The check and accent buttons and the text are kept out of the tab order, so Tab moves
    // between the answer boxes.
    cmdCheck->TabStop = false;
    cmdCheck->Click = [this] { Check(); };
    cmdAccents->TabStop = false;
    Label4->setForeColor(TypedWhite);
    Label4->setFontSize(15.75);
    Text1->MouseUp = [this](int, int, double, double) { Text1_MouseUp(); };
    Text1->TabStop = false;
}

Control* TypedGapForm::answerBox(int row) const { return txtAnswer(row); }

// Given uses the variant's own colour, and Normal, or any value not listed, falls through to the
// dark grey.
QColor TypedGapForm::ColourOf(TypedColour c) const {
    switch (c) {
    case TypedColour::Right: return TypedRight;
    case TypedColour::Wrong: return TypedWrong;
    case TypedColour::Given: return given_;
    case TypedColour::Normal: break;
    }
    return TypedNormal;
}

void TypedGapForm::Form_Load() {
    // LoadGuard stays set until Form_Activate clears it, so PageRefresh does nothing while the
    // scroll bar is being set up.
    LoadGuard = true;
    BoundaryChars = sectiongaps::PunctuationChars(FileCharset(), true);
    // The gap count is capped at MaxSectionItems; the answer tables are indexed from 1, by option
    // k and then by gap n.
    const int count = qMin(prompts_ ? PromptGapCount : AltGapCount, MaxSectionItems);
    const TextTable& answers = prompts_ ? PromptGapAnswers : AltGapAnswers;
    const NumberList& positions = prompts_ ? PromptGapPositions : AltGapPositions;
    QList<sectiongaps::TypedGap> items;
    QList<QByteArray> search;
    QList<int> stored;
    for (int n = 1; n <= count; ++n) {
        sectiongaps::TypedGap g;
        for (int k = 1; k <= SectionOptions; ++k) {
            // A break before or after the answer is no part of it: it is
            // sought, written into the text and judged without.
            const QByteArray a = WithoutOuterBlankLines(answers[size_t(k)][size_t(n)]);
            // Blank options are dropped, so a gap can end up with no accepted answer, and its
            // search string is then empty.
            if (!basic::Trim(a).isEmpty()) g.accepted << a;
        }
        // (a break before or after the prompt's text holds no line inside the brackets)
        if (prompts_ && !PromptGapPrompts[size_t(n)].isEmpty())
            g.prompt = "(" + WithoutOuterBlankLines(PromptGapPrompts[size_t(n)]) + ")";
        // items, search and stored run in parallel by gap index, which lets the indices in p.kept
        // pick from items.
        items << g;
        search << g.accepted.value(0);
        stored << int(positions[size_t(n)]);
    }
    // Each gap's first accepted answer and stored position are passed in, and kept lists the gaps
    // that could be placed. Unplaced gaps are dropped and the rest are numbered again from 1.
    const sectiongaps::Placement p = sectiongaps::PlaceGaps(
        sectiongaps::RunningText(MixGapWords, MixGapWordCount), search, stored, BoundaryChars);
    Gaps.clear();
    for (int k : p.kept) Gaps << items[k];
    ItemTotal = static_cast<int>(Gaps.size());
    // With no placed gap the activity is declined before any caption or row is set.
    if (ItemTotal == 0) {
        DeclineActivity("no gap could be placed");
        return;
    }
    Marked = sectiongaps::MarkedText(p);
    FrameLoadStart(prompts_ ? 364 : 363);
    Label4->setCaption(LabelText(144));
    for (int i = 0; i < sectiongaps::RowCount; ++i) txtAnswer(i)->setText(QByteArray());
    // Score, filled state and position all restart, with gap 1 in row 0 on the first page.
    Tally = sectiongaps::TypedTally();
    AllFilled = false;
    CurrentItem = 1;
    CurrentRow = 0;
    PageOffset = 0;
    showStart(prompts_ ? PromptGapShowSound == 1 : basic::Val(AltGapShowSound) == 1,
              prompts_ ? PromptGapInstruction : AltGapInstruction);
    setUpRowScroll();
    layOutRows(true);
    finishRowsLoad();
}

// Fits each band to the space left of the scroll bar when it is shown, or to the text's backing
// width otherwise. The answer box fills the band less a margin; in the prompt variant it sits
// right of its prompt.
void TypedGapForm::layOutRows(bool atLoad) {
    const double s = LayoutScale;
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        Label* band = Label3(r);
        if (scrollShown()) {
            VScroll1->setLeft(Command3->Left() + Command3->Width() - VScroll1->Width());
            band->setWidth(VScroll1->Left() - band->Left() - 120 * s);
        } else {
            band->setWidth(text1back->Width());
        }
        TextBox* box = txtAnswer(r);
        if (!prompts_) {
            box->setWidth(band->Width() - 480 * s);
            continue;
        }
        Label* prompt = promptlabel(r);
        // A row holds a gap when scrolling is on or when there are enough gaps for it. At load,
        // rows that cannot hold one are skipped; later calls refit every row, so a prompt left
        // from an earlier page is emptied.
        const bool holds = scrollShown() || r < ItemTotal;
        if (holds || !atLoad) {
            const int g = PageOffset + r + 1;
            // A row past the last gap gets an empty prompt.
            fitRowText(r, prompt, g <= ItemTotal ? Gaps[g - 1].prompt : QByteArray(), 5000);
            prompt->setVisible(holds && r < ItemTotal);
        }
        // The box width depends on the prompt width that was just fitted, so the prompt must be
        // fitted first.
        box->setWidth(band->Width() - 600 * s - prompt->Width());
        box->setLeft(prompt->Left() + prompt->Width() + 120 * s);
    }
}

// The font size is derived from both the text and the box width, so this is called after either
// changes.
void TypedGapForm::fitAnswerFont(int row) {
    TextBox* box = txtAnswer(row);
    box->setFontSize(answerFontSize(box->Text(), box->Width()));
}

void TypedGapForm::RowChanged(int row) {
    fitAnswerFont(row);
    const int g = PageOffset + row + 1;
    // Rows past the last gap only refit their font.
    if (g < 1 || g > ItemTotal) return;
    sectiongaps::TypedGap& gap = Gaps[g - 1];
    TextBox* box = txtAnswer(row);
    // Comparing with gap.typed first means refilling a box with the same text, as PageRefresh and
    // Check do, keeps the verdict colour.
    if (box->Text() != gap.typed && !gap.done) {
        // A changed answer is a new attempt at the next check.
        gap.colour = TypedColour::Normal;
        box->setForeColor(TypedNormal);
        if (prompts_) promptlabel(row)->setForeColor(TypedNormal);
    }
    gap.typed = box->Text();
}

// Undoes highlightRow on every row: white box, white band and row numbers in white.
void TypedGapForm::clearRows() {
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        txtAnswer(r)->setBackColor(TypedWhite);
        Label3(r)->setBackColor(TypedWhite);
        Label2(r)->setForeColor(TypedWhite);
    }
}

void TypedGapForm::highlightRow(int row) {
    txtAnswer(row)->setBackColor(pink_);
    Label3(row)->setBackColor(pink_);
    Label2(row)->setForeColor(pink_);
}

// Done gaps are locked and show their result strip in the band, while open gaps are unlocked with
// an empty band. Rows past the last gap are left as they are.
void TypedGapForm::lockRows() {
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        const int g = PageOffset + r + 1;
        if (g > ItemTotal) continue;
        const sectiongaps::TypedGap& gap = Gaps[g - 1];
        if (gap.done) {
            txtAnswer(r)->setBackColor(TypedWhite);
            Label3(r)->setBackColor(TypedWhite);
            Label2(r)->setForeColor(TypedWhite);
            txtAnswer(r)->setLocked(true);
            Label3(r)->setCaption(sectiongaps::ResultStrip(gap));
        } else {
            txtAnswer(r)->setLocked(false);
            Label3(r)->setCaption(QByteArray());
        }
    }
}

// The first gap shown is the scroll value minus RowCount. For example, with 5 rows, a value of 7
// gives PageOffset 2 and shows gaps 3 to 7.
void TypedGapForm::PageRefresh() {
    if (LoadGuard) return;
    PageOffset = VScroll1->Value() - sectiongaps::RowCount;
    // While set, ChooseRow ignores the events raised as the boxes are refilled below.
    settingRows_ = true;
    if (prompts_) layOutRows(false);
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        const int g = PageOffset + r + 1;
        if (g > ItemTotal) continue;
        const sectiongaps::TypedGap& gap = Gaps[g - 1];
        Label2(r)->setCaption(QByteArray::number(g));
        TextBox* box = txtAnswer(r);
        box->setText(gap.typed);
        fitAnswerFont(r);
        box->setForeColor(ColourOf(gap.colour));
        if (prompts_) promptlabel(r)->setForeColor(ColourOf(gap.colour));
    }
    settingRows_ = false;
    clearRows();
    lockRows();
    showRowRange(PageOffset);
    // CurrentRow is kept across pages, so the current gap moves with the page.
    CurrentItem = PageOffset + CurrentRow + 1;
    if (Visible()) {
        txtAnswer(CurrentRow)->SetFocus();
        if (!AllFilled) highlightRow(CurrentRow);
        SelectCurrentGap();
    }
}

// Moves the selection to a 1-based gap and scrolls when the gap lies off the current page; a gap
// out of range is ignored.
void TypedGapForm::SelectGapRow(int gap) {
    if (gap < 1 || gap > ItemTotal) return;
    clearRows();
    const sectiongaps::RowPlace p = sectiongaps::SelectGapRow(gap, PageOffset, scrollShown());
    CurrentRow = p.row;
    if (scrollShown() && p.pageOffset != PageOffset) {
        // The page refresh shows the gap in CurrentRow and gives it the focus.
        VScroll1->setValue(p.pageOffset + sectiongaps::RowCount);
        PageOffset = p.pageOffset;
        clearRows();
    }
    CurrentItem = gap;
    if (!AllFilled) highlightRow(p.row);
    if (Visible()) txtAnswer(p.row)->SetFocus();
    CurrentRow = p.row;
    CurrentItem = gap;
    SelectCurrentGap();
    lockRows();
}

// Makes the row's gap current and highlights the row, unless rows are being refilled or the row
// shows no gap. No highlight is drawn once every gap is filled.
void TypedGapForm::ChooseRow(int row) {
    if (settingRows_) return;
    const int g = PageOffset + row + 1;
    if (g > ItemTotal) return;
    CurrentItem = g;
    SelectCurrentGap();
    clearRows();
    if (!AllFilled) highlightRow(row);
    CurrentRow = row;
}

void TypedGapForm::Text1_MouseUp() {
    // A result of 0 means the click hit no gap, so the current gap is kept and simply selected
    // again.
    const int g = GapAtSelection();
    if (g) CurrentItem = g;
    SelectCurrentGap();
    SelectGapRow(CurrentItem);
}

void TypedGapForm::cmdPrevious_Click() {
    // Stops at gap 1 rather than wrapping.
    if (CurrentItem > 1) --CurrentItem;
    SelectCurrentGap();
    SelectGapRow(CurrentItem);
}

void TypedGapForm::cmdNext_Click() {
    // Stops at the last gap rather than wrapping.
    if (CurrentItem < ItemTotal) ++CurrentItem;
    SelectCurrentGap();
    SelectGapRow(CurrentItem);
}

// Without scrolling, the focus goes back to the last row that holds a gap; ItemTotal 3 gives row
// 2. With scrolling, it pages down by one gap and keeps the last row current, or, on the last
// page, returns to the last row.
void TypedGapForm::Command1_GotFocus() {
    if (!scrollShown()) {
        txtAnswer(ItemTotal - 1 < sectiongaps::RowCount ? ItemTotal - 1 : sectiongaps::RowCount - 1)->SetFocus();
        return;
    }
    if (PageOffset + sectiongaps::RowCount < ItemTotal) {
        CurrentRow = sectiongaps::RowCount - 1;
        // The higher scroll value brings in the next gap through the page refresh.
        VScroll1->setValue(VScroll1->Value() + 1);
    } else {
        txtAnswer(sectiongaps::RowCount - 1)->SetFocus();
    }
}

// Focuses the current gap's row, clamped into the visible rows, and only then clears LoadGuard so
// that later scroll changes refresh the page.
void TypedGapForm::Form_Activate() {
    if (IsMinimised()) return;
    SelectCurrentGap();
    txtAnswer(qBound(0, CurrentItem - PageOffset - 1, sectiongaps::RowCount - 1))->SetFocus();
    LoadGuard = false;
}

void TypedGapForm::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // Enter (13) runs Check and is swallowed; checking_ keeps a second Check from starting while
    // one is still under way.
    if (keyCode == 13) {
        keyCode = 0;
        if (!checking_) Check();
    }
}

void TypedGapForm::Form_KeyPress(int& keyAscii) {
    // The Enter key press is swallowed as well, so it reaches no answer box.
    if (keyAscii == 13) keyAscii = 0;
}

void TypedGapForm::showScores() {
    // The score is right clicks as a percentage of clicks; the second label sets gaps right at the
    // first try against gaps tried.
    scorelabel->setCaption(
        sectiongaps::ScoreText(LabelText(118), sectiongaps::Percent(Tally.rightClicks, Tally.clicks)));
    Label5->setCaption(sectiongaps::FirstTimeText(LabelText(360), Tally.firstTimeRight, sectiongaps::TriedGaps(Gaps)));
}

// CheckTypedGaps updates Gaps and Tally and returns the fills as pairs of a 1-based gap and a
// 1-based accepted answer, along with the next gap to select, which is 0 when none is left.
void TypedGapForm::Check() {
    const int current = PageOffset + CurrentRow + 1;
    const sectiongaps::CheckOutcome o = sectiongaps::CheckTypedGaps(Gaps, Tally, current, PageOffset + 1,
                                                                    BoundaryChars, LowerCaseText);
    // If nothing was judged, nothing has changed, so no repaint is needed.
    if (!o.judged) return;
    checking_ = true;
    // QPointer turns null if the form is destroyed while the message box is open, so the last line
    // does not touch a deleted form.
    QPointer<TypedGapForm> self(this);
    for (const auto& f : o.fills) {
        const sectiongaps::TypedGap& g = Gaps[f.first - 1];
        // A filled gap's text becomes the accepted answer that CheckTypedGaps chose; an index past
        // the list writes an empty answer.
        Marked.fill(f.first, QByteArray(), g.accepted.value(f.second - 1));
    }
    showMarkedText();
    settingRows_ = true;
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        const int g = PageOffset + r + 1;
        if (g > ItemTotal) continue;
        const sectiongaps::TypedGap& gap = Gaps[g - 1];
        txtAnswer(r)->setText(gap.typed);
        fitAnswerFont(r);
        txtAnswer(r)->setForeColor(ColourOf(gap.colour));
        if (prompts_) {
            promptlabel(r)->setCaption(gap.prompt);
            promptlabel(r)->setForeColor(ColourOf(gap.colour));
        }
    }
    settingRows_ = false;
    clearRows();
    if (Tally.done >= ItemTotal) Label1->setCaption(Label4->Caption());
    // A target of 0 means no gap is left to select, which marks every gap filled and stops row
    // highlighting.
    if (o.target == 0) {
        AllFilled = true;
    } else {
        SelectGapRow(o.target);
    }
    lockRows();
    showScores();
    if (AllFilled) {
        clearRows();
        ShowOwnMessageBox(this, LabelText(144) + "\r" + LabelText(118) + " = "
                                    + QByteArray::number(sectiongaps::Percent(Tally.rightClicks, Tally.clicks)) + "%",
                          "Quillomat", "Okay", " ", " ", " ", "");
    }
    if (self) checking_ = false;
}

// After a rescale, rows are laid out before their heights and fonts are refitted, since both
// depend on the new widths.
void TypedGapForm::OnRelayout() {
    relayoutCommon();
    layOutRows(false);
    for (int r = 0; r < sectiongaps::RowCount; ++r) {
        fitRowHeight(r);
        fitAnswerFont(r);
    }
}
