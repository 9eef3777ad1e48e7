/*
 * Gap Dialogue exercise form: each dialogue line becomes a row of labels, and chosen words become
 * text boxes the pupil fills in. Form_Load splits the rows into words, chooses the gaps for
 * GapLevel, places the markers and lines, then lays each line out. LayoutGapLine repeats the
 * horizontal layout on every relayout and after each Check or Command7. GapFlags mark which words
 * are gaps and GapStates whether each is Open, Right or Freed. gapEntries lists every gap
 * alongside its place, so Check and Command7 can map results back to boxes. Command5 and Command6
 * change the level and restart.
 */
#include "dialogue/frmDialogueDDStart.h"
#include "dialogue/DialogueExercise.h"
#include "dialogue/RowMarkers.h"
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <QTimer>

using basic::CLng;
using namespace gapdialogue;

namespace {
const QColor DarkRed = RGB(0xC0, 0, 0);

struct LevelColours { QColor form, shape; };
// Levels 0, 2 and 3 have their own colours; level 1 and any other value take the default pair.
LevelColours coloursFor(int level) {
    switch (level) {
    case 0: return {RGB(0xA3, 0xD2, 0xFE), RGB(0xAB, 0xD7, 0xFE)};
    case 2: return {RGB(0xF9, 0xE0, 0x8C), RGB(0xFB, 0xE6, 0x9D)};
    case 3: return {RGB(0xFF, 0xC0, 0xC0), RGB(0xFE, 0xCF, 0xCF)};
    default: return {RGB(0xCA, 0xC8, 0xFB), RGB(0xCC, 0xCA, 0xFB)};
    }
}

// Positions are made whole through CLng, so placed lefts and tops carry no fraction.
double gapWhole(double v) { return static_cast<double>(CLng(v)); }
// The instruction's design width; a one-line instruction sizes itself.
constexpr double GapInstructionWidth = 10800;
} // namespace

frmDialogueDDStart::frmDialogueDDStart() : ExerciseFrameForm("frmDialogueDDStart") {
    setCaption("Gap Dialogue");
    Move(0, 0, 12000, 8714);

    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(1080, 600, 10455, 6855);
    Shape1->setShape(3);
    for (int k = 0; k < 2; ++k) {
        auto* s = new Shape(this, "Shape2", k);
        s->Move(k == 0 ? 4620 : 7260, 2040, 615, 495);
        s->setShape(3);
        Shape2.add(s);
        auto* o = new Shape(this, "Shape3", k);
        o->Move(4080, k == 0 ? 4440 : 4200, 4455, 1215);
        o->setShape(2);
        Shape3.add(o);
    }
    for (Shape* s : {Shape1, Shape2(0), Shape2(1), Shape3(0), Shape3(1)}) {
        s->setBackStyle(1);
        s->setBorderStyle(0);
    }

    Board.instruction = new Label(this, "Label16");
    Board.instruction->Move(360, 240, GapInstructionWidth, 375);
    Board.instruction->setAutoSize(true);
    Board.instruction->setBackStyle(0);
    Board.instruction->setFontSize(9);
    Board.instruction->setForeColor(vbBlack());
    Board.heightChecker = new Label(this, "Label15HeightChecker");
    Board.heightChecker->Move(0, 1440, 555, 330);
    Board.heightChecker->setAutoSize(true);
    Board.heightChecker->setFontBold(true);
    Board.heightChecker->setVisible(false);
    // Design markers alternate by row parity in left and width, one row every 480 from 720.
    for (int k = 0; k < MaxLines; ++k) {
        auto* m = new Label(this, "Label15", k);
        const bool a = k % 2 == 0;
        m->Move(a ? 495 : 480, 720 + 480 * k, a ? 540 : 555, 330);
        m->setBackStyle(0);
        m->setFontBold(true);
        m->setForeColor(DarkRed);
        Board.markers.add(m);
    }

    Command3 = new CommandButton(this, "Command3");
    Command3->Move(5280, 7560, 1335, 495);
    Command3->setFontBold(true);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(10920, 7560, 855, 495);
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(10920, 6960, 855, 495);

    // Each line gets MaxWords + 1 labels and as many boxes, named by line with the word number as
    // index. Label 0 holds the text before word 1.
    for (int i = 0; i < MaxLines; ++i) {
        const QString labels = QStringLiteral("Label%1").arg(i + 1);
        const QString boxes = QStringLiteral("Text%1").arg(i + 1);
        for (int w = 0; w <= MaxWords; ++w) {
            auto* l = new Label(this, labels, w);
            l->Move(1200, 720 + 480 * i, 100, 330);
            l->setAutoSize(true);
            l->setBackStyle(0);
            l->setVisible(false);
            Board.rows[size_t(i)].add(l);
            auto* b = new TextBox(this, boxes, w);
            b->Move(1200, 720 + 480 * i, 150, 285);
            b->setVisible(false);
            b->TabIndex = 10 + i * (MaxWords + 1) + w;
            // The handlers receive a 1-based line number and the word index.
            b->Change = [this, i, w] { gapChanged(i + 1, w); };
            b->GotFocus = [this, i, w] { gapGotFocus(i + 1, w); };
            Gaps[size_t(i)].add(b);
        }
    }

    Command5 = new CommandButton(this, "Command5");
    Command5->Move(8640, 7560, 855, 495);
    Command6 = new CommandButton(this, "Command6");
    Command6->Move(9510, 7560, 855, 495);
    Command7 = new CommandButton(this, "Command7");
    Command7->Move(6960, 7815, 1575, 240);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(6960, 7560, 1575, 240);
    // Check first, then Return and Restart, the gaps in reading order, then the rest.
    Command3->TabIndex = 0;
    Command2->TabIndex = 1;
    Command4->TabIndex = 2;
    Command5->TabIndex = 1000;
    Command6->TabIndex = 1001;
    Command7->TabIndex = 1002;
    Command1->TabIndex = 1003;

    buildHelpAndResize({11400, 6360, 11400, 5880, true});
    buildPlayer(360, 7440);
    MediaPlayer1->TabIndex = 1004;
    buildPlacementTimer();

    attachExerciseButtons(Command4, Command2, Command3);
    attachAccentsButton(Command1);
    attachCaptionButton(Command5, 166);
    attachCaptionButton(Command6, 167);
    attachCaptionButton(Command7, 221);
    HelpText = -197;
    setFrontRule(FrontRule::Fixed, "frmDialFront2");
    Command2->Click = [this] { ReturnClick(); };
    Command3->Click = [this] { Command3_Click(); };
    Command5->Click = [this] { Command5_Click(); };
    Command6->Click = [this] { Command6_Click(); };
    Command7->Click = [this] { Command7_Click(); };
}

