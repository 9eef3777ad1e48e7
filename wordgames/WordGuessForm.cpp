/*
 * Builds and runs the Word Guess form over a running text taken from either the dialogue or the
 * mix-and-gap source. The player types a word or taps it in on the keypad, and OK or Enter hands
 * it to WordGuessGame. The form then redraws the masked text, the counter and the scores from the
 * game's state. The game holds all rules and counts; the form only arms and shows the helps
 * (bought letters, 50:50, timed looks at the solution) and passes key presses on. Timer1 keeps the
 * focus in the guess box, and Timer3 counts a look down once a second.
 */
#include "wordgames/WordGuessForm.h"
#include "platform/CodePage.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "wordgames/GuessPictures.h"
#include "wordgames/RunningText.h"
#include "wordgames/RunningTextFit.h"
#include "wordgames/WordGamePictures.h"
#include <QPointer>

namespace wordgames {

namespace {
QColor guessColour(long v) { return LongToColor(v); }
// Left edges of the buy token slots, 570 units apart. Each cross uses the same left edge as its
// token.
const double GuessBuyLefts[BuyIconCount] = {330, 900, 1470, 2040, 2610};
// Left edges of the look clocks, 450 units apart.
const double GuessClockLefts[LookIconCount] = {3840, 4290, 4740};

Label* guessLabel(Form* f, const QString& name, double l, double t, double w, double h) {
    auto* lab = new Label(f, name);
    lab->Move(l, t, w, h);
    return lab;
}
// Square images only: the one side is used for both width and height, and stretch makes the
// picture fill it.
Image* guessImage(Form* f, const QString& name, int index, const QPixmap& pic, double l, double t, double side) {
    auto* img = new Image(f, name, index);
    img->setStretch(true);
    img->setPicture(pic);
    img->Move(l, t, side, side);
    return img;
}
} // namespace

WordGuessForm::WordGuessForm(const QString& name, TextSource source) : WordGameForm(name, source) { build(); }

void WordGuessForm::build() {
    const bool dial = isDialogue();
    setCaption("Word Guess");
    // The dialogue version changes only colours and a few widths and heights; the rest of the
    // layout is shared.
    Move(0, 0, 12000, 8714);
    setBackColor(guessColour(dial ? 0x404080 : 0x5B3A1E));
    KeyPreview = true;
    HelpText = -116;
    TimedGame = true;
    RestartNoticeText = 478;

    Label10 = guessLabel(this, "Label10", 240, 120, 11535, 375);
    Label10->setBackColor(guessColour(dial ? 0xC0E0FF : 0x2F2F2F));
    Label13 = guessLabel(this, "Label13", 360, 120, 1000, 375);
    // Right-aligned counter whose right edge lands on 11685: it starts at 6685 and is 5000 wide.
    Label11 = guessLabel(this, "Label11", 11685 - 5000, 120, 5000, 375);
    for (Label* l : {Label13, Label11}) {
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setFontSize(14.25);
        l->setForeColor(guessColour(dial ? 0x000080 : 0xFFFFFF));
    }
    Label11->setAlignment(1);
    // Shows the seconds left in a look, and is hidden until a look starts.
    Label13->setVisible(false);
    Label8 = guessLabel(this, "Label8", 240, 600, 11415, 585);
    Label8->setBackColor(guessColour(0xFFFFFF));
    Label15 = guessLabel(this, "Label15", 360, 690, 9000, 420);
    Label12 = guessLabel(this, "Label12", 10320, 690, 1200, 360);
    for (Label* l : {Label15, Label12}) {
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setFontSize(15.75);
        l->setForeColor(guessColour(0));
    }
    Label12->setAlignment(1);

    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(240, 1320, 11415, 4290);
    Shape1->setFillStyle(0);
    Shape1->setFillColor(guessColour(0x16ADE));
    Shape1->setBorderColor(guessColour(0x808080));
    Text1Label = guessLabel(this, "Text1Label", 480, 1560, dial ? 11055 : 10695, dial ? 3855 : 3810);
    Text1Label->setBackColor(guessColour(0x16ADE));
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    // Locked, so the player cannot edit the running text; only the game's updates change it.
    Text1->setLocked(true);
    Text1->setBorderStyle(0);
    Text1->TabStop = false;
    Text1->Move(480, 1560, dial ? 11055 : 10935, 3855);
    Text1->setBackColor(guessColour(0x16ADE));
    Text1->setForeColor(guessColour(0xFFFFFF));
    Text1->setFontBold(true);
    Text1->setFontSize(30);
    // Hidden, word-wrapping and auto-sizing. fitText passes it to the font-fitting routines
    // together with Text1.
    invislabel = guessLabel(this, "invislabel", 480, 1200, dial ? 10785 : 10665, 210);
    invislabel->setWordWrap(true);
    invislabel->setAutoSize(true);
    invislabel->setFontBold(true);
    invislabel->setVisible(false);

    Label9 = guessLabel(this, "Label9", 240, 5760, 11415, 585);
    Label9->setBackColor(guessColour(0xFFFFFF));
    for (int i = 0; i < BuyIconCount; ++i) {
        // Each token has a cross at the same place, hidden until that token is spent. The lambda
        // captures i, so each click reports its own slot.
        Image* icon = guessImage(this, "Image1", i, pictures::Token(), GuessBuyLefts[i], 5805, 480);
        icon->Click = [this, i] { BuyIconClick(i); };
        Image1.add(icon);
        Image* cover = guessImage(this, "Image2", i, pictures::Cross(), GuessBuyLefts[i], 5805, 480);
        cover->setVisible(false);
        Image2.add(cover);
    }
    Image3 = guessImage(this, "Image3", -1, pictures::FiftyFifty(), 3240, 5805, 480);
    Image3->setToolTipText("50:50");
    Image3->Click = [this] { FiftyFiftyClick(); };
    Image4 = guessImage(this, "Image4", -1, pictures::Cross(), 3240, 5805, 480);
    Image4->setVisible(false);
    for (int i = 0; i < LookIconCount; ++i) {
        Image* clock = guessImage(this, "Image5", i, pictures::LookClock(), GuessClockLefts[i], 5880, 360);
        clock->Click = [this, i] { ClockClick(i); };
        Image5.add(clock);
        Image* cover = guessImage(this, "Image6", i, pictures::Cross(), GuessClockLefts[i], 5880, 360);
        cover->setVisible(false);
        Image6.add(cover);
    }

    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(5205, 5745, 4755, 630);
    Shape2->setBorderColor(guessColour(0xC000));
    Shape2->setBorderWidth(2);
    Text2 = new TextBox(this, "Text2");
    Text2->Move(5230, 5790, 4680, 540);
    Text2->setBorderStyle(0);
    Text2->setAlignment(2);
    Text2->setFontBold(true);
    Text2->setFontSize(20);
    Text2->setBackColor(guessColour(0xFFFFFF));
    Text2->setForeColor(guessColour(0));
    // Every edit refits the font of the guess box to the typed text.
    Text2->Change = [this] { fitGuessBox(); };
    Label14 = guessLabel(this, "Label14", 9960, 5910, 255, 255);
    Label14->setCaption("<");
    Label14->setAlignment(2);
    Label14->setBackColor(guessColour(0xFFFFFF));
    Label14->setForeColor(guessColour(0xFF));
    Label14->setFontBold(true);
    Label14->setFontSize(12);
    Label14->Click = [this] { DeleteClick(); };

    OKButtonBot = new Shape(this, "OKButtonBot");
    OKButtonBot->setShape(4);
    OKButtonBot->Move(10230, 5820, 465, 465);
    OKButtonBot->setFillStyle(0);
    OKButtonBot->setFillColor(guessColour(0xC0C0C0));
    OKButtonBot->setBorderColor(guessColour(0xC0C0C0));
    OKButtonTop = new Shape(this, "OKButtonTop");
    OKButtonTop->setShape(4);
    OKButtonTop->Move(10260, 5850, 405, 405);
    OKButtonTop->setFillStyle(0);
    OKButtonTop->setFillColor(guessColour(0xFFFFFF));
    OKButtonTop->setBorderColor(guessColour(0x808080));
    OKButtonLabel = guessLabel(this, "OKButtonLabel", 10260, 5940, 405, 255);
    OKButtonLabel->setCaption("OK");
    OKButtonLabel->setAlignment(2);
    OKButtonLabel->setBackStyle(0);
    OKButtonLabel->setFontBold(true);
    OKButtonLabel->setFontSize(9.75);
    OKPic = guessImage(this, "OKPic", -1, pictures::OkTick(), 10320, 5940, 255);
    OKPic->setVisible(false);   // the caption says OK; the tick would cover it
    // A transparent label slightly larger than the button (10200 to 10695 against 10230 to 10695)
    // takes the button's clicks. It is raised to the top at the end of build.
    OKButtonCover = guessLabel(this, "OKButtonCover", 10200, 5790, 495, 495);
    OKButtonCover->setBackStyle(0);
    OKButtonCover->Click = [this] { GuessClick(); };
    OKPic->Click = [this] { GuessClick(); };

    Keypad = std::make_unique<LetterKeypad>(this, 0, 0);
    Keypad->Pressed = [this](KeyGroup g, int i) { KeyClick(g, i); };

    // The plain labels are made before buildFrame, so that the picture buttons it places at the
    // same spots lie over them.
    buildButtonLabels(Label6, 10560, Label5, 9405, 7530);
    buildFrame(10560, 9405, 7530, 10800, 11220, 5865, 360, 7560);
    // buildFrame set the focus timer to 500 ms; Word Guess shortens it to 100 ms.
    Timer1->setInterval(100);
    // Replaces the help handler that buildFrame installed, so that opening help during a look is
    // also handled.
    HelpPic->Click = [this] { HelpClick(); };
    Timer3 = new Timer(this, "Timer3");
    Timer3->setInterval(1000);
    // One tick per second of a look at the solution.
    Timer3->TimerEvent = [this] {
        if (PausedWhileMinimised()) return;
        LookTick();
    };
    // Raised last so that each cross lies over its icon and the OK cover lies over the button's
    // parts.
    for (Image* img : Image2.members()) img->ZOrder(0);
    for (Image* img : Image6.members()) img->ZOrder(0);
    Image4->ZOrder(0);
    OKButtonCover->ZOrder(0);
}

// --- the load -------------------------------------------------------------------

void WordGuessForm::Form_Load() {
    // 325 is Word Guess's activity label in the launch table.
    FrameLoadStart(325);

    // Both the guessable letters and the keypad layout come from the file's character set.
    const QByteArray guessable = GuessableLetters(FileCharset());
    Keypad->Setup(FileCharset());
    const WordTable table = isDialogue()
                                ? DialogueWordTable(DialogueLinesA, DialogueLineCountA, DialogueLinesB, DialogueLineCountB)
                                : MixGapWordTable(MixGapWords, MixGapWordCount);
    // The whole game state is rebuilt from the word table on each load.
    game = WordGuessGame(table, guessable, FileCharset());
    MediaPlayer1->setVisible(false);

    // Before any word is found the counter reads, for example, 0/42 for 42 findable words.
    Label11->setCaption("0/" + QByteArray::number(game.FindableWordCount));
    Label12->setCaption("");
    Label15->setCaption("");
    // The box gets what it shows: the game writes found letters into its
    // own text, which must not share a huge text with the box.
    Text1->setText(codepage::shownPart(game.MaskedText));
    for (Image* img : Image1.members()) img->setToolTipText(LabelText(320));
    Text2->setText("");
    // The scale is reset to 1 before the first fit, so the first fit uses the base layout.
    LayoutScale = 1;
    fitText();

    captionButtonLabels();
    FrameLoadEnd(false);
    // Called after FrameLoadEnd, so the token size follows whatever scale is in force by then.
    placeIconsForScale();
    Show();
    Text2->SetFocus();
    Timer1->setEnabled(true);
}

void WordGuessForm::fitText() {
    // The dialogue fit measures what the box currently shows. The mix-gap fit measures the game's
    // masked text together with the word count.
    if (isDialogue())
        FitDialogueRunningTextFont(Text1, invislabel, Text1->Text(), DialogueLinesA,
                                   DialogueLineCountA, DialogueLinesB, DialogueLineCountB);
    else
        FitRunningTextFont(Text1, invislabel, game.MaskedText, MixGapWordCount);
}

void WordGuessForm::placeIconsForScale() {
    // An exact comparison: only a scale of exactly 1.28 enlarges the tokens, to 632 square. Any
    // other scale leaves them as laid out.
    if (LayoutScale != 1.28) return;
    for (Image* img : Image1.members()) img->Move(img->Left(), img->Top(), 632, 632);
}

void WordGuessForm::OnRelayout() {
    for (Label* l : {Label13, Label15, Image7Label, Image8Label}) l->setAutoSize(true);
    if (isDialogue()) {
        fitText();
        // Only the dialogue form refits the text and resets the guess box height, which is 540 at
        // scale 1 and 691.2 at 1.28.
        Text2->setHeight(540 * LayoutScale);
    }
    placeIconsForScale();
    Keypad->Recentre();
    CentreCaptionOnFace(OKButtonLabel, OKButtonTop);
    centrePictureCaptions();
}

void WordGuessForm::KeepFocus() {
    if (Visible()) Text2->SetFocus();
}

std::vector<Timer*> WordGuessForm::GameTimers() const { return {Timer1, Timer3}; }

void WordGuessForm::Form_Unload(int& cancel) {
    // The armed buy and the look timer are both stopped before the base unload runs.
    game.BuyLetterArmed = false;
    if (Timer3) Timer3->setEnabled(false);
    WordGameForm::Form_Unload(cancel);
}

// --- the guess box ---------------------------------------------------------------

void WordGuessForm::fitGuessBox() {
    TextMeasure& m = FontsMeasure();
    m.setBold(Text2->FontBold());
    // Candidate sizes start at 20 times the scale, the size the box was built with. The first
    // candidate whose text is no wider than the box width less 120 scaled units is kept.
    const double start = 20 * LayoutScale;
    const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, 1), [&](double v) {
        m.setSize(v);
        return !WiderThan(m, Text2->Text(), Text2->Width() - 120 * LayoutScale);
    });
    // The font is set only when the size changes, so an edit that keeps the size leaves the font
    // alone.
    if (Text2->FontSize() != size) Text2->setFontSize(size);
}

