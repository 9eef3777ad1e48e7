/*
 * Runs a picture-reveal quiz for one or two players. A picture lies under a 4 by 4 grid of tiles,
 * up to 16 answer texts are listed beside it, and reveal::Game keeps points, scores, turns and
 * phase. Timer1 steps a highlight over the tiles until game_ reports the hop stopped, which
 * RevealClick asks for. Timer2 then opens a tile and starts Timer3, which turns the clock hand and
 * lowers the points. AnswerClick and timed-out clock ticks pass game_'s outcomes to afterFailure
 * and endPicture, which offer Next or end the game. NextClick draws an unused picture and a fresh
 * list; Timer4 clears the spare pictures soon after.
 */
#include "actiongames/frmPicReveal.h"
#include "actiongames/ActionPictures.h"
#include "boardgames/BoardDeal.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/ActivityFrameRules.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>

using basic::CInt;

namespace {
const QColor RevealFormColour = LongToColor(0x016ADE);   // dark orange; a lit tile
const QColor RevealBandColour = LongToColor(0x0682FD);   // orange; a tile at rest
const QColor RevealWhite = LongToColor(0xFFFFFF);
const QColor RevealRowBack = LongToColor(0xC0FFFF);
const QColor RevealRowText = LongToColor(0x404040);
const QColor RevealRowBorder = LongToColor(0xF98C92);
const QColor RevealPointsBack = LongToColor(0xF96F76);
const QColor RevealOnePlayerBack = LongToColor(0xC000);
const QColor RevealTwoPlayersBack = LongToColor(0x4000);
// Form_Load places the list rows using these constants, the band's top and height, and the answer
// count.
constexpr double RevealListLeft = 6240, RevealListWidth = 4815;
constexpr double RevealBandTop = 1200, RevealBandHeight = 6135;
// The clock: face, hand (tip above the centre) and centre dot.
constexpr double RevealClockLeft = 2280, RevealClockTop = 480, RevealClockSize = 615;
// The hand is a vertical line at RevealHandX from its tip at 570 down to the pivot at 780. Timer3
// moves the tip end, and stopClock puts the tip straight above the pivot again.
constexpr double RevealHandX = 2580, RevealHandTip = 570, RevealHandCentre = 780;
} // namespace

