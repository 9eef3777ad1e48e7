/*
 * Builds and runs a typing activity of up to 16 rows, each a number label, a prompt box and an
 * answer box, every box being a background label with a text label layered over it. Form_Load
 * deals prompt and answer pairs for the rows, hands the answers to a typing::Game and lays the
 * rows out. Clicks on a box select a row through the game, and on-screen key clicks and keyboard
 * keys both go through the game to applyResult, which recolours the row, blocks wrong keys and
 * enables Timer1 once the game reports the activity finished. fitText is shared by loading,
 * results and relayout, so each text fits its box at the current LayoutScale.
 */
#include "actiongames/frmTextType.h"
#include "boardgames/BoardDeal.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/LetterKeypad.h"
#include "wordgames/RunningText.h"

using basic::CInt;
using wordgames::KeyGroup;

namespace {
const QColor TypeWhite(255, 255, 255);
const QColor TypeYellow(255, 255, 0);   // &H00FFFF
const QColor TypeGreen(0, 255, 0);      // &H00FF00
const QColor TypeRed(255, 0, 0);        // &H0000FF
// Number of rows built in the constructor; Form_Load declines any line count above it.
constexpr int TypeMaxLines = 16;
} // namespace

frmTextType::frmTextType() : TypeForm(QStringLiteral("frmTextType")) {
    Move(0, 0, 12000, 8714);
    setCaption("Text Match Type");
    setBackColor(LongToColor(0x552E26));
    KeyPreview = true;
    // All rows are created up front, 360 units apart from 600 (row i=2 sits at 1320); Form_Load
    // later moves them and hides the unused ones.
    for (int i = 0; i < TypeMaxLines; ++i) {
        const double top = 600 + 360 * i;
        Label8.add(kit::MakeLabel(this, "Label8", i, 0, top, 600, 330,
                                  {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 14.25,
                                   .bold = true, .fore = TypeWhite, .align = 2, .backStyle = 0}));
        Label1.add(kit::MakeLabel(this, "Label1", i, 720, top, 4800, 330,
                                  {.back = TypeWhite, .backStyle = 1}));
        Label5.add(kit::MakeLabel(this, "Label5", i, 5640, top, 6120, 330,
                                  {.fore = TypeWhite, .back = TypeWhite, .backStyle = 0}));
        Label1Text.add(kit::MakeLabel(this, "Label1Text", i, 780, top, 4680, 330,
                                      {.font = "Arial", .bold = true, .fore = QColor(0, 0, 0), .backStyle = 0}));
        Label5Text.add(kit::MakeLabel(this, "Label5Text", i, 5700, top, 6000, 330,
                                      {.font = "Arial", .bold = true, .fore = TypeWhite, .backStyle = 0}));
        // The box and the text over it both select the row; the flag tells the game whether the
        // prompt side or the answer side was clicked.
        Label1(i)->Click = [this, i] { SelectLine(i, true); };
        Label1Text(i)->Click = [this, i] { SelectLine(i, true); };
        Label5(i)->Click = [this, i] { SelectLine(i, false); };
        Label5Text(i)->Click = [this, i] { SelectLine(i, false); };
    }
    Label6 = kit::MakeLabel(this, "Label6", -1, 240, 120, 4000, 375,
                            {.font = "Arial", .size = 14, .bold = true, .fore = TypeGreen, .backStyle = 0});
    Label6->setAutoSize(true);
    Label7 = kit::MakeLabel(this, "Label7", -1, 8760, 120, 3000, 375,
                            {.font = "Arial", .size = 14, .bold = true, .fore = TypeGreen, .align = 1,
                             .backStyle = 0});
    buildKeysAndButtons(0, {10920, 7680, 735, 195});
    Command2->setDefault(true);
    buildCorner(6600, 7080, 120, 5400, 120);
    buildLightsTimer([this] { TypeFinishLights(); });
    Timer2 = new Timer(this, "Timer2");
    Command1->Click = [this] { NextLine(); };
    attachFrameButtons();
    attachPlacementTimer(Timer2);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne);
    attachBlankButton(Command1);
    setFrontRule(FrontRule::TextOrGrid);
    HelpText = -135;
}

frmTextType::~frmTextType() = default;

// Disables Timer1 so TypeFinishLights stops being called; cancel is never changed, so unloading
// always goes ahead.
void frmTextType::Form_Unload(int& cancel) {
    (void)cancel;
    if (Timer1) Timer1->setEnabled(false);
}

