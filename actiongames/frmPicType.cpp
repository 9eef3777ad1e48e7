/*
 * Runs a typing activity over up to sixteen items, each a picture or, when KindCode is 1003, a
 * sound, with a masked answer the player completes letter by letter. Form_Load deals matched media
 * and answers and builds a typing::Game. The player picks an item by its numbered square, steps
 * with Previous and Next, or presses Enter after a finished item. Key clicks and keyboard presses
 * both go through the game and then applyResult, which recolours the answer, updates the progress
 * bar and starts Timer1 once the game reports finished. placeAnswer and centreCaptions are rerun
 * at each relayout, so every caption stays fitted to the current scale.
 */
#include "actiongames/frmPicType.h"
#include "actiongames/ActionPictures.h"
#include "boardgames/BoardDeal.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/LetterKeypad.h"
#include "wordgames/RunningText.h"

using wordgames::KeyGroup;

namespace {
// White is for captions and the second flash phase, yellow for highlighted keys, green for right
// answers and red for wrong ones.
const QColor PicTypeWhite(255, 255, 255);
const QColor PicTypeYellow(255, 255, 0);
const QColor PicTypeGreen(0, 255, 0);
const QColor PicTypeRed(255, 0, 0);
// Sixteen sets of per-item controls are always built, and Form_Load declines any item count
// outside 1..16.
constexpr int PicTypeMaxItems = 16;
} // namespace

