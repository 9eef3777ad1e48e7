/*
 * Builds and runs a pairs board for one or two players in four families: text, picture, sound, and
 * picture-and-sound. build() runs from the constructor and creates every control for all 16 card
 * slots on each side, along with the counters, buttons and the two-player scoreboard. Form_Load
 * then deals the pairs, hands them to the rules game, lays out the board, fits the card texts and
 * paints the cards. Each click or press goes to the game first, and showCards repaints every card
 * from the game's state. OnRelayout refits the texts and counters after the scale changes.
 */
#include "boardgames/PelmanismForm.h"
#include "boardgames/BoardKit.h"
#include "boardgames/PelmanismLayouts.h"
#include "platform/MediaPlayer.h"
#include "boardgames/BoardDeal.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

namespace {
QColor pelColour(long v) { return LongToColor(v); }
// Back colour of a turned card in showCards.
constexpr long PelYellow = 0x00FFFF;
// Held-card highlight in PromptPress and AnswerPress, and the back of the current player's big
// letter in two-player games.
constexpr long PelRed = 0x0000FF;

// Makes one of the counter labels along the bottom strip: white, self-sizing, at the given font
// size and position, with a starting box of 1000 by 375.
Label* pelLabel(Form* f, const char* name, int index, double left, double top, double size, bool bold = false) {
    auto* l = new Label(f, name, index);
    l->setBackStyle(0);
    l->setForeColor(pelColour(0xFFFFFF));
    l->setFontSize(size);
    l->setFontBold(bold);
    l->setAutoSize(true);
    l->Move(left, top, 1000, 375);
    return l;
}
// Records the control's current left, top, width, height and font size in its Tag. Each setter
// wraps the tag returned by the one inside it. Called after every move in fitCardTexts and
// placeCounters.
void pelKeep(Control* c) {
    c->Tag = SetTagFontSize(SetTagSize(SetTagLeftTop(c->Tag, c->Left(), c->Top()), c->Width(), c->Height()),
                            c->FontSize());
}
} // namespace