void WordGuessForm::KeyClick(KeyGroup group, int index) {
    // Keys the keypad does not show are ignored.
    if (!Keypad->shown(group, index)) return;
    if (game.BuyLetterArmed) {
        // While a buy is armed, a key press buys that letter instead of typing it. A buy the game
        // refuses changes nothing.
        if (!game.buyKey(group, index, Keypad->pressOf(group, index))) return;
        Keypad->setState(group, index, KeyState::Bought);
        Text1->setText(codepage::shownPart(game.MaskedText));
        showCounterAndScores(false, game.GuessCount > 0);
        // Ends the hand pointer that BuyIconClick set.
        setMousePointer(0);
        Text2->setText("");
        Text2->SetFocus();
        return;
    }
    // While the game reports itself blocked, key presses type nothing.
    if (game.blocked()) return;
    const QByteArray ch = Keypad->pressOf(group, index).c;
    const QByteArray text = Text2->Text();
    // The caret is clamped to the text length, and any selection is replaced by the key. For
    // example, text COT with caret 1 and a selection of 1, plus key A, gives CAT with the caret at
    // 2.
    const int caret = std::clamp(Text2->SelStart(), 0, int(text.size()));
    const int sel = Text2->SelLength();
    Text2->setText(text.left(caret) + ch + text.mid(caret + sel));
    Text2->setSelStart(caret + int(ch.size()));
}