frmPicType::frmPicType() : TypeForm(QStringLiteral("frmPicType")) {
    Move(0, 0, 12000, 8714);
    setCaption("Text Match Type");
    setBackColor(LongToColor(0x552E26));
    KeyPreview = true;
    Shape2 = kit::MakeShape(this, "Shape2", -1, 0, 1140, 12000, 5175,
                            {.backStyle = 1, .back = LongToColor(0x693730), .borderStyle = 0});
    // Squares sit four to a row at left 720+480*(i%4) and top 2400+480*(i/4); for example, i=5 is
    // column 1, row 1, at (1200, 2880).
    for (int i = 0; i < PicTypeMaxItems; ++i) {
        auto* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        pic->Move(4575, 1560, 2775, 2775);
        pic->setVisible(false);
        Image1.add(pic);
        // All answer labels share one place; showItem keeps only the shown item's label visible.
        Label* a = kit::MakeLabel(this, "Label5", i, 1000, 5000, 10000, 450,
                                  {.font = "Arial", .size = 20, .bold = true, .fore = PicTypeWhite, .back = PicTypeWhite,
                                   .align = 2, .backStyle = 0, .visible = false});
        Label5.add(a);
        // The square is a bordered box; the number sits in its middle.
        Label* box = kit::MakeLabel(this, "Label13Box", i, 720 + 480 * (i % 4), 2400 + 480 * (i / 4), 375, 375,
                                    {.back = LongToColor(0x552E26), .backStyle = 1});
        box->setBorderColor(PicTypeWhite);
        // Both the box and the number label on top of it call ChooseItem, so a click on either
        // part selects the item.
        box->Click = [this, i] { ChooseItem(i); };
        Label13Box.add(box);
        Label* sq = kit::MakeLabel(this, "Label13", i, 720 + 480 * (i % 4), 2400 + 480 * (i / 4), 375, 375,
                                   {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 10, .bold = true,
                                    .fore = PicTypeWhite, .align = 2, .backStyle = 0});
        sq->setAutoSize(true);
        sq->Click = [this, i] { ChooseItem(i); };
        Label13.add(sq);
    }
    Label14Box = kit::MakeLabel(this, "Label14Box", -1, 4628, 1560, 2655, 1095,
                                {.back = PicTypeYellow, .backStyle = 1, .borderStyle = 1, .visible = false});
    // The Play box and its caption both call PlayItemSound, which does nothing outside sound mode.
    Label14Box->Click = [this] { PlayItemSound(); };
    Label14Button = kit::MakeLabel(this, "Label14Button", -1, 4628, 1560, 2655, 1095,
                                   {.caption = "Play", .font = "Arial", .size = 24, .bold = true,
                                    .fore = QColor(0, 0, 0), .align = 2, .backStyle = 0, .visible = false});
    Label14Button->setAutoSize(true);
    Label14Button->Click = [this] { PlayItemSound(); };
    Label10 = kit::MakeLabel(this, "Label10", -1, 3840, 1560, 600, 540,
                             {.caption = "1", .font = "Arial", .size = 21.75, .bold = true, .fore = PicTypeWhite,
                              .backStyle = 0});
    Label6 = kit::MakeLabel(this, "Label6", -1, 720, 1560, 3000, 330,
                            {.font = "Arial", .size = 12, .bold = true, .fore = PicTypeWhite, .backStyle = 0});
    Label6->setAutoSize(true);
    Label11 = kit::MakeLabel(this, "Label11", -1, 720, 1920, 1815, 255,
                             {.back = QColor(60, 60, 90), .backStyle = 1, .borderStyle = 1});
    // The progress bar starts at width zero at the left of the Label11 track and grows through
    // progressWidth.
    Label12 = kit::MakeLabel(this, "Label12", -1, 720, 1920, 0, 255, {.back = PicTypeWhite, .backStyle = 1});
    Label7 = kit::MakeLabel(this, "Label7", -1, 10080, 480, 1500, 330,
                            {.font = "Arial", .size = 12, .bold = true, .fore = PicTypeWhite, .backStyle = 0});
    Label7->setAutoSize(true);
    // Each page button gets three stacked images built from PageButton(k), and only the k==0 image
    // starts visible.
    for (int k = 0; k < 3; ++k) {
        for (auto [arr, left, name] : {std::tuple{&Image8, 4605.0, "Image8"}, std::tuple{&Image7, 6045.0, "Image7"}}) {
            auto* img = new Image(this, name, k);
            img->setStretch(true);
            img->Move(left, 5760, 1335, 450);
            img->setPicture(actionpictures::PageButton(k));
            img->setVisible(k == 0);
            arr->add(img);
        }
    }
    Image8Label = kit::MakeLabel(this, "Image8Label", -1, 4605, 5820, 1335, 330,
                                 {.caption = "Previous", .font = "Arial", .size = 11, .bold = true,
                                  .fore = PicTypeWhite, .align = 2, .backStyle = 0});
    Image7Label = kit::MakeLabel(this, "Image7Label", -1, 6045, 5820, 1335, 330,
                                 {.caption = "Next", .font = "Arial", .size = 11, .bold = true, .fore = PicTypeWhite,
                                  .align = 2, .backStyle = 0});
    buildKeysAndButtons(-52, {10830, 7530, 945, 375});
    Command3->ZOrder(0);
    buildCorner(720, 1215, 4400, 10800, 120);
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(0, 8000, 2000, 375);
    MediaPlayer1->setVisible(false);
    MediaPlayer1->setAutoStart(true);
    buildLightsTimer([this] { PicTypeFinishLights(); });
    // Enter after an item: the next one.
    Command1->Click = [this] {
        if (game_.armed() && TypeItemShown < TypeItemCount - 1) NextItem();
    };
    attachFrameButtons();
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne);
    attachBlankButton(Command1);
    attachPictureButton(&Image8, Image8Label, [this] { PreviousItem(); });
    attachPictureButton(&Image7, Image7Label, [this] { NextItem(); });
    setFrontRule(FrontRule::ByKindCode, "frmPicFront");
}

frmPicType::~frmPicType() = default;

// Stops the timer and any playing sound; each control is null-checked first.
void frmPicType::Form_Unload(int& cancel) {
    (void)cancel;
    if (Timer1) Timer1->setEnabled(false);
    if (MediaPlayer1) MediaPlayer1->Stop();
}

void frmPicType::StopMedia() { MediaPlayer1->Stop(); }

