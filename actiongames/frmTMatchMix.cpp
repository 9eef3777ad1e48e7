/*
 * Runs Jumbled Words. Form_Load deals the lines through jumblewords::DealLines, shows each line's
 * shuffled words in the slots of its row and lays every row out beside its number. A word label
 * never changes row or index: a drop only rewrites the captions of its row, and layoutLine then
 * moves every label back into place, so the left-to-right order on screen is the slot order.
 * RightCounts holds each line's locked head and is read by every mouse handler through locked(),
 * so Form_Load sizes it before any drag. Command2_Click checks every row, raises RightCounts and
 * disables the words it locks.
 */
#include "actiongames/frmTMatchMix.h"
#include "dialogue/WordJumbleRules.h"
#include "dialogue/WordTiles.h"
#include "match/JumbledWords.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"

using basic::CLng;

namespace {
const QColor JumbleFormColour = LongToColor(0xFFC0C0);
const QColor JumbleNumberRed = LongToColor(0xFF);
const QColor JumbleNumberYellow = LongToColor(0xFFFF);
const QColor JumbleLockedBack = LongToColor(0xFFFFFF);
} // namespace

frmTMatchMix::frmTMatchMix() : ExerciseFrameForm("frmTMatchMix") {
    setCaption("Jumbled Words");
    Move(0, 0, 12000, 8714);
    setBackColor(JumbleFormColour);

    Label18 = new Label(this, "Label18");
    Label18->Move(480, 120, 7785, 615);
    Label18->setBackStyle(0);
    Label18->setWordWrap(true);
    Label18->setAutoSize(true);
    Label18->setFontBold(true);
    Label18->setFontSize(11.25);
    Board.heightChecker = new Label(this, "Label17HeightChecker");
    Board.heightChecker->Move(0, 915, 615, 375);
    Board.heightChecker->setCaption("HC");
    Board.heightChecker->setAutoSize(true);
    Board.heightChecker->setFontBold(true);
    Board.heightChecker->setVisible(false);
    for (int j = 0; j < jumblewords::MaxLines; ++j) {
        auto* n = new Label(this, "Label17", j);
        // Row j is normally placed at 915 + 420·j, so row 15 would fall at 7215; it is set to 7200
        // instead.
        n->Move(0, j == 15 ? 7200 : 915 + 420 * j, 615, 375);
        n->setCaption(QByteArray::number(j + 1));
        n->setBackStyle(0);
        n->setAlignment(2);
        n->setFontBold(true);
        n->setFontSize(14.25);
        n->setForeColor(JumbleNumberRed);
        n->Click = [this, j] { NumberClick(j); };
        Label17.add(n);
    }
    wordtiles::BuildRows(this, Board.rows.data(), jumblewords::MaxLines, jumbled::MaxWords, {800, 915, 420, {}},
                         [this](int r, int k, Label* w) {
                             // The row of a word is found by its array's name.
                             w->Tag = SetOwnTag(w->Tag, w->Name.toLatin1());
                             // Slot 0 of each row gets no mouse handlers; it is always hidden,
                             // since words fill slots 1..wordCount.
                             if (k == 0) return;
                             w->MouseDown = [this, r, k](int b, int, double, double) { wordMouseDown(r, k, b); };
                             w->MouseMove = [this, r, k](int b, int, double x, double y) {
                                 wordMouseMove(r, k, b, x, y);
                             };
                             w->MouseUp = [this, r, k](int b, int, double, double) { wordMouseUp(r, k, b); };
                         });
    auto button = [this](const char* name, double left, double top, double w, double h, const QByteArray& c) {
        auto* b = new CommandButton(this, name);
        b->Move(left, top, w, h);
        b->setCaption(c);
        b->setFontBold(true);
        return b;
    };
    Command2 = button("Command2", 10680, 5160, 1095, 495, "Check");
    Command3 = button("Command3", 10680, 6720, 1095, 495, "Restart");
    Command1 = button("Command1", 10680, 7320, 1095, 495, "Return");
    cmdless = button("cmdless", 10800, 6240, 375, 375, "-");
    cmdmore = button("cmdmore", 11280, 6240, 375, 375, "+");
    buildHelpAndResize({10800, 5760, 11280, 5760});
    buildPlayer(8520, 120);
    buildPlacementTimer();
    attachExerciseButtons(Command3, Command1, Command2);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne);
    setFrontRule(FrontRule::ByKindCode, "frmTextFront");
    Command2->Click = [this] { Command2_Click(); };
}

