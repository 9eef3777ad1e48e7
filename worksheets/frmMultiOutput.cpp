/*
 * Runs the multiple-choice exercise window. build creates every control at fixed twip positions;
 * Form_Load loads the other copies of the answer boxes, fills the texts, draws a fresh answer
 * order for each question and sets up the click and solved records; ShowQuestion lays out the
 * current question. A row's button index i is mapped through AnswerOrder to the stored answer, and
 * AnswerClick, ShowQuestion and the key handlers all index by row. Score, AnswerClicked and
 * QuestionSolved are the shared state that Restart clears. Return and the close box both end in
 * afterClose, and closing_ keeps it from running twice.
 */
#include "worksheets/frmMultiOutput.h"
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "match/VoiceRecorder.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/Startup.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <algorithm>

using namespace mcq;

namespace {
// The window's colours: dark bands at top and bottom, a light title band, white answer boxes and
// pale feedback boxes, with red feedback text.
const QColor FormColour = RGB(232, 240, 247);
const QColor BandColour = RGB(38, 84, 124);
const QColor TitleBandColour = RGB(255, 248, 225);
const QColor White = RGB(255, 255, 255);
const QColor AnswerBoxColour = RGB(255, 255, 255);
const QColor FeedbackBoxColour = RGB(255, 253, 232);
const QColor BoxBorder = RGB(120, 140, 160);
const QColor Ink = RGB(30, 30, 30);
const QColor Red = RGB(200, 0, 0);

constexpr double FormWidth = 12000;
constexpr double FormHeight = 8714;   // outer; client area 11910 x 8235

// Shows or hides a control and keeps the relayout's record of it in step,
// so that laying the form out again shows what the question shows.
void setShown(Control* c, bool shown) {
    // The Tag is rewritten only when it holds a layout record; controls without one are just shown
    // or hidden.
    c->setVisible(shown);
    if (ParseLayoutTag(c->Tag).valid) c->Tag = SetTagVisible(c->Tag, shown);
}

// A filled box (BackStyle 1) in the given colour with the shared border colour.
Shape* makeBox(Form* form, const QString& name, int index, const QColor& fill) {
    auto* s = new Shape(form, name, index);
    s->setBackStyle(1);
    s->setBackColor(fill);
    s->setBorderColor(BoxBorder);
    return s;
}

// Labels are transparent (BackStyle 0), so the boxes behind them show through.
Label* makeLabel(Form* form, const QString& name, int index, double l, double t, double w, double h,
                 double size, bool bold = false, const QColor& ink = Ink) {
    auto* lab = new Label(form, name, index);
    lab->Move(l, t, w, h);
    lab->setBackStyle(0);
    lab->setFontSize(size);
    lab->setFontBold(bold);
    lab->setForeColor(ink);
    return lab;
}

CommandButton* makeButton(Form* form, const QString& name, int index, double l, double t, double w, double h) {
    auto* b = new CommandButton(form, name, index);
    b->Move(l, t, w, h);
    return b;
}
} // namespace

// When set, afterClose calls this instead of EndProgram(0).
std::function<void()> frmMultiOutput::EndProgramHook;

frmMultiOutput::frmMultiOutput() : ActivityForm(QStringLiteral("frmMultiOutput")) { build(); }