void PelmanismForm::build() {
    setCaption("PELMANISM - ONE PLAYER");
    Move(0, 0, 12000, 8714);
    setBackColor(pelColour(0x1B1818));
    // The text family's front rule is TextOrGrid; each other family names a fixed front form.
    switch (family) {
    case Family::Text: setFrontRule(FrontRule::TextOrGrid); break;
    case Family::Picture: setFrontRule(FrontRule::Fixed, "frmPicFront"); break;
    case Family::Sound: setFrontRule(FrontRule::Fixed, "frmSoundFront"); break;
    case Family::PictureAndSound: setFrontRule(FrontRule::Fixed, "frmPSFront"); break;
    }
    // Text faces exist on the prompt side only for Text, and on the answer side for every family
    // except picture-and-sound.
    const bool promptText = family == Family::Text;
    const bool answerText = family != Family::PictureAndSound;
    // Index 1 is the outer panel, inset 120 in the form's colour; index 0 is the grey board inside
    // it. Index 1 is created first.
    for (int i : {1, 0}) {
        auto* s = new Shape(this, "Shape1", i);
        s->setBackStyle(1);
        s->setBackColor(pelColour(i ? 0x1B1818 : 0x404040));
        s->setBorderStyle(0);
        if (i) s->Move(120, 120, 11655, 8055);
        else s->Move(720, 600, 9855, 6855);
        Shape1.add(s);
    }
    // Every slot gets, on each side, a back shape, a "?" mark, an optional face and a cover label.
    // The slot count is fixed at 16 whatever the deal, and Form_Load hides the slots it does not
    // use.
    for (int i = 0; i < 16; ++i) {
        for (int side = 0; side < 2; ++side) {
            auto* shape = new Shape(this, side ? "ShapeLabel2" : "ShapeLabel1", i);
            shape->setBackStyle(1);
            shape->setBackColor(pelColour(side ? 0xC0C0FF : 0xC0E0FF));
            shape->setVisible(false);
            (side ? ShapeLabel2 : ShapeLabel1).add(shape);
            auto* mark = new Label(this, side ? "Label2" : "Label1", i);
            mark->setBackStyle(0);
            mark->setFontBold(true);
            mark->setFontSize(18);
            mark->setAlignment(2);
            mark->setAutoSize(true);
            mark->setCaption("?");
            mark->setVisible(false);
            (side ? Label2 : Label1).add(mark);
            if (family == Family::PictureAndSound) mark->setForeColor(pelColour(0));
            Control* face = nullptr;
            if (side ? answerText : promptText) {
                auto* text = new Label(this, side ? "Label6" : "Label7", i);
                text->setBackStyle(0);
                text->setFontSize(9.75);
                text->setAlignment(2);
                text->setAutoSize(true);
                text->setWordWrap(true);
                text->setVisible(false);
                (side ? Label6 : Label7).add(text);
                face = text;
            } else if (side == (family == Family::PictureAndSound ? 1 : 0) && family != Family::Sound) {
                auto* pic = new Image(this, "Image1", i);
                pic->setStretch(true);
                pic->setVisible(false);
                Image1.add(pic);
                face = pic;
            }
            auto* cover = new Label(this, side ? "CoverLabel2" : "CoverLabel1", i);
            cover->setBackStyle(0);
            cover->setVisible(false);
            (side ? CoverLabel2 : CoverLabel1).add(cover);
            // The mark, the face and the cover all send a click to the same side's handler. Only
            // the cover also reports press and release, which drive the partner highlight.
            auto click = [this, side, i] { side ? AnswerClick(i) : PromptClick(i); };
            mark->Click = click;
            if (face) face->Click = click;
            cover->Click = click;
            cover->MouseDown = [this, side, i](int, int, double, double) {
                side ? AnswerPress(i, true) : PromptPress(i, true);
            };
            cover->MouseUp = [this, side, i](int, int, double, double) {
                side ? AnswerPress(i, false) : PromptPress(i, false);
            };
        }
    }
    Line1 = new ::Line(this, "Line1");
    Line1->setBorderColor(pelColour(0x0000C0));
    Line1->setBorderWidth(2);

    // The counters are: Label5 for the attempt caption and count, Label3(0) with Label4(0) for
    // pairs won, and Label3(1) with Label4(1) for pairs left. showCards writes the three counts.
    Label5.add(pelLabel(this, "Label5", 0, 240, 7560, 14.25));
    Label5.add(pelLabel(this, "Label5", 1, 1680, 7560, 15.75));
    Label3.add(pelLabel(this, "Label3", 0, 3600, 7560, 14.25));
    Label4.add(pelLabel(this, "Label4", 0, 5640, 7560, 15.75));
    Label3.add(pelLabel(this, "Label3", 1, 6840, 7560, 14.25));
    Label4.add(pelLabel(this, "Label4", 1, 9000, 7560, 15.75));
    Label3(1)->setAlignment(1);
    // The minus and plus buttons change the item count one step at a time through
    // attachItemButtons.
    cmdless = new CommandButton(this, "cmdless");
    cmdless->setCaption("-");
    cmdless->setFontSize(14.25);
    cmdless->Move(120, 7560, 375, 375);
    cmdmore = new CommandButton(this, "cmdmore");
    cmdmore->setCaption("+");
    cmdmore->setFontSize(14.25);
    cmdmore->Move(600, 7560, 375, 375);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(9600, 7560, 975, 495);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(10680, 7560, 975, 495);
    ResizePic = new Image(this, "ResizePic");
    HelpPic = new Image(this, "HelpPic");
    for (Image* p : {ResizePic, HelpPic}) p->setStretch(true);
    ResizePic->setPicture(exercisepictures::Resize());
    HelpPic->setPicture(exercisepictures::Help());
    ResizePic->Move(11280, 6360, 375, 375);
    HelpPic->Move(11280, 6960, 375, 375);

    // Two-player scoreboard, hidden here and shown by Form_Load only when Players is 2.
    ScoreBackLabel = new Label(this, "ScoreBackLabel");
    ScoreBackLabel->setBackColor(pelColour(0));
    ScoreBackLabel->Move(10320, 3120, 1335, 1455);
    ScoreBackLabel->setVisible(false);
    for (int p = 0; p < 2; ++p) {
        // These fore colours match PlayerColors in a two-player game, so a matched card takes the
        // colour of its owner's letter.
        const long fore = p ? 0xFFFFFF : 0xFFC0C0;
        auto* big = new Label(this, "BigXOLabel", p);
        big->setCaption(p ? "B" : "A");
        big->setFontSize(56.25);
        big->setFontBold(true);
        big->setAlignment(2);
        big->setBackStyle(0);
        big->setBackColor(pelColour(PelRed));
        big->setForeColor(pelColour(fore));
        big->Move(10320, p ? 1440 : 120, 1335, 1335);
        big->setVisible(false);
        BigXOLabel.add(big);
        auto* little = new Label(this, "LittleXOLabel", p);
        little->setCaption(p ? "B" : "A");
        little->setFontSize(24);
        little->setFontBold(true);
        little->setBackStyle(0);
        little->setForeColor(pelColour(fore));
        little->Move(p ? 11160 : 10440, 3240, 495, 495);
        little->setVisible(false);
        LittleXOLabel.add(little);
        auto* score = new Label(this, "ScoreLabel", p);
        score->setCaption("0");
        score->setFontSize(18);
        score->setFontBold(true);
        score->setAlignment(2);
        score->setBackStyle(0);
        score->setForeColor(pelColour(fore));
        score->Move(p ? 11040 : 10440, 3960, 495, 495);
        score->setVisible(false);
        ScoreLabel.add(score);
    }
    // Only the sound families get a player; play and StopMedia check for null, so the other
    // families skip sound.
    if (family == Family::Sound || family == Family::PictureAndSound) {
        MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
        MediaPlayer1->setVisible(false);
    }
    Timer1 = new Timer(this, "Timer1");

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command2);
    attachReturnButton(Command3);
    attachPlacementTimer(Timer1);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne);
}


