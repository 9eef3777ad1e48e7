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
};

QL_REGISTER_TEST(WorksheetFrameTest)
#include "WorksheetFrameTest.moc"
