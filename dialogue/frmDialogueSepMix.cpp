/*
 * Plays Word Jumble. Each line of the dialogue is split into word tiles, dealt in mixed order onto
 * its row, and the pupil drags the words, or moves them with Shift and the arrow keys, until every
 * row reads in order. The tiles keep their places: a move rewrites the row's captions through
 * InsertBefore or MoveToEnd, and layoutRow lays the tiles out again left to right. LineWords holds
 * each row's words as the answer key, and LockedWords holds the prefix Check found right, whose
 * words can no longer be dragged or moved by key. ChosenRow and ChosenWord mark the keyboard's
 * place and follow every move in the chosen row.
 */
#include "dialogue/frmDialogueSepMix.h"
#include "dialogue/DialogueExercise.h"
#include "dialogue/RowMarkers.h"
#include "dialogue/WordTiles.h"
#include <algorithm>
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"

using basic::CLng;
using namespace wordjumble;

namespace {
// MarkerColour is for the row markers, LockedBack for words Check has locked, and ChosenBack for
// the word chosen by keyboard.
const QColor WordJumbleFormColour = RGB(186, 183, 249);
const QColor MarkerColour = RGB(255, 0, 0);
const QColor TileText = RGB(20, 20, 60);
const QColor LockedBack = RGB(255, 255, 255);
const QColor ChosenBack = RGB(255, 236, 150);
// The instruction's design width; a one-line instruction sizes itself.
constexpr double WordJumbleInstructionWidth = 10800;
} // namespace

// Creates the instruction, one red marker per possible row at 720 + 480k, and the word tiles of
// every row.
frmDialogueSepMix::frmDialogueSepMix() : DialogueExerciseForm("frmDialogueSepMix", "Dialogue Mix", WordJumbleFormColour) {

    Board.instruction = new Label(this, "Label16");
    Board.instruction->Move(480, 240, WordJumbleInstructionWidth, 375);
    Board.instruction->setAutoSize(true);
    Board.instruction->setBackStyle(0);
    Board.instruction->setFontSize(9);
    // Never shown: layoutRow measures word widths with it, and PlaceRowMarkers is given it too.
    Board.heightChecker = new Label(this, "Label15HeightChecker");
    Board.heightChecker->Move(0, 960, 615, 375);
    Board.heightChecker->setAutoSize(true);
    Board.heightChecker->setFontBold(true);
    Board.heightChecker->setVisible(false);
    for (int k = 0; k < dialogue::MaxRows; ++k) {
        auto* m = new Label(this, "Label15", k);
        m->Move(360, 720 + 480 * k, 615, 375);
        m->setBackStyle(0);
        m->setFontBold(true);
        m->setForeColor(MarkerColour);
        Board.markers.add(m);
    }
    wordtiles::BuildRows(this, Board.rows.data(), dialogue::MaxRows, dialogue::MaxLineWords, {1200, 720, 480, TileText},
                         [this](int r, int w, Label* t) {
                             // Tile 0 of each row gets no handlers: tile() maps place p to tile p
                             // + 1, so place = w - 1 and tile 0 never holds a word here.
                             if (w == 0) return;
                             const int place = w - 1;
                             // The handlers capture the tile's place, not its word, because words
                             // move between tiles by caption.
                             t->MouseDown = [this, r, place](int b, int, double, double) { pressed(r, place, b); };
                             t->MouseMove = [this, r, place](int b, int, double x, double y) {
                                 moved(r, place, b, x, y);
                             };
                             t->MouseUp = [this, r, place](int b, int, double, double) { released(r, place, b); };
                         });

    buildFrame({{"Command3", 8520, 7560, 975, 495}, {"Command4", 9600, 7560, 975, 495},
                {"Command2", 10680, 7560, 975, 495}, {8040, 7680, 7560, 7680, true}, 360, 7440, -194},
               Command3, Command4, Command2);
    Command3->Click = [this] { Command3_Click(); };
}

// The count of the row's answer-key words, or 0 for a row out of range.
int frmDialogueSepMix::wordCount(int row) const {
    return row >= 0 && row < rowCount() ? static_cast<int>(LineWords[size_t(row)].size()) : 0;
}

