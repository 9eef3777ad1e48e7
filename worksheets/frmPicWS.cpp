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
#include <QPointer>
#include <algorithm>

using basic::CLng;
using picsheets::PicDominoes;
using picsheets::PicMatching;
using picsheets::PicMultiMatch;
using picsheets::PicPelmanism;
using picsheets::PicSnake;
using picsheets::PicType;

static void initPicWorksheetPictures() { Q_INIT_RESOURCE(WorksheetPictures); }

namespace {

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

QList<QByteArray> picWSListOf(const TextList& items, int n) {
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i) out << (size_t(i) < items.size() ? items[size_t(i)] : QByteArray());
    return out;
}

// The counter rules know Snake by the text form's number.
int picWSCounterKind(int kind) { return kind == PicSnake ? textsheets::Snake : kind < 0 ? -1 : textsheets::Matching; }

} // namespace

frmPicWS::frmPicWS() : ActivityForm(QStringLiteral("frmPicWS")) {
    initPicWorksheetPictures();
    setFrontRule(FrontRule::Fixed, "frmPicFront");
    SavePlacementOnUnload = false;
    Move(0, 0, 12000, 8714);
    setBackColor(RGB(224, 224, 224));

    // Highlights first, so that they lie behind the pictures.
    for (int i = 0; i < 6; ++i) {
        auto* hl = new Label(this, QStringLiteral("Label4"), i);
        hl->Move(PicWSKinds[i].picLeft - 60, PicWSKinds[i].picTop - 60, 2190, 2910);
        hl->setBackStyle(1);
        hl->setBackColor(RGB(249, 208, 102));
        hl->setVisible(false);
        Label4.add(hl);
    }
    for (int i = 0; i < 6; ++i) {
        auto* s = new Shape(this, QStringLiteral("Shape3"), i);
        s->Move(PicWSKinds[i].picLeft, PicWSKinds[i].picTop, 2055, 2775);
        s->setBorderColor(RGB(128, 128, 128));
        Shape3.add(s);
    }
    for (int i = 0; i < 6; ++i) {
        auto* img = new Image(this, QStringLiteral("Image1"), i);
        img->setStretch(true);
        img->Move(PicWSKinds[i].picLeft, PicWSKinds[i].picTop, 2055, 2775);
        img->setPictureFile(QStringLiteral(":/worksheets/sample_%1.svg").arg(QLatin1String(PicWSKinds[i].picture)));
        img->Click = [this, i] {
            ChooseSheetKind(i);
            Option1(i)->setValue(true);
        };
        Image1.add(img);
    }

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

    for (int i = 0; i < 6; ++i) {
        auto* o = new OptionButton(this, QStringLiteral("Option1"), i);
        o->Move(240, 120, 1575, 495);
        o->setBackColor(RGB(224, 224, 224));
        o->setFontBold(true);
        o->setFontSize(9.75);
        o->Click = [this, i] { ChooseSheetKind(i); };
        o->TabIndex = i;
        Option1.add(o);

        auto* d = new Label(this, QStringLiteral("Label1"), i);
        d->Move(1890, 120, 4950, 495);
        d->setFontSize(9);
        d->setBackStyle(1);
        d->setBackColor(RGB(224, 224, 224));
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
    cap0->Move(480, 240, 1335, 255);
    Option1Label.add(cap0);

    Shape1 = new Shape(this, QStringLiteral("Shape1"));
    Shape1->Move(6960, 120, 4815, 1335);
    Shape1->setBackStyle(1);
    Shape1->setBackColor(RGB(224, 224, 224));
    Shape1->setBorderColor(RGB(128, 128, 128));
    Shape2 = new Shape(this, QStringLiteral("Shape2"));
    Shape2->Move(9240, 120, 2535, 1335);
    Shape2->setBackStyle(1);
    Shape2->setBackColor(RGB(176, 196, 222));
    Shape2->setBorderColor(RGB(128, 128, 128));

    Label2 = new Label(this, QStringLiteral("Label2"));
    Label2->Move(7320, 240, 1935, 615);
    Label2->setFontBold(true);
    Label2->setBackStyle(0);
    Label2->setWordWrap(true);
    Label3 = new Label(this, QStringLiteral("Label3"));
    Label3->Move(8040, 900, 615, 375);
    Label3->setBackStyle(1);
    Label3->setBackColor(RGB(255, 255, 255));
    Label3->setAlignment(2);
    Label3->setFontBold(true);
    Label3->setFontSize(14.25);

    auto* big0 = new CommandButton(this, QStringLiteral("cmdbigchange"), 0);
    big0->Move(7230, 900, 435, 375);
    big0->setCaption("<<");
    big0->Click = [this] { cmdbigchange_Click(0); };
    cmdbigchange.add(big0);
    Command2 = new CommandButton(this, QStringLiteral("Command2"));
    Command2->Move(7680, 900, 375, 375);
    Command2->setCaption("<");
    Command2->Click = [this] { Command2_Click(); };
    Command3 = new CommandButton(this, QStringLiteral("Command3"));
    Command3->Move(8640, 900, 375, 375);
    Command3->setCaption(">");
    Command3->Click = [this] { Command3_Click(); };
    auto* big1 = new CommandButton(this, QStringLiteral("cmdbigchange"), 1);
    big1->Move(9030, 900, 435, 375);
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

    Image2 = new Image(this, QStringLiteral("Image2"));
    Image2->Move(0, 0, 495, 495);
    Image2->setVisible(false);

    Timer1 = new Timer(this, QStringLiteral("Timer1"));
    attachPlacementTimer(Timer1);
}

void frmPicWS::Form_Load() {
    // 1. Captions.
    setCaption(UI(383));
    for (int i = 0; i < 6; ++i) {
        Option1(i)->setCaption(UI(PicWSKinds[i].caption));
        Label1(i)->setCaption(UI(PicWSKinds[i].description));
    }
    // 2. - 3.
    Label2->setCaption(UI(837));
    Label2->setFontSize(FitFontToBox(Label2->Caption(), Label2->Width() - 60, Label2->Height(), 9, 1));
    Command1->setCaption(UI(405));
    Command4->setCaption(UI(449));
    ResizePic->setToolTipText(UI(444));
    // 4. - 5. Header label and box.
    LayoutScale = 1;
    headerlabel->setCaption(UI(839));
    headerlabel->setAutoSize(true);
    placeHeaderBox();
    if (!PrintHeaderText.isEmpty()) headertext->setText(PrintHeaderText);
    if (IsSpecialEdition()) {
        headertext->setText(ProgramTitle);
        headertext->setEnabled(false);
    }
    // 6. Counter.
    ChosenSheetKind = -1;
    PrintCopies = 1;
    ItemsToPrint = ItemCount;
    SnakeSavedCount = 0;
    Label3->setCaption(QByteArray::number(ItemCount));
    // 7. Caption labels over the option buttons.
    for (int i = 1; i < 6; ++i) Option1Label.Load(i)->setVisible(true);
    // 8. No Multi-Match below three items.
    if (ItemCount < 3) {
        Option1(PicMultiMatch)->setEnabled(false);
        Image1(PicMultiMatch)->setEnabled(false);
        Option1Label(PicMultiMatch)->setEnabled(false);
        Label1(PicMultiMatch)->setEnabled(false);
    }
    // 9.
    for (int i = 0; i < 6; ++i) {
        Label4(i)->setVisible(false);
        Option1(i)->setValue(false);
    }
    ApplyFormFont(this);
    // 10. - 12. Rows, descriptions, captions.
    layoutRows();
    for (int i = 0; i < 6; ++i) {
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
    // 13.
    LayoutScale = 1;
    fitCaptionLabels();
    // 14. - 15.
    FrameLoadEnd(false);
}

void frmPicWS::layoutRows() {
    const double top = Line2->Y1();
    const double c = double(CLng((Line3->Y1() - top) / 6));
    const double x0 = Label1(0)->Left();
    for (int i = 0; i < 6; ++i) {
        OptionButton* o = Option1(i);
        o->setTop(top + i * c + (c - o->Height()) / 2);
        // Rows beside the counter panel are narrower.
        const double width = top + (i + 1) * c > Label4(0)->Top() ? Line5->X1() - 120 - x0 : Shape1->Left() - 120 - x0;
        Label* d = Label1(i);
        d->setFontSize(FitFontToBox(d->Caption(), width, c - 240, 9, 0));
        const QFont font = textmetrics::font(d->fontSpec());
        const double lines = double(textmetrics::wrap(QString::fromLatin1(d->Caption()), font, width / 15).size());
        const double h = std::min(c - 60, lines * textmetrics::lineHeight(font) + 30);
        d->Move(x0, top + i * c + (c - h) / 2, width, h);
    }
}

void frmPicWS::placeCaptionLabel(int i) {
    Label* l = Option1Label(i);
    OptionButton* o = Option1(i);
    const double keptW = l->Width(), keptH = l->Height();
    const double textH = textmetrics::textHeight(l->Caption(), l->fontSpec());
    const double top = o->Top() + (o->Height() - textH) / 2;
    l->Move(o->Left() + 240, top, keptW, keptH);
}

void frmPicWS::fitCaptionLabels() {
    TextMeasure& m = FontsMeasure();
    for (int i = 0; i < 6; ++i) {
        Label* l = Option1Label(i);
        m.setBold(false);
        const double start = Option1(i)->FontSize();
        const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, FitFontFloor), [&](double v) {
            m.setSize(v);
            return !WiderThan(m, l->Caption(), 0.9 * l->Width());
        });
        if (size != start) l->setFontSize(size);
        placeCaptionLabel(i);
        const bool on = Option1(i)->Enabled();
        l->setEnabled(on);
        if (!on) {
            Label1(i)->setEnabled(false);
            Image1(i)->setEnabled(false);
        }
    }
}

