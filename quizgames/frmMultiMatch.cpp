/*
 * Builds and runs a multiple-choice quiz form over the file's pairs. build creates every control
 * at a fixed design place and wires clicks, letter keys and buttons to the question handlers.
 * Form_Load reads the prompt and answer kinds, deals the questions into game_ and arranges the
 * layout for those kinds. All question state lives in game_: JudgeMultiChoice, NextMultiQuestion
 * and PreviousMultiQuestion change it first, then ShowMultiQuestion redraws the shown question
 * from it. promptKind_ and pictureChoices_ are set once at load and decide whether each redraw and
 * each OnRelayout fits text, shows pictures or plays sound.
 */
#include "quizgames/frmMultiMatch.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

namespace {
QColor multiColour(long v) { return LongToColor(v); }
constexpr long MultiGreen = 0x80FF80;
constexpr long MultiRed = 0x8080FF;
// Fixed width of the score line; anchorScore places Label4 so that its right edge lands on
// scoreRight_.
constexpr double MultiScoreWidth = 5000;

// Creates a label through quiz::ClearLabel, then sets its fore colour, size and weight. Callers
// pass fore = 0 for the texts that sit on the boxes filled with 0xFFFFFF and on the green and red
// legend swatches.
Label* multiLabel(Form* f, const QString& name, int index, double l, double t, double w, double h, double size,
                  bool bold, long fore = 0xFFFFFF) {
    auto* label = quiz::ClearLabel(f, name, index, l, t, w, h);
    label->setForeColor(multiColour(fore));
    label->setFontSize(size);
    label->setFontBold(bold);
    return label;
}
} // namespace

using quiz::ChoiceMark;
using quiz::PromptKind;

// Passes the form name, four help-text numbers and the title settings to QuizForm, then builds the
// controls. Nothing here reads file data; that waits for Form_Load.
frmMultiMatch::frmMultiMatch()
    : QuizForm(QStringLiteral("frmMultiMatch"), quiz::HelpTexts{9813, 9815, 9816, 9834}, {"Multi-Match", 0x9C5541, true}) {
    build();
}

