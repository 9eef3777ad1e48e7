#include "platform/Printer.h"
#include "platform/CodePage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <functional>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include "platform/UserFiles.h"
#include <fcntl.h>
#endif

// --- PrintSurface -----------------------------------------------------------------------

void PrintSurface::setCopies(int n) { copies_ = n; }

void PrintSurface::setFontSize(double points) { Font.size = std::max(points, MinFontSize); }

void PrintSurface::ensureJob() {
    if (jobOpen_) return;
    beginJob();
    jobOpen_ = true;
    pagesInJob_ = 1;
}

void PrintSurface::Print(const QByteArray& text, bool newLine) {
    beforeOutput();
    ensureJob();
    const QString u = codepage::toUnicode(text, Font.charset);
    const QStringList lines = textmetrics::splitLines(u);
    double y = CurrentY;
    const double lh = measureLineHeight();
    double lastWidth = 0;
    const QRectF clip = TextClip();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (!l.isEmpty() && y < clip.bottom() && y + lh > clip.top()) drawClipped(CurrentX, y, l, clip);
        // Only the last line's width moves the print position.
        if (!newLine && i + 1 == lines.size()) lastWidth = measureWidth(l);
        y += lh;
    }
    if (newLine) {
        CurrentX = 0;
        CurrentY = y;
    } else {
        if (lines.size() > 1) CurrentY = y - lh;
        CurrentX += lastWidth;
    }
}

QRectF PrintSurface::TextClip() const {
    const QRectF page(0, 0, ScaleWidth(), ScaleHeight());
    if (clipBox_.isEmpty()) return page;
    const QRectF box = clipBox_.normalized() & page;
    // A box wholly off the page shows nothing: an empty box at its corner.
    return box.isEmpty() ? QRectF(clipBox_.normalized().topLeft(), QSizeF(0, 0)) : box;
}

namespace {
// The most characters of `line` from the start whose width is at most
// `room` (fits(n) must hold for 0 and be monotone), measuring no more of the
// line than about twice that part: doubling, then halving.
qsizetype prefixFitting(qsizetype length, const std::function<bool(qsizetype)>& fits) {
    qsizetype ok = 0, over = -1;
    for (qsizetype n = 64;; n *= 2) {
        const qsizetype m = std::min(n, length);
        if (!fits(m)) {
            over = m;
            break;
        }
        ok = m;
        if (m == length) return length;
    }
    while (over - ok > 1) {
        const qsizetype mid = ok + (over - ok) / 2;
        if (fits(mid)) ok = mid;
        else over = mid;
    }
    return ok;
}
} // namespace

void PrintSurface::drawClipped(double x, double y, const QString& line, const QRectF& clip) {
    if (clip.width() <= 0 || x >= clip.right()) return;
    QString l = line;
    if (x < clip.left()) {
        // Characters wholly left of the box are not laid out.
        const double room = clip.left() - x;
        const qsizetype skip = prefixFitting(l.size(), [&](qsizetype n) { return measureWidth(l.left(n)) <= room; });
        if (skip >= l.size()) return;
        x += measureWidth(l.left(skip));
        l = l.mid(skip);
    }
    // Up to and including the character the right edge cuts.
    const double room = clip.right() - x;
    const qsizetype fit = prefixFitting(l.size(), [&](qsizetype n) { return measureWidth(l.left(n)) < room; });
    if (fit < l.size()) l.truncate(fit + 1);
    drawText(x, y, l, clip);
}

double PrintSurface::TextWidth(const QByteArray& text) {
    const QStringList lines = textmetrics::splitLines(codepage::toShownUnicode(text, Font.charset));
    double w = 0;
    for (const QString& l : lines) w = std::max(w, measureWidth(l));
    return w;
}

double PrintSurface::TextHeight(const QByteArray& text) {
    const QStringList lines = textmetrics::splitLines(codepage::toShownUnicode(text, Font.charset));
    return std::max<qsizetype>(1, lines.size()) * measureLineHeight();
}