void frmPicWS::placeHeaderBox() {
    headertext->setLeft(headerlabel->Left() + headerlabel->Width() + 120 * LayoutScale);
    headertext->setWidth(ResizePic->Left() - headertext->Left() - 120 * LayoutScale);
}

void frmPicWS::OnRelayout() {
    fitCaptionLabels();
    Label2->setFontSize(FitFontToBox(Label2->Caption(), Label2->Width() - 60, Label2->Height(),
                                     static_cast<double>(CLng(LayoutScale * 9)), 1));
    headerlabel->setAutoSize(true);
    placeHeaderBox();
}

void frmPicWS::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close box is Return: the unload shows the front page.
    (void)cancel;
    (void)unloadMode;
}

void frmPicWS::Form_Unload(int& cancel) {
    (void)cancel;
    if (Form* front = Forms::find(QStringLiteral("frmPicFront"))) front->Show();
}

// --- Choosing a kind and the counter ------------------------------------------------------

textsheets::Counter frmPicWS::counter() const {
    textsheets::Counter c;
    c.itemsToPrint = ItemsToPrint;
    c.snakeSaved = SnakeSavedCount;
    c.itemCount = ItemCount;
    c.kind = picWSCounterKind(ChosenSheetKind);
    return c;
}

void frmPicWS::takeCounter(const textsheets::Counter& c) {
    ItemsToPrint = c.itemsToPrint;
    SnakeSavedCount = c.snakeSaved;
}

