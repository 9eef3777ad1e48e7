/*
 * Runs one Hangman activity. build lays out the fixed controls in twips: the keypad, one word
 * label and three token images per word, the counters and four timers. Form_Load deals the words
 * through HangmanGame and fills the masked captions. Keypad clicks and keyboard keys both go to
 * the game, and applyGuess turns each returned HangGuess into key states, a refitted word label
 * and the win or loss animation. FinishWord swaps the word's token and shows Next, and NextClick
 * moves the game on. FitWordLabel shrinks a word's font into the box and keeps lines of
 * several-line words above the controls beneath.
 */
#include "spellgames/HangmanForm.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/TextMetrics.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "wordgames/LetterKeypad.h"
#include <algorithm>
#include <initializer_list>
#include <QPointer>
#include <cmath>

namespace spelling {

using wordgames::KeyGroup;

HangmanForm::HangmanForm(const QString& name, HangStyle style) : ActivityForm(name), style_(style) {}

HangmanForm::~HangmanForm() = default;

// Creates every control that Form_Load, the guess handlers and FitWordLabel later use, so it has
// to run before them. Word and token controls are made for HangMaxWords words, while Form_Load
// shows only the dealt ones.
void HangmanForm::build(const Look& look) {
    look_ = look;
    Move(0, 0, 12000, 8714);
    setBackColor(look.back);
    KeyPreview = true;
    HelpText = look.helpText;

    // The keypad sits 52 twips right of the word games' grid.
    Keys = std::make_unique<wordgames::LetterKeypad>(this, 52, 0, true);
    // Keypad clicks arrive with their group and index, and KeyClick reads the key's caption
    // itself.
    Keys->Pressed = [this](KeyGroup g, int i) { KeyClick(g, i); };

    l5back = kit::MakeLabel(this, "l5back", -1, look.boxLeft, look.boxTop, look.boxWidth, look.boxHeight,
                            {.backStyle = 0});
    // One hidden label per possible word, all in the same box; only the current word's label is
    // made visible later.
    for (int i = 0; i < HangMaxWords; ++i) {
        Label5.add(kit::MakeLabel(this, "Label5", i, look.boxLeft, look.boxTop, look.boxWidth, look.boxHeight,
                                  {.font = "Arial", .size = 24, .bold = true, .fore = QColor(255, 255, 255),
                                   .align = look.wordAlignment, .backStyle = 0, .visible = false}));
    }
    Label1 = kit::MakeLabel(this, "Label1", -1, 9840, 1080, 1815, 375,
                            {.caption = "0", .font = "Arial", .size = 14.25, .bold = true,
                             .fore = QColor(255, 255, 255), .align = 1, .backStyle = 0});
    Label6 = kit::MakeLabel(this, "Label6", -1, 9840, 1560, 1815, 375,
                            {.caption = "1000", .font = "Arial", .size = 14.25, .bold = true,
                             .fore = QColor(255, 0, 0), .align = 1, .backStyle = 0});
    Label7 = kit::MakeLabel(this, "Label7", -1, 1200, 6060, 3375, 255,
                            {.font = "Arial", .size = 12, .bold = true, .fore = QColor(255, 255, 255),
                             .backStyle = 0});

    cmdless = new CommandButton(this, "cmdless");
    cmdless->Move(240, 6000, 375, 375);
    cmdless->setCaption("-");
    cmdmore = new CommandButton(this, "cmdmore");
    cmdmore->Move(720, 6000, 375, 375);
    cmdmore->setCaption("+");
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(look.nextLeft, look.nextTop, look.nextWidth, look.nextHeight);
    Command4->setCaption("Next >>>");
    Command4->setVisible(false);
    Command4->Click = [this] { NextClick(); };
    Command4->LostFocus = [this] {
        // Keys must keep reaching the form.
        if (Command1 && Visible()) Command1->SetFocus();
    };
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(10680, 7560, 1095, 375);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(9480, 7560, 1095, 375);
    // Command3 takes the same rectangle as Command1.
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(10680, 7560, 1095, 375);

    HelpPic = new Image(this, "HelpPic");
    HelpPic->setStretch(true);
    HelpPic->Move(10920, 6000, 375, 375);
    HelpPic->setPicture(exercisepictures::Help());
    ResizePic = new Image(this, "ResizePic");
    ResizePic->setStretch(true);
    ResizePic->Move(11400, 6000, 375, 375);
    ResizePic->setPicture(exercisepictures::Resize());

    const TokenLook& t = look.tokens;
    for (int i = 0; i < HangMaxWords; ++i) {
        // Each token image starts hidden at left 0; Form_Load sets its left once the word count is
        // known.
        auto token = [this](const char* name, int i, double w, double h, double top) {
            auto* img = new Image(this, name, i);
            img->setStretch(true);
            img->Move(0, top, w, h);
            img->setVisible(false);
            return img;
        };
        Image5.add(token("Image5", i, t.pendingWidth, t.pendingHeight, t.pendingTop));
        Image4.add(token("Image4", i, t.wonWidth, t.wonHeight, t.wonTop));
        Image3.add(token("Image3", i, t.lostWidth, t.lostHeight, t.lostTop));
    }

    Timer1 = new Timer(this, "Timer1");
    Timer2 = new Timer(this, "Timer2");
    Timer3 = new Timer(this, "Timer3");
    Timer4 = new Timer(this, "Timer4");
    // The animation timers run only while an animation plays.
    for (Timer* t : {Timer1, Timer2, Timer3}) t->setEnabled(false);
    Timer1->TimerEvent = [this] { Timer1_Timer(); };
    Timer2->TimerEvent = [this] { Timer2_Timer(); };
    Timer3->TimerEvent = [this] { Timer3_Timer(); };

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command2);
    attachReturnButton(Command3);
    attachBlankButton(Command1);
    attachPlacementTimer(Timer4);
    attachCaptionButton(Command4, 167);
    setFrontRule(FrontRule::ByKindCode);
}

