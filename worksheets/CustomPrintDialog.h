#pragma once
// The print dialog every print run opens first: the installed printers and
// one more entry, a PDF file; a click makes the entry the program's printer.
// The number of copies is typed or scrolled. copResponse is the number of
// copies as typed, or "" for Cancel and the close box. With the PDF file
// chosen, Print asks for the file's name first; cancelling that is Cancel.
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/ScrollBar.h"
#include "platform/TextBox.h"

class CustomPrintDialog : public Form {
    Q_OBJECT
public:
    CustomPrintDialog();

    ListBox* List1 = nullptr;
    Label* Label1 = nullptr;
    TextBox* Text1 = nullptr;
    VScrollBar* VScroll1 = nullptr;
    CommandButton* Command1 = nullptr;   // Print
    CommandButton* Command2 = nullptr;   // Cancel

    QByteArray copResponse;

    // The entry after the installed printers.
    static QByteArray PdfFileEntry();
    // The file the save box offers: the one chosen last, else the opened
    // file's name in the documents folder, or in the home folder when no
    // documents folder is known.
    static QString PdfStartPath();
    // The installed printers as listed (the PDF entry follows them).
    QStringList Printers() const { return printers_; }

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    void List1_Click();
    void Text1_Change();
    void VScroll1_Change();
    void Command1_Click();
    void Command2_Click();
    void Cancel() { Command2_Click(); }

private:
    QString askPdfPath();
    QStringList printers_;
    bool settingText_ = false;
};
