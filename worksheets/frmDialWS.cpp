/*
 * Builds the dialogue worksheet on the shared frame: ten sample pictures in a four-column grid on
 * the left, and on the right a ruled table with one option row per kind. Form_Load fills the
 * texts, writes three blanks into each empty dialogue line, greys Find It! when no question pair
 * is usable, and fits captions and descriptions at design scale; OnRelayout fits them again at the
 * layout scale. In a print run PrepareRun fills lines_ and halfLines_ before the print dialog, and
 * PrintRun prints from them after it.
 */
#include "worksheets/frmDialWS.h"
#include "platform/Basic.h"
#include "shell/DialogueState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SheetFields.h"

static void initDialogueSheetPictures() { Q_INIT_RESOURCE(DialogueSheetPictures); }

namespace {

// One kind's interface text numbers for its caption, description and printed instruction, and the
// name that fills the sample path dialsample_<picture>.svg.
struct DialKindRow {
    int caption, description, instruction;
    const char* picture;
};
// Index = sheet kind; instruction 0: the Find It! instruction.
const DialKindRow DialKinds[frmDialWS::KindCount] = {
    {692, 360, 361, "linejumble"}, {241, 307, 307, "halflines"}, {693, 422, 615, "wordjumble"},
    {231, 416, 218, "gap0"},       {232, 193, 218, "gap1"},      {233, 28, 218, "gap2"},
    {234, 194, 218, "gap3"},       {694, 454, 455, "space"},     {696, 453, 453, "anagrams"},
    {698, 429, 0, "findit"},
};
// The sample grid: kind i sits in column i % 4 and row i / 4, so kind 9 (Find It!) is at left
// 1920, top 5400.
const int DialPicLeft[4] = {120, 1920, 3720, 5520};
const int DialPicTop[3] = {120, 2760, 5400};
// Option row i starts at 120 + 720 × i twips; the ten rows end at 7320, where Line14 closes the
// table.
constexpr int DialRowTop = 120;
constexpr int DialRowHeight = 720;

// Kinds 3 to 6, the gap sheets, get an option 360 twips wider and their description 360 twips
// further right.
bool dialWideCaption(int i) { return i >= 3 && i <= 6; }

} // namespace

// Each kind's highlight is made before its frame and sample, so the highlight, 60 twips larger on
// every side, is drawn behind them.
frmDialWS::frmDialWS() : WorksheetFrame(QStringLiteral("frmDialWS"), "frmDialFront2", KindCount) {
    initDialogueSheetPictures();
    for (int i = 0; i < KindCount; ++i) {
        const double left = DialPicLeft[i % 4], top = DialPicTop[i / 4];
        addHighlight(i, {left - 60, top - 60, 1815, 2655});
        addSampleFrame(this, Shape1, QStringLiteral("Shape1"), i, {left, top, 1695, 2535});
        addSample(i, {left, top, 1695, 2535},
                  QStringLiteral(":/worksheets/dialsample_%1.svg").arg(QLatin1String(DialKinds[i].picture)));
    }

    // Line4 and Line1 are the table's left and right edges; fitDescriptions takes the table width,
    // 4320 design twips, from their X1.
    Line4 = new ::Line(this, QStringLiteral("Line4"));
    Line4->setEnds(7440, 120, 7440, 7320);
    Line1 = new ::Line(this, QStringLiteral("Line1"));
    Line1->setEnds(11760, 120, 11760, 7320);
    // All row rules start at the table top; Form_Load moves rules 1 to 9 to their row tops, and
    // rule 0 stays as the top edge.
    for (int i = 0; i < KindCount; ++i) {
        auto* l = new ::Line(this, QStringLiteral("Line2"), i);
        l->setEnds(7440, 120, 11760, 120);
        Line2.add(l);
    }
    Line14 = new ::Line(this, QStringLiteral("Line14"), 1);
    Line14->setEnds(7440, 7320, 11760, 7320);

    for (int i = 0; i < KindCount; ++i)
        addKindRow(i, {7560, double(DialRowTop + DialRowHeight * i + 172), dialWideCaption(i) ? 1965.0 : 1605.0, 375},
                   {dialWideCaption(i) ? 9600.0 : 9240.0, double(DialRowTop + DialRowHeight * i + 60), 2400, 600},
                   {8.25, false});
    addFirstCaptionLabel({7800, 345, 1365, 255}, 8.25);
    addHeader({3840, 7200, 2100, 210}, {3840, 7560, 5055, 375}, 8.25);
    addPrintButton({9000, 7560, 1335, 375}, {true, 9.75});
    addReturnButton({10440, 7560, 1335, 375}, {true, 9.75});
    addResizePicture({6960, 6960, 375, 375});
    addPlacementTimer();
}

