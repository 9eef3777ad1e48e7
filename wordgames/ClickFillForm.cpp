/*
 * Builds and runs the click-and-fill screen for mix-and-gap texts and dialogues. build lays out
 * the text box, counters, five tokens with their crosses, the 50:50 and next-letter tools and a
 * LetterKeypad. Form_Load builds the masked text into a ClickFillGame and shows it. Keypad,
 * keyboard and next-letter actions copy the text box's caret into game.caret, let the game decide
 * an outcome, then redraw only what that outcome changes through showText, showKeyStates and
 * showDisplays. All play state lives in the game, and the form mirrors it.
 */
#include "wordgames/ClickFillForm.h"
#include "platform/Forms.h"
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
#include "shell/TextFitting.h"
#include "wordgames/RunningTextFit.h"
#include "wordgames/WordGamePictures.h"

namespace wordgames {

namespace {
QColor clickFillVb(long v) { return LongToColor(v); }
// The tokens start 720 apart. Form_Load later shifts them, with their crosses, by one of the two
// offsets below.
const double TokenLefts[TokenCount] = {1800, 2520, 3240, 3960, 4680};
constexpr double ToolTop = 5820;
// Form_Load moves every tool right by 2175 when there is a recording and left by 1380 when there
// is none.
constexpr double MoveWithRecording = 2175;
constexpr double MoveWithoutRecording = -1380;

Label* makeLabel(Form* f, const QString& name, double l, double t, double w, double h) {
    auto* lab = new Label(f, name);
    lab->Move(l, t, w, h);
    return lab;
}
} // namespace

ClickFillForm::ClickFillForm(const QString& name, TextSource source) : WordGameForm(name, source) { build(); }

void ClickFillForm::build() {
    const bool dial = isDialogue();
    setCaption("Click + Fill");
    Move(0, 0, 12000, 8714);
    setBackColor(clickFillVb(0xC67DAB));
    KeyPreview = true;
    HelpText = -117;

    Label10 = makeLabel(this, "Label10", 240, 240, 11415, 375);
    Label10->setBackColor(clickFillVb(0xFFC0C0));
    // The counter and the percentage keep their right edges.
    const double counterRight = dial ? 11160 : 11100;
    Label11 = makeLabel(this, "Label11", counterRight - 6000, 240, 6000, 375);
    Label8 = makeLabel(this, "Label8", 240, 840, 11415, 615);
    Label8->setBackColor(clickFillVb(0xFFFFFF));
    Label15 = makeLabel(this, "Label15", 360, 900, 6000, 495);
    Label12 = makeLabel(this, "Label12", 9960 - 3000, 900, 3000, 495);
    for (Label* l : {Label11, Label15, Label12}) {
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setForeColor(clickFillVb(0x800080));
        l->setFontSize(l == Label11 ? 14.25 : 20.25);
    }
    Label11->setAlignment(1);
    Label12->setAlignment(1);
    Label15->setAutoSize(true);

    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(240, 1680, 11415, 3975);
    Shape1->setFillStyle(0);
    Shape1->setFillColor(clickFillVb(0x800080));
    Shape1->setBorderColor(clickFillVb(0xFFC0FF));
    Shape1->setBorderWidth(2);
    const double textHeight = dial ? 3480 : 3495;
    Text1Label = makeLabel(this, "Text1Label", 480, 1920, 10935, textHeight);
    Text1Label->setBackColor(clickFillVb(0x800080));
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->setBorderStyle(0);
    Text1->Move(480, 1920, 10935, textHeight);
    Text1->setForeColor(clickFillVb(0xFFFFFF));
    Text1->setBackColor(clickFillVb(0x800080));
    Text1->setFontBold(true);
    Text1->setFontSize(dial ? 30 : 20.25);
    // TextClicked runs on mouse up, so it reads the caret the click has left.
    Text1->MouseUp = [this](int, int, double, double) { TextClicked(); };
    invislabel = makeLabel(this, "invislabel", 480, 1320, 10665, 210);
    invislabel->setWordWrap(true);
    invislabel->setAutoSize(true);
    invislabel->setVisible(false);

    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(240, 5760, 11415, 615);
    Shape2->setFillStyle(0);
    Shape2->setFillColor(clickFillVb(0xFFFFFF));
    Shape2->setBorderColor(clickFillVb(0xFFC0FF));
    Shape2->setBorderWidth(2);

    // Each token i gets a cross Image2(i) at the same place, hidden until that token is used.
    for (int i = 0; i < TokenCount; ++i) {
        auto* token = new Image(this, "Image1", i);
        token->setStretch(true);
        token->setPicture(pictures::Token());
        token->Move(TokenLefts[i], ToolTop, 480, 480);
        token->Click = [this, i] { TokenClick(i); };
        Image1.add(token);
        auto* cross = new Image(this, "Image2", i);
        cross->setStretch(true);
        cross->setPicture(pictures::Cross());
        cross->Move(TokenLefts[i], ToolTop, 495, 495);
        cross->setVisible(false);
        Image2.add(cross);
    }
    Image3 = new Image(this, "Image3");
    Image3->setStretch(true);
    Image3->setPicture(pictures::FiftyFifty());
    Image3->Move(5520, ToolTop, 495, 495);
    Image3->setToolTipText("50:50");
    Image3->Click = [this] { FiftyFiftyClick(); };
    // Image4 is the cross over the 50:50 tool, shown once it has been used.
    Image4 = new Image(this, "Image4");
    Image4->setStretch(true);
    Image4->setPicture(pictures::Cross());
    Image4->Move(5520, ToolTop, 495, 495);
    Image4->setVisible(false);
    Label14 = makeLabel(this, "Label14", 6240, ToolTop, 1215, 495);
    Label14->setBackColor(clickFillVb(0xC000));
    Label13 = makeLabel(this, "Label13", 6360, 5940, 1000, 255);
    Label13->setBackStyle(0);
    Label13->setFontBold(true);
    Label13->setFontSize(9.75);
    Label13->setForeColor(clickFillVb(0xFFFFFF));
    Label13->setAutoSize(true);
    // Both the caption label and its green backing label run the next-letter action, so a click on
    // either works.
    Label13->Click = [this] { NextLetterClick(); };
    Label14->Click = [this] { NextLetterClick(); };

    // The keypad is offset by -8 in the dialogue form.
    Keypad = std::make_unique<LetterKeypad>(this, dial ? -8 : 0, 0);
    Keypad->Pressed = [this](KeyGroup g, int i) { KeyClick(g, i); };

    buildButtonLabels(Label6, 10620, Label5, 9405, 7530);
    buildFrame(10620, 9405, 7530, 10680, 11160, 5880, 360, 5760);
    for (Image* img : Image1.members()) img->ZOrder(0);
    for (Image* img : Image2.members()) img->ZOrder(0);
    Image4->ZOrder(0);
    Label13->ZOrder(0);
}

// --- the load -------------------------------------------------------------------

void ClickFillForm::Form_Load() {
    FrameLoadStart(319);

    const QByteArray guessable = GuessableLetters(FileCharset());
    // The keypad is set up for the file's charset before the text is built.
    Keypad->Setup(FileCharset());
    // buildText must run first, since the new game is made from the game.text it fills.
    buildText();
    game = ClickFillGame(game.text, guessable);

    const QByteArray soundPath = isDialogue() ? DialogueSoundPath : (MixGapSoundName.isEmpty() ? QByteArray() : MixGapSoundPath);
    // A dialogue counts as recorded when its sound path is set, a mix-and-gap text when its sound
    // name is set.
    const bool recording = isDialogue() ? !DialogueSoundPath.isEmpty() : !MixGapSoundName.isEmpty();
    const double shift = recording ? MoveWithRecording : MoveWithoutRecording;
    if (recording) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(soundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }
    std::vector<Control*> tools = {Image3, Image4, Label13, Label14};
    for (Image* img : Image1.members()) tools.push_back(img);
    for (Image* img : Image2.members()) tools.push_back(img);
    // The shift moves every tool, crosses included. With a recording token 0 goes from 1800 to
    // 3975; without one it goes to 420.
    for (Control* c : tools) c->setLeft(c->Left() + shift);

    // The counter starts at zero of the text's hidden letters.
    Label11->setCaption("0/" + QByteArray::number(game.text.HiddenLetterCount));
    Label12->setCaption("");
    Label15->setCaption("");
    Text1->setText(game.text.MaskedText);

    for (Image* img : Image1.members()) img->setToolTipText(LabelText(320));
    Label13->setCaption(LabelText(321));
    Label13->setToolTipText(LabelText(321));
    Label14->setToolTipText(LabelText(321));
    // Label13 sizes to its new caption, and its backing label is made 240 wider.
    Label14->setWidth(Label13->Width() + 240);

    LayoutScale = 1;
    fitText();

    captionButtonLabels();

    FrameLoadEnd(false);
    // This runs after FrameLoadEnd, so it sees the LayoutScale the load leaves.
    placeTokensForScale();
    Show();
    // The timer starts only after the form is shown.
    Timer1->setEnabled(true);
}

void ClickFillForm::buildText() {
    const QByteArray set = GuessableLetters(FileCharset());
    if (isDialogue())
        game.text = BuildDialogueLinesAsWritten(DialogueLinesA, DialogueLineCountA, DialogueLinesB,
                                                DialogueLineCountB, set);
    else
        game.text = BuildWordListText(MixGapWords, MixGapWordCount, set);
}

void ClickFillForm::fitText() {
    if (isDialogue())
        FitDialogueRunningTextFont(Text1, invislabel, game.text.MaskedText, DialogueLinesA, DialogueLineCountA,
                                   DialogueLinesB, DialogueLineCountB);
    else
        FitRunningTextFont(Text1, invislabel, game.text.MaskedText, MixGapWordCount);
}

void ClickFillForm::placeTokensForScale() {
    // Only at a scale of exactly 1.28 are the tokens enlarged, to 632 square; the crosses keep
    // their size.
    if (LayoutScale != 1.28) return;
    for (Image* img : Image1.members()) img->Move(img->Left(), img->Top(), 632, 632);
}

void ClickFillForm::OnRelayout() {
    if (isDialogue()) fitText();
    placeTokensForScale();
    Keypad->Recentre();
    centrePictureCaptions();
}

void ClickFillForm::KeepFocus() {
    // Focus goes to the text only while the form is visible.
    if (Visible()) Text1->SetFocus();
}

// --- play ---------------------------------------------------------------------------

void ClickFillForm::showText(int caret) {
    // The text is reset only when it differs, and the caret is placed either way.
    if (Text1->Text() != game.text.MaskedText) Text1->setText(game.text.MaskedText);
    Text1->setSelStart(caret);
}

void ClickFillForm::showKeyStates() {
    for (KeyGroup g : {KeyGroup::Letter, KeyGroup::Accent, KeyGroup::Digit}) {
        const int n = g == KeyGroup::Letter ? LetterKeyCount : g == KeyGroup::Accent ? AccentKeyCount : DigitKeyCount;
        // Only shown keys whose state differs from the game's are redrawn.
        for (int i = 0; i < n; ++i)
            if (Keypad->shown(g, i) && Keypad->state(g, i) != game.keyState(g, i)) Keypad->setState(g, i, game.keyState(g, i));
    }
}

void ClickFillForm::showDisplays(bool attemptsLine) {
    // The counter always updates. The percentage and the attempts line appear only once the game
    // shows a percentage; buying and 50:50 pass false, so the attempts line is left unchanged.
    Label11->setCaption(game.counterText(LabelText(144)));
    if (game.percentShown()) {
        Label12->setCaption(game.percentText());
        if (attemptsLine) Label15->setCaption(game.attemptsText(LabelText(322)));
    }
}

void ClickFillForm::KeyClick(KeyGroup group, int index) {
    // A press on a hidden key is ignored.
    if (!Keypad->shown(group, index)) return;
    game.caret = Text1->SelStart();
    // The armed flag is read before click, which may change it. The wait pointer shows only while
    // buying a letter not yet bought.
    const bool buying = game.BuyLetterArmed;
    if (buying && game.keyState(group, index) != KeyState::Bought) setMousePointer(11);
    const ClickFillGame::Outcome o = game.click(group, index, Keypad->pressOf(group, index));
    switch (o) {
    // A bought letter can change any part of the text, so the text is reset and the caret goes to
    // 0.
    case ClickFillGame::Outcome::Bought:
        Text1->setText(game.text.MaskedText);
        Text1->setSelStart(0);
        showKeyStates();
        showDisplays(false);
        setMousePointer(0);
        break;
    case ClickFillGame::Outcome::Right:
    case ClickFillGame::Outcome::Wrong:
        showText(game.caret);
        showKeyStates();
        showDisplays(true);
        break;
    case ClickFillGame::Outcome::CaretMoved: Text1->setSelStart(game.caret); break;
    case ClickFillGame::Outcome::Nothing: break;
    }
}

bool ClickFillForm::KeyboardKey(int keyCode) {
    // Keys not on the keypad return false and pass on. Hidden or blocked keys are consumed with no
    // effect.
    const KeyRef k = KeypadKeyOfKeyCode(keyCode);
    if (!k.valid) return false;
    if (!Keypad->shown(k.group, k.index) || game.keyState(k.group, k.index) == KeyState::Blocked) return true;
    game.caret = Text1->SelStart();
    // Typed keys go through game.guess rather than game.click.
    const ClickFillGame::Outcome o = game.guess(k.group, k.index, Keypad->pressOf(k.group, k.index));
    if (o == ClickFillGame::Outcome::Right || o == ClickFillGame::Outcome::Wrong) {
        showText(game.caret);
        showKeyStates();
        showDisplays(true);
    } else if (o == ClickFillGame::Outcome::CaretMoved) {
        Text1->setSelStart(game.caret);
    }
    return true;
}

void ClickFillForm::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // Only a key the keypad claimed is taken.
    if (KeyboardKey(keyCode)) TakeKey(keyCode);
}