void frmMultiOutput::build() {
    setCaption("Multi-Choice");
    Move(0, 0, FormWidth, FormHeight);
    setBackColor(FormColour);
    // Keys reach the form first, so the arrows and letters work in Form_KeyDown and Form_KeyPress
    // whichever control has focus.
    KeyPreview = true;
    SavePlacementOnUnload = false;

    // Bands first: everything else lies above them.
    for (int i = 0; i < 2; ++i) {
        auto* band = new Shape(this, "BGShape", i);
        band->setBackStyle(1);
        band->setBackColor(BandColour);
        band->setBorderStyle(0);
        // Band 0 covers the top 1935 twips; band 1 starts at 7440 under the bottom buttons.
        band->Move(0, i == 0 ? 0 : 7440, FormWidth, i == 0 ? 1935 : 3000);
        BGShape.add(band);
    }

    // Two copies of the title line: index 1 only supplies the box that fitTitleLine fits into, and
    // index 0 holds the shown text.
    for (int i = 1; i >= 0; --i) {
        auto* t = makeLabel(this, "Label15", i, 240, 120, 11415, 615, 26.25, true, White);
        Label15.add(t);
    }
    Label15(0)->setAlignment(2);

    Shape3 = makeBox(this, "Shape3", -1, TitleBandColour);
    Shape3->Move(240, 840, 11415, 735);
    Label6 = makeLabel(this, "Label6", -1, 360, 960, 4455, 375, QuizTitleSize, true);
    Text2 = new TextBox(this, "Text2");
    Text2->Move(4920, 960, 3735, 495);
    Text2->setMultiLine(true);
    Text2->setLocked(true);
    Text2->setBorderStyle(0);
    Text2->setBackColor(TitleBandColour);
    Text2->setFontSize(8.25);
    Text2->TabStop = false;
    quizlabel = makeLabel(this, "quizlabel", -1, 8760, 900, 1335, 420, 8);
    quizlabel->setWordWrap(true);
    quizlabel->setAlignment(2);
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(10200, 900, 1335, 615);
    MediaPlayer1->setAutoStart(false);

    Label7 = makeLabel(this, "Label7", -1, 360, 1620, 11265, 255, 10, false, White);
    Label7->setAutoSize(true);

    Shape1 = makeBox(this, "Shape1", -1, White);
    Shape1->Move(240, 1920, 11415, 1455);
    Image1Shape = makeBox(this, "Image1Shape", -1, White);
    Image1Shape->Move(240, 2040, 1215, 1215);
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(240, 2040, 1215, 1215);
    MainText = new TextBox(this, "MainText");
    MainText->Move(1560, 2040, 8535, 1215);
    MainText->setMultiLine(true);
    MainText->setScrollBars(2);
    MainText->setLocked(true);
    MainText->setFontSize(15.75);
    MainText->setBorderStyle(0);
    MainText->TabStop = false;
    maintextlabel = makeLabel(this, "maintextlabel", -1, 1560, 2040, 8295, 1215, 15.75);
    maintextlabel->setWordWrap(true);
    maintextlabel->setAlignment(2);
    thisqlabel = makeLabel(this, "thisqlabel", -1, 10320, 2040, 1365, 420, 8);
    thisqlabel->setWordWrap(true);
    thisqlabel->setAlignment(2);
    MediaPlayer2 = new MediaPlayer(this, "MediaPlayer2");
    MediaPlayer2->Move(10320, 2640, 1335, 615);
    MediaPlayer2->setAutoStart(false);
    Line1 = new ::Line(this, "Line1");
    Line1->setEnds(0, 3360, FormWidth, 3360);
    Line1->setBorderColor(BandColour);

    Shape6 = new Shape(this, "Shape6");
    Shape6->Move(240, 3480, 10335, 3855);
    Shape6->setVisible(false);
    // Only the index 0 answer and feedback boxes are made here; Form_Load loads copies 1 to
    // MaxAnswers - 1.
    auto* answerBox = makeBox(this, "Label2Shape", 0, AnswerBoxColour);
    answerBox->Move(360, 3240, 5055, 375);
    Label2Shape.add(answerBox);
    auto* feedbackBox = makeBox(this, "Label5Shape", 0, FeedbackBoxColour);
    feedbackBox->Move(6000, 3240, 4335, 375);
    Label5Shape.add(feedbackBox);
    // Each row is 480 twips below the last, starting at 3240: answer label, letter button, red
    // feedback label. The click passes the row index, not the answer number.
    for (int i = 0; i < MaxAnswers; ++i) {
        auto* answer = makeLabel(this, "Label2", i, 360, 3240 + 480 * i, 5055, 375, 12);
        answer->setAlignment(2);
        Label2.add(answer);
        auto* letter = makeButton(this, "Command1", i, 5520, 3240 + 480 * i, 375, 375);
        letter->setCaption(AnswerLetter(i));
        letter->setFontBold(true);
        letter->setFontSize(12);
        Command1.add(letter);
        auto* feedback = makeLabel(this, "Label5", i, 6000, 3240 + 480 * i, 4335, 375, 12, false, Red);
        Label5.add(feedback);
        letter->Click = [this, i] { AnswerClick(i); };
    }

    Label8 = makeLabel(this, "Label8", -1, 10830, 3600, 800, 285, 12, true);
    Label8->setAutoSize(true);
    Label9 = makeLabel(this, "Label9", -1, 10800, 3960, 600, 285, 12, true);
    Label9->setAlignment(1);
    Label10 = makeLabel(this, "Label10", -1, 11400, 3960, 255, 285, 12, true);
    Label10->setCaption("%");

    Command7 = makeButton(this, "Command7", -1, 240, 7560, 1455, 495);
    Recorder = new VoiceRecorder(this, 1800, 2280, 7620);
    CoverLabel = makeLabel(this, "CoverLabel", -1, 1740, 7560, 1215, 495, 8);
    CoverLabel->setBackStyle(1);
    CoverLabel->setBackColor(BandColour);
    CoverLabel->ZOrder(0);
    Command3 = makeButton(this, "Command3", -1, 4200, 7620, 495, 375);
    Command3->setCaption("<");
    Command3->setFontBold(true);
    Label4 = makeLabel(this, "Label4", -1, 4920, 7620, 1440, 375, 15.75, true, White);
    Label4->setAutoSize(true);
    Command4 = makeButton(this, "Command4", -1, 6480, 7620, 495, 375);
    Command4->setCaption(">");
    Command4->setFontBold(true);
    Command6 = makeButton(this, "Command6", -1, 8640, 7560, 1455, 495);
    Command2 = makeButton(this, "Command2", -1, 10200, 7560, 1455, 495);
    HelpPic = new Image(this, "HelpPic");
    ResizePic = new Image(this, "ResizePic");
    for (const auto& [img, left] : {std::pair<Image*, double>{HelpPic, 10800}, {ResizePic, 11280}}) {
        img->setStretch(true);
        img->Move(left, 6840, 375, 375);
    }
    HelpPic->setPicture(exercisepictures::Help());
    ResizePic->setPicture(exercisepictures::Resize());
    Timer1 = new Timer(this, "Timer1");

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command6);
    attachPlacementTimer(Timer1);
    HelpText = -186;
    Command6->Click = [this] { Restart(); };
    Command3->Click = [this] { PreviousQuestion(); };
    Command4->Click = [this] { NextQuestion(); };
    Command7->Click = [this] { OpenWorksheet(); };
    Command2->Click = [this] { CloseExercise(); };
    // While recording, the status label sits above the record picture with a gap of 120 scaled
    // twips. Its Tag is updated so a relayout keeps it there.
    Recorder->StatusPlaced = [this](Label* status) {
        // While recording, the line stands at the record picture's left.
        const Image* rec = Recorder->recbuttonimage(0);
        const double left = rec->Left();
        const double top = rec->Top() - status->Height() - 120 * LayoutScale;
        status->setLeft(left);
        status->setTop(top);
        status->ZOrder(0);
        status->Tag = SetTagLeftTop(status->Tag, left, top);
    };
}

