#include "common/OnMinimalPlatform.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/KeyCodes.h"
#include "platform/TextBox.h"
#include "platform/CodePage.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <memory>

// Text boxes: single-byte text through the code page, typed characters,
// KeyPress changing or swallowing them, Enter/Escape buttons, KeyPreview.
namespace {
// Types Unicode text the way the keyboard delivers it (QTest only types Latin-1).
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        const QChar up = c.toUpper();
        const int key = (up >= u'A' && up <= u'Z') || (up >= u'0' && up <= u'9') ? up.unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// A word too long for any line of a box (which shows it with breaks of its
// own inside), among short words.
const QByteArray OverlongWord(1500, 'w');
const QByteArray ShortWords("a small cake for my grandmother");

// An overlong word whose neighbouring letters differ: a wrong letter
// deleted, or a caret a letter off, shows in the text.
QByteArray variedWord(int length) {
    QByteArray w(length, 'a');
    for (int i = 0; i < length; ++i) w[i] = char('a' + i % 23);
    return w;
}

// Keys spelled "right*9 shift+left backspace": each name, pressed n times.
QList<std::pair<QKeyCombination, int>> keysOf(const QString& script) {
    static const QHash<QString, Qt::Key> names = {
        {"right", Qt::Key_Right}, {"left", Qt::Key_Left}, {"backspace", Qt::Key_Backspace},
        {"delete", Qt::Key_Delete}, {"home", Qt::Key_Home}, {"end", Qt::Key_End}};
    QList<std::pair<QKeyCombination, int>> out;
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        QStringList parts = token.split(u'*');
        const int times = parts.size() > 1 ? parts[1].toInt() : 1;
        QStringList keys = parts[0].split(u'+');
        Qt::KeyboardModifiers mods;
        for (int i = 0; i + 1 < keys.size(); ++i)
            mods |= keys[i] == "ctrl" ? Qt::ControlModifier : Qt::ShiftModifier;
        out.append({QKeyCombination(mods, names.value(keys.last())), times});
    }
    return out;
}

void pressKeys(QWidget* w, const QString& script) {
    for (const auto& [key, times] : keysOf(script))
        for (int i = 0; i < times; ++i) QTest::keyClick(w, key.key(), key.keyboardModifiers());
}

// A text of words and blanks just this long.
QByteArray wordsOfLength(qsizetype n) {
    QByteArray t;
    while (t.size() < n) t += "grandmother ";
    t.truncate(n);
    return t;
}
}

class TextBoxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form> form;
    TextBox* box = nullptr;

    // A wrapped multi-line box, focused, showing the text.
    TextBox* overlongBox(const QByteArray& text, bool locked = false, const char* name = "Text2") {
        auto* t = new TextBox(form.get(), name, true);
        t->setLocked(locked);
        t->Move(120, 600, 4000, 3000);
        t->setText(text);
        t->SetFocus();
        QCoreApplication::processEvents();
        return t;
    }

    // What a box shows after a step: its text, what the field shows (as
    // text), the choice; and, for a typed or pasted step, any part the
    // field had put in anew outside the words the step changed.
    struct EditState {
        QByteArray text, shown;
        int selStart = 0, selLength = 0;
        QString outsideTheWords;
    };
    QList<EditState> runEditSteps(bool multiLine, const QByteArray& given, int place, int chosen,
                                  const QStringList& steps, bool first) {
        TextBox* t = nullptr;
        if (multiLine) {
            t = overlongBox(given, false, first ? "Text2" : "Text3");
        } else if (first) {
            t = box;
            t->setText(given);
        } else {
            t = new TextBox(form.get(), "Text3");
            t->Move(120, 720, 3000, 400);
            t->setText(given);
            t->SetFocus();
        }
        QWidget* w = t->widget();
        if (place < 0) QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
        else t->setSelStart(place);
        if (chosen != 0) {
            // (the texts chosen in hold no line end: places are the field's)
            const int from = chosen > 0 ? place : place + std::abs(chosen), to = chosen > 0 ? place + chosen : place;
            if (t->lineEdit()) {
                t->lineEdit()->setSelection(from, to - from);
            } else {
                QTextCursor c = t->plainEdit()->textCursor();
                c.setPosition(from);
                c.setPosition(to, QTextCursor::KeepAnchor);
                t->plainEdit()->setTextCursor(c);
            }
        }
        const auto shownText = [t] {
            if (t->lineEdit()) return t->lineEdit()->text();
            return t->plainEdit()->toPlainText().remove(QChar(u'\u200B'));
        };
        // the words of the field's text about [from, to)
        const auto wordsAbout = [](const QString& s, int from, int to) {
            const auto blank = [](QChar c) { return c == u' ' || c == u'\n' || c == u'\u2029'; };
            while (from > 0 && !blank(s[from - 1])) --from;
            while (to < s.size() && !blank(s[to])) ++to;
            return std::pair<int, int>{from, to};
        };
        QList<EditState> out;
        for (const QString& step : steps) {
            QString outside;
            QMetaObject::Connection watch;
            if (QPlainTextEdit* e = t->plainEdit(); e && (step.startsWith("type:") || step.startsWith("paste:"))) {
                const QTextCursor c = e->textCursor();
                // (plain names: clang 14 takes no structured binding into a lambda)
                const std::pair<int, int> words = wordsAbout(e->toPlainText(), c.selectionStart(), c.selectionEnd());
                const int from = words.first, to = words.second;
                // (what the step itself adds stands at its place; what comes
                // after it was there before)
                const int after = int(e->toPlainText().size()) - to;
                watch = connect(e->document(), &QTextDocument::contentsChange, this, [&, e, from, after](int at, int removed, int added) {
                    const int end = e->document()->characterCount() - 1;
                    if (at < from || end - (at + added) < after)
                        outside += QStringLiteral("[%1 -%2 +%3] ").arg(at).arg(removed).arg(added);
                });
            }
            if (step.startsWith("type:")) {
                // (a character past the first plane comes as one key)
                const QList<uint> chars = step.mid(5).toUcs4();
                for (uint c : chars) {
                    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
                    if (one.size() == 1) {
                        typeText(w, one);
                        continue;
                    }
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
                    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, one);
                    QApplication::sendEvent(w, &press);
                    QApplication::sendEvent(w, &release);
                }
            } else if (step.startsWith("paste:")) {
                QGuiApplication::clipboard()->setText(step.mid(6));
                QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            } else if (step == "undo") {
                QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
            } else if (step == "redo") {
                QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            } else {
                QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
            }
            if (watch) disconnect(watch);
            EditState s;
            s.text = t->Text();
            s.shown = shownText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1();
            s.selStart = t->SelStart();
            s.selLength = t->SelLength();
            s.outsideTheWords = outside;
            out << s;
        }
        if (!first) delete t;
        return out;
    }

