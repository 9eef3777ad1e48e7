#include "common/BuiltInTexts.h"
#include "common/OnMinimalPlatform.h"
#include "common/TestRegistry.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/frmTextMix.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/TextBox.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <random>

// Undo and redo in Text Mix's two boxes: once a word is dragged from one
// into the other (one step of both), they share one history, and an undo
// in either box takes back the latest step of the two, a redo brings back
// the next; a text given anew leaves each box with no steps.
namespace {

class TextMixUndoUnitPage : public Form {
public:
    TextMixUndoUnitPage() : Form("frmSpecialFront") {}
};

QList<QByteArray> undoTestWordsOf(const QByteArray& text) {
    QList<QByteArray> words = text.simplified().split(' ');
    words.removeAll(QByteArray());
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

class TextMixUndoTest : public QObject {
    Q_OBJECT

    // A step made: the boxes it changed (0 the upper box, 1 the list), what
    // they held after it, the carets its undo and its redo leave there, and
    // the word it moved up (+1) or back (-1).
    struct Step {
        bool changed[2] = {false, false};
        QByteArray text[2];
        int undoCaret[2] = {-1, -1}, redoCaret[2] = {-1, -1};
        QByteArray word;
        int moved = 0;
        QString made;   // the kind and box, for typing that goes on
    };
    // The steps standing and those undone, in the order made.
    struct Steps {
        QList<int> standing, undone;
    };

private slots:
    void initTestCase() {
        EditionCode = "vazovodid";
        qltest::loadBuiltInTexts();
        RegisterMixGapForms();
        if (!Forms::hasType("frmSpecialFront"))
            Forms::registerType("frmSpecialFront", [] { return new TextMixUndoUnitPage; });
        basic::Random::clockSeedHeld = true;
    }
    void init() {
        EnabledActivityCodes.clear();
        DirectActivityCode.clear();
        FullScreen = 0;
        OwnBoxReplies::clear();
        OwnBoxReplies::inspect = nullptr;
        basic::Random::seed(42);
    }
    void cleanup() { Forms::unload("frmTextMix"); }

    // Steps on hill.QTX, each in the box named ("upper", the list, or "-":
    // the keys go to the box with the focus): "drag" (the list's first word
    // dragged to the end of the upper box), "drag-back" (the first word
    // dragged up, back to the list's first gap between words; either drop
    // at the box's start when that place lies outside the small window of
    // the minimal platform; the box a word is dropped into takes the keys),
    // "move" and "move-same" (the box's first word dragged to the end of its
    // text, or let go on its own place), "type:" (at the end of the box),
    // "paste:" (a text the code page cannot hold shows as '?'), "paste-over:"
    // (over as many letters before the caret: the same letters leave the box
    // as it was), "enter", "bs" (backspace),
    // "undo" (ctrl+z), "redo" (ctrl+shift+z), "redo-y" (ctrl+y),
    // "menu-undo" and "menu-redo" (the box's context menu), "lock" and
    // "unlock", "give:" (the box's text given anew), "check", "restart".
    // After every step both boxes show what they showed after the step now
    // standing, each word of the list is in one of them once, and nothing
    // is chosen; an undo leaves the caret where its step began, a redo
    // where it ended.
    void undoTakesBackOneStepOfBothBoxes_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("lines typed after a drop, undone in the list")
            << QStringList{"drag", "type:upper: big house", "enter:upper", "type:upper:on the hill", "undo:list",
                           "redo-y:list", "undo:upper", "undo:list", "undo:upper", "undo:list", "undo:list",
                           "redo-y:upper", "redo:list", "redo-y:list", "redo:upper", "redo:upper", "type:upper:!",
                           "undo:list", "undo:list", "redo:list"};
        QTest::newRow("typed on after a drop was undone, undone in the list")
            << QStringList{"drag", "drag", "undo:upper", "type:upper:q", "undo:list", "undo:list", "redo:upper",
                           "redo:list", "redo:upper"};
        QTest::newRow("words dragged both ways")
            << QStringList{"drag", "type:upper: ", "drag", "drag-back", "type:list: ", "undo:upper", "undo:upper",
                           "undo:list", "redo:list", "redo:upper", "redo-y:upper", "undo:-", "undo:-", "undo:-",
                           "undo:-", "undo:-", "undo:-", "redo-y:-", "redo-y:-", "redo-y:-", "redo-y:-"};
        QTest::newRow("typed in both boxes before the first drag")
            << QStringList{"type:upper:abc", "type:list: ", "type:upper:def", "drag", "undo:list", "undo:list",
                           "undo:list", "undo:list", "undo:list", "redo:upper", "redo:upper", "redo:list", "redo:list"};
        QTest::newRow("backspaces, a line end and a paste")
            << QStringList{"drag", "type:upper: abc", "bs:upper", "bs:upper", "paste:upper:xy", "enter:list",
                           "type:list: ", "bs:list", "undo:list", "undo:upper", "undo:list", "undo:upper", "undo:list",
                           "redo:upper", "redo:list", "redo:upper", "redo:list", "redo:upper", "redo:upper"};
        QTest::newRow("a paste shown as the code page keeps it")
            << QStringList{"drag", QString::fromUtf8("paste:upper: \xE2\x98\xBA x"), "undo:list", "redo:list",
                           "undo:upper", "undo:upper", "redo-y:list", "redo:upper", "type:upper:z", "undo:list",
                           "undo:list"};
        QTest::newRow("the context menu's undo and redo")
            << QStringList{"drag", "type:upper: big", "menu-undo:list", "menu-undo:list", "menu-redo:upper",
                           "menu-redo:list", "menu-undo:upper", "menu-redo:list", "undo:list", "menu-redo:upper"};
        QTest::newRow("the menu with nothing to undo, and with the other box's step latest")
            << QStringList{"menu-undo:upper", "menu-redo:list", "type:list: ", "menu-undo:upper", "drag",
                           "type:list: ", "menu-redo:upper", "menu-undo:upper", "menu-redo:upper", "menu-redo:list",
                           "menu-undo:list", "menu-undo:upper", "menu-undo:list"};
        QTest::newRow("a locked box undoes and redoes nothing")
            << QStringList{"drag", "type:upper: big", "lock:list", "undo:list", "menu-undo:list", "unlock:list",
                           "undo:list", "lock:upper", "undo:upper", "menu-undo:upper", "redo-y:upper", "menu-redo:upper",
                           "unlock:upper", "redo:upper"};
        QTest::newRow("the upper box given anew after a drop")
            << QStringList{"drag", "give:upper:", "undo:list", "undo:upper", "redo:list", "drag", "undo:list",
                           "redo:upper"};
        QTest::newRow("the list given anew after a drop and typing")
            << QStringList{"drag", "type:upper: big", "undo:upper", "give:list:a b c   ", "undo:upper", "redo:list",
                           "redo:upper", "type:upper:x", "undo:list"};
        QTest::newRow("checked between")
            << QStringList{"drag", "drag", "check", "undo:list", "undo:upper", "redo:list", "drag", "undo:list",
                           "redo:upper"};
        // and sequences drawn from a fixed seed
        for (const unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 draw(seed);
            const QStringList made = {"drag", "drag", "type:upper: ab", "type:upper:c", "type:list: ", "enter:upper",
                                      "paste:upper:xy "};
            const QStringList keys = {"undo", "undo", "redo", "redo-y", "menu-undo", "menu-redo"};
            const QStringList in = {"upper", "list", "-"};
            QStringList steps;
            for (int i = 0; i < 30; ++i) {
                if (draw() % 2) {
                    steps << made[draw() % made.size()];
                    continue;
                }
                // (one draw at a time: the order is the same for every compiler)
                const QString key = keys[draw() % keys.size()];
                const QString box = in[draw() % (key.startsWith("menu") ? 2 : 3)];
                steps << key + u':' + box;
            }
            QTest::addRow("drawn from seed %u", seed) << steps;
        }
        // A step that leaves every box as it was is none: each press takes
        // back or brings back one the pupil sees.
        QTest::newRow("a line typed after an undo, undone and redone line by line")
            << QStringList{"type:upper:ab", "enter:upper", "type:upper:cd", "undo:upper", "enter:upper", "type:upper:ef",
                           "undo:upper", "undo:upper", "undo:upper", "undo:upper", "redo:upper", "redo:upper",
                           "redo:upper", "redo:upper"};
        QTest::newRow("typed in the upper box, the list and the upper box again, undone twice")
            << QStringList{"type:upper:abc", "type:list: ", "type:upper:def", "undo:upper", "undo:upper", "undo:list"};
        QTest::newRow("a word moved within the upper box after a drop, undone from the list")
            << QStringList{"drag", "type:upper: ", "drag", "move:upper", "undo:list", "undo:list", "redo:list", "redo:upper"};
        QTest::newRow("a word dropped onto its own place after a drop, undone from the list")
            << QStringList{"drag", "type:upper: x", "move-same:upper", "undo:list", "undo:list", "redo:upper",
                           "redo:list"};
        // A word let go on its own place, or letters pasted over the same
        // letters, leave the boxes as they were: no step to take back, and
        // none to bring back once the step before is undone and redone.
        QTest::newRow("a word dropped onto its own place in the list, nothing else done")
            << QStringList{"move-same:list", "menu-undo:list", "menu-redo:list", "menu-undo:upper", "undo:list",
                           "type:list: ", "menu-undo:list"};
        QTest::newRow("the same letters pasted over the last typed, undone and redone")
            << QStringList{"type:upper:ab", "paste-over:upper:b", "undo:upper", "redo:upper", "menu-redo:upper",
                           "menu-undo:upper", "menu-redo:upper"};
        QTest::newRow("the same blank pasted over the list's last after a drop, undone and redone")
            << QStringList{"drag", "paste-over:list: ", "undo:upper", "redo:list", "menu-redo:upper",
                           "menu-redo:list", "menu-undo:list"};
        QTest::newRow("restarted between")
            << QStringList{"drag", "type:upper: big", "restart", "undo:list", "undo:upper", "redo:list", "drag",
                           "type:list: ", "undo:upper", "undo:upper", "redo:list", "redo:upper"};
    }
    void undoTakesBackOneStepOfBothBoxes() {
        QFETCH(QStringList, steps);
        const bool drags = std::any_of(steps.begin(), steps.end(),
                                       [](const QString& s) { return s.startsWith("drag") || s.startsWith("move"); });
        if (drags && qltest::onOffscreenPlatform()) {
            // The offscreen platform ends a drag as soon as it begins: the
            // row runs where the drag runs to its drop.
            QByteArray out;
            QVERIFY2(qltest::rowPassesOnMinimalPlatform(this, "undoTakesBackOneStepOfBothBoxes", &out),
                     out.right(3000).constData());
            return;
        }
        OpenedFileName = "hill.QTX";
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, QByteArray(QL_TEST_DATA_DIR) + "/hill.QTX", {false}), 0);
        Forms::unload("frmTextMix");
        QCoreApplication::processEvents();
        frmTextMix* f = nullptr;
        TextBox* boxes[2] = {nullptr, nullptr};
        QPlainTextEdit* edits[2] = {nullptr, nullptr};
        QWidget* keysTo = nullptr;
        const auto showForm = [&]() -> bool {
            f = dynamic_cast<frmTextMix*>(Forms::get("frmTextMix"));
            if (!f) return false;
            f->Show();
            f->activateWindow();
            boxes[0] = f->Text2;
            boxes[1] = f->Text1;
            for (int b = 0; b < 2; ++b) edits[b] = boxes[b]->plainEdit();
            keysTo = edits[1];
            return QTest::qWaitForWindowActive(f);
        };
        QVERIFY(showForm());
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));

        // The model: each box has steps of its own until a word is dragged
        // between them; from then on one history holds the steps of both in
        // the order they were made, until a text is given anew.
        QList<Step> made;
        Steps histories[2];
        int historyOf[2] = {0, 1};
        QByteArray given[2];        // what the boxes held when the steps began
        QList<QByteArray> dealt;    // the words the list held then
        QString lastMade;           // the kind and box of the step just made
        const auto startAfresh = [&] {
            made.clear();
            histories[0] = histories[1] = Steps{};
            historyOf[0] = 0;
            historyOf[1] = 1;
            for (int b = 0; b < 2; ++b) given[b] = boxes[b]->Text();
            dealt = undoTestWordsOf(given[1]);
            lastMade.clear();
        };
        // What box b holds by the model: the text after its latest step standing.
        const auto expectedText = [&](int b) {
            const QList<int>& standing = histories[historyOf[b]].standing;
            for (auto i = standing.rbegin(); i != standing.rend(); ++i)
                if (made[*i].changed[b]) return made[*i].text[b];
            return given[b];
        };
        // The words in the list and those dragged up, by the drags standing.
        const auto wordsHeld = [&](QList<QByteArray>* inList, QList<QByteArray>* up) {
            *inList = dealt;
            up->clear();
            for (int i : histories[historyOf[1]].standing) {
                const Step& s = made[i];
                if (s.moved > 0) {
                    inList->removeOne(s.word);
                    *up << s.word;
                } else if (s.moved < 0) {
                    up->removeOne(s.word);
                    *inList << s.word;
                }
            }
        };
        const auto makeStep = [&](const Step& s, bool goesOn) {
            const bool both = s.changed[0] && s.changed[1];
            if (both && historyOf[0] != historyOf[1]) {
                // one history from the first drag on, the steps undone dropped
                QList<int> all = histories[0].standing + histories[1].standing;
                std::sort(all.begin(), all.end());
                histories[0] = Steps{all, {}};
                historyOf[1] = 0;
            }
            const int b = s.changed[0] ? 0 : 1;
            Steps& h = histories[historyOf[b]];
            if (goesOn && !h.standing.isEmpty() && h.undone.isEmpty() && made[h.standing.last()].made == s.made) {
                Step& last = made[h.standing.last()];
                last.text[b] = s.text[b];
                last.redoCaret[b] = s.redoCaret[b];
                return;
            }
            h.undone.clear();
            made << s;
            h.standing << int(made.size()) - 1;
        };
        startAfresh();
        QCOMPARE(dealt.size(), f->WordCount());

        const auto boxNamed = [](const QString& name) { return name == "upper" ? 0 : name == "list" ? 1 : -1; };
        // Clicked and the caret taken to the end of the text, as the pupil
        // does to type on.
        const auto focusOn = [&](int b) {
            QWidget* view = edits[b]->viewport();
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, 4));
            boxes[b]->SetFocus();
            QTest::keyClick(edits[b], Qt::Key_End, Qt::ControlModifier);
            keysTo = edits[b];
        };
        // Where a word dropped at the field's place `place` of box b is let
        // go: past the end of a text, or on the place between two blanks.
        const auto dropPoint = [&](int b, int place) {
            QTextCursor c(edits[b]->document());
            c.setPosition(place);
            return edits[b]->viewport()->mapTo(f->window(), edits[b]->cursorRect(c).center() + QPoint(c.atEnd() ? 6 : 1, 0));
        };
        // The minimal platform's window is only as large as its screen, and
        // a drop is let go inside it: a place there, else the first.
        const auto placeToDrop = [&](int b, int place) {
            edits[b]->verticalScrollBar()->setValue(0);
            const QSize room = f->window()->windowHandle()->size();
            return QRect(QPoint(0, 0), room).contains(dropPoint(b, place)) ? place : 0;
        };
        // The text chosen in box `from` dragged as the pupil drags it, to the
        // field's place `place` in the other box.
        const auto dragTo = [&](int from, int place) -> bool {
            QWidget* window = f->window();
            edits[1 - from]->verticalScrollBar()->setValue(0);
            edits[from]->ensureCursorVisible();
            const QTextCursor chosen = edits[from]->textCursor();
            QTextCursor inWord(edits[from]->document());
            inWord.setPosition((chosen.selectionStart() + chosen.selectionEnd()) / 2);
            const QPoint press = edits[from]->cursorRect(inWord).center() + QPoint(1, 0);
            const QPoint drop = dropPoint(1 - from, place);
            const bool dropped = qltest::DragByMouse(edits[from]->viewport(), press, window, drop);
            keysTo = edits[1 - from];
            // (the minimal platform leaves no window active after a drag:
            // the box the form's focus is in)
            return dropped && f->focusWidget() == keysTo;
        };
        // The box's context menu opened, its action taken and the menu closed.
        const auto fromTheMenu = [&](int b, const char* action, bool* enabled) -> bool {
            QWidget* view = edits[b]->viewport();
            const QPoint at(view->width() / 2, 4);
            QContextMenuEvent open(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
            QApplication::sendEvent(view, &open);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return false;
            *enabled = false;
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(action)) {
                    *enabled = a->isEnabled();
                    a->trigger();
                }
            menu->close();
            QCoreApplication::processEvents();
            return true;
        };
        const auto carets = [&](int* c) {
            for (int k = 0; k < 2; ++k) c[k] = boxes[k]->SelStart();
        };

        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            const QString at = QStringLiteral("after step %1 (%2)").arg(i + 1).arg(step);
            const QString kind = step.section(u':', 0, 0);
            const int b = boxNamed(step.section(u':', 1, 1));
            const QString text = step.section(u':', 2);
            if (kind == "lock" || kind == "unlock") {
                boxes[b]->setLocked(kind == "lock");
                continue;
            }
            QByteArray before[2] = {boxes[0]->Text(), boxes[1]->Text()};
            int caretsAfter[2] = {-1, -1};   // after an undo or redo
            if (kind == "restart" || kind == "give" || kind == "check") {
                if (kind == "restart") {
                    QTest::mouseClick(f->Command3->widget(), Qt::LeftButton);
                    QCoreApplication::processEvents();
                    QVERIFY2(showForm(), qPrintable(at));
                } else if (kind == "give") {
                    boxes[b]->setText(text.toLatin1());
                    // (the other box keeps what it shows)
                    QCOMPARE(boxes[1 - b]->Text(), before[1 - b]);
                } else {
                    OwnBoxReplies::queue("OK");
                    f->Command2_Click();
                }
                startAfresh();
            } else if (kind.startsWith("undo") || kind.startsWith("redo") || kind.startsWith("menu")) {
                if (b >= 0) focusOn(b);
                const int in = b >= 0 ? b : keysTo == edits[0] ? 0 : 1;
                int clicked[2];
                carets(clicked);
                const bool undo = kind.endsWith("undo");
                if (kind.startsWith("menu")) {
                    // offered only when there is a step to take back or bring
                    // back (the other box's too), and not in a locked box
                    const Steps& h = histories[historyOf[in]];
                    const bool offered = !boxes[in]->Locked() && !(undo ? h.standing : h.undone).isEmpty();
                    bool enabled = false;
                    QVERIFY2(fromTheMenu(b, undo ? "edit-undo" : "edit-redo", &enabled), qPrintable(at + ": no menu"));
                    QVERIFY2(enabled == offered, qPrintable(at + (offered ? ": not offered" : ": offered with nothing to do")));
                } else if (kind == "undo") {
                    QTest::keyClick(keysTo, Qt::Key_Z, Qt::ControlModifier);
                } else if (kind == "redo") {
                    QTest::keyClick(keysTo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                } else {
                    QTest::keyClick(keysTo, Qt::Key_Y, Qt::ControlModifier);
                }
                // one step of the box's history, none in a locked box
                Steps& h = histories[historyOf[in]];
                QList<int>& from = undo ? h.standing : h.undone;
                int expected[2] = {clicked[0], clicked[1]};
                if (!boxes[in]->Locked() && !from.isEmpty()) {
                    const int taken = from.takeLast();
                    (undo ? h.undone : h.standing) << taken;
                    for (int k = 0; k < 2; ++k)
                        if (made[taken].changed[k]) expected[k] = undo ? made[taken].undoCaret[k] : made[taken].redoCaret[k];
                }
                std::copy(expected, expected + 2, caretsAfter);
                lastMade.clear();
            } else {
                Step s;
                s.made = kind + u':' + QString::number(b);
                if (kind == "drag") {
                    const QByteArray word = before[1].simplified().split(' ').first();
                    QVERIFY2(!word.trimmed().isEmpty(), qPrintable(at + ": the list is empty"));
                    const int from = int(before[1].indexOf(word));
                    f->Text1->SetFocus();
                    boxes[1]->setSelStart(from);
                    boxes[1]->setSelLength(int(word.size()));
                    // to the end of the upper box
                    QTextCursor end(edits[0]->document());
                    end.movePosition(QTextCursor::End);
                    const int place = placeToDrop(0, end.position());
                    const int dropAt = place > 0 ? int(before[0].size()) : 0;
                    QVERIFY2(dragTo(1, place), qPrintable(at + ": no drop, or the focus not in the upper box"));
                    QVERIFY2(boxes[0]->Text() == QByteArray(before[0]).insert(dropAt, word),
                             qPrintable(at + ": " + QString::fromLatin1(boxes[0]->Text())));
                    QVERIFY2(boxes[1]->Text() == QByteArray(before[1]).remove(from, word.size()),
                             qPrintable(at + ": " + QString::fromLatin1(boxes[1]->Text())));
                    s.word = word;
                    s.moved = 1;
                    s.undoCaret[0] = dropAt;
                    s.redoCaret[0] = dropAt + int(word.size());
                    s.undoCaret[1] = from + int(word.size());
                    s.redoCaret[1] = from;
                } else if (kind == "drag-back") {
                    // the word dragged up that stands first in the upper box,
                    // to the list's first gap between words
                    QList<QByteArray> inList, up;
                    wordsHeld(&inList, &up);
                    QByteArray word;
                    for (const QByteArray& w : up)
                        if (before[0].contains(w) && (word.isEmpty() || before[0].indexOf(w) < before[0].indexOf(word)))
                            word = w;
                    QVERIFY2(!word.isEmpty(), qPrintable(at + ": no word dragged up"));
                    const int from = int(before[0].indexOf(word));
                    const int gap = int(before[1].indexOf("   ")) + 1;
                    QVERIFY2(gap > 0, qPrintable(at + ": no gap in the list"));
                    const int dropAt = placeToDrop(1, gap);
                    f->Text2->SetFocus();
                    boxes[0]->setSelStart(from);
                    boxes[0]->setSelLength(int(word.size()));
                    QVERIFY2(dragTo(0, dropAt), qPrintable(at + ": no drop, or the focus not in the list"));
                    QVERIFY2(boxes[1]->Text() == QByteArray(before[1]).insert(dropAt, word),
                             qPrintable(at + ": " + QString::fromLatin1(boxes[1]->Text())));
                    QVERIFY2(boxes[0]->Text() == QByteArray(before[0]).remove(from, word.size()),
                             qPrintable(at + ": " + QString::fromLatin1(boxes[0]->Text())));
                    s.word = word;
                    s.moved = -1;
                    s.undoCaret[1] = dropAt;
                    s.redoCaret[1] = dropAt + int(word.size());
                    s.undoCaret[0] = from + int(word.size());
                    s.redoCaret[0] = from;
                } else if (kind == "move" || kind == "move-same") {
                    // the box's first word dragged to the end of its text,
                    // or let go on its own place
                    const QByteArray word = before[b].simplified().split(' ').first();
                    QVERIFY2(!word.isEmpty(), qPrintable(at + ": the box is empty"));
                    const int from = int(before[b].indexOf(word));
                    boxes[b]->SetFocus();
                    boxes[b]->setSelStart(from);
                    boxes[b]->setSelLength(int(word.size()));
                    QTextCursor inWord(edits[b]->document());
                    inWord.setPosition(from + int(word.size()) / 2);
                    const QPoint press = edits[b]->cursorRect(inWord).center() + QPoint(1, 0);
                    QTextCursor end(edits[b]->document());
                    end.movePosition(QTextCursor::End);
                    const QPoint drop = kind == "move" ? dropPoint(b, end.position())
                                                       : edits[b]->viewport()->mapTo(f->window(), press + QPoint(2, 0));
                    QVERIFY2(qltest::DragByMouse(edits[b]->viewport(), press, f->window(), drop), qPrintable(at + ": no drop"));
                    keysTo = edits[b];
                    const QByteArray moved = QByteArray(before[b]).remove(from, word.size()) + word;
                    QVERIFY2(boxes[b]->Text() == (kind == "move" ? moved : before[b]),
                             qPrintable(at + ": " + QString::fromLatin1(boxes[b]->Text())));
                } else {
                    focusOn(b);
                    s.undoCaret[b] = boxes[b]->SelStart();
                    if (kind == "type") {
                        QTest::keyClicks(keysTo, text);
                    } else if (kind == "enter") {
                        QTest::keyClick(keysTo, Qt::Key_Return);
                    } else if (kind == "bs") {
                        QTest::keyClick(keysTo, Qt::Key_Backspace);
                    } else {
                        QVERIFY2(kind == "paste" || kind == "paste-over", qPrintable(at + ": no such step"));
                        if (kind == "paste-over") {
                            const int over = int(std::min<qsizetype>(text.size(), before[b].size()));
                            boxes[b]->setSelStart(int(before[b].size()) - over);
                            boxes[b]->setSelLength(over);
                        }
                        QGuiApplication::clipboard()->setText(text);
                        QTest::keyClick(keysTo, Qt::Key_V, Qt::ControlModifier);
                    }
                    QVERIFY2(kind == "paste-over" || boxes[b]->Text() != before[b], qPrintable(at + ": nothing changed"));
                    s.redoCaret[b] = boxes[b]->SelStart();
                }
                for (int k = 0; k < 2; ++k) {
                    s.text[k] = boxes[k]->Text();
                    s.changed[k] = s.text[k] != before[k];
                }
                // Letters typed on, or deleted on, in the same box go into
                // the same step, as in any editor; what changed nothing is
                // no step.
                if (s.changed[0] || s.changed[1]) makeStep(s, (kind == "type" || kind == "bs") && s.made == lastMade);
                lastMade = s.made;
            }
            for (int k = 0; k < 2; ++k) {
                const QByteArray now = boxes[k]->Text(), expected = expectedText(k);
                QVERIFY2(now == expected, qPrintable(at + QStringLiteral(": box %1 holds \"%2\", not \"%3\"")
                                                              .arg(k).arg(QString::fromLatin1(now), QString::fromLatin1(expected))));
                QVERIFY2(boxes[k]->SelLength() == 0, qPrintable(at + QStringLiteral(": text chosen in box %1").arg(k)));
            }
            for (int k = 0; k < 2; ++k) {
                const int caret = boxes[k]->SelStart();
                QVERIFY2(caretsAfter[k] < 0 || caret == caretsAfter[k],
                         qPrintable(at + QStringLiteral(": box %1's caret at %2, not %3").arg(k).arg(caret).arg(caretsAfter[k])));
            }
            // each word of the list in one of the boxes, once
            QList<QByteArray> inList, up;
            wordsHeld(&inList, &up);
            QVERIFY2(undoTestWordsOf(boxes[1]->Text()) == undoTestWordsOf(inList.join(' ')),
                     qPrintable(at + ": the list holds " + QString::fromLatin1(boxes[1]->Text().simplified())));
            for (const QByteArray& w : up)
                QVERIFY2(boxes[0]->Text().count(w) >= up.count(w),
                         qPrintable(at + ": " + QString::fromLatin1(w) + " is gone: " + QString::fromLatin1(boxes[0]->Text())));
        }
    }
};

QL_REGISTER_TEST(TextMixUndoTest)
#include "TextMixUndoTest.moc"