void frmMultiOutput::Form_Load() {
    // Answer rows: boxes behind labels, all boxes shown.
    for (int i = 1; i < MaxAnswers; ++i) {
        Label2Shape.Load(i);
        Label5Shape.Load(i);
    }
    for (int i = 0; i < MaxAnswers; ++i) {
        Label2Shape(i)->setVisible(true);
        Label5Shape(i)->setVisible(true);
    }
    for (int i = 0; i < MaxAnswers; ++i) {
        Label2Shape(i)->ZOrder(0);
        Label5Shape(i)->ZOrder(0);
    }
    for (int i = 0; i < MaxAnswers; ++i) {
        Label2(i)->ZOrder(0);
        Label5(i)->ZOrder(0);
        Label5(i)->setForeColor(Red);
        Label5(i)->setFontBold(false);
        Label5(i)->setFontItalic(false);
        Label2(i)->setAlignment(2);
    }

    FrameLoadStart(0);
    WorksheetAudience = "pupil";
    setCaption(WindowCaption(ProgramTitle, OpenedFileName));
    // Every load starts at question 1 with an empty score at design scale.
    CurrentQuestion = 1;
    Score.reset();
    LayoutScale = 1;

    Recorder->LoadTexts();
    Command6->setCaption(LabelText(102));
    showCounter();

    Label8->setCaption(LabelText(118) + ":");
    if (FileLabelBase == 1200) Label8->setFontSize(10);
    MainText->setText(QuestionText(1));
    quizlabel->setCaption(LabelText(212));
    thisqlabel->setCaption(LabelText(213));
    Label9->setCaption("0");

    // The generator is seeded first, so each load draws new answer orders. The click records are
    // question by row, with MaxAnswers entries per question.
    basic::Random::randomize();
    AnswerOrder = DrawAnswerOrders();
    FillDefaultFeedback();
    const int q = QuestionCount();
    AnswerClicked.assign(size_t(q), std::vector<bool>(size_t(MaxAnswers), false));
    QuestionSolved.assign(size_t(q), false);

    fitInstruction(MultiChoiceInstruction);
    CoverLabel->setBackColor(BGShape(1)->BackColor());

    // Title band: the title a third of it, the how-to text after it.
    Label6->setWidth(Shape3->Width() / 3);
    quizTitleRoom_ = Label6->Width();
    Text2->setLeft(Label6->Left() + Label6->Width() + 120);
    // With a quiz sound, the how-to text ends 120 twips before the sound label, which moves to the
    // right of it at the player's width. Without one, the text reaches 120 twips short of the
    // band's right edge: 240 + 11415 - 120 - 4285 = 7250 wide.
    if (!MultiChoiceSoundName.isEmpty()) {
        Text2->setWidth(quizlabel->Left() - 120 - Text2->Left());
        MediaPlayer1->setEnabled(true);
        MediaPlayer1->setFileName(MultiChoiceSoundPath);
        MediaPlayer1->Stop();
        MediaPlayer1->setShowDisplay(false);
        MediaPlayer1->setShowStatusBar(false);
        MediaPlayer1->setVisible(true);
        quizlabel->setWidth(MediaPlayer1->Width());
        quizlabel->setFontSize(FitFontToBox(quizlabel->Caption(), MediaPlayer1->Width() - 60,
                                            Shape3->Height() - 120, 8, 0));
        quizlabel->setLeft(Text2->Left() + Text2->Width() + 120);
        quizlabel->setTop(Shape3->Top() + 60);
        quizlabel->setHeight(Shape3->Height() - 120);
        CoverLabel->setVisible(false);
    } else {
        Shape3->ZOrder(0);
        Label6->ZOrder(0);
        Text2->setWidth(Shape3->Left() + Shape3->Width() - 120 - Text2->Left());
        MediaPlayer1->setEnabled(false);
        MediaPlayer1->setVisible(false);
        quizlabel->setVisible(false);
        CoverLabel->setVisible(true);
    }

    ShowQuestion();
    fitTitleLine();
    fitQuizTitle(QuizTitleText(MultiChoiceTitle, OpenedFileName));

    Text2->setText(LabelText(287));
    Command7->setCaption(LabelText(276));
    Command2->setCaption("<<<   " + LabelText(268));
    for (CommandButton* b : {Command7, Command6, Command2}) FitButtonCaption(b);

    // Both bands are stretched to the real window width and sent to the back.
    for (int i = 0; i < 2; ++i) {
        BGShape(i)->Move(0, BGShape(i)->Top(), Width());
        BGShape(i)->ZOrder(1);
    }
    Line1->setEnds(0, Line1->Y1(), Width(), Line1->Y2());

    FrameLoadEnd(true);
}

