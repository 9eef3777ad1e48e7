/*
 * Runs the fill-the-gaps exercise over the mix-gap text. Form_Load prepares the gaps and loads a
 * text box for each gap word, plus numbered labels and draggable word-list labels. fitFont then
 * searches for a font size at which the word list and the text fit. DrawGapText flows the text
 * onto a canvas (Picture2) that sits inside a viewport (Picture1) and places each open gap's box
 * over its spot, with a scroll bar when the canvas outgrows the view. Checking, by button or
 * Enter, hides solved boxes, marks rejected ones, draws again and scrolls to the first open gap.
 * Prepared, GapSolved (indexed by word), GapFontSize and PrintEndY are the state these steps
 * share.
 */
#include "mixgap/frmGapOutput.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/TextBox.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

using basic::CLng;
using basic::Trim;

namespace {

const QColor TextColour = RGB(64, 64, 64);
// Also serves as the rejected colour: a rejected answer is written in the box's own background
// colour.
const QColor BoxBack = RGB(255, 236, 227);
// The design left of the word list's panel.
constexpr double ListPanelLeft = 600;

// Measures as the labels and the canvas draw: Arial in the file's charset.
class FontMeasurer : public gapfill::Measurer {
public:
    // Font sizes are in points, and the charset follows the opened file.
    double width(const QByteArray& text, double points) override { return textmetrics::textWidth(text, spec(points)); }
    double height(const QByteArray& text, double points) override { return textmetrics::textHeight(text, spec(points)); }

private:
    static FontSpec spec(double points) {
        FontSpec s;
        s.size = points;
        s.charset = FileCharset();
        return s;
    }
};

// What a framed one-line box takes beyond the printed size of its text:
// its frame, the edit's own margins (2 pixels a side across, 1 above and
// below) and, across, the caret. A box only as wide as the text would scroll
// its last letters out of sight, one only as high as the line would cut the
// letters' tails.
struct GapBoxRoom {
    double width = 0, height = 0;
};
// Returns zero room when there is no box or no line edit. The style's content rect for a 1000 by
// 100 frame gives the frame's share. Example: a content rect of 996 by 96 with no text margins
// gives 4 + 4 + 1 = 9 pixels across and 4 + 2 = 6 down, converted to twips.
GapBoxRoom gapBoxRoom(const TextBox* box) {
    QLineEdit* e = box ? box->lineEdit() : nullptr;
    if (!e) return {};
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = QRect(0, 0, 1000, 100);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect inner = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins text = e->textMargins();
    const int across = (opt.rect.width() - inner.width()) + text.left() + text.right() + 2 * 2 + 1;
    const int down = (opt.rect.height() - inner.height()) + text.top() + text.bottom() + 2 * 1;
    return {pxToTwips(across), pxToTwips(down)};
}

} // namespace