// Every place set here belongs to a text prompt with text choices. layOutByKind later moves and
// hides controls for the other kinds, so a change of design place here can also shift the
// positions that layOutByKind derives from it.
void frmMultiMatch::build() {

    // The light outer panel first, the dark inner one on it.
    for (int i : {1, 0}) {
        auto* panel = new Shape(this, "Shape1", i);
        panel->setShape(4);
        panel->setFillStyle(0);
        panel->setFillColor(multiColour(i == 1 ? 0xD3A496 : 0x69392C));
        panel->setBorderStyle(0);
        if (i == 1) panel->Move(360, 240, 11175, 7215);
        else panel->Move(480, 360, 10935, 6975);
        Shape1.add(panel);
    }
    Label5 = multiLabel(this, "Label5", -1, 1800, 600, 4995, 1080, 48, false);
    Label5->setAutoSize(true);
    Label6 = multiLabel(this, "Label6", -1, 1800, 2040, 8000, 255, 9.75, false);
    Label6->setAutoSize(true);
    Label7 = multiLabel(this, "Label7", -1, 1800, 2400, 3000, 255, 9.75, false);
    Label8 = multiLabel(this, "Label8", -1, 4800, 2400, 600, 255, 9.75, true, 0);
    Label9 = multiLabel(this, "Label9", -1, 5400, 2400, 3600, 255, 9.75, false);
    Label10 = multiLabel(this, "Label10", -1, 9000, 2400, 600, 255, 9.75, true, 0);
    // The two legend swatches get an opaque, centred background in the same green and red that
    // mark judged choices, so the legend matches the boxes.
    for (Label* l : {Label8, Label10}) {
        l->setBackStyle(1);
        l->setAlignment(2);
    }
    Label8->setBackColor(multiColour(MultiGreen));
    Label10->setBackColor(multiColour(MultiRed));
    Label3 = multiLabel(this, "Label3", -1, 720, 3480, 3000, 345, 14.25, true);
    Label3->setAutoSize(true);
    Label4 = multiLabel(this, "Label4", -1, 7920, 3480, 3225, 345, 14.25, true);
    Label4->setAlignment(1);

    Label1 = new Label(this, "Label1");
    Label1->setBackStyle(1);
    Label1->setBackColor(multiColour(0xFFFFFF));
    Label1->Move(720, 4200, 4815, 1935);
    // Covers exactly Label1's rectangle and stays hidden until layOutByKind shows it for text
    // prompts.
    Label1Shape = new Shape(this, "Label1Shape");
    Label1Shape->setFillStyle(1);
    Label1Shape->setBorderStyle(3);
    Label1Shape->setBorderColor(multiColour(0xFFFFFF));
    Label1Shape->Move(720, 4200, 4815, 1935);
    Label1Shape->setVisible(false);
    Label1Text = multiLabel(this, "Label1Text", -1, 780, 4800, 4695, 495, 12, false, 0);
    Label1Text->setWordWrap(true);
    Label1Text->setAutoSize(true);
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(1800, 4080, 2175, 2175);
    Image1->setVisible(false);
    // The Play button starts hidden; layOutByKind shows it only for sound prompts.
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(1800, 4680, 2175, 975);
    Command1->setToolTipText("Click here to listen to the current sound clip");
    Command1->setVisible(false);
    Command1->Click = [this] { PlayMultiSound(); };
    attachCaptionButton(Command1, 191);

    // Each choice k gets a box, a picture, a text and a letter button, all at index k. Boxes stack
    // 720 apart down the page and pictures sit 2040 apart across it. For example, k = 2 puts the
    // box at top 5640 and the picture at left 8400.
    for (int k = 0; k < quiz::MultiChoiceCount; ++k) {
        auto* box = new Label(this, "Label2", k);
        box->setBackStyle(1);
        box->setBackColor(multiColour(0xFFFFFF));
        box->Move(6360, 4200 + 720 * k, 4815, 495);
        Label2.add(box);
        auto* picture = new Image(this, "Image2", k);
        picture->setStretch(true);
        picture->Move(4320 + 2040 * k, 4320, 1695, 1695);
        picture->setVisible(false);
        Image2.add(picture);
        auto* text = multiLabel(this, "Label2Text", k, 6420, 4200 + 720 * k, 4695, 495, 12, false, 0);
        text->setWordWrap(true);
        text->setAutoSize(true);
        Label2Text.add(text);
        auto* button = new CommandButton(this, "Command4", k);
        // The captions run 'a', 'b', 'c' for k = 0, 1, 2, the same letters Form_KeyPress maps.
        button->setCaption(QByteArray(1, char('a' + k)));
        button->Move(5715, 4200 + 720 * k, 495, 495);
        Command4.add(button);
        // The letter button judges directly. A click on the box, picture or text goes through
        // ChooseMultiChoice, which judges only while that button is still enabled.
        button->Click = [this, k] { JudgeMultiChoice(k); };
        for (Control* c : std::initializer_list<Control*>{box, picture, text})
            c->Click = [this, k] { ChooseMultiChoice(k); };
    }
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(4440, 6480, 1095, 495);
    Command2->Click = [this] { PreviousMultiQuestion(); };
    attachCaptionButton(Command2, 166);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(5715, 6480, 1095, 495);
    Command3->setToolTipText("You must answer the current question before you can go on to the next question.");
    Command3->Click = [this] { NextMultiQuestion(); };
    attachCaptionButton(Command3, 167);

    buildCorner({360, 840, 7680, 8520, 9000, 7680});
    Command5 = new CommandButton(this, "Command5");
    Command5->Move(9480, 7680, 975, 375);
    Command6 = new CommandButton(this, "Command6");
    Command6->Move(10560, 7680, 975, 375);
    Timer1 = new Timer(this, "Timer1");

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command5);
    attachReturnButton(Command6);
    attachPlacementTimer(Timer1);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByEight);
}

