/*
 * Builds and runs a drag-to-match form of two kinds: rows of prompts (texts, or numbered sounds
 * with play buttons), an empty slot per row, and a lettered column of shuffled answers. build
 * makes every control for all rows at design size; Form_Load draws the pairs, shuffles the answers
 * into a DragBoard, hides spare rows and lays out and fits the texts. Mouse handlers track a drag
 * through GrabX, GrabY and dragging_, ask board_ where a released box lands, and restyle boxes
 * through placeAnswerInSlot, sendAnswerHome, answerAway and emptySlot. Check_Click scores through
 * board_, and OnRelayout refits texts after each rescale.
 */
#include "match/DragMatchForm.h"
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextMetrics.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <algorithm>

using namespace dragmatch;

// Correct count of the latest Check, shared beyond this form; it is zeroed before each score.
int DragMatchCorrect = 0;

namespace {
const QColor FormColour = RGB(33, 126, 154);
const QColor BandColour = RGB(43, 165, 200);
const QColor LightBand = RGB(226, 242, 248);
const QColor BoxColour = RGB(255, 255, 255);
const QColor TextColour = RGB(40, 40, 40);
// Row numbers of the sound form are red; the last played one turns yellow.
const QColor NumberRed = RGB(255, 0, 0);
const QColor NumberYellow = RGB(255, 255, 0);
const QColor InstructionColour = RGB(74, 74, 162);
// The instruction's design box (twips at scale 1).
constexpr double InstructionWidth = 11415, InstructionHeight = 495;

// Design places that differ between the two forms (twips at scale 1).
struct Design {
    // Tops of row 0 and row 15; the row pitch is their distance over 15, e.g. (6600 - 1200) / 15 =
    // 360 in the text form, with boxes 30 shorter.
    double row0Top, row15Top;
    double promptLeft, promptWidth;       // text: prompt box; sound: number box
    double playLeft, playWidth;           // sound form only
    double slotLeft, slotWidth;
    double letterLeft, letterWidth;
    double answerLeft, answerWidth;
    double textInset;                     // width of a row text = box width - this
    double barTop;
    double less, more, counter, check, checkWidth, hideShow, resize, help, restart, ret, buttonWidth;
};
// Initialisers follow the field order; the text form has no play buttons, so playLeft and
// playWidth are 0.
const Design TextDesign{1200, 6600, 420, 3615, 0, 0, 4080, 3615, 7800, 255, 8160, 3615, 60,
                        7320, 480, 960, 1440, 5310, 1455, 8520, 9000, 9480, 9960, 10920, 900};
const Design SoundDesign{600, 7200, 120, 600, 840, 1095, 2040, 4515, 6720, 255, 7080, 4515, 90,
                         7680, 840, 1320, 1800, 5220, 1335, 7920, 8400, 8880, 9360, 10560, 1095};

const Design& designOf(FormKind k) { return k == FormKind::Text ? TextDesign : SoundDesign; }

Label* makeLabel(Form* f, const QString& name, int index, double l, double t, double w, double h) {
    auto* lab = new Label(f, name, index);
    lab->Move(l, t, w, h);
    return lab;
}
}

// build runs here, so every control exists before Form_Load reads or moves it.
DragMatchForm::DragMatchForm(const QString& name, FormKind kind) : ExerciseFrameForm(name), kind_(kind) {
    build();
}

