/*
 * Drives frmTextPres, the flashcard screen, through its layout before start, the order question,
 * card flights run by Timer1, stepping by Enter and by mouse, waits for sounds, full-screen
 * rescaling and text in code pages. Each launching front is registered as a FrontStub, and open()
 * loads a fresh frmTextPres for a kind code after loading and hiding its front. Dialog answers are
 * queued in OwnBoxReplies before the click that shows the box. Shared globals such as the item
 * lists, FullScreen and JoinedTextFlag are reset in cleanup and by fillText.
 */
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "common/WavFiles.h"
#include "common/TempDir.h"
#include "../platform/FakeSoundBackend.h"
#include "platform/SoundRecorder.h"
#include "match/VoiceRecorder.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/OptionButton.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "trainer/frmTextPres.h"
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QtEndian>
#include <cmath>

using namespace flashcards;

namespace {
using qltest::FrontStub;

// Every front that open() may load; each gets a stub factory in initTestCase and is unloaded in
// cleanup.
const char* const Fronts[] = {"frmTextFront", "frmPicFront", "frmSoundFront", "frmPSFront", "frmVGFront"};

// Gives placeholder texts to each label and interface id the form reads. It is called again after
// the language bases change, because the ids then point at other entries.
void ensureTexts() {
    qltest::placeholderTexts({102, 106, 122, 167, 186, 187, 188, 268, 298, 299, 300, 301, 302, 303, 304, 312, 313,
                              315, 316, 317, 318, 333, 334, 335, 336, 337, 338},
                             {52, 80, 284, 343, 362, 444, 623, -118, -122, -123, -129});
}

using qltest::writeWav;

// Prompts carry spaces on both sides, yet the tests expect "prompt i" on the card, so the shown
// text is trimmed.
void fillText(int n) {
    ResetMatchState();
    ItemCount = n;
    EnsureEntries(PromptItems, size_t(n));
    EnsureEntries(AnswerItems, size_t(n));
    for (int i = 0; i < n; ++i) {
        PromptItems.set(size_t(i), " prompt " + QByteArray::number(i) + " ");
        AnswerItems.set(size_t(i), "answer " + QByteArray::number(i));
    }
}

double bottom(const Control* c) { return c->Top() + c->Height(); }
} // namespace

class FlashcardFormTest : public QObject {
    Q_OBJECT
    qltest::TempDir dir;
    QString wav;

    // Unloading and then processing events lets the old form finish going before Forms::get builds
    // a new one. KindCode must be set before that get, because the layout is chosen when the form
    // loads.
    frmTextPres* open(int kindCode) {
        Forms::unload("frmTextPres");
        QCoreApplication::processEvents();
        KindCode = kindCode;
        // The front that launched it, loaded and hidden.
        const char* front = kindCode == 99     ? "frmVGFront"
                            : kindCode == 1002 ? "frmPicFront"
                            : kindCode == 1003 ? "frmSoundFront"
                            : kindCode == 1004 ? "frmPSFront"
                                               : "frmTextFront";
        // Forms::get loads the front if needed; hiding it matches the front being left behind
        // while the cards show.
        if (Form* fr = Forms::get(QString::fromLatin1(front))) fr->Hide();
        return dynamic_cast<frmTextPres*>(Forms::get("frmTextPres"));
    }
    // Runs the timer until the step has shown its side (flights only).
    static void finishStep(frmTextPres* f) {
        // 100 ticks is only an upper bound, so a flight that never lands fails the check below
        // instead of looping.
        for (int i = 0; i < 100 && f->Timer1->Enabled() && !f->waitingForSound(); ++i) f->Timer1_Timer();
        QVERIFY(!f->Timer1->Enabled());
    }
    static void start(frmTextPres* f, bool jumble) {
        // The reply must be queued before the click, because Command1 shows the order question
        // synchronously. UI(623) is the reply these tests take as jumble, and UI(343) keeps the
        // file order.
        OwnBoxReplies::queue(jumble ? UI(623) : UI(343));
        f->Command1->fireClick();
    }
    static void enter(frmTextPres* f) {
        // Return is sent to the focused Command10, the form's Default button, so each key goes
        // through the same path as a real Enter.
        f->Command10->SetFocus();
        QTest::keyClick(f->Command10->widget(), Qt::Key_Return);
    }

private slots:
    void initTestCase() {
        ensureTexts();
        QVERIFY(dir.isValid());
        // A playable sound file that stays on disk for the whole run.
        wav = dir.filePath(QStringLiteral("tone.wav"));
        QVERIFY(writeWav(wav, 600));
        Forms::registerType("frmTextPres", [] { return new frmTextPres; });
        for (const char* n : Fronts) {
            const QString name = QString::fromLatin1(n);
            // name is captured by value so each factory builds the stub for its own front.
            Forms::registerType(name, [name] { return new FrontStub(name); });
        }
    }
    void init() {
        // The caption check expects " - words.qdl". The fixed seed makes the jumbled order the
        // same on every run.
        qltest::freshForm("words.qdl");
        basic::Random::seed(11);
    }
    // Full screen and the match state are globals, so they are put back after each test even when
    // it fails.
    void cleanup() {
        Forms::unload("frmTextPres");
        for (const char* n : Fronts) Forms::unload(QString::fromLatin1(n));
        QCoreApplication::processEvents();
        OwnBoxReplies::clear();
        FullScreen = 0;
        ResetMatchState();
    }

