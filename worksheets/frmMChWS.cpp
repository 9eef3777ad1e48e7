/*
 * Shows the multi-choice worksheet as a form of its own, apart from the worksheet frame: a sample
 * picture panel, a description and Print on a grey panel, the header caption and box, and Return.
 * Form_Load gives the texts, fits the description and, in full-screen mode, scales every control
 * and the form before centring it. PrintClick draws each question's answer order into
 * PrintedQuestions and prints them through PrintSheet, which plans the pages first; the form
 * unloads only after a printed run.
 */
#include "worksheets/frmMChWS.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Printer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "worksheets/MultiChoiceRules.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SheetFields.h"
#include "worksheets/WorksheetFrame.h"
#include <QImage>
#include <QPointer>
#include <QSvgRenderer>
#include <QPainter>
#include <algorithm>

static void initMultiChoicePictures() { Q_INIT_RESOURCE(MultiChoicePictures); }

using namespace mcqsheet;

namespace {
const QColor PanelColour = RGB(38, 84, 124);
const QColor GreyPanel = RGB(214, 214, 214);

constexpr double MChClientWidth = 7620;
constexpr double MChClientHeight = 4635;

PrintSurface& MChPrinter() { return printing::Printer(); }

// Widths and heights on the printer at its current size.
class PrinterMeasure : public SheetMeasure {
public:
    double width(const QByteArray& text) override { return MChPrinter().TextWidth(text); }
    double height(const QByteArray& text) override { return MChPrinter().TextHeight(text); }
};

QPixmap samplePicture() {
    initMultiChoicePictures();
    QSvgRenderer svg(QStringLiteral(":/multichoice/sample_multichoice.svg"));
    QPixmap pm(444, 600);
    pm.fill(Qt::white);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}
} // namespace

frmMChWS::frmMChWS() : Form(QStringLiteral("frmMChWS")) { build(); }

// Controls are made in drawing order: the dark panel, the white inner panel with the sample image
// on the same box, then the grey panel holding the description and Print.
void frmMChWS::build() {
    BorderStyle = 3;
    MinButton = false;
    MaxButton = false;
    setCaption("Multi-Choice Worksheet");
    Move(0, 0, MChClientWidth + 90, MChClientHeight + 479);

    Shape2 = new Shape(this, "Shape2");
    Shape2->Move(120, 180, 2775, 4230);
    Shape2->setBackStyle(1);
    Shape2->setBackColor(PanelColour);
    Shape3 = new Shape(this, "Shape3");
    Shape3->Move(180, 240, 2625, 4095);
    Shape3->setBackStyle(1);
    Shape3->setBackColor(RGB(255, 255, 255));
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(180, 240, 2625, 4095);
    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(3000, 240, 4455, 2415);
    Shape1->setBackStyle(1);
    Shape1->setBackColor(GreyPanel);
    Shape1->setBorderStyle(0);
    Label1 = new Label(this, "Label1", 0);
    Label1->Move(3240, 480, 3975, 1335);
    Label1->setBackStyle(0);
    Label1->setWordWrap(true);
    Label1->setFontBold(true);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(3120, 2040, 1695, 495);
    Command1->setFontBold(true);
    Command1->setFontSize(9.75);
    headerlabel = new Label(this, "headerlabel");
    headerlabel->Move(3000, 2880, 2100, 210);
    headerlabel->setBackStyle(0);
    headerlabel->setFontSize(8.25);
    headertext = new TextBox(this, "headertext");
    headertext->Move(3000, 3240, 4455, 375);
    headertext->setFontSize(9.75);
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(5760, 3960, 1695, 495);
    Command4->setFontBold(true);
    Command4->setFontSize(9.75);

    Command1->Click = [this] { PrintClick(); };
    Command4->Click = [this] { ReturnClick(); };
}

void frmMChWS::Form_Load() {
    ApplyFormFont(this);
    ShowAsFileText(headertext);   // printed with the file's texts
    for (Control* c : Controls()) c->setFontCharset(ControlCharset(c));
    setCaption(UI(332));
    Label1->setCaption(UI(579));
    Command1->setCaption(UI(405));
    Command4->setCaption(UI(449));
    headerlabel->setCaption(UI(839));
    headerlabel->setAutoSize(true);   // the caption whole, in any language
    Image1->setPicture(samplePicture());
    LoadWorksheetHeader(headertext);
    Copies = 1;
    // Fitted to the description's box, at most 14 points at the layout scale, rounded; in
    // full-screen mode the result is scaled with the rest.
    Label1->setFontSize(FitFontToBox(Label1->Caption(), Label1->Width(), Label1->Height(),
                                     double(basic::CLng(14 * LayoutScale)), 1));

    // Full screen scales every place, size and font by one factor: the screen's height over 9000
    // when width over height exceeds 1.3, else its width over 12000; a 16:9 screen of height 16200
    // gives 1.8. Charsets are set again after each font change, and the header caption autosized
    // again.
    ScreenFactor = 1;
    if (FullScreen == 1) {
        const double sw = Screen::Width(), sh = Screen::Height();
        const double s = sw / sh > 1.3 ? sh / 9000 : sw / 12000;
        ScreenFactor = s;
        for (Control* c : Controls()) {
            c->Move(c->Left() * s, c->Top() * s, c->Width() * s, c->Height() * s);
            c->setFontSize(c->FontSize() * s);
            c->setFontCharset(ControlCharset(c));
        }
        Move(Left(), Top(), Width() * s, Height() * s);
        headerlabel->setAutoSize(true);
    }
    // Centred on the screen; the window's place is not kept.
    Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
}

void frmMChWS::ReturnClick() { Unload(1); }

