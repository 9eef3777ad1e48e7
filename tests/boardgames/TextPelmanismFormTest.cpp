#include "BoardFormSupport.h"
#include "PelmanismSupport.h"
#include "boardgames/BoardGameForms.h"
#include "boardgames/frmTextPel1.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/TextMetrics.h"
#include "shell/TextFitting.h"
#include "boardgames/PelmanismRules.h"
#include <QPointer>

// Pelmanism on a text file of 20 pairs, played by clicks on the cards.
namespace {
frmTextPel1* openPelmanism(int pairs, int players, std::uint64_t seed) {
    Forms::unload("frmTextPel1");
    QCoreApplication::processEvents();
    boardtest::freshStart("words20.QDL", seed);
    ItemsInPlay = pairs;
    PelmanismPlayers = players;
    KindCode = 1001;
    auto* f = dynamic_cast<frmTextPel1*>(Forms::get("frmTextPel1"));
    if (f && f->isLoaded()) f->Show();
    return f;
}
// The answer card that holds prompt card i's answer and is not matched.
int pelmanismPartner(frmTextPel1* f, int i) {
    for (int k = 0; k < f->PairsInPlay; ++k)
        if (f->AnswerCards[size_t(k)] == f->PairAnswers[size_t(i)] &&
            f->game->answerState(k) != boardgames::pelmanism::CardState::Matched)
            return k;
    return -1;
}
} // namespace

class TextPelmanismFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        boardtest::setUpPelmanism();
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }
    void init() { boardtest::readFixture(ActivityKind::TextMatch, "words20.QDL"); }
    void cleanup() {
        Forms::unload("frmTextPel1");
        QCoreApplication::processEvents();
        FullScreen = 0;
    }

    void boardIsLaidOutByPairsAndPlayers_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("players");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("16, one player") << 16 << 1 << 2700.0 << 855.0;
        QTest::newRow("16, two players") << 16 << 2 << 2460.0 << 855.0;
        QTest::newRow("8") << 8 << 1 << 5400.0 << 855.0;
        QTest::newRow("7, two players") << 7 << 2 << 4800.0 << 1005.0;
        QTest::newRow("2") << 2 << 1 << 5280.0 << 3540.0;
        QTest::newRow("5") << 5 << 2 << 4800.0 << 1410.0;
    }
    void boardIsLaidOutByPairsAndPlayers() {
        QFETCH(int, pairs);
        QFETCH(int, players);
        QFETCH(double, width);
        QFETCH(double, height);
        frmTextPel1* f = openPelmanism(pairs, players, 3);
        QVERIFY(f && f->Visible());
        QCOMPARE(f->ShapeLabel1(0)->Width(), width);
        QCOMPARE(f->ShapeLabel2(pairs - 1)->Height(), height);
        QVERIFY(f->ShapeLabel1(pairs - 1)->Visible());
        if (pairs < 16) QVERIFY(!f->ShapeLabel1(pairs)->Visible());
        QCOMPARE(f->Label1(0)->FontSize(), double(31 - pairs));
        QCOMPARE(f->Label2(1)->Caption(), QByteArray("B"));
        QCOMPARE(f->Label1(1)->Caption(), QByteArray("2"));
        QVERIFY(!f->Label7(0)->Visible());
        QCOMPARE(f->BigXOLabel(0)->Visible(), players == 2);
        QCOMPARE(f->Label5(0)->Visible(), players == 1);
        // Every card text fits its card.
        for (int i = 0; i < pairs; ++i) {
            QVERIFY(f->Label7(i)->Height() <= f->ShapeLabel1(i)->Height());
            QVERIFY(f->Label6(i)->FontSize() <= 31 - pairs);
        }
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());     // 20 pairs in the file
    }

    // A card whose text is made of many lines (a field's own line feeds):
    // its label sizes itself once it has its width and size, so only the
    // lines the card shows are laid out, at design size, in full screen
    // and back; and it shows what sizing it at every setting (the slow
    // way) shows: the same lines, size and place. Cards around the count of
    // lines a card holds at the floor, and far more; and one long line that
    // the label wraps, made smaller to the card's width at each size.
    void cardOfManyLinesIsLaidOutAsFarAsItShows_data() { boardtest::manyLinesRows("card"); }
    void cardOfManyLinesIsLaidOutAsFarAsItShows() {
        QFETCH(int, lines);
        QFETCH(bool, inPrompt);
        QFETCH(QByteArray, oneLine);
        // The cards of two pairs at design size are 3540 twips high.
        boardtest::readTwoPairsWith(boardtest::fieldOfTheRow(lines, oneLine, 3540), inPrompt);
        const QByteArray many = inPrompt ? PromptItems[0] : AnswerItems[0];
        const long long before = textmetrics::linesLaidOut();
        frmTextPel1* f = openPelmanism(2, 1, 3);
        QVERIFY(f && f->Visible());
        auto cardOf = [&]() -> std::pair<Label*, Shape*> {
            for (int i = 0; i < 2; ++i) {
                if (f->Label7(i)->Caption() == many) return {f->Label7(i), f->ShapeLabel1(i)};
                if (f->Label6(i)->Caption() == many) return {f->Label6(i), f->ShapeLabel2(i)};
            }
            return {nullptr, nullptr};
        };
        // The slow way: the label sizing itself at every setting, from its
        // design width and size, as the load left it.
        auto asBefore = [&](Label* text, Shape* shape) {
            const double s = LayoutScale;
            FreeLabelFromBox(text);
            text->setAutoSize(false);
            text->setFontSize(9.75);
            text->setWidth(1215);
            text->setAutoSize(true);
            text->setWordWrap(true);
            text->setWidth(s * f->CardTextWidth);
            text->setFontSize(FitFontToBox(text->Caption(), int(s * f->CardTextWidth), int(shape->Height()),
                                           int(s * boardgames::pelmanism::MarkPoints(2)), 1));
            text->setWidth(s * f->CardTextWidth);
            text->Move(shape->Left() + (shape->Width() - text->Width()) / 2,
                       shape->Top() + (shape->Height() - text->Height()) / 2);
        };
        boardtest::showsWhatTheSlowWayShows(f->ResizePic, before, cardOf, asBefore);
    }

    void onePlayerPlaysToTheLastPair() {
        frmTextPel1* f = openPelmanism(7, 1, 5);
        QVERIFY(f);
        // A miss first, left open, then turned back by the next card.
        const int wrongAnswer = (pelmanismPartner(f, 0) + 1) % 7;
        f->CoverLabel1(0)->fireClick();
        f->CoverLabel1(1)->fireClick();                  // a second prompt card: ignored
        QVERIFY(!f->Label7(1)->Visible());
        f->CoverLabel2(wrongAnswer)->fireClick();
        QVERIFY(f->Label7(0)->Visible() && f->Label6(wrongAnswer)->Visible());
        QCOMPARE(f->ShapeLabel1(0)->BackColor(), LongToColor(0x00FFFF));
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("1"));
        for (int i = 0; i < 7; ++i) {
            f->Label7(i)->fireClick();
            if (i == 0) QVERIFY(!f->Label6(wrongAnswer)->Visible() || pelmanismPartner(f, 0) == wrongAnswer);
            f->Label2(pelmanismPartner(f, i))->fireClick();
        }
        QVERIFY(f->game->finished());
        QCOMPARE(f->Label4(0)->Caption(), QByteArray("7"));
        QCOMPARE(f->Label4(1)->Caption(), QByteArray("0"));
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("8"));
        QCOMPARE(f->ShapeLabel2(3)->BackColor(), LongToColor(0xFFFFFF));
        // Holding a matched card reddens its partner; letting go restores both.
        const int k = pelmanismPartner(f, 2) >= 0 ? pelmanismPartner(f, 2) : 0;
        (void)k;
        f->CoverLabel1(2)->MouseDown(1, 0, 10, 10);
        QCOMPARE(f->Label7(2)->ForeColor(), LongToColor(0x0000FF));
        int red = 0;
        for (int a = 0; a < 7; ++a) red += f->Label6(a)->ForeColor() == LongToColor(0x0000FF) ? 1 : 0;
        QVERIFY(red >= 1);
        f->CoverLabel1(2)->MouseUp(1, 0, 10, 10);
        QCOMPARE(f->Label7(2)->ForeColor(), LongToColor(0));
        for (int a = 0; a < 7; ++a) QCOMPARE(f->Label6(a)->ForeColor(), LongToColor(0));
        // A matched card never turns again.
        f->CoverLabel1(2)->fireClick();
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("8"));
    }

    void twoPlayersTakeTurns() {
        frmTextPel1* f = openPelmanism(4, 2, 8);
        QVERIFY(f);
        QCOMPARE(f->BigXOLabel(0)->BackStyle(), 1);
        f->CoverLabel2(pelmanismPartner(f, 0))->fireClick();
        f->CoverLabel1(0)->fireClick();                   // A right, answer first
        QCOMPARE(f->ScoreLabel(0)->Caption(), QByteArray("1"));
        QCOMPARE(f->BigXOLabel(1)->BackStyle(), 1);
        QCOMPARE(f->BigXOLabel(0)->BackStyle(), 0);
        QCOMPARE(f->ShapeLabel1(0)->BackColor(), LongToColor(0xFFC0C0));
        f->CoverLabel1(1)->fireClick();
        f->CoverLabel2(pelmanismPartner(f, 1))->fireClick();   // B right
        QCOMPARE(f->ShapeLabel1(1)->BackColor(), LongToColor(0xFFFFFF));
        QCOMPARE(f->ScoreLabel(1)->Caption(), QByteArray("1"));
        QCOMPARE(f->BigXOLabel(0)->BackStyle(), 1);
    }

    void noPairsDeclines() {
        frmTextPel1* f = openPelmanism(0, 1, 1);
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(Forms::find("frmTextFront") && Forms::find("frmTextFront")->Visible());
    }

    void returnShowsTheTextOrGridFront() {
        frmTextPel1* f = openPelmanism(8, 1, 2);
        QVERIFY(f);
        KindCode = 99;
        f->Command3->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmTextPel1"));
        QVERIFY(Forms::find("frmVGFront")->Visible());
    }
};

QL_REGISTER_TEST(TextPelmanismFormTest)
#include "TextPelmanismFormTest.moc"
