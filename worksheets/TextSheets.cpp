#include "worksheets/TextSheets.h"
#include "platform/Basic.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include <algorithm>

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
            const QList<QByteArray> pl = FitPrintLines(sheet.prompts[i], xa - PageLeftMargin - 500 * PS, T, 12 * PS);
            double h = P().TextHeight("X") * pl.size();
            double y = CentredStart(rowTop, R, h);
            const int number = sheet.itemsToPrint < 100 ? i + 1 : k + 1;
            PrintLinesIn({QByteArray::number(number) + "."}, 600 * PS, y, QRectF(600 * PS, rowTop, 400 * PS, R));
            PrintLinesIn(pl, 1000 * PS, y, QRectF(1000 * PS, rowTop, xa - 1000 * PS, R));
            // Answer and its box.
            const QList<QByteArray> al = FitPrintLines(sheet.answers[i], PageRightEdge - xa - 800 * PS, T, 12 * PS);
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

void PrintMultiMatchSheet(const MultiMatchSheet& sheet) {
    PrinterSetUp();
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
            double S = 12 * PS;
            const QByteArray promptLine = QByteArray::number(c + 1) + ". " + item.prompt;
            double promptSize = S, p_ = 0, M = 0, H = 0;
            std::array<double, 3> optSize{}, optHeight{};
            std::array<QList<QByteArray>, 3> optLines;
            QList<QByteArray> promptLines{promptLine};
            // A prompt of several lines is fitted once, into the row less
            // a line of options (or half the row when they too have lines).
            const bool linedPrompt = HoldsLineBreak(item.prompt);
            if (linedPrompt) {
                P().setFontSize(S);
                bool linedOptions = false;
                for (const QByteArray& o : item.options) linedOptions = linedOptions || HoldsLineBreak(o);
                const double room = linedOptions ? B / 2 : B - P().TextHeight("X");
                promptLines = FitPrintLines(promptLine, W - 1000, room, S);
                promptSize = P().FontSize();
                p_ = P().TextHeight("X") * promptLines.size();
            }
            for (;;) {
                P().setFontSize(S);
                if (!linedPrompt) {
                    ShrinkPrintToWidth(promptLine, W - 1000);
                    promptSize = P().FontSize();
                    p_ = P().TextHeight(item.prompt);
                }
                M = 0;
                for (int k = 0; k < 3; ++k) {
                    optLines[k] = FitPrintLines(item.options[k], (W - 1600 * PS) / 3, B - p_, S);
                    optSize[k] = P().FontSize();
                    optHeight[k] = P().TextHeight("X") * optLines[k].size();
                    M = std::max(M, optHeight[k]);
                }
                H = p_ + M;
                // Prompt and options shrink together until the row fits.
                if (H > B && S - 1 >= PrintSurface::MinFontSize) {
                    S -= 1;
                    continue;
                }
                break;
            }
            const double rowTop = PageContentTop + (j - 1) * R + (R - B) / 2;
            const QRectF row(PageLeftMargin, PageContentTop + (j - 1) * R, W, R);
            // Rows too tall for the row start at its top.
            const double gap = std::max(0.0, B - H);
            P().setFontSize(promptSize);
            PrintLinesIn(promptLines, 600 * PS, rowTop + gap / 3, row);
            const double column = (W - 400 * PS) / 3;
            for (int k = 0; k < 3; ++k) {
                P().setFontSize(optSize[k]);
                const double x0 = 1000 * PS + k * column;
                const double y = rowTop + p_ + 2 * gap / 3 + std::max(0.0, M - optHeight[k]) / 2;
                const QRectF cell(x0, row.top(), k < 2 ? column : PageRightEdge - x0, row.height());
                {
                    const PrintBox clip(cell.x(), cell.y(), cell.width(), cell.height());
                    P().CurrentX = x0;
                    P().CurrentY = y;
                    P().Print(labels[k], false);
                }
                PrintLinesIn(optLines[k], x0 + 300 * PS, y, cell);
            }
        }
    }
}

} // namespace textsheets
