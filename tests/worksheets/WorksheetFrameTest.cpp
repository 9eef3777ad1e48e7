#include "WorksheetTestSupport.h"
#include "common/TestRegistry.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "platform/TextMetrics.h"
#include "shell/DialogueState.h"
#include "shell/MixGapState.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/PrintServices.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/WorksheetFrame.h"
#include <QTest>

// What the worksheet forms share: the header caption and its box.
class WorksheetFrameTest : public QObject {
    Q_OBJECT

    static Form* open(const QString& name) {
        Forms::unload(name);
        Form* f = Forms::get(name);
        if (f) f->Show();
        return f;
    }
    template <class T>
    static T* child(Form* f, const char* name) {
        for (Control* c : f->Controls())
            if (c->Name == QLatin1String(name))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

private slots:
    void initTestCase() {
        wstest::loadTexts();
        RegisterWorksheetForms();
        RegisterMultiChoiceForms();
        wstest::registerFrontStubs();
        ProgramTitle = "Quillomat Play";
        EditionCode = "qlplayer";
    }
    void init() {
        FullScreen = 0;
        FontCharset = 0;
        PrintHeaderText.clear();
        wstest::fillItems(6);
        ResetDialogueState();
        DialogueLineCountA = DialogueLineCountB = 1;
        DialogueLinesA[0] = "Hello there.";
        DialogueLinesB[0] = "Hi.";
        ResetMixGapState();
        MixGapWords = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
        MixGapWordCount = 10;
    }
    void cleanup() {
        for (Form* f : Forms::loaded())
            if (f->Name() != QLatin1String("frmFonts")) f->Unload(1);
        FullScreen = 0;
    }

    // "Worksheet header (optional):" shows whole, left of its box or above
    // it, at design size and in full screen.
    void headerCaptionShowsWhole_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("fullScreen");
        for (const char* name : {"frmTextWS", "frmPicWS", "frmDialWS", "frmMagWS", "frmMChWS"})
            for (int full : {0, 1})
                QTest::newRow(qPrintable(QString::fromLatin1(name) + (full ? " full screen" : " design size")))
                    << QString::fromLatin1(name) << full;
    }
    void headerCaptionShowsWhole() {
        QFETCH(QString, form);
        QFETCH(int, fullScreen);
        FullScreen = fullScreen;
        Form* f = open(form);
        QVERIFY(f);
        auto* label = child<Label>(f, "headerlabel");
        auto* box = child<TextBox>(f, "headertext");
        QVERIFY(label && box);
        QCOMPARE(label->Caption(), UI(839));
        const QFont font = textmetrics::font(label->fontSpec());
        const double textWidth = textmetrics::widthPx(font, QString::fromLatin1(label->Caption())) * 15;
        QVERIFY2(label->Width() >= textWidth - 1,
                 qPrintable(QStringLiteral("%1 < %2").arg(label->Width()).arg(textWidth)));
        // Beside the box or above it, never over it.
        const bool beside = label->Left() + label->Width() <= box->Left();
        const bool above = label->Top() + label->Height() <= box->Top() + 1;
        QVERIFY(beside || above);
        QVERIFY(label->Left() + label->Width() <= f->ScaleWidth());
    }

    // The item counter shows every digit of the count inside its box (a
    // wider count is drawn smaller, never run under the ">" beside it) and
    // keeps the count itself as its caption; a short count keeps the
    // counter's size.
    // The worksheet form on `items` items, at design size or full screen.
    CountedWorksheetFrame* openCounted(const QString& form, int items, int fullScreen) {
        wstest::fillItems(items);
        FullScreen = fullScreen;
        return qobject_cast<CountedWorksheetFrame*>(open(form));
    }
    void counterShowsEveryDigit_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("fullScreen");
        for (const char* name : {"frmTextWS", "frmPicWS"})
            for (int items : {12, 1000, 100000, 2000000})
                for (int full : {0, 1})
                    QTest::addRow("%s, %d items, %s", name, items, full ? "full screen" : "design size")
                        << QString::fromLatin1(name) << items << full;
    }
    void counterShowsEveryDigit() {
        QFETCH(QString, form);
        QFETCH(int, items);
        QFETCH(int, fullScreen);
        auto* f = openCounted(form, items, fullScreen);
        QVERIFY(f);
        const auto showsWhole = [f](int count) {
            Label* l = f->Label3;
            QCOMPARE(l->Caption(), QByteArray::number(count));
            const double drawn = l->oneLineWidth(l->Caption(), l->FontSize());
            QVERIFY2(drawn <= l->Width(), qPrintable(QStringLiteral("%1 at %2 pt is %3 wide in %4")
                                                         .arg(count).arg(l->FontSize()).arg(drawn).arg(l->Width())));
            // Centred, it ends left of the ">" button.
            QVERIFY(l->Left() + (l->Width() + drawn) / 2 <= f->Command3->Left());
            if (count < 100) QCOMPARE(l->FontSize(), CountedWorksheetFrame::CounterValueSize * LayoutScale);
        };
        showsWhole(items);
        if (QTest::currentTestFailed()) return;
        // "<<" and "<" show the new count fitted.
        f->cmdbigchange_Click(0);
        showsWhole(items - 8);
        if (QTest::currentTestFailed()) return;
        f->Command2_Click();
        showsWhole(items - 9);
    }

    // The count stands in the middle of its white box, up and down and
    // across, whether it is drawn at the counter's size or smaller to fit.
    // The box is as high as the counter's buttons and level with them.
    void counterCountIsCentred_data() { counterShowsEveryDigit_data(); }
    void counterCountIsCentred() {
        QFETCH(QString, form);
        QFETCH(int, items);
        QFETCH(int, fullScreen);
        auto* f = openCounted(form, items, fullScreen);
        QVERIFY(f);
        QWidget* client = f->clientWidget();
        const QRect button = f->Command3->widget()->geometry();
        const QRect label = f->Label3->widget()->geometry();
        const QRect box(label.left(), button.top(), label.width(), button.height());
        const QImage shot = client->grab(box).toImage();
        // The count's ink: its dark pixels.
        int top = shot.height(), bottom = -1, left = shot.width(), right = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(bottom >= 0, "no count drawn");
        const QString where = QStringLiteral("%1 at %2 pt: ink rows %3..%4, columns %5..%6 in a box of %7 x %8")
                                  .arg(QString::fromLatin1(f->Label3->Caption()))
                                  .arg(f->Label3->FontSize())
                                  .arg(top).arg(bottom).arg(left).arg(right)
                                  .arg(box.width()).arg(box.height());
        QVERIFY2(std::abs((top + bottom + 1) / 2.0 - box.height() / 2.0) <= 1, qPrintable(where));
        QVERIFY2(std::abs((left + right + 1) / 2.0 - box.width() / 2.0) <= 1, qPrintable(where));
    }
};

QL_REGISTER_TEST(WorksheetFrameTest)
#include "WorksheetFrameTest.moc"
