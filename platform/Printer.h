#pragma once
// The printer object: a page surface in twips over the system printer (or a
// PDF file), with the operations the worksheets print with: copies, the
// printable area, the font, the print position, text output, text size,
// solid and dashed lines, pictures stretched into a box, new page, end of
// the job and abandoning it.
//
// Texts are single-byte (code page of the font's charset) and are placed with
// their top-left corner at CurrentX/CurrentY, as the screen surfaces do.
// A failing printer operation throws PrintError; the print run catches it.
// The job starts with the first output after EndDoc/KillDoc (or at start).
#include "platform/TextMetrics.h"
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct PrintError {
    int number = 482;
    QByteArray description = "Printer error";
};

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // --- set-up -----------------------------------------------------------------
    int Copies() const { return copies_; }
    virtual void setCopies(int n);
    // Printable area of a portrait page, twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual QString DeviceName() const = 0;

    FontSpec Font;   // name, size (points), bold, italic, strike-through, charset
    void setFontName(const QString& n) { Font.name = n; }
    void setFontSize(double points);
    void setFontBold(bool b) { Font.bold = b; }
    void setFontItalic(bool b) { Font.italic = b; }
    void setFontStrikethru(bool b) { Font.strikethru = b; }
    void setFontCharset(int cs) { Font.charset = cs; }
    double FontSize() const { return Font.size; }
    // The smallest size the printer takes; smaller sizes are raised to it.
    static constexpr double MinFontSize = 1.0;

    double CurrentX = 0;
    double CurrentY = 0;

    // Texts are drawn only inside the clip box (twips) and never off the
    // printable area; an empty box stands for the whole page. Only what can
    // show of a line is laid out, so a text of any length costs what its box
    // holds.
    void setClipBox(const QRectF& box) { clipBox_ = box; }
    QRectF ClipBox() const { return clipBox_; }
    // The box texts are clipped to now: the clip box within the page.
    QRectF TextClip() const;

    // --- output -----------------------------------------------------------------
    // Prints the text at CurrentX/CurrentY. With newLine CurrentX goes back
    // to 0 and CurrentY down by the text's height; without, CurrentX moves to
    // the end of the text.
    void Print(const QByteArray& text, bool newLine = true);
    // Width of the widest line and height of all lines of a text (lines end
    // at CR LF, CR or LF), twips, in the current font.
    double TextWidth(const QByteArray& text);
    double TextHeight(const QByteArray& text);
    void Line(double x1, double y1, double x2, double y2, bool dashed = false);
    // The picture stretched into the box.
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);
    void NewPage();
    // Ends the job: its pages go to the printer (or file).
    void EndDoc();
    // Abandons the job: nothing of it is printed.
    void KillDoc();
    // Whether a job is under way (output since the last EndDoc/KillDoc).
    bool JobOpen() const { return jobOpen_; }
    // Pages of the job under way, or of the last one.
    int PagesInJob() const { return pagesInJob_; }

protected:
    // Measuring in the current font: advance of one line and line height, twips.
    virtual double measureWidth(const QString& line) = 0;
    virtual double measureLineHeight() = 0;
    virtual void beginJob() = 0;
    // A line's visible part at (x, y), to be clipped to `clip` (twips).
    virtual void drawText(double x, double y, const QString& text, const QRectF& clip) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, bool dashed) = 0;
    virtual void drawPicture(const QImage& picture, double x, double y, double w, double h) = 0;
    virtual void startNewPage() = 0;
    virtual void endJob() = 0;
    virtual void abandonJob() = 0;
    // Every output call passes here first (the fake fails on demand).
    virtual void beforeOutput() {}
    void ensureJob();
    int copies_ = 1;
    bool jobOpen_ = false;
    int pagesInJob_ = 0;

private:
    void drawClipped(double x, double y, const QString& line, const QRectF& clip);
    QRectF clipBox_;
};

namespace printing {

// The one device of every print surface: Qt's printer font for a spec.
QFont PrinterFont(const FontSpec& spec);

// --- The program's current printer ----------------------------------------------
// The installed printers by device name, in the system's order.
QStringList InstalledPrinters();
// Makes an installed printer the current one.
void SelectPrinter(const QString& deviceName);
// Makes the PDF file the current printer; the path is given when known.
void SelectPdfFile(const QString& path = QString());
bool CurrentIsPdfFile();
QString CurrentPdfPath();
// Device name of the current printer ("" for the PDF file).
QString CurrentPrinterName();

// The printer object everything prints to.
PrintSurface& Printer();
// Tests put a fake in place of the system printer (nullptr: the real one again).
void SetPrinterOverride(PrintSurface* surface);
PrintSurface* PrinterOverride();

// The program's end clean-up hears of a PDF job's part file: step runs a
// change of the file (made and opened, renamed, removed) with its note, or
// returns false without running it once the program is ending, whose
// clean-up then removes the file; note tells the file's path ("" once it is
// gone or has become the document).
struct PartFileHooks {
    std::function<bool(const std::function<void()>&)> step;
    std::function<void(const QByteArray&)> note;
};
void SetPartFileHooks(PartFileHooks hooks);

// Page of the PDF file target: A4 portrait, quarter-inch margins.
double PdfPageScaleWidth();
double PdfPageScaleHeight();
}
