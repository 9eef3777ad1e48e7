#include "common/BuiltInTexts.h"
#include "common/LayoutCheck.h"
#include "common/LinesSeen.h"
#include "common/OnMinimalPlatform.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/frmClicker.h"
#include "mixgap/frmExampPupStart.h"
#include "mixgap/frmMaG1in3.h"
#include "mixgap/frmMixSingle.h"
#include "mixgap/frmTextMix.h"
#include "mixgap/frmTileBoard.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "resources/Resources.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include "shell/TextFitting.h"
#include "shell/frmAccents.h"
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

class RebuildUnitPageStub : public Form {
public:
    RebuildUnitPageStub() : Form("frmSpecialFront") {}
};

void rebuildLoadTexts() {
    qltest::loadBuiltInTexts();
}

QByteArray rebuildDataPath(const char* name) { return QByteArray(QL_TEST_DATA_DIR) + "/" + name; }

void rebuildFillModel(const QByteArray& text) {
    ResetMixGapState();
    MixGapWords = std::vector<QByteArray>(1);
    for (const QByteArray& w : text.split(' ')) MixGapWords.push_back(w);
    MixGapWordCount = int(MixGapWords.size()) - 1;
    MixInstruction = "Put the words in order.";
    TileInstruction = "Put the tiles in order.";
}

// A text of 40 words with a lone dash, apostrophes, line and paragraph marks.
const QByteArray RebuildStoryText =
    "Tom's dog ran - fast|vbCrLf| down the long road to the old farm.|vbCrLf||vbCrLf| "
    "It didn't stop until it saw the river, where children played and sang songs "
    "about summer days; nobody knew why the dog was so happy that morning!";

// The same word again and again: one different word, at most two different parts.
QByteArray rebuildRefrainText() {
    QByteArray t = "la";
    for (int i = 1; i < 14; ++i) t += " la";
    return t;
}

// happy.QTX: word 4 is "very", a line feed, "happy"; word 7 ends a line.
// The text as the pupil reads it (the break inside a word a blank, the
// line mark after word 7 a line end), and as the exercises rebuild it.
const QByteArray RebuildHappyLines[2] = {"I am the very happy little painter tonight.",
                                        "My brushes are ready and the paint is wet."};
const QByteArray RebuildHappyRebuilt = RebuildHappyLines[0] + " \r\n" + RebuildHappyLines[1] + " ";

QPointF rebuildCentreOf(const Control* c) { return QPointF(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2); }

} // namespace

class RebuildFormsTest : public QObject {
    Q_OBJECT

    template <class F> F* open(const char* name) {
        Forms::unload(name);
        QCoreApplication::processEvents();
        return dynamic_cast<F*>(Forms::get(name));
    }
    frmExampPupStart* openFront() {
        Forms::unload("frmExampPupStart");
        return dynamic_cast<frmExampPupStart*>(Forms::get("frmExampPupStart"));
    }
    void okay() { OwnBoxReplies::queue("OK"); }
    // The instruction of a Mix form (the row's, with a line break before or
    // after it) shows at design size, at full screen and back as the same
    // line without the break; the label keeps it as it was given.
    template <class F> void mixInstructionShownAsWithoutTheBreak(const char* name) {
        QFETCH(QByteArray, instruction);
        auto drawn = [&](const QByteArray& text) {
            std::vector<std::vector<qltest::ShownLine>> out;
            rebuildFillModel("one two three");
            MixInstruction = text;
            FullScreen = 0;
            auto* f = open<F>(name);
            if (!f || !f->isLoaded()) return out;
            f->Show();
            out = qltest::ShownAtEverySize(f, f->Label5);
            if (f->Label5->Caption() != text) out.clear();
            Forms::unload(name);
            return out;
        };
        qltest::ShownAsWithoutTheBreak(drawn("Put the words in order."), drawn(instruction));
    }
    static bool readHappy() { return ReadActivityFile(ActivityKind::MixAndGap, rebuildDataPath("happy.QTX"), {false}) == 0; }

private slots:
    void initTestCase() {
        EditionCode = "vazovodid";
        rebuildLoadTexts();
        RegisterMixGapForms();
        if (!Forms::hasType("frmSpecialFront"))
            Forms::registerType("frmSpecialFront", [] { return new RebuildUnitPageStub; });
        if (!Forms::hasType("frmAccents")) Forms::registerType("frmAccents", [] { return new frmAccents; });
        basic::Random::clockSeedHeld = true;
    }
    void init() {
        EnabledActivityCodes.clear();
        DirectActivityCode.clear();
        OpenedFileName = "story.QTX";
        FullScreen = 0;
        OwnBoxReplies::clear();
        OwnBoxReplies::inspect = nullptr;
        basic::Random::seed(42);
    }
    void cleanup() {
        qltest::unloadForms();
        OwnBoxReplies::inspect = nullptr;
        FullScreen = 0;
    }

    // --- Mix - Single ------------------------------------------------------------------

    void mixSingleDealsEveryWordIntoTheLowerBox() {
        rebuildFillModel(RebuildStoryText);
        auto* f = open<frmMixSingle>("frmMixSingle");
        QVERIFY(f);
        // The lone dash travels with "ran"; marks show as "///".
        QVERIFY(f->MixWords.contains("ran -"));
        QVERIFY(f->MixWords.contains("fast///"));
        QVERIFY(f->MixWords.contains("farm.///"));
        QCOMPARE(f->MixWordCount, MixGapWordCount - 1);
        QCOMPARE(f->PlacedCount, 0);
        QCOMPARE(f->DealtCount, f->MixWordCount);
        QList<QByteArray> dealt = f->dealtWords(), words = f->MixWords;
        std::sort(dealt.begin(), dealt.end());
        std::sort(words.begin(), words.end());
        QCOMPARE(dealt, words);
        QCOMPARE(f->Caption(), LabelText(207) + " - " + ProgramTitle + " - story.QTX");
        // One font for all; the pool flows from (520, 4700) and stays inside the box.
        QCOMPARE(f->Label2(1)->Left(), 520.0);
        QCOMPARE(f->Label2(1)->Top(), 4700.0);
        for (int i = 1; i <= f->DealtCount; ++i) {
            const Label* l = f->Label2(i);
            QCOMPARE(l->FontSize(), double(f->MixFontSize));
            QCOMPARE(l->FontBold(), f->MixFontSize < 14);
            QVERIFY(l->Left() + l->Width() < 11265);
            QVERIFY(l->Top() == 4700.0 || int(l->Top() - 4700) % (28 * f->MixFontSize) == 0);
            QCOMPARE(GetOwnTag(l->Tag), QByteArray("2"));
        }
        QVERIFY(!f->Label1(1)->Visible());
        QCOMPARE(GetOwnTag(f->Label1(1)->Tag), QByteArray("1"));
    }

