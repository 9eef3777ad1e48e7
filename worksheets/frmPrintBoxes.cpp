/*
 * Runs a small fixed dialog for choosing how many cards or dominoes go on a printed page. It steps
 * through the grids cards::Choices offers for PrintBoxesKind, draws one page of the chosen grid
 * into Picture1, and writes how many pages PrintBoxesItemCount items will take. Form_Load picks
 * the choices and the start choice, places the dialog near the print anchor and starts Timer1; the
 * first tick after the form is visible draws the preview and the sentence. The arrow buttons move
 * choice_ and redraw. Print stores cards::Reply in pbResponse and Cancel clears it, and both only
 * hide the form, so the caller can still read pbResponse afterwards.
 */
#include "worksheets/frmPrintBoxes.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"

namespace {
constexpr double BoxesClientWidth = 2775;
constexpr double BoxesClientHeight = 6600;
}

frmPrintBoxes::frmPrintBoxes() : Form(QStringLiteral("frmPrintBoxes")) {
    BorderStyle = 3;
    MinButton = false;
    MaxButton = false;
    ShowInTaskbar = false;
    // The outer size is the client size plus 90 in width and 479 in height, giving 2865 by 7079.
    Move(0, 0, BoxesClientWidth + 90, BoxesClientHeight + 479);

    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->Move(120, 120, 2535, 735);
    Label1->setBackStyle(0);
    Label1->setWordWrap(true);
    Shape1 = new Shape(this, QStringLiteral("Shape1"));
    Shape1->Move(90, 930, 2595, 3915);
    Picture1 = new PictureBox(this, QStringLiteral("Picture1"));
    Picture1->Move(120, 960, 2535, 3855);
    Picture1->setBackColor(RGB(255, 255, 255));
    Picture1->setBorderStyle(0);
    Picture1->setForeColor(RGB(0, 0, 0));
    Command2 = new CommandButton(this, QStringLiteral("Command2"));
    Command2->Move(120, 4920, 495, 375);
    Command2->setCaption("<");
    Command2->Click = [this] { Command2_Click(); };
    Label3 = new Label(this, QStringLiteral("Label3"));
    Label3->Move(600, 4920, 1575, 375);
    Label3->setAlignment(2);
    Label3->setFontSize(14.25);
    Label3->setFontBold(true);
    Label3->setBackStyle(0);
    Command3 = new CommandButton(this, QStringLiteral("Command3"));
    Command3->Move(2160, 4920, 495, 375);
    Command3->setCaption(">");
    Command3->Click = [this] { Command3_Click(); };
    Label2 = new Label(this, QStringLiteral("Label2"));
    Label2->Move(120, 5400, 2535, 615);
    Label2->setBackStyle(0);
    Label2->setWordWrap(true);
    Command4 = new CommandButton(this, QStringLiteral("Command4"));
    Command4->Move(120, 6120, 1215, 375);
    Command4->Click = [this] { Command4_Click(); };
    // Command4 answers the Esc key and Command1 the Enter key.
    Command4->setCancel(true);
    Command1 = new CommandButton(this, QStringLiteral("Command1"));
    Command1->Move(1440, 6120, 1215, 375);
    Command1->Click = [this] { Command1_Click(); };
    Command1->setDefault(true);
    Timer1 = new Timer(this, QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->TimerEvent = [this] { Timer1_Timer(); };
}

int frmPrintBoxes::Pages() const { return cards::PageCount(PrintBoxesKind, PrintBoxesItemCount, Chosen().perPage); }

void frmPrintBoxes::Form_Load() {
    // When ProductTitle is empty, the caption falls back to a fixed title.
    setCaption(ProductTitle.isEmpty() ? QByteArray("Quillomat") : ProductTitle);
    ApplyFormFont(this);
    Command1->setCaption(UI(405));
    Command4->setCaption(UI(52));
    const bool pel = cards::IsPelmanism(PrintBoxesKind);
    Label1->setCaption(UI(pel ? 841 : 844));
    choices_ = cards::Choices(PrintBoxesKind);
    // choice_ indexes choices_. Chosen() uses QList::value, so an index out of range gives a
    // default Grid instead of reading past the list.
    choice_ = cards::StartChoice(PrintBoxesKind, PrintBoxesItemCount);
    Label3->setCaption(QByteArray::number(Chosen().perPage));
    Label1->setFontSize(FitFontToBox(Label1->Caption(), Label1->Width(), Label1->Height(), 8, 0));

    // The dialog's right edge goes at the anchor's X and its top 400 below the anchor's Y. For
    // example, an anchor X of 2000 gives left = 2000 - 2865 = -865, and if any edge leaves the
    // screen like this, the dialog is centred instead.
    double left = PrintDialogAnchorX - Width();
    double top = PrintDialogAnchorY + 400;
    if (top < 0 || left < 0 || top + Height() > Screen::Height() || left + Width() > Screen::Width()) {
        left = (Screen::Width() - Width()) / 2;
        top = (Screen::Height() - Height()) / 2;
    }
    Move(left, top);
    Timer1->setEnabled(true);
}

void frmPrintBoxes::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)cancel;
    // cancel is left untouched, so the form still closes, but the close box leaves an empty reply
    // just as Cancel does.
    if (unloadMode == 0) pbResponse.clear();
}

