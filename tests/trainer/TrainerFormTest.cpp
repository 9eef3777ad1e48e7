/*
 * Drives the vocabulary trainer form, frmVocabTest, through fixture files and hand-filled match
 * state. It covers loading, accent buttons, right and wrong answers across passes, hints and
 * skips, feedback drawing, the test options dialog, the scores question on restart and close, the
 * scores report and printing to a FakePrinter. open() sets KindCode and TrainerMode and builds a
 * fresh form, which reads the module globals filled beforehand. Dialogs are answered through
 * hooks: OwnBoxReplies queues message and input replies, frmSortOutTestType::Driver and
 * PrintDialogDriver work the dialogs, and frmVocabTest::Clock reads trainerNow. cleanup clears
 * every hook and unloads every form, so each test starts alone.
 */
#include "common/LinedSheets.h"
#include "common/LinesSeen.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "common/TempDir.h"
#include "platform/Basic.h"
#include "platform/CheckBox.h"
#include "platform/CommandButton.h"
#include "platform/FakePrinter.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/OptionButton.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "trainer/frmSortOutTestType.h"
#include "trainer/frmVocabTest.h"
#include "worksheets/CustomPrintDialog.h"
#include "worksheets/PrintServices.h"
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <set>

namespace {
// A plain Form registered under each front form's name, so the trainer can hide or show its front
// form without the real one.
class TrainerFrontStub : public Form {
public:
    explicit TrainerFrontStub(const QString& n) : Form(n) {}
};
// These names are registered in initTestCase and unloaded in cleanup.
const char* const TrainerFronts[] = {"frmTextFront", "frmPicFront", "frmSoundFront", "frmVGFront"};

// Grows UiText to reach UiTextMax, then fills only the empty entries. File labels 100 to 365 at
// FileLabelBase + n become "label<n>", and the listed interface texts at LanguageBase + n become
// "ui<n>". Tests can then compare readable texts and queue replies such as "ui623". Entries
// already set are kept.
void ensureTrainerFormTexts() {
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    for (int n = 100; n <= 365; ++n)
        if (LabelText(n).isEmpty()) UiText[size_t(FileLabelBase + n)] = "label" + QByteArray::number(n);
    for (int n : {52, 80, 196, 204, 284, 333, 343, 362, 406, 412, 444, 602, 603, 616, 623, 887, 888, 889, 890, 891,
                  892, 893, 894, 896, 897, 898, 899, 903, 904, 905, 906, 907, 910, 911, 912, 913, 914, 915, 916,
                  917, 918, 919, 921, 922, 923, 924, 925, 926, 927, -107, -108})
        if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
    // 895 alone gets a leading dash and blanks around its number, unlike the other filled texts.
    if (UI(895).isEmpty()) UiText[size_t(LanguageBase + 895)] = "- ui895 ";
}

// A clock the test moves by hand.
QDateTime trainerNow = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0));
} // namespace

class TrainerFormTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp;

    // Starts from reset state with FileLabelBase at 0 and reads the fixture from the test data
    // folder. It returns true only when ReadActivityFile reports 0.
    static bool read(ActivityKind kind, const char* name) {
        ResetMatchState();
        FileLabelBase = 0;
        return ReadActivityFile(kind, QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/") + QLatin1String(name))) == 0;
    }
    // Unloads any trainer and processes events so that deferred deletion finishes before a fresh
    // form is made. Mode 3 is practice and mode 4 starts a test, as later tests check. The cast
    // gives null if the form cannot be made as frmVocabTest.
    static frmVocabTest* open(int kindCode, int mode = 3) {
        Forms::unload("frmVocabTest");
        QCoreApplication::processEvents();
        KindCode = kindCode;
        TrainerMode = mode;
        return dynamic_cast<frmVocabTest*>(Forms::get("frmVocabTest"));
    }
    // Looks for the trainer without creating one, so a test can tell whether a close really
    // unloaded it.
    static frmVocabTest* current() { return dynamic_cast<frmVocabTest*>(Forms::find("frmVocabTest")); }
    // Puts text in the answer box and presses OK (Command1), as a user would.
    static void type(frmVocabTest* f, const QByteArray& text) {
        f->Text1->setText(text);
        f->Command1_Click();
    }
    static QByteArray expectedNow(frmVocabTest* f) { return f->round().item(f->round().current).expected; }
    // Each of the first n items tried wrongly `tries` times, then passed on.
    static void tryItemsWrongly(frmVocabTest* f, int n, int tries) {
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < tries; ++k) type(f, "zz" + QByteArray::number(k));
            // Command8 shows a hint. The queued reply answers the question that the skip
            // (Command7) asks, so the item is passed on.
            f->Command8_Click();
            OwnBoxReplies::queue(UI(362));
            f->Command7_Click();
        }
    }
    // The print dialog answered with these copies and Print; the PDF file's
    // name, when asked, one in the test's folder.
    void printWith(const QByteArray& copies) {
        PdfFileQuestion = [this] { return temp.filePath(QStringLiteral("unused.pdf")); };
        // copies is captured by value because the driver runs later, when the print dialog opens
        // inside Command9_Click.
        PrintDialogDriver = [copies](Form* d) {
            auto* dlg = qobject_cast<CustomPrintDialog*>(d);
            dlg->Text1->setText(copies);
            dlg->Command1->fireClick();
        };
    }

