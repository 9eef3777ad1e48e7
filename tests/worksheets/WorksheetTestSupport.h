#pragma once
// What the worksheet tests share: the interface texts, match items in the
// module state, a stand-in front page, and the frame of a worksheet form
// test (the message boxes it saw, the print dialog answered for it).
#include "common/BuiltInTexts.h"
#include "common/TempDir.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/FakePrinter.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/TextBox.h"
#include "resources/Resources.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include "match/TileRules.h"
#include "shell/OpenActivityFile.h"
#include "worksheets/CustomPrintDialog.h"
#include "worksheets/PrintServices.h"
#include "worksheets/WorksheetForms.h"
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>

namespace wstest {

inline void loadTexts() {
    static bool done = false;
    if (done) return;
    done = true;
    qltest::loadBuiltInTexts();
    if (ProductTitle.isEmpty()) ProductTitle = "Quillomat";
}

// n items "prompt i" / "answer i" (or the given answers).
inline void fillItems(int n, const QList<QByteArray>& answers = {}) {
    ResetMatchState();
    ItemCount = n;
    EnsureEntries(PromptItems, size_t(n));
    EnsureEntries(AnswerItems, size_t(n));
    for (int i = 0; i < n; ++i) {
        PromptItems.set(size_t(i), "prompt " + QByteArray::number(i + 1));
        AnswerItems.set(size_t(i), i < answers.size() ? answers[i] : "answer " + QByteArray::number(i + 1));
    }
    JoinedTextFlag = 1;
    KindCode = 0;
}

// Reads a text file, or a grid file (".qgr") with its empty fields dashed
// and its pairs made and dealt as the grid front and its Worksheets button
// do; the reader's result.
inline int readSheetFile(const QString& file) {
    ResetMatchState();
    const bool grid = file.contains(QStringLiteral(".qgr"), Qt::CaseInsensitive);
    const QByteArray path = QFile::encodeName(file);
    const int read = ReadActivityFile(grid ? ActivityKind::GridMatch : ActivityKind::TextMatch, path);
    KindCode = 0;
    if (read != 0 || !grid) return read;
    fronts::GridData g;
    g.rows = GridRows;
    g.columns = GridColumns;
    for (int r = 0; r < GridRows; ++r) {
        g.rowHeads << GridRowHeads[size_t(r)];
        QList<QByteArray> row;
        for (int c = 0; c < GridColumns; ++c) row << GridCells[size_t(r)][size_t(c)];
        g.cells << row;
    }
    for (int c = 0; c < GridColumns; ++c) g.columnHeads << GridColumnHeads[size_t(c)];
    // The front's dashes stand in the grid itself, where the Blank Grid reads it.
    fronts::FillGridDashes(g);
    for (int r = 0; r < GridRows; ++r) {
        GridRowHeads[size_t(r)] = g.rowHeads[r];
        for (int c = 0; c < GridColumns; ++c) GridCells[size_t(r)][size_t(c)] = g.cells[r][c];
    }
    for (int c = 0; c < GridColumns; ++c) GridColumnHeads[size_t(c)] = g.columnHeads[c];
    QList<QByteArray> p, a;
    fronts::GridPairs(g, p, a);
    fronts::DealGridPairs(g, p, a);
    ItemCount = GridRows * GridColumns;
    PromptItems.assign(p.begin(), p.end());
    AnswerItems.assign(a.begin(), a.end());
    KindCode = 99;
    return read;
}
// The same for a fixture of this folder's data.
inline int readSheetFixture(const QString& file) { return readSheetFile(QStringLiteral(QL_TEST_DATA_DIR "/") + file); }

// Front pages stood in for: shown again when the worksheet form closes.
class FrontStub : public Form {
public:
    explicit FrontStub(const QString& name) : Form(name) {}
};
inline void registerFrontStubs(std::initializer_list<const char*> fronts = {"frmTextFront", "frmVGFront"}) {
    for (const char* n : fronts)
        if (!Forms::hasType(QString::fromLatin1(n)))
            Forms::registerType(QString::fromLatin1(n), [n] { return new FrontStub(QString::fromLatin1(n)); });
}

// Answers the print dialog with these copies and Print (or Cancel); with no
// printer installed the PDF file is the printer, so its name is asked (the
// fake printer writes nothing there). onShown runs as each dialog shows.
inline void answerPrintDialog(const QString& pdfPath, const QByteArray& copies, bool press = true,
                              std::function<void()> onShown = {}) {
    PdfFileQuestion = [pdfPath] { return pdfPath; };
    PrintDialogDriver = [copies, press, onShown](Form* f) {
        if (onShown) onShown();
        auto* d = qobject_cast<CustomPrintDialog*>(f);
        d->Text1->setText(copies);
        if (press) d->Command1->fireClick();
        else d->Command2->fireClick();
    };
}

// Texts of a page that are item numbers ("1.").
inline QList<int> numbersOn(const FakePrinter::Page& page) {
    QList<int> out;
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\.$"));
    for (const FakePrinter::Text& t : page.texts) {
        const auto m = re.match(QString::fromLatin1(t.text));
        if (m.hasMatch()) out << m.captured(1).toInt();
    }
    return out;
}

// A worksheet form test: opens its form afresh, sees every message box and
// answers the print dialog.
class SheetFormTest : public QObject {
protected:
    qltest::TempDir temp_;
    QList<QByteArray> prompts_, titles_;
    int printDialogs_ = 0;   // print dialogs shown: a refusal comes before any

    // Once for the class: the texts, the forms, these stand-in fronts, the
    // dealing seeded by the tests.
    static void setUpSheets(std::initializer_list<const char*> fronts = {"frmTextFront", "frmVGFront"}) {
        loadTexts();
        RegisterWorksheetForms();
        registerFrontStubs(fronts);
        basic::Random::clockSeedHeld = true;
        EditionCode = "qlplayer";
        ProgramTitle = "Quillomat Play";
    }
    template <class F> static F* openForm(const QString& name) {
        Forms::unload(name);
        auto* f = qobject_cast<F*>(Forms::get(name));
        if (f) f->Show();
        return f;
    }
    void printWith(const QByteArray& copies, bool press = true) {
        answerPrintDialog(temp_.filePath(QStringLiteral("unused.pdf")), copies, press, [this] { ++printDialogs_; });
    }
    // Forgets the last test's boxes and dialogs and notes each box shown.
    void watchBoxes() {
        prompts_.clear();
        printDialogs_ = 0;
        titles_.clear();
        OwnBoxReplies::clear();
        OwnBoxReplies::inspect = [this](Form*) {
            prompts_ << MessageBoxPrompt;
            titles_ << MessageBoxTitle;
        };
        PrintHeaderText.clear();
        FullScreen = 0;
    }
    // Closes the form and takes the dialog answers back.
    static void closeForm(const QString& name) {
        Forms::unload(name);
        PrintDialogDriver = nullptr;
        PdfFileQuestion = nullptr;
        OwnBoxReplies::inspect = nullptr;
    }
};

} // namespace wstest