void DragMatchForm::build() {
    const Design& d = designOf(kind_);
    const bool text = isTextForm();
    setCaption(text ? "Text Match" : "Sound Match");
    Move(0, 0, 12000, 8714);
    setBackColor(FormColour);

    // Bands behind the instruction and the button bar, and behind the answers.
    Shape1 = new Shape(this, "Shape1");
    // Form_Load sets this band's final height once it knows whether the whole-file player shows.
    Shape1->Move(0, 0, 11910, text ? 1140 : 555);
    for (int i = 0; i < 2; ++i) {
        Shape2.add(new Shape(this, "Shape2", i));
        Shape3.add(new Shape(this, "Shape3", i));
    }
    Shape2(0)->Move(0, d.barTop - 90, 11910, 8235 - (d.barTop - 90));
    Shape2(1)->Move(d.slotLeft - 60, d.row0Top - 60, d.slotWidth + 120, 10);
    // The answer panel starts 420 left of the answers and covers all 16 design rows; Form_Load
    // trims it to the rows in play.
    Shape3(0)->Move(d.answerLeft - 420, d.row0Top - 60, d.answerWidth + 480, d.row15Top - d.row0Top + 480);
    Shape3(1)->Move(0, 0, 10, 10);
    for (Shape* sh : {Shape1, Shape2(0)}) {
        sh->setBackStyle(1);
        sh->setBackColor(LightBand);
        sh->setBorderStyle(0);
    }
    Shape3(0)->setBackStyle(1);
    Shape3(0)->setBackColor(BandColour);
    Shape3(0)->setBorderStyle(0);
    Shape2(1)->setVisible(false);
    Shape3(1)->setVisible(false);

    Label4 = makeLabel(this, "Label4", -1, 240, 120, InstructionWidth, InstructionHeight);
    Label4->setBackStyle(0);
    Label4->setFontSize(12);
    Label4->setFontBold(true);
    Label4->setWordWrap(true);
    Label4->setForeColor(InstructionColour);
    // Only the sound form's instruction sizes itself; the text form's is fitted by fitInstruction.
    if (!text) Label4->setAutoSize(true);

    const double pitch = (d.row15Top - d.row0Top) / 15;
    for (int k = 0; k < MaxRows; ++k) {
        const double top = d.row0Top + pitch * k;
        const double h = pitch - 30;
        if (text) {
            Label* num = makeLabel(this, "Label5", k, 0, top, 375, h);
            num->setCaption(QByteArray::number(k + 1) + ".");
            num->setAlignment(1);
            num->setBackStyle(0);
            num->setForeColor(RGB(255, 255, 255));
            num->setFontBold(true);
            num->setFontSize(10);
            Label5.add(num);
        }
        Label* box1 = makeLabel(this, "Label1", k, d.promptLeft, top, d.promptWidth, h);
        box1->setBackColor(BoxColour);
        box1->setBackStyle(text ? 1 : 0);
        Label1.add(box1);
        if (!text) {
            auto* play = new CommandButton(this, "Command1", k);
            play->Move(d.playLeft, top, d.playWidth, h);
            PlayButtons.add(play);
        }
        // Slots start transparent, meaning empty; BackStyle 1 on a slot or answer box means it
        // holds a text and can be dragged, which pressed and moved test.
        Label* slot = makeLabel(this, "Label2", k, d.slotLeft, top, d.slotWidth, h);
        slot->setBackColor(BoxColour);
        slot->setBackStyle(0);
        Label2.add(slot);
        Label* letter = makeLabel(this, "Label6", k, d.letterLeft, top, d.letterWidth, h);
        // Rows are lettered a. to p. across 16 rows.
        letter->setCaption(QByteArray(1, char('a' + k)) + ".");
        letter->setAlignment(1);
        letter->setBackStyle(0);
        letter->setForeColor(RGB(255, 255, 255));
        letter->setFontBold(true);
        letter->setFontSize(10);
        Label6.add(letter);
        Label* answer = makeLabel(this, "Label3", k, d.answerLeft, top, d.answerWidth, h);
        answer->setBackColor(BoxColour);
        answer->setBackStyle(1);
        Label3.add(answer);
    }
    // Element 0 of the three text arrays; the load makes the others.
    auto makeText = [&](ControlArray<Label>& arr, const QString& name, double left, double width) {
        Label* t = makeLabel(this, name, 0, left, d.row0Top, width, pitch - 30);
        t->setBackStyle(0);
        t->setAutoSize(true);
        t->setWordWrap(true);
        t->setFontBold(true);
        t->setForeColor(TextColour);
        arr.add(t);
    };
    if (text) {
        makeText(Label1Text, "Label1Text", d.promptLeft + 30, d.promptWidth - 60);
    } else {
        // In the sound form the prompt text is the row's red number, on one line, 300 wide.
        makeText(Label1Text, "Label1Text", d.promptLeft + 150, 300);
        Label1Text(0)->setWordWrap(false);
        Label1Text(0)->setForeColor(NumberRed);
    }
    makeText(Label2Text, "Label2Text", d.slotLeft + 30, d.slotWidth - d.textInset);
    makeText(Label3Text, "Label3Text", d.answerLeft + 30, d.answerWidth - d.textInset);

    cmdless = new CommandButton(this, "cmdless");
    cmdless->Move(d.less, d.barTop, 375, 375);
    cmdless->setCaption("-");
    cmdmore = new CommandButton(this, "cmdmore");
    cmdmore->Move(d.more, d.barTop, 375, 375);
    cmdmore->setCaption("+");
    NoOfItemsLabel = makeLabel(this, "NoOfItemsLabel", -1, d.counter, d.barTop, 1200, 285);
    NoOfItemsLabel->setBackStyle(0);
    NoOfItemsLabel->setAutoSize(true);
    NoOfItemsLabel->setFontBold(true);
    NoOfItemsLabel->setFontSize(10);
    NoOfItemsLabel->setForeColor(InstructionColour);

    // Names differ between kinds because the sound form's play buttons already use Command1.
    CheckButton = new CommandButton(this, text ? "Command1" : "Command2");
    CheckButton->Move(d.check, d.barTop, d.checkWidth, 375);
    CheckButton->setCaption("Check");
    RestartButton = new CommandButton(this, text ? "Command3" : "Command4");
    RestartButton->Move(d.restart, d.barTop, d.buttonWidth, 375);
    ReturnButton = new CommandButton(this, text ? "Command2" : "Command3");
    ReturnButton->Move(d.ret, d.barTop, d.buttonWidth, 375);

    exercisepictures::MakeHideShow(this, d.hideShow, d.barTop, HideStuffImage, ShowStuffImage);
    buildHelpAndResize({d.help, d.barTop, d.resize, d.barTop});

    // The sound form hides the player; Play_Click feeds it each row's sound file.
    buildPlayer(4470, 480);
    if (!text) {
        MediaPlayer1->setVisible(false);
        // A hidden label carries the number colour; Form_Load copies its ForeColor to the counter
        // and the instruction.
        ColourSample = makeLabel(this, "Label5", -1, 240, 8000, 2000, 255);
        ColourSample->setCaption("This color for numbers");
        ColourSample->setForeColor(InstructionColour);
        ColourSample->setVisible(false);
    }
    buildPlacementTimer();
    attachExerciseButtons(RestartButton, ReturnButton, CheckButton);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne, 16, NoOfItemsLabel);
    HelpText = text ? -155 : -160;
    if (text) setFrontRule(FrontRule::TextOrGrid);
    else setFrontRule(FrontRule::Fixed, "frmSoundFront");

    CheckButton->Click = [this] { Check_Click(); };
    HideStuffImage->Click = [this] { HideStuffImage_Click(); };
    ShowStuffImage->Click = [this] { ShowStuffImage_Click(); };

    // Drag handlers on the boxes and their texts; the texts of the load-made
    // rows get theirs when they are made.
    for (int k = 0; k < MaxRows; ++k) {
        Label* box3 = Label3(k);
        box3->MouseDown = [this, k](int b, int, double x, double y) {
            pressed(Label3(k), Label3Text(k), b, x, y, Label3(k)->BackStyle() == 1);
        };
        box3->MouseMove = [this, k](int b, int, double x, double y) { moved(Label3(k), Label3Text(k), b, x, y); };
        box3->MouseUp = [this, k](int b, int, double, double) { answerReleased(k, b); };
        Label* box2 = Label2(k);
        box2->MouseDown = [this, k](int b, int, double x, double y) {
            pressed(Label2(k), Label2Text(k), b, x, y, Label2(k)->BackStyle() == 1);
        };
        box2->MouseMove = [this, k](int b, int, double x, double y) { moved(Label2(k), Label2Text(k), b, x, y); };
        box2->MouseUp = [this, k](int b, int, double, double) { slotReleased(k, b); };
        if (!text) {
            PlayButtons(k)->Click = [this, k] { Play_Click(k); };
            Label1(k)->Click = [this, k] { Play_Click(k); };
        }
    }
}

