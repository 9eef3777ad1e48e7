/*
 * Widget-level tests for the four word-game forms, driving the real forms with key presses, mouse
 * clicks and direct handler calls. Each test sets the shared word list through setWords, opens a
 * fresh form through open, then reads captions, positions and game counters. initTestCase fills
 * placeholder texts and registers the forms and front stubs once. init and cleanup reset the
 * charset, the direct-launch code and the label base, and unload every form, so no test depends on
 * what an earlier one left behind. Layout checks move the window, call RelayoutForm and compare
 * against LayoutScale.
 */
#include "WordGameFormSupport.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/DialogueState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "wordgames/ClickFillForm.h"
#include "wordgames/NextLetterForm.h"
#include "wordgames/WordGameForms.h"
#include <QPlainTextEdit>
#include <QTest>

using namespace wordgames;

namespace {

// Fills the label texts the forms read with placeholders. It then gives the text at FileLabelBase
// + 144 the real "Finished!" caption that clickFillPlayedToTheEnd compares against.
void ensureTexts() {
    qltest::placeholderTexts({102, 106, 144, 186, 251, 252, 268, 319, 320, 321, 322},
                             {80, 284, 362, 444, -117, -191, -192});
    UiText[size_t(FileLabelBase + 144)] = "Finished!";
}

// Resets the mix-gap state first, so sound fields from an earlier test do not carry over. Index 0
// of MixGapWords stays empty and word i sits at i + 1.
void setWords(const QList<QByteArray>& words) {
    ResetMixGapState();
    MixGapWordCount = int(words.size());
    MixGapWords = TextListOf(size_t(words.size()) + 1);
    for (int i = 0; i < words.size(); ++i) MixGapWords[size_t(i) + 1] = words[i];
}

// Unloads any open instance and processes events so its teardown finishes, then fetches a fresh
// form. The result is null if the registered form is not an F; a hidden form is shown.
template <class F> F* open(const char* name) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<F*>(Forms::get(name));
    if (f && !f->Visible()) f->Show();
    return f;
}

// Allows the vertical centres to differ by 15 units and the left edges and widths by 1, so
// rounding after a relayout does not fail the check.
bool centredOn(Label* caption, Shape* face) {
    const double dc = (caption->Top() + caption->Height() / 2) - (face->Top() + face->Height() / 2);
    return std::abs(dc) <= 15 && std::abs(caption->Left() - face->Left()) <= 1 &&
           std::abs(caption->Width() - face->Width()) <= 1;
}
} // namespace

class WordGameFormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureTexts();
        wordgametest::registerFormsAndFronts();
        FullScreen = 0;
    }
    void init() {
        FontCharset = 0;
        DirectActivityCode.clear();
        FullScreen = 0;
    }
    void cleanup() {
        wordgametest::unloadFormsAndFronts();
        FontCharset = 0;
        FileLabelBase = 0;
    }

    void registrationNamesTheFourForms() {
        for (const char* n : {"frmOneWord", "frmDialClickFill", "frmLetters", "frmLetters2"}) QVERIFY(Forms::hasType(n));
        const WordGameLaunch* l = WordGameLaunchOf("frmOneWord");
        QVERIFY(l && l->clearsTowerLength && l->keepsWindowBox && !l->showsItself);
        QVERIFY(!WordGameLaunchOf("frmLetters")->clearsTowerLength);
        QVERIFY(WordGameLaunchOf("frmMagMillion")->mayDecline);
        QCOMPARE(QByteArray(WordGameLaunchOf("frmDialGuess")->code), QByteArray("_wgu_"));
        QCOMPARE(FrontOfSource(TextSource::Dialogue), QByteArray("frmDialFront2"));
    }

    // A visible media player pushes the token column right, from 420 to 3975.
    void clickFillToolsMoveWithRecording_data() {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<double>("tokenLeft");
        QTest::newRow("with recording") << true << 3975.0;
        QTest::newRow("without") << false << 420.0;
    }
    void clickFillToolsMoveWithRecording() {
        QFETCH(bool, recording);
        QFETCH(double, tokenLeft);
        setWords({"Hello,", "world.|vbCrLf|", "Bye"});
        if (recording) {
            MixGapSoundName = "cafe.wav";
            MixGapSoundPath = QByteArray(QL_TEST_DATA_DIR) + "/cafe_dialsound/cafe.wav";
        }
        auto* f = open<frmOneWord>("frmOneWord");
        QVERIFY(f);
        QCOMPARE(f->Image1(0)->Left(), tokenLeft);
        // Token 4 sits 2880 to the right of token 0.
        QCOMPARE(f->Image1(4)->Left(), tokenLeft + 2880);
        QCOMPARE(f->MediaPlayer1->Visible(), recording);
        // "Hello," "world." and "Bye" hide 5 + 5 + 3 = 13 letters; punctuation and the mark are
        // not counted.
        QCOMPARE(f->Label11->Caption(), QByteArray("0/13"));
        QCOMPARE(f->Label12->Caption(), QByteArray());
        QCOMPARE(f->Text1->Text(), f->game.text.MaskedText);
        QCOMPARE(f->Image7Label->Caption(), LabelText(106));
        QCOMPARE(f->Label14->Width(), f->Label13->Width() + 240);
        QVERIFY(f->Text1->FontSize() >= 18);
        // A short text leaves spare height: the box moved down and shrank.
        QVERIFY(f->Text1->Top() > 1920);
        QVERIFY(f->Text1->Height() < 3495);
        QVERIFY(f->Timer1->Enabled());
    }

    void clickFillPlayedToTheEnd() {
        setWords({"Hi,", "\xe9t\xe9", "42"});
        auto* f = open<frmOneWord>("frmOneWord");
        QVERIFY(f);
        QPlainTextEdit* edit = f->Text1->plainEdit();
        QVERIFY(edit);
        edit->setFocus();
        // Letter keys are indexed a = 0, so index 23 is x.
        QTest::keyClick(edit, Qt::Key_X);                 // wrong: x blocked
        QCOMPARE(f->Keypad->state(KeyGroup::Letter, 23), KeyState::Blocked);
        // One wrong attempt out of one gives 0%.
        QCOMPARE(f->Label15->Caption(), LabelText(322) + ": 0 / 1 (0%)");
        QTest::keyClick(edit, Qt::Key_H);
        // The next right key frees the blocked x.
        QCOMPARE(f->Keypad->state(KeyGroup::Letter, 23), KeyState::Free);
        f->Keypad->Label2(8)->fireClick();                         // on-screen i
        // Revealing "H" and "i" moves the caret to position 2.
        QCOMPARE(f->Text1->SelStart(), 2);
        f->Keypad->Label3(10)->fireClick();                        // é by mouse
        f->Keypad->Label2(19)->fireClick();                        // t
        f->NextLetterClick();                              // the second é, for five attempts
        // One attempt each for x, H, i, é and t makes 5; the next-letter help costs 5 more, giving
        // 10.
        QCOMPARE(f->game.LetterAttempts, 10);
        QTest::keyClick(edit, Qt::Key_4);
        // A keypad digit counts the same as a top-row digit.
        QTest::keyClick(edit, Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(f->Label11->Caption(), QByteArray("Finished!"));
        QCOMPARE(f->Text1->Text(), f->game.text.SolutionText);
    }

    void coveredAccentKeysCannotBeClicked() {
        setWords({"a", "b"});
        auto* f = open<frmOneWord>("frmOneWord");
        std::vector<int> pressed;
        f->Keypad->Pressed = [&](KeyGroup g, int i) {
            if (g == KeyGroup::Accent) pressed.push_back(i);
        };
        QWidget* client = f->clientWidget();
        for (int i : {17, 24, 31, 10}) {
            Label* key = f->Keypad->Label3(i);
            // Key positions are in units of 15 per pixel, so dividing by 15 gives the pixel point
            // to hit.
            const QPoint at((key->Left() + key->Width() / 2) / 15, (key->Top() + key->Height() / 2) / 15);
            QWidget* target = client->childAt(at);
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, at));
        }
        // Keys 17, 24 and 31 lie under keys 18, 25 and 32, so a click at their centres reaches the
        // covering keys. Key 10 is uncovered and reaches itself.
        QCOMPARE(pressed, (std::vector<int>{18, 25, 32, 10}));   // ñ, ø and ÿ lie on top
    }

    void tokensAndFiftyFifty() {
        setWords({"banana", "bread"});
        auto* f = open<frmOneWord>("frmOneWord");
        f->TokenClick(1);
        QVERIFY(f->Image2(1)->Visible());
        // Arming a token sets the custom mouse pointer 99.
        QCOMPARE(f->MousePointer(), 99);
        f->TokenClick(2);                                  // one armed at a time
        QVERIFY(!f->Image2(2)->Visible());
        f->FiftyFiftyClick();                              // nothing while armed
        QVERIFY(!f->Image4->Visible());
        f->Keypad->Label2(0)->fireClick();                 // buys a
        QCOMPARE(f->Keypad->state(KeyGroup::Letter, 0), KeyState::Bought);
        QCOMPARE(f->MousePointer(), 0);
        // "banana" and "bread" hold 3 + 1 a's, so buying a gives 4 letters. 11 − 4 leaves the 7
        // shown in the next check.
        QCOMPARE(f->game.GivenLetters, 4);
        QCOMPARE(f->Label11->Caption(), QByteArray("0/7"));
        QCOMPARE(f->Label12->Caption(), QByteArray());     // no attempt yet
        f->FiftyFiftyClick();
        QVERIFY(f->Image4->Visible());
        // Fifty-fifty gives 7 / 2 + 1 = 4 more of the 7 letters still hidden.
        QCOMPARE(f->game.GivenLetters, 4 + 7 / 2 + 1);
    }

    void tokensGrowAtScaleOnePointTwoEight() {
        setWords({"one", "two"});
        auto* f = open<frmOneWord>("frmOneWord");
        // A tall window whose inside is 1.28 times the design width (a
        // window that covers the screen draws no frame, so the box is set
        // from what its inside turns out to be).
        f->Move(0, 0, 11910 * 1.28 + 90, 14000);
        f->Move(0, 0, f->Width() + 11910 * 1.28 - f->ScaleWidth(), 14000);
        f->RelayoutForm();
        QCOMPARE(LayoutScale, 1.28);
        // At 1.28 the tokens become 632 wide, not 480 × 1.28. At 1.25 (checked below) they follow
        // 480 × LayoutScale.
        QCOMPARE(f->Image1(0)->Width(), 632.0);
        QCOMPARE(f->Image1(4)->Height(), 632.0);
        QCOMPARE(f->Image2(0)->Width(), 495 * 1.28);
        f->Move(0, 0, 11910 * 1.25 + 90, 14000);
        f->RelayoutForm();
        QCOMPARE(f->Image1(0)->Width(), 480 * LayoutScale);
    }

    void closeBoxKeepsOrSavesTheWindowBox() {
        setWords({"one", "two"});
        // The front is hidden so closing the game has a front to return to.
        Forms::get("frmExampPupStart")->Hide();
        WindowTop = 600;
        auto* f = open<frmOneWord>("frmOneWord");
        f->Move(f->Left(), 900);
        // WindowTop stays 600 even though the form moved to 900.
        f->Unload(0);                                       // Click + Fill leaves the box alone
        QCOMPARE(WindowTop, 600L);
        auto* n = open<frmLetters>("frmLetters");
        n->Move(n->Left(), 900);
        n->Unload(0);                                       // Next Letter stores its place
        QCOMPARE(WindowTop, 900L);
        QCoreApplication::processEvents();
    }

    void launchHidesTheFrontAndShowsTheGame() {
        setWords({"one", "two"});
        Form* front = Forms::get("frmExampPupStart");
        front->Show();
        QVERIFY(LaunchWordGame("frmLetters2", front));
        QVERIFY(!front->Visible());
        QVERIFY(Forms::find("frmLetters2")->Visible());
        // An unknown form name launches nothing and returns false.
        QVERIFY(!LaunchWordGame("frmNoSuchGame", front));
    }

    void returnAndCloseFollowTheLaunch() {
        setWords({"one", "two"});
        // From the front: Return shows it and clears the tower length.
        Forms::get("frmExampPupStart")->Hide();
        // Nonzero values make it visible whether Return clears the tower length.
        TowerTextLength = 77;
        auto* f = open<frmOneWord>("frmOneWord");
        f->WordGameReturn();
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmOneWord"));
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
        QCOMPARE(TowerTextLength, 0L);
        // The close box is Return.
        TowerTextLength = 5;
        f = open<frmOneWord>("frmOneWord");
        f->Unload(0);
        QCoreApplication::processEvents();
        QCOMPARE(TowerTextLength, 0L);
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
        // Direct launch: "Close", the front unloads and the length stays.
        DirectActivityCode = "_clf_";
        TowerTextLength = 9;
        f = open<frmOneWord>("frmOneWord");
        // With a direct launch code, the return button shows text 268 instead of 106.
        QCOMPARE(f->Image7Label->Caption(), LabelText(268));
        f->WordGameReturn();
        QCoreApplication::processEvents();
        // The front is unloaded rather than shown again.
        QVERIFY(!Forms::find("frmExampPupStart"));
        QCOMPARE(TowerTextLength, 9L);
        // Next Letter leaves the length alone.
        DirectActivityCode.clear();
        Forms::get("frmExampPupStart")->Hide();
        auto* n = open<frmLetters>("frmLetters");
        n->WordGameReturn();
        QCoreApplication::processEvents();
        QCOMPARE(TowerTextLength, 9L);
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
    }

    // A Polish text takes the Polish letter table and keys whatever the
    // interface's language.
    void polishKeypadAndRelayout_data() {
        QTest::addColumn<int>("interfaceCharset");
        QTest::newRow("Polish interface") << 238;
        QTest::newRow("English interface") << 0;
    }
    void polishKeypadAndRelayout() {
        QFETCH(int, interfaceCharset);
        // The interface charset varies by row; the text's own letters must decide the keypad
        // either way.
        FontCharset = interfaceCharset;
        FileLabelBase = 600;
        setWords({"\xb3\xb9ka", "zo\xbf"});
        auto* f = open<frmOneWord>("frmOneWord");
        int accents = 0;
        for (int i = 0; i < 34; ++i)
            if (f->Keypad->shown(KeyGroup::Accent, i)) ++accents;
        // The Polish table shows 14 accent keys.
        QCOMPARE(accents, 14);
        QCOMPARE(uchar(f->Keypad->Label3(1)->Caption()[0]), uchar(185));
        QCOMPARE(f->Keypad->caption(KeyGroup::Letter, 18)->Left(), f->Keypad->caption(KeyGroup::Letter, 0)->Left());
        // The two words hold 4 + 3 = 7 bytes, all counted as hidden letters.
        QCOMPARE(f->game.text.HiddenLetterCount, 7);
        QCOMPARE(f->Keypad->caption(KeyGroup::Accent, 4)->drawnLines().join(QString()), QString::fromUtf8("ł"));
        // Clicking accent 4 reveals one right letter.
        f->Keypad->caption(KeyGroup::Accent, 4)->fireClick();   // ł
        QCOMPARE(f->game.RightLetters, 1);
        f->Move(0, 0, 18000, 13000);                        // a bigger window
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.0);
        // After the window grows, every shown caption must stay centred on its key face.
        for (int i = 1; i <= 14; ++i)
            QVERIFY2(centredOn(f->Keypad->caption(KeyGroup::Accent, i), f->Keypad->face(KeyGroup::Accent, i)),
                     qPrintable(QString::number(i)));
        for (int i = 0; i < 26; ++i)
            QVERIFY(centredOn(f->Keypad->caption(KeyGroup::Letter, i), f->Keypad->face(KeyGroup::Letter, i)));
    }

    void dialogueFormTakesEveryLineAndRefits() {
        ResetDialogueState();
        DialogueLineCountA = 1;
        DialogueLineCountB = 3;
        DialogueLinesA[0] = "Tea?";
        DialogueLinesB[0] = "Yes.";
        DialogueLinesB[1] = "With milk.";
        DialogueLinesB[2] = "Thanks!";
        DialogueSoundPath = QByteArray(QL_TEST_DATA_DIR) + "/cafe_dialsound/cafe.wav";
        Forms::get("frmDialFront2")->Hide();
        auto* f = open<frmDialClickFill>("frmDialClickFill");
        QVERIFY(f);
        // Each line gets "- " before it and CR LF between lines, with none after the last.
        QCOMPARE(f->game.text.SolutionText, QByteArray("- Tea?\r\n- Yes.\r\n- With milk.\r\n- Thanks!"));
        QCOMPARE(f->Image1(0)->Left(), 3975.0);
        QVERIFY(f->MediaPlayer1->Visible());
        const double before = f->Text1->FontSize();
        // The fitted font size must fall between 1 and 30.
        QVERIFY(before <= 30 && before >= 1);
        // Revealing letters changes the text before the relayout, so the refit must still keep
        // Text1 inside Shape1, to within 1 unit.
        f->game.text.reveal(2);
        f->Move(0, 0, 18000, 13000);
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.0);
        QVERIFY(f->Text1->FontSize() > 0);
        QVERIFY(f->Text1->Top() >= f->Shape1->Top());
        QVERIFY(f->Text1->Top() + f->Text1->Height() <= f->Shape1->Top() + f->Shape1->Height() + 1);
        f->WordGameReturn();
        QCoreApplication::processEvents();
        // A dialogue game returns to the dialogue front, not to the example front.
        QVERIFY(Forms::find("frmDialFront2") && Forms::find("frmDialFront2")->Visible());
    }

    void nextLetterOneAndTwo() {
        setWords({"Hello", "world"});
        auto* f = open<frmLetters>("frmLetters");
        QVERIFY(f);
        QCOMPARE(f->Label4->Caption(), QByteArray("0%"));
        // A wrong first letter shows Label13, and the percentage stays 0%.
        f->Label2(22)->fireClick();                        // W first: wrong
        QVERIFY(f->Label13->Visible());
        QCOMPARE(f->Label4->Caption(), QByteArray("0%"));
        QTest::keyClick(f->Label1Text->plainEdit(), Qt::Key_H);
        QVERIFY(!f->Label13->Visible());
        QCOMPARE(f->Label4->Caption(), QByteArray("50%"));
        QCOMPARE(f->Label1Text->SelStart(), 1);
        // The focus timer brings the caret back after the last letter revealed.
        f->Label1Text->setSelStart(6);
        // The caret is moved away on purpose; the focus timer must bring it back to 1 within two
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(f->Label1Text->SelStart(), 1, 2000);
        // Captions centred on the QWERTY faces.
        QVERIFY(centredOn(f->Label2(16), f->L2ButtonTop(16)));
        // The face for key 16 sits at 3390 in the QWERTY layout.
        QCOMPARE(f->L2ButtonTop(16)->Left(), 3360.0 + 30);

        setWords({"Bye", "now"});
        auto* g = open<frmLetters2>("frmLetters2");
        int shown = 0;
        for (int i = 0; i < 26; ++i)
            if (g->Label2(i)->Visible()) ++shown;
        // This form shows only some of the 26 letter keys for this text: 7 here.
        QCOMPARE(shown, 7);
        QVERIFY(!g->Label13);
        QTest::keyClick(g->Label1Text->plainEdit(), Qt::Key_B);
        // On this form a right key press leaves LetterAttempts at 0.
        QCOMPARE(g->game.LetterAttempts, 0);
        for (Qt::Key k : {Qt::Key_Y, Qt::Key_E, Qt::Key_O, Qt::Key_W}) QTest::keyClick(g->Label1Text->plainEdit(), k);
        QVERIFY(g->game.finished());
        QCOMPARE(g->Label4->Caption(), QByteArray("100%"));
    }

    void lockedTextBoxShowsAndMovesItsCaret() {
        setWords({"ab", "cd"});
        auto* f = open<frmLetters>("frmLetters");
        TextBox* box = f->Label1Text;
        box->setText("ab\r\ncd");
        // The box is read-only but still lets the keyboard move the caret.
        QVERIFY(box->plainEdit()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QVERIFY(box->plainEdit()->isReadOnly());
        // SelStart counts CR LF as two characters, so 4 is just before "c".
        box->setSelStart(4);                               // CR LF counts two
        QCOMPARE(box->SelStart(), 4);
        QTest::keyClick(box->plainEdit(), Qt::Key_Right);
        QCOMPARE(box->SelStart(), 5);
        QTest::keyClick(box->plainEdit(), Qt::Key_Left);
        QTest::keyClick(box->plainEdit(), Qt::Key_Left);
        // The two Left presses go from 5 to 4 and then to 2, stepping over CR LF in one move.
        QCOMPARE(box->SelStart(), 2);
        QTest::keyClick(box->plainEdit(), Qt::Key_Backspace);
        // Backspace changes nothing in a read-only box.
        QCOMPARE(box->Text(), QByteArray("ab\r\ncd"));
        // A hidden letter shows as a box and keeps its place.
        box->setText(QByteArray("a") + HiddenLetterMark + "\r\nb");
        // The hidden-letter mark is drawn as U+25A1 and CR LF as a single newline. Text still
        // returns the stored bytes unchanged.
        QCOMPARE(box->plainEdit()->toPlainText(), QString::fromUtf8("a\u25A1\nb"));
        QCOMPARE(box->Text(), QByteArray("a") + HiddenLetterMark + "\r\nb");
    }
};

// The form tests are added to the shared registry.
QL_REGISTER_TEST(WordGameFormsTest)
#include "WordGameFormsTest.moc"