void PrintSurface::Line(double x1, double y1, double x2, double y2, bool dashed) {
    beforeOutput();
    ensureJob();
    drawLine(x1, y1, x2, y2, dashed);
    CurrentX = x2;
    CurrentY = y2;
}

void PrintSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
    beforeOutput();
    ensureJob();
    drawPicture(picture, x, y, width, height);
}

void PrintSurface::NewPage() {
    beforeOutput();
    ensureJob();
    startNewPage();
    ++pagesInJob_;
    CurrentX = 0;
    CurrentY = 0;
}

void PrintSurface::EndDoc() {
    if (jobOpen_) endJob();
    jobOpen_ = false;
    CurrentX = 0;
    CurrentY = 0;
}

void PrintSurface::KillDoc() {
    if (jobOpen_) abandonJob();
    jobOpen_ = false;
    CurrentX = 0;
    CurrentY = 0;
}

// --- The Qt printer ----------------------------------------------------------------------

namespace {

constexpr double TwipsPerPoint = 20.0;

#ifndef Q_OS_UNIX
std::filesystem::path fsPath(const QString& p) {
#ifdef Q_OS_WIN
    return std::filesystem::path(p.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(p).toStdString());
#endif
}
#endif

// Never destroyed: a surface that goes with the program's static objects
// still drops its part file through them.
printing::PartFileHooks& partFileHooks() {
    static auto* hooks = new printing::PartFileHooks;
    return *hooks;
}

// Runs a step on the part file as the program's end clean-up allows: false,
// without running it, once the program is ending (the end removes the file).
bool partFileStep(const std::function<void()>& step) {
    const printing::PartFileHooks& h = partFileHooks();
    if (h.step) return h.step(step);
    step();
    return true;
}

void notePartFile(const QString& path) {
    if (partFileHooks().note) partFileHooks().note(QFile::encodeName(path));
}

// True when the part file holds the whole document. The PDF writer goes on without a word past a full disk, leaving a
// file cut short or with pieces missing; the table of places at its end
// then no longer lies where the file's last line says it does.
bool wholeDocument(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    if (!f.seek(std::max<qint64>(0, size - 64))) return false;
    const QByteArray tail = f.read(64);
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0) return false;
    const QList<QByteArray> last = tail.mid(mark + 9).simplified().split(' ');
    bool number = false;
    const qint64 table = last.size() == 2 && last[1] == "%%EOF" ? last[0].toLongLong(&number) : 0;
    if (!number || table <= 0 || table >= size || !f.seek(table)) return false;
    // A table of places, or the object that holds one.
    const QByteArray head = f.read(32);
    const QList<QByteArray> words = head.simplified().split(' ');
    return head.startsWith("xref") || (words.size() >= 3 && words[2].startsWith("obj"));
}