void WordGuessForm::DeleteClick() {
    const QByteArray text = Text2->Text();
    const int caret = std::clamp(Text2->SelStart(), 0, int(text.size()));
    const int sel = Text2->SelLength();
    // A selection is deleted as a whole. Otherwise the one byte before the caret is removed, so
    // COT with the caret at 2 becomes CT with the caret at 1. At caret 0 nothing happens.
    if (sel > 0) {
        Text2->setText(text.left(caret) + text.mid(caret + sel));
        Text2->setSelStart(caret);
    } else if (caret > 0) {
        Text2->setText(text.left(caret - 1) + text.mid(caret));
        Text2->setSelStart(caret - 1);
    }
}

void WordGuessForm::GuessClick() {
    const WordGuessGame::GuessResult r = game.guess(Text2->Text());
    // An ignored guess keeps the typed text, and an emptied guess only clears the box. Any other
    // outcome redraws the text, moves the caret to where the game reports, and updates both
    // scores.
    if (r.outcome == WordGuessGame::Guess::Ignored) return;
    Text2->setText("");
    if (r.outcome == WordGuessGame::Guess::Emptied) return;
    Text1->setText(codepage::shownPart(game.MaskedText));
    Text1->setSelStart(r.caret);
    Text2->SetFocus();
    showCounterAndScores(true, true);
}

