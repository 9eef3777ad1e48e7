#include "worksheets/TextSheets.h"
#include "platform/Basic.h"
#include "platform/Label.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include <algorithm>
#include <array>
#include <map>
#include <tuple>

using basic::CLng;

namespace textsheets {

namespace {
PrintSurface& P() { return printing::Printer(); }

// Starts page p of a list sheet: new page, template, page number.
void startPage(int p, int pages, int inset) {
    if (p > 0) P().NewPage();
    PrintPageFrame(inset, QByteArray());
    if (pages > 1) PrintPageNumber(p + 1, pages);
}

} // namespace

MatchingSheet PrepareMatching(const RunItems& run) {
    MatchingSheet s;
    s.itemsToPrint = int(run.prompts.size());
    s.pages = ListSheetPages(s.itemsToPrint);
    s.prompts = run.prompts;
    s.answers = MatchingAnswersByPage(run, s.pages);
    return s;
}

void PrintMatchingSheet(const MatchingSheet& sheet) {
    PrinterSetUp();
    const double PS = PrintScale;
    int s = 0;
    for (int p = 0; p < sheet.pages.size(); ++p) {
        const int n = sheet.pages[p];
        startPage(p, int(sheet.pages.size()), 1);
        const double R = static_cast<double>(basic::Int(double(PageContentHeight) / n));
        const double T = static_cast<double>(basic::Int(0.75 * R));
        P().setFontBold(false);
        P().setFontSize(12 * PS);
        double widestP = 0, widestA = 0;
        for (int i = s; i < s + n; ++i) {
            widestP = std::max(widestP, double(CLng(P().TextWidth(sheet.prompts[i]))));
            widestA = std::max(widestA, double(CLng(P().TextWidth(sheet.answers[i]))));
        }
        const double xa = AnswerColumnX(widestP, widestA, PageLeftMargin, PageRightEdge, PS);
        for (int i = s; i < s + n; ++i) {
            const int k = i - s;
            const double rowTop = PageContentTop + k * R;
            const double rowMid = rowTop + R / 2;
            // Prompt with its number.
            // A text of several lines is fitted to its box but cut only
            // where its row ends.
            const QList<QByteArray> pl =
                FitPrintLinesCut(sheet.prompts[i], xa - PageLeftMargin - 500 * PS, T, 12 * PS, R).lines;
            double h = P().TextHeight("X") * pl.size();
            double y = CentredStart(rowTop, R, h);
            const int number = sheet.itemsToPrint < 100 ? i + 1 : k + 1;
            PrintLinesIn({QByteArray::number(number) + "."}, 600 * PS, y, QRectF(600 * PS, rowTop, 400 * PS, R));
            PrintLinesIn(pl, 1000 * PS, y, QRectF(1000 * PS, rowTop, xa - 1000 * PS, R));
            // Answer and its box.
            const QList<QByteArray> al =
                FitPrintLinesCut(sheet.answers[i], PageRightEdge - xa - 800 * PS, T, 12 * PS, R).lines;
            h = P().TextHeight("X") * al.size();
            y = CentredStart(rowTop, R, h);
            PrintLinesIn(al, xa + 700 * PS, y, QRectF(xa + 700 * PS, rowTop, PageRightEdge - xa - 700 * PS, R));
            const double bt = rowMid - 250 * PS, bb = bt + 500 * PS, br = xa + 500 * PS;
            P().Line(xa, bt, br, bt);
            P().Line(xa, bb, br, bb);
            P().Line(xa, bt, xa, bb);
            P().Line(br, bt, br, bb);
        }
        s += n;
    }
}

namespace {
// A Multi-Match row as it is printed: the prompt line, the three options,
// each with its size, and the heights the row's layout goes by.
struct MultiMatchRow {
    QList<QByteArray> prompt;
    double promptSize = 0, p = 0;
    std::array<QList<QByteArray>, 3> options;
    std::array<double, 3> optionSize{}, optionHeight{};
    double M = 0;
    bool whole = true;   // no line of a text of several lines was cut
};

// An option as fitted into its box from a size: its lines, whether none was
// cut, and the size it prints at. A long answer stands in several rows,
// and each row tries the same sizes in a box of the same height: it is
// fitted once for each.
struct FittedOption {
    QList<QByteArray> lines;
    bool whole = true;
    double size = 0;
};
using OptionFits = std::map<std::tuple<QByteArray, double, double, double>, FittedOption>;

FittedOption fitOption(const QByteArray& option, double width, double height, double S, OptionFits* fits) {
    const auto key = std::make_tuple(option, width, height, S);
    if (fits) {
        const auto it = fits->find(key);
        if (it != fits->end()) {
            P().setFontSize(it->second.size);
            return it->second;
        }
    }
    const PrintedLines fitted = FitPrintLinesCut(option, width, height, S, height);
    const FittedOption out{fitted.lines, fitted.whole, P().FontSize()};
    if (fits) fits->emplace(key, out);
    return out;
}

// The row at size S in a band `band` high: the prompt line at S (made
// smaller while wider than its room; a prompt of several lines is wrapped
// instead, and keeps no more than promptMost lines), each option fitted
// under it from S.
MultiMatchRow layMultiMatchRow(const QByteArray& promptLine, bool linedPrompt,
                               const std::array<QByteArray, 3>& options, double S, double W, double band,
                               OptionFits* fits, qsizetype promptMost = 500) {
    const double PS = PrintScale;
    MultiMatchRow r;
    P().setFontSize(S);
    if (linedPrompt) {
        r.prompt = PrintLinesAtSize(promptLine, W - 1000, promptMost + 1);
        if (r.prompt.size() > promptMost) {
            r.prompt.resize(promptMost);
            r.whole = false;
        }
        r.promptSize = S;
        r.p = P().TextHeight("X") * r.prompt.size();
    } else {
        // A break before or after the prompt's text holds no line of it.
        const QByteArray line = WithoutOuterBlankLines(promptLine);
        r.prompt = {line};
        ShrinkPrintToWidth(line, W - 1000);
        r.promptSize = P().FontSize();
        r.p = P().TextHeight(line);
    }
    for (int k = 0; k < 3; ++k) {
        const FittedOption fitted = fitOption(options[k], (W - 1600 * PS) / 3, band - r.p, S, fits);
        r.options[k] = fitted.lines;
        r.whole = r.whole && fitted.whole;
        r.optionSize[k] = fitted.size;
        r.optionHeight[k] = P().TextHeight("X") * fitted.lines.size();
        r.M = std::max(r.M, r.optionHeight[k]);
    }
    return r;
}
} // namespace

void PrintMultiMatchSheet(const MultiMatchSheet& sheet, bool reuseFits) {
    PrinterSetUp();
    OptionFits kept;
    OptionFits* const fits = reuseFits ? &kept : nullptr;
    const double PS = PrintScale;
    static const char* const labels[3] = {"a) ", "b) ", "c) "};
    int c = 0;
    for (int p = 0; p < sheet.pages.size(); ++p) {
        const int n = sheet.pages[p];
        startPage(p, int(sheet.pages.size()), 0);
        const double W = PageContentWidth;
        const double R = static_cast<double>(basic::Int(double(PageContentHeight) / n));
        const double B = static_cast<double>(basic::Int(0.85 * R));
        for (int j = 1; j <= n; ++j, ++c) {
            const MultiMatchItem& item = sheet.items[c];
            if (j < n) P().Line(PageLeftMargin, PageContentTop + j * R, PageRightEdge, PageContentTop + j * R);
            const QByteArray promptLine = QByteArray::number(c + 1) + ". " + item.prompt;
            const bool linedPrompt = HoldsLineBreak(item.prompt);
            bool lined = linedPrompt;
            for (const QByteArray& o : item.options) lined = lined || HoldsLineBreak(o);
            // Prompt and options shrink together, a point at a time, until
            // the row fits; a row holding a text of several lines stops at
            // the lines' floor, and nothing of it is cut above that.
            const double floor = lined ? PrintLinesFloor(12 * PS) : PrintSurface::MinFontSize;
            double S = 12 * PS;
            double band = B;
            MultiMatchRow row;
            for (;;) {
                row = layMultiMatchRow(promptLine, linedPrompt, item.options, S, W, band, fits);
                if (row.whole && !(row.p + row.M > band)) break;
                if (lined && S > floor) S = std::max(S - 1, floor);
                else if (!lined && S - 1 >= floor) S -= 1;
                else break;
            }
            if (lined && !(row.whole && !(row.p + row.M > band))) {
                // Too high at the floor: the row's whole height is taken
                // (texts then start at its top), and where even that is too
                // little, the prompt keeps the lines the options leave it
                // (a line of them, or half the row when they have lines of
                // their own) and each text is cut after a whole line.
                band = R;
                row = layMultiMatchRow(promptLine, linedPrompt, item.options, S, W, band, fits);
                if (!row.whole || row.p + row.M > band) {
                    // What the options take under a prompt of one line.
                    const double wanted = layMultiMatchRow(promptLine, linedPrompt, item.options, S, W, band, fits, 1).M;
                    P().setFontSize(S);
                    const double lh = P().TextHeight("X");
                    bool linedOptions = false;
                    for (const QByteArray& o : item.options) linedOptions = linedOptions || HoldsLineBreak(o);
                    const double optionsRoom = std::min(wanted, linedOptions ? band / 2 : lh);
                    const qsizetype most =
                        std::max<qsizetype>(1, qsizetype((band - std::max(optionsRoom, lh)) / lh));
                    row = layMultiMatchRow(promptLine, linedPrompt, item.options, S, W, band, fits, most);
                }
            }
            const double H = row.p + row.M;
            const double rowTop = PageContentTop + (j - 1) * R + (R - band) / 2;
            const QRectF rowBox(PageLeftMargin, PageContentTop + (j - 1) * R, W, R);
            // Rows too tall for the row start at its top.
            const double gap = std::max(0.0, band - H);
            P().setFontSize(row.promptSize);
            PrintLinesIn(row.prompt, 600 * PS, rowTop + gap / 3, rowBox);
            const double column = (W - 400 * PS) / 3;
            for (int k = 0; k < 3; ++k) {
                P().setFontSize(row.optionSize[k]);
                const double x0 = 1000 * PS + k * column;
                const double y = rowTop + row.p + 2 * gap / 3 + std::max(0.0, row.M - row.optionHeight[k]) / 2;
                const QRectF cell(x0, rowBox.top(), k < 2 ? column : PageRightEdge - x0, rowBox.height());
                {
                    const PrintBox clip(cell.x(), cell.y(), cell.width(), cell.height());
                    P().CurrentX = x0;
                    P().CurrentY = y;
                    P().Print(labels[k], false);
                }
                PrintLinesIn(row.options[k], x0 + 300 * PS, y, cell);
            }
        }
    }
}

} // namespace textsheets