// The font is first shrunk to the band's width less 240. The space between the title band's bottom
// (1575) and the question band's top (1920) is 345 twips at scale 1; a taller instruction is
// fitted into it, then centred there.
void frmMultiOutput::fitInstruction(const QByteArray& instruction) {
    Label7->setFontBold(false);
    Label7->setFontSize(10 * LayoutScale);
    Label7->setAutoSize(true);
    const double room = Shape3->Width() - 240 * LayoutScale;
    ShrinkLabelToWidth(Label7, instruction, room);
    const double bandBottom = Shape3->Top() + Shape3->Height();
    const double between = Shape1->Top() - bandBottom;
    // An instruction of several lines (a field may hold line breaks) is made
    // smaller until they fit between the bands, not laid over them.
    if (Label7->Height() > between)
        Label7->setFontSize(FitFontToBox(instruction, room, between, Label7->FontSize(), 0));
    Label7->setTop(bandBottom + (between - Label7->Height()) / 2);
}

// The line is shrunk to fit 240 twips inside the room label, then given the room's left and width
// and centred in its height.
void frmMultiOutput::fitTitleLine() {
    Label* line = Label15(0);
    Label* room = Label15(1);
    line->setAutoSize(true);
    ShrinkLabelToWidth(line, TitleLineText(UnitCount, ProgramTitle), room->Width() - 240);
    line->setAutoSize(false);
    line->setLeft(room->Left());
    line->setWidth(room->Width());
    line->setTop(room->Top() + (room->Height() - line->Height()) / 2);
}

