/*
 * Builds and runs the picture match exercise form. build() makes MaxPairs picture tiles and text
 * rows and wires their clicks. Form_Load deals the file's pairs, fills the lettered pictures and a
 * separately shuffled text column, and sets up pairing_. Picture and row clicks go to pairing_,
 * and its Selected, Ignored, Wrong or right result decides the highlighting; judged() marks a
 * right pair and updates the counter. PairCount, PairOfPicture, PairOfRow and textWidthAtLoad_ are
 * set in Form_Load and read by every later handler and by OnRelayout, which restacks the bars at
 * the current LayoutScale.
 */
#include "match/frmNewPicOut.h"
#include "match/ClickMatchFrame.h"
#include "match/ClickMatchMarks.h"
#include "match/ExerciseButtons.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

using namespace clickmatch;

namespace {
const QColor NewPicFormColour = RGB(33, 126, 154);
const QColor NewPicBandColour = RGB(43, 165, 200);
const QColor NewPicHighlight = RGB(20, 77, 92);
const QColor NewPicWhite = RGB(255, 255, 255);
const QColor NewPicTextGrey = RGB(64, 64, 64);
// The item bar, the counter Label4, the hide/show images and the bar-end buttons all take this
// top, so they line up in one row.
constexpr double NewPicBarTop = 7680;   // the design top of the button bar
}

frmNewPicOut::frmNewPicOut() : ClickMatchForm(QStringLiteral("frmNewPicOut")) { build(); }

// selectRow, judged and Form_Load all read the highlight through the hidden Label9, so Label9's
// fore colour set in build decides every highlight.
QColor frmNewPicOut::HighlightColour() const { return Label9->ForeColor(); }

void frmNewPicOut::build() {
    setCaption("Picture Match");
    Move(0, 0, 12000, 8714);
    setBackColor(NewPicFormColour);

    Shape6 = MakeBand(this, NewPicBandColour);

    // Tiles are made for all MaxPairs here; Form_Load hides those beyond the dealt count.
    for (int i = 0; i < MaxPairs; ++i) {
        MakePictureTile(this, i, "Label1", Label1, Image1, Label3);
        Label1(i)->setBorderStyle(0);
        Label3(i)->setForeColor(NewPicWhite);
    }
    // Rows sit on a 405-twip pitch with 390-twip bars, leaving a 15-twip gap; row 2 starts at 840
    // + 810 = 1650. The number label spans 6960 to 7560, where the bar begins, and the text is
    // inset 60 twips inside the bar.
    for (int i = 0; i < MaxPairs; ++i) {
        auto* bar = new Shape(this, "Shape1", i);
        bar->Move(7560, 840 + i * 405, 4245, 390);
        bar->setBackStyle(1);
        bar->setBackColor(NewPicWhite);
        bar->setBorderStyle(0);
        Shape1.add(bar);
        auto* num = new Label(this, "Label7", i);
        num->Move(6960, 840 + i * 405, 600, 390);
        num->setCaption(QByteArray::number(i + 1) + " ");
        num->setAlignment(1);
        num->setBackStyle(0);
        num->setFontSize(12);
        num->setFontBold(true);
        num->setForeColor(NewPicWhite);
        Label7.add(num);
        auto* text = new Label(this, "Label2", i);
        text->Move(7620, 840 + i * 405, 4125, 390);
        text->setBackStyle(0);
        text->setForeColor(NewPicTextGrey);
        Label2.add(text);
    }
    // Only element 0 is made here, and Form_Load loads the rest. At 7080 with width 4725 it ends
    // at 11805, the bar's right edge (7560 + 4245).
    auto* cover = new Label(this, "CoverLabel2", 0);
    cover->Move(7080, 840, 4725, 390);
    cover->setBackStyle(0);
    CoverLabel2.add(cover);

    Shape2 = new Shape(this, "Shape2");
    // 10920 + 885 = 11805, the same right edge as the text bars.
    Shape2->Move(10920, 7680, 885, 375);
    Shape2->setVisible(false);
    Label9 = new Label(this, "Label9");
    Label9->Move(240, 8000, 1000, 255);
    Label9->setForeColor(NewPicHighlight);
    Label9->setVisible(false);

    Label8 = new Label(this, "Label8");
    Label8->Move(240, 120, 11415, 420);
    Label8->setBackStyle(0);
    Label8->setForeColor(NewPicWhite);
    Label8->setFontBold(true);
    Label8->setFontSize(12);
    Label8->setWordWrap(true);

    NoOfItemsLabel = MakeItemBar(this, NewPicBarTop, NewPicWhite, cmdless, cmdmore);

    Label4 = new Label(this, "Label4");
    Label4->Move(3360, NewPicBarTop + 15, 4320, 345);
    Label4->setAlignment(1);
    Label4->setBackStyle(0);
    Label4->setFontBold(true);
    Label4->setFontSize(12);
    Label4->setForeColor(NewPicWhite);

    exercisepictures::MakeHideShow(this, 7920, NewPicBarTop, HideStuffImage, ShowStuffImage);
    buildBarEnd(NewPicBarTop, "Command2", "Command1", Command2, Command1);
    setFrontRule(FrontRule::Fixed, "frmPicFront");
    HelpText = -183;
    SteppedLayout = true;

    // A picture's frame, its image and its letter tag all lead to PictureClick; a row's text and
    // its number lead to TextClick. The cover labels are wired in Form_Load.
    HideStuffImage->Click = [this] { HideStuffImage_Click(); };
    ShowStuffImage->Click = [this] { ShowStuffImage_Click(); };
    for (int i = 0; i < MaxPairs; ++i) {
        Image1(i)->Click = [this, i] { PictureClick(i); };
        Label1(i)->Click = [this, i] { PictureClick(i); };
        Label3(i)->Click = [this, i] { PictureClick(i); };
        Label2(i)->Click = [this, i] { TextClick(i); };
        Label7(i)->Click = [this, i] { TextClick(i); };
    }
}

