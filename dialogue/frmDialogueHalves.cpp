/*
 * Runs a line-matching exercise. Each dialogue line is split into a first half, shown in a
 * coloured box, and a second half, dealt in shuffled order into a home column on the right.
 * Answers are addressed by position p: AnswerOrder gives each position's source line, AnswerRow
 * the row it stands on, and HomeLefts its home left edge. Mouse drags, the scripted dragAnswer
 * methods and the keyboard all end in released, placeOnRow or sendHome, which set AnswerRow and
 * let setAnswerAt move the box. Form_Load must run before OnRelayout and the handlers, since it
 * fills the per-line vectors they index.
 */
#include "dialogue/frmDialogueHalves.h"
#include "dialogue/DialogueExercise.h"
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
#include "platform/Shape.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"

using basic::CLng;
using namespace halflines;

namespace {
const QColor HalvesFormColour = RGB(98, 133, 24);
const QColor HalvesBandColour = RGB(128, 175, 29);
const QColor FirstBoxColour = RGB(197, 218, 141);
const QColor TextColour = RGB(64, 64, 64);
// White text on a first half also marks a whole line, either fixed or unsplit; OnRelayout,
// released, Command4_Click and showChoice test for it.
const QColor White = RGB(255, 255, 255);
// Highlights the keyboard's chosen answer box and row label, and is shown only once a key has been
// used.
const QColor ChosenColour = RGB(255, 236, 150);
} // namespace

frmDialogueHalves::frmDialogueHalves() : DialogueExerciseForm("frmDialogueHalves", "Form2", HalvesFormColour) {

    Shape1 = addBand(720, 6615, HalvesBandColour);
    Label5 = addInstruction("Label5", 600, 240, 10575, 375);

    // Controls are made for the largest dialogue; Form_Load hides the rows past the line count.
    for (int r = 0; r < dialogue::MaxRows; ++r) {
        auto* l1 = new Label(this, "Label1", r);
        l1->Move(120, 720 + 480 * r, 420, 240);
        l1->setAutoSize(true);
        l1->setBackStyle(0);
        l1->setForeColor(FirstBoxColour);
        l1->setFontBold(true);
        l1->setFontSize(9.75);
        Label1.add(l1);
    }
    for (int r = 0; r < dialogue::MaxRows; ++r) {
        auto* b3 = new Label(this, "label3back", r);
        b3->Move(1560, 240, 3255, 375);
        b3->setBackColor(FirstBoxColour);
        b3->setBackStyle(1);
        label3back.add(b3);
        auto* b2 = new Label(this, "label2back", r);
        b2->Move(5160, 240, 3255, 375);
        b2->setBackColor(White);
        b2->setBackStyle(1);
        label2back.add(b2);
    }
    for (int r = 0; r < dialogue::MaxRows; ++r) {
        auto* l3 = new Label(this, "Label3", r);
        l3->Move(1200, 720 + 480 * r, 645, 255);
        l3->setAutoSize(true);
        l3->setBackStyle(0);
        l3->setFontBold(true);
        l3->setFontSize(11.25);
        Label3.add(l3);
        auto* l2 = new Label(this, "Label2", r);
        l2->Move(360, 0, 645, 255);
        l2->setAutoSize(true);
        l2->setBackStyle(0);
        l2->setFontBold(true);
        l2->setFontSize(11.25);
        Label2.add(l2);
    }

    buildFrame({{"Command4", 6480, 7440, 1215, 375}, {"Command3", 8760, 7440, 1215, 375},
                {"Command2", 10080, 7440, 1215, 375}, {8280, 7440, 7800, 7440}, 600, 7440, -196},
               Command4, Command3, Command2);
    SavePlacementOnUnload = false;
    Command4->Click = [this] { Command4_Click(); };

    // Both the answer text and its box start a drag, and each handler is bound to position p, so
    // it moves whatever answer was dealt to that position.
    for (int p = 0; p < dialogue::MaxRows; ++p) {
        for (Label* c : {Label2(p), label2back(p)}) {
            c->MouseDown = [this, p](int b, int, double x, double y) { pressed(p, b, x, y); };
            c->MouseMove = [this, p](int b, int, double x, double y) { moved(p, b, x, y); };
            c->MouseUp = [this, p](int b, int, double, double) { released(p, b); };
        }
    }
}

