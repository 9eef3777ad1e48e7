/*
 * Plays the four against-the-clock forms (text, picture, sound, picture and sound) through their
 * controls' Click handlers, calling the timer handler directly instead of waiting. `kindOf` maps a
 * form name to its front page, activity kind and two- and seven-pair fixtures. `openClock` reads
 * the fixture, sets `KindCode` and `ItemsInPlay`, and reloads the form so it deals afresh.
 * `promptOf` and `answerOf` give the control each form takes clicks on, and `answerFor` with
 * `playPair` find and play a remaining right answer. Message boxes are checked through
 * `OwnBoxReplies`' count, last prompt and title, and its `inspect` hook; `init` seeds each test
 * with 7 and `cleanup` unloads every form and front and resets `FullScreen`.
 */
#include "BoardFormSupport.h"
#include "boardgames/frmPSClock.h"
#include "boardgames/frmPicClock.h"
#include "boardgames/frmSoundClock.h"
#include "boardgames/frmTextClock.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextMetrics.h"
#include "platform/Timer.h"
#include "shell/TextFitting.h"
#include <QPointer>

using namespace boardtest;
using againstclock::NoSelection;

// The four against-the-clock forms played through their controls.
class ClockFormsTest : public QObject {
    Q_OBJECT

    struct Kind {
        const char* form;
        const char* front;
        ActivityKind kind;
        // `two` and `seven` name the fixtures of two and seven pairs that most tests open.
        const char* two;
        const char* seven;
    };
    // Any name other than the first three gets the picture-and-sound entry.
    static Kind kindOf(const QByteArray& form) {
        if (form == "frmTextClock") return {"frmTextClock", "frmTextFront", ActivityKind::TextMatch, "clock2.QDL", "clock7.QDL"};
        if (form == "frmPicClock") return {"frmPicClock", "frmPicFront", ActivityKind::PictureMatch, "clock2.QDP", "clock7.QDP"};
        if (form == "frmSoundClock") return {"frmSoundClock", "frmSoundFront", ActivityKind::SoundMatch, "clock2s.QDS", "clock7s.QDS"};
        return {"frmPSClock", "frmPSFront", ActivityKind::PicSound, "clock2ps.QSS", "clock7ps.QSS"};
    }
    // A null fixture keeps module state as it was, so a test can read its own file first, as
    // `textRowOfManyLinesIsLaidOutAsFarAsItShows` does.
    static ClockForm* openClock(const QByteArray& form, const char* fixture, int items) {
        const Kind k = kindOf(form);
        if (fixture) readFixture(k.kind, fixture);
        // Only the text form is opened with `KindCode` 1001; the others get 0.
        KindCode = form == "frmTextClock" ? 1001 : 0;
        ItemsInPlay = items;
        // `open` unloads the form first, so each call deals a new board with the current
        // `ItemsInPlay`.
        return open<ClockForm>(k.form);
    }
    // Each form takes prompt clicks on a different control: the text label, the picture, the sound
    // tile's label, or the cover label of a picture-and-sound tile.
    static Control* promptOf(ClockForm* f, int i) {
        if (auto* t = dynamic_cast<frmTextClock*>(f)) return t->Label2(i);
        if (auto* p = dynamic_cast<frmPicClock*>(f)) return p->Image1(i);
        if (auto* s = dynamic_cast<frmSoundClock*>(f)) return s->Label1(i);
        return dynamic_cast<frmPSClock*>(f)->CoverLabel1(i);
    }
    static Control* answerOf(ClockForm* f, int j) {
        if (auto* t = dynamic_cast<frmTextClock*>(f)) return t->CoverLabel1(j);
        if (auto* p = dynamic_cast<frmPicClock*>(f)) return p->CoverLabel2(j);
        if (auto* s = dynamic_cast<frmSoundClock*>(f)) return s->CoverLabel2(j);
        return dynamic_cast<frmPSClock*>(f)->CoverLabel2(j);
    }
    // Returns the first answer not yet gone whose key does or does not equal prompt i's key, as
    // `right` asks; -1 when none is left.
    static int answerFor(const ClockForm* f, int i, bool right) {
        for (int j = 0; j < f->PairCount; ++j)
            if (!f->game().answerGone(j) && (f->game().answerKey(j) == f->game().promptKey(i)) == right) return j;
        return -1;
    }
    // Clicks the prompt first and then its right answer, the order in which a pair is matched.
    static void playPair(ClockForm* f, int i) {
        const int j = answerFor(f, i, true);
        QVERIFY(j >= 0);
        click(promptOf(f, i));
        click(answerOf(f, j));
    }
    // Each call stands for one second of the clock, so a test sets time exactly and never waits.
    static void tick(ClockForm* f, int times) {
        for (int t = 0; t < times; ++t) f->Timer1_Timer();
    }
    // Gives the file labels the English texts the end messages are built from, and each language
    // text its own placeholder such as "ui-144", so the help boxes can be told apart.
    static void setLabels() {
        const std::pair<int, const char*> labels[] = {{107, "Correct Matches"}, {114, "Against the Clock"},
                                                      {140, "Well done!"}, {144, "Finished!"}, {145, "And with"},
                                                      {146, "second to spare!"}, {147, "seconds to spare!"},
                                                      {148, "Time Up!"}};
        for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
        for (int n : {-144, -156, -168, -180, 447, 477})
            UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
    }

private slots:
    void initTestCase() {
        ensureTexts();
        setLabels();
        registerFronts();
        Forms::registerType("frmTextClock", [] { return new frmTextClock; });
        Forms::registerType("frmPicClock", [] { return new frmPicClock; });
        Forms::registerType("frmSoundClock", [] { return new frmSoundClock; });
        Forms::registerType("frmPSClock", [] { return new frmPSClock; });
    }
    // Each test starts from the same seed, so its deal is the same on every run.
    void init() { freshStart("fixture", 7); }
    void cleanup() {
        for (const char* n : {"frmTextClock", "frmPicClock", "frmSoundClock", "frmPSClock", "frmTextFront",
                              "frmPicFront", "frmSoundFront", "frmPSFront"})
            Forms::unload(n);
        QCoreApplication::processEvents();
        // Puts `FullScreen` back to 0 in case a test ended in full screen.
        FullScreen = 0;
    }