void frmDialWS::Form_Load() {
    // 1. Texts.
    setCaption(UI(165));
    setKindTexts([](int i) { return KindTextIds{DialKinds[i].caption, DialKinds[i].description}; });
    setHeaderCaption();
    // 2.
    loadHeaderBox();
    // 3. Empty lines print as three blanks, on every sheet and in later activities.
    for (int i = 0; i < DialogueLineCountA && size_t(i) < DialogueLinesA.size(); ++i)
        if (SheetFieldIsBlank(DialogueLinesA[size_t(i)])) DialogueLinesA[size_t(i)] = "   ";
    for (int i = 0; i < DialogueLineCountB && size_t(i) < DialogueLinesB.size(); ++i)
        if (SheetFieldIsBlank(DialogueLinesB[size_t(i)])) DialogueLinesB[size_t(i)] = "   ";
    // 4.
    ChosenSheetKind = -1;
    PrintCopies = 1;
    for (int i = 0; i < KindCount; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    for (int i = 1; i < KindCount; ++i) Option1Label.Load(i)->setVisible(true);
    ApplyFormFont(this);
    // 5. Find It! needs a complete first pair.
    if (findit::UsableFindPairs(DialogueFindQuestions, DialogueFindAnswers) < 1) greyKind(dialsheets::FindItKind, true);
    // 6. Caption labels over the narrowed option buttons.
    overlayCaptionLabels(false);
    // 7.
    for (int i = 1; i < KindCount; ++i) Line2(i)->setEnds(7440, DialRowHeight * i + DialRowTop, 11760, DialRowHeight * i + DialRowTop);
    LayoutScale = 1;
    // 8. - 9.
    fitDescriptions();
    fitCaptionLabels(0.9, true, true);
    // 10.
    FrameLoadEnd(false);
}

// The font is fitted to the table width less the caption and 660 × s, 690 × s high, at most 9 × s
// points; then the description gets 60 × s more width, wraps and grows to its text's height. With
// s = 1 and a 1605-twip caption: a 2055 by 690 box, then width 2115. Option and description are
// centred in the row, so a 600-high description in row 0 gets top 180.
void frmDialWS::fitDescriptions() {
    const double s = LayoutScale;
    const double tableWidth = Line1->X1() - Line4->X1();
    for (int i = 0; i < KindCount; ++i) {
        Label* d = Label1(i);
        const double capW = Option1Label(i)->Width();
        d->setFontSize(FitFontToBox(d->Caption(), double(basic::CLng(tableWidth - (capW + 660 * s))), 690 * s,
                                    double(basic::CLng(9 * s)), 0));
        d->setAutoSize(false);
        d->setWordWrap(true);
        d->setWidth(tableWidth - (capW + 600 * s));
        d->setAutoSize(true);
        const double rowTop = (DialRowHeight * i + DialRowTop) * s;
        Option1(i)->setTop(rowTop + (DialRowHeight * s - Option1(i)->Height()) / 2);
        d->setTop(rowTop + (DialRowHeight * s - d->Height()) / 2);
    }
}

// Captions are fitted before descriptions, as each description's width depends on its caption
// label's width.
void frmDialWS::OnRelayout() {
    fitCaptionLabels(0.9, true, true);
    fitDescriptions();
    headerlabel->setAutoSize(true);
}

// --- The print run ---------------------------------------------------------------------------

bool frmDialWS::PrepareRun(int kind) {
    using namespace dialsheets;
    // The lines come from lists A and B with their counts, rebuilt on every run; PrintRun reads
    // them from lines_.
    lines_ = DialogueSheetLines(SheetFieldList(DialogueLinesA), DialogueLineCountA, SheetFieldList(DialogueLinesB),
                                DialogueLineCountB);
    // A kind the dialogue cannot make is refused before the print dialog.
    if (KindHasWordLimit(kind) && LineWithTooManyWords(lines_) >= 0) {
        // A gap kind sets GapLevel to its level, 0 to 3, before it is refused; refuseWith greys it
        // with its description and chooses kind 0 instead.
        if (kind >= Gap0Kind && kind <= Gap3Kind) GapLevel = kind - Gap0Kind;
        refuseWith(UI(555), UI(603), kind, true, 0);
        return false;
    }
    basic::Random::randomize();
    // Cleared so a cut from an earlier run never survives into a kind that does not make one.
    halfLines_ = {};
    if (kind == HalfLinesKind) {
        halfLines_ = PrepareHalfLines(lines_);
        if (halfLines_.ends.isEmpty()) {
            // No line of two words: nothing to match.
            message(HalfLinesNothingToCutText);
            return false;
        }
    }
    return true;
}

QByteArray frmDialWS::InstructionFor(int kind) const {
    // Find It! prints the file's own instruction after " - ", or interface text 1 when the file
    // has none.
    if (kind == dialsheets::FindItKind) {
        const QByteArray own = SheetField(DialogueFindInstruction);
        return own.isEmpty() ? UI(1) : " - " + own;
    }
    return UI(DialKinds[kind].instruction);
}

// Each sheet is prepared once, before its print job, and captured by reference; the job's lambda
// only prints it. Any kind not named in the switch takes the gap branch at the GapLevel set here.
bool frmDialWS::PrintRun(int kind) {
    using namespace dialsheets;
    const std::vector<SheetLine>& lines = lines_;
    const bool gapKind = kind >= Gap0Kind && kind <= Gap3Kind;
    if (gapKind) GapLevel = kind - Gap0Kind;
    bool printed = false;
    switch (kind) {
    case LineJumbleKind: {
        const std::vector<QByteArray> dealt = DealLineJumble(lines);
        printed = RunPrintJob(this, PrintCopies, [&dealt] { PrintLineJumbleSheet(dealt); }, false);
        break;
    }
    case HalfLinesKind:
        printed = RunPrintJob(this, PrintCopies, [this] { PrintHalfLinesSheet(halfLines_); }, false);
        break;
    case WordJumbleKind: {
        const WordJumbleSheet jumbled = PrepareWordJumble(lines);
        printed = RunPrintJob(this, PrintCopies, [&jumbled] { PrintWordJumbleSheet(jumbled); }, false);
        break;
    }
    case SpaceKind:
    case AnagramsKind: {
        const RewriteSheet sheet =
            kind == SpaceKind ? PrepareSpace(lines, SheetLetterSet(FileCharset())) : PrepareAnagrams(lines);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { PrintRewriteSheet(sheet); }, false);
        break;
    }
    case FindItKind: {
        const QList<QByteArray> questions = FindItQuestionOrder(
            findit::SheetFindQuestions(DialogueFindPairCount, DialogueFindQuestions, DialogueFindAnswers),
            DialogueFindKeepOrder == 1);
        printed = RunPrintJob(this, PrintCopies, [&] { PrintDialogueFindItSheet(lines, questions); }, false);
        break;
    }
    default: {
        const auto items = PrepareGapDialogue(lines, GapLevel, SheetLetterSet(FileCharset()));
        printed = RunPrintJob(this, PrintCopies, [&items] { PrintGapDialogueSheet(items); }, false);
        break;
    }
    }
    // The Gap Dialogue exercise opens at level 1 after a printed gap sheet.
    if (printed && gapKind) GapLevel = 1;
    return printed;
}
