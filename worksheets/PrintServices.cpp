#include "worksheets/PrintServices.h"
#include "platform/Basic.h"
#include "platform/Diagnostics.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "worksheets/CustomPrintDialog.h"
#include "worksheets/frmPrintBoxes.h"
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

using basic::CLng;

double PrintScaleX = 1;
double PrintScaleY = 1;
double PrintScale = 1;
long PageLeftMargin = 0;
long PageRightEdge = 0;
long PageBottomEdge = 0;
long PageContentTop = 0;
long PageContentWidth = 0;
long PageContentHeight = 0;
QByteArray PageInstruction;
std::array<QByteArray, 1> PageFooter;
QByteArray PrintHeaderText;
std::vector<QByteArray> WrappedLines(501);
int WrappedLineCount = 0;
long PrintDialogAnchorX = 0, PrintDialogAnchorY = 0;
QByteArray PrintBoxesKind;
int PrintBoxesItemCount = 0;
const QByteArray PublisherWebAddress = "www.practorium.com";

std::function<void(Form*)> PrintDialogDriver;
std::function<void(Form*)> CardsDialogDriver;
std::function<QString()> PdfFileQuestion;
std::function<void(const PrintJobReport&)> PrintJobObserver;

namespace {
PrintSurface& P() { return printing::Printer(); }
long nearest(double v) { return static_cast<long>(CLng(v)); }
} // namespace

PageScale ComputePrintScale(double scaleWidth, double scaleHeight) {
    PageScale s;
    s.x = scaleWidth / PrintPageWidth;
    s.y = scaleHeight / PrintPageHeight;
    const long long r = scaleWidth > 0 ? basic::Int(scaleHeight / scaleWidth * 100) : 0;
    const double ps = r > 139 ? s.x : s.y;
    s.scale = static_cast<double>(basic::Int(ps * 1000)) / 1000;
    return s;
}

void ApplyPrintScale() {
    const PageScale s = ComputePrintScale(P().ScaleWidth(), P().ScaleHeight());
    PrintScaleX = s.x;
    PrintScaleY = s.y;
    PrintScale = s.scale;
}

void PrinterSetUp() {
    PrintSurface& p = P();
    p.setFontName(QStringLiteral("Arial"));
    p.setFontCharset(FileCharset());
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontStrikethru(false);
    p.setFontSize(12 * PrintScale);
}

