/*
 * Runs the word-order exercise. The text's words, at most rebuild::MixMaxWords of them, are dealt
 * shuffled into the lower group (Label2). The pupil drags them into the upper group (Label1),
 * where they should stand in text order. Slots are numbered from 1; slot 0 of each group gets no
 * mouse handlers. A drag runs through pressed, moved and released. released turns the label
 * rectangles into a MixReleaseInput, and ResolveMixRelease chooses a target. The drop is applied
 * to a MixBoard read from the captions, and both groups are redrawn by showGroups and flowGroup.
 */
#include "mixgap/frmMixSingle.h"
#include "match/ExercisePictures.h"
#include "mixgap/GapPreparation.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <algorithm>

using basic::CLng;

namespace {
const QColor MixFormColour = RGB(128, 128, 255);
const QColor MixBoxColour = RGB(192, 192, 255);
const QColor MixRightColour = RGB(255, 255, 128);
constexpr int MixSlots = 82; // 80 words, the moment's extra slot, and slot 0
} // namespace

frmMixSingle::frmMixSingle() : ExerciseFrameForm("frmMixSingle") {
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    HelpText = -188;
    Move(0, 0, 12000, 8714);
    setBackColor(MixFormColour);

    const QRectF frames[4] = {{360, 840, 11175, 2535}, {360, 4560, 11175, 2535},
                              {240, 720, 11415, 2775}, {240, 4440, 11415, 2775}};
    // The yellow outer frames 2 and 3 are made before the inner boxes 0 and 1, and are 120 units
    // larger on every side: 240 against 360, and 11415 against 11175.
    for (int i : {2, 3, 0, 1}) {
        auto* s = new Shape(this, "Shape1", i);
        s->Move(frames[i].left(), frames[i].top(), frames[i].width(), frames[i].height());
        s->setBackStyle(1);
        s->setBorderStyle(i < 2 ? 1 : 0);
        s->setBackColor(i < 2 ? MixBoxColour : RGB(255, 255, 0));
        Shape1.add(s);
    }
    Label4 = new Label(this, "Label4");
    Label4->Move(360, 840, 11175, 2535);
    Label4->setBackStyle(0);
    Label3 = new Label(this, "Label3");
    Label3->Move(360, 4560, 11175, 2535);
    Label3->setBackStyle(0);
    Label5 = new Label(this, "Label5");
    Label5->Move(345, 3600, 11175, 240);
    Label5->setBackStyle(0);
    Label5->setForeColor(RGB(255, 255, 255));
    Label5->setFontBold(true);
    Label5->setAlignment(2);

    // Each group gets MixSlots hidden, auto-sized labels, tagged "1" for the upper group and "2"
    // for the lower one.
    for (int group : {1, 2}) {
        ControlArray<Label>& arr = group == 1 ? Label1 : Label2;
        for (int i = 0; i < MixSlots; ++i) {
            auto* l = new Label(this, group == 1 ? "Label1" : "Label2", i);
            l->Move(520, group == 1 ? 1000 : 4700, 600, 375);
            l->setAutoSize(true);
            l->setBackStyle(0);
            l->setBackColor(RGB(255, 255, 255));
            l->setVisible(false);
            l->Tag = group == 1 ? "1" : "2";
            arr.add(l);
            // Slot 0 exists but gets no handlers, so the words sit from slot 1 on.
            if (i == 0) continue;
            l->MouseDown = [this, group, i](int b, int, double, double) { pressed(group, i, b); };
            l->MouseMove = [this, group, i](int b, int, double x, double y) { moved(group, i, b, x, y); };
            l->MouseUp = [this, group, i](int b, int, double, double) { released(group, i, b); };
        }
    }

    buildPlayer(360, 7440);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(7560, 7440, 1095, 615);
    Command2->Click = [this] { Command2_Click(); };
    attachCaptionButton(Command2, 101);
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(9360, 7440, 1095, 615);
    attachRestartButton(Command4);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(10560, 7440, 1095, 615);
    attachReturnButton(Command3);
    buildHelpAndResize({6960, 7560, 6360, 7560, true});
    buildPlacementTimer();
}

// Group 1 is the upper, placed group; any other value gives the lower, dealt group.
Label* frmMixSingle::word(int group, int slot) const { return group == 1 ? Label1(slot) : Label2(slot); }

QList<QByteArray> frmMixSingle::placedWords() const {
    QList<QByteArray> out;
    // The shown captions of slots 1 to PlacedCount hold the current order; drops and Check both
    // read it from here.
    for (int i = 1; i <= PlacedCount; ++i) out << Label1(i)->Caption();
    return out;
}

QList<QByteArray> frmMixSingle::dealtWords() const {
    QList<QByteArray> out;
    for (int i = 1; i <= DealtCount; ++i) out << Label2(i)->Caption();
    return out;
}

