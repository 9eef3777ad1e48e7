#include "common/BuiltInTexts.h"
#include "common/FindItPairFiles.h"
#include "common/TempDir.h"
#include "common/TestRegistry.h"
#include "WordGameFormSupport.h"
#include "dialogue/DialogueForms.h"
#include "match/FrontPage.h"
#include "match/TileRules.h"
#include "shell/TileFront.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/MixGapRules.h"
#include "mixgap/frmExampPupStart.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "shell/DialogueState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "wordgames/FindItForm.h"
#include "wordgames/WordGameForms.h"
#include "wordgames/WordGameKit.h"
#include <QTest>

using namespace wordgames;

// Find it! pairs with line breaks, from the file to the front page's tile
// and through the game: a pair of breaks alone is left out and the pairs
// after it are played; an empty question ends the list; a break round a
// text is played as the same file without it.
namespace {
class PairsPlainForm : public Form {
public:
    explicit PairsPlainForm(const QString& n) : Form(n) {}
};

int findTileOf(bool dialogue) {
    const char* form = dialogue ? "frmDialFindOutput" : "frmFindOutput";
    if (!dialogue) {
        for (const auto& t : mixgap::MixGapTiles())
            if (QByteArray(t.form) == form) return int(&t - &mixgap::MixGapTiles()[0]);
        return -1;
    }
    const auto& table = fronts::TileTable(fronts::FrontKind::Dialogue);
    for (size_t i = 0; i < table.size(); ++i)
        if (QByteArray(table[i].form) == form) return int(i);
    return -1;
}
} // namespace

class FindItPairsTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp_;

private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        TempFolder = QFile::encodeName(temp_.path());
        RegisterWordGameForms();
        RegisterMixGapForms();
        RegisterDialogueForms();
        Forms::registerType("frmSpecialFront", [] { return new PairsPlainForm("frmSpecialFront"); });
    }
    void cleanupTestCase() {
        for (const char* front : {"frmExampPupStart", "frmDialFront2"})
            Forms::registerType(front, [front] { return new PairsPlainForm(front); });
    }
    void init() { wordgametest::resetLaunchState(); }
    void cleanup() { wordgametest::unloadAllButFonts(); }

    // The tile is offered exactly when the game has a pair to play; the
    // game plays the file's pairs but the one of breaks alone, up to an
    // empty question, each question and answer as the file has it without
    // the breaks round it; typing each answer and Check finishes the game.
    void tileAndGamePlayTheUsablePairs_data() { finditfiles::addRowsAsData(); }
    void tileAndGamePlayTheUsablePairs() {
        QFETCH(int, row);
        const finditfiles::Row r = finditfiles::rows()[row];
        const QByteArray path = finditfiles::writtenAndRead(row, temp_.filePath(QStringLiteral("r%1").arg(row)));
        QVERIFY(!path.isEmpty());
        const QList<finditfiles::Pair> base = finditfiles::basePairs(r.dialogue);
        const char* frontName = r.dialogue ? "frmDialFront2" : "frmExampPupStart";
        const char* gameName = r.dialogue ? "frmDialFindOutput" : "frmFindOutput";
        auto* front = dynamic_cast<TileFront*>(Forms::get(frontName));
        QVERIFY(front && front->isLoaded());
        const int tile = findTileOf(r.dialogue);
        QVERIFY(tile >= 0);
        Image* picture = front->Image1(tile);
        QCOMPARE(picture->Visible(), !r.played.isEmpty());
        if (r.played.isEmpty()) {
            QVERIFY(!LaunchWordGame(gameName, front));
            return;
        }
        picture->fireClick();
        QCoreApplication::processEvents();
        auto* f = dynamic_cast<FindItForm*>(Forms::find(gameName));
        QVERIFY(f && f->isLoaded() && f->Visible());
        const int n = int(r.played.size());
        QCOMPARE(f->game.pairsInPlay(), n);
        for (int k = 0; k < n; ++k) {
            const finditfiles::Pair& want = base[r.played[k]];
            QCOMPARE(f->game.RowQuestions[size_t(k)], want.question);
            QCOMPARE(f->game.PairAnswers[size_t(k)], want.answer);
        }
        const QByteArray of = " of " + QByteArray::number(n);
        QCOMPARE(f->Label1->Caption(), (n > 5 ? QByteArray("1 - 5") : "1 - " + QByteArray::number(n)) + of);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(f->txtQuestion(k)->Visible(), k < n);
            if (k < n) QCOMPARE(f->txtQuestion(k)->Text(), base[r.played[k]].question);
        }
        // The pupil types every answer and checks.
        f->FormLoading = false;
        for (int k = 0; k < n; ++k) {
            if (k - f->game.PageOffset >= 5) f->ScrollTo(k + 1);
            const int box = k - f->game.PageOffset;
            f->MakeCurrent(box);
            f->txtAnswer(box)->setText(base[r.played[k]].answer);
        }
        OwnBoxReplies::queueButton(1);
        f->CheckClick();
        QVERIFY(f->game.GameFinished);
        QCOMPARE(f->game.RightRows, n);
        for (int k = 0; k < n; ++k) QCOMPARE(f->game.RowAnswers[size_t(k)], base[r.played[k]].answer);
    }
};

QL_REGISTER_TEST(FindItPairsTest)
#include "FindItPairsTest.moc"