void PrintPageFrame(int insetFlag, const QByteArray& sheetKind) {
    PrintSurface& p = P();
    const double PS = PrintScale;
    p.CurrentX = 500 * PS;
    p.CurrentY = 500 * PS;
    p.setFontSize(24 * PS);
    const QByteArray brand = "Quillomat3";
    p.Print(brand + " ");
    const double W = static_cast<double>(CLng(p.TextWidth(brand) + 200 * PS));
    const double H = static_cast<double>(CLng(p.TextHeight(brand) + 200 * PS));
    const double b = 400 * PS;
    p.Line(b, b, b + W, b);
    p.Line(b, b + H, b + W, b + H);
    p.Line(b, b, b, b + H);
    p.Line(b + W, b, b + W, b + H);

    p.setFontSize(12 * PS);
    PageBottomEdge = nearest(15500 * PS);
    PageLeftMargin = nearest(500 * PS);
    PageRightEdge = nearest(11000 * PS);

    if (!PrintHeaderText.isEmpty()) {
        p.setFontSize(16 * PS);
        ShrinkPrintToWidth(PrintHeaderText, 10000 * PS - W);
        // Right of the brand box, on its height.
        const double left = b + W + 100 * PS;
        const PrintBox header(left, b, 11000 * PS - left, H);
        const double width = p.TextWidth(PrintHeaderText);
        p.CurrentX = width > 11000 * PS - left ? left : 11000 * PS - width;
        p.CurrentY = b + (H - p.TextHeight(PrintHeaderText)) / 2;
        p.Print(PrintHeaderText);
    }

    PageContentTop = nearest(b + H);
    PageContentHeight = PageBottomEdge - PageContentTop;
    PageContentWidth = PageRightEdge - PageLeftMargin;

    const bool framed = sheetKind != "dom";
    if (framed) {
        p.Line(PageLeftMargin, PageContentTop, PageRightEdge, PageContentTop);
        p.Line(PageLeftMargin, PageBottomEdge, PageRightEdge, PageBottomEdge);
        p.Line(PageLeftMargin, PageContentTop, PageLeftMargin, PageBottomEdge);
        p.Line(PageRightEdge, PageContentTop, PageRightEdge, PageBottomEdge);
    }

    if (ProgramTitle.contains("Practorium"))
        PageFooter[0] = PublisherWebAddress + " - " + UnitSetTitle + " - " + OpenedFileName;

    p.CurrentX = 500 * PS;
    p.CurrentY = 15550 * PS;
    p.setFontSize(8 * PS);
    ShrinkPrintToWidth(PageFooter[0], 0.8 * PageContentWidth);
    p.Print(PageFooter[0]);

    p.CurrentX = 600 * PS;
    p.CurrentY = PageContentTop + 200 * PS;
    p.setFontItalic(true);
    p.setFontSize(12 * PS);
    // A teacher's Enter before or after the instruction adds no line.
    const QByteArray instruction = WithoutOuterBlankLines(PageInstruction);
    ShrinkPrintToWidth(instruction, PageContentWidth - 1000 * PS);
    p.Print(instruction);

    const double h = p.TextHeight(instruction);
    PageContentHeight = nearest(PageContentHeight - h - 400 * PS);
    PageContentTop = nearest(PageContentTop + h + 400 * PS);
    p.setFontItalic(false);

    if (framed) p.Line(PageLeftMargin, PageContentTop, PageRightEdge, PageContentTop);

    if (insetFlag == 1) {
        PageContentTop = nearest(PageContentTop + 100 * PS);
        PageContentHeight = nearest(PageContentHeight - 200 * PS);
    }
}

void StartSheetPage(int page, int pages) {
    if (page > 1) {
        P().NewPage();
        PrintPageFrame(1, QByteArray());
    }
    if (pages > 1) PrintPageNumber(page, pages);
}

void PrintTextAt(double x, double y, const QByteArray& text) {
    PrintSurface& p = P();
    p.CurrentX = x;
    p.CurrentY = y;
    // Blank lines before or after a field's text hold no line of it.
    p.Print(WithoutOuterBlankLines(text), false);
}

PrintBox::PrintBox(double left, double top, double width, double height) : outer_(P().ClipBox()) {
    QRectF box(left, top, std::max(0.0, width), std::max(0.0, height));
    if (!outer_.isEmpty()) box &= outer_;
    // An empty box would stand for the whole page: one off the page shows nothing.
    P().setClipBox(box.isEmpty() ? QRectF(-1e9, -1e9, 1, 1) : box);
}

PrintBox::~PrintBox() { P().setClipBox(outer_); }

void PrintRowAt(double x, double y, double rowHeight, const QByteArray& text) {
    // Never under the frame's bottom, where a page's rows end.
    const double bottom = std::min(y + rowHeight, double(PageBottomEdge));
    const PrintBox row(x, y, PageRightEdge - x, bottom - y);
    PrintTextAt(x, y, text);
}

void PrintLinesIn(const QList<QByteArray>& lines, double x, double y, const QRectF& box) {
    PrintSurface& p = P();
    const PrintBox clip(box.x(), box.y(), box.width(), box.height());
    const double lh = p.TextHeight("X");
    for (int m = 0; m < lines.size() && y + m * lh < box.bottom(); ++m) {
        p.CurrentX = x;
        p.CurrentY = y + m * lh;
        p.Print(lines[m]);
    }
}

double CentredStart(double start, double room, double extent) {
    return extent > room ? start : start + (room - extent) / 2;
}

QRectF PageContentBox() {
    return QRectF(PageLeftMargin, PageContentTop, PageContentWidth, PageContentHeight);
}