    void mixSinglePlayedToTheEndByDragging() {
        rebuildFillModel(RebuildStoryText);
        auto* f = open<frmMixSingle>("frmMixSingle");
        f->Show();
        // A wrong first word: "Sorry", nothing counted.
        const int wrong = int(f->dealtWords().indexOf(f->MixWords[1])) + 1;
        f->dragWordTo(2, wrong, 8000, 2000);
        QCOMPARE(f->PlacedCount, 1);
        okay();
        QCOMPARE(f->Command2_Click(), 0);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(208));
        QCOMPARE(OwnBoxReplies::last.title, ProductTitle);
        // Given back into the lower box: to the end of the dealt words.
        f->dragWordTo(1, 1, 11400, 7050);
        QCOMPARE(f->PlacedCount, 0);
        QCOMPARE(f->dealtWords().last(), f->MixWords[1]);
        // Every word in its order, dropped on empty space in the upper box.
        for (int k = 0; k < f->MixWordCount; ++k) {
            const int slot = int(f->dealtWords().indexOf(f->MixWords[k])) + 1;
            QVERIFY(slot > 0);
            f->dragWordTo(2, slot, 11000, 3200);
            QCOMPARE(f->placedWords().last(), f->MixWords[k]);
        }
        QCOMPARE(f->DealtCount, 0);
        QCOMPARE(f->placedWords(), f->MixWords);
        // The rebuilt text flows inside the upper box.
        for (int i = 1; i <= f->PlacedCount; ++i) {
            QVERIFY(f->Label1(i)->Visible());
            QVERIFY(f->Label1(i)->Left() + f->Label1(i)->Width() < 11265);
            QVERIFY(f->Label1(i)->Top() >= 1000);
        }
        // The right words are yellow while the message shows, clear after.
        int yellow = 0;
        OwnBoxReplies::inspect = [&](Form*) {
            for (int i = 1; i <= f->PlacedCount; ++i)
                yellow += f->Label1(i)->BackStyle() == 1 && f->Label1(i)->BackColor() == RGB(255, 255, 128);
        };
        okay();
        QCOMPARE(f->Command2_Click(), f->MixWordCount);
        QCOMPARE(yellow, f->MixWordCount);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(f->Label1(1)->BackStyle(), 0);
    }

    void mixSingleWordsMoveWithinAndBetweenTheBoxes() {
        rebuildFillModel("one two three four five six");
        auto* f = open<frmMixSingle>("frmMixSingle");
        f->Show();
        for (int i = 0; i < 4; ++i) f->dragWordTo(2, 1, 11000, 3200);
        const QList<QByteArray> placed = f->placedWords();
        // Pressed and released without real movement: nothing changes.
        const QPointF home = rebuildCentreOf(f->Label1(2));
        f->dragWordTo(1, 2, home.x() + 30, home.y() + 20);
        QCOMPARE(f->placedWords(), placed);
        QCOMPARE(rebuildCentreOf(f->Label1(2)), home);
        // Another button moves nothing.
        f->Label1(2)->MouseDown(2, 0, 10, 10);
        f->Label1(2)->MouseMove(2, 0, 900, 900);
        f->Label1(2)->MouseUp(2, 0, 900, 900);
        QCOMPARE(f->placedWords(), placed);
        // Onto the next word: unchanged; onto an earlier word: stands before it.
        f->dragWordTo(1, 2, rebuildCentreOf(f->Label1(3)).x(), rebuildCentreOf(f->Label1(3)).y());
        QCOMPARE(f->placedWords(), placed);
        f->dragWordTo(1, 4, rebuildCentreOf(f->Label1(1)).x(), rebuildCentreOf(f->Label1(1)).y());
        QCOMPARE(f->placedWords(), (QList<QByteArray>{placed[3], placed[0], placed[1], placed[2]}));
        // A dealt word over an upper word is inserted before it.
        const QByteArray dealt = f->dealtWords().first();
        f->dragWordTo(2, 1, rebuildCentreOf(f->Label1(2)).x(), rebuildCentreOf(f->Label1(2)).y());
        QCOMPARE(f->placedWords()[1], dealt);
        QCOMPARE(f->PlacedCount, 5);
        QCOMPARE(f->DealtCount, 1);
        // Released outside both boxes: back to the end of its own group.
        const QByteArray first = f->placedWords().first();
        f->dragWordTo(1, 1, 6000, 4100);
        QCOMPARE(f->placedWords().last(), first);
        QCOMPARE(f->PlacedCount, 5);
    }

    void mixSingleAfterFullScreenPlacesAtTheNewScale() {
        rebuildFillModel("one two three four five six");
        auto* f = open<frmMixSingle>("frmMixSingle");
        f->Show();
        f->dragWordTo(2, 1, 11000, 3200);
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        const double s = LayoutScale;
        QVERIFY(s > 0);
        const Label* first = f->Label1(1);
        f->dragWordTo(2, 1, f->Label4->Left() + f->Label4->Width() - 100, f->Label4->Top() + 100);
        const Label* second = f->Label1(2);
        QCOMPARE(second->Top(), first->Top());
        QCOMPARE(second->Left(), double(basic::CLng(first->Left() + first->Width() + 10.0 * f->MixFontSize * s)));
        QCOMPARE(first->Left(), double(basic::CLng(f->Label4->Left() + 160 * s)));
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(f->PlacedCount, 2);
    }

    // --- Text Mix -------------------------------------------------------------------------

    void textMixChecksTheTypedText() {
        rebuildFillModel("It's late.|vbCrLf| The Cat sat|vbCrLf||vbCrLf| at home?");
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        QCOMPARE(f->WordCount(), 8); // it' s late. The Cat sat at home?
        QVERIFY(f->Text1->Text().contains("it'") || f->Text1->Text().contains("It'"));
        QCOMPARE(f->Text1->Text().count("   "), 8);
        QCOMPARE(f->Text2->Text(), QByteArray());
        // Wrong first word: the upper box empties and the list comes back.
        f->Text2->setText("late");
        okay();
        QCOMPARE(f->Command2_Click(), 0);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(208));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray());
        QCOMPARE(f->Text2->Text(), QByteArray());
        QCOMPARE(f->Text1->Text(), f->MixedListText + "   ");
        // Right so far: rewritten as the text has it, with its break.
        f->Text2->setText("it's LATE the cat sat at home");
        okay();
        QCOMPARE(f->Command2_Click(), 7);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("7") + LabelText(209));
        QCOMPARE(f->Text2->Text(), QByteArray("It's late. \r\nThe Cat sat \r\n\r\nat "));
        QCOMPARE(f->Text1->Text(), QByteArray("   home?   "));
        QCOMPARE(f->Text2->SelStart(), int(f->Text2->Text().size()));
        // Complete, with extra words after it.
        f->Text2->setText(f->Text2->Text() + "home? and more");
        okay();
        QCOMPARE(f->Command2_Click(), 8);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(f->Text2->Text(), QByteArray("It's late. \r\nThe Cat sat \r\n\r\nat home? "));
        QCOMPARE(f->Text1->Text(), QByteArray("   "));
        // Accents opens the palette.
        f->Command1->fireClick();
        QVERIFY(Forms::find("frmAccents"));
    }

    // A word longer than any line of the box, typed letter by letter or
    // pasted, then the rest typed after it: the text typed is judged right.
    void textMixTakesATypedOverlongWord_data() {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void textMixTakesATypedOverlongWord() {
        QFETCH(bool, pasted);
        const QByteArray word(1500, 'w');
        const QByteArray text = "a small " + word + " for her grandmother";
        rebuildFillModel(text);
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        f->Text2->SetFocus();
        QWidget* box = f->Text2->widget();
        QTest::keyClicks(box, "a small ");
        if (pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(word));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, word.constData());
        }
        QTest::keyClicks(box, " for her grandmother");
        QCOMPARE(f->Text2->Text(), text);
        okay();
        QCOMPARE(f->Command2_Click(), int(text.count(' ')) + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
    }

    // A long text of long words pasted into the upper box, then the next
    // word typed after it: the box takes letters up to the most a box
    // shows and no more; the text pasted stays whole, with the letters
    // taken after it and the caret at its end. The letters are hers, so a
    // Check still finds the pasted words right.
    void textMixTypingStopsAtTheLimit() {
        QList<QByteArray> words;
        QByteArray text;
        for (int i = 0; i < 450; ++i) {
            QByteArray w(140 + (i * 7) % 31, 'a');
            for (int k = 0; k < w.size(); ++k) w[k] = char('a' + (i * 5 + k * 3) % 26);
            words << w;
            text += (i ? " " : "") + w;
        }
        rebuildFillModel(text);
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        // as many words as fit, leaving less room than the next word needs
        QByteArray pasted;
        int n = 0;
        for (; pasted.size() + 1 + words[n].size() < codepage::MostShownChars; ++n) pasted += (n ? " " : "") + words[n];
        const QByteArray next = words[n];
        QVERIFY(pasted.size() + 1 + next.size() > codepage::MostShownChars);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
        f->Text2->SetFocus();
        QWidget* box = f->Text2->widget();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->Text2->Text(), pasted);
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(" " + next));
        const QByteArray taken = (pasted + " " + next).left(codepage::MostShownChars);
        QCOMPARE(f->Text2->Text().size(), taken.size());
        QCOMPARE(f->Text2->Text(), taken);
        QCOMPARE(f->Text2->SelStart(), int(taken.size()));
        okay();
        QCOMPARE(f->Command2_Click(), n);
    }

    // A word dragged from the list into the upper box: moved there when the
    // box takes it whole. When the box has room for part of it only, or for
    // nothing (it holds the most a box takes), the drop is no move, so the
    // list the drag came from keeps the word.
    void textMixWordDroppedFromTheList_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("action");   // what the drop tells the list it did
        QTest::newRow("room for it") << 100 << 5 << int(Qt::MoveAction);
        QTest::newRow("room for 3 letters") << 3 << 3 << int(Qt::CopyAction);
        QTest::newRow("full") << 0 << 0 << int(Qt::IgnoreAction);
    }
    void textMixWordDroppedFromTheList() {
        QFETCH(int, room);
        QFETCH(int, taken);
        QFETCH(int, action);
        rebuildFillModel("the stone fell down");
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        QByteArray typed;
        while (typed.size() < codepage::MostShownChars - room) typed += "the grandmother ";
        typed.truncate(codepage::MostShownChars - room);
        f->Text2->setText(typed);
        QCoreApplication::processEvents();
        QWidget* box = f->Text2->plainEdit()->viewport();
        const QPoint at = box->rect().center();
        // (the keys in the list, where the word comes from)
        f->Text1->SetFocus();
        QCOMPARE(f->focusWidget(), f->Text1->plainEdit());
        QMimeData word;
        word.setText(QStringLiteral("stone"));
        // (a move proposed, as the list's own drag does: here by Shift, with no drag running)
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &word, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, offered, &word, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &move);
        QDropEvent drop(QPointF(at), offered, &word, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(box, &drop);
        QCOMPARE(int(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction), action);
        // the box that took the word, or some of it, takes the keys; a
        // refused word leaves them where they were
        QCOMPARE(f->focusWidget(), (action == Qt::IgnoreAction ? f->Text1 : f->Text2)->plainEdit());
        QByteArray now = f->Text2->Text();
        QCOMPARE(now.size(), typed.size() + taken);
        const qsizetype put = now.indexOf('s');   // (no 's' in what was typed)
        QCOMPARE(put < 0 ? QByteArray() : now.mid(put, taken), QByteArray("stone").left(taken));
        if (put >= 0) now.remove(put, taken);
        QCOMPARE(now, typed);
    }

    // Words dragged from the list into the upper box, as the pupil drags
    // them, then undone and redone with the focus in either box (clicked
    // there, or the focus the drop gave the upper box), by the keys:
    // a drop is one step of both boxes, so each word of the text is always
    // in one of them, once; after each key both boxes show the text and
    // caret they had at that step, and nothing chosen. Steps: "drag" (the
    // first word of the list to the end of the upper box), "space" (typed
    // in the upper box, "space:list" in the list), "drag+" (the word with
    // the blanks after it), "undo:upper|list|-", "redo:upper|list" or
    // "redo-y:..."; then the state of the steps done so far.
    void textMixDroppedWordUndoneInBothBoxes_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("states");   // after each step: how many of the drags and spaces stand
        QTest::newRow("undone at once, redone in the upper box") << QStringList{"drag", "undo:-", "redo:upper"}
                                                                  << QList<int>{1, 0, 1};
        QTest::newRow("undone in the upper box, redone in the list") << QStringList{"drag", "undo:upper", "redo:list"}
                                                                      << QList<int>{1, 0, 1};
        QTest::newRow("undone in the list, redone in the upper box by ctrl+y")
            << QStringList{"drag", "undo:list", "redo-y:upper"} << QList<int>{1, 0, 1};
        QTest::newRow("undone in the upper box, redone in the list by ctrl+y")
            << QStringList{"drag", "undo:upper", "redo-y:list"} << QList<int>{1, 0, 1};
        QTest::newRow("undone at once twice, redone twice") << QStringList{"drag", "undo:-", "undo:-", "redo:list", "redo:list"}
                                                             << QList<int>{1, 0, 0, 1, 1};
        // a word dragged with the blanks after it, as a pupil may choose it
        QTest::newRow("two words, undone and redone in the upper box")
            << QStringList{"drag+", "drag+", "undo:upper", "undo:upper", "redo:upper", "redo:upper"}
            << QList<int>{1, 2, 1, 0, 1, 2};
        QTest::newRow("two words, undone in the list, redone in the upper box by ctrl+y")
            << QStringList{"drag+", "drag+", "undo:list", "undo:list", "redo-y:upper", "redo:list"}
            << QList<int>{1, 2, 1, 0, 1, 2};
        // one step at a time, whichever box it was made in: what the pupil
        // typed in the list after the drop is undone first, then the drop
        QTest::newRow("a space typed in the list after the drop, undone in the upper box")
            << QStringList{"drag", "space:list", "undo:upper", "undo:upper", "redo:list", "redo:upper", "redo:list"}
            << QList<int>{1, 2, 1, 0, 1, 2, 2};
        // typed on after an undo: the word undone stays in the list, and the
        // space is the next step of both boxes to redo
        QTest::newRow("undone in the upper box, a space typed, undone again")
            << QStringList{"drag", "undo:upper", "space", "undo:upper", "redo:list", "redo:upper"}
            << QList<int>{1, 0, -1, 0, -1, -1};
    }
    void textMixDroppedWordUndoneInBothBoxes() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, states);
        if (qltest::onOffscreenPlatform()) {
            // The offscreen platform ends a drag as soon as it begins and
            // redoes on Ctrl+Y by itself: the row runs where neither happens.
            QByteArray out;
            QVERIFY2(qltest::rowPassesOnMinimalPlatform(this, "textMixDroppedWordUndoneInBothBoxes", &out),
                     out.right(3000).constData());
            return;
        }
        rebuildFillModel("the stone fell down the hill into the river");
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        TextBox* boxes[2] = {f->Text2, f->Text1};   // upper, list
        QPlainTextEdit* edits[2] = {f->Text2->plainEdit(), f->Text1->plainEdit()};
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
        // What both boxes show: texts, carets, choices.
        struct Shown {
            QByteArray text[2];
            int caret[2] = {0, 0};
            int chosen[2] = {0, 0};
        };
        const auto shown = [&] {
            Shown s;
            for (int b = 0; b < 2; ++b) {
                s.text[b] = boxes[b]->Text();
                s.caret[b] = boxes[b]->SelStart();
                s.chosen[b] = boxes[b]->SelLength();
            }
            return s;
        };
        QList<QByteArray> words = f->PlayWords;
        std::sort(words.begin(), words.end());
        const auto eachWordOnce = [&](const Shown& s) {
            QList<QByteArray> held = s.text[0].simplified().split(' ') + s.text[1].simplified().split(' ');
            held.removeAll(QByteArray());
            std::sort(held.begin(), held.end());
            return held == words;
        };
        // The steps done forward: the texts after each, and the carets its
        // undo and its redo leave in the boxes it changed (-1 unchanged).
        struct Done {
            QByteArray text[2];
            int undoCaret[2] = {-1, -1}, redoCaret[2] = {-1, -1};
        };
        QList<Done> done;
        Done start;
        start.text[0] = f->Text2->Text();
        start.text[1] = f->Text1->Text();
        done << start;
        int standing = 0;   // steps of `done` standing now
        QWidget* window = f->window();
        QWidget* keysTo = edits[1];   // the box with the focus
        const auto focusOn = [&](int b) {
            // clicked below the last line, which puts the caret at the end
            QWidget* view = edits[b]->viewport();
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() - 4));
            // (the platform's window need not be active: the box takes the
            // keys either way)
            boxes[b]->SetFocus();
            keysTo = edits[b];
        };
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            const QString at = QStringLiteral("after step %1 (%2)").arg(i + 1).arg(step);
            const Shown before = shown();
            if (step.startsWith("drag") || step.startsWith("space")) {
                Done d;
                if (step.startsWith("space")) {
                    const int b = step == "space:list" ? 1 : 0;
                    focusOn(b);
                    const int end = int(boxes[b]->Text().size());
                    QTest::keyClick(keysTo, Qt::Key_Space);
                    d.undoCaret[b] = end;
                    d.redoCaret[b] = end + 1;
                } else {
                    // the list's first word chosen, pressed, and dragged to
                    // the end of the upper box's text
                    const QByteArray list = f->Text1->Text();
                    const int from = int(list.indexOf(list.trimmed().split(' ').first()));
                    int length = int(list.trimmed().split(' ').first().size());
                    while (step == "drag+" && from + length < list.size() && list[from + length] == ' ') ++length;
                    f->Text1->SetFocus();
                    keysTo = edits[1];
                    f->Text1->setSelStart(from);
                    f->Text1->setSelLength(length);
                    QTextCursor inWord(edits[1]->document()), end(edits[0]->document());
                    inWord.setPosition(from + length / 2);
                    end.movePosition(QTextCursor::End);
                    const QPoint press = edits[1]->cursorRect(inWord).center() + QPoint(1, 0);
                    const QPoint drop = edits[0]->viewport()->mapTo(window, edits[0]->cursorRect(end).center() + QPoint(6, 0));
                    const int dropAt = int(f->Text2->Text().size());
                    QVERIFY(qltest::DragByMouse(edits[1]->viewport(), press, window, drop));
                    keysTo = edits[0];
                    QVERIFY2(f->Text2->Text() == before.text[0] + list.mid(from, length),
                             qPrintable(at + ": " + QString::fromLatin1(f->Text2->Text())));
                    d.undoCaret[0] = dropAt;
                    d.redoCaret[0] = dropAt + length;
                    d.undoCaret[1] = from + length;
                    d.redoCaret[1] = from;
                }
                d.text[0] = f->Text2->Text();
                d.text[1] = f->Text1->Text();
                done.resize(standing + 1);   // (what was undone cannot come back)
                done << d;
                ++standing;
            } else {
                const QString key = step.section(u':', 0, 0), in = step.section(u':', 1);
                if (in != "-") focusOn(in == "upper" ? 0 : 1);
                const Shown clicked = shown();
                QWidget* focus = keysTo;
                if (key == "undo") QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
                else if (key == "redo") QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                else QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
                const int now = states[i] < 0 ? int(done.size()) - 1 : states[i];
                // the carets of the last step each box took part in: the
                // oldest undone, the newest redone
                const Shown s = shown();
                const bool undo = key == "undo";
                for (int b = 0; b < 2; ++b) {
                    int expected = clicked.caret[b];
                    const int lo = undo ? now + 1 : standing + 1, hi = undo ? standing : now;
                    for (int k = undo ? lo : hi; undo ? k <= hi : k >= lo; k += undo ? 1 : -1) {
                        const int c = undo ? done[k].undoCaret[b] : done[k].redoCaret[b];
                        if (c >= 0) {
                            expected = c;
                            break;
                        }
                    }
                    QVERIFY2(s.caret[b] == expected, qPrintable(at + QStringLiteral(": box %1's caret at %2, not %3")
                                                                         .arg(b).arg(s.caret[b]).arg(expected)));
                }
                standing = now;
            }
            const Shown s = shown();
            QVERIFY2(states[i] < 0 || standing == states[i], qPrintable(at));
            for (int b = 0; b < 2; ++b) {
                QVERIFY2(s.text[b] == done[standing].text[b],
                         qPrintable(at + QStringLiteral(": box %1 holds \"%2\", not \"%3\"")
                                             .arg(b).arg(QString::fromLatin1(s.text[b]), QString::fromLatin1(done[standing].text[b]))));
                QCOMPARE(s.chosen[b], 0);
            }
            QVERIFY2(eachWordOnce(s), qPrintable(at + ": " + QString::fromLatin1(s.text[0] + " | " + s.text[1])));
        }
    }

    // A word dragged from one box and let go in the other, as the pupil
    // drags it: the box it is dropped into takes the keys, with its caret
    // after the word, as a text field on the desktop does, and the next key
    // typed goes there. (The pupil types in the upper box first.) After the
    // drop and after the key: both boxes' texts, carets and choices, and
    // which box has the focus.
    void textMixDroppedWordTakesTheKeys_data() {
        QTest::addColumn<QByteArray>("typed");   // into the upper box first
        QTest::addColumn<int>("from");           // 0 the upper box, 1 the list
        QTest::addColumn<QByteArray>("word");    // dragged from its first place there
        QTest::addColumn<int>("place");          // let go there in the other box; -1 its end
        QTest::addColumn<char>("key");           // typed after the drop
        QTest::newRow("from the list to the end of the upper box") << QByteArray("the ") << 1 << QByteArray("stone") << -1 << ' ';
        QTest::newRow("from the list between two words of the upper box")
            << QByteArray("the fell") << 1 << QByteArray("stone") << 4 << ' ';
        QTest::newRow("from the upper box to the end of the list") << QByteArray("the stone") << 0 << QByteArray("stone") << -1 << 'x';
        QTest::newRow("from the upper box to the start of the list") << QByteArray("the hill") << 0 << QByteArray("hill") << 0 << ' ';
    }
    void textMixDroppedWordTakesTheKeys() {
        QFETCH(QByteArray, typed);
        QFETCH(int, from);
        QFETCH(QByteArray, word);
        QFETCH(int, place);
        QFETCH(char, key);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            // The drag runs on an X server of its own: the offscreen platform
            // ends a drag as soon as it begins, and the minimal one leaves no
            // window active after it, so no box has the keys.
            if (!qltest::x11DesktopAvailable()) QSKIP("no X server to run the row on (xvfb-run)");
            QByteArray out;
            QVERIFY2(qltest::rowPassesOn("xcb", this, "textMixDroppedWordTakesTheKeys", &out), out.right(3000).constData());
            return;
        }
        rebuildFillModel("the stone fell down the hill");
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QWidget* window = f->window();
        QWindow* keys = window->windowHandle();   // keys go where the focus is
        TextBox* boxes[2] = {f->Text2, f->Text1};   // upper, list
        QPlainTextEdit* edits[2] = {f->Text2->plainEdit(), f->Text1->plainEdit()};
        const auto check = [&](const char* when, const QByteArray (&text)[2], const int (&caret)[2], int focused) {
            for (int b = 0; b < 2; ++b) {
                const QString in = QStringLiteral("%1: box %2").arg(QLatin1String(when)).arg(b);
                QVERIFY2(boxes[b]->Text() == text[b], qPrintable(in + " holds \"" + QString::fromLatin1(boxes[b]->Text()) +
                                                                  "\", not \"" + QString::fromLatin1(text[b]) + '"'));
                QVERIFY2(boxes[b]->SelStart() == caret[b],
                         qPrintable(in + QStringLiteral("'s caret at %1, not %2").arg(boxes[b]->SelStart()).arg(caret[b])));
                QVERIFY2(boxes[b]->SelLength() == 0, qPrintable(in + " has text chosen"));
            }
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus == edits[focused] && f->ActiveControl() == boxes[focused],
                     qPrintable(QStringLiteral("%1: the focus in %2, not in box %3")
                                    .arg(QLatin1String(when), focus == edits[0] ? "box 0" : focus == edits[1] ? "box 1"
                                                                                                               : "neither box")
                                    .arg(focused)));
        };

        // typed in the upper box, clicked first
        QTest::mouseClick(edits[0]->viewport(), Qt::LeftButton, {}, QPoint(edits[0]->viewport()->width() / 2, 4));
        for (char c : typed) QTest::keyClick(keys, c);
        QCOMPARE(f->Text2->Text(), typed);

        const int to = 1 - from;
        const QByteArray before[2] = {boxes[0]->Text(), boxes[1]->Text()};
        const int taken = int(before[from].indexOf(word));
        QVERIFY(taken >= 0);
        const int at = place < 0 ? int(before[to].size()) : place;
        // the word chosen, pressed and dragged to the place
        boxes[from]->setSelStart(taken);
        boxes[from]->setSelLength(int(word.size()));
        QTextCursor inWord(edits[from]->document()), there(edits[to]->document());
        inWord.setPosition(taken + int(word.size()) / 2);
        there.setPosition(at);
        const QPoint press = edits[from]->cursorRect(inWord).center() + QPoint(1, 0);
        const QPoint drop =
            edits[to]->viewport()->mapTo(window, edits[to]->cursorRect(there).center() + QPoint(place < 0 ? 6 : 1, 0));
        QVERIFY(QRect(QPoint(0, 0), keys->size()).contains(drop));
        QVERIFY(qltest::DragByMouse(edits[from]->viewport(), press, window, drop));
        QCoreApplication::processEvents();
        QByteArray text[2];
        int caret[2];
        text[to] = QByteArray(before[to]).insert(at, word);
        caret[to] = at + int(word.size());
        text[from] = QByteArray(before[from]).remove(taken, word.size());
        caret[from] = taken;
        check("after the drop", text, caret, to);
        if (QTest::currentTestFailed()) return;

        QTest::keyClick(keys, key);
        text[to].insert(caret[to], key);
        ++caret[to];
        check("after the key", text, caret, to);
    }

    // A long text of long words (500 words of 130 or 131 letters, as many
    // characters as a box shows) dragged word by word between the boxes as
    // the pupil drags them: a word chosen by a double click in one box,
    // pressed and let go at the same place in the other, one way then the
    // other, 150 drops. The program keeps running, and every drop moves its
    // letters: the two boxes hold the text's letters, no more, no fewer.
    // (the places: across the middle of the first line shown, or near its
    // start, where a drop lands inside a word or between two)
    void textMixManyDropsOnALongText_data() {
        QTest::addColumn<double>("across");   // of the box's width, where pressed and let go
        QTest::newRow("the middle of the first line") << 0.5;
        QTest::newRow("near the start of the first line") << 0.08;
        QTest::newRow("near the end of the first line") << 0.9;
    }
    void textMixManyDropsOnALongText() {
        QFETCH(double, across);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            // The drags run on an X server of their own, whose screen holds
            // the whole form (a crash there fails the row, not the program).
            if (!qltest::x11DesktopAvailable()) QSKIP("no X server to run the row on (xvfb-run)");
            QByteArray out;
            QVERIFY2(qltest::rowPassesOn("xcb", this, "textMixManyDropsOnALongText", &out), out.right(3000).constData());
            return;
        }
        QByteArray text;
        for (int i = 0; i < 500; ++i) {
            QByteArray w(i < 37 ? 131 : 130, 'a');
            for (int k = 0; k < w.size(); ++k) w[k] = char('a' + (i * 7 + k * 3) % 26);
            text += (i ? " " : "") + w;
        }
        QCOMPARE(text.size(), codepage::MostShownChars);
        rebuildFillModel(text);
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QPlainTextEdit* edits[2] = {f->Text2->plainEdit(), f->Text1->plainEdit()};   // upper, list
        const auto lettersHeld = [&] {
            const QByteArray both = f->Text2->Text() + f->Text1->Text();
            return both.size() - both.count(' ') - both.count('\r') - both.count('\n');
        };
        // (the list shows each word in as many letters as let every word show)
        const qsizetype letters = lettersHeld();
        QVERIFY(letters > 60000);
        QWidget* window = f->window();
        for (int drop = 1; drop <= 150; ++drop) {
            const int from = drop % 2;   // the list first
            QWidget* view = edits[from]->viewport();
            const qsizetype held[2] = {f->Text2->Text().size(), f->Text1->Text().size()};
            // the word at the place, chosen as a double click chooses it
            const auto firstLine = [&](int b) { return edits[b]->fontMetrics().height() / 2 + 4; };
            const QPoint press(int(view->width() * across), firstLine(from));
            QTextCursor chosen = edits[from]->cursorForPosition(press);
            chosen.select(QTextCursor::WordUnderCursor);
            if (!chosen.hasSelection()) {
                // (a line that ends before the place: its first word)
                chosen = edits[from]->cursorForPosition(QPoint(0, 0));
                chosen.select(QTextCursor::WordUnderCursor);
            }
            QVERIFY2(chosen.hasSelection(), qPrintable(QStringLiteral("drop %1: nothing chosen in \"%2\"")
                                                           .arg(drop).arg(edits[from]->toPlainText().left(300))));
            edits[from]->setFocus();
            edits[from]->setTextCursor(chosen);
            const QString word = chosen.selectedText().remove(QChar(0x200B));   // (without the box's own breaks)
            // pressed inside the word where it shows
            const int pressedAt = edits[from]->cursorForPosition(press).position();
            QPoint grab = pressedAt > chosen.selectionStart() && pressedAt < chosen.selectionEnd() ? press : QPoint(-1, -1);
            for (const int part : {2, 1, 3, 0}) {
                QTextCursor c(edits[from]->document());
                c.setPosition(chosen.selectionStart() + std::max(1, int(word.size()) * part / 4));
                const QPoint p = edits[from]->cursorRect(c).center() + QPoint(1, 0);
                if (grab.x() < 0 && view->rect().contains(p)) grab = p;
            }
            QVERIFY2(grab.x() >= 0, qPrintable(QStringLiteral("drop %1: the word does not show").arg(drop)));
            QWidget* to = edits[1 - from]->viewport();
            const QPoint at(int(to->width() * across), firstLine(1 - from));
            QVERIFY2(qltest::DragByMouse(view, grab, window, to->mapTo(window, at)),
                     qPrintable(QStringLiteral("drop %1: not let go").arg(drop)));
            QCoreApplication::processEvents();
            const qsizetype now[2] = {f->Text2->Text().size(), f->Text1->Text().size()};
            QVERIFY2(now[1 - from] == held[1 - from] + word.size() && now[from] == held[from] - word.size(),
                     qPrintable(QStringLiteral("drop %1: %2 letters not moved (%3, %4 -> %5, %6)")
                                    .arg(drop).arg(word.size()).arg(held[0]).arg(held[1]).arg(now[0]).arg(now[1])));
            QVERIFY2(lettersHeld() == letters, qPrintable(QStringLiteral("drop %1: %2 letters held, not %3")
                                                              .arg(drop).arg(lettersHeld()).arg(letters)));
        }
    }

    void textMixInstructionStopsAtAReadableSize() {
        rebuildFillModel("a b c");
        MixInstruction = QByteArray(600, 'w');
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f->Label5->FontSize() >= 8);
        QVERIFY(f->Label5->Width() <= f->Text1->Width() + 15);
        QVERIFY(f->Label5->WordWrap());
    }

    // The instruction stands above the word list: a usual one whole on
    // its line and free; one too long for any size wrapped at the list's
    // width and cut at the list's top; so again after a relayout.
    void textMixInstructionKeepsAboveTheList_data() {
        QTest::addColumn<QByteArray>("instruction");
        QTest::addColumn<bool>("held");
        QByteArray words;
        while (words.size() < 70000) words += "grandmother ";
        QTest::newRow("the usual one") << QByteArray("Put the words in order.") << false;
        QTest::newRow("a word of 600 letters") << QByteArray(600, 'w') << true;
        QTest::newRow("70,000 characters of words") << words << true;
    }
    void textMixInstructionKeepsAboveTheList() {
        QFETCH(QByteArray, instruction);
        QFETCH(bool, held);
        rebuildFillModel("a b c");
        MixInstruction = instruction;
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f && f->isLoaded());
        Label* l = f->Label5;
        // At load, and again on a form half as large again.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                f->Move(0, 0, 18000, 13071);
                f->RelayoutForm();
                QVERIFY(LayoutScale > 1.2);
            }
            QCOMPARE(l->Caption(), instruction);
            QCOMPARE(l->Clipped(), held);
            if (!held) {
                QCOMPARE(l->MostWidth(), 0.0);
                QCOMPARE(l->MostLines(), 0);
                QCOMPARE(l->drawnLines().join(' '), QString::fromLatin1(instruction));
            } else {
                QVERIFY(l->WordWrap());
            }
            if (instruction.size() < 100) QCOMPARE(l->drawnLines().size(), 1);
            QVERIFY(!(l->Width() > f->Text1->Width()));
            QVERIFY2(!(l->Top() + l->Height() > f->Text1->Top()),
                     qPrintable(QStringLiteral("%1 + %2 over %3").arg(l->Top()).arg(l->Height()).arg(f->Text1->Top())));
        }
    }

    // An instruction of several lines (a field may hold line breaks) shows
    // whole above the word list's frame, made smaller to fit there, or cut
    // at the frame when it fits at no size; so again after a relayout.
    void textMixInstructionOfSeveralLinesStaysAboveTheFrame_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("2 lines") << 2;
        QTest::newRow("6 lines") << 6;
        QTest::newRow("20 lines") << 20;
    }
    void textMixInstructionOfSeveralLinesStaysAboveTheFrame() {
        QFETCH(int, lines);
        rebuildFillModel("a b c");
        QByteArray instruction = "Put the words in order.";
        for (int i = 1; i < lines; ++i) instruction += "\nPut the words in order.";
        MixInstruction = instruction;
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f && f->isLoaded());
        Label* l = f->Label5;
        for (int pass = 0; pass < 3; ++pass) {
            if (pass > 0) {
                f->Move(0, 0, pass == 1 ? 18000 : 12000, pass == 1 ? 13071 : 8714);
                f->RelayoutForm();
            }
            const double frameTop = f->Shape1(1)->Top();
            QVERIFY2(!(l->Top() + l->Height() > frameTop),
                     qPrintable(QStringLiteral("pass %1: %2 + %3 over %4").arg(pass).arg(l->Top()).arg(l->Height()).arg(frameTop)));
            QVERIFY(!(l->Width() > f->Text1->Width()));
            if (!l->Clipped()) QCOMPARE(l->drawnLines().size(), lines);
        }
        QVERIFY(lines > 2 || !l->Clipped());
    }

    void textMixTakesLongTextsWithApostrophes() {
        // 500 words, each cut in two: more list entries than a fixed table of 600 holds.
        QByteArray text = "don't";
        for (int i = 1; i < 500; ++i) text += " can't";
        rebuildFillModel(text);
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        QCOMPARE(f->WordCount(), 1000);
        QCOMPARE(int(f->ShuffledWords.size()), 1000);
        QByteArray typed = "don't";
        for (int i = 1; i < 500; ++i) typed += " can't";
        f->Text2->setText(typed);
        okay();
        QCOMPARE(f->Command2_Click(), 1000);
        QVERIFY(f->Text2->Text().startsWith("don't can't can't "));
    }

    // A 70,000-character word among short ones: the lower box lists every
    // played word, in dealt order, whole but for the long one, which is
    // shortened so that the words dealt after it show; so after a check.
    void textMixListsEveryWordBesideAHugeOne() {
        QByteArray text;
        for (int i = 1; i <= 20; ++i) text += "short" + QByteArray::number(i) + ' ';
        text += QByteArray(70'000, 'w') + " after1 after2";
        const QByteArray typed = "short1 short2 short3";
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            basic::Random::seed(seed);
            rebuildFillModel(text);
            auto* f = open<frmTextMix>("frmTextMix");
            QVERIFY(f);
            // The text's own words as far as the one that reaches past what
            // a box shows: the short ones and the long one, not those after.
            QList<QByteArray> played;
            qsizetype at = 0;
            for (const QByteArray& w : text.split(' ')) {
                if (at < codepage::MostShownChars && !w.isEmpty()) played << w;
                at += w.size() + 1;
            }
            QCOMPARE(played.size(), 21);
            QCOMPARE(f->PlayWords, played);
            QList<QByteArray> dealt = f->ShuffledWords;
            std::sort(dealt.begin(), dealt.end());
            std::sort(played.begin(), played.end());
            QCOMPARE(dealt, played);
            auto listed = [&](const QList<QByteArray>& words) {
                const QByteArray list = f->Text1->Text();
                QCOMPARE(codepage::shownPart(list), list);
                QList<QByteArray> pieces = list.split(' ');
                pieces.removeAll(QByteArray());
                QCOMPARE(pieces.size(), words.size());
                for (int i = 0; i < words.size(); ++i) {
                    if (words[i].size() < 100) QCOMPARE(pieces[i], words[i]);
                    else QVERIFY(pieces[i].size() > 60'000 && words[i].startsWith(pieces[i]));
                }
            };
            listed(f->ShuffledWords);
            if (QTest::currentTestFailed()) return;
            f->Text2->setText(typed);
            okay();
            QCOMPARE(f->Command2_Click(), 3);
            QList<QByteArray> left;
            for (int s = 0; s < f->ShuffledWords.size(); ++s)
                if (f->ShuffledWordOrigins[size_t(s)] >= 3) left << f->ShuffledWords[s];
            listed(left);
            if (QTest::currentTestFailed()) return;
            qltest::unloadForms();
        }
    }

    void mixSingleUsesOneLabelAWordUpToEighty() {
        QByteArray text = "w1";
        for (int i = 2; i <= 80; ++i) text += " w" + QByteArray::number(i);
        rebuildFillModel(text);
        auto* f = open<frmMixSingle>("frmMixSingle");
        QCOMPARE(f->MixWordCount, 80);
        QVERIFY(f->Label2(80)->Visible());
        QVERIFY(!f->Label2(81)->Visible());
        // All 80 dealt words lie inside the lower box.
        for (int i = 1; i <= 80; ++i) QVERIFY(f->Label2(i)->Top() + f->Label2(i)->Height() < 4560 + 2535);
    }

    // A word that holds line breaks (a field may hold a lone line feed) is
    // dealt as the words it shows, each a label of one line inside the lower
    // box; placed in the text's order they are all judged right.
    void mixSingleWordOfSeveralLinesDealsOneLabelALine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("line feeds inside words") << QByteArray("The big\ndog ran|vbCrLf|\nhome\r\nfast.")
                                                 << QByteArray("The|big|dog|ran///|home|fast.");
        QByteArray lined, words;
        for (const QByteArray w : {"Grandmother", "walked", "slowly"}) {
            QByteArray field = w;
            for (int i = 1; i < 20; ++i) field += '\n' + QByteArray(w);
            lined += (lined.isEmpty() ? "" : " ") + field;
            for (int i = 0; i < 20; ++i) words += (words.isEmpty() ? "" : "|") + QByteArray(w);
        }
        QTest::newRow("every word on 20 lines") << lined << words;
    }
    void mixSingleWordOfSeveralLinesDealsOneLabelALine() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, words);
        rebuildFillModel(text);
        auto* f = open<frmMixSingle>("frmMixSingle");
        QVERIFY(f);
        f->Show();
        QCOMPARE(f->MixWords.join('|'), words);
        QCOMPARE(f->DealtCount, f->MixWordCount);
        for (int i = 1; i <= f->DealtCount; ++i) {
            const Label* l = f->Label2(i);
            QCOMPARE(l->drawnLines().size(), 1);
            QVERIFY(l->Left() + l->Width() < 11265);
            QVERIFY(l->Top() + l->Height() < 4560 + 2535);
        }
        for (int k = 0; k < f->MixWordCount; ++k) {
            const int slot = int(f->dealtWords().indexOf(f->MixWords[k])) + 1;
            QVERIFY(slot > 0);
            f->dragWordTo(2, slot, 11000, 3200);
        }
        QCOMPARE(f->placedWords(), f->MixWords);
        okay();
        QCOMPARE(f->Command2_Click(), f->MixWordCount);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
    }

    // The instruction between the boxes: one line keeps its box; several
    // lines (a field may hold line breaks) show whole between the frames,
    // made smaller to fit, or cut there when they fit at no size.
    void mixSingleInstructionOfSeveralLinesShowsBetweenTheFrames_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("2 lines") << 2;
        QTest::newRow("6 lines") << 6;
        QTest::newRow("20 lines") << 20;
    }
    void mixSingleInstructionOfSeveralLinesShowsBetweenTheFrames() {
        QFETCH(int, lines);
        rebuildFillModel("one two three");
        QByteArray instruction = "Put the words in order.";
        for (int i = 1; i < lines; ++i) instruction += "\nThen press Check.";
        MixInstruction = instruction;
        auto* f = open<frmMixSingle>("frmMixSingle");
        QVERIFY(f);
        const Label* l = f->Label5;
        if (lines == 1) QCOMPARE(l->Height(), 240.0);
        QVERIFY(!(l->Top() < f->Shape1(2)->Top() + f->Shape1(2)->Height()));
        QVERIFY(!(l->Top() + l->Height() > f->Shape1(3)->Top()));
        // Every line inside the label's box at a readable size; lines that
        // do not fit at 7 points are cut after the last whole one.
        QVERIFY2(l->FontSize() >= 7 || lines == 1, qPrintable(QString::number(l->FontSize())));
        TextMeasure& m = FontsMeasure();
        m.setBold(l->FontBold());
        m.setSize(l->FontSize());
        const double line = m.height("X");
        const int whole = int(std::floor(l->Height() / line));
        QVERIFY(whole >= 1);
        if (whole < lines) QCOMPARE(l->FontSize(), 7.0);
        else QCOMPARE(l->drawnLines().size(), lines);
        QVERIFY(lines > 2 || whole >= lines);
    }

    // The same instruction at full screen shows every line its box holds
    // there at the readable floor (never fewer than at design size), and
    // back at design size what it showed at load.
    void mixSingleInstructionShowsItsLinesAtEverySize_data() {
        QTest::addColumn<QByteArray>("instruction");
        QByteArray six = "Put the words in order.";
        for (int i = 1; i < 6; ++i) six += "\nThen press Check.";
        QTest::newRow("6 lines, LF") << six;
        QTest::newRow("6 lines, CR LF") << QByteArray(six).replace("\n", "\r\n");
        QTest::newRow("6 lines, lone CR") << QByteArray(six).replace('\n', '\r');
    }
    void mixSingleInstructionShowsItsLinesAtEverySize() {
        QFETCH(QByteArray, instruction);
        rebuildFillModel("one two three");
        MixInstruction = instruction;
        FullScreen = 0;
        auto* f = open<frmMixSingle>("frmMixSingle");
        QVERIFY(f && f->isLoaded());
        f->Show();
        Label* l = f->Label5;
        const int lines = int(OwnLines(instruction).size());
        qltest::LinesSeenAtLoadFullScreenAndBack(f, l, lines, [l] { return l->Height(); },
                                                 [f, l] { QVERIFY(!(l->Top() + l->Height() > f->Shape1(3)->Top())); });
    }

    // A one-line instruction with a line break after (or before) it shows
    // between the frames as it does without it, at design size, at full
    // screen and back.
    void textMixInstructionWithABreakShowsAsOneLine_data() { mixSingleInstructionWithABreakShowsAsOneLine_data(); }
    void textMixInstructionWithABreakShowsAsOneLine() { mixInstructionShownAsWithoutTheBreak<frmTextMix>("frmTextMix"); }
    void mixSingleInstructionWithABreakShowsAsOneLine_data() {
        QTest::addColumn<QByteArray>("instruction");
        QTest::newRow("LF after") << QByteArray("Put the words in order.\n");
        QTest::newRow("CR LF after") << QByteArray("Put the words in order.\r\n");
        QTest::newRow("CR after") << QByteArray("Put the words in order.\r");
        QTest::newRow("LF before") << QByteArray("\nPut the words in order.");
    }
    void mixSingleInstructionWithABreakShowsAsOneLine() {
        mixInstructionShownAsWithoutTheBreak<frmMixSingle>("frmMixSingle");
    }

    void nextWordChoicesStopShrinkingAtAReadableSize() {
        QByteArray text = QByteArray(90, 'x');
        for (int i = 1; i <= 12; ++i) text += " word" + QByteArray::number(i);
        rebuildFillModel(text);
        auto* f = open<frmClicker>("frmClicker");
        QVERIFY(f);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(f->Label1(i)->FontSize() >= 8);
            QCOMPARE(f->Label1(i)->Width(), 4875.0);
        }
    }

    // A choice too wide for its box at every size is cut where it is
    // drawn, never in its caption: the right choice is still judged right.
    void nextWordJudgesAChoiceTooLongForItsBox_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("a word over 1,024 characters") << 1500;
        QTest::newRow("a word over 4,096 characters") << 5000;
    }
    void nextWordJudgesAChoiceTooLongForItsBox() {
        QFETCH(int, length);
        QByteArray text = "word0 " + QByteArray(length, 'x');
        for (int i = 1; i <= 12; ++i) text += " word" + QByteArray::number(i);
        rebuildFillModel(text);
        auto* f = open<frmClicker>("frmClicker");
        QVERIFY(f);
        while (!f->finished()) {
            int right = -1;
            for (int i = 0; i < 10; ++i)
                if (f->Label1(i)->Caption() == f->PlayWords[f->NextWordIndex]) right = i;
            QVERIFY2(right >= 0, qPrintable(QString::number(f->NextWordIndex)));
            f->Label1_Click(right);
        }
        QCOMPARE(f->Label4->Caption(), QByteArray("100%"));
    }

    // --- sliding tiles ---------------------------------------------------------------------

    void tilesAreCutDealtAndSolved_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("parts");
        QTest::newRow("3x3") << QByteArray("frmTile3x3") << 8;
        QTest::newRow("4x4") << QByteArray("frmTile4x4") << 15;
        QTest::newRow("5x5") << QByteArray("frmTile5x5") << 24;
    }
    void tilesAreCutDealtAndSolved() {
        QFETCH(QByteArray, form);
        QFETCH(int, parts);
        rebuildFillModel(RebuildStoryText);
        auto* f = open<frmTileBoard>(form.constData());
        QVERIFY(f);
        f->Show();
        QCOMPARE(f->partCount(), parts);
        QCOMPARE(int(f->Parts.size()), parts);
        QVERIFY(f->Parts[0].startsWith(" Tom's"));
        // The bottom-right square is blank, the note behind it shows.
        QVERIFY(!f->occupied(0));
        QCOMPARE(f->Label2->Caption(), LabelText(199));
        QCOMPARE(f->Label2->BackStyle(), 0);
        for (int k = 1; k <= parts; ++k) {
            QVERIFY(f->occupied(k));
            QCOMPARE(f->Label1Text(k)->Caption(), f->Label1(k)->Caption());
            QVERIFY(f->Label1Text(k)->FontBold());
        }
        QList<QByteArray> dealt, cut = f->Parts;
        for (int k = 1; k <= parts; ++k) dealt << f->Label1(k)->Caption();
        std::sort(dealt.begin(), dealt.end());
        std::sort(cut.begin(), cut.end());
        QCOMPARE(dealt, cut);

        // Solve: fill the blank square with its own part, or with any
        // misplaced tile while the blank is the bottom-right one.
        for (int moves = 0; moves < 3 * parts; ++moves) {
            int blank = -1;
            for (int k = 0; k <= parts; ++k)
                if (!f->occupied(k)) blank = k;
            QVERIFY(blank >= 0);
            int source = -1;
            for (int k = 1; k <= parts && source < 0; ++k) {
                const bool right = f->Label1(k)->Caption() == f->Parts[k - 1];
                if (right) continue;
                if (blank == 0 || f->Label1(k)->Caption() == f->Parts[blank - 1]) source = k;
            }
            if (source < 0 && blank != 0) {
                // the blank's part stands on square 0
                source = 0;
            }
            if (source < 0) break;
            const QPointF target = rebuildCentreOf(f->Label1(blank));
            f->dragTileTo(source, target.x(), target.y());
            QVERIFY(!f->occupied(source));
            QVERIFY(f->occupied(blank));
        }
        okay();
        QCOMPARE(f->Command2_Click(), parts);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray());
        QVERIFY(!f->occupied(0));
    }

    // An instruction of several lines, or of one line too long for it, is
    // made smaller until its lines stand above the first row of squares and
    // their numbers, down to 7 points and cut after a whole line: at design
    // size, at full screen (fitted again there, from its design size) and
    // back, it shows as many lines as that room holds at 7 points, over no
    // other control. One line stays as it always was, a line break before or
    // after it too.
    void tileInstructionStandsAboveTheSquares_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<double>("designHeight");
        QTest::addColumn<int>("lines");
        const struct {
            const char* name;
            double height;
        } boards[] = {{"frmTile3x3", 375}, {"frmTile4x4", 255}, {"frmTile5x5", 255}};
        const std::vector<qltest::InstructionRow> rows = qltest::InstructionRows();
        for (const auto& b : boards)
            for (int r = 0; r < int(rows.size()); ++r)
                QTest::addRow("%s, %s", b.name, rows[size_t(r)].name.constData()) << QByteArray(b.name) << b.height << r;
    }
    void tileInstructionStandsAboveTheSquares() {
        QFETCH(QByteArray, form);
        QFETCH(double, designHeight);
        QFETCH(int, lines);
        const qltest::InstructionRow row = qltest::InstructionRows()[size_t(lines)];
        const QByteArray instruction = qltest::InstructionOf(row, {"PUT THE", "TILES", "IN THE", "ORDER", "OF THE", "TEXT"});
        rebuildFillModel(RebuildStoryText);
        TileInstruction = instruction;
        auto* f = open<frmTileBoard>(form.constData());
        QVERIFY(f);
        f->Show();
        QCoreApplication::processEvents();
        Label* l = f->Label3;
        QCOMPARE(l->Caption(), instruction);
        qltest::InstructionSeenAtEverySize(f, l, row, 9.75, designHeight, [&] { return f->Label4(0)->Top() - l->Top(); });
    }

    // A long instruction on a board whose room above the squares is one
    // pixel short of two lines at 7 points (5 x 5) shows two: the second
    // line's last row of pixels holds no ink in capitals and only the tips
    // of g, p and y otherwise. A room three pixels short (4 x 4) shows one.
    // At full screen every word shows.
    void tileLongInstructionShowsTheLinesItsRoomHolds_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("chars");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<int>("atDesign");   // lines at design size
        const struct {
            const char* name;
            int lines;
        } boards[] = {{"frmTile5x5", 2}, {"frmTile4x4", 1}};
        for (const auto& b : boards) {
            for (const int chars : {143, 147, 151, 300})
                QTest::addRow("%s, %d capitals", b.name, chars) << QByteArray(b.name) << chars << true << b.lines;
            QTest::addRow("%s, 300 characters", b.name) << QByteArray(b.name) << 300 << false << b.lines;
        }
    }
    void tileLongInstructionShowsTheLinesItsRoomHolds() {
        QFETCH(QByteArray, form);
        QFETCH(int, chars);
        QFETCH(bool, capitals);
        QFETCH(int, atDesign);
        rebuildFillModel(RebuildStoryText);
        TileInstruction = qltest::LongInstructionOf(chars, capitals);
        QCOMPARE(TileInstruction.size(), chars);
        auto* f = open<frmTileBoard>(form.constData());
        QVERIFY(f);
        f->Show();
        QCoreApplication::processEvents();
        Label* l = f->Label3;
        QCOMPARE(l->Caption(), TileInstruction);
        qltest::LongInstructionLinesAtEverySize(f, l, atDesign, [&] { return f->Label4(0)->Top() - l->Top(); });
    }

    void tileMovesOnlyIntoTheBlankSquare() {
        rebuildFillModel(RebuildStoryText);
        auto* f = open<frmTile3x3>("frmTile3x3");
        f->Show();
        const QByteArray corner = f->Label1(1)->Caption();
        // Onto an occupied square: back home, nothing changes.
        const QPointF home = rebuildCentreOf(f->Label1(1));
        f->dragTileTo(1, rebuildCentreOf(f->Label1(5)).x(), rebuildCentreOf(f->Label1(5)).y());
        QCOMPARE(rebuildCentreOf(f->Label1(1)), home);
        QCOMPARE(f->Label1(1)->Caption(), corner);
        QCOMPARE(f->Label1Text(1)->ForeColor(), RGB(0, 0, 0));
        // A right-button drag moves nothing.
        f->dragTileTo(1, rebuildCentreOf(f->Label1(0)).x(), rebuildCentreOf(f->Label1(0)).y(), 2);
        QVERIFY(!f->occupied(0));
        // From the far corner into the blank square: no neighbour rule.
        f->dragTileTo(1, rebuildCentreOf(f->Label1(0)).x(), rebuildCentreOf(f->Label1(0)).y());
        QVERIFY(f->occupied(0));
        QVERIFY(!f->occupied(1));
        QCOMPARE(f->Label1(0)->Caption(), corner);
        QCOMPARE(f->Label1Text(0)->Caption(), corner);
        QCOMPARE(rebuildCentreOf(f->Label1(1)), home);
        // Pressing the blank square does nothing.
        f->dragTileTo(1, 200, 200);
        QVERIFY(!f->occupied(1));
        // With square 0 taken, at most P - 1 squares can be right.
        okay();
        QVERIFY(f->Command2_Click() <= 7);
        // A relayout keeps the tiles and fits them at the new scale.
        f->FullScreenToggle();
        QCOMPARE(f->Label1(0)->Caption(), corner);
        QVERIFY(qAbs(f->Label1(2)->Width() - f->Board.squareW * LayoutScale) < 16);
        f->FullScreenToggle();
    }

    // --- Next Word ---------------------------------------------------------------------------

    void nextWordPlayedToTheEnd() {
        rebuildFillModel(RebuildStoryText);
        auto* f = open<frmClicker>("frmClicker");
        QVERIFY(f && f->Visible()); // it shows itself
        QCOMPARE(f->Label5->Caption(), QByteArray("0 ") + LabelText(117) + " " + QByteArray::number(f->WordCount()));
        QVERIFY(!f->MediaPlayer1->Visible());
        QCOMPARE(f->Label7->Left(), 840.0);
        // First word: two wrong clicks, then the right one.
        int wrongClicks = 0;
        for (int i = 0; i < 10 && wrongClicks < 2; ++i)
            if (f->Label1(i)->Caption() != f->PlayWords[0]) {
                f->Label1_Click(i);
                QVERIFY(!f->Label1(i)->Visible());
                ++wrongClicks;
            }
        for (int i = 0; i < 10; ++i)
            if (f->Label1(i)->Visible() && f->Label1(i)->Caption() == f->PlayWords[0]) {
                f->Label1_Click(i);
                break;
            }
        QCOMPARE(f->NextWordIndex, 1);
        QCOMPARE(f->Label4->Caption(), QByteArray("33%"));
        for (int i = 0; i < 10; ++i) QVERIFY(f->Label1(i)->Visible());
        QVERIFY(qAbs(f->Label8->Width() - f->Label7->Width() / f->WordCount()) < 16);
        while (!f->finished()) {
            int right = -1;
            for (int i = 0; i < 10; ++i)
                if (f->Label1(i)->Caption() == f->PlayWords[f->NextWordIndex]) right = i;
            QVERIFY(right >= 0);
            QCOMPARE(rebuild::DistinctCount([&] {
                         QList<QByteArray> c;
                         for (int i = 0; i < 10; ++i) c << f->Label1(i)->Caption();
                         return c;
                     }()),
                     10);
            f->Label1_Click(right);
        }
        QCOMPARE(f->Label5->Caption(), LabelText(144));
        QCOMPARE(f->Label8->Width(), f->Label7->Width());
        QCOMPARE(f->Label4->Caption(),
                 QByteArray::number(rebuild::TruncatedPercent(f->WordCount(), f->WordCount() + 2)) + "%");
        for (int i = 0; i < 10; ++i) QVERIFY(!f->Label1(i)->Enabled());
        // The text as written, with its line and paragraph breaks.
        QVERIFY(f->Text1->Text().startsWith("Tom's dog ran - fast \r\ndown the"));
        QVERIFY(f->Text1->Text().contains("farm. \r\n\r\nIt didn't"));
        // The bar survives a relayout.
        f->FullScreenToggle();
        QCOMPARE(f->Label8->Width(), f->Label7->Width());
        f->FullScreenToggle();
    }

    // The switch to full screen and back lays the rebuilt text out anew; its
    // newest words stay in view, not scrolled away with the top shown.
    void nextWordKeepsTheNewestWordsInViewThroughFullScreen() {
        QByteArray text;
        for (int i = 1; i <= 30; ++i) text += (i > 1 ? " word" : "word") + QByteArray::number(i) + "|vbCrLf|";
        rebuildFillModel(text);
        auto* f = open<frmClicker>("frmClicker");
        QVERIFY(f && f->Visible());
        QVERIFY(QTest::qWaitForWindowExposed(f));
        for (int n = 0; n < 25; ++n)
            for (int i = 0; i < 10; ++i)
                if (f->Label1(i)->Caption() == f->PlayWords[f->NextWordIndex]) {
                    f->Label1_Click(i);
                    break;
                }
        QCOMPARE(f->NextWordIndex, 25);
        QPlainTextEdit* e = f->Text1->plainEdit();
        QVERIFY(e);
        // The caret stands after the newest word, far below the first view.
        QCOMPARE(f->Text1->SelStart(), int(f->Text1->Text().size()));
        QVERIFY(e->verticalScrollBar()->value() > 0);
        QVERIFY(e->viewport()->rect().contains(e->cursorRect().center()));
        // A window half as large again, back to the design size, then the
        // full-screen switch there and back.
        for (int step = 0; step < 4; ++step) {
            if (step < 2) {
                const double k = step == 0 ? 1.5 : 1;
                f->Move(0, 0, f->DesignWidth * k, f->DesignHeight * k);
                f->RelayoutForm();
            } else {
                f->FullScreenToggle();
            }
            QCoreApplication::processEvents();
            QCOMPARE(f->Text1->SelStart(), int(f->Text1->Text().size()));
            QVERIFY2(e->viewport()->rect().contains(e->cursorRect().center()),
                     qPrintable(QStringLiteral("step %1").arg(step)));
        }
        QCOMPARE(FullScreen, 0);
    }

    // --- One in three ------------------------------------------------------------------------

    // The candidate that shows the text's next part, or -1.
    static int oneInThreeRight(const frmMaG1in3* f) {
        for (int i = 0; i < 3; ++i)
            if (f->Label1(i)->Caption() == f->Cut.parts[f->CurrentPart]) return i;
        return -1;
    }
    static int oneInThreePercent(const frmMaG1in3* f) {
        const QByteArray c = f->Label3->Caption();
        return c.startsWith(LabelText(175)) && c.endsWith('%') ? c.mid(LabelText(175).size()).chopped(1).toInt() : -1;
    }

    void oneInThreeScoresAndFinishes() {
        rebuildFillModel(RebuildStoryText);
        auto* f = open<frmMaG1in3>("frmMaG1in3");
        QVERIFY(f && f->Visible());
        QVERIFY(f->PartCount() >= 10);
        QCOMPARE(f->Label4->Caption(), LabelText(205) + "1" + LabelText(174) + QByteArray::number(f->PartCount()));
        auto rightButton = [&] { return oneInThreeRight(f); };
        // Two wrong clicks, then the right one: 33; right first twice more: 60.
        const int r = rightButton();
        QVERIFY(r >= 0);
        for (int i = 0; i < 3; ++i)
            if (i != r) {
                f->Command2_Click(i);
                QVERIFY(!f->Command2(i)->Enabled());
            }
        f->Command2_Click(r);
        QCOMPARE(f->CurrentPart, 1);
        QVERIFY(f->Label3->Caption().endsWith("33%"));
        QVERIFY(f->Label3->Caption().startsWith(LabelText(175)));
        for (int i = 0; i < 3; ++i) QVERIFY(f->Command2(i)->Enabled());
        f->Command2_Click(rightButton());
        f->Command2_Click(rightButton());
        QVERIFY(f->Label3->Caption().endsWith("60%"));
        QCOMPARE(f->Label4->Caption(), LabelText(205) + "4" + LabelText(174) + QByteArray::number(f->PartCount()));
        while (!f->finished()) f->Command2_Click(rightButton());
        QVERIFY(f->Label3->Caption().startsWith(LabelText(176)));
        QCOMPARE(f->Label4->Caption(), LabelText(144));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!f->Command2(i)->Enabled());
            QCOMPARE(f->Label1(i)->Caption(), QByteArray());
        }
        // The whole text with its breaks; a paragraph mark leaves an empty line.
        QVERIFY(f->Text1->Text().startsWith("Tom's dog ran - fast\r\ndown"));
        QVERIFY(f->Text1->Text().contains("farm.\r\n\r\nIt didn't"));
        QVERIFY(!f->Text1->Text().contains("|vbCrLf|"));
        // Restart keeps the cut and starts afresh.
        const QList<QByteArray> parts = f->Cut.parts;
        f->RestartActivity();
        auto* again = dynamic_cast<frmMaG1in3*>(Forms::find("frmMaG1in3"));
        QVERIFY(again && again->Visible());
        QCOMPARE(again->Cut.parts, parts);
        QCOMPARE(again->CurrentPart, 0);
        QVERIFY(again->Label3->Caption().endsWith("0%"));
    }

    // A click on the first candidate is judged like any other: where the
    // right part is the second or the third, it disables the first, keeps
    // the part and lowers the score.
    void oneInThreeFirstCandidateCanBeWrong() {
        rebuildFillModel(RebuildStoryText);
        auto* f = open<frmMaG1in3>("frmMaG1in3");
        QVERIFY(f && f->Visible());
        QList<int> tried;
        while (!f->finished() && tried.size() < 2) {
            const int r = oneInThreeRight(f);
            QVERIFY(r >= 0);
            if (r != 0 && !tried.contains(r) && f->RightCount > 0) {
                tried << r;
                const int part = f->CurrentPart, before = oneInThreePercent(f);
                f->Command2_Click(0);
                QVERIFY(!f->Command2(0)->Enabled());
                QVERIFY(f->Command2(r)->Enabled());
                QCOMPARE(f->CurrentPart, part);
                QVERIFY2(oneInThreePercent(f) < before,
                         qPrintable(QStringLiteral("%1% after %2%").arg(oneInThreePercent(f)).arg(before)));
            }
            f->Command2_Click(r);
        }
        std::sort(tried.begin(), tried.end());
        QCOMPARE(tried, (QList<int>{1, 2}));
    }

    // Both exercises are played by mouse only: a key press, the old choice
    // keys included, chooses nothing and costs nothing.
    void keysChooseNothing_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("keys");
        QTest::newRow("1 in 3, letters") << QByteArray("frmMaG1in3") << QByteArray("abcABC");
        QTest::newRow("1 in 3, digits") << QByteArray("frmMaG1in3") << QByteArray("1230");
        QTest::newRow("Next Word, digits") << QByteArray("frmClicker") << QByteArray("1234567890");
        QTest::newRow("Next Word, letters") << QByteArray("frmClicker") << QByteArray("abcj");
    }
    void keysChooseNothing() {
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, keys);
        rebuildFillModel(RebuildStoryText);
        Forms::unload(form);
        QCoreApplication::processEvents();
        Form* f = Forms::get(form);
        QVERIFY(f && f->Visible());
        f->activateWindow();
        auto* oneInThree = dynamic_cast<frmMaG1in3*>(f);
        auto* nextWord = dynamic_cast<frmClicker*>(f);
        QVERIFY(oneInThree || nextWord);
        QWidget* focused = QApplication::focusWidget();
        for (char k : keys) {
            QTest::keyClick(f, k);
            if (focused && focused != f) QTest::keyClick(focused, k);
        }
        if (oneInThree) {
            QCOMPARE(oneInThree->ClickCount, 0);
            QCOMPARE(oneInThree->CurrentPart, 0);
            for (int i = 0; i < 3; ++i) QVERIFY(oneInThree->Command2(i)->Enabled());
            QCOMPARE(oneInThree->Label3->Caption(), LabelText(175) + "0%");
            QCOMPARE(oneInThree->Text1->Text(), QByteArray());
        } else {
            QCOMPARE(nextWord->ClickCount, 0);
            QCOMPARE(nextWord->NextWordIndex, 0);
            for (int i = 0; i < 10; ++i) QVERIFY(nextWord->Label1(i)->Visible());
            QCOMPARE(nextWord->Label4->Caption(), QByteArray("0%"));
            QCOMPARE(nextWord->Text1->Text(), QByteArray());
        }
    }

    // Next Word needs ten different words, however long the text.
    void nextWordNeedsTenDifferentWords_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("offered");
        QTest::newRow("12 words, 9 different") << QByteArray("one two three four five six seven eight nine one two three")
                                               << false;
        QTest::newRow("12 words, 10 different") << QByteArray("one two three four five six seven eight nine ten one two")
                                                << true;
    }
    void nextWordNeedsTenDifferentWords() {
        QFETCH(QByteArray, text);
        QFETCH(bool, offered);
        rebuildFillModel(text);
        QCOMPARE(MixGapWordCount, 12);
        frmExampPupStart* front = openFront();
        QVERIFY(front && front->tileOffered(11));
        QCOMPARE(front->LaunchActivity(11), offered);
        auto* f = dynamic_cast<frmClicker*>(Forms::find("frmClicker"));
        if (!offered) {
            QVERIFY(front->Visible());
            QCOMPARE(front->tileNote(11), UI(348));
            QVERIFY(!f);
            return;
        }
        QVERIFY(f && f->Visible());
        QCOMPARE(front->tileNote(11), QByteArray());
        QCOMPARE(f->WordCount(), 12);
        f->ReturnToFront();
    }

    // --- from the front page -----------------------------------------------------------------

    void refusedTextsGetTheirTileNote_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("note");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("Next Word, a refrain") << 11 << 348 << rebuildRefrainText();
        QTest::newRow("1 in 3, a refrain") << 3 << 347 << rebuildRefrainText();
        // Every word a part, only two different ones: still too few.
        QByteArray twoParts = "la";
        for (int i = 1; i < 14; ++i) twoParts += i % 2 ? " di" : " la";
        QTest::newRow("1 in 3, two different parts") << 3 << 347 << twoParts;
        // Long words cut into far more than 100 one-line parts.
        QByteArray longText;
        for (int i = 0; i < 500; ++i)
            longText += QByteArray(i ? " " : "") + "Wonderfully" + QByteArray::number(1000 + i) + "Extraordinary";
        QTest::newRow("1 in 3, more than 100 parts") << 3 << 347 << longText;
    }
    void refusedTextsGetTheirTileNote() {
        QFETCH(int, tile);
        QFETCH(int, note);
        QFETCH(QByteArray, text);
        rebuildFillModel(text);
        frmExampPupStart* front = openFront();
        QVERIFY(front && front->tileOffered(tile));
        QVERIFY(!front->LaunchActivity(tile));
        QVERIFY(front->Visible());
        QCOMPARE(front->tileNote(tile), UI(note));
        QVERIFY(!Forms::find(tile == 11 ? "frmClicker" : "frmMaG1in3"));
    }

    // A file whose word 4 is "very", a line feed, "happy": the pupil reads
    // "I am the very happy little painter tonight." and so on. Text Mix
    // lists the two halves as words of their own and takes the text typed
    // with a blank or an Enter between them; Next Word offers them one after
    // the other.
    void textMixFinishedOnAWordOfTwoLines_data() {
        QTest::addColumn<QByteArray>("between");
        QTest::newRow("a blank") << QByteArray(" ");
        QTest::newRow("an Enter") << QByteArray("\r\n");
    }
    void textMixFinishedOnAWordOfTwoLines() {
        QFETCH(QByteArray, between);
        QVERIFY(readHappy());
        QCOMPARE(MixGapWords[4], QByteArray("very\nhappy"));
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        QList<QByteArray> listed = f->Text1->Text().split(' ');
        listed.removeAll(QByteArray());
        QVERIFY(listed.contains("very") && listed.contains("happy"));
        QVERIFY(!f->Text1->Text().contains('\n'));
        f->Text2->setText(QByteArray(RebuildHappyLines[0]).replace("very ", "very" + between) + "\r\n" +
                          RebuildHappyLines[1]);
        okay();
        f->Command2_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(f->Text2->Text(), RebuildHappyRebuilt);
    }

    // tabbed.QTX, made by hand: word 4 is "very", a tab, "happy". The list
    // holds just the words the pupil reads, each one that can be typed (the
    // Tab key moves on), and the text typed key by key with blanks or an
    // Enter between them finishes.
    void textMixFinishedByTypingOnAWordWithATab_data() {
        QTest::addColumn<QString>("between");   // typed between "very" and "happy"
        QTest::newRow("a blank") << QStringLiteral(" ");
        QTest::newRow("two blanks") << QStringLiteral("  ");
        QTest::newRow("an Enter and a blank") << QStringLiteral("\n ");
    }
    void textMixFinishedByTypingOnAWordWithATab() {
        QFETCH(QString, between);
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, rebuildDataPath("tabbed.QTX"), {false}), 0);
        QCOMPARE(MixGapWords[4], QByteArray("very\thappy"));
        auto* f = open<frmTextMix>("frmTextMix");
        QVERIFY(f);
        f->Show();
        QList<QByteArray> listed = f->Text1->Text().split(' ');
        listed.removeAll(QByteArray());
        QList<QByteArray> read = (RebuildHappyLines[0] + ' ' + RebuildHappyLines[1]).split(' ');
        std::sort(listed.begin(), listed.end());
        std::sort(read.begin(), read.end());
        QCOMPARE(listed, read);
        const QString typed = QString::fromLatin1(RebuildHappyLines[0]).replace("very ", "very" + between) + "\n" +
                              QString::fromLatin1(RebuildHappyLines[1]);
        f->Text2->SetFocus();
        for (QChar c : typed) {
            if (c == u'\n') QTest::keyClick(f->Text2->widget(), Qt::Key_Return);
            else QTest::keyClicks(f->Text2->widget(), QString(c));
        }
        QCOMPARE(f->Text2->Text(), typed.toLatin1().replace("\n", "\r\n"));
        okay();
        f->Command2_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(f->Text2->Text(), RebuildHappyRebuilt);
    }

    void nextWordPlayedOnAWordOfTwoLines() {
        QVERIFY(readHappy());
        auto* f = open<frmClicker>("frmClicker");
        QVERIFY(f && f->Visible());
        for (const QByteArray& word : (RebuildHappyLines[0] + ' ' + RebuildHappyLines[1]).split(' ')) {
            int at = -1;
            for (int i = 0; i < 10; ++i)
                if (f->Label1(i)->Visible() && f->Label1(i)->Caption() == word) at = i;
            QVERIFY2(at >= 0, word.constData());
            f->Label1_Click(at);
        }
        QVERIFY(f->finished());
        QCOMPARE(f->Label4->Caption(), QByteArray("100%"));
        QCOMPARE(f->Text1->Text(), RebuildHappyRebuilt);
    }

    // 1 in 3 on the same file: every choice is one line, the word of two
    // lines read with a blank, and choosing the parts that go on with the
    // text as the pupil reads it finishes.
    void oneInThreeOnAWordOfTwoLines() {
        QVERIFY(readHappy());
        auto* f = open<frmMaG1in3>("frmMaG1in3");
        QVERIFY(f && f->Visible());
        // A choice shows the line mark as "///".
        const QByteArray read = RebuildHappyLines[0] + "/// " + RebuildHappyLines[1] + ' ';
        qsizetype at = 0;
        while (!f->finished()) {
            // The longest choice that goes on with the text; a shorter one
            // that does too is tried after it.
            int next = -1;
            for (int i = 0; i < 3; ++i) {
                const QByteArray choice = f->Label1(i)->Caption();
                QVERIFY(!choice.contains('\n'));
                if (f->Command2(i)->Enabled() && !choice.isEmpty() && QByteArrayView(read).sliced(at).startsWith(choice) &&
                    (next < 0 || choice.size() > f->Label1(next)->Caption().size()))
                    next = i;
            }
            QVERIFY2(next >= 0, read.mid(at).constData());
            const qsizetype size = f->Label1(next)->Caption().size();
            const int part = f->CurrentPart;
            f->Command2_Click(next);
            if (f->CurrentPart > part) at += size;
        }
        QCOMPARE(at, read.size());
        QCOMPARE(f->Text1->Text(), QByteArray("I am the very\nhappy little painter tonight.\r\nMy brushes are ready and the paint is wet. "));
    }

    void everyTileOpensFromTheFrontAndReturns_data() {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("3x3") << 0 << QByteArray("frmTile3x3");
        QTest::newRow("4x4") << 1 << QByteArray("frmTile4x4");
        QTest::newRow("5x5") << 2 << QByteArray("frmTile5x5");
        QTest::newRow("1 in 3") << 3 << QByteArray("frmMaG1in3");
        QTest::newRow("Mix - Single") << 5 << QByteArray("frmMixSingle");
        QTest::newRow("Text Mix") << 6 << QByteArray("frmTextMix");
        QTest::newRow("Next Word") << 11 << QByteArray("frmClicker");
    }
    void everyTileOpensFromTheFrontAndReturns() {
        QFETCH(int, tile);
        QFETCH(QByteArray, form);
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, rebuildDataPath("hill.QTX"), {false}), 0);
        frmExampPupStart* front = openFront();
        QVERIFY(front && front->tileOffered(tile));
        QVERIFY(front->LaunchActivity(tile));
        Form* f = Forms::find(form);
        QVERIFY(f && f->Visible());
        QVERIFY(!front->Visible());
        QCOMPARE(front->tileNote(tile), QByteArray());
        dynamic_cast<ActivityForm*>(f)->ReturnToFront();
        QVERIFY(!Forms::find(form));
        QVERIFY(front->Visible());
    }
};

QL_REGISTER_TEST(RebuildFormsTest)
#include "RebuildFormsTest.moc"
