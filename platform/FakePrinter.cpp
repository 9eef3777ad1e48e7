#include "platform/FakePrinter.h"
#include "platform/CodePage.h"
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cmath>

namespace {
// The measuring device of the PDF file printer: same format and resolution.
QPrinter& pdfMeasure() {
    static QPrinter* p = [] {
        auto* q = new QPrinter(QPrinter::HighResolution);
        q->setOutputFormat(QPrinter::PdfFormat);
        q->setResolution(1200);
        return q;
    }();
    return *p;
}
} // namespace

FakePrinter::FakePrinter(bool install)
    : PageWidth(printing::PdfPageScaleWidth()), PageHeight(printing::PdfPageScaleHeight()) {
    if (install) {
        printing::SetPrinterOverride(this);
        installed_ = true;
    }
}

FakePrinter::~FakePrinter() {
    if (installed_ && printing::PrinterOverride() == this) printing::SetPrinterOverride(nullptr);
}

QList<QByteArray> FakePrinter::Page::textList() const {
    QList<QByteArray> out;
    for (const Text& t : texts) out << t.text;
    return out;
}

const FakePrinter::Text* FakePrinter::Page::find(const QByteArray& t) const {
    for (const Text& x : texts)
        if (x.text == t) return &x;
    return nullptr;
}

bool FakePrinter::Page::hasLine(double x1, double y1, double x2, double y2, double tol) const {
    auto near = [tol](double a, double b) { return std::abs(a - b) <= tol; };
    for (const LineRec& l : lines) {
        if (near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) return true;
        if (near(l.x1, x2) && near(l.y1, y2) && near(l.x2, x1) && near(l.y2, y1)) return true;
    }
    return false;
}

QList<FakePrinter::Document> FakePrinter::printed() const {
    QList<Document> out;
    for (const Document& d : documents_)
        if (d.ended) out << d;
    return out;
}

void FakePrinter::setCopies(int n) {
    if (FailSettingSeveralCopies && n > 1) throw Failure;
    PrintSurface::setCopies(n);
}

double FakePrinter::measureWidth(const QString& line) {
    return QFontMetricsF(printing::PrinterFont(Font), &pdfMeasure()).horizontalAdvance(line) * 1440.0 / 1200.0;
}

double FakePrinter::measureLineHeight() {
    return QFontMetricsF(printing::PrinterFont(Font), &pdfMeasure()).height() * 1440.0 / 1200.0;
}

void FakePrinter::beforeOutput() {
    ++calls_;
    if (FailAtCall > 0 && calls_ == FailAtCall) throw Failure;
    if (FailOnSeveralCopies && Copies() > 1 && jobOpen_) throw Failure;
}

void FakePrinter::beginJob() {
    Document d;
    d.copies = Copies();
    d.pages << Page();
    documents_ << d;
}

void FakePrinter::drawText(double x, double y, const QString& text, const QRectF& clip) {
    Text t;
    t.x = x;
    t.y = y;
    t.text = codepage::fromUnicode(text, Font.charset);
    t.font = Font;
    t.width = measureWidth(text);
    t.height = measureLineHeight();
    t.clip = clip;
    documents_.last().pages.last().texts << t;
}

void FakePrinter::drawLine(double x1, double y1, double x2, double y2, bool dashed) {
    documents_.last().pages.last().lines << LineRec{x1, y1, x2, y2, dashed};
}

void FakePrinter::drawPicture(const QImage& picture, double x, double y, double w, double h) {
    documents_.last().pages.last().pictures << Picture{x, y, w, h, picture.size()};
}

void FakePrinter::startNewPage() { documents_.last().pages << Page(); }

void FakePrinter::endJob() { documents_.last().ended = true; }

void FakePrinter::abandonJob() { documents_.last().abandoned = true; }
