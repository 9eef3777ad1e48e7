/*
 * Plays Line Jumble. The dialogue's lines are dealt onto its rows at random, and the pupil drags
 * them, or moves them with Shift and the arrow keys, until every row shows its own line. Each row
 * owns three labels (a row label, a white slot and the line text on it), taken from the A or B
 * control arrays by the row's speaker and index. A drag runs pressed, moved and released; a drop
 * ends in dropOnRow, which shifts the captions and font sizes of the rows between source and
 * target. After every drop the slots go back home, so only the captions change rows. Form_Load has
 * to fill Rows first, since every row lookup is bounded by rowCount().
 */
#include "dialogue/frmDialogueOut.h"
#include "dialogue/DialogueExercise.h"
#include <algorithm>
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextMetrics.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"

using basic::CLng;

namespace {
// DragColour marks the line being dragged, RightColour the slots Check finds right, and
// SelectedColour the slot chosen by keyboard.
const QColor LineJumbleFormColour = RGB(89, 60, 113);
const QColor LineJumbleBandColour = RGB(109, 73, 139);
const QColor LabelColour = RGB(255, 214, 120);
const QColor DragColour = RGB(192, 0, 0);
const QColor RightColour = RGB(255, 255, 128);
const QColor SelectedColour = RGB(226, 236, 255);
// Slots start right of the 975-wide row labels, and the line text sits 30 inside its slot at a
// width under the slot's, so wrapped text stays within it.
constexpr double SlotLeftDesign = 1080, SlotWidth = 10455, LineTextWidth = 10200;
constexpr int MaxSlots = dialogue::MaxRows; // per speaker, for dialogues whose speakers do not alternate
} // namespace

// Builds the controls for the most rows either speaker can have, two design rows per k: A at 720 +
// 960k and B 480 below it, so k = 1 puts A at 1680 and B at 2160.
frmDialogueOut::frmDialogueOut() : DialogueExerciseForm("frmDialogueOut", "Dialogue", LineJumbleFormColour) {

    Shape1 = addBand(600, 6735, LineJumbleBandColour);
    Label5 = addInstruction("Label5", 480, 120, 10095, 495);

    for (int k = 0; k < MaxSlots; ++k) {
        for (int sp = 0; sp < 2; ++sp) {
            const double top = 720 + 960 * k + 480 * sp;
            auto* row = new Label(this, sp ? "Label4" : "Label3", k);
            row->Move(0, top, 975, 375);
            row->setAlignment(1);
            row->setBackStyle(0);
            row->setFontBold(true);
            row->setFontSize(15.75);
            row->setForeColor(LabelColour);
            (sp ? Label4 : Label3).add(row);
            auto* s = new Label(this, sp ? "Label2" : "Label1", k);
            s->Move(SlotLeftDesign, top, SlotWidth, 375);
            s->setBackStyle(1);
            s->setBackColor(RGB(255, 255, 255));
            s->setFontBold(true);
            (sp ? Label2 : Label1).add(s);
            auto* t = new Label(this, sp ? "Label2Text" : "Label1Text", k);
            t->Move(SlotLeftDesign + 30, top, LineTextWidth, 210);
            t->setBackStyle(0);
            // Auto-size with word wrap makes the text's height follow its wrapped lines, and
            // placeLineText centres that height on the slot.
            t->setAutoSize(true);
            t->setWordWrap(true);
            t->setFontBold(true);
            t->setFontSize(8.25);
            (sp ? Label2Text : Label1Text).add(t);
        }
    }

    buildFrame({{"Command2", 6840, 7440, 1095, 615}, {"Command3", 9240, 7440, 1095, 615},
                {"Command4", 10440, 7440, 1095, 615}, {8640, 7560, 8160, 7560}, 1080, 7440, -195},
               Command2, Command3, Command4);
    SavePlacementOnUnload = false;
    Command2->Click = [this] { Command2_Click(); };
}