// A line outside the split lines counts as having no words.
int frmDialogueDDStart::LineWordCount(int line) const {
    return line >= 0 && line < static_cast<int>(Lines.size()) ? static_cast<int>(Lines[size_t(line)].words.size())
                                                              : 0;
}

// Only a flagged gap whose state is still Open counts. w is 1-based, so the flags are read at w -
// 1.
bool frmDialogueDDStart::isOpenGap(int line, int w) const {
    if (line < 0 || line >= LineCount() || w < 1 || w > LineWordCount(line)) return false;
    return GapFlags[size_t(line)][size_t(w - 1)] && GapStates[size_t(line)][size_t(w - 1)] == GapState::Open;
}

void frmDialogueDDStart::setLevelColours() {
    const LevelColours c = coloursFor(GapLevel);
    setBackColor(c.form);
    Shape1->setBackColor(c.shape);
    Shape2(0)->setBackColor(c.form);
    Shape2(1)->setBackColor(c.form);
    Shape3(0)->setBackColor(c.form);
    Shape3(1)->setBackColor(c.shape);
}

void frmDialogueDDStart::Form_Load() {
    Rows = dialogue::CurrentDialogueRows();
    const int n = LineCount();
    if (n == 0) {
        // Nothing to lay out: the front shows again.
        DeclineActivity();
        return;
    }
    std::vector<QByteArray> texts;
    for (const dialogue::DialogueRow& r : Rows) texts.push_back(r.text);
    Lines = SplitGapLines(texts, FileCharset());
    // Either a row too long or any line with too many words ends the load. The message appears
    // over the front when it is visible, otherwise over this form.
    bool tooLong = dialogue::FirstTooLongRow(Rows) >= 0;
    for (const SplitLine& l : Lines) tooLong = tooLong || l.tooManyWords;
    if (tooLong) {
        Form* front = Forms::find(QStringLiteral("frmDialFront2"));
        ShowOwnMessageBox(front && front->Visible() ? front : this, UI(552), UI(603), "Okay", " ", " ", " ", "");
        // The split lines and rows are dropped before the activity is declined.
        Lines.clear();
        Rows.clear();
        DeclineActivity();
        return;
    }
    FrameLoadStart(228);
    LayoutOffsetX = 0;
    LevelOnEntry(GapLevel, GapLevelZeroHeld);
    setLevelColours();

    // Gaps are chosen anew from GapLevel at every load, and every gap starts Open.
    GapFlags.assign(size_t(n), {});
    GapStates.assign(size_t(n), {});
    for (int i = 0; i < n; ++i) {
        GapFlags[size_t(i)] = ChooseGaps(Lines[size_t(i)].words, GapLevel);
        GapStates[size_t(i)].assign(Lines[size_t(i)].words.size(), GapState::Open);
    }
    // Boxes and labels of all MaxLines lines are reset and hidden, so anything shown for a longer
    // dialogue is hidden too.
    for (int i = 0; i < MaxLines; ++i) {
        for (int w = 0; w <= MaxWords; ++w) {
            TextBox* b = box(i, w);
            b->setBorderStyle(0);
            b->setForeColor(Board.instruction->ForeColor());
            b->setVisible(false);
            label(i, w)->setVisible(false);
        }
    }

    BaseWordFont = 28 - n;
    // Markers fill the column down to 7290, keep 120 under each caption, and shrink to stay clear
    // of LineStart.
    Spacing = dialogue::PlaceRowMarkers(Board.markers, Board.heightChecker, Rows, {7290, 120, LineStart, FontFloor});
    // placeLine sets fonts, tops, captions and box widths, which LayoutGapLine then reads to set
    // each left, so the two loops must run in this order.
    for (int i = 0; i < n; ++i) placeLine(i);
    for (int i = 0; i < n; ++i) LayoutGapLine(i + 1);

    Board.instruction->setCaption(GapDialogueInstruction);
    // Lines of a field, or a line too long for it, take the instruction's
    // whole width and are made smaller until they stand above the band of
    // the lines.
    FitLinesAtEveryLayout(Board.instruction, Shape1->Top(), GapInstructionWidth);
    for (CommandButton* b : {Command2, Command3, Command4, Command5, Command6}) FitButtonCaption(b);
    dialogue::StartRecording(MediaPlayer1);
    attachBlankButton(Command3);
    FrameLoadEnd(true, true);
}

