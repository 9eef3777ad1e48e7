#include "WorksheetTestSupport.h"
#include "common/LaunchCopy.h"
#include "common/LinedSheets.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "shell/MixGapState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/PictureSheets.h"
#include "worksheets/TextSheetRules.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/frmDialWS.h"
#include "worksheets/frmMChWS.h"
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

// Every sheet of every worksheet form, printed from files whose text fields
// hold 2, 6 or 20 lines (or the three in turn): every line of a text printed
// as it is, is there, or the text is cut after a whole line at the floor
// size, and never printed below it; no text runs past its row, cell or page,
// and no two texts overlap.
class LinedSheetsTest : public wstest::SheetFormTest {
    Q_OBJECT

    struct Fixture {
        const char* name;
        const char* file;   // under tests/
        ActivityKind kind;
        const char* form;
        int firstKind, lastKind;
        // Sheets (bits by kind) whose rows keep one size: what runs past
        // their page is cut there, at that size.
        unsigned cutAtPageEnd = 0;
        // The fields are the words of one running text, where a line break
        // reads as a blank: no text of several lines, so no floor.
        bool wordsOfText = false;
        // A binary file: its gap sections' texts are given their lines
        // once it is read.
        bool sectionsInLines = false;
    };
    static const Fixture* fixtures(int& count) {
        static const Fixture all[] = {
            {"words", "worksheets/data/words20.QDL", ActivityKind::TextMatch, "frmTextWS", 0, 6},
            {"grid", "worksheets/data/verbs.QGR", ActivityKind::GridMatch, "frmTextWS", 0, 7},
            {"pictures", "worksheets/data/picsheets12.QDP", ActivityKind::PictureMatch, "frmPicWS", 0, 5},
            {"dialogue", "worksheets/data/dialws/dialwsfind.QDD", ActivityKind::Dialogue, "frmDialWS", 0,
             frmDialWS::KindCount - 1, 1u << dialsheets::FindItKind},
            // Lines of one word: 20 of them are still no more words than a line may have.
            {"dialogue of words", "worksheets/data/dialws/dialwsone.QDD", ActivityKind::Dialogue, "frmDialWS", 0,
             frmDialWS::KindCount - 1, 1u << dialsheets::FindItKind},
            {"mix and gap", "mixgap/data/town.QTX", ActivityKind::MixAndGap, "frmMagWS", 0, magsheets::FindIt,
             1u << magsheets::FindIt, true},
            {"mix and gap sections", "mixgap/data/town.qtx3", ActivityKind::MixAndGap, "frmMagWS",
             magsheets::MultiGaps, magsheets::Comprehension, 0, false, true},
            {"quiz", "worksheets/data/quiz.QDM", ActivityKind::MultiChoice, "frmMChWS", 0, 0, 1u},
        };
        count = int(std::size(all));
        return all;
    }

    // The fixture's marked copy in a folder of its own, beside links to its
    // media folders; the copy's path.
    QString writeCopy(const Fixture& fx, const lined::Copy& copy, int lines) {
        const QString from = QStringLiteral(QL_TEST_DATA_DIR "/../../") + QLatin1String(fx.file);
        const QString dir = temp_.filePath(QStringLiteral("%1-%2").arg(QFileInfo(from).completeBaseName()).arg(lines));
        return WriteCopyBesideMedia(from, dir, copy.bytes);
    }

    static lined::Copy readCopyOf(const Fixture& fx, int lines) {
        QFile in(QStringLiteral(QL_TEST_DATA_DIR "/../../") + QLatin1String(fx.file));
        if (!in.open(QIODevice::ReadOnly)) return {};
        return lined::markedCopy(in.readAll(), lines);
    }