// The steps run in a fixed order. The answer list is padded before the deal reads it, and the deal
// must succeed before anything is laid out. layOutByKind runs before ShowMultiQuestion because
// fitting a choice reads its box's final place.
void frmMultiMatch::Form_Load() {
    promptKind_ = quiz::PromptKindOf(KindCode);
    pictureChoices_ = quiz::AnswerKindOf(KindCode) == quiz::AnswerKind::Picture;
    // An empty answer becomes one blank in the file's own data, so that it
    // can be shown and chosen like any other.
    auto blankEmpty = [](auto& answers) {
        // A single space is not empty, so a padded entry is drawn and chosen like any other
        // answer.
        static const QByteArray blank(" ");
        // A negative ItemCount is clamped to 0 so that it cannot wrap into a huge size_t; with 0
        // items nothing gets padded.
        EnsureEntries(answers, size_t(std::max(ItemCount, 0)));
        for (int i = 0; i < ItemCount; ++i)
            if (answers[size_t(i)].isEmpty()) SetEntry(answers, size_t(i), blank);
    };
    // Only the list the choices are drawn from is padded: picture paths for picture answers, text
    // answers otherwise.
    if (pictureChoices_) blankEmpty(PicSoundPicturePaths);
    else blankEmpty(AnswerItems);

    basic::Random::randomize();
    // If DeclinesFor reports true, the load returns before any caption or layout is set.
    if (DeclinesFor(game_.Deal(quiz::PairsOfKind(KindCode), ItemsInPlay), 3, 3)) return;

    QuizLoadStart(177);
    layOutByKind();
    ShowMultiQuestion();
    Label4->setCaption(LabelText(175) + "0%");
    Label5->setCaption(LabelText(177));
    Label6->setCaption(LabelText(168));
    Label7->setCaption(LabelText(169));
    Label8->setCaption(LabelText(170));
    Label9->setCaption(LabelText(171));
    Label10->setCaption(LabelText(172));
    for (Label* l : {Label5, Label6, Label7, Label8, Label9, Label10}) ShowAsLabel(l);
    // This runs after the legend captions are set, because layOutLegend autosizes each piece to
    // its caption.
    layOutLegend();
    // This has to follow layOutByKind, which is where scoreRight_ gets its value for the kind.
    anchorScore();
    FrameLoadEnd(true);
}

// There are three layouts. A text prompt keeps Label1 with an outline in place of its fill. A
// picture or sound prompt with text choices hides the prompt box and shifts the choice column
// left. Any non-text prompt with picture choices turns each choice box into a frame round its
// picture and shows the Play button.
void frmMultiMatch::layOutByKind() {
    if (promptKind_ == PromptKind::Text) {
        // Back style 0 leaves Label1 unfilled, so only Label1Shape's outline marks the box, and
        // the prompt text turns white.
        Label1->setBackStyle(0);
        Label1Shape->Move(Label1->Left(), Label1->Top(), Label1->Width(), Label1->Height());
        Label1Shape->setVisible(true);
        Label1Text->setForeColor(multiColour(0xFFFFFF));
        Label1Text->setFontBold(false);
        return;
    }
    Label1->setVisible(false);
    Label1Text->setVisible(false);
    if (!pictureChoices_) {
        // Picture and sound prompts: the question column moves left.
        Label3->setLeft(1800);
        // Sets the score's right edge to 10335, so anchorScore puts the score's left at 5335.
        scoreRight_ = 7110 + 3225;
        Command3->setLeft(5520);
        for (int k = 0; k < quiz::MultiChoiceCount; ++k) {
            Command4(k)->setLeft(4800);
            Label2(k)->setLeft(5520);
        }
        // Previous goes 180 to the left of Next: 5520 - (1095 + 180) = 4245.
        Command2->setLeft(Command3->Left() - (Command2->Width() + 180));
        Image1->setVisible(promptKind_ == PromptKind::Picture);
        Command1->setVisible(promptKind_ == PromptKind::Sound);
        return;
    }
    // Sounds answered by pictures: framed pictures with their buttons at
    // the frames' corners.
    Command1->Move(Label7->Left(), Command1->Top(), Command1->Width() - 360, Command1->Height());
    Command1->setVisible(true);
    Image1->setVisible(false);
    Label3->setLeft(Label7->Left());
    // The score now ends 120 past the third picture's right edge, at design places 8400 + 1695 +
    // 120 = 10215.
    scoreRight_ = Image2(2)->Left() + Image2(2)->Width() + 120;
    for (int k = 0; k < quiz::MultiChoiceCount; ++k) {
        Image* p = Image2(k);
        p->setVisible(true);
        // Each box grows by 120 on every side of its picture. For k = 0 that gives 4200, 4200,
        // 1935, 1935, so the box shows as a frame.
        Label2(k)->Move(p->Left() - 120, p->Top() - 120, p->Width() + 240, p->Height() + 240);
        Label2Text(k)->setVisible(false);
        // The letter button shrinks to 375 square and sits at the frame's top-left corner.
        Command4(k)->Move(Label2(k)->Left(), Label2(k)->Top(), 375, 375);
        // The picture and then its button are brought to the front, above the enlarged box drawn
        // behind them.
        p->ZOrder(0);
        Command4(k)->ZOrder(0);
    }
    // Next lines up with the first frame, and Previous goes 120 to its left.
    Command3->setLeft(Label2(0)->Left());
    Command2->setLeft(Command3->Left() - (Command2->Width() + 120));
}

