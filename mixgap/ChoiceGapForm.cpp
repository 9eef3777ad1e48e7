/*
 * Runs a multiple-choice activity over a running text, in one of two variants fixed at
 * construction: comprehension questions shown in a question band, or choice gaps placed inside the
 * text in Text1. The constructor builds four option slots, each made of a white box, a letter, a
 * caption label, a scrolling text box used in place of the label for long captions, a transparent
 * cover that takes clicks, and four state icons. Form_Load turns the stored tables into
 * ChoiceItems, drops those that cannot be made (and, for gaps, those that cannot be placed),
 * shuffles their options and shows the first. A click on an option goes through ChooseOption,
 * where sectiongaps judges it and updates the shared Tally; the form then redraws the options and
 * the score. The arrows and clicks in the text move CurrentItem, and each move shows the item
 * number and options again.
 */
#include "mixgap/ChoiceGapForm.h"
#include "platform/Basic.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

using sectiongaps::OptionState;

// Q_INIT_RESOURCE has to be called outside any namespace, so it sits in this free function; the
// constructor calls it before any ":/mixgap/" picture is loaded.
static void initMixGapPictures() { Q_INIT_RESOURCE(MixGapPictures); }

namespace {

// Caption colour of an option still open, of the question text, and StateColour's fallback.
const QColor ChoiceNormal = RGB(64, 64, 64);

// Makes one stretched state icon for slot index, hidden at first; ShowItemOptions places it and
// shows at most one icon per slot, chosen by the option's state.
Image* choiceIcon(Form* form, const char* name, int index, const char* file) {
    Image* i = new Image(form, name, index);
    i->setStretch(true);
    i->setPictureFile(QString::fromLatin1(file));
    i->setVisible(false);
    return i;
}

} // namespace

// Open falls out of the switch to the shared ChoiceNormal, so only judged or given options get a
// colour of their own.
QColor ChoiceGapForm::StateColour(OptionState s) {
    switch (s) {
    case OptionState::Right: return RGB(98, 133, 24);
    case OptionState::Wrong: return RGB(163, 5, 5);
    case OptionState::Given: return RGB(91, 123, 23);
    case OptionState::Open: break;
    }
    return ChoiceNormal;
}

