/*
 * Builds and runs the worksheet form for picture-match files. The constructor lays out six sheet
 * kinds from the PicWSKinds table: a highlight, a sample frame and a sample picture per kind, then
 * the option rows, counter, header, resize picture and return button. Form_Load fills the
 * captions, starts the counter, greys Multi-Match for fewer than three items and sizes each row's
 * description with layoutRows. Printing has two steps: PrepareRun gathers picture paths and
 * answers into run_, then PrintRun turns run_ into the chosen kind's sheet and prints it through
 * RunPrintJob or printSnake.
 */
#include "worksheets/frmPicWS.h"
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
#include <QPointer>
#include <algorithm>

using basic::CLng;
using picsheets::PicDominoes;
using picsheets::PicMatching;
using picsheets::PicMultiMatch;
using picsheets::PicPelmanism;
using picsheets::PicSnake;
using picsheets::PicType;

// Kept at file scope, outside the anonymous namespace, because Q_INIT_RESOURCE cannot be used
// inside a namespace.
static void initPicWorksheetPictures() { Q_INIT_RESOURCE(WorksheetPictures); }

namespace {

// Caption, description and instruction are UI text ids. picLeft and picTop place the kind's sample
// picture, and picture is the name that goes into its resource path.
struct PicWSKind {
    int caption, description, instruction;
    int picLeft, picTop;
    const char* picture;
};
// Index = sheet kind.
const PicWSKind PicWSKinds[6] = {
    {312, 309, 311, 9480, 1680, "pic_matching"},
    {716, 473, 72, 360, 4680, "pic_multimatch"},
    {367, 39, 367, 2640, 4680, "pic_pelmanism"},
    {721, 689, 217, 4920, 4680, "pic_type"},
    {711, 224, 223, 7200, 4680, "pic_snake"},
    {171, 415, 171, 9480, 4680, "pic_dominoes"},
};

// The counter rules know Snake by the text form's number.
int picWSCounterKind(int kind) { return kind == PicSnake ? textsheets::Snake : kind < 0 ? -1 : textsheets::Matching; }

} // namespace

frmPicWS::frmPicWS() : CountedWorksheetFrame(QStringLiteral("frmPicWS"), "frmPicFront", 6) {
    // The resource must be registered before the addSample calls below load their sample_*.svg
    // paths.
    initPicWorksheetPictures();

    // Highlights first, so that they lie behind the pictures.
    for (int i = 0; i < 6; ++i)
        addHighlight(i, {PicWSKinds[i].picLeft - 60.0, PicWSKinds[i].picTop - 60.0, 2190, 2910});
    // Each frame uses the picture's own rectangle. The highlight is 60 larger on the left and top
    // and 75 larger on the right and bottom. For kind 0, the highlight spans 9420,1620 to
    // 11610,4530 around a picture spanning 9480,1680 to 11535,4455.
    for (int i = 0; i < 6; ++i)
        addSampleFrame(this, Shape3, QStringLiteral("Shape3"), i,
                       {double(PicWSKinds[i].picLeft), double(PicWSKinds[i].picTop), 2055, 2775});
    for (int i = 0; i < 6; ++i)
        addSample(i, {double(PicWSKinds[i].picLeft), double(PicWSKinds[i].picTop), 2055, 2775},
                  QStringLiteral(":/worksheets/sample_%1.svg").arg(QLatin1String(PicWSKinds[i].picture)));

    // These lines box the option area. Line2 is the top, Line3 the bottom, Line4 the left side and
    // Line5 the right side below 1440. layoutRows reads Line2, Line3 and Line5, so they must exist
    // before Form_Load.
    Line2 = new ::Line(this, QStringLiteral("Line2"));
    Line2->setEnds(120, 120, 9240, 120);
    Line3 = new ::Line(this, QStringLiteral("Line3"));
    Line3->setEnds(120, 4440, 9240, 4440);
    Line4 = new ::Line(this, QStringLiteral("Line4"));
    Line4->setEnds(120, 120, 120, 4440);
    Line1 = new ::Line(this, QStringLiteral("Line1"));
    Line1->setEnds(6960, 120, 6960, 1440);
    Line5 = new ::Line(this, QStringLiteral("Line5"));
    Line5->setEnds(9240, 1440, 9240, 4440);

    // Every kind gets the same rectangles here. layoutRows moves each option and description to
    // its own row at load.
    for (int i = 0; i < 6; ++i) addKindRow(i, {240, 120, 1575, 495}, {1890, 120, 4950, 495}, {9, true});
    addFirstCaptionLabel({480, 240, 1335, 255}, 8.25);
    addCounter({RGB(224, 224, 224), 7320, 1935, 8040, {7230, 7680, 8640, 9030}});
    addHeader({240, 7680, 2500, 255}, {3000, 7620, 6000, 375});
    addResizePicture({9480, 7620, 375, 375});
    addReturnButton({9960, 7620, 1575, 375}, {false, 0});

    Image2 = new Image(this, QStringLiteral("Image2"));
    Image2->Move(0, 0, 495, 495);
    Image2->setVisible(false);

    addPlacementTimer();
}

