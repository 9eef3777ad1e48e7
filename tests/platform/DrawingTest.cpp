#include "common/TestRegistry.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include <QTest>
#include <memory>

// The drawing surface of picture boxes and forms keeps what was drawn.
class DrawingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form> form;
    PictureBox* box = nullptr;

    QColor at(QWidget* w, int x, int y) { return w->grab().toImage().pixelColor(x, y); }

private slots:
    void init() {
        form.reset(new Form("frmDraw"));
        form->Move(0, 0, 9000, 7000);
        box = new PictureBox(form.get(), "Picture1");
        box->setBorderStyle(0);
        box->Move(150, 150, 3000, 1500);
        box->setBackColor(QColor(255, 255, 255));
        form->Show();
    }
    void cleanup() { form.reset(); }

    void linesBoxesAndPointsPersist() {
        box->Line(0, 0, 1500, 0, QColor(255, 0, 0));
        box->Line(300, 300, 899, 899, QColor(0, 0, 255), 2);     // filled box
        box->PSet(2000, 1000, QColor(0, 255, 0));
        QCOMPARE(box->CurrentX, 2000.0);
        QCOMPARE(box->CurrentY, 1000.0);
        QWidget* w = box->widget();
        QCOMPARE(at(w, 50, 0), QColor(255, 0, 0));
        QCOMPARE(at(w, 30, 30), QColor(0, 0, 255));
        QCOMPARE(at(w, 59, 59), QColor(0, 0, 255));
        QCOMPARE(at(w, 61, 61), QColor(255, 255, 255));
        QCOMPARE(at(w, twipsToPx(2000), twipsToPx(1000)), QColor(0, 255, 0));
        // hiding, showing and growing keep the drawing
        box->setVisible(false);
        box->setVisible(true);
        box->setWidth(4500);
        QCOMPARE(at(w, 30, 30), QColor(0, 0, 255));
        // and the new area is background
        QCOMPARE(at(w, 250, 50), QColor(255, 255, 255));
        box->Line(3500, 0, 3500, 1400, QColor(255, 0, 0));
        QCOMPARE(at(w, twipsToPx(3500), 50), QColor(255, 0, 0));
        // Cls clears and homes the pen
        box->Cls();
        QCOMPARE(box->CurrentX, 0.0);
        QCOMPARE(at(w, 30, 30), QColor(255, 255, 255));
    }

    void boxOutlineAndCircle() {
        box->Line(150, 150, 1050, 750, QColor(0, 0, 0), 1);
        QWidget* w = box->widget();
        QCOMPARE(at(w, 10, 30), QColor(0, 0, 0));   // left edge
        QCOMPARE(at(w, 40, 30), QColor(255, 255, 255)); // inside stays (transparent fill)
        box->FillStyle = 0;
        box->FillColor = QColor(255, 255, 0);
        box->Circle(1500, 750, 450, QColor(0, 0, 0));
        QCOMPARE(at(w, 100, 50), QColor(255, 255, 0));   // centre filled
        QCOMPARE(at(w, 100, 50 - 30), QColor(0, 0, 0)); // rim at the radius
    }

    void printAdvancesByTextHeight() {
        box->setFontSize(12);
        const double h = box->TextHeight("Xg");
        QVERIFY(h > 0);
        box->CurrentX = 300;
        box->CurrentY = 150;
        box->Print("Hello");
        QCOMPARE(box->CurrentX, 0.0);
        QCOMPARE(box->CurrentY, 150 + h);
        box->Print("a\r\nb");
        QCOMPARE(box->CurrentY, 150 + 3 * h);
        box->Print("no newline", false);
        QCOMPARE(box->CurrentX, box->TextWidth("no newline"));
        QCOMPARE(box->TextHeight("a\r\nb"), 2 * h);
        // something was drawn where the first line went
        const QImage img = box->widget()->grab().toImage();
        bool ink = false;
        for (int x = 20; x < 60 && !ink; ++x)
            for (int y = 10; y < 10 + int(h / 15); ++y)
                if (img.pixelColor(x, y).lightness() < 128) { ink = true; break; }
        QVERIFY(ink);
    }

    void paintPictureScales() {
        QPixmap pm(10, 10);
        pm.fill(QColor(0, 128, 0));
        box->PaintPicture(pm, 150, 150, 600, 600);
        QCOMPARE(at(box->widget(), 10, 10), QColor(0, 128, 0));
        QCOMPARE(at(box->widget(), 49, 49), QColor(0, 128, 0));
        QCOMPARE(at(box->widget(), 51, 51), QColor(255, 255, 255));
    }

    void formIsADrawingSurfaceUnderItsControls() {
        form->setBackColor(QColor(200, 200, 200));
        form->Line(0, 3000, 8000, 3000, QColor(255, 0, 0));
        form->Line(6000, 4500, 6600, 5100, QColor(0, 0, 255), 2);
        QWidget* c = form->clientWidget();
        QCOMPARE(at(c, 300, 200), QColor(255, 0, 0));
        QCOMPARE(at(c, 420, 320), QColor(0, 0, 255));
        // an opaque label on top hides the drawing
        auto* l = new Label(form.get(), "Label1");
        l->Move(6000, 4500, 600, 600);
        l->setBackColor(QColor(255, 255, 0));
        QCOMPARE(at(c, 420, 320), QColor(255, 255, 0));
        l->setBackStyle(0);
        QCOMPARE(at(c, 420, 320), QColor(0, 0, 255));
        QCOMPARE(form->TextWidth(""), 0.0);
        QVERIFY(form->TextHeight("") > 0);
    }

    void backgroundPicture() {
        QPixmap pm(20, 20);
        pm.fill(QColor(10, 20, 30));
        box->setPicture(pm);
        QCOMPARE(at(box->widget(), 5, 5), QColor(10, 20, 30));
        QCOMPARE(at(box->widget(), 25, 25), QColor(255, 255, 255));
        box->setAutoSize(true);
        QCOMPARE(box->Width(), 300.0);
        box->Cls();  // the picture stays
        QCOMPARE(at(box->widget(), 5, 5), QColor(10, 20, 30));
    }

    // A box that draws from its own paint (as a hint line does) is painted
    // by the expose and then left alone: its drawing asks for no new paint,
    // and what it drew is on screen after that one paint.
    void drawingInPaintAsksForNoOtherPaint_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("cls") << 0;
        QTest::newRow("print") << 1;
        QTest::newRow("filled box") << 2;
        QTest::newRow("circle") << 3;
        QTest::newRow("point") << 4;
        QTest::newRow("picture") << 5;
        QTest::newRow("refresh") << 6;
    }
    void drawingInPaintAsksForNoOtherPaint() {
        QFETCH(int, what);
        QPixmap green(10, 10);
        green.fill(QColor(0, 128, 0));
        int paints = 0;
        box->Paint = [&] {
            ++paints;
            box->Cls();
            switch (what) {
            case 1: box->Print("Hint"); break;
            case 2: box->Line(0, 0, 599, 599, QColor(0, 0, 255), 2); break;
            case 3: box->Circle(300, 300, 150); break;
            case 4: box->PSet(15, 15, QColor(0, 0, 255)); break;
            case 5: box->PaintPicture(green, 0, 0, 600, 600); break;
            case 6: box->Refresh(); break;
            default: break;
            }
        };
        box->widget()->update();
        QTRY_VERIFY(paints > 0);
        // Left alone for a while, the box is not painted again and again.
        QTest::qWait(300);
        QVERIFY2(paints <= 2, qPrintable(QString::number(paints)));
        if (what == 2) QCOMPARE(at(box->widget(), 30, 30), QColor(0, 0, 255));
        if (what == 5) QCOMPARE(at(box->widget(), 30, 30), QColor(0, 128, 0));
        // Drawing outside the paint still shows at once.
        box->Paint = nullptr;
        box->Line(0, 0, 599, 599, QColor(255, 0, 0), 2);
        QCOMPARE(at(box->widget(), 30, 30), QColor(255, 0, 0));
    }
};
QL_REGISTER_TEST(DrawingTest)
#include "DrawingTest.moc"