double DragMatchForm::s() const { return LayoutScale; }
double DragMatchForm::x0() const { return static_cast<double>(LayoutOffsetX); }

double DragMatchForm::rowTop(int row) const { return Label1(row)->Top(); }

void DragMatchForm::Form_Load() {
    const bool text = isTextForm();
    FrameLoadStart(text ? 133 : 192);
    LayoutOffsetX = 0;

    if (text) {
        if (!WholeFileSoundPath.isEmpty()) {
            MediaPlayer1->setVisible(true);
            MediaPlayer1->setFileName(WholeFileSoundPath);
        } else {
            MediaPlayer1->setVisible(false);
        }
    } else {
        // No number starts yellow; -1 tells Play_Click that no row has played yet.
        LastPlayedRow = -1;
        basic::Random::randomize();
        NoOfItemsLabel->setForeColor(ColourSample->ForeColor());
        Label4->setForeColor(ColourSample->ForeColor());
    }

    // The pairs in play and the answer column.
    const std::vector<int> pairs = rowPairs(kind_, ItemCount, std::min(ItemsInPlay, MaxRows));
    // When every item is in play, the text form reseeds after the pairs are drawn and before the
    // answers are shuffled.
    if (text && ItemCount == ItemsInPlay) basic::Random::randomize();
    RowCount = std::clamp(static_cast<int>(pairs.size()), 0, MaxRows);
    // Out-of-range indexes give an empty text, so short item lists leave blank prompts or answers
    // instead of reading past their ends.
    auto at = [](TextsRef list, int i) { return i >= 0 && i < int(list.size()) ? list[i] : QByteArray(); };
    RowPrompts.assign(RowCount, QByteArray());
    RowAnswers.assign(RowCount, QByteArray());
    for (int i = 0; i < RowCount; ++i) {
        // Sound prompts are file paths, later played by Play_Click.
        RowPrompts[i] = text ? at(PromptItems, pairs[i]) : at(SoundPaths, pairs[i]);
        RowAnswers[i] = at(AnswerItems, pairs[i]);
    }
    const std::vector<int> order = shuffleOrder(RowCount);
    ShuffledAnswers.assign(RowCount, QByteArray());
    // Position p shows the answer of row order[p], e.g. order {2, 0, 1} puts row 2's answer first;
    // board_ gets both lists to judge drops.
    for (int p = 0; p < RowCount; ++p) ShuffledAnswers[p] = RowAnswers[order[p]];
    board_ = DragBoard(RowAnswers, ShuffledAnswers);

    // Rows beyond those in play are hidden.
    for (int k = RowCount; k < MaxRows; ++k) {
        Label1(k)->setVisible(false);
        Label2(k)->setVisible(false);
        Label3(k)->setVisible(false);
        Label6(k)->setVisible(false);
        if (text) Label5(k)->setVisible(false);
        else PlayButtons(k)->setVisible(false);
    }

    // Scale 1 and offset 0 here make the home and solved lefts below plain design twips; every
    // later use turns them into form positions as x0() + s() * left.
    LayoutScale = 1;
    LayoutOffsetX = 0;
    const Design& d = designOf(kind_);
    SlotHomeLeft = static_cast<long>(Label2(0)->Left());
    AnswerHomeLeft = static_cast<long>(Label3(0)->Left());
    // The solved lefts, used by solvedLayout, come from the row-0 boxes at design size.
    const SolvedLefts solved = text
        ? textSolvedLefts(Label1(0)->Left(), Label1(0)->Width(), Label2(0)->Left(), Label2(0)->Width())
        : soundSolvedLefts(Width(), Label1(0)->Left(), Label1(0)->Width(), d.playWidth, Label2(0)->Left(),
                           Label2(0)->Width());
    SolvedPromptLeft = solved.prompt;
    SolvedSlotLeft = solved.slot;

    // The text labels of rows 1.. are made now.
    for (int k = 1; k < RowCount; ++k) {
        for (ControlArray<Label>* arr : {&Label1Text, &Label2Text, &Label3Text}) {
            Label* t = arr->Load(k);
            t->setVisible(true);
        }
    }
    // Row 0's texts get their handlers here too; build gave handlers only to the boxes.
    for (int k = 0; k < RowCount; ++k) {
        Label3Text(k)->MouseDown = [this, k](int b, int, double x, double y) {
            pressed(Label3(k), Label3Text(k), b, x, y, Label3(k)->BackStyle() == 1);
        };
        Label3Text(k)->MouseMove = [this, k](int b, int, double x, double y) {
            moved(Label3(k), Label3Text(k), b, x, y);
        };
        // The text passes its release on only while the answer is at home.
        Label3Text(k)->MouseUp = [this, k](int b, int, double, double) {
            if (Label3(k)->BackStyle() == 1) answerReleased(k, b);
        };
        Label2Text(k)->MouseDown = [this, k](int b, int, double x, double y) {
            pressed(Label2(k), Label2Text(k), b, x, y, Label2(k)->BackStyle() == 1);
        };
        Label2Text(k)->MouseMove = [this, k](int b, int, double x, double y) {
            moved(Label2(k), Label2Text(k), b, x, y);
        };
        Label2Text(k)->MouseUp = [this, k](int b, int, double, double) {
            if (Label2(k)->BackStyle() == 1) slotReleased(k, b);
        };
        if (!text) Label1Text(k)->Click = [this, k] { Play_Click(k); };
    }
    // The form font goes on before any text is fitted.
    ApplyFormFont(this);

    for (int i = 0; i < RowCount; ++i) {
        // Each answer text's Tag starts as its 1-based home number.
        Label3Text(i)->Tag = QByteArray::number(i + 1);
        Label1(i)->setCaption("");
        Label2(i)->setCaption("");
        Label3(i)->setCaption("");
        if (text) {
            Label1Text(i)->setCaption(RowPrompts[i]);
        } else {
            Label1Text(i)->setCaption(QByteArray::number(i + 1));
            Label1Text(i)->setForeColor(NumberRed);
        }
        Label3Text(i)->setCaption(ShuffledAnswers[i]);
        Label2Text(i)->setCaption("");
        // ZOrder 0 brings each text in front of its box.
        Label1Text(i)->ZOrder(0);
        Label2Text(i)->ZOrder(0);
        Label3Text(i)->ZOrder(0);
    }
    Label4->setCaption(MatchInstruction);
    // fitInstruction is registered to run at every layout.
    FitAtEveryLayout(Label4, [this] { fitInstruction(); });

    for (CommandButton* b : {CheckButton, RestartButton, ReturnButton}) FitButtonCaption(b);
    // Rows are laid out before texts are placed, since the fitting reads layout_'s box height and
    // start font size.
    layoutRows();
    placeTexts();
    // The light band ends above the rows; the answer column's panel spans them.
    Shape1->setHeight(text ? (WholeFileSoundPath.isEmpty() ? 660 : 1140) : 555);
    if (RowCount > 0) {
        // The answer panel reaches from 60 above the first row in play to 60 below the last.
        const double top = layout_.rowTop(0) - 60;
        Shape3(0)->setTop(top);
        Shape3(0)->setHeight(layout_.rowTop(RowCount - 1) + layout_.boxHeight() + 60 - top);
    } else {
        Shape3(0)->setVisible(false);
    }
    FrameLoadEnd(false);
}