QList<QByteArray> frmDialogueSepMix::rowCaptions(int row) const {
    QList<QByteArray> c;
    for (int w = 0; w < wordCount(row); ++w) c << tile(row, w)->Caption();
    return c;
}

// Writes no more captions than the row has words; extra captions are dropped, and missing ones
// leave their tiles unchanged.
void frmDialogueSepMix::setCaptions(int row, const QList<QByteArray>& captions) {
    for (int w = 0; w < captions.size() && w < wordCount(row); ++w) tile(row, w)->setCaption(captions[w]);
}

void frmDialogueSepMix::Form_Load() {
    if (!dialogue::RowsToPlay(this, Rows)) {
        DeclineActivity();
        return;
    }
    const int n = rowCount();
    FrameLoadStart(227);
    LayoutOffsetX = 0;
    LineWords.assign(size_t(n), {});
    LockedWords.assign(size_t(n), 0);
    CorrectLineCount = 0;
    // Each line's words become its answer key before the deal.
    for (int r = 0; r < n; ++r) LineWords[size_t(r)] = WordTiles(Rows[size_t(r)].text);

    // The deal: the first word of a line never comes first.
    for (int r = 0; r < n; ++r) {
        basic::Random::randomize();
        const int c = wordCount(r);
        const std::vector<int> places = DealWordPlaces(c);
        QList<QByteArray> dealt;
        for (int i = 0; i < c; ++i) dealt << QByteArray();
        // Word w goes to place places[w]: with places {2, 0, 1}, the first word lands third.
        for (int w = 0; w < c; ++w) dealt[places[size_t(w)]] = LineWords[size_t(r)][w];
        for (int w = 0; w < c; ++w) {
            Label* t = tile(r, w);
            t->setCaption(dealt[w]);
            t->setVisible(true);
            // Transparent until Check locks the word or the keyboard chooses it.
            t->setBackStyle(0);
        }
    }

    // Row spacing: rows drawn together while they stand more than two marker heights apart.
    BaseWordFont = 28 - n;
    Spacing = dialogue::PlaceRowMarkers(Board.markers, Board.heightChecker, Rows,
                                        {7335, 60, RowStart, ReadableFloor});
    for (int r = 0; r < n; ++r) layoutRow(r, true);

    ChosenRow = 0;
    ChosenWord = 0;
    // Lines of a field, or a line too long for it, take the instruction's
    // whole width.
    finishLoad(Board.instruction, WordJumbleInstruction, true, Board.markers(0)->Top(), WordJumbleInstructionWidth);
}

// Lays a row's tiles out left to right from RowStart. With fit, FitRowFont picks one size for the
// whole row, starting from the scaled BaseWordFont, measuring on the hidden label, aiming to end
// before RowLimit, with ReadableFloor * s as its floor. Without fit, the row keeps tile 0's
// present size. Each tile's place and size go into its tag.
void frmDialogueSepMix::layoutRow(int r, bool fit) {
    const double s = LayoutScale;
    const double start = static_cast<double>(CLng(LayoutOffsetX + s * RowStart));
    const QList<QByteArray> captions = rowCaptions(r);
    const int c = wordCount(r);
    // An empty row falls back to the scaled base size.
    double font = c > 0 ? tile(r, 0)->FontSize() : BaseWordFont * s;
    if (fit) {
        font = FitRowFont(captions, s * BaseWordFont, start, LayoutOffsetX + s * RowLimit, ReadableFloor * s,
                          [this](double size, const QByteArray& cap) { return wordtiles::WordWidthAt(Board.heightChecker, size, cap); });
    }
    double x = start;
    const double top = static_cast<double>(CLng(Board.markers(r)->Top()));
    for (int w = 0; w < c; ++w) {
        Label* t = tile(r, w);
        if (fit) t->setFontSize(font);
        t->setAutoSize(true);
        // A row shrunk to fit stands centred on its marker, not at its top.
        const double lower = std::max(0.0, (Board.markers(r)->Height() - t->Height()) / 2);
        t->Move(x, top + static_cast<double>(CLng(lower)));
        t->Tag = SetTagLeftTop(t->Tag, t->Left(), t->Top());
        t->Tag = SetTagFontSize(t->Tag, t->FontSize());
        // Each tile starts where the last one ends, in whole twips.
        x = static_cast<double>(CLng(x + t->Width()));
    }
}

