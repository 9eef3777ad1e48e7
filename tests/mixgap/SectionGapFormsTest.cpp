#include "common/BuiltInTexts.h"
#include "common/DrawnText.h"
#include "common/LayoutCheck.h"
#include "common/LinesSeen.h"
#include "common/LinedBinary.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "common/TempDir.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/MixGapRules.h"
#include "mixgap/frmAltGapOutput.h"
#include "mixgap/frmExampPupStart.h"
#include "mixgap/frmGapOutput.h"
#include "mixgap/frmLongGapOutput.h"
#include "mixgap/frmMultiGapOutput.h"
#include "mixgap/frmPromptGapOutput.h"
#include "mixgap/frmRCompOutput.h"
#include "mixgap/TypedGapForm.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/TextMetrics.h"
#include "resources/Resources.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include "shell/TextFitting.h"
#include <QApplication>
#include <algorithm>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

class SectionUnitPageStub : public Form {
public:
    SectionUnitPageStub() : Form("frmSpecialFront") {}
};

void sectionTexts() {
    qltest::loadBuiltInTexts();
}

QByteArray sectionData(const char* name) { return QByteArray(QL_TEST_DATA_DIR) + "/" + name; }

constexpr int MultiTile = 18, WriteTile = 19, PromptTile = 20, LongTile = 21, CompTile = 22;

// The answer of each gap, from the fixture's sections in text order.
const QList<QByteArray> TownWriteAnswers = {"Saturday", "walked", "old", "town", "bread", "apples",
                                            "cake", "grandmother", "noisy", "Farmers", "vegetables", "children",
                                            "stalls", "baker", "smiled", "loaf"};

} // namespace

class SectionGapFormsTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp_;

    frmExampPupStart* openTown(const char* file = "town.qtx3") {
        Forms::unload("frmExampPupStart");
        QCoreApplication::processEvents();
        if (ReadActivityFile(ActivityKind::MixAndGap, sectionData(file), {false}) != 0) return nullptr;
        Forms::unload("frmExampPupStart");
        return dynamic_cast<frmExampPupStart*>(Forms::get("frmExampPupStart"));
    }
    template <class F> F* launch(int tile, const char* name) {
        frmExampPupStart* f = openTown();
        if (!f || !f->LaunchActivity(tile)) return nullptr;
        return dynamic_cast<F*>(Forms::find(name));
    }
    // A click in the text at a caret position, as the mouse leaves it.
    static void clickText(SectionGapForm* f, int caret) {
        f->Text1->setSelStart(caret);
        f->Text1->setSelLength(0);
        f->Text1->MouseUp(1, 0, 0, 0);
    }
    static void typeRow(TypedGapForm* f, int row, const QByteArray& text) { f->txtAnswer(row)->setText(text); }
    static void pressEnter(Form* f) {
        int key = 13;
        f->Form_KeyDown(key, 0);
    }