void DragMatchForm::layoutRows() {
    const bool text = isTextForm();
    // At least one row is asked for, so a form with no pairs still gets a layout.
    layout_ = text ? textRowLayout(std::max(RowCount, 1), !WholeFileSoundPath.isEmpty())
                   : soundRowLayout(std::max(RowCount, 1));
    for (int k = 0; k < RowCount; ++k) {
        const double top = layout_.rowTop(k);
        const double h = layout_.boxHeight();
        for (Label* box : {Label1(k), Label2(k), Label3(k)}) {
            box->setTop(top);
            box->setHeight(h);
        }
        // Numbers and letters stand at the row's top, their text centred on the row.
        for (Label* small : {text ? Label5(k) : nullptr, Label6(k)}) {
            if (!small) continue;
            small->setHeight(textmetrics::lineHeight(small->qfont()));
            small->setTop(top + (h - small->Height()) / 2);
        }
        if (!text) {
            PlayButtons(k)->setTop(top);
            PlayButtons(k)->setHeight(h);
            // Play buttons take label text 191 as caption and are drawn as labels.
            PlayButtons(k)->setCaption(LabelText(191));
            ShowAsLabel(PlayButtons(k));
        }
    }
}

void DragMatchForm::centreInBox(Label* text, Label* box) {
    // A text as high as its box (lines cut there) takes the box's top: put
    // less than a pixel lower, it is rounded a pixel past the box's foot.
    const double gap = (box->Height() - text->Height()) / 2;
    text->setTop(box->Top() + (gap >= 0 && gap < TwipsPerPixel ? 0 : gap));
}