// The comprehension flag decides the help text, the colours and sizes passed to buildCommon, where
// Label1 goes, and whether the question band is built at all.
ChoiceGapForm::ChoiceGapForm(const QString& name, bool comprehension)
    : SectionGapForm(name), comprehension_(comprehension) {
    initMixGapPictures();
    HelpText = comprehension ? -103 : -106;
    if (comprehension) buildCommon(RGB(24, 92, 120), RGB(38, 128, 160), 480, 10935, 2775, 3780);
    else buildCommon(RGB(112, 74, 20), RGB(170, 112, 34), 480, 10935, 3495, 4560);
    Label1 = new Label(this, "Label1");
    Label1->Move(comprehension ? 480 : 840, comprehension ? 3960 : 4800, 615, 375);
    Label1->setBackStyle(0);
    Label1->setForeColor(RGB(255, 255, 255));
    Label1->setFontSize(14.25);
    Label1->setFontBold(true);
    Label1->setAutoSize(true);
    Label1->setCaption("01");
    cmdPrevious = new CommandButton(this, "cmdPrevious");
    cmdPrevious->Move(1560, Label1->Top(), 375, 375);
    cmdPrevious->setCaption("<");
    cmdPrevious->Click = [this] { cmdPrevious_Click(); };
    cmdNext = new CommandButton(this, "cmdNext");
    cmdNext->Move(2055, Label1->Top(), 375, 375);
    cmdNext->setCaption(">");
    cmdNext->Click = [this] { cmdNext_Click(); };
    toplab = new Label(this, "toplab");
    toplab->Move(0, 5280, 15, 15);
    toplab->setVisible(false);
    botlab = new Label(this, "botlab");
    botlab->Move(0, 7080, 15, 15);
    botlab->setVisible(false);
    // qlback and questionlabel exist only in comprehension mode, and every later use of them is
    // behind a comprehension_ check.
    if (comprehension) {
        qlback = new Shape(this, "qlback");
        qlback->Move(480, 4440, 10935, 735);
        qlback->setBackStyle(1);
        qlback->setBorderStyle(0);
        qlback->setBackColor(RGB(255, 255, 255));
        questionlabel = new Label(this, "questionlabel");
        questionlabel->Move(600, 4500, 10695, 615);
        questionlabel->setBackStyle(0);
        questionlabel->setAlignment(2);
        questionlabel->setFontSize(20.25);
        questionlabel->setForeColor(ChoiceNormal);
        questionlabel->setWordWrap(true);
    }
    // Starting places, two slots per row: odd p in the left column at 840, even p at 6428, and (p
    // - 1) / 2 picks the row, so p = 3 sits at top 5280 + 900 = 6180. ShowItemOptions moves them
    // again for each item.
    for (int p = 1; p <= 4; ++p) {
        const double top = 5280 + 900 * ((p - 1) / 2);
        const double left = p % 2 ? 840 : 6428;
        Shape* box = new Shape(this, "answerback", p);
        box->Move(left, top, 4088, 810);
        box->setBackStyle(1);
        box->setBorderStyle(0);
        box->setBackColor(RGB(255, 255, 255));
        answerback.add(box);
        Label* letter = new Label(this, "Label3", p);
        letter->Move(left - 360, top, 375, 495);
        letter->setBackStyle(0);
        letter->setForeColor(RGB(255, 255, 255));
        letter->setFontSize(15.75);
        letter->setFontBold(true);
        // Letters A to D belong to the slot, not to the option, so they stay in place after the
        // options are shuffled.
        letter->setCaption(QByteArray(1, char('A' + p - 1)));
        Label3.add(letter);
        Label* text = new Label(this, "answerlabel", p);
        text->Move(left + 60, top + 60, 3968, 690);
        text->setBackStyle(1);
        text->setBackColor(RGB(255, 255, 255));
        text->setAlignment(2);
        text->setFontSize(14.25);
        text->setForeColor(ChoiceNormal);
        text->setVisible(false);
        // The cover takes the clicks; should the text come out on top, it answers alike.
        text->Click = [this, p] { ChooseOption(p); };
        answerlabel.add(text);
        TextBox* longText = new TextBox(this, "answertext", p);
        longText->setMultiLine(true);
        longText->setScrollBars(2);
        longText->setBorderStyle(0);
        longText->setLocked(true);
        longText->setAlignment(2);
        longText->setFontSize(14.25);
        longText->Move(left + 60, top + 60, 3968, 690);
        longText->setVisible(false);
        longText->TabStop = false;
        longText->MouseDown = [this, p](int, int, double, double) { ChooseOption(p); };
        answertext.add(longText);
        // Transparent cover over the whole slot; ShowItemOptions raises it to the front so a click
        // anywhere in the box chooses the option.
        Label* cover = new Label(this, "coverlabel", p);
        cover->Move(left, top, 4088, 810);
        cover->setBackStyle(0);
        cover->setVisible(false);
        cover->Click = [this, p] { ChooseOption(p); };
        coverlabel.add(cover);
        qpic.add(choiceIcon(this, "qpic", p, ":/mixgap/option_question.svg"));
        tickpic.add(choiceIcon(this, "tickpic", p, ":/mixgap/option_tick.svg"));
        crosspic.add(choiceIcon(this, "crosspic", p, ":/mixgap/option_cross.svg"));
        bluepic.add(choiceIcon(this, "bluepic", p, ":/mixgap/option_arrow.svg"));
    }
    Label4 = new Label(this, "Label4");
    Label4->Move(4080, 7560, 3480, 495);
    Label4->setBackStyle(0);
    Label4->setForeColor(RGB(255, 255, 255));
    Label4->setFontSize(15.75);
    Label4->setFontBold(true);
    Label4->setVisible(false);
    // Gap mode only: releasing the mouse in the text jumps to the gap under the selection.
    if (!comprehension) Text1->MouseUp = [this](int, int, double, double) { Text1_MouseUp(); };
}