void frmPrintBoxes::Timer1_Timer() {
    // Drawing waits until the form is visible, and the timer turns itself off so the preview is
    // drawn only once.
    if (!Visible()) return;
    Timer1->setEnabled(false);
    drawPreview();
    writeSentence();
}

void frmPrintBoxes::showChoice() {
    Label3->setCaption(QByteArray::number(Chosen().perPage));
    drawPreview();
    writeSentence();
}

void frmPrintBoxes::drawPreview() {
    PictureBox* p = Picture1;
    p->Cls();
    const double W = p->ScaleWidth(), H = p->ScaleHeight();
    // The margins are 1/22 of the width on each side and 1/18 of the height at the top and bottom.
    const double l = W / 22, r = W - W / 22, t = H / 18, b = H - H / 18;
    const cards::Grid g = Chosen();
    // A grid with no rows or columns leaves just the cleared picture and does not set
    // previewDrawn_.
    if (g.rows <= 0 || g.columns <= 0) return;
    const double rowH = (b - t) / g.rows, colW = (r - l) / g.columns;
    const QColor black = RGB(0, 0, 0);
    if (cards::IsPelmanism(PrintBoxesKind)) {
        // The calls with the trailing 1 draw the outlines, and the plain calls draw the inner
        // divider lines.
        p->Line(l, t, r, b, black, 1);
        for (int i = 1; i < g.rows; ++i) p->Line(l, t + i * rowH, r, t + i * rowH, black);
        for (int c = 1; c < g.columns; ++c) p->Line(l + c * colW, t, l + c * colW, b, black);
    } else {
        // Each domino spans two columns, so an odd last column stays empty. With 4 columns there
        // are 2 dominoes per row, each 2 colW - 60 wide. The divider sits at x1 + colW - 30, the
        // middle of the shrunk domino.
        const int perRow = g.columns / 2;
        for (int row = 0; row < g.rows; ++row) {
            const double y1 = t + row * rowH, y2 = y1 + rowH - 60;
            for (int d = 0; d < perRow; ++d) {
                const double x1 = l + 2 * d * colW, x2 = x1 + 2 * colW - 60;
                p->Line(x1, y1, x2, y2, black, 1);
                const double mid = x1 + colW - 30;
                p->Line(mid, y1, mid, y2, black);
            }
        }
    }
    previewDrawn_ = true;
}

void frmPrintBoxes::writeSentence() {
    // The sentence is the item count, a UI text, the page count and a second UI text. Its font is
    // then shrunk from 8 pt to fit Label2.
    const QByteArray s = QByteArray::number(PrintBoxesItemCount) + UI(842) + QByteArray::number(Pages()) + UI(843);
    Label2->setCaption(s);
    Label2->setFontSize(FitFontToBox(s, Label2->Width(), Label2->Height(), 8, 0));
}

void frmPrintBoxes::Command2_Click() {
    if (choice_ > 0) --choice_;
    showChoice();
}

void frmPrintBoxes::Command3_Click() {
    // With no choices, size() - 1 is -1, so choice_ stays at 0.
    if (choice_ < choices_.size() - 1) ++choice_;
    showChoice();
}

void frmPrintBoxes::Command1_Click() {
    // pbResponse is set before Hide, so the caller finds it filled as soon as the dialog is gone.
    pbResponse = cards::Reply(Chosen(), Pages());
    Hide();
}

void frmPrintBoxes::Command4_Click() {
    pbResponse.clear();
    Hide();
}