    void textScreenBeforeStart() {
        fillText(5);
        frmTextPres* f = open(1001);
        QVERIFY(f && f->isLoaded() && f->Visible());
        QCOMPARE(f->Caption(), LabelText(298) + " - " + ProgramTitle + " - words.qdl");
        for (Label* box : {f->Label1(1), f->Label2(1)}) {
            // Both card boxes wait hidden at their landing place, top 1780 and height 1955.
            QCOMPARE(box->Top(), 1780.0);
            QCOMPARE(box->Height(), 1955.0);
            QVERIFY(!box->Visible());
        }
        QCOMPARE(f->Command1->Caption(), LabelText(122));
        QVERIFY(f->Command1->Visible());
        QCOMPARE(f->Command5->Caption(), LabelText(106));
        // Label3(0) is the start instruction and Label3(4) the end-of-deck note; only the first
        // shows before start.
        QVERIFY(f->Label3(0)->Visible() && !f->Label3(4)->Visible());
        QCOMPARE(f->Label3(0)->Caption(), LabelText(299));
        QCOMPARE(f->Label3(1)->Caption(), LabelText(300));
        QCOMPARE(f->Label3(3)->Caption(), LabelText(301));
        QCOMPARE(f->Label3(2)->Caption(), LabelText(302));
        QCOMPARE(f->Label3(4)->Caption(), LabelText(303));
        // the instruction stack with the pictures placed from it
        QCOMPARE(f->Label3(3)->Top(), bottom(f->Label3(1)) + 120);
        QCOMPARE(f->Label3(2)->Top(), bottom(f->Label3(3)) + 120);
        QCOMPARE(f->cmdGotItRight->Top(), bottom(f->Label3(2)) + 180);
        QCOMPARE(bottom(f->cmdRepeatLater), bottom(f->cmdGotItRight));
        QCOMPARE(f->imgcommand1->Top(), f->cmdGotItRight->Top());
        QCOMPARE(f->Label3(4)->Top(), f->cmdGotItRight->Top());
        for (Control* c : std::initializer_list<Control*>{f->Option1, f->Option2, f->Option1Label, f->Option2Label,
                                                          f->Recorder->recbuttonimage(0), f->imgcommand1,
                                                          f->cmdGotItRight, f->cmdRepeatLater, f->MediaPlayer1})
            QVERIFY(!c->Visible());
        // the drawn pictures take the size of their buttons
        for (Image* img : {f->imgcommand1, f->cmdGotItRight})
            QVERIFY(img->Width() == 960 && img->Height() == 960 && !img->Picture().isNull());
        QVERIFY(f->cmdRepeatLater->Width() == 480 && f->cmdRepeatLater->Height() == 480);
        QCOMPARE(f->imgcommand1->ToolTipText(), LabelText(167));
        QCOMPARE(f->cmdRepeatLater->ToolTipText(), LabelText(188));
        QCOMPARE(f->cmdGotItRight->ToolTipText(), LabelText(187));
        QCOMPARE(f->HelpPic->ToolTipText(), UI(80));
        QCOMPARE(f->ResizePic->ToolTipText(), UI(444));
        QVERIFY(f->Command10->Default());
        QCOMPARE(f->countlabel->Caption(), QByteArray());
    }