void frmDialogueDDStart::placeLine(int i) {
    const SplitLine& line = Lines[size_t(i)];
    const std::vector<bool>& gaps = GapFlags[size_t(i)];
    TextMeasure& m = FontsMeasure();
    // FirstPlacementFont chooses the font between the scaled base and the scaled floor; the
    // measure is then set to that size to size the boxes.
    const double font = FirstPlacementFont(line, gaps, BaseWordFont * LayoutScale, FontFloor * LayoutScale, m);
    m.setBold(false);
    m.setSize(font);
    // Every tile of the line takes its marker's top, and every box takes the height-checker's
    // height.
    const double top = gapWhole(Board.markers(i)->Top());
    const double boxHeight = Board.heightChecker->Height();
    const int c = LineWordCount(i);
    for (int w = 0; w <= MaxWords; ++w) {
        Label* l = label(i, w);
        l->setFontUnderline(false);
        l->setForeColor(vbBlack());
        l->setFontBold(false);
        // Labels past the line's words get size 10 and stay hidden.
        l->setFontSize(w <= c ? font : 10);
        l->setAutoSize(true);
        l->setTop(top);
        TextBox* b = box(i, w);
        b->setFontSize(font);
        b->setTop(top);
        b->setHeight(boxHeight);
    }
    Label* l0 = label(i, 0);
    // QList::value gives an empty caption when no tail 0 exists.
    l0->setCaption(line.tails.value(0));
    l0->setVisible(c > 0 && gaps[0]);
    for (int w = 1; w <= c; ++w) {
        const QByteArray& word = line.words[w - 1];
        Label* l = label(i, w);
        // A gap shows its word's first letter in an unlocked box, sized to the whole word plus 100
        // at this font. Its label then carries the text that follows the word, while a non-gap
        // label carries the whole word's caption.
        if (gaps[size_t(w - 1)]) {
            TextBox* b = box(i, w);
            b->setLocked(false);
            b->setText(word.left(1));
            b->setWidth(gapWhole(m.width(word) + 100));
            b->setVisible(true);
            l->setCaption(line.tails.value(w));
        } else {
            l->setCaption(WholeWordCaption(line, w, word));
        }
        l->setVisible(true);
    }
}