frmGapOutput::frmGapOutput() : ExerciseFrameForm("frmGapOutput") {
    // Fixes the front page this exercise belongs to.
    setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    HelpText = -193;
    KeyPreview = true;
    setBackColor(RGB(220, 58, 12));
    Move(0, 0, 12000, 8714);

    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(0, 600, 12000, 6735);
    Shape2->setBackStyle(1);
    Shape2->setBorderStyle(0);
    Shape2->setBackColor(RGB(240, 90, 47));
    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(ListPanelLeft, 5520, 10695, 1575);
    Shape1->setBackStyle(1);
    Shape1->setBorderStyle(0);
    Shape1->setBackColor(RGB(255, 255, 255));
    Label1 = new Label(this, "Label1");
    Label1->Move(120, 720, 735, 495);
    Label1->setBackStyle(1);
    Label1->setBackColor(RGB(128, 175, 29));
    Label1->setVisible(false);
    Label3 = new Label(this, "Label3");
    Label3->Move(600, 240, 10695, 240);
    Label3->setBackStyle(0);
    Label3->setForeColor(RGB(255, 255, 255));
    Label3->setFontBold(true);
    Label3->setFontSize(9.75);

    // Picture2 is the canvas, held inside the Picture1 viewport; it grows taller than the view,
    // and scrolling moves its top.
    Picture1 = new PictureBox(this, "Picture1");
    Picture1->Move(600, 840, 10695, 4455);
    Picture1->setBackColor(RGB(255, 255, 255));
    Picture1->setBorderStyle(0);
    Picture2 = new PictureBox(this, "Picture2");
    Picture2->setContainer(Picture1);
    Picture2->Move(240, 0, 10155, 4455);
    Picture2->setBackColor(RGB(255, 255, 255));
    Picture2->setForeColor(TextColour);
    Picture2->setBorderStyle(0);
    Picture2->setFontSize(16);
    VScroll1 = new VScrollBar(this, "VScroll1");
    VScroll1->Move(11040, 840, 255, 4455);
    VScroll1->setVisible(false);
    VScroll1->TabStop = false;
    VScroll1->Change = [this] { VScroll1_Change(); };
    VScroll1->Scroll = [this] { VScroll1_Change(); };

    // Index 0 of each control array is a hidden template that Load(n) copies; box 0 is also the
    // box whose frame gapBoxRoom measures.
    TextBox* box = new TextBox(this, "pbText1", 0);
    box->setContainer(Picture2);
    box->Move(0, 0, 1200, 360);
    box->setBackColor(BoxBack);
    box->setForeColor(TextColour);
    box->setBorderStyle(1);
    box->setVisible(false);
    pbText1.add(box);
    Label* number = new Label(this, "gapnolabel", 0);
    number->setContainer(Picture2);
    number->setBackStyle(0);
    number->setAutoSize(true);
    number->setForeColor(RGB(120, 120, 120));
    number->setVisible(false);
    gapnolabel.add(number);
    cmdDelete = new CommandButton(this, "cmdDelete");
    cmdDelete->setContainer(Picture2);
    cmdDelete->Move(0, 0, 255, 255);
    cmdDelete->setCaption("X");
    cmdDelete->setFontBold(true);
    cmdDelete->setVisible(false);
    cmdDelete->TabStop = false;
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    // Hides the delete button one second after BoxMouseMove shows it; each move over a rejected
    // box starts the count again.
    DeleteTimer = new Timer(this, "DeleteTimer");
    DeleteTimer->setInterval(1000);
    DeleteTimer->setEnabled(false);
    DeleteTimer->TimerEvent = [this] {
        cmdDelete->setVisible(false);
        DeleteTimer->setEnabled(false);
    };

    Label* word = new Label(this, "pbLabel2", 0);
    word->Move(120, 7440, 1000, 300);
    word->setBackStyle(0);
    word->setBackColor(RGB(255, 255, 192));
    word->setForeColor(RGB(30, 30, 120));
    word->setFontBold(true);
    word->setVisible(false);
    pbLabel2.add(word);

    buildPlayer(600, 7440);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(5040, 7440, 1215, 375);
    Command2->Click = [this] { Command2_Click(); };
    attachCaptionButton(Command2, 101);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(6360, 7440, 1335, 375);
    attachAccentsButton(Command1);
    buildHelpAndResize({9600, 7440, 9120, 7440, true, FrontResizePicture});
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(7800, 7440, 1215, 375);
    attachRestartButton(Command4);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(10080, 7440, 1215, 375);
    attachReturnButton(Command3);
    blankbutton = new CommandButton(this, "blankbutton");
    // Sits off the form, as a place to put focus away from the scroll bar and the boxes.
    blankbutton->Move(-600, -600, 15, 15);
    attachBlankButton(blankbutton);
    buildPlacementTimer();
}

QColor frmGapOutput::RejectedColour() const { return BoxBack; }

