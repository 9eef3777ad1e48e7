/*
 * Runs the sliding-tile exercise from the board spec chosen by n. The constructor lays out a
 * numbered place for each square, one square label for each part plus blank square 0, and a text
 * label over each square that shows its words. Form_Load cuts the text into parts, deals them onto
 * squares 1..P and records each square's home position. A drag moves a square and its text label
 * together. On release the square's words move into the free square it lands on, or else squares
 * return home. SquareOccupied is the state the game reads, and captions and back styles follow it.
 */
#include "mixgap/frmTileBoard.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>

using basic::CLng;

namespace {
// Unpacks a colour stored with red in the low byte, green in the next and blue in the third:
// 0xFF8000 gives red 0, green 128 and blue 255.
QColor tileBoardColour(unsigned bgr) { return RGB(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
const QColor TileWhite = RGB(255, 255, 255);
const QColor TileYellow = RGB(255, 255, 0);
const QColor TileBlack = RGB(0, 0, 0);
const QColor TileRed = RGB(255, 0, 0);
} // namespace

frmTileBoard::frmTileBoard(const QString& name, int n) : ExerciseFrameForm(name), Board(rebuild::TileBoard(n)) {
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    HelpText = Board.helpText;
    Move(0, 0, 12000, 8714);
    setBackColor(tileBoardColour(Board.backColour));
    const int places = Board.n * Board.n;
    // A place counts along rows: on a 3x3 board place 5 is column 2 of row 1.
    auto placeRect = [this](int place) {
        return QRectF(Board.columnLefts[size_t(place % Board.n)], Board.rowTops[size_t(place / Board.n)], Board.squareW,
                      Board.squareH);
    };

    // Behind the squares: it shows while the bottom-right square is blank.
    Label2 = new Label(this, "Label2");
    Label2->Move(Board.blankNote.left(), Board.blankNote.top(), Board.blankNote.width(), Board.blankNote.height());
    Label2->setBackStyle(1);
    Label2->setBackColor(RGB(255, 128, 128));
    Label2->setForeColor(TileWhite);
    Label2->setFontBold(true);
    Label2->setFontSize(Board.blankNoteFont);
    Label2->setAlignment(2);
    Label2->setWordWrap(true);
    Label2->setAutoSize(true);
    Label3 = new Label(this, "Label3");
    Label3->Move(Board.instruction.left(), Board.instruction.top(), Board.instruction.width(),
                 Board.instruction.height());
    Label3->setBackStyle(0);
    Label3->setForeColor(TileWhite);
    Label3->setFontSize(9.75);

    // One number label per place, captioned 1 to n*n, set off to the left of its square by
    // numberOffset.
    for (int k = 0; k < places; ++k) {
        const QRectF r = placeRect(k);
        auto* num = new Label(this, "Label4", k);
        num->Move(r.left() - Board.numberOffset, r.top(), Board.numberW, 375);
        num->setBackStyle(0);
        num->setForeColor(TileWhite);
        num->setFontBold(true);
        num->setFontSize(Board.numberFont);
        num->setAlignment(Board.numberAlign);
        num->setCaption(QByteArray::number(k + 1));
        Label4.add(num);
    }
    for (int k = 0; k <= Board.parts; ++k) {
        // Square 0 sits on the last place (bottom-right) and square k on place k-1: on a 3x3 board
        // square 4 starts the second row.
        const QRectF r = placeRect(k == 0 ? places - 1 : k - 1);
        auto* sq = new Label(this, "Label1", k);
        sq->Move(r.left(), r.top(), r.width(), r.height());
        sq->setBackStyle(1);
        sq->setBackColor(TileWhite);
        sq->setForeColor(TileWhite);
        sq->setAlignment(2);
        sq->setFontSize(9.75);
        Label1.add(sq);
        auto* text = new Label(this, "Label1Text", k);
        // Inset 30 twips on each side. The height of 300 holds only until auto-size sets it.
        text->Move(r.left() + 30, r.top(), r.width() - 60, 300);
        text->setBackStyle(0);
        text->setAlignment(2);
        text->setWordWrap(true);
        text->setAutoSize(true);
        text->setForeColor(TileBlack);
        text->setFontSize(9.75);
        Label1Text.add(text);
        // Both labels of a square feed the same handlers, so a drag works whichever of them the
        // pointer hits.
        sq->MouseDown = [this, k](int b, int, double x, double y) { pressed(k, b, x, y); };
        text->MouseDown = [this, k](int b, int, double x, double y) { pressed(k, b, x, y); };
        sq->MouseMove = [this, k](int b, int, double x, double y) { moved(k, b, x, y); };
        text->MouseMove = [this, k](int b, int, double x, double y) { moved(k, b, x, y); };
        sq->MouseUp = [this, k](int, int, double, double) { released(k); };
        // The square label always releases, but its text label only while the square holds a tile.
        text->MouseUp = [this, k](int, int, double, double) {
            if (occupied(k)) released(k);
        };
    }

    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(Board.player.left(), Board.player.top(), Board.player.width(), Board.player.height());
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(Board.checkLeft, Board.buttonsTop, Board.checkWidth, 615);
    Command2->Click = [this] { Command2_Click(); };
    attachCaptionButton(Command2, 101);
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(Board.restartLeft, Board.buttonsTop, 975, 615);
    attachRestartButton(Command4);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(Board.returnLeft, Board.buttonsTop, 975, 615);
    attachReturnButton(Command3);
    buildHelpAndResize({Board.helpLeft, Board.picsTop, Board.resizeLeft, Board.picsTop, true});
    buildPlacementTimer();
}

// Any index outside the list counts as free.
bool frmTileBoard::occupied(int k) const { return SquareOccupied.value(k, false); }

void frmTileBoard::Form_Load() {
    FrameLoadStart(Board.captionLabel);
    Label2->setCaption(LabelText(199));
    if (!MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }
    QList<QByteArray> words;
    // Entry 0 of MixGapWords is not read, and the count is held to the entries that exist.
    const int n = std::min<int>(MixGapWordCount, int(MixGapWords.size()) - 1);
    for (int i = 1; i <= n; ++i) words << rebuild::MarksAsSlashes(MixGapWords[size_t(i)]);
    Parts = rebuild::CutEqualParts(words, Board.parts);
    // Shuffled[p] takes the part of slot dealtSlots[p] and goes onto square p + 1.
    const std::vector<int> dealtSlots = rebuild::DealSlots(Board.parts);
    Shuffled.clear();
    for (int p = 0; p < Board.parts; ++p) Shuffled << Parts[dealtSlots[size_t(p)]];

    // Every square 1..P starts with a tile and square 0 starts free.
    SquareOccupied = QList<bool>(Board.parts + 1, true);
    SquareOccupied[0] = false;
    for (int k = 1; k <= Board.parts; ++k) {
        Label1(k)->setForeColor(TileWhite);
        Label1(k)->setBackStyle(1);
        Label1(k)->setCaption(Shuffled[k - 1]);
        Label1Text(k)->setCaption(Shuffled[k - 1]);
        Label1Text(k)->setVisible(true);
    }
    // Transparent and empty, so Label2 behind it shows through.
    Label1(0)->setBackStyle(0);
    Label1(0)->setCaption(QByteArray());
    Label1(0)->setFontBold(true);
    Label1Text(0)->setCaption(QByteArray());
    Label1Text(0)->Move(Label1(0)->Left(), Label1(0)->Top());
    // Each text label comes above its square, so its words show and it takes the clicks.
    for (int k = 0; k <= Board.parts; ++k) Label1Text(k)->ZOrder(0);
    // Square 0 is left out because it has no words to fit.
    for (int k = 1; k <= Board.parts; ++k) FitTileFont(k);
    SquareHomeLeft.clear();
    SquareHomeTop.clear();
    // Read after the fitting, which sets the sizes but not the places. ReturnSquaresHome scales
    // these homes by LayoutScale.
    for (int k = 0; k <= Board.parts; ++k) {
        SquareHomeLeft << CLng(Label1(k)->Left());
        SquareHomeTop << CLng(Label1(k)->Top());
    }
    centreBlankNote();
    FrameLoadEnd(false);
    Label3->setCaption(TileInstruction);
    // Lines of a field are made smaller until they stand above the squares'
    // first row, whose numbers stand at its top.
    FitLinesAtEveryLayout(Label3, Label4(0)->Top());
    // Leaves the note transparent, so only its text shows.
    Label2->setBackStyle(0);
}

// Centres the note vertically on square 0: a square at top 1000 with height 900 and a note 300
// high puts the note's top at 1300. The tag keeps that top for later layouts.
void frmTileBoard::centreBlankNote() {
    Label2->setAutoSize(true);
    Label2->setTop(Label1(0)->Top() + (Label1(0)->Height() - Label2->Height()) / 2);
    Label2->Tag = SetTagTop(Label2->Tag, Label2->Top());
}

void frmTileBoard::FitTileFont(int k) {
    const double s = LayoutScale;
    Label* sq = Label1(k);
    const QByteArray text = sq->Caption();
    // The starting size comes from the text and the board at the current scale.
    const double start = rebuild::TileStartSize(text, Board, s, FontsMeasure());
    // Sizes fixed before the font changes: each change of an auto-sized
    // label wraps its text again.
    sq->setAutoSize(false);
    sq->setFontBold(false);
    sq->setFontSize(start);
    sq->setWidth(Board.squareW * s);
    sq->setHeight(Board.squareH * s);
    // Fits the words to 95% of the square, at most 3 points above the start size: a 900 x 600
    // square at scale 1 gives a box of 855 x 570.
    const double size = FitFontToBox(text, double(CLng(0.95 * sq->Width())), double(CLng(0.95 * sq->Height())),
                                     double(CLng(start + 3)), 1);
    sq->setFontSize(size);
    sq->setFontBold(true);
    sq->Tag = SetTagFontSize(sq->Tag, size);
    // The text label takes the square's size and boldness, so what shows matches what was fitted.
    Label* t = Label1Text(k);
    t->setAutoSize(false);
    t->setFontSize(size);
    t->setFontBold(true);
    t->Tag = SetTagFontSize(t->Tag, size);
    placeText(k);
}

void frmTileBoard::placeText(int k) {
    const double s = LayoutScale;
    Label* sq = Label1(k);
    Label* t = Label1Text(k);
    // Wrapped once, at its final width.
    t->setAutoSize(false);
    t->setWordWrap(true);
    // A margin of 30 twips at design scale on each side, as in the constructor.
    t->setWidth(sq->Width() - 60 * s);
    t->setLeft(sq->Left() + 30 * s);
    t->setAutoSize(true);
    // Auto-size has set the height, so the wrapped text can be centred vertically in the square.
    t->setTop(sq->Top() + (sq->Height() - t->Height()) / 2);
}

// k of -1 sends every square home, and any other k sends only that square. Each square's text is
// re-centred and its colour reset from the red of a drag.
void frmTileBoard::ReturnSquaresHome(int k) {
    const double s = LayoutScale;
    for (int i = 0; i <= Board.parts; ++i) {
        if (k != -1 && i != k) continue;
        Label* sq = Label1(i);
        // Only x takes LayoutOffsetX; y is the scaled home alone.
        sq->Move(LayoutOffsetX + s * SquareHomeLeft[i], s * SquareHomeTop[i]);
        placeText(i);
        Label1Text(i)->setForeColor(TileBlack);
    }
}

// Fonts are fitted first because fitting sets the square sizes. Going home then re-places every
// text, and the note follows square 0's new place.
void frmTileBoard::OnRelayout() {
    for (int k = 0; k <= Board.parts; ++k) FitTileFont(k);
    ReturnSquaresHome(-1);
    centreBlankNote();
}

// The flag is cleared first, so a press on a free square or with another button starts no drag.
// Any button brings a held tile to the front, but only the left one grabs it and turns its text
// red.
void frmTileBoard::pressed(int k, int button, double x, double y) {
    pressedLeft_ = false;
    if (!occupied(k)) return;
    Label1(k)->ZOrder(0);
    Label1Text(k)->ZOrder(0);
    if (button != 1) return;
    GrabX = int(CLng(x));
    GrabY = int(CLng(y));
    pressedLeft_ = true;
    Label1Text(k)->setForeColor(TileRed);
}

void frmTileBoard::moved(int k, int button, double x, double y) {
    if (!pressedLeft_ || !occupied(k) || button != 1) return;
    // x and y are relative to the moving label, so moving by their offset from the grab point
    // keeps that point under the pointer: a grab at (100, 50) and a move to (130, 50) shift both
    // labels 30 to the right.
    for (Label* l : {Label1(k), Label1Text(k)}) l->Move(l->Left() + (x - GrabX), l->Top() + (y - GrabY));
    Refresh();
}

// Hands the square's centre, every square's current rectangle and which squares are occupied to
// TileDropTarget. A drop on another square goes to dropOn, and any other result sends the square
// home.
void frmTileBoard::released(int k) {
    pressedLeft_ = false;
    Label* sq = Label1(k);
    const QPointF c(sq->Left() + sq->Width() / 2, sq->Top() + sq->Height() / 2);
    QList<QRectF> squares;
    QList<bool> occ;
    for (int i = 0; i <= Board.parts; ++i) {
        const Label* q = Label1(i);
        squares << QRectF(q->Left(), q->Top(), q->Width(), q->Height());
        occ << occupied(i);
    }
    const int target = rebuild::TileDropTarget(c, squares, occ);
    if (target >= 0 && target != k) dropOn(target, k);
    else ReturnSquaresHome(k);
    Refresh();
}

// Only a free square takes the words. The source's caption, font and tile move to the target, and
// the source becomes the free, transparent square.
void frmTileBoard::dropOn(int t, int k) {
    if (occupied(t)) return;
    Label* target = Label1(t);
    Label* source = Label1(k);
    // Both texts are hidden while their captions and fonts change and are shown again at the end.
    Label1Text(t)->setVisible(false);
    Label1Text(k)->setVisible(false);
    target->setCaption(source->Caption());
    Label1Text(t)->setCaption(source->Caption());
    target->setBackStyle(1);
    SquareOccupied[t] = true;
    target->setForeColor(TileWhite);
    // The font is copied along with the caption, so the target does not need refitting.
    for (Label* l : {target, Label1Text(t)}) {
        l->setFontSize(source->FontSize());
        l->setFontBold(source->FontBold());
        l->Tag = SetTagFontSize(l->Tag, source->FontSize());
    }
    source->setCaption(QByteArray());
    Label1Text(k)->setForeColor(TileBlack);
    Label1Text(k)->setCaption(QByteArray());
    source->setBackStyle(0);
    SquareOccupied[k] = false;
    Label1Text(t)->setVisible(true);
    Label1Text(k)->setVisible(true);
    Label1Text(t)->ZOrder(0);
    // Every square goes home, which snaps the dragged source back and centres both texts.
    ReturnSquaresHome(-1);
}

// Fakes a press at the square's centre, a move and a release. A square with left 1000 and width
// 800 has cx 1400 and gx 400, so a target x of 3000 gives a move at 2000. That shifts the square
// by 1600, putting its centre at 3000.
void frmTileBoard::dragTileTo(int k, double x, double y, int button) {
    Label* sq = Label1(k);
    if (!sq) return;
    const double gx = double(CLng(sq->Width() / 2)), gy = double(CLng(sq->Height() / 2));
    const double cx = sq->Left() + sq->Width() / 2, cy = sq->Top() + sq->Height() / 2;
    if (sq->MouseDown) sq->MouseDown(button, 0, gx, gy);
    if (sq->MouseMove) sq->MouseMove(button, 0, gx + (x - cx), gy + (y - cy));
    // released ignores the coordinates, so zeros are enough.
    if (sq->MouseUp) sq->MouseUp(button, 0, 0, 0);
}

int frmTileBoard::Command2_Click() {
    int j = 0;
    for (int i = 1; i <= Board.parts; ++i)
        if (Label1(i)->Caption() == Parts.value(i - 1)) {
            Label1(i)->setBackColor(TileYellow);
            Label1(i)->setForeColor(TileYellow);
            ++j;
        }
    // The message box is modal, and the form may be gone after it closes. In that case nothing
    // more is touched.
    QPointer<frmTileBoard> self(this);
    ShowOwnMessageBox(this, rebuild::TileCheckMessage(j, Board.parts), "", "Okay", " ", " ", " ", "");
    if (!self) return j;
    // Only occupied squares go back to white.
    for (int i = 1; i <= Board.parts; ++i)
        if (occupied(i)) {
            Label1(i)->setBackColor(TileWhite);
            Label1(i)->setForeColor(TileWhite);
        }
    return j;
}
