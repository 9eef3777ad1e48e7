/*
 * Prints the picture-match worksheets (matching, multi-match, typing, pelmanism, dominoes and
 * snake) on the shared printer surface, with the page arithmetic split into plain functions that
 * return grids, lines and layouts. Each print function calls PrinterSetUp and then walks its
 * pages: list sheets through picSheetListPages, which starts each page and passes the body the
 * page's first item and item count, and card sheets through their own page loops. Texts go through
 * picSheetFit and then picSheetPrintLines, and the second uses whatever font size the first left
 * on the printer. Every picture is drawn by PrintPictureSquare, which throws PrintError when its
 * file does not load.
 */
#include "worksheets/PictureSheets.h"
#include "platform/Basic.h"
#include "platform/NativeFiles.h"
#include "shell/TextFitting.h"
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <functional>

namespace picsheets {

namespace {
// Every helper prints on this one surface, so font size, bold and italic set by one step carry
// over into the next.
PrintSurface& picSheetP() { return printing::Printer(); }

// New page (not before the first), template, page number when asked.
void picSheetStartPage(int p, int pages, int inset, const QByteArray& kind, bool numbered) {
    // The first page is the one the printer already holds, so only later pages need a page break.
    if (p > 0) picSheetP().NewPage();
    PrintPageFrame(inset, kind);
    // A single-page sheet gets no number, even when numbering is asked for.
    if (numbered && pages > 1) PrintPageNumber(p + 1, pages);
}

// The numbered pages of a list sheet in turn; body gets the page's first
// item f and its item count m.
void picSheetListPages(const QList<int>& pages, const std::function<void(int f, int m)>& body) {
    // pages holds the item count of each page, and f is the running sum of the counts before it.
    // For example, pages {12, 5} calls body(0, 12) and then body(12, 5).
    int f = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const int m = pages[page];
        picSheetStartPage(page, int(pages.size()), 0, QByteArray(), true);
        body(f, m);
        f += m;
    }
}

// A text at the start size, fitted into the box when wider (a text of
// several lines always); one of several lines is cut only after the last
// whole line its band holds. The printer is left at the size to print with.
PrintedLines picSheetFit(const QByteArray& text, double fitWidth, double fitHeight, double start,
                         double bandHeight) {
    return FitPrintLinesCut(text, fitWidth, fitHeight, start, bandHeight);
}

// Fitted lines printed at x at the printer's size, one line or the block
// centred in the band.
void picSheetPrintLines(const QList<QByteArray>& lines, double x, double bandTop, double bandHeight,
                        double fitWidth, bool pattern = false) {
    PrintSurface& p = picSheetP();
    // The line height is taken at the printer's current size, so the caller must already have set
    // the size the lines were fitted at.
    const double lh = p.TextHeight("X");
    const double top = CentredStart(bandTop, bandHeight, lines.size() * lh);
    // The band, as wide as the text's column: the fitting room and the
    // tenth it keeps free.
    const double right = std::min(x + fitWidth + 100 * PrintScale, double(PageRightEdge));
    QList<QByteArray> shown;
    // Lines are kept in order while each one's top still falls inside the band; the first line
    // starting at or below the band's bottom ends the list, together with every line after it.
    for (int m = 0; m < lines.size() && top + m * lh < bandTop + bandHeight; ++m)
        shown << (pattern ? PrintedFromMeasuring(lines[m]) : lines[m]);
    PrintLinesIn(shown, x, top, QRectF(x, bandTop, right - x, bandHeight));
}

void picSheetPrintFitted(const QByteArray& text, double x, double bandTop, double bandHeight, double fitWidth,
                         double fitHeight, double start, bool pattern = false) {
    // The fit leaves the printer at the chosen size, and picSheetPrintLines measures its line
    // height at that same size.
    picSheetPrintLines(picSheetFit(text, fitWidth, fitHeight, start, bandHeight).lines, x, bandTop, bandHeight,
                       fitWidth, pattern);
}

// Draws the outline of a square box from its top-left corner: the two horizontal sides first, then
// the two vertical ones.
void picSheetBox(double x, double y, double side) {
    PrintSurface& p = picSheetP();
    p.Line(x, y, x + side, y);
    p.Line(x, y + side, x + side, y + side);
    p.Line(x, y, x, y + side);
    p.Line(x + side, y, x + side, y + side);
}

void picSheetNumber(const QByteArray& number, double x, double y) {
    PrintSurface& p = picSheetP();
    // Leaves the printer at 12 * PrintScale afterwards, so callers reset the size before printing
    // fitted text.
    p.setFontSize(12 * PrintScale);
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(number);
}
} // namespace