void PrintPageNumber(int page, int pages) {
    PrintSurface& p = P();
    p.setFontSize(8 * PrintScale);
    const QByteArray text = UI(840) + QByteArray::number(page) + " / " + QByteArray::number(pages);
    p.CurrentX = PageRightEdge - p.TextWidth(text);
    p.CurrentY = 15550 * PrintScale;
    p.Print(text);
}

namespace {
// The printer as a measuring surface, for the shared line search.
class PrintMeasure : public TextMeasure {
public:
    explicit PrintMeasure(PrintSurface& p) : p_(p) {}
    void setBold(bool bold) override { p_.setFontBold(bold); }
    void setSize(double points) override { p_.setFontSize(points); }
    double width(const QByteArray& text) override { return p_.TextWidth(text); }
    double height(const QByteArray& text) override { return p_.TextHeight(text); }

private:
    PrintSurface& p_;
};
} // namespace

namespace {
// The last blank at or before `last` that ends a line begun at `start` (the
// text before it and one blank narrower than w), as LastBlankThatFits finds
// it, but looked for first where a line `hint` characters long would end:
// the lines of one text at one size run about as long, so two or three
// measures of the line usually tell, where halving over all its blanks
// takes six or seven.
long long lastBlankNear(TextMeasure& m, const QByteArray& t, long long start, long long last, double w,
                        long long hint) {
    if (hint <= 0 || last < start || last - start > 4 * hint + 256) return LastBlankThatFits(m, t, start, last, w);
    std::vector<long long> blanks;
    for (long long i = start; i <= last; ++i)
        if (t[i - 1] == ' ') blanks.push_back(i);
    const long long n = static_cast<long long>(blanks.size());
    if (n == 0) return 0;
    auto fits = [&](long long k) {
        const long long i = blanks[size_t(k)];
        return m.width(basic::Mid(t, start, i - start) + " ") < w;
    };
    // The blank nearest the hint, then out from it in doubling steps until
    // the answer lies between a blank that fits and one that does not.
    long long g = static_cast<long long>(std::upper_bound(blanks.begin(), blanks.end(), start + hint) - blanks.begin()) - 1;
    g = std::clamp(g, 0LL, n - 1);
    long long lo = -1, hi = n;   // fits up to lo, not from hi
    if (fits(g)) {
        lo = g;
        for (long long step = 1; lo + 1 < n; step *= 2) {
            const long long k = std::min(lo + step, n - 1);
            if (!fits(k)) {
                hi = k;
                break;
            }
            lo = k;
        }
    } else {
        hi = g;
        for (long long step = 1; g - step >= 0; step *= 2) {
            if (fits(g - step)) {
                lo = g - step;
                break;
            }
            hi = g - step;
        }
    }
    while (hi - lo > 1) {
        const long long mid = (lo + hi) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid;
    }
    return lo >= 0 ? blanks[size_t(lo)] : 0;
}

double shrinkPrint(int steps, const std::function<bool()>& fits) {
    PrintSurface& p = P();
    const double size = FirstFittingSize(p.FontSize(), 1, steps, [&](double s) {
        p.setFontSize(s);
        return fits();
    });
    p.setFontSize(size);
    return p.FontSize();
}
} // namespace

double ShrinkPrintUntil(double floor, const std::function<bool()>& fits) {
    return shrinkPrint(StepsDownTo(P().FontSize(), 1, floor), fits);
}

double ShrinkPrintToWidth(const QByteArray& text, double room, double floor) {
    PrintMeasure m(P());
    return ShrinkPrintUntil(floor, [&] { return !WiderThan(m, text, room); });
}

double ShrinkPrintToWidthAbove(const QByteArray& text, double room, double above) {
    PrintMeasure m(P());
    return shrinkPrint(StepsWhileAbove(P().FontSize(), 1, above), [&] { return !WiderThan(m, text, room); });
}

