/*
 * Runs one test row per prepared Find It! pair file. Each row's file is written and read into the
 * temp folder, then the dialogue or magazine worksheet form opens, depending on the row. The Find
 * It! option must be enabled exactly when the row lists played pairs. If it is, the option is
 * chosen and Command1 is clicked under a fake printer. The printed pages' text is then checked
 * against the base pairs' questions in played order.
 */
#include "WorksheetTestSupport.h"
#include "common/FindItPairFiles.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "platform/OptionButton.h"
#include "shell/DialogueState.h"
#include "shell/MixGapState.h"
#include "shell/OwnBoxes.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmDialWS.h"
#include "worksheets/frmMagWS.h"
#include <QPointer>
#include <QTest>

// Both Find It! sheets of files whose pairs hold line breaks: the sheet is
// offered exactly when the game has a pair to play, and it prints the
// questions the game plays, numbered from 1 without gaps.
class FindItPairsSheetTest : public wstest::SheetFormTest {
    Q_OBJECT

    // The questions as printed: the text after each number "k.", for
    // k = 1, 2, ... while such a number is printed.
    static QList<QByteArray> numberedQuestions(const QList<QByteArray>& texts, int& numbers) {
        QList<QByteArray> out;
        numbers = 0;
        // The loop stops at the first number not printed, so printed numbers 1., 2., 4. give two
        // questions and leave numbers at 2.
        for (int k = 1;; ++k) {
            const qsizetype at = texts.indexOf(QByteArray::number(k) + ".");
            if (at < 0) break;
            ++numbers;
            // value() returns an empty array when the number is the last text, so a missing
            // question text compares as empty instead of reading past the end.
            out << texts.value(at + 1);
        }
        return out;
    }

private slots:
    void initTestCase() {
        setUpSheets({"frmDialFront2", "frmExampPupStart"});
        TempFolder = QFile::encodeName(temp_.path());
    }
    void init() {
        watchBoxes();
        OpenedFileName = "pairs";
        EditionCode = "qlplayer";
        FontCharset = 0;
    }
    void cleanup() {
        closeForm(QStringLiteral("frmDialWS"));
        closeForm(QStringLiteral("frmMagWS"));
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    void sheetPrintsTheQuestionsTheGamePlays_data() { finditfiles::addRowsAsData(); }
    void sheetPrintsTheQuestionsTheGamePlays() {
        QFETCH(int, row);
        const finditfiles::Row r = finditfiles::rows()[row];
        const QByteArray path = finditfiles::writtenAndRead(row, temp_.filePath(QStringLiteral("r%1").arg(row)));
        QVERIFY(!path.isEmpty());
        const QList<finditfiles::Pair> base = finditfiles::basePairs(r.dialogue);
        const QString name = r.dialogue ? QStringLiteral("frmDialWS") : QStringLiteral("frmMagWS");
        Form* f = nullptr;
        OptionButton* option = nullptr;
        if (r.dialogue) {
            auto* d = openForm<frmDialWS>(name);
            QVERIFY(d);
            option = d->Option1(9);
            f = d;
        } else {
            auto* m = openForm<frmMagWS>(name);
            QVERIFY(m);
            option = m->Option1(magsheets::FindIt);
            f = m;
        }
        QCOMPARE(option->Enabled(), !r.played.isEmpty());
        // A row with nothing played ends after the enabled check, and nothing is printed.
        if (r.played.isEmpty()) return;
        option->setValue(true);
        // The QPointer becomes null once the form is deleted, which is how the wait below detects
        // that printing finished and the form closed.
        QPointer<Form> guard(f);
        FakePrinter fake;
        printWith("1");
        if (r.dialogue) static_cast<frmDialWS*>(f)->Command1->fireClick();
        else static_cast<frmMagWS*>(f)->Command1->fireClick();
        QTRY_VERIFY(!guard);
        // Exactly one print job must come out. Its pages are flattened into one list, so a number
        // and its question text can be found across a page break.
        QCOMPARE(int(fake.printed().size()), 1);
        QList<QByteArray> texts;
        const QList<FakePrinter::Page> pages = fake.printed().first().pages;
        for (const FakePrinter::Page& page : pages) texts << page.textList();
        int numbers = 0;
        const QList<QByteArray> printed = numberedQuestions(texts, numbers);
        QList<QByteArray> want;
        // r.played indexes the base pairs, so the expected list follows the game's play order and
        // repeats any index that is listed twice.
        for (int i : r.played) want << base[i].question;
        QCOMPARE(numbers, int(want.size()));
        QCOMPARE(printed, want);
    }
};

QL_REGISTER_TEST(FindItPairsSheetTest)
#include "FindItPairsSheetTest.moc"
