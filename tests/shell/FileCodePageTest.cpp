/*
 * Checks that a file's own texts are shown, typed, lower-cased and compared in the code page of
 * its label language, while the interface's texts keep the interface's page. Each test sets the
 * globals LanguageBase, FileLabelBase and FontCharset through an InterfaceAndFile guard that
 * restores them when it leaves scope. It then builds probe forms, marks some controls as interface
 * or file text, and applies the form font before checking charsets or shown strings. The cleanup
 * slot unloads the forms after each test function.
 */
#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "shell/ActivityFrame.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// An activity form with a file's text, a label, a typing box and an
// interface tool tip, as every game has them.
class CodePageActivityProbe : public ActivityForm {
public:
    // Item, Check and Answer stay unmarked, so they should follow the file's page; the tests mark
    // Title and Help as interface text before they apply the font.
    CodePageActivityProbe() : ActivityForm(QStringLiteral("frmCodePageActivityProbe")) {
        Move(0, 0, 6000, 4000);
        Item = new Label(this, QStringLiteral("Item"));
        Item->Move(120, 120, 3000, 400);
        Check = new CommandButton(this, QStringLiteral("Check"));
        Check->Move(120, 700, 1200, 375);
        Answer = new TextBox(this, QStringLiteral("Answer"));
        Answer->Move(120, 1200, 3000, 400);
        Title = new Label(this, QStringLiteral("Title"));
        Title->Move(120, 1800, 3000, 400);
        Help = new Image(this, QStringLiteral("Help"));
        Help->Move(4000, 120, 400, 400);
    }
    // These stay null until the constructor creates the controls; the tests reach each control
    // only through these fields.
    Label* Item = nullptr;
    CommandButton* Check = nullptr;
    TextBox* Answer = nullptr;
    Label* Title = nullptr;
    Image* Help = nullptr;
};

// A form of the interface (start page, own box, print dialog).
class CodePageInterfaceProbe : public Form {
public:
    // On an interface form the default is the reverse: its controls should take the interface page
    // unless ShowAsFileText marks them.
    CodePageInterfaceProbe() : Form(QStringLiteral("frmCodePageInterfaceProbe")) {
        Move(0, 0, 6000, 4000);
        Prompt = new Label(this, QStringLiteral("Prompt"));
        Prompt->Move(120, 120, 3000, 400);
        Header = new TextBox(this, QStringLiteral("Header"));
        Header->Move(120, 700, 3000, 400);
    }
    Label* Prompt = nullptr;
    TextBox* Header = nullptr;
};

// Sends one press and one release per character, with the character as the event text. Only A to
// Z, after upper-casing, get a key code; any other character carries key 0 and relies on the text
// alone. For example, 'ł' upper-cases to 'Ł', which lies outside A to Z, so its key is 0.
void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
        const QChar up = c.toUpper();
        const int key = (up >= u'A' && up <= u'Z') ? up.unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// The initializer list saves the three globals before the body overwrites them, and the destructor
// puts them back, so one data row's settings never leak into the next. FontCharset is derived from
// the language: 20000 gives 238 and any other value gives 0, so 14000 gives 0.
struct InterfaceAndFile {
    InterfaceAndFile(long language, long labels)
        : language_(LanguageBase), labels_(FileLabelBase), charset_(FontCharset) {
        LanguageBase = language;
        FontCharset = language == 20000 ? 238 : 0;
        FileLabelBase = labels;
    }
    ~InterfaceAndFile() {
        LanguageBase = language_;
        FileLabelBase = labels_;
        FontCharset = charset_;
    }
    // These hold the saved values; they are declared in the same order as the initializer list.
    long language_, labels_;
    int charset_;
};

} // namespace