    // The texts of the gap sections, each in lines as a copy's fields are;
    // but the first option or answer of a gap, which the sheet looks for in
    // the running text (whose words read a line break as a blank), and the
    // comprehension options (which the multiple gaps' stand for: longer,
    // they make blocks longer than the sheet takes).
    static void lineSections(lined::Copy& copy, int lines) {
        auto inLines = [&](QByteArray& t) {
            if (!basic::Trim(t).isEmpty()) t = copy.addField(t, lines);
        };
        for (TextTable* table : {&MultiGapOptions, &AltGapAnswers, &PromptGapAnswers})
            for (size_t option = 2; option < table->size(); ++option)
                for (QByteArray& t : (*table)[option]) inLines(t);
        for (TextList* list : {&PromptGapPrompts, &RCompQuestions})
            for (QByteArray& t : *list) inLines(t);
        // The fixture's last comprehension item has an option longer than
        // any block takes, which refuses the sheet whatever the lines.
        RCompCount = std::min(RCompCount, 4);
    }

private slots:
    void initTestCase() {
        setUpSheets({"frmTextFront", "frmVGFront", "frmPicFront", "frmDialFront2", "frmExampPupStart"});
        RegisterMultiChoiceForms();
        TempFolder = QFile::encodeName(temp_.path());
    }
    void init() {
        basic::Random::seed(11);
        watchBoxes();
        FontCharset = 0;
        FileLabelBase = 0;
        GapLevel = 0;
        LayoutScale = 1;
    }
    void cleanup() {
        int count = 0;
        const Fixture* all = fixtures(count);
        for (int i = 0; i < count; ++i) closeForm(QLatin1String(all[i].form));
        CardsDialogDriver = nullptr;
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    // The copies hold what their fixtures hold, each text field in lines.
    void copiesAreMarkedLineByLine() {
        const lined::Copy c = lined::markedCopy("3\r\nMatch\r\ndog\r\n0\r\ncat\r\nred.png\r\n", 0);
        const QList<QByteArray> fields = c.bytes.split('\r');
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields[0], QByteArray("3"));
        QCOMPARE(fields[1], QByteArray("\nMatch~1.1~\nMatch~1.2~"));
        QCOMPARE(fields[2].count('\n'), 6);
        QVERIFY(fields[2].endsWith("\ndog~2.6~"));
        QCOMPARE(fields[3], QByteArray("\n0"));
        QCOMPARE(fields[4].count('\n'), 20);
        QCOMPARE(fields[5], QByteArray("\nred.png"));
        QCOMPARE(c.lines, (QMap<int, int>{{1, 2}, {2, 6}, {3, 20}}));
        QCOMPARE(lined::markedCopy("2\r\ndog\r\n", 6).lines, (QMap<int, int>{{1, 6}}));
        QVERIFY(lined::markedCopy(QByteArray("\x01\x02binary\n", 9), 2).bytes.isEmpty());
        // A field cut after its second line at the floor passes; one whose
        // third line is gone while its fourth shows, or cut above the floor,
        // does not.
        auto page = [](std::initializer_list<std::pair<QByteArray, double>> texts) {
            FakePrinter::Document d;
            d.pages << FakePrinter::Page();
            double y = 0;
            for (const auto& [t, size] : texts) {
                FakePrinter::Text r;
                r.text = t;
                r.font.size = size;
                r.y = y;
                r.width = 100;
                r.height = 100;
                r.clip = QRectF(0, 0, 1000, 10000);
                y += 100;
                d.pages[0].texts << r;
            }
            return QList<FakePrinter::Document>{d};
        };
        lined::Copy six;
        six.lines[1] = 6;
        QVERIFY(lined::faultsOf(page({{"a~1.1~", 7}, {"a~1.2~", 7}}), six, 7).isEmpty());
        QCOMPARE(lined::faultsOf(page({{"a~1.1~", 7}, {"a~1.2~", 7}, {"a~1.4~", 7}}), six, 7).size(), 1);
        QCOMPARE(lined::faultsOf(page({{"a~1.1~", 9}, {"a~1.2~", 9}}), six, 7).size(), 1);
        QCOMPARE(lined::faultsOf(page({{"a~1.1~", 6}, {"a~1.2~", 6}}), six, 7).size(), 2);
    }

    void everySheetPrintsEveryLine_data() {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lines");
        int count = 0;
        const Fixture* all = fixtures(count);
        for (int f = 0; f < count; ++f)
            for (int kind = all[f].firstKind; kind <= all[f].lastKind; ++kind)
                for (int lines : {2, 6, 20, 0})
                    QTest::addRow("%s %d, %s", all[f].name, kind,
                                  lines ? qPrintable(QStringLiteral("%1 lines").arg(lines)) : "2, 6 and 20 lines")
                        << f << kind << lines;
    }
    void everySheetPrintsEveryLine() {
        QFETCH(int, fixture);
        QFETCH(int, kind);
        QFETCH(int, lines);
        int count = 0;
        const Fixture& fx = fixtures(count)[fixture];
        lined::Copy copy;
        OpenedFileName = "lined";
        if (fx.sectionsInLines) {
            QCOMPARE(ReadActivityFile(fx.kind, QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/../../") +
                                                                 QLatin1String(fx.file)),
                                      {false}),
                     0);
            lineSections(copy, lines);
        } else {
            copy = readCopyOf(fx, lines);
            const QString path = writeCopy(fx, copy, lines);
            QVERIFY(!path.isEmpty());
            if (fx.kind == ActivityKind::TextMatch || fx.kind == ActivityKind::GridMatch)
                QCOMPARE(wstest::readSheetFile(path), 0);
            else
                QCOMPARE(ReadActivityFile(fx.kind, QFile::encodeName(path), {false}), 0);
        }
        QVERIFY(!copy.lines.isEmpty());
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        printWith("1");
        if (fx.kind == ActivityKind::MultiChoice) {
            auto* f = openForm<frmMChWS>(QLatin1String(fx.form));
            QVERIFY(f);
            f->Command1->fireClick();
        } else {
            auto* f = openForm<WorksheetFrame>(QLatin1String(fx.form));
            QVERIFY(f);
            if (!f->Option1(kind)->Enabled()) QSKIP("the file does not offer this sheet");
            f->Option1(kind)->setValue(true);
            QCOMPARE(f->ChosenSheetKind, kind);
            f->Command1->fireClick();
        }
        if (fake.printed().isEmpty()) {
            // Refused before any printing: the form said why.
            QVERIFY(!prompts_.isEmpty());
            QSKIP("the sheet refused the file");
        }
        const QStringList faults =
            lined::faultsOf(fake.printed(), copy, fx.wordsOfText ? 0 : lined::floorAt(PrintScale),
                            fx.cutAtPageEnd & (1u << kind) ? double(PageBottomEdge) : 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
    }
};

QL_REGISTER_TEST(LinedSheetsTest)
#include "LinedSheetsTest.moc"
