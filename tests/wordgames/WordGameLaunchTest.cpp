#include "common/BuiltInTexts.h"
#include "common/TestRegistry.h"
#include "WordGameFormSupport.h"
#include "platform/CommandButton.h"
#include "dialogue/DialogueForms.h"
#include "dialogue/DialogueFrontRules.h"
#include "dialogue/frmDialFront2.h"
#include "match/FrontPage.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/MixGapRules.h"
#include "mixgap/frmExampPupStart.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "resources/Resources.h"
#include "shell/ActivityFrame.h"
#include "shell/DialogueState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include "wordgames/ClickFillForm.h"
#include "wordgames/NextLetterForm.h"
#include "wordgames/SpaceForms.h"
#include "platform/CommandButton.h"
#include "wordgames/WordGameForms.h"
#include <QPointer>
#include <QTest>

using namespace wordgames;

// The word games opened the way a user opens them: a tile of the real
// mix-and-gap or dialogue front, or a file opened straight into one game.
namespace {
class PlainForm : public Form {
public:
    explicit PlainForm(const QString& n) : Form(n) {}
};

// A game that finds its data unusable while it loads.
class DecliningGame : public ActivityForm {
public:
    DecliningGame(const QString& name, const QByteArray& front) : ActivityForm(name) {
        setFrontRule(FrontRule::Fixed, front);
    }
    void Form_Load() override { DeclineActivity(); }
};

const QByteArray EssayPath = QByteArray(QL_TEST_DATA_DIR) + "/../../../resources/demo/ed_essay1.QTX";
const QByteArray DialoguePath = QByteArray(QL_TEST_DATA_DIR) + "/cafe.QDD";

bool shown(const char* name) {
    Form* f = Forms::find(name);
    return f && f->isLoaded() && f->Visible();
}
bool loaded(const char* name) {
    Form* f = Forms::find(name);
    return f && f->isLoaded();
}

// The tile of a front that opens the form, or -1.
int mixGapTileOf(const char* form) {
    for (const auto& t : mixgap::MixGapTiles())
        if (QByteArray(t.form) == form) return int(&t - &mixgap::MixGapTiles()[0]);
    return -1;
}
int dialogueTileOf(const char* form) {
    const auto& table = fronts::TileTable(fronts::FrontKind::Dialogue);
    for (size_t i = 0; i < table.size(); ++i)
        if (QByteArray(table[i].form) == form) return int(i);
    return -1;
}

// Reads the file, then loads its front as the program's reader does; a
// direct code stands for the one the file's name would give.
FrontPage* openDialogue(const QByteArray& direct = QByteArray()) {
    if (ReadActivityFile(ActivityKind::Dialogue, DialoguePath, {false}) != 0) return nullptr;
    DirectActivityCode = direct;
    Forms::get("frmDialFront2");
    return dynamic_cast<FrontPage*>(Forms::find("frmDialFront2"));
}
bool openEssay(const QByteArray& direct = QByteArray()) {
    if (ReadActivityFile(ActivityKind::MixAndGap, EssayPath, {false}) != 0) return false;
    DirectActivityCode = direct;
    Forms::get("frmExampPupStart");
    return true;
}
frmExampPupStart* essayFront() { return dynamic_cast<frmExampPupStart*>(Forms::find("frmExampPupStart")); }

WordGameForm* game(const char* name) { return dynamic_cast<WordGameForm*>(Forms::find(name)); }
// What the game's Return says: on its picture button, or on its command button.
QByteArray returnCaption(WordGameForm* g) {
    if (g->Image7Label) return g->Image7Label->Caption();
    auto* framed = dynamic_cast<ButtonFrameForm*>(g);
    if (framed && framed->cmdReturnButton()) return framed->cmdReturnButton()->Caption();
    auto* b = dynamic_cast<CommandButton*>(g->control(QStringLiteral("Command1")));
    return b ? b->Caption() : QByteArray();
}
} // namespace