namespace {
// A text of several lines: made smaller until its lines, each wrapped into
// w, fit nine tenths of the box, but not below the lines' floor; its lines
// at the size printed then go one to an element of WrappedLines, cut after
// the last whole line the box holds.
// cutHeight: where the lines are cut (the box's height when 0); whole
// tells whether none was.
int fitPrintLinesOf(PrintMeasure& m, const QByteArray& copy, double w, long boxHeight, double start,
                    double cutHeight = 0, bool* whole = nullptr) {
    const double H = boxHeight * 0.9;
    const LinesFit fit = FitLinesToBox(m, copy, w, H, start, PrintLinesFloor(start));
    const int size = basic::CInt(LinesSizeAsUsed(m, copy, w, H, fit));
    m.setSize(size);
    const double lh = P().TextHeight("X");
    // A line ending within a twip of the box's foot is held: no printer
    // shows that much.
    const double cut = std::max(double(boxHeight), cutHeight) + 1;
    const qsizetype room = std::max<qsizetype>(1, lh > 0 ? qsizetype(std::min(cut / lh, 500.0)) : 1);
    // One line more than the room tells whether any was cut.
    QList<QByteArray> lines = WrappedTextLines(m, copy, w, room + 1);
    if (whole) *whole = lines.size() <= room;
    if (lines.size() > room) lines.resize(room);
    WrappedLineCount = int(lines.size());
    for (int i = 0; i < WrappedLineCount; ++i) WrappedLines[size_t(i + 1)] = lines[i];
    return size;
}

// The width lines are wrapped into in a box this wide.
float wrapWidth(double width) { return static_cast<float>(CLng(width)) * 0.9f; }

int fitPrintFont(const QByteArray& text, double width, double height, double startSize, int bold, bool asLines,
                 double cutHeight = 0, bool* whole = nullptr) {
    PrintSurface& p = P();
    PrintMeasure m(p);
    // Blank lines before or after the text hold no line of it.
    QByteArray copy = WithoutOuterBlankLines(text);
    copy.replace('\x0c', 'X');
    WrappedLineCount = 0;
    std::fill(WrappedLines.begin(), WrappedLines.end(), QByteArray());
    const double start = std::max(static_cast<double>(CLng(startSize)), PrintSurface::MinFontSize);
    p.setFontBold(bold != 0);
    const float w = wrapWidth(width);
    const long boxHeight = static_cast<long>(CLng(height));
    if (asLines || HoldsLineBreak(copy)) return fitPrintLinesOf(m, copy, w, boxHeight, start, cutHeight, whole);
    const long long len = copy.size();
    // The copy's own lines (its height over one line's), counted once rather
    // than at every size.
    double copyLines = 0;

    // Wraps the text at one size into WrappedLines; whether it fits the box.
    // No more is wrapped than the box shows: a search stops at the first
    // line past 0.9 of its height, the last wrapping at the first line past
    // the box (only a text that fits at no size gets there).
    bool wrapped = false, cut = false;
    auto wrapAt = [&](double size, bool searching) {
        p.setFontSize(size);
        WrappedLineCount = 0;
        std::fill(WrappedLines.begin(), WrappedLines.end(), QByteArray());
        wrapped = cut = false;
        if (NarrowerThan(m, copy, 1, w)) {
            WrappedLines[1] = copy;
            return true;
        }
        const double oneLine = p.TextHeight("X");
        if (copyLines == 0) copyLines = std::round(p.TextHeight(copy) / oneLine);
        const double lineHeight = copyLines * oneLine;
        long long start = 1, last = len, previous = 0;
        for (;;) {
            const long long found = lastBlankNear(m, copy, start, last, w, previous);
            if (found == 0 || WrappedLineCount >= 499) break;
            WrappedLines[size_t(++WrappedLineCount)] = basic::Mid(copy, start, found - start);
            const double tall = WrappedLineCount * lineHeight;
            if (searching && tall > boxHeight * 0.9) return false;
            if (tall > boxHeight) {
                cut = true;
                return false;
            }
            // The next line is looked for within a quarter more than this
            // one's length: a piece that long already too wide ends it there,
            // and says the rest is too wide for one line.
            const long long reach = (found - start) * 5 / 4 + 16;
            previous = found - start;
            start = found + 1;
            last = len;
            if (start + reach <= len && !(m.width(basic::Mid(copy, start, reach)) < w)) {
                last = start + reach - 1;
                continue;
            }
            if (NarrowerThan(m, copy, start, w)) {
                WrappedLines[size_t(++WrappedLineCount)] = basic::Mid(copy, start);
                wrapped = true;
                break;
            }
        }
        return wrapped && !(WrappedLineCount * lineHeight > boxHeight * 0.9);
    };
    const double size = FirstFittingSize(start, 0.5, StepsDownTo(start, 0.5, PrintSurface::MinFontSize),
                                         [&](double s) { return wrapAt(s, true); });
    if (!wrapAt(size, false) && !wrapped && !cut) {
        // Nothing fits even at the smallest size, and nothing wrapped: the
        // whole text on one line.
        WrappedLineCount = 0;
        std::fill(WrappedLines.begin(), WrappedLines.end(), QByteArray());
        WrappedLines[1] = copy;
    }
    return basic::CInt(size);
}
} // namespace