// Which code page a text is shown, typed and compared in: the file's label
// language for the file's texts, the interface language for its own.
class FileCodePageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, and so after each data row, so that the next row starts with
    // no forms loaded.
    void cleanup() { qltest::unloadForms(); }

    // In these rows only label base 600 gives a file charset of 238, whatever the interface; 0,
    // 300, 900 and 1200 give 0 even under the Polish interface.
    void theLabelLanguageDecides_data() {
        QTest::addColumn<long>("language");
        QTest::addColumn<long>("labels");
        QTest::addColumn<int>("fileCharset");
        QTest::newRow("English interface, Polish file") << 10000L << 600L << 238;
        QTest::newRow("Spanish interface, Polish file") << 14000L << 600L << 238;
        QTest::newRow("Polish interface, Polish file") << 20000L << 600L << 238;
        QTest::newRow("Polish interface, English file") << 20000L << 0L << 0;
        QTest::newRow("Polish interface, Welsh file") << 20000L << 300L << 0;
        QTest::newRow("Polish interface, German file") << 20000L << 900L << 0;
        QTest::newRow("Polish interface, Spanish file") << 20000L << 1200L << 0;
        QTest::newRow("German interface, English file") << 12000L << 0L << 0;
    }
    void theLabelLanguageDecides() {
        QFETCH(long, language);
        QFETCH(long, labels);
        QFETCH(int, fileCharset);
        InterfaceAndFile setting(language, labels);
        // Across the rows, the expected value changes only with the label base, while the guard
        // set FontCharset from the language.
        QCOMPARE(FileCharset(), fileCharset);
        // The interface keeps its own.
        QCOMPARE(FontCharset, language == 20000 ? 238 : 0);
    }

    // The two rows cross the sides (file 238 with interface 0, and the reverse), so a control that
    // takes the wrong side fails.
    void controlsTakeTheirFormsSide_data() {
        QTest::addColumn<long>("language");
        QTest::addColumn<long>("labels");
        QTest::newRow("English interface, Polish file") << 10000L << 600L;
        QTest::newRow("Polish interface, English file") << 20000L << 0L;
    }
    void controlsTakeTheirFormsSide() {
        QFETCH(long, language);
        QFETCH(long, labels);
        InterfaceAndFile setting(language, labels);
        // The expected pages follow the guard's rule: labels 600 give 238 for the file, and
        // language 20000 gives 238 for the interface.
        const int file = labels == 600 ? 238 : 0, ui = language == 20000 ? 238 : 0;

        auto game = std::make_unique<CodePageActivityProbe>();
        // The marks are set before ApplyFormFont, which then gives the marked controls the
        // interface page and the rest, the form included, the file page.
        ShowAsInterfaceText(game->Title);
        ShowAsInterfaceText(game->Help);
        ApplyFormFont(game.get());
        QCOMPARE(game->FontCharset(), file);
        QCOMPARE(game->Item->FontCharset(), file);
        QCOMPARE(game->Check->FontCharset(), file);
        QCOMPARE(game->Answer->FontCharset(), file);
        QCOMPARE(game->Title->FontCharset(), ui);
        QCOMPARE(game->Help->FontCharset(), ui);
        // The marks hold through the layout record.
        RecordFormLayout(game.get());
        // Recording the layout must not reset the marked charsets.
        QCOMPARE(game->Item->FontCharset(), file);
        QCOMPARE(game->Title->FontCharset(), ui);

        // On the interface form the form itself and Prompt take the interface page; only Header,
        // marked as file text, takes the file's page.
        auto page = std::make_unique<CodePageInterfaceProbe>();
        ShowAsFileText(page->Header);
        ApplyFormFont(page.get());
        RecordFormLayout(page.get());
        QCOMPARE(page->FontCharset(), ui);
        QCOMPARE(page->Prompt->FontCharset(), ui);
        QCOMPARE(page->Header->FontCharset(), file);
    }

    // The same bytes read as the file means them: "koń" and "jabłko" from a
    // Polish file under an English interface, "où" and "très" from a French
    // one under a Polish interface; the interface's own text as its own.
    void filesTextsShowInTheFilesCodePage_data() {
        QTest::addColumn<long>("language");
        QTest::addColumn<long>("labels");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("shownItem");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("shownTitle");
        // The same item bytes go into a Label, a CommandButton, a TextBox and the window title,
        // and each must decode to shownItem, while Title decodes to shownTitle.
        QTest::newRow("Polish file") << 10000L << 600L << QByteArray("ko\xF1 jab\xB3ko") << QString::fromUtf8("koń jabłko")
                                     << QByteArray("Text Match") << QStringLiteral("Text Match");
        QTest::newRow("French file") << 20000L << 0L << QByteArray("o\xF9 tr\xE8s") << QString::fromUtf8("où très")
                                     << QByteArray("Dopasowanie tekst\xF3w \xB3\xB9") << QString::fromUtf8("Dopasowanie tekstów łą");
    }
    void filesTextsShowInTheFilesCodePage() {
        QFETCH(long, language);
        QFETCH(long, labels);
        QFETCH(QByteArray, item);
        QFETCH(QString, shownItem);
        QFETCH(QByteArray, title);
        QFETCH(QString, shownTitle);
        InterfaceAndFile setting(language, labels);
        auto game = std::make_unique<CodePageActivityProbe>();
        ShowAsInterfaceText(game->Title);
        ApplyFormFont(game.get());
        // The captions are set after ApplyFormFont, so each control decodes them with the charset
        // already fixed on it.
        game->Item->setCaption(item);
        game->Check->setCaption(item);
        game->Answer->setText(item);
        game->Title->setCaption(title);
        game->setCaption(item);
        QCOMPARE(game->Item->drawnLines().join(' '), shownItem);
        // The button's and the text box's shown text is read from the underlying Qt widgets, and
        // the label's from its drawn lines joined by spaces.
        QCOMPARE(qobject_cast<QPushButton*>(game->Check->widget())->text(), shownItem);
        QCOMPARE(game->Answer->lineEdit()->text(), shownItem);
        QCOMPARE(game->windowTitle(), shownItem);
        QCOMPARE(game->Title->drawnLines().join(' '), shownTitle);
    }

    // What the pupil types is kept in the file's code page: ł of a Polish
    // file is byte 0xB3 whatever the interface, ñ of a Western file 0xF1
    // under a Polish interface; a letter the file's page lacks becomes '?'.
    void typedTextKeepsTheFilesCodePage_data() {
        QTest::addColumn<long>("language");
        QTest::addColumn<long>("labels");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("kept");
        // The first three rows keep every letter; the last types a letter the Western page lacks,
        // which is kept as '?'.
        QTest::newRow("Polish file, English interface") << 10000L << 600L << QString::fromUtf8("jabłko")
                                                        << QByteArray("jab\xB3ko");
        QTest::newRow("Polish file, Polish capitals") << 10000L << 600L << QString::fromUtf8("ŻÓŁW")
                                                      << QByteArray("\xAF\xD3\xA3W");
        QTest::newRow("Western file, Polish interface") << 20000L << 0L << QString::fromUtf8("señor où")
                                                        << QByteArray("se\xF1or o\xF9");
        QTest::newRow("Western file lacks ł") << 20000L << 0L << QString::fromUtf8("jabłko") << QByteArray("jab?ko");
    }
    void typedTextKeepsTheFilesCodePage() {
        QFETCH(long, language);
        QFETCH(long, labels);
        QFETCH(QString, typed);
        QFETCH(QByteArray, kept);
        InterfaceAndFile setting(language, labels);
        auto game = std::make_unique<CodePageActivityProbe>();
        ApplyFormFont(game.get());
        // The form is shown and Answer focused before typing, so that the key events reach the
        // line edit; Text() then returns the kept bytes.
        game->Show();
        game->Answer->SetFocus();
        typeInto(game->Answer->widget(), typed);
        QCOMPARE(game->Answer->Text(), kept);
        // Read back, it shows what was typed.
        if (!kept.contains('?')) QCOMPARE(game->Answer->lineEdit()->text(), typed);
    }

    // An interface text inside a file's text takes the file's code page,
    // a letter that page lacks without its accent.
    void interfaceTextWithinAFilesText_data() {
        QTest::addColumn<long>("language");
        QTest::addColumn<long>("labels");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("within");
        QTest::newRow("Polish interface, French file") << 20000L << 0L << QByteArray("Za ma\xB3o s\xB3\xF3w, \xBF\xF3\xB3w \x9C\xE6")
                                                       << QByteArray("Za malo sl\xF3w, z\xF3lw sc");
        QTest::newRow("Spanish interface, Polish file") << 14000L << 600L << QByteArray("\xBFQu\xE9 a\xF1o?")
                                                        << QByteArray("?Qu\xE9 ano?");
        QTest::newRow("English interface, Polish file") << 10000L << 600L << QByteArray("Too few words.")
                                                        << QByteArray("Too few words.");
        QTest::newRow("Polish interface, Polish file") << 20000L << 600L << QByteArray("Za ma\xB3o s\xB3\xF3w")
                                                       << QByteArray("Za ma\xB3o s\xB3\xF3w");
    }
    void interfaceTextWithinAFilesText() {
        QFETCH(long, language);
        QFETCH(long, labels);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, within);
        InterfaceAndFile setting(language, labels);
        // UiText is indexed by the interface language base plus the text number, so text 602 under
        // language 20000 is entry 20602. The entry is swapped for the row's text, read through
        // UIWithinFileText(602), and restored before the comparison, so a failing QCOMPARE cannot
        // leave it changed.
        const QByteArray kept = UiText[size_t(language + 602)];
        UiText[size_t(language + 602)] = text;
        const QByteArray got = UIWithinFileText(602);
        UiText[size_t(language + 602)] = kept;
        QCOMPARE(got, within);
    }

    // Lower case of a file's text follows the file too.
    void lowerCaseFollowsTheFile_data() {
        QTest::addColumn<long>("language");
        QTest::addColumn<long>("labels");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("lower");
        QTest::newRow("Polish file, English interface") << 10000L << 600L << QByteArray("\xAF\xD3\xA3TEGO")
                                                        << QByteArray("\xBF\xF3\xB3tego");
        // Here the interface is Polish but the file Western, so the expected lower case shows
        // which page LowerCaseText used.
        QTest::newRow("Western file, Polish interface") << 20000L << 0L << QByteArray("\xC0 \x9F") << QByteArray("\xE0 \xFF");
    }
    void lowerCaseFollowsTheFile() {
        QFETCH(long, language);
        QFETCH(long, labels);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, lower);
        InterfaceAndFile setting(language, labels);
        // LowerCaseText takes no page argument; it takes the page from the globals the guard set.
        QCOMPARE(LowerCaseText(text), lower);
    }
};
// The moc include that follows supplies the Q_OBJECT code for the classes declared in this .cpp.
QL_REGISTER_TEST(FileCodePageTest)
#include "FileCodePageTest.moc"