namespace {
// A member of an array the form may not have (no prompt texts on the
// picture form, no answer texts on the picture-and-sound form).
template <class T> T* pelMember(const ControlArray<T>& a, int i) { return a.exists(i) ? a(i) : nullptr; }
} // namespace

// family is set in the initialiser list before build() runs, and build() reads it.
PelmanismForm::PelmanismForm(const QString& name, Family f) : ActivityForm(name), family(f) { build(); }

void PelmanismForm::Form_Load() {
    const int n = ItemsInPlay;
    // The count must fit the 16 built slots and the available items; a count of 0 also declines.
    const bool playable = n >= 1 && n <= 16 && n <= ItemCount;
    if (!playable) {
        DeclineActivity("no pairs to play");
        return;
    }
    // Reseeds before dealing, so each load draws a fresh set and order.
    basic::Random::randomize();
    // deal.pairs picks which items are played; deal.order shuffles the answer side. A failed deal
    // declines without building a game, so every click and press handler returns early on the null
    // game.
    const boardgames::PairDeal deal = boardgames::DealPairs(ItemCount, n);
    if (!deal.ok) {
        DeclineActivity("fewer pairs than asked for");
        return;
    }
    // Any setting other than exactly 2 plays one player.
    Players = PelmanismPlayers == 2 ? 2 : 1;
    switch (family) {
    case Family::Text: HelpText = Players == 1 ? -139 : -138; break;
    case Family::Picture: HelpText = Players == 1 ? -176 : -175; break;
    case Family::Sound: HelpText = Players == 1 ? -153 : -152; break;
    case Family::PictureAndSound: HelpText = Players == 1 ? -165 : -164; break;
    }
    FrameLoadStart(Players == 1 ? 108 : 112);
    PairsInPlay = n;
    // Read back from slot 0 after build set them; these become the face-down colours in showCards.
    CardBackColor1 = ShapeLabel1(0)->BackColor();
    CardBackColor2 = ShapeLabel2(0)->BackColor();
    PlayerColors = {pelColour(Players == 2 ? 0xFFC0C0 : 0xFFFFFF), pelColour(0xFFFFFF)};
    // With fewer than 9 items, cmdmore is moved so its right edge sits at 120.
    if (ItemCount < 9) cmdmore->setLeft(120 - cmdmore->Width());
    // Text items are the default source. Picture and Sound swap in paths for the prompts;
    // picture-and-sound makes the prompts sound paths and the answers picture paths.
    TextsRef prompts = PromptItems;
    TextsRef answers = AnswerItems;
    if (family == Family::Picture) prompts = PicturePaths;
    if (family == Family::Sound) prompts = SoundPaths;
    if (family == Family::PictureAndSound) {
        prompts = PicSoundSoundPaths;
        answers = PicSoundPicturePaths;
    }
    // PromptCards[i] and PairAnswers[i] belong to the same dealt pair, so prompt i needs answer
    // PairAnswers[i].
    for (int i = 0; i < n; ++i) {
        const int pair = deal.pairs[size_t(i)];
        PromptCards.push_back(boardgames::EntryAt(prompts, pair));
        PairAnswers.push_back(boardgames::EntryAt(answers, pair));
    }
    // Answer card k shows pair order[k]'s answer, and AnswerCardPairs[k] remembers that pair. For
    // example, order {2,0,1} puts pair 2's answer on card A.
    for (int k = 0; k < n; ++k) {
        AnswerCardPairs.push_back(deal.order[size_t(k)]);
        AnswerCards.push_back(PairAnswers[size_t(deal.order[size_t(k)])]);
    }
    // The game receives the answer keys each prompt needs and the keys each answer card holds, not
    // positions. Sound forms make the prompt be turned first; the others accept either side first.
    game = std::make_unique<boardgames::pelmanism::PelmanismGame>(
        PairAnswers, AnswerCards, Players,
        soundForm() ? boardgames::pelmanism::AttemptOrder::PromptFirst
                    : boardgames::pelmanism::AttemptOrder::EitherSide);

    Label5(0)->setCaption(LabelText(109) + " :");
    Label3(0)->setCaption(LabelText(110) + " :");
    Label3(1)->setCaption(LabelText(111) + " :");
    Label4(0)->setCaption("0");
    Label4(1)->setCaption(QByteArray::number(n));
    Label5(1)->setCaption("0");
    // Each count sits 100 to the right of its caption.
    for (int j = 0; j < 2; ++j) Label4(j)->setLeft(Label3(j)->Left() + Label3(j)->Width() + 100);

    for (int i = 0; i < 16; ++i) {
        const bool used = i < n;
        for (Control* c : std::initializer_list<Control*>{ShapeLabel1(i), ShapeLabel2(i), Label1(i), Label2(i),
                                                          CoverLabel1(i), CoverLabel2(i)})
            c->setVisible(used);
        // Faces start hidden whether or not the slot is used; showCards reveals them once a card
        // is turned.
        for (Control* c : std::initializer_list<Control*>{pelMember(Label7, i), pelMember(Label6, i),
                                                          pelMember(Image1, i)})
            if (c) c->setVisible(false);
        if (!used) continue;
        // A card's text sizes itself once it is fitted (fitCardTexts), not
        // at the design's width and size first.
        if (Label7.exists(i)) {
            Label7(i)->setAutoSize(false);
            Label7(i)->setFontBold(true);
            Label7(i)->setCaption(PromptCards[size_t(i)]);
        }
        if (Label6.exists(i)) {
            Label6(i)->setAutoSize(false);
            // The sound form shows its answers in regular weight.
            Label6(i)->setFontBold(family != Family::Sound);
            Label6(i)->setCaption(AnswerCards[size_t(i)]);
        }
        // Picture files load into the prompt faces on Picture and into the answer faces on
        // picture-and-sound.
        if (family == Family::Picture) kit::LoadCellPicture(Image1(i), PromptCards[size_t(i)]);
        if (family == Family::PictureAndSound) {
            kit::LoadCellPicture(Image1(i), AnswerCards[size_t(i)]);
            Label1(i)->setFontBold(true);
            Label2(i)->setFontBold(true);
        }
    }
    // area is the width the board may use: up to 480 short of the resize picture, or of the
    // scoreboard in a two-player game. A two-player game also narrows the grey board by 840 and
    // swaps the counters for the scoreboard.
    double area = ResizePic->Left() - 480;
    if (Players == 2) {
        area = ScoreBackLabel->Left() - 480;
        Shape1(0)->setWidth(Shape1(0)->Width() - 840);
        for (auto* arr : {&Label3, &Label4, &Label5})
            for (Label* l : arr->members()) l->setVisible(false);
        for (auto* arr : {&BigXOLabel, &LittleXOLabel, &ScoreLabel})
            for (Label* l : arr->members()) l->setVisible(true);
        ScoreBackLabel->setVisible(true);
    }
    layBoard(n, area);
    // The picture-and-sound form keeps the scale it finds, as it always has.
    if (family != Family::PictureAndSound) {
        LayoutScale = 1;
        LayoutOffsetX = 0;
    }
    // Must follow layBoard, since it reads the laid shape sizes and CardTextWidth; showCards then
    // paints the first state.
    fitCardTexts();
    if (Players == 1) placeCounters();
    showCards();
    FrameLoadEnd(false);
}

