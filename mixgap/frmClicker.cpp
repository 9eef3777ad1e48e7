/*
 * Runs a next-word exercise. The text is split into words, and NextWordChoices choices are dealt
 * for the next word; the pupil clicks until the right one is found. A wrong click hides that
 * choice, while a right one appends the word to the read-only text box, advances NextWordIndex and
 * deals a fresh set. ClickCount and RightCount give the score shown after each click, and
 * NextWordIndex against WordCount drives the progress caption and bar. PlayWords and RawWords stay
 * in step by index.
 */
#include "mixgap/frmClicker.h"
#include "match/ExercisePictures.h"
#include "mixgap/GapPreparation.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/TextFitting.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"

namespace {
const QColor ClickerFormColour = RGB(40, 90, 160);
const QColor ClickerPanel = RGB(0, 90, 40);
// Each choice's box size at scale 1; fitChoice multiplies these by LayoutScale.
constexpr double ClickerChoiceW = 4875;
constexpr double ClickerChoiceH = 375;
// Choices shrink to fit their box down to this size, then are clipped.
constexpr double ClickerChoiceFloor = 8;
} // namespace

// Builds every control at a fixed position on a 12000 by 8714 form, and wires each choice to
// Label1_Click by its index.
frmClicker::frmClicker() : ExerciseFrameForm("frmClicker") {
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    HelpText = -198;
    SavePlacementOnUnload = false;
    Move(0, 0, 12000, 8714);
    setBackColor(ClickerFormColour);

    // One frame lies behind the text and one behind the choices.
    const QRectF frames[2] = {{600, 840, 10695, 3135}, {600, 3960, 10695, 2880}};
    for (int i = 0; i < 2; ++i) {
        auto* s = new Shape(this, "Shape1", i);
        s->Move(frames[i].left(), frames[i].top(), frames[i].width(), frames[i].height());
        s->setBackStyle(1);
        s->setBorderStyle(0);
        s->setBackColor(RGB(70, 130, 200));
        Shape1.add(s);
    }
    Label6 = new Label(this, "Label6");
    Label6->Move(720, 360, 9000, 375);
    Label6->setBackStyle(0);
    Label6->setForeColor(RGB(255, 255, 255));
    Label6->setFontBold(true);
    Label6->setFontSize(11);
    Label4 = new Label(this, "Label4");
    Label4->Move(9840, 300, 1335, 420);
    Label4->setBackStyle(0);
    Label4->setAlignment(1);
    Label4->setForeColor(RGB(255, 255, 160));
    Label4->setFontBold(true);
    Label4->setFontSize(18);

    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->Move(720, 960, 10455, 2895);
    Text1->setBackColor(RGB(200, 255, 200));
    Text1->setForeColor(RGB(128, 0, 0));
    Text1->setFontBold(true);
    Text1->setFontSize(18);

    // Choices fill two columns of five: indexes 0 to 4 at left 960 and 5 to 9 at 6300, with i % 5
    // picking the row. Choice 7 is therefore the third row of the right column, with its number
    // 480 to its left.
    const double tops[5] = {4080, 4650, 5220, 5790, 6360};
    for (int i = 0; i < rebuild::NextWordChoices; ++i) {
        const double left = i < 5 ? 960 : 6300;
        auto* num = new Label(this, "Label2", i);
        num->Move(left - 480, tops[i % 5], 420, ClickerChoiceH);
        num->setBackStyle(0);
        num->setAlignment(1);
        num->setForeColor(RGB(255, 255, 255));
        num->setFontBold(true);
        num->setFontSize(12);
        num->setCaption(QByteArray::number(i + 1));
        Label2.add(num);
        auto* c = new Label(this, "Label1", i);
        c->Move(left, tops[i % 5], ClickerChoiceW, ClickerChoiceH);
        c->setBackStyle(1);
        c->setBackColor(RGB(255, 255, 255));
        c->setForeColor(RGB(20, 20, 80));
        c->setFontBold(true);
        c->setMousePointer(99);
        c->Click = [this, i] { Label1_Click(i); };
        Label1.add(c);
    }

    Label3 = new Label(this, "Label3");
    Label3->Move(4080, 6960, 5775, 735);
    Label3->setBackStyle(1);
    Label3->setBackColor(ClickerPanel);
    Label5 = new Label(this, "Label5");
    Label5->Move(4200, 7005, 5535, 285);
    Label5->setBackStyle(0);
    Label5->setForeColor(RGB(255, 255, 255));
    Label5->setFontBold(true);
    Label5->setFontSize(10);
    Label7 = new Label(this, "Label7");
    Label7->Move(4200, 7320, 5535, 255);
    Label7->setBackStyle(1);
    Label7->setBackColor(RGB(230, 230, 230));
    Label8 = new Label(this, "Label8");
    // The bar starts with no width over the track and grows as words are placed.
    Label8->Move(4200, 7320, 0, 255);
    Label8->setBackStyle(1);
    Label8->setBackColor(RGB(220, 0, 0));

    buildPlayer(720, 6960);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(10080, 6960, 1095, 375);
    attachRestartButton(Command2);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(10080, 7440, 1095, 375);
    attachReturnButton(Command1);
    buildHelpAndResize({11280, 6960, 11280, 7440});
    buildPlacementTimer();
}