void frmMixSingle::Form_Load() {
    FrameLoadStart(207);
    if (!MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }
    // The front offers the exercise for 2 to 80 words; a longer text (words
    // parted at line breaks may make one) keeps its first 80.
    const int n = std::min<int>(MixGapWordCount, int(MixGapWords.size()) - 1);
    QList<QByteArray> textWords;
    for (int i = 1; i <= n; ++i) textWords << MixGapWords[size_t(i)];
    QList<rebuild::WordPair> words;
    // Each played word is paired with its shown form, which has its marks as slashes. After
    // MergeLetterless only the shown forms are kept, and they are what Check compares against.
    for (const QByteArray& played : rebuild::MixPlayedWords(textWords))
        words << rebuild::WordPair{rebuild::MarksAsSlashes(played), played};
    words = rebuild::MergeLetterless(words, gapprep::GuessableLetters(FileCharset()));
    MixWords.clear();
    for (const rebuild::WordPair& w : words) MixWords << w.shown;
    MixWords = MixWords.mid(0, rebuild::MixMaxWords);
    MixWordCount = int(MixWords.size());

    // ShuffledWordOrigins[p] is the MixWords index of the word dealt to position p, so lower slot
    // p+1 shows MixWords[ShuffledWordOrigins[p]].
    ShuffledWordOrigins = rebuild::DealSlots(MixWordCount);
    ShuffledWords.clear();
    for (int p = 0; p < MixWordCount; ++p) ShuffledWords << MixWords[ShuffledWordOrigins[size_t(p)]];

    // One font size, chosen from all the words, serves both boxes and every label; boldness
    // depends on that size.
    MixFontSize = rebuild::MixFontSize(MixWords, FontsMeasure());
    const bool bold = rebuild::MixFontBold(MixFontSize);
    for (Label* l : {Label3, Label4}) {
        l->setFontSize(MixFontSize);
        l->setFontBold(bold);
    }
    // Every slot of both groups, slot 0 included, is emptied and hidden, so a restart shows no
    // word from the last run.
    for (int group : {1, 2})
        for (int i = 0; i < MixSlots; ++i) {
            Label* l = word(group, i);
            l->setFontName(QStringLiteral("Arial"));
            l->setAutoSize(true);
            l->setFontSize(MixFontSize);
            l->setFontBold(bold);
            l->setCaption(QByteArray());
            l->setVisible(false);
        }
    // All words start in the lower group, and the upper group starts empty.
    PlacedCount = 0;
    DealtCount = MixWordCount;
    for (int i = 1; i <= MixWordCount; ++i) {
        Label2(i)->setCaption(ShuffledWords[i - 1]);
        Label2(i)->setVisible(true);
    }
    flowGroup(2);
    flowGroup(1);
    // A teacher's Enter before or after the text adds no line to it.
    Label5->setSkipsOuterBlankLines(true);
    Label5->setCaption(MixInstruction);
    if (HoldsLineBreak(WithoutOuterBlankLines(MixInstruction))) {
        // An instruction of several lines (a field may hold line breaks)
        // takes the room between the frames, as far from the lower one as
        // from the upper, and is made smaller until its lines fit there.
        const double above = Label5->Top() - (Shape1(2)->Top() + Shape1(2)->Height());
        // The height is never reduced. At the design values, above = 3600 - (720 + 2775) = 105, so
        // the height becomes max(240, 4440 - 105 - 3600) = 735.
        Label5->setHeight(std::max(Label5->Height(), Shape1(3)->Top() - above - Label5->Top()));
        const double start = Label5->FontSize();
        // Each layout fits from the starting size times LayoutScale, so a resize fits from that
        // size again instead of shrinking a size that was already reduced.
        FitAtEveryLayout(Label5, [this, start] {
            Label5->setFontSize(FitFontToBox(WithoutOuterBlankLines(Label5->Caption()), Label5->Width(),
                                             Label5->Height(), start * LayoutScale, 1));
        });
    }
    FrameLoadEnd(false);
}

void frmMixSingle::flowGroup(int group) {
    const double s = LayoutScale;
    rebuild::FlowGeometry g;
    g.startLeft = Label4->Left() + 160 * s;
    g.startTop = (group == 1 ? 1000 : 4700) * s;
    // During the load the controls still stand at their design places.
    const double offset = DesignWidth == 0 ? 0.0 : double(LayoutOffsetX);
    g.rightLimit = offset + Label3->Width() + 90 * s;
    // Line step and word gap scale with the font: at size 12 and scale 1, a line is 336 units and
    // a gap is 120.
    g.lineStep = 28.0 * MixFontSize * s;
    g.gap = 10.0 * MixFontSize * s;
    rebuild::FlowState& state = group == 1 ? TextNext : DealtNext;
    state.nextLeft = CLng(g.startLeft);
    state.lineTop = CLng(g.startTop);
    const int count = group == 1 ? PlacedCount : DealtCount;
    for (int i = 1; i <= count; ++i) {
        Label* l = word(group, i);
        // FlowOne takes the shared state and each label's width in turn and gives its place, so
        // the order of the slots decides the order in the flow.
        const QPointF at = rebuild::FlowOne(state, g, l->Width());
        l->Move(at.x(), at.y());
        // The new place is recorded in the Tag.
        l->Tag = SetTagLeftTop(l->Tag, l->Left(), l->Top());
    }
}