void frmDialogueDDStart::LayoutGapLine(int lineNumber) {
    // lineNumber is 1-based; an out-of-range line is ignored.
    const int i = lineNumber - 1;
    if (i < 0 || i >= LineCount()) return;
    const int c = LineWordCount(i);
    const double s = LayoutScale;
    std::vector<LineWord> words;
    // Each word tells LayoutLine whether it is still an open gap, its box width and its label
    // caption.
    for (int w = 1; w <= c; ++w) words.push_back({isOpenGap(i, w), box(i, w)->Width(), label(i, w)->Caption()});
    Label* l0 = label(i, 0);
    // Label 0 takes part only while word 1 is an open gap; closeGap hides it once word 1 closes.
    const bool label0Shown = c > 0 && isOpenGap(i, 1);
    const double x0 = gapWhole(LayoutOffsetX + 1200 * s);
    const double limit = LayoutOffsetX + gapWhole(LineLimit * s);
    // Layout starts from word 1's current size; a line without words starts from the scaled base.
    const double start = c > 0 ? label(i, 1)->FontSize() : BaseWordFont * s;
    const LinePlacement p =
        LayoutLine(label0Shown ? l0->Caption() : QByteArray(), words, x0, limit, start, FontFloor * s, FontsMeasure());
    // Every label and box of the line, hidden ones too, takes the one size LayoutLine chose.
    for (int w = 0; w <= MaxWords; ++w) {
        label(i, w)->setAutoSize(true);
        label(i, w)->setFontSize(p.size);
        box(i, w)->setFontSize(p.size);
    }
    l0->setLeft(p.label0Left);
    l0->setVisible(label0Shown && !l0->Caption().isEmpty());
    for (int w = 1; w <= c; ++w) {
        // Boxes of closed gaps are not moved; only their labels follow the layout.
        if (words[size_t(w - 1)].openGap) box(i, w)->setLeft(p.boxLefts[size_t(w - 1)]);
        label(i, w)->setLeft(p.labelLefts[size_t(w - 1)]);
    }
}

void frmDialogueDDStart::OnRelayout() {
    // Markers size themselves again before every line is laid out at the new scale.
    for (int k = 0; k < MaxLines; ++k) Board.markers(k)->setAutoSize(true);
    for (int i = 0; i < LineCount(); ++i) LayoutGapLine(i + 1);
}

void frmDialogueDDStart::FocusNextGap(int line, int index) {
    // NextOpenGap gets a 0-based line and the current index, and treats a visible box as open. A
    // line below 0 in its result means none was found, and focus stays put.
    const GapPlace next = NextOpenGap(
        [this](int l, int w) { return l < LineCount() && box(l, w) && box(l, w)->Visible(); }, line - 1, index);
    if (next.line < 0) return;
    TextBox* b = box(next.line, next.index);
    b->SetFocus();
    // A box holding only its hint letter gets the caret after that letter.
    if (b->Text().size() == 1) b->setSelStart(1);
}

void frmDialogueDDStart::gapChanged(int line, int index) {
    const int i = line - 1;
    if (i < 0 || i >= LineCount() || index < 1 || index > LineWordCount(i)) return;
    TextBox* b = box(i, index);
    const QByteArray text = b->Text();
    // When SwallowsRepeatedLetter accepts the text, the box goes back to the first letter alone
    // with the caret after it.
    if (SwallowsRepeatedLetter(text, b->SelStart(), Lines[size_t(i)].words[index - 1])) {
        b->setText(text.left(1));
        b->setSelStart(1);
        return;
    }
    // A typed blank ends the word: the text is trimmed, and focus moves to the next open gap.
    if (text.endsWith(' ')) {
        b->setText(basic::Trim(text));
        FocusNextGap(line, index);
    }
}

void frmDialogueDDStart::gapGotFocus(int line, int index) {
    TextBox* b = box(line - 1, index);
    if (!b || b->Text().size() != 1) return;
    b->setSelStart(1);
    // Tab selects the whole text once the focus has arrived; put the caret back after it.
    QPointer<TextBox> guard(b);
    // The call runs once the current events are done; it is skipped if the box has gone, or if the
    // text has changed from a single letter.
    QTimer::singleShot(0, b, [guard] {
        if (guard && guard->Text().size() == 1 && guard->SelLength() > 0) guard->setSelStart(1);
    });
}

