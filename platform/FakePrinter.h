#pragma once
// A printer for tests: records every text, line, picture and page with its
// position and font, measures texts as the PDF file printer does (same fonts,
// same resolution, same page), and fails on demand: at a chosen output call,
// or on every output while more than one copy is asked for.
//
//   FakePrinter fake;                       // installs itself as the printer
//   ... print run ...
//   fake.documents().back().pages[0].texts
#include "platform/Printer.h"
#include <QList>
#include <memory>

class QPrinter;

class FakePrinter : public PrintSurface {
public:
    // Installs itself in place of the system printer until destroyed.
    explicit FakePrinter(bool install = true);
    ~FakePrinter() override;

    struct Text {
        double x = 0, y = 0;
        QByteArray text;
        FontSpec font;
        double width = 0, height = 0;   // as measured when printed
        QRectF clip;                    // the box it was clipped to
        // What of it can show: its extent within its clip box.
        QRectF visible() const { return QRectF(x, y, width, height) & clip; }
    };
    struct LineRec {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool dashed = false;
    };
    struct Picture {
        double x = 0, y = 0, width = 0, height = 0;
        QSize size;
    };
    struct Page {
        QList<Text> texts;
        QList<LineRec> lines;
        QList<Picture> pictures;
        // Texts of the page in printing order.
        QList<QByteArray> textList() const;
        // The first text equal to t (nullptr when none).
        const Text* find(const QByteArray& t) const;
        bool hasLine(double x1, double y1, double x2, double y2, double tolerance = 1.0) const;
    };
    struct Document {
        QList<Page> pages;
        int copies = 1;
        bool ended = false;      // EndDoc
        bool abandoned = false;  // KillDoc
    };
    // Every job begun, in order (the last one may still be open).
    const QList<Document>& documents() const { return documents_; }
    // The ended (printed) jobs only.
    QList<Document> printed() const;
    void clear() { documents_.clear(); calls_ = 0; }

    // --- failing on demand ------------------------------------------------------------
    // The n-th output call (1-based, counted over the fake's life since the
    // last clear) throws; 0 = never.
    int FailAtCall = 0;
    // While Copies() > 1, every output call after the job's first one throws
    // (the job has begun, so it must be abandoned).
    bool FailOnSeveralCopies = false;
    // setCopies(n > 1) itself throws.
    bool FailSettingSeveralCopies = false;
    PrintError Failure{482, "Printer error"};
    int calls() const { return calls_; }

    // Page set-up (twips); defaults are the PDF file's page.
    double PageWidth;
    double PageHeight;
    double ScaleWidth() const override { return PageWidth; }
    double ScaleHeight() const override { return PageHeight; }
    QString DeviceName() const override { return QStringLiteral("Fake printer"); }
    void setCopies(int n) override;

protected:
    double measureWidth(const QString& line) override;
    double measureLineHeight() override;
    void beginJob() override;
    void drawText(double x, double y, const QString& text, const QRectF& clip) override;
    void drawLine(double x1, double y1, double x2, double y2, bool dashed) override;
    void drawPicture(const QImage& picture, double x, double y, double w, double h) override;
    void startNewPage() override;
    void endJob() override;
    void abandonJob() override;
    void beforeOutput() override;

private:
    bool installed_ = false;
    int calls_ = 0;
    QList<Document> documents_;
};