void DragMatchForm::fitRowText(Label* text, Label* box, double fitWidth, double width) {
    // The font size is fitted to fitWidth and the scaled box height, starting from the layout's
    // start size at this scale; the label then takes the final width, sits 30 scaled twips into
    // the box and is centred.
    const int size = FitFontToBox(text->Caption(), fitWidth, s() * layout_.boxHeight(), layout_.startFontSize * s(), 1);
    text->setFontSize(size);
    text->setAutoSize(true);
    text->setWordWrap(true);
    text->setWidth(width);
    text->setLeft(box->Left() + 30 * s());
    centreInBox(text, box);
}

namespace {
// The right of the lines a left-aligned label draws (the first, and below
// it those its box holds whole), in twips on its form, with its border and
// a pixel: a box that wide wraps the lines as they are.
double drawnLinesRight(const Label* l) {
    // Lines shown are the whole lines inside the label less its border, at least one; e.g. 33
    // pixels high, no border and 16-pixel lines show 2. The result never passes the label's
    // present right edge.
    const QFont f = l->qfont();
    const int b = l->borderPx();
    const int lh = std::max(1, textmetrics::lineHeightPx(f));
    const auto shown = std::max<qsizetype>(1, (twipsToPx(l->Height()) - 2 * b) / lh);
    double widest = 0;
    for (const QString& line : l->drawnLines(shown).mid(0, shown)) widest = std::max(widest, textmetrics::widthPx(f, line));
    return std::min(l->Left() + l->Width(), l->Left() + pxToTwips(2 * b + widest + 1));
}

bool overlaps(const Control* a, const Control* c) {
    // Edges that only touch do not count as overlapping.
    return a->Left() < c->Left() + c->Width() && a->Left() + a->Width() > c->Left() &&
           a->Top() < c->Top() + c->Height() && a->Top() + a->Height() > c->Top();
}
} // namespace

void DragMatchForm::fitInstruction() {
    const double s = LayoutScale;
    if (isTextForm()) {
        // A long instruction shrinks into its line. It is judged in its
        // whole box at this layout, whatever an earlier fitting left of it.
        Label4->setWidth(InstructionWidth * s);
        Label4->setHeight(InstructionHeight * s);
        const auto fit = [this, s] {
            FreeLabelFromBox(Label4);
            Label4->setFontSize(FitFontToBox(Label4->Caption(), Label4->Width(), Label4->Height(), 12 * s, 1));
        };
        fit();
        // Only an instruction with its own line breaks, beside a visible player, needs more.
        if (!HoldsLineBreak(Label4->Caption()) || !MediaPlayer1 || !MediaPlayer1->Visible()) return;
        // Lines of its own keep off the whole file's sound player, which
        // reaches into the box: the box keeps to its lines' span, so short
        // lines run on down beside the player; when that span still reaches
        // over it, the lines keep above it.
        const auto keepToLines = [this] { Label4->setWidth(drawnLinesRight(Label4) - Label4->Left()); };
        keepToLines();
        // When the narrowed lines still cover the player, the box widens again, is cut to end at
        // the player's top (never below zero height), refitted and narrowed once more.
        if (overlaps(Label4, MediaPlayer1)) {
            Label4->setWidth(InstructionWidth * s);
            Label4->setHeight(std::max(0.0, std::min(Label4->Height(), MediaPlayer1->Top() - Label4->Top())));
            fit();
            keepToLines();
        }
    } else {
        // The instruction sizes itself in the band above the rows; one too
        // tall for the band (lines of its own) shrinks into it, and is held
        // there when it fits at no size.
        fitInstructionAbove(Label4, Label4->Width(), Shape1->Height() - Label4->Top(), 12 * s);
    }
}

double DragMatchForm::textWidthFor(Label* box) const {
    // The text form keeps a text 60 scaled twips narrower than its box; the sound form always uses
    // 4425.
    return isTextForm() ? box->Width() - 60 * s() : 4425 * s();
}

