#pragma once
// Printing to a PDF file through the real print dialog, and reading the file
// back: page count (pdfinfo), the texts of each page (pdftotext) and each
// page rendered to a picture (pdftoppm). Needs poppler-utils.
//
//   pdfcheck::PdfRun run(dir.filePath("sheet.pdf"));   // drives the dialogs
//   ... click Print on the worksheet form ...
//   QCOMPARE(pdfcheck::pageCount(run.path), 2);
//   QVERIFY(pdfcheck::pageText(run.path, 1).contains("Page 1 / 2"));
//   QImage page = pdfcheck::renderPage(run.path, 1, 50);
#include "platform/Forms.h"
#include "platform/Printer.h"
#include "worksheets/CustomPrintDialog.h"
#include "worksheets/PrintServices.h"
#include "worksheets/frmPrintBoxes.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include "common/ChildProcess.h"
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace pdfcheck {

inline bool toolsPresent() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

inline QByteArray run(const QString& program, const QStringList& args) {
    qltest::ChildProcess p;
    p.start(program, args);
    if (!p.endsWithin(60000)) return {};
    return p.readAllStandardOutput();
}

// Number of pages, 0 when the file is not a readable PDF.
inline int pageCount(const QString& path) {
    const QByteArray info = run(QStringLiteral("pdfinfo"), {path});
    for (const QByteArray& line : info.split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

// The text of one page (1-based), in reading order with its layout kept.
inline QString pageText(const QString& path, int page) {
    return QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")}));
}

// One page rendered at dpi (grey-scale PNG read back); null when it failed.
// With QL_TEST_KEPT_PAGES naming a folder, the picture is kept there as
// `keepAs` to look at; a run keeps nothing otherwise.
inline QImage renderPage(const QString& path, int page, int dpi = 50, const QString& keepAs = QString()) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
                                     QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                     path, prefix});
    QImage img(prefix + QStringLiteral(".png"));
    const QString keptPages = qEnvironmentVariable("QL_TEST_KEPT_PAGES");
    if (!keepAs.isEmpty() && !keptPages.isEmpty() && !img.isNull()) img.save(QDir(keptPages).filePath(keepAs));
    return img;
}

// Longest run of dark pixels along a row or a column of a rendered page.
inline int darkRunInRow(const QImage& img, int y, int threshold = 128) {
    int best = 0, cur = 0;
    for (int x = 0; x < img.width(); ++x) {
        cur = qGray(img.pixel(x, y)) < threshold ? cur + 1 : 0;
        best = std::max(best, cur);
    }
    return best;
}
inline int darkRunInColumn(const QImage& img, int x, int threshold = 128) {
    int best = 0, cur = 0;
    for (int y = 0; y < img.height(); ++y) {
        cur = qGray(img.pixel(x, y)) < threshold ? cur + 1 : 0;
        best = std::max(best, cur);
    }
    return best;
}
// Rows (columns) holding a dark run at least minLength long: the long lines.
inline QList<int> longHorizontalLines(const QImage& img, int minLength) {
    QList<int> rows;
    for (int y = 0; y < img.height(); ++y)
        if (darkRunInRow(img, y) >= minLength) rows << y;
    return rows;
}
inline QList<int> longVerticalLines(const QImage& img, int minLength) {
    QList<int> cols;
    for (int x = 0; x < img.width(); ++x)
        if (darkRunInColumn(img, x) >= minLength) cols << x;
    return cols;
}

// While it lives, the print dialog is answered by choosing the PDF file
// entry, typing the copies and pressing Print (or Cancel / the close box),
// and the file-name question by `path`. The dialog is the real one: it loads,
// lists the printers, and its controls are clicked.
struct PdfRun {
    enum class Press { Print, Cancel, CloseBox, CancelFileName };
    QString path;
    QByteArray copies = "1";
    Press press = Press::Print;
    int dialogsShown = 0;
    QStringList listed;   // the entries the dialog listed

    explicit PdfRun(const QString& pdfPath) : path(pdfPath) {
        QFile::remove(path);
        PrintDialogDriver = [this](Form* f) {
            ++dialogsShown;
            auto* d = qobject_cast<CustomPrintDialog*>(f);
            if (!d) return;
            listed.clear();
            for (int i = 0; i < d->List1->ListCount(); ++i) listed << QString::fromLocal8Bit(d->List1->List(i));
            d->List1->setListIndex(d->List1->ListCount() - 1);   // the PDF file
            d->Text1->setText(copies);
            switch (press) {
            case Press::Print:
            case Press::CancelFileName: d->Command1->fireClick(); break;
            case Press::Cancel: d->Command2->fireClick(); break;
            case Press::CloseBox: d->Unload(0); break;
            }
        };
        PdfFileQuestion = [this] { return press == Press::CancelFileName ? QString() : path; };
    }
    ~PdfRun() {
        PrintDialogDriver = nullptr;
        PdfFileQuestion = nullptr;
    }
    PdfRun(const PdfRun&) = delete;
    PdfRun& operator=(const PdfRun&) = delete;
};

// Answers the cards-per-page dialog: steps "<" (negative) or ">" (positive)
// from the start choice, then Print (or Cancel).
struct CardsRun {
    int steps = 0;
    bool cancel = false;
    QByteArray reply;
    CardsRun() {
        CardsDialogDriver = [this](Form* f) {
            auto* d = qobject_cast<frmPrintBoxes*>(f);
            if (!d) return;
            for (int i = 0; i < std::abs(steps); ++i) (steps < 0 ? d->Command2 : d->Command3)->fireClick();
            if (cancel) d->Command4->fireClick();
            else d->Command1->fireClick();
            reply = d->pbResponse;
        };
    }
    ~CardsRun() { CardsDialogDriver = nullptr; }
    CardsRun(const CardsRun&) = delete;
    CardsRun& operator=(const CardsRun&) = delete;
};

} // namespace pdfcheck
