/*
 * Plays whole games through the real forms: reading the essay or the dialogue file opens the start
 * and game forms, and the slots then drive the click-fill and next-letter forms with Qt key clicks
 * and fired clicks until each game is finished, checking the finish caption and the way back to
 * the front form. initTestCase sets the UI texts and registers the forms once; cleanup unloads
 * them and clears DirectActivityCode after each slot, so every slot starts from a fresh file read.
 */
#include "WordGameFormSupport.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/TextBox.h"
#include "shell/DialogueState.h"
#include "shell/Dispatch.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "wordgames/ClickFillForm.h"
#include "wordgames/NextLetterForm.h"
#include "wordgames/WordGameForms.h"
#include <QPlainTextEdit>
#include <QTest>

using namespace wordgames;

// Whole games played on real files: the demonstration essay and the
// authored dialogue with its recording, with the keyboard where a key
// exists and the on-screen keys for the accents.
namespace {

// Both paths hang off the build's test data directory; the essay is taken from the shipped demo
// resources three levels up.
const QByteArray EssayPath = QByteArray(QL_TEST_DATA_DIR) + "/../../../resources/demo/ed_essay1.QTX";
const QByteArray DialoguePath = QByteArray(QL_TEST_DATA_DIR) + "/cafe.QDD";

// Grows the shared UI text table up to UiTextMax and puts the finish caption at FileLabelBase +
// 144, which the slots expect in Label11 once a game ends.
void ensureTexts() {
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    UiText[size_t(FileLabelBase + 144)] = "Finished!";
}

// The on-screen accent key whose caption or partner is ch, or -1.
int accentKeyFor(ClickFillForm* f, char ch) {
    // Skips keys that are hidden or covered in the current charset, and matches either case of
    // what the key would type.
    for (int i = 0; i < AccentKeyCount; ++i) {
        if (!f->Keypad->shown(KeyGroup::Accent, i) || AccentKeyCovered(i, FontCharset)) continue;
        const KeyPress p = f->Keypad->pressOf(KeyGroup::Accent, i);
        if (p.c[0] == ch || p.C[0] == ch) return i;
    }
    return -1;
}

// Gives the Qt key code that types a character: lower and upper letters both give the capital's
// code, digits give themselves, and anything else gives 0 so the caller falls back to the
// on-screen accent keys.
int keyCodeFor(char ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 65;
    if (ch >= 'A' && ch <= 'Z') return ch;
    if (ch >= '0' && ch <= '9') return ch;
    return 0;
}

// Fills every hidden letter from the caret on; false when a letter has no key.
bool playClickFill(ClickFillForm* f) {
    QPlainTextEdit* edit = f->Text1->plainEdit();
    // The 5000-step guard ends a game that never finishes; when no hidden letter lies after the
    // caret, the caret goes back to 0 and the search starts over.
    for (int guard = 0; guard < 5000 && !f->game.finished(); ++guard) {
        const int p = f->game.text.firstHiddenFrom(f->Text1->SelStart());
        if (p < 0) {
            f->Text1->setSelStart(0);
            continue;
        }
        f->Text1->setSelStart(p);
        // The solution byte at the caret chooses the key, so every press is a right one.
        const char ch = f->game.text.SolutionText[p];
        if (const int code = keyCodeFor(ch)) {
            QTest::keyClick(edit, Qt::Key(code));
        } else {
            const int k = accentKeyFor(f, ch);
            if (k < 0) return false;
            f->Keypad->caption(KeyGroup::Accent, k)->fireClick();
        }
    }
    return f->game.finished();
}
} // namespace

class PlayThroughTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureTexts();
        wordgametest::registerFormsAndFronts();
        FontCharset = 0;
        FullScreen = 0;
    }
    void cleanup() {
        wordgametest::unloadFormsAndFronts();
        DirectActivityCode.clear();
    }

    // The essay is read as a mix-and-gap activity; before the fill, letter key 4 buys every e and
    // the next-letter and fifty-fifty aids are used (the latter shows Image4), so those paths run
    // too.
    void essayClickFillToTheEnd() {
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, EssayPath), 0);
        QVERIFY(MixGapWordCount > 200);
        Forms::get("frmExampPupStart")->Hide();
        auto* f = dynamic_cast<frmOneWord*>(Forms::get("frmOneWord"));
        QVERIFY(f && f->Visible());
        QCOMPARE(f->Text1->FontSize(), 18.0);                 // 267 words start at 18, floor 18
        f->TokenClick(0);
        f->Keypad->caption(KeyGroup::Letter, 4)->fireClick();  // buys every e
        f->Text1->setSelStart(0);
        f->NextLetterClick();
        f->FiftyFiftyClick();
        QVERIFY(f->Image4->Visible());
        f->Text1->setSelStart(0);
        QVERIFY(playClickFill(f));
        // Finishing sets the caption from the UI text table and leaves the box holding the whole
        // solution.
        QCOMPARE(f->Label11->Caption(), QByteArray("Finished!"));
        QCOMPARE(f->Text1->Text(), f->game.text.SolutionText);
        // Events are processed so the return to the start form has taken effect before its
        // visibility is checked.
        f->WordGameReturn();
        QCoreApplication::processEvents();
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
    }

    // The dialogue file names its recording and has one more B line than A lines; after the fill,
    // pressing and releasing the Return picture closes the click-fill form and shows the front
    // form again.
    void dialogueClickFillToTheEndAndBack() {
        QCOMPARE(ReadActivityFile(ActivityKind::Dialogue, DialoguePath), 0);
        QVERIFY(DialogueSoundPath.endsWith("cafe.wav"));
        QCOMPARE(DialogueLineCountB, DialogueLineCountA + 1);
        Forms::get("frmDialFront2")->Hide();
        auto* f = dynamic_cast<frmDialClickFill*>(Forms::get("frmDialClickFill"));
        QVERIFY(f && f->MediaPlayer1->Visible());
        QVERIFY(f->game.text.SolutionText.endsWith("- Have a nice day!"));
        QVERIFY(playClickFill(f));
        QCOMPARE(f->Label11->Caption(), QByteArray("Finished!"));
        f->Image7Label->MouseDown(1, 0, 10, 10);
        f->Image7Label->MouseUp(1, 0, 10, 10);                 // the Return picture button
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmDialClickFill"));
        QVERIFY(Forms::find("frmDialFront2")->Visible());
    }

    // Both next-letter forms open on the same essay at size 16; the first is played from the
    // keyboard, the second by clicking its letter labels.
    void essayNextLetterOneByKeyboardAndTwoByMouse() {
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, EssayPath), 0);
        auto* one = dynamic_cast<frmLetters*>(Forms::get("frmLetters"));
        one->Show();
        QCOMPARE(one->Label1Text->FontSize(), 16.0);
        // Each right letter shows the next hidden one: a step that does not
        // fails at once instead of pressing on.
        while (!one->game.finished()) {
            const int at = one->game.text.firstHiddenFrom(0);
            const char ch = one->game.text.SolutionText[at];
            QTest::keyClick(one->Label1Text->plainEdit(), Qt::Key(keyCodeFor(ch)));
            QVERIFY2(one->game.finished() || one->game.text.firstHiddenFrom(0) > at,
                     qPrintable(QStringLiteral("the right letter at %1 was not shown").arg(at)));
        }
        // A run with no wrong press scores 100%, and the caret ends at the reveal position.
        QCOMPARE(one->Label4->Caption(), QByteArray("100%"));
        QCOMPARE(one->Label1Text->SelStart(), one->game.RevealPosition);
        auto* two = dynamic_cast<frmLetters2*>(Forms::get("frmLetters2"));
        two->Show();
        while (!two->game.finished()) {
            const int at = two->game.text.firstHiddenFrom(0);
            const char ch = two->game.text.SolutionText[at];
            // ch | 0x20 lowers an ASCII capital, so the label index counts from 0 for a.
            two->Label2((ch | 0x20) - 'a')->fireClick();
            QVERIFY2(two->game.finished() || two->game.text.firstHiddenFrom(0) > at,
                     qPrintable(QStringLiteral("the right letter at %1 was not shown").arg(at)));
        }
        QCOMPARE(two->Label4->Caption(), QByteArray("100%"));
    }
};

QL_REGISTER_TEST(PlayThroughTest)
#include "PlayThroughTest.moc"