void frmDialogueHalves::Form_Load() {
    if (!dialogue::RowsToPlay(this, Rows)) {
        DeclineActivity();
        return;
    }
    const int n = rowCount();
    FrameLoadStart(226);
    LayoutOffsetX = 0;
    BaseLineFont = halflines::BaseLineFont(n);
    Boxes = BoxesFor(n);

    for (int r = n; r < dialogue::MaxRows; ++r)
        for (Label* c : {Label1(r), Label3(r), Label2(r), label3back(r), label2back(r)}) c->setVisible(false);
    for (int r = 0; r < n; ++r) {
        label3back(r)->setCaption(QByteArray());
        label2back(r)->setCaption(QByteArray());
        // Each ZOrder(0) brings a control to the front, so the boxes end up behind the texts and
        // the row label on top.
        for (Label* c : {label3back(r), label2back(r), Label3(r), Label2(r), Label1(r)}) {
            c->setVisible(true);
            c->ZOrder(0);
        }
        const double top = Boxes.boxTop(r), h = Boxes.boxHeight();
        label3back(r)->Move(FirstHalfLeft, top, BoxWidth, h);
        label2back(r)->Move(AnswerRight - BoxWidth, top, BoxWidth, h);
        Label1(r)->setCaption(Rows[size_t(r)].label);
        Label1(r)->setTop(top + (h - Label1(r)->Height()) / 2);
        Label1(r)->setForeColor(FirstBoxColour);
        Label3(r)->setForeColor(TextColour);
        Label2(r)->setForeColor(TextColour);
    }

    // Split every line; a line under two words stays whole and takes no answer.
    FirstHalves.assign(size_t(n), QByteArray());
    SecondHalves.assign(size_t(n), QByteArray());
    Unsplit.assign(size_t(n), false);
    FixedRow.assign(size_t(n), false);
    AnswerFixed.assign(size_t(n), false);
    AnswerRow.assign(size_t(n), -1);
    // Every position starts with AnswerRight as its home left; the position loop below overwrites
    // it for each answer that is shown.
    HomeLefts.assign(size_t(n), AnswerRight);
    UnsplitLineCount = 0;
    for (int r = 0; r < n; ++r) {
        basic::Random::randomize();
        const QList<QByteArray> words = dialogue::LineWords(Rows[size_t(r)].text);
        const int c = static_cast<int>(words.size());
        // A one-word or empty line keeps its text as the first half and leaves the second half
        // empty. It adds to UnsplitLineCount, which Command4_Click takes off the total.
        if (c < 2) {
            Unsplit[size_t(r)] = true;
            ++UnsplitLineCount;
            FirstHalves[size_t(r)] = JoinWords(words, 0, c);
            continue;
        }
        const Halves h = Rebalance(FontsMeasure(), words, FirstSplit(c), Boxes.boxHeight(), BaseLineFont);
        FirstHalves[size_t(r)] = h.first;
        SecondHalves[size_t(r)] = h.second;
    }
    AnswerOrder = dialogue::DealPositions(n);
    for (int p = 0; p < n; ++p) Label2(p)->setCaption(SecondHalves[size_t(AnswerOrder[size_t(p)])]);

    for (int r = 0; r < n; ++r) {
        // An unsplit line loses its box and turns white, the whole-line mark. An empty line also
        // hides its text.
        if (Unsplit[size_t(r)]) {
            fitInBox(Label3(r), label3back(r), FirstHalves[size_t(r)]);
            label3back(r)->setVisible(false);
            Label3(r)->setForeColor(White);
            Label1(r)->setForeColor(White);
            if (FirstHalves[size_t(r)].isEmpty()) Label3(r)->setVisible(false);
        } else {
            fitInBox(Label3(r), label3back(r), FirstHalves[size_t(r)]);
        }
    }
    for (int p = 0; p < n; ++p) {
        // The position holding an unsplit line's empty second half is hidden, so nothing blank
        // stands in the home column.
        if (Unsplit[size_t(AnswerOrder[size_t(p)])]) {
            Label2(p)->setVisible(false);
            label2back(p)->setVisible(false);
            continue;
        }
        fitAnswer(p);
        setAnswerAt(p);
        // released measures a drag against this home left to tell whether the answer moved toward
        // the rows.
        HomeLefts[size_t(p)] = label2back(p)->Left();
    }

    // No answer is chosen for the keys yet; row 0 is where Up and Down start.
    ChosenAnswer = -1;
    ChosenRow = 0;
    finishLoad(Label5, HalfLinesInstruction, true, Shape1->Top());
}