frmPicReveal::frmPicReveal() : ActivityForm("frmPicReveal") {
    setCaption("Pic Reveal");
    // Every control is built at a fixed position on a 12000 by 8714 form. Form_Load hides or moves
    // what the item counts require.
    Move(0, 0, 12000, 8714);
    setBackColor(RevealFormColour);
    SteppedLayout = true;
    TimedGame = true;
    RestartNoticeText = 478;

    Shape2 = kit::MakeShape(this, "Shape2", 0, 0, RevealBandTop, 12000, RevealBandHeight,
                            {.backStyle = 1, .back = RevealBandColour, .borderStyle = 0});
    Label12 = kit::MakeLabel(this, "Label12", -1, 960, 1440, 4575, 4575, {.back = RevealWhite, .backStyle = 1});
    Label3 = kit::MakeLabel(this, "Label3", -1, 1080, 1560, 4335, 4335, {.back = RevealWhite, .backStyle = 1});
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    for (int i = 0; i < 3; ++i) {
        auto* spare = new Image(this, "SparePicture", i);
        spare->setStretch(true);
        spare->setVisible(false);
        SparePictures.add(spare);
    }
    // The main picture and the three spares share one rectangle, 150 inside Label12 on each side.
    // Label12 at 960, 1440 and 4575 square gives 1110, 1590 and 4275 square.
    for (Image* i : {Image1, SparePictures(0), SparePictures(1), SparePictures(2)})
        i->Move(Label12->Left() + 150, Label12->Top() + 150, Label12->Width() - 300, Label12->Height() - 300);

    // The tiles: a white square, the coloured tile inside it, a clear top.
    for (int t = 0; t < reveal::TileCount; ++t) {
        // Tile t sits at row t / 4 and column t % 4. For example, tile 6 is row 1, column 2, with
        // its clear top at 3360, 2760.
        const int row = t / 4, column = t % 4;
        Label1.add(kit::MakeLabel(this, "Label1", t, 1200 + 1080 * column, 1680 + 1080 * row, 855, 855,
                                  {.backStyle = 0, .borderStyle = 0}));
    }
    for (int t = 0; t < reveal::TileCount; ++t) {
        const int row = t / 4, column = t % 4;
        // The white square for tile t is Label1(16 + t). It is 240 larger than the clear top and
        // starts 120 above and to the left of it, so the other tile loops index squares as t + 16.
        Label1.add(kit::MakeLabel(this, "Label1", 16 + t, 1080 + 1080 * column, 1560 + 1080 * row, 1095, 1095,
                                  {.back = RevealWhite, .backStyle = 1}));
    }
    for (int t = 0; t < reveal::TileCount; ++t) {
        Label* square = Label1(16 + t);
        // The coloured tile sits 15 inside its white square. Its back colour is what Timer1 and
        // coverAll switch.
        Shape* s = kit::MakeShape(this, "ShapeLabel1", t, square->Left() + 15, square->Top() + 15,
                                  square->Width() - 30, square->Height() - 30,
                                  {.backStyle = 1, .back = RevealBandColour, .borderStyle = 1});
        s->setBorderColor(RevealWhite);
        s->setBorderWidth(4);
        ShapeLabel1.add(s);
    }
    // The clear tops are raised over the squares and coloured tiles made after them.
    for (int t = 0; t < reveal::TileCount; ++t) Label1(t)->ZOrder(0);

    // The answer list: frames, numbers, texts and their click covers.
    for (int i = 0; i < 16; ++i) {
        // These positions are for the constructor only; Form_Load re-places each row from the
        // answer count.
        Shape* frame = kit::MakeShape(this, "Shape1", i, RevealListLeft, 1425 + 360 * i, RevealListWidth, 360,
                                      {.backStyle = 1, .back = RevealRowBack, .borderStyle = 1});
        frame->setBorderColor(RevealBandColour);
        frame->setBorderWidth(2);
        Shape1.add(frame);
        Label7.add(kit::MakeLabel(this, "Label7", i, RevealListLeft, 1440 + 360 * i, 480, 330,
                                  {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 12, .bold = true,
                                   .fore = RevealWhite, .align = 2, .backStyle = 0}));
        Label* text = kit::MakeLabel(this, "Label2", i, RevealListLeft + 540, 1440 + 360 * i, 4155, 330,
                                     {.font = "Arial", .size = 12, .bold = true, .fore = RevealRowText,
                                      .backStyle = 0});
        text->setWordWrap(true);
        Label2.add(text);
        // The cover spans the whole row and passes clicks on only while the row's text is enabled.
        // AnswerClick checks the same thing for direct clicks on the text.
        CoverLabel2.add(kit::MakeLabel(this, "CoverLabel2", i, RevealListLeft, 1425 + 360 * i, RevealListWidth, 360,
                                       {.caption = QByteArray(), .backStyle = 0}));
        Label2(i)->Click = [this, i] { AnswerClick(i); };
        CoverLabel2(i)->Click = [this, i] {
            if (Label2(i)->Enabled()) AnswerClick(i);
        };
    }

    // The top strip: points, clock, the players' scores and icons.
    Label5 = kit::MakeLabel(this, "Label5", -1, 840, 360, 1215, 615,
                            {.caption = "1000", .font = "Arial", .size = 24, .bold = true, .fore = RevealWhite,
                             .back = RevealPointsBack, .align = 2, .backStyle = 1});
    Shape3.add(kit::MakeShape(this, "Shape3", 0, RevealClockLeft, RevealClockTop, RevealClockSize, RevealClockSize,
                              {.backStyle = 0, .borderStyle = 1, .visible = false}));
    Shape3(0)->setShape(3);
    Shape3(0)->setBorderColor(LongToColor(0xC0E0FF));
    Shape3(0)->setBorderWidth(3);
    Line1 = new ::Line(this, "Line1");
    Line1->setEnds(RevealHandX, RevealHandTip, RevealHandX, RevealHandCentre);
    Line1->setBorderColor(RevealWhite);
    Line1->setBorderWidth(3);
    Line1->setVisible(false);
    // The dot is 135 wide from RevealHandX - 67, so its middle falls on the hand's pivot.
    Shape3.add(kit::MakeShape(this, "Shape3", 1, RevealHandX - 67, RevealHandCentre - 67, 135, 135,
                              {.backStyle = 1, .back = RevealWhite, .borderStyle = 0, .visible = false}));
    Shape3(1)->setShape(3);
    Label11 = kit::MakeLabel(this, "Label11", -1, 3000, 600, 3900, 375,
                             {.font = "Arial", .size = 11, .bold = true, .fore = RevealWhite, .align = 1,
                              .backStyle = 0, .visible = false});
    // Each player gets an icon, a number label and a score label, set 540 apart. All stay hidden
    // until ChoosePlayers decides which show.
    for (int p = 0; p < 2; ++p) {
        auto* icon = new Image(this, "Image5", p);
        icon->setStretch(true);
        icon->Move(6960, 120 + 540 * p, 480, 480);
        icon->setPicture(actionpictures::Player(p));
        icon->setVisible(false);
        Image5.add(icon);
        Label9.add(kit::MakeLabel(this, "Label9", p, 7560, 165 + 540 * p, 480, 390,
                                  {.caption = QByteArray::number(p + 1) + ":", .font = "Arial", .size = 16,
                                   .bold = true, .fore = RevealWhite, .backStyle = 0, .visible = false}));
        Label6.add(kit::MakeLabel(this, "Label6", p, 8040, 120 + 540 * p, 1455, 480,
                                  {.caption = "00000", .font = "Arial", .size = 20, .bold = true,
                                   .fore = RevealWhite, .back = RevealTwoPlayersBack, .align = 2, .backStyle = 1,
                                   .visible = false}));
    }
    // darklabel is never shown. colourTurn reads its back colour for the player who is waiting.
    darklabel = kit::MakeLabel(this, "darklabel", -1, 0, 0, 100, 100,
                               {.back = RevealBandColour, .backStyle = 1, .visible = false});

    // Under the picture: the players' choice and Start, then Reveal, then
    // the right answer and Next.
    Option1 = new OptionButton(this, "Option1");
    Option1->Move(960, 6240, 2535, 375);
    Option2 = new OptionButton(this, "Option2");
    Option2->Move(960, 6720, 2535, 375);
    for (OptionButton* o : {Option1, Option2}) {
        o->setBackColor(RevealBandColour);
        o->setFontBold(true);
        o->setFontSize(12);
    }
    // These labels stand beside the option buttons, so clicking a caption also selects its button.
    Option1Label = kit::MakeLabel(this, "Option1Label", -1, 960, 6240, 2295, 375,
                                  {.font = "Arial", .size = 12, .bold = true, .fore = RevealWhite, .backStyle = 0});
    Option2Label = kit::MakeLabel(this, "Option2Label", -1, 960, 6720, 2295, 375,
                                  {.font = "Arial", .size = 12, .bold = true, .fore = RevealWhite, .backStyle = 0});
    auto button = [this](const char* name, double l, double t, double w, double h, const QByteArray& c) {
        auto* b = new CommandButton(this, name);
        b->Move(l, t, w, h);
        b->setCaption(c);
        b->setFontName(QStringLiteral("Arial"));
        b->setFontBold(true);
        return b;
    };
    // Start and Next share the same left edge and are never visible together.
    Command5 = button("Command5", 3720, 6360, 1815, 615, "Start");
    Command1 = button("Command1", 2040, 6360, 2415, 735, "Reveal");
    Command4 = button("Command4", 3720, 6600, 1815, 495, "Next");
    for (CommandButton* b : {Command5, Command1}) b->setFontSize(14);
    for (CommandButton* b : {Command5, Command1, Command4}) b->setVisible(false);
    Label8 = kit::MakeLabel(this, "Label8", -1, 960, 6120, 4575, 435,
                            {.font = "Arial", .size = 16, .bold = true, .fore = RevealWhite, .align = 2,
                             .backStyle = 0, .visible = false});
    Label8->setWordWrap(true);

    // Below the band: the list's buttons, Restart and Return; in the top
    // corner the picture count, help and resize.
    cmdlessvis = button("cmdlessvis", 6255, 7560, 375, 375, "-");
    cmdmorevis = button("cmdmorevis", 6690, 7560, 375, 375, "+");
    // The hide and show images share one place. HideList and ShowList keep exactly one of them
    // visible.
    HideStuffImage = new Image(this, "HideStuffImage");
    HideStuffImage->Move(7320, 7560, 375, 375);
    HideStuffImage->setPicture(exercisepictures::HideAnswers());
    ShowStuffImage = new Image(this, "ShowStuffImage");
    ShowStuffImage->Move(7320, 7560, 375, 375);
    ShowStuffImage->setPicture(exercisepictures::ShowAnswers());
    ShowStuffImage->setVisible(false);
    Command2 = button("Command2", 8760, 7560, 1335, 495, "Restart");
    Command3 = button("Command3", 10200, 7560, 1335, 495, "Return");
    cmdless = button("cmdless", 9840, 180, 375, 375, "-");
    cmdmore = button("cmdmore", 10275, 180, 375, 375, "+");
    Label13 = kit::MakeLabel(this, "Label13", -1, 9840, 660, 1095, 375,
                             {.font = "Arial", .size = 14, .bold = true, .fore = RevealWhite, .backStyle = 0});
    HelpPic = new Image(this, "HelpPic");
    HelpPic->Move(11280, 180, 375, 375);
    ResizePic = new Image(this, "ResizePic");
    ResizePic->Move(11280, 660, 375, 375);
    for (Image* i : {HelpPic, ResizePic, HideStuffImage, ShowStuffImage}) i->setStretch(true);
    HelpPic->setPicture(exercisepictures::Help());
    ResizePic->setPicture(exercisepictures::Resize());

    Timer1 = new Timer(this, "Timer1");
    Timer1->setInterval(400);
    Timer2 = new Timer(this, "Timer2");
    Timer2->setInterval(500);
    Timer3 = new Timer(this, "Timer3");
    Timer3->setInterval(500);
    Timer4 = new Timer(this, "Timer4");
    Timer4->setInterval(50);
    // All four timers start stopped. StartClick, NextClick and the timers themselves start one
    // another in turn.
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4}) t->setEnabled(false);
    Timer1->TimerEvent = [this] { Timer1_Timer(); };
    Timer2->TimerEvent = [this] { Timer2_Timer(); };
    Timer3->TimerEvent = [this] { Timer3_Timer(); };
    Timer4->TimerEvent = [this] { Timer4_Timer(); };

    attachHelpPic(HelpPic);
    HelpPic->Click = [this] { HelpClick(); };
    attachResizePic(ResizePic);
    attachRestartButton(Command2);
    attachReturnButton(Command3);
    Command3->Click = [this] { ReturnClick(); };
    attachCaptionButton(Command1, 295);
    attachCaptionButton(Command4, 167);
    attachCaptionButton(Command5, 122);
    // The top-corner buttons change PictureRevealCount, which Form_Load reads for the number of
    // pictures in a game.
    attachItemButtons(cmdless, cmdmore, ItemStep::ByEight, 16, nullptr, &PictureRevealCount);
    HelpText = -130;
    setFrontRule(FrontRule::Fixed, "frmPicFront");

    Option1->Click = [this] { ChoosePlayers(1); };
    Option2->Click = [this] { ChoosePlayers(2); };
    Option1Label->Click = [this] {
        // Clicking a caption label sets its option button first, so the choice and the button
        // agree.
        Option1->setValue(true);
        ChoosePlayers(1);
    };
    Option2Label->Click = [this] {
        Option2->setValue(true);
        ChoosePlayers(2);
    };
    Command5->Click = [this] { StartClick(); };
    Command1->Click = [this] { RevealClick(); };
    Command4->Click = [this] { NextClick(); };
    cmdlessvis->Click = [this] { changeAnswers(false); };
    cmdmorevis->Click = [this] { changeAnswers(true); };
    HideStuffImage->Click = [this] { HideList(); };
    ShowStuffImage->Click = [this] { ShowList(); };
}