void frmNewPicOut::centreOnBar(Label* label, Shape* bar) {
    // Centres vertically: a 255-high label on a bar at top 840, height 390, gets top 840 + 67.5 =
    // 907.5.
    label->setTop(bar->Top() + (bar->Height() - label->Height()) / 2);
}

void frmNewPicOut::Form_Load() {
    // n is the smaller of ItemsInPlay and ItemCount, kept within 1..MaxPairs; 8 in play with 5
    // items gives 5, and 0 items still gives 1.
    int n = std::clamp(std::min(ItemsInPlay, ItemCount), 1, MaxPairs);
    PairCount = n;
    FrameLoadStart(189);
    basic::Random::randomize();
    PairOfPicture = dealPairs(ItemCount, n);
    // PairCount is set again from what dealPairs returned, so later loops use the count actually
    // dealt.
    PairCount = n = static_cast<int>(PairOfPicture.size());

    // Every frame gets the highlight as its back colour but stays transparent; selecting a picture
    // only switches its BackStyle to 1.
    const QColor hl = HighlightColour();
    for (int i = 0; i < MaxPairs; ++i) {
        Label1(i)->setBackColor(hl);
        Label1(i)->setBackStyle(0);
        Label3(i)->setBackColor(hl);
    }
    // Cover 0 exists from build, so only elements 1..n-1 are loaded here, each routed to the row
    // it covers.
    for (int i = 1; i < n; ++i) {
        Label* c = CoverLabel2.Load(i);
        c->Click = [this, i] { TextClick(i); };
    }
    CoverLabel2(0)->Click = [this] { TextClick(0); };
    for (int i = 0; i < n; ++i) {
        CoverLabel2(i)->setCaption("");
        CoverLabel2(i)->setVisible(true);
        // Bringing the covers to the front lets them take the clicks over their bars and texts.
        CoverLabel2(i)->ZOrder(0);
    }
    Label4->setCaption(LabelText(107) + ": 0");
    ShowAsLabel(Label4);

    // The text column shows the answers in a random order of the pairs in play.
    const std::vector<int> rowOrder = dealPairs(n, n);
    // PairOfRow[j] is PairOfPicture[rowOrder[j]]; with PairOfPicture {4,1,7} and rowOrder {2,0,1},
    // the rows show the answers of pairs 7, 4 and 1.
    PairOfRow.assign(n, 0);
    // Out-of-range indices give an empty text, so a short AnswerItems or PicturePaths list leaves
    // blanks instead of failing.
    auto at = [](TextsRef l, int i) { return i >= 0 && i < int(l.size()) ? l[i] : QByteArray(); };
    std::vector<QByteArray> pictureAnswers(n), rowTexts(n);
    for (int j = 0; j < n; ++j) {
        PairOfRow[j] = PairOfPicture[rowOrder[j]];
        rowTexts[j] = at(AnswerItems, PairOfRow[j]);
    }
    for (int i = 0; i < n; ++i) {
        pictureAnswers[i] = at(AnswerItems, PairOfPicture[i]);
        const QByteArray path = at(PicturePaths, PairOfPicture[i]);
        // A missing path or a file that fails to load leaves the tile with an empty picture.
        if (path.isEmpty() || !Image1(i)->setPictureFile(QString::fromLocal8Bit(path)))
            Image1(i)->setPicture(QPixmap());
        Label2(i)->setCaption(rowTexts[i]);
    }
    // pairing_ gets the answers in picture order and in row order, so the i and j passed to
    // clickPicture and clickRow are positions in these two lists.
    pairing_ = PicTextPairing(pictureAnswers, rowTexts);

    // Pictures in their grid, tags at the frames' corners.
    const std::vector<clickmatch::Box> frames = picFrames(n);
    for (int i = 0; i < n; ++i) {
        const clickmatch::Box& f = frames[i];
        Label1(i)->Move(f.left, f.top, f.width, f.height);
        Label3(i)->Move(f.left, f.top, 330, 330);
        // The tag letters run A, B, C… by picture position; the image sits 120 twips inside its
        // frame on each side.
        Label3(i)->setCaption(QByteArray(1, char(65 + i)));
        Image1(i)->Move(f.left + 120, f.top + 120, f.width - 240, f.height - 240);
    }
    // The text column.
    const std::vector<TextRowPlace> rows = textRows(n);
    // The text widths are recorded at scale 1, so OnRelayout can multiply them by the scale later.
    LayoutScale = 1;
    textWidthAtLoad_.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        const TextRowPlace& r = rows[i];
        Shape1(i)->Move(r.bar.left, r.bar.top, r.bar.width, r.bar.height);
        Shape1(i)->setBackColor(NewPicWhite);
        Shape1(i)->setBorderStyle(0);
        CoverLabel2(i)->Move(r.cover.left, r.cover.top, r.cover.width, r.cover.height);
        Label* num = Label7(i);
        num->Move(r.number.left, r.number.top, r.number.width);
        num->setWordWrap(true);
        num->setAutoSize(true);
        centreOnBar(num, Shape1(i));
        Label* text = Label2(i);
        text->setWordWrap(true);
        text->setAutoSize(true);
        text->setLeft(r.text.left);
        text->setWidth(r.text.width);
        textWidthAtLoad_[i] = r.text.width;
        text->setFontBold(true);
        // The row font starts at textStartFontSize(n) and is fitted to the text width and the bar
        // height.
        text->setFontSize(FitFontToBox(text->Caption(), r.text.width, r.bar.height, textStartFontSize(n), 1));
        centreOnBar(text, Shape1(i));
    }
    Label8->setCaption(MatchInstruction);
    // The instruction is refitted at each layout, starting from 12 points times the scale.
    FitAtEveryLayout(Label8, [this] {
        Label8->setFontSize(FitFontToBox(Label8->Caption(), Label8->Width(), Label8->Height(), 12 * LayoutScale, 1));
    });
    // Unused tiles and rows are hidden; covers beyond n were never loaded.
    for (int i = n; i < MaxPairs; ++i) {
        for (Label* l : {Label1(i), Label2(i), Label7(i), Label3(i)}) l->setVisible(false);
        Image1(i)->setVisible(false);
        Shape1(i)->setVisible(false);
    }

    for (CommandButton* b : {Command1, Command2}) FitButtonCaption(b);
    // The band is stretched to the form's width and sent behind the other controls.
    Shape6->Move(0, Shape6->Top(), Width());
    Shape6->ZOrder(1);
    FrameLoadEnd(true);
}

