/*
 * Builds and runs the anagram screen for both text sources. build lays out fixed controls whose
 * colours and some sizes depend on whether the source is a dialogue, and Form_Load makes an
 * AnagramGame from the source's word table and shows its masked text. A click in the text box
 * passes the caret to TextClicked, which asks the game to choose a word, fits the strip and lays
 * out one letter block per hidden letter. BlockPressed hands each press to the game and updates
 * the blocks, strip, text and counters from the outcome. Two flags, firstWordAfterLoad_ and
 * firstWordAfterRelayout_, decide where the next row of blocks is centred.
 */
#include "wordgames/AnagramForm.h"
#include "platform/CodePage.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include "wordgames/RunningTextFit.h"

namespace wordgames {

namespace {
QColor anagramColour(long v) { return LongToColor(v); }
// Array members get their index here (Label7 0 to 3, blocklab 0); every other label is made with
// index -1.
Label* anagramLabel(Form* f, const QString& name, int index, double l, double t, double w, double h) {
    auto* lab = new Label(f, name, index);
    lab->Move(l, t, w, h);
    return lab;
}
constexpr double AnagramRowTop = 6600;
constexpr double AnagramRowCentre = 5910;
// Label2's design box runs from 5160 to 6765, so its centre is 5962.5. That is right of
// AnagramRowCentre (5910), which every word after the first uses.
constexpr double AnagramLabel2Centre = 5160 + 1605 / 2.0;   // centre of Label2's design box
} // namespace

AnagramForm::AnagramForm(const QString& name, TextSource source) : WordGameForm(name, source) { build(); }

void AnagramForm::build() {
    const bool dial = isDialogue();
    setCaption("Anagrams");
    Move(0, 0, 12000, 8714);
    // The dialogue form uses the green palette, the mix-and-gap form the brown one; the same
    // choice sets band and textBack below.
    setBackColor(anagramColour(dial ? 0x2F6F2F : 0x5A4A12));
    HelpText = -115;
    const QColor band = anagramColour(dial ? 0xC0FFC0 : 0xF2E8C1);
    const QColor textBack = anagramColour(dial ? 0x008000 : 0x9A7E21);

    Label10 = anagramLabel(this, "Label10", -1, 240, 120, 11535, 375);
    Label10->setBackColor(band);
    Label8 = anagramLabel(this, "Label8", -1, 240, 600, 11535, 615);
    Label8->setBackColor(anagramColour(0xFFFFFF));
    const double side = dial ? 4095 : 3975;
    // Each row gives left, top, width and height for one Label7 strip: the left side, the top, the
    // bottom and the right side of the frame around the text.
    const double frame[4][4] = {{240, 1560, 240, side}, {240, 1320, 11535, 240}, {240, 5400, 11535, 255},
                                {11520, 1560, 255, side}};
    for (int i = 0; i < 4; ++i) {
        Label* l = anagramLabel(this, "Label7", i, frame[i][0], frame[i][1], frame[i][2], frame[i][3]);
        l->setBackColor(band);
        Label7.add(l);
    }
    // Placed by its right edge: 11685 minus the width gives left 6685. Label12 likewise ends at
    // 11655.
    Label11 = anagramLabel(this, "Label11", -1, 11685 - 5000, 120, 5000, 375);
    Label12 = anagramLabel(this, "Label12", -1, 11655 - 3000, 690, 3000, 420);
    for (Label* l : {Label11, Label12}) {
        l->setAlignment(1);
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setForeColor(anagramColour(0xC0));
        l->setFontSize(l == Label11 ? 14.25 : 15.75);
    }

    Text1Label = anagramLabel(this, "Text1Label", -1, 480, 1560, 11055, 3855);
    Text1Label->setBackColor(textBack);
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->setBorderStyle(0);
    Text1->Move(480, 1560, 11055, 3855);
    Text1->setBackColor(textBack);
    Text1->setForeColor(anagramColour(0xFFFFFF));
    Text1->setFontBold(true);
    Text1->setFontSize(dial ? 30 : 20.25);
    // The caret position the click leaves is what chooses the word, so the click must land inside
    // or just after a word.
    Text1->Click = [this] { TextClicked(Text1->SelStart()); };
    // Hidden, word-wrapping and auto-sizing, it is handed to the font fitting in fitText as its
    // measuring label.
    invislabel = anagramLabel(this, "invislabel", -1, 480, dial ? 1200 : 1080, 10785, 210);
    invislabel->setWordWrap(true);
    invislabel->setAutoSize(true);
    invislabel->setFontBold(true);
    invislabel->setVisible(false);

    blanklab = anagramLabel(this, "blanklab", -1, 240, 5760, 11535, 735);
    blanklab->setAlignment(2);
    blanklab->setBackColor(anagramColour(dial ? 0x004000 : 0x6F5500));
    blanklab->setForeColor(anagramColour(0xFFFFFF));
    blanklab->setFontBold(true);
    blanklab->setFontSize(27.75);
    // Block 0 exists from build on and is never unloaded; the other blocks are loaded per word in
    // layOutBlocks, which also gives them their press handlers.
    Label* block0 = anagramLabel(this, "blocklab", 0, 5160, AnagramRowTop, 705, 660);
    block0->setBackColor(anagramColour(0xFFFFFF));
    block0->setForeColor(anagramColour(0));
    block0->setFontBold(true);
    block0->setFontSize(27.75);
    block0->setAutoSize(true);
    block0->setVisible(false);
    block0->MouseDown = [this](int, int, double, double) { BlockPressed(0); };
    blocklab.add(block0);
    Label2 = anagramLabel(this, "Label2", -1, 5160, AnagramRowTop, 1605, 660);
    Label2->setFontBold(true);
    Label2->setFontSize(27.75);
    Label2->setVisible(false);

    Label6 = anagramLabel(this, "Label6", -1, 10440, 7560, 1335, 375);
    Label5 = anagramLabel(this, "Label5", -1, 9000, 7560, 1335, 375);
    Label6->setVisible(false);
    Label5->setVisible(false);
    buildFrame(10440, 9000, 7560, 8520, 8040, 7560, 240, 7440);
}

void AnagramForm::Form_Load() {
    FrameLoadStart(326);
    // The caption depends on whether DirectActivityCode is empty.
    Label6->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Label5->setCaption(LabelText(102));
    // A dialogue joins its two line lists into one table; a mix-and-gap text uses its word list.
    const WordTable table = isDialogue()
                                ? DialogueWordTable(DialogueLinesA, DialogueLineCountA, DialogueLinesB, DialogueLineCountB)
                                : MixGapWordTable(MixGapWords, MixGapWordCount);
    game = AnagramGame(table, GuessableLetters(FileCharset()), FileCharset());
    // The box gets what it can show: the game writes solved words into
    // its own text, which must not share a huge text with the box.
    Text1->setText(codepage::shownPart(game.MaskedText));
    // The counter starts at zero of the blocked words, which excludes words with fewer than three
    // guessable letters.
    Label11->setCaption("0/" + QByteArray::number(game.blockedCount()));
    Label12->setCaption("");
    blanklab->setCaption("");
    // A mix-and-gap text has a sound only when MixGapSoundName is set. With no sound, the player
    // is hidden and gets no file.
    const QByteArray sound = isDialogue() ? DialogueSoundPath : (MixGapSoundName.isEmpty() ? QByteArray() : MixGapSoundPath);
    MediaPlayer1->setVisible(!sound.isEmpty());
    if (!sound.isEmpty()) MediaPlayer1->setFileName(sound);
    // The scale is reset to 1 before the first fit. Any later relayout goes through OnRelayout.
    LayoutScale = 1;
    fitText();
    captionPictureButtons();
    FrameLoadEnd(false);
    Show();
}

void AnagramForm::fitText() {
    // The dialogue refits whatever the box now shows. The mix-and-gap form always fits
    // game.MaskedText.
    if (isDialogue())
        FitDialogueRunningTextFont(Text1, invislabel, Text1->Text(), DialogueLinesA, DialogueLineCountA,
                                   DialogueLinesB, DialogueLineCountB);
    else
        FitRunningTextFont(Text1, invislabel, game.MaskedText, MixGapWordCount);
}

void AnagramForm::OnRelayout() {
    // Label2 is emptied and moved to the form's middle less 30. The flag makes the next word's row
    // centre on that point rather than on a design position.
    Label2->setCaption("");
    Label2->setLeft(ScaleWidth() / 2 - 30);
    firstWordAfterRelayout_ = true;
    // Only the dialogue refits its text on a relayout.
    if (isDialogue()) fitText();
    // Each shown block sizes itself; block 0 keeps its place, the others follow.
    double right = 0;
    // Block 0 keeps its place. Each later block starts 30 × LayoutScale right of the previous
    // one's right edge, and the new left is kept in its Tag. For example, at scale 1, block 0 at
    // 5160 with width 705 ends at 5865, so block 1 starts at 5895.
    for (int k = 0; k < game.blockCount(); ++k) {
        Label* b = blocklab(k);
        // Blocks not loaded for the current word are skipped.
        if (!b) continue;
        b->setAutoSize(true);
        if (k > 0) {
            b->setLeft(right + 30 * LayoutScale);
            b->Tag = SetTagLeft(b->Tag, b->Left());
        }
        right = b->Left() + b->Width();
    }
    centrePictureCaptions();
}

void AnagramForm::removeBlocks() {
    // Every loaded block but 0 is unloaded and block 0 is only hidden, so layOutBlocks can load a
    // new set from index 1.
    for (int k : blocklab.indexes())
        if (k > 0) blocklab.Unload(k);
    blocklab(0)->setVisible(false);
}

void AnagramForm::fitStrip(bool fromStart) {
    TextMeasure& m = FontsMeasure();
    m.setBold(true);
    const double margin = (isDialogue() ? 240 : 500) * LayoutScale;
    const QByteArray shown = StripShown(game.strip);
    // A new word starts at 28 × scale. A press keeps the current size as the start, so the strip
    // font can only shrink while one word is played. The limit is the strip width less 240
    // (dialogue) or 500; for mix-and-gap at scale 1 that is 11535 − 500 = 11035.
    const double start = fromStart ? 28 * LayoutScale : blanklab->FontSize();
    const double size = FitStripFont(m, shown, start, blanklab->Width() - margin);
    blanklab->setFontSize(size);
    blanklab->setCaption(shown);
    blanklab->Tag = SetTagFontSize(blanklab->Tag, size);
}

void AnagramForm::TextClicked(int caret) {
    // The old blocks always go, even when choose then fails.
    removeBlocks();
    if (!game.choose(caret)) {
        // -1 means the click hit a word without hidden letters, so the strip is emptied. When no
        // word was ever chosen the strip is left as it is.
        if (game.CurrentWord == -1) blanklab->setCaption("");
        return;
    }
    fitStrip(true);
    layOutBlocks();
}

void AnagramForm::layOutBlocks() {
    const double s = LayoutScale;
    // The first word after a load starts the row's font at 27.75 × scale; later words start at 28
    // × scale.
    const double start = firstWordAfterLoad_ ? 27.75 * s : 28 * s;
    TextMeasure& m = FontsMeasure();
    m.setBold(true);
    const BlockRowFit fit = FitBlockRow(m, game.blockCaptions, start, s);
    Label2->Tag = SetTagFontSize(Label2->Tag, fit.size);
    // The row centres on where the emptied Label2 stands: its design box
    // until a word or a relayout moves it (a full-screen load relays out).
    double centre = LayoutOffsetX + AnagramRowCentre * s;
    // After a relayout the row centres on the form's middle less 30. Otherwise the first word
    // after a load centres on Label2's design centre (5962.5 × scale plus offset), and later words
    // on 5910 × scale plus offset.
    if (firstWordAfterRelayout_) centre = ScaleWidth() / 2 - 30;
    else if (firstWordAfterLoad_) centre = LayoutOffsetX + AnagramLabel2Centre * s;
    // A row that had to shrink starts at the left margin (offset + 420 × scale). Otherwise it is
    // centred: a centre of 5910 and a width of 2000 give left 4910.
    const double left = fit.shrunk ? LayoutOffsetX + 420 * s : centre - fit.width / 2;
    for (int k = 0; k < game.blockCount(); ++k) {
        // Load gives block k, loading it if needed. Block 0's handler was set in build, so only
        // later blocks get one here, each capturing its own index.
        Label* b = blocklab.Load(k);
        if (k > 0) b->MouseDown = [this, k](int, int, double, double) { BlockPressed(k); };
        b->setCaption(game.blockCaptions[size_t(k)]);
    }
    placeRow(left, fit.size);
    // Both flags are cleared, so later words centre on AnagramRowCentre until the next relayout.
    firstWordAfterLoad_ = false;
    firstWordAfterRelayout_ = false;
    Label2->setCaption("");
    // Label2 is parked on the row centre at 28 × scale, with its Tag updated to match.
    Label2->setLeft(LayoutOffsetX + AnagramRowCentre * s);
    Label2->setFontSize(28 * s);
    Label2->Tag = SetTagLeft(Label2->Tag, Label2->Left());
    Label2->Tag = SetTagFontSize(Label2->Tag, Label2->FontSize());
}

void AnagramForm::placeRow(double left, double size) {
    double x = left;
    // Blocks sit side by side at the scaled row top. x moves past every block, shown or not, so a
    // hidden block still keeps its slot. Each block's size, left and top go into its Tag for later
    // relayouts.
    for (int k = 0; k < game.blockCount(); ++k) {
        Label* b = blocklab(k);
        b->setFontSize(size);
        b->setAutoSize(true);
        b->Move(x, AnagramRowTop * LayoutScale);
        b->Tag = SetTagFontSize(b->Tag, size);
        b->Tag = SetTagLeft(b->Tag, b->Left());
        b->Tag = SetTagTop(b->Tag, b->Top());
        b->setVisible(game.blockShown[size_t(k)]);
        b->ZOrder(0);
        x = b->Left() + b->Width() + 30 * LayoutScale;
    }
}

void AnagramForm::BlockPressed(int block) {
    const AnagramGame::Press p = game.press(block);
    // Ignored and Wrong leave the screen unchanged. Right hides the pressed block and refits the
    // strip from its current size.
    switch (p) {
    case AnagramGame::Press::Ignored:
    case AnagramGame::Press::Wrong: return;
    case AnagramGame::Press::Right:
        blocklab(block)->setVisible(false);
        fitStrip(false);
        return;
    // On solving, the box gets the updated masked text and the caret goes back to where the word
    // was clicked. The strip empties, and the percentage and counter are refreshed; the counter
    // shows LabelText(144) once every blocked word is solved.
    case AnagramGame::Press::Solved:
        blocklab(block)->setVisible(false);
        Text1->setText(codepage::shownPart(game.MaskedText));
        Text1->setSelStart(game.ClickCaret);
        blanklab->setCaption("");
        Label12->setCaption(game.percentText());
        Label11->setCaption(game.counterText(LabelText(144)));
        return;
    }
}

} // namespace wordgames

// The two forms differ only in their name and text source; all play is in AnagramForm.
frmOneWordAnag::frmOneWordAnag() : AnagramForm(QStringLiteral("frmOneWordAnag"), wordgames::TextSource::MixGap) {}
frmDialAnag::frmDialAnag() : AnagramForm(QStringLiteral("frmDialAnag"), wordgames::TextSource::Dialogue) {}