void frmPicType::Form_Load() {
    // Sound mode decides the help text, whether the Play button shows and which path list supplies
    // the media.
    const bool sounds = KindCode == 1003;
    HelpText = sounds ? -148 : -170;
    TypeItemCount = ItemsInPlay;
    basic::Random::randomize();
    // A count outside 1..16 is never dealt, and the default PairDeal is then checked like a failed
    // deal.
    const boardgames::PairDeal d = TypeItemCount >= 1 && TypeItemCount <= PicTypeMaxItems
                                       ? boardgames::DealPairs(ItemCount, TypeItemCount)
                                       : boardgames::PairDeal{};
    // Declining returns before FrameLoadStart, so nothing else is set up.
    if (!d.ok) {
        declined_ = true;
        DeclineActivity("not enough pairs for the items");
        return;
    }
    FrameLoadStart(255);
    Keypad->Setup(FileCharset());
    Label14Button->setCaption(LabelText(191));
    Label14Button->setVisible(sounds);
    Label14Box->setVisible(sounds);
    Image8Label->setCaption(LabelText(166));
    Image7Label->setCaption(LabelText(167));
    ItemMedia.clear();
    ItemAnswers.clear();
    for (int i = 0; i < TypeItemCount; ++i) {
        // One dealt index r picks both the media and the answer, which keeps each pair matched.
        const int r = d.pairs[size_t(i)];
        ItemMedia.push_back(boardgames::EntryAt(sounds ? SoundPaths : PicturePaths, r));
        ItemAnswers.push_back(boardgames::EntryAt(AnswerItems, r));
    }
    game_ = typing::Game(ItemAnswers, wordgames::GuessableLetters(FileCharset()));
    TypeItemShown = 0;
    // placeAnswer reads the scale and offset, so both must be reset before the loop below uses
    // them.
    LayoutScale = 1;
    LayoutOffsetX = 0;
    // Pictures and answers are hidden, squares show only for items in play, and only square 0 is
    // framed.
    for (int i = 0; i < PicTypeMaxItems; ++i) {
        Image1(i)->setVisible(false);
        Label5(i)->setVisible(false);
        Label13(i)->setVisible(i < TypeItemCount);
        Label13Box(i)->setVisible(i < TypeItemCount);
        frameSquare(i, i == 0);
        if (i >= TypeItemCount) continue;
        Label5(i)->setCaption(typing::ShownMask(game_.line(i).masked()));
        // A picture that cannot be read leaves its place empty.
        if (!sounds && !Image1(i)->setPictureFile(QString::fromLocal8Bit(ItemMedia[size_t(i)])))
            Image1(i)->setPicture(QPixmap());
        placeAnswer(Label5(i));
    }
    centreCaptions();
    // The track spans the first row of squares: box 0 at left 720 to box 3's right edge at
    // 2160+375, giving a width of 1815.
    Label11->Move(Label13Box(0)->Left(), 1920, Label13Box(3)->Left() + Label13Box(3)->Width() - Label13Box(0)->Left());
    Label12->Move(Label11->Left(), Label11->Top(), 0);
    Label6->setLeft(Label11->Left());
    // The page-count buttons go 120 below the last visible square; with six items, box 5 ends at
    // 2880+375, so the buttons sit at top 3375.
    const Label* last = Label13Box(TypeItemCount - 1);
    cmdless->Move(Label13Box(0)->Left(), last->Top() + last->Height() + 120);
    cmdmore->Move(cmdless->Left() + cmdless->Width() + 120, cmdless->Top());
    showCounters();
    Label10->setCaption("1");
    Label5(0)->setVisible(true);
    if (!sounds) Image1(0)->setVisible(true);
    FrameLoadEnd(true, true);
}

// Keeps the label's top and fits its caption into a 10000-wide box starting at 20 points, scaled
// by LayoutScale.
void frmPicType::placeAnswer(Label* l) {
    const double s = LayoutScale;
    const double top = l->Top();
    l->setFontBold(true);
    // A caption with a line break wraps inside a 450-high box, and its font is fitted to a
    // 9500-wide area.
    if (HoldsLineBreak(l->Caption())) {
        // A word of several lines wraps in its box and is fitted there (down
        // to 7 points, cut after a whole line), at every layout.
        l->setAutoSize(false);
        l->setWordWrap(true);
        l->Move(LayoutOffsetX + 1000 * s, top, 10000 * s, 450 * s);
        FreeLabelFromBox(l);
        l->setFontSize(FitFontToBox(l->Caption(), 9500 * s, l->Height(), 20 * s, 1));
        return;
    }
    // A single line is auto-sized at 20 points and shrunk to a width of 9500; auto-size is then
    // turned off, so the fixed box set by the following Move holds.
    l->setWordWrap(false);
    l->setAutoSize(true);
    l->setFontSize(20 * s);
    ShrinkLabelToWidth(l, l->Caption(), 9500 * s);
    l->setAutoSize(false);
    l->Move(LayoutOffsetX + 1000 * s, top, 10000 * s, 450 * s);
}

