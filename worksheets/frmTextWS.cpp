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
#include "worksheets/BlankGridSheet.h"
#include "worksheets/CardSheets.h"
#include "worksheets/SnakeSheet.h"
#include "worksheets/WordSheets.h"
#include "worksheets/TextSheets.h"
#include <QPointer>

using basic::CLng;
using namespace textsheets;

static void initWorksheetPictures() { Q_INIT_RESOURCE(WorksheetPictures); }

namespace {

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
const int FrameShapes[7][2] = {{7200, 1680}, {9480, 1680}, {360, 4680}, {2640, 4680},
                               {4920, 4680}, {7200, 4680}, {9480, 4680}};

QList<QByteArray> listOf(const TextList& items, int n) {
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i) out << (size_t(i) < items.size() ? items[size_t(i)] : QByteArray());
    return out;
}

} // namespace

frmTextWS::frmTextWS() : ActivityForm(QStringLiteral("frmTextWS")) {
    initWorksheetPictures();
    setFrontRule(FrontRule::TextOrGrid);
    SavePlacementOnUnload = false;
    Move(0, 0, 12000, 8714);
    setBackColor(RGB(224, 224, 224));

    // Highlights first, so that they lie behind the pictures.
    for (int i = 0; i < 8; ++i) {
        auto* hl = new Label(this, QStringLiteral("Label4"), i);
        hl->Move(Kinds[i].hiLeft, Kinds[i].hiTop, 2190, 2910);
        hl->setBackStyle(1);
        hl->setBackColor(RGB(249, 208, 102));
        hl->setVisible(false);
        Label4.add(hl);
    }
    for (int i = 0; i < 7; ++i) {
        auto* s = new Shape(this, QStringLiteral("Shape3"), i);
        s->Move(FrameShapes[i][0], FrameShapes[i][1], 2055, 2775);
        s->setBorderColor(RGB(128, 128, 128));
        Shape3.add(s);
    }
    for (int i = 0; i < 8; ++i) {
        auto* img = new Image(this, QStringLiteral("Image1"), i);
        img->setStretch(true);
        img->Move(Kinds[i].picLeft, Kinds[i].picTop, 2055, 2775);
        img->setPictureFile(QStringLiteral(":/worksheets/sample_%1.svg").arg(QLatin1String(Kinds[i].picture)));
        img->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
        Image1.add(img);
    }

    Line1 = new ::Line(this, QStringLiteral("Line1"));
    Line1->setEnds(120, 120, 6960, 120);
    Line2 = new ::Line(this, QStringLiteral("Line2"));
    Line2->setEnds(6960, 120, 6960, 4440);
    Line3 = new ::Line(this, QStringLiteral("Line3"));
    Line3->setEnds(120, 4440, 6960, 4440);
    Line4 = new ::Line(this, QStringLiteral("Line4"));
    Line4->setEnds(120, 120, 120, 4440);

    for (int i = 0; i < 8; ++i) {
        auto* o = new OptionButton(this, QStringLiteral("Option1"), i);
        o->Move(360, Kinds[i].optTop, 2055, Kinds[i].optHeight);
        o->setBackColor(RGB(224, 224, 224));
        o->setFontBold(true);
        o->setFontSize(9.75);
        o->Click = [this, i] { ChooseSheetKind(i); };
        o->TabIndex = i;
        Option1.add(o);

        auto* d = new Label(this, QStringLiteral("Label1"), i);
        d->Move(2490, Kinds[i].descTop, 4455, Kinds[i].descHeight);
        d->setFontSize(9);
        d->setBackStyle(0);
        d->setWordWrap(true);
        d->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
        Label1.add(d);
    }
    auto* cap0 = new Label(this, QStringLiteral("Option1Label"), 0);
    cap0->setFontBold(true);
    cap0->setFontSize(8.25);
    cap0->setBackStyle(0);
    cap0->Move(600, 240, 1815, 255);
    Option1Label.add(cap0);

    Shape1 = new Shape(this, QStringLiteral("Shape1"));
    Shape1->Move(6960, 120, 4815, 1335);
    Shape1->setBackStyle(1);
    Shape1->setBackColor(RGB(192, 192, 192));
    Shape1->setBorderColor(RGB(128, 128, 128));
    Shape2 = new Shape(this, QStringLiteral("Shape2"));
    Shape2->Move(9240, 120, 2535, 1335);
    Shape2->setBackStyle(1);
    Shape2->setBackColor(RGB(176, 196, 222));
    Shape2->setBorderColor(RGB(128, 128, 128));

    Label2 = new Label(this, QStringLiteral("Label2"));
    Label2->Move(7200, 240, 2055, 615);
    Label2->setFontBold(true);
    Label2->setBackStyle(0);
    Label2->setWordWrap(true);
    Label3 = new Label(this, QStringLiteral("Label3"));
    Label3->Move(7920, 900, 615, 375);
    Label3->setBackStyle(1);
    Label3->setBackColor(RGB(255, 255, 255));
    Label3->setAlignment(2);
    Label3->setFontBold(true);
    Label3->setFontSize(14.25);

    auto* big0 = new CommandButton(this, QStringLiteral("cmdbigchange"), 0);
    big0->Move(7110, 900, 435, 375);
    big0->setCaption("<<");
    big0->Click = [this] { cmdbigchange_Click(0); };
    cmdbigchange.add(big0);
    Command2 = new CommandButton(this, QStringLiteral("Command2"));
    Command2->Move(7560, 900, 375, 375);
    Command2->setCaption("<");
    Command2->Click = [this] { Command2_Click(); };
    Command3 = new CommandButton(this, QStringLiteral("Command3"));
    Command3->Move(8520, 900, 375, 375);
    Command3->setCaption(">");
    Command3->Click = [this] { Command3_Click(); };
    auto* big1 = new CommandButton(this, QStringLiteral("cmdbigchange"), 1);
    big1->Move(8910, 900, 435, 375);
    big1->setCaption(">>");
    big1->Click = [this] { cmdbigchange_Click(1); };
    cmdbigchange.add(big1);

    Command1 = new CommandButton(this, QStringLiteral("Command1"));
    Command1->Move(9720, 480, 1815, 615);
    Command1->setFontBold(true);
    Command1->Click = [this] { Command1_Click(); };

    headerlabel = new Label(this, QStringLiteral("headerlabel"));
    headerlabel->Move(240, 7680, 2500, 255);
    headerlabel->setBackStyle(0);
    headertext = new TextBox(this, QStringLiteral("headertext"));
    headertext->Move(3000, 7620, 6000, 375);

    ResizePic = new Image(this, QStringLiteral("ResizePic"));
    ResizePic->setStretch(true);
    ResizePic->Move(9480, 7620, 375, 375);
    ResizePic->setPictureFile(QStringLiteral(":/pictures/front_resize.svg"));
    attachResizePic(ResizePic);

    Command4 = new CommandButton(this, QStringLiteral("Command4"));
    Command4->Move(9960, 7620, 1575, 375);
    Command4->Click = [this] { Command4_Click(); };

    Timer1 = new Timer(this, QStringLiteral("Timer1"));
    attachPlacementTimer(Timer1);
}

