#include "SpellFormSupport.h"
#include "common/DrawnText.h"
#include "common/LayoutCheck.h"
#include "common/LinesSeen.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include "shell/TextFitting.h"
#include "spellgames/SpellingKit.h"
#include "spellgames/frmHangman.h"
#include "spellgames/frmOLDHangman.h"
#include "wordgames/LetterKeypad.h"
#include <QApplication>

using namespace spelltest;
using spelling::HangmanForm;
using wordgames::KeyGroup;

namespace {
// Key code that reveals a character, or 0 when only an on-screen key can.
int hfKeyCode(char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return 0;
}
// The accent key that reveals a character (its caption or the partner).
int hfAccentKey(HangmanForm* f, char c) {
    for (int i = 0; i < wordgames::AccentKeyCount; ++i) {
        Label* cap = f->Keys->caption(KeyGroup::Accent, i);
        if (!cap || !cap->Visible() || wordgames::AccentKeyCovered(i, FontCharset)) continue;
        const QByteArray k = cap->Caption();
        if (k.size() == 1 && (k[0] == c || wordgames::AccentPartner(k, FontCharset)[0] == c)) return i;
    }
    return -1;
}
// Reveals the whole current word through the keyboard and accent keys.
void hfSolve(HangmanForm* f) {
    for (int guard = 0; guard < 200 && !f->game.WordSolved; ++guard) {
        const QByteArray& m = f->game.masked();
        const int p = int(m.indexOf(spelling::HiddenLetterMark));
        QVERIFY(p >= 0);
        const char c = f->game.playText()[p];
        if (const int code = hfKeyCode(c)) f->TypeKey(code);
        else f->KeyClick(KeyGroup::Accent, hfAccentKey(f, c));
    }
    QVERIFY(f->game.WordSolved);
}
// A letter key whose letter the current word lacks.
int hfMissingLetter(HangmanForm* f) {
    const QByteArray lower = spelling::UpperText(f->game.playText(), 0).toLower();
    for (int i = 0; i < 26; ++i)
        if (!lower.contains(char('a' + i)) && f->game.keyState(KeyGroup::Letter, i) == wordgames::KeyState::Free)
            return i;
    return -1;
}
int hfTicksUntilOff(Timer* t, const std::function<void()>& tick) {
    int n = 0;
    while (t->Enabled() && n < 1000) {
        tick();
        ++n;
    }
    return n;
}
// Runs whatever animation is on until Next shows or the game is over.
void hfRunAnimations(HangmanForm* f) {
    for (int guard = 0; guard < 200; ++guard) {
        if (f->Timer1->Enabled()) f->Timer1_Timer();
        else if (f->Timer2->Enabled()) f->Timer2_Timer();
        else if (f->Timer3->Enabled()) f->Timer3_Timer();
        else return;
    }
}
// The widget a click at `p` (in the parent's coordinates) reaches: the
// parent's child on top there, as QWidget::childAt gives; also where the
// form, laid out for a screen larger than the test platform's, reaches past
// its window, where childAt gives nothing.
QWidget* hfClickedAt(QWidget* parent, QPoint p) {
    if (parent->rect().contains(p)) return parent->childAt(p);
    const QObjectList& children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || w->isWindow() || !w->isVisibleTo(parent) || w->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            !w->geometry().contains(p))
            continue;
        QWidget* inner = w->childAt(w->mapFromParent(p));
        return inner ? inner : w;
    }
    return nullptr;
}
// What a word label draws: every run inside the word box and over none of
// the counter and the help and resize pictures, which keep their clicks.
void hfVerifyWordClear(HangmanForm* f, Label* label) {
    QWidget* w = label->widget();
    const QRectF box(f->l5back->widget()->geometry());
    for (const qltest::DrawnRun& r : qltest::DrawnRuns(w)) {
        const QFontMetricsF fm(r.font);
        const QRectF drawn = QRectF(r.baseline.x(), r.baseline.y() - fm.ascent(), fm.horizontalAdvance(r.text),
                                    fm.ascent() + fm.descent())
                                 .translated(w->pos());
        QVERIFY2(box.contains(drawn), qPrintable(r.text));
        for (const Control* c : std::initializer_list<const Control*>{f->Label7, f->HelpPic, f->ResizePic})
            QVERIFY2(!drawn.intersects(QRectF(c->widget()->geometry())),
                     qPrintable(QStringLiteral("%1 over %2").arg(r.text, c->Name)));
    }
    for (const Control* c : std::initializer_list<const Control*>{f->HelpPic, f->ResizePic})
        QCOMPARE(hfClickedAt(w->parentWidget(), c->widget()->geometry().center()), c->widget());
}
// What a word label shows in the state the game is in: every run inside
// the word box and over no control that shows (Next, the counter, the
// pictures, the keys), and as many lines as the room holds at the floor,
// the room being the box down to the first control that shows under the
// drawn lines. Returns the lines drawn.
int hfVerifyLinesInTheirRoom(HangmanForm* f, Label* label, const QString& at) {
    QWidget* w = label->widget();
    const QRectF box(f->l5back->widget()->geometry());
    std::vector<const Control*> shown;
    for (const Control* c : f->Controls())
        if (c != label && c != f->l5back && c->kind() != ControlKind::Line && c->widget() && c->widget()->isVisible())
            shown.push_back(c);
    double left = HUGE_VAL, right = -HUGE_VAL;
    for (const qltest::DrawnRun& r : qltest::DrawnRuns(w)) {
        if (r.text.trimmed().isEmpty()) continue;
        const QFontMetricsF fm(r.font);
        const QRectF drawn = QRectF(r.baseline.x(), r.baseline.y() - fm.ascent(), fm.horizontalAdvance(r.text),
                                    fm.ascent() + fm.descent())
                                 .translated(w->pos());
        if (!box.contains(drawn)) {
            QTest::qFail(qPrintable(at + QStringLiteral(": \"%1\" outside the word box").arg(r.text)), __FILE__,
                         __LINE__);
            return -1;
        }
        for (const Control* c : shown)
            if (drawn.intersects(QRectF(c->widget()->geometry()))) {
                QTest::qFail(
                    qPrintable(at + QStringLiteral(": \"%1\" over %2(%3)").arg(r.text, c->Name).arg(c->Index)),
                    __FILE__, __LINE__);
                return -1;
            }
        left = std::min(left, pxToTwips(drawn.left()));
        right = std::max(right, pxToTwips(drawn.right()));
    }
    const double top = f->l5back->Top();
    double foot = top + f->l5back->Height();
    for (const Control* c : shown)
        if (c->Left() < right && c->Left() + c->Width() > left && c->Top() > top) foot = std::min(foot, c->Top());
    FontSpec floor = label->fontSpec();
    floor.size = LinesFloorPoints;
    const int held = int(std::floor((foot - top) / textmetrics::lineHeight(textmetrics::font(floor))));
    const int drawn = int(qltest::DrawnLines(w).size());
    const int lines = int(OwnLines(label->Caption()).size());
    if (drawn != std::min(lines, held)) {
        QTest::qFail(qPrintable(at + QStringLiteral(": %1 of %2 lines drawn where the room holds %3 at the floor")
                                         .arg(drawn).arg(lines).arg(held)),
                     __FILE__, __LINE__);
        return -1;
    }
    return drawn;
}
} // namespace

