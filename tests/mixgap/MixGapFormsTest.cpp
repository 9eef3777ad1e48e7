#include "common/BuiltInTexts.h"
#include "common/LayoutCheck.h"
#include "common/LinesSeen.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "common/TempDir.h"
#include "match/FrontPage.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/MixGapRules.h"
#include "mixgap/frmExampPupStart.h"
#include "mixgap/frmGapOutput.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Forms.h"
#include "resources/Resources.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include "platform/TextBox.h"
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>

namespace {

class UnitPageStub : public Form {
public:
    UnitPageStub() : Form("frmSpecialFront") {}
};

// An activity of another folder: it declines, or shows itself at the end of its load.
class StubActivity : public ActivityForm {
public:
    StubActivity(const QString& name, bool declines) : ActivityForm(name), declines_(declines) {
        setFrontRule(FrontRule::Fixed, "frmExampPupStart");
    }
    void Form_Load() override {
        if (declines_) {
            DeclineActivity();
            return;
        }
        Show();
    }

private:
    bool declines_;
};

void loadTexts() {
    qltest::loadBuiltInTexts();
}

QByteArray dataPath(const char* name) { return QByteArray(QL_TEST_DATA_DIR) + "/" + name; }

std::vector<QByteArray> wordList(const QByteArray& text) {
    std::vector<QByteArray> v(1);
    for (const QByteArray& w : text.split(' ')) v.push_back(w);
    return v;
}

// A small model without reading a file.
void fillModel(const QByteArray& text, QList<std::pair<QByteArray, int>> gaps) {
    ResetMixGapState();
    MixGapWords = wordList(text);
    MixGapWordCount = int(MixGapWords.size()) - 1;
    GapCount = int(gaps.size());
    for (int i = 0; i < gaps.size(); ++i) {
        GapTexts[size_t(i + 1)] = gaps[i].first;
        GapPositions[size_t(i + 1)] = gaps[i].second;
    }
    GapInstruction = "Fill the gaps.";
}

bool shown(const char* name) {
    Form* f = Forms::find(name);
    return f && f->isLoaded() && f->Visible();
}

} // namespace

class MixGapFormsTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp_;

    frmExampPupStart* front() { return dynamic_cast<frmExampPupStart*>(Forms::find("frmExampPupStart")); }
    frmGapOutput* gapFill() { return dynamic_cast<frmGapOutput*>(Forms::find("frmGapOutput")); }

    frmExampPupStart* openFront() {
        Forms::unload("frmExampPupStart");
        QCoreApplication::processEvents();
        return dynamic_cast<frmExampPupStart*>(Forms::get("frmExampPupStart"));
    }
    frmExampPupStart* readFile(const char* name) {
        const int e = ReadActivityFile(ActivityKind::MixAndGap, dataPath(name), {false});
        if (e != 0) return nullptr;
        return openFront();
    }
    QList<int> offered(frmExampPupStart* f) {
        QList<int> out;
        for (int i = 0; i < mixgap::TileCount; ++i)
            if (f->tileOffered(i)) out << i;
        return out;
    }
    static void designSizeAndFullScreen() {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("design size") << false;
        QTest::newRow("full screen") << true;
    }
    // Whether the caret of a gap box, and the letter before it, lie in the
    // part of the box that the text's view shows, inside the form.
    struct CaretSeen {
        QString error;
        explicit operator bool() const { return error.isEmpty(); }
    };
    static CaretSeen caretShows(frmGapOutput* g, QLineEdit* e) {
        e->grab();
        QWidget* client = g->clientWidget();
        QRect shown(e->mapTo(client, QPoint(0, 0)), e->size());
        for (QWidget* w = e->parentWidget(); w && w != client; w = w->parentWidget())
            shown &= QRect(w->mapTo(client, QPoint(0, 0)), w->size());
        shown &= QRect(QPoint(0, 0), client->size());
        const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int pos = e->cursorPosition();
        const int letter = pos > 0 ? QFontMetrics(e->font()).horizontalAdvance(e->text().at(pos - 1)) : 0;
        const QPoint at = e->mapTo(client, QPoint(caret.left(), caret.center().y()));
        if (shown.contains(at) && shown.contains(at - QPoint(letter, 0))) return {};
        return CaretSeen{QStringLiteral("caret at %1,%2 (a letter %3 px before it) in the shown part "
                                        "%4,%5 %6x%7 of a box %8 px wide")
                             .arg(at.x())
                             .arg(at.y())
                             .arg(letter)
                             .arg(shown.x())
                             .arg(shown.y())
                             .arg(shown.width())
                             .arg(shown.height())
                             .arg(e->width())};
    }
    // Every word-list label inside the list's panel, a label cut to it
    // reaching as far inside its right edge as it starts inside its left;
    // the captions are the answers, whole.
    static bool wordListKeepsToItsPanel(frmGapOutput* g) {
        QStringList captions, answers;
        const double panelLeft = g->Shape1->Left(), panelRight = panelLeft + g->Shape1->Width();
        for (int i = 1; i <= g->gapCount(); ++i) {
            Label* l = g->pbLabel2(i);
            captions << QString::fromLatin1(l->Caption());
            answers << QString::fromLatin1(g->Prepared.gaps[i - 1].answer);
            const double right = l->Left() + l->Width();
            const bool inside = l->Visible() && l->Left() >= panelLeft && right <= panelRight;
            const bool filled = !l->Clipped() || right >= panelRight - (l->Left() - panelLeft) - 30;
            if (!inside || !filled) {
                qWarning("label %d from %g to %g (cut: %d) in a panel from %g to %g", i, l->Left(), right,
                         int(l->Clipped()), panelLeft, panelRight);
                return false;
            }
        }
        captions.sort();
        answers.sort();
        return captions == answers;
    }
    // Types the answers of the gaps (by gap order) into their boxes.
    void type(frmGapOutput* g, const QList<QByteArray>& answers) {
        for (int i = 0; i < answers.size() && i < g->gapCount(); ++i)
            g->pbText1(g->Prepared.gaps[i].word)->setText(answers[i]);
    }