void ClickFillForm::TokenClick(int token) {
    // When the game accepts the token, its cross appears and the pointer becomes the hand icon.
    if (!game.useToken(token)) return;
    Image2(token)->setVisible(true);
    setMouseIcon(HandCursorIcon());
    setMousePointer(99);
}

void ClickFillForm::FiftyFiftyClick() {
    // 50:50 is refused once the game is finished, while a letter buy is armed, or after one use.
    if (game.finished() || game.BuyLetterArmed || game.fiftyUsed) return;
    setMousePointer(11);
    game.fiftyFifty();
    showKeyStates();
    Text1->setText(game.text.MaskedText);
    Text1->setSelStart(0);
    Image4->setVisible(true);
    setMousePointer(0);
    showDisplays(false);
}

void ClickFillForm::NextLetterClick() {
    game.caret = Text1->SelStart();
    // A negative result means there is no letter to show, and nothing is redrawn.
    if (game.nextLetter() < 0) return;
    showText(game.caret);
    showKeyStates();
    showDisplays(true);
}

void ClickFillForm::TextClicked() {
    // Key states are redrawn after the game's caret moves, as after every other game change.
    game.placeCaret(Text1->SelStart());
    showKeyStates();
}

} // namespace wordgames

// The two forms differ only in their name and text source.
frmOneWord::frmOneWord() : ClickFillForm(QStringLiteral("frmOneWord"), wordgames::TextSource::MixGap) {}
frmDialClickFill::frmDialClickFill()
    : ClickFillForm(QStringLiteral("frmDialClickFill"), wordgames::TextSource::Dialogue) {}