// Only the left edge and width change; top and height stay. With the default scoreRight_ of 11145,
// the left edge is 6145.
void frmMultiMatch::anchorScore() {
    Label4->Move(scoreRight_ - MultiScoreWidth, Label4->Top(), MultiScoreWidth, Label4->Height());
}

// Autosizes the legend pieces and chains them left to right, 50*s apart, on Label7's line. Each
// chained piece's final size and place is written back into its Tag.
void frmMultiMatch::layOutLegend() {
    const double s = LayoutScale;
    for (Label* l : {Label3, Label7, Label8, Label9, Label10}) l->setAutoSize(true);
    auto follow = [s](Label* l, const Label* before) {
        l->setLeft(before->Left() + before->Width() + 50 * s);
        l->setTop(before->Top());
    };
    Label9->setTop(Label7->Top());
    follow(Label8, Label7);
    follow(Label9, Label8);
    follow(Label10, Label9);
    // When the chain would pass LayoutOffsetX + 11000*s, Label9 and Label10 wrap to a second line
    // under Label7, 120*s lower. Label8 stays on the first line.
    if (Label10->Left() + Label10->Width() > LayoutOffsetX + 11000 * s) {
        Label9->setLeft(Label7->Left());
        Label9->setTop(Label7->Top() + Label7->Height() + 120 * s);
        follow(Label10, Label9);
    }
    for (Label* l : {Label8, Label9, Label10})
        l->Tag = SetTagLeftTop(SetTagSize(l->Tag, l->Width(), l->Height()), l->Left(), l->Top());
}

// The font comes from FitFontToBox for the box width less a 120*s margin. The text is centred
// vertically and set 60*s in from the box's left edge. Size, place and font size all go into the
// text's Tag.
void frmMultiMatch::fitInto(Label* text, const Label* box, bool shrinkToBox) {
    const double s = LayoutScale;
    const double width = box->Width() - 120 * s;
    double size = FitFontToBox(text->Caption(), width, basic::CInt(box->Height()), 20 * s, 0);
    auto place = [&] {
        text->setFontSize(size);
        text->setAutoSize(true);
        text->setWordWrap(true);
        text->setWidth(width);
        text->setTop(box->Top() + (box->Height() - text->Height()) / 2);
    };
    place();
    // A choice too tall for its box gets smaller, down to the fitting's floor.
    if (shrinkToBox && text->Height() > box->Height()) {
        size = FirstFittingSize(size, 1, StepsDownTo(size, 1, FitFontFloor), [&](double v) {
            size = v;
            place();
            return !(text->Height() > box->Height());
        });
        place();
    }
    text->setLeft(box->Left() + 60 * s);
    text->Tag = SetTagFontSize(
        SetTagLeftTop(SetTagSize(text->Tag, text->Width(), text->Height()), text->Left(), text->Top()),
        text->FontSize());
}

// The prompt is fitted without shrinking, so a long prompt keeps its fitted size even if it ends
// up taller than Label1.
void frmMultiMatch::fitPrompt() {
    Label1Text->setCaption(game_.shown().prompt);
    fitInto(Label1Text, Label1, false);
}

void frmMultiMatch::fitChoices() {
    for (int k = 0; k < quiz::MultiChoiceCount; ++k) {
        Label2Text(k)->setCaption(game_.shown().choices.texts[size_t(k)]);
        fitInto(Label2Text(k), Label2(k), true);
    }
}