void frmClicker::Form_Load() {
    FrameLoadStart(260);
    Label6->setCaption(LabelText(261));
    Label4->setCaption("0%");
    QList<QByteArray> textWords;
    // Words are read from index 1, and the count is capped at one below the array size so that it
    // cannot read past the end.
    const int n = std::min<int>(MixGapWordCount, int(MixGapWords.size()) - 1);
    for (int i = 1; i <= n; ++i) textWords << MixGapWords[size_t(i)];
    // A line break inside a word parts it as a blank does: each choice is one word.
    QList<rebuild::WordPair> words;
    // The shown form, stripped of marks, is used for display and matching; the raw form is kept
    // for the line breaks that follow the word.
    for (const QByteArray& w : rebuild::WordsByRule(textWords)) words << rebuild::WordPair{rebuild::WithoutMarks(w), w};
    words = rebuild::MergeLetterless(words, gapprep::GuessableLetters(FileCharset()));
    PlayWords.clear();
    RawWords.clear();
    for (const rebuild::WordPair& w : words) {
        PlayWords << w.shown;
        RawWords << w.raw;
    }
    Label5->setCaption("0 " + LabelText(117) + " " + QByteArray::number(WordCount()));
    // With a sound, the player is shown and the bar is reset.
    if (!MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
        Label8->setWidth(0);
    } else {
        // The progress panel takes the player's place.
        MediaPlayer1->setVisible(false);
        Label3->Move(720, Label3->Top(), 9135, Label3->Height());
        Label8->Move(840, Label8->Top(), 0, Label8->Height());
        Label7->Move(840, Label7->Top(), 8895, Label7->Height());
        Label5->setLeft(840);
    }
    // The activity is declined when there are fewer distinct words than choices, since each deal
    // needs that many different words.
    if (rebuild::DistinctCount(PlayWords) < rebuild::NextWordChoices) {
        DeclineActivity("fewer than 10 different words");
        return;
    }
    NextWordIndex = 0;
    ClickCount = 0;
    RightCount = 0;
    Text1->setText(QByteArray());
    // Choices are dealt for the first word, and each is fitted before the frame is shown.
    dealChoices();
    for (int i = 0; i < rebuild::NextWordChoices; ++i) fitChoice(i);
    FrameLoadEnd(true);
}

void frmClicker::dealChoices() {
    const QList<QByteArray> c = rebuild::DealNextWordChoices(PlayWords, NextWordIndex);
    // A dealt list that is short of entries leaves the remaining captions empty, since value gives
    // an empty array past the end.
    for (int i = 0; i < rebuild::NextWordChoices; ++i) Label1(i)->setCaption(c.value(i));
}

// Measures the caption at 16 scaled points with autosize on, shrinks it to the scaled box width
// but not below the floor, then restores the fixed box. Left and top are saved first because
// autosizing resizes the label; the chosen size goes into the tag.
void frmClicker::fitChoice(int i) {
    const double s = LayoutScale;
    Label* l = Label1(i);
    const double left = l->Left(), top = l->Top();
    l->setWordWrap(false);
    l->setFontBold(true);
    l->setFontSize(16 * s);
    l->setAutoSize(true);
    const double size = ShrinkLabelToWidthAtLeast(l, l->Caption(), ClickerChoiceW * s, ClickerChoiceFloor * s);
    l->setAutoSize(false);
    l->Move(left, top, ClickerChoiceW * s, ClickerChoiceH * s);
    l->Tag = SetTagFontSize(l->Tag, size);
}

void frmClicker::OnRelayout() {
    // Choices are refitted first because the new scale changes their box size.
    for (int i = 0; i < rebuild::NextWordChoices; ++i) fitChoice(i);
    // The text box laid out anew shows its top; the caret (after the newest
    // word) is placed again, which brings it back into view.
    const int start = Text1->SelStart();
    const int length = Text1->SelLength();
    Text1->setSelStart(start);
    Text1->setSelLength(length);
}

void frmClicker::Label1_Click(int index) {
    // Clicks after the end, on an index out of range, or on a hidden or disabled choice are
    // ignored, so a wrong choice that was already hidden is never counted twice.
    if (finished() || index < 0 || index >= rebuild::NextWordChoices) return;
    Label* choice = Label1(index);
    if (!choice->Visible() || !choice->Enabled()) return;
    ++ClickCount;
    // Matching is by caption, so any choice that shows the right word counts.
    if (choice->Caption() != PlayWords[NextWordIndex]) {
        choice->setVisible(false);
        Label2(index)->setVisible(false);
    } else {
        // The word is appended with a blank and then any line breaks that its raw form carried, so
        // the rebuilt text keeps the original lines.
        Text1->setText(Text1->Text() + PlayWords[NextWordIndex] + ' ' + rebuild::BreaksAfter(RawWords[NextWordIndex]));
        ++NextWordIndex;
        ++RightCount;
        // A start far past the end of the text puts the caret at the end, which brings the newest
        // word into view.
        Text1->setSelStart(10000);
        // After the last word no new deal is made; the choices are disabled below instead.
        if (!finished()) {
            dealChoices();
            for (int i = 0; i < rebuild::NextWordChoices; ++i) {
                Label1(i)->setVisible(true);
                Label2(i)->setVisible(true);
                fitChoice(i);
            }
        }
    }
    // The score is updated after every click, right or wrong, since ClickCount grows either way.
    Label4->setCaption(QByteArray::number(rebuild::TruncatedPercent(RightCount, ClickCount)) + "%");
    if (finished()) {
        for (int i = 0; i < rebuild::NextWordChoices; ++i) Label1(i)->setEnabled(false);
        Label5->setCaption(LabelText(144));
        Label8->setWidth(Label7->Width());
    } else {
        Label5->setCaption(QByteArray::number(NextWordIndex) + " " + LabelText(117) + " " +
                           QByteArray::number(WordCount()));
        // The bar is the track width times the words placed over the total, so a 9000 track at 3
        // of 12 words gives 2250; WordCount is never 0 here because load requires enough distinct
        // words.
        Label8->setWidth(Label7->Width() * NextWordIndex / WordCount());
    }
    Label8->Tag = SetTagWidth(Label8->Tag, Label8->Width());
}
