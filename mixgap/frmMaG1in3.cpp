/*
 * Runs the one-in-three exercise. Form_Load cuts the text into parts that fit a line. It declines
 * the text if it has fewer than 3 different parts, or if the part count is outside 10 to
 * OneInThreeMaxParts. It then deals three candidates for each part into ChoiceTexts. showPart
 * fills the a, b and c labels for CurrentPart. Command2_Click disables a wrong button; a right
 * click appends the raw part to Text1 and moves on to the next part. ClickCount and RightCount
 * feed the score line, which showScore keeps right-aligned on the panel edge at every layout.
 */
#include "mixgap/frmMaG1in3.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "shell/WordRule.h"

namespace {
const QColor OneInThreeForm = RGB(0x41, 0x55, 0x9C);
const QColor OneInThreeInk = RGB(0x26, 0x2E, 0x55);
const QColor OneInThreeWhite = RGB(255, 255, 255);
// The score line's right edge: the sentence grows to the left from here.
constexpr double OneInThreeScoreRight = 10935;
} // namespace

frmMaG1in3::frmMaG1in3() : ExerciseFrameForm("frmMaG1in3") {
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    HelpText = -190;
    Move(0, 0, 12000, 8714);
    setBackColor(OneInThreeForm);

    // Makes one filled shape with a white border. A null array with index -1 gives a lone shape,
    // as for Shape4.
    auto shape = [this](ControlArray<Shape>* arr, const char* name, int index, QRectF r, QColor fill, int border) {
        auto* s = new Shape(this, name, index);
        s->Move(r.left(), r.top(), r.width(), r.height());
        s->setBackStyle(1);
        s->setBorderStyle(border);
        s->setBackColor(fill);
        s->setBorderColor(OneInThreeWhite);
        if (arr) arr->add(s);
        return s;
    };
    // Each pair is an outer and an inner rectangle set 120 units in on every side. For example,
    // 360 + 120 = 480 on the left, and 11175 - 240 = 10935 in width.
    shape(&Shape2, "Shape2", 1, {360, 240, 11175, 7815}, RGB(0x55, 0x6B, 0xB5), 0);
    shape(&Shape2, "Shape2", 0, {480, 360, 10935, 7575}, RGB(0x4C, 0x61, 0xA8), 0);
    shape(&Shape1, "Shape1", 0, {240, 120, 1695, 1335}, RGB(0xE0, 0x8A, 0x20), 0);
    shape(&Shape1, "Shape1", 1, {360, 240, 1455, 1095}, RGB(0xF0, 0xA0, 0x30), 1);
    shape(&Shape3, "Shape3", 0, {420, 1200, 11055, 135}, RGB(0xF0, 0xA0, 0x30), 0);
    shape(&Shape3, "Shape3", 1, {420, 4560, 11055, 135}, RGB(0xF0, 0xA0, 0x30), 0);
    Shape4 = shape(nullptr, "Shape4", -1, {960, 4890, 10005, 1995}, OneInThreeWhite, 1);

    Label5 = new Label(this, "Label5");
    Label5->Move(300, 300, 1455, 1095);
    Label5->setBackStyle(0);
    Label5->setAlignment(2);
    Label5->setForeColor(OneInThreeWhite);
    Label5->setFontSize(42);
    Label5->setCaption("1/3");
    Label6 = new Label(this, "Label6");
    Label6->Move(2160, 600, 8775, 225);
    Label6->setBackStyle(0);
    Label6->setForeColor(OneInThreeWhite);
    Label6->setFontSize(9);
    Label6->setWordWrap(true);
    Label6->setAutoSize(true);
    Label4 = new Label(this, "Label4");
    Label4->Move(960, 1800, 2535, 375);
    Label4->setBackStyle(0);
    Label4->setForeColor(OneInThreeWhite);
    Label4->setFontBold(true);
    Label4->setFontSize(15.75);
    Label2 = new Label(this, "Label2");
    Label2->Move(6420, 1800, 2000, 375);
    Label2->setCaption("Your score so far is");
    // Label2 is created hidden and is never shown.
    Label2->setVisible(false);
    Label3 = new Label(this, "Label3");
    Label3->Move(10500, 1800, 435, 360);
    Label3->setBackStyle(0);
    Label3->setAlignment(1);
    Label3->setForeColor(OneInThreeWhite);
    Label3->setFontBold(true);
    Label3->setFontSize(15.75);
    Label3->setAutoSize(true);

    const char* letters[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        const double top = 2520 + 600 * i;
        auto* b = new CommandButton(this, "Command2", i);
        b->Move(960, top, 495, 425);
        b->setCaption(letters[i]);
        b->setFontBold(true);
        b->setFontSize(14.25);
        // The button's index, 0 to 2, selects the candidate in ChoiceTexts[CurrentPart].
        b->Click = [this, i] { Command2_Click(i); };
        Command2.add(b);
        auto* l = new Label(this, "Label1", i);
        l->Move(1680, top, 9255, 420);
        l->setBackStyle(1);
        l->setBackColor(OneInThreeWhite);
        l->setForeColor(OneInThreeInk);
        l->setFontBold(true);
        l->setFontSize(15.75);
        Label1.add(l);
    }
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    // Locked, so the pupil can read the rebuilt text but cannot type into it.
    Text1->setLocked(true);
    Text1->setBorderStyle(0);
    Text1->Move(1080, 4920, 9855, 1935);
    Text1->setForeColor(OneInThreeInk);
    Text1->setBackColor(OneInThreeWhite);
    Text1->setFontBold(true);
    Text1->setFontSize(15.75);

    buildPlayer(960, 7080);
    buildHelpAndResize({8040, 7200, 7560, 7200, true});
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(8520, 7200, 1095, 375);
    attachRestartButton(Command3);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(9720, 7200, 1095, 375);
    attachReturnButton(Command1);
    buildPlacementTimer();
}