// Opens the file by its native bytes, and the reader picks the format from the content rather than
// the file extension.
void PrintPictureSquare(const QByteArray& path, double x, double y, double side) {
    // Opened by its bytes: a name the locale cannot decode is still found.
    QFile file;
    QImage image;
    if (OpenNativeFile(file, path)) {
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    // The image is null both when the file does not open and when the reader fails, so both cases
    // end in error 481 with the path.
    if (image.isNull())
        throw PrintError{481, "Invalid picture: " + path};
    picSheetP().PaintPicture(image, x, y, side, side);
}

QByteArray PicItemNumber(int i, int k, int itemsToPrint) {
    // Above 99 items the number restarts on each page, using the position k on the page. For
    // example, item 105 at place 5 of a 120-item run prints "6.", while item 15 of a 30-item run
    // prints "16.".
    return QByteArray::number(itemsToPrint > 99 ? k + 1 : i + 1) + ".";
}

// --- Matching ---------------------------------------------------------------------------------

PicGrid PicMatchingGrid(int m) {
    // 7 to 9 items give 3x3, 10 to 12 give 3x4, 13 or more give 4x4, and 6 or fewer (0 included)
    // give rows 0, the list layout.
    if (m >= 13) return {4, 4};
    if (m >= 10) return {3, 4};
    if (m >= 7) return {3, 3};
    return {};
}

QList<QLineF> PicMatchingGridLines(int m, long left, long top, long width, long height) {
    QList<QLineF> lines;
    const PicGrid g = PicMatchingGrid(m);
    if (g.rows == 0) return lines;
    const double half = double(height) / 2;
    // The cell height is the floor of half the content height over the rows, and the width is the
    // floor of the width over the columns, so the cells can fall slightly short of the area.
    const double h = double(basic::Int(half / g.rows));
    const double w = double(basic::Int(double(width) / g.columns));
    // last is the number of items in the bottom row. For m = 10 on 3x4: 10 % 4 = 2, so last = 2
    // and shortRow is true.
    const int last = m % g.columns == 0 ? g.columns : m % g.columns;
    const bool shortRow = g.rows * g.columns != m;
    for (int r = 1; r <= g.rows; ++r) {
        // Each row gets a line under it, and the bottom row's line reaches only across its filled
        // cells (2 cells when m = 10).
        const double right = (r == g.rows && shortRow) ? left + w * last : double(left + width);
        lines << QLineF(left, top + r * h, right, top + r * h);
    }
    for (int c = 1; c < g.columns; ++c) {
        // Dividers left of a filled bottom cell run down to the middle of the page, and the others
        // stop at the bottom of the last full row. For m = 10 on 3x4, dividers 1 and 2 run to top
        // + half, and divider 3 stops at top + 2h.
        const double bottom = c <= last ? top + half : top + h * (g.rows - 1);
        lines << QLineF(left + c * w, top, left + c * w, bottom);
    }
    return lines;
}

PicMatchingSheet PreparePicMatching(const textsheets::RunItems& run) {
    PicMatchingSheet s;
    s.itemsToPrint = int(run.prompts.size());
    // The answers are shuffled per page by MatchingAnswersByPage, so they must be split using the
    // same page counts the pictures use.
    s.pages = ListSheetPages(s.itemsToPrint);
    s.pictures = run.prompts;
    s.answers = textsheets::MatchingAnswersByPage(run, s.pages);
    return s;
}

void PrintPicMatchingSheet(const PicMatchingSheet& sheet) {
    PrinterSetUp();
    PrintSurface& P = picSheetP();
    const double PS = PrintScale;
    picSheetListPages(sheet.pages, [&](int f, int m) {
        const double left = PageLeftMargin, top = PageContentTop;
        const double W = PageContentWidth, H = PageContentHeight;
        const PicGrid g = PicMatchingGrid(m);
        if (g.rows > 0) {
            for (const QLineF& l : PicMatchingGridLines(m, PageLeftMargin, PageContentTop, PageContentWidth,
                                                        PageContentHeight))
                P.Line(l.x1(), l.y1(), l.x2(), l.y2());
            const double half = H / 2;
            // Recomputes h and w exactly as PicMatchingGridLines does, so each picture sits inside
            // the cell drawn for it.
            const double h = double(basic::Int(half / g.rows));
            const double w = double(basic::Int(W / g.columns));
            // Each picture is a square 0.8 of the cell height, centred in its cell and moved 100
            // units right to leave room for its number 350 units to its left.
            const double s = 0.8 * h;
            for (int k = 0; k < m; ++k) {
                const int row = k / g.columns, col = k % g.columns;
                const double x = left + col * w + (w - s) / 2 + 100 * PS;
                const double y = top + row * h + (h - s) / 2;
                PrintPictureSquare(sheet.pictures[f + k], x, y, s);
                picSheetNumber(PicItemNumber(f + k, k, sheet.itemsToPrint), x - 350 * PS, y);
            }
            const double y0 = top + half;
            // The answers fill the lower half in two columns of R = ceil(m / 2) rows, top to
            // bottom first. For m = 10, answers 0 to 4 go on the left and 5 to 9 on the right.
            const int R = (m + 1) / 2;
            const double a = half / R, c2 = W / 2;
            for (int j = 0; j < m; ++j) {
                const int col = j / R, row = j % R;
                // The text starts 700 units into its column, right of its 500-unit box, which sits
                // 100 units in, and it may shrink until it fits 0.85 of the row height.
                picSheetPrintFitted(sheet.answers[f + j], left + col * c2 + 700 * PS, y0 + row * a, a,
                                    c2 - 800 * PS, 0.85 * a, 12 * PS);
                picSheetBox(left + col * c2 + 100 * PS, y0 + row * a + (a - 500 * PS) / 2, 500 * PS);
            }
        } else {
            // With 6 or fewer items each item gets a full-width row of height H / m: pictures in
            // the left third, answers in the other two thirds, and row lines drawn only across the
            // picture column.
            const double h = H / m, p = W / 3, t = W - p;
            P.Line(left + p, top, left + p, PageBottomEdge);
            for (int r = 1; r < m; ++r) P.Line(left, top + r * h, left + p, top + r * h);
            double s = 0.8 * h;
            // The picture is kept narrow enough that it plus 900 units of margin fit in the
            // picture column.
            if (s + 900 * PS > p) s = p - 900 * PS;
            P.setFontSize(12 * PS);
            double maxW = 0;
            for (int r = 0; r < m; ++r) maxW = std::max(maxW, P.TextWidth(sheet.answers[f + r]));
            // Every answer starts at the same x: the widest one, measured at 12 points, is centred
            // in the room. For example, with a room of 6000 and a widest answer of 4000, every
            // answer is moved 1000 right.
            const double d = maxW > t - 1500 * PS ? 0 : (t - 1500 * PS - maxW) / 2;
            for (int r = 0; r < m; ++r) {
                const double x = left + (p - s) / 2 + 100 * PS;
                const double y = top + r * h + (h - s) / 2;
                PrintPictureSquare(sheet.pictures[f + r], x, y, s);
                picSheetNumber(PicItemNumber(f + r, r, sheet.itemsToPrint), x - 350 * PS, y);
                picSheetPrintFitted(sheet.answers[f + r], left + p + 1100 * PS + d, top + r * h, h, t - 1500 * PS,
                                    0.85 * h, 12 * PS);
                picSheetBox(left + p + 400 * PS + d, top + r * h + (h - 500 * PS) / 2, 500 * PS);
            }
        }
    });
}

// --- List layout ---------------------------------------------------------------------------------

PicListLayout PicListLayoutFor(int m, long width, long height, double PS) {
    PicListLayout L;
    const double W = width;
    // Above 9 items the page splits into two halves, each W / 2 wide, holding W / 6 of pictures
    // and the rest as text, with rows = ceil(m / 2).
    if (m > 9) {
        L.columns = 2;
        L.rows = (m + 1) / 2;
        L.pictureColumn = W / 6;
        L.textColumn = W / 2 - W / 6;
    } else {
        L.columns = 1;
        L.rows = m;
        L.pictureColumn = W / 4;
        L.textColumn = W - L.pictureColumn;
    }
    // With no items there are no rows, so the layout comes back with zero heights instead of
    // dividing by zero.
    if (L.rows <= 0) return L;
    // The row height is floored, and the band (the text height of a row) is the floor of 0.85 of
    // it.
    L.rowHeight = double(basic::Int(double(height) / L.rows));
    L.band = double(basic::Int(0.85 * L.rowHeight));
    // When the band is shorter than the room a picture could take, the picture matches the band
    // and its column shrinks to 600 units plus the side. For example, with W 16000, a row height
    // of 3000 and PS 1: band 2550 < 3400, so side 2550, picture column 3150, text column 12850.
    if (L.band < L.pictureColumn - 600 * PS) {
        L.side = L.band;
        L.pictureColumn = 600 * PS + L.side;
        if (L.columns == 1) L.textColumn = W - L.pictureColumn;
    } else {
        L.side = L.pictureColumn - 600 * PS;
    }
    return L;
}

namespace {
// Lines, pictures and numbers of a list page; calls text(k, x0 + p, y1) for
// each item's text area.
template <typename TextArea>
void picSheetListPage(const QList<QByteArray>& pictures, int f, int m, int itemsToPrint, TextArea text) {
    PrintSurface& P = picSheetP();
    const double PS = PrintScale;
    const double left = PageLeftMargin, top = PageContentTop;
    const PicListLayout L = PicListLayoutFor(m, PageContentWidth, PageContentHeight, PS);
    if (L.columns == 2)
        P.Line(left + double(PageContentWidth) / 2, top, left + double(PageContentWidth) / 2, PageBottomEdge);
    for (int r = 1; r < L.rows; ++r) P.Line(left, top + r * L.rowHeight, PageRightEdge, top + r * L.rowHeight);
    for (int k = 0; k < m; ++k) {
        // Items fill the first column top to bottom before the second one, matching the rows of
        // PicListLayoutFor.
        const int col = k / L.rows, row = k % L.rows;
        const double x0 = left + col * (L.textColumn + L.pictureColumn);
        const double y1 = top + row * L.rowHeight + (L.rowHeight - L.band) / 2;
        const double py = top + row * L.rowHeight + (L.rowHeight - L.side) / 2;
        // The picture is drawn 500 units into its column, and its number is centred in that
        // 500-unit gap at the picture's top.
        PrintPictureSquare(pictures[f + k], x0 + 500 * PS, py, L.side);
        const QByteArray number = PicItemNumber(f + k, k, itemsToPrint);
        P.setFontSize(12 * PS);
        picSheetNumber(number, x0 + (500 * PS - P.TextWidth(number)) / 2, py);
        // The callback gets the item's index over the whole sheet, the layout, the x where the
        // text column begins and the band's top.
        text(f + k, L, x0 + L.pictureColumn, y1);
    }
}
} // namespace

void PrintPicMultiMatchSheet(const PicMultiMatchSheet& sheet) {
    PrinterSetUp();
    const double PS = PrintScale;
    static const char* const picSheetLetters[3] = {"a) ", "b) ", "c) "};
    QList<QByteArray> pictures;
    for (const textsheets::MultiMatchItem& it : sheet.items) pictures << it.prompt;
    const int total = int(sheet.items.size());
    picSheetListPages(sheet.pages, [&](int f, int m) {
        picSheetListPage(pictures, f, m, total, [&](int i, const PicListLayout& L, double x, double y1) {
            const bool stacked = m > 9;
            // On a two-column page the three options stack, each a third of the band high and the
            // full text width; otherwise they sit side by side, each a third of the text column
            // wide and the whole band high.
            const double ow = stacked ? L.textColumn : L.textColumn / 3;
            const double oh = stacked ? L.band / 3 : L.band;
            const std::array<QByteArray, 3>& options = sheet.items[i].options;
            bool lined = false;
            for (const QByteArray& o : options) lined = lined || HoldsLineBreak(o);
            // An item's options shrink together: when one of several lines
            // is cut at the start size, all of them are fitted from the
            // floor. (Fitting from a size tries every size below it down to
            // the floor, so an option cut from the start is cut from every
            // size between: the row goes straight to the floor.)
            std::array<PrintedLines, 3> fitted;
            std::array<double, 3> sizes{};
            auto fitAll = [&](double start) {
                bool whole = true;
                for (int o = 0; o < 3; ++o) {
                    fitted[size_t(o)] = picSheetFit(options[size_t(o)], ow - 700 * PS, 0.9 * oh, start, oh);
                    // Each option's size is read right after its own fit, because that fit leaves
                    // the printer at that size.
                    sizes[size_t(o)] = picSheetP().FontSize();
                    whole = whole && fitted[size_t(o)].whole;
                }
                return whole;
            };
            // The second pass, from the floor, runs only when some option was cut and at least one
            // option holds a line break.
            if (!fitAll(12 * PS) && lined) fitAll(PrintLinesFloor(12 * PS));
            for (int o = 0; o < 3; ++o) {
                const double bandTop = stacked ? y1 + o * oh : y1;
                const double e = stacked ? 0 : o * ow;
                // The letter is fitted against an effectively unlimited width, so it stays at 12
                // points instead of shrinking with its option.
                picSheetPrintFitted(picSheetLetters[o], x + e + 200 * PS, bandTop, oh, 1e12, oh, 12 * PS);
                // Printing the letter changed the size, so the option's fitted size is set again
                // before its lines are printed.
                picSheetP().setFontSize(sizes[size_t(o)]);
                picSheetPrintLines(fitted[size_t(o)].lines, x + e + 500 * PS, bandTop, oh, ow - 700 * PS);
            }
        });
    });
}

PicTypeSheet PreparePicType(const textsheets::RunItems& run, int charset) {
    PicTypeSheet s;
    s.pictures = run.prompts;
    // Each answer gets one dash pattern, so patterns line up with pictures index for index.
    for (const QByteArray& a : run.answers) s.patterns << MakeDashPattern(a, charset, true);
    s.itemsToPrint = int(run.prompts.size());
    s.pages = ListSheetPages(s.itemsToPrint);
    return s;
}

void PrintPicTypeSheet(const PicTypeSheet& sheet) {
    PrinterSetUp();
    PrintSurface& P = picSheetP();
    const double PS = PrintScale;
    picSheetListPages(sheet.pages, [&](int f, int m) {
        P.setFontSize(12 * PS);
        double maxW = 0;
        // The widest pattern on this page, measured at 12 points, gives one offset d that starts
        // every pattern on the page at the same x.
        for (int k = f; k < f + m; ++k) maxW = std::max(maxW, P.TextWidth(sheet.patterns[k].measuring));
        picSheetListPage(sheet.pictures, f, m, sheet.itemsToPrint,
                         [&](int i, const PicListLayout& L, double x, double y1) {
                             const double room = L.textColumn - 400 * PS;
                             const double d = maxW > room ? 0 : (room - maxW) / 2;
                             picSheetPrintFitted(sheet.patterns[i].measuring, x + 200 * PS + d, y1, L.band, room,
                                                 L.band, 12 * PS, true);
                         });
    });
}

// --- Cards -------------------------------------------------------------------------------------------

void PrintPicPelmanismSheet(const QList<QByteArray>& pictures, const QList<QByteArray>& answers,
                            const cards::Layout& layout) {
    PrinterSetUp();
    PrintSurface& P = picSheetP();
    const double PS = PrintScale;
    const double fs = cardsheets::PelmanismStartSize(layout.perPage, PS);
    const QList<QByteArray> cardList = cardsheets::PelmanismCards(pictures, answers);
    // The first half of the card list holds the picture cards, and the second half the answer
    // cards printed as text.
    const int n = int(cardList.size()) / 2;
    const int perPage = layout.rows * layout.columns;
    int card = 0;
    // card runs on across pages; a page stops at its cell count or at the end of the list, but its
    // grid lines are drawn in full.
    for (int page = 0; page < layout.pages; ++page) {
        picSheetStartPage(page, layout.pages, 0, QByteArray(), true);
        const cardsheets::CardGrid g =
            cardsheets::PelmanismGrid(PageContentWidth, PageContentHeight, layout.rows, layout.columns);
        for (int r = 1; r < layout.rows; ++r)
            P.Line(PageLeftMargin, PageContentTop + r * g.cellHeight, PageRightEdge,
                   PageContentTop + r * g.cellHeight);
        for (int c = 1; c < layout.columns; ++c)
            P.Line(PageLeftMargin + c * g.cellWidth, PageContentTop, PageLeftMargin + c * g.cellWidth,
                   PageBottomEdge);
        for (int k = 0; k < perPage && card < cardList.size(); ++k, ++card) {
            const QRectF cell = cardsheets::CardCell(g, PageLeftMargin, PageContentTop, k, layout.columns);
            const double bx = cell.x() + (g.cellWidth - g.boxWidth) / 2;
            const double by = cell.y() + (g.cellHeight - g.boxHeight) / 2;
            if (card < n) {
                // A picture card is a square as large as the smaller side of the box, centred in
                // the box.
                const double side = std::min(g.boxWidth, g.boxHeight);
                PrintPictureSquare(cardList[card], bx + (g.boxWidth - side) / 2, by + (g.boxHeight - side) / 2,
                                   side);
            } else {
                cardsheets::PrintCentredInBox(cardList[card], bx, by, g.boxWidth, g.boxHeight, g.boxWidth,
                                              g.boxHeight, fs);
            }
        }
    }
}

void PrintPicDominoSheet(const QList<cardsheets::DominoText>& dominoes, const cards::Layout& layout) {
    PrinterSetUp();
    PrintSurface& P = picSheetP();
    const double PS = PrintScale;
    // The start size depends on the layout's cards per page, and every domino text starts from it.
    const double fs = cardsheets::DominoStartSize(layout.perPage, PS);
    int next = 0;
    for (int page = 0; page < layout.pages; ++page) {
        // Each page gets the domino template and never a page number.
        picSheetStartPage(page, layout.pages, 0, "dom", false);
        const QList<cardsheets::DominoPlace> places = cardsheets::DominoPlaces(
            PageLeftMargin, PageContentTop, PageContentWidth, PageContentHeight, layout.rows, layout.columns, PS);
        for (const cardsheets::DominoPlace& d : places) {
            const double hw = d.width / 2;
            P.Line(d.x0, d.y1, d.x0 + d.width, d.y1);
            P.Line(d.x0, d.y2, d.x0 + d.width, d.y2);
            // Lines at the left, middle and right edges split each outline into its two halves.
            for (int k = 0; k <= 2; ++k) P.Line(d.x0 + k * hw, d.y1, d.x0 + k * hw, d.y2);
            // next runs on across pages, so outlines left after the last domino are drawn empty.
            if (next >= dominoes.size()) continue;   // the empty outline stays
            const cardsheets::DominoText& dt = dominoes[next++];
            // Both halves use a box 0.85 of the half width and the height, centred: text in the
            // left half, and in the right half a picture square of the box's smaller side.
            const double dh = d.y2 - d.y1, bh = 0.85 * dh, bw = 0.85 * hw;
            const double y = d.y1 + (dh - bh) / 2;
            cardsheets::PrintCentredInBox(dt.left, d.x0 + (hw - bw) / 2, y, bw, bh, bw, bh, fs);
            const double side = std::min(bw, bh);
            const double px = d.x0 + hw + (hw - bw) / 2;
            PrintPictureSquare(dt.right, px + (bw - side) / 2, y + (bh - side) / 2, side);
        }
    }
}

// --- Snake ---------------------------------------------------------------------------------------------

snakesheet::SnakeLimits PicSnakeLimits() {
    snakesheet::SnakeLimits lim;
    lim.columns = 30;
    lim.rows = 15;
    lim.maxLetters = 30;
    // These limits go to PrepareSnake unchanged and set the grid size and the search effort for
    // the picture sheet.
    lim.firstCellTries = 300;
    lim.restarts = 400;
    return lim;
}

snakesheet::SnakeSheet PreparePicSnake(const QList<QByteArray>& pictures, const QList<QByteArray>& answers,
                                       int charset) {
    return snakesheet::PrepareSnake(pictures, answers, charset, PicSnakeLimits());
}

void PrintPicSnakeSheet(const snakesheet::SnakeSheet& sheet, bool solution) {
    PrinterSetUp();
    PrintSurface& P = picSheetP();
    const double PS = PrintScale;
    // The whole sheet is one page: the frame with inset 1, the letter grid, then the prompts under
    // it.
    PrintPageFrame(1, QByteArray());
    const snakesheet::SnakeGrid& g = sheet.grid;
    // The grid is printed first, and its cell size sets where the prompt list can begin.
    const snakesheet::SnakeGridPlace place = snakesheet::PrintSnakeGrid(g);
    // The patterns are printed upright and not bold, whatever style the grid printing used.
    P.setFontBold(false);
    P.setFontItalic(false);
    const int k = int(sheet.prompts.size());
    if (k > 0) {
        // The prompts fill the space from 500 units under the grid down to 100 units above the
        // page bottom, indented 1000 units on each side.
        const double y0 = PageContentTop + g.rows * place.cell + 500 * PS;
        const double L = (PageBottomEdge - 100 * PS) - y0;
        const double lw = PageContentWidth - 1000 * PS;
        // More than 8 prompts go into two columns of ceil(k / 2) rows each, with the same picture
        // and text shares as PicListLayoutFor but a band of 0.9 of the row and a 200-unit margin.
        const bool two = k > 8;
        const int R = two ? (k + 1) / 2 : k;
        double p = two ? lw / 6 : lw / 4;
        double t = two ? lw / 2 - lw / 6 : lw - p;
        const double rh = double(basic::Int(L / R));
        const double b = double(basic::Int(0.9 * rh));
        double s;
        if (b < p - 200 * PS) {
            s = b;
            p = 200 * PS + s;
            if (!two) t = lw - p;
        } else {
            s = p - 200 * PS;
        }
        P.setFontSize(12 * PS);
        double maxW = 0;
        for (const DashPattern& d : sheet.patterns) maxW = std::max(maxW, P.TextWidth(d.measuring));
        const double room = t - 400 * PS;
        // As on the typing sheet, the widest pattern at 12 points sets one offset e shared by
        // every pattern.
        const double e = maxW > room ? 0 : (room - maxW) / 2;
        for (int i = 0; i < k; ++i) {
            const int col = i / R, row = i % R;
            const double x0 = 1000 * PS + col * (t + p);
            PrintPictureSquare(sheet.prompts[i], x0, y0 + row * rh + (rh - s) / 2, s);
            picSheetPrintFitted(sheet.patterns[i].measuring, x0 + p + 200 * PS + e, y0 + row * rh + (rh - b) / 2, b,
                                room, b, 12 * PS, true);
        }
    }
    // The solution strokes are drawn last, over the printed grid and prompts.
    if (solution) snakesheet::PrintSnakeStrokes(g, place);
}

} // namespace picsheets
