/*
 * Builds a fixed-layout print dialog, fills its list on load with the installed printers followed
 * by one PDF-file entry, and hands the copies count back through copResponse. A click on an entry
 * makes it the program's printer at once through printing::SelectPrinter or SelectPdfFile, so the
 * choice holds before Print is pressed. Print on the PDF entry first asks for a file name, from
 * PdfFileQuestion, a cancel in an offscreen run, or a save box; it then adds a missing .pdf suffix
 * and stores the typed copies. Cancel, an empty file name and the close box all leave copResponse
 * empty.
 */
#include "worksheets/CustomPrintDialog.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Printer.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/PlayerConfig.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

using basic::CLng;

namespace {
constexpr double ClientWidth = 6240;
constexpr double ClientHeight = 2310;
} // namespace

QByteArray CustomPrintDialog::PdfFileEntry() { return "PDF file (save as...)"; }

CustomPrintDialog::CustomPrintDialog() : Form(QStringLiteral("CustomPrintDialog")) {
    BorderStyle = 3;
    MinButton = false;
    MaxButton = false;
    ShowInTaskbar = false;
    Move(0, 0, ClientWidth + 90, ClientHeight + 479);

    List1 = new ListBox(this, QStringLiteral("List1"));
    List1->Move(120, 120, 3495, 2010);
    List1->Click = [this] { List1_Click(); };
    List1->TabIndex = 0;

    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->Move(3720, 120, 2415, 255);
    Label1->setFontSize(8.25);
    Label1->setBackStyle(0);

    Text1 = new TextBox(this, QStringLiteral("Text1"));
    Text1->Move(3720, 480, 495, 405);
    Text1->setFontSize(12);
    Text1->setFontBold(true);
    Text1->Change = [this] { Text1_Change(); };
    Text1->TabIndex = 1;

    VScroll1 = new VScrollBar(this, QStringLiteral("VScroll1"));
    VScroll1->Move(4260, 480, 255, 405);
    VScroll1->setMin(1);
    VScroll1->setMax(99);
    VScroll1->setValue(99);   // 100 - 99 = one copy; up adds copies
    VScroll1->Change = [this] { VScroll1_Change(); };
    VScroll1->Scroll = [this] { VScroll1_Change(); };
    VScroll1->TabIndex = 2;

    Command1 = new CommandButton(this, QStringLiteral("Command1"));
    Command1->Move(3720, 1080, 2415, 615);
    Command1->Click = [this] { Command1_Click(); };
    Command1->setDefault(true);
    Command1->TabIndex = 3;

    Command2 = new CommandButton(this, QStringLiteral("Command2"));
    Command2->Move(3720, 1800, 2415, 375);
    Command2->Click = [this] { Command2_Click(); };
    Command2->setCancel(true);
    Command2->TabIndex = 4;
}

void CustomPrintDialog::Form_Load() {
    setCaption(ProductTitle.isEmpty() ? QByteArray("Quillomat") : ProductTitle);
    ApplyFormFont(this);
    Label1->setCaption(UI(359));
    Command1->setCaption(UI(405));
    Command2->setCaption(UI(52));
    // settingText_ keeps Text1_Change from reacting while the start value is set.
    settingText_ = true;
    Text1->setText("1");
    settingText_ = false;

    printers_ = printing::InstalledPrinters();
    for (const QString& p : printers_) List1->AddItem(p.toLocal8Bit());
    // The PDF entry comes after every printer, so index printers_.size() and ListCount() - 1 both
    // name it; List1_Click tells printers from the PDF entry by that index.
    List1->AddItem(PdfFileEntry());

    // The current printer is selected (the PDF file when it is the current one).
    const bool pdf = printing::CurrentIsPdfFile();
    const QString current = printing::CurrentPrinterName();
    if (pdf) {
        List1->setListIndex(List1->ListCount() - 1);
    } else {
        // When the current printer is not among those listed, no entry is selected.
        for (int i = 0; i < printers_.size(); ++i)
            if (printers_[i] == current) {
                List1->setListIndex(i);
                break;
            }
    }

    // The dialog is centred on the anchor point; if any edge would then leave the screen it is
    // centred on the screen instead, e.g. an anchor x of 500 with a width of 6330 gives left
    // -2665, so the screen centre is used.
    double left = PrintDialogAnchorX - Width() / 2;
    double top = PrintDialogAnchorY - Height() / 2;
    if (top < 0 || left < 0 || top + Height() > Screen::Height() || left + Width() > Screen::Width()) {
        left = (Screen::Width() - Width()) / 2;
        top = (Screen::Height() - Height()) / 2;
    }
    Move(left, top);
}