    // option1 set to 0 marks a kind without the first-side options; howTo is the label shown in
    // Label3(1).
    void screenByKind_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<int>("joined");
        QTest::addColumn<int>("howTo");
        QTest::addColumn<int>("option1");
        QTest::addColumn<int>("option2");
        QTest::newRow("picture") << 1002 << 0 << 312 << 0 << 0;
        QTest::newRow("sound, sound first") << 1003 << 0 << 313 << 336 << 337;
        QTest::newRow("sound, text first") << 1003 << 1 << 338 << 336 << 337;
        QTest::newRow("picture and sound") << 1004 << 1 << 315 << 317 << 318;
        QTest::newRow("grid") << 99 << 0 << 300 << 0 << 0;
    }
    void screenByKind() {
        QFETCH(int, kindCode);
        QFETCH(int, joined);
        QFETCH(int, howTo);
        QFETCH(int, option1);
        QFETCH(int, option2);
        fillText(3);
        JoinedTextFlag = joined;
        frmTextPres* f = open(kindCode);
        QVERIFY(f);
        QCOMPARE(f->Label3(1)->Caption(), LabelText(howTo));
        // Only kinds with option labels show the options and the recorder buttons.
        const bool soundKind = option1 != 0;
        for (Control* c : std::initializer_list<Control*>{f->Option1, f->Option2, f->Option1Label, f->Option2Label,
                                                          f->Recorder->recbuttonimage(0),
                                                          f->Recorder->playbuttonimage(0)})
            QCOMPARE(c->Visible(), soundKind);
        if (soundKind) {
            QCOMPARE(f->Option1Label->Caption(), LabelText(option1));
            QCOMPARE(f->Option2Label->Caption(), LabelText(option2));
            for (auto [o, l] : {std::pair<OptionButton*, Label*>{f->Option1, f->Option1Label}, {f->Option2, f->Option2Label}}) {
                // Each label sits 240 right of its option, is centred on it vertically and is 4095
                // wide.
                QCOMPARE(l->Left(), o->Left() + 240);
                QCOMPARE(l->Top() + l->Height() / 2, o->Top() + o->Height() / 2);
                QCOMPARE(l->Width(), 4095.0);
            }
            // play greyed until a first recording
            QVERIFY(f->Recorder->playbuttoninactive->Visible());
            QCOMPARE(f->Recorder->recbuttonimage(0)->ToolTipText(), LabelText(333));
            QCOMPARE(f->Recorder->playbuttonimage(0)->ToolTipText(), LabelText(335));
            // Text first is chosen only for the sound kind with the joined flag. The
            // picture-and-sound row has joined 1 yet still starts with Sound.
            const bool textFirst = kindCode == 1003 && joined;
            QCOMPARE(f->Option2->Value(), textFirst);
            QCOMPARE(f->Option1->Value(), !textFirst);
            QCOMPARE(f->FlashFirstSide, textFirst ? FirstSide::Text : FirstSide::Sound);
        }
        switch (kindCode) {
        case 1002: {
            const Label* frame = f->Label1(0);
            // The picture frame is a 2775 square at 4560, 360; the text boxes move below it.
            QCOMPARE(frame->Left(), 4560.0);
            QCOMPARE(frame->Top(), 360.0);
            QCOMPARE(frame->Width(), 2775.0);
            QCOMPARE(frame->Height(), 2775.0);
            QCOMPARE(frame->Caption(), QByteArray());
            QCOMPARE(f->Label2(1)->Left(), 2100.0);
            QCOMPARE(f->Label2(1)->Top(), 3360.0);
            QCOMPARE(f->Label2(1)->Width(), 7695.0);
            QCOMPARE(f->Label2(0)->Left(), 2220.0);
            QCOMPARE(f->Label2(0)->Width(), 7455.0);
            QCOMPARE(f->Label3(0)->Top(), 3600.0);
            QCOMPARE(f->Label3(1)->Top(), 4440.0);
            QCOMPARE(f->Label3(2)->Left(), 2145.0);
            QCOMPARE(f->Label3(4)->Width(), 7605.0);
            break;
        }
        case 1003:
            QCOMPARE(f->Label2(1)->Left(), 1640.0);
            QCOMPARE(f->Label2(1)->Top(), 1440.0);
            // 12000 - 2 × 1640 = 8720 wide, centred, and 855 + 240 = 1095 high.
            QCOMPARE(f->Label2(1)->Width(), 12000.0 - 2 * 1640);
            QCOMPARE(f->Label2(1)->Height(), 855.0 + 240);
            QCOMPARE(f->Label2(0)->Left(), 1760.0);
            break;
        case 1004:
            QCOMPARE(f->Label1(0)->Top(), 360.0);
            // The media label sits 120 under the frame: 360 + 2775 + 120 = 3255.
            QCOMPARE(f->mpLabel1->Top(), 360.0 + 2775 + 120);
            QCOMPARE(f->MediaPlayer1->Top(), f->mpLabel1->Top() + 120);
            QCOMPARE(f->Label3(1)->Top(), 4440.0);
            break;
        case 99:
            QCOMPARE(f->Label1(1)->Top(), 1780.0);
            break;
        }
        // The stack rule holds for every kind, whatever the height of its instruction.
        QCOMPARE(f->Label3(3)->Top(), bottom(f->Label3(1)) + 120);
        QCOMPARE(f->cmdGotItRight->Top(), bottom(f->Label3(2)) + 180);
    }

    void optionsChooseTheFirstSide() {
        fillText(2);
        frmTextPres* f = open(1004);
        QVERIFY(f);
        const double tickTop = f->cmdGotItRight->Top();
        // Clicking the option's label selects the option itself, and the instruction changes from
        // 315 to 316.
        f->Option2Label->fireClick();
        QVERIFY(f->Option2->Value());
        QCOMPARE(f->FlashFirstSide, FirstSide::Text);
        QCOMPARE(f->Label3(1)->Caption(), LabelText(316));
        QVERIFY(f->Label3(0)->Visible() && f->Command1->Visible());
        // the stack follows the new instruction's height
        QCOMPARE(f->cmdGotItRight->Top(), bottom(f->Label3(2)) + 180);
        f->Option1->setValue(true);
        QCOMPARE(f->FlashFirstSide, FirstSide::Sound);
        QCOMPARE(f->Label3(1)->Caption(), LabelText(315));
        // Going back to Sound restores instruction 315, so the buttons return to exactly their
        // first top.
        QCOMPARE(f->cmdGotItRight->Top(), tickTop);
    }

    void deckPlayedToItsEndByEnter() {
        fillText(5);
        frmTextPres* f = open(1001);
        QVERIFY(f);
        start(f, false);
        // Pressing Start asks the order question with label 304 under the product title.
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(304));
        QCOMPARE(OwnBoxReplies::last.title, ProductTitle);
        QVERIFY(!f->deck().jumbled());
        for (int card = 0; card < 5; ++card) {
            const QByteArray counter = QByteArray::number(card + 1) + "/5";
            QCOMPARE(f->countlabel->Caption(), counter);
            // The counter is right-aligned to 11640 whatever its width.
            QCOMPARE(f->countlabel->Left() + f->countlabel->Width(), 11640.0);
            QVERIFY(f->flying());
            QVERIFY(!f->Command1->Visible() && !f->Label3(0)->Visible());
            // Enter does nothing while the card flies
            enter(f);
            // An Enter during the flight leaves the state at LeftStep.
            QCOMPARE(f->deck().state(), State::LeftStep);
            finishStep(f);
            QCOMPARE(f->Label1(0)->Caption(), "prompt " + QByteArray::number(card));
            QVERIFY(f->Label1(1)->Visible() && f->Label1(0)->Visible());
            QVERIFY(!f->Label2(1)->Visible());
            QVERIFY(f->imgcommand1->Visible());
            enter(f);   // Next
            QVERIFY(!f->imgcommand1->Visible());
            // Next starts the answer's flight, so the state moves to RightStep. A second Enter
            // below changes nothing while that card flies.
            QCOMPARE(f->deck().state(), State::RightStep);
            enter(f);
            QCOMPARE(f->deck().state(), State::RightStep);
            finishStep(f);
            QCOMPARE(f->Label2(0)->Caption(), "answer " + QByteArray::number(card));
            QVERIFY(f->Label2(1)->Visible());
            QVERIFY(f->cmdGotItRight->Visible() && f->cmdRepeatLater->Visible());
            enter(f);   // the tick
        }
        QCOMPARE(f->deck().state(), State::Finished);
        // When finished, Command1 shows 102 and brings back Label3(4).
        QCOMPARE(f->Command1->Caption(), LabelText(102));
        QVERIFY(f->Command1->Visible() && f->Label3(4)->Visible());
        QVERIFY(!f->cmdGotItRight->Visible() && !f->imgcommand1->Visible());
        // the last card stays on screen
        QVERIFY(f->Label1(1)->Visible() && f->Label2(1)->Visible());
        QCOMPARE(f->Label2(0)->Caption(), QByteArray("answer 4"));
        QCOMPARE(f->countlabel->Caption(), QByteArray("5/5"));
        enter(f);   // nothing to press now
        QCOMPARE(f->deck().state(), State::Finished);

        // Restart shows no box, so shownCount stays the same. Only the following Start asks the
        // order question again.
        const int boxes = OwnBoxReplies::shownCount;
        f->Command1->fireClick();   // Restart
        QCOMPARE(f->deck().state(), State::Ready);
        QCOMPARE(f->Command1->Caption(), LabelText(122));
        QVERIFY(f->Label3(0)->Visible() && !f->Label3(4)->Visible());
        QVERIFY(!f->Label1(1)->Visible() && !f->Label2(1)->Visible());
        QCOMPARE(f->countlabel->Caption(), QByteArray());
        QCOMPARE(OwnBoxReplies::shownCount, boxes);
        start(f, true);   // the order question comes again
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QVERIFY(f->deck().jumbled());
    }

    void jumbledDeckWithCrossesByMouse() {
        fillText(5);
        frmTextPres* f = open(1001);
        QVERIFY(f);
        start(f, true);
        QVERIFY(f->deck().jumbled());
        // cardAt counts from 1: the first and second cards of the jumbled order.
        const int first = f->deck().cardAt(1), second = f->deck().cardAt(2);
        finishStep(f);
        QCOMPARE(f->Label1(0)->Caption(), "prompt " + QByteArray::number(first));
        f->imgcommand1->fireClick();
        finishStep(f);
        QCOMPARE(f->Label2(0)->Caption(), "answer " + QByteArray::number(first));
        f->cmdGotItRight->fireClick();
        finishStep(f);
        QCOMPARE(f->Label1(0)->Caption(), "prompt " + QByteArray::number(second));
        f->imgcommand1->fireClick();
        finishStep(f);
        f->cmdRepeatLater->fireClick();   // card 2 of 5 goes to the back
        // The crossed card moves to the back, so position 2 now holds the next card and the
        // counter reads 2/5 again, still out of 5.
        QCOMPARE(f->countlabel->Caption(), QByteArray("2/5"));
        QVERIFY(f->Label1(0)->Caption() != "prompt " + QByteArray::number(second));
        // tick through the rest: the crossed card comes last with its own answer
        QByteArray lastPrompt, lastAnswer;
        // The loop keeps the captions of the last card played before Finished; that card must be
        // the crossed one.
        while (f->deck().state() != State::Finished) {
            finishStep(f);
            f->imgcommand1->fireClick();
            finishStep(f);
            lastPrompt = f->Label1(0)->Caption();
            lastAnswer = f->Label2(0)->Caption();
            f->cmdGotItRight->fireClick();
        }
        QCOMPARE(lastPrompt, "prompt " + QByteArray::number(second));
        QCOMPARE(lastAnswer, "answer " + QByteArray::number(second));
    }

    void closingTheOrderQuestionKeepsTheFileOrder() {
        fillText(4);
        frmTextPres* f = open(1001);
        QVERIFY(f);
        // Closing the box counts as keeping the file order, and the first card is already flying.
        OwnBoxReplies::queueClose();
        f->Command1->fireClick();
        QCOMPARE(f->deck().state(), State::LeftStep);
        QVERIFY(!f->deck().jumbled());
    }

    // Activity labels show in their own code page whatever the interface's;
    // the order question's buttons are interface texts in the interface's.
    // A card shows the file's text in the file's code page, whatever the
    // interface's: "koń" of a Polish file under English, "très" of a
    // French one under Polish.
    void cardsInTheFilesCodePage_data() {
        QTest::addColumn<long>("languageBase");
        QTest::addColumn<long>("labelBase");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Polish file, English interface") << 10000L << 600L << QByteArray("ko\xF1") << QString::fromUtf8("koń");
        QTest::newRow("French file, Polish interface") << 20000L << 0L << QByteArray("tr\xE8s") << QString::fromUtf8("très");
    }
    void cardsInTheFilesCodePage() {
        QFETCH(long, languageBase);
        QFETCH(long, labelBase);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        // The scope sets both bases and puts them back when it ends. ensureTexts runs again
        // because the ids now fall on other entries.
        const qltest::LanguageScope languages(languageBase, labelBase);
        ensureTexts();
        fillText(1);
        PromptItems.set(0, answer);
        AnswerItems.set(0, answer);
        frmTextPres* f = open(1001);
        QString front, back;
        // The steps are guarded and the checks come after them, so a missing form fails QVERIFY
        // instead of crashing.
        if (f) {
            start(f, false);
            finishStep(f);
            // drawnLines gives the text as painted, so the comparison is with the decoded string
            // and not the file's bytes.
            front = f->Label1(0)->drawnLines().join(' ');
            enter(f);
            finishStep(f);
            back = f->Label2(0)->drawnLines().join(' ');
        }
        QVERIFY(f);
        QCOMPARE(front, shown);
        QCOMPARE(back, shown);
    }

    void labelsAndOrderQuestionInTheirCodePages_data() {
        QTest::addColumn<long>("languageBase");
        QTest::addColumn<int>("charset");
        QTest::addColumn<long>("labelBase");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("buttons");
        const QString plStart = QString::fromUtf8("Kliknij Start, aby zacząć.");
        const QString plQuestion = QString::fromUtf8("Pomieszać kolejność?");
        QTest::newRow("Polish interface, Polish labels")
            << 20000L << 238 << 600L << plStart << plQuestion << QStringList{"Tak", "Nie"};
        QTest::newRow("English interface, Polish labels")
            << 10000L << 0 << 600L << plStart << plQuestion << QStringList{"Yes", "No"};
        QTest::newRow("Polish interface, English labels")
            << 20000L << 238 << 0L << QString("Click on the Start button to begin.") << QString("Jumble sequence?")
            << QStringList{"Tak", "Nie"};
    }
    void labelsAndOrderQuestionInTheirCodePages() {
        QFETCH(long, languageBase);
        QFETCH(int, charset);
        QFETCH(long, labelBase);
        QFETCH(QString, instruction);
        QFETCH(QString, question);
        QFETCH(QStringList, buttons);
        // The table's texts as the resource holds them (Polish in code page 1250).
        const std::vector<QByteArray> keptTexts = UiText;
        const long keptLanguage = LanguageBase, keptLabels = FileLabelBase;
        const int keptCharset = FontCharset;
        // The rows suggest LabelText(n) reads UiText[FileLabelBase + n]: with label base 600 the
        // instruction 299 is at 899 and the question 304 is at 904. With base 0 they are 299 and
        // 304.
        UiText[899] = "Kliknij Start, aby zacz\xb9\xe6.";
        UiText[904] = "Pomiesza\xe6 kolejno\x9c\xe6?";
        UiText[299] = "Click on the Start button to begin.";
        UiText[304] = "Jumble sequence?";
        // In the same way UI(n) reads UiText[LanguageBase + n]: base 10000 puts 623 and 343 at
        // 10623 and 10343, and base 20000 at 20623 and 20343.
        UiText[10623] = "Yes";
        UiText[10343] = "No";
        UiText[20623] = "Tak";
        UiText[20343] = "Nie";
        LanguageBase = languageBase;
        FontCharset = charset;
        FileLabelBase = labelBase;
        ensureTexts();

        QStringList shownQuestion, shownButtons;
        // Runs while the box is shown. It records the question as drawn and each visible button
        // that has a caption.
        OwnBoxReplies::inspect = [&](Form* box) {
            if (auto* prompt = box->findChild<Label*>(QStringLiteral("Label1"))) shownQuestion = prompt->drawnLines();
            for (auto* b : box->findChildren<CommandButton*>())
                if (b->Visible() && !b->Caption().trimmed().isEmpty())
                    shownButtons << qobject_cast<QPushButton*>(b->widget())->text();
        };
        fillText(3);
        frmTextPres* f = open(1001);
        // Read before Start, because the start instruction is hidden once the deck runs.
        const QString shownInstruction = f ? f->Label3(0)->drawnLines().join(' ') : QString();
        if (f) {
            OwnBoxReplies::queue(UI(343));
            f->Command1->fireClick();
        }
        OwnBoxReplies::inspect = nullptr;
        UiText = keptTexts;
        LanguageBase = keptLanguage;
        FileLabelBase = keptLabels;
        FontCharset = keptCharset;

        QVERIFY(f);
        QCOMPARE(shownInstruction, instruction);
        QCOMPARE(shownQuestion.join(' '), question);
        QCOMPARE(shownButtons, buttons);
    }

    void flightTicksWriteTheLayoutRecords() {
        fillText(2);
        frmTextPres* f = open(1001);
        QVERIFY(f);
        start(f, false);
        QVERIFY(f->flying());
        // The flight moves 480 per tick toward the box's resting place at 120, 1780.
        QCOMPARE(f->flight().stepX, 480L);
        QCOMPARE(f->flight().targetLeft, 120L);
        QCOMPARE(f->flight().targetTop, 1780L);
        f->Timer1_Timer();
        Label* box = f->Label1(1);
        Label* text = f->Label1(0);
        QCOMPARE(box->Left(), double(f->flight().left));
        // Each move also writes the position into the Tag layout record, so a later rescale starts
        // from where the card is.
        QCOMPARE(GetTagLeft(box->Tag), long(box->Left()));
        QCOMPARE(GetTagTop(box->Tag), long(box->Top()));
        QCOMPARE(text->Left(), box->Left() + 120);
        // The text follows its box 120 to the right and FlyTextOffset[0] down.
        QCOMPARE(text->Top(), box->Top() + f->FlyTextOffset[0]);
        QCOMPARE(GetTagTop(text->Tag), long(text->Top()));
        QVERIFY(box->Visible() && text->Visible());
        finishStep(f);
        QCOMPARE(box->Left(), 120.0);
        QCOMPARE(box->Top(), 1780.0);
        // the text is centred in its box
        QVERIFY(std::abs((text->Top() - box->Top()) - (bottom(box) - bottom(text))) <= 1);
        QVERIFY(text->FontSize() <= 36);
    }

    void fullScreenDuringAFlightStartsItAgain() {
        fillText(2);
        frmTextPres* f = open(1001);
        QVERIFY(f);
        start(f, false);
        // Six ticks leave the card part-way before the switch.
        for (int i = 0; i < 6; ++i) f->Timer1_Timer();
        const Flight before = f->flight();
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        const double s = LayoutScale;
        QVERIFY(s > 0);
        QVERIFY(f->flying() && f->Timer1->Enabled());
        const Flight& g = f->flight();
        // The switch restarts the flight from its design start at the new scale. Only the x values
        // get LayoutOffsetX; for example, with a scale of 1.5 the step is CLng(480 × 1.5) = 720.
        QCOMPARE(g.ticks, 0);
        QCOMPARE(g.left, long(basic::CLng(LayoutOffsetX + before.designStartLeft * s)));
        QCOMPARE(g.top, long(basic::CLng(before.designStartTop * s)));
        QCOMPARE(g.targetLeft, long(basic::CLng(LayoutOffsetX + 120 * s)));
        QCOMPARE(g.stepX, long(basic::CLng(480 * s)));
        // the instruction stack and the counter at the new scale
        QVERIFY(qAbs(f->Label3(3)->Top() - (bottom(f->Label3(1)) + 120 * s)) < 1e-6);
        QVERIFY(qAbs(f->cmdGotItRight->Top() - (bottom(f->Label3(2)) + 180 * s)) < 1e-6);
        QVERIFY(qAbs(f->countlabel->Left() + f->countlabel->Width() - (LayoutOffsetX + 11640 * s)) < 1e-6);
        finishStep(f);
        // After landing the box is placed at the scaled target. Leaving full screen puts it back
        // at its design place, 120, 1780.
        QCOMPARE(f->Label1(1)->Left(), double(basic::CLng(LayoutOffsetX + 120 * s)));
        QVERIFY(f->imgcommand1->Visible());
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(f->Label1(1)->Left(), 120.0);
        QCOMPARE(f->Label1(1)->Top(), 1780.0);
    }

    void soundSideWaitsForThePlayersStop() {
        fillText(2);
        EnsureEntries(SoundPaths, 2);
        SoundPaths[0] = QFile::encodeName(wav);
        SoundPaths[1] = "/no/such/sound.wav";
        frmTextPres* f = open(1003);
        QVERIFY(f);
        start(f, false);
        // With sound first, the step waits on the player and no card flies.
        QVERIFY(f->waitingForSound() && !f->flying());
        QVERIFY(f->MediaPlayer1->Visible() && f->mpLabel1->Visible());
        QCOMPARE(f->MediaPlayer1->FileName(), SoundPaths[0]);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        f->MediaPlayer1->Pause();
        // Twenty ticks with the sound paused do not end the step.
        for (int i = 0; i < 20; ++i) f->Timer1_Timer();
        // a paused sound keeps the step waiting, and Enter does nothing
        enter(f);
        QVERIFY(!f->imgcommand1->Visible());
        QCOMPARE(f->deck().state(), State::LeftStep);
        f->MediaPlayer1->Stop();
        // One tick after Stop is enough to show Next.
        f->Timer1_Timer();
        QVERIFY(f->imgcommand1->Visible());
        f->imgcommand1->fireClick();
        finishStep(f);   // the text flies in from a side
        QCOMPARE(f->Label2(0)->Caption(), QByteArray("answer 0"));
        f->cmdGotItRight->fireClick();
        // a sound that cannot play ends the step at once
        QVERIFY(f->waitingForSound());
        // The second card's file is missing. Its end arrives asynchronously, so the check retries
        // for up to 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(f->imgcommand1->Visible(), 3000);
    }

    void textFirstEndsWithTheSound() {
        fillText(1);
        JoinedTextFlag = 1;
        EnsureEntries(SoundPaths, 1);
        SoundPaths[0] = QFile::encodeName(wav);
        frmTextPres* f = open(1003);
        QVERIFY(f);
        start(f, false);
        QVERIFY(f->flying());
        QVERIFY(!f->MediaPlayer1->Visible());
        finishStep(f);
        QCOMPARE(f->Label2(0)->Caption(), QByteArray("answer 0"));
        f->imgcommand1->fireClick();
        // Here Next starts the sound, and the tick stays hidden while it plays.
        QVERIFY(f->waitingForSound() && f->MediaPlayer1->Visible());
        f->Timer1_Timer();
        QVERIFY(!f->cmdGotItRight->Visible());
        // the tick comes once the sound has played to its end
        QTRY_VERIFY_WITH_TIMEOUT(f->cmdGotItRight->Visible(), 15000);
    }

    void pictureFliesInAndShowsItsFrame() {
        fillText(2);
        EnsureEntries(PicturePaths, 2);
        // An empty path and a missing file both fly in with an empty picture.
        PicturePaths[0] = "";
        PicturePaths[1] = "/no/such/picture.png";
        frmTextPres* f = open(1002);
        QVERIFY(f);
        start(f, false);
        QVERIFY(f->flying());
        QCOMPARE(f->flight().landing, Landing::PictureLeft);
        // The card lands 120 inside the frame: 4560 + 120 = 4680 and 360 + 120 = 480.
        QCOMPARE(f->flight().targetLeft, 4680L);
        QCOMPARE(f->flight().targetTop, 480L);
        f->Timer1_Timer();
        // The picture flies, and its text label appears only on landing.
        QVERIFY(f->Image1->Visible() && !f->Label1(0)->Visible());
        finishStep(f);
        QVERIFY(f->Label1(0)->Visible());
        QVERIFY(f->Image1->Picture().isNull());
        QVERIFY(!f->Label2(1)->Visible());
        f->imgcommand1->fireClick();
        finishStep(f);
        QVERIFY(f->Label2(1)->Visible());
        QCOMPARE(f->Label2(1)->Left(), 2100.0);
    }

    // Help text ids per kind; the text and grid kinds share one.
    void helpKeepsTheFlightGoing_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<int>("help");
        QTest::newRow("text") << 1001 << -129;
        QTest::newRow("grid") << 99 << -129;
        QTest::newRow("picture") << 1002 << -123;
        QTest::newRow("sound") << 1003 << -122;
        QTest::newRow("picture and sound") << 1004 << -118;
    }
    void helpKeepsTheFlightGoing() {
        QFETCH(int, kindCode);
        QFETCH(int, help);
        fillText(2);
        // GridRows × GridColumns = 2 × 1, set alongside the two filled items for the grid row.
        GridRows = 2;
        GridColumns = 1;
        JoinedTextFlag = 1;   // text first on sound files: a card flies at once
        frmTextPres* f = open(kindCode);
        QVERIFY(f);
        // The joined flag does not make the picture-and-sound kind text first, so the option is
        // switched here to get a card flying at start.
        if (kindCode == 1004) f->Option2Label->fireClick();
        start(f, false);
        QVERIFY(f->flying());
        // The help box's answer is queued before the click; the flight must still be running after
        // the box closes.
        OwnBoxReplies::queueButton(1);
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(help));
        QCOMPARE(OwnBoxReplies::last.title, UI(284));
        QVERIFY(f->Timer1->Enabled() && f->flying());
    }

    void nothingMovesWhileMinimised() {
        fillText(2);
        frmTextPres* f = open(1001);
        QVERIFY(f);
        start(f, false);
        f->Timer1_Timer();
        const Flight before = f->flight();
        // Window state 1 stops the ticks from moving the card. Neither the position nor the tick
        // count changes until state 0.
        f->setWindowState(1);
        for (int i = 0; i < 20; ++i) f->Timer1_Timer();
        QCOMPARE(f->flight().left, before.left);
        QCOMPARE(f->flight().ticks, before.ticks);
        QVERIFY(f->flying());
        f->setWindowState(0);
        finishStep(f);
        QVERIFY(f->imgcommand1->Visible());
    }

    void recorderStatusBesideStart() {
        // A fake backend lets recording run without a device; feedMs supplies the audio that makes
        // a recording playable.
        auto backend = std::make_unique<FakeSoundBackend>();
        FakeSoundBackend* fake = backend.get();
        SoundRecorder::instance().setBackend(std::move(backend));
        fillText(1);
        frmTextPres* f = open(1004);
        QVERIFY(f);
        VoiceRecorder* vr = f->Recorder;
        QVERIFY(!vr->canPlay());
        vr->StartRecording();
        QVERIFY(vr->statuslabel->Visible());
        // The status label sits 120 right of Start and 30 above the record button, and its Tag
        // records the same left.
        QCOMPARE(vr->statuslabel->Left(), f->Command1->Left() + f->Command1->Width() + 120);
        QCOMPARE(vr->statuslabel->Top() + vr->statuslabel->Height() + 30, vr->recbuttonimage(0)->Top());
        QCOMPARE(GetTagLeft(vr->statuslabel->Tag), long(basic::CLng(vr->statuslabel->Left())));
        fake->feedMs(300);
        vr->StopRecording();
        QVERIFY(!vr->statuslabel->Visible());
        QVERIFY(vr->canPlay());
        vr->StartPlaying();
        QVERIFY(vr->playbuttonimage(1)->Visible());
        vr->ReleasePlay();
        // The form is unloaded before the Qt backend is put back.
        Forms::unload("frmTextPres");
        QCoreApplication::processEvents();
        SoundRecorder::instance().setBackend(makeQtSoundBackend());
    }

    void returnWhileASoundPlaysStopsIt_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Return") << false;
        QTest::newRow("close box") << true;
    }
    void returnWhileASoundPlaysStopsIt() {
        QFETCH(bool, closeBox);
        fillText(1);
        EnsureEntries(SoundPaths, 1);
        SoundPaths[0] = QFile::encodeName(wav);
        frmTextPres* f = open(1003);
        QVERIFY(f);
        start(f, false);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        bool stopped = false;
        // Records whether the player ever reports state 0.
        f->MediaPlayer1->PlayStateChange = [&stopped](int, int now) { stopped = stopped || now == 0; };
        // The close box and Command5 must both stop the sound, leave the form gone or hidden and
        // show the sound front again.
        if (closeBox) f->close();
        else f->Command5->fireClick();
        QVERIFY(stopped);
        QVERIFY(!f->isLoaded() || !f->Visible());
        Form* front = Forms::find("frmSoundFront");
        QVERIFY(front && front->Visible());
    }

    void directLaunchClosesTheFront() {
        fillText(1);
        // A direct launch code turns Command5 into label 268 and makes closing also remove the
        // front.
        DirectActivityCode = "_fla_";
        // The front is loaded before the form opens, so its removal below can be seen.
        Form* front = Forms::get("frmVGFront");
        QVERIFY(front);
        GridRows = 1;
        // A 1 × 1 grid makes a one-card deck.
        GridColumns = 1;
        frmTextPres* f = open(99);
        QVERIFY(f);
        QCOMPARE(f->Command5->Caption(), LabelText(268));
        QCOMPARE(f->deck().count(), 1);
        f->Command5->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmVGFront"));
    }
};

QL_REGISTER_TEST(FlashcardFormTest)
#include "FlashcardFormTest.moc"