int FitPrintFontToBox(const QByteArray& text, double width, double height, double startSize, int bold) {
    return fitPrintFont(text, width, height, startSize, bold, false);
}

QList<QByteArray> FitPrintLinesIn(const QByteArray& text, double width, double height, double startSize) {
    fitPrintFont(text, width, height, startSize, 0, true);
    return FittedLines();
}

void PrintJumbledRow(const QByteArray& line, bool ofLines, double x, double top, double height, double room,
                     double floor, const QRectF& row) {
    PrintSurface& p = P();
    QList<QByteArray> lines{line};
    if (ofLines) lines = FitPrintLinesIn(line, room, height, p.FontSize());
    else ShrinkPrintToWidth(line, room, floor);
    PrintLinesIn(lines, x, top + (height - p.TextHeight("X") * lines.size()) / 2, row);
}

QList<QByteArray> FittedLines() {
    QList<QByteArray> out;
    if (WrappedLineCount == 0) {
        out << WrappedLines[1];
        return out;
    }
    for (int i = 1; i <= WrappedLineCount; ++i) out << WrappedLines[size_t(i)];
    return out;
}

bool PrintWiderThan(const QByteArray& text, double room) {
    PrintMeasure m(P());
    return WiderThan(m, text, room);
}

QList<QByteArray> FitPrintLines(const QByteArray& text, double width, double height, double startSize) {
    P().setFontSize(startSize);
    const QByteArray shown = WithoutOuterBlankLines(text);
    if (!HoldsLineBreak(shown) && !PrintWiderThan(shown, width)) return {shown};
    P().setFontSize(FitPrintFontToBox(text, width, height, startSize, 0));
    return FittedLines();
}

double PrintLinesFloor(double startSize) { return LinesFloor(startSize, PrintScale); }

PrintedLines FitPrintLinesCut(const QByteArray& text, double width, double height, double startSize,
                              double cutHeight, bool asLines) {
    if (!asLines && !HoldsLineBreak(WithoutOuterBlankLines(text))) return {FitPrintLines(text, width, height, startSize), true};
    PrintedLines out;
    P().setFontSize(fitPrintFont(text, width, height, startSize, 0, true, cutHeight, &out.whole));
    out.lines = FittedLines();
    return out;
}

QList<QByteArray> PrintLinesAtSize(const QByteArray& text, double width, qsizetype most) {
    PrintMeasure m(P());
    QByteArray copy = WithoutOuterBlankLines(text);
    copy.replace('\x0c', 'X');
    return WrappedTextLines(m, copy, wrapWidth(width), std::max<qsizetype>(1, most));
}

QList<int> ListSheetPages(int itemsToPrint) {
    QList<int> out;
    if (itemsToPrint <= 0) return out;
    const int pages = itemsToPrint <= 16 ? 1 : (itemsToPrint - 1) / 16 + 1;
    const int q = itemsToPrint / pages;
    const int rest = itemsToPrint - q * pages;
    for (int i = 0; i < pages; ++i) out << (i < rest ? q + 1 : q);
    return out;
}

// --- Letters --------------------------------------------------------------------------------

