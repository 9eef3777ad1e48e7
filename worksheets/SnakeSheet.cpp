/*
 * Builds and prints the word-search sheet. PrepareSnake reduces each answer to its upper-cased
 * letters and draws a random item order with SnakeOrder. PlaceSnakeWords then lays each word along
 * a chain of up/down/left/right neighbour cells and fills the rest with random letters. Only the
 * placed items keep a prompt and a dash pattern. PrintSnakeSheet draws the grid through
 * PrintSnakeGrid and lays the prompt list in equal rows below it; for a solution it hands the
 * returned SnakeGridPlace to PrintSnakeStrokes, so the paths land on the same cells.
 */
#include "worksheets/SnakeSheet.h"
#include "platform/Basic.h"
#include "shell/TextFitting.h"
#include <QFileInfo>
#include <QDir>
#include <algorithm>
#include <vector>

namespace snakesheet {

namespace {
// Every drawing call here goes through this accessor. Font size and current position set by one
// call are what the next call sees; the fitting code below reads FontSize back after fitting.
PrintSurface& P() { return printing::Printer(); }
} // namespace

// Stops at the first failing answer, so an empty list is never refused. A character counts only if
// IsSheetLetter accepts it under this charset, so a single answer with no accepted letter refuses
// the whole sheet.
bool SnakeRefused(const QList<QByteArray>& answers, int charset) {
    for (const QByteArray& a : answers) {
        const QByteArray t = basic::Trim(a);
        bool letter = false;
        for (char c : t)
            if (IsSheetLetter(c, charset)) letter = true;
        if (t.isEmpty() || !letter) return true;
    }
    return false;
}

QByteArray SnakeUpper(const QByteArray& letters, int charset) {
    QByteArray up = basic::UCase(letters, charset);
    // The library case table runs first. Only for charset 238 are four byte values then mapped by
    // hand; every other byte and every other charset passes through unchanged.
    if (charset == 238) {
        // The code-page-1250 small letters the case table may not know.
        for (char& c : up) {
            switch (uchar(c)) {
            case 185: c = char(165); break;
            case 179: c = char(163); break;
            case 159: c = char(143); break;
            case 191: c = char(175); break;
            default: break;
            }
        }
    }
    return up;
}

// Only characters IsSheetLetter accepts are kept, in order, so the hidden word can be shorter than
// the answer. An answer with none gives an empty word, which PlaceSnakeWords skips.
QByteArray SnakeLetters(const QByteArray& answer, int charset) {
    QByteArray letters;
    for (char c : basic::Trim(answer))
        if (IsSheetLetter(c, charset)) letters += c;
    return SnakeUpper(letters, charset);
}

// Each turn draws until an unused index comes up, so the result is a permutation of 0..n-1. An n
// of 0 gives an empty list.
QList<int> SnakeOrder(int n) {
    QList<int> order;
    std::vector<bool> used(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        int r;
        do r = basic::Random::below(n);
        while (used[size_t(r)]);
        used[size_t(r)] = true;
        order << r;
    }
    return order;
}

SnakeGrid PlaceSnakeWords(const QList<QByteArray>& words, int charset, const SnakeLimits& lim) {
    SnakeGrid g;
    g.columns = lim.columns;
    g.rows = lim.rows;
    // taken marks the cells holding letters of already placed words. The filler at the end relies
    // on it rather than on the blank start value of cells.
    const int count = lim.columns * lim.rows;
    std::vector<bool> taken(size_t(count), false);
    g.cells = QByteArray(count, ' ');
    bool givenUp = false;
    for (int item = 0; item < words.size() && !givenUp; ++item) {
        const QByteArray& letters = words[item];
        const int L = int(letters.size());
        // Empty and over-long words are skipped without counting as a give-up, so later words
        // still get their turn.
        if (L == 0 || L > lim.maxLetters) continue;
        // attempts counts dead-end restarts for this word only and starts again at 0 for each
        // word.
        int attempts = 0;
        QList<int> cells;
        bool placed = false;
        while (!placed && !givenUp) {
            // a. - b. A fresh start on a free cell.
            cells.clear();
            // mine marks the cells of the current attempt so the snake never crosses itself. It is
            // rebuilt on each restart, while taken is kept.
            std::vector<bool> mine(size_t(count), false);
            int hits = 0, first = -1;
            // Random probing for a free start cell. After firstCellTries draws that hit taken
            // cells (300 by default), the grid counts as full even if some free cells remain.
            for (;;) {
                const int k = basic::Random::below(count);
                if (!taken[size_t(k)]) {
                    first = k;
                    break;
                }
                if (++hits >= lim.firstCellTries) break;
            }
            // givenUp also ends the outer loop, so this word and every word after it is dropped.
            if (first < 0) {
                givenUp = true;
                break;
            }
            cells << first;
            mine[size_t(first)] = true;
            // c. Each next letter in an untried direction.
            bool restart = false;
            while (cells.size() < L) {
                const int prev = cells.last();
                bool tried[4] = {false, false, false, false};
                int triedCount = 0, next = -1;
                // Directions are tried in random order without repeats: 0 up, 1 down, 2 left, 3
                // right. The bounds tests stop a step from leaving the grid or wrapping between
                // rows. With 30 columns, cell 59 has 59 % 30 == 29, so direction 3 is refused
                // instead of stepping to 60, the first cell of the next row.
                while (triedCount < 4) {
                    int d;
                    do d = basic::Random::below(4);
                    while (tried[d]);
                    int cand = -1;
                    if (d == 0 && prev >= lim.columns) cand = prev - lim.columns;
                    else if (d == 1 && prev < count - lim.columns) cand = prev + lim.columns;
                    else if (d == 2 && prev % lim.columns != 0) cand = prev - 1;
                    else if (d == 3 && prev % lim.columns != lim.columns - 1) cand = prev + 1;
                    if (cand >= 0 && !taken[size_t(cand)] && !mine[size_t(cand)]) {
                        next = cand;
                        break;
                    }
                    tried[d] = true;
                    ++triedCount;
                }
                // When all four neighbours are blocked, the partial snake is thrown away and the
                // word starts again from a fresh random cell; there is no backtracking.
                if (next < 0) {
                    restart = true;
                    break;
                }
                cells << next;
                mine[size_t(next)] = true;
            }
            if (restart) {
                // After restarts dead ends (500 by default) the word is abandoned. As with a full
                // grid, placement then stops for every remaining word.
                if (++attempts >= lim.restarts) givenUp = true;
                continue;
            }
            placed = true;
        }
        // Reached only when givenUp was set while this word was still unplaced.
        if (!placed) break;
        // d. The letters go into their cells.
        for (int m = 0; m < L; ++m) {
            // Committing marks the cells taken, so later words route around them. The item kept is
            // the index into words, which PrepareSnake maps back through its order.
            g.cells[cells[m]] = letters[m];
            taken[size_t(cells[m])] = true;
        }
        g.placed << PlacedWord{item, letters, cells};
    }
    // Filler from the letter set.
    const QByteArray set = SheetLetterSet(charset);
    // Every cell no word took gets a random letter from SheetLetterSet. It is upper-cased one at a
    // time, so the filler takes the same case as the hidden letters.
    for (int k = 0; k < count; ++k)
        if (!taken[size_t(k)])
            g.cells[k] = SnakeUpper(QByteArray(1, set[basic::Random::below(int(set.size()))]), charset)[0];
    return g;
}

SnakeSheet PrepareSnake(const QList<QByteArray>& prompts, const QList<QByteArray>& answers, int charset,
                        const SnakeLimits& limits) {
    // Entries beyond the shorter of the two lists are ignored.
    const int n = int(std::min(prompts.size(), answers.size()));
    const QList<int> order = SnakeOrder(n);
    QList<QByteArray> words;
    // words[i] comes from file item order[i], and PlaceSnakeWords reports that i as w.item.
    for (int r : order) words << SnakeLetters(answers[r], charset);
    SnakeSheet s;
    s.grid = PlaceSnakeWords(words, charset, limits);
    // Walking placed rather than all items keeps prompts and patterns aligned with the words
    // really in the grid, in placement order. A dropped word leaves no prompt in the list.
    for (const PlacedWord& w : s.grid.placed) {
        const int r = order[w.item];
        s.prompts << prompts[r];
        // The dash pattern is built from the full trimmed answer, not from the hidden letters, so
        // characters IsSheetLetter drops still shape it.
        s.patterns << MakeDashPattern(basic::Trim(answers[r]), charset, false);
    }
    return s;
}

SnakeGridPlace PrintSnakeGrid(const SnakeGrid& g) {
    const double PS = PrintScale;
    P().setFontSize(12 * PS);
    const double W = PageContentWidth;
    // The cell size is the content width less 1000 scaled units, split over the columns and passed
    // through basic::Int. With W = 11000, PS = 1 and 30 columns that is Int(333.3) = 333.
    const double C = double(basic::Int((W - 1000 * PS) / g.columns));
    const double X = P().TextHeight("X");
    const double gridTop = PageContentTop + 400 * PS;
    // The right border is fixed from the page edge, not from left plus columns times C, so the
    // frame can run wider than the letters.
    const double left = 1000 * PS, right = PageRightEdge - 500 * PS;
    // The top border sits C minus one letter height above the first row's print position; the
    // bottom sits a full row below the last row's print position.
    const double top = gridTop - (C - X), bottom = gridTop + g.rows * C;
    P().Line(left, top, right, top);
    P().Line(left, bottom, right, bottom);
    P().Line(left, top, left, bottom);
    P().Line(right, top, right, bottom);
    for (int k = 0; k < g.cells.size(); ++k) {
        const QByteArray ch(1, g.cells[k]);
        // Cell k is at column k % columns and row k / columns. Each letter is centred in its cell
        // by half the width it leaves over.
        P().CurrentX = left + C * (k % g.columns) + (C - P().TextWidth(ch)) / 2;
        P().CurrentY = gridTop + C * (k / g.columns);
        P().Print(ch);
    }
    // Returned so that the item list and the solution strokes use the same geometry without
    // measuring it again.
    return SnakeGridPlace{left, gridTop, C};
}

// For each pair of consecutive cells in a word, the two centres are joined by four parallel lines
// offset by the shifts table (scaled by PS). A one-letter word draws nothing.
void PrintSnakeStrokes(const SnakeGrid& g, const SnakeGridPlace& at) {
    const double PS = PrintScale;
    const double left = at.left, gridTop = at.gridTop, C = at.cell;
    static const double shifts[4][2] = {{-45, -60}, {-15, -30}, {15, 0}, {45, 30}};
    for (const PlacedWord& w : g.placed) {
        for (int m = 0; m + 1 < w.cells.size(); ++m) {
            const int a = w.cells[m], b = w.cells[m + 1];
            const double ax = left + C * (a % g.columns) + C / 2, ay = gridTop + C * (a / g.columns) + C / 2;
            const double bx = left + C * (b % g.columns) + C / 2, by = gridTop + C * (b / g.columns) + C / 2;
            for (const auto& s : shifts)
                P().Line(ax + s[0] * PS, ay + s[1] * PS, bx + s[0] * PS, by + s[1] * PS);
        }
    }
}

void PrintSnakeSheet(const SnakeSheet& sheet, bool solution) {
    // Set-up and the page frame come before PrintSnakeGrid, which draws onto them.
    PrinterSetUp();
    const double PS = PrintScale;
    PrintPageFrame(1, QByteArray());
    const SnakeGrid& g = sheet.grid;
    const SnakeGridPlace place = PrintSnakeGrid(g);
    const double W = PageContentWidth;
    const double C = place.cell;
    const double left = place.left;
    // The list of the placed items; none placed leaves it empty.
    const int Q = int(sheet.prompts.size());
    if (Q > 0) {
        // The list starts 500 scaled units below the grid height measured from PageContentTop. The
        // height from there down to 100 units above the bottom edge is split evenly among the Q
        // rows.
        const double T = PageContentTop + g.rows * C + 500 * PS;
        const double H = (PageBottomEdge - 100 * PS - T) / Q;
        const double inner = W - 1000 * PS;
        P().setFontBold(false);
        P().setFontItalic(false);
        for (int n = 0; n < Q; ++n) {
            const QByteArray& prompt = sheet.prompts[n];
            const QByteArray& measuring = sheet.patterns[n].measuring;
            P().setFontSize(12 * PS);
            QList<QByteArray> pl{prompt}, al{measuring};
            double pSize = 12 * PS, aSize = 12 * PS, c1;
            // Texts of several lines are fitted into their column, lines and all.
            const bool linedPrompt = HoldsLineBreak(prompt), linedAnswer = HoldsLineBreak(measuring);
            // A single-line prompt and pattern that fit side by side at 12 points scaled: the
            // prompt column is its width plus a 200-unit gap, and the pattern follows at full
            // size.
            if (!linedPrompt && !linedAnswer && P().TextWidth(prompt + "  " + measuring) <= inner) {
                c1 = P().TextWidth(prompt) + 200 * PS;
            } else {
                if (linedPrompt) {
                    // Cut only after the last whole line its row holds, and
                    // its column as wide as its widest line printed, so that
                    // the dashes stand beside it as beside a prompt of one line.
                    pl = FitPrintLinesCut(prompt, inner / 2, 0.9 * H, 12 * PS, H).lines;
                    // The size the fit settled on is read back from the printer.
                    pSize = P().FontSize();
                    double widest = 0;
                    for (const QByteArray& l : pl) widest = std::max(widest, P().TextWidth(l));
                    // The prompt column never takes more than half the inner width.
                    c1 = std::min(inner / 2, widest + 200 * PS);
                } else if (P().TextWidth(prompt) > inner / 2) {
                    pSize = FitPrintFontToBox(prompt, inner / 2, 0.9 * H, 12 * PS, 0);
                    pl = FittedLines();
                    c1 = inner / 2;
                } else {
                    c1 = P().TextWidth(prompt) + 200 * PS;
                }
                // The pattern column gets whatever width the prompt left. The size goes back to 12
                // scaled because fitting the prompt may have changed it before the pattern is
                // measured.
                const double c2 = inner - c1;
                P().setFontSize(12 * PS);
                if (linedAnswer) {
                    al = FitPrintLinesCut(measuring, c2, 0.9 * H, 12 * PS, H).lines;
                    aSize = P().FontSize();
                } else if (P().TextWidth(measuring) > c2) {
                    aSize = FitPrintFontToBox(measuring, c2, 0.9 * H, 12 * PS, 0);
                    al = FittedLines();
                }
            }
            // Each column of the item's row is its box.
            auto column = [&](const QList<QByteArray>& lines, double size, double x, double right, bool pattern) {
                P().setFontSize(size);
                const double xh = P().TextHeight("X");
                // Lines are centred vertically in the item's row. A line whose top would fall
                // below the row is dropped rather than spilling into the next item.
                const double y0 = CentredStart(T + n * H, H, lines.size() * xh);
                QList<QByteArray> shown;
                for (int m = 0; m < lines.size() && y0 + m * xh < T + (n + 1) * H; ++m)
                    shown << (pattern ? PrintedFromMeasuring(lines[m]) : lines[m]);
                PrintLinesIn(shown, x, y0, QRectF(x, T + n * H, right - x, H));
            };
            column(pl, pSize, left, left + c1, false);
            column(al, aSize, left + c1, PageRightEdge, true);
        }
    }
    // Strokes are drawn last, over the letters.
    if (solution) PrintSnakeStrokes(g, place);
}

// "/out/sheet.pdf" becomes "/out/sheet solution.pdf". "a.b.pdf" keeps "a.b" as its base, giving
// "a.b solution.pdf". A name without a suffix just gets " solution" appended.
QString SolutionPdfPath(const QString& path) {
    const QFileInfo fi(path);
    const QString suffix = fi.suffix();
    const QString base = suffix.isEmpty() ? fi.fileName() : fi.completeBaseName();
    const QString name = base + QStringLiteral(" solution") + (suffix.isEmpty() ? QString() : "." + suffix);
    return fi.dir().filePath(name);
}

} // namespace snakesheet