private slots:
    void init() {
        form.reset(new Form("frmText"));
        box = new TextBox(form.get(), "Text1");
        box->Move(120, 120, 3000, 400);
        form->Show();
        box->SetFocus();
    }
    void cleanup() { form.reset(); }


    void showsTextInItsCodePage_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("western") << 0 << QByteArray("gar\xE7on \x80") << QString::fromUtf8("gar\u00E7on \u20AC");
        QTest::newRow("polish") << 238 << QByteArray("\xB3\xF3\x9F") << QString::fromUtf8("\u0142\u00F3\u017A");
    }
    void showsTextInItsCodePage() {
        QFETCH(int, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        box->setFontCharset(charset);
        box->setText(bytes);
        QCOMPARE(box->lineEdit()->text(), shown);
        QCOMPARE(box->Text(), bytes);
    }

    void typedTextIsConvertedBack() {
        box->setFontCharset(238);
        int changes = 0;
        box->Change = [&] { ++changes; };
        typeText(box->widget(), QString::fromUtf8("\u017C\u00F3\u0142w"));
        QCOMPARE(box->Text(), QByteArray("\xBF\xF3\xB3w"));
        QCOMPARE(changes, 4);
        // a character the code page lacks is kept (and shown) as '?'
        typeText(box->widget(), QString::fromUtf8("\u4E2D"));
        QCOMPARE(box->Text(), QByteArray("\xBF\xF3\xB3w?"));
        QCOMPARE(box->lineEdit()->text(), QString::fromUtf8("\u017C\u00F3\u0142w?"));
    }

    void keyPressSeesCodePageNumberAndCanChangeIt() {
        QList<int> seen;
        box->KeyPress = [&](int& k) {
            seen << k;
            if (k == 'x') k = 0;                 // swallowed
            else if (k >= 'a' && k <= 'z') k -= 32; // upper case
        };
        typeText(box->widget(), QString::fromUtf8("ax\u00E9b"));
        QCOMPARE(seen, (QList<int>{'a', 'x', 0xE9, 'b'}));
        QCOMPARE(box->Text(), QByteArray("A\xE9" "B"));
    }

    // A box made multi-line from the start is the box that setMultiLine
    // makes, and never had a single-line editor.
    void multiLineFromTheStart() {
        auto* later = new TextBox(form.get(), "Text2");
        later->setMultiLine(true);
        auto* born = new TextBox(form.get(), "Text3", true);
        QVERIFY(born->MultiLine());
        QVERIFY(born->plainEdit());
        QVERIFY(!born->widget()->findChild<QLineEdit*>());
        QVERIFY(!qobject_cast<QLineEdit*>(born->widget()));
        QCOMPARE(born->Index, later->Index);
        for (TextBox* t : {later, born}) {
            t->setScrollBars(2);
            t->setLocked(true);
            t->Move(120, 600, 3000, 900);
            t->setText("one\r\ntwo");
        }
        QCOMPARE(born->plainEdit()->toPlainText(), later->plainEdit()->toPlainText());
        QCOMPARE(born->plainEdit()->isReadOnly(), later->plainEdit()->isReadOnly());
        QCOMPARE(born->plainEdit()->verticalScrollBarPolicy(), later->plainEdit()->verticalScrollBarPolicy());
        QCOMPARE(born->widget()->geometry(), later->widget()->geometry());
        QCOMPARE(born->Text(), later->Text());
    }

    void selectionCountsCrLfAsTwo() {
        box->setMultiLine(true);
        box->setText("ab\r\ncd");
        QVERIFY(box->plainEdit());
        QCOMPARE(box->plainEdit()->toPlainText(), QString("ab\ncd"));
        box->setSelStart(4);
        box->setSelLength(2);
        QCOMPARE(box->SelText(), QByteArray("cd"));
        box->setSelStart(0);
        box->setSelLength(4);
        QCOMPARE(box->SelText(), QByteArray("ab\r\n"));
        box->setSelText("X");
        QCOMPARE(box->Text(), QByteArray("Xcd"));
    }

    void maxLengthAndLocked() {
        box->setMaxLength(3);
        QTest::keyClicks(box->widget(), "abcdef");
        QCOMPARE(box->Text(), QByteArray("abc"));
        box->setMaxLength(0);
        box->setLocked(true);
        QTest::keyClicks(box->widget(), "z");
        QCOMPARE(box->Text(), QByteArray("abc"));
    }

    void enterAndEscapePressDefaultAndCancel() {
        auto* ok = new CommandButton(form.get(), "cmdOK");
        auto* cancel = new CommandButton(form.get(), "cmdCancel");
        ok->setDefault(true);
        cancel->setCancel(true);
        int okClicks = 0, cancelClicks = 0, enterSeen = 0;
        ok->Click = [&] { ++okClicks; };
        cancel->Click = [&] { ++cancelClicks; };
        box->KeyPress = [&](int& k) { if (k == 13) ++enterSeen; };
        box->SetFocus();
        QTest::keyClick(box->widget(), Qt::Key_Return);
        QTest::keyClick(box->widget(), Qt::Key_Escape);
        QCOMPARE(okClicks, 1);
        QCOMPARE(cancelClicks, 1);
        QCOMPARE(enterSeen, 0);
        // a hidden Default button is not pressed; the box sees Enter
        ok->setVisible(false);
        QTest::keyClick(box->widget(), Qt::Key_Return);
        QCOMPARE(okClicks, 1);
        QCOMPARE(enterSeen, 1);
    }

    void keyPreviewGoesToTheFormFirst() {
        struct F : Form {
            F() : Form("frmPreview") {}
            QList<int> downs, presses;
            void Form_KeyDown(int& kc, int) override { downs << kc; if (kc == vbKeyF1) kc = 0; }
            void Form_KeyPress(int& k) override { presses << k; if (k == 'q') k = 0; }
        };
        auto* f = new F;
        std::unique_ptr<Form> owner(f);
        auto* t = new TextBox(f, "Text1");
        QList<int> boxDowns;
        t->KeyDown = [&](int& kc, int) { boxDowns << kc; };
        f->Show();
        t->SetFocus();
        // without KeyPreview the form hears nothing
        QTest::keyClicks(t->widget(), "a");
        QVERIFY(f->downs.isEmpty());
        f->KeyPreview = true;
        QTest::keyClicks(t->widget(), "bq");
        QTest::keyClick(t->widget(), Qt::Key_F1);
        QCOMPARE(f->downs, (QList<int>{'B', 'Q', vbKeyF1}));
        QCOMPARE(f->presses, (QList<int>{'b', 'q'}));
        QCOMPARE(boxDowns, (QList<int>{'A', 'B', 'Q'}));   // F1 swallowed by the form
        QCOMPARE(t->Text(), QByteArray("ab"));
    }

    // A key the text box has no use for (Enter, Escape, function and arrow
    // keys) is handled once: through KeyPreview when the form asks for it,
    // never again by the form as the widget passes it on; also from inside
    // a container, which must not preview it a second time.
    void keysPassedOnReachTheFormOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("inFrame");
        QTest::newRow("enter, preview") << int(Qt::Key_Return) << 13 << true << false;
        QTest::newRow("enter, keypad") << int(Qt::Key_Enter) << 13 << true << false;
        QTest::newRow("enter, no preview") << int(Qt::Key_Return) << 13 << false << false;
        QTest::newRow("escape, preview") << int(Qt::Key_Escape) << 27 << true << false;
        QTest::newRow("F2, preview") << int(Qt::Key_F2) << (vbKeyF1 + 1) << true << false;
        QTest::newRow("up, preview") << int(Qt::Key_Up) << int(vbKeyUp) << true << false;
        QTest::newRow("enter in a frame") << int(Qt::Key_Return) << 13 << true << true;
        QTest::newRow("F2 in a frame, no preview") << int(Qt::Key_F2) << (vbKeyF1 + 1) << false << true;
    }
    void keysPassedOnReachTheFormOnce() {
        QFETCH(int, key);
        QFETCH(int, keyCode);
        QFETCH(bool, preview);
        QFETCH(bool, inFrame);
        struct F : Form {
            F() : Form("frmOnce") {}
            QList<int> downs, ups;
            void Form_KeyDown(int& kc, int) override { downs << kc; }
            void Form_KeyUp(int& kc, int) override { ups << kc; }
        };
        auto* f = new F;
        std::unique_ptr<Form> owner(f);
        f->KeyPreview = preview;
        Frame* frame = nullptr;
        if (inFrame) {
            frame = new Frame(f, "Frame1");
            frame->Move(60, 60, 4000, 2000);
        }
        auto* t = new TextBox(f, "Text1");
        if (frame) t->setContainer(frame);
        t->Move(120, 240, 3000, 400);
        QList<int> boxDowns;
        t->KeyDown = [&](int& kc, int) { boxDowns << kc; };
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        t->SetFocus();
        QTest::keyClick(t->widget(), Qt::Key(key));
        QCOMPARE(f->downs, preview ? QList<int>{keyCode} : QList<int>{});
        QCOMPARE(f->ups, preview ? QList<int>{keyCode} : QList<int>{});
        QCOMPARE(boxDowns, QList<int>{keyCode});
        // a key typed on the form itself, with no control to take it, still reaches it once
        f->downs.clear();
        t->setVisible(false);
        if (frame) frame->setVisible(false);
        QTest::keyClick(f, Qt::Key(key));
        QCOMPARE(f->downs, QList<int>{keyCode});
    }

    // A key the form (KeyPreview, or its own KeyDown when it has the focus)
    // or the focused control took in KeyDown has done its work: neither the
    // focused button nor the Default or Cancel button is pressed for it too.
    void takenKeyPressesNoButton_data() {
        QTest::addColumn<QString>("focus");     // "button", "text" or "form"
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("takenBy");   // "", "form" or "control"
        QTest::addColumn<int>("buttonClicks");  // the focused Command1
        QTest::addColumn<int>("okClicks");      // the Default button
        QTest::addColumn<int>("cancelClicks");  // the Cancel button
        QTest::addColumn<int>("formTook");
        const int ret = Qt::Key_Return, esc = Qt::Key_Escape;
        QTest::newRow("button, enter passed on") << "button" << ret << "" << 1 << 0 << 0 << 0;
        QTest::newRow("button, enter taken by the preview") << "button" << ret << "form" << 0 << 0 << 0 << 1;
        QTest::newRow("button, keypad enter taken by the preview")
            << "button" << int(Qt::Key_Enter) << "form" << 0 << 0 << 0 << 1;
        QTest::newRow("button, enter taken by its KeyDown") << "button" << ret << "control" << 0 << 0 << 0 << 0;
        QTest::newRow("button, escape taken by the preview") << "button" << esc << "form" << 0 << 0 << 0 << 1;
        QTest::newRow("text, enter passed on") << "text" << ret << "" << 0 << 1 << 0 << 0;
        QTest::newRow("text, enter taken by the preview") << "text" << ret << "form" << 0 << 0 << 0 << 1;
        QTest::newRow("text, enter taken by its KeyDown") << "text" << ret << "control" << 0 << 0 << 0 << 0;
        QTest::newRow("text, escape passed on") << "text" << esc << "" << 0 << 0 << 1 << 0;
        QTest::newRow("text, escape taken by the preview") << "text" << esc << "form" << 0 << 0 << 0 << 1;
        QTest::newRow("form, enter passed on") << "form" << ret << "" << 0 << 1 << 0 << 0;
        QTest::newRow("form, enter taken by its KeyDown") << "form" << ret << "form" << 0 << 0 << 0 << 1;
        QTest::newRow("form, escape taken by its KeyDown") << "form" << esc << "form" << 0 << 0 << 0 << 1;
    }
    void takenKeyPressesNoButton() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, takenBy);
        QFETCH(int, buttonClicks);
        QFETCH(int, okClicks);
        QFETCH(int, cancelClicks);
        QFETCH(int, formTook);
        struct F : Form {
            F() : Form("frmTaken") {}
            bool take = false;
            int took = 0;
            void Form_KeyDown(int& kc, int) override {
                if (take && (kc == 13 || kc == 27)) {
                    kc = 0;
                    ++took;
                }
            }
        };
        auto* f = new F;
        std::unique_ptr<Form> owner(f);
        f->KeyPreview = true;
        f->take = takenBy == "form";
        auto* t = new TextBox(f, "Text1");
        t->Move(120, 120, 3000, 400);
        auto* button = new CommandButton(f, "Command1");
        button->Move(120, 720, 1200, 400);
        auto* ok = new CommandButton(f, "cmdOK");
        ok->Move(1440, 720, 1200, 400);
        ok->setDefault(true);
        auto* cancel = new CommandButton(f, "cmdCancel");
        cancel->Move(2760, 720, 1200, 400);
        cancel->setCancel(true);
        int clicks = 0, okCount = 0, cancelCount = 0;
        button->Click = [&] { ++clicks; };
        ok->Click = [&] { ++okCount; };
        cancel->Click = [&] { ++cancelCount; };
        Control* focused = focus == "button" ? static_cast<Control*>(button) : focus == "text" ? t : nullptr;
        if (focused && takenBy == "control")
            focused->KeyDown = [](int& kc, int) { if (kc == 13 || kc == 27) kc = 0; };
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        if (focused) focused->SetFocus();
        QTest::keyClick(focused ? focused->widget() : static_cast<QWidget*>(f), Qt::Key(key));
        QCOMPARE(clicks, buttonClicks);
        QCOMPARE(okCount, okClicks);
        QCOMPARE(cancelCount, cancelClicks);
        QCOMPARE(f->took, formTook);
    }

    // Words too long for any line. The box draws breaks inside them; the
    // text, the caret's place, what is typed and what is copied know
    // nothing of those.
    void typingIntoAnOverlongWord_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("place");
        const QByteArray before = ShortWords + " ";
        const QByteArray text = before + OverlongWord + " " + ShortWords;
        const int word = int(before.size());
        QTest::newRow("at its start") << text << word;
        QTest::newRow("before its first break") << text << word + 7;
        QTest::newRow("inside") << text << word + 700;
        QTest::newRow("before a break inside") << text << word + 703;
        QTest::newRow("at its end") << text << word + 1500;
        QTest::newRow("at the end of the text") << before + OverlongWord << word + 1500;
        QTest::newRow("at its end, a break more") << before + QByteArray(1496, 'w') << word + 1496;
        QTest::newRow("grown past the longest") << before + QByteArray(1024, 'w') << word + 1024;
        QTest::newRow("after it") << text << int(text.size()) - 3;
        QTest::newRow("lines before") << "one\r\ntwo\r\n" + OverlongWord + "\r\nthree" << 10 + 1000;
    }
    void typingIntoAnOverlongWord() {
        QFETCH(QByteArray, text);
        QFETCH(int, place);
        TextBox* t = overlongBox(text);
        t->setSelStart(place);
        QCOMPARE(t->SelStart(), place);
        typeText(t->widget(), QStringLiteral("x"));
        QByteArray typed = text;
        typed.insert(place, 'x');
        QCOMPARE(t->Text(), typed);
        QCOMPARE(t->SelStart(), place + 1);
        QCOMPARE(t->SelLength(), 0);
        // and the next letter follows it
        typeText(t->widget(), QStringLiteral("y"));
        typed.insert(place + 1, 'y');
        QCOMPARE(t->Text(), typed);
        QCOMPARE(t->SelStart(), place + 2);
    }

    // A word typed letter by letter, or pasted, past the longest a line
    // holds: the text is what was typed, the caret at its end.
    void typingPastTheLongestWord_data() {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void typingPastTheLongestWord() {
        QFETCH(bool, pasted);
        const QByteArray before = ShortWords + " ";
        TextBox* t = overlongBox(before);
        t->setSelStart(int(before.size()));
        if (pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(OverlongWord));
            QTest::keyClick(t->widget(), Qt::Key_V, Qt::ControlModifier);
        } else {
            for (int i = 0; i < OverlongWord.size(); ++i) {
                typeText(t->widget(), QStringLiteral("w"));
                if (t->SelStart() != before.size() + i + 1)
                    QFAIL(qPrintable(QStringLiteral("caret at %1 after letter %2").arg(t->SelStart()).arg(i + 1)));
            }
        }
        QCOMPARE(t->Text(), before + OverlongWord);
        QCOMPARE(t->SelStart(), int(t->Text().size()));
        typeText(t->widget(), QStringLiteral(" for her"));
        QCOMPARE(t->Text(), before + OverlongWord + " for her");
        QCOMPARE(t->SelStart(), int(t->Text().size()));
    }

    // Keys next to the breaks drawn inside an overlong word do what they do
    // in the same text without them: each press moves over or deletes one
    // letter, a word move goes over the whole word. The same keys pressed in
    // a plain editor holding the text tell where the caret and the text must
    // be. Starts at every place around a break, from either side of it.
    void keysNextToTheBreaks_data() {
        QTest::addColumn<int>("start");         // the place of the caret
        QTest::addColumn<bool>("beforeBreak");  // the caret stands between the letter and its break
        QTest::addColumn<QString>("keys");
        const int word = int(ShortWords.size()) + 1;
        const int brk = word + 800;            // a break stands before this place
        const QStringList keys = {"right", "left", "shift+right", "shift+left", "backspace", "delete",
                                  "ctrl+right", "ctrl+left", "ctrl+shift+left", "ctrl+backspace", "ctrl+delete"};
        for (const QString& k : keys) {
            for (int r = -4; r <= 4; ++r)
                for (int times : {1, 9})
                    QTest::addRow("%s*%d at the break%+d", qPrintable(k), times, r)
                        << brk + r << false << QStringLiteral("%1*%2").arg(k).arg(times);
            QTest::addRow("%s before the break", qPrintable(k)) << brk << true << k;
        }
        QTest::newRow("right*81 backspace from the word's start") << word << false << "right*81 backspace";
        QTest::newRow("left*20 delete") << brk + 10 << false << "left*20 delete";
        QTest::newRow("shift+left*10 shift+right*3") << brk + 5 << false << "shift+left*10 shift+right*3";
        QTest::newRow("shift+right*17 backspace") << brk - 8 << false << "shift+right*17 backspace";
    }
    void keysNextToTheBreaks() {
        QFETCH(int, start);
        QFETCH(bool, beforeBreak);
        QFETCH(QString, keys);
        const QByteArray text = ShortWords + " " + variedWord(1500) + " " + ShortWords;
        TextBox* t = overlongBox(text);
        QPlainTextEdit* e = t->plainEdit();
        QVERIFY(e->toPlainText().contains(QChar(0x200B)));
        t->setSelStart(start);
        if (beforeBreak) {
            QTextCursor c = e->textCursor();
            c.setPosition(c.position() - 1);
            QCOMPARE(e->document()->characterAt(c.position()), QChar(0x200B));
            e->setTextCursor(c);
        }
        QCOMPARE(t->SelStart(), start);
        QPlainTextEdit plain;
        plain.setPlainText(QString::fromLatin1(text));
        QTextCursor c = plain.textCursor();
        c.setPosition(start);
        plain.setTextCursor(c);
        pressKeys(t->widget(), keys);
        pressKeys(&plain, keys);
        const QTextCursor p = plain.textCursor();
        QCOMPARE(t->Text(), plain.toPlainText().toLatin1());
        QCOMPARE(t->SelStart(), p.selectionStart());
        QCOMPARE(t->SelLength(), p.selectionEnd() - p.selectionStart());
        // and a letter typed lands where the caret stands
        typeText(t->widget(), QStringLiteral("#"));
        QTest::keyClicks(&plain, "#");
        QCOMPARE(t->Text(), plain.toPlainText().toLatin1());
    }

    // A typed character that KeyPress turns into a backspace deletes the
    // letter before the caret too, not a break.
    void keyPressBackspaceNextToTheBreaks_data() {
        QTest::addColumn<int>("start");
        const int brk = int(ShortWords.size()) + 1 + 800;
        for (int r = -1; r <= 1; ++r) QTest::addRow("at the break%+d", r) << brk + r;
    }
    void keyPressBackspaceNextToTheBreaks() {
        QFETCH(int, start);
        QByteArray text = ShortWords + " " + variedWord(1500) + " " + ShortWords;
        TextBox* t = overlongBox(text);
        t->KeyPress = [](int& k) { if (k == '-') k = 8; };
        t->setSelStart(start);
        typeText(t->widget(), QStringLiteral("-"));
        QCOMPARE(t->Text(), text.remove(start - 1, 1));
        QCOMPARE(t->SelStart(), start - 1);
    }

    // A line of an overlong word broken at a break ends before the break:
    // End leaves the caret on that line, at the place after its last
    // letter; Home then goes back to the line's start. A click past the
    // line's end, or on the left half of the next line's first letter,
    // gives the place between the two.
    void lineBrokenAtABreak_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("toEnd");     // at the line's end, else at its start
        QTest::newRow("end") << "end" << true;
        QTest::newRow("end, home") << "end home" << false;
        QTest::newRow("shift+end") << "shift+end" << true;
        QTest::newRow("click past the line's end") << "click past" << true;
        QTest::newRow("click on the next line's first letter") << "click next" << true;
    }
    void lineBrokenAtABreak() {
        QFETCH(QString, action);
        QFETCH(bool, toEnd);
        const QByteArray text = ShortWords + " " + variedWord(1500) + " " + ShortWords;
        TextBox* t = overlongBox(text);
        QPlainTextEdit* e = t->plainEdit();
        const QString shown = e->toPlainText();
        // the third line of the word: the first line of the text holds the short words
        const QTextBlock b = e->document()->firstBlock();
        (void)e->document()->documentLayout()->blockBoundingRect(b);
        const QTextLayout* l = b.layout();
        QVERIFY(l->lineCount() > 4);
        const QTextLine line = l->lineAt(3);
        const int lineEnd = line.textStart() + line.textLength();
        QCOMPARE(shown[lineEnd - 1], QChar(0x200B));
        const auto placeOf = [&](int widgetPos) { return widgetPos - int(shown.left(widgetPos).count(QChar(0x200B))); };
        const int startPlace = placeOf(line.textStart()), endPlace = placeOf(lineEnd - 1);
        t->setSelStart(startPlace);
        const int lineTop = e->cursorRect().top();
        if (action.startsWith("click")) {
            QTextCursor c(e->document());
            c.setPosition(action == "click past" ? lineEnd - 1 : lineEnd);
            const QRect at = e->cursorRect(c);
            const QPoint p = action == "click past" ? QPoint(e->viewport()->width() - 2, at.center().y())
                                                    : QPoint(at.left() + 1, at.center().y());
            const QPoint inBox = e->viewport()->mapTo(e, p);
            QCOMPARE(t->CaretAt(inBox.x() * 15.0, inBox.y() * 15.0), endPlace);
            QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, p);
        } else {
            pressKeys(e, action);
        }
        const int place = toEnd ? endPlace : startPlace;
        if (action != "click next") QCOMPARE(e->cursorRect().top(), lineTop);
        if (action == "shift+end") {
            QCOMPARE(t->SelStart(), startPlace);
            QCOMPARE(t->SelLength(), endPlace - startPlace);
            return;
        }
        QCOMPARE(t->SelStart(), place);
        QCOMPARE(t->SelLength(), 0);
        // one letter on either side
        pressKeys(e, "left");
        QCOMPARE(t->SelStart(), place - 1);
        pressKeys(e, "right right");
        QCOMPARE(t->SelStart(), place + 1);
    }

    // At the box's limit (its MaxLength, and never more than a box shows)
    // no more letters are taken, typed, given by a form's KeyPress, pasted
    // or dropped: the text keeps its end, the caret stays after the letters
    // taken, and the box goes on taking letters where there is room again.
    // What would pass the limit never reaches the field (only an input
    // method's text is cut after it came). Letters typed or pasted over a
    // selection take its room; a word dragged within the box is moved whole.
    void typingAtTheLimit_data() {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("length");     // of the text before
        QTest::addColumn<int>("place");      // of the caret, or where a word is dropped; -1 the end
        QTest::addColumn<QString>("way");    // typed, keypress (a form's KeyPress turns '~' into it),
                                             // pasted, composed (an input method's text), or moved
                                             // (the word added, at the text's start, dragged to place)
        QTest::addColumn<QString>("added");
        QTest::addColumn<int>("taken");      // characters (UTF-16) of it the box takes
        QTest::addColumn<int>("undos");      // ctrl+z presses after it, then one redo
        QTest::addColumn<int>("selected");   // letters chosen from place on, which it replaces
        const int shown = int(codepage::MostShownChars);
        for (const char* how : {"typed", "pasted"}) {
            const QString way = QString::fromLatin1(how);
            QTest::addRow("%s at the end, no MaxLength", how) << 0 << shown - 3 << -1 << way << "abcdef" << 3 << 0 << 0;
            QTest::addRow("%s in the middle, no MaxLength", how) << 0 << shown - 3 << 30000 << way << "abcdef" << 3 << 0 << 0;
            QTest::addRow("%s at the start, no MaxLength, full", how) << 0 << shown << 0 << way << "abcdef" << 0 << 0 << 0;
            QTest::addRow("%s at the end, MaxLength past what shows", how)
                << shown + 1000 << shown - 2 << -1 << way << "abcdef" << 2 << 0 << 0;
            QTest::addRow("%s in the middle, MaxLength 200", how) << 200 << 197 << 50 << way << "abcdef" << 3 << 0 << 0;
            QTest::addRow("%s at the end, MaxLength 200", how) << 200 << 197 << -1 << way << "abcdef" << 3 << 0 << 0;
            // the letters past the limit leave no undo step of their own:
            // one ctrl+z takes back what was typed or pasted, more do no harm
            QTest::addRow("%s at the end, undone once", how) << 0 << shown - 6 << -1 << way << "abcdefghij" << 6 << 1 << 0;
            QTest::addRow("%s at the end, undone ten times", how)
                << 0 << shown - 6 << -1 << way << "abcdefghij" << 6 << 10 << 0;
            QTest::addRow("%s in the middle, undone once", how)
                << 0 << shown - 6 << 30000 << way << "abcdefghij" << 6 << 1 << 0;
            QTest::addRow("%s at the end, MaxLength 200, undone ten times", how)
                << 200 << 197 << -1 << way << "abcdef" << 3 << 10 << 0;
            QTest::addRow("%s at the start, full, undone", how) << 0 << shown << 0 << way << "abcdef" << 0 << 3 << 0;
            // over three letters chosen at the limit: their room is taken
            QTest::addRow("%s over 3 letters, full", how) << 0 << shown << 30000 << way << "abcdef" << 3 << 0 << 3;
            QTest::addRow("%s over 3 letters, MaxLength 200, full, undone", how)
                << 200 << 200 << 50 << way << "abcdef" << 3 << 1 << 3;
        }
        QTest::newRow("typed letter over 3 letters, full") << 0 << shown << 30000 << "typed" << "x" << 1 << 0 << 3;
        QTest::newRow("typed line end over 3 letters, full") << 0 << shown << 30000 << "typed" << "\n" << 1 << 0 << 3;
        // what a form's KeyPress gives is held to the same room
        QTest::newRow("keypress letters at the end") << 0 << shown - 3 << -1 << "keypress" << "abcdef" << 3 << 0 << 0;
        QTest::newRow("keypress letter over 3 letters, full") << 0 << shown << 30000 << "keypress" << "x" << 1 << 0 << 3;
        QTest::newRow("keypress line end over 3 letters, full")
            << 0 << shown << 30000 << "keypress" << "\n" << 1 << 0 << 3;
        // a line end is two characters of the text: it is taken whole or not at all
        QTest::newRow("keypress line end, room for 1") << 0 << shown - 1 << -1 << "keypress" << "\n" << 0 << 0 << 0;
        QTest::newRow("keypress line end, room for 2") << 0 << shown - 2 << -1 << "keypress" << "\n" << 1 << 0 << 0;
        QTest::newRow("pasted line end at the limit") << 0 << shown - 3 << -1 << "pasted" << "ab\ncd" << 2 << 0 << 0;
        QTest::newRow("pasted line end that fits") << 0 << shown - 4 << 100 << "pasted" << "ab\ncd" << 3 << 0 << 0;
        QTest::newRow("pasted line end at the limit, undone") << 0 << shown - 3 << -1 << "pasted" << "ab\ncd" << 2 << 1 << 0;
        QTest::newRow("typed line end past the limit, undone") << 0 << shown - 2 << -1 << "typed" << "a\n" << 1 << 1 << 0;
        // CR LF, as the desktop's clipboard may give it, is one line end
        QTest::newRow("pasted CR LF, room for 4") << 0 << shown - 4 << -1 << "pasted" << "ab\r\ncd" << 4 << 0 << 0;
        QTest::newRow("pasted CR LF, room for 5") << 0 << shown - 5 << -1 << "pasted" << "ab\r\ncd" << 5 << 0 << 0;
        // a character past the code pages' plane (a surrogate pair) is one '?'
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("pasted pair, room for 1") << 0 << shown - 1 << -1 << "pasted" << face << 2 << 0 << 0;
        QTest::newRow("pasted pair and a letter, room for 2") << 0 << shown - 2 << -1 << "pasted" << face + "x" << 3 << 0 << 0;
        QTest::newRow("pasted letter and a pair, room for 1") << 0 << shown - 1 << 100 << "pasted" << "x" + face << 1 << 0 << 0;
        QTest::newRow("composed pair, room for 1") << 0 << shown - 1 << -1 << "composed" << face << 2 << 0 << 0;
        QTest::newRow("composed letter and a pair, room for 1, undone")
            << 0 << shown - 1 << -1 << "composed" << "x" + face << 1 << 1 << 0;
        // what an input method gives is cut as what is pasted
        QTest::newRow("composed at the end, undone once") << 0 << shown - 6 << -1 << "composed" << "abcdefghij" << 6 << 1 << 0;
        QTest::newRow("composed in the middle, MaxLength 200, undone")
            << 200 << 197 << 50 << "composed" << "abcdef" << 3 << 1 << 0;
        // a word dragged within a full box changes no length: it moves whole
        QTest::newRow("moved to the end, full") << 0 << shown << -1 << "moved" << "stone" << 5 << 0 << 0;
        QTest::newRow("moved into the middle, full, undone") << 0 << shown << 30000 << "moved" << "stone" << 5 << 1 << 0;
        QTest::newRow("moved, room for 3") << 0 << shown - 3 << 30000 << "moved" << "stone" << 5 << 0 << 0;
        QTest::newRow("moved, MaxLength 200, full") << 200 << 200 << -1 << "moved" << "stone" << 5 << 1 << 0;
        // the same by the mouse: the chosen word dragged and dropped inside the box
        QTest::newRow("dragged into the first line, full, undone") << 0 << shown << 12 << "dragged" << "stone" << 5 << 1 << 0;
        QTest::newRow("dragged a line down, full, undone twice") << 0 << shown << 70 << "dragged" << "stone" << 5 << 2 << 0;
        QTest::newRow("dragged, MaxLength 200, full, undone") << 200 << 200 << 150 << "dragged" << "stone" << 5 << 1 << 0;
        QTest::newRow("dragged, room for 3") << 0 << shown - 3 << 40 << "dragged" << "stone" << 5 << 0 << 0;
    }
    void typingAtTheLimit() {
        QFETCH(int, maxLength);
        QFETCH(int, length);
        QFETCH(int, place);
        QFETCH(QString, way);
        QFETCH(QString, added);
        QFETCH(int, taken);
        QFETCH(int, undos);
        QFETCH(int, selected);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
        const bool dragged = way == "dragged";
        if (dragged && qltest::onOffscreenPlatform()) {
            // The offscreen platform ends a drag as soon as it begins: the
            // row runs where the desktop's own drag runs.
            QByteArray out;
            QVERIFY2(qltest::rowPassesOnMinimalPlatform(this, "typingAtTheLimit", &out), out.right(3000).constData());
            return;
        }
        const bool moved = way == "moved" || dragged;
        const int word = moved ? int(added.size()) : 0;
        const QByteArray text = moved ? added.toLatin1() + " " + wordsOfLength(length - word - 1) : wordsOfLength(length);
        const qsizetype limit = maxLength > 0 ? std::min<qsizetype>(maxLength, codepage::MostShownChars)
                                              : codepage::MostShownChars;
        auto* t = new TextBox(form.get(), "Text2", true);
        t->setScrollBars(2);
        t->Move(120, 600, 4000, 3000);
        t->setMaxLength(maxLength);
        t->setText(text);
        t->SetFocus();
        QCOMPARE(t->Text(), text);
        QPlainTextEdit* e = t->plainEdit();
        if (place < 0) QTest::keyClick(t->widget(), Qt::Key_End, Qt::ControlModifier);
        else t->setSelStart(place);
        const int at = place < 0 ? length : place;
        QCOMPARE(t->SelStart(), at);
        if (selected > 0) t->setSelLength(selected);
        // what the field holds after each change of it, before the box sees it
        QStringList received;
        const QMetaObject::Connection watch = connect(e->document(), &QTextDocument::contentsChange, this,
                                                      [&] { received << e->toPlainText(); });
        if (way == "pasted") {
            QGuiApplication::clipboard()->setText(added);
            QTest::keyClick(t->widget(), Qt::Key_V, Qt::ControlModifier);
        } else if (way == "composed") {
            QInputMethodEvent ime;
            ime.setCommitString(added);
            QApplication::sendEvent(t->widget(), &ime);
        } else if (dragged) {
            // pressed on the chosen word and dragged to the place: the drag
            // runs until the button is let go there
            t->setSelStart(0);
            t->setSelLength(word);
            QWidget* view = e->viewport();
            QTextCursor inWord(e->document()), there(e->document());
            inWord.setPosition(word / 2);
            there.setPosition(at);
            // (a little past the caret's place: on the letter after it)
            const QPoint from = e->cursorRect(inWord).center() + QPoint(2, 0);
            const QPoint to = e->cursorRect(there).center();
            QVERIFY(view->rect().contains(to));
            QWindow* window = view->window()->windowHandle();
            QVERIFY(window);
            bool dropped = false;
            QTimer::singleShot(0, this, [&] {
                const QPoint in = view->mapTo(view->window(), to);
                QTest::mouseMove(window, in - QPoint(1, 0));
                QTest::mouseMove(window, in);
                QTest::mouseRelease(window, Qt::LeftButton, {}, in);
                dropped = true;
            });
            QTest::mousePress(view, Qt::LeftButton, {}, from);
            QTest::mouseMove(view, from + QPoint(QApplication::startDragDistance() + 10, 0));
            QTest::mouseMove(view, from + QPoint(QApplication::startDragDistance() + 20, 0));
            QVERIFY(dropped);
        } else if (moved) {
            // as the field drops a word dragged within it: taken out where it
            // stood, then put in at the drop point, in one step
            t->setSelStart(0);
            t->setSelLength(word);
            QGuiApplication::clipboard()->setText(added);
            QTextCursor step = e->textCursor();
            step.beginEditBlock();
            step.removeSelectedText();
            QTextCursor drop(e->document());
            drop.setPosition(at - word);
            e->setTextCursor(drop);
            e->paste();
            step.endEditBlock();
        } else {
            char16_t given = 0;
            if (way == "keypress") t->KeyPress = [&given](int& k) { if (k == '~') k = given; };
            for (QChar c : added) {
                given = c == u'\n' ? 13 : c.unicode();
                if (way == "keypress") typeText(t->widget(), QStringLiteral("~"));
                else if (c == u'\n') QTest::keyClick(t->widget(), Qt::Key_Return);
                else typeText(t->widget(), QString(c));
            }
            t->KeyPress = nullptr;
        }
        disconnect(watch);
        // the text keeps a line end as CR LF, a surrogate pair as one '?'
        const QString part = added.left(taken);
        QByteArray kept;
        for (qsizetype i = 0; i < part.size(); ++i) {
            const bool crlf = part[i] == u'\r' && i + 1 < part.size() && part[i + 1] == u'\n';
            if (crlf || part[i].isHighSurrogate()) ++i;
            kept += crlf || part[i] == u'\n' ? QByteArray("\r\n") : part[i].isLowSurrogate() ? QByteArray("?")
                                                                                               : QByteArray(1, char(part[i].unicode()));
        }
        QByteArray expected = text;
        QString expectedField = QString::fromLatin1(text);
        QString fieldPart = part;
        fieldPart.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (moved) {
            expected.remove(0, word).insert(at - word, kept);
            expectedField.remove(0, word).insert(at - word, fieldPart);
        } else {
            expected.replace(at, selected, kept);
            expectedField.replace(at, selected, fieldPart);
        }
        const int caret = (moved ? at - word : at) + int(kept.size());
        QCOMPARE(t->Text().size(), expected.size());
        QCOMPARE(t->Text(), expected);
        QCOMPARE(t->SelStart(), caret);
        QCOMPARE(t->SelLength(), 0);
        if (way == "pasted" || moved) {
            // cut before it reached the field, never a character in two
            QCOMPARE(received.isEmpty() ? e->toPlainText() : received.first(), expectedField);
        }
        if (way != "composed") {
            for (const QString& r : received) {
                qsizetype chars = r.size() + r.count(u'\n');   // (a line end is two, a pair one)
                for (QChar c : r) chars -= c.isHighSurrogate() ? 1 : 0;
                QVERIFY2(chars <= limit, qPrintable(QStringLiteral("the field held %1 characters").arg(chars)));
            }
        }
        if (undos > 0) {
            // undone and done again as anywhere else in the box: the text and
            // the box's own both as they were, never past the limit
            const auto shownBytes = [t] {
                return t->plainEdit()->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1();
            };
            for (int i = 0; i < undos; ++i) {
                QTest::keyClick(t->widget(), Qt::Key_Z, Qt::ControlModifier);
                QVERIFY2(t->Text().size() <= limit, qPrintable(QString::number(t->Text().size())));
                QCOMPARE(shownBytes(), t->Text());
            }
            QCOMPARE(t->Text(), text);
            QTest::keyClick(t->widget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(t->Text(), expected);
            QCOMPARE(shownBytes(), expected);
            QCOMPARE(t->SelStart(), caret);
        }
        // room again for a letter once one is deleted
        if (taken == 0) return;
        QTest::keyClick(t->widget(), Qt::Key_Backspace);
        typeText(t->widget(), QStringLiteral("#"));
        const int last = kept.endsWith("\r\n") ? 2 : 1;
        expected.replace(caret - last, last, "#");
        QCOMPARE(t->Text(), expected);
        QCOMPARE(t->SelStart(), caret - last + 1);
    }

    // Text pasted at the end of a long text in a box that scrolls, by the
    // keys or from the box's menu: the box shows the caret after what was
    // pasted, whether the pupil had scrolled up to read the start or the
    // pasted lines run on past the bottom.
    void pasteAtTheEndOfALongTextShowsTheCaret_data() {
        QTest::addColumn<QString>("how");   // "ctrl+v" or "menu"
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("scrolledUp");   // to the start before the paste
        for (const char* how : {"ctrl+v", "menu"}) {
            QTest::addRow("%s, a word, scrolled up to the start", how) << how << QStringLiteral(" cake") << true;
            QTest::addRow("%s, lines past the bottom", how) << how << QStringLiteral("\nline").repeated(30) << false;
        }
    }
    void pasteAtTheEndOfALongTextShowsTheCaret() {
        QFETCH(QString, how);
        QFETCH(QString, pasted);
        QFETCH(bool, scrolledUp);
        auto* t = new TextBox(form.get(), "Text2", true);
        t->setScrollBars(2);
        t->Move(120, 600, 4000, 3000);
        const QByteArray text = wordsOfLength(3000);
        t->setText(text);
        t->SetFocus();
        QPlainTextEdit* e = t->plainEdit();
        QTest::keyClick(t->widget(), Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QScrollBar* bar = e->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QVERIFY(e->viewport()->rect().contains(e->cursorRect()));
        if (scrolledUp) {
            bar->setValue(0);
            QVERIFY(!e->viewport()->rect().contains(e->cursorRect()));
        }
        QGuiApplication::clipboard()->setText(pasted);
        if (how == "menu") {
            QWidget* view = e->viewport();
            const QPoint at(view->width() / 2, 4);
            QContextMenuEvent open(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
            QApplication::sendEvent(view, &open);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr;
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String("edit-paste")) paste = a;
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
            menu->close();
        } else {
            QTest::keyClick(t->widget(), Qt::Key_V, Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        const QByteArray added = pasted.toLatin1().replace("\n", "\r\n");
        QCOMPARE(t->Text(), text + added);
        QCOMPARE(t->SelStart(), int(text.size() + added.size()));
        QCOMPARE(t->SelLength(), 0);
        const QRect caret = e->cursorRect();
        QVERIFY2(e->viewport()->rect().contains(caret),
                 qPrintable(QStringLiteral("the caret at %1,%2 outside the view of %3 x %4")
                                .arg(caret.x()).arg(caret.y()).arg(e->viewport()->width()).arg(e->viewport()->height())));
    }

    // A word dropped into a one-line box from elsewhere takes the keys
    // there, the caret after it, so the next letter follows the word; a
    // locked box takes no word and leaves the keys where they were.
    void oneLineBoxTakesTheKeysWithADrop_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("open box") << false;
        QTest::newRow("locked box") << true;
    }
    void oneLineBoxTakesTheKeysWithADrop() {
        QFETCH(bool, locked);
        auto* target = new TextBox(form.get(), "Text2");
        target->Move(120, 720, 3000, 400);
        target->setText("big ");
        target->setLocked(locked);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        box->setText("first");
        box->SetFocus();
        QTest::keyClick(box->widget(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), box->widget());
        QMimeData data;
        data.setText(QStringLiteral("house"));
        QLineEdit* line = target->lineEdit();
        const QPointF end(line->width() - 4, line->height() / 2.0);
        // (the toolkit delivers a drop to the widget the drag entered)
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(line, &enter);
        QDropEvent drop(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(line, &drop);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
        if (locked) {
            QCOMPARE(QApplication::focusWidget(), box->widget());
            QCOMPARE(target->Text(), QByteArray("big "));
            QCOMPARE(box->Text(), QByteArray("firsts"));
            QCOMPARE(box->SelStart(), 6);
        } else {
            QCOMPARE(QApplication::focusWidget(), target->widget());
            QCOMPARE(target->Text(), QByteArray("big houses"));
            QCOMPARE(target->SelStart(), 10);
            QCOMPARE(target->SelLength(), 0);
            QCOMPARE(box->Text(), QByteArray("first"));
        }
    }

    // A word dropped onto a one-line box (here from another program) puts
    // in what fits of it: all of it is a move, part of it a copy, so that
    // where it came from keeps the word whole; a box with no room for any
    // of it, or locked, refuses it (the drag shows no drop there) and
    // nothing changes, neither its text nor its caret and choice (which a
    // drag passing over it moves), nor the keys, which stay in the box that
    // had them. A drag that passes
    // over the box and leaves puts nothing in and leaves its caret and
    // choice as they were.
    void oneLineBoxTakesWhatFitsOfADrop_data() {
        QTest::addColumn<int>("room");      // under its MaxLength
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("letGo");    // over the box; else the drag leaves it
        QTest::newRow("full box") << 0 << false << true;
        QTest::newRow("room for part") << 3 << false << true;
        QTest::newRow("room for all") << 8 << false << true;
        QTest::newRow("room for all, just") << 5 << false << true;
        QTest::newRow("locked box") << 8 << true << true;
        QTest::newRow("passed over, full box") << 0 << false << false;
        QTest::newRow("passed over, room for all") << 8 << false << false;
    }
    void oneLineBoxTakesWhatFitsOfADrop() {
        QFETCH(int, room);
        QFETCH(bool, locked);
        QFETCH(bool, letGo);
        constexpr int most = 20;
        const QByteArray word = "house";
        auto* target = new TextBox(form.get(), "Text2");
        target->Move(120, 720, 3000, 400);
        target->setMaxLength(most);
        const QByteArray given = QByteArray("a big old red barn and a field").left(most - room);
        target->setText(given);
        target->setLocked(locked);
        int changes = 0;
        target->Change = [&] { ++changes; };
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        box->setText("first");
        box->SetFocus();
        QTest::keyClick(box->widget(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), box->widget());
        // (a part chosen in the box, from right to left, once the window is
        // active: its activation takes the choice out of boxes without the keys)
        QCoreApplication::processEvents();
        QLineEdit* line = target->lineEdit();
        line->setSelection(7, -3);
        QCOMPARE(target->SelStart(), 4);
        QCOMPARE(target->SelLength(), 3);

        QMimeData data;
        data.setText(QString::fromLatin1(word));
        const QPointF end(line->width() - 4, line->height() / 2.0);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(end.toPoint(), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(line, &enter);
        QDragMoveEvent move(end.toPoint(), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(line, &move);
        Qt::DropAction done = Qt::IgnoreAction;   // what the drop tells where the word came from
        if (letGo) {
            QDropEvent drop(end, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
            QCOMPARE(drop.proposedAction(), Qt::MoveAction);
            QApplication::sendEvent(line, &drop);
            if (drop.isAccepted()) done = drop.dropAction();
        } else {
            QDragLeaveEvent leave;
            QApplication::sendEvent(line, &leave);
        }
        QCoreApplication::processEvents();

        // what the drag shows over the box (no drop where nothing fits), and
        // what the drop tells where the word came from
        const auto actionFor = [&](int fits) {
            return fits == 0 ? Qt::IgnoreAction : fits < word.size() ? Qt::CopyAction : Qt::MoveAction;
        };
        const int fits = locked ? 0 : std::min(room, int(word.size()));
        QCOMPARE(int(move.isAccepted() ? move.dropAction() : Qt::IgnoreAction), int(actionFor(fits)));
        const int taken = letGo ? fits : 0;
        QCOMPARE(int(done), int(actionFor(taken)));
        QCOMPARE(target->Text(), given + word.left(taken));
        QCOMPARE(changes, taken > 0 ? 1 : 0);
        // the other box as it was
        QCOMPARE(box->Text(), QByteArray("first"));
        QCOMPARE(box->SelStart(), 5);
        QCOMPARE(box->SelLength(), 0);
        if (taken > 0) {
            QCOMPARE(QApplication::focusWidget(), target->widget());
            QCOMPARE(target->SelStart(), int(given.size()) + taken);
            QCOMPARE(target->SelLength(), 0);
        } else {
            QCOMPARE(QApplication::focusWidget(), box->widget());
            QCOMPARE(target->SelStart(), 4);
            QCOMPARE(target->SelLength(), 3);
            QCOMPARE(line->cursorPosition(), 4);
        }
        // the keys go where the focus is
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
        if (taken > 0) QCOMPARE(target->Text(), (given + word.left(taken) + 's').left(most));
        else QCOMPARE(box->Text(), QByteArray("firsts"));
    }

    // A word dragged by the mouse from a multi-line list box onto a one-line
    // box, as the pupil drags it: the list loses the word only when the box
    // took all of it; the box that took any of it has the keys, and one that
    // took nothing leaves them in the list, where the word stays chosen.
    void wordDraggedOntoAOneLineBox_data() {
        QTest::addColumn<int>("room");
        QTest::newRow("full box") << 0;
        QTest::newRow("room for part") << 2;
        QTest::newRow("room for all") << 10;
    }
    void wordDraggedOntoAOneLineBox() {
        QFETCH(int, room);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            // (the offscreen platform ends a drag as soon as it begins)
            if (!qltest::x11DesktopAvailable()) QSKIP("no X server to run the row on (xvfb-run)");
            QByteArray out;
            QVERIFY2(qltest::rowPassesOn("xcb", this, "wordDraggedOntoAOneLineBox", &out), out.right(3000).constData());
            return;
        }
        constexpr int most = 16;
        const QByteArray list = "stone   fell   down   ";
        const QByteArray word = "stone";
        auto* from = new TextBox(form.get(), "Text2", true);
        from->Move(120, 1200, 4000, 1500);
        from->setText(list);
        box->setMaxLength(most);
        const QByteArray given = QByteArray("the old grey hill").left(most - room);
        box->setText(given);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QPlainTextEdit* edit = from->plainEdit();
        from->SetFocus();
        from->setSelStart(0);
        from->setSelLength(int(word.size()));
        QCOMPARE(QApplication::focusWidget(), edit);
        QTextCursor inWord(edit->document());
        inWord.setPosition(int(word.size()) / 2);
        const QPoint press = edit->cursorRect(inWord).center() + QPoint(1, 0);
        QLineEdit* line = box->lineEdit();
        QWidget* window = form->window();
        const QPoint drop = line->mapTo(window, QPoint(line->width() - 4, line->height() / 2));
        QVERIFY(qltest::DragByMouse(edit->viewport(), press, window, drop));
        QCoreApplication::processEvents();

        const int taken = std::min(room, int(word.size()));
        QCOMPARE(box->Text(), given + word.left(taken));
        QCOMPARE(from->Text(), taken == word.size() ? list.mid(word.size()) : list);
        if (taken > 0) {
            QCOMPARE(QApplication::focusWidget(), box->widget());
            QCOMPARE(box->SelStart(), int(given.size()) + taken);
        } else {
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(from->SelStart(), 0);
            QCOMPARE(from->SelLength(), int(word.size()));
            QCOMPARE(box->SelLength(), 0);
        }
    }

    // Undo and redo as in any editor: an undo with nothing left to undo
    // changes nothing, so that redo still brings the text back; after an
    // undo or a redo the caret stands where the step stood, and the next
    // letter goes there. A text the box shows anew (a character the code
    // page cannot keep shown as '?', an overlong word broken again where it
    // now breaks) keeps the steps before it, puts in again only the words
    // that changed, and is undone and redone as the same step with '?' in
    // the code page is (its twin, run beside it). Steps: "type:" or
    // "paste:" a text, "undo" (ctrl+z), "redo" (ctrl+shift+z) or "redo-y"
    // (ctrl+y); the text and caret after each.
    void undoAndRedo_data() {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<int>("place");    // of the caret before the first step; -1 the end
        QTest::addColumn<int>("chosen");   // letters chosen from place on; negative: chosen leftwards
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<QByteArray>>("texts");
        QTest::addColumn<QList<int>>("carets");
        const QByteArray typed = "one two three";
        const QByteArray four = "one two three four";
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        using Texts = QList<QByteArray>;
        using Carets = QList<int>;
        for (const bool multi : {true, false}) {
            const char* kind = multi ? "" : "one line: ";
            QTest::addRow("%sundone once, redone", kind) << multi << QByteArray() << -1 << 0
                << QStringList{"type:one two three", "undo", "redo"} << Texts{typed, "", typed} << Carets{13, 0, 13};
            QTest::addRow("%sundone twice, redone", kind) << multi << QByteArray() << -1 << 0
                << QStringList{"type:one two three", "undo", "undo", "redo"} << Texts{typed, "", "", typed}
                << Carets{13, 0, 0, 13};
            QTest::addRow("%sundone twice, redone by ctrl+y", kind) << multi << QByteArray() << -1 << 0
                << QStringList{"type:one two three", "undo", "undo", "redo-y"} << Texts{typed, "", "", typed}
                << Carets{13, 0, 0, 13};
            QTest::addRow("%sundone three times, redone twice", kind) << multi << QByteArray() << -1 << 0
                << QStringList{"type:one two three", "undo", "undo", "undo", "redo", "redo"}
                << Texts{typed, "", "", "", typed, typed} << Carets{13, 0, 0, 0, 13, 13};
            // (one step at a time, whichever key the desktop redoes with)
            QTest::addRow("%stwo steps, undone, redone once by ctrl+y", kind) << multi << QByteArray() << -1 << 0
                << QStringList{"type:one", "paste: two", "undo", "undo", "undo", "redo-y"}
                << Texts{"one", "one two", "one", "", "", "one"} << Carets{3, 7, 3, 0, 0, 3};
            // the caret stays in the text: the next letter follows the word
            QTest::addRow("%stwo steps, undone, redone once, typed on", kind) << multi << QByteArray() << -1 << 0
                << QStringList{"type:one", "paste: two", "undo", "undo", "undo", "redo", "type:x"}
                << Texts{"one", "one two", "one", "", "", "one", "onex"} << Carets{3, 7, 3, 0, 0, 3, 4};
            QTest::addRow("%sa character the code page cannot keep, pasted and undone", kind) << multi << QByteArray()
                << -1 << 0 << QStringList{"type:one two", "paste: " + face + " x", "undo", "undo", "undo", "redo", "redo"}
                << Texts{"one two", "one two ? x", "one two", "", "", "one two", "one two ? x"}
                << Carets{7, 11, 7, 0, 0, 7, 11};
            // the next letter after the undo or redo goes where the caret stands
            QTest::addRow("%sa character the code page cannot keep, pasted onto a word, undone, typed on", kind)
                << multi << QByteArray() << -1 << 0 << QStringList{"type:one two", "paste:" + face + " x", "undo", "type:z"}
                << Texts{"one two", "one two? x", "one two", "one twoz"} << Carets{7, 10, 7, 8};
            QTest::addRow("%sa character the code page cannot keep, pasted onto a word, redone, typed on", kind)
                << multi << QByteArray() << -1 << 0
                << QStringList{"type:one two", "paste:" + face + " x", "undo", "redo-y", "type:z"}
                << Texts{"one two", "one two? x", "one two", "one two? x", "one two? xz"} << Carets{7, 10, 7, 10, 11};
            QTest::addRow("%sa word, then a character the code page cannot keep", kind) << multi << QByteArray() << -1 << 0
                << QStringList{"type:big", "paste: " + face, "undo", "undo", "undo", "redo", "redo-y"}
                << Texts{"big", "big ?", "big", "", "", "big", "big ?"} << Carets{3, 5, 3, 0, 0, 3, 5};
            QTest::addRow("%sa character the code page cannot keep, typed in the middle and undone", kind) << multi
                << QByteArray("one two") << 3 << 0 << QStringList{"type:" + face, "undo", "redo", "type:z"}
                << Texts{"one? two", "one two", "one? two", "one?z two"} << Carets{4, 3, 4, 5};
            // pasted over a chosen word, chosen either way; and the same with
            // letters of the code page
            for (const int chosen : {3, -3}) {
                const char* way = chosen > 0 ? "" : ", chosen leftwards";
                QTest::addRow("%sa character the code page cannot keep, pasted over a word%s", kind, way)
                    << multi << four << 4 << chosen << QStringList{"paste:" + face + face, "undo", "redo", "type:Z"}
                    << Texts{"one ?? three four", four, "one ?? three four", "one ??Z three four"}
                    << Carets{6, multi ? 7 : 4, 6, 7};
                QTest::addRow("%sletters pasted over a word%s", kind, way)
                    << multi << four << 4 << chosen << QStringList{"paste:xy", "undo", "redo", "type:Z"}
                    << Texts{"one xy three four", four, "one xy three four", "one xyZ three four"}
                    << Carets{6, multi ? 7 : 4, 6, 7};
                QTest::addRow("%sa character the code page cannot keep, pasted over a word's start%s", kind, way)
                    << multi << four << 4 << (chosen > 0 ? 2 : -2) << QStringList{"paste:" + face, "undo", "redo", "type:Z"}
                    << Texts{"one ?o three four", four, "one ?o three four", "one ?Zo three four"}
                    << Carets{5, multi ? 6 : 4, 5, 6};
            }
        }
        QTest::newRow("given text, undone twice, redone") << true << QByteArray("a given line\r\nand another ") << -1
            << 0 << QStringList{"type:one two three", "undo", "undo", "redo-y"}
            << Texts{"a given line\r\nand another " + typed, "a given line\r\nand another ",
                     "a given line\r\nand another ", "a given line\r\nand another " + typed}
            << Carets{39, 26, 26, 39};
        // typed or pasted into an overlong word, whose breaks then stand elsewhere
        const QByteArray word = variedWord(1500);
        const QByteArray text = ShortWords + " " + word + " " + ShortWords;
        const int inWord = int(ShortWords.size()) + 4;
        QByteArray changed = text;
        changed.insert(inWord, "x");
        QByteArray pasted = text;
        pasted.insert(inWord, "ab");
        QTest::newRow("typed into an overlong word, undone and redone") << true << text << inWord << 0
            << QStringList{"type:x", "undo", "undo", "redo"} << Texts{changed, text, text, changed}
            << Carets{inWord + 1, inWord, inWord, inWord + 1};
        QTest::newRow("pasted into an overlong word, undone and redone") << true << text << inWord << 0
            << QStringList{"paste:ab", "undo", "redo", "type:x"}
            << Texts{pasted, text, pasted, QByteArray(pasted).insert(inWord + 2, "x")}
            << Carets{inWord + 2, inWord, inWord + 2, inWord + 3};
    }

    void undoAndRedo() {
        QFETCH(bool, multiLine);
        QFETCH(QByteArray, given);
        QFETCH(int, place);
        QFETCH(int, chosen);
        QFETCH(QStringList, steps);
        QFETCH(QList<QByteArray>, texts);
        QFETCH(QList<int>, carets);
        QCOMPARE(texts.size(), steps.size());
        QCOMPARE(carets.size(), steps.size());
        if (steps.contains(QStringLiteral("redo-y")) && QGuiApplication::platformName() != QLatin1String("xcb")) {
            // Offscreen (as on Windows) the editor redoes on Ctrl+Y by
            // itself: the row runs where only the box does, on an X11
            // desktop.
            if (!qltest::x11DesktopAvailable()) QSKIP("no X server to run the row on (xvfb-run)");
            QByteArray out;
            QVERIFY2(qltest::rowPassesOn("xcb", this, "undoAndRedo", &out), out.right(3000).constData());
            return;
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
        const QList<EditState> seen = runEditSteps(multiLine, given, place, chosen, steps, true);
        QCOMPARE(seen.size(), steps.size());
        for (int i = 0; i < steps.size(); ++i) {
            const QString at = QStringLiteral("after step %1 (%2)").arg(i + 1).arg(steps[i]);
            QVERIFY2(seen[i].text == texts[i], qPrintable(at + ": " + QString::fromLatin1(seen[i].text.left(80))));
            QVERIFY2(seen[i].shown == seen[i].text, qPrintable(at + ": the box shows something else"));
            QVERIFY2(seen[i].selStart == carets[i],
                     qPrintable(at + QStringLiteral(": the caret at %1, not %2").arg(seen[i].selStart).arg(carets[i])));
            // what is typed or pasted leaves nothing chosen; in a multi-line
            // box an undo and a redo neither
            if (!steps[i].startsWith("undo") || multiLine || chosen == 0) QCOMPARE(seen[i].selLength, 0);
            QVERIFY2(seen[i].outsideTheWords.isEmpty(), qPrintable(at + ": put in anew: " + seen[i].outsideTheWords));
        }
        // The same steps with '?' in the code page: the box shows, chooses
        // and undoes just the same.
        QStringList twinSteps = steps;
        bool shownAnew = false;
        for (QString& s : twinSteps) {
            const QString was = s;
            s.replace(QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("?"));
            shownAnew = shownAnew || s != was;
        }
        if (!shownAnew) return;
        const QList<EditState> twin = runEditSteps(multiLine, given, place, chosen, twinSteps, false);
        for (int i = 0; i < steps.size(); ++i) {
            const QString at = QStringLiteral("after step %1 (%2)").arg(i + 1).arg(steps[i]);
            QVERIFY2(seen[i].text == twin[i].text, qPrintable(at + ": " + QString::fromLatin1(twin[i].text)));
            QVERIFY2(seen[i].selStart == twin[i].selStart && seen[i].selLength == twin[i].selLength,
                     qPrintable(at + QStringLiteral(": chosen %1+%2, the same in the code page %3+%4")
                                         .arg(seen[i].selStart).arg(seen[i].selLength)
                                         .arg(twin[i].selStart).arg(twin[i].selLength)));
        }
    }

    // What is copied is the text (line ends as the desktop has them): no
    // format on the clipboard holds the box's breaks.
    void copyingGivesTheText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("start");    // -1: the whole text, by ctrl+a
        QTest::addColumn<int>("length");
        const QByteArray text = ShortWords + "\r\n" + OverlongWord + " " + ShortWords;
        QTest::newRow("all") << text << -1 << 0;
        QTest::newRow("inside the word") << text << 40 << 100;
        QTest::newRow("across its end") << text << 1500 << 40;
        QTest::newRow("no long word") << ShortWords + "\r\n" + ShortWords << -1 << 0;
    }
    void copyingGivesTheText() {
        QFETCH(QByteArray, text);
        QFETCH(int, start);
        QFETCH(int, length);
        TextBox* t = overlongBox(text);
        if (start < 0) {
            QTest::keyClick(t->widget(), Qt::Key_A, Qt::ControlModifier);
        } else {
            t->setSelStart(start);
            t->setSelLength(length);
        }
        const QByteArray chosen = start < 0 ? text : text.mid(start, length);
        QCOMPARE(t->SelText(), chosen);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(t->widget(), Qt::Key_C, Qt::ControlModifier);
        const QString expected = QString::fromLatin1(chosen).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        QVERIFY(m);
        for (const QString& format : m->formats())
            QVERIFY2(!m->data(format).contains("\xE2\x80\x8B"), qPrintable(format));
    }

    // A line holding the drawn breaks is as tall as one without (a font
    // without a glyph for them must not lend them a taller one's line).
    void breaksMakeNoLineTaller_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("typed into") << false;
        QTest::newRow("locked") << true;
    }
    void breaksMakeNoLineTaller() {
        QFETCH(bool, locked);
        TextBox* t = overlongBox(ShortWords + "\r\n" + OverlongWord + "\r\n" + ShortWords, locked);
        QTextDocument* doc = t->plainEdit()->document();
        QList<qreal> heights;
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
            (void)doc->documentLayout()->blockBoundingRect(b);
            for (int i = 0; i < b.layout()->lineCount(); ++i) heights << b.layout()->lineAt(i).height();
        }
        QVERIFY2(heights.size() > 4, qPrintable(QString::number(heights.size())));
        for (int i = 0; i < heights.size(); ++i)
            QVERIFY2(heights[i] == heights.first(),
                     qPrintable(QStringLiteral("line %1 is %2 px, the first %3 px").arg(i).arg(heights[i]).arg(heights.first())));
    }

    // A press on a word after an overlong one places the caret in that word.
    void clickAfterAnOverlongWordLandsOnIt() {
        const QByteArray text = "- " + OverlongWord + " " + ShortWords;
        TextBox* t = overlongBox(text);
        QPlainTextEdit* e = t->plainEdit();
        // where the box draws the third letter of "grandmother"
        QTextCursor at(e->document());
        at.setPosition(int(e->toPlainText().indexOf(QStringLiteral("grandmother"))) + 2);
        const QPoint inView = e->cursorRect(at).center();
        const int place = int(text.indexOf("grandmother")) + 2;
        const QPoint inBox = e->viewport()->mapTo(e, inView);
        QCOMPARE(t->CaretAt(inBox.x() * 15.0, inBox.y() * 15.0), place);
        QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, inView);
        QCOMPARE(t->SelStart(), place);
        QCOMPARE(t->SelLength(), 0);
    }

    // A multi-line box shows whole lines: no line is cut at the bottom.
    void multiLineBoxShowsWholeLines_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("fontSize");
        QTest::newRow("front description") << 570.0 << 8.25;
        QTest::newRow("sound front description") << 495.0 << 8.25;
        QTest::newRow("taller") << 1000.0 << 10.0;
        QTest::newRow("large type") << 800.0 << 14.0;
    }
    void multiLineBoxShowsWholeLines() {
        QFETCH(double, height);
        QFETCH(double, fontSize);
        auto* t = new TextBox(form.get(), "Text2");
        t->setMultiLine(true);
        t->setScrollBars(2);
        t->setBorderStyle(0);
        t->setFontSize(fontSize);
        t->Move(240, 1200, 4095, height);
        t->setText(QByteArray("A description of this kind of file that runs over several lines of the box, "
                              "so that more of it is hidden than shown and the box must scroll to show the rest."));
        QCoreApplication::processEvents();
        QPlainTextEdit* e = t->plainEdit();
        QVERIFY(e);
        const QTextBlock b = e->document()->firstBlock();
        QVERIFY(b.layout() && b.layout()->lineCount() > 2);
        const double line = b.layout()->lineAt(0).height();
        // below the top margin, whole lines and nothing of the next one
        const double shown = e->viewport()->height() - e->document()->documentMargin();
        const double whole = std::floor((shown + 0.5) / line) * line;
        QVERIFY2(whole >= line, "at least one line shows");
        QVERIFY2(shown - whole < 1.01, qPrintable(QStringLiteral("%1 px shown for lines of %2 px").arg(shown).arg(line)));
    }

    // Laid out again at a larger scale (hidden, a new size and font, shown
    // again, as a switch to full screen does) and given a new text (as a
    // Check does), the box still shows whole lines at the pitch it puts them at.
    void multiLineBoxShowsWholeLinesAtEveryScale_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("gap text") << 2295.0 << 14.25 << false;
        QTest::newRow("bold running text") << 2895.0 << 18.0 << true;
        QTest::newRow("front description") << 570.0 << 8.25 << false;
    }
    void multiLineBoxShowsWholeLinesAtEveryScale() {
        QFETCH(double, height);
        QFETCH(double, fontSize);
        QFETCH(bool, bold);
        auto* t = new TextBox(form.get(), "Text2");
        t->setMultiLine(true);
        t->setScrollBars(2);
        t->setBorderStyle(0);
        t->setFontBold(bold);
        t->setFontSize(fontSize);
        t->Move(240, 1200, 8000, height);
        // paragraphs enough to run well below the box
        const QByteArray paragraph("A running text with a gap here [ 1 ] and another there [ 2 ], long enough "
                                   "to fill more lines of the box than it can show at once.\r\n");
        const QByteArray text = paragraph.repeated(8) + "And that is the end [ 3 ].";
        t->setText(text);
        QCoreApplication::processEvents();
        QPlainTextEdit* e = t->plainEdit();
        QVERIFY(e);
        // what is wrong with the room shown, or nothing
        const auto fault = [&](double scale, const char* when) -> QString {
            QCoreApplication::processEvents();
            const QTextLayout* l = e->document()->firstBlock().layout();
            if (!l || l->lineCount() < 2) return QStringLiteral("the first paragraph is not laid out on lines");
            const double pitch = l->lineAt(1).y() - l->lineAt(0).y();
            const double shown = e->viewport()->height() - e->document()->documentMargin();
            const double whole = std::floor(shown / pitch) * pitch;
            if (whole >= pitch && shown - whole < 1.01) return {};
            return QStringLiteral("%1 at scale %2: %3 px shown for lines %4 px apart")
                .arg(QLatin1String(when)).arg(scale).arg(shown).arg(pitch);
        };
        for (int step = 100; step <= 200; ++step) {
            const double s = step / 100.0;
            for (int pass = 0; pass < 2; ++pass) {   // as a new layout places it
                t->setVisible(false);
                t->Move(240 * s, 1200 * s, 8000 * s, height * s);
                t->setFontSize(fontSize * s);
                t->setVisible(true);
            }
            QString f = fault(s, "laid out");
            QVERIFY2(f.isEmpty(), qPrintable(f));
            t->setText(text + " [ checked ]");
            f = fault(s, "new text");
            QVERIFY2(f.isEmpty(), qPrintable(f));
            t->setText(text);
        }
    }

    // The room below the last whole line is the box's own back colour, not
    // the colour of the form behind it; so is every row of the box.
    void roomBelowTheLastLineTakesTheBackColour_data() { multiLineBoxShowsWholeLines_data(); }
    void roomBelowTheLastLineTakesTheBackColour() {
        QFETCH(double, height);
        QFETCH(double, fontSize);
        Form f("frmStrip");
        const QColor behind(220, 20, 60), back(255, 255, 0);
        f.setBackColor(behind);
        f.Move(0, 0, 6000, 3000);
        auto* t = new TextBox(&f, "Text1");
        t->setMultiLine(true);
        t->setScrollBars(2);
        t->setBorderStyle(0);
        t->setFontSize(fontSize);
        t->setBackColor(back);
        t->Move(240, 240, 4095, height);
        t->setText(QByteArray("Some text that runs over several lines of the box, so that the box is full and "
                              "its last line is followed by the room that is too low for another line."));
        f.Show();
        QCoreApplication::processEvents();
        QPlainTextEdit* e = t->plainEdit();
        QVERIFY(e);
        QVERIFY2(e->viewport()->geometry().bottom() < e->height() - 1, "the box has room below its last whole line");
        const QImage img = f.clientWidget()->grab().toImage();
        // the text column, left of the scroll bar, from the top of the box to its bottom
        const QRect box = t->widget()->geometry();
        const int x = box.left() + 1;   // inside the left margin: no glyph there
        for (int y = box.top(); y <= box.bottom(); ++y)
            QVERIFY2(img.pixelColor(x, y) == back,
                     qPrintable(QStringLiteral("row %1 of %2 shows %3").arg(y - box.top()).arg(box.height())
                                    .arg(img.pixelColor(x, y).name())));
        f.Unload();
    }
};
QL_REGISTER_TEST(TextBoxTest)
#include "TextBoxTest.moc"