// --- pairing -----------------------------------------------------------------------------

void frmNewPicOut::selectRow(int j, bool on) {
    Shape1(j)->setBackColor(on ? HighlightColour() : NewPicWhite);
    Label2(j)->setForeColor(on ? NewPicWhite : NewPicTextGrey);
}

void frmNewPicOut::PictureClick(int i) {
    // Out-of-range and already matched pictures ignore clicks.
    if (i < 0 || i >= PairCount || pairing_.pictureMatched(i)) return;
    const PicTextPairing::Result r = pairing_.clickPicture(i);
    if (r.event == PicTextPairing::Event::Selected) {
        // A plain selection moves the frame highlight from the previously selected picture to this
        // one.
        if (r.previous >= 0 && r.previous != i) Label1(r.previous)->setBackStyle(0);
        Label1(i)->setBackStyle(1);
        return;
    }
    if (r.event == PicTextPairing::Event::Ignored) return;
    // Any other event means the click completed a pair, which judged() then resolves.
    Label1(i)->setBackStyle(1);
    judged(r);
}

void frmNewPicOut::TextClick(int j) {
    // Rows with a hidden bar ignore clicks; judged hides a matched row's bar, and
    // HideStuffImage_Click hides all bars.
    if (j < 0 || j >= PairCount || pairing_.rowMatched(j) || !Shape1(j)->Visible()) return;
    const PicTextPairing::Result r = pairing_.clickRow(j);
    if (r.event == PicTextPairing::Event::Selected) {
        if (r.previous >= 0 && r.previous != j) selectRow(r.previous, false);
        selectRow(j, true);
        return;
    }
    if (r.event == PicTextPairing::Event::Ignored) return;
    selectRow(j, true);
    judged(r);
}

