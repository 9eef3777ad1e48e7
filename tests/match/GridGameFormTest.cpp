#include "common/TestRegistry.h"
#include "common/GridPairs.h"
#include "common/StandIns.h"
#include "match/frmVGFront.h"
#include "match/frmVerbGridOut.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QSet>
#include <QTest>
#include <set>

using namespace gridgame;

namespace {
using qltest::FrontStub;

void ensureTexts() {
    qltest::placeholderTexts({102, 104, 106, 122, 157, 186, 258, 268, 327, 328, 329},
                             {80, 284, 362, 444, -112, -113, -114});
}

// Cell (r, c) of the file holds "r<r>c<c>"; heads "row r", "col c".
void fillGrid(int rows, int columns) {
    ResetMatchState();
    GridRows = rows;
    GridColumns = columns;
    for (int r = 0; r < rows; ++r) {
        GridRowHeads[size_t(r)] = "row " + QByteArray::number(r);
        for (int c = 0; c < columns; ++c)
            GridCells[size_t(r)][size_t(c)] = "r" + QByteArray::number(r) + "c" + QByteArray::number(c);
    }
    for (int c = 0; c < columns; ++c) GridColumnHeads[size_t(c)] = "col " + QByteArray::number(c);
    ItemCount = rows * columns;
}
} // namespace

class GridGameFormTest : public QObject {
    Q_OBJECT

    frmVerbGridOut* open(const char* mode) {
        GridGameMode = mode;
        Forms::unload("frmVerbGridOut");
        QCoreApplication::processEvents();
        return dynamic_cast<frmVerbGridOut*>(Forms::get("frmVerbGridOut"));
    }
    // Claims (r, c) for the player to move and lets the answer display end.
    static void answer(frmVerbGridOut* f, int r, int c, const QByteArray& typed = QByteArray()) {
        f->CellClick(r, c);
        f->Text1->setText(typed.isNull() ? f->cellAnswer(r, c) : typed);
        f->OK_Click();
        if (f->Timer1->Enabled()) f->Timer1_Timer();
    }

private slots:
    void initTestCase() {
        ensureTexts();
        Forms::registerType("frmVerbGridOut", [] { return new frmVerbGridOut; });
        Forms::registerType("frmVGFront", [] { return new FrontStub("frmVGFront"); });
    }
    void init() {
        qltest::freshForm("grid.qgr");
        FontCharset = 0;
    }
    void cleanup() {
        Forms::unload("frmVerbGridOut");
        Forms::unload("frmVGFront");
        QCoreApplication::processEvents();
        OwnBoxReplies::clear();
        FontCharset = 0;
        FileLabelBase = 0;
    }

