#include "common/TestRegistry.h"
#include "platform/CheckBox.h"
#include "platform/CodePage.h"
#include "platform/ComboBox.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/OptionButton.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

// A text longer than any control can show: each control converts, lays out
// and measures no more than its first codepage::MostShownChars characters,
// and still gives back the whole text, so that a rule comparing it with the
// file's text finds it equal.
namespace {

enum class Shown { WrappedLabel, OneLineLabel, Button, Option, Check, OneLineBox, MultiLineBox, ListItem, ComboItem, ToolTip };

// Two and a half times what shows: one word, words, or lines.
QByteArray longText(const QByteArray& style) {
    const qsizetype size = codepage::MostShownChars * 5 / 2;
    if (style == "one word") return QByteArray(size, 'w');
    const QByteArray unit = style == "lines" ? QByteArray("line\r\n") : QByteArray("word ");
    QByteArray t;
    while (t.size() < size) t += unit;
    return t;
}

struct Seen {
    QString shown;      // what reached the toolkit to be laid out
    QByteArray kept;    // what the control gives back
};

Seen showIn(Form& form, Shown kind, const QByteArray& text) {
    switch (kind) {
    case Shown::WrappedLabel:
    case Shown::OneLineLabel: {
        auto* l = new Label(&form, "Label1");
        l->Move(0, 0, 3000, 400);
        l->setWordWrap(kind == Shown::WrappedLabel);
        l->setAutoSize(true);
        l->setCaption(text);
        return {l->drawnLines().join(QString()), l->Caption()};
    }
    case Shown::Button: {
        auto* b = new CommandButton(&form, "Command1");
        b->setCaption(text);
        return {static_cast<QAbstractButton*>(b->widget())->text(), b->Caption()};
    }
    case Shown::Option:
    case Shown::Check: {
        ToggleControl* t = kind == Shown::Option ? static_cast<ToggleControl*>(new OptionButton(&form, "Option1"))
                                                 : new CheckBox(&form, "Check1");
        t->setCaption(text);
        return {static_cast<QAbstractButton*>(t->widget())->text(), t->Caption()};
    }
    case Shown::OneLineBox:
    case Shown::MultiLineBox: {
        auto* b = new TextBox(&form, "Text1");
        b->setMultiLine(kind == Shown::MultiLineBox);
        b->setText(text);
        return {b->lineEdit() ? b->lineEdit()->text() : b->plainEdit()->toPlainText(), b->Text()};
    }
    case Shown::ListItem: {
        auto* l = new ListBox(&form, "List1");
        l->AddItem("first");
        l->AddItem(text);
        return {l->listWidget()->item(1)->text(), l->List(1)};
    }
    case Shown::ComboItem: {
        auto* c = new ComboBox(&form, "Combo1");
        c->setStyle(2);
        c->AddItem("first");
        c->AddItem(text);
        c->setListIndex(1);
        return {c->comboWidget()->itemText(1), c->Text()};
    }
    case Shown::ToolTip: {
        auto* l = new Label(&form, "Label1");
        l->setToolTipText(text);
        return {l->widget()->toolTip(), l->ToolTipText()};
    }
    }
    return {};
}

QString withoutBreaks(QString s) {
    s.remove(u'\u200B');
    s.remove(u'\r');
    s.remove(u'\n');
    s.remove(u' ');
    return s;
}

} // namespace