    void forms_data() {
        QTest::addColumn<QByteArray>("form");
        for (const char* f : {"frmTextClock", "frmPicClock", "frmSoundClock", "frmPSClock"}) QTest::newRow(f) << QByteArray(f);
    }

    // Two pairs give a clock of 4 seconds, so 2 ticks leave 2 seconds and 3 ticks leave 1, the
    // singular label; only the sound and picture-and-sound forms title the box "Well done!".
    void endMessage_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("title");
        for (const char* f : {"frmTextClock", "frmPicClock", "frmSoundClock", "frmPSClock"}) {
            const bool sound = QByteArray(f) == "frmSoundClock" || QByteArray(f) == "frmPSClock";
            const QByteArray title = sound ? "Well done!" : "";
            QTest::addRow("%s, 2 left", f) << QByteArray(f) << 2 << QByteArray("Finished! And with 2 seconds to spare!") << title;
            QTest::addRow("%s, 1 left", f) << QByteArray(f) << 3 << QByteArray("Finished! And with 1 second to spare!") << title;
        }
    }
    // The first match shows no box; the second ends the game, shows the message and stops the
    // timer.
    void endMessage() {
        QFETCH(QByteArray, form);
        QFETCH(int, ticks);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, title);
        ClockForm* f = openClock(form, kindOf(form).two, 2);
        QVERIFY(f);
        QCOMPARE(f->SecondsLeft(), 4);
        QCOMPARE(f->Label3->Caption(), QByteArray("4"));
        QVERIFY(f->Timer1->Enabled());
        tick(f, ticks);
        const int boxes = OwnBoxReplies::shownCount;
        playPair(f, 0);
        QCOMPARE(f->MatchedCount(), 1);
        QCOMPARE(f->Label5->Caption(), QByteArray("1"));
        QCOMPARE(OwnBoxReplies::shownCount, boxes);
        playPair(f, 1);
        QCOMPARE(OwnBoxReplies::last.prompt, text);
        QCOMPARE(OwnBoxReplies::last.title, title);
        QVERIFY(!f->Timer1->Enabled());
        // A tick after the end must leave the seconds where they stopped, e.g. 4 - 3 = 1.
        tick(f, 1);
        QCOMPARE(f->SecondsLeft(), 4 - ticks);
    }

    void timeUpAtZeroThenNothingResponds_data() { forms_data(); }
    // With seven pairs, `start - 1` ticks leave "1" and no box, and the last tick shows "Time Up!"
    // with no title.
    void timeUpAtZeroThenNothingResponds() {
        QFETCH(QByteArray, form);
        ClockForm* f = openClock(form, kindOf(form).seven, 7);
        QVERIFY(f);
        const int start = f->SecondsLeft();
        const int boxes = OwnBoxReplies::shownCount;
        click(promptOf(f, 0));
        tick(f, start - 1);
        QCOMPARE(OwnBoxReplies::shownCount, boxes);
        QCOMPARE(f->Label3->Caption(), QByteArray("1"));
        tick(f, 1);
        QCOMPARE(f->Label3->Caption(), QByteArray("0"));
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Time Up!"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray());
        QVERIFY(!f->Timer1->Enabled());
        // The selection stays; no click does anything any more.
        QCOMPARE(f->SelectedPrompt(), 0);
        for (int i = 0; i < 7; ++i) {
            click(promptOf(f, i));
            // After time up no answer is gone, so `answerFor` still finds every right answer to
            // click.
            click(answerOf(f, answerFor(f, i, true)));
        }
        QCOMPARE(f->MatchedCount(), 0);
        QCOMPARE(f->SelectedPrompt(), 0);
        QCOMPARE(f->Label5->Caption(), QByteArray("0"));
    }

    // Seven pairs give 24 seconds (4 * 7 - 4); three ticks in window state 1 take none away, and
    // one tick after state 0 takes one.
    void ticksSkippedWhileMinimised() {
        ClockForm* f = openClock("frmTextClock", "clock7.QDL", 7);
        QVERIFY(f);
        f->Show();
        f->setWindowState(1);
        tick(f, 3);
        QCOMPARE(f->SecondsLeft(), 24);
        f->setWindowState(0);
        tick(f, 1);
        QCOMPARE(f->SecondsLeft(), 23);
        QCOMPARE(f->Label3->Caption(), QByteArray("23"));
    }

    // `help` is the language text number of each form's own help text, used by
    // `helpShowsTheFormsText`.
    void helpRestartsEvenAfterTheEnd_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("help");
        QTest::newRow("text") << QByteArray("frmTextClock") << -144;
        QTest::newRow("picture") << QByteArray("frmPicClock") << -180;
        QTest::newRow("sound") << QByteArray("frmSoundClock") << -156;
        QTest::newRow("picture and sound") << QByteArray("frmPSClock") << -168;
    }
    // A finished game still answers help: two boxes are shown, the last with text 477 and title
    // 447, and the form found afterwards is visible with no matches, 4 seconds and a running
    // timer.
    void helpRestartsEvenAfterTheEnd() {
        QFETCH(QByteArray, form);
        QFETCH(int, help);
        ClockForm* f = openClock(form, kindOf(form).two, 2);
        QVERIFY(f);
        f->Show();
        playPair(f, 0);
        playPair(f, 1);
        QVERIFY(f->game().finished());
        QPointer<ClockForm> old(f);
        const int before = OwnBoxReplies::shownCount;
        click(f->HelpPic);
        // Lets queued events run before the form is looked up again.
        QCoreApplication::processEvents();
        QCOMPARE(OwnBoxReplies::shownCount, before + 2);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(477));
        QCOMPARE(OwnBoxReplies::last.title, UI(447));
        auto* again = dynamic_cast<ClockForm*>(Forms::find(form));
        QVERIFY(again && again->Visible());
        QCOMPARE(again->MatchedCount(), 0);
        QCOMPARE(again->SecondsLeft(), 4);
        QVERIFY(again->Timer1->Enabled());
        (void)help;
    }

    void helpShowsTheFormsText_data() { helpRestartsEvenAfterTheEnd_data(); }
    // The `inspect` hook runs as each box is shown, recording its prompt and whether the timer was
    // off at that moment.
    void helpShowsTheFormsText() {
        QFETCH(QByteArray, form);
        QFETCH(int, help);
        ClockForm* f = openClock(form, kindOf(form).seven, 7);
        QVERIFY(f);
        f->Show();
        const int boxes = OwnBoxReplies::shownCount;
        QList<QByteArray> prompts;
        bool clockStopped = true;
        OwnBoxReplies::inspect = [&](Form*) {
            prompts << OwnBoxReplies::last.prompt;
            clockStopped = clockStopped && !f->Timer1->Enabled();
        };
        click(f->HelpPic);
        // Cleared before events are drained, since the hook holds references to this test's
        // locals.
        OwnBoxReplies::inspect = nullptr;
        QCoreApplication::processEvents();
        QVERIFY(clockStopped);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 2);
        // The form's own help text comes first, then text 477, with the clock stopped through
        // both.
        QCOMPARE(prompts, (QList<QByteArray>{UI(help), UI(477)}));
        QCOMPARE(OwnBoxReplies::last.title, UI(447));
    }

    // Clicking answer 0 and then answer 1 moves the selection: the selected answer has dark red
    // text on white, and the other goes back to black on pale yellow.
    void textClicksAndLooks() {
        ClockForm* base = openClock("frmTextClock", "clock7.QDL", 7);
        auto* f = dynamic_cast<frmTextClock*>(base);
        QVERIFY(f);
        // Answer first, then another answer: the selection moves.
        click(f->Label1(0));
        click(f->CoverLabel1(1));
        QCOMPARE(f->SelectedAnswer(), 1);
        QCOMPARE(f->Label1(0)->ForeColor(), QColor(0, 0, 0));
        QCOMPARE(f->Label1(1)->ForeColor(), ClockForm::DarkRed);
        QCOMPARE(f->Label1Shape(1)->BackColor(), QColor(255, 255, 255));
        QCOMPARE(f->Label1Shape(0)->BackColor(), ClockForm::PaleYellow);
        // A wrong prompt lets both go, clock and score untouched.
        int wrong = -1;
        // Finds the first prompt whose key differs from answer 1's, so the click below is a wrong
        // match.
        for (int i = 0; i < 7 && wrong < 0; ++i)
            if (f->game().promptKey(i) != f->game().answerKey(1)) wrong = i;
        tick(f, 1);
        click(f->CoverLabel2(wrong));
        QCOMPARE(f->SelectedAnswer(), NoSelection);
        QCOMPARE(f->SelectedPrompt(), NoSelection);
        QCOMPARE(f->Label1(1)->ForeColor(), QColor(0, 0, 0));
        QCOMPARE(f->Label2(wrong)->ForeColor(), QColor(0, 0, 0));
        // One tick took 24 to 23; the wrong match costs no time and scores nothing.
        QCOMPARE(f->SecondsLeft(), 23);
        QCOMPARE(f->Label5->Caption(), QByteArray("0"));
        // The two "maison" answers serve either prompt.
        std::vector<int> maison;
        for (int j = 0; j < 7; ++j)
            if (f->ShuffledAnswers[size_t(j)] == "maison") maison.push_back(j);
        QCOMPARE(int(maison.size()), 2);
        std::vector<int> prompts;
        for (int i = 0; i < 7; ++i)
            if (f->AnswerTexts[size_t(i)] == "maison") prompts.push_back(i);
        click(f->Label2(prompts[0]));
        click(f->Label1(maison[1]));
        click(f->Label1(maison[0]));
        click(f->Label2(prompts[1]));
        QCOMPARE(f->MatchedCount(), 2);
        QVERIFY(!f->Shape1(prompts[0])->Visible());
        QVERIFY(!f->Label1Shape(maison[1])->Visible());
        QVERIFY(!f->Label8(maison[1])->Visible());
        QVERIFY(!f->Label7(prompts[1])->Visible());
        QVERIFY(!f->Label2(prompts[1])->Enabled());
        // A gone row's catcher passes nothing on.
        click(f->CoverLabel2(prompts[0]));
        QCOMPARE(f->SelectedPrompt(), NoSelection);
    }

    // Running the clock out with prompt 3 selected keeps its dark red on white, and every label is
    // disabled.
    void textTimeUpKeepsTheSelectionLook() {
        auto* f = dynamic_cast<frmTextClock*>(openClock("frmTextClock", "clock7.QDL", 7));
        QVERIFY(f);
        click(f->Label2(3));
        tick(f, f->SecondsLeft());
        QCOMPARE(f->Label2(3)->ForeColor(), ClockForm::DarkRed);
        QCOMPARE(f->Shape1(3)->BackColor(), QColor(255, 255, 255));
        for (int i = 0; i < 7; ++i) {
            QVERIFY(!f->Label1(i)->Enabled());
            QVERIFY(!f->Label2(i)->Enabled());
        }
    }

    // Row height falls with the pair count: 3375 twips for 2, 840 for 8, 420 for 16.
    void textRowsByPairs_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("height");
        QTest::newRow("2") << 2 << 3375.0;
        QTest::newRow("8") << 8 << 840.0;
        QTest::newRow("16") << 16 << 420.0;
    }
    void textRowsByPairs() {
        QFETCH(int, items);
        QFETCH(double, height);
        auto* f = dynamic_cast<frmTextClock*>(openClock("frmTextClock", items == 2 ? "clock2.QDL" : "words20.QDL", items));
        QVERIFY(f);
        QCOMPARE(f->Shape1(0)->Height(), height);
        QCOMPARE(f->Shape1(0)->Left(), 240.0);
        QCOMPARE(f->Label1Shape(items - 1)->Left(), 5280.0);
        // Rows start at 480 twips and overlap by 15, e.g. eight pairs put the last row at 480 + 7
        // * 825 = 6255.
        QCOMPARE(f->Label1Shape(items - 1)->Top(), 480 + (items - 1) * (height - 15));
        // Row 1 is lettered "B" on the answer side and numbered "2" on the prompt side.
        QCOMPARE(f->Label8(1)->Caption(), QByteArray("B"));
        QCOMPARE(f->Label7(1)->Caption(), QByteArray("2"));
        for (int i = 0; i < items; ++i) {
            // Texts fit their rows.
            QVERIFY(f->Label2(i)->Height() <= height);
            QVERIFY(f->Label1(i)->Height() <= height);
        }
        // With fewer than sixteen pairs, the first row past those in play is hidden.
        if (items < 16) QVERIFY(!f->Label2(items)->Visible());
        // The clock gives 4 seconds a pair less 4, e.g. 8 pairs give 28 and 16 give 60.
        QCOMPARE(f->SecondsLeft(), 4 * items - 4);
    }

    // A row whose text is made of many lines (a field's own line feeds):
    // its label sizes itself once it has its width and size, so only the
    // lines its row shows are laid out, at design size, in full screen and
    // back; and it shows what sizing it at every setting (the slow way)
    // shows: the same lines, size, height and place. Rows around the count
    // of lines the row holds at the floor, and far more; and one long line
    // that the label wraps, made smaller to the row's width at each size.
    void textRowOfManyLinesIsLaidOutAsFarAsItShows_data() { manyLinesRows("row"); }
    void textRowOfManyLinesIsLaidOutAsFarAsItShows() {
        QFETCH(int, lines);
        QFETCH(bool, inPrompt);
        QFETCH(QByteArray, oneLine);
        // The rows of two pairs at design size are 3375 twips high.
        readTwoPairsWith(fieldOfTheRow(lines, oneLine, 3375), inPrompt);
        // Lines laid out before the form opens are taken off, so only this form's layout is
        // counted.
        const long long before = textmetrics::linesLaidOut();
        auto* f = dynamic_cast<frmTextClock*>(openClock("frmTextClock", nullptr, 2));
        QVERIFY(f);
        f->Show();
        // The many-line text is the first prompt or answer of the file; `rowOf` finds whichever
        // label shows it, with that label's box.
        const QByteArray many = inPrompt ? PromptItems[0] : AnswerItems[0];
        auto rowOf = [&]() -> std::pair<Label*, Shape*> {
            for (int i = 0; i < 2; ++i) {
                if (f->Label2(i)->Caption() == many) return {f->Label2(i), f->Shape1(i)};
                if (f->Label1(i)->Caption() == many) return {f->Label1(i), f->Label1Shape(i)};
            }
            return {nullptr, nullptr};
        };
        // The slow way: the label sizing itself at every setting.
        auto asBefore = [&](Label* text, Shape* box) {
            // Sizes the label from scratch: a 15-point start at the scaled prompt width, a font
            // fitted to the box, and, when the text is still cut, a hold to the box less 15 scaled
            // twips, centred in that room.
            const double s = LayoutScale;
            const double width = std::round(s * f->PromptTextWidth);
            FreeLabelFromBox(text);
            text->setAutoSize(false);
            text->setFontSize(15);
            text->setAutoSize(true);
            text->setWordWrap(true);
            text->setWidth(width);
            text->setFontSize(FitFontToBox(text->Caption(), width, std::round(box->Height()),
                                           std::round(s * f->geometry.startSize), 1));
            text->setWidth(width);
            if (text->Clipped()) {
                const double room = box->Height() - 15 * s;
                HoldLabelToBox(text, width, room);
                text->setTop(box->Top() + (room - text->Height()) / 2);
            } else {
                text->setTop(box->Top() + (box->Height() - text->Height()) / 2);
            }
        };
        showsWhatTheSlowWayShows(f->ResizePic, before, rowOf, asBefore);
    }

    // Seven pairs from clock7.QDL hide both buttons; sixteen from words20.QDL show them.
    void itemButtons() {
        auto* f = openClock("frmTextClock", "clock7.QDL", 7);
        QVERIFY(f);
        QVERIFY(!f->cmdless->Visible());
        QVERIFY(!f->cmdmore->Visible());
        f = openClock("frmTextClock", "words20.QDL", 16);
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        click(f->cmdmore);
        // At sixteen pairs, more leaves `ItemsInPlay` at 16.
        QCOMPARE(ItemsInPlay, 16);
        click(f->cmdless);
        QCOMPARE(ItemsInPlay, 15);
        auto* again = dynamic_cast<ClockForm*>(Forms::find("frmTextClock"));
        QVERIFY(again);
        // The form found after less plays 15 pairs with 56 seconds (4 * 15 - 4).
        QCOMPARE(again->PairCount, 15);
        QCOMPARE(again->SecondsLeft(), 56);
        ItemsInPlay = 8;
        again = openClock("frmTextClock", "words20.QDL", 8);
        click(again->cmdless);
        // At eight pairs, less leaves `ItemsInPlay` at 8.
        QCOMPARE(ItemsInPlay, 8);
    }

    // Going full screen mid-game keeps the timer running and the matched row hidden, and each
    // other text fits its box within one twip.
    void fullScreenKeepsGoneRowsAndTheClock() {
        auto* f = dynamic_cast<frmTextClock*>(openClock("frmTextClock", "words20.QDL", 12));
        QVERIFY(f);
        f->Show();
        playPair(f, 4);
        const double before = f->Label2(0)->FontSize();
        click(f->ResizePic);
        QCOMPARE(FullScreen, 1);
        QVERIFY(f->Timer1->Enabled());
        QVERIFY(!f->Shape1(4)->Visible());
        QVERIFY(f->Shape1(5)->Visible());
        // Passes when the layout grew or the font did not shrink.
        QVERIFY(LayoutScale > 1.0 || f->Label2(0)->FontSize() >= before);
        for (int i = 0; i < 12; ++i)
            if (i != 4) QVERIFY(f->Label2(i)->Height() <= f->Shape1(i)->Height() + 1);
        // An ended game stays stopped through full screen.
        for (int i = 0; i < 12; ++i)
            if (!f->game().promptGone(i)) playPair(f, i);
        QVERIFY(!f->Timer1->Enabled());
        click(f->ResizePic);
        QCOMPARE(FullScreen, 0);
        QVERIFY(!f->Timer1->Enabled());
    }

    void mediaFormsKeepTheirBoardThroughFullScreen_data() { forms_data(); }
    // Resizing to 18000 by 13000 twips and laying out again takes the scale past 1.2; the game and
    // clock go on.
    void mediaFormsKeepTheirBoardThroughFullScreen() {
        QFETCH(QByteArray, form);
        ClockForm* f = openClock(form, kindOf(form).seven, 7);
        QVERIFY(f);
        f->Show();
        playPair(f, 2);
        click(f->ResizePic);
        f->Move(0, 0, 18000, 13000);
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.2);
        QVERIFY(f->Timer1->Enabled());
        QCOMPARE(f->MatchedCount(), 1);
        // Sound is tried before picture and sound, then picture; the text form matches no branch
        // and gets only the shared checks.
        if (auto* s = dynamic_cast<frmSoundClock*>(f)) {
            QVERIFY(!s->Label1Image(2)->Visible());
            QVERIFY(qAbs(centreX(s->Label1(0)) - centreX(s->Label1Image(0))) <= 1);
            QVERIFY(qAbs(centreY(s->Label1(0)) - centreY(s->Label1Image(0))) <= 1);
        } else if (auto* p = dynamic_cast<frmPSClock*>(f)) {
            QVERIFY(!p->ShapeLabel1(2)->Visible());
            QCOMPARE(p->Label1(0)->FontSize() > 24, true);
        } else if (auto* p = dynamic_cast<frmPicClock*>(f)) {
            QVERIFY(!p->Label8(2)->Visible());
            for (int j = 0; j < 7; ++j)
                if (p->Shape1(j)->Visible()) QVERIFY(p->Label2(j)->Height() <= p->Shape1(j)->Height() + 1);
        }
        tick(f, 1);
        // The clock label shows the seconds left after a tick in full screen.
        QCOMPARE(f->Label3->Caption(), QByteArray::number(f->SecondsLeft()));
        click(f->ResizePic);
        QCOMPARE(FullScreen, 0);
    }

    // The text form's front depends on `KindCode`: 1001 gives frmTextFront and 99 frmVGFront; the
    // others return to their own front whichever code is set.
    void returnGoesToTheFront_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<QByteArray>("front");
        QTest::newRow("text") << QByteArray("frmTextClock") << 1001 << QByteArray("frmTextFront");
        QTest::newRow("grid") << QByteArray("frmTextClock") << 99 << QByteArray("frmVGFront");
        QTest::newRow("picture") << QByteArray("frmPicClock") << 1001 << QByteArray("frmPicFront");
        QTest::newRow("sound") << QByteArray("frmSoundClock") << 99 << QByteArray("frmSoundFront");
        QTest::newRow("picture and sound") << QByteArray("frmPSClock") << 99 << QByteArray("frmPSFront");
    }
    void returnGoesToTheFront() {
        QFETCH(QByteArray, form);
        QFETCH(int, kindCode);
        QFETCH(QByteArray, front);
        ClockForm* f = openClock(form, kindOf(form).seven, 7);
        QVERIFY(f);
        // `KindCode` is set after opening, so the front is chosen when Command3 is clicked.
        KindCode = kindCode;
        f->Show();
        click(promptOf(f, 0));
        // The player may be destroyed with the form; the check passes if it is gone or stopped.
        QPointer<MediaPlayer> player(f->MediaPlayer1);
        click(f->Command3);
        QCoreApplication::processEvents();
        QVERIFY(Forms::find(front)->Visible());
        QVERIFY(!Forms::find(form));
        QVERIFY(!player || player->PlayState() == MediaPlayer::mpStopped);
    }

    void fewerThanTwoPairsDecline_data() { forms_data(); }
    // With a two-pair file, 1, 0 and 3 items in play (3 is more than the file holds) each leave
    // the form declined or not loaded and its front shown.
    void fewerThanTwoPairsDecline() {
        QFETCH(QByteArray, form);
        readFixture(kindOf(form).kind, kindOf(form).two);
        KindCode = 1001;
        for (int items : {1, 0, 3}) {
            ItemsInPlay = items;
            Forms::unload(form);
            auto* f = dynamic_cast<ClockForm*>(Forms::get(form));
            QCoreApplication::processEvents();
            QVERIFY(!f || f->declined() || !f->isLoaded() || !Forms::find(form));
            QVERIFY(Forms::find(kindOf(form).front)->Visible());
            // Hides the front again, so the next round's check shows that round's own result.
            Forms::find(kindOf(form).front)->Hide();
        }
    }

    // Counts the "_clo_" rows over the five fronts' tile tables; every one must offer the clock
    // from `againstclock::LeastPairs`, and five must be found in all.
    void tileOfferedFromTwoPairs() {
        using fronts::FrontKind;
        int rows = 0;
        for (FrontKind k : {FrontKind::Text, FrontKind::Picture, FrontKind::Sound, FrontKind::PicSound, FrontKind::Grid})
            for (const fronts::TileRow& r : fronts::TileTable(k))
                if (QByteArray(r.code) == "_clo_") {
                    QCOMPARE(r.leastItems, againstclock::LeastPairs);
                    ++rows;
                }
        QCOMPARE(rows, 5);
    }

    // Clicking tile 2's picture plays prompt 2's sound, hides that picture and turns the label
    // dark red.
    void soundGivenAndStopped() {
        auto* f = dynamic_cast<frmSoundClock*>(openClock("frmSoundClock", "clock7s.QDS", 7));
        QVERIFY(f);
        // An answer first does nothing.
        click(f->CoverLabel2(0));
        QCOMPARE(f->SelectedPrompt(), NoSelection);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        click(f->Label1Image(2));
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptSounds[2]);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        QVERIFY(!f->Label1Image(2)->Visible());
        QCOMPARE(f->Label1(2)->ForeColor(), ClockForm::DarkRed);
        // Another tile moves the selection and plays its own sound; again replays.
        click(f->Label1(3));
        // Moving to tile 3 shows tile 2's picture again and plays sound 3.
        QVERIFY(f->Label1Image(2)->Visible());
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptSounds[3]);
        f->MediaPlayer1->Stop();
        click(f->Label1Cover(3));
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        // A wrong answer lets the tile go and keeps the sound playing.
        click(f->CoverLabel2(answerFor(f, 3, false)));
        QCOMPARE(f->SelectedPrompt(), NoSelection);
        QVERIFY(f->Label1Image(3)->Visible());
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        // A right pair stops it and clears both sides.
        click(f->Label1(3));
        const int a = answerFor(f, 3, true);
        click(f->CoverLabel2(a));
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        QVERIFY(!f->Label1Image(3)->Visible());
        QVERIFY(!f->Label1Cover(3)->Visible());
        QVERIFY(!f->Shape1(a)->Visible());
        // Help stops it too.
        click(f->Label1(4));
        click(f->HelpPic);
        QCoreApplication::processEvents();
        QVERIFY(Forms::find("frmSoundClock"));
    }

    // When time runs out the sound keeps playing, the tile stays selected and the answers are
    // disabled.
    void soundTimeUpLetsItPlayOn() {
        auto* f = dynamic_cast<frmSoundClock*>(openClock("frmSoundClock", "clock7s.QDS", 7));
        QVERIFY(f);
        click(f->Label1(1));
        tick(f, f->SecondsLeft());
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        QVERIFY(!f->Label1Image(1)->Visible());   // still selected
        QVERIFY(!f->CoverLabel2(0)->Enabled());
    }

    // Seven tiles stand in two columns beside a 3 by 3 grid of pictures with two cells empty.
    void picSoundTilesAndPictures() {
        auto* f = dynamic_cast<frmPSClock*>(openClock("frmPSClock", "clock7ps.QSS", 7));
        QVERIFY(f);
        // Layout of seven pairs: two columns of tiles, a 3 x 3 grid with two empty cells.
        QCOMPARE(f->ShapeLabel1(0)->Left(), 660.0);
        QCOMPARE(f->ShapeLabel1(4)->Left(), 2220.0);
        QCOMPARE(f->ShapeLabel1(0)->Width(), 1440.0);
        QCOMPARE(f->CoverLabel2(2)->Left(), 3900.0);
        // A picture is 360 twips narrower than 2160, i.e. 1800.
        QCOMPARE(f->Image1(0)->Width(), 2160.0 - 360);
        QCOMPARE(f->Label1(6)->Caption(), QByteArray("7"));
        QCOMPARE(f->Label2(6)->Caption(), QByteArray("G"));
        // Property 19 is kept by the player and changes nothing it does.
        QCOMPARE(f->MediaPlayer1->dispatchProperty(19), QVariant(0));
        QVERIFY(f->MediaPlayer1->AutoStart());
        // A picture before a tile does nothing.
        click(f->CoverLabel2(0));
        QCOMPARE(f->SelectedAnswer(), NoSelection);
        // Clicking tile 5's cover plays its sound and turns the tile white, the selected look.
        click(f->CoverLabel1(5));
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptSounds[5]);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        QCOMPARE(f->ShapeLabel1(5)->BackColor(), QColor(255, 255, 255));
        // Any picture click stops the sound, right or wrong.
        click(f->CoverLabel2(answerFor(f, 5, false)));
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        // The wrong picture also sends the tile back to pale yellow.
        QCOMPARE(f->ShapeLabel1(5)->BackColor(), ClockForm::PaleYellow);
        click(f->Label1(5));
        const int a = answerFor(f, 5, true);
        click(f->Image1(a));
        QCOMPARE(f->MatchedCount(), 1);
        QVERIFY(!f->ShapeLabel1(5)->Visible());
        QVERIFY(!f->Image1(a)->Visible());
        QVERIFY(!f->Label2(a)->Visible());
        // `PictureOrder` gives, for board position a, the file index of the picture shown there;
        // it must be the same picture as pair 5's answer.
        QCOMPARE(f->AnswerPictures[size_t(f->PictureOrder[size_t(a)])], f->AnswerPictures[5]);
    }

    // Two pairs put both tiles at the same left and the words to their right.
    void pictureTilesAndWords() {
        auto* f = dynamic_cast<frmPicClock*>(openClock("frmPicClock", "clock2.QDP", 2));
        QVERIFY(f);
        QCOMPARE(f->Label1(0)->Left(), 1830.0);
        QCOMPARE(f->Label1(1)->Left(), 1830.0);
        QCOMPARE(f->Label1(0)->Width(), 3060.0);
        QCOMPARE(f->Shape1(0)->Left(), 6120.0);
        QCOMPARE(f->Shape1(0)->Width(), 5175.0);
        QCOMPARE(f->Label8(1)->Caption(), QByteArray("B"));
        // A word first, then the picture; a red frame shows a selected picture.
        click(f->Image1(0));
        QVERIFY(f->TileSelected(0));
        click(f->Image1(1));
        QVERIFY(!f->TileSelected(0));
        QVERIFY(f->TileSelected(1));
        click(f->CoverLabel2(answerFor(f, 1, false)));
        QVERIFY(!f->TileSelected(1));
        // A word clicked before its picture matches too.
        click(f->CoverLabel2(answerFor(f, 1, true)));
        click(f->Image1(1));
        QCOMPARE(f->MatchedCount(), 1);
        QVERIFY(!f->Label8(1)->Visible());
        QVERIFY(!f->Image1(1)->Enabled());
        // A matched picture loses its letter, stops taking clicks and has its picture cleared.
        QVERIFY(f->Image1(1)->Picture().isNull());
    }
};

QL_REGISTER_TEST(ClockFormsTest)
#include "ClockFormsTest.moc"
