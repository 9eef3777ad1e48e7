/*
 * Builds and runs the screen that the two Invaders forms share. The constructor lays out the three
 * shields, the right-hand column of labels and buttons, and the timers, then wires clicks to
 * handlers. dealItems fills the prompt and answer texts and builds the invaders::Game that holds
 * the rules; the handlers ask game_ and mirror its state on the controls. Timer1 moves the prompt
 * every 50 ms and, once the game is over, flashes the background. shoottimer hides the shot line
 * after one tick. The subclass supplies the falling control, the tile hiding and what follows a
 * right answer.
 */
#include "actiongames/InvadersForm.h"
#include "boardgames/BoardDeal.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Timer.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QPointer>

InvadersForm::InvadersForm(const QString& name, const Places& p) : ActivityForm(name) {
    Move(0, 0, 12000, 8714);
    setBackColor(QColor(0, 0, 0));
    TimedGame = true;
    // One colour per shield; shield s is drawn at shieldTop[s], with index 0 at the bottom.
    const long colours[3] = {0xFF, 0x80FF, 0x80FF80};
    for (int s = 0; s < invaders::ShieldCount; ++s) {
        auto* l = new ::Line(this, "Line1", s);
        l->setEnds(p.shieldLeft, p.shieldTop[s], p.shieldRight, p.shieldTop[s]);
        l->setBorderColor(LongToColor(colours[s]));
        l->setBorderWidth(invaders::ShieldWidth);
        // Line1(s) is later looked up by game_'s shield index, so the lines must be added in order
        // 0..ShieldCount-1.
        Line1.add(l);
    }
    const double x = p.column, w = p.columnWidth;
    const kit::LabelLook caption{.font = "Arial", .size = 10, .bold = true, .fore = QColor(255, 255, 255),
                                 .backStyle = 0};
    const kit::LabelLook value{.caption = "0", .font = "Arial", .size = 14, .bold = true,
                               .fore = QColor(255, 255, 0), .backStyle = 0};
    Label3 = kit::MakeLabel(this, "Label3", -1, x, 840, w, 360, value);
    Label5 = kit::MakeLabel(this, "Label5", -1, x, 1320, w, 255, caption);
    Label6 = kit::MakeLabel(this, "Label6", -1, x, 1620, w, 360, value);
    Label8 = kit::MakeLabel(this, "Label8", -1, x, 2160, w, 255, caption);
    for (Label* l : {Label5, Label8}) l->setAutoSize(true);
    // The difficulty value sits between the "<" and ">" buttons, each 375 wide, hence x + 375 and
    // w - 750.
    Label7 = kit::MakeLabel(this, "Label7", -1, x + 375, 2460, w - 750, 375, value);
    Label7->setAlignment(2);
    // Shared builder for the column buttons: position, caption and a bold Arial face.
    auto button = [this](const char* name, double l, double t, double bw, double bh, const QByteArray& c) {
        auto* b = new CommandButton(this, name);
        b->Move(l, t, bw, bh);
        b->setCaption(c);
        b->setFontName(QStringLiteral("Arial"));
        b->setFontBold(true);
        return b;
    };
    Command1 = button("Command1", x, 2460, 375, 375, "<");
    Command3 = button("Command3", x + w - 375, 2460, 375, 375, ">");
    cmdless = button("cmdless", x, 3000, 375, 375, "-");
    cmdmore = button("cmdmore", x + 480, 3000, 375, 375, "+");
    Command2 = button("Command2", x, p.startTop, w, p.startHeight, "Start");
    Command2->setFontSize(14);
    Command5 = button("Command5", x, p.restartTop, w, 375, "Restart");
    Command6 = button("Command6", x, p.returnTop, w, 375, "Return");
    std::tie(HelpPic, ResizePic) =
        MakeCornerPictures(this, {x, 120, x + 480, 120}, exercisepictures::Help(), exercisepictures::Resize());
    // Timer1 and shoottimer are created disabled; nothing falls and no shot hides until a handler
    // switches them on.
    Timer1 = new Timer(this, "Timer1");
    Timer1->setInterval(50);
    Timer1->TimerEvent = [this] { Timer1_Timer(); };
    shoottimer = new Timer(this, "shoottimer");
    shoottimer->setInterval(50);
    shoottimer->TimerEvent = [this] { shoottimer_Timer(); };
    // Timer2 gets no interval or handler here; attachPlacementTimer takes it over.
    Timer2 = new Timer(this, "Timer2");
    Timer1->setEnabled(false);
    shoottimer->setEnabled(false);

    Command1->Click = [this] { LowerDifficulty(); };
    Command3->Click = [this] { RaiseDifficulty(); };
    Command2->Click = [this] { StartClick(); };
    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command5);
    attachReturnButton(Command6);
    attachPlacementTimer(Timer2);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne);
}

std::vector<Timer*> InvadersForm::GameTimers() const { return {Timer1}; }

void InvadersForm::Form_Unload(int& cancel) {
    (void)cancel;
    // Stops both timers so that no tick runs during unload; cancel is left unchanged.
    if (Timer1) Timer1->setEnabled(false);
    if (shoottimer) shoottimer->setEnabled(false);
}

bool InvadersForm::declineDeal() {
    // Records the decline for declined() before passing the reason on, and returns false so that
    // callers can write "return declineDeal();".
    declined_ = true;
    DeclineActivity("not enough pairs for the tiles");
    return false;
}