void ChoiceGapForm::Form_Load() {
    const int count = comprehension_ ? RCompCount : MultiGapCount;
    const TextTable& options = comprehension_ ? RCompOptions : MultiGapOptions;
    const NumberTable& flags = comprehension_ ? RCompOptionRight : MultiGapOptionRight;
    Items.clear();
    // Tables are 1-based, indexed [option][item], and only the first MaxSectionItems items are
    // read.
    for (int i = 1; i <= qMin(count, MaxSectionItems); ++i) {
        QList<QByteArray> choices;
        QList<int> flagList;
        for (int j = 1; j <= SectionOptions; ++j) {
            // (the first option is the gap's search text: breaks round it would lose the gap)
            choices << WithoutOuterBlankLines(options[size_t(j)][size_t(i)]);
            flagList << int(flags[size_t(j)][size_t(i)]);
        }
        sectiongaps::ChoiceItem item;
        // Items that MakeChoiceItem rejects are skipped, so from here on an item's number need not
        // match its table row.
        if (!sectiongaps::MakeChoiceItem(choices, flagList, item)) continue;
        if (comprehension_) item.question = WithoutOuterBlankLines(RCompQuestions[size_t(i)]);
        else item.storedPosition = int(MultiGapPositions[size_t(i)]);
        Items << item;
    }
    const QByteArray running = sectiongaps::RunningText(MixGapWords, MixGapWordCount);
    if (comprehension_) {
        Marked = sectiongaps::MarkedText();
        Marked.text = running;
    } else {
        QList<QByteArray> search;
        QList<int> stored;
        // The first option of each item is the text searched for in the running text, and its
        // stored position is passed along with it.
        for (const sectiongaps::ChoiceItem& it : Items) {
            search << it.options[0];
            stored << it.storedPosition;
        }
        const sectiongaps::Placement p =
            sectiongaps::PlaceGaps(running, search, stored, sectiongaps::PunctuationChars(FileCharset(), false));
        QList<sectiongaps::ChoiceItem> kept;
        // Only the items listed in p.kept survive, in that order, which keeps Items in step with
        // the gaps of the marked text.
        for (int k : p.kept) kept << Items[k];
        Items = kept;
        Marked = sectiongaps::MarkedText(p);
    }
    ItemTotal = static_cast<int>(Items.size());
    // With nothing to ask, the activity is declined before FrameLoadStart, so no frame setup
    // happens.
    if (ItemTotal == 0) {
        DeclineActivity(comprehension_ ? "no valid question" : "no gap could be placed");
        return;
    }
    FrameLoadStart(comprehension_ ? 361 : 362);
    Label4->setCaption(LabelText(144));
    setUpRecording((comprehension_ ? RCompShowSound : MultiGapShowSound) == 1);
    setUpInstruction(comprehension_ ? RCompInstruction : MultiGapInstruction, 120, 240, Label1);
    scorelabel->setCaption(sectiongaps::ScoreText(LabelText(118), 0));
    CurrentItem = 1;
    Tally = sectiongaps::ChoiceTally();
    showItemNumber();
    showMarkedText();
    // Seeds the generator just before each item's options are shuffled with basic::Random::below.
    basic::Random::randomize();
    for (sectiongaps::ChoiceItem& it : Items) sectiongaps::ShuffleChoices(it, [](int n) { return basic::Random::below(n); });
    Label5->setCaption(LabelText(360) + " : 0/0 = 0%");
    ShowItemOptions();
    FrameLoadEnd(false);
}

// Gap mode only, and not while minimised: puts the selection on the current gap and the focus in
// the text.
void ChoiceGapForm::Form_Activate() {
    if (IsMinimised() || comprehension_) return;
    SelectCurrentGap();
    Text1->SetFocus();
}

// Label1 auto-sizes, so the arrows are placed after it with a 120-twip scaled gap each, for any
// caption width.
void ChoiceGapForm::showItemNumber() {
    Label1->setCaption(comprehension_ ? LabelText(173) + QByteArray::number(CurrentItem)
                                      : sectiongaps::TwoDigits(CurrentItem));
    cmdPrevious->setLeft(Label1->Left() + Label1->Width() + 120 * LayoutScale);
    cmdNext->setLeft(cmdPrevious->Left() + cmdPrevious->Width() + 120 * LayoutScale);
}