class WordGameLaunchTest : public QObject {
    Q_OBJECT
    QByteArray edition_;

private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        edition_ = EditionCode;
        EditionCode = "vazovodid";
        // The real fronts, here only: the other word-game tests use plain ones.
        RegisterWordGameForms();
        RegisterMixGapForms();
        RegisterDialogueForms();
        Forms::registerType("frmSpecialFront", [] { return new PlainForm("frmSpecialFront"); });
    }
    void cleanupTestCase() {
        for (const char* front : {"frmExampPupStart", "frmDialFront2"})
            Forms::registerType(front, [front] { return new PlainForm(front); });
        EditionCode = edition_;
    }
    void init() { wordgametest::resetLaunchState(); }
    void cleanup() {
        wordgametest::unloadAllButFonts();
        DirectActivityCode.clear();
    }

    // A tile opens its game on screen with "Return"; Return shows the front again.
    void tileOpensTheGameAndReturnShowsTheFront_data() {
        QTest::addColumn<bool>("dialogue");
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("Click + Fill on a text") << false << QByteArray("frmOneWord");
        QTest::newRow("Next Letter 1") << false << QByteArray("frmLetters");
        QTest::newRow("Next Letter 2") << false << QByteArray("frmLetters2");
        QTest::newRow("Click + Fill on a dialogue") << true << QByteArray("frmDialClickFill");
        QTest::newRow("Word Guess on a text") << false << QByteArray("frmOneWordGuess");
        QTest::newRow("Anagrams on a text") << false << QByteArray("frmOneWordAnag");
        QTest::newRow("Space on a text") << false << QByteArray("frmSpacedOut");
        QTest::newRow("Find it! on a text") << false << QByteArray("frmFindOutput");
        QTest::newRow("Word Guess on a dialogue") << true << QByteArray("frmDialGuess");
        QTest::newRow("Anagrams on a dialogue") << true << QByteArray("frmDialAnag");
        QTest::newRow("Space on a dialogue") << true << QByteArray("frmDialSpace");
        QTest::newRow("Snake") << false << QByteArray("frmMagSnake");
        QTest::newRow("Invaders II") << false << QByteArray("frmMagTetris");
    }
    void tileOpensTheGameAndReturnShowsTheFront() {
        QFETCH(bool, dialogue);
        QFETCH(QByteArray, form);
        const char* frontName = dialogue ? "frmDialFront2" : "frmExampPupStart";
        FrontPage* dialFront = nullptr;
        if (dialogue) QVERIFY((dialFront = openDialogue()));
        else QVERIFY(openEssay() && essayFront());
        QVERIFY(shown(frontName));
        const int tile = dialogue ? dialogueTileOf(form) : mixGapTileOf(form);
        QVERIFY(tile >= 0);
        Image* picture = dialogue ? dialFront->Image1(tile) : essayFront()->Image1(tile);
        QVERIFY(picture->Visible());
        picture->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(shown(form));
        QVERIFY(!shown(frontName));
        WordGameForm* g = game(form);
        QCOMPARE(returnCaption(g), LabelText(106));
        g->WordGameReturn();
        QCoreApplication::processEvents();
        QVERIFY(!loaded(form));
        QVERIFY(shown(frontName));
        // The tile opens the game again.
        picture->fireClick();
        QVERIFY(shown(form));
        // The close box is Return too.
        game(form)->Unload(0);
        QCoreApplication::processEvents();
        QVERIFY(shown(frontName));
    }

    // A file opened straight into a game: the front stays hidden, the game
    // says "Close", and closing it ends the front and goes to the unit page.
    void directLaunchOpensTheGameAndCloseGoesToTheUnitPage_data() {
        QTest::addColumn<bool>("dialogue");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Click + Fill on a text") << false << QByteArray("_clf_") << QByteArray("frmOneWord") << false;
        QTest::newRow("Next Letter 2, close box") << false << QByteArray("_nl2_") << QByteArray("frmLetters2") << true;
        QTest::newRow("Next Letter 1") << false << QByteArray("_nl1_") << QByteArray("frmLetters") << false;
        QTest::newRow("Click + Fill on a dialogue")
            << true << QByteArray("_clf_") << QByteArray("frmDialClickFill") << false;
        QTest::newRow("Word Guess on a text") << false << QByteArray("_wgu_") << QByteArray("frmOneWordGuess") << false;
        QTest::newRow("Space on a text, close box") << false << QByteArray("_spa_") << QByteArray("frmSpacedOut") << true;
        QTest::newRow("Anagrams on a dialogue") << true << QByteArray("_ana_") << QByteArray("frmDialAnag") << false;
        QTest::newRow("Space on a dialogue") << true << QByteArray("_spa_") << QByteArray("frmDialSpace") << false;
        QTest::newRow("Snake") << false << QByteArray("_sna_") << QByteArray("frmMagSnake") << false;
        QTest::newRow("Invaders II, close box") << false << QByteArray("_tet_") << QByteArray("frmMagTetris") << true;
    }
    void directLaunchOpensTheGameAndCloseGoesToTheUnitPage() {
        QFETCH(bool, dialogue);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, form);
        QFETCH(bool, byCloseBox);
        const char* frontName = dialogue ? "frmDialFront2" : "frmExampPupStart";
        Forms::get("frmSpecialFront")->Hide();
        TowerTextLength = 9;
        if (dialogue) openDialogue(code);
        else QVERIFY(openEssay(code));
        QCoreApplication::processEvents();
        QVERIFY(shown(form));
        QVERIFY(loaded(frontName) && !shown(frontName));
        WordGameForm* g = game(form);
        QCOMPARE(returnCaption(g), LabelText(268));
        if (byCloseBox) g->Unload(0);
        else g->WordGameReturn();
        QCoreApplication::processEvents();
        QVERIFY(!loaded(form));
        QVERIFY(!loaded(frontName));
        QVERIFY(shown("frmSpecialFront"));
        QCOMPARE(TowerTextLength, 9L); // a direct launch leaves it alone
    }

    // A word game this build lacks keeps its tile's note, from a tile and
    // from a direct launch, and the front stays.
    void missingWordGameSaysNotAvailableYet() {
        const char* missingText = nullptr;
        for (const auto& t : mixgap::MixGapTiles())
            if (WordGameLaunchOf(t.form) && !Forms::hasType(QString::fromLatin1(t.form))) missingText = t.form;
        if (missingText) {
            QVERIFY(openEssay());
            QCoreApplication::processEvents();
            frmExampPupStart* f = essayFront();
            QVERIFY(f && f->Visible());
            QCOMPARE(f->tileNote(mixGapTileOf(missingText)), FrontPage::NotAvailableYetNote);
            cleanup();
        }

        // The dialogue front the same way, while one of its games is missing.
        const char* missing = nullptr;
        for (const auto& t : fronts::TileTable(fronts::FrontKind::Dialogue))
            if (WordGameLaunchOf(t.form) && !Forms::hasType(QString::fromLatin1(t.form))) missing = t.form;
        if (!missing) return;   // every dialogue game is built
        FrontPage* d = openDialogue();
        QVERIFY(d);
        const int tile = dialogueTileOf(missing);
        QVERIFY(!d->LaunchActivity(tile));
        QVERIFY(d->Visible());
        QCOMPARE(d->tileNote(tile), FrontPage::NotAvailableYetNote);
    }

    // Registered last: a game that declines while it loads leaves the front
    // on screen with the tile's reason; opened straight into that game, the
    // front never shows: the box gives the reason and the unit page comes
    // back.
    void decliningGameLeavesTheFrontWithItsReason() {
        Forms::registerType("frmMagMillion",
                            [] { return new DecliningGame("frmMagMillion", "frmExampPupStart"); });
        Forms::registerType("frmDialFindOutput",
                            [] { return new DecliningGame("frmDialFindOutput", "frmDialFront2"); });
        QVERIFY(openEssay());
        frmExampPupStart* f = essayFront();
        QVERIFY(f);
        const int tower = mixGapTileOf("frmMagMillion");
        QVERIFY(f->tileOffered(tower));
        QVERIFY(!f->LaunchActivity(tower));
        QCoreApplication::processEvents();
        QVERIFY(f->Visible());
        QVERIFY(!loaded("frmMagMillion"));
        QCOMPARE(f->tileNote(tower), UI(347));
        cleanup();

        Forms::get("frmSpecialFront")->Hide();
        const int boxes = OwnBoxReplies::shownCount;
        QVERIFY(openEssay("_tow_"));
        QCoreApplication::processEvents();
        QVERIFY(!loaded("frmExampPupStart"));
        QVERIFY(!loaded("frmMagMillion"));
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(347));
        QVERIFY(shown("frmSpecialFront"));
        cleanup();

        // A pair the front counts, which the game then finds unusable.
        QCOMPARE(ReadActivityFile(ActivityKind::Dialogue, DialoguePath, {false}), 0);
        DialogueFindQuestions[1] = "Who pays?";
        DialogueFindAnswers[1] = "nobody at all";
        auto* d = dynamic_cast<FrontPage*>(Forms::get("frmDialFront2"));
        QVERIFY(d);
        QVERIFY(d->tileOffered(dialogue::FindItTile));
        QVERIFY(!d->LaunchActivity(dialogue::FindItTile));
        QCoreApplication::processEvents();
        QVERIFY(d->Visible());
        QVERIFY(!loaded("frmDialFindOutput"));
        QCOMPARE(d->tileNote(dialogue::FindItTile), UI(346));
    }
};

QL_REGISTER_TEST(WordGameLaunchTest)
#include "WordGameLaunchTest.moc"
