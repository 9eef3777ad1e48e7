#include "QuizFormSupport.h"
#include "common/BuiltInTexts.h"
#include "common/TestRegistry.h"
#include "match/TileRules.h"
#include "match/frmTextFront.h"
#include "quizgames/QuizGameForms.h"
#include "resources/Resources.h"
#include "shell/StartupTexts.h"
#include <QTest>

using namespace quiztest;

// The text front's tiles open the quiz games by name; a game that finds the
// file unusable leaves the tile with its note.
class QuizLaunchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        ensureQuizTexts();
        RegisterQuizGameForms();
    }
    void init() {
        Forms::registerType("frmTextFront", [] { return new frmTextFront; });
        FullScreen = 0;
        DirectActivityCode.clear();
        EnabledActivityCodes.clear();
        OpenedFileName = "quiz.QDL";
        basic::Random::seed(5);
    }
    void cleanup() {
        for (const char* n : {"frmTextMillion", "frmMultiMatch", "frmTextFront"}) Forms::unload(n);
        QCoreApplication::processEvents();
        registerFronts();
    }

    void tilesOpenOrDecline_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("note");   // 0: the game opens
        QTest::newRow("Tower Block, 12 pairs") << QByteArray("tower12.QDL") << QByteArray("_tow_")
                                               << QByteArray("frmTextMillion") << 0;
        QTest::newRow("Tower Block, 3 distinct answers") << QByteArray("three9.QDL") << QByteArray("_tow_")
                                                         << QByteArray("frmTextMillion") << 797;
        QTest::newRow("Multi-Match, 3 distinct answers") << QByteArray("three9.QDL") << QByteArray("_mul_")
                                                         << QByteArray("frmMultiMatch") << 0;
    }
    void tilesOpenOrDecline() {
        QFETCH(QByteArray, fixture);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, form);
        QFETCH(int, note);
        readFixture(ActivityKind::TextMatch, fixture.constData());
        auto* front = dynamic_cast<frmTextFront*>(Forms::get("frmTextFront"));
        QVERIFY(front);
        front->Show();
        const int tile = int(fronts::TileCodes(fronts::FrontKind::Text).indexOf(code));
        QVERIFY(tile >= 0);
        QVERIFY(front->tileOffered(tile));
        const bool opened = front->LaunchActivity(tile);
        QCOMPARE(opened, note == 0);
        Form* game = Forms::find(QString::fromLatin1(form));
        QCOMPARE(game && game->isLoaded() && game->Visible(), note == 0);
        QCOMPARE(front->Visible(), note != 0);
        if (note) {
            QVERIFY(!front->tileOffered(tile));
            QCOMPARE(front->tileNote(tile), UI(note));
        } else {
            QCOMPARE(KindCode, 1001);
            QVERIFY(front->tileNote(tile) != UI(789));
        }
    }
};

QL_REGISTER_TEST(QuizLaunchTest)
#include "QuizLaunchTest.moc"
