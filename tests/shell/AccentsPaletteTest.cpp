/*
 * Drives the accents palette form. init sets the global interface and file state, open() gets the
 * form from the form registry and shows it, and the slots check its key counts, geometry, captions
 * and clipboard copies. cleanup unloads the form and restores the globals, so each test opens a
 * fresh palette. In these tests the key set follows FileLabelBase, while the instruction label
 * follows LanguageBase.
 */
#include "common/TestRegistry.h"
#include "NavTestSupport.h"
#include "shell/frmAccents.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

class AccentsPaletteTest : public QObject {
    Q_OBJECT
    frmAccents* open() {
        // The cast relies on RegisterShellForms in init having registered the palette under this
        // name.
        auto* p = static_cast<frmAccents*>(Forms::get(QStringLiteral("frmAccents")));
        p->Show();
        return p;
    }
private slots:
    void init() {
        RegisterShellForms();
        LanguageBase = 10000;
        FontCharset = 0;
        FileLabelBase = 0;
        FullScreen = 0;
        // westernKeys expects this entry as the caption, with the language base at 10000;
        // polishKeys sets 20032 for the base of 20000.
        UiText[10032] = "Accents+";
        UiText[223] = "Click on a letter to add it to the clipboard.";
        UiText[224] = "Use \"Ctrl V\" to paste the letter into the exercise.";
        UiText[823] = "Kliknij litere";
        UiText[824] = "Ctrl V";
    }
    void cleanup() {
        Forms::unload(QStringLiteral("frmAccents"));
        // Pending events are processed after the unload, before the globals are reset for the next
        // test.
        DoEvents();
        FontCharset = 0;
        LanguageBase = 10000;
        FileLabelBase = 0;
        FullScreen = 0;
    }

    void westernKeys() {
        frmAccents* p = open();
        // The Western set has 31 lower-case keys, 30 upper-case keys and 2 extra keys.
        QCOMPARE(p->lcletter.Count(), 31);
        QCOMPARE(p->ucletter.Count(), 30);
        QCOMPARE(p->xletter.Count(), 2);
        QCOMPARE(p->Height(), 5265.0);
        QCOMPARE(p->Width(), 4755.0);
        QCOMPARE(p->Caption(), QByteArray("Accents+"));
        QVERIFY(p->AlwaysOnTop);
        // The fourth row: the last four lower-case keys, then the first five
        // upper-case ones, nine keys to a row.
        const double row4 = 1200 + 3 * 495;
        // Keys sit on a 495-unit pitch that starts at 1200 down and 120 across, nine keys to a
        // row, and each bottom face sits 15 in from its cell. Row 4 starts at 1200 + 3 × 495 =
        // 2685. Lower-case key 27 opens that row, upper-case key 0 is its fifth key (left 120 + 4
        // × 495), and upper-case key 5 wraps to row 5.
        QCOMPARE(p->lcButBot(27)->Top(), row4 + 15);
        QCOMPARE(p->lcButBot(27)->Left(), 120.0 + 15);
        QCOMPARE(p->ucButBot(0)->Top(), row4 + 15);
        QCOMPARE(p->ucButBot(0)->Left(), 120.0 + 4 * 495 + 15);
        QCOMPARE(p->ucButBot(5)->Top(), row4 + 495 + 15);
        QCOMPARE(p->lcletter(22)->Caption(), QByteArray("\x9c"));   // oe
        // Letters sit on their key faces.
        QCOMPARE(p->lcletter(0)->Width(), 405.0);
        // Each letter label shares the left edge of its top key face.
        QCOMPARE(p->lcletter(0)->Left(), p->lcButTop(0)->Left());
        // The palette is placed against the right edge of the screen and 420 above its bottom.
        QCOMPARE(p->Left() + p->Width(), Screen::Width());
        QCOMPARE(p->Top() + p->Height() + 420, Screen::Height());
        QCOMPARE(p->Label3->Caption(), UiText[223]);
    }