void DragMatchForm::placeTexts() {
    for (int k = 0; k < RowCount; ++k) {
        if (isTextForm()) {
            fitRowText(Label1Text(k), Label1(k), Label1(k)->Width() - 120 * s(), Label1(k)->Width() - 60 * s());
            fitRowText(Label3Text(k), Label3(k), Label3(k)->Width() - 120 * s(), Label3(k)->Width() - 60 * s());
        } else {
            Label* num = Label1Text(k);
            num->setFontSize(layout_.startFontSize * s());
            num->setAutoSize(true);
            centreInBox(num, Label1(k));
            // Sound numbers keep the start font size and are only centred; answers fit a fixed
            // 4425 width.
            fitRowText(Label3Text(k), Label3(k), 4425 * s(), 4425 * s());
        }
        // Slots are empty at load, so their texts only take the slot's top.
        Label2Text(k)->setTop(Label2(k)->Top());
    }
}

// --- dragging -------------------------------------------------------------------------

void DragMatchForm::pressed(Label* box, Label* text, int button, double x, double y, bool draggable) {
    // A box that cannot be dragged is not even raised; any button raises a draggable box, but only
    // the left one starts a drag.
    if (!draggable) return;
    box->ZOrder(0);
    text->ZOrder(0);
    if (button == 1) {
        // The grab point is stored rounded; each move shifts box and text together by the
        // pointer's distance from it.
        GrabX = static_cast<int>(basic::CLng(x));
        GrabY = static_cast<int>(basic::CLng(y));
        dragging_ = true;
    }
}

void DragMatchForm::moved(Label* box, Label* text, int button, double x, double y) {
    if (!dragging_ || button != 1 || box->BackStyle() != 1) return;
    const double dx = x - GrabX, dy = y - GrabY;
    text->Move(text->Left() + dx, text->Top() + dy);
    box->Move(box->Left() + dx, box->Top() + dy);
}

int DragMatchForm::hitRow(Label* box) const {
    std::vector<Span> prompts;
    for (int k = 0; k < RowCount; ++k) prompts.push_back({Label1(k)->Top(), Label1(k)->Height()});
    // The drop row is judged from the box's vertical span against the prompt boxes of the rows in
    // play.
    return rowHit(box->Top(), box->Height(), prompts);
}

bool DragMatchForm::columnOk(Label* box) const {
    // The column test compares the box's left with the slot column's home left at the current
    // scale and offset.
    return columnTest(box->Left(), x0() + s() * SlotHomeLeft, Label2(0)->Width());
}

void DragMatchForm::answerReleased(int home, int button) {
    const bool wasDragging = dragging_;
    // dragging_ clears before the checks, so any release ends a drag even when it is ignored.
    dragging_ = false;
    if (button != 1 || !wasDragging || home >= RowCount || Label3(home)->BackStyle() != 1) return;
    Label* box = Label3(home);
    const int k = hitRow(box);
    // Only PlacedInSlot moves the answer into a slot; every other result sends the box home,
    // undoing the drag.
    const DropResult r = board_.dropFromColumn(home, k, columnOk(box));
    if (r == DropResult::PlacedInSlot) {
        placeAnswerInSlot(k, home, Label3Text(home), false, -1);
        answerAway(home);
    } else {
        sendAnswerHome(home, Label3Text(home), false, -1);
    }
    box->widget()->update();
}

void DragMatchForm::slotReleased(int row, int button) {
    const bool wasDragging = dragging_;
    dragging_ = false;
    if (button != 1 || !wasDragging || row >= RowCount || Label2(row)->BackStyle() != 1) return;
    Label* box = Label2(row);
    // The slot's content is read before the drop, since the board may change the slot.
    const int home = board_.slotContent(row);
    const int k = hitRow(box);
    const DropResult r = board_.dropFromSlot(row, k, columnOk(box));
    // StayedInSlot and Ignored snap the slot back and keep its text; the other two empty the
    // source slot after the answer is drawn at its new place.
    switch (r) {
    case DropResult::StayedInSlot:
        slotBackHome(row);
        centreInBox(Label2Text(row), Label2(row));
        return;
    case DropResult::PlacedInSlot:
        placeAnswerInSlot(k, home, Label2Text(row), true, row);
        break;
    case DropResult::SentHome:
        sendAnswerHome(home, Label2Text(row), true, row);
        break;
    case DropResult::Ignored:
        slotBackHome(row);
        return;
    }
    emptySlot(row);
}

void DragMatchForm::dragAnswer(int home, double dx, double dy) {
    if (home < 0 || home >= RowCount) return;
    Label* box = Label3(home);
    // A scripted drag: a press at (0, 0) then a move to (dx, dy) shifts the box by exactly dx, dy
    // before the release is judged.
    pressed(box, Label3Text(home), 1, 0, 0, box->BackStyle() == 1);
    moved(box, Label3Text(home), 1, dx, dy);
    answerReleased(home, 1);
}

void DragMatchForm::dragSlot(int row, double dx, double dy) {
    // A disabled slot, one fixed by Check, cannot be dragged this way.
    if (row < 0 || row >= RowCount || !Label2(row)->Enabled()) return;
    Label* box = Label2(row);
    pressed(box, Label2Text(row), 1, 0, 0, box->BackStyle() == 1);
    moved(box, Label2Text(row), 1, dx, dy);
    slotReleased(row, 1);
}

// --- what a move looks like ------------------------------------------------------------