void frmTextType::Form_Load() {
    TypeLineCount = ItemsInPlay;
    // The count must be 1 to 16 and no more than the items available: ItemsInPlay 20 is declined
    // because only 16 rows exist.
    if (TypeLineCount < 1 || TypeLineCount > TypeMaxLines || TypeLineCount > ItemCount) {
        declined_ = true;
        DeclineActivity("not enough pairs for the lines");
        return;
    }
    basic::Random::randomize();
    // d.pairs[i] indexes both PromptItems and AnswerItems, so row i always shows a matching prompt
    // and answer.
    const boardgames::PairDeal d = boardgames::DealPairs(ItemCount, TypeLineCount);
    if (!d.ok) {
        declined_ = true;
        DeclineActivity("not enough pairs for the lines");
        return;
    }
    FrameLoadStart(255);
    Keypad->Setup(FileCharset());
    TypePrompts.clear();
    TypeAnswers.clear();
    for (int i = 0; i < TypeLineCount; ++i) {
        TypePrompts.push_back(boardgames::EntryAt(PromptItems, d.pairs[size_t(i)]));
        TypeAnswers.push_back(boardgames::EntryAt(AnswerItems, d.pairs[size_t(i)]));
    }
    // From here on, line(i).masked() from the game is the source of every answer text shown; the
    // hidden letters are those the file's charset makes guessable.
    game_ = typing::Game(TypeAnswers, wordgames::GuessableLetters(FileCharset()));
    SelectedLine = 0;
    LayoutScale = 1;
    LayoutOffsetX = 0;
    rows = typing::RowsFor(TypeLineCount);
    for (int i = 0; i < TypeMaxLines; ++i) {
        const bool shown = i < TypeLineCount;
        for (Label* l : {Label8(i), Label1(i), Label5(i), Label1Text(i), Label5Text(i)}) l->setVisible(shown);
        if (!shown) continue;
        const double top = rows.rowTop(i), h = rows.boxHeight();
        for (Label* l : {Label8(i), Label1(i), Label5(i)}) {
            l->setTop(top);
            l->setHeight(h);
        }
        Label8(i)->setFontSize(rows.fontSize);
        Label8(i)->setAutoSize(true);
        // The number label autosizes to its font and is then centred vertically: a box 400 high
        // and a label 300 high put it 50 below the box top.
        Label8(i)->setTop(top + (h - Label8(i)->Height()) / 2);
        Label1(i)->setCaption("");
        Label5(i)->setCaption("");
        // (as far as it shows: a huge prompt is not copied whole; a break
        // before or after its text holds no line between the blanks)
        Label1Text(i)->setCaption(" " + WithoutOuterBlankLines(codepage::shownReach(TypePrompts[size_t(i)])) + " ");
        Label1Text(i)->setForeColor(QColor(0, 0, 0));
        Label5Text(i)->setCaption(typing::ShownMask(game_.line(i).masked()));
        // Brings the text labels in front of their boxes so the box backgrounds cannot cover them.
        Label1Text(i)->ZOrder(0);
        Label5Text(i)->ZOrder(0);
        // Every row is indented from row 0's left edge, so the texts line up in one column.
        fitText(Label1Text(i), Label1(i), Label1(0));
        fitText(Label5Text(i), Label5(i), Label5(0));
    }
    showCounters();
    Label7->setCaption(LabelText(118) + ": 0%");
    FrameLoadEnd(true, true);
}

// Asks FitFontToBox for a size given the caption, 90% of the box width, the scaled row height and
// the scaled base font size. The text then wraps at the box width less 120 scaled units, sits 60
// units in from column0 and is centred vertically in the box.
void frmTextType::fitText(Label* text, Label* box, Label* column0) {
    const double s = LayoutScale;
    const int size = FitFontToBox(text->Caption(), CInt(0.9 * box->Width()), CInt(s * rows.boxHeight()),
                                  CInt(s * rows.fontSize), 1);
    // A label that sizes itself lays its text out again at every setting:
    // it sizes itself once, when it has them all.
    text->setAutoSize(false);
    text->setWordWrap(true);
    text->setWidth(box->Width() - 120 * s);
    text->setFontSize(size);
    text->setAutoSize(true);
    text->Move(column0->Left() + 60 * s, box->Top() + (box->Height() - text->Height()) / 2);
}