void frmMaG1in3::Form_Load() {
    FrameLoadStart(206);
    Label6->setCaption(LabelText(202) + ' ' + LabelText(203) + ' ' + LabelText(204));
    showScore(175);
    if (!MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }
    QList<QByteArray> shown, raw;
    // MixGapWords is indexed from 1. n is capped at its last index, so a word count larger than
    // the list cannot read past its end.
    const int n = std::min<int>(MixGapWordCount, int(MixGapWords.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        // raw keeps each word unchanged for the rebuilt text; shown is the form the cut measures.
        raw << MixGapWords[size_t(i)];
        // A choice is one line: a line break inside a word is a blank (the word rule).
        shown << wordrule::BreaksAsBlanks(rebuild::MarksAsSlashes(MixGapWords[size_t(i)]));
    }
    ClickCount = 0;
    RightCount = 0;
    // parts and rawParts run in step: part p is offered as parts[p] and appended as rawParts[p].
    Cut = rebuild::CutByWidth(shown, raw, FontsMeasure());
    if (rebuild::DistinctCount(Cut.parts) < 3) {
        DeclineActivity("fewer than 3 different parts");
        return;
    }
    // The part tables hold 100 parts; a longer cut is declined as well.
    if (PartCount() > rebuild::OneInThreeMaxParts || PartCount() < 10) {
        DeclineActivity("the text cuts into more than 100 parts");
        return;
    }
    // Seeded from the clock, so each load deals other candidates.
    basic::Random::randomize();
    ChoiceTexts.clear();
    // Every part's three candidates are dealt once, at load, so they stay the same each time that
    // part is shown.
    for (int p = 0; p < PartCount(); ++p) ChoiceTexts << rebuild::DealCandidates(Cut.parts, p);
    CurrentPart = 0;
    Text1->setText(QByteArray());
    showPart();
    FrameLoadEnd(true);
}

void frmMaG1in3::showPart() {
    for (int i = 0; i < 3; ++i) {
        // value(i) gives an empty caption if fewer than three candidates were dealt. All buttons
        // are enabled again for the new part.
        Label1(i)->setCaption(ChoiceTexts[CurrentPart].value(i));
        Command2(i)->setEnabled(true);
    }
    // CurrentPart is 0-based, so part index 4 of 12 shows as 5 and 12 between the label texts.
    Label4->setCaption(LabelText(205) + QByteArray::number(CurrentPart + 1) + LabelText(174) +
                       QByteArray::number(PartCount()));
}

void frmMaG1in3::showScore(int labelNumber) {
    // AutoSize first, so that Width matches the new caption before the left edge is computed from
    // it.
    Label3->setAutoSize(true);
    Label3->setCaption(LabelText(labelNumber) +
                       QByteArray::number(rebuild::TruncatedPercent(RightCount, ClickCount)) + "%");
    // Right-aligned on the panel's right edge, so the whole sentence shows.
    // During the load the controls still stand at their design places.
    const double offset = DesignWidth == 0 ? 0.0 : double(LayoutOffsetX);
    // At scale 1 with no offset, a caption 2000 wide starts at 10935 - 2000 = 8935.
    Label3->setLeft(offset + OneInThreeScoreRight * LayoutScale - Label3->Width());
    Label3->Tag = SetTagLeft(Label3->Tag, Label3->Left());
}

void frmMaG1in3::Command2_Click(int i) {
    // Clicks after the end, out of range, or on a disabled button are ignored, so each wrong
    // button counts at most once per part.
    if (finished() || i < 0 || i > 2 || !Command2(i)->Enabled()) return;
    ++ClickCount;
    // The check compares texts, so a candidate equal to the part, such as a part that repeats in
    // the text, counts as right.
    if (ChoiceTexts[CurrentPart].value(i) != Cut.parts[CurrentPart]) {
        Command2(i)->setEnabled(false);
    } else {
        Text1->setText(rebuild::AppendRawPart(Text1->Text(), Cut.rawParts[CurrentPart]));
        ++CurrentPart;
        ++RightCount;
        // A start of 10000 puts the caret at the end of the text, where the new part was added.
        Text1->setSelStart(10000);
        if (!finished()) showPart();
    }
    // The score is refreshed after every click, right or wrong.
    showScore(175);
    if (finished()) {
        showScore(176);
        for (int k = 0; k < 3; ++k) {
            Command2(k)->setEnabled(false);
            Label1(k)->setCaption(QByteArray());
        }
        Label4->setCaption(LabelText(144));
    }
}

void frmMaG1in3::OnRelayout() {
    // After a relayout the score is placed again at the new scale, with the label for the running
    // or finished state.
    Label6->setAutoSize(true);
    showScore(finished() ? 176 : 175);
}

