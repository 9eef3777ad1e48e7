#pragma once
// What every printed worksheet shares: the page scale, the content box of
// the current page, the page template every page starts with (boxed brand
// word, optional header, frame, footer, italic instruction), fitting a text
// into a box on the printer, the two print dialogs, the page numbers, and
// the one function every print job goes through.
//
// Positions are twips of a portrait page of 11518 x 16075 multiplied by
// PrintScale; font sizes are points multiplied by PrintScale.
#include "platform/Printer.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "platform/ControlsFwd.h"

// --- Page scale and content box -----------------------------------------------------
extern double PrintScaleX;
extern double PrintScaleY;
extern double PrintScale;
extern long PageLeftMargin;
extern long PageRightEdge;
extern long PageBottomEdge;
extern long PageContentTop;
extern long PageContentWidth;
extern long PageContentHeight;
extern QByteArray PageInstruction;
extern std::array<QByteArray, 1> PageFooter;
extern QByteArray PrintHeaderText;
extern std::vector<QByteArray> WrappedLines;   // 1..500 used
extern int WrappedLineCount;
extern long PrintDialogAnchorX, PrintDialogAnchorY;
extern QByteArray PrintBoxesKind;      // "pel" or "dom"
extern int PrintBoxesItemCount;

constexpr double PrintPageWidth = 11518;
constexpr double PrintPageHeight = 16075;
// Printed before the footer when the program title names the publisher.
extern const QByteArray PublisherWebAddress;

struct PageScale {
    double x = 1, y = 1, scale = 1;
};
// The page-scale rule on a printer's printable area (twips).
PageScale ComputePrintScale(double scaleWidth, double scaleHeight);
// Sets PrintScaleX, PrintScaleY and PrintScale from the current printer.
void ApplyPrintScale();

// The printer set-up before a sheet's first page (copies aside: the job
// function sets them): Arial in the file's charset (FileCharset), portrait,
// plain, 12 * PrintScale.
void PrinterSetUp();

// The page template on the current page; sets the content box.
void PrintPageFrame(int insetFlag, const QByteArray& sheetKind);
// "Page n / m" right-aligned on the frame's right edge, on the footer's line.
void PrintPageNumber(int page, int pages);
// Page `page` of `pages` (from 1): a new framed page after the first, and its
// number when there are several.
void StartSheetPage(int page, int pages);
// Text at (x, y), leaving the print position on the same line.
void PrintTextAt(double x, double y, const QByteArray& text);

// While it lives, every text printed is clipped to its box (twips): what
// does not fit the box even at the smallest size is cut at its edges, never
// printed over the next item or off the page. Boxes nest: an inner box is
// cut to the outer one.
class PrintBox {
public:
    PrintBox(double left, double top, double width, double height);
    ~PrintBox();
    PrintBox(const PrintBox&) = delete;
    PrintBox& operator=(const PrintBox&) = delete;

private:
    QRectF outer_;
};
// A text of a sheet's rows at (x, y): its box is its row, from x to the
// frame's right edge and rowHeight down.
void PrintRowAt(double x, double y, double rowHeight, const QByteArray& text);
// Lines one under the other from (x, y), a line's height apart at the
// printer's size, clipped to the box; those below the box are not printed.
void PrintLinesIn(const QList<QByteArray>& lines, double x, double y, const QRectF& box);
// Where a text of `extent` starts when centred in `room` from `start`; one
// too big for the room starts at its start, so that its beginning shows.
double CentredStart(double start, double room, double extent);
// The content box of the current page (inside the frame).
QRectF PageContentBox();

// The size at which the text fits the box; fills WrappedLines and
// WrappedLineCount and leaves the printer at the last size tried. A text of
// several lines (CR LF, CR or LF) is made smaller until its lines fit, never
// below the lines' floor at the page's scale; WrappedLines then holds one
// line an element, cut after the last whole line the box's height holds,
// and the printer is left at the size returned.
int FitPrintFontToBox(const QByteArray& text, double width, double height, double startSize, int bold);
// The printer's font lowered a point at a time from its size while the one
// line of text is wider than room, never below floor; found by bisection and
// measuring no more of a long text than it takes to tell. Returns the size.
double ShrinkPrintToWidth(const QByteArray& text, double room, double floor = PrintSurface::MinFontSize);
// The same while the size is above `above` (the printer stops at its least).
double ShrinkPrintToWidthAbove(const QByteArray& text, double room, double above);
// The same for a fitting rule of the printer's size: the first size from the
// current one, a point at a time and not below floor, at which fits holds.
double ShrinkPrintUntil(double floor, const std::function<bool()>& fits);
// Any text fitted as a text of several lines is: its lines (its own, each
// wrapped at blanks) made smaller until they fit, never below the lines'
// floor, and cut after the last whole line the box holds. The printer is
// left at the size to print with.
QList<QByteArray> FitPrintLinesIn(const QByteArray& text, double width, double height, double startSize);
// A jumbled line in its band (from top, height high) from x, in the row's
// box: one line shrunk to the room's width a point at a time, not below
// floor; a line jumbled from a text of several lines is fitted into the
// band as such a text is, wrapped when its words are too many for a line.
void PrintJumbledRow(const QByteArray& line, bool ofLines, double x, double top, double height, double room,
                     double floor, const QRectF& row);