// Any speaker other than 'A' maps to the B arrays; a row outside 0..rowCount()-1 gives nullptr, as
// in lineText and rowLabel below.
Label* frmDialogueOut::slot(int r) const {
    if (r < 0 || r >= rowCount()) return nullptr;
    const auto& row = Rows[size_t(r)];
    return row.speaker == 'A' ? Label1(row.index) : Label2(row.index);
}
Label* frmDialogueOut::lineText(int r) const {
    if (r < 0 || r >= rowCount()) return nullptr;
    const auto& row = Rows[size_t(r)];
    return row.speaker == 'A' ? Label1Text(row.index) : Label2Text(row.index);
}
Label* frmDialogueOut::rowLabel(int r) const {
    if (r < 0 || r >= rowCount()) return nullptr;
    const auto& row = Rows[size_t(r)];
    return row.speaker == 'A' ? Label3(row.index) : Label4(row.index);
}
// Empty for a row out of range; otherwise the line the row shows now, which need not be the row's
// own text.
QByteArray frmDialogueOut::rowText(int r) const {
    Label* t = lineText(r);
    return t ? t->Caption() : QByteArray();
}

void frmDialogueOut::Form_Load() {
    Rows = dialogue::CurrentDialogueRows();
    const int n = rowCount();
    if (n == 0) {
        // Nothing to arrange: the front page stays.
        DeclineActivity();
        return;
    }
    FrameLoadStart(225);
    basic::Random::randomize();
    LayoutOffsetX = 0;

    // The deal; the solved order may come out too.
    const std::vector<int> dealt = dialogue::DealPositions(n);
    ShuffledLines.assign(size_t(n), QByteArray());
    // Row p shows the text of row dealt[p]: with dealt {2, 0, 1}, row 0 shows row 2's line.
    for (int p = 0; p < n; ++p) ShuffledLines[size_t(p)] = Rows[size_t(dealt[size_t(p)])].text;

    // Only the slots of the rows in play show.
    for (int k = 0; k < MaxSlots; ++k)
        for (Label* l : {Label1(k), Label2(k), Label3(k), Label4(k), Label1Text(k), Label2Text(k)}) l->setVisible(false);
    BaseLineFont = linejumble::BaseLineFont(n);
    Slots = linejumble::SlotsFor(n);
    // Only the controls of rows in play are shown again; every other slot stays hidden from the
    // loop above.
    for (int r = 0; r < n; ++r) {
        Label* s = slot(r);
        Label* t = lineText(r);
        Label* l = rowLabel(r);
        s->setVisible(true);
        t->setVisible(true);
        l->setVisible(true);
        // The slot's top is the table's value cut to whole twips, at design scale.
        s->Move(SlotLeftDesign, static_cast<double>(CLng(Slots.slotTop(r))), SlotWidth, Slots.slotHeight());
        // The slot and its line carry the row number as their tag.
        s->Tag = QByteArray::number(r);
        t->Tag = s->Tag;
        l->setCaption(Rows[size_t(r)].label);
        t->setCaption(ShuffledLines[size_t(r)]);
        t->setForeColor(RGB(0, 0, 0));
        s->ZOrder(0);
        t->ZOrder(0);
        const int row = r;
        for (Label* c : {s, t}) {
            // The handlers capture the row, not the line: the slot and text of row r always report
            // r, whatever caption they show.
            c->MouseDown = [this, row](int b, int, double x, double y) { pressed(row, b, x, y); };
            c->MouseMove = [this, row](int b, int, double x, double y) { moved(row, b, x, y); };
            c->MouseUp = [this, row](int b, int, double, double) { released(row, b); };
        }
        fitRow(r);
        // The fitted size is the line's own: it travels with it.
        t->setFontSize(FitFontToBox(t->Caption(), static_cast<double>(CLng(LineTextWidth)),
                                    static_cast<double>(CLng(Slots.slotHeight())),
                                    static_cast<double>(BaseLineFont), 1));
        // Placed after the font is set, since the auto-sized height decides the centring.
        placeLineText(r);
    }
    // The selection starts on row 0 but shows only once the keyboard has been used.
    SelectedRow = 0;
    finishLoad(Label5, LineJumbleInstruction, false, Shape1->Top());
    stretchBand(Shape1);
    Show();
}

