/*
 * Tests the unit index form against unit sets built by navtest::makeUnits. Each slot makes a set,
 * copies the set title into ProgramTitle and loads the index through Forms::get. It then checks
 * the scroll range, the row layout, numbers and captions, the hover colours, and what a click, the
 * wheel or the exit question does. init registers the shell forms, a stub unit page and the UI
 * strings the form reads; cleanup unloads every form and registers the shell forms again, so each
 * slot starts from a newly loaded index.
 */
#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "NavTestSupport.h"
#include "shell/UnitIndexForm.h"
#include <QTest>
#include <QApplication>
#include <QWheelEvent>

class UnitIndexFormTest : public QObject {
    Q_OBJECT
    frmSpecialUnitIndex* load() {
        // Forms::get loads the form by its registered name; the cast relies on the type registered
        // under this name being frmSpecialUnitIndex.
        Form* f = Forms::get(QStringLiteral("frmSpecialUnitIndex"));
        return static_cast<frmSpecialUnitIndex*>(f);
    }
private slots:
    void init() {
        RegisterShellForms();
        // The unit page is a stub, so a row click can be checked through Forms::find without
        // building the real page.
        navtest::registerStubFront(QStringLiteral("frmSpecialFront"));
        EditionCode = "vazovodid";
        LanguageBase = 10000;
        // The exit box reads its captions from UiText; these entries give it known words, which
        // exitQuestion compares.
        UiText[10202] = "Exit";
        UiText[10623] = "Yes";
        UiText[10343] = "No";
        qltest::placeWindow(300, 600);
    }
    void cleanup() {
        navtest::unloadAllForms();
        RegisterShellForms();
    }

    void sixUnitsScroll() {
        navtest::makeUnits("Set of six", {3, 3, 3, 3, 3, 3});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        QVERIFY(index && index->Visible());
        QVERIFY(index->VScroll1->Visible());
        // Five rows are shown, and the bar's value is the unit in the last row. With six units the
        // value runs from 5 (units 1 to 5 shown) to 6.
        QCOMPARE(index->VScroll1->Min(), 5);
        QCOMPARE(index->VScroll1->Max(), 6);
        QCOMPARE(index->CoverLabel(0)->Width(), 11655.0 - 360);
        // At value 6, row 0 shows unit 6 - 4 = 2 and row 4 shows unit 6.
        index->VScroll1->setValue(6);
        QCOMPARE(index->labExTitle(0)->Caption(), QByteArray("Unit title 2"));
        QCOMPARE(index->ButNumber(4)->Caption(), QByteArray("6"));
        // A click on row 0 opens unit 2 on the unit page and hides the index.
        index->CoverLabel(0)->fireClick();
        QCOMPARE(SelectedUnit, 2);
        QVERIFY(Forms::find(QStringLiteral("frmSpecialFront")));
        QVERIFY(!index->Visible());
        // The window caption becomes the set title with a fixed suffix added after " + ".
        QCOMPARE(index->Caption(), QByteArray("Set of six + Quillomat"));
    }

