/*
 * Builds and runs the True or False form. build() places the panels, the prompt and answer boxes,
 * the TRUE button, the count boxes, the speed bar and the timers at fixed twip positions.
 * Form_Load reads the kind code, sets up the false answers, the lazily drawn items and game_,
 * shows the opening pair and only then starts Timer1. Each Timer1 tick runs ShowNextPair, which
 * asks game_ for the next pair; for a sound prompt the timer stays off until SoundEnded turns it
 * back on. TrueClick scores through game_ and refreshes the count boxes, and the speed bar sets
 * SpeedLevel and the timer interval.
 */
#include "quizgames/frmTextTorF.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "quizgames/QuizPictures.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"

namespace {
QColor torfColour(long v) { return LongToColor(v); }
constexpr long TorfPanel = 0x6161CB;
// Makes one of the outlined boxes that frame the right count, the wrong count and the score; the
// count labels are later centred inside them by fitCount.
Shape* torfBox(Form* f, const QString& name, int index, double l, double t, double w, double h) {
    auto* s = new Shape(f, name, index);
    s->setFillStyle(0);
    s->setFillColor(torfColour(0x000080));
    s->setBorderColor(torfColour(TorfPanel));
    s->setBorderWidth(2);
    s->Move(l, t, w, h);
    return s;
}
} // namespace

using quiz::PromptKind;

// build() runs here, so every control exists before Form_Load or any relayout touches it.
frmTextTorF::frmTextTorF()
    : QuizForm(QStringLiteral("frmTextTorF"), quiz::HelpTexts{9864, 9829, 9851, 9839}, {"True or False?", 0x000080, false, true}) {
    build();
}

void frmTextTorF::build() {

    // Panel 1 is the outer one: it starts 120 twips further left and up than panel 0 and is 240
    // wider and taller, so panel 0 sits inset inside it. Panel 1 is created first.
    for (int i : {1, 0}) {
        auto* panel = new Shape(this, "Shape1", i);
        panel->setFillStyle(0);
        panel->setFillColor(torfColour(i == 1 ? TorfPanel : 0x0000C0));
        panel->setBorderStyle(0);
        if (i == 1) panel->Move(720, 360, 10455, 6855);
        else panel->Move(840, 480, 10215, 6615);
        Shape1.add(panel);
    }
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(2160, 1080, 2655, 2655);
    Image1->setVisible(false);
    Label1 = quiz::ClearLabel(this, "Label1", -1, 600, 2160, 5235, 495);
    Label1->setBackStyle(1);
    Label1->setBackColor(torfColour(0xFFFFFF));
    // The text label sits 60 twips inside its white box on each side (660 vs 600, 5115 vs 5235),
    // so fitted text keeps a margin.
    Label1Text = quiz::ClearLabel(this, "Label1Text", -1, 660, 2160, 5115, 495);
    Label1Text->setAlignment(1);
    Label1Text->setFontBold(true);
    Label2 = quiz::ClearLabel(this, "Label2", -1, 6060, 2160, 5235, 495);
    Label2->setBackStyle(1);
    Label2->setBackColor(torfColour(0xFFFFFF));
    Label2Text = quiz::ClearLabel(this, "Label2Text", -1, 6120, 2160, 5115, 495);
    Label2Text->setFontBold(true);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(5108, 3120, 1695, 615);
    Command2->Click = [this] { TrueClick(); };
    attachCaptionButton(Command2, 115);
    Label10 = quiz::ClearLabel(this, "Label10", -1, 5760, 1080, 1500, 615);
    Label10->setFontBold(true);
    Label10->setFontSize(26.25);
    Label10->setForeColor(torfColour(0x80FFFF));
    Label10->setAlignment(2);
    Label10->setAutoSize(true);

    // Builds the white, bold, 12-point, auto-sized caption labels used for the score headings and
    // the hidden instruction.
    auto plain = [this](const char* name, double l, double t) {
        Label* label = quiz::ClearLabel(this, name, -1, l, t, 2400, 375);
        label->setForeColor(torfColour(0xFFFFFF));
        label->setFontBold(true);
        label->setFontSize(12);
        label->setAutoSize(true);
        return label;
    };
    Label6 = plain("Label6", 3060, 4200);
    Label7 = plain("Label7", 3150, 5040);
    Label8 = plain("Label8", 3990, 6000);
    Label12 = plain("Label12", 6480, 4200);
    Label11 = plain("Label11", 1200, 600);
    Label11->setVisible(false);
    // Index 0 is the lower box and holds the wrong count; index 1 holds the right count, matching
    // the fitCount calls below.
    Shape3.add(torfBox(this, "Shape3", 0, 5580, 4950, 735, 525));
    Shape3.add(torfBox(this, "Shape3", 1, 5580, 4110, 735, 525));
    Shape2 = torfBox(this, "Shape2", -1, 5460, 5940, 975, 675);
    // The three count labels start at 0,0 because fitCount sizes and centres each one inside its
    // box.
    for (Label** l : {&Label3, &Label4, &Label5}) {
        *l = quiz::ClearLabel(this, l == &Label3 ? "Label3" : l == &Label4 ? "Label4" : "Label5", -1, 0, 0, 500, 375);
        (*l)->setForeColor(torfColour(0xFFFFFF));
        (*l)->setFontBold(true);
        (*l)->setAlignment(2);
    }

    Image3 = new Image(this, "Image3");
    Image3->setStretch(true);
    Image3->setPicture(quiz::pictures::PaceClock());
    Image3->Move(4920, 7560, 375, 375);
    // Marks are 90 twips wide on a 120-twip step from left 5400. The cover's width, 120*9+90,
    // reaches the right edge of the mark at index 9, so one cover catches clicks and drags across
    // the whole bar.
    for (int i = 0; i < truefalse::SpeedMarks; ++i) {
        auto* mark = quiz::ClearLabel(this, "timlab", i, 5400 + 120 * i, 7560, 90, 375);
        mark->setBackStyle(1);
        timlab.add(mark);
    }
    timlabcover = quiz::ClearLabel(this, "timlabcover", -1, 5400, 7560, 120 * 9 + 90, 375);
    // Press and drag update the level and the marks at once; only the release also changes the
    // timer interval.
    timlabcover->MouseDown = [this](int button, int, double x, double) { SpeedBarMouse(button, x, false); };
    timlabcover->MouseMove = [this](int button, int, double x, double) { SpeedBarMouse(button, x, false); };
    timlabcover->MouseUp = [this](int button, int, double x, double) { SpeedBarMouse(button, x, true); };

    buildCorner({720, 1200, 7560, 8640, 8160, 7560, true});
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(9120, 7560, 975, 375);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(10200, 7560, 975, 375);

    Timer1 = new Timer(this, "Timer1");
    Timer1->setEnabled(false);
    // Left disabled here; Form_Load enables it once the opening pair is on screen.
    Timer1->setInterval(truefalse::PairInterval(truefalse::StartLevel));
    Timer1->TimerEvent = [this] {
        // Ticks that arrive while the form is minimised are skipped, so no pair goes by unseen.
        if (!PausedWhileMinimised()) ShowNextPair();
    };
    Timer2 = new Timer(this, "Timer2");
    MediaPlayer1->EndOfStream = [this] { SoundEnded(); };

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command4);
    attachReturnButton(Command3);
    attachPlacementTimer(Timer2);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByEight);
}