// Scales the row label by LayoutScale and centres it on its slot: a slot top of 720 and height of
// 375, with a label 255 high, give a top of 780.
void frmDialogueOut::fitRow(int r) {
    // The row label, centred on its slot.
    const double s = LayoutScale;
    Label* l = rowLabel(r);
    Label* sl = slot(r);
    l->setAutoSize(false);
    l->setFontSize(BaseLineFont * s);
    l->setHeight(textmetrics::lineHeight(l->qfont()));
    l->setWidth(975 * s);
    l->setLeft(LayoutOffsetX + 0);
    l->setTop(sl->Top() + (sl->Height() - l->Height()) / 2);
}

// Holds the line at the scaled text width, lets wrapping set its height, centres it on the slot
// and records the new left and top in its tag; it has to follow any change of font or caption.
void frmDialogueOut::placeLineText(int r) {
    const double s = LayoutScale;
    Label* t = lineText(r);
    Label* sl = slot(r);
    t->setWordWrap(true);
    t->setAutoSize(true);
    t->setWidth(LineTextWidth * s);
    t->setLeft(LayoutOffsetX + (SlotLeftDesign + 30) * s);
    t->setTop(sl->Top() + (sl->Height() - t->Height()) / 2);
    t->Tag = SetTagLeftTop(t->Tag, t->Left(), t->Top());
}

// Refits every row at the current LayoutScale: label first, then the line's font against the
// scaled box, then its place, and last the selection colours.
void frmDialogueOut::OnRelayout() {
    const double s = LayoutScale;
    for (int r = 0; r < rowCount(); ++r) {
        fitRow(r);
        Label* t = lineText(r);
        // The line keeps its own size, at the new scale.
        t->setFontSize(FitFontToBox(t->Caption(), static_cast<double>(CLng(LineTextWidth * s)),
                                    static_cast<double>(CLng(Slots.slotHeight() * s)),
                                    static_cast<double>(CLng(BaseLineFont * s)), 1));
        placeLineText(r);
    }
    stretchBand(Shape1);
    showSelection();
}

// Any button brings the row's slot and line to the front; only the left button (1) starts a drag
// and turns the line DragColour.
void frmDialogueOut::pressed(int r, int button, double x, double y) {
    slot(r)->ZOrder(0);
    lineText(r)->ZOrder(0);
    if (button != 1) return;
    grabAt(x, y);
    lineText(r)->setForeColor(DragColour);
}

// Slot and line move together only during a left-button drag on a visible form.
void frmDialogueOut::moved(int r, int button, double x, double y) {
    if (!dragging_ || button != 1 || !Visible()) return;
    dragBy(x, y, {slot(r), lineText(r)});
}

// Finds the row under the dragged slot's centre. The dragged row's span is its home place, not
// where it now lies, while the other rows use their current bounds. A negative target sends the
// slot home unchanged; any other target moves its line.
void frmDialogueOut::released(int r, int button) {
    if (button != 1) return;
    dragging_ = false;
    Label* s = slot(r);
    const double centre = s->Top() + s->Height() / 2;
    std::vector<linejumble::Span> spans;
    const double scale = LayoutScale;
    for (int k = 0; k < rowCount(); ++k) {
        if (k == r) spans.push_back({Slots.slotTop(k) * scale, Slots.slotHeight() * scale});
        else spans.push_back({slot(k)->Top(), slot(k)->Height()});
    }
    const int target = linejumble::DropTargetRow(centre, spans, r);
    if (target < 0) sendHome(r);
    else dropOnRow(r, target);
}

// Puts the slot back at its scaled home, turns its line black again and re-centres the line on it.
void frmDialogueOut::sendHome(int r) {
    const double s = LayoutScale;
    lineText(r)->setForeColor(RGB(0, 0, 0));
    Label* sl = slot(r);
    sl->Move(LayoutOffsetX + SlotLeftDesign * s, static_cast<double>(CLng(Slots.slotTop(r))) * s);
    sl->Tag = SetTagLeftTop(sl->Tag, sl->Left(), sl->Top());
    placeLineText(r);
}