std::vector<Timer*> frmPicReveal::GameTimers() const { return {Timer1, Timer2, Timer3, Timer4}; }

QByteArray frmPicReveal::rightAnswer() const {
    // Empty when CurrentPicture is outside AnswerItems.
    return CurrentPicture >= 0 && CurrentPicture < int(AnswerItems.size()) ? AnswerItems[size_t(CurrentPicture)]
                                                                           : QByteArray();
}

void frmPicReveal::Form_Load() {
    // The answer count must lie between 1 and 16 and not exceed ItemCount; otherwise the activity
    // is declined before any layout.
    AnswerCount = ItemsInPlay;
    if (AnswerCount < 1 || AnswerCount > 16 || AnswerCount > ItemCount) {
        DeclineActivity("fewer pairs than answers to list");
        return;
    }
    // An unset or out-of-range reveal count falls back to every item. For example, 0 with 12 items
    // gives 12 pictures.
    PictureCount = PictureRevealCount >= 1 && PictureRevealCount <= ItemCount ? PictureRevealCount : ItemCount;
    // PictureUsed has ItemCount + 1 entries, but NextClick passes only the first ItemCount to the
    // draw.
    PictureUsed.assign(size_t(ItemCount) + 1, false);
    FrameLoadStart(294);
    if (ItemCount <= 16) Label13->setLeft(cmdless->Left());
    const bool answerButtons = frame::ByOneButtonsShown(ItemCount);
    cmdlessvis->setVisible(answerButtons);
    cmdmorevis->setVisible(answerButtons);
    Label13->setCaption("1/" + QByteArray::number(PictureCount));
    Label11->setCaption(LabelText(277));
    Option1->setCaption(LabelText(296));
    Option2->setCaption(LabelText(297));

    // Only the round buttons show; their captions stand in labels beside them.
    for (auto [b, l] : {std::pair{Option1, Option1Label}, std::pair{Option2, Option2Label}}) {
        // The label gets the button's width minus 240 before the button is narrowed. For example,
        // a 2535 button leaves a 2295 label placed 240 to its right.
        l->setWidth(b->Width() - 240);
        b->setWidth(210);
        l->setLeft(b->Left() + 240);
        l->setCaption(b->Caption());
        l->setFontSize(FitFontToBox(l->Caption(), l->Width(), b->Height(), b->FontSize(), 1));
        l->setWordWrap(true);
        l->setAutoSize(true);
        l->setTop(b->Top() + (b->Height() - l->Height()) / 2);
    }

    // The list, and a picture among its pairs chosen by index.
    basic::Random::randomize();
    // The list is drawn first, and the picture is then drawn from among the listed pairs, so the
    // right answer is always on the list.
    List = reveal::DrawAnswerList(ItemCount, AnswerCount);
    CurrentPicture = reveal::DrawListedPicture(List);
    PictureUsed[size_t(CurrentPicture)] = true;
    game_ = reveal::Game(PictureCount, rightAnswer());
    // Row j reads AnswerItems at List.items[List.shown[j]]: shown orders the rows and items maps
    // them to item numbers.
    for (int j = 0; j < AnswerCount; ++j)
        Label2(j)->setCaption(AnswerItems[size_t(List.items[size_t(List.shown[size_t(j)])])]);
    showPicture();
    showPoints();
    // Rows past the answer count are hidden for the whole game.
    for (int i = AnswerCount; i < 16; ++i) {
        for (Control* c : std::initializer_list<Control*>{Label2(i), Label7(i), Shape1(i), CoverLabel2(i)})
            c->setVisible(false);
    }

    // Rows Int(listHeight / n / 15) x 15 high, overlapping by 15 twips.
    const double top0 = Shape2->Top() + 225;
    // With 8 answers the list height is 6135 - 480 + 120 = 5775.
    const double listHeight = Shape2->Height() - 480 + 15 * AnswerCount;
    const double rowHeight = reveal::RowHeight(listHeight, AnswerCount);
    for (int i = 0; i < AnswerCount; ++i) {
        Shape* f = Shape1(i);
        const double numberWidth = Label7(i)->Width();
        // Rows step by rowHeight - 15, so neighbouring frames share a border line. Each frame
        // starts 60 to the right of the number label.
        f->Move(RevealListLeft + numberWidth + 60, top0 + i * (rowHeight - 15), RevealListWidth - (numberWidth + 60),
                rowHeight);
        Label7(i)->Move(RevealListLeft, f->Top() + 15);
        // AnswerTextWidth is the same for every row, since all frames have the same width. fitRow
        // reads it back later.
        AnswerTextWidth = f->Width() - 660;
        Label2(i)->Move(RevealListLeft + 540, f->Top(), AnswerTextWidth);
        CoverLabel2(i)->Move(f->Left(), f->Top(), f->Width(), f->Height());
        // The cover is raised over the row so it catches clicks on any part of it.
        CoverLabel2(i)->ZOrder(0);
    }
    LayoutScale = 1;
    fillRows(false);
    Shape* last = Shape1(AnswerCount - 1);
    // Next's bottom sits 15 above the bottom of the last row, and Label8 fills the space above
    // Next with a gap of 30.
    Command4->setTop(last->Top() + last->Height() - (Command4->Height() + 15));
    Label8->setHeight(Command4->Top() - Label8->Top() - 30);
    // The band is stretched to the form's width and sent behind the other controls.
    Shape2->Move(0, Shape2->Top(), Width());
    Shape2->ZOrder(1);
    FrameLoadEnd(false);
}