// A blank or whitespace-only path, or a file that fails to load, clears the picture instead of
// leaving the previous one.
void frmTextTorF::showPictureOrNothing(Image* image, const QByteArray& path) {
    // A picture that does not load leaves the picture empty; play goes on.
    if (path.trimmed().isEmpty() || !image->setPictureFile(QString::fromLocal8Bit(path))) image->setPicture(QPixmap());
}

void frmTextTorF::Form_Load() {
    // The pace is reset to the starting level on every load, and the marks are repainted to match.
    SpeedLevel = truefalse::StartLevel;
    paintMarks();
    promptKind_ = quiz::PromptKindOf(KindCode);
    pictureAnswers_ = quiz::AnswerKindOf(KindCode) == quiz::AnswerKind::Picture;
    const int n = ItemsInPlay;
    const quiz::QuizPairs pairs = quiz::PairsOfKind(KindCode);
    basic::Random::randomize();
    FalseItems = truefalse::FalseAnswers(pairs.answers);
    // The game needs usable false answers and at least one item; otherwise the activity is
    // declined before anything is drawn.
    if (!FalseItems.plays() || n < 1) {
        DeclineActivity("all of the answers are the same");
        return;
    }
    QuizLoadStart(178);
    if (!pictureAnswers_) {
        // For text answers the box grows by 180 twips above and below, keeping its centre: top
        // 2160 becomes 1980 and height 495 becomes 855. The prompt box grows the same way unless
        // the prompt is a sound.
        Label2->Move(Label2->Left(), Label2->Top() - 180, Label2->Width(), Label2->Height() + 360);
        if (promptKind_ != PromptKind::Sound)
            Label1->Move(Label1->Left(), Label1->Top() - 180, Label1->Width(), Label1->Height() + 360);
    }
    Label1->setCaption(QByteArray());
    Label2->setCaption(QByteArray());
    if (promptKind_ == PromptKind::Sound) Label2Text->setCaption(LabelText(194));

    basic::Random::randomize();
    Pairs = pairs;
    // Item i maps to a pair only when it is first shown, out of pairs.count() pairs, with n items
    // in play.
    PairItems = quiz::LazyPairDraw(pairs.count(), n);
    game_ = truefalse::TrueFalseGame(PairItems.size());

    Label11->setCaption(LabelText(113));
    Label6->setCaption(LabelText(107) + " :");
    Label7->setCaption(LabelText(116) + " :");
    Label8->setCaption(LabelText(118) + " :");
    Label12->setCaption(LabelText(117) + " " + QByteArray::number(game_.count()));
    for (Label* l : {Label6, Label7, Label8, Label12, Label11}) ShowAsLabel(l);

    // The opening pair: the first item with its false answer.
    if (promptKind_ == PromptKind::Text) {
        Label1Text->setCaption(PairPrompt(0));
        Label2Text->setCaption(PairFalseAnswer(0));
    } else if (promptKind_ == PromptKind::Picture) {
        showPictureOrNothing(Image1, PairPrompt(0));
        Label2Text->setCaption(PairFalseAnswer(0));
    }
    // Layout goes first so the text is fitted into the boxes at their final size and place.
    layOutByKind();
    if (promptKind_ == PromptKind::Text) fitText(Label1Text, Label1);
    // An empty answer caption is never fitted, so it stays as it is.
    if (!Label2Text->Caption().isEmpty()) fitText(Label2Text, Label2);
    Label3->setCaption("0");
    Label4->setCaption("0");
    Label5->setCaption("0");
    fitCount(Label3, Shape3(1), 16);
    fitCount(Label4, Shape3(0), 16);
    fitCount(Label5, Shape2, 24);
    FrameLoadEnd(true);
    Timer1->setEnabled(true);
}