// Snapshots every line's caption and font size, sends the dragged slot home, and lets MoveLine
// reorder the snapshot; if it reports no change, nothing more happens. Only rows from min(a, b) to
// max(a, b) are rewritten. The selection goes to b when the line moved up and to b - 1 when it
// moved down, so a = 1, b = 3 selects row 2.
void frmDialogueOut::dropOnRow(int a, int b) {
    struct Line { QByteArray text; double size; };
    std::vector<Line> lines;
    for (int r = 0; r < rowCount(); ++r) lines.push_back({lineText(r)->Caption(), lineText(r)->FontSize()});
    sendHome(a);
    if (!linejumble::MoveLine(lines, a, b)) return;
    const int from = std::min(a, b), to = std::max(a, b);
    for (int r = from; r <= to; ++r) {
        Label* t = lineText(r);
        t->setCaption(lines[size_t(r)].text);
        t->setFontSize(lines[size_t(r)].size);
        t->Tag = SetTagFontSize(t->Tag, t->FontSize());
        placeLineText(r);
    }
    SelectedRow = a > b ? b : b - 1;
    showSelection();
}

// Replays a left-button press at (0, 0), one move of (dx, dy) and a release, so a scripted drag
// meets the same drop decision as the pupil's.
void frmDialogueOut::dragRow(int r, double dx, double dy) {
    if (r < 0 || r >= rowCount()) return;
    pressed(r, 1, 0, 0);
    moved(r, 1, dx, dy);
    released(r, 1);
}

// Up drops the line on the row above. Down drops it on r + 2, and dropOnRow then selects r + 1.
// The last row cannot move down, and row 0 cannot move up.
void frmDialogueOut::moveLineBy(int r, int step) {
    if (r < 0 || r >= rowCount()) return;
    const int target = step < 0 ? r - 1 : r + 2;
    if (step > 0 && r + 1 >= rowCount()) return;
    // The target equals rowCount only for the last-but-one row: with five rows, r = 3 gives 5.
    if (target == rowCount()) {
        // Down from the last-but-one row: the last row's line moves up instead.
        dropOnRow(r + 1, r);
        SelectedRow = r + 1;
        showSelection();
        return;
    }
    if (target < 0) return;
    dropOnRow(r, target);
}

// Paints every slot white except the selected one, which is coloured only once the keyboard has
// been used.
void frmDialogueOut::showSelection() {
    for (int r = 0; r < rowCount(); ++r)
        slot(r)->setBackColor(r == SelectedRow && HasFocusedKeys ? SelectedColour : RGB(255, 255, 255));
}

// Only Up and Down are handled and consumed (keyCode set to 0); other keys pass on. Shift (bit 1)
// moves the selected row's line, and the selection follows it through dropOnRow. Without Shift the
// selection moves, held within 0..n-1.
void frmDialogueOut::Form_KeyDown(int& keyCode, int shift) {
    const int n = rowCount();
    if (n == 0) return;
    const bool withShift = (shift & 1) != 0;
    if (keyCode == vbKeyUp || keyCode == vbKeyDown) {
        HasFocusedKeys = true;
        const int step = keyCode == vbKeyUp ? -1 : 1;
        if (withShift) moveLineBy(SelectedRow, step);
        else SelectedRow = std::clamp(SelectedRow + step, 0, n - 1);
        showSelection();
        keyCode = 0;
    }
}

// Compares each row's shown line with the row's own text, in row order. It paints the right slots
// RightColour before the message box, and after the box returns it turns every slot white and
// redraws the selection.
void frmDialogueOut::Command2_Click() {
    std::vector<QByteArray> shown, answers;
    for (int r = 0; r < rowCount(); ++r) {
        shown.push_back(rowText(r));
        answers.push_back(Rows[size_t(r)].text);
    }
    const linejumble::CheckResult c = linejumble::CheckLines(shown, answers);
    for (int r = 0; r < rowCount(); ++r)
        if (c.right[size_t(r)]) slot(r)->setBackColor(RightColour);
    ShowOwnMessageBox(this, c.prompt, c.title, "Okay", " ", " ", " ", "");
    for (int r = 0; r < rowCount(); ++r) slot(r)->setBackColor(RGB(255, 255, 255));
    showSelection();
}