void frmPicType::centreCaptions() {
    // Centres each caption in its box; for example, a box 375 wide holding a caption 135 wide puts
    // the caption 120 in. ZOrder(0) keeps the caption above its box.
    auto centre = [](Label* caption, const Label* box) {
        caption->Move(box->Left() + (box->Width() - caption->Width()) / 2,
                      box->Top() + (box->Height() - caption->Height()) / 2);
        caption->ZOrder(0);
    };
    for (int i = 0; i < PicTypeMaxItems; ++i) centre(Label13(i), Label13Box(i));
    centre(Label14Button, Label14Box);
}

void frmPicType::frameSquare(int i, bool framed) {
    if (Label* box = Label13Box(i)) box->setBorderStyle(framed ? 1 : 0);
}

// Gives (track width - 20*scale) * rightKeys / totalHidden, rounded down by basic::Int; it returns
// 0 when nothing is hidden, which avoids dividing by zero. For example, 1815 wide with 3 of 10
// keys right gives 1795*3/10 = 538.
int frmPicType::progressWidth() const {
    if (game_.totalHidden() <= 0) return 0;
    return int(basic::Int((Label11->Width() - 20 * LayoutScale) * game_.rightKeys() / game_.totalHidden()));
}

void frmPicType::showCounters() {
    TypeForm::showCounters();
    Label12->setWidth(progressWidth());
}

// Indices out of range are ignored. Otherwise it stops the sound, hides and unframes the old item,
// then shows the new one and resets every key state.
void frmPicType::showItem(int i, bool arm) {
    if (i < 0 || i >= TypeItemCount) return;
    MediaPlayer1->Stop();
    Image1(TypeItemShown)->setVisible(false);
    Label5(TypeItemShown)->setVisible(false);
    frameSquare(TypeItemShown, false);
    TypeItemShown = i;
    game_.show(i, arm);
    if (KindCode != 1003) Image1(i)->setVisible(true);
    Label5(i)->setVisible(true);
    frameSquare(i, true);
    Label10->setCaption(QByteArray::number(i + 1));
    freeAllKeys();
}

void frmPicType::ChooseItem(int i) { showItem(i, false); }

// On the last item it only arms the game. Otherwise it shows the next item armed, and in sound
// mode it loads that item's file.
void frmPicType::NextItem() {
    if (TypeItemShown >= TypeItemCount - 1) {
        game_.setArmed(true);
        return;
    }
    showItem(TypeItemShown + 1, true);
    if (KindCode == 1003) MediaPlayer1->setFileName(ItemMedia[size_t(TypeItemShown)]);
    Command1->SetFocus();
}

// On item 0 this passes -1, which showItem ignores.
void frmPicType::PreviousItem() { showItem(TypeItemShown - 1, false); }

void frmPicType::PlayItemSound() {
    if (KindCode != 1003) return;
    Command1->SetFocus();
    MediaPlayer1->Stop();
    // Stopping first and then setting the file name makes each press start the sound again from
    // its beginning.
    MediaPlayer1->setFileName(ItemMedia[size_t(TypeItemShown)]);
}

void frmPicType::TypeKeyClick(KeyGroup g, int index) {
    if (!Keypad->shown(g, index)) return;
    const wordgames::KeyPress p = Keypad->pressOf(g, index);
    // Keys that are not shown are ignored, and a digit is pressed with no capital form.
    applyResult(game_.press(g, index, p.c, g == KeyGroup::Digit ? QByteArray() : p.C), g, index);
}

void frmPicType::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    TypedKey(keyCode);
}