void PelmanismForm::layBoard(int n, double area) {
    using namespace boardgames::pelmanism;
    std::vector<CardBox> prompts, answers, promptPictures, answerPictures;
    DividerLine line;
    if (family == Family::Text) {
        // The text board's height limit is 480 above the restart button; the media boards below
        // use 120.
        const TextBoardLayout board = LayTextBoard(n, area, Command2->Top() - 480);
        prompts = board.prompts;
        answers = board.answers;
        line = board.line;
        CardTextWidth = board.cardTextWidth;
    } else {
        const MediaBoard kind = family == Family::Picture ? MediaBoard::Picture
                                : family == Family::Sound ? MediaBoard::Sound
                                                          : MediaBoard::PictureAndSound;
        const MediaBoardLayout board = LayMediaBoard(kind, n, area, Command2->Top() - 120);
        prompts = board.prompts;
        answers = board.answers;
        promptPictures = board.promptPictures;
        answerPictures = board.answerPictures;
        line = board.line;
        CardTextWidth = board.cardTextWidth;
    }
    for (int i = 0; i < n; ++i) {
        const CardBox& p = prompts[size_t(i)];
        const CardBox& a = answers[size_t(i)];
        // The shape and cover share one box, so the cover overlays the whole card and catches
        // every click on it.
        ShapeLabel1(i)->Move(p.left, p.top, p.width, p.height);
        CoverLabel1(i)->Move(p.left, p.top, p.width, p.height);
        ShapeLabel2(i)->Move(a.left, a.top, a.width, a.height);
        CoverLabel2(i)->Move(a.left, a.top, a.width, a.height);
        if (i < int(promptPictures.size())) {
            const CardBox& q = promptPictures[size_t(i)];
            Image1(i)->Move(q.left, q.top, q.width, q.height);
        }
        if (i < int(answerPictures.size())) {
            const CardBox& q = answerPictures[size_t(i)];
            Image1(i)->Move(q.left, q.top, q.width, q.height);
        }
        const bool picturePrompt = family == Family::Picture;
        const bool pictureAnswer = family == Family::PictureAndSound;
        // ZOrder(0) is called back to front within each slot: shape, mark, face, then cover, first
        // for the prompt and then for the answer. The face is skipped when the slot has none.
        for (Control* c : std::initializer_list<Control*>{
                 ShapeLabel1(i), Label1(i), pelMember(Label7, i), picturePrompt ? Image1(i) : nullptr,
                 CoverLabel1(i), ShapeLabel2(i), Label2(i), pelMember(Label6, i),
                 pictureAnswer ? Image1(i) : nullptr, CoverLabel2(i)})
            if (c) c->ZOrder(0);
    }
    // Both layout functions return the divider's two ends.
    Line1->setEnds(line.x1, line.y1, line.x2, line.y2);
}