private slots:
    void initTestCase() {
        ensureTrainerFormTexts();
        QVERIFY(temp.isValid());
        TempFolder = QFile::encodeName(temp.path());
        // The factories let Forms::get build the trainer and its dialogs by name.
        Forms::registerType("frmVocabTest", [] { return new frmVocabTest; });
        Forms::registerType("frmSortOutTestType", [] { return new frmSortOutTestType; });
        Forms::registerType("CustomPrintDialog", [] { return new CustomPrintDialog; });
        for (const char* n : TrainerFronts) {
            const QString name = QString::fromLatin1(n);
            Forms::registerType(name, [name] { return new TrainerFrontStub(name); });
        }
        // The trainer reads the time from trainerNow, so a test moves the clock by assigning it
        // (323 s later gives 00:05:23 in the report).
        frmVocabTest::Clock = [] { return trainerNow; };
    }
    void init() {
        qltest::freshForm("french.qdl3");
        FontCharset = 0;
        // Seeding 7 before each test makes the trainer's deal repeat from run to run.
        basic::Random::seed(7);
        basic::Random::clockSeedHeld = true;
        frmSortOutTestType::Driver = nullptr;
    }
    // Unloads all forms and clears the hooks and queued replies, so a reply left unused cannot
    // answer a box in the next test.
    void cleanup() {
        Forms::unload("frmVocabTest");
        Forms::unload("frmSortOutTestType");
        for (const char* n : TrainerFronts) Forms::unload(QString::fromLatin1(n));
        QCoreApplication::processEvents();
        OwnBoxReplies::clear();
        basic::Random::clockSeedHeld = false;
        frmSortOutTestType::Driver = nullptr;
        PrintDialogDriver = nullptr;
        PdfFileQuestion = nullptr;
        ResetMatchState();
    }

    // --- fixtures and the data check ----------------------------------------------------
    void fixturesLoadOrDecline_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("items");
        const int T = int(ActivityKind::TextMatch), P = int(ActivityKind::PictureMatch),
                  S = int(ActivityKind::SoundMatch), G = int(ActivityKind::GridMatch);
        for (const char* suffix : {"", "3"}) {
            // bin is true only for the non-empty "3" suffix.
            const bool bin = *suffix;
            auto row = [&](const char* stem, const char* ext, int kind, int code, bool loads, int items) {
                const QString f = QString::fromLatin1(stem) + (bin ? QString::fromLatin1(ext).toLower() + "3" : QString::fromLatin1(ext));
                QTest::newRow(qPrintable(f)) << f << kind << code << loads << items;
            };
            row("french", ".QDL", T, 1001, true, 12);
            row("single", ".QDL", T, 1001, true, 1);
            row("noanswer", ".QDL", T, 1001, false, 0);
            row("shapes", ".QDP", P, 1002, true, 3);
            row("words", ".QDS", S, 1003, true, 3);
            row("verbs", ".QGR", G, 99, true, 6);
        }
    }
    void fixturesLoadOrDecline() {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(int, kindCode);
        QFETCH(bool, loads);
        QFETCH(int, items);
        QVERIFY(read(ActivityKind(kind), qPrintable(file)));
        // Kind code 99 is the grid; the pairs are built column by column, as CardSides does,
        // before the trainer opens.
        if (kindCode == 99) {
            // The grid front turns the grid into pairs.
            const int n = GridRows * GridColumns;
            ItemCount = n;
            EnsureEntries(PromptItems, size_t(n));
            EnsureEntries(AnswerItems, size_t(n));
            int k = 0;
            for (int c = 0; c < GridColumns; ++c)
                for (int r = 0; r < GridRows; ++r, ++k) {
                    PromptItems.set(size_t(k), "[" + GridColumnHeads[size_t(c)] + "] [" + GridRowHeads[size_t(r)] + "]");
                    AnswerItems.set(size_t(k), GridCells[size_t(r)][size_t(c)]);
                }
        }
        // The matching front form is hidden first, so the decline case can show that the trainer
        // brought the text front back.
        Forms::get(QString::fromLatin1(kindCode == 1002 ? "frmPicFront" : kindCode == 1003 ? "frmSoundFront" : kindCode == 99 ? "frmVGFront" : "frmTextFront"))->Hide();
        frmVocabTest* f = open(kindCode);
        if (!loads) {
            QVERIFY(!current() || !current()->isLoaded());
            QVERIFY(Forms::find("frmTextFront")->Visible());
            return;
        }
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->round().total(), items);
        QCOMPARE(TrainerRoundItemCount, items);
        QVERIFY(f->Text1->Visible());
        // Picture files: the prompt is the picture, the report keeps the picture's name, and the
        // answer box sits 120 right of the picture's back label.
        if (kindCode == 1002) {
            // The prompt is the picture; the report shows its name; the answer box sits right of it.
            QVERIFY(f->BigPic->Visible());
            QVERIFY(!f->Label1->Visible());
            QCOMPARE(f->Text1->Left(), f->BigPicBackLabel->Left() + f->BigPicBackLabel->Width() + 120);
            QCOMPARE(TrainerPrompts[1], QByteArray("sun.png"));
            QVERIFY(!f->BigPic->Picture().isNull());
        } else if (kindCode == 1003) {
            QVERIFY(f->SoundButton->Visible());
            QCOMPARE(f->Text1->Left(), f->SoundButton->Left() + f->SoundButton->Width() + 120);
            QVERIFY(f->MediaPlayer1->FileName().endsWith(".wav"));
        } else {
            QVERIFY(f->Label1->Visible());
            QCOMPARE(f->Label1->Caption(), f->round().item(f->round().current).promptSource);
        }
        // Accent buttons never cover the answer box.
        for (int k = 1; k <= f->accentLetters().size(); ++k) {
            CommandButton* b = f->cmdaccent(k);
            QVERIFY(b->Visible());
            // The button must sit below the answer box's back label or end left of the box.
            QVERIFY(b->Top() >= f->Text1BackLabel->Top() + f->Text1BackLabel->Height() ||
                    b->Left() + b->Width() <= f->Text1->Left());
        }
    }

    void polishLabelsPutTheLabelFirst() {
        // Charset 238 is set before the read. The file puts its labels at base 600, so the texts
        // are filled again after reading.
        FontCharset = 238;
        QVERIFY(read(ActivityKind::TextMatch, "polish.qdl3"));
        QCOMPARE(FileLabelBase, 600L);
        ensureTrainerFormTexts();
        frmVocabTest* f = open(1001);
        QVERIFY(f && f->isLoaded());
        // With this file, the remaining-items line reads label 350, a blank, label 345, then the
        // count.
        QCOMPARE(f->lblqremaining->Caption(), LabelText(350) + " " + LabelText(345) + "4");
        // Polish letters get buttons: ń, ł (as they are the only non-plain letters).
        QCOMPARE(f->accentLetters(), QByteArray("\xf1\xb3"));
    }

    // A Polish file under an English interface: its labels, prompts,
    // accent buttons and typed answers all in code page 1250.
    void polishFileUnderEnglishInterface() {
        // Two file labels are replaced with code-page 1250 bytes. UiText is restored before the
        // checks, so that a failing check cannot leave the replacements behind for later tests.
        FontCharset = 0;
        QVERIFY(read(ActivityKind::TextMatch, "polish.qdl3"));
        QCOMPARE(FileLabelBase, 600L);
        const std::vector<QByteArray> keptTexts = UiText;
        UiText[size_t(600 + 350)] = "\xC6wiczenie:";
        UiText[size_t(600 + 345)] = " - tyle pyta\xF1 zosta\xB3o.";
        ensureTrainerFormTexts();
        frmVocabTest* f = open(1001);
        // The drawn lines and button texts are read as Unicode, which shows the 1250 bytes were
        // decoded with the file's charset rather than the interface's.
        const QString remaining = f ? f->lblqremaining->drawnLines().join(' ') : QString();
        QStringList buttons;
        for (int k = 1; f && k <= f->accentLetters().size(); ++k)
            buttons << qobject_cast<QPushButton*>(f->cmdaccent(k)->widget())->text();
        UiText = keptTexts;
        QVERIFY(f && f->isLoaded());
        QCOMPARE(remaining, QString::fromUtf8("Ćwiczenie:  - tyle pytań zostało.4"));
        QCOMPARE(buttons, QStringList({QString::fromUtf8("ń"), QString::fromUtf8("ł")}));

        // Round to the apple; "jabłko" typed on the keyboard is kept as 1250.
        for (int guard = 0; guard < 4 && expectedNow(f) != "jab\xB3ko"; ++guard) type(f, expectedNow(f));
        QCOMPARE(expectedNow(f), QByteArray("jab\xB3ko"));
        QCOMPARE(f->FontCharset(), 238);
        QCOMPARE(f->Text1->FontCharset(), 238);
        const int apple = f->round().current;
        // A box that lost the letter is not the answer.
        type(f, "jab?ko");
        QCOMPARE(f->round().current, apple);
        QVERIFY(!f->round().item(apple).done);
        f->Text1->setText("");
        f->Text1->SetFocus();
        // Each key press carries Unicode text. The box must store it as the 1250 bytes of the
        // expected answer, and OK then gets the right-answer reply (label 187).
        for (QChar c : QString::fromUtf8("jabłko")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f->Text1->widget(), &press);
        }
        QCOMPARE(f->Text1->Text(), QByteArray("jab\xB3ko"));
        f->Command1_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(187));
    }

    // --- practice ------------------------------------------------------------------------
    void accentButtonsFoldUnlessCaseSensitive() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        frmVocabTest* f = open(1001);
        // Of the file's accent letters, button 1 inserts the first one at the cursor. With the
        // cursor at 1 and no selection, "et" becomes e, accent, t.
        QCOMPARE(f->accentLetters(), QByteArray("\xe9\xe8\xf9"));
        f->Text1->setText("et");
        f->Text1->setSelStart(1);
        f->Text1->setSelLength(0);
        f->cmdaccent(1)->fireClick();
        QCOMPARE(f->Text1->Text(), QByteArray("e\xe9t"));
        // A case-sensitive test keeps the capital.
        EnsureTrainerOptionSlots(ItemCount);
        std::fill(TrainerCaseSensitive.begin(), TrainerCaseSensitive.end(), 1);
        TrainerTestItemCount = ItemCount;
        f = open(1001, 4);
        QCOMPARE(f->accentLetters(), QByteArray("\xe9\xe8\xc9\xf9"));
    }

    // A wrong answer keeps the item and offers Skip. A later right answer moves on but does not
    // complete the item (doneCount stays 0), so the item returns after the other 11 in the next
    // pass.
    void wrongThenRightComesBackAndReportsBoth() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        frmVocabTest* f = open(1001);
        const int first = f->round().current;
        const QByteArray answer = expectedNow(f);
        type(f, "zzzz");
        QVERIFY(f->Command7->Visible());          // Skip offered
        QVERIFY(!f->feedbackHead().isEmpty());
        QCOMPARE(f->lblfeedback->Caption().isEmpty(), false);
        QCOMPARE(f->round().current, first);      // the item stays
        type(f, answer);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(187));
        QVERIFY(f->round().current != first);
        QVERIFY(!f->round().item(first).done);
        QCOMPARE(f->round().doneCount, 0);
        // Answer every other item right: the first item returns in the next pass.
        for (int guard = 0; guard < 11; ++guard) type(f, expectedNow(f));
        QCOMPARE(f->round().current, first);
        QCOMPARE(f->round().doneCount, 11);
        // One item left: label 350, " 1", then label 346.
        QCOMPARE(f->lblqremaining->Caption(), LabelText(350) + " 1" + LabelText(346));
        type(f, answer);
        QVERIFY(f->round().over);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(343));
        QVERIFY(f->TestScoresText->Visible());
        QVERIFY(f->Command9->Visible());
        const QByteArray report = f->TestScoresText->Text();
        // The report block shows the item asked twice, with each attempt on its own indented line
        // and scored 0% and 100%.
        QVERIFY(report.contains("(x 2 " + LabelText(109) + ")\r\n    [1] zzzz : 0%\r\n    [2] " + answer + " : 100%"));
        QVERIFY(report.contains(UI(906) + " 13"));
        // Over: OK and Show Scores do nothing.
        f->Text1->setText("x");
        f->Command1_Click();
        QCOMPARE(f->round().item(first).timesAsked, 2);
    }

    // Command9 is made visible so that Return has another button it could go to. One recorded
    // attempt shows that OK ran exactly once.
    void enterRunsOkOnceFromAnywhere() {
        QVERIFY(read(ActivityKind::TextMatch, "single.qdl3"));
        frmVocabTest* f = open(1001);
        f->Show();
        f->Text1->setText("le chat");
        f->Command9->setVisible(true);
        QTest::keyClick(f->Text1->widget(), Qt::Key_Return);
        QCOMPARE(f->round().item(1).timesAsked, 1);
        QCOMPARE(f->round().item(1).attempts[0].answer, QByteArray("le chat"));
        QCOMPARE(OwnBoxReplies::shownCount > 0, true);
        // Empty box: nothing.
        f->Text1->setText("   ");
        f->Command1_Click();
        QCOMPARE(f->round().item(1).attempts[0].answer, QByteArray("le chat"));
    }

    void hintsAndSkipInPractice() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        frmVocabTest* f = open(1001);
        // Bring "la maison" forward.
        int guard = 0;
        while (expectedNow(f) != "la maison" && guard++ < 40) {
            f->Command8_Click();
            OwnBoxReplies::queue(UI(362));
            f->Command7_Click();
        }
        QCOMPARE(expectedNow(f), QByteArray("la maison"));
        const int item = f->round().current;
        const char M = trainer::HiddenLetterMark;
        f->Command8_Click();
        // The first hint masks every letter with HiddenLetterMark and keeps the blank. The second
        // shows the first letter.
        QCOMPARE(f->hintLine(), QByteArray(2, M) + " " + QByteArray(6, M));
        f->Command8_Click();
        QCOMPARE(f->hintLine(), "l" + QByteArray(1, M) + " " + QByteArray(6, M));
        // After a wrong try, the next hint shows the whole answer, and that is logged as an
        // attempt "#label342#" scored 0%.
        type(f, "maison");
        f->Command8_Click();
        QCOMPARE(f->hintLine(), QByteArray("la maison"));
        const int k = f->round().item(item).timesAsked;
        QCOMPARE(f->round().item(item).attempts[k - 1].answer, "#" + LabelText(342) + "#");
        QCOMPARE(f->round().item(item).attempts[k - 1].score, QByteArray("0%"));
        // A right answer now does not complete it.
        type(f, "la maison");
        QVERIFY(!f->round().item(item).done);
        QVERIFY(f->hintLine().isEmpty());
    }

    // The trainer waiting for an answer with a hint on show is painted when
    // it is exposed, then left alone (its hint line draws from its paint).
    void hintLineLeftAloneIsNotPaintedAgain() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        frmVocabTest* f = open(1001);
        QVERIFY(f);
        f->Command8_Click();
        QVERIFY(!f->hintLine().isEmpty());
        f->Show();
        // Counts paint events on the hint label without consuming them; returning false lets each
        // paint go through.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        QWidget* hint = f->HintLabel->widget();
        QVERIFY(hint->isVisible());
        hint->installEventFilter(&counter);
        hint->update();
        QTRY_VERIFY(counter.paints > 0);
        QTest::qWait(300);
        // One paint from the update, plus at most one more, is allowed during 300 ms of waiting.
        QVERIFY2(counter.paints <= 2, qPrintable(QString::number(counter.paints)));
        // The hint is on the line.
        const QImage shot = hint->grab().toImage();
        const QColor ground = f->HintLabel->BackColor();
        const int b = f->HintLabel->borderPx();
        bool ink = false;
        // Looks inside the border for any pixel that differs from the label's back colour, which
        // shows the hint text was drawn.
        for (int y = b; y < shot.height() - b && !ink; ++y)
            for (int x = b; x < shot.width() - b; ++x)
                if (shot.pixelColor(x, y) != ground) { ink = true; break; }
        QVERIFY(ink);
        hint->removeEventFilter(&counter);
    }

    void feedbackShrinksAndFacesDoNotOverlap() {
        ResetMatchState();
        ItemCount = 1;
        EnsureEntries(PromptItems, 1);
        EnsureEntries(AnswerItems, 1);
        PromptItems.set(0, "long");
        // The sentence is repeated three times, so the answer wraps over many lines of feedback.
        const QByteArray sentence = "the quick brown fox jumps over the lazy dog while the cat sleeps under the old kitchen "
                                    "table and the bird sings outside the window of the little red house on the hill ";
        AnswerItems.set(0, sentence + sentence + sentence);
        frmVocabTest* f = open(1001);
        // Many words found: the long lines wrap, and the box no longer holds them at 12 points.
        type(f, "quick brown fox jumps over lazy dog while cat sleeps under old kitchen table and bird sings outside "
                "window of little red house on hill quick brown fox jumps over lazy dog while cat sleeps under old "
                "kitchen table and bird sings outside window of little red house on hill zzz");
        // The feedback font drops below 12 to fit, without overflowing, and the face pictures
        // stand at least 320 apart.
        QVERIFY(f->feedbackFontSize() < 12);
        QVERIFY(!f->feedbackOverflowed());
        const auto& tops = f->faceTops();
        QVERIFY(tops.size() >= 3);
        for (size_t i = 1; i < tops.size(); ++i) QVERIFY(tops[i] - tops[i - 1] >= 320);
        // Full screen draws it again at the new size.
        const double before = f->feedbackFontSize();
        // Toggling full screen redraws at the larger box, so the size does not shrink. FullScreen
        // is set back to 0 afterwards.
        f->FullScreenToggle();
        QVERIFY(f->feedbackFontSize() >= before);
        f->FullScreenToggle();
        FullScreen = 0;
    }

    // A wrong answer to a very long item draws no more of its feedback than
    // the box shows: twice the answer costs no more than the digit the length
    // line gains, and the feedback itself is kept whole.
    // A line break inside the answer parts its words as a blank does in the
    // report under the answer box: the report draws as for the answer with
    // blanks, its words in rows, none drawn over another.
    void feedbackOfAnAnswerOfLinesDrawsAsWithBlanks_data() {
        // Rows cover LF, CR LF and a lone CR as breaks, and a single word followed by a break.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("typed");
        QTest::newRow("LF, a word right") << QByteArray("tres\nwith a second line here\nand a third line")
                                          << QByteArray("tres with");
        QTest::newRow("CR LF, wrong") << QByteArray("tres\r\nwith a second line here\r\nand a third line")
                                      << QByteArray("zz");
        QTest::newRow("CR, start right") << QByteArray("tres\rwith a second line here\rand a third line")
                                         << QByteArray("tres wit");
        QTest::newRow("LF last, one word") << QByteArray("summer\n") << QByteArray("summ");
    }
    void feedbackOfAnAnswerOfLinesDrawsAsWithBlanks() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, typed);
        // Opens a one-item trainer with the text as both prompt and answer, types the row's text
        // and copies the feedback canvas. The copy keeps the image after the next open unloads
        // this form; a form that fails to open gives a null image.
        const auto drawn = [&](const QByteArray& text) {
            ResetMatchState();
            ItemCount = 1;
            EnsureEntries(PromptItems, 1);
            EnsureEntries(AnswerItems, 1);
            // Either way round, the answer asked for is the text.
            PromptItems.set(0, text);
            AnswerItems.set(0, text);
            frmVocabTest* f = open(1001);
            if (!f) return QImage();
            type(f, typed);
            return f->PBFeedback->canvasImage().copy();
        };
        // (a blank for each break character: the report counts characters)
        QByteArray blanks = answer;
        // Each break character becomes one blank, so CR LF becomes two blanks and the character
        // count stays the same.
        blanks.replace('\r', ' ').replace('\n', ' ');
        const QImage plain = drawn(blanks);
        QVERIFY(!plain.isNull());
        QVERIFY(plain != QImage(plain.size(), plain.format()));
        // The answer with breaks must draw pixel for pixel like the answer with blanks.
        QVERIFY(drawn(answer) == plain);
    }

    void longAnswerFeedbackDrawsWhatShows_data() {
        // The unit is repeated into an answer of about 70000 characters, then 140000.
        QTest::addColumn<QByteArray>("unit");   // repeated into the answer
        QTest::newRow("words") << QByteArray("hello world ");
        QTest::newRow("one word") << QByteArray("w");
    }
    void longAnswerFeedbackDrawsWhatShows() {
        QFETCH(QByteArray, unit);
        long long drawn[2] = {0, 0};
        double size[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const int n = 70000 * (i + 1);
            ResetMatchState();
            ItemCount = 1;
            EnsureEntries(PromptItems, 1);
            EnsureEntries(AnswerItems, 1);
            PromptItems.set(0, "long");
            // For "hello world " (12 characters), 70000 / 12 = 5833 repeats give 69996 characters,
            // or 69995 after trimming. That is still more than n - 12, as the next checks ask.
            AnswerItems.set(0, unit.repeated(n / unit.size()).trimmed());
            frmVocabTest* f = open(1001);
            type(f, "hello there");
            QVERIFY(f->feedbackHead().size() > n - unit.size());
            QVERIFY(f->feedbackPattern().size() > n - unit.size());
            drawn[i] = f->feedbackDrawnChars();
            size[i] = f->feedbackFontSize();
        }
        QVERIFY(drawn[0] > 0);
        // Doubling the answer may add at most 2 drawn characters (the longer length number). The
        // font size must not change, and fewer than 20000 characters are drawn.
        QVERIFY2(drawn[1] >= drawn[0] && drawn[1] <= drawn[0] + 2,
                 qPrintable(QStringLiteral("%1 then %2").arg(drawn[0]).arg(drawn[1])));
        QCOMPARE(size[1], size[0]);
        QVERIFY2(drawn[0] < 20000, qPrintable(QString::number(drawn[0])));
    }

    // --- modes and the test -------------------------------------------------------------------
    void testOptionsDialogSteps() {
        ResetMatchState();
        ItemCount = 25;
        EnsureEntries(PromptItems, 25);
        EnsureEntries(AnswerItems, 25);
        for (int i = 0; i < 25; ++i) {
            PromptItems.set(size_t(i), "p" + QByteArray::number(i));
            AnswerItems.set(size_t(i), "answer" + QByteArray::number(i));
        }
        frmVocabTest* f = open(1001);
        QList<QByteArray> seen;
        // The driver records the count caption after each control. Starting at 25, cmdbigchange(1)
        // leaves 25, three cmdbigchange(0) clicks give 15, 5 and 2, Command2 leaves 2, and three
        // Command3 clicks give 5. It then picks Option1(1) and presses OK.
        frmSortOutTestType::Driver = [&seen](frmSortOutTestType* d) {
            seen << d->Label3->Caption();
            d->cmdbigchange(1)->fireClick();
            seen << d->Label3->Caption();
            for (int i = 0; i < 3; ++i) {
                d->cmdbigchange(0)->fireClick();
                seen << d->Label3->Caption();
            }
            d->Command2->fireClick();
            seen << d->Label3->Caption();
            d->Command3->fireClick();
            d->Command3->fireClick();
            d->Command3->fireClick();
            seen << d->Label3->Caption();
            d->Option1(1)->setValue(true);
            d->OKButton->fireClick();
        };
        f->TestButton_Click();
        QCOMPARE(seen, (QList<QByteArray>{"25", "25", "15", "5", "2", "2", "5"}));
        // The test restarted at once, without the scores question.
        f = current();
        QVERIFY(f && f->isLoaded());
        // The test holds 5 different pairs, with whole-words-only set and case sensitivity off in
        // option slot 3, and it hides the test and scores buttons.
        QVERIFY(f->testInProgress());
        QCOMPARE(TrainerMode, 4);
        QCOMPARE(TrainerTestItemCount, 5);
        QCOMPARE(TrainerWholeWordsOnly[3], 1);
        QCOMPARE(TrainerCaseSensitive[3], 0);
        QCOMPARE(f->round().total(), 5);
        QVERIFY(!f->TestButton->Visible());
        QVERIFY(!f->ShowScoresButton->Visible());
        QCOMPARE(f->ExtraTestInfoLabel->Caption(), LabelText(348) + "\r\r");
        std::set<QByteArray> distinct;
        for (int i = 1; i <= 5; ++i) distinct.insert(TrainerAnswers[size_t(i)]);
        QCOMPARE(distinct.size(), size_t(5));
        // Hints in a test: the same mask each time, a right answer scores 50.
        f->Command8_Click();
        const QByteArray mask = f->hintLine();
        f->Command8_Click();
        QCOMPARE(f->hintLine(), mask);
        type(f, expectedNow(f));
        // Play the rest: one wrong, the others right.
        type(f, "zzz");
        while (!f->round().over) type(f, expectedNow(f));
        QCOMPARE(OwnBoxReplies::last.title, LabelText(344));
        const QByteArray report = f->TestScoresText->Text();
        // The report opens with the score line, then the count of items tested out of the file's
        // 25.
        QVERIFY(report.startsWith(UI(927) + " 70%\r\n"));
        QVERIFY(report.contains(UI(910) + "5 / 25" + UI(911)));
        QVERIFY(report.contains(" (+ " + LabelText(342) + ") : 50%"));
        // Restart after a test gives practice.
        f->Command6_Click();
        f = current();
        QVERIFY(f && !f->testInProgress());
        QCOMPARE(TrainerMode, 3);
        QCOMPARE(TrainerWholeWordsOnly[3], 0);
    }

    // A test of 5 of 25 items draws 5 different pairs of the file, each
    // slot's prompt with its own answer; on a picture or sound file the
    // slot's name and the picture shown or sound played are of one pair too.
    void aTestOfFewerItemsKeepsThePairs_data() {
        QTest::addColumn<int>("kindCode");
        QTest::newRow("text") << 1001;
        QTest::newRow("picture") << 1002;
        QTest::newRow("sound") << 1003;
    }
    void aTestOfFewerItemsKeepsThePairs() {
        QFETCH(int, kindCode);
        ResetMatchState();
        const int n = 25;
        ItemCount = n;
        // Picture files take their names and paths from the picture lists, and sound files from
        // the sound lists. For text files, the prompt itself is the slot's name.
        TextList& mediaNames = kindCode == 1002 ? PictureNames : SoundNames;
        TextList& paths = kindCode == 1002 ? PicturePaths : SoundPaths;
        EnsureEntries(PromptItems, size_t(n));
        EnsureEntries(AnswerItems, size_t(n));
        EnsureEntries(mediaNames, size_t(n));
        EnsureEntries(paths, size_t(n));
        for (int p = 0; p < n; ++p) {
            PromptItems.set(size_t(p), "prompt" + QByteArray::number(p));
            mediaNames[size_t(p)] = "name" + QByteArray::number(p);
            paths[size_t(p)] = "/media/file" + QByteArray::number(p);
            AnswerItems.set(size_t(p), "answer" + QByteArray::number(p));
        }
        const TextsRef names = kindCode == 1001 ? TextsRef(PromptItems) : TextsRef(mediaNames);
        // Three seeds deal different tests; each must keep all 5 pairs whole and distinct.
        for (std::uint64_t seed : {7u, 8u, 9u}) {
            basic::Random::seed(seed);
            TrainerTestItemCount = 5;
            frmVocabTest* f = open(kindCode, 4);
            QVERIFY(f && f->isLoaded());
            QVERIFY(f->testInProgress());
            QCOMPARE(f->round().total(), 5);
            std::set<int> drawn;
            for (int i = 1; i <= 5; ++i) {
                int pair = -1;
                // A slot's prompt is matched to its pair by name; the names are all different
                // here, so each match is unique.
                for (int p = 0; p < n; ++p)
                    if (names[size_t(p)] == TrainerPrompts[size_t(i)]) pair = p;
                QVERIFY2(pair >= 0, "a slot whose prompt is not in the file");
                drawn.insert(pair);
                QCOMPARE(TrainerAnswers[size_t(i)], AnswerItems[size_t(pair)]);
                QCOMPARE(f->round().item(i).expected, AnswerItems[size_t(pair)]);
                if (kindCode != 1001) QCOMPARE(f->round().item(i).promptSource, paths[size_t(pair)]);
            }
            QCOMPARE(drawn.size(), size_t(5));
        }
    }

    void cancelledDialogChangesNothing() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        frmVocabTest* f = open(1001);
        // Cancel leaves the same form in practice. Unloading the dialog without an answer makes
        // AskTestOptions return false.
        frmSortOutTestType::Driver = [](frmSortOutTestType* d) { d->CancelButton->fireClick(); };
        f->TestButton_Click();
        QCOMPARE(current(), f);
        QVERIFY(!f->testInProgress());
        frmSortOutTestType::Driver = [](frmSortOutTestType* d) { d->Unload(0); };
        QVERIFY(!f->AskTestOptions());
    }

    // Each row runs twice: once with Restart (Command6) and once with Close (Command2). The reply
    // is queued by name as ui623, ui343 or ui52. An untouched round asks nothing and goes on.
    void scoresQuestionOnRestartAndClose_data() {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("reportShown");
        QTest::newRow("untouched start: no question") << false << QByteArray() << false << false << false;
        QTest::newRow("Yes shows scores") << true << QByteArray("ui623") << true << true << true;
        QTest::newRow("No goes on") << true << QByteArray("ui343") << true << false << false;
        QTest::newRow("Cancel stays") << true << QByteArray("ui52") << true << true << false;
    }
    void scoresQuestionOnRestartAndClose() {
        QFETCH(bool, touch);
        QFETCH(QByteArray, reply);
        QFETCH(bool, asked);
        QFETCH(bool, stays);
        QFETCH(bool, reportShown);
        for (int which = 0; which < 2; ++which) {   // Restart, then Close
            QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
            Forms::get("frmTextFront")->Hide();
            frmVocabTest* f = open(1001);
            if (touch) type(f, "zzzz");
            const int before = OwnBoxReplies::shownCount;
            if (!reply.isEmpty()) OwnBoxReplies::queue(reply == "ui623" ? UI(623) : reply == "ui343" ? UI(343) : UI(52));
            if (which == 0) f->Command6_Click();
            else f->Command2_Click();
            QCOMPARE(OwnBoxReplies::shownCount > before, asked);
            // The question asked is interface text 899.
            if (asked) QCOMPARE(OwnBoxReplies::last.prompt, UI(899));
            frmVocabTest* now = current();
            if (stays) {
                QCOMPARE(now, f);
                QCOMPARE(f->TestScoresText->Visible(), reportShown);
            } else if (which == 0) {
                QVERIFY(now && now != f && now->isLoaded());   // a fresh form
            } else {
                QVERIFY(!now || !now->isLoaded());
                QVERIFY(Forms::find("frmTextFront")->Visible());
            }
            OwnBoxReplies::clear();
        }
    }

    // With the report already on show, Close asks no scores question and unloads the form.
    void closeWithReportShownAsksNothing() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        frmVocabTest* f = open(1001);
        type(f, "zzzz");
        f->ShowScoresButton_Click();
        QVERIFY(f->TestScoresText->Visible());
        const int before = OwnBoxReplies::shownCount;
        f->Command2_Click();
        QCOMPARE(OwnBoxReplies::shownCount, before);
        QVERIFY(!current() || !current()->isLoaded());
    }

    void showScoresLeavesOutTheUntouchedItem() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        trainerNow = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0));
        frmVocabTest* f = open(1001);
        // The clock moves 323 s, so the report gives 00:05:23 and 0 of the 12 items in both
        // counts.
        trainerNow = trainerNow.addSecs(323);
        f->ShowScoresButton_Click();
        QVERIFY(f->TestScoresText->Text().startsWith("0 / 12" + UI(904) + "\r\n\r\n" + UI(905) + " 0 / 12"));
        QVERIFY(f->TestScoresText->Text().contains(UI(907) + " 00:05:23"));
        // Typing again hides the report.
        f->Text1->SetFocus();
        // GotFocus is called by hand to run the handler that hides the report.
        f->Text1->GotFocus();
        QVERIFY(!f->TestScoresText->Visible());
        type(f, "zzzz");
        f->ShowScoresButton_Click();
        QVERIFY(f->TestScoresText->Text().contains(UI(905) + " 1 / 12"));
    }

    // A long answer shrinks the box font below 24 but not under 4, and the box stays centred
    // within 15 of its back label's middle. A short answer returns to 24.
    void answerFontShrinksAndGrowsBackCentred() {
        QVERIFY(read(ActivityKind::TextMatch, "french.qdl3"));
        frmVocabTest* f = open(1001);
        f->Text1->setText("a very long answer that goes on and on and does not fit the box at its first size at all");
        QVERIFY(f->Text1->FontSize() < 24);
        QVERIFY(f->Text1->FontSize() >= 4);
        const double mid = f->Text1BackLabel->Top() + f->Text1BackLabel->Height() / 2;
        QVERIFY(qAbs(f->Text1->Top() + f->Text1->Height() / 2 - mid) <= 15);
        f->Text1->setText("court");
        QCOMPARE(f->Text1->FontSize(), 24.0);
        QVERIFY(qAbs(f->Text1->Top() + f->Text1->Height() / 2 - mid) <= 15);
    }

    // A question of several lines wraps in its box and shows as many whole
    // lines as the box holds at 7 points (all when they fit), fitted again
    // at full screen and back; one line keeps its shrinking to the width.
    void questionOfSeveralLinesShowsWhatItsBoxHolds_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("breakAs");
        QTest::newRow("one line") << QByteArray("maison") << 1 << QByteArray("\n");
        QTest::newRow("two lines") << QByteArray("maison") << 2 << QByteArray("\n");
        QTest::newRow("two lines, CR LF") << QByteArray("maison") << 2 << QByteArray("\r\n");
        QTest::newRow("two lines, lone CR") << QByteArray("maison") << 2 << QByteArray("\r");
        QTest::newRow("six lines") << QByteArray("la maison") << 6 << QByteArray("\n");
        QTest::newRow("twenty lines") << QByteArray("la maison") << 20 << QByteArray("\n");
    }
    void questionOfSeveralLinesShowsWhatItsBoxHolds() {
        QFETCH(QByteArray, line);
        QFETCH(int, lines);
        QFETCH(QByteArray, breakAs);
        ResetMatchState();
        const int n = 6;
        ItemCount = n;
        EnsureEntries(PromptItems, n);
        EnsureEntries(AnswerItems, n);
        QByteArray prompt = line;
        // The prompt is the line repeated `lines` times with breakAs between the copies.
        for (int i = 1; i < lines; ++i) prompt += breakAs + line;
        for (int i = 0; i < n; ++i) {
            PromptItems.set(size_t(i), prompt);
            AnswerItems.set(size_t(i), "answer" + QByteArray::number(i));
        }
        FullScreen = 0;
        frmVocabTest* f = open(1001);
        QVERIFY(f && f->isLoaded());
        f->Show();
        Label* l = f->Label1;
        QCOMPARE(l->Caption(), prompt);
        if (lines == 1) {
            // As ever: one line at the question's size.
            QCOMPARE(l->FontSize(), 24.0);
            QCOMPARE(qltest::LinesSeenWhole(l), 1);
            return;
        }
        const double box = l->Height();
        // After checking the lines seen at load, at full screen and back, the box keeps its height
        // and the caption keeps every break.
        qltest::LinesSeenAtLoadFullScreenAndBack(f, l, lines, [l] { return l->Height(); }, [] {});
        QCOMPARE(l->Height(), box);
        QCOMPARE(l->Caption(), prompt);
    }

    void helpShowsPracticeThenTestInstructions() {
        QVERIFY(read(ActivityKind::TextMatch, "single.qdl3"));
        frmVocabTest* f = open(1001);
        // Help gives interface text -108, two CRs, then -107, under the title 284.
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(-108) + "\r\r" + UI(-107));
        QCOMPARE(OwnBoxReplies::last.title, UI(284));
    }

    // More pairs than the fixed option tables hold: the tables grow with the file.
    void fileLargerThanTheOptionTables() {
        ResetMatchState();
        // The file has 4 more pairs than TrainerOptionSlots. Each option table must then hold more
        // than n entries, and answering still counts the item done.
        const int n = TrainerOptionSlots + 4;
        ItemCount = n;
        EnsureEntries(PromptItems, size_t(n));
        EnsureEntries(AnswerItems, size_t(n));
        for (int i = 0; i < n; ++i) {
            PromptItems.set(size_t(i), "p" + QByteArray::number(i));
            AnswerItems.set(size_t(i), "a" + QByteArray::number(i));
        }
        frmVocabTest* f = open(1001);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->round().total(), n);
        QVERIFY(TrainerCaseSensitive.size() > size_t(n));
        QVERIFY(TrainerWholeWordsOnly.size() > size_t(n));
        QVERIFY(TrainerWholeAnswerOnly.size() > size_t(n));
        type(f, expectedNow(f));
        QCOMPARE(f->round().doneCount, 1);
    }

    // --- printing --------------------------------------------------------------------------------
    void printoutOnFakePrinter() {
        ResetMatchState();
        ItemCount = 30;
        EnsureEntries(PromptItems, 30);
        EnsureEntries(AnswerItems, 30);
        for (int i = 0; i < 30; ++i) {
            PromptItems.set(size_t(i), "prompt number " + QByteArray::number(i) + " with a rather long text that goes on and on "
                                     "so that the printed line must be broken at a blank somewhere");
            AnswerItems.set(size_t(i), "answer" + QByteArray::number(i));
        }
        // Item 0 gets an answer with no blank, so that line cannot be broken at a blank; every
        // prompt is long enough to wrap.
        AnswerItems.set(0, "averyveryverylonganswerwithoutanyblankatallthatcannotbebrokenatablankanywhereinthisline"
                         "andgoesonfurtherstillbeyondthewidthofthepage");
        frmVocabTest* f = open(1001);
        // Every item a few wrong tries.
        tryItemsWrongly(f, 30, 3);
        FakePrinter fake;
        printWith("1");
        // An empty name is asked again; then Anna.
        OwnBoxReplies::queueInput("  ");
        OwnBoxReplies::queueInput("Anna");
        f->Command9_Click();
        QCOMPARE(fake.printed().size(), 1);
        QCOMPARE(f->printedName(), QByteArray("Anna"));
        const QList<FakePrinter::Page> pages = fake.printed()[0].pages;   // a copy: printed() is a temporary
        QVERIFY(pages.size() >= 2);
        QVERIFY(pages[0].find(UI(333) + ": Anna"));
        QVERIFY(pages[0].find("Quillomat3 - " + UI(917)));
        for (int p = 1; p < pages.size(); ++p) QVERIFY(!pages[p].find(UI(333) + ": Anna"));
        // Every text must end within the page width minus 1000 x PrintScale (plus 1 for rounding),
        // except the line starting with text 907.
        const double maxRight = fake.PageWidth - 1000 * PrintScale + 1;
        int continuation = 0;
        for (const auto& page : pages)
            for (const auto& t : page.texts) {
                QVERIFY2(t.x + t.width <= maxRight || t.text.startsWith(UI(907)), t.text.constData());
                // An indented line that is not an attempt line ("    [") is a wrapped
                // continuation, so at least one must exist.
                if (t.text.startsWith("    ") && !t.text.startsWith("    [")) ++continuation;
            }
        QVERIFY(continuation > 0);
        // Blocks stay whole: every block's head and its attempt lines share a page.
        for (int i = 1; i <= 30; ++i) {
            int headPage = -1, lastAttemptPage = -1;
            for (int p = 0; p < pages.size(); ++p)
                for (const auto& t : pages[p].texts) {
                    if (t.text.startsWith(QByteArray::number(i) + ") ")) headPage = p;
                    if (headPage == p && t.text.startsWith("    [")) lastAttemptPage = p;
                }
            QVERIFY(headPage >= 0);
            QVERIFY(lastAttemptPage == -1 || lastAttemptPage == headPage);
        }
        // A second print under another name carries the first.
        fake.clear();
        OwnBoxReplies::queueInput("Ben");
        f->Command9_Click();
        QCOMPARE(fake.printed().size(), 1);
        // The second print names the earlier name (text 921) as well as the new one.
        QVERIFY(fake.printed()[0].pages[0].find(UI(921) + " Anna"));
        QVERIFY(fake.printed()[0].pages[0].find(UI(333) + ": Ben"));
        // Cancelling the name prints nothing.
        fake.clear();
        // Button 2 cancels the name box: nothing is printed, and text 412 is shown.
        OwnBoxReplies::queueButton(2);
        f->Command9_Click();
        QCOMPARE(fake.documents().size(), 0);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(412));
    }

    // Prompts of 2, 6 and 20 lines: every line printed, one under the
    // other, none over another text or past the page.
    void printoutOfTextsOfLines() {
        ResetMatchState();
        const int n = 6;
        ItemCount = n;
        EnsureEntries(PromptItems, n);
        EnsureEntries(AnswerItems, n);
        lined::Copy copy;
        for (int i = 0; i < n; ++i) {
            // Each prompt is built by copy.addField, so every printed line of it carries marks
            // that lined:: can count and check.
            PromptItems.set(size_t(i), copy.addField("prompt " + QByteArray::number(i), 0));
            AnswerItems.set(size_t(i), "answer" + QByteArray::number(i));
        }
        frmVocabTest* f = open(1001);
        tryItemsWrongly(f, n, 1);
        FakePrinter fake;
        printWith("1");
        OwnBoxReplies::queueInput("Anna");
        f->Command9_Click();
        const QList<FakePrinter::Document> printed = fake.printed();
        QCOMPARE(printed.size(), 1);
        int marked = 0;
        for (const auto& page : printed[0].pages)
            for (const auto& t : page.texts) marked += int(lined::marksIn(t.text).size());
        // The marks expected across the printout add up to 2 + 6 + 20 twice over.
        QCOMPARE(marked, 2 + 6 + 20 + 2 + 6 + 20);
        // faultsOf checks the printed marks against the copy at the floor set by PrintScale; on
        // failure, the first 12 faults are shown.
        const QStringList faults = lined::faultsOf(printed, copy, lined::floorAt(PrintScale));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
    }

    void failedSeveralCopiesPrintAnewWithOne() {
        QVERIFY(read(ActivityKind::TextMatch, "single.qdl3"));
        frmVocabTest* f = open(1001);
        type(f, "zz");
        FakePrinter fake;
        // The printer fails any job of several copies. The trainer abandons that document and
        // prints again with one copy, so exactly one printed document has a single copy.
        fake.FailOnSeveralCopies = true;
        printWith("3");
        OwnBoxReplies::queueInput("Cleo");
        f->Command9_Click();
        QCOMPARE(fake.printed().size(), 1);
        QCOMPARE(fake.printed()[0].copies, 1);
        QVERIFY(fake.documents()[0].abandoned);
    }
};

QL_REGISTER_TEST(TrainerFormTest)
#include "TrainerFormTest.moc"