// The room is the recorded title width less 30, times the current scale, so it follows a relayout.
void frmMultiOutput::fitQuizTitle(const QByteArray& title) {
    Label6->setAutoSize(true);
    Label6->setFontSize(QuizTitleSize * LayoutScale);
    const double room = (quizTitleRoom_ - 30) * LayoutScale;
    ShrinkLabelToWidth(Label6, title, room);
    // A title of several lines is made smaller until they fit the band.
    if (Label6->Height() > Shape3->Height())
        Label6->setFontSize(FitFontToBox(title, room, Shape3->Height(), Label6->FontSize(), 1));
    Label6->setTop(Shape3->Top() + (Shape3->Height() - Label6->Height()) / 2);
}

void frmMultiOutput::showCounter() {
    Label4->setCaption(CounterText(CurrentQuestion, QuestionCount()));
    placeArrows();
}

// The arrows stand 120 scaled twips either side of the counter; their Tags are updated so a
// relayout keeps them beside it.
void frmMultiOutput::placeArrows() {
    const double s = LayoutScale;
    Command3->setLeft(Label4->Left() - 120 * s - Command3->Width());
    Command4->setLeft(Label4->Left() + Label4->Width() + 120 * s);
    Command3->Tag = SetTagLeft(Command3->Tag, Command3->Left());
    Command4->Tag = SetTagLeft(Command4->Tag, Command4->Left());
}