void frmTextWS::Form_Load() {
    gridFile_ = KindCode == 99;
    // 1. Empty items print as three blanks, for every sheet and every later run.
    for (int i = 0; i < ItemCount; ++i) {
        if (size_t(i) < PromptItems.size() && basic::Trim(PromptItems[size_t(i)]).isEmpty())
            PromptItems[size_t(i)] = "   ";
        if (size_t(i) < AnswerItems.size() && basic::Trim(AnswerItems[size_t(i)]).isEmpty())
            AnswerItems[size_t(i)] = "   ";
    }
    // 2. Captions.
    setCaption(UI(539));
    for (int i = 0; i < 8; ++i) {
        Option1(i)->setCaption(UI(Kinds[i].caption));
        Label1(i)->setCaption(UI(Kinds[i].description));
    }
    Label2->setCaption(UI(837));
    Label2->setFontSize(FitFontToBox(Label2->Caption(), Label2->Width() - 60, Label2->Height(), 9, 1));
    Command1->setCaption(UI(405));
    Command4->setCaption(UI(449));
    ResizePic->setToolTipText(UI(444));
    // 3. Header label and box.
    LayoutScale = 1;
    headerlabel->setCaption(UI(839));
    headerlabel->setAutoSize(true);
    placeHeaderBox();
    // 4. The header box.
    if (!PrintHeaderText.isEmpty()) headertext->setText(PrintHeaderText);
    if (IsSpecialEdition()) {
        headertext->setText(ProgramTitle);
        headertext->setEnabled(false);
    }
    // 5. Grid files offer Blank Grid in Jumbled Words' place.
    if (gridFile_) {
        Image1(7)->Move(Image1(3)->Left(), Image1(3)->Top());
        Label4(7)->Move(Label4(3)->Left(), Label4(3)->Top());
        Option1(7)->Move(Option1(3)->Left(), Option1(3)->Top());
        Label1(7)->Move(Label1(3)->Left(), Label1(3)->Top());
        for (Control* c : std::initializer_list<Control*>{Image1(3), Option1(3), Label1(3)}) c->setVisible(false);
        for (Control* c : std::initializer_list<Control*>{Image1(7), Option1(7), Label1(7)}) c->setVisible(true);
        setCaption(UI(239));
    } else {
        for (Control* c : std::initializer_list<Control*>{Image1(7), Option1(7), Label1(7)}) c->setVisible(false);
    }
    // 6. Counter.
    ChosenSheetKind = -1;
    PrintCopies = 1;
    ItemsToPrint = ItemCount;
    SnakeSavedCount = 0;
    Label3->setCaption(QByteArray::number(ItemCount));
    // 7. Caption labels over the option buttons.
    for (int i = 1; i < 8; ++i) Option1Label.Load(i)->setVisible(true);
    ApplyFormFont(this);
    // 8.
    for (int i = 0; i < 8; ++i) {
        Label* l = Option1Label(i);
        l->setCaption(Option1(i)->Caption());
        l->setWidth(Option1(i)->Width() - 240);
        placeCaptionLabel(i);
        Option1(i)->setWidth(200);
        l->ZOrder(0);
        l->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
    }
    // 9. Kinds not offered for this file.
    if (ItemCount < 3) {
        Option1(1)->setEnabled(false);
        Option1Label(1)->setEnabled(false);
        Image1(1)->setEnabled(false);
    }
    if (JoinedTextFlag == 0) {
        Option1(3)->setEnabled(false);
        Option1Label(3)->setEnabled(false);
        Label1(3)->setEnabled(false);
        Image1(3)->setEnabled(false);
    }
    // 10.
    for (int i = 0; i < 8; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    // 11. - 12.
    LayoutScale = 1;
    fitCaptionLabels();
    Option1Label(gridFile_ ? 3 : 7)->setVisible(false);
    // 13.
    if (LanguageBase == 12000 || LanguageBase == 20000) Label1(2)->setFontSize(8);
    // 14. - 15.
    FrameLoadEnd(false);
}

void frmTextWS::placeCaptionLabel(int i) {
    Label* l = Option1Label(i);
    OptionButton* o = Option1(i);
    const double keptW = l->Width(), keptH = l->Height();
    const double textH = textmetrics::textHeight(l->Caption(), l->fontSpec());
    const double top = o->Top() + (o->Height() - textH) / 2;
    l->Move(o->Left() + 240, top, keptW, keptH);
}

void frmTextWS::fitCaptionLabels() {
    TextMeasure& m = FontsMeasure();
    for (int i = 0; i < 8; ++i) {
        Label* l = Option1Label(i);
        m.setBold(false);
        const double start = Option1(i)->FontSize();
        const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, FitFontFloor), [&](double v) {
            m.setSize(v);
            return !WiderThan(m, l->Caption(), 0.9 * l->Width());
        });
        if (size != start) l->setFontSize(size);
        placeCaptionLabel(i);
        l->setEnabled(Option1(i)->Enabled());
    }
}