// A PDF job is written to a file of its own beside the target, which takes
// the target's place only when the job ends well: an abandoned job leaves
// no document behind and a file already there unharmed. The part file is
// the owner's alone while it is written; the finished document is settled
// as every file of the user's is, so that a sheet saved again keeps the
// mode its owner gave it and a new one can be shared like other files.
// The part file is noted for the end clean-up while it exists, each change
// with its note in one step.
class PdfPartFile {
public:
    ~PdfPartFile() { drop(); }
    // The file the job writes to, beside the file the links at target lead
    // to; empty when none could be made. Call it inside a step.
    QString start(const QString& target) {
        drop();
#ifdef Q_OS_UNIX
        const QByteArray end = EndOfLinks(QFile::encodeName(target));
        if (end.isEmpty()) return QString();
        settleAt_ = QFile::decodeName(end);
#else
        settleAt_ = target;
#endif
#ifdef Q_OS_UNIX
        // (named as every fresh file beside a user's file: a target of the
        // longest name a folder takes has one)
        QByteArray part;
        const int fd = CreateFileBeside(QFile::encodeName(QFileInfo(settleAt_).absoluteFilePath()), 0600, part, ".part");
        if (fd < 0) return QString();
        ::close(fd);
        path_ = QFile::decodeName(part);
#else
        const QFileInfo t(settleAt_);
        QTemporaryFile f(t.absoluteDir().filePath(t.fileName() + QStringLiteral(".XXXXXX.part")));
        f.setAutoRemove(false);
        if (!f.open()) return QString();
        path_ = f.fileName();
        f.close();
#endif
        notePartFile(path_);
        return path_;
    }
    void drop() {
        if (path_.isEmpty()) return;
        partFileStep([this] {
            QFile::remove(path_);
            notePartFile(QString());
        });
        path_.clear();
    }
    // Puts the finished document in the target's place (replacing a file
    // there) once it is whole and on the disk.
    bool keep() {
        if (path_.isEmpty()) return false;
        bool kept = false;
        const bool stepped = partFileStep([&] {
            if (!wholeDocument(path_)) return;
#ifdef Q_OS_UNIX
            const QByteArray part = QFile::encodeName(path_);
            const int fd = ::open(part.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            const char* why = nullptr;
            kept = fd >= 0 && SettleUserFile(fd, part, QFile::encodeName(settleAt_), why);
#else
            std::error_code ec;
            std::filesystem::rename(fsPath(path_), fsPath(settleAt_), ec);
            kept = !ec;
#endif
            if (kept) notePartFile(QString());
        });
        if (!stepped || !kept) {
            drop();
            return false;
        }
        path_.clear();
        return true;
    }

private:
    QString path_;
    QString settleAt_;
};

// QPrinter over a system printer or a PDF file; positions in twips are
// turned into device pixels here (no painter transform, so that fonts keep
// their point sizes).
class QtPrintSurface : public PrintSurface {
public:
    QtPrintSurface(const QString& deviceName, bool pdf, const QString& pdfPath)
        : deviceName_(deviceName), pdf_(pdf), pdfPath_(pdfPath) {
        makePrinter();
    }
    ~QtPrintSurface() override {
        if (painter_.isActive()) painter_.end();
        part_.drop();
    }

    double ScaleWidth() const override { return printer_->pageLayout().paintRect(QPageLayout::Point).width() * TwipsPerPoint; }
    double ScaleHeight() const override {
        return printer_->pageLayout().paintRect(QPageLayout::Point).height() * TwipsPerPoint;
    }
    QString DeviceName() const override { return pdf_ ? QString() : deviceName_; }

    void setCopies(int n) override {
        PrintSurface::setCopies(n);
        if (!painter_.isActive()) printer_->setCopyCount(std::max(1, n));
    }

protected:
    double px(double twips) const { return twips * printer_->resolution() / 1440.0; }
    double measureWidth(const QString& line) override {
        return QFontMetricsF(printing::PrinterFont(Font), printer_.get()).horizontalAdvance(line) * 1440.0 /
               printer_->resolution();
    }
    double measureLineHeight() override {
        return QFontMetricsF(printing::PrinterFont(Font), printer_.get()).height() * 1440.0 / printer_->resolution();
    }
    void beginJob() override {
        printer_->setCopyCount(std::max(1, Copies()));
        bool begun = false;
        if (pdf_) {
            // Made, noted and opened by the printer in one step: an end in
            // between would remove the file and the printer make it anew.
            partFileStep([&] {
                printer_->setOutputFileName(part_.start(pdfPath_));
                begun = !printer_->outputFileName().isEmpty() && painter_.begin(printer_.get());
            });
        } else {
            begun = painter_.begin(printer_.get());
        }
        if (!begun) {
            part_.drop();
            makePrinter();
            throw PrintError{482, pdf_ ? QByteArray("The PDF file could not be written.")
                                       : QByteArray("The printer could not start the job.")};
        }
    }
    void drawText(double x, double y, const QString& text, const QRectF& clip) override {
        const QFont f = printing::PrinterFont(Font);
        painter_.setFont(f);
        painter_.setPen(Qt::black);
        QFontMetricsF fm(f, printer_.get());
        painter_.save();
        painter_.setClipRect(QRectF(px(clip.left()), px(clip.top()), px(clip.width()), px(clip.height())));
        painter_.drawText(QPointF(px(x), px(y) + fm.ascent()), text);
        painter_.restore();
    }
    void drawLine(double x1, double y1, double x2, double y2, bool dashed) override {
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, px(12)));
        pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
    }
    void drawPicture(const QImage& picture, double x, double y, double w, double h) override {
        painter_.drawImage(QRectF(px(x), px(y), px(w), px(h)), picture);
    }
    void startNewPage() override {
        if (!printer_->newPage()) throw PrintError{482, "The printer could not start a new page."};
    }
    void endJob() override {
        const bool ok = painter_.end();
        makePrinter();
        if (!ok) {
            part_.drop();
            throw PrintError{482, "The printer could not finish the job."};
        }
        if (pdf_ && !part_.keep()) throw PrintError{482, "The PDF file could not be written."};
    }
    void abandonJob() override {
        printer_->abort();
        if (painter_.isActive()) painter_.end();
        makePrinter();
        part_.drop();
    }