// Narrows a wrapped label in steps of 30 scaled units. It keeps the last width that neither adds a
// wrapped line nor lets a drawn line overflow.
void frmDialogueHalves::narrow(Label* label) {
    // The narrowest width that keeps the wrapped text on as many lines.
    const double s = LayoutScale;
    // A text cut to its box fills it.
    if (label->Clipped()) return;
    const double h0 = label->Height();
    // A word wider than the label is not broken here, so the narrowing also
    // stops before any drawn line would stick out.
    auto linesFit = [label] {
        const QFont f = label->qfont();
        const double room = twipsToPx(label->Width());
        for (const QString& l : label->drawnLines())
            if (textmetrics::widthPx(f, l) > room) return false;
        return true;
    };
    // At most 101 steps, and never below 60 units. For example, at scale 1 a 3000-wide two-line
    // label that wraps to three lines at 2370 returns to 2400 and ends at 2460.
    for (int i = 0; i < 101 && label->Width() > 60 * s; ++i) {
        const double w = label->Width();
        label->setWidth(w - 30 * s);
        if (label->Height() > h0 || !linesFit()) {
            label->setWidth(w);
            break;
        }
    }
    // Gives the narrowest width back a 60-unit margin.
    label->setWidth(label->Width() + 60 * s);
}

// Resets the box to BoxWidth and first tries the text on one line, shrinking the font to fit the
// box less 120 units. If it is still clipped, the text wraps in a fitted font instead. Either way
// the box then takes the label's width plus 60 units on each side.
void frmDialogueHalves::fitInBox(Label* label, Label* box, const QByteArray& text) {
    const double s = LayoutScale;
    box->setWidth(BoxWidth * s);
    label->setWordWrap(false);
    label->setAutoSize(true);
    label->setFontSize(BaseLineFont * s);
    ShrinkLabelToWidth(label, text, box->Width() - 120 * s, 1, std::max(box->Height() / 40, 1.0));
    // Too wide on one line at every size tried: wrapped instead.
    if (label->Clipped()) {
        label->setFontSize(FitFontToBox(text, static_cast<double>(CLng(box->Width() - 180 * s)),
                                        static_cast<double>(CLng(box->Height())),
                                        static_cast<double>(CLng(BaseLineFont * s)), 1));
        label->setWordWrap(true);
        label->setLeft(box->Left() + 60 * s);
        label->setWidth(box->Width() - 120 * s);
        narrow(label);
    }
    // For example, a label 2000 wide at scale 1 gives a box 2120 wide, with the text starting 60
    // in from the box's left edge.
    box->setWidth(label->Width() + 120 * s);
    label->setLeft(box->Left() + 60 * s);
    label->setTop(box->Top() + (box->Height() - label->Height()) / 2);
    label->setBackStyle(0);
    box->Tag = SetTagSize(box->Tag, box->Width(), box->Height());
    label->Tag = SetTagLeftTop(label->Tag, label->Left(), label->Top());
    label->Tag = SetTagSize(label->Tag, label->Width(), label->Height());
    label->Tag = SetTagFontSize(label->Tag, label->FontSize());
}

void frmDialogueHalves::fitAnswer(int p) { fitInBox(Label2(p), label2back(p), Label2(p)->Caption()); }

