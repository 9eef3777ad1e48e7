/*
 * Shows the start-up splash while it loads the built-in UI text tables and, for two editions, the
 * unit index, then hands over to the front page. Form_Load sets the folders, language and font,
 * shows the window centred, and starts a three-second timer. Both the timer and a loss of focus to
 * another window of the program call loadFrontPage, which runs only once. Loading errors are
 * counted and shown through showErrorBox, and the fifth one ends the program.
 */
#include "shell/frmSplash.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/Startup.h"
#include "shell/StartupTexts.h"
#include "shell/TextFitting.h"
#include "shell/WindowPlacement.h"
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

// The default error display is a modal Qt message box titled with the product title.
std::function<void(const QByteArray&)> frmSplash::showErrorBox = [](const QByteArray& message) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(ProductTitle), QString::fromLatin1(message),
                    QMessageBox::Ok);
    box.exec();
};

frmSplash::frmSplash() : Form("frmSplash") {
    BorderStyle = 0;
    ShowInTaskbar = true;
    Move(0, 0, 6000, 4200);
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(0, 0, 6000, 4200);
    Label2 = new Label(this, "Label2");
    Label2->Move(500, 300, 5000, 375);
    Label2->setBackStyle(0);
    Label2->setForeColor(QColor(255, 255, 255));
    Label2->setVisible(false);
    Label1 = new Label(this, "Label1");
    Label1->Move(3000, 3930, 2880, 250);
    Label1->setBackStyle(0);
    Label1->setAlignment(1);
    Label1->setFontSize(8);
    Label1->setForeColor(QColor(29, 63, 107));
    Label3 = new Label(this, "Label3");
    Label3->Move(500, 3600, 2000, 250);
    Label3->setVisible(false);
    Timer1 = new Timer(this, "Timer1");
    Timer1->setInterval(3000);
    Timer1->TimerEvent = [this] {
        // Disabled first so the timer hands over only once. The deferred check runs after the
        // event loop has handled the new page, and it takes the focus-loss path when another
        // loaded form is visible.
        Timer1->setEnabled(false);
        loadFrontPage();
        // Without a window manager no window change takes our focus, so
        // step aside once the next page is on screen.
        QTimer::singleShot(0, this, [this] {
            for (Form* f : Forms::loaded())
                if (f != this && f->isVisible()) { Form_LostFocus(); return; }
        });
    };
}

bool frmSplash::InitCommonControlsVB() {
    // The toolkit needs no initialisation of common controls here.
    return false;
}

void frmSplash::Form_Initialize() { InitCommonControlsVB(); }

void frmSplash::runtimeError(int number, const QByteArray& description) {
    // Each error is counted even when no display is set; the fifth ends the program with code 1.
    ++errors_;
    if (showErrorBox) showErrorBox("Runtime Error " + QByteArray::number(number) + "\r" + description);
    if (errors_ >= 5) EndProgram(1);
}

void frmSplash::Form_Load() {
    Image1->setPictureFile(":/pictures/splash.svg");
    // The edition code was fixed by the build before the splash loads.
    ProductTitle = "Quillomat";
    MyDocumentsFolder = GetSpecialFolder(5);
    DesktopDirectoryFolder = GetSpecialFolder(16);
    DesktopFolder = GetSpecialFolder(0);
    SetWindowStartValues();

    const StartupErrorSink onError = [this](int n, const QByteArray& d) { runtimeError(n, d); };
    // Tables 400 to 410 are read in turn; a missing one is reported as error 325, and the rest
    // still load.
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (!ReadBuiltInResource(id, data)) {
            onError(325, "Format not correct in resource file");
            continue;
        }
        LoadUiTextTable(data, onError);
    }
    if (EditionCode == "vazovodid" || EditionCode == "qldraftel") {
        QByteArray data;
        if (ReadBuiltInResource(999, data)) LoadUnitIndex(data, onError);
        else onError(325, "Format not correct in resource file");
    }
    LayoutOffsetX = 0;
    LayoutScale = 1;
    UserName = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER")).toLocal8Bit();
    // These editions use language base 10000. Base 20000 selects charset 238 and any other base 0.
    // After the font is applied, qldraftel and lexhaus are both treated as qldraf.
    if (EditionCode == "vazovodid" || EditionCode == "qldraftel" || EditionCode == "lexhaus")
        LanguageBase = 10000;
    ::FontCharset = LanguageBase == 20000 ? 238 : 0;
    ApplyFormFont(this);
    if (EditionCode == "qldraftel" || EditionCode == "lexhaus") EditionCode = "qldraf";

    // Only these editions show the unit-set title, word-wrapped and centred across 5000 twips.
    if (EditionCode == "vazovodid" || EditionCode == "qldraf") {
        Label2->setWordWrap(true);
        Label2->setAutoSize(true);
        Label2->setAlignment(2);
        Label2->setLeft(500);
        Label2->setWidth(5000);
        Label2->setFontSize(EditionCode == "vazovodid" ? 12 : 10);
        Label2->setCaption(UnitSetTitle);
        Label2->setVisible(true);
    }
    Label1->setCaption(UI(617) + ProgramVersion);

    // centred on the screen
    Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
    Show();
    repaint();
    Timer1->setEnabled(true);
}

void frmSplash::loadFrontPage() {
    // The flag stops the timer and the focus-loss path from loading the front page twice.
    if (handedOver_) return;
    handedOver_ = true;
    // A bare Form is registered under this name only when no type is registered, so Forms::get has
    // something to create.
    if (!Forms::hasType("frmQLPlayStart"))
        Forms::registerType("frmQLPlayStart", [] { return new Form("frmQLPlayStart"); });
    Forms::get("frmQLPlayStart");
}

void frmSplash::Form_LostFocus() {
    // Only another window of this program taking over counts; hand over at
    // once rather than leave the program with no window.
    if (closing_) return;
    QWidget* active = QApplication::activeWindow();
    const bool otherShown = [this] {
        for (Form* f : Forms::loaded())
            if (f != this && f->isVisible()) return true;
        return false;
    }();
    // The splash stays while no window or only itself is active, unless it has already handed over
    // and another form is visible. Otherwise it stops the timer, hands over if it has not yet done
    // so, and unloads itself; closing_ stops this path from running again during the unload.
    if ((!active || active == this) && !(handedOver_ && otherShown)) return;
    closing_ = true;
    Timer1->setEnabled(false);
    loadFrontPage();
    Unload();
}

void frmSplash::Form_Deactivate() { Form_LostFocus(); }