// Sizes and centres every used card's text and mark on its shape at the current LayoutScale, then
// records the result with pelKeep.
void PelmanismForm::fitCardTexts() {
    const double s = LayoutScale;
    const int n = PairsInPlay;
    for (int i = 0; i < n; ++i) {
        for (int side = 0; side < 2; ++side) {
            Label* text = side ? pelMember(Label6, i) : pelMember(Label7, i);
            Label* mark = side ? Label2(i) : Label1(i);
            Shape* shape = side ? ShapeLabel2(i) : ShapeLabel1(i);
            if (text) {
                // Visibility is read before fitting and restored after, so a relayout never
                // reveals a face-down card's text.
                const bool shown = text->Visible();
                // The fit uses the scaled text width, the card's full height, the scaled mark
                // size, and 1 as its last argument.
                const int size = FitFontToBox(text->Caption(), int(s * CardTextWidth), int(shape->Height()),
                                              int(s * boardgames::pelmanism::MarkPoints(n)), 1);
                // A label that sizes itself lays its text out again at every
                // setting: it sizes itself once, when it has them all.
                text->setAutoSize(false);
                text->setWordWrap(true);
                text->setWidth(s * CardTextWidth);
                text->setFontSize(size);
                text->setAutoSize(true);
                // Centred on the shape. For example, a shape at left 1000 and width 2000 with a
                // text width of 1200 puts the text's left edge at 1400.
                text->Move(shape->Left() + (shape->Width() - text->Width()) / 2,
                           shape->Top() + (shape->Height() - text->Height()) / 2);
                pelKeep(text);
                text->setVisible(shown);
            }
            mark->setFontSize(s * boardgames::pelmanism::MarkPoints(n));
            mark->setAutoSize(true);
            // Prompts are numbered 1 to n and answers lettered from 'A'; 16 pairs run to 'P'.
            mark->setCaption(side ? QByteArray(1, char(65 + i)) : QByteArray::number(i + 1));
            mark->Move(shape->Left() + (shape->Width() - mark->Width()) / 2,
                       shape->Top() + (shape->Height() - mark->Height()) / 2);
            pelKeep(mark);
        }
    }
}