void frmPicWS::showCounter() { Label3->setCaption(QByteArray::number(textsheets::CounterShown(counter()))); }

void frmPicWS::ChooseSheetKind(int i) {
    textsheets::Counter c = counter();
    textsheets::ChooseKind(c, picWSCounterKind(i));
    takeCounter(c);
    ChosenSheetKind = i;
    showCounter();
    for (int k = 0; k < 6; ++k) Label4(k)->setVisible(k == i);
}

void frmPicWS::Command2_Click() {
    textsheets::Counter c = counter();
    textsheets::Less(c);
    takeCounter(c);
    showCounter();
}

void frmPicWS::Command3_Click() {
    textsheets::Counter c = counter();
    const bool limited = textsheets::More(c);
    takeCounter(c);
    showCounter();
    if (limited) message(UI(838));
}

void frmPicWS::cmdbigchange_Click(int index) {
    textsheets::Counter c = counter();
    const bool limited = index == 0 ? (textsheets::BigLess(c), false) : textsheets::BigMore(c);
    takeCounter(c);
    showCounter();
    if (limited) message(UI(838));
}

void frmPicWS::Command4_Click() { Unload(1); }

void frmPicWS::message(const QByteArray& text, const QByteArray& title) {
    ShowOwnMessageBox(this, text, title, "Okay", " ", " ", " ", "");
}

void frmPicWS::refuseKind(int i, bool chooseMatching) {
    Option1(i)->setValue(false);
    Option1(i)->setEnabled(false);
    Option1Label(i)->setEnabled(false);
    Image1(i)->setEnabled(false);
    Label4(i)->setVisible(false);
    if (!chooseMatching) {
        ChosenSheetKind = -1;
        return;
    }
    ChooseSheetKind(PicMatching);
    Option1(PicMatching)->setValue(true);
}

// --- The print run ---------------------------------------------------------------------------