QByteArray SheetLetterSet(int charset) {
    if (charset == 238) {
        QByteArray s = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xE4\xCB\xEB\xD6\xF6\xDC\xFC"
                       "0123456789\xDF";
        for (int c : {165, 198, 202, 163, 209, 211, 140, 143, 175, 185, 230, 234, 179, 241, 243, 156, 159, 191})
            s += char(c);
        return s;
    }
    return QByteArray("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                      "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\x9C\x8C\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3"
                      "\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\x9F\xDF\xE6\x9C\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8"
                      "\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"
                      "0123456789");
}

bool IsSheetLetter(char c, int charset) {
    const QByteArray set = SheetLetterSet(charset);
    if (set.contains(c)) return true;
    // Compared without regard to case.
    const QByteArray one(1, c);
    return set.contains(basic::LCase(one, charset)) || set.contains(basic::UCase(one, charset));
}

DashPattern MakeDashPattern(const QByteArray& answer, int charset, bool blankAsTwo) {
    DashPattern d;
    for (char c : answer) {
        if (IsSheetLetter(c, charset)) {
            d.printed += "_ ";
            d.measuring += "Xl";
        } else if (c == ' ' && blankAsTwo) {
            d.printed += "  ";
            d.measuring += "  ";
        } else if (c == '\r' || c == '\n') {
            // A line break stays one: the next line starts with its own text.
            d.printed += c;
            d.measuring += c;
        } else {
            d.printed += c;
            d.printed += ' ';
            d.measuring += c;
            d.measuring += 'l';
        }
    }
    return d;
}

QByteArray PrintedFromMeasuring(const QByteArray& measuring) {
    QByteArray s = measuring;
    s.replace("Xl", "_ ");
    s.replace('l', ' ');
    return s;
}

// --- Dialogs ------------------------------------------------------------------------------------

namespace {
void registerDialogs() {
    if (!Forms::hasType(QStringLiteral("CustomPrintDialog")))
        Forms::registerType(QStringLiteral("CustomPrintDialog"), [] { return new CustomPrintDialog; });
    if (!Forms::hasType(QStringLiteral("frmPrintBoxes")))
        Forms::registerType(QStringLiteral("frmPrintBoxes"), [] { return new frmPrintBoxes; });
}

bool headless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Shows a dialog modally; a driver (tests) acts on it inside the modal wait.
template <class Dialog>
QByteArray runDialog(const QString& name, const std::function<void(Form*)>& driver,
                     QByteArray Dialog::*reply) {
    registerDialogs();
    Forms::unload(QStringLiteral("frmAccents"));
    if (Forms::find(name)) Forms::unload(name);
    QPointer<Dialog> dlg = qobject_cast<Dialog*>(Forms::get(name));
    if (!dlg || !dlg->isLoaded()) return {};
    if (driver) {
        QPointer<Dialog> d = dlg;
        std::function<void(Form*)> drive = driver;
        QTimer::singleShot(0, dlg.data(), [d, drive] {
            if (d) drive(d);
        });
    } else if (headless()) {
        qWarning("%s: no driver in a headless run, cancelling", qPrintable(name));
        QTimer::singleShot(0, dlg.data(), [d = dlg] {
            if (d) d->Cancel();
        });
    }
    dlg->Show(1);
    QByteArray response;
    if (dlg) {
        response = (*dlg).*reply;
        if (dlg) dlg->Unload();
    }
    return response;
}
} // namespace

QByteArray ShowPrintDialog(Form* form) {
    if (form) {
        PrintDialogAnchorX = nearest(form->Left() + form->Width() / 2);
        PrintDialogAnchorY = nearest(form->Top() + form->Height() / 2);
    }
    return runDialog<CustomPrintDialog>(QStringLiteral("CustomPrintDialog"), PrintDialogDriver,
                                        &CustomPrintDialog::copResponse);
}

