/*
 * Builds and runs the worksheet form for text-match files and for grid files, which are marked by
 * a KindCode of 99. The constructor lays out eight sheet kinds from the Kinds table as highlights,
 * sample pictures, option rows and descriptions, with seven frames, a boxed option area, the
 * counter, the header and the return button. Form_Load pads blank items, puts Blank Grid in
 * Jumbled Words' place for grid files, greys kinds the file cannot use and fits the captions.
 * Form_Unload shows the matching front page. PrepareRun gathers the items into run_ and adds the
 * Jumbled Words checks, then PrintRun builds the chosen sheet from run_ and prints it.
 */
#include "worksheets/frmTextWS.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "shell/WindowPlacement.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SheetFields.h"
#include "worksheets/BlankGridSheet.h"
#include "worksheets/CardSheets.h"
#include "worksheets/SnakeSheet.h"
#include "worksheets/WordSheets.h"
#include "worksheets/TextSheets.h"
#include <QPointer>

using basic::CLng;
using namespace textsheets;

// Kept at file scope, outside the anonymous namespace, because Q_INIT_RESOURCE cannot be used
// inside a namespace.
static void initWorksheetPictures() { Q_INIT_RESOURCE(WorksheetPictures); }

namespace {

// Per kind, this holds the caption and description UI ids, the option and description tops and
// heights, the sample picture's position, the highlight's position and the picture name for the
// resource path. Each hiLeft and hiTop is 60 less than picLeft and picTop.
struct KindRow {
    int caption, description;
    int optTop, optHeight;
    int descTop, descHeight;
    int picLeft, picTop;
    int hiLeft, hiTop;
    const char* picture;
};
// Index = sheet kind.
const KindRow Kinds[8] = {
    {312, 310, 240, 375, 240, 495, 7200, 1680, 7140, 1620, "matching"},
    {716, 473, 840, 375, 840, 495, 9480, 1680, 9420, 1620, "multimatch"},
    {367, 40, 1440, 375, 1440, 735, 360, 4680, 300, 4620, "pelmanism"},
    {729, 421, 3960, 255, 3960, 375, 9480, 4680, 9420, 4620, "jumbled"},
    {721, 689, 2070, 375, 2070, 495, 2640, 4680, 2580, 4620, "type"},
    {711, 224, 2640, 435, 2760, 495, 4920, 4680, 4860, 4620, "snake"},
    {171, 415, 3360, 255, 3360, 495, 7200, 4680, 7140, 4620, "dominoes"},
    {51, 29, 4200, 255, 4080, 495, 9840, 3360, 9780, 3300, "blankgrid"},
};
// These are the seven distinct picture positions of kinds 0 to 6, not in kind order. The
// blank-grid picture at 9840,3360 gets no frame of its own, but for grid files it is moved onto
// kind 3's framed spot at 9480,4680.
const int FrameShapes[7][2] = {{7200, 1680}, {9480, 1680}, {360, 4680}, {2640, 4680},
                               {4920, 4680}, {7200, 4680}, {9480, 4680}};

} // namespace

frmTextWS::frmTextWS() : CountedWorksheetFrame(QStringLiteral("frmTextWS"), "frmTextFront", 8) {
    initWorksheetPictures();
    setFrontRule(FrontRule::TextOrGrid);

    // Highlights first, so that they lie behind the pictures.
    for (int i = 0; i < 8; ++i) addHighlight(i, {double(Kinds[i].hiLeft), double(Kinds[i].hiTop), 2190, 2910});
    // Only seven frames are built because FrameShapes has seven entries. Looping to 8 would read
    // past it.
    for (int i = 0; i < 7; ++i)
        addSampleFrame(this, Shape3, QStringLiteral("Shape3"), i,
                       {double(FrameShapes[i][0]), double(FrameShapes[i][1]), 2055, 2775});
    for (int i = 0; i < 8; ++i)
        addSample(i, {double(Kinds[i].picLeft), double(Kinds[i].picTop), 2055, 2775},
                  QStringLiteral(":/worksheets/sample_%1.svg").arg(QLatin1String(Kinds[i].picture)));

    // These four lines close the option area from 120 to 6960 across and from 120 to 4440 down.
    Line1 = new ::Line(this, QStringLiteral("Line1"));
    Line1->setEnds(120, 120, 6960, 120);
    Line2 = new ::Line(this, QStringLiteral("Line2"));
    Line2->setEnds(6960, 120, 6960, 4440);
    Line3 = new ::Line(this, QStringLiteral("Line3"));
    Line3->setEnds(120, 4440, 6960, 4440);
    Line4 = new ::Line(this, QStringLiteral("Line4"));
    Line4->setEnds(120, 120, 120, 4440);

    // The option and description positions come from each kind's row in Kinds. Unlike the picture
    // form, these positions are kept at load.
    for (int i = 0; i < 8; ++i)
        addKindRow(i, {360, double(Kinds[i].optTop), 2055, double(Kinds[i].optHeight)},
                   {2490, double(Kinds[i].descTop), 4455, double(Kinds[i].descHeight)}, {9, false});
    addFirstCaptionLabel({600, 240, 1815, 255}, 8.25);
    addCounter({RGB(192, 192, 192), 7200, 2055, 7920, {7110, 7560, 8520, 8910}});
    addHeader({240, 7680, 2500, 255}, {3000, 7620, 6000, 375});
    addResizePicture({9480, 7620, 375, 375});
    addReturnButton({9960, 7620, 1575, 375}, {false, 0});
    addPlacementTimer();
}