void frmNewPicOut::judged(const PicTextPairing::Result& r) {
    const int i = r.picture, j = r.row;
    // A wrong pair clears both highlights, leaving both sides free to pick again.
    if (r.event == PicTextPairing::Event::Wrong) {
        Label1(i)->setBackStyle(0);
        selectRow(j, false);
        return;
    }
    const QColor hl = HighlightColour();
    // The picture is marked with j + 1, the number shown beside the matched row.
    MarkMatchedPicture(Image1(i), Label1(i), Label3(i), j + 1, hl, 12 * LayoutScale);
    Shape1(j)->setVisible(false);
    // The band colour marks the row as matched, and ShowStuffImage_Click uses it to keep the bar
    // hidden.
    Shape1(j)->setBackColor(NewPicBandColour);
    Label7(j)->setForeColor(hl);
    Label2(j)->setForeColor(hl);
    Label4->setCaption(LabelText(107) + ": " + QByteArray::number(pairing_.found()));
    // Once every pair is found, all row numbers and texts turn white.
    if (pairing_.complete()) {
        for (int k = 0; k < PairCount; ++k) {
            Label7(k)->setForeColor(NewPicWhite);
            Label2(k)->setForeColor(NewPicWhite);
        }
    }
}

// --- hiding the texts ------------------------------------------------------------------------

void frmNewPicOut::HideStuffImage_Click() {
    // Hiding removes the texts, numbers, bars and cover labels of the rows in play; the pictures
    // stay.
    HideStuffImage->setVisible(false);
    ShowStuffImage->setVisible(true);
    for (int j = 0; j < PairCount; ++j) {
        Label2(j)->setVisible(false);
        CoverLabel2(j)->setVisible(false);
        Shape1(j)->setVisible(false);
        Label7(j)->setVisible(false);
    }
}

void frmNewPicOut::ShowStuffImage_Click() {
    ShowStuffImage->setVisible(false);
    HideStuffImage->setVisible(true);
    for (int j = 0; j < PairCount; ++j) {
        Label2(j)->setVisible(true);
        CoverLabel2(j)->setVisible(true);
        // Only unmatched bars come back, because matched bars carry the band colour.
        if (Shape1(j)->BackColor() != NewPicBandColour) Shape1(j)->setVisible(true);
        Label7(j)->setVisible(true);
    }
}

// --- relayout ----------------------------------------------------------------------------------

void frmNewPicOut::OnRelayout() {
    const double s = LayoutScale;
    // The gap between bars grows in whole 15-twip steps: Int(s) of 2 gives 30 twips.
    const long step = 15 * basic::Int(s);
    for (int i = 0; i < PairCount; ++i) {
        Shape* bar = Shape1(i);
        // The bar height is cut down to a multiple of 15 twips, so 590 becomes 585.
        bar->setHeight(static_cast<double>(basic::Int(bar->Height() / 15) * 15));
        // Bar 0 keeps its top; each later bar is stacked under the previous one plus the step.
        if (i > 0) bar->setTop(Shape1(i - 1)->Top() + Shape1(i - 1)->Height() + step);
        CoverLabel2(i)->Move(CoverLabel2(i)->Left(), bar->Top(), CoverLabel2(i)->Width(), bar->Height());
        Label* text = Label2(i);
        // The text width is the width recorded at load times the current scale, and its font is
        // refitted from the scaled start size.
        text->setWidth(s * textWidthAtLoad_[size_t(i)]);
        const double start = static_cast<double>(basic::CLng(s * textStartFontSize(PairCount)));
        text->setFontSize(FitFontToBox(text->Caption(), text->Width(), bar->Height(), start, 1));
        centreOnBar(text, bar);
        centreOnBar(Label7(i), bar);
    }
    NoOfItemsLabel->setAutoSize(true);
    Shape6->Move(0, Shape6->Top(), Width());
    Shape6->ZOrder(1);
}
