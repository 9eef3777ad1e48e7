/*
 * Builds and runs the worksheet form for mix-and-gap files. The constructor lays out a grid of
 * sample pictures with frames and highlights, a ruled list of kind rows, the header, Print and
 * Return, and a timer. Form_Load fills the texts, greys every kind that KindDisabled rejects for
 * the loaded file's counts, and fits the rows. Pressing a sample chooses its kind and starts a
 * half-second timer; if the sample is still held when the timer fires, it is shown enlarged, and
 * releasing it puts it back in its design box. Printing passes through PrepareRun before the print
 * dialog and PrintRun after it: both apply the 1 in 3 and section-sheet refusals, and PrintRun
 * then hands each kind to its own print routine through RunPrintJob, reading the section_ that
 * PrepareRun filled.
 */
#include "worksheets/frmMagWS.h"
#include "match/FrontPage.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/TextMetrics.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "worksheets/MagGapFillSheet.h"
#include "worksheets/MagOneInThreeSheet.h"
#include "platform/FakePrinter.h"
#include "worksheets/MagSheets.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SheetFields.h"
#include <QPointer>

// Registers the picture resource bundle so the ":/magws/..." paths resolve; the constructor calls
// it before it adds any sample.
static void initMagWorksheetPictures() { Q_INIT_RESOURCE(MagWorksheetPictures); }

namespace {

// One sample name per kind, in kind order; each one becomes ":/magws/magsample_<name>.svg".
const char* const MagSampleNames[magsheets::KindCount] = {
    "tile3", "tile4", "tile5", "gapfill", "onein3", "space", "anagrams",
    "findit", "multigaps", "writegaps", "promptgaps", "longgaps", "comprehension"};
// The sample grid has four columns and four rows: kind i sits at column i % 4 and row i / 4, so
// kind 5 is at left 7200, top 2040.
const double MagSampleLefts[4] = {5640, 7200, 8760, 10320};
const double MagSampleTops[4] = {120, 2040, 3960, 5880};

// The pages of a sheet that may refuse itself on the printer (measured
// there unlike the check before the job): the reason is kept for the form.
std::function<void()> refusing(QByteArray& reason, std::function<void()> pages) {
    // The reason is captured by reference, so the caller's QByteArray must outlive the returned
    // function; PrintRun keeps it in scope while RunPrintJob runs the pages.
    return [&reason, pages = std::move(pages)] {
        try {
            pages();
        } catch (const SheetRefusal& r) {
            // An empty reason is replaced, so the caller's isEmpty test still sees that a refusal
            // happened.
            reason = r.reason.isEmpty() ? QByteArray("refused") : r.reason;
            // Rethrown so the refusal still reaches RunPrintJob; only the reason is kept here.
            throw;
        }
    };
}

} // namespace

frmMagWS::frmMagWS() : WorksheetFrame(QStringLiteral("frmMagWS"), "frmExampPupStart", magsheets::KindCount) {
    initMagWorksheetPictures();
    PlainCloseBox = false;
    for (int i = 0; i < magsheets::KindCount; ++i)
        addHighlight(i, {MagSampleLefts[i % 4] - 60, MagSampleTops[i / 4] - 60, 1575, 1935});
    for (int i = 0; i < magsheets::KindCount; ++i) {
        const TwipBox box{MagSampleLefts[i % 4], MagSampleTops[i / 4], 1455, 1815};
        Image* img = addSample(
            i, box, QStringLiteral(":/magws/magsample_%1.svg").arg(QLatin1String(MagSampleNames[i])), false);
        // Press and release reach SampleDown and SampleUp with the kind index, which drive the
        // enlarged preview.
        img->MouseDown = [this, i](int, int, double, double) { SampleDown(i); };
        img->MouseUp = [this, i](int, int, double, double) { SampleUp(i); };
        addSampleFrame(this, Shape1, QStringLiteral("Shape1"), i, box);
    }
    Line4 = new ::Line(this, QStringLiteral("Line4"));
    Line4->setEnds(120, 120, 120, 7920);
    Line1 = new ::Line(this, QStringLiteral("Line1"));
    Line1->setEnds(5400, 120, 5400, 7920);
    // KindCount + 1 rules bound KindCount rows of 600 twips; with 13 kinds the last rule lies at
    // 120 + 600 * 13 = 7920, where the two upright lines end.
    for (int r = 0; r <= magsheets::KindCount; ++r) {
        auto* l = new ::Line(this, QStringLiteral("Line2"), r);
        l->setEnds(120, 120 + 600 * r, 5400, 120 + 600 * r);
        l->setBorderColor(RGB(160, 160, 160));
        Line2.add(l);
    }
    for (int i = 0; i < magsheets::KindCount; ++i)
        addKindRow(i, {240, 240 + 600.0 * i, 1695, 375},
                   {2040, 240 + 600.0 * i, i == 8 ? 3375.0 : 3495.0, i == 3 ? 255.0 : 495.0}, {9, false});
    addFirstCaptionLabel({480, 300, 1455, 255}, 9.75);
    addHeader({7320, 7080, 2100, 210}, {7320, 7320, 4455, 375});
    addPrintButton({9960, 6000, 1815, 495}, {true, 0});
    addReturnButton({9960, 6600, 1815, 375}, {false, 0});
    addResizePicture({9480, 6600, 375, 375});
    addPlacementTimer();
    // Timer2 stays off until a sample is pressed; after 500 ms it shows the enlarged sample.
    Timer2 = new Timer(this, QStringLiteral("Timer2"));
    Timer2->setInterval(500);
    Timer2->setEnabled(false);
    Timer2->TimerEvent = [this] { ShowEnlargedSample(); };
}