// Refits every row at the new scale and redraws the choice.
void frmDialogueSepMix::OnRelayout() {
    for (int r = 0; r < rowCount(); ++r) layoutRow(r, true);
    showChoice();
}

// Locked words and places past the row's words ignore the press. For any other tile, any button
// brings it forward, and the left button grabs it at its centre.
void frmDialogueSepMix::pressed(int r, int place, int button) {
    if (r >= rowCount() || place >= wordCount(r) || place < LockedWords[size_t(r)]) return;
    Label* t = tile(r, place);
    t->ZOrder(0);
    if (button != 1) return;
    grabAt(t->Width() / 2, t->Height() / 2);
}

// Moves the tile by the pointer's offset from the grab point, so the grab point stays under the
// pointer; locked words never move.
void frmDialogueSepMix::moved(int r, int place, int button, double x, double y) {
    if (!dragging_ || button != 1 || r >= rowCount() || place < LockedWords[size_t(r)]) return;
    Label* t = tile(r, place);
    t->Move(t->Left() + x - GrabX, t->Top() + y - GrabY);
}

// Decides the drop from whether the tile still overlaps its row's marker and where its centre lies
// among the row's tiles, with locked ones flagged. Captions change only through InsertBefore or
// MoveToEnd. Then layoutRow puts every tile back at its place without refitting, the dropped one
// included.
void frmDialogueSepMix::released(int r, int place, int button) {
    if (button != 1 || r >= rowCount() || place >= wordCount(r) || place < LockedWords[size_t(r)]) return;
    dragging_ = false;
    Label* t = tile(r, place);
    Label* m = Board.markers(r);
    const bool onBand = t->Top() + t->Height() > m->Top() && m->Top() + m->Height() > t->Top();
    const double centre = t->Left() + t->Width() / 2;
    std::vector<TileSpan> spans;
    for (int w = 0; w < wordCount(r); ++w)
        spans.push_back({tile(r, w)->Left(), tile(r, w)->Width(), w < LockedWords[size_t(r)]});
    const DropDecision d = DecideDrop(onBand, centre, place, spans, LayoutOffsetX + LayoutScale * RowStart);
    QList<QByteArray> captions = rowCaptions(r);
    bool changed = false;
    if (d.action == DropAction::InsertBefore) changed = InsertBefore(captions, place, d.target, LockedWords[size_t(r)]);
    else if (d.action == DropAction::ToEnd) changed = MoveToEnd(captions, place);
    if (changed) {
        setCaptions(r, captions);
        // The chosen word follows the moved one.
        if (r == ChosenRow && d.action == DropAction::InsertBefore) ChosenWord = place > d.target ? d.target : d.target - 1;
        else if (r == ChosenRow) ChosenWord = wordCount(r) - 1;
    }
    layoutRow(r, false);
    showChoice();
}

// Grabbing sets GrabX and GrabY to the tile's centre, so a move of GrabX + (x - cx) shifts the
// tile by x - cx: a centre at 3000 and x = 4200 move it 1200 right. A locked word is never
// grabbed, so its move and release do nothing.
void frmDialogueSepMix::dragWordTo(int r, int place, double x, double y) {
    if (r < 0 || r >= rowCount() || place < 0 || place >= wordCount(r)) return;
    Label* t = tile(r, place);
    pressed(r, place, 1);
    const double cx = t->Left() + t->Width() / 2, cy = t->Top() + t->Height() / 2;
    moved(r, place, 1, GrabX + (x - cx), GrabY + (y - cy));
    released(r, place, 1);
}

// Reads the target tile's centre before anything moves, then drags the word's centre onto it; a
// target outside the row does nothing.
void frmDialogueSepMix::dropWordOn(int r, int place, int target) {
    if (r < 0 || r >= rowCount() || target < 0 || target >= wordCount(r)) return;
    Label* t = tile(r, target);
    const double x = t->Left() + t->Width() / 2;
    const double y = t->Top() + t->Height() / 2;
    if (target == place) {
        // Its own centre: taken out and put back.
        dragWordTo(r, place, x, y);
        return;
    }
    dragWordTo(r, place, x, y);
}