void frmPicReveal::showPicture() {
    // The picture is hidden while it loads.
    Image1->setVisible(false);
    const QByteArray path = CurrentPicture >= 0 && CurrentPicture < int(PicturePaths.size())
                                ? PicturePaths[size_t(CurrentPicture)]
                                : QByteArray();
    kit::LoadCellPicture(Image1, path);
    Image1->setVisible(true);
}

void frmPicReveal::fitRow(int i, bool fullHeight) {
    const double s = LayoutScale;
    Shape* f = Shape1(i);
    Label* l = Label2(i);
    // The text width and start size are scaled by LayoutScale and rounded with CInt. The start
    // size comes from reveal::AnswerStartSize for the answer count.
    const double width = CInt(AnswerTextWidth * s);
    l->setAutoSize(true);
    l->setWordWrap(true);
    l->setWidth(width);
    // Without full height, the text has 45 × s less room. It then sits 15 × s above centre, and
    // the number sits 15 × s below the frame top.
    const double height = fullHeight ? f->Height() : f->Height() - 45 * s;
    l->setFontSize(FitFontToBox(l->Caption(), width, CInt(height), CInt(s * reveal::AnswerStartSize(AnswerCount)), 1));
    // The width is set again after fitting, because an auto-sized label can change width when its
    // font changes.
    l->setWidth(width);
    Label* n = Label7(i);
    n->setAutoSize(true);
    if (fullHeight) {
        l->setTop(f->Top() + (f->Height() - l->Height()) / 2);
        n->setTop(f->Top() + (f->Height() - n->Height()) / 2);
    } else {
        l->setTop(f->Top() + (f->Height() - l->Height()) / 2 - 15 * s);
        n->setTop(f->Top() + 15 * s);
    }
    // The fitted size is written into the tag, so the layout keeps what fitting chose.
    l->Tag = SetTagFontSize(l->Tag, l->FontSize());
}