class HangmanFormTest : public QObject {
    Q_OBJECT

    static HangmanForm* openGame(const char* form, ActivityKind kind, const char* fixture, int kindCode, int items) {
        readFixture(kind, fixture);
        KindCode = kindCode;
        ItemsInPlay = items;
        return open<HangmanForm>(form);
    }

private slots:
    void initTestCase() {
        ensureTexts();
        registerFronts();
        Forms::registerType("frmHangman", [] { return new frmHangman; });
        Forms::registerType("frmOLDHangman", [] { return new frmOLDHangman; });
    }
    void init() { freshStart(17); }
    void cleanup() { unloadAll({"frmHangman", "frmOLDHangman"}); }

    void forms_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("flower") << QByteArray("frmHangman");
        QTest::newRow("hangman") << QByteArray("frmOLDHangman");
    }

    // Seven pairs: all played, no item buttons, the counter in their place,
    // the token row ending at the right edge.
    void loadsSevenPairs_data() { forms_data(); }
    void loadsSevenPairs() {
        QFETCH(QByteArray, form);
        HangmanForm* f = openGame(form, ActivityKind::TextMatch, "hang7.QDL", 1001, 7);
        QVERIFY(f && f->isLoaded() && f->Visible());
        QCOMPARE(f->game.WordCount, 7);
        QVERIFY(!f->cmdless->Visible() && !f->cmdmore->Visible());
        QCOMPARE(f->Label7->Left(), 240.0);
        QCOMPARE(f->Label7->Caption(), QByteArray("1/7"));
        QCOMPARE(f->Label6->Caption(), QByteArray("1000"));
        QVERIFY(!f->Command4->Visible());
        // No animation runs before a word ends.
        QVERIFY(!f->Timer1->Enabled() && !f->Timer2->Enabled() && !f->Timer3->Enabled());
        QVERIFY(f->Timer4->Enabled());
        const double step = form == "frmHangman" ? 405 : 360;
        for (int i = 0; i < 7; ++i) {
            QVERIFY(f->Image5(i)->Visible());
            QCOMPARE(f->Image5(i)->Left(), 11880 - 7 * step + i * step);
        }
        QVERIFY(!f->Image5(7)->Visible());
        int shown = 0;
        for (int i = 0; i < 16; ++i) shown += f->Label5(i)->Visible();
        QCOMPARE(shown, 1);
        QCOMPARE(f->currentWordLabel()->Caption(), f->game.masked());
        QVERIFY(f->Caption().startsWith(form == "frmHangman" ? "Flower - " : "Hangman - "));
    }

    void itemButtonsStepByOne() {
        HangmanForm* f = openGame("frmHangman", ActivityKind::TextMatch, "hang20.QDL", 1001, 16);
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        QCOMPARE(f->Label7->Left(), 1200.0);
        f->cmdmore->Click();   // at 16 already: nothing
        QCOMPARE(ItemsInPlay, 16);
        f->cmdless->Click();
        QCOMPARE(ItemsInPlay, 15);
        f = dynamic_cast<HangmanForm*>(Forms::find("frmHangman"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->game.WordCount, 15);
        for (int i = 0; i < 10; ++i) dynamic_cast<HangmanForm*>(Forms::find("frmHangman"))->cmdless->Click();
        QCOMPARE(ItemsInPlay, 8);
    }

    void declinesOnADrawnWordWithoutLetters_data() { forms_data(); }
    void declinesOnADrawnWordWithoutLetters() {
        QFETCH(QByteArray, form);
        HangmanForm* f = openGame(form, ActivityKind::TextMatch, "punct.QDL", 1001, 3);
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(frontShown("frmTextFront"));
    }

    // Typing and clicking through all seven words to "Game Over!".
    void playsToGameOver_data() { forms_data(); }
    void playsToGameOver() {
        QFETCH(QByteArray, form);
        HangmanForm* f = openGame(form, ActivityKind::TextMatch, "hang7.QDL", 1001, 7);
        const int boxes = OwnBoxReplies::shownCount;
        QList<int> order;
        long expected = 0;
        for (int w = 0; w < 7; ++w) {
            order << f->game.CurrentWord;
            const bool lose = w == 2;
            if (lose) {
                for (int m = 0; m < 6; ++m) f->KeyClick(KeyGroup::Letter, hfMissingLetter(f));
                QVERIFY(f->game.wordLost());
                expected -= 500;
            } else {
                f->TypeKey('Q');   // a miss unless the word has a q
                const int stake = f->game.stake();
                hfSolve(f);
                expected += stake;
            }
            hfRunAnimations(f);
            QCOMPARE(f->Label1->Caption(), QByteArray::number(qlonglong(expected)));
            QCOMPARE(f->Label6->Caption(), QByteArray());
            QVERIFY((lose ? f->Image3(w) : f->Image4(w))->Visible());
            QVERIFY(!f->Image5(w)->Visible());
            if (w < 6) {
                QVERIFY(f->Command4->Visible());
                f->Command4->Click();
                QVERIFY(!f->Command4->Visible());
                QCOMPARE(f->Label7->Caption(), QByteArray::number(w + 2) + "/7");
                QCOMPARE(f->Label6->Caption(), QByteArray("1000"));
            }
        }
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        QVERIFY(!f->Command4->Visible());
        std::sort(order.begin(), order.end());
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        // Nothing responds afterwards.
        f->TypeKey('A');
        f->KeyClick(KeyGroup::Letter, 1);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QVERIFY(!f->Timer1->Enabled() && !f->Timer3->Enabled());
    }

    void keyboardReachesTheGameThroughTheFocus() {
        HangmanForm* f = openGame("frmOLDHangman", ActivityKind::TextMatch, "joined.QDL", 1001, 3);
        QApplication::setActiveWindow(f->clientWidget()->window());
        // Joined text file: prompt and answer are guessed together.
        QVERIFY(f->game.playText().startsWith(f->game.Prompts[size_t(f->game.CurrentWord)] + " "));
        const char first = f->game.playText()[0];
        QWidget* target = f->Command1->widget();
        QTest::keyClick(target, Qt::Key(Qt::Key_A + (std::tolower(first) - 'a')));
        QVERIFY(f->game.masked().contains(first));
        QCOMPARE(f->Keys->state(KeyGroup::Letter, std::tolower(first) - 'a'), wordgames::KeyState::Bought);
        QTest::keyClick(target, Qt::Key_X);
        QCOMPARE(f->Keys->state(KeyGroup::Letter, 23), wordgames::KeyState::Blocked);
        QCOMPARE(f->Label6->Caption(), QByteArray("800"));
    }

    // The binary forms of the fixtures play as their text forms do.
    void binaryFormsPlayAlike_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<bool>("loads");
        QTest::newRow("seven") << QByteArray("binary/hang7.qdl3") << 1001 << true;
        QTest::newRow("joined") << QByteArray("binary/joined.qdl3") << 1001 << true;
        QTest::newRow("joined sound") << QByteArray("binary/hangs.qds3") << 1003 << true;
        QTest::newRow("punctuation only") << QByteArray("binary/punct.qdl3") << 1001 << false;
    }
    void binaryFormsPlayAlike() {
        QFETCH(QByteArray, file);
        QFETCH(int, kindCode);
        QFETCH(bool, loads);
        const ActivityKind kind = kindCode == 1003 ? ActivityKind::SoundMatch : ActivityKind::TextMatch;
        HangmanForm* f = openGame("frmHangman", kind, file.constData(), kindCode, 16);
        if (!loads) {
            QVERIFY(!f || !f->isLoaded());
            return;
        }
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->game.WordCount, std::min(16, ItemCount));
        for (int i = 0; i < f->game.WordCount; ++i) {
            const size_t w = size_t(i);
            const QByteArray expected = JoinedTextFlag == 1 && kindCode == 1001
                                            ? f->game.Prompts[w] + " " + f->game.Answers[w]
                                            : f->game.Answers[w];
            QCOMPARE(f->game.PlayTexts[w], expected);
        }
    }

    void joinedSoundFilePlaysTheAnswerOnly() {
        HangmanForm* f = openGame("frmHangman", ActivityKind::SoundMatch, "hangs.QDS", 1003, 3);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(JoinedTextFlag, 1);
        for (int i = 0; i < 3; ++i) QCOMPARE(f->game.PlayTexts[size_t(i)], f->game.Answers[size_t(i)]);
    }

    void flowerStagesAndLoss() {
        auto* f = dynamic_cast<frmHangman*>(openGame("frmHangman", ActivityKind::TextMatch, "hang7.QDL", 1001, 7));
        QVERIFY(f);
        QCOMPARE(f->paintedStage(), 0);
        for (int m = 1; m <= 6; ++m) {
            f->KeyClick(KeyGroup::Letter, hfMissingLetter(f));
            QCOMPARE(f->paintedStage(), m);
            QCOMPARE(f->Label6->Caption(), QByteArray::number(1000 - 100 * m));
        }
        QVERIFY(f->Timer3->Enabled());
        Label* word = f->currentWordLabel();
        const int ticks = hfTicksUntilOff(f->Timer3, [f] { f->Timer3_Timer(); });
        QCOMPARE(ticks, 21);
        QCOMPARE(word->Caption(), f->game.playText());
        QCOMPARE(word->ForeColor(), QColor(0, 0, 0));
        QCOMPARE(f->paintedStage(), 7);
        QCOMPARE(f->Label1->Caption(), QByteArray("-500"));
        QVERIFY(f->Image3(0)->Visible());
        QCOMPARE(f->Image3(0)->Picture().toImage(), f->flowerpic(7)->Picture().toImage());
        // A relayout paints the same stage at the new size.
        f->FullScreenToggle();
        QCOMPARE(f->paintedStage(), 7);
        f->FullScreenToggle();
        f->Command4->Click();
        QCOMPARE(f->paintedStage(), 0);
    }

    void flowerWinAnimation() {
        auto* f = dynamic_cast<frmHangman*>(openGame("frmHangman", ActivityKind::TextMatch, "hang7.QDL", 1001, 7));
        f->KeyClick(KeyGroup::Letter, hfMissingLetter(f));
        hfSolve(f);
        QVERIFY(f->Timer1->Enabled());
        QList<int> stages;
        int ticks = 0;
        while (f->Timer1->Enabled()) {
            f->Timer1_Timer();
            stages << f->paintedStage();
            ++ticks;
        }
        QCOMPARE(ticks, 21);
        QCOMPARE(stages.first(), 0);
        QCOMPARE(stages.mid(14, 7), (QList<int>{6, 5, 4, 3, 2, 1, 0}));
        QVERIFY(f->Timer2->Enabled());
        f->Timer2_Timer();
        QVERIFY(!f->Timer2->Enabled());
        QCOMPARE(f->Label1->Caption(), QByteArray("900"));
        QCOMPARE(f->Image4(0)->Picture().toImage(), f->flowerpic(0)->Picture().toImage());
    }

    void gallowsStepsPerMiss() {
        auto* f = dynamic_cast<frmOLDHangman*>(openGame("frmOLDHangman", ActivityKind::TextMatch, "hang7.QDL", 1001, 7));
        QVERIFY(f);
        const QColor white(255, 255, 255);
        const QList<int> drawnAfter{2, 4, 5, 6, 8, 10};
        const QList<QByteArray> stakes{"800", "600", "500", "400", "200", "0"};
        for (int m = 1; m <= 6; ++m) {
            f->KeyClick(KeyGroup::Letter, hfMissingLetter(f));
            int drawn = 0;
            for (int i = 0; i < 10; ++i) drawn += f->Line1(i)->BorderColor() == white;
            QCOMPARE(drawn, drawnAfter[m - 1]);
            QCOMPARE(f->Shape1->BorderColor() == white, m >= 3);
            QCOMPARE(f->Label6->Caption(), stakes[m - 1]);
        }
    }

    void hangmanWinMovesTheBoxUntilNext() {
        auto* f = dynamic_cast<frmOLDHangman*>(openGame("frmOLDHangman", ActivityKind::TextMatch, "hang7.QDL", 1001, 7));
        hfSolve(f);
        QCOMPARE(hfTicksUntilOff(f->Timer1, [f] { f->Timer1_Timer(); }), 6);
        for (int i = 0; i <= 4; ++i) QVERIFY(!f->Line1(i)->Visible());
        for (int i = 5; i <= 9; ++i) QCOMPARE(f->Line1(i)->BorderColor(), QColor(255, 255, 255));
        // Half the hop, then a relayout: the moves are kept.
        for (int i = 0; i < 15; ++i) f->Timer2_Timer();
        const double boxLeft = GetTagLeft(f->l5back->Tag), figureLeft = GetTagLeft(f->Image1->Tag);
        QCOMPARE(boxLeft, 3120.0 - 15 * 37);
        f->FullScreenToggle();
        QVERIFY(f->Timer2->Enabled());
        QCOMPARE(double(GetTagLeft(f->l5back->Tag)), boxLeft);
        QCOMPARE(double(GetTagLeft(f->Image1->Tag)), figureLeft);
        f->FullScreenToggle();
        QCOMPARE(f->l5back->Left(), boxLeft);
        int rest = hfTicksUntilOff(f->Timer2, [f] { f->Timer2_Timer(); });
        QCOMPARE(rest, 15);
        QCOMPARE(f->l5back->Left(), 3120.0 - 1110);
        QCOMPARE(f->l5back->Top(), 5280.0 - 1500);
        QCOMPARE(f->Image1->Left(), 3720.0 - 5800);
        QVERIFY(!f->Image1->Visible());
        QCOMPARE(f->Label1->Caption(), QByteArray("1000"));
        QCOMPARE(f->Image4(0)->Picture().size(), QSize(37, 64));
        f->Command4->Click();
        QCOMPARE(f->l5back->Left(), 3120.0);
        QCOMPARE(f->l5back->Top(), 5280.0);
        QCOMPARE(f->Shape1->Left(), 4320.0);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(f->Line1(i)->Visible());
            QCOMPARE(f->Line1(i)->BorderColor(), frmOLDHangman::Faint);
        }
    }

    void hangmanLossTurnsRedAndMoves() {
        auto* f = dynamic_cast<frmOLDHangman*>(openGame("frmOLDHangman", ActivityKind::TextMatch, "hang7.QDL", 1001, 7));
        for (int m = 0; m < 6; ++m) f->KeyClick(KeyGroup::Letter, hfMissingLetter(f));
        QCOMPARE(hfTicksUntilOff(f->Timer3, [f] { f->Timer3_Timer(); }), 31);
        for (int i = 0; i < 10; ++i) QCOMPARE(f->Line1(i)->BorderColor(), QColor(255, 0, 0));
        QCOMPARE(f->Shape1->Left(), 4320.0 + 120);
        QCOMPARE(f->Image2->Top(), 1200.0);
        QVERIFY(!f->Image2->Visible());
        QCOMPARE(f->l5back->Left(), 3120.0 - 1110);
        QCOMPARE(f->l5back->Top(), 5280.0 - 480);
        Label* word = f->currentWordLabel();
        QCOMPARE(word->Caption(), f->game.playText());
        QCOMPARE(word->ForeColor(), QColor(255, 0, 0));
        QCOMPARE(f->Label1->Caption(), QByteArray("-500"));
        QCOMPARE(f->Image3(0)->Picture().size(), QSize(48, 75));
    }

    // A word of several lines (a field may hold line breaks) keeps off the
    // word counter and the help and resize pictures, which the Hangman
    // word box reaches down beside, at design size and at full screen:
    // nothing it draws lies over them.
    void aWordOfSeveralLinesLeavesTheCounterFree_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<bool>("fullScreen");
        // Full screen on a screen of this size (none: the test platform's).
        QTest::addColumn<QSize>("screen");
        const QByteArray fox = "the quick brown fox jumps over the lazy dog";
        // Short lines, then a sentence that wraps into two lines at the
        // size the whole box gives, the wider reaching over the counter
        // only, and at the smaller size the counter leaves it joins into
        // one line as wide as the box, which reaches over the help
        // picture, higher than the counter: the room is looked at again.
        const QByteArray shortLines = "cat\ndog\nsun\nhat\npen\ncup\n";
        const QByteArray wrapsWider = shortLines +
            "after school the children play games in the garden under the old apple tree near the little river "
            "and in the summer holidays everybody swims and builds sandcastles on the beach";
        const QByteArray wrapsWiderFullHd = shortLines + "bed\n" +
            "after school all the children play football in the big garden under the old apple tree near the "
            "little river and in the summer holidays everybody swims and builds sandcastles on the beach near the "
            "old lighthouse";
        for (const char* form : {"frmHangman", "frmOLDHangman"}) {
            const QByteArray name = form == QByteArray("frmHangman") ? "flower" : "hangman";
            QTest::newRow(name + ", six lines") << QByteArray(form) << fox << 6 << 1 << false << QSize();
            QTest::newRow(name + ", six lines at full screen") << QByteArray(form) << fox << 6 << 1 << true << QSize();
            QTest::newRow(name + ", twenty lines") << QByteArray(form) << fox << 20 << 1 << false << QSize();
            // Lines as wide as the box, the counter at its own place
            // (nine pairs keep the item buttons).
            const QByteArray wide = QByteArray("abcdefghij").repeated(4);
            QTest::newRow(name + ", three wide lines, nine pairs")
                << QByteArray(form) << wide << 3 << 9 << false << QSize();
            QTest::newRow(name + ", three wide lines, nine pairs, full screen")
                << QByteArray(form) << wide << 3 << 9 << true << QSize();
            QTest::newRow(name + ", a sentence wrapping wider at the smaller size, 1600 x 900")
                << QByteArray(form) << wrapsWider << 1 << 2 << true << QSize(1600, 900);
            QTest::newRow(name + ", a sentence wrapping wider at the smaller size, 1920 x 1080")
                << QByteArray(form) << wrapsWiderFullHd << 1 << 2 << true << QSize(1920, 1080);
        }
    }
    void aWordOfSeveralLinesLeavesTheCounterFree() {
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, line);
        QFETCH(int, lines);
        QFETCH(int, pairs);
        QFETCH(bool, fullScreen);
        QFETCH(QSize, screen);
        textPairs(std::vector<QByteArray>(size_t(pairs), "a sentence"),
                  std::vector<QByteArray>(size_t(pairs), linesOf(line, lines)));
        HangmanForm* f = open<HangmanForm>(form);
        QVERIFY(f && f->isLoaded());
        if (fullScreen && screen.isEmpty()) f->FullScreenToggle();
        else if (fullScreen) qltest::FullScreenOn(f, screen);
        Label* word = f->currentWordLabel();
        QVERIFY(word->Visible() && word->Caption().contains('\n'));
        QVERIFY(word->FontSize() >= LinesFloorPoints);
        hfVerifyWordClear(f, word);
    }

    // A word of several lines keeps its box to its lines: the box reaches
    // over none of the controls the lines keep above (the old Hangman's
    // help picture stands inside the word's place), and shows every line
    // the room under the box holds at the floor, at design size, at full
    // screen and back.
    void aWordsBoxLiesOverNothing_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("word");
        for (const char* form : {"frmHangman", "frmOLDHangman"}) {
            const QByteArray name = form == QByteArray("frmHangman") ? "flower" : "hangman";
            QTest::newRow(name + ", two lines") << QByteArray(form) << QByteArray("dog\ndog");
            QTest::newRow(name + ", two lines, CR LF") << QByteArray(form) << QByteArray("house\r\nhouse");
            QTest::newRow(name + ", six lines") << QByteArray(form) << QByteArray("cat\ndog\nsun\nhat\npen\ncup");
        }
    }
    void aWordsBoxLiesOverNothing() {
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, word);
        textPairs({"a", "b"}, {word, word});
        FullScreen = 0;
        HangmanForm* f = open<HangmanForm>(form);
        QVERIFY(f && f->isLoaded());
        Label* label = f->currentWordLabel();
        QVERIFY(label->Visible());
        const int lines = int(OwnLines(word).size());
        const QByteArray masked = label->Caption();
        QCOMPARE(int(OwnLines(masked).size()), lines);
        // The lines drawn whole in the room under the box, from the label's
        // top, and as many as that room holds at the floor.
        const auto check = [&](const char* when) {
            const QStringList over = qltest::LiesOver(f, label);
            QVERIFY2(over.isEmpty(), qPrintable(QStringLiteral("the word's box lies over %1 %2")
                                                    .arg(over.join(QLatin1String(", ")), QLatin1String(when))));
            QCOMPARE(label->Caption(), masked);
            QVERIFY(label->FontSize() >= LinesFloorPoints);
            const double room = f->l5back->Top() + f->wordLinesRoom(label) - label->Top();
            int inRoom = 0;
            for (const qltest::DrawnLine& d : qltest::DrawnLines(label->widget()))
                if (d.top >= 0 && d.bottom <= twipsToPx(room) + 1) ++inRoom;
            QCOMPARE(inRoom, std::min(lines, qltest::LinesHeldAtTheFloor(label, room)));
        };
        check("at load");
        if (QTest::currentTestFailed()) return;
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        check("at full screen");
        if (QTest::currentTestFailed()) return;
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        check("back at design size");
    }

    // A word of short lines shows every one of them where they fit at the
    // floor: the room ends only at a control that lies under the drawn
    // lines, and nothing drawn lies over the counter or the pictures, which
    // still take their clicks.
    void aWordOfShortLinesShowsThemAll_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("fullScreen");
        const QByteArray six = "cat\ndog\nsun\nhat\npen\ncup";
        for (const char* form : {"frmHangman", "frmOLDHangman"}) {
            const QByteArray name = form == QByteArray("frmHangman") ? "flower" : "hangman";
            QTest::newRow(name + ", six lines, LF") << QByteArray(form) << six << false;
            QTest::newRow(name + ", six lines, LF, full screen") << QByteArray(form) << six << true;
            QTest::newRow(name + ", six lines, CR LF") << QByteArray(form) << QByteArray(six).replace("\n", "\r\n")
                                                       << false;
            QTest::newRow(name + ", six lines, lone CR, full screen")
                << QByteArray(form) << QByteArray(six).replace('\n', '\r') << true;
        }
    }
    void aWordOfShortLinesShowsThemAll() {
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, word);
        QFETCH(bool, fullScreen);
        textPairs({"six"}, {word});
        HangmanForm* f = open<HangmanForm>(form);
        QVERIFY(f && f->isLoaded());
        if (fullScreen) f->FullScreenToggle();
        Label* label = f->currentWordLabel();
        QVERIFY(label->Visible());
        QVERIFY(label->FontSize() >= ScreenLinesFloor(std::round(24 * LayoutScale)) - 1e-9);
        // Every line where the box holds it at the floor.
        FontSpec floor = label->fontSpec();
        floor.size = ScreenLinesFloor(std::round(24 * LayoutScale));
        const double floorLine = pxToTwips(textmetrics::lineHeightPx(textmetrics::font(floor)));
        const int fit = std::min(6, int(f->l5back->Height() / floorLine));
        QVERIFY(fit >= 5);
        QCOMPARE(int(qltest::DrawnLines(label->widget()).size()), fit);
        hfVerifyWordClear(f, label);
    }

    // A word of six lines in every state of the game (in play, lost, won,
    // and the last word lost or won, with Next hidden), at design size, at
    // full screen and back: its lines keep above Next as above every other
    // control under the word's place, and show as far as that room holds
    // them at the floor.
    void aWordOfSixLinesKeepsClearInEveryState_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("pairs");
        const QByteArray shortLines = "cat\ndog\nsun\nhat\npen\ncup";
        const QByteArray wideLines = "a red hat\non the mat\nbig old pen\nsun and cup\ndog at home\ncat in bed";
        // (of few letters, so that six guesses can miss)
        const QByteArray reachingLines = "the red hat on a tall post\nan old pen in the blue cup\nthe sun on the "
                                         "round hill\na cat asleep on the mat\nthe bird in the open nest\nten hens "
                                         "in a small barn";
        for (const char* form : {"frmHangman", "frmOLDHangman"}) {
            const QByteArray name = form == QByteArray("frmHangman") ? "flower" : "hangman";
            for (const char* state : {"in play", "lost", "won"}) {
                QTest::newRow(name + ", short lines, " + state)
                    << QByteArray(form) << shortLines << QByteArray(state) << 2;
                QTest::newRow(name + ", wider lines, " + state)
                    << QByteArray(form) << wideLines << QByteArray(state) << 2;
            }
            for (const char* state : {"lost", "won"})
                QTest::newRow(name + ", last word " + state) << QByteArray(form) << wideLines << QByteArray(state) << 1;
            // Lines wide enough to reach over Next where it shows.
            for (const char* state : {"lost", "won"})
                QTest::newRow(name + ", lines as wide as Next's reach, " + state)
                    << QByteArray(form) << reachingLines << QByteArray(state) << 2;
            QTest::newRow(name + ", wider lines, CR LF, lost")
                << QByteArray(form) << QByteArray(wideLines).replace("\n", "\r\n") << QByteArray("lost") << 2;
            QTest::newRow(name + ", wider lines, lone CR, lost")
                << QByteArray(form) << QByteArray(wideLines).replace('\n', '\r') << QByteArray("lost") << 2;
        }
    }
    void aWordOfSixLinesKeepsClearInEveryState() {
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, state);
        QFETCH(int, pairs);
        textPairs(std::vector<QByteArray>(size_t(pairs), "six"), std::vector<QByteArray>(size_t(pairs), word));
        HangmanForm* f = open<HangmanForm>(form);
        QVERIFY(f && f->isLoaded());
        if (state == "lost") {
            for (int m = 0; m < 6; ++m) f->KeyClick(KeyGroup::Letter, hfMissingLetter(f));
            QVERIFY(f->game.wordLost());
        } else if (state == "won") {
            hfSolve(f);
        }
        hfRunAnimations(f);
        QCOMPARE(f->Command4->Visible(), state != "in play" && pairs > 1);
        Label* label = f->currentWordLabel();
        QVERIFY(label->Visible());
        if (state == "lost") QCOMPARE(label->Caption(), word);
        const int atLoad = hfVerifyLinesInTheirRoom(f, label, QStringLiteral("design size"));
        if (QTest::currentTestFailed()) return;
        QVERIFY(atLoad >= 1);
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        const int atFull = hfVerifyLinesInTheirRoom(f, label, QStringLiteral("full screen"));
        if (QTest::currentTestFailed()) return;
        QVERIFY(atFull >= atLoad);
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(hfVerifyLinesInTheirRoom(f, label, QStringLiteral("back at design size")), atLoad);
        // Next takes the pupil on to a word that has the whole box again.
        if (f->Command4->Visible()) {
            f->Command4->Click();
            QVERIFY(!f->Command4->Visible());
            QCOMPARE(hfVerifyLinesInTheirRoom(f, f->currentWordLabel(), QStringLiteral("next word")),
                     int(OwnLines(word).size()));
        }
    }

    // A word of a few wide lines, at design size or at full screen: Next
    // takes the pupil on to a word that shows at the size and in the
    // height it was fitted to where Next does not show (as the layout
    // fitted it before the game began), however far the lines of the word
    // before reached over Next.
    void nextWordShowsAsFittedWithoutNext_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("fullScreen");
        // (of few letters, so that six guesses can miss)
        const QByteArray two = "the red hat on a tall post\nan old pen in the blue cup";
        const QByteArray three = two + "\nthe sun on the round hill";
        for (const char* form : {"frmHangman", "frmOLDHangman"}) {
            const QByteArray name = form == QByteArray("frmHangman") ? "flower" : "hangman";
            for (const char* state : {"lost", "won"}) {
                QTest::newRow(name + ", two lines, " + state) << QByteArray(form) << two << QByteArray(state) << false;
                QTest::newRow(name + ", three lines, " + state)
                    << QByteArray(form) << three << QByteArray(state) << false;
                QTest::newRow(name + ", two lines, " + state + ", full screen")
                    << QByteArray(form) << two << QByteArray(state) << true;
            }
        }
    }
    void nextWordShowsAsFittedWithoutNext() {
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, state);
        QFETCH(bool, fullScreen);
        textPairs({"two", "two"}, {word, word});
        HangmanForm* f = open<HangmanForm>(form);
        QVERIFY(f && f->isLoaded());
        if (fullScreen) {
            qltest::FullScreenOn(f, QSize(1920, 1080));
            QVERIFY(LayoutScale > 1.5);
        }
        // Each word as the layout fitted it, Next hidden: size and height.
        std::vector<std::pair<double, double>> fitted;
        for (int i = 0; i < f->game.WordCount; ++i)
            fitted.emplace_back(f->Label5(i)->FontSize(), f->Label5(i)->Height());
        if (state == "lost") {
            for (int m = 0; m < 6; ++m) f->KeyClick(KeyGroup::Letter, hfMissingLetter(f));
            QVERIFY(f->game.wordLost());
        } else {
            hfSolve(f);
        }
        hfRunAnimations(f);
        QVERIFY(f->Command4->Visible());
        f->Command4->Click();
        QVERIFY(!f->Command4->Visible());
        Label* next = f->currentWordLabel();
        QVERIFY(next->Visible());
        const auto& was = fitted[size_t(f->game.CurrentWord)];
        QCOMPARE(next->FontSize(), was.first);
        QCOMPARE(next->Height(), was.second);
        QCOMPARE(hfVerifyLinesInTheirRoom(f, next, QStringLiteral("next word")), int(OwnLines(word).size()));
        if (fullScreen) {
            f->FullScreenToggle();
            QCOMPARE(FullScreen, 0);
        }
    }

    void polishKeys() {
        readFixture(ActivityKind::TextMatch, "hang7.QDL");
        FileLabelBase = 600;   // a Polish file, whatever the interface
        KindCode = 1001;
        ItemsInPlay = 7;
        HangmanForm* f = open<HangmanForm>("frmHangman");
        QVERIFY(f && f->isLoaded());
        auto cap = [f](int i) { return f->Keys->caption(KeyGroup::Accent, i); };
        QCOMPARE(cap(1)->Caption(), codepage::fromUnicode(QStringLiteral(u"ą"), 238));
        QCOMPARE(cap(9)->Caption(), codepage::fromUnicode(QStringLiteral(u"ż"), 238));
        QCOMPARE(cap(14)->Caption(), codepage::fromUnicode(QStringLiteral(u"ß"), 238));
        QVERIFY(!cap(0)->Visible());
        for (int i = 15; i < 34; ++i) QVERIFY(!cap(i)->Visible());
        QCOMPARE(f->Keys->face(KeyGroup::Accent, 10)->Top(), f->Keys->face(KeyGroup::Letter, 18)->Top());
        QCOMPARE(f->Keys->face(KeyGroup::Letter, 18)->Left(), f->Keys->face(KeyGroup::Letter, 9)->Left());
        QCOMPARE(f->Keys->face(KeyGroup::Accent, 1)->FillColor(), QColor(255, 255, 128));
    }
};

QL_REGISTER_TEST(HangmanFormTest)
#include "HangmanFormTest.moc"