void ChoiceGapForm::ShowItemOptions() {
    // Ignores an out-of-range CurrentItem, including 0 before Form_Load has run.
    if (CurrentItem < 1 || CurrentItem > ItemTotal) return;
    const double s = LayoutScale;
    const sectiongaps::ChoiceItem& item = Items[CurrentItem - 1];
    if (comprehension_) {
        // The label stays hidden while being refitted: auto-size is off so the width holds, then
        // back on so the height follows the wrapped text, which is then centred vertically in
        // qlback.
        questionlabel->setVisible(false);
        questionlabel->setAutoSize(false);
        questionlabel->setCaption(item.question);
        questionlabel->setFontSize(
            FitFontToBox(item.question, qlback->Width() - 480 * s, qlback->Height(), 20 * s, 0));
        questionlabel->setWidth(qlback->Width() - 240 * s);
        questionlabel->setWordWrap(true);
        questionlabel->setAutoSize(true);
        questionlabel->setTop(qlback->Top() + (qlback->Height() - questionlabel->Height()) / 2);
        questionlabel->setLeft(qlback->Left() + 120 * s);
        questionlabel->setVisible(true);
    }
    // Every caption and icon of all four slots is hidden first, so an item with fewer options
    // leaves nothing of the previous one on screen.
    for (int p = 1; p <= 4; ++p) {
        answerlabel(p)->setVisible(false);
        answertext(p)->setVisible(false);
        coverlabel(p)->setVisible(false);
        qpic(p)->setVisible(false);
        tickpic(p)->setVisible(false);
        crosspic(p)->setVisible(false);
        bluepic(p)->setVisible(false);
    }
    const int n = static_cast<int>(item.shown.size());
    // Boxes for n options are laid out between the hidden markers toplab and botlab, using
    // text1back and the first box for horizontal placement.
    const sectiongaps::OptionLayout l =
        sectiongaps::LayOutOptions(n, toplab->Top(), botlab->Top(), text1back->Left(), text1back->Width(),
                                   answerback(1)->Left(), s);
    for (int p = 1; p <= n; ++p) {
        const sectiongaps::Box& b = l.boxes[p - 1];
        const QColor colour = StateColour(item.states[p - 1]);
        const QByteArray caption = item.shown[p - 1];
        answerback(p)->Move(b.left, b.top, b.width, b.height);
        Label3(p)->Move(l.letters[p - 1].left, l.letters[p - 1].top);
        const sectiongaps::Box& ic = l.icons[p - 1];
        for (Image* pic : {qpic(p), tickpic(p), crosspic(p), bluepic(p)}) pic->Move(ic.left, ic.top, ic.width, ic.height);
        const double size = FitFontToBox(caption, b.width - 180 * s, b.height - 120 * s, 20 * s, 0);
        // Below 8 scaled points the label would be unreadable, so the caption goes to the
        // scrolling text box at a fixed 12 instead; at scale 1, a fitted size of 7 takes this
        // path.
        if (size < 8 * s) {
            TextBox* t = answertext(p);
            t->setText(caption);
            t->setFontSize(12 * s);
            t->Move(b.left + 60 * s, b.top + 60 * s, b.width - 120 * s, b.height - 120 * s);
            t->setForeColor(colour);
            t->setVisible(true);
        } else {
            Label* a = answerlabel(p);
            a->setFontSize(size);
            a->setAutoSize(false);
            a->setWordWrap(true);
            a->setWidth(b.width - 120 * s);
            a->setCaption(caption);
            a->setAutoSize(true);
            a->setTop(b.top + (b.height - a->Height()) / 2);
            a->setLeft(b.left + 60 * s);
            a->setBackColor(RGB(255, 255, 255));
            a->setForeColor(colour);
            // The fitted size is stored in the label's Tag with SetTagFontSize.
            a->Tag = SetTagFontSize(a->Tag, size);
            a->setVisible(true);
        }
        Label* cover = coverlabel(p);
        cover->setBackStyle(0);
        cover->setCaption(QByteArray());
        cover->Move(b.left, b.top, b.width, b.height);
        cover->setVisible(true);
        // ZOrder(0) puts the cover above the label and the text box so it takes the click.
        cover->ZOrder(0);
        answerback(p)->setVisible(true);
        Label3(p)->setVisible(true);
        switch (item.states[p - 1]) {
        case OptionState::Right: tickpic(p)->setVisible(true); break;
        case OptionState::Wrong: crosspic(p)->setVisible(true); break;
        case OptionState::Given: bluepic(p)->setVisible(true); break;
        // An open option of a finished item shows no icon at all.
        case OptionState::Open:
            if (!item.done) qpic(p)->setVisible(true);
            break;
        }
    }
    // Slots past the item's option count lose their box and letter as well.
    for (int p = n + 1; p <= 4; ++p) {
        answerback(p)->setVisible(false);
        Label3(p)->setVisible(false);
    }
    if (comprehension_) {
        Label1->setAutoSize(true);
        cmdPrevious->setLeft(Label1->Left() + Label1->Width() + 120 * s);
        cmdNext->setLeft(cmdPrevious->Left() + cmdPrevious->Width() + 120 * s);
    }
}