void frmTextTorF::layOutByKind() {
    // Picture prompts shrink the prompt box to a 125-wide strip at the button's left and clear its
    // text. The answer box then starts 120 twips right of the button, and the feedback label
    // becomes left-aligned there.
    if (promptKind_ == PromptKind::Picture) {
        Image1->setVisible(true);
        Label1->Move(Command2->Left(), Label1->Top(), 125, Label1->Height());
        Label1Text->setCaption(QByteArray());
        Label2->setLeft(Command2->Left() + 120);
        Label10->setLeft(Command2->Left());
        Label10->setAlignment(0);
        return;
    }
    // Sound prompts hide the prompt box and widen the answer box. The button stays disabled until
    // ShowNextPair shows a pair; with picture answers it is also hidden, and ShowNextPair shows it
    // again.
    if (promptKind_ != PromptKind::Sound) return;
    Label1->setVisible(false);
    Label1Text->setVisible(false);
    Label2->Move(2213, Label2->Top(), 7455, Label2->Height());
    Label2Text->setAlignment(2);
    Command2->setEnabled(false);
    if (!pictureAnswers_) return;
    Command2->setLeft(6060);
    Image1->setLeft(3125);
    Label10->setLeft(6060);
    Label10->setAlignment(0);
    Command2->setVisible(false);
}

// Hidden while fitting and shown afterwards; FitTextToBox starts at 24 points. OnRelayout restores
// the earlier visibility after calling this.
void frmTextTorF::fitText(Label* text, const Label* box) {
    text->setVisible(false);
    text->setFontBold(true);
    FitTextToBox(text, box, 24);
    text->setVisible(true);
}

// The text width is the box width less a 150-twip margin scaled by LayoutScale. For a 735-wide box
// at scale 1 that is 585, and the label is then centred in the box both ways. The tag keeps the
// final size, position and font size.
void frmTextTorF::fitCount(Label* count, const Shape* box, double startSize) {
    const double s = LayoutScale;
    count->setVisible(false);
    const double width = box->Width() - 150 * s;
    count->setWidth(width);
    count->setFontSize(FitFontToBox(count->Caption(), width, box->Height() - 150 * s, startSize * s, 1));
    count->setWordWrap(true);
    count->setWidth(width);
    count->setAutoSize(true);
    count->setLeft(box->Left() + (box->Width() - count->Width()) / 2);
    count->setTop(box->Top() + (box->Height() - count->Height()) / 2);
    count->Tag = SetTagFontSize(
        SetTagLeftTop(SetTagSize(count->Tag, count->Width(), count->Height()), count->Left(), count->Top()),
        count->FontSize());
    count->setVisible(true);
}

