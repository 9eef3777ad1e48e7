/*
 * Builds the Next Letter form entirely in code, with a QWERTY pad for all letters or seven vowel
 * keys, and wires the pupil's actions to a NextLetterGame. Form_Load lays a shadow and a face
 * under each visible key, builds the running text from the mix-and-gap words, fits it to the text
 * box and starts the timer. Key clicks, A–Z keyboard keys and the Next letter button call into
 * game. Whenever one of them changes something, judged() repaints the key colours, the Next
 * button, the masked text, the caret and the percentage. The game holds all the state; the form
 * only shows it.
 */
#include "wordgames/NextLetterForm.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "wordgames/KeypadRules.h"
#include "wordgames/LetterKeypad.h"
#include "wordgames/RunningTextFit.h"

namespace wordgames {

namespace {
QColor nextLetterVb(long v) { return LongToColor(v); }
// The row letters minus 'A' give Label2 indexes. Key k of row r goes to left QwertyLefts[r] +
// 480·k and top QwertyTops[r], so 'E' (row 0, k = 2) becomes Label2(4) at (4320, 5940).
const char* const QwertyRows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr double QwertyTops[3] = {5940, 6360, 6780};
constexpr double QwertyLefts[3] = {3360, 3600, 3840};
// These are A, E, I, O, U, W and Y as 0-based letter indexes, the same set NextLetterGame::hasKey
// accepts in vowel mode.
constexpr int Vowels[7] = {0, 4, 8, 14, 20, 22, 24};

Label* nextLetterLabel(Form* f, const QString& name, double l, double t, double w, double h) {
    auto* lab = new Label(f, name);
    lab->Move(l, t, w, h);
    return lab;
}
} // namespace

NextLetterForm::NextLetterForm(const QString& name, bool vowelsOnly)
    : WordGameForm(name, TextSource::MixGap), vowels_(vowelsOnly), faceDx_(vowelsOnly ? 45 : 30),
      faceDy_(vowelsOnly ? 30 : 15) {
    build();
}

void NextLetterForm::build() {
    const bool v2 = vowels_;
    setCaption(v2 ? "Next Letter 2" : "Next Letter 1");
    Move(0, 0, 12000, 8714);
    setBackColor(nextLetterVb(v2 ? 0x2DB033 : 0x80FFFF));
    KeyPreview = true;
    HelpText = v2 ? -191 : -192;
    const QColor panel = nextLetterVb(v2 ? 0xC0FFC0 : 0xC0FFFF);

    Shape4 = new Shape(this, "Shape4");
    Shape4->Move(0, 240, 12000, 6975);
    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(120, 360, 11655, v2 ? 6015 : 5535);
    for (Shape* s : {Shape4, Shape2}) {
        s->setFillStyle(0);
        s->setBorderStyle(0);
    }
    Shape4->setFillColor(nextLetterVb(0xFFFFFF));
    Shape2->setFillColor(panel);

    Label1Text = new TextBox(this, "Label1Text");
    Label1Text->setMultiLine(true);
    Label1Text->setScrollBars(2);
    Label1Text->setLocked(true);
    Label1Text->setBorderStyle(0);
    Label1Text->Move(360, 480, 11295, v2 ? 5775 : 5295);
    Label1Text->setBackColor(panel);
    Label1Text->setForeColor(nextLetterVb(0));
    Label1Text->setFontBold(true);
    Label1Text->setFontSize(20.25);
    invislabel = nextLetterLabel(this, "invislabel", 360, 120, 10875, 210);
    invislabel->setWordWrap(true);
    invislabel->setAutoSize(true);
    invislabel->setFontBold(true);
    invislabel->setVisible(false);

    const double labelSide = v2 ? 615 : 375;
    for (int i = 0; i < 26; ++i) {
        auto* key = new Label(this, "Label2", i);
        key->setCaption(QByteArray(1, char('A' + i)));
        key->setFontBold(true);
        key->setFontSize(v2 ? 24 : 15.75);
        key->setAlignment(2);
        key->setBackStyle(0);
        // The lambda captures the key index, so every click reaches KeyClick with its letter 0–25.
        key->Click = [this, i] { KeyClick(i); };
        Label2.add(key);
    }
    // In vowel mode all 26 keys are made and then hidden, and only the seven vowels are shown, 960
    // apart from left 2400; Y (k = 6) ends up at 8160.
    if (v2) {
        for (int i = 0; i < 26; ++i) Label2(i)->setVisible(false);
        for (int k = 0; k < 7; ++k) {
            Label2(Vowels[k])->Move(2400 + 960 * k, 6480, labelSide, labelSide);
            Label2(Vowels[k])->setVisible(true);
        }
    } else {
        for (int r = 0; r < 3; ++r)
            for (int k = 0; QwertyRows[r][k]; ++k)
                Label2(QwertyRows[r][k] - 'A')->Move(QwertyLefts[r] + 480 * k, QwertyTops[r], labelSide, labelSide);
    }
    // Only index 0 exists here, hidden; Form_Load creates the shapes for the other shown keys.
    auto* bot = new Shape(this, "L2ButtonBot", 0);
    auto* top = new Shape(this, "L2ButtonTop", 0);
    bot->Move(0, 0, v2 ? 615 : 405, v2 ? 615 : 405);
    top->Move(0, 0, v2 ? 525 : 345, v2 ? 525 : 345);
    for (Shape* s : {bot, top}) {
        s->setShape(4);
        s->setFillStyle(0);
        s->setVisible(false);
    }
    L2ButtonBot.add(bot);
    L2ButtonTop.add(top);

    Label4 = nextLetterLabel(this, "Label4", 10560, v2 ? 6540 : 6300, 1095, v2 ? 555 : 495);
    Label4->setCaption("0%");
    Label4->setFontBold(true);
    Label4->setFontSize(20.25);
    Label4->setBackStyle(0);
    Label4->setAlignment(v2 ? 2 : 1);

    // Label13 and Label14 exist only in Next Letter 1 and stay null otherwise, so every later use
    // checks Label13 first.
    if (!v2) {
        Label14 = nextLetterLabel(this, "Label14", 360, 6360, 1215, 375);
        Label14->setBackColor(nextLetterVb(0xC000));
        Label13 = nextLetterLabel(this, "Label13", 480, 6420, 1000, 255);
        Label13->setBackStyle(0);
        Label13->setFontBold(true);
        Label13->setFontSize(9.75);
        Label13->setForeColor(nextLetterVb(0xFFFFFF));
        Label13->setAutoSize(true);
        Label13->setVisible(false);
        Label14->setVisible(false);
        Label13->Click = [this] { NextLetterClick(); };
        Label14->Click = [this] { NextLetterClick(); };
    }
    Label3 = nextLetterLabel(this, "Label3", 10620, 7575, 1125, 375);
    Label5 = nextLetterLabel(this, "Label5", 9030, 7575, 1125, 375);
    Label3->Click = [this] { WordGameReturn(); };
    Label5->Click = [this] { RestartActivity(); };
    Text1 = new TextBox(this, "Text1");
    Text1->Move(120, 5760);
    Text1->setLocked(true);
    Text1->setVisible(false);
    buildFrame(10620, 9030, 7575, v2 ? 9480 : 10680, v2 ? 9960 : 11160, v2 ? 6600 : 6900, 240, 7380);
    // Bringing it to the front after the frame is built keeps the caption in front of Label14 and
    // of the controls made after it.
    if (Label13) Label13->ZOrder(0);
}

void NextLetterForm::Form_Load() {
    // The keys: a face over a shadow for every key shown.
    for (int i = 0; i < 26; ++i) {
        Label* key = Label2(i);
        // Hidden keys, the 19 non-vowels in Next Letter 2, get no shapes, so L2ButtonTop(i) stays
        // empty for them.
        if (!key->Visible()) continue;
        Shape* bot = L2ButtonBot.Load(i);
        Shape* top = L2ButtonTop.Load(i);
        bot->setVisible(true);
        top->setVisible(true);
        // The two-argument moves keep the shape sizes set in build; the shadow takes the key's own
        // corner and the face is offset inside it.
        bot->Move(key->Left(), key->Top());
        top->Move(bot->Left() + faceDx_, bot->Top() + faceDy_);
        bot->ZOrder(0);
        top->ZOrder(0);
        key->ZOrder(0);
        CentreCaptionOnFace(key, top);
    }
    FrameLoadStart(vowels_ ? 252 : 251);
    Label3->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Label5->setCaption(LabelText(102));
    if (Label13) {
        Label13->setCaption(LabelText(321));
        Label13->setToolTipText(LabelText(321));
        Label14->setToolTipText(LabelText(321));
        // The button is made 240 wider than the auto-sized caption so that it frames the text.
        Label14->setWidth(Label13->Width() + 240);
    }

    // The hidden set is the vowels in both cases for Next Letter 2 and all ASCII letters for Next
    // Letter 1.
    game = NextLetterGame(BuildWordListText(MixGapWords, MixGapWordCount, vowels_ ? VowelLetters() : PlainLetters()),
                          vowels_);
    // Keys are coloured before the first judgement, so every shown key starts out Free.
    showKeyStates();

    if (!MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }

    LayoutScale = 1;
    Label1Text->setText(game.text.MaskedText);
    FitTextBoxByWords(Label1Text, invislabel, game.text.MaskedText, NextLetterStartSize(MixGapWordCount), 16);

    captionPictureButtons();
    Label3->setVisible(false);
    Label5->setVisible(false);
    FrameLoadEnd(false);
    Timer1->setEnabled(true);
}

void NextLetterForm::OnRelayout() {
    for (int i = 0; i < 26; ++i)
        if (Label2(i)->Visible() && L2ButtonTop(i)) CentreCaptionOnFace(Label2(i), L2ButtonTop(i));
    centrePictureCaptions();
}

void NextLetterForm::KeepFocus() {
    if (!Visible()) return;
    Label1Text->SetFocus();
    // RevealPosition is the revealed index plus one, so the caret stands just after the last
    // revealed letter.
    Label1Text->setSelStart(game.RevealPosition);
}

void NextLetterForm::showKeyStates() {
    for (int i = 0; i < 26; ++i) {
        Shape* top = L2ButtonTop(i);
        Shape* bot = L2ButtonBot(i);
        // Only keys that are visible and have both shapes are repainted.
        if (!top || !bot || !Label2(i)->Visible()) continue;
        // A key shows Blocked after a wrong press, until the next right letter clears every block.
        const KeyColours c = KeyColoursOf(KeyGroup::Letter, game.blocked(i) ? KeyState::Blocked : KeyState::Free);
        top->setFillColor(c.face);
        top->setBorderColor(c.face);
        Label2(i)->setBackColor(c.face);
        bot->setFillColor(c.shadow);
        bot->setBorderColor(c.shadow);
    }
}

void NextLetterForm::judged() {
    showKeyStates();
    if (Label13) {
        Label13->setVisible(game.nextButtonShown);
        Label14->setVisible(game.nextButtonShown);
    }
    // The text is only replaced when the masked text differs from it.
    if (Label1Text->Text() != game.text.MaskedText) Label1Text->setText(game.text.MaskedText);
    Label1Text->setSelStart(game.RevealPosition);
    Label4->setCaption(game.percentText());
}

void NextLetterForm::KeyClick(int letter) {
    // A press the game ignores, such as a blocked key, a key not on the pad or no letter left
    // hidden, leaves the form unchanged.
    if (game.press(letter) != NextLetterGame::Outcome::Nothing) judged();
}

bool NextLetterForm::KeyboardKey(int keyCode) {
    // Any A–Z code returns true even when the game ignores it, so Form_KeyDown hands it to
    // TakeKey; for example code 69 becomes press(4), E. Other codes return false.
    if (keyCode < 65 || keyCode > 90) return false;
    if (game.key(keyCode) != NextLetterGame::Outcome::Nothing) judged();
    return true;
}

void NextLetterForm::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    // shift plays no part here; only the key code is judged.
    if (KeyboardKey(keyCode)) TakeKey(keyCode);
}

void NextLetterForm::NextLetterClick() {
    // -1 means vowel mode or no letter left hidden, so nothing is redrawn.
    if (game.nextLetter() >= 0) judged();
}

} // namespace wordgames

// Next Letter 1: every letter is hidden, with the QWERTY pad and the Next letter button.
frmLetters::frmLetters() : NextLetterForm(QStringLiteral("frmLetters"), false) {}
// Next Letter 2: only the vowels are hidden, with seven keys.
frmLetters2::frmLetters2() : NextLetterForm(QStringLiteral("frmLetters2"), true) {}
