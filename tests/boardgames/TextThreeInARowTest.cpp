/*
 * Drives the text three-in-a-row form through its own controls and checks the game state, the
 * layout numbers and the moves between forms that result. Before each test, init starts fresh from
 * the words20.QDL fixture. After each test, cleanup unloads the game form and both front forms and
 * resets FullScreen, so no test inherits another's forms or window mode. openText writes the
 * shared ItemsInPlay and ThreeInARowSide globals and then opens the form, which reads them as it
 * loads. claim takes one cell for whoever is on turn with a right pair, and most tests use it to
 * build up a board.
 */
#include "BoardFormSupport.h"
#include "boardgames/frmText3inRow.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include <algorithm>

using namespace boardtest;
using threeinrow::Free;

class TextThreeInARowTest : public QObject {
    Q_OBJECT

    frmText3inRow* openText(int itemsInPlay, const char* side = "left") {
        // These globals are read while open creates the form, so they must be set before the call;
        // the side defaults to "left".
        ItemsInPlay = itemsInPlay;
        ThreeInARowSide = side;
        return open<frmText3inRow>("frmText3inRow");
    }
    // Claims cell i for the player on turn through the controls.
    static void claim(frmText3inRow* f, int i) {
        // The matching row is looked up before any click; a negative result means no row on the
        // list answers cell i.
        const int row = rightRowFor(f, i);
        QVERIFY(row >= 0);
        // Cell first and then row is an order that the move rules accept both when either order is
        // allowed and when the cell must come first.
        click(f->Label1(i));
        click(f->coverlabel(row));
        // A right pair gives the cell an owner, and Free marks a cell nobody has claimed.
        QCOMPARE(f->game().owner(i) != Free, true);
    }

private slots:
    // Runs once for the whole class: texts are loaded, the front forms registered, and a factory
    // added so Forms can create frmText3inRow by name.
    void initTestCase() {
        ensureTexts();
        registerFronts();
        Forms::registerType("frmText3inRow", [] { return new frmText3inRow; });
    }
    void init() {
        // KindCode 1001 leads back to frmTextFront, as the return test's data shows; tests that
        // change it rely on this reset.
        KindCode = 1001;
        freshStart("words20.QDL", 5);
        readFixture(ActivityKind::TextMatch, "words20.QDL");
    }
    void cleanup() {
        // Every form a test may have opened is unloaded, then queued events run so nothing from
        // this test is pending when the next begins.
        for (const char* n : {"frmText3inRow", "frmTextFront", "frmVGFront"}) Forms::unload(n);
        QCoreApplication::processEvents();
        FullScreen = 0;
    }