// places fills in step with the returned list, so entry g of both refers to one gap. Closed gaps
// are listed too, with their state.
std::vector<GapEntry> frmDialogueDDStart::gapEntries(std::vector<std::pair<int, int>>& places) const {
    std::vector<GapEntry> gaps;
    places.clear();
    for (int i = 0; i < LineCount(); ++i) {
        for (int w = 1; w <= LineWordCount(i); ++w) {
            if (!GapFlags[size_t(i)][size_t(w - 1)]) continue;
            gaps.push_back({box(i, w)->Text(), Lines[size_t(i)].words[w - 1], GapStates[size_t(i)][size_t(w - 1)]});
            places.emplace_back(i, w);
        }
    }
    return gaps;
}

void frmDialogueDDStart::closeGap(int i, int w, const QByteArray& word, bool freed) {
    Label* l = label(i, w);
    TextBox* b = box(i, w);
    l->setCaption(WholeWordCaption(Lines[size_t(i)], w, word));
    // The label takes the box's place, shifted 100 (scaled) right. For word 1 it takes label 0's
    // place instead, and label 0 hides.
    double left = b->Left() + 100 * LayoutScale;
    if (w == 1) {
        left = label(i, 0)->Left();
        label(i, 0)->setVisible(false);
    }
    // Freed words turn dark red; words the pupil got right are underlined instead.
    if (freed) {
        l->setForeColor(DarkRed);
        GapStates[size_t(i)][size_t(w - 1)] = GapState::Freed;
    } else {
        l->setFontUnderline(true);
        GapStates[size_t(i)][size_t(w - 1)] = GapState::Right;
    }
    b->setVisible(false);
    l->setLeft(left);
    // The new left is also recorded in the label's layout Tag.
    l->Tag = SetTagLeft(l->Tag, left);
}

void frmDialogueDDStart::Command3_Click() {
    std::vector<std::pair<int, int>> places;
    const std::vector<GapEntry> gaps = gapEntries(places);
    // CheckGaps's right flags follow the order of places. A right gap closes with the pupil's
    // trimmed answer; a wrong one goes back to the word's first letter.
    const GapCheck c = CheckGaps(gaps);
    GapTotal = c.total;
    RightGapCount = c.rightCount;
    for (size_t g = 0; g < gaps.size(); ++g) {
        const auto [i, w] = places[g];
        if (c.right[g]) {
            closeGap(i, w, basic::Trim(gaps[g].answer), false);
        } else {
            box(i, w)->setText(Lines[size_t(i)].words[w - 1].left(1));
        }
    }
    // Closed gaps change the line widths, so every line is laid out again before the result
    // message shows.
    for (int i = 0; i < LineCount(); ++i) LayoutGapLine(i + 1);
    ShowOwnMessageBox(this, c.prompt, c.title, "Okay", " ", " ", " ", "");
}

void frmDialogueDDStart::Command7_Click() {
    std::vector<std::pair<int, int>> places;
    const std::vector<GapEntry> gaps = gapEntries(places);
    // A negative target means there is no gap to give away, and nothing changes.
    const int g = FreeWordTarget(gaps);
    if (g < 0) return;
    const auto [i, w] = places[size_t(g)];
    // Focus is read before closeGap hides the box.
    const bool hadFocus = ActiveControl() == box(i, w);
    closeGap(i, w, basic::Trim(gaps[size_t(g)].key), true);
    LayoutGapLine(i + 1);
    // The pupil typing in the given-away gap goes on in the next one.
    if (hadFocus) FocusNextGap(i + 1, w);
}

void frmDialogueDDStart::Command5_Click() {
    // The activity restarts only when PreviousLevel reports a change; Command6 does the same with
    // NextLevel.
    if (PreviousLevel(GapLevel, GapLevelZeroHeld)) RestartActivity();
}

void frmDialogueDDStart::Command6_Click() {
    if (NextLevel(GapLevel, GapLevelZeroHeld)) RestartActivity();
}

void frmDialogueDDStart::ReturnClick() {
    // Level state is settled before returning to the front.
    LevelsOnReturn(GapLevel, GapLevelZeroHeld);
    ReturnToFront();
}

void frmDialogueDDStart::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return: the next start opens at level 1 again.
    if (unloadMode == 0) LevelsOnReturn(GapLevel, GapLevelZeroHeld);
    // The base query-unload runs for every close mode.
    ActivityForm::Form_QueryUnload(cancel, unloadMode);
}