private slots:
    void initTestCase() {
        // The binary form unpacks its recording into the player's temporary folder.
        TempFolder = QFile::encodeName(temp_.path());
        EditionCode = "vazovodid";
        loadTexts();
        RegisterMixGapForms();
        if (!Forms::hasType("frmSpecialFront"))
            Forms::registerType("frmSpecialFront", [] { return new UnitPageStub; });
    }
    void init() {
        EnabledActivityCodes.clear();
        DirectActivityCode.clear();
        OpenedFileName = "hill.QTX";
        FullScreen = 0;
        OwnBoxReplies::clear();
    }
    void cleanup() {
        qltest::unloadForms();
        DirectActivityCode.clear();
    }

    // The short text, in its text and its binary form: the same tiles, in
    // the grid's places, and the same text.
    void frontShowsTheShortText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("text") << QByteArray("hill.QTX");
        QTest::newRow("binary") << QByteArray("hill.qtx3");
    }
    void frontShowsTheShortText() {
        QFETCH(QByteArray, file);
        frmExampPupStart* f = readFile(file.constData());
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Visible());
        // 38 words, gaps and two Find it! pairs, no optional sections.
        QCOMPARE(offered(f), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
        QVERIFY(f->Command4->Visible());
        QVERIFY(f->Text1->Text().startsWith("The big house on the hill\r\nwas unhappy."));
        QVERIFY(f->Text1->Text().contains("many years.\r\n\r\n'Let's buy"));
        QVERIFY(!f->Text1->Text().contains("|vbCrLf|"));
        // 18 tiles: 3 x 6, the area 600 lower, the text 600 taller.
        const mixgap::MixGapGrid g = mixgap::ComputeMixGapGrid(18, 240, 3120, 11655, 7500);
        QCOMPARE(f->TextDesignHeight, 855L + 600);
        int k = 0;
        for (int i : offered(f)) {
            const fronts::TilePlace p = mixgap::PlaceMixGapTile(g, k++);
            QVERIFY2(qAbs(f->Image1(i)->Left() - p.picture.left) < 1 && qAbs(f->Image1(i)->Top() - p.picture.top) < 1,
                     qPrintable(QString("tile %1").arg(i)));
            QVERIFY(f->Label10(i)->Width() <= f->Label10Shape(i)->Width() + 1);
        }
        QVERIFY(!f->Label10(18)->Visible());
        QVERIFY(!f->Label101(22)->Visible());
        QCOMPARE(f->Label10(4)->Caption(), LabelText(229));
        QVERIFY(f->Caption().startsWith(UI(-95) + " - "));
        QCOMPARE(f->Label6->Caption(), " " + OpenedFileName + " ");
        QCOMPARE(f->Text2->Text(), LabelText(289));
        // The text's recording is on the player; the description stops short of it.
        QVERIFY(f->MediaPlayer1->Enabled());
        QVERIFY(f->MediaPlayer1->FileName().endsWith("hill.wav"));
        QVERIFY(f->Text2->Left() + f->Text2->Width() <= f->MediaPlayer1->Left());
    }

    // A broken file's huge word: the front's box holds the text as far as it
    // shows, not a copy of the whole word; the word itself stays whole for
    // the activities.
    void frontBoxHoldsWhatShowsOfAHugeWord() {
        const QByteArray huge(16'000'000, 'w');
        fillModel("One two.|vbCrLf| three four five six seven eight nine", {});
        MixGapWords.insert(MixGapWords.begin() + 3, huge);
        ++MixGapWordCount;
        frmExampPupStart* f = openFront();
        QVERIFY(f && shown("frmExampPupStart"));
        const QByteArray held = f->Text1->Text();
        QCOMPARE(held.size(), codepage::MostShownChars);
        QVERIFY(held.startsWith("One two.\r\nwww"));
        QCOMPARE(MixGapWords[3], huge);
    }

    void noRecordingLeavesThePlayerOff() {
        frmExampPupStart* f = readFile("hill_nolist.QTX");
        QVERIFY(f);
        QVERIFY(!f->MediaPlayer1->Enabled());
        QVERIFY(!f->MediaPlayer1->Visible());
        // The description runs over the player's place, up to the recorder.
        QVERIFY(f->Text2->Left() + f->Text2->Width() > f->MediaPlayer1->Left());
        QVERIFY(f->Text2->Left() + f->Text2->Width() <= f->Recorder->recbuttonimage(0)->Left());
    }

    void tooFewWordsClosesAtOnce() {
        fillModel("alone", {});
        QPointer<frmExampPupStart> f = openFront();
        QCoreApplication::processEvents();
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(shown("frmSpecialFront"));
        QVERIFY(OpenedFileName.isEmpty());
    }

    void sevenWordsHideWorksheets() {
        fillModel("one two three four five six seven", {{"two", 2}});
        frmExampPupStart* f = openFront();
        QVERIFY(f);
        QVERIFY(!f->Command4->Visible());
        QVERIFY(!f->tileOffered(0));
        QVERIFY(f->tileOffered(5));
        QVERIFY(f->tileOffered(4));
    }

    // A file that enables no activity of this page shows an empty tile area:
    // no cover, note, band or caption of any tile stays on it.
    void noEnabledActivityLeavesNoTilePart() {
        fillModel("one two three four five six seven eight nine ten", {{"two", 2}});
        EnabledActivityCodes = "_zzz_";
        frmExampPupStart* f = openFront();
        QVERIFY(f);
        QVERIFY(offered(f).isEmpty());
        for (int i = 0; i < mixgap::TileCount; ++i) {
            for (const Control* c : std::initializer_list<const Control*>{
                     f->Label100(i), f->Label101(i), f->Label102(i), f->Label10(i), f->Label10Shape(i)})
                QVERIFY2(!c->Visible(), QByteArray::number(i).constData());
        }
    }

    // Word games and the activities not built yet decline with the note.
    void unbuiltActivityIsNotAvailableYet() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        QVERIFY(!Forms::hasType("frmOneWord"));
        QVERIFY(!f->LaunchActivity(14));
        QVERIFY(f->Visible());
        QVERIFY(!f->tileOffered(14));
        QCOMPARE(f->tileNote(14), FrontPage::NotAvailableYetNote);
        QVERIFY(f->Label100(14)->Visible());
        // Holding the mouse on the note shows the picture.
        f->Label100(14)->MouseDown(1, 0, 10, 10);
        QVERIFY(f->Image1(14)->Visible());
        f->Label100(14)->MouseUp(1, 0, 10, 10);
        QVERIFY(!f->Image1(14)->Visible());
        // The caption no longer launches.
        f->Label10(14)->fireClick();
        QVERIFY(f->Visible());
    }

    void worksheetsWithoutTheirFormSayNotAvailableYet() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        OwnBoxReplies::queueButton(1);
        f->Command4->fireClick();
        QCOMPARE(OwnBoxReplies::last.prompt, FrontPage::NotAvailableYetNote);
        QVERIFY(f->Visible());
    }

    // Gap Fill whose gaps all fail: note 345 on the tile, the front stays.
    void gapFillWithoutValidGapsDeclines() {
        fillModel("one two three four five six seven eight nine ten", {{"eleven", 3}, {"...", 4}});
        frmExampPupStart* f = openFront();
        QVERIFY(f && f->tileOffered(4));
        QVERIFY(!f->LaunchActivity(4));
        QVERIFY(!gapFill());
        QVERIFY(f->Visible());
        QCOMPARE(f->tileNote(4), UI(345));
        QVERIFY(f->Label100(4)->Visible());
        f->Label101(4)->MouseDown(1, 0, 5, 5);
        QVERIFY(f->Image1(4)->Visible());
        f->Label101(4)->MouseUp(1, 0, 5, 5);
        QVERIFY(!f->Image1(4)->Visible());
        f->RelayoutForm();
        QVERIFY(f->Label100(4)->Visible());
    }

    void enlargeChangesOnlyTheTextHeight() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        const double top = f->Text1->Top(), width = f->Text1->Width();
        f->Command2->fireClick();
        QCOMPARE(f->Command2->Caption(), QByteArray("-"));
        QVERIFY(qAbs(f->Text1->Top() + f->Text1->Height() - (f->Command1->Top() - 180 * LayoutScale)) < 1);
        QCOMPARE(f->Text1LeftBar->Height(), f->Text1->Height());
        f->Command2->fireClick();
        QCOMPARE(f->Command2->Caption(), QByteArray("+"));
        QVERIFY(qAbs(f->Text1->Height() - f->TextDesignHeight * LayoutScale) < 1);
        QCOMPARE(f->Text1LeftBar->Height(), f->Text1->Height());
        QCOMPARE(f->Text1->Top(), top);
        QCOMPARE(f->Text1->Width(), width);
    }

    // The switch to full screen and back lays the page out while it stays
    // on screen: no control is hidden on the way, and each switch paints
    // the page once.
    void fullScreenSwitchHidesNothing() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        f->Show();
        QCoreApplication::processEvents();
        qltest::EventCounter hides(QEvent::Hide), paints(QEvent::Paint);
        for (Control* c : f->Controls())
            if (c->Visible() && c->widget()) c->widget()->installEventFilter(&hides);
        f->installEventFilter(&hides);
        f->clientWidget()->installEventFilter(&paints);
        for (int i = 0; i < 2; ++i) {
            paints.count = 0;
            f->FullScreenToggle();
            QCoreApplication::processEvents();
            QCOMPARE(paints.count, 1);
        }
        QCOMPARE(hides.count, 0);
    }

    void closingClearsTheModelAndShowsTheUnitPage() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        MixGapFindPairCount = 2;
        GapWordListShown = 1;
        f->Command1->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(!front() || !front()->isLoaded());
        QVERIFY(shown("frmSpecialFront"));
        QVERIFY(OpenedFileName.isEmpty());
        QCOMPARE(MixGapWordCount, 0);
        QCOMPARE(GapCount, 0);
        QVERIFY(GapTexts[1].isEmpty());
        QVERIFY(MixGapFindQuestions[1].isEmpty());
        QCOMPARE(MixGapFindPairCount, 2);
        // The next file starts from an empty model: no gaps of this one.
        fillModel("a b c d e f g h", {});
        frmExampPupStart* next = openFront();
        QVERIFY(next && !next->tileOffered(4));
    }

    void directLaunchOutcomes() {
        // A visible tile opens.
        fillModel("The cat sat on the mat today", {{"cat", 2}});
        DirectActivityCode = "_gap_";
        frmExampPupStart* f = openFront();
        QVERIFY(f);
        QVERIFY(shown("frmGapOutput"));
        QVERIFY(!f->Visible());
        QCOMPARE(gapFill()->Command3->Caption(), LabelText(268));
        // Its Return closes the front as well.
        gapFill()->Command3->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(!front() || !front()->isLoaded());
        QVERIFY(shown("frmSpecialFront"));
        cleanup();

        // A hidden tile closes the page.
        fillModel("The cat sat on the mat today", {{"cat", 2}});
        DirectActivityCode = "_com_";
        QPointer<frmExampPupStart> hidden = openFront();
        QCoreApplication::processEvents();
        QVERIFY(!hidden || !hidden->isLoaded());
        cleanup();

        // A code of no tile shows the page.
        fillModel("The cat sat on the mat today", {{"cat", 2}});
        DirectActivityCode = "_mat_";
        f = openFront();
        QVERIFY(f && f->Visible());
        cleanup();

        // A declining activity: the page never shows; the box gives the
        // tile's reason and the unit page comes back.
        fillModel("The cat sat on the mat today", {{"dog", 2}});
        DirectActivityCode = "_gap_";
        Forms::get("frmSpecialFront")->Hide();
        const int boxes = OwnBoxReplies::shownCount;
        QPointer<frmExampPupStart> declined = openFront();
        QCoreApplication::processEvents();
        QVERIFY(!declined || !declined->isLoaded());
        QVERIFY(!shown("frmGapOutput"));
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(345));
        QVERIFY(shown("frmSpecialFront"));
    }

    // Play to the end: typing, dragging, the marks and the three messages.
    void gapFillPlaysToTheEnd() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        QVERIFY(f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        QVERIFY(g && g->Visible());
        QVERIFY(!f->Visible());
        QCOMPARE(g->gapCount(), 9);
        QList<QByteArray> answers;
        for (const auto& gap : g->Prepared.gaps) answers << gap.answer;
        QCOMPARE(answers, (QList<QByteArray>{"big house", "hill", "was", "happy", "years", "Let's",
                                             "painted the front door", "red", "py"}));
        // The shared lists were rewritten to the validated gaps.
        QCOMPARE(GapTexts[12], QByteArray("red."));
        QCOMPARE(GapPositions[12], 30);
        QCOMPARE(GapTexts[13], QByteArray("hap|gapleft|py|gapright|"));
        QCOMPARE(GapTexts[3], QByteArray("hill"));
        QCOMPARE(GapTexts[4], QByteArray("was"));
        QVERIFY(GapTexts[15].isEmpty());
        // Every box as wide as the widest gap text; the word list shows them all.
        const double w = g->pbText1(g->Prepared.gaps[0].word)->Width();
        for (const auto& gap : g->Prepared.gaps) QCOMPARE(g->pbText1(gap.word)->Width(), w);
        QStringList list;
        for (int i = 1; i <= 9; ++i) {
            QVERIFY(g->pbLabel2(i)->Visible());
            list << QString::fromLatin1(g->pbLabel2(i)->Caption());
        }
        list.sort();
        QCOMPARE(list.size(), 9);

        // Nothing typed: zero.
        OwnBoxReplies::queueButton(1);
        gapfill::CheckResult r = g->Command2_Click();
        QCOMPARE(r.percent, 0);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(118) + " = 0%");

        // A dragged word goes into an empty box.
        Label* happy = nullptr;
        for (int i = 1; i <= 9; ++i)
            if (g->pbLabel2(i)->Caption() == "happy") happy = g->pbLabel2(i);
        QVERIFY(happy);
        const int happyWord = g->Prepared.gaps[3].word;
        g->DropWord(happyWord, happy);
        QCOMPARE(g->pbText1(happyWord)->Text(), QByteArray("happy"));
        type(g, {"Big house ", "hill", "wrong"});
        OwnBoxReplies::queueButton(1);
        r = g->Command2_Click();
        QCOMPARE(r.right, 3);
        QCOMPARE(r.wrong, 1);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(118) + " = 30%");
        // Right answers are printed, the wrong one hidden in its box.
        QVERIFY(!g->pbText1(g->Prepared.gaps[0].word)->Visible());
        const int wrongWord = g->Prepared.gaps[2].word;
        QVERIFY(g->pbText1(wrongWord)->Visible());
        QVERIFY(g->isRejected(wrongWord));
        // A box holding a hidden answer refuses a dropped word until "X" clears it.
        Label* was = nullptr;
        for (int i = 1; i <= 9; ++i)
            if (g->pbLabel2(i)->Caption() == "was") was = g->pbLabel2(i);
        g->DropWord(wrongWord, was);
        QCOMPARE(g->pbText1(wrongWord)->Text(), QByteArray("wrong"));
        {
            // The mouse over the box offers the "X".
            QWidget* bw = g->pbText1(wrongWord)->widget();
            QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), bw->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bw, &move);
        }
        QVERIFY(g->cmdDelete->Visible());
        QCOMPARE(g->DeleteTarget, wrongWord);
        g->cmdDelete->fireClick();
        QVERIFY(g->pbText1(wrongWord)->Text().isEmpty());
        QVERIFY(!g->isRejected(wrongWord));
        QVERIFY(!g->cmdDelete->Visible());
        g->DropWord(wrongWord, was);
        QCOMPARE(g->pbText1(wrongWord)->Text(), QByteArray("was"));

        // The rest, checked with Enter: finished, 9 right over 9 gaps + 1 wrong.
        for (int i = 4; i < 9; ++i) g->pbText1(g->Prepared.gaps[i].word)->setText(g->Prepared.gaps[i].answer);
        // Enter in a box checks once.
        OwnBoxReplies::queueButton(1);
        OwnBoxReplies::queueButton(1);
        const int boxesBefore = OwnBoxReplies::shownCount;
        QTest::keyClick(g->pbText1(g->Prepared.gaps[8].word)->widget(), Qt::Key_Return);
        QCOMPARE(OwnBoxReplies::shownCount, boxesBefore + 1);
        OwnBoxReplies::clear();
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(144) + "\r\r" + LabelText(176) + "90%");
        QCOMPARE(OwnBoxReplies::last.title, LabelText(140));
        for (const auto& gap : g->Prepared.gaps) QVERIFY(!g->pbText1(gap.word)->Visible());
        // The form stays open after the end.
        QVERIFY(g->Visible());

        // Return shows the front again.
        g->Command3->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(f->Visible());
    }

    // Enter with the focus on Check checks once: one score box, and a wrong
    // answer counted once.
    void enterOnTheCheckButtonChecksOnce() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        QVERIFY(f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        QVERIFY(g && g->Visible());
        QVERIFY(QTest::qWaitForWindowExposed(g));
        type(g, {"big house", "xx"});
        g->Command2->SetFocus();
        OwnBoxReplies::queueButton(1);
        OwnBoxReplies::queueButton(1);
        const int boxesBefore = OwnBoxReplies::shownCount;
        QTest::keyClick(g->Command2->widget(), Qt::Key_Return);
        QCOMPARE(OwnBoxReplies::shownCount, boxesBefore + 1);
        QCOMPARE(g->WrongAttempts, 1);
        // 1 right over 9 gaps and 1 wrong answer
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(118) + " = 10%");
    }

    void restartFindsTheSameGaps() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f && f->LaunchActivity(4));
        QList<QByteArray> before;
        for (const auto& gap : gapFill()->Prepared.gaps) before << gap.answer;
        gapFill()->Command4->fireClick();
        QCoreApplication::processEvents();
        frmGapOutput* again = gapFill();
        QVERIFY(again && again->isLoaded() && again->Visible());
        QList<QByteArray> after;
        for (const auto& gap : again->Prepared.gaps) after << gap.answer;
        QCOMPARE(after, before);
        QCOMPARE(again->WrongAttempts, 0);
    }

    void wordListOffGivesTheTextTheRoom() {
        frmExampPupStart* f = readFile("hill_nolist.QTX");
        QVERIFY(f && f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        QVERIFY(g);
        QVERIFY(!g->Shape1->Visible());
        for (int i = 1; i <= g->gapCount(); ++i) QVERIFY(!g->pbLabel2(i)->Visible());
        QVERIFY(qAbs(g->Picture1->Top() + g->Picture1->Height()
                     - (g->Shape2->Top() + g->Shape2->Height() - 240) * LayoutScale) < 2);
        QVERIFY(g->GapFontSize >= 6 && g->GapFontSize <= 24);
    }

    // A short text grows its font; a long word list shrinks it (20 steps at
    // most for the list), and the text then scrolls in what is left.
    void fontFitsTheTextAndTheList() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f && f->LaunchActivity(4));
        QVERIFY(gapFill()->GapFontSize > 16);
        QVERIFY(gapFill()->GapFontSize <= 24);
        cleanup();

        QByteArray text;
        QList<std::pair<QByteArray, int>> gaps;
        for (int i = 1; i <= 120; ++i) {
            const QByteArray w = "extraordinarily" + QByteArray::number(i);
            text += (i > 1 ? " " : "") + w;
            if (i % 2 == 0) gaps << std::make_pair(w, i);
        }
        fillModel(text, gaps);
        f = openFront();
        QVERIFY(f && f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        QCOMPARE(g->gapCount(), 60);
        QVERIFY(g->GapFontSize < 16);
        QVERIFY(g->GapFontSize >= 6);
        // Every label sits inside the list's panel.
        for (int i = 1; i <= 60; ++i) {
            QVERIFY(g->pbLabel2(i)->Top() >= g->Shape1->Top());
            QVERIFY(g->pbLabel2(i)->Top() + g->pbLabel2(i)->Height() <= g->Shape1->Top() + g->Shape1->Height());
        }
        // The text's view ends 240 above the list's panel.
        QVERIFY(qAbs(g->Picture1->Top() + g->Picture1->Height() + 240 - g->Shape1->Top()) < 2);
    }

    void fullScreenRedrawsTheText() {
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f && f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        const double boxWidth = g->pbText1(g->Prepared.gaps[0].word)->Width();
        g->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        // Boxes follow the scale with the font (a whole-pixel measure apart).
        QVERIFY(qAbs(g->pbText1(g->Prepared.gaps[0].word)->Width() - boxWidth * LayoutScale) < 15 * 6);
        QVERIFY(g->pbText1(g->Prepared.gaps[0].word)->Visible());
        g->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
    }

    // The widest box shows its longest answer whole, its frame and margins
    // besides, at design size and in full screen.
    void widestBoxShowsItsLongestAnswer_data() { designSizeAndFullScreen(); }
    void widestBoxShowsItsLongestAnswer() {
        QFETCH(bool, fullScreen);
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f && f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        if (fullScreen) g->FullScreenToggle();
        int word = 0;
        for (const auto& gap : g->Prepared.gaps)
            if (gap.text == g->LongestGapText) word = gap.word;
        QCOMPARE(g->LongestGapText, QByteArray("painted the front door"));
        QLineEdit* e = g->pbText1(word)->lineEdit();
        QVERIFY(e);
        g->pbText1(word)->setText(g->LongestGapText);
        // Seen whole, the text does not scroll: from its first letter to
        // past its last the caret moves by the text's full width.
        e->setCursorPosition(0);
        e->grab();
        const int first = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        e->setCursorPosition(int(e->text().size()));
        e->grab();
        const int past = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        const int textWidth = QFontMetrics(e->font()).horizontalAdvance(e->text());
        QVERIFY2(past - first >= textWidth - 1,
                 qPrintable(QStringLiteral("caret moved %1 px over a text %2 px wide in a box %3 px wide")
                                .arg(past - first)
                                .arg(textWidth)
                                .arg(e->width())));
        if (fullScreen) g->FullScreenToggle();
    }

    // Every gap box holds the whole line of its font inside its frame, so
    // that the tails of g, j, p and y show: the caret's line lies between
    // the frame's top and bottom edges, and the box's text stands on the
    // line of the text around it.
    void gapBoxesHoldTheWholeLine_data() { designSizeAndFullScreen(); }
    void gapBoxesHoldTheWholeLine() {
        QFETCH(bool, fullScreen);
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f && f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        if (fullScreen) g->FullScreenToggle();
        QCOMPARE(FullScreen, fullScreen ? 1 : 0);
        int checked = 0;
        for (const auto& gap : g->Prepared.gaps) {
            TextBox* box = g->pbText1(gap.word);
            if (!box->Visible()) continue;
            box->setText("happy");
            QLineEdit* e = box->lineEdit();
            QVERIFY(e);
            e->setCursorPosition(1);
            e->grab();
            const QRect caret = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            const int line = QFontMetrics(e->font()).height();
            QVERIFY2(caret.top() >= frame && caret.top() + line <= e->height() - frame,
                     qPrintable(QStringLiteral("gap %1: a line %2 px high at %3 in a box %4 px high, frame %5")
                                    .arg(gap.word)
                                    .arg(line)
                                    .arg(caret.top())
                                    .arg(e->height())
                                    .arg(frame)));
            ++checked;
        }
        QVERIFY(checked >= 3);
        if (fullScreen) g->FullScreenToggle();
    }

    // Typed into a gap, a word shows where it is typed: the caret and the
    // letter before it lie in the part of the box the text's view shows,
    // inside the form, with a normal text and with a gap word of 1100
    // letters (every box as wide as a line then, not as that word), typed
    // into a short gap and into the long one. The word list keeps to its
    // panel, the long word's label cut where it is drawn, its caption whole,
    // at every size the form takes: smaller, full screen and back.
    void typedGapShowsItsCaret_data() {
        QTest::addColumn<bool>("longWord");
        QTest::addColumn<bool>("intoLongGap");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("normal text, short gap") << false << false << false;
        QTest::newRow("normal text, short gap, full screen") << false << false << true;
        QTest::newRow("1100-letter gap word, short gap") << true << false << false;
        QTest::newRow("1100-letter gap word, long gap") << true << true << false;
        QTest::newRow("1100-letter gap word, long gap, full screen") << true << true << true;
    }
    void typedGapShowsItsCaret() {
        QFETCH(bool, longWord);
        QFETCH(bool, intoLongGap);
        QFETCH(bool, fullScreen);
        QByteArray huge;
        for (int i = 0; i < 1100; ++i) huge += char('a' + (i * 7) % 26);
        frmExampPupStart* f = nullptr;
        if (longWord) {
            fillModel("The big house on the hill was " + huge + " and nobody had lived there for years.",
                      {{"hill", 6}, {huge, 8}});
            f = openFront();
        } else {
            f = readFile("hill.QTX");
        }
        QVERIFY(f && f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        QVERIFY(g && g->Visible());
        if (fullScreen) g->FullScreenToggle();
        QCOMPARE(FullScreen, fullScreen ? 1 : 0);
        const QByteArray typed = intoLongGap ? huge : QByteArray("hill");
        int word = 0;
        for (const auto& gap : g->Prepared.gaps)
            if (gap.answer == typed) word = gap.word;
        QVERIFY(word > 0);
        TextBox* box = g->pbText1(word);
        QLineEdit* e = box->lineEdit();
        QVERIFY(e && box->Visible());
        box->SetFocus();
        QTest::keyClicks(e, QString::fromLatin1(typed));
        QCOMPARE(box->Text(), typed);
        QVERIFY2(caretShows(g, e), qPrintable(caretShows(g, e).error));
        QVERIFY(wordListKeepsToItsPanel(g));
        // Boxes and labels are laid out again when the form is, at another
        // scale, smaller and back.
        const double scale = LayoutScale, width = g->Width(), height = g->Height();
        g->Move(g->Left(), g->Top(), width * 0.8, height * 0.8);
        g->RelayoutForm();
        QVERIFY(LayoutScale < 0.9 * scale);
        QVERIFY(wordListKeepsToItsPanel(g));
        QVERIFY2(caretShows(g, e), qPrintable(caretShows(g, e).error));
        g->Move(g->Left(), g->Top(), width, height);
        g->RelayoutForm();
        QVERIFY(wordListKeepsToItsPanel(g));
        QVERIFY2(caretShows(g, e), qPrintable(caretShows(g, e).error));
        // Full screen and back, or back from it: the list keeps to its panel.
        g->FullScreenToggle();
        QVERIFY(wordListKeepsToItsPanel(g));
        g->FullScreenToggle();
        QCOMPARE(FullScreen, fullScreen ? 1 : 0);
        QVERIFY(wordListKeepsToItsPanel(g));
        if (fullScreen) g->FullScreenToggle();
    }

    // An instruction of several lines, or of one line too long for it, is
    // made smaller until its lines stand above the band of the text, down to
    // 7 points and cut after a whole line: at design size, at full screen
    // (fitted again there, from its design size) and back, it shows as many
    // lines as that room holds at 7 points, over no other control. One line
    // stays as it always was, a line break before or after it too.
    void gapFillInstructionStandsAboveTheText_data() {
        QTest::addColumn<int>("lines");
        const std::vector<qltest::InstructionRow> rows = qltest::InstructionRows();
        for (int r = 0; r < int(rows.size()); ++r) QTest::newRow(rows[size_t(r)].name.constData()) << r;
    }
    void gapFillInstructionStandsAboveTheText() {
        QFETCH(int, lines);
        const qltest::InstructionRow row = qltest::InstructionRows()[size_t(lines)];
        const QByteArray instruction =
            qltest::InstructionOf(row, {"WRITE", "THE", "MISSING", "WORD", "IN", "EACH GAP"});
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        GapInstruction = instruction;
        QVERIFY(f->LaunchActivity(4));
        frmGapOutput* g = gapFill();
        QVERIFY(g && g->Visible());
        Label* l = g->Label3;
        QCOMPARE(l->Caption(), instruction);
        qltest::InstructionSeenAtEverySize(g, l, row, 9.75, 240.0, [&] { return g->Shape2->Top() - l->Top(); });
    }

    // Registered last: the other tests see these forms as not built.
    void registeredActivitiesOpenOrDecline() {
        Forms::registerType("frmClicker", [] { return new StubActivity("frmClicker", true); });
        Forms::registerType("frmMaG1in3", [] { return new StubActivity("frmMaG1in3", false); });
        Forms::registerType("frmMagWS", [] { return new StubActivity("frmMagWS", false); });
        frmExampPupStart* f = readFile("hill.QTX");
        QVERIFY(f);
        // Next Word declines: note 348, the front stays.
        QVERIFY(!f->LaunchActivity(11));
        QVERIFY(f->Visible());
        QCOMPARE(f->tileNote(11), UI(348));
        // 1 in 3 shows itself; the front hides.
        QVERIFY(f->LaunchActivity(3));
        QVERIFY(shown("frmMaG1in3"));
        QVERIFY(!f->Visible());
        Forms::find("frmMaG1in3")->Unload(1);
        f->Show();
        // Worksheets open their form for the pupil.
        WorksheetAudience.clear();
        f->Command4->fireClick();
        QVERIFY(shown("frmMagWS"));
        QVERIFY(!f->Visible());
        QCOMPARE(WorksheetAudience, QByteArray("pupil"));
    }
};

QL_REGISTER_TEST(MixGapFormsTest)
#include "MixGapFormsTest.moc"