// Rejection is known only by colour, and each box's Change handler restores the normal ink, so any
// edit clears the rejection.
bool frmGapOutput::isRejected(int word) const {
    const TextBox* b = pbText1(word);
    return b && b->ForeColor() == RejectedColour();
}

void frmGapOutput::Form_Load() {
    FrameLoadStart(229);
    // Visibility follows the sound name, while the player loads the sound path.
    if (!MixGapSoundName.isEmpty()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(MixGapSoundPath);
    } else {
        MediaPlayer1->setVisible(false);
    }
    WrongAttempts = 0;

    Prepared = gapprep::PrepareGapText(MixGapWords, MixGapWordCount, GapTexts, GapPositions, FileCharset());
    // A text with no gaps declines the activity before any control is loaded.
    if (!Prepared.hasGaps()) {
        DeclineActivity();
        return;
    }
    // One more entry than there are words, so any word index up to wordCount can be used directly.
    GapSolved = QList<bool>(Prepared.wordCount() + 1, false);
    for (int n = 1; n <= gapCount(); ++n) gapnolabel.Load(n);
    for (const gapprep::PreparedGap& g : Prepared.gaps) {
        // Boxes are loaded under their word index, while number and word-list labels are loaded as
        // 1 to gapCount.
        TextBox* b = pbText1.Load(g.word);
        b->setEnabled(true);
        const int w = g.word;
        // The handlers capture the word index and look the box up again when they run.
        b->Change = [this, w] {
            if (TextBox* t = pbText1(w)) t->setForeColor(TextColour);
        };
        b->DragDrop = [this, w](Control* source, double, double) { DropWord(w, source); };
        b->MouseMove = [this, w](int, int, double, double) { BoxMouseMove(w); };
    }
    for (int i = 1; i <= gapCount(); ++i) {
        Label* l = pbLabel2.Load(i);
        l->setEnabled(true);
        l->ZOrder(0);
        l->MouseDown = [l](int button, int, double, double) {
            // Only the left button starts a drag, which a box's DragDrop passes to DropWord.
            if (button == 1) l->Drag(1);
        };
    }
    for (const gapprep::PreparedGap& g : Prepared.gaps)
        pbText1(g.word)->setAlignment(gapfill::GapBoxAlignment(Prepared.textBefore.value(g.word),
                                                               Prepared.textAfter.value(g.word), FileCharset()));
    ApplyFormFont(this);
    Label3->setCaption(GapInstruction);
    // Lines of a field are made smaller until they stand above the band.
    FitLinesAtEveryLayout(Label3, Shape2->Top());
    fitFont();
    pbText1(0)->setVisible(false);
    FrameLoadEnd(false);
}