    // Each row gives an items-in-play count, the board size it yields, the cell box size and the
    // list row pitch in layout units; these match TextLayout's numbers in
    // ThreeInARowRulesTest::textGeometry.
    void boardAndListFromTheFixture_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("cells");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<double>("pitch");
        QTest::newRow("9") << 9 << 9 << 2405.0 << 2095.0 << 660.0;
        QTest::newRow("12") << 12 << 12 << 2245.0 << 1500.0 << 495.0;
        QTest::newRow("16") << 16 << 16 << 1789.0 << 1500.0 << 375.0;
    }
    void boardAndListFromTheFixture() {
        QFETCH(int, items);
        QFETCH(int, cells);
        QFETCH(double, cellWidth);
        QFETCH(double, cellHeight);
        QFETCH(double, pitch);
        auto* f = openText(items);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->BoardSize, cells);
        QCOMPARE(f->Label1Back(0)->Width(), cellWidth);
        QCOMPARE(f->Label1Back(0)->Height(), cellHeight);
        // At design size the first cell box sits at 120,480, and its letter label sits 240 higher
        // at 240.
        QCOMPARE(f->Label1Back(0)->Left(), 120.0);
        QCOMPARE(f->Label1Back(0)->Top(), 480.0);
        QCOMPARE(f->Label8(0)->Top(), 480.0 - 240);
        // The pitch is the step between list rows, and each row shape is 30 shorter, leaving a
        // gap: on the 16-cell board the step is 375 and each shape is 345 high.
        QCOMPARE(f->Shape1(1)->Top() - f->Shape1(0)->Top(), pitch);
        QCOMPARE(f->Shape1(0)->Height(), pitch - 30);
        // All 16 cell and row controls exist whatever the board size, and only the first cells are
        // shown: a 9-cell board hides indexes 9 to 15.
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(f->Label1Back(i)->Visible(), i < cells);
            QCOMPARE(f->Shape1(i)->Visible(), i < cells);
        }
        // The cells show the dealt prompts; the list is their answers in another order.
        QStringList rows, answers;
        for (int i = 0; i < cells; ++i) {
            QCOMPARE(f->Label1(i)->Caption(), f->PromptTexts[size_t(i)]);
            rows << QString::fromLatin1(f->Label2(i)->Caption());
            answers << QString::fromLatin1(f->AnswerTexts[size_t(i)]);
        }
        // Sorting both lists compares them as multisets, so the check holds under any shuffle, and
        // duplicate answers must appear the same number of times.
        rows.sort();
        answers.sort();
        QCOMPARE(rows, answers);
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        // The turn display shows the player to move.
        const int p = f->CurrentPlayer();
        QCOMPARE(f->Label3(p)->BackColor(), kit::White);
        QCOMPARE(f->Label3(p)->ForeColor(), kit::PlayerColour(p));
        QCOMPARE(f->Label3(1 - p)->BackColor(), kit::PanelColour);
        // The turn labels span exactly the width of the list: label 0 starts at the first row
        // shape's left edge and label 2 ends at its right edge.
        QCOMPARE(f->Label3(0)->Left(), f->Shape1(0)->Left());
        QCOMPARE(f->Label3(2)->Left() + f->Label3(2)->Width(), f->Shape1(0)->Left() + f->Shape1(0)->Width());
        QCOMPARE(f->Caption(), LabelText(104) + " - " + ProgramTitle + " - words20.QDL");
        QCOMPARE(f->Command4->Caption(), LabelText(105));
        // Fonts start from 30 - board size on the list.
        for (int j = 0; j < cells; ++j) QVERIFY(f->Label2(j)->FontSize() <= 30 - cells);
    }

    // A cell and a row in either order; the turn passes after each judged pair.
    void movesThroughTheControls() {
        auto* f = openText(16);
        QVERIFY(f);
        const int first = f->CurrentPlayer();
        // Row first, then the cell.
        const int row = rightRowFor(f, 3);
        // Row first: the row becomes the selected answer and takes the colour of the player on
        // turn while no cell is chosen yet.
        click(f->coverlabel(row));
        QCOMPARE(f->SelectedAnswer(), row);
        QCOMPARE(f->Label2(row)->ForeColor(), kit::PlayerColour(first));
        click(f->Label1(3));
        QCOMPARE(f->game().owner(3), first);
        QCOMPARE(f->CurrentPlayer(), 1 - first);
        QCOMPARE(f->LastPairResult(), QByteArray("correct"));
        // After the right pair the used row is disabled, emptied and hidden along with its shape
        // and Label7.
        QVERIFY(!f->Label2(row)->Enabled() && !f->Shape1(row)->Visible() && !f->Label7(row)->Visible());
        QCOMPARE(f->Label2(row)->Caption(), QByteArray());
        QCOMPARE(f->Label1Back(3)->BackColor(), kit::PlayerColour(first));
        // Player 0 marks with X and player 1 with O, in white at 48 points on a box filled with
        // the owner's colour; the cell's letter is hidden.
        QCOMPARE(f->Label1(3)->Caption(), first == 0 ? QByteArray("X") : QByteArray("O"));
        QCOMPARE(f->Label1(3)->ForeColor(), kit::White);
        QCOMPARE(f->Label1(3)->FontSize(), 48.0);
        QVERIFY(!f->Label8(3)->Visible());
        // The tag holds the owner's number as text; the relayout test reads it back and expects
        // "-1" for a cell nobody owns.
        QCOMPARE(f->CellOwnTag(3), QByteArray::number(first));
        // The mark sits in the middle of its cell.
        QVERIFY(qAbs(centreX(f->Label1(3)) - centreX(f->Label1Back(3))) <= 1);
        QVERIFY(qAbs(centreY(f->Label1(3)) - centreY(f->Label1Back(3))) <= 1);

        // A claimed cell, its box and a used row ignore clicks.
        click(f->Label1(3));
        // Neither the claimed cell's text nor its back box starts a selection.
        click(f->Label1Back(3));
        QCOMPARE(f->SelectedCell(), threeinrow::NoSelection);
        click(f->Label1(5));
        // The used row is ignored, so cell 5 stays selected and the turn does not pass.
        click(f->coverlabel(row));
        QCOMPARE(f->SelectedCell(), 5);
        QCOMPARE(f->CurrentPlayer(), 1 - first);

        // Another cell moves the selection; a wrong pair passes the turn and
        // changes nothing else.
        click(f->Label1(6));
        // Selecting cell 6 greys cell 5 and colours cell 6 for the player on turn, who is 1 -
        // first because the right pair passed the turn.
        QCOMPARE(f->Label1(5)->ForeColor(), kit::Grey);
        QCOMPARE(f->Label1(6)->ForeColor(), kit::PlayerColour(1 - first));
        const int wrong = wrongRowFor(f, 6);
        // A wrong pair passes the turn back to first, leaves cell 6 free, greys both controls and
        // keeps the row enabled for a later try.
        click(f->Label2(wrong));
        QCOMPARE(f->game().owner(6), Free);
        QCOMPARE(f->CurrentPlayer(), first);
        QCOMPARE(f->LastPairResult(), QByteArray("wrong"));
        QCOMPARE(f->Label1(6)->ForeColor(), kit::Grey);
        QCOMPARE(f->Label2(wrong)->ForeColor(), kit::Grey);
        QVERIFY(f->Label2(wrong)->Enabled());
    }

    // With the side flipped the cells show the answers; "maison" twice and
    // either house or home row matches either cell.
    void equalAnswersAreInterchangeable() {
        // Deal until both "maison" pairs are on the board.
        frmText3inRow* f = nullptr;
        // Each seed reseeds the shared random source and reopens the form, until a deal places
        // both "maison" answers on cells; if no seed up to 199 does, f ends null and QVERIFY
        // fails.
        for (int seed = 1; seed < 200; ++seed) {
            basic::Random::seed(seed);
            f = openText(16, "right");
            int n = 0;
            for (int i = 0; i < 16; ++i) n += f->Label1(i)->Caption() == "maison";
            if (n == 2) break;
            f = nullptr;
        }
        QVERIFY(f);
        // Exactly two cell indexes are collected, because the loop above stops only when the count
        // is two.
        int cells[2], k = 0, rows[2], m = 0;
        for (int i = 0; i < 16; ++i)
            if (f->Label1(i)->Caption() == "maison") cells[k++] = i;
        for (int j = 0; j < 16; ++j)
            if (f->Label2(j)->Caption() == "house" || f->Label2(j)->Caption() == "home") rows[m++] = j;
        QCOMPARE(m, 2);
        // Each row with each cell, crossed.
        click(f->Label1(cells[0]));
        // Each cell is paired with the other's row position in the list, so both claims succeeding
        // shows that a row whose answer equals the cell's counts as right.
        click(f->coverlabel(rows[1]));
        click(f->Label1(cells[1]));
        click(f->coverlabel(rows[0]));
        QVERIFY(f->game().owner(cells[0]) != Free && f->game().owner(cells[1]) != Free);
    }

    void flipExchangesSidesAndRestarts() {
        auto* f = openText(12);
        QVERIFY(f);
        claim(f, 0);
        // Command4 flips the side: ThreeInARowSide becomes "right" and a restarted game has no
        // claims, a score of 0, shuffled answers on the cells and prompts on the list.
        click(f->Command4);
        QCOMPARE(ThreeInARowSide, QByteArray("right"));
        // The form is fetched by name instead of reusing f, so the checks hold whether the flip
        // reloads the same object or a new one.
        auto* g = dynamic_cast<frmText3inRow*>(Forms::find("frmText3inRow"));
        QVERIFY(g && g->isLoaded() && g->Visible());
        QCOMPARE(g->game().claimedCells(), 0);
        QCOMPARE(g->Label5(0)->Caption(), QByteArray("0"));
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(g->Label1(i)->Caption(), g->ShuffledAnswers[size_t(i)]);
            QCOMPARE(g->Label2(i)->Caption(), g->PromptTexts[size_t(i)]);
        }
        click(g->Command4);
        // A second flip restores the left side.
        QCOMPARE(ThreeInARowSide, QByteArray("left"));
    }

    void linesScoreAfterRightPairs() {
        auto* f = openText(9);
        QVERIFY(f);
        const int first = f->CurrentPlayer();
        // first takes A B C, the other D E.
        for (auto [mine, theirs] : {std::pair{0, 3}, {1, 4}}) {
            claim(f, mine);
            claim(f, theirs);
        }
        // Cells 0, 1 and 2 form the top row of the 3x3 board, so this claim scores the first line.
        claim(f, 2);
        QCOMPARE(f->LineScore(first), 1);
        QCOMPARE(f->Label5(first)->Caption(), QByteArray("1"));
        QCOMPARE(f->Label5(1 - first)->Caption(), QByteArray("0"));
        // A full board: nothing more happens, no box is shown.
        const int shown = OwnBoxReplies::shownCount;
        for (int i = 5; i < 9; ++i) claim(f, i);
        QCOMPARE(f->game().claimedCells(), 9);
        QCOMPARE(OwnBoxReplies::shownCount, shown);
    }

    void hidingTheListKeepsUsedRowsHidden() {
        auto* f = openText(9);
        QVERIFY(f);
        // The used row is recorded before claim, because claiming empties and hides that row.
        const int used = rightRowFor(f, 0);
        claim(f, 0);
        click(f->Label1(1));
        // Cell 1 is selected before the list is hidden, so the hidden-list click below has a
        // pending cell to pair with.
        click(f->HideStuffImage);
        QVERIFY(f->ShowStuffImage->Visible() && !f->HideStuffImage->Visible());
        for (int j = 0; j < 9; ++j) QVERIFY(!f->Label2(j)->Visible() && !f->Shape1(j)->Visible());
        const int row = rightRowFor(f, 1);
        // A click on a hidden row's cover does nothing, even for the right row.
        click(f->coverlabel(row));
        QCOMPARE(f->game().owner(1), Free);
        QCOMPARE(f->SelectedCell(), 1);   // the cell stays selected
        click(f->ShowStuffImage);
        // Showing the list brings back every row except the one already used.
        for (int j = 0; j < 9; ++j) QCOMPARE(f->Label2(j)->Visible(), j != used);
        QVERIFY(!f->Shape1(used)->Visible() && !f->Label7(used)->Visible());
        click(f->coverlabel(used));
        // The used row's cover accepts no selection; the right row then completes the pair for
        // cell 1, which is still selected.
        QCOMPARE(f->SelectedAnswer(), threeinrow::NoSelection);
        click(f->coverlabel(row));
        QVERIFY(f->game().owner(1) != Free);
    }

    void relayoutKeepsOwnersMarksAndHiddenRows() {
        auto* f = openText(16);
        QVERIFY(f);
        f->Show();
        const int usedA = rightRowFor(f, 0);
        claim(f, 0);
        const int usedB = rightRowFor(f, 9);
        claim(f, 9);
        // ResizePic toggles FullScreen between 0 and 1.
        click(f->ResizePic);
        QCOMPARE(FullScreen, 1);
        // A larger window than the test screen, laid out again.
        f->Move(0, 0, 18000, 13071);
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.3);
        for (int i : {0, 9}) {
            QCOMPARE(f->CellOwnTag(i), QByteArray::number(f->game().owner(i)));
            // The tolerance of 2 allows for rounding at the larger scale, where design size allows
            // 1.
            QVERIFY(qAbs(centreX(f->Label1(i)) - centreX(f->Label1Back(i))) <= 2);
            QVERIFY(qAbs(centreY(f->Label1(i)) - centreY(f->Label1Back(i))) <= 2);
            QVERIFY(f->Label1(i)->Visible());
            QCOMPARE(f->Label1Back(i)->BackColor(), kit::PlayerColour(f->game().owner(i)));
            QVERIFY(f->Label1(i)->Height() <= f->Label1Back(i)->Height());
        }
        QCOMPARE(f->CellOwnTag(1), QByteArray("-1"));
        for (int j : {usedA, usedB}) QVERIFY(!f->Shape1(j)->Visible() && !f->Label2(j)->Visible());
        // Letter 0 stays hidden because cell 0 is claimed, while free cell 1 keeps its letter.
        QVERIFY(!f->Label8(0)->Visible() && f->Label8(1)->Visible());
        // Back at design size.
        click(f->ResizePic);
        QCOMPARE(FullScreen, 0);
        QCOMPARE(LayoutScale, 1.0);
        // On the 4-column 16-cell board, cell 9 is in column 1, so its left edge is 120 + 1789 +
        // 60 = 1969, the same as before full screen.
        QCOMPARE(f->Label1Back(9)->Left(), 120.0 + 1 * (1789 + 60));
        QVERIFY(qAbs(centreX(f->Label1(9)) - centreX(f->Label1Back(9))) <= 1);
    }

    // A cell's text of several lines is made smaller into the part of its
    // box that the cell's letter leaves free, at design size, at full screen
    // and back: no line runs under the letter or out of the box.
    void aCellOfSeveralLinesKeepsBelowItsLetter_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("lines");
        for (int items : {9, 12, 16})
            for (int lines : {2, 6, 20})
                QTest::addRow("%d cells, %d lines", items, lines) << items << lines;
    }
    void aCellOfSeveralLinesKeepsBelowItsLetter() {
        QFETCH(int, items);
        QFETCH(int, lines);
        // Every prompt becomes a text of the given number of lines, "word i.1" to "word i.lines",
        // joined by LF before the form opens, so the deal uses them.
        for (size_t i = 0; i < PromptItems.size(); ++i) {
            QByteArrayList parts;
            for (int k = 1; k <= lines; ++k) parts << "word " + QByteArray::number(i) + "." + QByteArray::number(k);
            PromptItems.set(i, parts.join('\n'));
        }
        auto* f = openText(items);
        QVERIFY(f && f->isLoaded());
        f->Show();
        // Each step checks every cell and then clicks ResizePic except after the last step, giving
        // design size, full screen and design size again, so FullScreen ends at 0.
        for (const char* step : {"at design size", "at full screen", "back at design size"}) {
            for (int i = 0; i < f->BoardSize; ++i) {
                const Label* t = f->Label1(i);
                const Label* letter = f->Label8(i);
                // The cell text must start below the bottom of its letter and end inside its box,
                // each within one unit for rounding.
                QVERIFY2(t->Top() >= letter->Top() + letter->Height() - 1,
                         qPrintable(QStringLiteral("%1: cell %2 at %3, its letter ends at %4")
                                        .arg(QLatin1String(step)).arg(i).arg(t->Top())
                                        .arg(letter->Top() + letter->Height())));
                QVERIFY2(t->Top() + t->Height() <= f->Label1Back(i)->Top() + f->Label1Back(i)->Height() + 1,
                         qPrintable(QStringLiteral("%1: cell %2 runs out of its box").arg(QLatin1String(step)).arg(i)));
                // Every line shows unless the text fits at no size.
                if (!t->Clipped()) QCOMPARE(t->drawnLines().size(), lines);
            }
            if (qstrcmp(step, "back at design size") != 0) click(f->ResizePic);
        }
        QCOMPARE(FullScreen, 0);
    }

    // Each row gives the number of pairs in the file, the starting items in play, which button is
    // clicked, the items in play afterwards and whether the game restarted: minus stops at 9, plus
    // stops at 16, and with 13 pairs plus stops at 12.
    void boardButtons_data() {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("restarted");
        QTest::newRow("16: - from 16") << 20 << 16 << false << 12 << true;
        QTest::newRow("16: - from 12") << 20 << 12 << false << 9 << true;
        QTest::newRow("16: - from 9") << 20 << 9 << false << 9 << false;
        QTest::newRow("16: + from 9") << 20 << 9 << true << 12 << true;
        QTest::newRow("16: + from 12") << 20 << 12 << true << 16 << true;
        QTest::newRow("16: + from 16") << 20 << 16 << true << 16 << false;
        QTest::newRow("13: + from 9") << 13 << 9 << true << 12 << true;
        QTest::newRow("13: + from 12") << 13 << 12 << true << 12 << false;
    }
    void boardButtons() {
        QFETCH(int, itemCount);
        QFETCH(int, start);
        QFETCH(bool, plus);
        QFETCH(int, after);
        QFETCH(bool, restarted);
        ItemCount = itemCount;
        auto* f = openText(start);
        QVERIFY(f);
        QPointer<frmText3inRow> before(f);
        // A claim is made first, so an unchanged game still has one claimed cell and a restart
        // shows zero.
        claim(f, 0);
        click(plus ? f->cmdmore : f->cmdless);
        QCOMPARE(ItemsInPlay, after);
        auto* g = dynamic_cast<frmText3inRow*>(Forms::find("frmText3inRow"));
        QVERIFY(g);
        // The board size follows BoardSizeFor of the new items-in-play count.
        QCOMPARE(g->BoardSize, threeinrow::BoardSizeFor(after));
        // A restart deals a fresh board; otherwise the claimed cell stays.
        QCOMPARE(g->game().claimedCells() == 0, restarted);
    }

    void boardButtonsHiddenBelowTwelvePairs() {
        // With 11 pairs only the 9-cell board can be dealt, so both board-size buttons are hidden.
        ItemCount = 11;
        auto* f = openText(11);
        QVERIFY(f);
        QCOMPARE(f->BoardSize, 9);
        QVERIFY(!f->cmdless->Visible() && !f->cmdmore->Visible());
    }

    void declinesWithTooFewPairs() {
        ItemCount = 8;
        // The front is hidden first, so its being visible afterwards shows that the declining game
        // brought it back.
        Forms::get("frmTextFront")->Hide();
        // Eight pairs are too few for a 9-cell board, so the game form must not end up loaded.
        auto* f = openText(8);
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(!Forms::find("frmText3inRow") || !Forms::find("frmText3inRow")->isLoaded());
        QVERIFY(Forms::find("frmTextFront")->Visible());
    }

    // KindCode 99 returns to the grid front, while 1001 and 1002 both return to the text front.
    void returnGoesToTheFrontOfTheKindCode_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<QString>("front");
        QTest::newRow("text") << 1001 << "frmTextFront";
        QTest::newRow("grid") << 99 << "frmVGFront";
        QTest::newRow("other") << 1002 << "frmTextFront";
    }
    void returnGoesToTheFrontOfTheKindCode() {
        QFETCH(int, kindCode);
        QFETCH(QString, front);
        KindCode = kindCode;
        auto* f = openText(9);
        QVERIFY(f);
        f->Show();
        QCOMPARE(f->Command3->Caption(), LabelText(106));
        click(f->Command3);
        // After Command3 the game form is no longer known to Forms.
        QCOMPARE(Forms::find("frmText3inRow"), nullptr);
        QVERIFY(Forms::find(front) && Forms::find(front)->Visible());
    }

    void directLaunchClosesTheFront() {
        // With a direct activity code, Command3 shows another caption and closes the text front,
        // which get loads beforehand.
        DirectActivityCode = "_3ir_";
        Forms::get("frmTextFront");
        auto* f = openText(9);
        QVERIFY(f);
        QCOMPARE(f->Command3->Caption(), LabelText(268));
        click(f->Command3);
        QCOMPARE(Forms::find("frmTextFront"), nullptr);
    }

    // German labels are longer: Flip's caption gets a point less.
    void germanLabelsShrinkFlip() {
        auto* f = openText(9);
        QVERIFY(f);
        const double plain = f->Command4->FontSize();
        const long kept = FileLabelBase;
        // The label base is switched only while texts are reloaded and the second form opens, then
        // restored before the checks.
        FileLabelBase = 900;
        ensureTexts();
        auto* g = openText(9);
        FileLabelBase = kept;
        QVERIFY(g);
        QCOMPARE(g->Command4->FontSize(), plain - 1);
    }

    void helpShowsTheGamesText() {
        auto* f = openText(9);
        QVERIFY(f);
        // A queued "Okay" answers the message box at once; last.prompt records the text the help
        // shows.
        OwnBoxReplies::queue("Okay");
        click(f->HelpPic);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(-145));
    }

    void gridFileDealsItsCells() {
        // The grid fixture with KindCode 99 deals from a grid file; its answers include "bin" and
        // "machen", and returning after a claim shows the grid front.
        readFixture(ActivityKind::GridMatch, "verbs4x4.QGR");
        KindCode = 99;
        auto* f = openText(16);
        QVERIFY(f);
        QCOMPARE(f->BoardSize, 16);
        QStringList cells;
        for (int i = 0; i < 16; ++i) cells << QString::fromLatin1(f->AnswerTexts[size_t(i)]);
        QVERIFY(cells.contains("bin") && cells.contains("machen"));
        claim(f, 15);
        click(f->Command3);
        QVERIFY(Forms::find("frmVGFront")->Visible());
    }
};

QL_REGISTER_TEST(TextThreeInARowTest)
#include "TextThreeInARowTest.moc"