void frmTextWS::placeHeaderBox() {
    headertext->setLeft(headerlabel->Left() + headerlabel->Width() + 120 * LayoutScale);
    headertext->setWidth(ResizePic->Left() - headertext->Left() - 120 * LayoutScale);
}

void frmTextWS::OnRelayout() {
    fitCaptionLabels();
    Label2->setFontSize(FitFontToBox(Label2->Caption(), Label2->Width() - 60, Label2->Height(),
                                     static_cast<double>(CLng(LayoutScale * 9)), 1));
    headerlabel->setAutoSize(true);
    placeHeaderBox();
    if (LanguageBase == 12000 || LanguageBase == 20000) Label1(2)->setFontSize(8 * LayoutScale);
}

void frmTextWS::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return: the unload shows the front page.
    (void)cancel;
    (void)unloadMode;
}

void frmTextWS::Form_Unload(int& cancel) {
    (void)cancel;
    const bool grid = KindCode == 99;
    Form* front = Forms::find(grid ? QStringLiteral("frmVGFront") : QStringLiteral("frmTextFront"));
    if (grid) KindCode = 0;
    if (front) front->Show();
}

// --- Choosing a kind and the counter ------------------------------------------------------

Counter frmTextWS::counter() const {
    Counter c;
    c.itemsToPrint = ItemsToPrint;
    c.snakeSaved = SnakeSavedCount;
    c.itemCount = ItemCount;
    c.kind = ChosenSheetKind;
    return c;
}