// randomize runs before the answer orders are drawn; question q's answers follow orders[q - 1],
// and a question has a picture when its picture name is not empty, whatever its path.
std::vector<SheetQuestion> frmMChWS::SheetQuestions() {
    std::vector<SheetQuestion> sheet;
    basic::Random::randomize();
    const std::vector<std::vector<int>> orders = mcq::DrawAnswerOrders();
    for (int q = 1; q <= mcq::QuestionCount(); ++q) {
        SheetQuestion s;
        s.text = SheetField(mcq::QuestionText(q));
        s.hasPicture = !mcq::QuestionPictureName(q).isEmpty();
        s.picturePath = mcq::QuestionPicturePath(q);
        for (int a : orders[size_t(q - 1)]) s.answers.push_back(SheetField(mcq::AnswerText(q, a)));
        sheet.push_back(s);
    }
    return sheet;
}

void frmMChWS::PrintClick() {
    // The print dialog may close the form; self is checked after it and again after printing,
    // before the form is touched.
    QPointer<frmMChWS> self(this);
    PrintHeaderText = headertext->Text();
    const QByteArray reply = ShowPrintDialog(this);
    if (!self) return;
    // A reply blank after trimming stops the run with interface text 412 and prints nothing.
    if (basic::Trim(reply).isEmpty()) {
        ShowOwnMessageBox(this, UI(412), "Quillomat", "Okay", " ", " ", " ");
        return;
    }
    Copies = CopiesFromReply(reply);
    ApplyPrintScale();
    PageFooter[0] = SheetFooter(ProgramTitle, OpenedFileName);
    PageInstruction = SheetInstruction(SheetField(MultiChoiceTitle));
    // The drawn questions are kept in PrintedQuestions; the job prints a local copy of them,
    // captured by reference.
    PrintedQuestions = SheetQuestions();
    mcq::FillDefaultFeedback();
    const std::vector<SheetQuestion> sheet = PrintedQuestions;
    const bool printed = RunPrintJob(this, Copies, [&sheet] { PrintSheet(sheet); });
    if (printed && self) Unload(1);
}

// The plan is made at the 11-point base size times the print scale: the page count, each page's
// row pitch, and each question's page, first row, width limit and rows for question and answers.
void frmMChWS::PrintSheet(const std::vector<SheetQuestion>& sheet) {
    PrintSurface& p = MChPrinter();
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    const double PS = PrintScale;
    const double t = 11 * PS;
    p.setFontSize(t);
    PrinterMeasure m;
    const PageBox box{PS, double(PageContentWidth), double(PageContentHeight)};
    const SheetPlan plan = PlanSheet(m, box, sheet);

    auto printAt = [&p](double x, double y, const QByteArray& text) {
        p.CurrentX = x;
        p.CurrentY = y;
        p.Print(text);
    };
    for (int page = 1; page <= plan.pages; ++page) {
        StartSheetPage(page, plan.pages);
        const double h = plan.rowPitch[size_t(page - 1)];
        for (size_t k = 0; k < sheet.size(); ++k) {
            const QuestionPlan& q = plan.questions[k];
            if (q.page != page) continue;
            const SheetQuestion& s = sheet[k];
            // Line breaks before or after the question's lines hold no row.
            const QByteArray text = WithoutOuterBlankLines(s.text);
            // The top is 200 × PS below the content top plus the rows before it: first row 3,
            // pitch 300 and PS 1 give 800 twips down.
            const double top = PageContentTop + 200 * PS + h * (q.firstRow - 1);
            p.setFontSize(t);
            printAt(600 * PS, top, QByteArray::number(qulonglong(k + 1)) + ".");
            double column = 1050 * PS;
            // A picture, when it loads, fills 1500 square at the question's column; the text moves
            // to 2700 × PS whether or not it loaded.
            if (s.hasPicture) {
                const QImage picture(QString::fromLocal8Bit(s.picturePath));
                if (!picture.isNull()) p.PaintPicture(picture, 1050 * PS, top, 1500 * PS, 1500 * PS);
                column = 2700 * PS;
            }
            const double w = q.widthLimit;
            // Nothing of the question leaves its column or its rows: a text
            // too long for them at the smallest size is cut where they end.
            const double bottom = top + h * q.questionLines;
            // A one-row question without line breaks is shrunk to its width down to the printer's
            // smallest size, cut to that width, and the base size restored.
            if (q.questionLines == 1 && !HoldsLineBreak(text)) {
                ShrinkPrintToWidthAbove(text, w, PrintSurface::MinFontSize);
                printAt(column, top, PartWithin(m, text, w));
                p.setFontSize(t);
            } else {
                // Otherwise the font is fitted to the rows' height over 1.25, never above the base
                // size; wrapped lines go a row apart when they fit the rows, else by the text's
                // height, and any line after the first that would pass the bottom is dropped.
                const double size = std::min<double>(t, FitPrintFontToBox(text, w, q.questionLines * h / 1.25, t + 1, 0));
                p.setFontSize(size);
                const QList<QByteArray> lines = FittedLines();
                if (WrappedLineCount == 0) {
                    printAt(column, top, PartWithin(m, text, w));
                } else {
                    const double step = WrappedLineCount <= q.questionLines ? h : p.TextHeight("X");
                    for (int i = 0; i < lines.size(); ++i) {
                        const double y = top + step * i;
                        if (i > 0 && y + p.TextHeight("X") > bottom) break;
                        printAt(column, y, PartWithin(m, lines[i], w));
                    }
                }
            }
            // Answers from the row after the question, four blanks apart, a
            // long one wrapped in the column, within the rows planned.
            for (const AnswerPiece& a : LayOutAnswers(m, AnswerPieces(s), w, q.answerLines))
                printAt(column + a.x, bottom + h * a.row, a.text);
        }
    }
}