void frmMultiOutput::ShowQuestion() {
    const double s = LayoutScale;
    const int q = CurrentQuestion;
    // A question out of range shows no rows. Every row is hidden first, so rows left over from a
    // question with more answers disappear.
    const int n = (q >= 1 && q <= QuestionCount()) ? AnswerCount(q) : 0;
    for (int i = 0; i < MaxAnswers; ++i) {
        for (Control* c : std::initializer_list<Control*>{Label2(i), Label5(i), Command1(i), Label2Shape(i), Label5Shape(i)})
            setShown(c, false);
    }
    const std::vector<int> noOrder;
    const std::vector<int>& order = q >= 1 && q <= int(AnswerOrder.size()) ? AnswerOrder[size_t(q - 1)] : noOrder;
    // Without an order for the question, row i shows answer i; with order {2, 0, 1}, row 0 shows
    // answer 2.
    auto answerAt = [&](int i) { return i < int(order.size()) ? order[size_t(i)] : i; };
    for (int i = 0; i < n; ++i) {
        Label2(i)->setCaption(AnswerText(q, answerAt(i)));
        Label5(i)->setCaption(FeedbackText(q, answerAt(i)));
    }

    // Column shares from the widest texts.
    TextMeasure& m = FontsMeasure();
    m.setBold(false);
    m.setSize(12);
    double b = 0, a = 0;
    for (int i = 0; i < n; ++i) {
        b = std::max(b, m.width(Label2(i)->Caption()));
        a = std::max(a, m.width(Label5(i)->Caption()));
    }
    const Box area{Shape6->Left(), Shape6->Top(), Shape6->Width(), Shape6->Height()};
    const QuestionRows rows = LayQuestionRows(n, area, s, b, a);
    for (int i = 0; i < n; ++i) {
        const Box& btn = rows.buttons[size_t(i)];
        Command1(i)->Move(btn.left, btn.top, btn.width, btn.height);
        const Box& ab = rows.answerBoxes[size_t(i)];
        Label2Shape(i)->Move(ab.left, ab.top, ab.width, ab.height);
        const Box& fb = rows.feedbackBoxes[size_t(i)];
        Label5Shape(i)->Move(fb.left, fb.top, fb.width, fb.height);
    }
    // The label is set to the box width less 120, its font fitted from the rows' start size, and
    // its width set again after the size change. It is then inset 60 twips and centred in the
    // box's height.
    auto fitInBox = [&](Label* lab, const Box& box) {
        lab->setFontBold(false);
        lab->setWordWrap(true);
        lab->setAutoSize(true);
        lab->setWidth(box.width - 120 * s);
        lab->setFontSize(FitFontToBox(lab->Caption(), box.width - 180 * s, box.height, rows.startFont, 0));
        lab->setWidth(box.width - 120 * s);
        lab->setLeft(box.left + 60 * s);
        lab->setTop(box.top + (box.height - lab->Height()) / 2);
    };
    for (int i = 0; i < n; ++i) fitInBox(Label2(i), rows.answerBoxes[size_t(i)]);
    for (int i = 0; i < n; ++i) fitInBox(Label5(i), rows.feedbackBoxes[size_t(i)]);

    // Picture: the question text starts beside it, else at the band's left.
    double textLeft = Shape1->Left();
    // A picture that fails to load leaves an empty image; the text still starts 120 twips right of
    // the picture.
    const QByteArray picture = q >= 1 ? QuestionPictureName(q) : QByteArray();
    if (!picture.isEmpty()) {
        setShown(Image1, true);
        setShown(Image1Shape, true);
        if (!Image1->setPictureFile(QString::fromLocal8Bit(QuestionPicturePath(q)))) Image1->setPicture(QPixmap());
        textLeft = Image1->Left() + Image1->Width() + 120 * s;
    } else {
        setShown(Image1, false);
        setShown(Image1Shape, false);
        Image1->setPicture(QPixmap());
    }
    MainText->setText(QuestionText(q));
    maintextlabel->setCaption(QuestionText(q));

    // The question text runs to the title band's right edge, or to 120 twips before the question's
    // player when there is a sound; its width never goes below zero.
    double textRight = Shape3->Left() + Shape3->Width();
    const QByteArray sound = q >= 1 ? QuestionSoundName(q) : QByteArray();
    if (!sound.isEmpty()) {
        textRight = MediaPlayer2->Left() - 120 * s;
        MediaPlayer2->setEnabled(true);
        setShown(CoverLabel, false);
        MediaPlayer2->setFileName(QuestionSoundPath(q));
        MediaPlayer2->Stop();
        MediaPlayer2->setShowDisplay(false);
        MediaPlayer2->setShowStatusBar(false);
        MediaPlayer2->setVisible(true);
    } else {
        MediaPlayer2->Stop();
        MediaPlayer2->setEnabled(false);
        MediaPlayer2->setVisible(false);
    }
    MainText->setLeft(textLeft);
    MainText->setWidth(std::max(0.0, textRight - textLeft));
    // The sound label is fitted into the space from 120 twips under the band's top down to the
    // player, and centred in it.
    if (!sound.isEmpty()) {
        const double bandTop = Shape1->Top();
        thisqlabel->setWidth(MediaPlayer2->Width());
        thisqlabel->setFontSize(FitFontToBox(thisqlabel->Caption(), MediaPlayer2->Width() - 60 * s,
                                             MediaPlayer2->Top() - bandTop - 120 * s, 8 * s, 0));
        thisqlabel->setAutoSize(true);
        thisqlabel->setWidth(MediaPlayer2->Width());
        thisqlabel->setLeft(MainText->Left() + MainText->Width() + 120 * s);
        const double roomTop = bandTop + 120 * s;
        thisqlabel->setTop(roomTop + (MediaPlayer2->Top() - roomTop - thisqlabel->Height()) / 2);
        setShown(thisqlabel, true);
    } else {
        setShown(thisqlabel, false);
    }

    // Feedback shows again only for rows clicked before. Clicks are stored by row, and they stay
    // right because the order is drawn only in Form_Load.
    for (int i = 0; i < n; ++i) {
        setShown(Label2(i), true);
        setShown(Label2Shape(i), true);
        setShown(Command1(i), true);
        setShown(Label5Shape(i), true);
        const bool clicked = q - 1 < int(AnswerClicked.size()) && AnswerClicked[size_t(q - 1)][size_t(i)];
        setShown(Label5(i), clicked);
    }

    // Question text: the centred label while it fits at 16 points or more,
    // else the scrolling box.
    const int size = FitFontToBox(QuestionText(q), MainText->Width() - 480 * s, MainText->Height(), 22 * s, 0);
    if (size < 16 * s) {
        MainText->setVisible(true);
        setShown(maintextlabel, false);
    } else {
        MainText->setVisible(false);
        maintextlabel->setFontSize(size);
        maintextlabel->setWordWrap(true);
        maintextlabel->setAutoSize(true);
        maintextlabel->setWidth(MainText->Width() - 360 * s);
        maintextlabel->setLeft(MainText->Left() + 180 * s);
        maintextlabel->setTop(MainText->Top() + (MainText->Height() - maintextlabel->Height()) / 2);
        setShown(maintextlabel, true);
    }
}