class ShownTextTest : public QObject {
    Q_OBJECT
private slots:
    void controlsShowBoundedTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        const std::pair<Shown, const char*> kinds[] = {
            {Shown::WrappedLabel, "word-wrapped label"}, {Shown::OneLineLabel, "one-line label"},
            {Shown::Button, "button"},                   {Shown::Option, "option button"},
            {Shown::Check, "check box"},                 {Shown::OneLineBox, "one-line text box"},
            {Shown::MultiLineBox, "multi-line text box"}, {Shown::ListItem, "list box item"},
            {Shown::ComboItem, "combo box item"},        {Shown::ToolTip, "tool tip"},
        };
        for (const auto& [kind, name] : kinds)
            for (const char* style : {"one word", "words", "lines"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(style))))
                    << int(kind) << longText(style);
    }
    void controlsShowBoundedTexts() {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        Form form("frmShownText");
        const Seen seen = showIn(form, Shown(kind), text);
        QCOMPARE(seen.kept, text);
        // (a wrapped box shows an overlong word with zero-width breaks)
        const qsizetype shownSize = QString(seen.shown).remove(QChar(u'\u200B')).size();
        QVERIFY2(shownSize <= codepage::MostShownChars, qPrintable(QString::number(shownSize)));
        // It is the text's beginning, and no less of it than what shows of a
        // text of exactly that length (a one-line field keeps its own limit).
        const QString whole = withoutBreaks(codepage::toUnicode(text, 0));
        const QString shown = withoutBreaks(seen.shown);
        QVERIFY(whole.startsWith(shown));
        Form same("frmShownText");
        const Seen cut = showIn(same, Shown(kind), codepage::shownPart(text));
        QCOMPARE(seen.shown, cut.shown);
    }

    // What a measuring surface gives for a long text is what it gives for
    // the part that shows.
    void measuringSeesWhatShows_data() {
        QTest::addColumn<QByteArray>("text");
        for (const char* style : {"one word", "words", "lines"}) QTest::newRow(style) << longText(style);
    }
    void measuringSeesWhatShows() {
        QFETCH(QByteArray, text);
        Form form("frmShownText");
        auto* pb = new PictureBox(&form, "Picture1");
        for (double size : {1.0, 9.75}) {
            form.setFontSize(size);
            pb->setFontSize(size);
            const QByteArray cut = codepage::shownPart(text);
            QCOMPARE(form.TextWidth(text), form.TextWidth(cut));
            QCOMPARE(form.TextHeight(text), form.TextHeight(cut));
            QCOMPARE(pb->TextWidth(text), pb->TextWidth(cut));
            QCOMPARE(pb->TextHeight(text), pb->TextHeight(cut));
        }
    }

    // The cut keeps a CR LF whole and shares a text that shows whole.
    void shownPartBounds() {
        QByteArray t(codepage::MostShownChars + 10, 'a');
        QCOMPARE(codepage::shownPart(t).size(), codepage::MostShownChars);
        t[codepage::MostShownChars - 1] = '\r';
        t[codepage::MostShownChars] = '\n';
        QCOMPARE(codepage::shownPart(t), t.left(codepage::MostShownChars - 1));
        const QByteArray whole(codepage::MostShownChars, 'b');
        QCOMPARE(codepage::shownPart(whole).constData(), whole.constData());
    }

    // A text cut at its reach shows as the whole does, a CR LF across the
    // cut included; a text no longer is shared, not copied.
    void shownReachShowsAsTheWhole_data() {
        QTest::addColumn<QByteArray>("text");
        const qsizetype n = codepage::MostShownChars;
        QByteArray crlf(n + 10, 'a');
        crlf[n - 1] = '\r';
        crlf[n] = '\n';
        QByteArray crAlone = crlf;
        crAlone[n] = 'b';
        QTest::newRow("long") << QByteArray(n + 10, 'a');
        QTest::newRow("CR LF across the cut") << crlf;
        QTest::newRow("CR at the cut, no LF") << crAlone;
        QTest::newRow("one past the cut") << QByteArray(n + 1, 'a');
    }
    void shownReachShowsAsTheWhole() {
        QFETCH(QByteArray, text);
        const QByteArray reach = codepage::shownReach(text);
        QCOMPARE(reach.size(), std::min(text.size(), codepage::ShownReachChars));
        QCOMPARE(codepage::shownPart(reach), codepage::shownPart(text));
        // (what a caption around it shows)
        QCOMPARE(codepage::shownPart(" " + reach + " "), codepage::shownPart(" " + text + " "));
        const QByteArray whole = reach.left(codepage::ShownReachChars);
        QCOMPARE(codepage::shownReach(whole).constData(), whole.constData());
    }

    // A word too long for any line breaks anywhere (shown with a zero-width
    // break after every 8 letters, so that the layout takes one pass); the other
    // words of the same text still break only at blanks, and what the box
    // gives back is its text.
    void wrappedBoxBreaksOnlyAnOverlongWordAnywhere_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("overlong");
        const QByteArray word(1500, 'w');
        const QByteArray words = "a small cake for my grandmother and her grandchildren";
        QTest::newRow("after the long word") << "- " + word + " " + words << true;
        QTest::newRow("before the long word") << words + " " + word << true;
        QTest::newRow("between lines") << words + "\r\n" + word + "\r\n" + words << true;
        QTest::newRow("a word of 1,024 letters") << words + " " + QByteArray(1024, 'w') + " " + words << false;
        QTest::newRow("no long word") << words << false;
    }
    void wrappedBoxBreaksOnlyAnOverlongWordAnywhere() {
        QFETCH(QByteArray, text);
        QFETCH(bool, overlong);
        Form form("frmShownText");
        auto* box = new TextBox(&form, "Text1");
        box->setMultiLine(true);
        box->Move(0, 0, 1500, 6000);
        form.Show();
        box->setText(text);
        QCOMPARE(box->Text(), text);
        QCOMPARE(box->plainEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextDocument* doc = box->plainEdit()->document();
        int lines = 0, brokenWords = 0, zeroWidth = 0;
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
            (void)doc->documentLayout()->blockBoundingRect(b);
            const QString t = b.text();
            zeroWidth += int(t.count(QChar(u'\u200B')));
            for (int i = 0; i < b.layout()->lineCount(); ++i) {
                ++lines;
                // A line that begins inside a word of the short ones.
                const int start = b.layout()->lineAt(i).textStart();
                if (start == 0 || t[start - 1] == u' ' || t[start - 1] == u'\u200B') continue;
                int from = start, to = start;
                while (from > 0 && t[from - 1] != u' ') --from;
                while (to < t.size() && t[to] != u' ') ++to;
                if (to - from < 100) ++brokenWords;
            }
        }
        QVERIFY2(lines > 3, qPrintable(QString::number(lines)));
        QCOMPARE(brokenWords, 0);
        QCOMPARE(zeroWidth, overlong ? 1499 / 8 : 0);
        // Places in the text and in the box agree across the long word.
        const int last = int(text.lastIndexOf('g'));
        box->setSelStart(last);
        box->setSelLength(1);
        QCOMPARE(box->SelStart(), last);
        QCOMPARE(box->SelText(), QByteArray("g"));
    }

    void typingKeepsTheUnshownRest() {
        Form form("frmShownText");
        auto* box = new TextBox(&form, "Text1");
        box->setMultiLine(true);
        const QByteArray text = longText("words");
        box->setText(text);
        QTextCursor c = box->plainEdit()->textCursor();
        c.setPosition(0);
        box->plainEdit()->setTextCursor(c);
        box->plainEdit()->insertPlainText(QStringLiteral("X"));
        QCOMPARE(box->Text(), "X" + text);
        // and again, after the box showed its text anew
        box->plainEdit()->insertPlainText(QStringLiteral("Y"));
        QCOMPARE(box->Text(), "XY" + text);
    }
};
QL_REGISTER_TEST(ShownTextTest)
#include "ShownTextTest.moc"