// Redraws everything from game_.shown(). Each letter button is enabled as game_ allows, and each
// box is coloured by its stored mark, so going back to a question shows its red and green again. A
// sound prompt is not played here; NextMultiQuestion and the Play button do that.
void frmMultiMatch::ShowMultiQuestion() {
    const quiz::MultiQuestion& q = game_.shown();
    if (promptKind_ == PromptKind::Text) fitPrompt();
    if (promptKind_ == PromptKind::Picture) ShowPicture(Image1, q.prompt);
    if (pictureChoices_) {
        // Any clip still playing is stopped before the pictures change.
        MediaPlayer1->Stop();
        for (int k = 0; k < quiz::MultiChoiceCount; ++k) ShowPicture(Image2(k), q.choices.texts[size_t(k)]);
    } else {
        fitChoices();
    }
    for (int k = 0; k < quiz::MultiChoiceCount; ++k) {
        Command4(k)->setEnabled(game_.choiceEnabled(k));
        const ChoiceMark m = q.marks[size_t(k)];
        Label2(k)->setBackColor(multiColour(m == ChoiceMark::Green ? MultiGreen
                                            : m == ChoiceMark::Red ? MultiRed
                                                                   : 0xFFFFFF));
    }
    Command3->setEnabled(game_.nextEnabled());
    // The caption joins two label texts with game_.current() and game_.count().
    Label3->setCaption(LabelText(173) + QByteArray::number(game_.current()) + LabelText(174) +
                       QByteArray::number(game_.count()));
    Refresh();
}

// Once game_.finished() is true, the score uses the other lead text; the percentage comes from
// right answers against attempts.
void frmMultiMatch::showScore() {
    const QByteArray lead = game_.finished() ? LabelText(176) : LabelText(175);
    Label4->setCaption(lead + quiz::MultiScorePercent(game_.right(), game_.attempts()));
}

// The guard stops a disabled or out-of-range choice from being judged, so a repeated click or key
// cannot count twice. A wrong choice turns red and leaves the others open. A right one turns
// green, disables every button, enables Next and moves on.
void frmMultiMatch::JudgeMultiChoice(int k) {
    if (k < 0 || k >= quiz::MultiChoiceCount || !game_.choiceEnabled(k)) return;
    const bool right = game_.Judge(k);
    Command4(k)->setEnabled(false);
    if (!right) {
        Label2(k)->setBackColor(multiColour(MultiRed));
    } else {
        Label2(k)->setBackColor(multiColour(MultiGreen));
        for (CommandButton* b : Command4.members()) b->setEnabled(false);
        Command3->setEnabled(true);
        // If game_.Next() refuses, the solved question stays on screen with Next enabled.
        NextMultiQuestion();
    }
    // This runs after the move, so the score includes the attempt just judged.
    showScore();
}

// Used by clicks on the box, picture or text and by letter keys. A choice whose button is already
// disabled, because it was judged wrong or the question is solved, is ignored.
void frmMultiMatch::ChooseMultiChoice(int k) {
    if (Command4(k)->Enabled()) JudgeMultiChoice(k);
}

// Does nothing when game_ refuses to advance. A sound prompt plays by itself only on a question
// not yet tried, so going back over solved ones stays quiet.
void frmMultiMatch::NextMultiQuestion() {
    if (!game_.Next()) return;
    ShowMultiQuestion();
    if (promptKind_ == PromptKind::Sound && game_.untried()) PlayMultiSound();
}

void frmMultiMatch::PreviousMultiQuestion() {
    if (!game_.Previous()) return;
    ShowMultiQuestion();
}

void frmMultiMatch::PlayMultiSound() { PlayPrompt(game_.shown().prompt); }

// Maps a–c or A–C to 0–2; for example, 'B' (66) gives 66 - 65 = 1. A matched key is set to 0 so it
// goes no further, while every other key passes through unchanged.
void frmMultiMatch::Form_KeyPress(int& keyAscii) {
    int k = -1;
    if (keyAscii >= 'a' && keyAscii <= 'c') k = keyAscii - 'a';
    if (keyAscii >= 'A' && keyAscii <= 'C') k = keyAscii - 'A';
    if (k < 0) return;
    keyAscii = 0;
    ChooseMultiChoice(k);
}

// Text is the only thing refitted after a rescale: the legend, a text prompt and text choices.
// Picture choices are left as they are.
void frmMultiMatch::OnRelayout() {
    layOutLegend();
    if (promptKind_ == PromptKind::Text) fitPrompt();
    if (!pictureChoices_) fitChoices();
}