// Lays out the one-player counters. Label5 follows the plus button with scaled 120 gaps. The
// pairs-won caption and count are then centred as a block between the end of Label5(1) and the
// left of Label3(1).
void PelmanismForm::placeCounters() {
    const double s = LayoutScale;
    Label5(0)->setLeft(cmdmore->Left() + cmdmore->Width() + s * 120);
    Label5(1)->setLeft(Label5(0)->Left() + Label5(0)->Width() + s * 120);
    const double e = Label5(1)->Left() + Label5(1)->Width();
    // Worked through: with e = 3000, Label3(1) at 7000, and widths 1500 and 500 plus a 120 gap
    // (2120 in all), the spare 4000 − 2120 gives a left of 3000 + 940 = 3940.
    Label3(0)->setLeft(e + ((Label3(1)->Left() - e) - (Label3(0)->Width() + Label4(0)->Width() + 120 * s)) / 2);
    Label4(0)->setLeft(Label3(0)->Left() + Label3(0)->Width() + 120 * s);
    for (Label* l : {Label5(0), Label5(1), Label3(0), Label4(0)}) pelKeep(l);
}

// Paints every card from the rules core, so a release or a relayout can
// never leave a card in a colour its state does not have.
void PelmanismForm::showCards() {
    using boardgames::pelmanism::CardState;
    for (int i = 0; i < PairsInPlay; ++i) {
        for (int side = 0; side < 2; ++side) {
            const CardState st = side ? game->answerState(i) : game->promptState(i);
            const int owner = side ? game->answerOwner(i) : game->promptOwner(i);
            Shape* shape = side ? ShapeLabel2(i) : ShapeLabel1(i);
            Label* mark = side ? Label2(i) : Label1(i);
            Label* text = side ? pelMember(Label6, i) : pelMember(Label7, i);
            Image* pic = nullptr;
            if ((family == Family::Picture && !side) || (family == Family::PictureAndSound && side)) pic = Image1(i);
            // Face-down cards take the side's default back, turned cards yellow, and matched cards
            // their owner's colour.
            QColor back = side ? CardBackColor2 : CardBackColor1;
            if (st == CardState::Turned) back = pelColour(PelYellow);
            if (st == CardState::Matched) back = PlayerColors[size_t(owner)];
            shape->setBackColor(back);
            mark->setBackColor(back);
            // A sound card keeps its number; the picture covers a picture-and-sound letter.
            const bool soundCard = soundForm() && !side;
            const bool letterUnderPicture = family == Family::PictureAndSound && side;
            // The mark shows on face-down cards, always on sound prompt cards, and always on
            // picture-and-sound answer cards.
            mark->setVisible(st == CardState::Down || soundCard || letterUnderPicture);
            if (text) {
                text->setBackColor(back);
                text->setVisible(st != CardState::Down);
            }
            if (pic) {
                pic->setVisible(st != CardState::Down);
                // A matched picture stays visible but is disabled.
                pic->setEnabled(st != CardState::Matched);
            }
        }
    }
    if (Players == 2) {
        for (int p = 0; p < 2; ++p) {
            // Only the current player's big letter gets back style 1, which shows its red back.
            BigXOLabel(p)->setBackStyle(p == game->currentPlayer() ? 1 : 0);
            ScoreLabel(p)->setCaption(QByteArray::number(game->pairsWon(p)));
        }
    } else {
        Label5(1)->setCaption(QByteArray::number(game->attempts()));
        Label4(0)->setCaption(QByteArray::number(game->pairsWon(0)));
        Label4(1)->setCaption(QByteArray::number(game->pairsLeft()));
    }
}