// The question is laid out again from scratch; the other labels only regain their auto-size and
// the bands and rule their full width.
void frmMultiOutput::OnRelayout() {
    ShowQuestion();
    // Lines of a field are fitted again in the bands of this size: scaling
    // what design size found would show no more of them at full screen.
    if (HoldsLineBreak(Label7->Caption())) fitInstruction(Label7->Caption());
    if (HoldsLineBreak(Label6->Caption())) fitQuizTitle(Label6->Caption());
    Label4->setAutoSize(true);
    placeArrows();
    Label7->setAutoSize(true);
    Recorder->statuslabel->setAutoSize(true);
    Label8->setAutoSize(true);
    for (int i = 0; i < 2; ++i) BGShape(i)->Move(0, BGShape(i)->Top(), Width());
    Line1->setEnds(0, Line1->Y1(), Width(), Line1->Y2());
}

// Out-of-range questions or rows are ignored. The row is mapped to its answer; the solved flag
// goes through Score.answer and is stored back. The row's feedback stays shown from then on.
void frmMultiOutput::AnswerClick(int i) {
    const int q = CurrentQuestion;
    if (q < 1 || q > QuestionCount() || i < 0 || i >= AnswerCount(q)) return;
    const std::vector<int>& order = AnswerOrder[size_t(q - 1)];
    const int answer = i < int(order.size()) ? order[size_t(i)] : i;
    bool solved = QuestionSolved[size_t(q - 1)];
    Score.answer(IsRightAnswer(q, answer), solved);
    QuestionSolved[size_t(q - 1)] = solved;
    AnswerClicked[size_t(q - 1)][size_t(i)] = true;
    setShown(Label5(i), true);
    Label9->setCaption(Score.text());
}