private:
    void makePrinter() {
        if (pdf_) {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(pdfPath_);
            printer_->setResolution(1200);
            printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(18, 18, 18, 18), QPageLayout::Point));
            printer_->setCreator(QStringLiteral("Quillomat Play"));
        } else {
            printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(deviceName_), QPrinter::HighResolution);
            printer_->setPageOrientation(QPageLayout::Portrait);
        }
        printer_->setCopyCount(std::max(1, Copies()));
    }
    QString deviceName_;
    bool pdf_ = false;
    QString pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    PdfPartFile part_;
};

struct CurrentPrinter {
    bool chosen = false;
    bool pdf = false;
    QString device;
    QString pdfPath;
    std::unique_ptr<QtPrintSurface> surface;
    PrintSurface* override_ = nullptr;
};
CurrentPrinter& current() {
    static CurrentPrinter c;
    return c;
}
void chooseDefault() {
    CurrentPrinter& c = current();
    if (c.chosen) return;
    c.chosen = true;
    const QString def = QPrinterInfo::defaultPrinterName();
    const QStringList all = printing::InstalledPrinters();
    if (!def.isEmpty() && all.contains(def)) c.device = def;
    else if (!all.isEmpty()) c.device = all.first();
    else c.pdf = true;
}

} // namespace

namespace printing {

QFont PrinterFont(const FontSpec& spec) {
    QFont f(spec.name);
    f.setPointSizeF(std::max(spec.size, PrintSurface::MinFontSize));
    textmetrics::setStyle(f, spec);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList InstalledPrinters() { return QPrinterInfo::availablePrinterNames(); }

void SelectPrinter(const QString& deviceName) {
    CurrentPrinter& c = current();
    c.chosen = true;
    if (!c.pdf && c.device == deviceName && c.surface) return;
    c.pdf = false;
    c.device = deviceName;
    c.surface.reset();
}

void SelectPdfFile(const QString& path) {
    CurrentPrinter& c = current();
    c.chosen = true;
    if (c.pdf && c.pdfPath == path && c.surface) return;
    c.pdf = true;
    c.pdfPath = path;
    c.surface.reset();
}

bool CurrentIsPdfFile() {
    chooseDefault();
    return current().pdf;
}

QString CurrentPdfPath() { return current().pdfPath; }

QString CurrentPrinterName() {
    chooseDefault();
    return current().pdf ? QString() : current().device;
}

PrintSurface& Printer() {
    CurrentPrinter& c = current();
    if (c.override_) return *c.override_;
    chooseDefault();
    if (!c.surface) c.surface = std::make_unique<QtPrintSurface>(c.device, c.pdf, c.pdfPath);
    return *c.surface;
}

void SetPrinterOverride(PrintSurface* surface) { current().override_ = surface; }
PrintSurface* PrinterOverride() { return current().override_; }

void SetPartFileHooks(PartFileHooks hooks) { partFileHooks() = std::move(hooks); }

double PdfPageScaleWidth() { return (QPageSize(QPageSize::A4).size(QPageSize::Point).width() - 36) * TwipsPerPoint; }
double PdfPageScaleHeight() { return (QPageSize(QPageSize::A4).size(QPageSize::Point).height() - 36) * TwipsPerPoint; }

} // namespace printing