void DragMatchForm::placeAnswerInSlot(int row, int home, Label* source, bool fromSlot, int sourceRow) {
    // h is the answer's 1-based home number; it goes into the slot text's tag, and the letter of
    // the answer's home row hides while the answer is away.
    const int h = home + 1;
    Label* t = Label2Text(row);
    // The text is hidden while it is restyled, then shown again and raised over the slot at the
    // end; its copied font size also goes into its tag.
    t->setVisible(false);
    t->setCaption(board_.answerText(home));
    t->setFontSize(source->FontSize());
    t->Tag = SetTagFontSize(t->Tag, source->FontSize());
    t->setAutoSize(true);
    t->setWidth(textWidthFor(Label2(row)));
    t->setWordWrap(true);
    t->setLeft(x0() + s() * (SlotHomeLeft + 30));
    centreInBox(t, Label2(row));
    // In the text form the target row's number hides while its slot is filled, and a source slot's
    // number shows again once the answer leaves it.
    if (isTextForm()) Label5(row)->setVisible(false);
    Label6(h - 1)->setVisible(false);
    t->Tag = SetOwnTag(t->Tag, QByteArray::number(h));
    if (isTextForm() && fromSlot && sourceRow >= 0) Label5(sourceRow)->setVisible(true);
    Label2(row)->setBackStyle(1);
    t->setVisible(true);
    t->ZOrder(0);
}

void DragMatchForm::sendAnswerHome(int home, Label* source, bool fromSlot, int sourceRow) {
    Label* box = Label3(home);
    Label* t = Label3Text(home);
    // Box and text go back to the home column at the row's prompt top, the text restored from
    // board_.
    box->Move(x0() + s() * AnswerHomeLeft, Label1(home)->Top());
    const double size = source->FontSize();
    t->setCaption(board_.answerText(home));
    t->setFontSize(size);
    t->Tag = SetTagFontSize(t->Tag, size);
    t->setAutoSize(true);
    t->setWidth(textWidthFor(box));
    t->setWordWrap(true);
    t->setLeft(x0() + s() * (AnswerHomeLeft + 30));
    centreInBox(t, box);
    box->setBackStyle(1);
    Label6(home)->setVisible(true);
    // An answer coming home while the column is hidden still shows.
    box->setVisible(true);
    t->setVisible(true);
    if (isTextForm() && fromSlot && sourceRow >= 0) Label5(sourceRow)->setVisible(true);
    t->ZOrder(0);
}

void DragMatchForm::answerAway(int home) {
    Label* box = Label3(home);
    Label* t = Label3Text(home);
    t->setCaption("");
    // Empty, it would only take the clicks meant for its box.
    t->setVisible(false);
    box->setBackStyle(0);
    // The emptied box and text return to their home place, undoing the drag offset.
    box->Move(x0() + s() * AnswerHomeLeft, Label1(home)->Top());
    t->Move(x0() + s() * (AnswerHomeLeft + 30), Label1(home)->Top());
}

void DragMatchForm::slotBackHome(int row) {
    // Only the slot text's left is reset here; callers recentre or retop it.
    Label2(row)->Move(x0() + s() * SlotHomeLeft, Label1(row)->Top());
    Label2Text(row)->setLeft(x0() + s() * (SlotHomeLeft + 30));
}

void DragMatchForm::emptySlot(int row) {
    Label* t = Label2Text(row);
    t->setCaption("");
    t->setVisible(false);
    // -1 replaces the home number written by placeAnswerInSlot.
    t->Tag = SetOwnTag(t->Tag, "-1");
    Label2(row)->setBackStyle(0);
    slotBackHome(row);
    t->setTop(Label2(row)->Top());
}

// --- Check, hiding, playing ----------------------------------------------------------------

void DragMatchForm::HideStuffImage_Click() {
    HideStuffImage->setVisible(false);
    ShowStuffImage->setVisible(true);
    for (int i = 0; i < RowCount; ++i) {
        // Only answers still at home hide; answers in slots stay shown.
        if (!board_.answerAtHome(i)) continue;
        Label3(i)->setVisible(false);
        Label3Text(i)->setVisible(false);
        Label6(i)->setVisible(false);
    }
}

void DragMatchForm::ShowStuffImage_Click() {
    ShowStuffImage->setVisible(false);
    HideStuffImage->setVisible(true);
    for (int i = 0; i < RowCount; ++i) {
        if (!board_.answerAtHome(i)) continue;
        Label3(i)->setVisible(true);
        Label3Text(i)->setVisible(true);
        Label6(i)->setVisible(true);
    }
}