void PelmanismForm::play(int prompt) {
    // Out-of-range indices play nothing. On both sound families, PromptCards holds the sound
    // paths.
    if (MediaPlayer1 && prompt >= 0 && prompt < PairsInPlay) kit::PlayCellSound(MediaPlayer1, PromptCards[size_t(prompt)]);
}

void PelmanismForm::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
}

void PelmanismForm::PromptClick(int i) {
    if (!game) return;
    const boardgames::pelmanism::ClickOutcome out = game->clickPrompt(i);
    if (out.ignored) return;
    // The stop comes before the play, so a newly turned prompt's sound replaces any still playing.
    if (out.stopSound) StopMedia();
    if (out.playSound) play(out.turnedPrompt);
    showCards();
}

// Answer clicks never start a sound; they can only stop one.
void PelmanismForm::AnswerClick(int k) {
    if (!game) return;
    const boardgames::pelmanism::ClickOutcome out = game->clickAnswer(k);
    if (out.ignored) return;
    if (out.stopSound) StopMedia();
    showCards();
}

// Holding a matched card shows where its partners are; letting go puts
// every colour back from the rules core.
void PelmanismForm::PromptPress(int i, bool down) {
    if (!game) return;
    const QColor red = pelColour(PelRed), black = pelColour(0);
    if (down) {
        // Only a matched card lights up. Pressing any other card changes nothing, and its release
        // just repaints.
        if (game->promptState(i) != boardgames::pelmanism::CardState::Matched) return;
        const std::vector<int> partners = game->matchedPartnersOfPrompt(i);
        // The held prompt is marked by family: text goes red, a picture's back goes red, and a
        // sound card plays and turns its number red.
        switch (family) {
        case Family::Text: Label7(i)->setForeColor(red); break;
        case Family::Picture: ShapeLabel1(i)->setBackColor(red); break;
        case Family::Sound:
        case Family::PictureAndSound:
            play(i);
            Label1(i)->setForeColor(red);
            break;
        }
        for (int k : partners) {
            // Picture-and-sound answers have no text label, so their back turns red instead.
            if (family == Family::PictureAndSound) ShapeLabel2(k)->setBackColor(red);
            else Label6(k)->setForeColor(red);
        }
        return;
    }
    // The release resets the prompt's text and number, resets every answer text, then restores the
    // backs through showCards.
    if (Label7.exists(i)) Label7(i)->setForeColor(black);
    Label1(i)->setForeColor(black);
    for (Label* l : Label6.members()) l->setForeColor(black);
    showCards();
}

void PelmanismForm::AnswerPress(int k, bool down) {
    if (!game) return;
    const QColor red = pelColour(PelRed), black = pelColour(0);
    if (down) {
        if (game->answerState(k) != boardgames::pelmanism::CardState::Matched) return;
        // The held answer turns red the same way its partners would: its back on
        // picture-and-sound, its text otherwise.
        if (family == Family::PictureAndSound) ShapeLabel2(k)->setBackColor(red);
        else Label6(k)->setForeColor(red);
        const std::vector<int> partners = game->matchedPartnersOfAnswer(k);
        for (int i : partners) {
            switch (family) {
            case Family::Text: Label7(i)->setForeColor(red); break;
            case Family::Picture: ShapeLabel1(i)->setBackColor(red); break;
            default: Label1(i)->setForeColor(red); break;
            }
        }
        // A sound plays only when the text names one sound card.
        if (soundForm() && partners.size() == 1)
            play(family == Family::PictureAndSound ? AnswerCardPairs[size_t(k)] : partners.front());
        return;
    }
    // The release resets the answer text, every prompt text and every number, then repaints
    // through showCards.
    if (Label6.exists(k)) Label6(k)->setForeColor(black);
    for (Label* l : Label7.members()) l->setForeColor(black);
    for (Label* l : Label1.members()) l->setForeColor(black);
    showCards();
}

// Only the texts and counters are refitted after a scale change; the card boxes from layBoard are
// not laid out again.
void PelmanismForm::OnRelayout() {
    fitCardTexts();
    if (Players == 1) placeCounters();
}