void frmMixSingle::showGroups(const rebuild::MixBoard& board) {
    PlacedCount = int(board.placed.size());
    DealtCount = int(board.dealt.size());
    for (int group : {1, 2}) {
        const QList<QByteArray>& words = group == 1 ? board.placed : board.dealt;
        // Slots past the board's word count are emptied and hidden, so a word moved to the other
        // group leaves no copy behind.
        for (int i = 1; i < MixSlots; ++i) {
            Label* l = word(group, i);
            const bool used = i <= words.size();
            l->setCaption(used ? words[i - 1] : QByteArray());
            l->setVisible(used);
        }
        flowGroup(group);
    }
}

void frmMixSingle::OnRelayout() {
    for (int group : {1, 2})
        for (int i = 0; i < MixSlots; ++i) word(group, i)->setAutoSize(true);
    flowGroup(1);
    flowGroup(2);
}

void frmMixSingle::pressed(int group, int slot, int button) {
    Label* l = word(group, slot);
    if (!l || !l->Visible()) return;
    // Any button brings the word to the front; only button 1 starts a drag. The grab point is the
    // label's centre, and the start position is kept so the release can measure how far the word
    // moved.
    l->ZOrder(0);
    if (button != 1) return;
    GrabX = int(CLng(l->Width() / 2));
    GrabY = int(CLng(l->Height() / 2));
    PickLeft = CLng(l->Left());
    PickTop = CLng(l->Top());
    dragging_ = true;
}

void frmMixSingle::moved(int group, int slot, int button, double x, double y) {
    if (!dragging_ || button != 1) return;
    Label* l = word(group, slot);
    // x and y are taken relative to the label, so a move by x - GrabX keeps the label's centre
    // under the pointer.
    l->Move(l->Left() + (x - GrabX), l->Top() + (y - GrabY));
    Refresh();
}

void frmMixSingle::released(int group, int slot, int button) {
    if (button != 1 || !dragging_) return;
    dragging_ = false;
    Label* l = word(group, slot);
    rebuild::MixReleaseInput in;
    in.centre = QPointF(l->Left() + l->Width() / 2, l->Top() + l->Height() / 2);
    in.upperBox = QRectF(Label4->Left(), Label4->Top(), Label4->Width(), Label4->Height());
    in.lowerBox = QRectF(Label3->Left(), Label3->Top(), Label3->Width(), Label3->Height());
    for (int i = 1; i <= PlacedCount; ++i) {
        const Label* w = Label1(i);
        in.placedWords << QRectF(w->Left(), w->Top(), w->Width(), w->Height());
    }
    for (int i = 1; i <= DealtCount; ++i) {
        const Label* w = Label2(i);
        in.dealtWords << QRectF(w->Left(), w->Top(), w->Width(), w->Height());
    }
    in.from = group == 1 ? rebuild::MixGroup::Placed : rebuild::MixGroup::Dealt;
    // Slots are numbered from 1, while the board's indices start at 0.
    in.index = slot - 1;
    in.moved = QPointF(l->Left() - PickLeft, l->Top() - PickTop);
    in.size = QSizeF(l->Width(), l->Height());
    const rebuild::MixTarget target = rebuild::ResolveMixRelease(in);
    // The board is read from the captions as they stand, the drop is applied to it, and both
    // groups are redrawn from the result.
    rebuild::MixBoard board{placedWords(), dealtWords()};
    rebuild::ApplyMixDrop(board, in.from, in.index, target);
    showGroups(board);
    Refresh();
}

// Performs a whole drag without the mouse. The move shifts the label by the distance from its
// centre to (x, y), so the release sees its centre at that point.
void frmMixSingle::dragWordTo(int group, int slot, double x, double y) {
    Label* l = word(group, slot);
    if (!l || !l->Visible()) return;
    pressed(group, slot, 1);
    const double cx = l->Left() + l->Width() / 2, cy = l->Top() + l->Height() / 2;
    moved(group, slot, 1, GrabX + (x - cx), GrabY + (y - cy));
    released(group, slot, 1);
}

int frmMixSingle::Command2_Click() {
    // Only the first j placed words, as counted by LeadingRight against MixWords, are highlighted.
    const int j = rebuild::LeadingRight(placedWords(), MixWords);
    for (int i = 1; i <= j; ++i) {
        Label1(i)->setBackStyle(1);
        Label1(i)->setBackColor(MixRightColour);
    }
    // The highlight lasts until the message box is closed. If the form is destroyed meanwhile, the
    // labels are left alone; j is returned in both cases.
    QPointer<frmMixSingle> self(this);
    ShowOwnMessageBox(this, rebuild::MixCheckMessage(j, MixWordCount), "Quillomat", "Okay", " ", " ", " ", "");
    if (!self) return j;
    for (int i = 1; i <= j; ++i) {
        Label1(i)->setBackStyle(0);
        Label1(i)->setBackColor(RGB(255, 255, 255));
    }
    return j;
}