int frmTMatchMix::wordCount(int line) const {
    // Any line outside the dealt lines, including every line before Form_Load, counts as having no
    // words.
    return line >= 0 && line < int(Lines.words.size()) ? int(Lines.words[size_t(line)].size()) : 0;
}

QList<QByteArray> frmTMatchMix::lineCaptions(int line) const {
    QList<QByteArray> c;
    for (int k = 1; k <= wordCount(line); ++k) c << slot(line, k)->Caption();
    return c;
}

bool frmTMatchMix::locked(int line, int k) const {
    // A word is locked when its 1-based index lies within the line's locked head, e.g. RightCounts
    // 2 locks words 1 and 2; out-of-range lines are never locked.
    return line >= 0 && line < int(RightCounts.size()) && k >= 1 && k <= RightCounts[size_t(line)];
}

// This is the same 800-twip start passed to BuildRows, scaled and shifted by the current layout.
double frmTMatchMix::lineStart() const { return LayoutOffsetX + 800 * LayoutScale; }

double frmTMatchMix::wordWidthAt(double size, const QByteArray& caption) {
    return wordtiles::WordWidthAt(Board.heightChecker, size, caption);
}

void frmTMatchMix::Form_Load() {
    const bool sound = KindCode == 1003;
    HelpText = sound ? -159 : -131;
    basic::Random::randomize();
    Lines = jumblewords::DealLines(KindCode, ItemCount, ItemsInPlay, sound ? TextsRef(SoundPaths) : TextsRef(PromptItems), AnswerItems);
    // On a failed deal the form declines and skips the rest of the loading, leaving
    // JumbleLineCount at zero so that every handler ignores input.
    if (!Lines.ok) {
        DeclineActivity(Lines.reason);
        return;
    }
    FrameLoadStart(132);
    JumbleLineCount = int(Lines.words.size());
    const int n = JumbleLineCount;
    // All lines start with nothing locked; this must precede any call to locked().
    RightCounts.assign(size_t(n), 0);
    CorrectLines = 0;
    if (sound) {
        Label18->setWidth(11000);
        Label18->setCaption(LabelText(193));
    } else {
        Label18->setCaption(LabelText(164));
    }

    // A text file's own sound stands in a visible player; a sound file's
    // lines play at once in a hidden one.
    MediaPlayer1->setAutoStart(sound);
    // The player is shown only for a text file that has a whole-file sound; otherwise it is hidden
    // and emptied, and NumberClick fills it per line.
    if (!sound && !WholeFileSoundPath.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(WholeFileSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
        MediaPlayer1->setFileName(QByteArray());
    }

    for (int r = 0; r < jumblewords::MaxLines; ++r) {
        const bool inPlay = r < n;
        Label17(r)->setVisible(inPlay);
        for (int k = 0; k <= jumbled::MaxWords; ++k) {
            Label* w = slot(r, k);
            const bool shown = inPlay && k >= 1 && k <= wordCount(r);
            w->setVisible(shown);
            if (shown) w->setCaption(Lines.shown[size_t(r)][k - 1]);
        }
    }

    // The number band closes in round its middle while rows stand far apart.
    LayoutScale = 1;
    // The hidden checker's height at 30 − n points sizes the band, e.g. 10 lines measure at 20
    // points.
    Board.heightChecker->setFontSize(30 - n);
    Board.heightChecker->setCaption(QByteArray::number(n));
    NumberBand = jumblewords::NumberBand(n, Board.heightChecker->Height());
    for (int r = 0; r < n; ++r) {
        Label* num = Label17(r);
        num->setFontSize(NumberBand.fontSize);
        num->setAutoSize(false);
        // Each number sits at firstTop + r·pitch, rounded, and is 60 twips shorter than the pitch,
        // leaving a gap between numbers.
        num->Move(0, double(CLng(NumberBand.firstTop + r * NumberBand.pitch)), 615, NumberBand.pitch - 60);
    }
    // Rows are laid out only after their numbers are placed, because layoutLine takes each row's
    // top from its number.
    for (int r = 0; r < n; ++r) layoutLine(r, true);
    FrameLoadEnd(true);
}

void frmTMatchMix::layoutLine(int r, bool fit) {
    const double s = LayoutScale;
    const double start = double(CLng(lineStart()));
    const int c = wordCount(r);
    slot(r, 0)->setVisible(false);
    // Without fitting, the row keeps the size already on its first word; an empty row falls back
    // to the band size.
    double size = c > 0 ? slot(r, 1)->FontSize() : s * NumberBand.fontSize;
    if (fit) {
        // A row too long even at the floor runs past the edge rather than
        // shrinking for ever.
        size = wordjumble::FitRowFont(lineCaptions(r), s * NumberBand.fontSize, start,
                                      LayoutOffsetX + s * jumblewords::RowLimit, FitFontFloor,
                                      [this](double pt, const QByteArray& cap) { return wordWidthAt(pt, cap); });
    }
    double x = start;
    // Every word of the row shares its number's rounded top.
    const double top = double(CLng(Label17(r)->Top()));
    for (int k = 1; k <= c; ++k) {
        Label* w = slot(r, k);
        if (fit) {
            w->setFontSize(size);
            w->setFontBold(true);
        }
        w->setAutoSize(true);
        w->Move(x, top);
        // The settled position and size are written to the Tag on each layout, so that they
        // reflect the latest order.
        w->Tag = SetTagLeftTop(w->Tag, w->Left(), w->Top());
        w->Tag = SetTagFontSize(w->Tag, w->FontSize());
        // Words abut with no gap; x is rounded after each word.
        x = double(CLng(x + w->Width()));
    }
    Refresh();
}

void frmTMatchMix::OnRelayout() {
    for (int r = 0; r < JumbleLineCount; ++r) layoutLine(r, true);
}

void frmTMatchMix::StopMedia() { MediaPlayer1->Stop(); }

void frmTMatchMix::wordMouseDown(int r, int k, int button) {
    // The word is raised above the others before the button test, so any button brings it to the
    // front, but only the left button sets a grab point.
    if (r >= JumbleLineCount || k > wordCount(r) || locked(r, k)) return;
    Label* w = slot(r, k);
    w->ZOrder(0);
    if (button != 1) return;
    // Grabbing at half the size keeps the word's centre under the pointer while it moves.
    GrabOffsetX = int(CLng(w->Width() / 2));
    GrabOffsetY = int(CLng(w->Height() / 2));
}

void frmTMatchMix::wordMouseMove(int r, int k, int button, double x, double y) {
    if (button != 1 || r >= JumbleLineCount || k > wordCount(r) || locked(r, k)) return;
    Label* w = slot(r, k);
    // x and y are taken relative to the word, so the word shifts by the pointer's distance from
    // its centre.
    w->Move(w->Left() + x - GrabOffsetX, w->Top() + y - GrabOffsetY);
}

void frmTMatchMix::wordMouseUp(int r, int k, int button) {
    if (button != 1 || r >= JumbleLineCount || k > wordCount(r) || locked(r, k)) return;
    Label* w = slot(r, k);
    Label* num = Label17(r);
    // The drop counts as on the row only when the word and the row's number overlap vertically.
    const bool overRow = w->Top() + w->Height() > num->Top() && num->Top() + num->Height() > w->Top();
    std::vector<wordjumble::TileSpan> spans;
    // Every word of the row, the dragged one included, is passed with its current span and whether
    // it is locked.
    for (int i = 1; i <= wordCount(r); ++i) spans.push_back({slot(r, i)->Left(), slot(r, i)->Width(), locked(r, i)});
    // The drop is judged by the dragged word's horizontal centre and its 0-based index.
    const wordjumble::DropDecision d =
        wordjumble::DecideDrop(overRow, w->Left() + w->Width() / 2, k - 1, spans, lineStart());
    QList<QByteArray> captions = lineCaptions(r);
    bool changed = false;
    // The locked count is passed so that the insertion can respect the locked head.
    if (d.action == wordjumble::DropAction::InsertBefore)
        changed = wordjumble::InsertBefore(captions, k - 1, d.target, RightCounts[size_t(r)]);
    else if (d.action == wordjumble::DropAction::ToEnd)
        changed = wordjumble::MoveToEnd(captions, k - 1);
    if (changed)
        for (int i = 1; i <= wordCount(r); ++i) slot(r, i)->setCaption(captions[i - 1]);
    // The row is laid out after every drop, so a rejected drop snaps the word back to its slot.
    layoutLine(r, false);
}

// Indices outside the dealt words do nothing; a locked word passes this test but does not move,
// because the mouse handlers refuse it.
void frmTMatchMix::dragWordTo(int r, int k, double x, double y) {
    if (r < 0 || r >= JumbleLineCount || k < 1 || k > wordCount(r)) return;
    Label* w = slot(r, k);
    wordMouseDown(r, k, 1);
    const double cx = w->Left() + w->Width() / 2, cy = w->Top() + w->Height() / 2;
    // Adding the grab offset cancels its subtraction in wordMouseMove, so the word moves by
    // exactly (x − cx, y − cy); e.g. a centre at 1000 sent to 1500 moves 500 twips right.
    wordMouseMove(r, k, 1, GrabOffsetX + (x - cx), GrabOffsetY + (y - cy));
    wordMouseUp(r, k, 1);
}

void frmTMatchMix::Command2_Click() {
    std::vector<QList<QByteArray>> captions;
    for (int r = 0; r < JumbleLineCount; ++r) captions.push_back(lineCaptions(r));
    const wordjumble::CheckResult c = wordjumble::CheckRows(captions, Lines.words);
    CorrectLines = c.correctLines;
    for (int r = 0; r < JumbleLineCount; ++r) {
        // Taking the maximum means a later check never unlocks words that an earlier check locked.
        RightCounts[size_t(r)] = std::max(RightCounts[size_t(r)], c.lockedWords[size_t(r)]);
        for (int k = 1; k <= wordCount(r); ++k) {
            Label* w = slot(r, k);
            // Each caption is written back from the list that was checked, before its lock is
            // tested.
            w->setCaption(captions[size_t(r)][k - 1]);
            if (!locked(r, k)) continue;
            w->setEnabled(false);
            w->setBackStyle(1);
            w->setBackColor(JumbleLockedBack);
        }
        layoutLine(r, false);
    }
    const jumblewords::Report rep = jumblewords::CheckReport(CorrectLines, JumbleLineCount);
    ShowOwnMessageBox(this, rep.prompt, rep.title, "Okay", " ", " ", " ", "");
}

void frmTMatchMix::NumberClick(int index) {
    // Numbers respond only in the sound kind, and only for dealt lines.
    if (KindCode != 1003 || index < 0 || index >= JumbleLineCount) return;
    for (Label* n : Label17) n->setForeColor(JumbleNumberRed);
    Label17(index)->setForeColor(JumbleNumberYellow);
    // The hidden player was given AutoStart in Form_Load, so setting the file plays that line's
    // prompt.
    MediaPlayer1->setFileName(Lines.prompts[size_t(index)]);
}