void frmTextTorF::showPair(const QByteArray& prompt, const QByteArray& answer) {
    switch (promptKind_) {
    case PromptKind::Text:
        Label1Text->setCaption(prompt);
        Label2Text->setCaption(answer);
        break;
    case PromptKind::Picture:
        showPictureOrNothing(Image1, prompt);
        Label2Text->setCaption(answer);
        break;
    case PromptKind::Sound:
        // The prompt is a sound file that starts on its own; SoundEnded runs when it finishes.
        MediaPlayer1->setAutoStart(true);
        MediaPlayer1->setFileName(prompt);
        // With picture answers the answer text box is hidden and emptied, and the answer picture
        // goes into Image1.
        if (pictureAnswers_) {
            Label2->setVisible(false);
            Label2Text->setVisible(false);
            Label2Text->setCaption(QByteArray());
            Image1->setVisible(true);
            showPictureOrNothing(Image1, answer);
        } else {
            Label2Text->setCaption(answer);
        }
        break;
    }
}

void frmTextTorF::ShowNextPair() {
    // The button stays disabled while the pair is swapped, so a click can't land on a half-drawn
    // pair.
    Label1Text->setVisible(false);
    Label2Text->setVisible(false);
    if (pictureAnswers_) Command2->setVisible(true);
    Command2->setEnabled(false);
    Label10->setCaption(QByteArray());
    const truefalse::Pair p = game_.NextPair();
    // A true pair shows the item's own answer; otherwise it shows the answer of the item's false
    // partner.
    showPair(PairPrompt(p.item), p.truePair ? PairAnswer(p.item) : PairFalseAnswer(p.item));
    if (promptKind_ == PromptKind::Text) fitText(Label1Text, Label1);
    // An empty answer leaves its text hidden.
    if (!Label2Text->Caption().isEmpty()) fitText(Label2Text, Label2);
    Command2->setEnabled(true);
    // A sound pair stays until its sound has ended, then one interval more.
    if (promptKind_ == PromptKind::Sound) Timer1->setEnabled(false);
    Refresh();
}

void frmTextTorF::SoundEnded() {
    MediaPlayer1->Stop();
    // After the last pair the timer stays off.
    if (!game_.finished()) Timer1->setEnabled(true);
}

void frmTextTorF::TrueClick() {
    switch (game_.ClickTrue()) {
    // A click game_ ignores changes no count and no feedback.
    case truefalse::Click::Ignored: return;
    case truefalse::Click::Correct:
        Label3->setCaption(QByteArray::number(game_.right()));
        fitCount(Label3, Shape3(1), 16);
        Label10->setCaption(LabelText(187));
        break;
    case truefalse::Click::Wrong:
        Label4->setCaption(QByteArray::number(game_.wrong()));
        fitCount(Label4, Shape3(0), 16);
        Label10->setCaption(LabelText(188));
        break;
    }
    ShowAsLabel(Label10);
    Label5->setCaption(QByteArray::number(game_.score()));
    fitCount(Label5, Shape2, 24);
    // Once game_ is finished, the pairs stop, the closing message shows and the TRUE button is
    // disabled for good.
    if (!game_.finished()) return;
    Timer1->setEnabled(false);
    ShowOwnMessageBox(this, LabelText(144), "", "Okay", " ", " ", " ", "");
    Command2->setEnabled(false);
}

void frmTextTorF::paintMarks() {
    for (int i = 0; i < truefalse::SpeedMarks; ++i)
        timlab(i)->setBackColor(torfColour(i < SpeedLevel ? 0xFFFFFF : TorfPanel));
}

void frmTextTorF::SpeedBarMouse(int button, double x, bool release) {
    // Only button 1 moves the pace.
    if (button != 1) return;
    std::vector<double> lefts;
    for (Label* mark : timlab.members()) lefts.push_back(mark->Left());
    // x is measured from the cover, so the cover's left is added to compare it with the marks' own
    // lefts. SpeedLevelAt also gets the current level.
    SpeedLevel = truefalse::SpeedLevelAt(timlabcover->Left() + x, lefts, SpeedLevel);
    paintMarks();
    if (release) Timer1->setInterval(truefalse::PairInterval(SpeedLevel));
}

void frmTextTorF::OnRelayout() {
    // Refitting would make the text visible, so each label's previous visibility is saved and put
    // back.
    if (promptKind_ == PromptKind::Text) {
        const bool shown = Label1Text->Visible();
        fitText(Label1Text, Label1);
        Label1Text->setVisible(shown);
    }
    if (!Label2Text->Caption().isEmpty()) {
        const bool shown = Label2Text->Visible();
        fitText(Label2Text, Label2);
        Label2Text->setVisible(shown);
    }
    Label10->setAutoSize(true);
    Label11->setAutoSize(true);
}