void frmPicWS::Form_Load() {
    // 1. Captions.
    setCaption(UI(383));
    setKindTexts([](int i) { return KindTextIds{PicWSKinds[i].caption, PicWSKinds[i].description}; });
    // 2. - 3.
    setCounterCaption();
    // 4. - 5. Header label and box.
    LayoutScale = 1;
    // The header caption and its placement are computed at design scale, which is why LayoutScale
    // is set to 1 just before.
    setHeaderCaption();
    placeHeaderBeside();
    loadHeaderBox();
    // 6. Counter.
    startCounter();
    // 7. Caption labels over the option buttons.
    for (int i = 1; i < 6; ++i) Option1Label.Load(i)->setVisible(true);
    // 8. No Multi-Match below three items.
    if (ItemCount < 3) greyKind(PicMultiMatch, true);
    // 9.
    for (int i = 0; i < 6; ++i) {
        // Hiding every Label4 and clearing every option means no kind is chosen when the form
        // opens.
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    ApplyFormFont(this);
    // 10. - 12. Rows, descriptions, captions.
    layoutRows();
    overlayCaptionLabels(false);
    // 13.
    LayoutScale = 1;
    // LayoutScale is set back to 1 so the caption fitting runs at design scale, whatever the steps
    // in between left it at.
    fitCaptionLabels(0.9, false, true);
    // 14. - 15.
    FrameLoadEnd(false);
}

// Splits the band between Line2 and Line3 into six equal rows. With the constructor's lines, c =
// CLng((4440 - 120) / 6) = 720, so row i starts at 120 + 720 i, and each option is centred
// vertically in its row.
void frmPicWS::layoutRows() {
    const double top = Line2->Y1();
    const double c = double(CLng((Line3->Y1() - top) / 6));
    const double x0 = Label1(0)->Left();
    for (int i = 0; i < 6; ++i) {
        OptionButton* o = Option1(i);
        o->setTop(top + i * c + (c - o->Height()) / 2);
        // Rows beside the counter panel are narrower.
        const double width = top + (i + 1) * c > Label4(0)->Top() ? Line5->X1() - 120 - x0 : Shape1->Left() - 120 - x0;
        // A row whose bottom lies below the top of Label4(0) reaches to Line5 less 120. Other rows
        // stop 120 short of Shape1.
        Label* d = Label1(i);
        // The font is shrunk from 9 pt until the description fits the width and the row height
        // less 240.
        d->setFontSize(FitFontToBox(d->Caption(), width, c - 240, 9, 0));
        const QFont font = textmetrics::font(d->fontSpec());
        // Wrapping the caption at the chosen font gives the number of lines it needs. The width is
        // divided by 15 for the text metrics.
        const double lines = double(textmetrics::wrap(QString::fromLatin1(d->Caption()), font, width / 15).size());
        // The height is the wrapped lines plus 30, capped at c - 60 (660 for a 720 row), and the
        // label is centred vertically in its row.
        const double h = std::min(c - 60, lines * textmetrics::lineHeight(font) + 30);
        d->Move(x0, top + i * c + (c - h) / 2, width, h);
    }
}

void frmPicWS::OnRelayout() {
    // Only the captions, counter and header are refitted here. The row layout from Form_Load is
    // not redone.
    fitCaptionLabels(0.9, false, true);
    relayoutCounterAndHeader();
}

// Snake maps to the text form's Snake number, a negative kind to -1, and every other kind to
// textsheets::Matching.
int frmPicWS::CounterKind(int kind) const { return picWSCounterKind(kind); }

// --- The print run ---------------------------------------------------------------------------

bool frmPicWS::PrepareRun(int kind) {
    // The prompts are the first texts of the picture paths and the answers come from AnswerItems,
    // both limited to ItemCount. Matching and Type are not in the kind list passed along.
    return prepareItemRun(kind, FirstTexts(PicturePaths, ItemCount), SheetFields(AnswerItems, ItemCount),
                          {PicMultiMatch, PicPelmanism, PicSnake, PicDominoes});
}

QByteArray frmPicWS::InstructionFor(int kind) const { return UI(PicWSKinds[kind].instruction); }

// Each sheet is a local captured by reference. The print lambdas may therefore use it only before
// RunPrintJob or printSnake returns.
bool frmPicWS::PrintRun(int kind) {
    // The layout is copied once here. The Pelmanism lambda captures this copy by value, together
    // with this for run_.
    const cards::Layout layout = cardsLayout_;
    switch (kind) {
    case PicMatching: {
        const picsheets::PicMatchingSheet sheet = picsheets::PreparePicMatching(run_);
        return RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicMatchingSheet(sheet); });
    }
    case PicMultiMatch: {
        picsheets::PicMultiMatchSheet sheet;
        sheet.items = drawMultiMatch();
        sheet.pages = ListSheetPages(int(sheet.items.size()));
        return RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicMultiMatchSheet(sheet); });
    }
    case PicPelmanism:
        return RunPrintJob(this, PrintCopies,
                           [this, layout] { picsheets::PrintPicPelmanismSheet(run_.prompts, run_.answers, layout); });
    case PicDominoes: {
        const QList<cardsheets::DominoText> dominoes = dominoTexts();
        return RunPrintJob(this, PrintCopies, [&dominoes, layout] { picsheets::PrintPicDominoSheet(dominoes, layout); });
    }
    case PicType: {
        const picsheets::PicTypeSheet sheet = picsheets::PreparePicType(run_, FileCharset());
        return RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicTypeSheet(sheet); });
    }
    case PicSnake: {
        const snakesheet::SnakeSheet sheet = picsheets::PreparePicSnake(run_.prompts, run_.answers, FileCharset());
        return printSnake([&sheet](bool solution) { picsheets::PrintPicSnakeSheet(sheet, solution); });
    }
    // A kind outside the six prints nothing and reports failure.
    default: return false;
    }
}