// An answer on a row sits 60 units right of that row's first-half box, at the same top. At home
// its right edge is AnswerRight scaled and offset, level with row p's first half. The text is
// inset 60 units and centred vertically in its box.
void frmDialogueHalves::setAnswerAt(int p) {
    const double s = LayoutScale;
    Label* box = label2back(p);
    Label* a = Label2(p);
    const int row = AnswerRow[size_t(p)];
    if (row >= 0) {
        box->Move(label3back(row)->Left() + label3back(row)->Width() + 60 * s, label3back(row)->Top());
    } else {
        box->Move(LayoutOffsetX + AnswerRight * s - box->Width(), label3back(p)->Top());
    }
    a->setLeft(box->Left() + 60 * s);
    a->setTop(box->Top() + (box->Height() - a->Height()) / 2);
    box->Tag = SetTagLeftTop(box->Tag, box->Left(), box->Top());
    a->Tag = SetTagLeftTop(a->Tag, a->Left(), a->Top());
}

void frmDialogueHalves::fitWhole(int r) {
    // A fixed row or an unsplit line: the whole line in white, no box.
    const double s = LayoutScale;
    Label* box = label3back(r);
    Label* l = Label3(r);
    // While a home answer still stands at position r, the whole line stops at that answer's home
    // left less 720. Otherwise it takes 10695 units.
    const bool answerStill = r < rowCount() && !Label2(r)->Caption().isEmpty();
    box->setWidth(answerStill ? (HomeLefts[size_t(r)] - 720) * s : 10695 * s);
    // A fixed row joins the two halves with a space; an unsplit line shows only its first half.
    const QByteArray text = FixedRow[size_t(r)] ? FirstHalves[size_t(r)] + " " + SecondHalves[size_t(r)]
                                                : FirstHalves[size_t(r)];
    l->setCaption(text);
    l->setWordWrap(true);
    l->setAutoSize(true);
    l->setFontSize(FitFontToBox(text, static_cast<double>(CLng(box->Width() - 240 * s)),
                                static_cast<double>(CLng(box->Height())),
                                static_cast<double>(CLng(BaseLineFont * s)), 1));
    l->setWidth(box->Width() - 120 * s);
    l->setLeft(box->Left() + 60 * s);
    l->setTop(box->Top() + (box->Height() - l->Height()) / 2);
    box->Tag = SetTagWidth(box->Tag, box->Width());
    l->Tag = SetTagLeftTop(l->Tag, l->Left(), l->Top());
    l->Tag = SetTagSize(l->Tag, l->Width(), l->Height());
    l->Tag = SetTagFontSize(l->Tag, l->FontSize());
}

void frmDialogueHalves::OnRelayout() {
    const int n = rowCount();
    for (int r = 0; r < n; ++r) {
        // White first halves are refitted as whole lines; the rest keep their boxed first halves.
        if (Label3(r)->ForeColor() == White) fitWhole(r);
        else fitInBox(Label3(r), label3back(r), FirstHalves[size_t(r)]);
        Label1(r)->setTop(label3back(r)->Top() + (label3back(r)->Height() - Label1(r)->Height()) / 2);
    }
    const double s = LayoutScale;
    for (int p = 0; p < n; ++p) {
        // Fixed positions are hidden and unsplit positions are empty, so only open answers are
        // refitted and placed.
        if (AnswerFixed[size_t(p)] || Unsplit[size_t(AnswerOrder[size_t(p)])]) continue;
        fitAnswer(p);
        setAnswerAt(p);
        // Home lefts are stored in unscaled units. For example, a left of 1500 with offset 100 at
        // scale 0.5 is stored as 2800.
        if (AnswerRow[size_t(p)] < 0)
            HomeLefts[size_t(p)] = static_cast<double>(CLng((label2back(p)->Left() - LayoutOffsetX) / s));
    }
    stretchBand(Shape1);
    MediaPlayer1->setTop(Command3->Top());
    showChoice();
}

