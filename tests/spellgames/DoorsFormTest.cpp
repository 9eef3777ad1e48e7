/*
 * Tests the frmDoors game form on fixture files. Each test opens the form through the spelltest
 * helpers, then drives it by calling its timer and click handlers directly, so every animation
 * advances one tick per call. Together the tests cover loading and declining, the question panels
 * (choice, unscramble and typed), the on-screen keypad layout, relayout after a window resize,
 * full-screen toggling, the skull's catch, level completion and turning between walls.
 */
#include "SpellFormSupport.h"
#include "common/LayoutCheck.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/PictureBox.h"
#include "platform/PictureCache.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "spellgames/SpellingKit.h"
#include "spellgames/frmDoors.h"

using namespace spelltest;
using wordgames::KeyGroup;

namespace {
frmDoors* dfOpen(ActivityKind kind, const char* fixture, int kindCode) {
    return openOnFixture<frmDoors>("frmDoors", kind, fixture, kindCode);
}

// Clicks the door ahead and lets the key rise until a panel (or the door) takes over.
void dfClickDoor(frmDoors* f) {
    f->DoorClick();
    // Ticks the key's rise up to 25 times while Timer6 runs. A right door takes exactly 25 ticks
    // in aRightChoiceOpensTheDoorAndMovesThePlayer.
    for (int i = 0; i < 25 && f->Timer6->Enabled(); ++i) f->Timer6_Timer();
}

// Opens the door and walks through it.
void dfWalkThrough(frmDoors* f) {
    // Runs the door-opening timer until it stops, which must leave the walk-through timer armed.
    for (int i = 0; i < 20 && f->Timer1->Enabled(); ++i) f->Timer1_Timer();
    QVERIFY(f->pbthroughTimer1->Enabled());
    f->pbthroughTimer1_Timer();
    f->pbthroughTimer2_Timer();
}

int dfRightRow(frmDoors* f) {
    // Returns the first of the ten rows whose caption equals the current question's answer, or -1
    // if none does.
    for (int i = 0; i < 10; ++i)
        if (f->pbqtLabel2(i)->Caption() == AnswerItems[size_t(f->QuestionItem)]) return i;
    return -1;
}
} // namespace

class DoorsFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureTexts();
        registerFronts();
        // Fills the labels only when the loaded texts lack them, so real texts win. "Level " and "
        // completed!" give the captions and messages checked later, such as "Level 1 completed!".
        for (const auto& [n, t] : {std::pair{305, "Doors"}, {306, "Level "}, {307, " completed!"}})
            if (LabelText(n).isEmpty()) UiText[size_t(FileLabelBase + n)] = t;
        if (UI(-128).isEmpty()) UiText[size_t(LanguageBase - 128)] = "ui-128";
        Forms::registerType("frmDoors", [] { return new frmDoors; });
    }
    void init() { freshStart(41); }
    void cleanup() { unloadAll({"frmDoors"}); }

    void loadDeclinesOnlyWhenItsQuestionsCannotBeAsked_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<int>("joined");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("choiceOnly");
        const int text = int(ActivityKind::TextMatch), sound = int(ActivityKind::SoundMatch);
        // Text files need ten pairs: nine pairs decline to play, and ten pairs play using only the
        // choice panel.
        QTest::newRow("9 pairs, punctuation") << text << QByteArray("doors9punct.QDL") << 1001 << -1 << false << false;
        QTest::newRow("9 pairs, binary") << text << QByteArray("binary/doors9punct.qdl3") << 1001 << -1 << false << false;
        QTest::newRow("10 pairs, punctuation") << text << QByteArray("doors10punct.QDL") << 1001 << -1 << true << true;
        QTest::newRow("10 pairs, grid code") << text << QByteArray("binary/doors10punct.qdl3") << 99 << -1 << true
                                             << true;
        QTest::newRow("accents and digits") << text << QByteArray("doorsaccents.QDL") << 1001 << -1 << true << false;
        QTest::newRow("four pairs") << text << QByteArray("doorsfour.QDL") << 1001 << -1 << true << false;
        QTest::newRow("foreign sound, 10") << sound << QByteArray("doorssound.QDS") << 1003 << -1 << true << false;
        QTest::newRow("foreign sound, binary") << sound << QByteArray("binary/doorssound.qds3") << 1003 << -1 << true
                                               << false;
        // A sound file of three pairs made foreign: the choice panel would need ten.
        QTest::newRow("foreign sound, 3") << sound << QByteArray("hangs.QDS") << 1003 << 0 << false << false;
        QTest::newRow("joined sound, 3") << sound << QByteArray("hangs.QDS") << 1003 << 1 << true << false;
        const int pics = int(ActivityKind::PictureMatch), ps = int(ActivityKind::PicSound);
        QTest::newRow("pictures, 10") << pics << QByteArray("doorspics.QDP") << 1002 << -1 << true << false;
        QTest::newRow("picture and sound, 9") << ps << QByteArray("doorsps.QSS") << 1004 << -1 << true << false;
        QTest::newRow("picture and sound, binary") << ps << QByteArray("binary/doorsps.qss3") << 1004 << -1 << true
                                                   << false;
        // Picture and sound files play with nine pairs and decline with eight.
        QTest::newRow("picture and sound, 8") << ps << QByteArray("doorsps8.QSS") << 1004 << -1 << false << false;
    }
    void loadDeclinesOnlyWhenItsQuestionsCannotBeAsked() {
        QFETCH(int, kind);
        QFETCH(QByteArray, fixture);
        QFETCH(int, kindCode);
        QFETCH(int, joined);
        QFETCH(bool, plays);
        QFETCH(bool, choiceOnly);
        readFixture(ActivityKind(kind), fixture.constData());
        if (joined >= 0) JoinedTextFlag = joined;
        KindCode = kindCode;
        frmDoors* f = open<frmDoors>("frmDoors");
        // A declined load either returns no form or a form that isn't loaded; both count as not
        // playing.
        QCOMPARE(f && f->isLoaded(), plays);
        if (!plays) {
            // When the form declines, the front form for the kind code must be shown: 1003 the
            // sound front, 1004 the picture-and-sound front, any other code the text front.
            QVERIFY(frontShown(kindCode == 1003 ? "frmSoundFront" : kindCode == 1004 ? "frmPSFront" : "frmTextFront"));
            return;
        }
        QCOMPARE(f->ChoiceOnly, choiceOnly);
        QVERIFY(f->Visible());
        QCOMPARE(f->Label2->Caption(), QByteArray("Level 1"));
        QCOMPARE(f->Timer2->Interval(), doors::SkullIntervalAtLoad(kindCode, JoinedTextFlag));
        QVERIFY(f->Timer2->Enabled());
        // The room: style pictures of room 25, its colour, every door at level 1.
        const int k = doors::RoomStyle(25);
        QVERIFY(f->Image1(k)->Visible() && f->Image2(k)->Visible() && f->Image3(k)->Visible());
        QCOMPARE(f->BackColor(), frmDoors::Vb(doors::RoomColour(25)));
        QVERIFY(f->Shape5->Visible() && f->Shape3(0)->Visible() && f->Shape4(1)->Visible());
        QCOMPARE(f->Image15->Left(), f->Shape1(25)->Left());
        QCOMPARE(f->Line5->Y1(), f->Shape1(25)->Top());
    }

    // The room's pictures are drawn when shown, at their shown size, and
    // the same drawing at the same size is drawn once for all its images.
    void picturesDrawnWhenShownAtTheirSize() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doors10punct.QDL", 1001);
        QVERIFY(f && f->Visible());
        // Forces a paint so the shown images draw their pictures before their sizes are checked.
        f->repaint();
        const int k = doors::RoomStyle(25);
        for (Image* shown : {f->Image1(k), f->Image3(k), f->Image11(0), f->Image12(2)}) {
            QVERIFY(!shown->pictureSource().isEmpty());
            QCOMPARE(shown->Picture().size(), shown->widget()->size());
        }
        // Another room style is hidden: nothing drawn for it yet.
        const int other = k == 1 ? 2 : 1;
        // After dropping unused pictures, a hidden style keeps its source but has no cached
        // picture.
        DropUnusedPictures();
        QVERIFY(!f->Image1(other)->Visible());
        QVERIFY(!f->Image1(other)->pictureSource().isEmpty());
        QVERIFY(CachedPictureSize(f->Image1(other)->pictureSource()).isEmpty());
        // Three slots of one drawing and size share one picture.
        QCOMPARE(f->Image11(0)->Picture().cacheKey(), f->Image11(1)->Picture().cacheKey());
        QCOMPARE(f->Image11(1)->Picture().cacheKey(), f->Image11(2)->Picture().cacheKey());
    }

    void aRightChoiceOpensTheDoorAndMovesThePlayer() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doors10punct.QDL", 1001);
        QVERIFY(f && f->isLoaded());
        // Puts the skull in room 1, presumably well away from the player, so it does not interfere
        // while the door opens.
        f->world.skullRoom = 1;
        f->DoorClick();
        int rises = 0;
        while (f->Timer6->Enabled() && rises < 40) {
            f->Timer6_Timer();
            ++rises;
        }
        QCOMPARE(rises, 25);
        QVERIFY(!f->Image17->Visible());
        QVERIFY(f->pbqt->Visible());
        // Ten rows, each a different item, one of them right.
        const int row = dfRightRow(f);
        QVERIFY(row >= 0);
        QCOMPARE(f->pbqtLabel1->Caption(), PromptItems[size_t(f->QuestionItem)]);
        QVERIFY(f->pbqtTimer1->Enabled());
        f->ChoiceClick(row, true);
        QVERIFY(!f->pbqt->Visible());
        QVERIFY(f->Timer1->Enabled());
        // The right answer closes one question in the cycle and starts the door-opening timer.
        QCOMPARE(f->cycle.closed(), 1);
        for (int i = 0; i < 9; ++i) f->Timer1_Timer();
        // After nine of the ten ticks the door shape is 1815 wide; the tenth tick stops the timer
        // and shows the walk-through panel.
        QCOMPARE(f->Shape5->Width(), 1815.0);
        f->Timer1_Timer();
        QVERIFY(!f->Timer1->Enabled());
        QVERIFY(f->pbthrough->Visible());
        QCOMPARE(f->world.score, 10L);
        QCOMPARE(f->Label1->Caption(), QByteArray("10"));
        f->pbthroughTimer1_Timer();
        QVERIFY(f->pbthroughShape8->Visible());
        f->pbthroughTimer2_Timer();
        // Walking through the door ahead of room 25 leads to room 18. The door shape shrinks back
        // to 15 and the room's colour and marker follow.
        QCOMPARE(f->world.currentRoom, 18);
        QVERIFY(!f->pbthrough->Visible());
        QCOMPARE(f->Shape5->Width(), 15.0);
        QCOMPARE(f->BackColor(), frmDoors::Vb(doors::RoomColour(18)));
        QCOMPARE(f->Image15->Top(), f->Shape1(18)->Top());
    }

    void wrongChoicesLeaveOnlyTheAnswerAndTheDoorShut() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doors10punct.QDL", 1001);
        dfClickDoor(f);
        QVERIFY(f->pbqt->Visible());
        const int right = dfRightRow(f);
        int wrongs = 0;
        for (int i = 0; i < 10 && wrongs < 3; ++i) {
            if (i == right) continue;
            // Five clock ticks before each wrong click, so the check that follows shows the wrong
            // click reset the clock's step to 0.
            for (int t = 0; t < 5; ++t) f->pbqtTimer1_Timer();
            f->ChoiceClick(i, false);
            ++wrongs;
            QVERIFY(!f->pbqtLabel2(i)->Visible());
            QCOMPARE(f->clock.step, 0);
        }
        // After three wrong choices the panel's clock runs at the quick 250 interval.
        QCOMPARE(f->pbqtTimer1->Interval(), 250);
        // Each wrong row has been hidden, and only the answer's row stays visible.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f->pbqtLabel2(i)->Visible(), f->pbqtLabel2(i)->Caption() == AnswerItems[size_t(f->QuestionItem)]);
        // Clicks are ignored while the answer shows; 13 quick ticks close the panel.
        f->ChoiceClick(right, false);
        QVERIFY(f->pbqt->Visible());
        for (int t = 0; t < 13; ++t) f->pbqtTimer1_Timer();
        QVERIFY(!f->pbqt->Visible());
        QVERIFY(!f->Timer1->Enabled());
        QCOMPARE(f->world.currentRoom, 25);
        // No door opened, so the player stays in room 25 and the room's style picture takes clicks
        // again.
        QVERIFY(f->Image1(doors::RoomStyle(25))->Enabled());
    }

    void pictureAnswersAreNineAndTheirNumbersDoNothing() {
        frmDoors* f = dfOpen(ActivityKind::PicSound, "doorsps.QSS", 1004);
        QVERIFY(f && f->isLoaded());
        dfClickDoor(f);
        QVERIFY(f->pbqt->Visible());
        // The clock waits for the end of the prompt sound.
        QVERIFY(!f->pbqtTimer1->Enabled());
        f->pbqtMediaPlayer1->EndOfStream();
        QVERIFY(f->pbqtTimer1->Enabled());
        // A picture-and-sound panel offers nine answers, so the tenth row's labels stay hidden.
        QVERIFY(!f->pbqtLabel2(9)->Visible() && !f->pbqtLabel3(9)->Visible());
        int right = -1;
        for (int i = 0; i < 9; ++i) {
            QVERIFY(f->pbqtImage2(i)->Visible());
            // Frame 120 wider on every side, its number in the corner.
            QCOMPARE(f->pbqtLabel2(i)->Left(), f->pbqtImage2(i)->Left() - 120);
            QCOMPARE(f->pbqtLabel3(i)->Top(), f->pbqtLabel2(i)->Top());
            if (f->ChoiceTexts[size_t(i)] == PicSoundPicturePaths[size_t(f->QuestionItem)]) right = i;
        }
        QVERIFY(right >= 0);
        // This click, passed true, neither closes the panel nor counts as wrong, which matches
        // "their numbers do nothing" in the test's name.
        f->ChoiceClick(right, true);
        QVERIFY(f->pbqt->Visible());
        QCOMPARE(f->clock.wrong, 0);
        const int wrong = right == 0 ? 1 : 0;
        // A wrong picture hides itself and adds one to the clock's count of wrong answers.
        f->ChoiceClick(wrong, false);
        QVERIFY(!f->pbqtImage2(wrong)->Visible());
        QCOMPARE(f->clock.wrong, 1);
        f->ChoiceClick(right, false);
        QVERIFY(!f->pbqt->Visible());
        QVERIFY(f->Timer1->Enabled());
    }

    void picturePromptPutsTheRowsUnderThePicture() {
        frmDoors* f = dfOpen(ActivityKind::PictureMatch, "doorspics.QDP", 1002);
        dfClickDoor(f);
        QVERIFY(f->pbqt->Visible() && f->pbqtImage1->Visible() && !f->pbqtLabel1->Visible());
        // With a picture prompt the rows start at 2205 and are 570 apart, so row 9 sits at 2205 +
        // 570 * 9 = 7335.
        QCOMPARE(f->pbqtLabel3(0)->Top(), 2205.0);
        QCOMPARE(f->pbqtLabel3(1)->Top(), 2775.0);
        QCOMPARE(f->pbqtLabel3(9)->Top(), 2205.0 + 570 * 9);
        f->Move(0, 0, 19000, 11700);
        f->RelayoutForm();
        // After relayout in a 19000 by 11700 window the rows keep their design places times
        // LayoutScale, to within 2 units.
        QVERIFY(std::abs(f->pbqtLabel3(1)->Top() - 2775 * LayoutScale) < 2);
    }

    void unscrambleTilesFlyIntoTheAnswer() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doorsfour.QDL", 1001);
        dfClickDoor(f);
        QVERIFY(f->pbqt3->Visible());
        const QByteArray answer = basic::Trim(AnswerItems[size_t(f->QuestionItem)]);
        QCOMPARE(f->pbqt3Label1->Caption(), PromptItems[size_t(f->QuestionItem)]);
        // Tiles stand side by side in the tray, centred on the form.
        const int n = f->unscramble.setup.tileCount;
        // An answer shorter than four letters gets one tile per letter.
        QCOMPARE(n, std::min<int>(4, int(answer.size())));
        const double trayCentre = f->pbqt3Label7->Left() + f->pbqt3Label7->Width() / 2;
        // 6000 is half the 12000 design width.
        QVERIFY(std::abs(trayCentre - 6000) < 1);
        // A wrong tile lights a light; the right ones fill the line.
        int wrongSlot = 0;
        const char want = spelling::LowerOf(answer[f->unscramble.nextMark], 0);
        for (int s = 1; s <= n; ++s)
            if (f->pbqt3Label6(s)->Caption()[1] != want) wrongSlot = s;
        if (wrongSlot) {
            f->TileMouseDown(wrongSlot);
            QCOMPARE(f->pbqt3Shape3(0)->FillColor(), frmDoors::Vb(0xFF));
        }
        while (!f->unscramble.solved()) {
            const char next = spelling::LowerOf(answer[f->unscramble.nextMark], 0);
            int slot = 0;
            for (int s = 1; s <= n; ++s)
                if (f->pbqt3Label6(s)->Visible() && f->pbqt3Label6(s)->Caption()[1] == next) slot = s;
            QVERIFY(slot > 0);
            f->TileMouseDown(slot);
            for (int t = 0; t < 40 && f->pbqt3Timer4->Enabled(); ++t) f->pbqt3Timer4_Timer();
            QVERIFY(!f->pbqt3Label6(slot)->Visible());
        }
        QCOMPARE(f->pbqt3Label2->Caption(), f->unscramble.setup.answer);
        QCOMPARE(f->pbqt3Shape3(2)->FillColor(), frmDoors::Vb(0xFF00));
        QVERIFY(f->pbqt3Timer3->Enabled());
        // The finishing timer's event closes the panel and starts the door opening.
        f->pbqt3Timer3->TimerEvent();
        QVERIFY(!f->pbqt3->Visible());
        QVERIFY(f->Timer1->Enabled());
    }

    void unscrambleTrayAfterARelayoutCentresWithoutTheOffset() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doorsfour.QDL", 1001);
        dfClickDoor(f);
        QVERIFY(f->pbqt3->Visible());
        f->Move(0, 0, 19000, 9000);
        f->RelayoutForm();
        const double s = LayoutScale;
        // A window wider than the design aspect leaves a horizontal offset, which the tray must
        // not add.
        QVERIFY(LayoutOffsetX > 100);
        Label* tray = f->pbqt3Label7;
        // The tray is centred on the scaled 11500 width: its left is (11500 * s - its width) / 2.
        QVERIFY(std::abs(tray->Left() - (11500 * s - tray->Width()) / 2) < 1);
        // The tiles stand in the tray, in slot order, 60 apart.
        double x = tray->Left() + 60 * s;
        for (int slot = 1; slot <= f->unscramble.setup.tileCount; ++slot) {
            Label* tile = f->pbqt3Label6(slot);
            QVERIFY(tile->Visible());
            QVERIFY(std::abs(tile->Left() - x) < 1);
            x += tile->Width() + 60 * s;
        }
        // The timers of the panel kept running; the skull's was paused and resumed.
        QVERIFY(f->pbqt3Timer1->Enabled());
        QVERIFY(f->Timer2->Enabled());
    }

    void typedPanelTakesEveryKeyOfASoundPrompt() {
        // A joined sound file at level 3 asks typed letters; each press counts once.
        readFixture(ActivityKind::SoundMatch, "hangs.QDS");
        KindCode = 1003;
        frmDoors* f = open<frmDoors>("frmDoors");
        QVERIFY(f && f->isLoaded());
        f->world.level = 3;
        f->ShowTypedPanel();
        QVERIFY(f->pbqt2->Visible() && f->KeyPreview);
        // The typed clock does not start until the prompt sound ends.
        QVERIFY(!f->pbqt1Timer4->Enabled());   // waits for the sound's end
        const QByteArray answer = AnswerItems[size_t(f->QuestionItem)];
        for (char c : answer) {
            const int code = int(uchar(spelling::UpperOf(c, 0)));
            // Keys are sent as upper-case character codes. Each right letter fills one place, so
            // the whole answer ends up typed.
            f->KeyDown(code);
        }
        QCOMPARE(f->pbqt1Label5->Caption(), answer);
        QVERIFY(f->pbqt1Timer3->Enabled());
        QCOMPARE(f->pbqt1Shape3(0)->FillColor(), frmDoors::Vb(0xFF00));
    }

    void typedWrongKeyStaysRedUntilTheNextRightOne() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doorsaccents.QDL", 1001);
        f->world.level = 5;
        // Ask the digits answer.
        f->cycle = doors::QuestionCycle(ItemCount);
        int asked = -1;
        for (int tries = 0; tries < 200 && asked != 5; ++tries) {
            f->ShowTypedPanel();
            asked = f->QuestionItem;
            if (asked != 5) f->ClosePanel(doors::Panel::Typed, false);
        }
        QCOMPARE(AnswerItems[size_t(asked)], QByteArray("1999"));
        // The four places start as hidden-letter marks.
        QCOMPARE(f->pbqt1Label5->Caption(), QByteArray(4, spelling::HiddenLetterMark));
        // A letter never matches a digit; its key and keyboard twin then wait.
        f->KeyDown(65);
        // The letter A against a digit blocks its key without adding a strike, and clicking the
        // blocked key adds none either.
        QCOMPARE(f->keypad->state(KeyGroup::Letter, 0), wordgames::KeyState::Blocked);
        QCOMPARE(f->typed.strikes, 0);
        f->TypedKey(KeyGroup::Letter, 0);
        QCOMPARE(f->typed.strikes, 0);
        // The keypad's digits (code 97 is keypad 1) fill and free the red key.
        f->KeyDown(97);
        QCOMPARE(f->keypad->state(KeyGroup::Letter, 0), wordgames::KeyState::Free);
        f->TypedKey(KeyGroup::Digit, 9);
        // The 9 key on screen and key code 57 each fill one place, so three places now read "199".
        f->KeyDown(57);
        QCOMPARE(f->pbqt1Label5->Caption().left(3), QByteArray("199"));
        f->TypedKey(KeyGroup::Digit, 8);
        // A wrong digit on a free key counts as a strike.
        QCOMPARE(f->typed.strikes, 1);
        f->TypedKey(KeyGroup::Digit, 9);
        QVERIFY(f->pbqt1Timer3->Enabled());
    }

    void typedKeypadOnItsOwnGrid_data() {
        QTest::addColumn<int>("charset");
        QTest::newRow("western") << 0;
        QTest::newRow("polish") << 238;
    }
    void typedKeypadOnItsOwnGrid() {
        QFETCH(int, charset);
        readFixture(ActivityKind::TextMatch, "doorsfour.QDL");
        // The file's label language chooses its letters.
        FileLabelBase = charset == 238 ? 600 : 0;
        KindCode = 1001;
        ItemsInPlay = std::min(16, ItemCount);
        frmDoors* f = open<frmDoors>("frmDoors");
        wordgames::LetterKeypad& k = *f->keypad;
        QCOMPARE(k.caption(KeyGroup::Letter, 0)->Caption(), QByteArray("A"));
        QCOMPARE(k.caption(KeyGroup::Letter, 25)->Caption(), QByteArray("Z"));
        // Faces and shadows as this panel draws them: shadow 30 left and 15 down.
        Label* a = k.caption(KeyGroup::Letter, 0);
        QCOMPARE(k.face(KeyGroup::Letter, 0)->Left(), a->Left());
        QCOMPARE(k.face(KeyGroup::Letter, 0)->Left() - k.shadow(KeyGroup::Letter, 0)->Left(), 30.0);
        // Keys are 480 apart from 5070, nine to a row. Digit 5 sits at 9390.
        QCOMPARE(k.face(KeyGroup::Letter, 0)->Left(), 5070.0);
        QCOMPARE(k.face(KeyGroup::Digit, 5)->Left(), 9390.0);
        if (charset == 238) {
            QCOMPARE(k.caption(KeyGroup::Accent, 1)->Caption(), codepage::fromUnicode(QStringLiteral(u"ą"), 238));
            QCOMPARE(k.caption(KeyGroup::Accent, 14)->Caption(), codepage::fromUnicode(QStringLiteral(u"ß"), 238));
            QVERIFY(!k.shown(KeyGroup::Accent, 15) && !k.shown(KeyGroup::Accent, 0));
            // S starts under J.
            QCOMPARE(k.face(KeyGroup::Letter, 18)->Left(), k.face(KeyGroup::Letter, 9)->Left());
        } else {
            QCOMPARE(k.face(KeyGroup::Accent, 18)->Left() - k.face(KeyGroup::Accent, 17)->Left(), 30.0);
            QCOMPARE(k.face(KeyGroup::Accent, 25)->Left() - k.face(KeyGroup::Accent, 24)->Left(), 30.0);
            QCOMPARE(k.face(KeyGroup::Letter, 18)->Left(), 5550.0);
            QCOMPARE(k.face(KeyGroup::Accent, 0)->Left(), 5070.0);
        }
    }

    void keysKeepTheirLookAcrossARelayout() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doorsfour.QDL", 1001);
        f->world.level = 3;
        f->ShowTypedPanel();
        // A wider window than the design: scaled up and centred.
        f->Move(0, 0, 19000, 11700);
        f->RelayoutForm();
        const double s = LayoutScale;
        QVERIFY(s != 1.0);
        wordgames::LetterKeypad& k = *f->keypad;
        for (int i : {0, 12, 25}) {
            Shape* face = k.face(KeyGroup::Letter, i);
            QVERIFY(face->Visible());
            QCOMPARE(k.caption(KeyGroup::Letter, i)->Left(), face->Left());
            QVERIFY(std::abs(face->Left() - k.shadow(KeyGroup::Letter, i)->Left() - 30 * s) < 2);
            // Expected design left is 5070 + 480 * (i % 9), plus 480 for i from 18 on, then scaled
            // and offset. For i = 25: 5070 + 480 * 7 + 480 = 8910.
            QVERIFY(std::abs(face->Left() - (LayoutOffsetX + (5070 + 480 * (i % 9) + (i >= 18 ? 480 : 0)) * s)) < 2);
        }
        QVERIFY(f->pbqt2->Width() >= f->ScaleWidth() - 1);
    }

    // A switch to full screen and back keeps the window on screen (no hide
    // of it), and puts every control on screen back where it was, and every
    // control shown or hidden as it was.
    void fullScreenAndBackKeepsPlacesAndVisibility_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("kindCode");
        QTest::newRow("text") << int(ActivityKind::TextMatch) << QByteArray("doorsfour.QDL") << 1001;
        QTest::newRow("sound") << int(ActivityKind::SoundMatch) << QByteArray("doorssound.QDS") << 1003;
    }
    void fullScreenAndBackKeepsPlacesAndVisibility() {
        QFETCH(int, kind);
        QFETCH(QByteArray, fixture);
        QFETCH(int, kindCode);
        frmDoors* f = dfOpen(ActivityKind(kind), fixture.constData(), kindCode);
        QVERIFY(f && f->Visible());
        QCoreApplication::processEvents();
        const QList<qltest::ControlSeen> before = qltest::SeenControls(f);
        // Counts Hide events reaching the form, so the toggle back can be shown never to hide the
        // window.
        qltest::EventCounter windowHides(QEvent::Hide);
        f->installEventFilter(&windowHides);
        f->FullScreenToggle();
        QCoreApplication::processEvents();
        QCOMPARE(FullScreen, 1);
        f->FullScreenToggle();
        QCoreApplication::processEvents();
        QCOMPARE(windowHides.count, 0);
        QVERIFY(f->updatesEnabled());
        // (its turn and question panels are sized to the window; hidden ones
        // are laid out again when they are shown)
        QCOMPARE(qltest::FirstMoved(f, before, qltest::SeenControls(f), qltest::CoversAlike | qltest::ShownOnly),
                 QByteArray());
        f->removeEventFilter(&windowHides);
    }

    void catchFlashesThenEndsTheGame() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doorsfour.QDL", 1001);
        // Puts the skull in the room next to the player, so the skull's next tick catches the
        // player.
        f->world.skullRoom = doors::Neighbour(f->world.currentRoom, 1);
        const int boxes = OwnBoxReplies::shownCount;
        f->Timer2_Timer();
        QVERIFY(f->Timer5->Enabled());
        QVERIFY(!f->Timer2->Enabled());
        // Sixty flashes pass without a message; the sixty-first ends the flashing, turns the form
        // red and shows "Game Over!".
        for (int i = 0; i < 60; ++i) f->Timer5_Timer();
        QCOMPARE(OwnBoxReplies::shownCount, boxes);
        f->Timer5_Timer();
        QVERIFY(!f->Timer5->Enabled());
        QCOMPARE(f->BackColor(), frmDoors::Vb(0xFF));
        QVERIFY(!f->Image16(0)->Visible());
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        for (int s = 1; s <= 5; ++s) QVERIFY(!f->Image1(s)->Visible() && !f->Image3(s)->Visible());
    }

    void completingALevelNamesTheNextLevel() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doorsfour.QDL", 1001);
        doors::World& w = f->world;
        // All three keys found (rooms -1) and two of the three bags found. Walking through then
        // completes the level.
        w.keyRooms = {{-1, -1, -1}};
        w.keysFound = 3;
        w.bagRooms = {{18, 30, 31}};
        w.bagsFound = 2;
        w.skullRoom = 1;
        w.passRoom = -1;
        const int boxes = OwnBoxReplies::shownCount;
        f->Timer1->setEnabled(true);
        dfWalkThrough(f);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Level 1 completed!"));
        QCOMPARE(f->Label2->Caption(), QByteArray("Level 2"));
        QCOMPARE(f->Timer2->Interval(), 21000);
        QCOMPARE(w.currentRoom, 25);
        // Expected score is the sum 10 + 200 + 1000.
        QCOMPARE(w.score, 10L + 200L + 1000L);
        QVERIFY(!f->Image14(0)->Visible());
        QVERIFY(f->Image5(1)->Visible() && f->Image6(3)->Visible());
        // Level 2's first key image is placed 10 to the right of its key room's shape.
        QCOMPARE(f->Image5(1)->Left(), f->Shape1(w.keyRooms[0])->Left() + 10);
    }

    void aTurnPlaysThreeFramesWithTheNewWallsDoors() {
        frmDoors* f = dfOpen(ActivityKind::TextMatch, "doorsfour.QDL", 1001);
        doors::World& w = f->world;
        // Room 25 gets a door only in wall 3, the west wall, so turning should face it.
        for (int d = 0; d < 4; ++d) w.table.door[25][size_t(d)] = d == 3;   // only the west wall
        f->TurnClick(true);
        QCOMPARE(w.facing, 3);
        QVERIFY(f->Image4(3)->Visible() && !f->Image4(0)->Visible());
        QCOMPARE(f->Line5->X1(), f->Line5->X2());   // the west edge
        QVERIFY(f->pbpostturn.box->Visible());
        QVERIFY(f->pbpostturn.leftSet.front()->Visible());    // new wall ahead: west, a door
        QVERIFY(!f->pbpostturn.rightSet.front()->Visible());  // old wall: north, none
        // Each call advances one frame: post-turn, then turn, then pre-turn, and each frame hides
        // as the next one shows.
        f->TurnFrameTimer(f->pbpostturn);
        QVERIFY(f->pbturn.box->Visible() && !f->pbpostturn.box->Visible());
        f->TurnFrameTimer(f->pbturn);
        QVERIFY(f->pbpreturn.box->Visible());
        f->TurnFrameTimer(f->pbpreturn);
        QVERIFY(!f->pbpreturn.box->Visible());
        QVERIFY(f->Shape5->Visible());
        QVERIFY(!f->Shape3(0)->Visible());   // south wall on the left: none
        QVERIFY(f->Shape4(0)->Visible() == false);
    }
};

QL_REGISTER_TEST(DoorsFormTest)
#include "DoorsFormTest.moc"