// The lines FitPrintFontToBox left: the text whole when it was not wrapped.
QList<QByteArray> FittedLines();
// Whether one line of text is wider than room at the printer's size,
// measuring no more of a long text than it takes to tell.
bool PrintWiderThan(const QByteArray& text, double room);
// The lines of a text at the start size, or fitted into the box when it is
// wider than width there or holds a line break; the printer is left at the
// size to print with.
QList<QByteArray> FitPrintLines(const QByteArray& text, double width, double height, double startSize);

// The paper's floor for a text of several lines fitted from startSize: 7
// points as printed (at the page's scale, whole points), or the start when
// it is already below that.
double PrintLinesFloor(double startSize);
// A text fitted as FitPrintLines fits it, into width by height from
// startSize, but a text of several lines that does not fit there even at
// its floor is cut only after the last whole line cutHeight holds (a row
// may be taller than the box its texts are fitted to); whole says that no
// line was cut. The printer is left at the size to print with. asLines:
// a text without a line break is fitted so too (it holds the lines of a
// word of several lines, run together).
struct PrintedLines {
    QList<QByteArray> lines;
    bool whole = true;
};
PrintedLines FitPrintLinesCut(const QByteArray& text, double width, double height, double startSize,
                              double cutHeight, bool asLines = false);
// The lines of a text of several lines at the printer's size, each of its
// own lines wrapped into width as the fitting wraps it; at most `most`.
QList<QByteArray> PrintLinesAtSize(const QByteArray& text, double width, qsizetype most);

// --- Pages of the list sheets --------------------------------------------------------
// Items per page: at most 16 a page, spread evenly, the first pages one more.
QList<int> ListSheetPages(int itemsToPrint);

// --- Letters of the sheets --------------------------------------------------------------
// The characters that count as letters on the printed sheets, by charset.
QByteArray SheetLetterSet(int charset);
bool IsSheetLetter(char c, int charset);
// The printed and the measuring form of an answer: a letter gives "_ ", a
// line break itself, another character itself and a blank. blankAsTwo: a
// blank gives two blanks in the measuring form too (Type sheets); otherwise
// "l" follows it (Snake).
struct DashPattern {
    QByteArray printed;
    QByteArray measuring;
};
DashPattern MakeDashPattern(const QByteArray& answer, int charset, bool blankAsTwo = true);
// A measuring line turned into what is printed.
QByteArray PrintedFromMeasuring(const QByteArray& measuring);

// --- Dialogs ------------------------------------------------------------------------------
// The number of copies as typed, or "" when the user cancelled.
QByteArray ShowPrintDialog(Form* form);
// The 10-character reply of the cards-per-page dialog, or "" for Cancel.
QByteArray ShowCardsPerPageDialog(Form* form, int itemCount, const QByteArray& kind);
// Copies from the print dialog's reply: 1 to 99.
int CopiesFromReply(const QByteArray& reply);

// The printer step of every worksheet run: keeps the header text, asks for
// printer and copies, then sets the print scale and the footer. Gives the
// copies asked for, or 0 when the dialog was cancelled (the form says so)
// or the form went away meanwhile; the run then stops.
int AskPrinterForSheet(Form* form, const QByteArray& headerText);

// Tests and scripted runs: called with the dialog once its modal wait has
// begun; it clicks the dialog's controls itself. Without a driver a headless
// run cancels the dialog.
extern std::function<void(Form* dialog)> PrintDialogDriver;
extern std::function<void(Form* dialog)> CardsDialogDriver;
// Answers the question for the PDF file's name instead of the save dialog:
// the path, or "" for Cancel.
extern std::function<QString()> PdfFileQuestion;

// --- Print jobs -------------------------------------------------------------------------------
struct PrintJobReport {
    QString device;          // "" for the PDF file
    QString pdfPath;
    int copiesAsked = 1;
    int copiesPrinted = 0;   // 0 when nothing was printed
    bool printed = false;
    bool retriedWithOneCopy = false;
    int errorNumber = 0;
    QByteArray errorText;
    bool refused = false;    // the sheet refused itself (SheetRefusal)
};
// Thrown by a sheet's pages when the sheet finds on the printer that it
// cannot be made (a text too much the same, a layout too long): RunPrintJob
// abandons the job and neither retries it nor reports a printer error; the
// form says why.
struct SheetRefusal {
    QByteArray reason;
};
// Every print job goes through RunPrintJob: it sets the copies, runs the
// pages (which set the printer up and print every page) and ends the job.
// A failure abandons the job; a job of several copies is then printed anew
// with one copy (the user is told), and a failure with one copy is reported
// ("Print Aborted."), followed by the failure's number unless
// showFailureNumber is false. copies comes back as printed. True when printed.
bool RunPrintJob(Form* owner, int& copies, const std::function<void()>& pages, bool showFailureNumber = true);
// Sees every job's outcome (for a diagnostics log).
extern std::function<void(const PrintJobReport&)> PrintJobObserver;