void frmGapOutput::fitFont() {
    FontMeasurer m;
    // The search starts at 16 points each time.
    GapFontSize = 16;
    int shrinks = 0;
    const double limitY = Shape2->Top() + Shape2->Height() - 240;
    // Each step moves the size by one point within 6 to 24; the guard only
    // stops a flip between two sizes that both fail a test.
    for (int round = 0; round < 60; ++round) {
        Picture2->setFontSize(GapFontSize);
        // Every round resets the labels and reshuffles the answers, so a shrink starts the list
        // over.
        for (Label* l : pbLabel2.members()) {
            l->setBackStyle(0);
            l->setVisible(false);
        }
        for (int i = 1; i <= gapCount(); ++i) pbLabel2(i)->setFontSize(GapFontSize);
        WordListOrder = gapfill::ShuffledAnswers(Prepared);
        if (GapWordListShown == 1) {
            QList<double> widths;
            double labelHeight = 0;
            for (int i = 1; i <= gapCount(); ++i) {
                Label* l = pbLabel2(i);
                l->setAutoSize(true);
                l->setCaption(WordListOrder[i - 1]);
                l->setVisible(true);
                holdToWordList(l);
                widths << l->Width();
                labelHeight = l->Height();
            }
            const gapfill::WordListPlaces p =
                gapfill::PlaceWordList(widths, labelHeight, m.height("X", GapFontSize), limitY);
            for (int i = 1; i <= gapCount(); ++i) pbLabel2(i)->Move(p.lefts[i - 1], p.tops[i - 1]);
            // A list whose top comes above 5000 costs a point, up to 20 times, before the list is
            // placed. The panel then runs from the list's top down to limitY, and the viewport
            // ends 240 above the list.
            if (p.listTop < 5000 && shrinks < 20) {
                ++shrinks;
                GapFontSize -= 1;
                continue;
            }
            Shape1->setVisible(true);
            Shape1->Move(Shape1->Left(), p.listTop, Shape1->Width(), limitY - p.listTop);
            Picture1->setHeight(p.listTop - 240 - Picture1->Top());
        } else {
            Shape1->setVisible(false);
            Picture1->setHeight(limitY - Picture1->Top());
        }
        Picture2->setHeight(Picture1->Height());
        VScroll1->setHeight(Picture1->Height());
        LongestGapText = gapfill::LongestGapText(Prepared, GapFontSize, m);
        const double sw = Screen::Width(), sh = Screen::Height() - 390;
        // Fits the form's aspect ratio to the screen. Example: a screen with sh/sw of 0.55 against
        // a form ratio of 0.73 is the wider of the two, so the scale comes from the heights.
        FullScreenScale = sh / sw > ScaleHeight() / ScaleWidth() ? sw / ScaleWidth() : sh / ScaleHeight();
        DrawGapText();
        // Text running more than 24000 below the view at full-screen scale costs a point, down to
        // a floor of 6 points.
        if ((Picture2->Height() - Picture1->Height()) * FullScreenScale > 24000 && GapFontSize > 6) {
            GapFontSize -= 1;
            continue;
        }
        // Text ending above three quarters of the view gains a point, up to 24; a size that passes
        // both tests ends the search.
        if (0.75 * Picture1->Height() > PrintEndY && GapFontSize < 24) {
            GapFontSize += 1;
            continue;
        }
        break;
    }
}

void frmGapOutput::DrawGapText() {
    FontMeasurer m;
    gapfill::FlowInput in;
    in.text = &Prepared;
    in.solved = GapSolved;
    in.longestGapText = LongestGapText;
    const GapBoxRoom room = gapBoxRoom(pbText1(0));
    in.boxRoom = room.width;
    in.boxHeightRoom = room.height;
    in.fontSize = GapFontSize;
    in.scale = LayoutScale;
    in.canvasWidth = Picture2->Width();
    in.canvasHeight = Picture1->Height();
    in.fullScreenScale = FullScreenScale;
    // The flow may change the font size, and its result is stored back, so later draws start from
    // the size actually used.
    const gapfill::FlowResult r = gapfill::FlowGapText(in, m);
    GapFontSize = r.fontSize;
    const double points = LayoutScale * GapFontSize;
    Picture2->setHeight(r.canvasHeight);
    Picture2->Cls();
    Picture2->setFontSize(points);
    // Every box and number is hidden first, so only the items this flow returns show; solved gaps
    // come back only as printed text.
    for (const gapprep::PreparedGap& g : Prepared.gaps) pbText1(g.word)->setVisible(false);
    for (int n = 1; n <= gapCount(); ++n) gapnolabel(n)->setVisible(false);
    for (const gapfill::FlowItem& it : r.items) {
        switch (it.kind) {
        case gapfill::FlowItem::Text:
            Picture2->CurrentX = it.x;
            Picture2->CurrentY = it.y;
            // Solved words take the hidden Label1's back colour.
            Picture2->setForeColor(it.solvedColour ? Label1->BackColor() : TextColour);
            Picture2->Print(it.text, false);
            break;
        case gapfill::FlowItem::Number: {
            Label* l = gapnolabel(it.number);
            if (!l) break;
            l->setFontSize(gapfill::NumberFontSize(points));
            l->setCaption(it.text);
            l->Move(it.x, it.y);
            l->setVisible(true);
            break;
        }
        case gapfill::FlowItem::Box: {
            TextBox* b = pbText1(it.word);
            if (!b) break;
            b->setFontSize(points);
            b->Move(it.x, it.y, it.width, it.height);
            b->setVisible(true);
            break;
        }
        }
    }
    Picture2->setForeColor(TextColour);
    // fitFont compares this end against the view's height.
    PrintEndY = r.endY;
    if (r.grew) SetupGapScrollBar();
}