void HangmanForm::Form_Load() {
    // A fresh game is built for the form's style and the file's charset before the items are
    // dealt.
    game = HangmanGame(style_, FileCharset());
    basic::Random::randomize();
    game.deal(PromptItems, AnswerItems, ItemCount, ItemsInPlay, KindCode);
    // unusableWord gives the index of an answer with no letter to guess, or a negative value when
    // every answer has one. Declining returns before the item buttons, frame or keypad are set up.
    const int bad = game.unusableWord();
    if (game.WordCount == 0 || bad >= 0) {
        declined_ = true;
        DeclineActivity(game.WordCount == 0 ? QByteArray("no pairs to play")
                                            : "the answer \"" + game.Answers[size_t(bad)] + "\" has no letter to guess");
        return;
    }
    const int n = game.WordCount;
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne);
    // When the by-one buttons are not shown, the counter label moves left into cmdless's place.
    if (!frame::ByOneButtonsShown(ItemCount)) Label7->setLeft(cmdless->Left());
    FrameLoadStart(look_.activityLabel);
    Keys->Setup(FileCharset());

    // Token row, ending at the right edge.
    const double step = look_.tokens.step;
    for (int i = 0; i < n; ++i) {
        // The row is right-aligned to 11880. For example, with 5 words and a step of 600 the lefts
        // run 8880, 9480, … 11280, so the last token's slot ends at 11880.
        const double left = 11880 - n * step + i * step;
        Image5(i)->setLeft(left);
        Image4(i)->setLeft(left);
        Image3(i)->setLeft(left);
        Image5(i)->setPicture(PendingToken());
        Image5(i)->setVisible(true);
    }
    basic::Random::randomize();
    game.prepare(KindCode, JoinedTextFlag);
    Label7->setCaption(game.counterText());
    Label1->setCaption("0");
    Label6->setCaption("1000");

    // Every dealt word's label gets its masked text and fit now, though only the current one is
    // shown.
    for (int i = 0; i < n; ++i) {
        Label5(i)->setCaption(game.maskedText(i));
        FitWordLabel(Label5(i));
    }
    currentWordLabel()->setVisible(true);
    FrameLoadEnd(true, true);
    PaintFirstPicture();
}

Label* HangmanForm::currentWordLabel() const { return Label5(game.CurrentWord); }