void frmMagWS::Form_Load() {
    using namespace magsheets;
    // 1.
    for (int i = 1; i < KindCount; ++i) Option1Label.Load(i)->setVisible(true);
    // The design box of each picture is recorded so SampleUp can put an enlarged sample back at
    // the current scale.
    for (int i = 0; i < KindCount; ++i) {
        SampleDesignBox[i][0] = Image1(i)->Left();
        SampleDesignBox[i][1] = Image1(i)->Top();
        SampleDesignBox[i][2] = Image1(i)->Width();
        SampleDesignBox[i][3] = Image1(i)->Height();
    }
    // 2.
    setCaption(UI(320));
    setKindTexts([](int i) { return KindTextIds{KindTexts(i).caption, KindTexts(i).description}; });
    setHeaderCaption();
    // 3.
    loadHeaderBox();
    // 4. - 5.
    ChosenSheetKind = -1;
    // These counts from the loaded file decide in KindDisabled which kinds can be made; a kind it
    // rejects is greyed.
    MagFacts facts;
    facts.words = MixGapWordCount;
    facts.gapCount = GapCount;
    facts.usableFindPairs = UsableFindPairs(MixGapFindQuestions, MixGapFindAnswers);
    facts.multiGaps = MultiGapCount;
    facts.writeGaps = AltGapCount;
    facts.promptGaps = PromptGapCount;
    facts.longGaps = LongGapCount;
    facts.comprehension = RCompCount;
    for (int i = 0; i < KindCount; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
        Image1(i)->setToolTipText(UI(246));
        if (KindDisabled(i, facts)) greyKind(i, true);
    }
    // 6.
    ApplyFormFont(this);
    overlayCaptionLabels(true);
    // 7. - 8.
    LayoutScale = 1;
    fitRows();
    fitCaptionLabels(0.85, false, true);
    // 9.
    for (int i = 0; i < KindCount; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    // 10.
    FrameLoadEnd(false);
}

// Each description gets a font fitted to a 3350 x 540 box, a fixed width of 3290, and a height
// that follows its text. Option and description are then centred in row i's 600-twip band, which
// starts at 600 * i + 120. At scale 1, row 2 starts at 1320, so a 375-high label sits at 1320 +
// 112.5.
void frmMagWS::fitRows() {
    const double s = LayoutScale;
    for (int i = 0; i < magsheets::KindCount; ++i) {
        Label* d = Label1(i);
        d->setFontSize(FitFontToBox(d->Caption(), 3350 * s, 540 * s, 9 * s, 0));
        d->setAutoSize(false);
        d->setWordWrap(true);
        d->setWidth(3290 * s);
        d->setAutoSize(true);
        OptionButton* o = Option1(i);
        o->setTop((600 * i + 120) * s + (600 * s - o->Height()) / 2);
        d->setTop((600 * i + 120) * s + (600 * s - d->Height()) / 2);
    }
}

void frmMagWS::OnRelayout() {
    fitCaptionLabels(0.85, false, true);
    fitRows();
    headerlabel->setAutoSize(true);
}

// A greyed picture ignores the press. The kind is chosen at once; the enlargement waits for the
// timer.
void frmMagWS::SampleDown(int i) {
    if (!Image1(i)->Enabled()) return;
    Timer2->setEnabled(true);
    SampleHeld = true;
    ChooseSheetKind(i);
    Option1(i)->setValue(true);
}

void frmMagWS::ShowEnlargedSample() {
    // The timer is switched off, so it fires once per press. Nothing is shown if the sample was
    // released first or no kind is chosen.
    Timer2->setEnabled(false);
    if (!SampleHeld || ChosenSheetKind < 0) return;
    const int i = ChosenSheetKind;
    const double s = LayoutScale, x0 = LayoutOffsetX;
    for (Label* l : Label4.members()) l->setVisible(false);
    // The pressed picture is moved while shown: hidden, it would lose the
    // press and never hear the button's release.
    Shape1(i)->setVisible(false);
    // The left edge is capped at the third column, so a fourth-column sample at 10320 enlarges
    // from 8760 and its 3000-wide picture ends at 11760. Tops are capped at 1680, so the 4200-high
    // picture ends by 5880; Comprehension uses a fixed 2760 instead.
    const double left = x0 + s * qMin(SampleDesignBox[i][0], 8760.0);
    const double top = s * (i == magsheets::Comprehension ? 2760.0 : qMin(SampleDesignBox[i][1], 1680.0));
    Image1(i)->Move(left, top, 3000 * s, 4200 * s);
    Shape1(i)->Move(left, top, 3000 * s, 4200 * s);
    Label4(i)->Move(left - 60 * s, top - 60 * s, 3120 * s, 4320 * s);
    // Raised in this order, the frame lies over the picture and the picture over the highlight.
    Label4(i)->ZOrder(0);
    Image1(i)->ZOrder(0);
    Shape1(i)->ZOrder(0);
    Image1(i)->setVisible(true);
    Shape1(i)->setVisible(true);
    Label4(i)->setVisible(true);
}

// The design box is scaled back and offset; the highlight stays only if this sample is the chosen
// kind.
void frmMagWS::SampleUp(int i) {
    SampleHeld = false;
    Timer2->setEnabled(false);
    const double s = LayoutScale, x0 = LayoutOffsetX;
    const double left = x0 + s * SampleDesignBox[i][0], top = s * SampleDesignBox[i][1];
    const double w = s * SampleDesignBox[i][2], h = s * SampleDesignBox[i][3];
    Label4(i)->setVisible(false);
    Image1(i)->setVisible(false);
    Shape1(i)->setVisible(false);
    Image1(i)->Move(left, top, w, h);
    Shape1(i)->Move(left, top, w, h);
    Label4(i)->Move(left - 60 * s, top - 60 * s, w + 120 * s, h + 120 * s);
    Image1(i)->setVisible(true);
    Shape1(i)->setVisible(true);
    Label4(i)->setVisible(ChosenSheetKind == i);
}

QByteArray frmMagWS::InstructionFor(int kind) const {
    using namespace magsheets;
    // A kind's own instruction field wins; when it is empty, the numbered UI text is used.
    auto own = [](const QByteArray& field, int fallback) {
        const QByteArray text = SheetField(field);
        return text.isEmpty() ? UI(fallback) : text;
    };
    switch (kind) {
    case GapFill: {
        QByteArray text;
        // A nonzero result is the number of a UI text to use; zero means the instruction was
        // written into text.
        const int n = GapFillInstructionText(SheetField(GapInstruction), LabelText(248), GapWordListShown, &text);
        return n ? UI(n) : text;
    }
    case FindIt: {
        const QByteArray text = SheetField(MixGapFindInstruction);
        return text.isEmpty() ? UI(1) : " - " + text;
    }
    case MultiGaps: return own(MultiGapInstruction, 963);
    case WriteGaps: return own(AltGapInstruction, 964);
    case PromptGaps: return own(PromptGapInstruction, 965);
    case LongGaps: return own(LongGapInstruction, 966);
    case Comprehension: return own(RCompInstruction, 967);
    default: return UI(KindTexts(kind).instruction);
    }
}

// The 1 in 3 cut is measured with a probe printer. The override in force before is saved and set
// back after the probe's scope ends. An empty list of parts counts as a refusal.
bool frmMagWS::oneInThreeRepeats() const {
    // The cut made on a measuring printer: no job starts for a refused text.
    bool same = false;
    PrintSurface* previous = printing::PrinterOverride();
    {
        FakePrinter probe(true);
        PrinterSetUp();
        PrintPageFrame(1, QByteArray());
        same = magsheets::PrepareOneInThreeCut().parts.isEmpty();
    }
    printing::SetPrinterOverride(previous);
    return same;
}

void frmMagWS::refuseOneInThree() {
    using namespace magsheets;
    refuseWith(UI(68), "Quillomat", OneInThree, true, Tile3x3);
}

void frmMagWS::refuseTooLong(const QByteArray& why) {
    message("This worksheet is too long to print (" + why + ").");
}

bool frmMagWS::refusedAtThisScale(int kind) {
    using namespace magsheets;
    if (kind == OneInThree && oneInThreeRepeats()) {
        refuseOneInThree();
        return true;
    }
    // Every kind from MultiGaps on is a section sheet; a non-empty text from SectionSheetTooLong
    // is the reason it is refused.
    if (kind >= MultiGaps) {
        const QByteArray tooLong = SectionSheetTooLong(section_);
        if (!tooLong.isEmpty()) {
            refuseTooLong(tooLong);
            return true;
        }
    }
    return false;
}

bool frmMagWS::PrepareRun(int kind) {
    using namespace magsheets;
    // A kind the text cannot make is refused before the print dialog; the
    // checks measure at the page scale of the printer chosen so far.
    if (kind == OneInThree || kind >= MultiGaps) ApplyPrintScale();
    // section_ is rebuilt for every run; PrintRun prints this one after the dialog.
    section_ = SectionSheet();
    // Nothing to print: the form stays open without a message.
    if (kind >= MultiGaps && !PrepareSectionSheet(kind, section_)) return false;
    return !refusedAtThisScale(kind);
}

bool frmMagWS::PrintRun(int kind) {
    using namespace magsheets;
    // The printer taken in the dialog may have another page: the refusals
    // are made again at its scale before any job starts.
    if (refusedAtThisScale(kind)) return false;
    // Kinds up to Tile5x5 are tile sheets: the words are cut into the shape's number of parts and
    // dealt in random order.
    if (kind <= Tile5x5) {
        const TileShape shape = TileShapeOf(kind);
        const QList<QByteArray> cards =
            DealTiles(TileParts(SheetWordsOf(MixGapWords, MixGapWordCount, true), MixGapWordCount, shape.parts),
                      [](int n) { return basic::Random::below(n); });
        return RunPrintJob(this, PrintCopies, [kind, &cards] { PrintTileSheet(kind, cards); });
    }
    if (kind == GapFill) {
        const GapFillSheet sheet = PrepareGapFillSheet();
        return RunPrintJob(this, PrintCopies, [&sheet] { PrintGapFillSheet(sheet); });
    }
    if (kind == OneInThree) {
        QByteArray refused;
        // A refusal raised while the pages are measured is kept and reported after the job
        // returns.
        const bool printed = RunPrintJob(this, PrintCopies, refusing(refused, [] { PrintOneInThreeSheet(); }));
        if (!refused.isEmpty()) refuseOneInThree();
        return printed;
    }
    if (kind == FindIt) {
        // At most the smaller of the pair count and the slot count is used; the question order is
        // kept only when MixGapFindKeepOrder is 1.
        const QList<QByteArray> questions = findit::FindItQuestionOrder(
            findit::SheetFindQuestions(qMin(MixGapFindPairCount, MixGapFindSlots), MixGapFindQuestions,
                                       MixGapFindAnswers),
            MixGapFindKeepOrder == 1);
        return RunPrintJob(this, PrintCopies, [&questions] { PrintFindItSheet(questions); });
    }
    if (kind == Space || kind == Anagrams) {
        basic::Random::randomize();
        const bool anagrams = kind == Anagrams;
        return RunPrintJob(this, PrintCopies, [anagrams] { PrintRunningTextSheet(anagrams); });
    }
    // What is left are the section sheets, printed from the section_ prepared in PrepareRun.
    QByteArray refused;
    const bool printed = RunPrintJob(this, PrintCopies, refusing(refused, [this] { PrintSectionSheet(section_); }));
    if (!refused.isEmpty()) refuseTooLong(refused);
    return printed;
}