void frmPicReveal::fillRows(bool fullHeight) {
    for (int i = 0; i < AnswerCount; ++i) fitRow(i, fullHeight);
}

void frmPicReveal::showRow(int i, bool shown) {
    for (Control* c : std::initializer_list<Control*>{Label2(i), CoverLabel2(i), Label7(i), Shape1(i)})
        c->setVisible(shown);
}

void frmPicReveal::coverAll(bool covered) {
    for (int t = 0; t < reveal::TileCount; ++t) {
        // Covering resets every tile to the resting colour, clearing any highlight Timer1 left.
        // Uncovering leaves the fills as they are.
        if (covered) ShapeLabel1(t)->setBackColor(RevealBandColour);
        Label1(t)->setVisible(covered);
        ShapeLabel1(t)->setVisible(covered);
        Label1(t + 16)->setVisible(covered);
    }
}

void frmPicReveal::hideTile(int t) {
    // A tile number out of range, such as a negative one from openTick, hides nothing.
    if (t < 0 || t >= reveal::TileCount) return;
    Label1(t)->setVisible(false);
    ShapeLabel1(t)->setVisible(false);
    Label1(t + 16)->setVisible(false);
}

// Points are shown with reveal::Digits at width 4 and scores at width 5.
void frmPicReveal::showPoints() { Label5->setCaption(reveal::Digits(game_.points(), 4)); }