void CustomPrintDialog::Form_QueryUnload(int& cancel, int unloadMode) {
    (void)cancel;
    // Only unload mode 0 clears the reply; other modes keep whatever Print stored.
    if (unloadMode == 0) copResponse.clear();
}

void CustomPrintDialog::List1_Click() {
    const int i = List1->ListIndex();
    if (i < 0) return;
    // Clicking the PDF entry keeps the last path when the PDF file is already current, else
    // selects it with an empty path that Print fills in.
    if (i < printers_.size()) printing::SelectPrinter(printers_[i]);
    else printing::SelectPdfFile(printing::CurrentIsPdfFile() ? printing::CurrentPdfPath() : QString());
}

void CustomPrintDialog::Text1_Change() {
    if (settingText_) return;
    const QByteArray t = Text1->Text();
    QByteArray digits;
    for (char c : t)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.isEmpty()) digits = "1";
    if (digits != t) {
        // The caret is clamped to the shorter text; the re-run then finds only digits and changes
        // nothing.
        const int caret = std::min<int>(Text1->SelStart(), digits.size());
        Text1->setText(digits);   // runs this check again
        Text1->setSelStart(caret);
    }
}

void CustomPrintDialog::VScroll1_Change() {
    Text1->setText(QByteArray::number(100 - VScroll1->Value()));
    // Focus moves to Print, so Enter prints straight after scrolling.
    Command1->SetFocus();
}

QString CustomPrintDialog::PdfStartPath() {
    const QString last = printing::CurrentPdfPath();
    if (!last.isEmpty()) return last;
    // Without a documents folder the start-up leaves a marker ("/////")
    // that names no folder; the save box would take it for a network path
    // and offer no name at all.
    QString folder = QString::fromLocal8Bit(MyDocumentsFolder);
    if (!IsUsableFolderName(MyDocumentsFolder) || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    const QByteArray opened = OpenedFileNameStem();
    // Without an opened file the offered name is worksheet.pdf.
    const QString stem = opened.isEmpty() ? QStringLiteral("worksheet") : QFile::decodeName(opened);
    return QDir(QDir::cleanPath(folder)).filePath(stem + QStringLiteral(".pdf"));
}

QString CustomPrintDialog::askPdfPath() {
    // A set PdfFileQuestion answers in place of any dialog, headless runs included.
    if (PdfFileQuestion) return PdfFileQuestion();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nobody could answer the save dialog: cancel.
        qWarning("CustomPrintDialog: no file name for the PDF file in a headless run");
        return QString();
    }
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF file"), PdfStartPath(),
                                        QStringLiteral("PDF files (*.pdf)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

void CustomPrintDialog::Command1_Click() {
    if (printing::CurrentIsPdfFile()) {
        QString path = askPdfPath();
        // A blank or whitespace-only name is handled as Cancel: copResponse is cleared and the
        // dialog hides.
        if (path.trimmed().isEmpty()) {
            Command2_Click();
            return;
        }
        // The suffix check ignores case: "notes" becomes "notes.pdf", "notes.PDF" stays as it is.
        if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            path += QStringLiteral(".pdf");
        printing::SelectPdfFile(path);
    }
    // Text1_Change has kept the text to digits, with "1" when it was emptied.
    copResponse = Text1->Text();
    Hide();
}

void CustomPrintDialog::Command2_Click() {
    copResponse.clear();
    Hide();
}