void frmPicWS::Command1_Click() {
    QPointer<frmPicWS> self(this);
    if (ChosenSheetKind < 0) {
        message(UI(396));
        return;
    }
    const int kind = ChosenSheetKind;
    // Cards or dominoes per page.
    cards::Layout layout;
    if (kind == PicPelmanism || kind == PicDominoes) {
        const QByteArray reply = ShowCardsPerPageDialog(this, ItemsToPrint, kind == PicPelmanism ? "pel" : "dom");
        if (!self) return;
        layout = cards::ParseReply(reply);
        if (basic::Trim(reply).isEmpty() || !layout.valid()) {
            message(UI(412));
            return;
        }
    }
    // The Snake's solution sheet.
    int snakeSolutionState = 0;
    if (kind == PicSnake) {
        const QByteArray r = ShowOwnMessageBox(this, UI(845) + "\r\r" + UI(846), "Quillomat", UI(623), UI(343));
        if (!self) return;
        snakeSolutionState = r == UI(623) ? 1 : 0;
    }
    basic::Random::randomize();
    const QList<QByteArray> pictures = picWSListOf(PicturePaths, ItemCount);
    const QList<QByteArray> answers = picWSListOf(AnswerItems, ItemCount);
    const textsheets::RunItems run = textsheets::ChooseItems(pictures, answers, ItemCount, ItemsToPrint);
    const int copies = AskPrinterForSheet(this, headertext->Text());
    if (copies <= 0) return;
    PrintCopies = copies;
    PageInstruction = UI(PicWSKinds[kind].instruction);
    bool printed = false;
    switch (kind) {
    case PicMatching: {
        const picsheets::PicMatchingSheet sheet = picsheets::PreparePicMatching(run);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicMatchingSheet(sheet); });
        break;
    }
    case PicMultiMatch: {
        const int refusal = textsheets::MultiMatchRefusal(answers, ItemCount);
        if (refusal != 0) {
            message(UI(refusal), UI(refusal == 650 ? 600 : 601));
            if (self) refuseKind(PicMultiMatch, true);
            return;
        }
        basic::Random::randomize();
        const QList<textsheets::MultiMatchItem> all = textsheets::MultiMatchOptions(pictures, answers, ItemCount);
        basic::Random::randomize();
        picsheets::PicMultiMatchSheet sheet;
        sheet.items = textsheets::MultiMatchDraw(all, ItemsToPrint);
        sheet.pages = ListSheetPages(int(sheet.items.size()));
        printed = RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicMultiMatchSheet(sheet); });
        break;
    }
    case PicPelmanism:
        printed = RunPrintJob(this, PrintCopies,
                              [&run, layout] { picsheets::PrintPicPelmanismSheet(run.prompts, run.answers, layout); });
        break;
    case PicDominoes: {
        QList<cardsheets::DominoText> dominoes;
        for (const cardsheets::Domino& d :
             cardsheets::ShuffleDominoes(cardsheets::DominoRing(int(run.prompts.size()))))
            dominoes << cardsheets::DominoText{run.answers[d.left], run.prompts[d.right]};
        printed = RunPrintJob(this, PrintCopies, [&dominoes, layout] { picsheets::PrintPicDominoSheet(dominoes, layout); });
        break;
    }
    case PicType: {
        const picsheets::PicTypeSheet sheet = picsheets::PreparePicType(run, ::FontCharset);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicTypeSheet(sheet); });
        break;
    }
    case PicSnake: {
        if (snakesheet::SnakeRefused(run.answers, ::FontCharset)) {
            message(UI(363));
            if (self) refuseKind(PicSnake, false);
            return;
        }
        const snakesheet::SnakeSheet sheet = picsheets::PreparePicSnake(run.prompts, run.answers, ::FontCharset);
        printed = RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicSnakeSheet(sheet, false); });
        if (printed && self && snakeSolutionState == 1) {
            // The solution: one copy of the same grid and list with the paths;
            // a PDF file gets a second file beside the first.
            snakeSolutionState = 2;
            PrintCopies = 1;
            const bool pdf = printing::CurrentIsPdfFile();
            const QString firstPath = printing::CurrentPdfPath();
            if (pdf && !firstPath.isEmpty()) printing::SelectPdfFile(snakesheet::SolutionPdfPath(firstPath));
            printed = RunPrintJob(this, PrintCopies, [&sheet] { picsheets::PrintPicSnakeSheet(sheet, true); });
            if (pdf && !firstPath.isEmpty()) printing::SelectPdfFile(firstPath);
            snakeSolutionState = 0;
        }
        break;
    }
    default: break;
    }
    if (printed && self) Unload(1);
}