void WordGuessForm::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // Only Enter (13) is handled. TakeKey zeroes it and swallows the KeyPress that follows, so the
    // character does not reach the box.
    if (keyCode != 13) return;
    TakeKey(keyCode);
    GuessClick();
}

void WordGuessForm::showCounterAndScores(bool guessScore, bool overall) {
    Label11->setCaption(game.counterText(LabelText(144)));
    if (guessScore) Label15->setCaption(game.guessScoreText(LabelText(323), LabelText(324)));
    if (overall) Label12->setCaption(game.overallScoreText());
}

// --- the helps -------------------------------------------------------------------

void WordGuessForm::BuyIconClick(int icon) {
    // The game decides whether this token can be armed. On success its cross shows at once, and
    // the pointer switches to the hand icon set just before it.
    if (!game.armBuy(icon)) return;
    Image2(icon)->setVisible(true);
    setMouseIcon(HandCursorIcon());
    setMousePointer(99);
}

void WordGuessForm::FiftyFiftyClick() {
    // Refused while the game is blocked, while a buy is armed, or once 50:50 has been used. The
    // redraw and the cross appear only when at least one letter was uncovered.
    if (game.blocked() || game.BuyLetterArmed || game.fiftyUsed) return;
    setMousePointer(11);
    const int uncovered = game.fiftyFifty();
    if (uncovered > 0) {
        Text1->setText(codepage::shownPart(game.MaskedText));
        showCounterAndScores(false, game.GuessCount > 0);
        Image4->setVisible(true);
    }
    setMousePointer(0);
}