void frmTextWS::Form_Load() {
    // gridFile_ is taken before anything else because steps 5 and 12 branch on it.
    gridFile_ = KindCode == 99;
    // 1. Empty items print as three blanks, for every sheet and every later run.
    for (int i = 0; i < ItemCount; ++i) {
        // The size checks keep the loop within the stored lists even when ItemCount is larger than
        // they are.
        if (size_t(i) < PromptItems.size() && SheetFieldIsBlank(PromptItems[size_t(i)]))
            PromptItems.set(size_t(i), "   ");
        if (size_t(i) < AnswerItems.size() && SheetFieldIsBlank(AnswerItems[size_t(i)]))
            AnswerItems.set(size_t(i), "   ");
    }
    // 2. Captions.
    setCaption(UI(539));
    setKindTexts([](int i) { return KindTextIds{Kinds[i].caption, Kinds[i].description}; });
    setCounterCaption();
    // 3. Header label and box.
    LayoutScale = 1;
    setHeaderCaption();
    placeHeaderBeside();
    // 4. The header box.
    loadHeaderBox();
    // 5. Grid files offer Blank Grid in Jumbled Words' place.
    if (gridFile_) {
        // Kind 7's picture, Label4, option and description each take kind 3's position. Label4 is
        // left out of the visibility lists because step 10 hides every Label4 anyway.
        Image1(7)->Move(Image1(3)->Left(), Image1(3)->Top());
        Label4(7)->Move(Label4(3)->Left(), Label4(3)->Top());
        Option1(7)->Move(Option1(3)->Left(), Option1(3)->Top());
        Label1(7)->Move(Label1(3)->Left(), Label1(3)->Top());
        for (Control* c : std::initializer_list<Control*>{Image1(3), Option1(3), Label1(3)}) c->setVisible(false);
        for (Control* c : std::initializer_list<Control*>{Image1(7), Option1(7), Label1(7)}) c->setVisible(true);
        // Grid files replace the form caption set in step 2.
        setCaption(UI(239));
    } else {
        for (Control* c : std::initializer_list<Control*>{Image1(7), Option1(7), Label1(7)}) c->setVisible(false);
    }
    // 6. Counter.
    startCounter();
    // 7. Caption labels over the option buttons.
    for (int i = 1; i < 8; ++i) Option1Label.Load(i)->setVisible(true);
    ApplyFormFont(this);
    // 8.
    overlayCaptionLabels(false);
    // 9. Kinds not offered for this file.
    if (ItemCount < 3) greyKind(MultiMatch, false);   // its description still chooses it
    // Jumbled Words is greyed only when JoinedTextFlag is 0. Other values that are not 1 are left
    // to the question in PrepareRun.
    if (JoinedTextFlag == 0) greyKind(JumbledWords, true);
    // 10.
    for (int i = 0; i < 8; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    // 11. - 12.
    LayoutScale = 1;
    // LayoutScale is reset to 1 just before, so the fit runs at design scale.
    fitCaptionLabels(0.9, false, false);
    Option1Label(gridFile_ ? 3 : 7)->setVisible(false);
    // 13.
    if (LanguageBase == 12000 || LanguageBase == 20000) Label1(2)->setFontSize(8);
    // 14. - 15.
    FrameLoadEnd(false);
}

void frmTextWS::OnRelayout() {
    fitCaptionLabels(0.9, false, false);
    relayoutCounterAndHeader();
    if (LanguageBase == 12000 || LanguageBase == 20000) Label1(2)->setFontSize(8 * LayoutScale);
}

void frmTextWS::Form_Unload(int& cancel) {
    (void)cancel;
    // KindCode is read before it is reset. Grid files return to frmVGFront and all others to
    // frmTextFront.
    const bool grid = KindCode == 99;
    Form* front = Forms::find(grid ? QStringLiteral("frmVGFront") : QStringLiteral("frmTextFront"));
    // KindCode is reset so later forms no longer see a grid file. If no front form is found,
    // nothing is shown.
    if (grid) KindCode = 0;
    if (front) front->Show();
}

// --- The print run ---------------------------------------------------------------------------

bool frmTextWS::PrepareRun(int kind) {
    // The message box below can process events. If the form is destroyed meanwhile, self becomes
    // null and the run stops without touching members.
    QPointer<frmTextWS> self(this);
    // 5. - 8. The items come first: the checks of a kind look at them.
    if (kind == BlankGrid) ItemsToPrint = ItemCount;
    if (!prepareItemRun(kind, SheetFields(PromptItems, ItemCount), SheetFields(AnswerItems, ItemCount),
                        {MultiMatch, Pelmanism, Snake, Dominoes}))
        return false;
    // Only Jumbled Words has the further checks below.
    if (kind != JumbledWords) return true;
    if (wordsheets::TooManyWords(run_.prompts, run_.answers)) {
        // When the words are too many, the run is refused and Matching is passed to refuseWith
        // alongside Jumbled Words.
        refuseWith(UI(551), UI(69), JumbledWords, true, Matching);
        return false;
    }
    // 2. Jumbled Words that the exercise does not offer on screen.
    if (JoinedTextFlag != 1) {
        // Of the three buttons, only the one labelled UI(623) lets the run go on. Any other reply,
        // the close box included, shows a message and refuses.
        const QByteArray r = ShowOwnMessageBox(this, UI(388) + "\r\r" + UI(44), "Quillomat", UI(623), UI(343),
                                               UI(52));
        if (!self) return false;
        if (r != UI(623)) {
            message(UI(412));
            return false;
        }
    }
    return true;
}

QByteArray frmTextWS::InstructionFor(int kind) const {
    // The table is indexed by kind, so kind must be 0 to 7.
    static const int instructions[8] = {308, 229, 367, 614, 622, 223, 171, 22};
    return UI(instructions[kind]);
}

bool frmTextWS::PrintRun(int kind) {
    // 16.
    switch (kind) {
    // As in the picture form, each sheet is a local captured by reference. The lambdas may use it
    // only before RunPrintJob or printSnake returns.
    case Matching: {
        const MatchingSheet sheet = PrepareMatching(run_);
        return RunPrintJob(this, PrintCopies, [&sheet] { PrintMatchingSheet(sheet); });
    }
    case MultiMatch: {
        MultiMatchSheet sheet;
        sheet.items = drawMultiMatch();
        sheet.pages = ListSheetPages(int(sheet.items.size()));
        return RunPrintJob(this, PrintCopies, [&sheet] { PrintMultiMatchSheet(sheet); });
    }
    case Pelmanism: {
        const QList<QByteArray> cardTexts = cardsheets::PelmanismCards(run_.prompts, run_.answers);
        const cards::Layout layout = cardsLayout_;
        return RunPrintJob(this, PrintCopies,
                           [&cardTexts, layout] { cardsheets::PrintPelmanismSheet(cardTexts, layout); });
    }
    case Dominoes: {
        const QList<cardsheets::DominoText> dominoes = dominoTexts();
        const cards::Layout layout = cardsLayout_;
        return RunPrintJob(this, PrintCopies, [&dominoes, layout] { cardsheets::PrintDominoSheet(dominoes, layout); });
    }
    case JumbledWords: {
        const wordsheets::JumbledSheet sheet = wordsheets::PrepareJumbled(run_.prompts, run_.answers);
        return RunPrintJob(this, PrintCopies, [&sheet] { wordsheets::PrintJumbledSheet(sheet); });
    }
    case Type: {
        const wordsheets::TypeSheet sheet = wordsheets::PrepareType(run_.prompts, run_.answers, FileCharset());
        return RunPrintJob(this, PrintCopies, [&sheet] { wordsheets::PrintTypeSheet(sheet); });
    }
    case Snake: {
        const snakesheet::SnakeSheet sheet = snakesheet::PrepareSnake(run_.prompts, run_.answers, FileCharset());
        return printSnake([&sheet](bool solution) { snakesheet::PrintSnakeSheet(sheet, solution); });
    }
    case BlankGrid: {
        // The row and column heads are cut to GridMaxRows and GridMaxColumns. For example,
        // GridRows = 30 with a smaller maximum prints only the maximum number of heads.
        const QList<QByteArray> rowHeads = SheetFields(GridRowHeads, std::min(GridRows, GridMaxRows));
        const QList<QByteArray> columnHeads = SheetFields(GridColumnHeads, std::min(GridColumns, GridMaxColumns));
        return RunPrintJob(this, PrintCopies, [&] { blankgrid::PrintBlankGridSheet(rowHeads, columnHeads); });
    }
    // A kind outside the eight prints nothing and reports failure.
    default: return false;
    }
}