// Keyboard keys that map to no keypad key are ignored.
void frmPicType::TypedKey(int keyCode) {
    const wordgames::KeyRef k = wordgames::KeypadKeyOfKeyCode(keyCode);
    if (!k.valid) return;
    // The keyboard disarms Enter only while the item still hides letters.
    const bool keepArmed = game_.armed() && game_.line(TypeItemShown).firstHidden() < 0;
    typing::Game::Result r;
    game_.keyboardKey(keyCode, r);
    if (keepArmed) game_.setArmed(true);
    applyResult(r, k.group, k.index);
}

// Ignored presses change nothing. A right press shows the new mask in green and frees the keys;
// any other outcome turns the answer red and blocks the pressed key.
void frmPicType::applyResult(const typing::Game::Result& r, KeyGroup g, int index) {
    if (r.outcome == typing::Game::Outcome::Ignored) return;
    const int i = r.line;
    Label* answer = Label5(i);
    if (r.outcome == typing::Game::Outcome::Right) {
        answer->setCaption(typing::ShownMask(game_.line(i).masked()));
        answer->setForeColor(PicTypeGreen);
        freeAllKeys();
    } else {
        answer->setForeColor(PicTypeRed);
        Keypad->setState(g, index, wordgames::KeyState::Blocked);
    }
    // A completed line turns its square's number green and shows the answer padded with spaces, in
    // black on white.
    if (r.lineComplete) {
        Label13(i)->setForeColor(PicTypeGreen);
        answer->setCaption(" " + typing::ShownMask(game_.line(i).masked()) + " ");
        answer->setBackStyle(1);
        answer->setBackColor(PicTypeWhite);
        answer->setForeColor(QColor(0, 0, 0));
    }
    // The caption changed, so it is refitted before the counters and the progress bar update.
    placeAnswer(answer);
    showCounters();
    // Timer1 is started only when the game reports that everything is finished.
    if (r.finished) Timer1->setEnabled(true);
}

void frmPicType::PicTypeFinishLights() {
    // A single tick counter picks one key in each group, modulo that group's count. The accent
    // index counts only shown, uncovered accent keys, and max(1, …) avoids taking a modulo of
    // zero.
    if (PausedWhileMinimised()) return;
    // One accent, one letter and one digit key light up in turn.
    const int accents = wordgames::ClickableAccentCount(FileCharset());
    const int a = flashTick_ % std::max(1, accents), l = flashTick_ % wordgames::LetterKeyCount,
              dg = flashTick_ % wordgames::DigitKeyCount;
    freeAllKeys();
    int shownAccent = -1;
    for (int i = 0, seen = 0; i < wordgames::AccentKeyCount; ++i)
        if (Keypad->shown(KeyGroup::Accent, i) && !wordgames::AccentKeyCovered(i, FileCharset()) && seen++ == a) {
            shownAccent = i;
            break;
        }
    // When no accent key matches, shownAccent stays -1 and that group is skipped.
    for (auto [g, k] : {std::pair{KeyGroup::Accent, shownAccent}, {KeyGroup::Letter, l}, {KeyGroup::Digit, dg}})
        if (k >= 0)
            if (Shape* face = Keypad->face(g, k)) {
                face->setFillColor(PicTypeYellow);
                if (Label* c = Keypad->caption(g, k)) c->setBackColor(PicTypeYellow);
            }
    ++flashTick_;
    // The colour phase flips each time the digit index reaches its last key; with N digit keys,
    // that is every Nth tick.
    if (dg == wordgames::DigitKeyCount - 1) {
        flashPhase_ = !flashPhase_;
        const QColor c = flashPhase_ ? PicTypeYellow : PicTypeWhite;
        Label12->setBackColor(c);
        Label6->setForeColor(c);
        Label7->setForeColor(c);
    }
}

void frmPicType::OnRelayout() {
    // The band behind the item spans the window, however wide it is.
    Shape2->Move(0, Shape2->Top(), Width());
    Shape2->ZOrder(1);
    // Answers, captions, the keypad and the progress bar are refitted, since each depends on the
    // current layout scale.
    for (int i = 0; i < TypeItemCount; ++i) placeAnswer(Label5(i));
    centreCaptions();
    Keypad->Recentre();
    Label12->setWidth(progressWidth());
}