    void wheelScrollsUnits() {
        navtest::makeUnits("Set of eight", {1, 1, 1, 1, 1, 1, 1, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        QWidget* w = index->CoverLabel(4)->widget();
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        // One notch of -120 scrolls down by the desktop's wheel lines, capped at the five shown
        // rows and at the maximum of 8. With three lines this is 5 + 3 = 8.
        const int expected = std::min(5 + std::min(QApplication::wheelScrollLines(), 5), 8);
        QCOMPARE(index->VScroll1->Value(), expected);
        QCOMPARE(index->labExTitle(4)->Caption(), "Unit title " + QByteArray::number(expected));
        // the row under the pointer is hovered
        QCOMPARE(index->ExShape(4)->BorderColor(), RGB(139, 202, 233));
        // The neighbouring row keeps the plain grey border.
        QCOMPARE(index->ExShape(3)->BorderColor(), RGB(224, 224, 224));
        // a click there opens the unit it now shows
        index->CoverLabel(4)->fireClick();
        QCOMPARE(SelectedUnit, expected);
    }

    void threeUnitsShareTheList() {
        navtest::makeUnits("Three", {1, 1, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        // Three units fit in the five rows, so there is no bar, and rows 3 and 4 are hidden.
        QVERIFY(!index->VScroll1->Visible());
        QVERIFY(!index->CoverLabel(3)->Visible());
        QVERIFY(!index->ExShape(4)->Visible());
        QCOMPARE(index->ExShape(1)->Top(), 1440.0 + 1405);
        QCOMPARE(index->ExShape(1)->Height(), 1285.0);
        QCOMPARE(index->labExTitle(0)->FontSize(), 18.0);
        QCOMPARE(index->ButNumber(2)->FontSize(), 18.0);
        // Titles stand in the middle of their rows.
        Label* t = index->labExTitle(1);
        // A margin of 2 allows for rounding. The row starts at 120, is 11655 wide and its top is
        // at 1440 + 1405.
        QVERIFY(qAbs(t->Left() + t->Width() / 2 - (120 + 11655 / 2.0)) < 2);
        QVERIFY(qAbs(t->Top() + t->Height() / 2 - (1440 + 1405 + 1285 / 2.0)) < 2);
    }

    void essayNumbers() {
        navtest::makeUnits("Draftel essays", {1, 1, 1, 1, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        // Under this set title the number buttons carry two-part numbers. The fourth unit shows
        // "2.1" in 11 pt instead of the 18 pt used for plain numbers.
        QCOMPARE(index->ButNumber(3)->Caption(), QByteArray("2.1"));
        QCOMPARE(index->ButNumber(3)->FontSize(), 11.0);
    }

    void longTitleShrinks() {
        navtest::makeUnits(QByteArray(60, 'W'), {1, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        // A 60-letter title is too wide, so its font drops below 20.25 pt until the title plus a
        // 360 margin fits in Shape1.
        QVERIFY(index->labTitle->FontSize() < 20.25);
        QVERIFY(index->labTitle->Width() + 360 <= index->Shape1->Width());
    }

    void demonstrationPage() {
        navtest::makeUnits("Draftel French essays DEMO", {36});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        // "DEMO" in capitals in the set title turns on the demonstration layout.
        QVERIFY(index->DemonstrationPage);
        // In this layout row 0 has no cover label, so it takes no clicks. Row 1 is sized to Label1
        // plus 240, and the blue link sits at its right edge.
        QVERIFY(!index->CoverLabel(0)->Visible());
        QCOMPARE(index->ExShape(0)->Top(), 960.0);
        QCOMPARE(index->labExTitle(0)->FontSize(), 20.0);
        QVERIFY(index->ExShape(1)->Visible());
        QCOMPARE(index->ExShape(1)->Height(), index->Label1->Height() + 240);
        QCOMPARE(index->Label2->Caption(), QByteArray("Click here to access the exercises"));
        QCOMPARE(index->Label2->ForeColor(), RGB(0, 0, 255));
        QCOMPARE(index->Label2->Left() + index->Label2->Width(),
                 index->ExShape(1)->Left() + index->ExShape(1)->Width());
        // The link opens unit 1 and the index goes.
        index->Label2->MouseDown(1, 0, 10, 10);
        QCOMPARE(SelectedUnit, 1);
        QVERIFY(Forms::find(QStringLiteral("frmSpecialFront")));
        // A row click only hides the index, but this link unloads it.
        QVERIFY(!Forms::find(QStringLiteral("frmSpecialUnitIndex")));
    }

    void lowerCaseMarkerIsNoDemonstration() {
        navtest::makeUnits("Draftel essays demo", {36});
        ProgramTitle = UnitSetTitle;
        // The same set title with a lower-case "demo" leaves the demonstration layout off, so the
        // marker match is case-sensitive.
        QVERIFY(!load()->DemonstrationPage);
    }

    void exitQuestion() {
        navtest::makeUnits("Set", {1, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        // OwnBoxReplies::queue sets the answer the next message box returns, so the box answers
        // "No" without a user.
        OwnBoxReplies::queue("No");
        QVERIFY(!index->AskExit());
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Are you sure you want to exit?"));
        QCOMPARE(OwnBoxReplies::last.captions[0], QByteArray("Yes"));
        // The close box with "No" keeps the index.
        OwnBoxReplies::queue("No");
        // Closing the window asks the same question. With "No", Unload returns false and the form
        // stays loaded.
        QVERIFY(!index->Unload(0));
        QVERIFY(index->isLoaded());
    }

    void selectedRowAfterReturn() {
        navtest::makeUnits("Set", {1, 1, 1});
        ProgramTitle = UnitSetTitle;
        frmSpecialUnitIndex* index = load();
        index->CoverLabel(1)->fireClick();
        // Row 1 (unit 2) is chosen and the index is shown again, as it is on coming back from the
        // unit page.
        index->Show();
        // Moving over another row keeps the chosen unit marked.
        index->CoverLabel(0)->MouseMove(0, 0, 10, 10);
        // The chosen unit keeps the KeyColour fill and the lowlight border while the pointer is
        // over row 0. Row 0 takes the highlight border, and the other buttons stay white.
        QCOMPARE(index->ButShape(1)->FillColor(), index->KeyColour);
        QCOMPARE(index->ExShape(1)->BorderColor(), index->lowlight->BorderColor());
        QCOMPARE(index->ExShape(0)->BorderColor(), index->highlight->BorderColor());
        QCOMPARE(index->ButShape(2)->FillColor(), RGB(255, 255, 255));
    }
};
QL_REGISTER_TEST(UnitIndexFormTest)
#include "UnitIndexFormTest.moc"