void frmGapOutput::SetupGapScrollBar() {
    // The scroll values are half heights. VScroll1_Change turns value v into the canvas top
    // Picture1.Height - 2v, so the minimum puts the top at 0 and the maximum lines the canvas
    // bottom up with the view's bottom. Example: view 4400 and canvas 9000 give 2200 to 4500, a
    // large step of 460 and a top of -4600 at the end.
    const int maximum = static_cast<int>(CLng(Picture2->Height() / 2));
    const int minimum = static_cast<int>(CLng(Picture1->Height() / 2));
    VScroll1->setMin(minimum);
    VScroll1->setMax(maximum);
    VScroll1->setSmallChange(static_cast<int>(CLng(120 * LayoutScale)));
    VScroll1->setLargeChange(qMax(1, static_cast<int>(CLng((maximum - minimum) / 5.0))));
    VScroll1->setVisible(true);
}

void frmGapOutput::VScroll1_Change() {
    Picture2->setTop(Picture1->Height() - 2.0 * VScroll1->Value());
    // Focus moves off the scroll bar to the hidden button while the form is shown.
    if (Visible()) blankbutton->SetFocus();
}

double frmGapOutput::wordListRoom() const {
    // A row starts as far inside the panel's left edge as it may end
    // inside its right one.
    return Shape1->Width() - 2 * (gapfill::WordListRowLeft - ListPanelLeft) * LayoutScale;
}

void frmGapOutput::holdToWordList(Label* label) {
    // At its own size (the list's font is the form's fitting): a word too
    // long for a row is cut where it is drawn and keeps its caption whole.
    ShrinkLabelToWidth(label, label->Caption(), wordListRoom(), 1, label->FontSize());
}

void frmGapOutput::OnRelayout() {
    // The word-list labels keep their hold to the panel: it scales with the
    // form's layout, as the panel does.
    Picture2->Cls();
    // The canvas font is the fitted size times the current layout scale.
    Picture2->setFontSize(GapFontSize * LayoutScale);
    DrawGapText();
    if (Picture2->Height() > Picture1->Height()) {
        SetupGapScrollBar();
        // A new size starts the view at the top of the text again.
        VScroll1->setValue(VScroll1->Min());
        VScroll1_Change();
    } else {
        VScroll1->setValue(VScroll1->Min());
        VScroll1->setVisible(false);
        Picture2->setTop(0);
    }
    Picture2->setLeft(240 * LayoutScale);
    // The band is stretched across the full form width and sent behind everything else.
    Shape2->setLeft(0);
    Shape2->setWidth(Width());
    Shape2->ZOrder(1);
    MediaPlayer1->setTop(Command4->Top());
    VScroll1->setLeft(Picture1->Left() + Picture1->Width() - VScroll1->Width());
}

void frmGapOutput::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    if (keyCode == 13) {
        keyCode = 0;
        // Enter while the score of a check is still on screen starts no second check.
        if (!checking_) Command2_Click();
    }
}

void frmGapOutput::Form_KeyPress(int& keyAscii) {
    // Enter has done its work in KeyDown; passed on, the boxes' containers
    // would see it again and check a second time.
    if (keyAscii == 13) keyAscii = 0;
}