QByteArray ShowCardsPerPageDialog(Form* form, int itemCount, const QByteArray& kind) {
    PrintBoxesKind = kind;
    PrintBoxesItemCount = itemCount;
    if (form) {
        Control* c = form->control(QStringLiteral("Command1"));
        PrintDialogAnchorX = nearest(form->Left() + (c ? c->Left() : 0));
        PrintDialogAnchorY = nearest(form->Top() + (c ? c->Top() : 0));
    }
    return runDialog<frmPrintBoxes>(QStringLiteral("frmPrintBoxes"), CardsDialogDriver, &frmPrintBoxes::pbResponse);
}

int CopiesFromReply(const QByteArray& reply) {
    QByteArray digits;
    for (char c : reply)
        if (c >= '0' && c <= '9') digits += c;
    // A long row of digits would overflow a whole number: cap it first.
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    if (digits.size() > 2) return 99;
    const int n = digits.toInt();
    return std::clamp(n, 1, 99);
}

// --- Print jobs ---------------------------------------------------------------------------------

namespace {
struct JobFailure {
    int number = 0;
    QByteArray text;
    bool refused = false;
};
// One attempt: copies, pages, end of the job; a failure abandons the job.
bool attemptJob(int copies, const std::function<void()>& pages, JobFailure& failure) {
    PrintSurface& p = P();
    try {
        p.setCopies(copies);
        pages();
        p.EndDoc();
        return true;
    } catch (const SheetRefusal& r) {
        failure = {0, r.reason, true};
    } catch (const PrintError& e) {
        failure = {e.number, e.description};
    } catch (const std::exception& e) {
        failure = {5, QByteArray(e.what())};
    }
    try {
        p.KillDoc();
    } catch (...) {
    }
    return false;
}
} // namespace

bool RunPrintJob(Form* owner, int& copies, const std::function<void()>& pages, bool showFailureNumber) {
    PrintJobReport report;
    report.device = printing::CurrentPrinterName();
    report.pdfPath = printing::CurrentIsPdfFile() ? printing::CurrentPdfPath() : QString();
    report.copiesAsked = copies;
    JobFailure failure;
    bool ok = attemptJob(copies, pages, failure);
    if (!ok && copies >= 2 && !failure.refused) {
        // Never retried inside the failed job (its pages are discarded): the
        // whole sheet is printed anew, once.
        copies = 1;
        report.retriedWithOneCopy = true;
        ShowOwnMessageBox(owner,
                          "The printer could not print several copies. One copy will be printed instead.",
                          "Quillomat", "Okay");
        ok = attemptJob(copies, pages, failure);
    }
    report.printed = ok;
    report.copiesPrinted = ok ? copies : 0;
    if (!ok) {
        report.errorNumber = failure.number;
        report.errorText = failure.text;
        report.refused = failure.refused;
    }
    if (PrintJobObserver) PrintJobObserver(report);
    const QString printerName = report.pdfPath.isEmpty() ? report.device : "PDF " + report.pdfPath;
    const QByteArray outcome =
        ok ? QByteArray("printed") : QByteArray(failure.refused ? "refused: " : "failed: ") + report.errorText;
    diag::PrintJob(owner ? owner->Name().toLatin1() : QByteArray(), printerName, ok ? printing::Printer().PagesInJob() : 0,
                   outcome);
    if (!ok && !failure.refused) {
        ShowOwnMessageBox(owner, UI(196), UI(406), "Okay");
        if (showFailureNumber)
            ShowOwnMessageBox(owner, QByteArray::number(failure.number) + ": " + failure.text, "Quillomat", "Okay",
                              " ", " ", " ", "excl");
    }
    return ok;
}

int AskPrinterForSheet(Form* form, const QByteArray& headerText) {
    QPointer<Form> self(form);
    PrintHeaderText = headerText;
    const QByteArray reply = ShowPrintDialog(form);
    if (!self) return 0;
    if (basic::Trim(reply).isEmpty()) {
        ShowOwnMessageBox(form, UI(412), "Quillomat", "Okay", " ", " ", " ", "");
        return 0;
    }
    const int copies = CopiesFromReply(reply);
    ApplyPrintScale();
    PageFooter[0] = OpenedFileName.isEmpty() ? ProgramTitle : ProgramTitle + " - " + OpenedFileName;
    return copies;
}
