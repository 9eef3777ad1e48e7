// The progress window of a web copy's download: sixteen marks in a row,
// revealed as the file and its media arrive.
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "shell/ModuleState.h"
#include "shell/WebCopy.h"
#include <QFileInfo>
#include <array>

namespace {
// This one name is used for registering, finding and unloading the form.
const QString FormName = QStringLiteral("frmDownloadProgress");

class frmDownloadProgress : public Form {
public:
    frmDownloadProgress() : Form(FormName) {
        BorderStyle = 3;
        MinButton = false;
        MaxButton = false;
        Move(0, 0, 5190, 2160);
        Label1 = new Label(this, QStringLiteral("Label1"));
        Label1->Move(240, 180, 4620, 300);
        // The sixteen marks step 285 twips apart. Mark 15 starts at 4515 and ends at 4755, inside
        // the 5190-wide window.
        for (int i = 0; i < 16; ++i) {
            Mark[size_t(i)] = new Shape(this, QStringLiteral("Mark"), i);
            Mark[size_t(i)]->Move(240 + i * 285, 660, 240, 240);
            Mark[size_t(i)]->setFillStyle(0);
            Mark[size_t(i)]->setFillColor(RGB(0, 128, 0));
            Mark[size_t(i)]->setBorderColor(RGB(0, 96, 0));
        }
        // A download from a slow server can take minutes: the user may stop it.
        Command1 = new CommandButton(this, QStringLiteral("Command1"));
        Command1->Move(3660, 1140, 1200, 420);
        Command1->setCaption("Cancel");
        Command1->setCancel(true);
        Command1->Click = [] { CancelDownloads(); };
    }
    // The captions come from the module state when the form loads.
    void Form_Load() override {
        setCaption(ProductTitle);
        Label1->setCaption(BrowserPageName);
    }
    void hideMarks() {
        for (Shape* m : Mark) m->setVisible(false);
    }
    Label* Label1 = nullptr;
    std::array<Shape*, 16> Mark{};
    CommandButton* Command1 = nullptr;
};

// Null while the form is not loaded. The cast relies on OpenDownloadProgress registering this name
// with this class.
frmDownloadProgress* progressForm() { return static_cast<frmDownloadProgress*>(Forms::find(FormName)); }
} // namespace

void OpenDownloadProgress() {
    // The type is registered only once; later calls just load the form.
    if (!Forms::hasType(FormName)) Forms::registerType(FormName, [] { return new frmDownloadProgress; });
    Forms::get(FormName);
}

void ShowDownloadProgress() {
    if (frmDownloadProgress* f = progressForm()) {
        // Marks from an earlier download are hidden each time the window is shown.
        f->hideMarks();
        f->Label1->setCaption(BrowserPageName);
        // Input goes to this window alone while the download runs.
        f->setWindowModality(Qt::ApplicationModal);
        f->Show();
        f->repaint();
    }
}

void RevealDownloadMark(int mark) {
    frmDownloadProgress* f = progressForm();
    // Indices outside 0..15, or a form that is not loaded, are ignored.
    if (!f || mark < 0 || mark > 15) return;
    f->Mark[size_t(mark)]->setVisible(true);
    // Once a mark is revealed, the label names the file being fetched. The name is converted
    // through the code page of FontCharset.
    f->Label1->setCaption(codepage::fromUnicode(QFileInfo(QFile::decodeName(DownloadTargetPath)).fileName(), FontCharset));
    f->repaint();
}

void CloseDownloadProgress() {
    if (progressForm()) Forms::unload(FormName);
}

bool PressDownloadCancel() {
    frmDownloadProgress* f = progressForm();
    // False when the window is absent or hidden. Otherwise the same handler as a user's click
    // runs.
    if (!f || !f->isVisible()) return false;
    f->Command1->fireClick();
    return true;
}