void frmPicReveal::showScore(int p) { Label6(p)->setCaption(reveal::Digits(game_.score(p), 5)); }

void frmPicReveal::colourTurn() {
    // With one player the colours never change.
    if (game_.players() != 2) return;
    for (int p = 0; p < 2; ++p) {
        const QColor c = p == game_.currentPlayer() ? RevealWhite : darklabel->BackColor();
        Label6(p)->setForeColor(c);
        Label9(p)->setForeColor(c);
    }
}

void frmPicReveal::ChoosePlayers(int n) {
    // Ignored once the option buttons are hidden, so the choice is locked after Start.
    if (!Option1->Visible()) return;
    game_.choosePlayers(n);
    Command5->setVisible(true);
    if (n == 1) {
        // With one player, player 0's score moves to where player 1's score sits, and the tag is
        // updated to match. Every other player control is hidden.
        Label6(0)->Move(Label6(1)->Left(), Label6(1)->Top());
        Label6(0)->Tag = SetTagLeftTop(Label6(0)->Tag, Label6(0)->Left(), Label6(0)->Top());
        Label6(0)->setBackColor(RevealOnePlayerBack);
        Label6(0)->setVisible(true);
        for (Control* c : std::initializer_list<Control*>{Label6(1), Label9(0), Label9(1), Image5(0), Image5(1)})
            c->setVisible(false);
        return;
    }
    // With two players, player 0's score sits just right of its number label, 45 × s higher.
    Label6(0)->Move(Label9(0)->Left() + Label9(0)->Width(), Label9(0)->Top() - 45 * LayoutScale);
    Label6(0)->Tag = SetTagLeftTop(Label6(0)->Tag, Label6(0)->Left(), Label6(0)->Top());
    for (int p = 0; p < 2; ++p) {
        Label6(p)->setBackColor(RevealTwoPlayersBack);
        for (Control* c : std::initializer_list<Control*>{Label6(p), Label9(p), Image5(p)}) c->setVisible(true);
    }
}

void frmPicReveal::StartClick() {
    // If game_ refuses to start, nothing on screen changes.
    if (!game_.start()) return;
    colourTurn();
    for (Control* c : std::initializer_list<Control*>{Option1, Option2, Option1Label, Option2Label, Command5})
        c->setVisible(false);
    Timer1->setEnabled(true);
}

void frmPicReveal::Timer1_Timer() {
    if (PausedWhileMinimised()) return;
    const reveal::Game::Hop h = game_.highlightTick();
    // A value of -1 for unlit or lit means no tile changes on this tick.
    if (h.unlit >= 0) ShapeLabel1(h.unlit)->setBackColor(RevealBandColour);
    // When the hop stops, Reveal is hidden and Timer2 opens a tile on its next tick.
    if (h.stopped) {
        Timer1->setEnabled(false);
        Command1->setVisible(false);
        Timer2->setEnabled(true);
        return;
    }
    // Reveal appears on the first tick that keeps the highlight moving.
    if (!Command1->Visible()) Command1->setVisible(true);
    if (h.lit >= 0) ShapeLabel1(h.lit)->setBackColor(RevealFormColour);
}

void frmPicReveal::RevealClick() {
    if (!Command1->Visible()) return;
    game_.requestReveal();
}

void frmPicReveal::Timer2_Timer() {
    if (PausedWhileMinimised()) return;
    // Timer2 fires once per tile. It opens the tile game_ chooses, then shows the clock and starts
    // it.
    Timer2->setEnabled(false);
    hideTile(game_.openTick());
    Timer3->setEnabled(true);
    for (Control* c : std::initializer_list<Control*>{Label11, Shape3(0), Shape3(1), Line1}) c->setVisible(true);
}