    void boardOfTheWholeGrid() {
        fillGrid(12, 5);
        auto* f = open("3inrow");
        QVERIFY(f && f->isLoaded() && f->Visible());
        QCOMPARE(f->cell(0, 1)->Left() - f->cell(0, 0)->Left(), 1590.0);
        QCOMPARE(f->cell(1, 0)->Top() - f->cell(0, 0)->Top(), 450.0);
        QCOMPARE(f->cell(0, 0)->Left(), 3300.0);
        QCOMPARE(f->cell(0, 0)->Top(), 1080.0 + 450);
        int number = 1;
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 5; ++c) {
                QVERIFY(f->cell(r, c)->Visible());
                QCOMPARE(f->cellText(r, c)->Caption(), QByteArray::number(number++));
                QCOMPARE(f->cellAnswer(r, c), GridCells[size_t(r)][size_t(c)]);
            }
        QCOMPARE(f->TopLabel(2)->Caption(), QByteArray("col 2"));
        QVERIFY(f->Label50(1)->Visible() && f->Label50(2)->Visible());
        QVERIFY(f->CurrentPlayer == 1 || f->CurrentPlayer == 2);
        QCOMPARE(f->Label30(f->CurrentPlayer)->BackColor(), RGB(255, 255, 255));
        QCOMPARE(f->Caption(), LabelText(328) + " - " + ProgramTitle + " - " + "grid.qgr");
    }

    void narrowGridAndShuffledRows() {
        fillGrid(4, 2);
        GridShuffleRows = -1;
        auto* f = open("3inrow");
        QVERIFY(f);
        for (int c = 2; c < 5; ++c) QVERIFY(!f->cell(0, c)->Visible() && !f->TopLabel(c)->Visible());
        QVERIFY(!f->cell(4, 0)->Visible());
        std::set<int> rows(f->RowOrder.begin(), f->RowOrder.begin() + 4);
        QCOMPARE(int(rows.size()), 4);
        for (int r = 0; r < 4; ++r) {
            // each display row still asks for the cells of the row its head names
            QCOMPARE(f->LeftLabel(r)->Caption(), "row " + QByteArray::number(f->RowOrder[size_t(r)]));
            QCOMPARE(f->cellAnswer(r, 1), "r" + QByteArray::number(f->RowOrder[size_t(r)]) + "c1");
            QCOMPARE(f->cellText(r, 1)->Caption(), QByteArray::number(r * 2 + 2));
        }
    }

    void rightAndWrongAnswers() {
        fillGrid(3, 3);
        GridCells[0][0] = "House";
        auto* f = open("3inrow");
        QVERIFY(f);
        const int first = f->CurrentPlayer;
        const int second = first == 1 ? 2 : 1;
        // OK with nothing selected does nothing
        f->OK_Click();
        QCOMPARE(f->CurrentPlayer, first);
        f->CellClick(0, 0);
        QCOMPARE(f->cell(0, 0)->BackColor(), RGB(255, 255, 0));
        QVERIFY(f->Text1->Visible() && f->Command2->Visible());
        // a wrong letter keeps the right beginning, as the cell writes it
        f->Text1->setText("hOuze");
        f->OK_Click();
        QCOMPARE(f->Text1->Text(), QByteArray("Hou"));
        QCOMPARE(f->SelectedColumn, 0);
        QCOMPARE(f->CurrentPlayer, second);
        QCOMPARE(f->Label30(second)->BackColor(), RGB(255, 255, 255));
        QCOMPARE(f->Label30(first)->ForeColor(), f->BackColor());
        // a wrong first letter empties the box and the selection
        f->Text1->setText("mouse");
        f->OK_Click();
        QCOMPARE(f->Text1->Text(), QByteArray());
        QCOMPARE(f->SelectedColumn, -1);
        QVERIFY(!f->Text1->Visible() && !f->Label6->Visible());
        QCOMPARE(f->cell(0, 0)->BackColor(), RGB(255, 255, 255));
        QCOMPARE(f->CurrentPlayer, first);
        // blanks around and other capitals are right
        f->CellClick(0, 0);
        f->Text1->setText("  hOUSE ");
        f->OK_Click();
        QCOMPARE(f->cell(0, 0)->BackColor(), f->CurrentPlayerColor);
        QCOMPARE(f->cellText(0, 0)->Caption(), f->Label30(first)->Caption());
        QCOMPARE(GetOwnTag(f->cell(0, 0)->Tag), QByteArray("Done"));
        QCOMPARE(f->Label6->Caption(), QByteArray("House"));
        QVERIFY(!f->Text1->Visible());
        QVERIFY(f->Timer1->Enabled());
        // cells cannot be chosen while the answer shows
        f->CellClick(1, 1);
        QCOMPARE(f->SelectedColumn, -1);
        f->Timer1_Timer();
        QVERIFY(!f->Timer1->Enabled());
        QVERIFY(!f->Command2->Visible() && !f->Label6->Visible());
        QCOMPARE(f->CurrentPlayer, second);
        // a claimed cell cannot be chosen again
        f->CellClick(0, 0);
        QCOMPARE(f->SelectedColumn, -1);
    }

    void enterKeyAndAccentButtons() {
        fillGrid(3, 3);
        GridCells[1][1] = "caf\xE9";
        GridCells[2][0] = "na\xEFve!";
        auto* f = open("3inrow");
        QVERIFY(f);
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // column by column: (2,0) comes before (1,1)
        QCOMPARE(f->AccentLetters, (QList<QByteArray>{"\xEF", "!", "\xE9"}));
        QCOMPARE(f->accbutton(1)->Caption(), QByteArray("\xEF"));
        QVERIFY(f->accbutton(3)->Left() < f->accbutton(1)->Left());
        QVERIFY(f->Command2->Left() + f->Command2->Width() <= f->accbutton(3)->Left());
        QVERIFY(f->Text1->Left() + f->Text1->Width() < f->Command2->Left());
        // a click while the box is hidden does nothing
        f->accbutton_Click(3);
        QCOMPARE(f->Text1->Text(), QByteArray());
        f->CellClick(1, 1);
        f->Text1->setText("caf");
        f->Text1->setSelStart(3);
        f->accbutton_Click(3);
        QCOMPARE(f->Text1->Text(), QByteArray("caf\xE9"));
        QCOMPARE(f->Text1->SelStart(), 4);
        const int player = f->CurrentPlayer;
        QTest::keyClick(f->Text1->widget(), Qt::Key_Return);
        QCOMPARE(f->game().owner(1, 1), player);
    }

    // A partly right answer confirmed with a real Enter in the answer box
    // passes the turn once: the other team goes on from the kept beginning.
    void enterOnPartlyRightAnswerPassesTurnOnce() {
        fillGrid(3, 3);
        GridCells[1][1] = "House";
        auto* f = open("3inrow");
        QVERIFY(f);
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const int player = f->CurrentPlayer;
        int row = -1, column = -1;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (f->cellAnswer(r, c) == "House") row = r, column = c;
        QVERIFY(row >= 0);
        f->CellClick(row, column);
        QVERIFY(f->Text1->Visible());
        f->Text1->SetFocus();
        QTest::keyClicks(f->Text1->widget(), "hOuze");
        QCOMPARE(f->Text1->Text(), QByteArray("hOuze"));
        QTest::keyClick(f->Text1->widget(), Qt::Key_Return);
        QCOMPARE(f->CurrentPlayer, 3 - player);
        QCOMPARE(f->Text1->Text(), QByteArray("Hou"));
        QCOMPARE(f->SelectedColumn, column);
        QCOMPARE(f->game().owner(row, column), 0);
        // the other team finishes it with Enter and takes the cell
        f->Text1->SetFocus();
        QTest::keyClicks(f->Text1->widget(), "se");
        QTest::keyClick(f->Text1->widget(), Qt::Key_Return);
        QCOMPARE(f->game().owner(row, column), 3 - player);
    }

    // A cell or heading of line breaks alone (a teacher's Enter in an empty
    // cell) is an empty one once the front has read the grid: it reads "-",
    // Enter with nothing typed never takes the cell, and "-" takes it as it
    // takes an empty cell. A text with a break after it is that text.
    void aCellOfBreaksAloneIsAnEmptyCell_data() {
        qltest::addEmptyGridFieldRows();
        QTest::newRow("text then LF") << QByteArray("r1c2\n") << false;
    }
    void aCellOfBreaksAloneIsAnEmptyCell() {
        QFETCH(QByteArray, field);
        QFETCH(bool, empty);
        fillGrid(3, 3);
        GridCells[1][2] = field;
        GridRowHeads[1] = field;
        GridColumnHeads[2] = field;
        // what the grid front does with the file it read
        frmVGFront::GridToPairs();
        auto* f = open("3inrow");
        QVERIFY(f);
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QByteArray shown = empty ? QByteArray("-") : field;
        QCOMPARE(f->LeftLabel(1)->Caption(), shown);
        QCOMPARE(f->TopLabel(2)->Caption(), shown);
        QCOMPARE(f->cellAnswer(1, 2), empty ? shown : QByteArray("r1c2"));
        const int first = f->CurrentPlayer;
        QTest::mouseClick(f->cell(1, 2)->widget(), Qt::LeftButton);
        QCOMPARE(f->SelectedColumn, 2);
        QVERIFY(f->Text1->Visible());
        QCOMPARE(f->Text1->Text(), QByteArray());
        f->Text1->SetFocus();
        QTest::keyClick(f->Text1->widget(), Qt::Key_Return);
        QCOMPARE(f->game().owner(1, 2), 0);
        QVERIFY(GetOwnTag(f->cell(1, 2)->Tag) != "Done");
        QVERIFY(!f->Timer1->Enabled());
        // nothing right: the turn passes at once
        QCOMPARE(f->CurrentPlayer, 3 - first);
        QTest::mouseClick(f->cell(1, 2)->widget(), Qt::LeftButton);
        QCOMPARE(f->SelectedColumn, 2);
        f->Text1->SetFocus();
        QTest::keyClicks(f->Text1->widget(), "-");
        QTest::keyClick(f->Text1->widget(), Qt::Key_Return);
        QCOMPARE(f->game().owner(1, 2), empty ? 3 - first : 0);
        if (empty) QCOMPARE(f->Label6->Caption(), QByteArray("-"));
        // the other cells are as the file has them
        QCOMPARE(f->cellAnswer(1, 1), QByteArray("r1c1"));
        QCOMPARE(f->LeftLabel(0)->Caption(), QByteArray("row 0"));
    }

    // However many accent letters the cells hold, each has a button, and
    // none covers the answer box, OK or another button.
    void everyAccentLetterHasAButton_data() {
        QTest::addColumn<int>("letters");
        QTest::newRow("few") << 4;
        QTest::newRow("one full row") << 11;
        QTest::newRow("narrower") << 16;
        QTest::newRow("two rows") << 28;
        QTest::newRow("three rows") << 50;
    }
    void everyAccentLetterHasAButton() {
        QFETCH(int, letters);
        fillGrid(12, 5);
        // distinct code-page letters and signs from 0xC0 on (lower case kept apart)
        QList<QByteArray> wanted;
        for (int b = 0xDF; wanted.size() < letters && b <= 0xFF; ++b) wanted << QByteArray(1, char(b));
        for (const char* sign : {"!", "?", ",", ".", ";", ":", "'", "-", "(", ")", "&", "%", "+", "=", "/", "*",
                                 "<", ">", "@", "#", "$", "[", "]", "_"})
            if (wanted.size() < letters) wanted << QByteArray(sign);
        QCOMPARE(int(wanted.size()), letters);
        for (int i = 0; i < letters; ++i)
            GridCells[size_t(i % 12)][size_t(i / 12)] += wanted[i];
        auto* f = open("3inrow");
        QVERIFY(f);
        QCOMPARE(int(f->AccentLetters.size()), letters);
        QSet<QByteArray> onButtons;
        const double textRight = f->Text1->Left() + f->Text1->Width();
        QVERIFY(f->Text1->Width() >= frmVerbGridOut::MinTypingWidth);
        QVERIFY(textRight < f->Command2->Left());
        for (int k = 1; k <= letters; ++k) {
            CommandButton* b = f->accbutton(k);
            QVERIFY(b && b->Visible());
            onButtons.insert(b->Caption());
            QVERIFY2(f->Command2->Left() + f->Command2->Width() <= b->Left(), qPrintable(QString::number(k)));
            QVERIFY(b->Width() >= 60 && b->Height() >= 120);
            QVERIFY(b->Top() >= f->Label6->Top() - 1 && b->Top() + b->Height() <= f->accbutton(0)->Top() + f->accbutton(0)->Height() + 1);
            QVERIFY(b->Left() + b->Width() <= f->accbutton(0)->Left() + 1);
            for (int j = 1; j < k; ++j) {
                CommandButton* o = f->accbutton(j);
                const bool apart = b->Left() + b->Width() <= o->Left() + 0.5 || o->Left() + o->Width() <= b->Left() + 0.5 ||
                                   b->Top() + b->Height() <= o->Top() + 0.5 || o->Top() + o->Height() <= b->Top() + 0.5;
                QVERIFY2(apart, qPrintable(QStringLiteral("%1 over %2").arg(k).arg(j)));
            }
        }
        QCOMPARE(int(onButtons.size()), letters);
        // the last letter can be typed with its button
        f->CellClick(0, 0);
        f->accbutton_Click(letters);
        QVERIFY(f->Text1->Text().endsWith(f->AccentLetters.last()));
    }

    // Noughts and crosses on a grid too small says so in the interface's language.
    void smallGridRefusesNoughtsAndCrossesInTheInterfaceLanguage() {
        fillGrid(2, 5);
        const long savedBase = LanguageBase;
        LanguageBase = 12000;
        UiText[size_t(LanguageBase + 940)] = "Nicht verf\xFCgbar. Das Raster braucht mindestens 3 Zeilen und 3 Spalten.";
        Forms::get("frmVGFront");
        OwnBoxReplies::queue("Okay");
        auto* f = open("0X");
        LanguageBase = savedBase;
        QVERIFY(!f || !f->isLoaded());
        QCOMPARE(OwnBoxReplies::last.prompt, UiText[12940]);
        QVERIFY(!Forms::find("frmVerbGridOut"));
    }

    void fiveCountersChooserAndRecycling() {
        fillGrid(6, 5);
        auto* f = open("5counters");
        QVERIFY(f);
        QVERIFY(f->Shape1->Visible() && f->Command3->Visible());
        f->CellClick(0, 0);   // the board is covered
        QCOMPARE(f->SelectedColumn, -1);
        for (int i = 0; i < 5; ++i) f->TargetDown_Click();
        QCOMPARE(f->LinesToWin, 3);
        for (int i = 0; i < 10; ++i) f->TargetUp_Click();
        QCOMPARE(f->LinesToWin, 10);
        f->Start_Click();
        QVERIFY(!f->Shape1->Visible());
        QVERIFY(f->Label12->Visible());
        QCOMPARE(f->Label12->Caption(), LabelText(258) + "10");
        const int p = f->CurrentPlayer;
        ControlArray<Label>& counters = p == 1 ? f->Labelp1 : f->Labelp2;
        // the player answers on scattered cells; the other player always misses
        const Cell cells[] = {{0, 0}, {2, 4}, {4, 0}, {5, 2}, {3, 3}, {1, 1}};
        for (int k = 0; k < 6; ++k) {
            if (f->CurrentPlayer != p) answer(f, 5, 4, "zzz");
            answer(f, cells[k].row, cells[k].column);
            QVERIFY(counters(std::min(k + 1, 5))->Visible());
        }
        // the sixth answer freed the cell under counter 1
        QCOMPARE(f->game().owner(0, 0), 0);
        QCOMPARE(f->cell(0, 0)->BackColor(), RGB(255, 255, 255));
        QCOMPARE(f->cellText(0, 0)->Caption(), QByteArray("1"));
        QCOMPARE(GetOwnTag(f->cell(0, 0)->Tag), QByteArray("-1"));
        // counter 5 stands on the new cell, counter 1 on the oldest left
        QCOMPARE(counters(5)->Left(), f->cell(1, 1)->Left() + 30);
        QCOMPARE(counters(1)->Top(), f->cell(2, 4)->Top() + 30);
    }

    void fiveCountersGameOver() {
        fillGrid(3, 5);
        auto* f = open("5counters");
        QVERIFY(f);
        for (int i = 0; i < 2; ++i) f->TargetDown_Click();
        f->Start_Click();
        const int p = f->CurrentPlayer;
        // three lines of three in the top row for the same player
        int taken = 0;
        for (int c = 0; c < 5; ++c) {
            if (f->CurrentPlayer != p) answer(f, 2, c, "zzz");
            OwnBoxReplies::queueButton(1);
            answer(f, 0, c);
            ++taken;
        }
        QVERIFY(f->game().over());
        QCOMPARE(f->game().score(p), 3);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(157));
        QVERIFY(!f->Command2->Enabled());
        QVERIFY(!f->cell(1, 1)->Enabled());
        QCOMPARE(f->Label30(1)->ForeColor(), f->BackColor());
        QCOMPARE(f->Label30(2)->ForeColor(), f->BackColor());
        QCOMPARE(f->Label50(p)->Caption(), f->Label30(p)->Caption() + " = 3");
        // nothing can be chosen or confirmed any more
        f->CellTextClick(1, 1);
        f->OK_Click();
        QCOMPARE(f->SelectedColumn, -1);
    }

    void oxoOnAPartOfTheGrid() {
        fillGrid(6, 4);
        const TextTable whole = GridCells;
        auto* f = open("0X");
        QVERIFY(f && f->isLoaded());
        QCOMPARE(GridRows, 3);
        QCOMPARE(GridColumns, 3);
        QVERIFY(!f->cell(3, 0)->Visible() && !f->cell(0, 3)->Visible());
        QVERIFY(!f->Label50(1)->Visible());
        QCOMPARE(f->cell(0, 1)->Left() - f->cell(0, 0)->Left(), 2640.0);
        QCOMPARE(f->cell(1, 0)->Top() - f->cell(0, 0)->Top(), 1500.0);
        // the first line ends the game, with the line drawn through it
        const int p = f->CurrentPlayer;
        for (int c = 0; c < 3; ++c) {
            if (f->CurrentPlayer != p) answer(f, 2, c, "zzz");
            OwnBoxReplies::queueButton(1);
            answer(f, 1, c);
        }
        QVERIFY(f->game().over());
        QVERIFY(f->Line1->Visible());
        QCOMPARE(f->Line1->Y1(), f->cell(1, 0)->Top() + f->cell(1, 0)->Height() / 2);
        QCOMPARE(f->Line1->X1(), f->cell(1, 0)->Left() + 0.2 * f->cell(1, 0)->Width());
        // the front and the next game see the whole grid again
        Forms::unload("frmVerbGridOut");
        QCOMPARE(GridRows, 6);
        QCOMPARE(GridColumns, 4);
        QVERIFY(GridCells == whole);
    }

    void oxoDeclinesASmallGrid() {
        fillGrid(2, 5);
        Form* front = Forms::get("frmVGFront");
        front->Hide();
        OwnBoxReplies::queueButton(1);
        auto* f = open("0X");
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(front->Visible());
        QCOMPARE(GridRows, 2);
        QCOMPARE(GridColumns, 5);
    }

    void polishCapitals() {
        fillGrid(3, 3);
        FileLabelBase = 600;   // a Polish file, whatever the interface
        GridCells[0][0] = "\xAF\xF3\xB3w";   // Żółw
        auto* f = open("3inrow");
        QVERIFY(f);
        const int p = f->CurrentPlayer;
        f->CellClick(0, 0);
        f->Text1->setText("\xBF\xD3\xA3W");
        f->OK_Click();
        QCOMPARE(f->game().owner(0, 0), p);
    }

    void fullScreenKeepsTheBoard() {
        fillGrid(4, 4);
        auto* f = open("3inrow");
        QVERIFY(f);
        const QByteArray symbol = f->Label30(f->CurrentPlayer)->Caption();
        answer(f, 0, 0);
        f->FullScreenToggle();
        const double s = LayoutScale;
        QVERIFY(FullScreen == 1 && s > 0);
        QCOMPARE(f->cellText(0, 0)->Caption(), symbol);
        // captions stay centred in their cells
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                Label* cap = f->cellText(r, c);
                Label* cl = f->cell(r, c);
                QVERIFY(qAbs((cap->Left() + cap->Width() / 2) - (cl->Left() + cl->Width() / 2)) <= 2);
            }
        // the mark keeps its fitted size at the new scale
        QVERIFY(qAbs(f->cellText(0, 0)->FontSize() - f->MarkFontSize * s) < 0.6);
        f->FullScreenToggle();
        QCOMPARE(LayoutScale, 1.0);
    }
};

QL_REGISTER_TEST(GridGameFormTest)
#include "GridGameFormTest.moc"