gapfill::CheckResult frmGapOutput::Command2_Click() {
    // checking_ stays set until the score box is closed, which makes KeyDown ignore Enter in the
    // meantime.
    checking_ = true;
    setMousePointer(11);
    QList<gapfill::BoxState> boxes;
    // The box states are built in Prepared.gaps order, so boxes[i] below matches gaps[i].
    for (const gapprep::PreparedGap& g : Prepared.gaps) {
        gapfill::BoxState b;
        b.solved = GapSolved.value(g.word);
        b.text = pbText1(g.word)->Text();
        boxes << b;
    }
    const gapfill::CheckResult r = gapfill::CheckGaps(Prepared, boxes, WrongAttempts, LowerCaseText);
    for (int i = 0; i < gapCount(); ++i) {
        const int w = Prepared.gaps[i].word;
        TextBox* box = pbText1(w);
        if (boxes[i].solved) {
            box->setVisible(false);
            GapSolved[w] = true;
        } else if (boxes[i].rejected && box->Visible()) {
            box->setForeColor(RejectedColour());
        }
    }
    // Drawing again prints newly solved gaps as text and closes up their boxes before the view
    // scrolls.
    DrawGapText();
    scrollToFirstOpenGap();
    setMousePointer(0);
    const QByteArray percent = QByteArray::number(r.percent);
    // The message has three cases: no right answers, all right (with a percentage), or some right.
    if (r.right == 0) {
        ShowOwnMessageBox(this, LabelText(118) + " = 0%", "Quillomat", "Okay", " ", " ", " ", "");
    } else if (r.right == gapCount()) {
        ShowOwnMessageBox(this, LabelText(144) + "\r\r" + LabelText(176) + percent + "%", LabelText(140), "Okay",
                          " ", " ", " ", "");
    } else {
        ShowOwnMessageBox(this, LabelText(118) + " = " + percent + "%", "Quillomat", "Okay", " ", " ", " ", "");
    }
    checking_ = false;
    return r;
}

void frmGapOutput::scrollToFirstOpenGap() {
    TextBox* first = nullptr;
    for (const gapprep::PreparedGap& g : Prepared.gaps) {
        TextBox* b = pbText1(g.word);
        // The first gap in text order whose box is still showing counts as open; with every gap
        // solved, neither scroll nor focus changes.
        if (b->Visible()) {
            first = b;
            break;
        }
    }
    if (!first) return;
    if (VScroll1->Visible()) {
        const gapfill::ScrollTo s = gapfill::ScrollToBox(first->Top(), first->Height(), Picture2->Top(),
                                                         Picture1->Height(), VScroll1->Value(), VScroll1->Max(),
                                                         LayoutScale);
        if (s.value != VScroll1->Value()) VScroll1->setValue(s.value);
    }
    if (Visible()) first->SetFocus();
}

void frmGapOutput::DropWord(int word, Control* source) {
    TextBox* box = pbText1(word);
    auto* label = dynamic_cast<Label*>(source);
    // Only a word-list label can be dropped onto a box.
    if (!box || !label || label->Name != "pbLabel2") return;
    // A box holding anything, a hidden rejected answer too, refuses the word.
    if (!box->Text().isEmpty()) return;
    box->setText(label->Caption());
    // Focus goes to the Check button, so Enter checks right after a drop.
    if (Visible()) Command2->SetFocus();
}

void frmGapOutput::BoxMouseMove(int word) {
    if (!isRejected(word)) return;
    const TextBox* box = pbText1(word);
    cmdDelete->Move(box->Left(), box->Top());
    // DeleteTarget remembers the box for cmdDelete_Click, since the one button serves every box.
    DeleteTarget = word;
    cmdDelete->setVisible(true);
    cmdDelete->ZOrder(0);
    DeleteTimer->setEnabled(true);
}

void frmGapOutput::cmdDelete_Click() {
    if (TextBox* box = pbText1(DeleteTarget)) {
        // Emptying the box and restoring its ink makes it take a dropped word again.
        box->setText(QByteArray());
        box->setForeColor(TextColour);
    }
    cmdDelete->setVisible(false);
}