void frmPicReveal::stopClock() {
    Timer3->setEnabled(false);
    for (Control* c : std::initializer_list<Control*>{Label11, Shape3(0), Shape3(1), Line1}) c->setVisible(false);
    const double s = LayoutScale;
    // The tip goes back to PointerLength × s straight above the pivot. The new ends are stored in
    // the tag.
    Line1->setEnds(Line1->X2(), Line1->Y2() - PointerLength * s, Line1->X2(), Line1->Y2());
    Line1->Tag = SetTagLineEnds(Line1->Tag, Line1->X1(), Line1->X2(), Line1->Y1(), Line1->Y2());
}

void frmPicReveal::Timer3_Timer() {
    if (PausedWhileMinimised()) return;
    const reveal::Game::Outcome o = game_.clockTick();
    // A None outcome only stops Timer3. The clock stays visible and stopClock is not called.
    if (o.kind == reveal::Game::Outcome::Kind::None) {
        Timer3->setEnabled(false);
        return;
    }
    const reveal::HandMove m = reveal::HandStep(o.step);
    const double d = PointerLength * LayoutScale;
    // The tip moves by the step's offsets times the scaled pointer length while the pivot end
    // stays put.
    Line1->setEnds(Line1->X1() + m.dx * d, Line1->Y1() + m.dy * d, Line1->X2(), Line1->Y2());
    Line1->Tag = SetTagLineEnds(Line1->Tag, Line1->X1(), Line1->X2(), Line1->Y1(), Line1->Y2());
    // An ordinary step only updates the points. Any other outcome stops the clock and is handled
    // like a wrong answer.
    if (o.kind == reveal::Game::Outcome::Kind::Step) {
        showPoints();
        return;
    }
    stopClock();
    afterFailure(o);
}

void frmPicReveal::AnswerClick(int i) {
    // Clicks count only on an enabled row in range and while game_ accepts answers.
    if (i < 0 || i >= AnswerCount || !Label2(i)->Enabled() || !game_.answersCount()) return;
    // Answers are also ignored while players are being chosen, while Timer1 or Timer2 runs, and
    // while Next is shown.
    if (Option1->Visible() || Timer1->Enabled() || Timer2->Enabled() || Command4->Visible()) return;
    // The clock stops before the answer is judged, so no Timer3 tick can change the points
    // meanwhile.
    stopClock();
    const reveal::Game::Outcome o = game_.answer(Label2(i)->Caption());
    // A right answer is repeated in Label8 with its font fitted from 16 × s. The picture is
    // uncovered and the current player's score refreshed.
    if (o.kind == reveal::Game::Outcome::Kind::Right) {
        const double s = LayoutScale;
        Label8->setCaption(Label2(i)->Caption());
        Label8->setFontBold(true);
        Label8->setFontSize(FitFontToBox(Label8->Caption(), Label8->Width(), Label8->Height(), 16 * s, 1));
        Label8->Tag = SetTagFontSize(Label8->Tag, Label8->FontSize());
        Label8->setVisible(true);
        coverAll(false);
        showScore(game_.currentPlayer());
        endPicture(o);
        return;
    }
    // A wrong answer's row is disabled and hidden. ShowList keeps it hidden because it shows only
    // enabled rows.
    Label2(i)->setEnabled(false);
    showRow(i, false);
    afterFailure(o);
}

void frmPicReveal::afterFailure(const reveal::Game::Outcome& o) {
    showPoints();
    if (o.turnPassed) colourTurn();
    // When game_ allows another try, the highlight starts again and the picture stays covered.
    if (o.again) {
        Timer1->setEnabled(true);
        return;
    }
    coverAll(false);
    const QByteArray right = rightAnswer();
    // Rows are compared by caption, so any row whose text equals the right answer stays shown.
    for (int i = 0; i < AnswerCount; ++i)
        if (Label2(i)->Caption() != right) showRow(i, false);
    showScore(game_.currentPlayer());
    endPicture(o);
}

void frmPicReveal::endPicture(const reveal::Game::Outcome& o) {
    // When the game goes on, Next is offered. Otherwise Reveal and Next are hidden and a message
    // box shows.
    if (!o.gameOver) {
        Command4->setVisible(true);
        return;
    }
    Command4->setVisible(false);
    Command1->setVisible(false);
    // The modal box can lead to this form being closed. The QPointer check stops the rows being
    // touched after that.
    QPointer<frmPicReveal> self(this);
    ShowOwnMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", "");
    if (!self) return;
    for (Label* l : Label2) l->setEnabled(false);
}