// The label autosizes with word wrap at the box's width. Its font is fitted into the box width
// less 240 scaled twips, at most 24 scaled points. The height it is centred in starts as the box
// height and, for words with line breaks, shrinks to the room above the first control under its
// lines. The loop stops once that room is no smaller than the height used. The label's top then
// centres it: a 2000-twip height and a 1200-twip label give a top 400 below the box's.
void HangmanForm::FitWordLabel(Label* label) {
    if (!label) return;
    const double s = LayoutScale;
    const double width = std::round(l5back->Width());
    label->setAutoSize(true);
    label->setWordWrap(true);
    label->setWidth(width);
    label->setLeft(l5back->Left());
    const auto fitInto = [&](double height) {
        label->setFontSize(FitFontToBox(label->Caption(), std::round(l5back->Width() - 240 * s), std::round(height),
                                        std::round(24 * s), 1));
        label->setWidth(width);
    };
    double height = l5back->Height();
    fitInto(height);
    // A word of several lines keeps above what lies under its lines (the
    // Hangman box reaches down beside the counter and the help and resize
    // pictures). At the smaller size words may join into wider lines that
    // reach over another control, so the room is looked at again until it
    // holds.
    if (HoldsLineBreak(label->Caption()))
        for (double room = wordLinesRoom(label); room < height; room = wordLinesRoom(label)) {
            height = room;
            fitInto(height);
        }
    label->setLeft(l5back->Left());
    if (HoldsLineBreak(label->Caption())) {
        // The box keeps to the lines' span, so that it reaches over none of
        // the controls its lines were kept above.
        const auto [left, right] = wordBoxSpan(label);
        label->setWidth(right - left);
        label->setLeft(l5back->Left() + left);
    }
    label->setTop(l5back->Top() + (height - label->Height()) / 2);
}

// Left and right, in twips from the label's left, of the lines the label
// draws at its size and width (centred or from the left).
std::pair<double, double> HangmanForm::drawnLinesSpan(const Label* label) {
    const QFont f = label->qfont();
    const double line = pxToTwips(textmetrics::lineHeightPx(f));
    // The number of drawn lines is the label height over one line's height, rounded and at least
    // 1.
    const auto shown = qsizetype(std::max(1L, std::lround(label->Height() / line)));
    const double inner = twipsToPx(label->Width()) - 2 * label->borderPx();
    double widest = 0;
    for (const QString& l : label->drawnLines(shown)) widest = std::max(widest, textmetrics::widthPx(f, l));
    widest = std::min(widest, inner);
    // Alignment 2 centres the widest line and 1 puts it against the right; anything else starts at
    // the left. For example, an inner width of 300 px and a widest line of 200 px give 50 px when
    // centred and 100 px when right-aligned.
    const double from = label->Alignment() == 2 ? (inner - widest) / 2 : label->Alignment() == 1 ? inner - widest : 0;
    return {pxToTwips(label->borderPx() + from), pxToTwips(label->borderPx() + from + widest)};
}

// The drawn lines' span with the label's border and a pixel either side,
// from the label's left: a box that wide wraps the lines as they are.
std::pair<double, double> HangmanForm::wordBoxSpan(const Label* label) {
    const auto [from, to] = drawnLinesSpan(label);
    // The span grows by the border plus one pixel each side, clamped to the label's own width.
    const double edge = pxToTwips(label->borderPx() + 1);
    return {std::max(0.0, from - edge), std::min(label->Width(), to + edge)};
}

// The height of the word box down to the first control that lies under the
// word's drawn lines: the counter and the pictures, and Next while it shows
// under the word in play (at the end of a word, where the lost Hangman word
// has moved down beside it).
double HangmanForm::wordLinesRoom(const Label* label) const {
    // Only controls that overlap the drawn lines horizontally and whose top lies below the box's
    // top can cut the room. The foot is the smallest such top, or the box's bottom when there is
    // none.
    const auto [from, to] = wordBoxSpan(label);
    const double left = label->Left() + from, right = label->Left() + to;
    const double top = l5back->Top();
    double foot = top + l5back->Height();
    const Control* next = label == currentWordLabel() && Command4->Visible() ? Command4 : nullptr;
    for (const Control* c : std::initializer_list<const Control*>{Label7, HelpPic, ResizePic, next})
        if (c && c->Left() < right && c->Left() + c->Width() > left && c->Top() > top)
            foot = std::min(foot, c->Top());
    return foot - top;
}

// --- guessing ----------------------------------------------------------------------------

void HangmanForm::KeyClick(KeyGroup g, int i) {
    // Keys that are not shown are ignored. The caption is passed so the game knows what the key
    // types.
    if (!Keys->shown(g, i)) return;
    applyGuess(game.pressKey(g, i, Keys->caption(g, i)->Caption()));
}

void HangmanForm::TypeKey(int keyCode) { applyGuess(game.typeKey(keyCode)); }

void HangmanForm::Form_KeyDown(int& keyCode, int) {
    // Only key codes that map to a keypad key are handled. Setting keyCode to 0 consumes the key
    // before it is applied as a guess.
    if (!wordgames::KeypadKeyOfKeyCode(keyCode).valid) return;
    const int code = keyCode;
    keyCode = 0;
    TypeKey(code);
}