// place is the slot number 1..4; if the judge does not accept the click, nothing is redrawn and
// the score is left alone.
void ChoiceGapForm::ChooseOption(int place) {
    if (CurrentItem < 1 || CurrentItem > ItemTotal) return;
    sectiongaps::ChoiceItem& item = Items[CurrentItem - 1];
    const sectiongaps::ChoiceOutcome o = sectiongaps::ChooseOption(item, place, Tally);
    if (!o.judged) return;
    // A nonzero fillChoice means the click finished the item, and it is the 1-based option that
    // fills it.
    if (o.fillChoice) finishItem(o.fillChoice);
    ShowItemOptions();
    // The score is the percent of right clicks out of all clicks in Tally.
    scorelabel->setCaption(sectiongaps::ScoreText(LabelText(118), sectiongaps::Percent(Tally.rightClicks, Tally.clicks)));
    if (!comprehension_ && Visible()) {
        SelectCurrentGap();
        Text1->SetFocus();
    }
}

void ChoiceGapForm::finishItem(int choice) {
    const sectiongaps::ChoiceItem& item = Items[CurrentItem - 1];
    // In gap mode the chosen option's text is written into the current gap; value returns an empty
    // text for an index out of range.
    if (!comprehension_) FillMarker(CurrentItem, QByteArray(), item.options.value(choice - 1));
    Label5->setCaption(sectiongaps::FirstTimeText(LabelText(360), Tally.firstTimeRight, Tally.done));
    // Label4 appears once every item is done.
    if (Tally.done == ItemTotal) Label4->setVisible(true);
}

// At the first item nothing moves, but in gap mode the selection and focus still go back to the
// current gap.
void ChoiceGapForm::cmdPrevious_Click() {
    if (CurrentItem > 1) {
        --CurrentItem;
        showItemNumber();
        ShowItemOptions();
    }
    if (!comprehension_ && Visible()) {
        SelectCurrentGap();
        Text1->SetFocus();
    }
}

void ChoiceGapForm::cmdNext_Click() {
    if (CurrentItem < ItemTotal) {
        ++CurrentItem;
        showItemNumber();
        ShowItemOptions();
    }
    if (!comprehension_ && Visible()) {
        SelectCurrentGap();
        Text1->SetFocus();
    }
}

// GapAtSelection gives 0 outside any gap; then the item stays the same and the selection snaps
// back to the current gap.
void ChoiceGapForm::Text1_MouseUp() {
    const int gap = GapAtSelection();
    if (gap) {
        CurrentItem = gap;
        showItemNumber();
        ShowItemOptions();
    }
    SelectCurrentGap();
}

void ChoiceGapForm::OnRelayout() { relayoutCommon(); }

// The base relayout restores the labels' visibility, so the number and options are shown again
// afterwards to hide the slots the current item does not use.
void ChoiceGapForm::RelayoutForm() {
    ActivityForm::RelayoutForm();
    // After the labels got their visibility back: the options decide their own.
    showItemNumber();
    ShowItemOptions();
    if (!comprehension_ && Visible()) {
        SelectCurrentGap();
        Text1->SetFocus();
    }
}