void frmPicReveal::NextClick() {
    // Next works only while it is shown and game_ is in the PictureOver phase.
    if (!Command4->Visible() || game_.phase() != reveal::Game::Phase::PictureOver) return;
    Label8->setVisible(false);
    basic::Random::randomize();
    const int picture = reveal::DrawUnusedPicture(std::vector<bool>(PictureUsed.begin(), PictureUsed.begin() + ItemCount));
    // A negative draw means no unused picture is left, and the current picture stays.
    if (picture < 0) return;
    CurrentPicture = picture;
    PictureUsed[size_t(picture)] = true;
    basic::Random::randomize();
    // The new list is drawn around the chosen picture, and game_ moves on with its right answer.
    List = reveal::DrawAnswerList(ItemCount, AnswerCount, picture);
    game_.next(rightAnswer());
    for (int i = 0; i < AnswerCount; ++i) {
        Label2(i)->setVisible(false);
        Label2(i)->setCaption(AnswerItems[size_t(List.items[size_t(List.shown[size_t(i)])])]);
        // New rows are fitted at full height and enabled again, undoing the disabling of wrong
        // answers.
        fitRow(i, true);
        Label2(i)->setEnabled(true);
    }
    coverAll(true);
    showPicture();
    // Rows show only while the hide image is visible, that is, while the list is not hidden.
    for (int i = 0; i < AnswerCount; ++i) showRow(i, HideStuffImage->Visible());
    // The spare boxes hold other pictures for a moment, as they always have.
    for (Image* spare : SparePictures) {
        int other;
        // Each spare draws a picture other than the current one, except when there is only one
        // item.
        do other = basic::Random::below(ItemCount);
        while (other == CurrentPicture && ItemCount > 1);
        kit::LoadCellPicture(spare, boardgames::EntryAt(PicturePaths, other));
    }
    Command4->setVisible(false);
    showPoints();
    Label13->setCaption(QByteArray::number(game_.picturesShown()) + "/" + QByteArray::number(PictureCount));
    // The form is redrawn before Timer1 and Timer4 start. Timer4 clears the spares one tick later.
    Refresh();
    Timer1->setEnabled(true);
    Timer4->setEnabled(true);
}

void frmPicReveal::Timer4_Timer() {
    if (PausedWhileMinimised()) return;
    // Timer4 runs once: it empties the spares and switches itself off.
    for (Image* spare : SparePictures) spare->setPicture(QPixmap());
    Timer4->setEnabled(false);
}

void frmPicReveal::HideList() {
    for (int i = 0; i < AnswerCount; ++i) showRow(i, false);
    HideStuffImage->setVisible(false);
    ShowStuffImage->setVisible(true);
}

void frmPicReveal::ShowList() {
    // Only enabled rows come back, so wrong answers stay hidden.
    for (int i = 0; i < AnswerCount; ++i) showRow(i, Label2(i)->Enabled());
    ShowStuffImage->setVisible(false);
    HideStuffImage->setVisible(true);
}

void frmPicReveal::changeAnswers(bool plus) {
    const int after = plus ? frame::ByOnePlus(ItemsInPlay, ItemCount) : frame::ByOneMinus(ItemsInPlay);
    // When the step leaves ItemsInPlay unchanged, there is no restart.
    if (after == ItemsInPlay) return;
    ItemsInPlay = after;
    RestartActivity();
}

void frmPicReveal::HelpClick() {
    // If the clock was running, it stays stopped during help. A notice then shows and the activity
    // restarts, each step checking that the form still exists.
    const bool clockRan = Timer3->Enabled();
    Timer3->setEnabled(false);
    QPointer<frmPicReveal> self(this);
    HelpBox();
    if (!self || !clockRan) return;
    ShowOwnMessageBox(this, UI(478), UI(447), "Okay", " ", " ", " ", "");
    if (self) RestartActivity();
}

void frmPicReveal::ReturnClick() {
    Timer1->setEnabled(false);
    // The frmNewPicOut form is unloaded if it exists before going back to the front.
    if (Form* f = Forms::find(QStringLiteral("frmNewPicOut"))) f->Unload(1);
    ReturnToFront();
}

void frmPicReveal::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only unload mode 0 also unloads frmNewPicOut. Every mode goes on to ActivityForm's handling.
    if (unloadMode == 0)
        if (Form* f = Forms::find(QStringLiteral("frmNewPicOut"))) f->Unload(1);
    ActivityForm::Form_QueryUnload(cancel, unloadMode);
}

void frmPicReveal::Form_Unload(int& cancel) {
    (void)cancel;
    // Each timer is stopped if it exists, so no tick runs during unload.
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4})
        if (t) t->setEnabled(false);
}

void frmPicReveal::OnRelayout() {
    const double s = LayoutScale;
    fillRows(false);
    // Player icons are set to 632 square only when the scale is 1.28, within 1e-9.
    if (std::abs(s - 1.28) < 1e-9)
        for (Image* i : Image5) i->Move(i->Left(), i->Top(), 632, 632);
    // Label8 is refitted only while its tag marks it visible, starting from its current font size.
    if (IsTagVisible(Label8->Tag))
        Label8->setFontSize(FitFontToBox(Label8->Caption(), CInt(Label8->Width()), CInt(Label8->Height()),
                                         CInt(Label8->FontSize()), 1));
    Shape2->Move(0, Shape2->Top(), Width());
    Shape2->ZOrder(1);
}