void WordGuessForm::ClockClick(int clock) {
    // The game decides whether this clock can start. The box then shows the full solution text
    // until the look ends.
    if (!game.startLook(clock)) return;
    Image6(clock)->setVisible(true);
    setMousePointer(11);
    Text1->setText(game.solutionText());
    Label13->setCaption(QByteArray::number(game.LookSecondsLeft));
    Label13->setVisible(true);
    Timer3->setEnabled(true);
}

void WordGuessForm::LookTick() {
    // A tick that finds no look running only stops the timer.
    if (!game.looking) {
        Timer3->setEnabled(false);
        return;
    }
    // Counts one second down and shows the new count. When the look ends, the masked text comes
    // back, the guess box is cleared and the scores refresh.
    const bool ended = game.lookTick();
    Label13->setCaption(QByteArray::number(game.LookSecondsLeft));
    if (!ended) return;
    Label13->setVisible(false);
    Timer3->setEnabled(false);
    Text1->setText(codepage::shownPart(game.MaskedText));
    Text2->setText("");
    Text2->SetFocus();
    showCounterAndScores(true, true);
    setMousePointer(0);
}

void WordGuessForm::HelpClick() {
    const bool focusRan = Timer1->Enabled();
    Timer1->setEnabled(false);
    // A look counts as running if its timer is on or its countdown is still showing.
    const bool looking = Timer3->Enabled() || Label13->Visible();
    Timer3->setEnabled(false);
    QPointer<WordGuessForm> self(this);
    HelpBox();
    // The form may have been unloaded while the help box was open.
    if (!self) return;
    // Opening help during a look forfeits it: the look is abandoned, a notice is shown and the
    // activity restarts instead of resuming.
    if (looking) {
        game.abandonLook();
        ShowOwnMessageBox(this, UI(478), UI(447), "Okay", " ", " ", " ", "");
        if (self) RestartActivity();
        return;
    }
    if (focusRan) Timer1->setEnabled(true);
}

} // namespace wordgames

// The two concrete forms differ only in their name and text source. These names are the ones
// registered and listed in the launch table.
frmOneWordGuess::frmOneWordGuess() : WordGuessForm(QStringLiteral("frmOneWordGuess"), wordgames::TextSource::MixGap) {}
frmDialGuess::frmDialGuess() : WordGuessForm(QStringLiteral("frmDialGuess"), wordgames::TextSource::Dialogue) {}