void frmDialogueHalves::pressed(int p, int button, double x, double y) {
    // Fixed answers and positions past the line count ignore the mouse. Any press brings the
    // answer to the front, but only the left button grabs it.
    if (p >= rowCount() || AnswerFixed[size_t(p)]) return;
    label2back(p)->ZOrder(0);
    Label2(p)->ZOrder(0);
    if (button == 1) grabAt(x, y);
}

void frmDialogueHalves::moved(int p, int button, double x, double y) {
    // Moves the box and text together, and only while a left-button drag is live and the form is
    // shown.
    if (!dragging_ || button != 1 || !Visible() || p >= rowCount() || AnswerFixed[size_t(p)]) return;
    dragBy(x, y, {label2back(p), Label2(p)});
}

void frmDialogueHalves::released(int p, int button) {
    if (p >= rowCount() || AnswerFixed[size_t(p)] || button != 1) return;
    dragging_ = false;
    const double s = LayoutScale;
    Label* box = label2back(p);
    int target = -1;
    // A drop counts only if the answer moved toward the rows. The row is then chosen by DropRow
    // from the tops and heights of the first-half boxes.
    if (MovedTowardRows(box->Left(), HomeLefts[size_t(p)], LayoutOffsetX, s)) {
        std::vector<halflines::Span> spans;
        for (int r = 0; r < rowCount(); ++r) spans.push_back({label3back(r)->Top(), label3back(r)->Height()});
        target = DropRow(box->Top(), box->Height(), spans);
        // A row holds one answer at a time.
        for (int q = 0; target >= 0 && q < rowCount(); ++q)
            if (q != p && Label2(q)->Visible() && AnswerRow[size_t(q)] == target) target = -1;
    }
    // Whole white rows refuse answers; any refused or missed drop snaps back home.
    if (target >= 0 && Label3(target)->ForeColor() != White) placeOnRow(p, target);
    else sendHome(p);
}

void frmDialogueHalves::placeOnRow(int p, int row) {
    AnswerRow[size_t(p)] = row;
    setAnswerAt(p);
}

void frmDialogueHalves::sendHome(int p) {
    AnswerRow[size_t(p)] = -1;
    setAnswerAt(p);
}

// Replays a full left-button press, move and release, so scripted moves pass the same drop rules
// as the mouse.
void frmDialogueHalves::dragAnswerBy(int p, double dx, double dy) {
    if (p < 0 || p >= rowCount()) return;
    pressed(p, 1, 0, 0);
    moved(p, 1, dx, dy);
    released(p, 1);
}

void frmDialogueHalves::dragAnswerToRow(int p, int row) {
    if (p < 0 || p >= rowCount()) return;
    Label* box = label2back(p);
    // A negative row skips the drag and sends an open answer straight home.
    if (row < 0) {
        if (!AnswerFixed[size_t(p)]) sendHome(p);
        return;
    }
    Label* first = label3back(row);
    // Offsets carry the box's left edge to 60 units past the first box's right edge, and its
    // centre to the row's centre.
    const double dx = first->Left() + first->Width() + 60 * LayoutScale - box->Left();
    const double dy = first->Top() + first->Height() / 2 - (box->Top() + box->Height() / 2);
    dragAnswerBy(p, dx, dy);
}

// Joins row r with answer v into one white line. Clearing the answer's caption tells fitWhole that
// no answer stands at home beside row v, so that row's white line can take the full width.
void frmDialogueHalves::fixRow(int r, int v) {
    FixedRow[size_t(r)] = true;
    AnswerFixed[size_t(v)] = true;
    AnswerRow[size_t(v)] = r;
    for (Label* c : {Label3(r), Label2(v)}) c->setVisible(false);
    for (Label* c : {Label3(r), Label2(v), Label1(r)}) c->setForeColor(White);
    label3back(r)->setVisible(false);
    label2back(v)->setVisible(false);
    Label2(v)->setCaption(QByteArray());
    fitWhole(r);
    Label3(r)->setVisible(true);
}