void frmMultiOutput::PreviousQuestion() {
    if (CurrentQuestion <= 1) return;
    --CurrentQuestion;
    showCounter();
    ShowQuestion();
}

void frmMultiOutput::NextQuestion() {
    if (CurrentQuestion >= QuestionCount()) return;
    ++CurrentQuestion;
    showCounter();
    ShowQuestion();
}

// Clears every click and solved record and the score, then restarts the activity without drawing
// new answer orders.
void frmMultiOutput::Restart() {
    for (auto& row : AnswerClicked) std::fill(row.begin(), row.end(), false);
    std::fill(QuestionSolved.begin(), QuestionSolved.end(), false);
    Score.reset();
    StopMedia();
    RestartActivity();
}

void frmMultiOutput::OpenWorksheet() {
    StopMedia();
    WorksheetAudience = "pupil";
    if (!Forms::hasType(QStringLiteral("frmMChWS"))) return;
    // Showing the worksheet form may run other events before it returns; focus comes back only if
    // this window still exists.
    QPointer<frmMultiOutput> self(this);
    if (Form* ws = Forms::get(QStringLiteral("frmMChWS"))) {
        if (ws->isLoaded()) ws->Show(1);
    }
    if (self) self->SetFocus();
}

void frmMultiOutput::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
    if (MediaPlayer2) MediaPlayer2->Stop();
}

void frmMultiOutput::CloseExercise() {
    // closing_ is set before Unload so Form_QueryUnload does not call afterClose as well; when the
    // unload is refused, the flag is cleared again.
    closing_ = true;
    StopMedia();
    if (!Unload(1)) {
        closing_ = false;
        return;
    }
    afterClose();
}

void frmMultiOutput::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)cancel;
    // The close box is Close; the window position is not saved.
    if (unloadMode == 0 && !closing_) {
        closing_ = true;
        StopMedia();
        afterClose();
    }
}

void frmMultiOutput::afterClose() {
    ClearMultiChoiceModel();
    // A special edition clears the file name and goes back to its front page instead of ending the
    // program.
    if (IsSpecialEdition()) {
        OpenedFileName.clear();
        if (Form* page = Forms::get(QStringLiteral("frmSpecialFront"))) {
            if (page->isLoaded()) page->Show();
        }
        return;
    }
    if (EndProgramHook) EndProgramHook();
    else EndProgram(0);
}

void frmMultiOutput::Form_KeyDown(int& keyCode, int shift) {
    // Only unmodified arrows move between questions; the key is then zeroed so no control acts on
    // it too.
    if (shift != 0) return;
    if (keyCode == vbKeyLeft) {
        PreviousQuestion();
        keyCode = 0;
    } else if (keyCode == vbKeyRight) {
        NextQuestion();
        keyCode = 0;
    }
}

void frmMultiOutput::Form_KeyPress(int& keyAscii) {
    // The letters pick the answers as their buttons do.
    int c = keyAscii;
    if (c >= 'A' && c <= 'J') c += 'a' - 'A';
    if (c < 'a' || c > 'j') return;
    const int i = c - 'a';
    if (Command1(i) && Command1(i)->Visible()) {
        AnswerClick(i);
        Command1(i)->SetFocus();
    }
    keyAscii = 0;
}