void DragMatchForm::Check_Click() {
    // A check always ends with the answer column shown.
    if (ShowStuffImage->Visible()) ShowStuffImage_Click();
    DragMatchCorrect = 0;
    std::vector<int> wasIn(RowCount);
    // Slot contents are read before check, which empties the slots it returns; wasIn[k] is the
    // home of the answer that was in slot k.
    for (int k = 0; k < RowCount; ++k) wasIn[k] = board_.slotContent(k);
    const DragBoard::CheckResult r = board_.check();
    DragMatchCorrect = r.correct;
    for (int k = 0; k < RowCount; ++k) {
        if (board_.slotFixed(k)) {
            // Slots the board fixes are disabled with their texts, so dragSlot skips them.
            Label2(k)->setEnabled(false);
            Label2Text(k)->setEnabled(false);
        }
    }
    for (int k : r.returned) {
        sendAnswerHome(wasIn[k], Label2Text(k), true, k);
        emptySlot(k);
    }
    QByteArray title, prompt;
    if (DragMatchCorrect == RowCount) {
        // A full score moves to the solved layout once; later full checks leave it.
        if (!solved_) solvedLayout();
        title = LabelText(140);
        prompt = LabelText(118) + " = 100%";
    } else {
        // Otherwise the title is chosen from the score, and the prompt shows the score against
        // RowCount.
        title = LabelText(checkTitleLabel(DragMatchCorrect, RowCount));
        prompt = scoreLine(LabelText(118), DragMatchCorrect, RowCount);
    }
    ShowOwnLabelMessageBox(this, prompt, title, "Okay", " ", " ", " ", "");
}

void DragMatchForm::solvedLayout() {
    solved_ = true;
    // The answer column is empty now; its panel would stand behind the slots.
    Shape3(0)->setVisible(false);
    for (int k = 0; k < RowCount; ++k) {
        Label* prompt = Label1(k);
        Label* slot = Label2(k);
        Label* ptext = Label1Text(k);
        Label* stext = Label2Text(k);
        if (isTextForm()) {
            prompt->setLeft(x0() + s() * SolvedPromptLeft);
            slot->setLeft(x0() + s() * SolvedSlotLeft);
            ptext->setLeft(prompt->Left() + 30 * s());
            stext->setLeft(slot->Left() + 30 * s());
        } else {
            ptext->setForeColor(NumberRed);
            prompt->setLeft(x0() + s() * SolvedPromptLeft);
            PlayButtons(k)->setLeft(prompt->Left() + prompt->Width());
            slot->setLeft(x0() + s() * SolvedSlotLeft);
            // The number sits 120 scaled twips inside the prompt box's right edge, and the play
            // button starts where the box ends.
            ptext->setLeft(prompt->Left() + prompt->Width() - (ptext->Width() + 120 * s()));
            stext->setLeft(slot->Left() + 30 * s());
            PlayButtons(k)->Tag = SetTagLeft(PlayButtons(k)->Tag, PlayButtons(k)->Left());
        }
        // Each new left is written into its control's tag.
        for (Label* c : {prompt, slot, ptext, stext}) c->Tag = SetTagLeft(c->Tag, c->Left());
    }
}

void DragMatchForm::Play_Click(int row) {
    // The text form has no per-row sounds, so it ignores the call.
    if (isTextForm() || row < 0 || row >= RowCount) return;
    Label1Text(row)->setForeColor(NumberYellow);
    // Only the previous row turns back to red; clicking the same row again keeps it yellow.
    if (LastPlayedRow >= 0 && LastPlayedRow != row && LastPlayedRow < RowCount)
        Label1Text(LastPlayedRow)->setForeColor(NumberRed);
    LastPlayedRow = row;
    MediaPlayer1->setFileName(RowPrompts[row]);
}

void DragMatchForm::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
}

void DragMatchForm::OnRelayout() {
    for (int k = 0; k < RowCount; ++k) {
        if (isTextForm()) {
            fitRowText(Label1Text(k), Label1(k), Label1(k)->Width() - 120 * s(), Label1(k)->Width() - 60 * s());
            // Blank slot and answer texts are not refitted.
            if (!basic::Trim(Label3Text(k)->Caption()).isEmpty())
                fitRowText(Label3Text(k), Label3(k), Label3(k)->Width() - 120 * s(), Label3(k)->Width() - 60 * s());
            if (!basic::Trim(Label2Text(k)->Caption()).isEmpty())
                fitRowText(Label2Text(k), Label2(k), 3500 * s(), 3555 * s());
        } else {
            centreInBox(Label1Text(k), Label1(k));
            if (!basic::Trim(Label3Text(k)->Caption()).isEmpty())
                fitRowText(Label3Text(k), Label3(k), 4425 * s(), 4425 * s());
            if (!basic::Trim(Label2Text(k)->Caption()).isEmpty())
                fitRowText(Label2Text(k), Label2(k), 4425 * s(), 4425 * s());
        }
    }
    for (int k = 0; k < RowCount; ++k) {
        // Numbers and letters follow their rows.
        for (Label* small : {isTextForm() ? Label5(k) : nullptr, Label6(k)}) {
            if (!small) continue;
            // Numbers and letters centre on the prompt box, keeping the height layoutRows gave
            // them.
            small->setTop(Label1(k)->Top() + (Label1(k)->Height() - small->Height()) / 2);
        }
    }
    NoOfItemsLabel->setAutoSize(true);
    // The light bands reach across the whole window.
    Shape1->Move(0, Shape1->Top(), ScaleWidth());
    // The lower band keeps its top and reaches the window's foot.
    Shape2(0)->Move(0, Shape2(0)->Top(), ScaleWidth(), ScaleHeight() - Shape2(0)->Top());
}