// Counts rows that were fixed earlier or are fixed now, skipping unsplit lines. Wrong answers on a
// row go home, and the first right answer fixes the row.
void frmDialogueHalves::Command4_Click() {
    const int n = rowCount();
    int fixed = 0;
    for (int r = 0; r < n; ++r) {
        if (Unsplit[size_t(r)]) continue;
        if (FixedRow[size_t(r)]) {
            ++fixed;
            continue;
        }
        for (int v = 0; v < n; ++v) {
            if (AnswerFixed[size_t(v)] || AnswerRow[size_t(v)] != r) continue;
            // The joined texts are compared, so an answer dealt from another line whose second
            // half reads the same also passes.
            if (FirstHalves[size_t(r)] + SecondHalves[size_t(r)] != Label3(r)->Caption() + Label2(v)->Caption()) {
                if (Label2(v)->Visible()) sendHome(v);
            } else {
                fixRow(r, v);
                ++fixed;
                break;
            }
        }
    }
    // Refits every white line, since answers that went home or were fixed change the room beside
    // it.
    for (int r = 0; r < n; ++r)
        if (Label3(r)->ForeColor() == White) fitWhole(r);
    // The total leaves out unsplit lines. For example, with 8 lines, 1 unsplit and 5 fixed, the
    // message reports 5 of 7.
    const Message m = CheckMessage(fixed, n - UnsplitLineCount);
    ShowOwnMessageBox(this, m.prompt, m.title, "Okay", " ", " ", " ", "");
    showChoice();
}

// Highlights appear only after a key has been used. Fixed answers and white row labels keep their
// colours.
void frmDialogueHalves::showChoice() {
    for (int p = 0; p < rowCount(); ++p)
        if (!AnswerFixed[size_t(p)]) label2back(p)->setBackColor(keysUsed_ && p == ChosenAnswer ? ChosenColour : White);
    for (int r = 0; r < rowCount(); ++r)
        if (Label1(r)->ForeColor() != White) Label1(r)->setForeColor(keysUsed_ && r == ChosenRow ? ChosenColour : FirstBoxColour);
}

void frmDialogueHalves::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    const int n = rowCount();
    if (n == 0) return;
    // Finds the next open, visible answer, wrapping both ways. For example, with n = 5, from 0 and
    // step -1, the first index tried is (−1 % 5 + 5) % 5 = 4. Returns -1 when none is open.
    auto openAnswer = [&](int from, int step) {
        for (int i = 1; i <= n; ++i) {
            const int p = ((from + step * i) % n + n) % n;
            if (!AnswerFixed[size_t(p)] && Label2(p)->Visible()) return p;
        }
        return -1;
    };
    switch (keyCode) {
    case vbKeyLeft:
    case vbKeyRight:
        keysUsed_ = true;
        // With no choice yet, Right starts from -1 so it tries position 0 first, and Left starts
        // from 0 so it tries position n − 1 first.
        ChosenAnswer = openAnswer(ChosenAnswer < 0 ? (keyCode == vbKeyRight ? -1 : 0) : ChosenAnswer,
                                  keyCode == vbKeyRight ? 1 : -1);
        break;
    case vbKeyUp:
    case vbKeyDown:
        keysUsed_ = true;
        // Rows do not wrap; the choice stops at the first and last row.
        ChosenRow = std::clamp(ChosenRow + (keyCode == vbKeyUp ? -1 : 1), 0, n - 1);
        break;
    case vbKeySpace:
        keysUsed_ = true;
        if (ChosenAnswer < 0 || AnswerFixed[size_t(ChosenAnswer)]) ChosenAnswer = openAnswer(-1, 1);
        if (ChosenAnswer >= 0)
            dragAnswerToRow(ChosenAnswer, AnswerRow[size_t(ChosenAnswer)] == ChosenRow ? -1 : ChosenRow);
        break;
    default:
        return;
    }
    // Handled keys are consumed; any other key returned above untouched.
    keyCode = 0;
    showChoice();
}

void frmDialogueHalves::Form_KeyPress(int& keyAscii) {
    // Space places the chosen answer; it must not press the focused button too.
    if (keyAscii == ' ') keyAscii = 0;
}