void HangmanForm::applyGuess(const HangGuess& g) {
    if (g.outcome == HangOutcome::Ignored) return;
    // Only a guess tied to a key updates that key's look, from the game's state for it.
    if (g.hasKey) Keys->setState(g.group, g.index, game.keyState(g.group, g.index));
    // The word label is recaptioned and refitted only when the guess revealed letters.
    if (g.revealed > 0) {
        Label* word = currentWordLabel();
        word->setVisible(false);
        word->setCaption(game.masked());
        FitWordLabel(word);
        word->setVisible(true);
    }
    switch (g.outcome) {
    case HangOutcome::Miss:
    // A loss is also a miss: the miss handling and the new stake happen first, then the loss
    // animation starts.
    case HangOutcome::Lost:
        OnMiss();
        Label6->setCaption(QByteArray::number(game.stake()));
        if (g.outcome == HangOutcome::Lost) StartLoss();
        break;
    case HangOutcome::Solved: StartWin(); break;
    default: break;
    }
}

void HangmanForm::StartWin() {
    // The win plays on Timer1 from the countdown's start value; the loss plays on Timer3 from tick
    // 0.
    HangWinCountdown = WinCountdownStart();
    Timer1->setEnabled(true);
}

void HangmanForm::StartLoss() {
    HangLossTicks = 0;
    Timer3->setEnabled(true);
}

void HangmanForm::FinishWord(bool won) {
    // All three animation timers stop before the game records the result, so none fires again for
    // the finished word.
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Timer3->setEnabled(false);
    const HangmanGame::Finish f = game.finishWord(won);
    // The slot's pending token is hidden and the won or lost token at the same left is shown
    // instead.
    if (Image* pending = Image5(f.tokenSlot)) pending->setVisible(false);
    if (Image* token = won ? Image4(f.tokenSlot) : Image3(f.tokenSlot)) {
        token->setPicture(won ? WonToken() : LostToken());
        token->setVisible(true);
    }
    Label1->setCaption(QByteArray::number(game.TotalScore));
    // The stake stays empty until NextClick shows 1000 again.
    Label6->setCaption(QByteArray());
    // At the game's end the message box replaces Next; the early returns leave Next hidden.
    if (f.gameOver) {
        ShowOwnMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", "");
        return;
    }
    if (game.gameOver()) return;
    Command4->setVisible(true);
    // Next shows under the word's place: its lines keep above it.
    if (Label* word = currentWordLabel(); HoldsLineBreak(word->Caption())) FitWordLabel(word);
    Command4->SetFocus();
}

void HangmanForm::NextClick() {
    // Clicks are ignored unless Next is showing and the game is still on.
    if (!Command4->Visible() || game.gameOver()) return;
    currentWordLabel()->setVisible(false);
    Label6->setCaption("1000");
    game.next();
    Label7->setCaption(game.counterText());
    // Key looks are refreshed from the game after it moves to the next word.
    showKeyStates();
    // Hidden first, so that the next word is fitted where Next no longer shows.
    Command4->setVisible(false);
    OnNext();
    currentWordLabel()->setVisible(true);
    if (Command1->Visible()) Command1->SetFocus();
}

void HangmanForm::showKeyStates() {
    // Walks letters, accents and digits, updating only the keys that are shown.
    for (KeyGroup g : {KeyGroup::Letter, KeyGroup::Accent, KeyGroup::Digit}) {
        const int count = g == KeyGroup::Letter ? wordgames::LetterKeyCount
                        : g == KeyGroup::Accent ? wordgames::AccentKeyCount
                                                : wordgames::DigitKeyCount;
        for (int i = 0; i < count; ++i)
            if (Keys->shown(g, i)) Keys->setState(g, i, game.keyState(g, i));
    }
}

// --- frame ------------------------------------------------------------------------------

void HangmanForm::OnRelayout() {
    // Every dealt word label is refitted at the new scale, hidden ones included.
    for (int i = 0; i < game.WordCount; ++i) FitWordLabel(Label5(i));
    Keys->Recentre();
    OnRelayoutPicture();
}

// The placement timer Timer4 is not one of the game timers.
std::vector<Timer*> HangmanForm::GameTimers() const { return {Timer1, Timer2, Timer3}; }

void HangmanForm::Form_Unload(int&) {
    // The null checks cover an unload where the timers were never created.
    for (Timer* t : {Timer1, Timer2, Timer3})
        if (t) t->setEnabled(false);
}

} // namespace spelling