// Checks every row against LineWords, sets the captions again from the list given to CheckRows,
// and grows each row's locked prefix without ever shrinking it. Locked tiles get an opaque white
// back. The rows are laid out again at their present sizes, and the choice is redrawn before the
// message box.
void frmDialogueSepMix::Command3_Click() {
    std::vector<QList<QByteArray>> captions;
    for (int r = 0; r < rowCount(); ++r) captions.push_back(rowCaptions(r));
    const CheckResult c = CheckRows(captions, LineWords);
    CorrectLineCount = c.correctLines;
    for (int r = 0; r < rowCount(); ++r) {
        setCaptions(r, captions[size_t(r)]);
        LockedWords[size_t(r)] = std::max(LockedWords[size_t(r)], c.lockedWords[size_t(r)]);
        for (int w = 0; w < LockedWords[size_t(r)]; ++w) {
            Label* t = tile(r, w);
            t->setBackStyle(1);
            t->setBackColor(LockedBack);
        }
        layoutRow(r, false);
    }
    showChoice();
    ShowOwnMessageBox(this, c.prompt, c.title, "Okay", " ", " ", " ", "");
}

// Only unlocked tiles are touched, so locked ones keep their white back; the chosen word is
// coloured only once the keyboard has been used.
void frmDialogueSepMix::showChoice() {
    for (int r = 0; r < rowCount(); ++r) {
        for (int w = LockedWords[size_t(r)]; w < wordCount(r); ++w) {
            Label* t = tile(r, w);
            const bool chosen = keysUsed_ && r == ChosenRow && w == ChosenWord;
            t->setBackStyle(chosen ? 1 : 0);
            if (chosen) t->setBackColor(ChosenBack);
        }
    }
}

// Arrow keys are consumed and mark the keyboard as used; any other key returns with keyCode
// untouched.
void frmDialogueSepMix::Form_KeyDown(int& keyCode, int shift) {
    const int n = rowCount();
    if (n == 0) return;
    const bool withShift = (shift & 1) != 0;
    switch (keyCode) {
    case vbKeyUp:
    case vbKeyDown:
        ChosenRow = std::clamp(ChosenRow + (keyCode == vbKeyUp ? -1 : 1), 0, n - 1);
        // The chosen word is held within the new row's words, or 0 for an empty row.
        ChosenWord = std::clamp(ChosenWord, 0, std::max(wordCount(ChosenRow) - 1, 0));
        break;
    case vbKeyLeft:
    case vbKeyRight: {
        const int c = wordCount(ChosenRow);
        if (c == 0) break;
        const int step = keyCode == vbKeyLeft ? -1 : 1;
        // Shift moves the chosen word one place, but only after keys have been used and never into
        // or out of the locked prefix.
        if (withShift && keysUsed_ && ChosenWord >= LockedWords[size_t(ChosenRow)]) {
            QList<QByteArray> captions = rowCaptions(ChosenRow);
            const int w = ChosenWord;
            bool changed = false;
            if (step < 0 && w - 1 >= LockedWords[size_t(ChosenRow)]) {
                changed = InsertBefore(captions, w, w - 1, LockedWords[size_t(ChosenRow)]);
                if (changed) ChosenWord = w - 1;
            } else if (step > 0 && w + 1 < c) {
                // Moving right inserts before w + 2; the last-but-one word, which has no w + 2,
                // goes to the end, so five words and w = 3 give MoveToEnd and choose word 4.
                changed = w + 2 < c ? InsertBefore(captions, w, w + 2, LockedWords[size_t(ChosenRow)])
                                    : MoveToEnd(captions, w);
                if (changed) ChosenWord = w + 1;
            }
            if (changed) {
                setCaptions(ChosenRow, captions);
                layoutRow(ChosenRow, false);
            }
        } else {
            // Without Shift, the first arrow only shows the choice; later ones step it within the
            // row.
            ChosenWord = std::clamp(ChosenWord + (keysUsed_ ? step : 0), 0, c - 1);
        }
        break;
    }
    default:
        return;
    }
    keysUsed_ = true;
    keyCode = 0;
    showChoice();
}