void frmTextWS::takeCounter(const Counter& c) {
    ItemsToPrint = c.itemsToPrint;
    SnakeSavedCount = c.snakeSaved;
}

void frmTextWS::showCounter() { Label3->setCaption(QByteArray::number(CounterShown(counter()))); }

void frmTextWS::ChooseSheetKind(int i) {
    Counter c = counter();
    ChooseKind(c, i);
    takeCounter(c);
    ChosenSheetKind = i;
    showCounter();
    for (int k = 0; k < 8; ++k) Label4(k)->setVisible(k == i);
}

void frmTextWS::Command2_Click() {
    Counter c = counter();
    Less(c);
    takeCounter(c);
    showCounter();
}

void frmTextWS::Command3_Click() {
    Counter c = counter();
    const bool limited = More(c);
    takeCounter(c);
    showCounter();
    if (limited) message(UI(838));
}

void frmTextWS::cmdbigchange_Click(int index) {
    Counter c = counter();
    const bool limited = index == 0 ? (BigLess(c), false) : BigMore(c);
    takeCounter(c);
    showCounter();
    if (limited) message(UI(838));
}

void frmTextWS::Command4_Click() { Unload(1); }

void frmTextWS::message(const QByteArray& text, const QByteArray& title) {
    ShowOwnMessageBox(this, text, title, "Okay", " ", " ", " ", "");
}

void frmTextWS::refuseKind(int i, bool greyDescription, bool chooseMatching) {
    Option1(i)->setValue(false);
    Option1(i)->setEnabled(false);
    Option1Label(i)->setEnabled(false);
    Image1(i)->setEnabled(false);
    if (greyDescription) Label1(i)->setEnabled(false);
    Label4(i)->setVisible(false);
    if (!chooseMatching) {
        // No kind is chosen; the counter keeps what it shows.
        ChosenSheetKind = -1;
        return;
    }
    ChooseSheetKind(Matching);
    Option1(Matching)->setValue(true);
}

// --- The print run ---------------------------------------------------------------------------