bool InvadersForm::dealItems(TextsRef prompts, TextsRef answers) {
    TileCount = ItemsInPlay;
    // The tile count comes from ItemsInPlay and must be 1..MaxTiles (16) and no more than
    // ItemCount; for example, 20 in play is declined.
    if (TileCount < 1 || TileCount > invaders::MaxTiles || TileCount > ItemCount) return declineDeal();
    basic::Random::randomize();
    // d.pairs[i] is the item behind prompt i; d.order decides which prompt's answer each tile
    // shows.
    const boardgames::PairDeal d = boardgames::DealPairs(ItemCount, TileCount);
    if (!d.ok) return declineDeal();
    PromptTexts.assign(size_t(TileCount), QByteArray());
    AnswerTexts = TileAnswers = PromptTexts;
    for (int i = 0; i < TileCount; ++i) {
        PromptTexts[size_t(i)] = boardgames::EntryAt(prompts, d.pairs[size_t(i)]);
        AnswerTexts[size_t(i)] = boardgames::EntryAt(answers, d.pairs[size_t(i)]);
    }
    // Tile t shows the answer of prompt d.order[t]; for example, order {2,0,1} puts prompt 2's
    // answer on tile 0.
    for (int t = 0; t < TileCount; ++t) TileAnswers[size_t(t)] = AnswerTexts[size_t(d.order[size_t(t)])];
    // Game compares answer texts, not indices, so two items with the same answer text accept each
    // other's tile.
    game_ = invaders::Game(AnswerTexts, TileAnswers);
    return true;
}

void InvadersForm::fitColumnCaptions(std::initializer_list<Label*> captions) {
    // One line each, so that the values below keep their places: a caption
    // wider than the column reaches left of it and ends where the column ends.
    const double left = Command2->Left(), width = Command2->Width();
    for (Label* l : captions) {
        l->setWordWrap(false);
        l->setAutoSize(true);
        // An overlong caption is right-aligned to the column's edge: column left 10000, width
        // 1500, caption 1800 gives left = 10000 + 1500 - 1800 = 9700.
        l->setLeft(l->Width() > width ? left + width - l->Width() : left);
    }
}

void InvadersForm::showScore() { Label3->setCaption(QByteArray::number(game_.score())); }

// The total possible depends on difficulty, so both labels refresh together.
void InvadersForm::showDifficulty() {
    Label7->setCaption(QByteArray::number(game_.difficulty()));
    Label6->setCaption(QByteArray::number(game_.totalPossible()));
}

void InvadersForm::LowerDifficulty() {
    // The button's enabled state is checked as well, so a direct call while the buttons are locked
    // does nothing; lower() also refuses after start or at difficulty 1.
    if (!Command1->Enabled() || !game_.lower()) return;
    showDifficulty();
}

void InvadersForm::RaiseDifficulty() {
    // higher() refuses at 5 or once started, which keeps difficulty within 1..5.
    if (!Command3->Enabled() || !game_.higher()) return;
    showDifficulty();
}

void InvadersForm::lockStartButtons() {
    for (CommandButton* b : {Command2, Command1, Command3}) b->setEnabled(false);
}

void InvadersForm::shoottimer_Timer() {
    // One 50 ms tick after a shot the line is hidden and the timer stops, so each shot shows
    // briefly.
    shotLine()->setVisible(false);
    shoottimer->setEnabled(false);
}

void InvadersForm::Timer1_Timer() {
    // A minimised form's ticks do nothing, so the prompt neither falls nor flashes.
    if (PausedWhileMinimised()) return;
    if (game_.over()) {
        disableTiles();
        // After game over, each tick flashes a random colour, FlashTicks (30) times at 50 ms,
        // about 1.5 s. After that the background settles dark and the box appears.
        const int colour = game_.flashTick();
        if (colour >= 0) {
            static const long flashColours[5] = {0xFF, 0xFFFF, 0x80FF, 0x80, 0xFFFFFF};
            setBackColor(LongToColor(flashColours[colour]));
            return;
        }
        setBackColor(LongToColor(0x40));
        flashEnded();
        // Stopping the timer before the box keeps this branch from running again.
        Timer1->setEnabled(false);
        ShowOwnMessageBox(this, LabelText(157), QByteArray(), "Okay", " ", " ", " ", "");
        return;
    }
    Control* prompt = fallingPrompt();
    if (!prompt) return;
    ::Line* shield = Line1(game_.activeShield());
    if (!shield) return;
    if (!reachedShield(shield->Y1())) {
        // The step grows as fewer items are left and with difficulty. The new top is also written
        // into the Tag alongside the control itself.
        prompt->setTop(prompt->Top() + game_.fallStep(fallFactor()) * LayoutScale);
        prompt->Tag = SetTagTop(prompt->Tag, prompt->Top());
        return;
    }
    // The prompt touched the top standing shield: it goes at any width.
    const bool over = game_.touch();
    // After touch(), shields() is the count left, which equals the index of the shield just lost:
    // 3 -> 2 hides Line1(2), the top one.
    Line1(game_.shields())->setVisible(false);
    // With shields left the prompt starts again. On the last shield Timer1 keeps running, and its
    // next tick sees over() and begins the flashing.
    if (!over) restartPrompt();
}

void InvadersForm::CheckShot(int t) {
    // Shots before start, after the end, or at a gone or out-of-range tile come back Ignored and
    // change nothing.
    const invaders::Game::Check c = game_.check(t);
    using K = invaders::Game::Check::Kind;
    if (c.kind == K::Ignored) return;
    showScore();
    if (c.kind == K::Wrong) {
        // The top standing shield wears one thinner, or goes.
        const int s = c.shieldGone ? game_.shields() : game_.activeShield();
        if (::Line* l = Line1(s)) {
            if (c.shieldGone) l->setVisible(false);
            else l->setBorderWidth(game_.shieldWidth(s));
        }
        // Enabling Timer1 makes its following ticks run the game-over flashing.
        if (c.gameOver) Timer1->setEnabled(true);
        return;
    }
    // A right answer removes the tile; the next prompt and the win are left to the form.
    hideTile(t);
    afterRight(c);
}