void frmTextType::SelectLine(int i, bool byPrompt) {
    // Nothing happens while Timer1 is enabled (set by applyResult on finish) or when the game
    // refuses the row; otherwise every row turns white and row i turns yellow.
    if (Timer1->Enabled() || !game_.select(i, byPrompt)) return;
    SelectedLine = i;
    for (int k = 0; k < TypeLineCount; ++k) {
        Label1(k)->setBackColor(TypeWhite);
        Label5(k)->setBackColor(TypeWhite);
        // A transparent answer box (BackStyle 0) shows its highlight through the text colour; a
        // completed row has BackStyle 1 and keeps its black text.
        if (Label5(k)->BackStyle() == 0) Label5Text(k)->setForeColor(TypeWhite);
    }
    Label1(i)->setBackColor(TypeYellow);
    if (Label5(i)->BackStyle() == 0) Label5Text(i)->setForeColor(TypeYellow);
    Label5(i)->setBackColor(TypeYellow);
    freeAllKeys();
}

void frmTextType::NextLine() {
    // Moves down only while a next row exists and game_.armed() holds; the last row does not wrap
    // to the first.
    if (SelectedLine < TypeLineCount - 1 && game_.armed()) SelectLine(SelectedLine + 1, true);
}

void frmTextType::OnItemCountUnchanged() { Command1->SetFocus(); }

void frmTextType::TypeKeyClick(KeyGroup g, int index) {
    if (!Keypad->shown(g, index)) return;
    const wordgames::KeyPress p = Keypad->pressOf(g, index);
    // Digit keys pass an empty partner; every other key passes the keypad's p.C to the game along
    // with p.c.
    const QByteArray partner = g == KeyGroup::Digit ? QByteArray() : p.C;
    applyResult(game_.press(g, index, p.c, partner), g, index);
}

void frmTextType::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    TypedKey(keyCode);
}

void frmTextType::TypedKey(int keyCode) {
    typing::Game::Result r;
    // The keypad key is looked up from the key code so that a wrong typed key blocks its on-screen
    // counterpart in applyResult.
    const wordgames::KeyRef k = wordgames::KeypadKeyOfKeyCode(keyCode);
    if (!game_.keyboardKey(keyCode, r)) return;
    applyResult(r, k.group, k.index);
}

void frmTextType::applyResult(const typing::Game::Result& r, KeyGroup g, int index) {
    if (r.outcome == typing::Game::Outcome::Ignored) return;
    const int i = r.line;
    // A right key re-reads the mask, refits the text, turns the row green and frees the keys. A
    // wrong key turns the row red and blocks only the key that was pressed.
    if (r.outcome == typing::Game::Outcome::Right) {
        Label5Text(i)->setCaption(typing::ShownMask(game_.line(i).masked()));
        fitText(Label5Text(i), Label5(i), Label5(0));
        Label5Text(i)->setForeColor(TypeGreen);
        Label1(i)->setBackColor(TypeGreen);
        freeAllKeys();
    } else {
        Label5Text(i)->setForeColor(TypeRed);
        Label1(i)->setBackColor(TypeRed);
        Keypad->setState(g, index, wordgames::KeyState::Blocked);
    }
    showCounters();
    // A completed row gets a filled green answer box with black text, led by a space, and is
    // refitted because its caption changed.
    if (r.lineComplete) {
        Label5Text(i)->setCaption(" " + typing::ShownMask(game_.line(i).masked()));
        Label5(i)->setBackStyle(1);
        Label5(i)->setBackColor(TypeGreen);
        Label5Text(i)->setForeColor(QColor(0, 0, 0));
        fitText(Label5Text(i), Label5(i), Label5(0));
    }
    // Enabling Timer1 also makes SelectLine ignore any further clicks.
    if (r.finished) Timer1->setEnabled(true);
}

void frmTextType::TypeFinishLights() {
    // Does nothing while PausedWhileMinimised() holds.
    if (PausedWhileMinimised()) return;
    const int before = SelectedLine;
    // The highlight moves cyclically: with 5 rows, row 4 passes it back to row 0.
    SelectedLine = (SelectedLine + 1) % TypeLineCount;
    Label1(before)->setBackColor(TypeWhite);
    Label5(before)->setBackColor(TypeWhite);
    Label1(SelectedLine)->setBackColor(TypeYellow);
    Label5(SelectedLine)->setBackColor(TypeYellow);
}

// Only the text labels are refitted at the new LayoutScale; the boxes are not moved here.
void frmTextType::OnRelayout() {
    for (int i = 0; i < TypeLineCount; ++i) {
        fitText(Label1Text(i), Label1(i), Label1(0));
        fitText(Label5Text(i), Label5(i), Label5(0));
    }
    Keypad->Recentre();
    Label7->setAutoSize(true);
}