private slots:
    void initTestCase() {
        TempFolder = QFile::encodeName(temp_.path());
        EditionCode = "vazovodid";
        sectionTexts();
        RegisterMixGapForms();
        if (!Forms::hasType("frmSpecialFront"))
            Forms::registerType("frmSpecialFront", [] { return new SectionUnitPageStub; });
        basic::Random::seed(7);
        basic::Random::clockSeedHeld = true;
    }
    void init() {
        EnabledActivityCodes.clear();
        DirectActivityCode.clear();
        FullScreen = 0;
        OwnBoxReplies::clear();
    }
    void cleanup() {
        qltest::unloadForms();
    }

    // The fixture's five sections: what each exercise keeps of them.
    void everySectionPlaysFromItsTile_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("items");
        QTest::newRow("Multi Gaps: the answer not in the text goes") << MultiTile << QByteArray("frmMultiGapOutput") << 6;
        QTest::newRow("Write Gaps: missing and out-of-order items go") << WriteTile << QByteArray("frmAltGapOutput") << 16;
        QTest::newRow("Prompt Gaps") << PromptTile << QByteArray("frmPromptGapOutput") << 6;
        QTest::newRow("Long Gaps: thirty placed, the blank and the missing go") << LongTile
                                                                                << QByteArray("frmLongGapOutput") << 30;
        QTest::newRow("Comprehension: the one-answer question goes") << CompTile << QByteArray("frmRCompOutput") << 4;
    }
    void everySectionPlaysFromItsTile() {
        QFETCH(int, tile);
        QFETCH(QByteArray, form);
        QFETCH(int, items);
        frmExampPupStart* f = openTown();
        QVERIFY(f);
        QVERIFY(f->tileOffered(tile));
        QVERIFY(f->LaunchActivity(tile));
        Form* g = Forms::find(QString::fromLatin1(form));
        QVERIFY(g && g->Visible());
        QVERIFY(!f->Visible());
        int total = 0;
        if (auto* c = dynamic_cast<ChoiceGapForm*>(g)) total = c->ItemTotal;
        if (auto* t = dynamic_cast<TypedGapForm*>(g)) total = t->ItemTotal;
        if (auto* l = dynamic_cast<frmLongGapOutput*>(g)) total = l->ItemTotal;
        QCOMPARE(total, items);
        auto* s = dynamic_cast<SectionGapForm*>(g);
        QVERIFY(s->Text1->Locked());
        if (tile != CompTile) {
            QVERIFY(s->Text1->Text().contains(sectiongaps::Marker(items)));
            QVERIFY(!s->Text1->Text().contains(sectiongaps::Marker(items + 1)));
        } else {
            QVERIFY(!s->Text1->Text().contains('['));
        }
        // Return shows the front again.
        s->Command3->fireClick();
        QVERIFY(f->Visible());
    }

    void noPlaceableGapMarksTheTile_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("note");
        QTest::newRow("Multi Gaps") << MultiTile << 345;
        QTest::newRow("Write Gaps") << WriteTile << 345;
        QTest::newRow("Prompt Gaps") << PromptTile << 345;
        QTest::newRow("Long Gaps") << LongTile << 345;
        QTest::newRow("Comprehension") << CompTile << 346;
    }
    void noPlaceableGapMarksTheTile() {
        QFETCH(int, tile);
        QFETCH(int, note);
        ResetMixGapState();
        MixGapWords = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
        MixGapWordCount = 10;
        MultiGapCount = AltGapCount = PromptGapCount = LongGapCount = RCompCount = 1;
        MultiGapOptions[1][1] = "eleven";
        MultiGapOptions[2][1] = "twelve";
        AltGapAnswers[1][1] = "tw";
        PromptGapAnswers[1][1] = "ONE";
        LongGapAnswers[1] = "six seven eight nine ten eleven";
        RCompQuestions[1] = "Why?";
        RCompOptions[1][1] = "Because";
        frmExampPupStart* f = dynamic_cast<frmExampPupStart*>(Forms::get("frmExampPupStart"));
        QVERIFY(f);
        QVERIFY(f->tileOffered(tile));
        QVERIFY(!f->LaunchActivity(tile));
        QVERIFY(f->Visible());
        QCOMPARE(f->tileNote(tile), UI(note));
    }

    void multiGapsChoosingFillsTheGapAndScores() {
        auto* m = launch<frmMultiGapOutput>(MultiTile, "frmMultiGapOutput");
        QVERIFY(m);
        QCOMPARE(m->Label1->Caption(), QByteArray("01"));
        QCOMPARE(m->Text1->SelText(), QByteArray("01......"));
        // Four choices: two rows of two, question marks beside them.
        QVERIFY(m->answerback(4)->Visible());
        QCOMPARE(m->answerback(1)->Top(), m->answerback(2)->Top());
        QCOMPARE(m->answerback(1)->Height(), 810.0);
        for (int p = 1; p <= 4; ++p) QVERIFY(m->qpic(p)->Visible());
        sectiongaps::ChoiceItem& item = m->Items[0];
        const int right = int(item.shown.indexOf(item.options[0])) + 1;
        const int wrong = right == 1 ? 2 : 1;
        m->coverlabel(wrong)->fireClick();
        QVERIFY(m->crosspic(wrong)->Visible());
        QVERIFY(!m->qpic(wrong)->Visible());
        // A crossed choice ignores another click.
        m->coverlabel(wrong)->fireClick();
        QCOMPARE(m->Tally.clicks, 1);
        m->coverlabel(right)->fireClick();
        QVERIFY(m->tickpic(right)->Visible());
        QVERIFY(m->Text1->Text().contains("[01] Saturday"));
        QCOMPARE(m->Text1->SelText(), QByteArray("Saturday"));
        QCOMPARE(m->scorelabel->Caption(), LabelText(118) + ": 50%");
        QCOMPARE(m->Label5->Caption(), LabelText(360) + " : 0/1 = 0%");
        // The finished item shows no question marks; a click changes nothing.
        for (int p = 1; p <= 4; ++p) QVERIFY(!m->qpic(p)->Visible());
        m->coverlabel(wrong == 1 ? 3 : 1)->fireClick();
        QCOMPARE(m->Tally.clicks, 2);
        // Gap 2's marker moved with the fill: a click on it selects it.
        clickText(m, m->Marked.bracket(2) + 2);
        QCOMPARE(m->CurrentItem, 2);
        QCOMPARE(m->Label1->Caption(), QByteArray("02"));
        QCOMPARE(m->Text1->SelText(), QByteArray("02......"));
        // Play every item right; the last one shows "Finished!".
        for (int i = 2; i <= m->ItemTotal; ++i) {
            m->CurrentItem = i;
            m->ShowItemOptions();
            const sectiongaps::ChoiceItem& it = m->Items[i - 1];
            m->coverlabel(int(it.shown.indexOf(it.options[0])) + 1)->fireClick();
        }
        QVERIFY(m->Label4->Visible());
        QCOMPARE(m->Label5->Caption(), LabelText(360) + " : 5/6 = 83%");
        QCOMPARE(m->scorelabel->Caption(), LabelText(118) + ": 86%");
        // The arrows stay in range and reselect the gap.
        m->cmdNext->fireClick();
        QCOMPARE(m->CurrentItem, 6);
        QCOMPARE(m->Text1->SelText(), QByteArray("chocolate"));
    }

    void comprehensionShowsTheQuestionAndTwoOrThreeChoicesInOneColumn() {
        auto* c = launch<frmRCompOutput>(CompTile, "frmRCompOutput");
        QVERIFY(c);
        QCOMPARE(c->Label1->Caption(), LabelText(173) + "1");
        QVERIFY(c->questionlabel->Visible());
        QCOMPARE(c->questionlabel->Caption(), QByteArray("Where did Maria go on Saturday?"));
        QVERIFY(qAbs(c->cmdPrevious->Left() - (c->Label1->Left() + c->Label1->Width() + 120)) < 1);
        // The first arrow does nothing on question 1.
        c->cmdPrevious->fireClick();
        QCOMPARE(c->CurrentItem, 1);
        c->cmdNext->fireClick();
        c->cmdNext->fireClick();
        // "Farmers||Children|": two choices, one column, C and D hidden.
        QCOMPARE(c->Items[2].options.size(), 2);
        QVERIFY(c->answerback(2)->Visible());
        QVERIFY(!c->answerback(3)->Visible() && !c->Label3(3)->Visible() && !c->answerback(4)->Visible());
        QCOMPARE(c->answerback(1)->Left(), c->answerback(2)->Left());
        QCOMPARE(c->answerback(2)->Top() - c->answerback(1)->Top(), 900.0);
        // The long choice of the last question is in the scrolling box.
        c->cmdNext->fireClick();
        QCOMPARE(c->CurrentItem, 4);
        const int longPlace = int(c->Items[3].shown.indexOf(c->Items[3].options[1])) + 1;
        QVERIFY(c->answertext(longPlace)->Visible());
        QVERIFY(!c->answerlabel(longPlace)->Visible());
        QCOMPARE(c->answertext(longPlace)->FontSize(), 12.0);
        // A press on it answers as the box does: wrong, crossed.
        c->answertext(longPlace)->MouseDown(1, 0, 5, 5);
        QVERIFY(c->crosspic(longPlace)->Visible());
        QCOMPARE(c->answertext(longPlace)->ForeColor(), ChoiceGapForm::StateColour(sectiongaps::OptionState::Wrong));
        c->cmdNext->fireClick();
        QCOMPARE(c->CurrentItem, 4);
        // The text stays as written.
        QVERIFY(!c->Text1->Text().contains('['));
    }

    void writeGapsPagesKeepsTypingAndChecks() {
        auto* w = launch<frmAltGapOutput>(WriteTile, "frmAltGapOutput");
        QVERIFY(w);
        QVERIFY(w->VScroll1->Visible());
        QCOMPARE(w->VScroll1->Min(), 5);
        QCOMPARE(w->VScroll1->Max(), 16);
        QCOMPARE(w->VScroll1->LargeChange(), 5);
        QCOMPARE(w->Label1->Caption(), "1 - 5" + LabelText(174) + "16");
        QVERIFY(!w->cmdPrevious->Visible());
        // Typed into gap 3, paged away and back: still there.
        typeRow(w, 2, "olde");
        w->VScroll1->setValue(10);
        QCOMPARE(w->Label2(0)->Caption(), QByteArray("6"));
        QCOMPARE(w->Label1->Caption(), "6 - 10" + LabelText(174) + "16");
        QCOMPARE(w->txtAnswer(2)->Text(), QByteArray());
        w->VScroll1->setValue(5);
        QCOMPARE(w->txtAnswer(2)->Text(), QByteArray("olde"));
        // The marker of gap 9 brings it into row 4.
        clickText(w, w->Marked.bracket(9) + 1);
        QCOMPARE(w->CurrentItem, 9);
        QCOMPARE(w->PageOffset, 4);
        QCOMPARE(w->CurrentRow, 4);
        QCOMPARE(w->Label2(4)->Caption(), QByteArray("9"));
        // Gap 2 from there: row 0.
        clickText(w, w->Marked.bracket(2) + 3);
        QCOMPARE(w->PageOffset, 1);
        QCOMPARE(w->CurrentRow, 0);
        // Type gap 2 right, gap 3 wrong (typed before), gap 14 right on another page; Enter checks.
        typeRow(w, 0, "WALKED.");
        w->VScroll1->setValue(16);
        typeRow(w, 2, "baker");
        QCOMPARE(w->Label2(2)->Caption(), QByteArray("14"));
        pressEnter(w);
        QVERIFY(w->Text1->Text().contains("[02] walked"));
        QVERIFY(w->Text1->Text().contains("[14] baker"));
        QCOMPARE(w->Tally.clicks, 3);
        QCOMPARE(w->scorelabel->Caption(), LabelText(118) + ": 67%");
        QCOMPARE(w->Label5->Caption(), LabelText(360) + " : 2/3 = 67%");
        // The rows moved to gap 3, the wrong one with attempts left.
        QCOMPARE(w->CurrentItem, 3);
        QCOMPARE(w->txtAnswer(w->CurrentRow)->ForeColor(), QColor(221, 15, 15));
        QCOMPARE(w->Text1->SelText(), QByteArray("03......"));
        // Gap 2's row is locked with its result.
        w->SelectGapRow(2);
        QVERIFY(w->txtAnswer(w->CurrentRow)->Locked());
        QCOMPARE(w->Label3(w->CurrentRow)->Caption(), QByteArray("1/1 "));
        QCOMPARE(w->Text1->SelText(), QByteArray("walked"));
        // Checking again unchanged counts nothing new.
        pressEnter(w);
        QCOMPARE(w->Tally.clicks, 3);
    }

    void writeGapsPlaysToTheEndWithTheGivenAnswer() {
        auto* w = launch<frmAltGapOutput>(WriteTile, "frmAltGapOutput");
        QVERIFY(w);
        for (int g = 1; g <= 16; ++g) {
            w->SelectGapRow(g);
            typeRow(w, w->CurrentRow, g == 16 ? "x" : TownWriteAnswers[g - 1]);
        }
        const int boxes = OwnBoxReplies::shownCount;
        w->Check();
        QCOMPARE(OwnBoxReplies::shownCount, boxes);
        QCOMPARE(w->CurrentItem, 16);
        for (const char* wrong : {"y", "z"}) {
            typeRow(w, w->CurrentRow, wrong);
            w->cmdCheck->fireClick();
        }
        QVERIFY(w->AllFilled);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QVERIFY(w->Text1->Text().contains("[16] loaf"));
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(144) + "\r" + LabelText(118) + " = 83%");
        QCOMPARE(w->Label1->Caption(), LabelText(144));
        QCOMPARE(w->Label3(4)->Caption(), QByteArray("0/3 "));
        QCOMPARE(w->Label5->Caption(), LabelText(360) + " : 15/16 = 94%");
        // After the end Check has nothing to do.
        w->Check();
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
    }

    // A gap marker dragged from the text onto the second answer row while
    // the first has the keys: the row takes what fits under its 200
    // characters. One that takes nothing (full, or locked by a right
    // answer) changes nothing: not its text, not the current row and gap,
    // not the marker chosen in the text, not the keys. One that takes any
    // of it becomes the current row, its gap chosen, and has the keys; the
    // drag's source keeps the marker unless the row took all of it.
    void answerRowTakesWhatFitsOfADrop_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("room");      // under the row's 200 characters
        QTest::addColumn<bool>("locked");   // the row's gap answered right first
        QTest::addColumn<QByteArray>("answer");   // of the second gap, in the fixture's section
        struct Kind {
            const char* name;
            int tile;
            QByteArray answer;
        };
        const Kind forms[] = {{"frmAltGapOutput", WriteTile, TownWriteAnswers[1]}, {"frmPromptGapOutput", PromptTile, "bread"}};
        for (const Kind& k : forms) {
            const QByteArray name(k.name);
            QTest::addRow("%s: full row", k.name) << k.tile << name << 0 << false << k.answer;
            QTest::addRow("%s: room for part", k.name) << k.tile << name << 4 << false << k.answer;
            QTest::addRow("%s: room for all", k.name) << k.tile << name << 40 << false << k.answer;
            QTest::addRow("%s: locked row", k.name) << k.tile << name << 40 << true << k.answer;
        }
    }
    void answerRowTakesWhatFitsOfADrop() {
        QFETCH(int, tile);
        QFETCH(QByteArray, form);
        QFETCH(int, room);
        QFETCH(bool, locked);
        QFETCH(QByteArray, answer);
        auto* w = launch<TypedGapForm>(tile, form.constData());
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        TextBox* row = w->txtAnswer(1);
        const int most = row->MaxLength();
        QCOMPARE(most, 200);
        if (locked) {
            typeRow(w, 1, answer);
            pressEnter(w);
            QVERIFY(row->Locked());
        } else {
            QByteArray filler;
            while (filler.size() < most - room) filler += "the old town square ";
            typeRow(w, 1, filler.left(most - room));
        }
        w->SelectGapRow(1);
        typeRow(w, 0, "Sat");
        w->txtAnswer(0)->setSelStart(3);
        QCOMPARE(QApplication::focusWidget(), w->txtAnswer(0)->widget());
        QCOMPARE(w->CurrentRow, 0);

        const QByteArray before = row->Text();
        const int rowCaret = row->SelStart();
        const int textStart = w->Text1->SelStart(), textLength = w->Text1->SelLength();
        const QByteArray marker = w->Text1->Text().mid(w->Marked.bracket(3) - 1, 10);
        QVERIFY2(marker.startsWith("[03"), marker.constData());
        QLineEdit* line = row->lineEdit();
        const QPoint at(line->width() - 4, line->height() / 2);
        const int place = line->cursorPositionAt(at);
        QMimeData data;
        data.setText(QString::fromLatin1(marker));
        // (a move proposed, as a drag from a box that may lose the text does)
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(line, &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(line, &move);
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(line, &drop);
        QCoreApplication::processEvents();

        const int taken = locked ? 0 : std::min(room, int(marker.size()));
        const Qt::DropAction told = taken == 0 ? Qt::IgnoreAction : taken < marker.size() ? Qt::CopyAction : Qt::MoveAction;
        QCOMPARE(int(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction), int(told));
        QCOMPARE(row->Text(), QByteArray(before).insert(place, marker.left(taken)));
        QCOMPARE(w->txtAnswer(0)->Text(), QByteArray("Sat"));
        QCOMPARE(w->txtAnswer(0)->SelStart(), 3);
        if (taken > 0) {
            QCOMPARE(QApplication::focusWidget(), row->widget());
            QCOMPARE(w->CurrentRow, 1);
            QCOMPARE(w->CurrentItem, 2);
            QCOMPARE(row->SelStart(), place + taken);
            QCOMPARE(row->SelLength(), 0);
            QCOMPARE(w->Text1->SelStart(), w->Marked.selStart(2));
            QCOMPARE(w->Text1->SelLength(), w->Marked.selLength(2));
        } else {
            QCOMPARE(QApplication::focusWidget(), w->txtAnswer(0)->widget());
            QCOMPARE(w->CurrentRow, 0);
            QCOMPARE(w->CurrentItem, 1);
            QCOMPARE(row->SelStart(), rowCaret);
            QCOMPARE(row->SelLength(), 0);
            QCOMPARE(w->Text1->SelStart(), textStart);
            QCOMPARE(w->Text1->SelLength(), textLength);
        }
        // the next key goes to the row that has the focus
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
        if (taken > 0) QCOMPARE(row->Text().size(), std::min<qsizetype>(before.size() + taken + 1, most));
        else QCOMPARE(w->txtAnswer(0)->Text(), QByteArray("Satd"));
    }

    void tabPastTheLastRowPagesOn() {
        auto* w = launch<frmAltGapOutput>(WriteTile, "frmAltGapOutput");
        QVERIFY(w);
        w->SelectGapRow(5);
        w->Command1->GotFocus();
        QCOMPARE(w->PageOffset, 1);
        QCOMPARE(w->CurrentRow, 4);
        QCOMPARE(w->CurrentItem, 6);
        w->SelectGapRow(16);
        w->Command1->GotFocus();
        QCOMPARE(w->PageOffset, 11);
        QCOMPARE(w->CurrentItem, 16);
    }

    void promptGapsFitTheLongPromptBeforeTheBox() {
        auto* p = launch<frmPromptGapOutput>(PromptTile, "frmPromptGapOutput");
        QVERIFY(p);
        QVERIFY(p->VScroll1->Visible());
        QCOMPARE(p->VScroll1->LargeChange(), 1);
        QCOMPARE(p->promptlabel(0)->Caption(), QByteArray("(early part of the day)"));
        QVERIFY(p->txtAnswer(0)->Left() > p->promptlabel(0)->Left() + p->promptlabel(0)->Width());
        p->SelectGapRow(6);
        QCOMPARE(p->promptlabel(4)->Caption().left(10), QByteArray("(something"));
        QCOMPARE(p->promptlabel(4)->Width(), 5000.0);
        QVERIFY(p->promptlabel(4)->FontSize() < 14);
        QCOMPARE(p->txtAnswer(4)->Left(), p->Label3(4)->Left() + 5240);
        // A click on a prompt chooses its row.
        p->promptlabel(1)->fireClick();
        QCOMPARE(p->CurrentItem, 3);
        typeRow(p, 1, "Green!");
        p->Check();
        QCOMPARE(p->promptlabel(1)->ForeColor(), QColor(47, 130, 2));
        QVERIFY(p->Text1->Text().contains("[03] green"));
    }

    // The every-form walk's lined copy of the binary file: its sections'
    // texts hold 2, 6 and 20 lines, the file reads back as it was written,
    // and every exercise places each gap it places on the plain file, Gap
    // Fill (whose gap stands on a word a section's search text lands on)
    // too.
    void linedBinaryCopyReadsBackAndPlacesEveryGap() {
        QFile in(QString::fromLatin1(sectionData("town.qtx3")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray plain = in.readAll();
        const linedbinary::Lined l = linedbinary::linedMixGap(plain);
        QVERIFY(!l.bytes.isEmpty());
        QVERIFY(l.bytes != plain);
        QVERIFY(l.searchTexts > 0);
        QVERIFY(linedbinary::readMixGap(l.bytes));
        const QStringList lost = linedbinary::differences(l.written, SaveMixGapState());
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1String(", "))));
        // Fields of 2, 6 and 20 lines, in the sections too.
        QSet<int> counts;
        auto countLines = [&](const QByteArray& t) { counts << int(t.count('\n')) + 1; };
        for (int i = 1; i <= PromptGapCount; ++i) countLines(PromptGapPrompts[size_t(i)]);
        for (int i = 1; i <= RCompCount; ++i) countLines(RCompQuestions[size_t(i)]);
        for (int i = 1; i <= LongGapCount; ++i) countLines(LongGapAnswers[size_t(i)]);
        for (const int n : {2, 6, 20}) QVERIFY2(counts.contains(n), qPrintable(QString::number(n)));
        // A file of another kind, or no binary file, gives nothing.
        QVERIFY(linedbinary::linedMixGap("3\r\nMatch\r\n").bytes.isEmpty());

        const QString path = temp_.path() + QStringLiteral("/lined.qtx3");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(l.bytes);
        out.close();
        const int tiles[] = {MultiTile, WriteTile, PromptTile, LongTile, CompTile, GapFillTile};
        const int items[] = {6, 16, 6, 30, 4, 1};
        for (size_t k = 0; k < std::size(tiles); ++k) {
            Forms::unload("frmExampPupStart");
            QVERIFY(ReadActivityFile(ActivityKind::MixAndGap, QFile::encodeName(path), {false}) == 0);
            auto* f = dynamic_cast<frmExampPupStart*>(Forms::get("frmExampPupStart"));
            QVERIFY(f && f->LaunchActivity(tiles[k]));
            int total = 0;
            for (Form* g : Forms::loaded()) {
                if (auto* c = dynamic_cast<ChoiceGapForm*>(g)) total = c->ItemTotal;
                if (auto* t = dynamic_cast<TypedGapForm*>(g)) total = t->ItemTotal;
                if (auto* lg = dynamic_cast<frmLongGapOutput*>(g)) total = lg->ItemTotal;
                if (auto* gf = dynamic_cast<frmGapOutput*>(g)) total = gf->gapCount();
            }
            QCOMPARE(total, items[k]);
            qltest::unloadForms();
        }
    }

    // A row's text of several lines (prompts of Prompt Gaps, phrases of Long
    // Gaps) is drawn inside its row at design size, full screen and back:
    // no line over the instruction, the text or another row, none below 7
    // points, cut only after a whole line; full screen shows at least the
    // lines design size shows, and back at design size the same again.
    // The answers are judged as ever.
    void rowTextsOfSeveralLinesStandInTheirRows_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("lines");
        for (const int n : {2, 3, 6}) {
            QTest::addRow("Prompt Gaps, prompts of %d lines", n) << PromptTile << n;
            QTest::addRow("Long Gaps, phrases of %d lines", n) << LongTile << n;
        }
    }
    void rowTextsOfSeveralLinesStandInTheirRows() {
        QFETCH(int, tile);
        QFETCH(int, lines);
        static const char* const colours[] = {"red", "green", "blue", "black", "white", "brown"};
        QByteArray text;
        for (int i = 0; i < lines; ++i) text += (i ? "\n" : "") + QByteArray(colours[i]);
        frmExampPupStart* front = openTown();
        QVERIFY(front);
        const MixGapStateSnapshot kept = SaveMixGapState();
        for (int i = 1; i <= PromptGapCount; ++i) PromptGapPrompts[size_t(i)] = text;
        QVERIFY(front->LaunchActivity(tile));
        RestoreMixGapState(kept);
        auto* rows = dynamic_cast<PagedRowsForm*>(Forms::find(tile == PromptTile ? "frmPromptGapOutput" : "frmLongGapOutput"));
        QVERIFY(rows);
        auto* prompts = dynamic_cast<frmPromptGapOutput*>(rows);
        auto* longGaps = dynamic_cast<frmLongGapOutput*>(rows);
        if (longGaps) {
            for (sectiongaps::LongCandidate& c : longGaps->Candidates) c.text = text;
            longGaps->RelayoutForm();
        }
        rows->Show();
        QCoreApplication::processEvents();
        const int shownRows = std::min(sectiongaps::RowCount, rows->ItemTotal);
        QCOMPARE(shownRows, 5);

        // The lines each row draws whole; faults of what is drawn.
        auto look = [&](const QString& when, std::vector<int>& whole) {
            QWidget* client = rows->clientWidget();
            auto rectOf = [&](Control* c) { return QRect(c->widget()->mapTo(client, QPoint(0, 0)), c->widget()->size()); };
            QStringList faults;
            whole.clear();
            for (int r = 0; r < shownRows; ++r) {
                Label* l = rows->promptlabel(r);
                const QString where = QStringLiteral("row %1 %2").arg(r).arg(when);
                const QList<QByteArray> own = OwnLines(l->Caption());
                FontSpec least = l->fontSpec();
                least.size = LinesFloorPoints;
                const int leastHeight = textmetrics::lineHeightPx(textmetrics::font(least));
                // The runs of one baseline are one line.
                std::map<double, QString> byBaseline;
                for (const qltest::DrawnRun& run : qltest::DrawnRuns(l->widget()))
                    if (!run.text.trimmed().isEmpty()) byBaseline[run.baseline.y()] += run.text;
                const std::vector<qltest::DrawnLine> drawn = qltest::DrawnLines(l->widget());
                if (drawn.empty() || drawn.size() != byBaseline.size()) {
                    faults << where + QStringLiteral(": no lines drawn");
                    continue;
                }
                const QRect band = rectOf(rows->Label3(r));
                const QPoint at = l->widget()->mapTo(client, QPoint(0, 0));
                int k = 0;
                for (const auto& [baseline, shown] : byBaseline) {
                    const qltest::DrawnLine& d = drawn[size_t(k)];
                    const QRect line(at.x(), at.y() + int(d.top), l->widget()->width(), int(d.bottom - d.top));
                    if (d.top < -1 || d.bottom > l->widget()->height() + 1)
                        faults << where + QStringLiteral(": line %1 cut by its label").arg(k + 1);
                    if (line.top() < band.top() - 1 || line.bottom() > band.bottom() + 1)
                        faults << where + QStringLiteral(": line %1 (%2 to %3 px) outside its row (%4 to %5 px)")
                                              .arg(k + 1).arg(line.top()).arg(line.bottom()).arg(band.top()).arg(band.bottom());
                    for (Control* other : {static_cast<Control*>(rows->instructlabel), static_cast<Control*>(rows->Text1),
                                           static_cast<Control*>(rows->text1back)})
                        if (other->Visible() && rectOf(other).intersects(line))
                            faults << where + QStringLiteral(": line %1 over %2").arg(k + 1).arg(other->Name);
                    for (int o = 0; o < shownRows; ++o)
                        if (o != r && rectOf(rows->Label3(o)).intersects(line))
                            faults << where + QStringLiteral(": line %1 over row %2").arg(k + 1).arg(o);
                    if (d.lineHeight < leastHeight)
                        faults << where + QStringLiteral(": line %1 below 7 points").arg(k + 1);
                    if (k >= own.size() || shown != QString::fromLatin1(own[k]))
                        faults << where + QStringLiteral(": line %1 \"%2\" is not a whole line of the text").arg(k + 1).arg(shown);
                    ++k;
                }
                whole.push_back(k);
            }
            return faults;
        };
        std::vector<int> atLoad, full, back;
        QStringList faults = look(QStringLiteral("at design size"), atLoad);
        qltest::FullScreenOn(rows, QSize(1920, 1080));
        QVERIFY(LayoutScale > 1.5);
        faults << look(QStringLiteral("at full screen"), full);
        rows->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        faults << look(QStringLiteral("back at design size"), back);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (int r = 0; r < shownRows; ++r) {
            QVERIFY2(full[size_t(r)] >= atLoad[size_t(r)], qPrintable(QStringLiteral("row %1: %2 lines at full screen, %3 at design size")
                                                                      .arg(r).arg(full[size_t(r)]).arg(atLoad[size_t(r)])));
            QCOMPARE(back[size_t(r)], atLoad[size_t(r)]);
        }
        // Two lines stand whole in a row at design size.
        if (lines == 2) QCOMPARE(atLoad[0], 2);

        if (prompts) {
            // The first gap's answer is judged right.
            prompts->ChooseRow(0);
            typeRow(prompts, 0, prompts->Gaps[0].accepted.value(0));
            prompts->Check();
            QCOMPARE(prompts->txtAnswer(0)->ForeColor(), QColor(47, 130, 2));
            QVERIFY(prompts->Text1->Text().contains("[01] " + prompts->Gaps[0].accepted.value(0)));
            QCOMPARE(prompts->promptlabel(0)->Caption(), "(" + text + ")");
        }
    }

    // A Long Gaps phrase that ends (or begins) with a line break shows in its
    // row as the phrase without it: the same letters, as large, at the same
    // place, at design size, at full screen and back.
    void rowTextWithABreakAfterItShowsAsWithout_data() {
        QTest::addColumn<QByteArray>("phrase");
        QTest::newRow("LF after") << QByteArray("the red door\n");
        QTest::newRow("CR LF after") << QByteArray("the red door\r\n");
        QTest::newRow("CR after") << QByteArray("the red door\r");
        QTest::newRow("LF before") << QByteArray("\nthe red door");
    }
    void rowTextWithABreakAfterItShowsAsWithout() {
        QFETCH(QByteArray, phrase);
        // What row 0 draws of `text` at design size, full screen and back.
        auto drawn = [&](const QByteArray& text) {
            std::vector<std::vector<qltest::ShownLine>> out;
            frmExampPupStart* front = openTown();
            if (!front || !front->LaunchActivity(LongTile)) return out;
            auto* rows = dynamic_cast<frmLongGapOutput*>(Forms::find("frmLongGapOutput"));
            if (!rows) return out;
            for (sectiongaps::LongCandidate& c : rows->Candidates) c.text = text;
            rows->RelayoutForm();
            rows->Show();
            QCoreApplication::processEvents();
            out = qltest::ShownAtEverySize(rows, rows->promptlabel(0));
            // The label keeps the phrase as it was given.
            if (rows->promptlabel(0)->Caption() != text) out.clear();
            qltest::unloadForms();
            FullScreen = 0;
            return out;
        };
        qltest::ShownAsWithoutTheBreak(drawn("the red door"), drawn(phrase));
    }

    // A section's instruction of several lines, or of one line too long for
    // it, is made smaller until its lines stand between the text and what
    // follows it (the rows, or the item's number), down to 7 points and cut
    // after a whole line: at design size, at full screen (fitted again
    // there, from its design size) and back, it shows as many lines as that
    // room holds at 7 points, over no other control. One line stays as it
    // always was, a line break before or after it too.
    void instructionOfSeveralLinesStandsAboveTheRows_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("lines");
        const struct {
            const char* name;
            int tile;
        } forms[] = {{"Write Gaps", WriteTile}, {"Prompt Gaps", PromptTile}, {"Long Gaps", LongTile},
                     {"Multi Gaps", MultiTile}, {"Comprehension", CompTile}};
        const std::vector<qltest::InstructionRow> rows = qltest::InstructionRows();
        for (const auto& f : forms)
            for (int r = 0; r < int(rows.size()); ++r)
                QTest::addRow("%s, %s", f.name, rows[size_t(r)].name.constData()) << f.tile << r;
    }
    void instructionOfSeveralLinesStandsAboveTheRows() {
        QFETCH(int, tile);
        QFETCH(int, lines);
        const qltest::InstructionRow row = qltest::InstructionRows()[size_t(lines)];
        const QByteArray instruction =
            qltest::InstructionOf(row, {"WRITE THE", "WORD FOR", "EACH PROMPT", "IN", "THE", "TEXT"});
        frmExampPupStart* front = openTown();
        QVERIFY(front);
        for (QByteArray* t : {&MultiGapInstruction, &AltGapInstruction, &PromptGapInstruction, &LongGapInstruction,
                              &RCompInstruction})
            *t = instruction;
        QVERIFY(front->LaunchActivity(tile));
        SectionGapForm* f = nullptr;
        for (Form* g : Forms::loaded())
            if (auto* s = dynamic_cast<SectionGapForm*>(g)) f = s;
        QVERIFY(f);
        f->Show();
        QCoreApplication::processEvents();
        Label* l = f->instructlabel;
        QVERIFY(l->Visible());
        QCOMPARE(l->Caption(), instruction);
        // What stands below the instruction: the first row, or the item's number.
        Control* below = nullptr;
        if (auto* rows = dynamic_cast<PagedRowsForm*>(f)) below = rows->Label3(0);
        if (auto* choice = dynamic_cast<ChoiceGapForm*>(f)) below = choice->Label1;
        QVERIFY(below);
        QVERIFY(!(l->Top() < f->text1back->Top() + f->text1back->Height()));
        qltest::InstructionSeenAtEverySize(f, l, row, 8.25, 255.0, [&] { return below->Top() - l->Top(); });
    }

    // A long instruction of Comprehension, whose room above the item's
    // number holds one line at 7 points, shows that line whole at design
    // size and back, and every word at full screen.
    void comprehensionLongInstructionShowsTheLineItsRoomHolds_data() {
        QTest::addColumn<int>("chars");
        QTest::addColumn<bool>("capitals");
        for (const int chars : {143, 147, 151, 300}) QTest::addRow("%d capitals", chars) << chars << true;
        QTest::addRow("300 characters") << 300 << false;
    }
    void comprehensionLongInstructionShowsTheLineItsRoomHolds() {
        QFETCH(int, chars);
        QFETCH(bool, capitals);
        frmExampPupStart* front = openTown();
        QVERIFY(front);
        RCompInstruction = qltest::LongInstructionOf(chars, capitals);
        QVERIFY(front->LaunchActivity(CompTile));
        auto* f = dynamic_cast<frmRCompOutput*>(Forms::find("frmRCompOutput"));
        QVERIFY(f && f->isLoaded());
        f->Show();
        QCoreApplication::processEvents();
        Label* l = f->instructlabel;
        QCOMPARE(l->Caption(), RCompInstruction);
        qltest::LongInstructionLinesAtEverySize(f, l, 1, [&] { return f->Label1->Top() - l->Top(); });
    }

    // A prompt too long for its row at every size is cut to the row; it is
    // fitted again at every size of the form, so that a larger window and
    // back show it as it showed at load, not at the size it starts from.
    void promptThatFitsNowhereIsFittedAgainAtEverySize() {
        auto* p = launch<frmPromptGapOutput>(PromptTile, "frmPromptGapOutput");
        QVERIFY(p);
        QByteArray words;
        while (words.size() < 70000) words += "(a very long prompt) ";
        p->Gaps[0].prompt = words;
        p->RelayoutForm();
        Label* l = p->promptlabel(0);
        QCOMPARE(l->Caption(), words);
        QVERIFY(l->Clipped());
        const double size = l->FontSize(), width = l->Width(), height = l->Height();
        QVERIFY(size < 14);
        for (const double k : {1.5, 1.0}) {
            p->Move(0, 0, p->DesignWidth * k, p->DesignHeight * k);
            p->RelayoutForm();
            const QString at = QStringLiteral("at %1 times the design size").arg(k);
            QVERIFY2(l->FontSize() < 14 * LayoutScale, qPrintable(at));
            QVERIFY2(!(l->Width() > 5000 * LayoutScale + 1), qPrintable(at));
        }
        QCOMPARE(l->FontSize(), size);
        QCOMPARE(l->Width(), width);
        QCOMPARE(l->Height(), height);
    }

    // A Polish text: its own punctuation set and its capitals lower-cased,
    // shown and judged as the file's code page says, whatever the interface.
    void polishAnswersCompareInLowerCase_data() {
        QTest::addColumn<int>("interfaceCharset");
        QTest::newRow("Polish interface") << 238;
        QTest::newRow("English interface") << 0;
    }
    void polishAnswersCompareInLowerCase() {
        QFETCH(int, interfaceCharset);
        const int keep = ::FontCharset;
        ::FontCharset = interfaceCharset;
        frmExampPupStart* f = openTown("polski.qtx3");
        QCOMPARE(FileLabelBase, 600L);
        QVERIFY(f && f->LaunchActivity(WriteTile));
        auto* w = dynamic_cast<frmAltGapOutput*>(Forms::find("frmAltGapOutput"));
        QVERIFY(w);
        QCOMPARE(w->ItemTotal, 7);
        QVERIFY(w->Text1->Text().startsWith("Ala ma [01......], a kot"));
        w->SelectGapRow(3);
        typeRow(w, w->CurrentRow, "\xAF\xD3\xA3TEGO!");
        const QString typed = w->txtAnswer(w->CurrentRow)->lineEdit()->text();
        w->Check();
        const QString text = w->Text1->lineEdit() ? w->Text1->lineEdit()->text() : w->Text1->plainEdit()->toPlainText();
        ::FontCharset = keep;
        QCOMPARE(typed, QString::fromUtf8("ŻÓŁTEGO!"));
        QVERIFY(w->Text1->Text().contains("[03] \xBF\xF3\xB3tego sklepu"));
        QVERIFY(text.contains(QString::fromUtf8("[03] żółtego sklepu")));
        QCOMPARE(w->Tally.rightClicks, 1);
    }

    // One click judges once; letters run past Z; markers move by the label's length.
    void longGapsOneClickOneJudgementAndLettersPastZ() {
        auto* l = launch<frmLongGapOutput>(LongTile, "frmLongGapOutput");
        QVERIFY(l);
        QVERIFY(!l->cmdCheck->Visible() && !l->cmdAccents->Visible());
        QCOMPARE(l->Label2(0)->Caption(), QByteArray("A"));
        QCOMPARE(l->Label1->Caption(), "1 - 5" + LabelText(174) + "30");
        // A wrong row for gap 1, clicked with the mouse on its band.
        int wrongRow = 0;
        while (sectiongaps::AnswersMatch(l->Candidates[wrongRow].text, l->GapAnswers[0], "", LowerCaseText)) ++wrongRow;
        l->show();
        QTest::mouseClick(l->Label3(wrongRow)->widget(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(l->Tally.clicks, 1);
        QCOMPARE(l->txtAnswer(wrongRow)->Caption(), QByteArray("01"));
        QCOMPARE(l->promptlabel(wrongRow)->ForeColor(), QColor(221, 15, 15));
        // The last page: letters Z, AA .. AD.
        l->VScroll1->setValue(30);
        QCOMPARE(l->Label2(0)->Caption(), QByteArray("Z"));
        QCOMPARE(l->Label2(4)->Caption(), QByteArray("AD"));
        QCOMPARE(l->Label1->Caption(), "26 - 30" + LabelText(174) + "30");
        // Place candidate AB in its gap.
        const QByteArray ab = l->Candidates[27].text;
        const int gap = int(l->GapAnswers.indexOf(ab)) + 1;
        l->CurrentItem = gap;
        const int nextBracket = gap < 30 ? l->Marked.bracket(gap + 1) : 0;
        l->TryRow(2);
        QVERIFY(l->Text1->Text().contains("[" + sectiongaps::TwoDigits(gap) + "=AB] " + ab));
        QCOMPARE(l->Text1->SelText(), ab);
        if (gap < 30) {
            QCOMPARE(l->Marked.bracket(gap + 1), nextBracket + int(ab.size()) - 2);
            QCOMPARE(l->Text1->Text().mid(l->Marked.selStart(gap + 1), 8), sectiongaps::TwoDigits(gap + 1) + "......");
        }
        // A filled gap ignores every row.
        const int clicks = l->Tally.clicks;
        l->TryRow(0);
        QCOMPARE(l->Tally.clicks, clicks);
    }

    // The switch to full screen and back lays the text out anew; the current
    // gap stays selected and in view, not scrolled away with the top shown.
    void longGapsKeepTheCurrentGapInViewThroughFullScreen() {
        auto* l = launch<frmLongGapOutput>(LongTile, "frmLongGapOutput");
        QVERIFY(l);
        l->Show();
        QVERIFY(QTest::qWaitForWindowExposed(l));
        while (l->CurrentItem < l->ItemTotal) l->cmdNext->fireClick();
        QPlainTextEdit* e = l->Text1->plainEdit();
        QVERIFY(e);
        auto gapInView = [&] {
            const QTextCursor c = e->textCursor();
            QTextCursor start(c);
            start.setPosition(c.selectionStart());
            const QRect view = e->viewport()->rect();
            return view.contains(e->cursorRect(start).center()) && view.contains(e->cursorRect(c).center());
        };
        // The last gap lies below the first view of the text.
        QVERIFY(e->verticalScrollBar()->value() > 0);
        QVERIFY(gapInView());
        // A window half as large again, back to the design size, then the
        // full-screen switch there and back.
        for (int step = 0; step < 4; ++step) {
            if (step < 2) {
                const double k = step == 0 ? 1.5 : 1;
                l->Move(0, 0, l->DesignWidth * k, l->DesignHeight * k);
                l->RelayoutForm();
            } else {
                l->FullScreenToggle();
            }
            QCoreApplication::processEvents();
            QCOMPARE(l->Text1->SelStart(), l->Marked.selStart(l->ItemTotal));
            QCOMPARE(l->Text1->SelLength(), l->Marked.selLength(l->ItemTotal));
            QVERIFY2(gapInView(), qPrintable(QStringLiteral("step %1").arg(step)));
        }
        QCOMPARE(FullScreen, 0);
    }

private:
    // The town file in the binary form with every answer (Multi Gaps:
    // every option) of the tile's section given line breaks before, after
    // or round it, as a teacher's Enter leaves them; empty when the copy
    // does not read back with them.
    QByteArray townWithBreaks(int tile, const linedbinary::Breaks& b) {
        QFile in(QString::fromLatin1(sectionData("town.qtx3")));
        if (!in.open(QIODevice::ReadOnly) || !linedbinary::readMixGap(in.readAll())) return {};
        std::vector<QByteArray*> fields;
        if (tile == LongTile) {
            for (int i = 1; i <= LongGapCount; ++i) fields.push_back(&LongGapAnswers[size_t(i)]);
        } else {
            TextTable& t = tile == MultiTile ? MultiGapOptions : tile == WriteTile ? AltGapAnswers : PromptGapAnswers;
            const int count = tile == MultiTile ? MultiGapCount : tile == WriteTile ? AltGapCount : PromptGapCount;
            for (int i = 1; i <= count; ++i)
                for (int j = 1; j <= SectionOptions; ++j) fields.push_back(&t[size_t(j)][size_t(i)]);
        }
        int changed = 0;
        for (QByteArray* f : fields) {
            const QByteArray was = *f;
            *f = linedbinary::withBreaks(was, linedbinary::TextWidth, b);
            changed += *f != was;
        }
        const MixGapStateSnapshot written = SaveMixGapState();
        const QByteArray bytes = linedbinary::writtenMixGap(temp_.path(), "breaks.qtx");
        if (changed < 6 || bytes.isEmpty() || !linedbinary::readMixGap(bytes) ||
            !linedbinary::differences(written, SaveMixGapState()).isEmpty())
            return {};
        const QString path = temp_.path() + QStringLiteral("/breaks.qtx3");
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
        return QFile::encodeName(path);
    }

    // What a pupil sees of a section exercise and of playing it through.
    struct Played {
        int total = 0;
        QByteArray atLoad;            // the text with its markers
        QByteArray rowsLabel;         // "1 - 5 of 16"
        QList<QByteArray> rowTexts;   // prompts, candidates or options shown, sorted
        QList<QByteArray> answers;    // the answer given for each gap, in gap order
        int judgedRight = 0;
        QByteArray finished;          // the text with every gap answered
        QByteArray firstTime;
    };
    // Opens `path`, launches the tile and answers every gap: typed into its
    // box (the last answer it accepts, "Sat." for "Saturday"), or the row or option that shows the answer clicked. `answers`
    // (by gap) gives what is typed or looked for; empty, the exercise's own.
    bool playSection(int tile, const QByteArray& path, const QList<QByteArray>& answers, Played& out) {
        Forms::unload("frmExampPupStart");
        QCoreApplication::processEvents();
        if (ReadActivityFile(ActivityKind::MixAndGap, path, {false}) != 0) return false;
        auto* front = dynamic_cast<frmExampPupStart*>(Forms::get("frmExampPupStart"));
        if (!front || !front->LaunchActivity(tile)) return false;
        Form* form = nullptr;
        for (Form* g : Forms::loaded())
            if (dynamic_cast<SectionGapForm*>(g)) form = g;
        auto* section = dynamic_cast<SectionGapForm*>(form);
        if (!section) return false;
        out.atLoad = section->Text1->Text();
        auto answerOf = [&](int gap, const QByteArray& own) { return answers.isEmpty() ? own : answers.value(gap - 1); };
        if (auto* t = dynamic_cast<TypedGapForm*>(form)) {
            out.total = t->ItemTotal;
            out.rowsLabel = t->Label1->Caption();
            if (auto* p = dynamic_cast<frmPromptGapOutput*>(form))
                for (int r = 0; r < std::min(sectiongaps::RowCount, t->ItemTotal); ++r) out.rowTexts << p->promptlabel(r)->Caption();
            for (int g = 1; g <= t->ItemTotal; ++g) {
                out.answers << answerOf(g, t->Gaps[g - 1].accepted.value(t->Gaps[g - 1].accepted.size() - 1));
                t->SelectGapRow(g);
                typeRow(t, t->CurrentRow, out.answers.back());
            }
            t->Check();
            out.judgedRight = t->Tally.rightClicks;
            out.firstTime = t->Label5->Caption();
        } else if (auto* l = dynamic_cast<frmLongGapOutput*>(form)) {
            out.total = l->ItemTotal;
            out.rowsLabel = l->Label1->Caption();
            for (const sectiongaps::LongCandidate& c : l->Candidates) out.rowTexts << c.text;
            for (int g = 1; g <= l->ItemTotal; ++g) {
                out.answers << answerOf(g, l->GapAnswers[g - 1]);
                l->CurrentItem = g;
                int a = 0;
                while (a < l->Candidates.size() && (l->Candidates[a].placed || l->Candidates[a].text != out.answers.back())) ++a;
                if (a == l->Candidates.size()) continue;
                if (l->VScroll1->Visible()) l->VScroll1->setValue(qBound(5, a + 5, l->ItemTotal));
                l->TryRow(a - l->ListOffset);
            }
            out.judgedRight = l->Tally.rightClicks;
            out.firstTime = l->Label5->Caption();
        } else if (auto* m = dynamic_cast<ChoiceGapForm*>(form)) {
            out.total = m->ItemTotal;
            out.rowsLabel = m->Label1->Caption();
            for (int i = 1; i <= m->ItemTotal; ++i) {
                const sectiongaps::ChoiceItem& it = m->Items[i - 1];
                out.rowTexts << it.shown;
                out.answers << answerOf(i, it.options.value(0));
                m->CurrentItem = i;
                m->ShowItemOptions();
                const int place = int(it.shown.indexOf(out.answers.back())) + 1;
                if (place > 0) m->coverlabel(place)->fireClick();
            }
            out.judgedRight = m->Tally.rightClicks;
            out.firstTime = m->Label5->Caption();
        }
        std::sort(out.rowTexts.begin(), out.rowTexts.end());
        out.finished = section->Text1->Text();
        if (dynamic_cast<frmLongGapOutput*>(form)) {
            // A gap's tag names the row of the candidate, which the deal chose.
            QString t = QString::fromLatin1(out.finished);
            t.replace(QRegularExpression(QStringLiteral("\\[(\\d\\d)=[A-Z]+\\]")), QStringLiteral("[\\1]"));
            out.finished = t.toLatin1();
        }
        qltest::unloadForms();
        return true;
    }

private slots:
    // Line breaks before or after a section's answers (options) hold no line
    // of them: every item is kept, the text shows each gap on its line, and
    // the answer typed (or chosen) is judged right and written into the text
    // exactly as on the file without the breaks.
    void sectionAnswersWithBreaksRoundThemPlayAsWithout_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QByteArray>("br");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        const struct {
            const char* name;
            int tile;
        } forms[] = {{"Write Gaps", WriteTile}, {"Prompt Gaps", PromptTile}, {"Long Gaps", LongTile}, {"Multi Gaps", MultiTile}};
        const struct {
            const char* name;
            QByteArray br;
        } breaks[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
        for (const auto& f : forms)
            for (const auto& b : breaks) {
                QTest::addRow("%s, %s before", f.name, b.name) << f.tile << b.br << true << false;
                QTest::addRow("%s, %s after", f.name, b.name) << f.tile << b.br << false << true;
                QTest::addRow("%s, %s round", f.name, b.name) << f.tile << b.br << true << true;
            }
    }
    void sectionAnswersWithBreaksRoundThemPlayAsWithout() {
        QFETCH(int, tile);
        QFETCH(QByteArray, br);
        QFETCH(bool, before);
        QFETCH(bool, after);
        Played plain, broken;
        QVERIFY(playSection(tile, sectionData("town.qtx3"), {}, plain));
        // The plain file plays through: every gap placed and answered right.
        QVERIFY(plain.total > 5);
        QVERIFY(plain.atLoad.contains(sectiongaps::Marker(plain.total)));
        QCOMPARE(plain.judgedRight, plain.total);
        QVERIFY(!plain.finished.contains("......]"));
        const QByteArray path = townWithBreaks(tile, {before, after, br});
        QVERIFY(!path.isEmpty());
        QVERIFY(playSection(tile, path, plain.answers, broken));
        QCOMPARE(broken.total, plain.total);
        QCOMPARE(broken.rowsLabel, plain.rowsLabel);
        QCOMPARE(broken.atLoad, plain.atLoad);
        QCOMPARE(broken.rowTexts, plain.rowTexts);
        QCOMPARE(broken.judgedRight, plain.total);
        QCOMPARE(broken.finished, plain.finished);
        QCOMPARE(broken.firstTime, plain.firstTime);
    }

    // A Comprehension question with a line break before or after it shows
    // as the question without it: the same text, fitted to the same size.
    void comprehensionQuestionWithBreaksRoundItShowsAsWithout_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("LF after") << QByteArray() << QByteArray("\n");
        QTest::newRow("CR LF before") << QByteArray("\r\n") << QByteArray();
        QTest::newRow("CR round") << QByteArray("\r") << QByteArray("\r");
    }
    void comprehensionQuestionWithBreaksRoundItShowsAsWithout() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QList<std::pair<QByteArray, double>> shown;
        for (const bool withBreaks : {false, true}) {
            frmExampPupStart* f = openTown();
            QVERIFY(f);
            for (int i = 1; i <= RCompCount; ++i)
                if (withBreaks) RCompQuestions[size_t(i)] = before + RCompQuestions[size_t(i)] + after;
            QVERIFY(f->LaunchActivity(CompTile));
            auto* c = dynamic_cast<frmRCompOutput*>(Forms::find("frmRCompOutput"));
            QVERIFY(c);
            for (int i = 1; i <= c->ItemTotal; ++i) {
                c->CurrentItem = i;
                c->ShowItemOptions();
                shown << std::pair<QByteArray, double>(c->questionlabel->Caption(), c->questionlabel->FontSize());
            }
            qltest::unloadForms();
        }
        QCOMPARE(shown.size() % 2, 0);
        const qsizetype half = shown.size() / 2;
        QVERIFY(half > 0);
        QCOMPARE(shown.mid(half), shown.mid(0, half));
    }

    void longGapsPlayToTheEndShowsTheBoxOnce() {
        auto* l = launch<frmLongGapOutput>(LongTile, "frmLongGapOutput");
        QVERIFY(l);
        const int boxes = OwnBoxReplies::shownCount;
        for (int g = 1; g <= l->ItemTotal; ++g) {
            l->cmdNext->fireClick();
            l->CurrentItem = g;
            const int a = [&] {
                for (int i = 0; i < l->Candidates.size(); ++i)
                    if (!l->Candidates[i].placed && LowerCaseText(l->Candidates[i].text) == LowerCaseText(l->GapAnswers[g - 1]))
                        return i + 1;
                return 0;
            }();
            QVERIFY(a > 0);
            l->VScroll1->setValue(qBound(5, a + 4, 30));
            l->TryRow(a - l->ListOffset - 1);
        }
        QVERIFY(l->AllFilled);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(l->Label1->Caption(), LabelText(144));
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(144) + "\r" + LabelText(118) + " = 100%");
        QCOMPARE(l->Label5->Caption(), LabelText(360) + " : 30/30 = 100%");
    }
};

QL_REGISTER_TEST(SectionGapFormsTest)
#include "SectionGapFormsTest.moc"