void frmTextWS::Command1_Click() {
    QPointer<frmTextWS> self(this);
    // 1.
    if (ChosenSheetKind < 0) {
        message(UI(396));
        return;
    }
    const int kind = ChosenSheetKind;
    // 2. Jumbled Words that the exercise does not offer on screen.
    if (kind == JumbledWords && JoinedTextFlag != 1) {
        const QByteArray r = ShowOwnMessageBox(this, UI(388) + "\r\r" + UI(44), "Quillomat", UI(623), UI(343),
                                               UI(52));
        if (!self) return;
        if (r != UI(623)) {
            message(UI(412));
            return;
        }
    }
    // 3. Cards or dominoes per page.
    cards::Layout layout;
    if (kind == Pelmanism || kind == Dominoes) {
        const QByteArray reply = ShowCardsPerPageDialog(this, ItemsToPrint, kind == Pelmanism ? "pel" : "dom");
        if (!self) return;
        layout = cards::ParseReply(reply);
        if (basic::Trim(reply).isEmpty() || !layout.valid()) {
            message(UI(412));
            return;
        }
    }
    // 4. The Snake's solution sheet.
    int snakeSolutionState = 0;
    if (kind == Snake) {
        const QByteArray r = ShowOwnMessageBox(this, UI(845) + "\r\r" + UI(846), "Quillomat", UI(623), UI(343));
        if (!self) return;
        snakeSolutionState = r == UI(623) ? 1 : 0;
    }
    // 5. - 8.
    if (kind == BlankGrid) ItemsToPrint = ItemCount;
    basic::Random::randomize();
    const QList<QByteArray> prompts = listOf(PromptItems, ItemCount);
    const QList<QByteArray> answers = listOf(AnswerItems, ItemCount);
    const RunItems run = ChooseItems(prompts, answers, ItemCount, ItemsToPrint);
    const int copies = AskPrinterForSheet(this, headertext->Text());
    if (copies <= 0) return;
    PrintCopies = copies;
    static const int instructions[8] = {308, 229, 367, 614, 622, 223, 171, 22};
    PageInstruction = UI(instructions[kind]);
    // 16.
    bool printed = false;
    switch (kind) {
    case Matching: {
        const MatchingSheet sheet = PrepareMatching(run);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { PrintMatchingSheet(sheet); });
        break;
    }
    case MultiMatch: {
        const int refusal = MultiMatchRefusal(answers, ItemCount);
        if (refusal != 0) {
            message(UI(refusal), UI(refusal == 650 ? 600 : 601));
            if (self) refuseKind(MultiMatch, false);
            return;
        }
        basic::Random::randomize();
        const QList<MultiMatchItem> all = MultiMatchOptions(prompts, answers, ItemCount);
        basic::Random::randomize();
        MultiMatchSheet sheet;
        sheet.items = MultiMatchDraw(all, ItemsToPrint);
        sheet.pages = ListSheetPages(int(sheet.items.size()));
        printed = RunPrintJob(this, PrintCopies, [&sheet] { PrintMultiMatchSheet(sheet); });
        break;
    }
    case Pelmanism: {
        const QList<QByteArray> cardTexts = cardsheets::PelmanismCards(run.prompts, run.answers);
        printed = RunPrintJob(this, PrintCopies,
                              [&cardTexts, layout] { cardsheets::PrintPelmanismSheet(cardTexts, layout); });
        break;
    }
    case Dominoes: {
        QList<cardsheets::DominoText> dominoes;
        for (const cardsheets::Domino& d : cardsheets::ShuffleDominoes(cardsheets::DominoRing(int(run.prompts.size()))))
            dominoes << cardsheets::DominoText{run.answers[d.left], run.prompts[d.right]};
        printed = RunPrintJob(this, PrintCopies,
                              [&dominoes, layout] { cardsheets::PrintDominoSheet(dominoes, layout); });
        break;
    }
    case JumbledWords: {
        if (wordsheets::TooManyWords(run.prompts, run.answers)) {
            message(UI(551), UI(69));
            if (self) refuseKind(JumbledWords, true);
            return;
        }
        const wordsheets::JumbledSheet sheet = wordsheets::PrepareJumbled(run.prompts, run.answers);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { wordsheets::PrintJumbledSheet(sheet); });
        break;
    }
    case Type: {
        const wordsheets::TypeSheet sheet = wordsheets::PrepareType(run.prompts, run.answers, ::FontCharset);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { wordsheets::PrintTypeSheet(sheet); });
        break;
    }
    case Snake: {
        if (snakesheet::SnakeRefused(run.answers, ::FontCharset)) {
            message(UI(363));
            if (self) refuseKind(Snake, false, false);
            return;
        }
        const snakesheet::SnakeSheet sheet = snakesheet::PrepareSnake(run.prompts, run.answers, ::FontCharset);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { snakesheet::PrintSnakeSheet(sheet, false); });
        if (printed && self && snakeSolutionState == 1) {
            // The solution: one copy of the same grid and list with the paths;
            // a PDF file gets a second file beside the first.
            snakeSolutionState = 2;
            PrintCopies = 1;
            const bool pdf = printing::CurrentIsPdfFile();
            const QString firstPath = printing::CurrentPdfPath();
            if (pdf && !firstPath.isEmpty()) printing::SelectPdfFile(snakesheet::SolutionPdfPath(firstPath));
            printed = RunPrintJob(this, PrintCopies, [&sheet] { snakesheet::PrintSnakeSheet(sheet, true); });
            if (pdf && !firstPath.isEmpty()) printing::SelectPdfFile(firstPath);
            snakeSolutionState = 0;
        }
        break;
    }
    case BlankGrid: {
        const QList<QByteArray> rowHeads = listOf(GridRowHeads, std::min(GridRows, GridMaxRows));
        const QList<QByteArray> columnHeads = listOf(GridColumnHeads, std::min(GridColumns, GridMaxColumns));
        printed = RunPrintJob(this, PrintCopies,
                              [&] { blankgrid::PrintBlankGridSheet(rowHeads, columnHeads); });
        break;
    }
    default: break;
    }
    // 17.
    if (printed && self) Unload(1);
}