    // The letters are those of the opened file's code page; the
    // instructions stay in the interface's language.
    void polishKeys_data() {
        // The two rows run the same Polish-file setup under the Polish and the English interface.
        QTest::addColumn<long>("language");
        QTest::newRow("Polish interface") << 20000L;
        QTest::newRow("English interface") << 10000L;
    }
    void polishKeys() {
        QFETCH(long, language);
        LanguageBase = language;
        // Only the Polish row sets FontCharset to 238; the English row keeps 0. Both rows still
        // expect the nine-key set, which FileLabelBase 600 brings.
        FontCharset = language == 20000 ? 238 : 0;
        FileLabelBase = 600;
        UiText[20032] = "Akcenty+";
        frmAccents* p = open();
        QCOMPARE(p->lcletter.Count(), 9);
        QCOMPARE(p->ucletter.Count(), 9);
        QCOMPARE(p->xletter.Count(), 9);
        QCOMPARE(p->Height(), 3285.0);
        QCOMPARE(p->lcletter(0)->Caption(), QByteArray("\xb9"));
        QCOMPARE(p->ucletter(8)->Caption(), QByteArray("\xaf"));
        // Captions hold code-page bytes, while drawnLines gives the Unicode text actually drawn on
        // the key.
        QCOMPARE(p->lcletter(3)->drawnLines().join(QString()), QString::fromUtf8("ł"));
        // The instruction follows the interface: UiText[823] under the Polish base, UiText[223]
        // under the English one.
        QCOMPARE(p->Label3->Caption(), UiText[language == 20000 ? 823 : 223]);
        p->lcletter(3)->fireClick();
        // A click puts the Unicode letter on the clipboard, not the caption's raw byte.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("ł"));
    }

    void westernFileUnderPolishInterface() {
        LanguageBase = 20000;
        FontCharset = 238;
        FileLabelBase = 0;
        frmAccents* p = open();
        // A file with FileLabelBase 0 keeps the 31-key Western set even under the Polish interface
        // and charset, while the instruction switches to UiText[823].
        QCOMPARE(p->lcletter.Count(), 31);
        QCOMPARE(p->lcletter(16)->drawnLines().join(QString()), QString::fromUtf8("ñ"));
        QCOMPARE(p->Label3->Caption(), UiText[823]);
        p->lcletter(16)->fireClick();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("ñ"));
    }

    void fullScreenFactor() {
        // For a 15360 × 11520 screen the factor is 11520 / 9000 = 1.28, and 4755 × 1.28 = 6086.4.
        // For 12000 × 10000 it is 1.0 even though 10000 / 9000 is larger, so the height alone does
        // not set the factor.
        QCOMPARE(frmAccents::FullScreenFactor(15360, 11520), 11520 / 9000.0);
        QCOMPARE(frmAccents::FullScreenFactor(12000, 10000), 1.0);
        QVERIFY(qAbs(4755 * frmAccents::FullScreenFactor(15360, 11520) - 6086.4) < 1e-9);
        // With FullScreen set, opening the palette scales both the window width and the letter
        // font size (15.75 at factor 1) by the factor for the current screen.
        FullScreen = 1;
        frmAccents* p = open();
        const double f = frmAccents::FullScreenFactor(Screen::Width(), Screen::Height());
        QVERIFY(qAbs(p->Width() - 4755 * f) < 1e-6);
        QVERIFY(qAbs(p->lcletter(0)->FontSize() - 15.75 * f) < 1e-6);
    }

    void clickCopiesLetter() {
        frmAccents* p = open();
        Label* e = p->lcletter(9);   // é
        QCOMPARE(e->Caption(), QByteArray("\xe9"));
        // Pressing the mouse turns the letter red and releasing turns it back to black; the copy
        // happens only on the click.
        e->MouseDown(1, 0, 10, 10);
        QCOMPARE(e->ForeColor(), RGB(255, 0, 0));
        e->MouseUp(1, 0, 10, 10);
        QCOMPARE(e->ForeColor(), RGB(0, 0, 0));
        e->fireClick();
        // The caption byte 0xE9 and the Unicode code point U+00E9 have the same value, so the
        // clipboard holds one QChar of 0xE9.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(QChar(0xe9)));
    }

    void messageBoxClosesPalette() {
        open();
        OwnBoxReplies::queue("OK");
        // Showing the program's own message box closes the palette; the queued "OK" answers the
        // box so that the call returns.
        ShowOwnMessageBox(nullptr, "Hello", "Quillomat", "Okay");
        QVERIFY(!Forms::find(QStringLiteral("frmAccents")));
    }
};
QL_REGISTER_TEST(AccentsPaletteTest)
#include "AccentsPaletteTest.moc"
