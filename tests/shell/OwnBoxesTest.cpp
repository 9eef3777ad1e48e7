/*
 * Exercises the player's own message and input boxes without a user: each test queues replies in
 * OwnBoxReplies, calls ShowOwnMessageBox, ShowOwnInputBox or ShowOwnLabelMessageBox, and then
 * checks the returned text and the record in OwnBoxReplies::last (kind, prompt, title, icon,
 * captions, geometry). init and cleanup run around every test: init sets the button captions in
 * UiText through SavedTexts, resets the globals the boxes read and places a caller form, and
 * cleanup clears the queue and hooks. Setting OwnBoxReplies::inspect lets a test see the live form
 * before it is answered. Setting waitWhenHeadless makes the box run modally so that a zero-delay
 * timer can act on it like a user.
 */
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/frmInputBox2.h"
#include "shell/frmMsgBox2.h"
#include "shell/frmFonts.h"
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace own_boxes_test_local {

// Sets UiText entries for one test and puts back their earlier values when destroyed.
struct SavedTexts {
    std::vector<std::pair<long, QByteArray>> saved;
    void set(long id, const QByteArray& text) {
        // The old value is saved before it is overwritten, so destruction can restore it.
        saved.emplace_back(id, UiText[size_t(id)]);
        UiText[size_t(id)] = text;
    }
    ~SavedTexts() {
        // Restores in reverse order. If one id was set twice, its value from before the first set
        // is the one left at the end.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) UiText[size_t(it->first)] = it->second;
    }
};

// A stand-in for the accents palette, which another part of the player owns.
class AccentsStandIn : public Form {
public:
    // Creates a plain form under the name "frmAccents", so Forms::get can make one for
    // closesTheAccentsPalette.
    AccentsStandIn() : Form(QStringLiteral("frmAccents")) {}
};

} // namespace own_boxes_test_local
using namespace own_boxes_test_local;

// The own boxes, answered by queued replies.
class OwnBoxesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SavedTexts> texts;
    // The form the message box centres on. It is a fresh form for each test, placed by init.
    std::unique_ptr<Form> caller;

private slots:
    // Runs before every test function. The ids 10362, 10623, 10343 and 10052 go with LanguageBase
    // 10000. A later test sets 20362 for "OK" when LanguageBase is 20000.
    void init() {
        texts = std::make_unique<SavedTexts>();
        texts->set(10362, "OK");
        texts->set(10623, "Yes");
        texts->set(10343, "No");
        texts->set(10052, "Cancel");
        LanguageBase = 10000;
        FontCharset = 0;
        FullScreen = 0;
        ProductTitle = "Quillomat";
        OwnBoxReplies::clear();
        caller = std::make_unique<Form>(QStringLiteral("frmCallerProbe"));
        // The box geometry checks depend on this position. A 4200-wide box over this caller has
        // left 1680 + (5000 - 4200) / 2 = 2080.
        caller->Move(1680, 1403, 5000, 4000);
    }
    // Runs after every test, even a failed one, so a hook or wait flag left set cannot reach the
    // next test. Resetting texts restores UiText.
    void cleanup() {
        OwnBoxReplies::clear();
        OwnBoxReplies::inspect = nullptr;
        OwnBoxReplies::waitWhenHeadless = false;
        caller.reset();
        texts.reset();
        FullScreen = 0;
    }

    // The rows pass four button captions. " " marks a button that is not shown.
    void replies_data() {
        QTest::addColumn<QList<QByteArray>>("buttons");
        QTest::addColumn<QByteArray>("reply");   // a caption, "#close#" or "#n" for button n
        QTest::addColumn<QByteArray>("response");
        const QList<QByteArray> ok{"Okay", " ", " ", " "};
        const QList<QByteArray> yesNo{"Yes", "No", " ", " "};
        const QList<QByteArray> yesNoCancel{"Yes", "No", "Cancel", " "};
        // The caller's caption "Okay" is shown as UiText's "OK", and answering by that shown
        // caption returns "OK".
        QTest::newRow("Okay shows and returns OK") << ok << QByteArray("OK") << QByteArray("OK");
        QTest::newRow("Okay by button") << ok << QByteArray("#1") << QByteArray("OK");
        QTest::newRow("yes") << yesNo << QByteArray("Yes") << QByteArray("Yes");
        QTest::newRow("no") << yesNo << QByteArray("#2") << QByteArray("No");
        // Closing a box without a Cancel button returns an empty text. With a Cancel button, the
        // close box returns "Cancel" (next row).
        QTest::newRow("close box of a yes/no box") << yesNo << QByteArray("#close#") << QByteArray("");
        QTest::newRow("close box of a yes/no/cancel box") << yesNoCancel << QByteArray("#close#")
                                                          << QByteArray("Cancel");
        QTest::newRow("cancel") << yesNoCancel << QByteArray("Cancel") << QByteArray("Cancel");
        QTest::newRow("close box of a notice") << ok << QByteArray("#close#") << QByteArray("");
    }
    void replies() {
        QFETCH(QList<QByteArray>, buttons);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, response);
        // "#close#" clicks the close box, "#n" presses button n (the number after the '#'), and
        // any other text presses the button with that caption.
        if (reply == "#close#") OwnBoxReplies::queueClose();
        else if (reply.startsWith('#')) OwnBoxReplies::queueButton(reply.mid(1).toInt());
        else OwnBoxReplies::queue(reply);
        // Counting the boxes shown proves the call opened exactly one box and used up the one
        // queued reply.
        const int before = OwnBoxReplies::shownCount;
        const QByteArray got =
            ShowOwnMessageBox(caller.get(), "Save the changes?", "Title", buttons[0], buttons[1], buttons[2], buttons[3]);
        QCOMPARE(got, response);
        QCOMPARE(OwnBoxReplies::shownCount, before + 1);
        QVERIFY(!OwnBoxReplies::pending());
        QCOMPARE(OwnBoxReplies::last.response, response);
        // The box is gone after the call.
        QVERIFY(!Forms::find(QStringLiteral("frmMsgBox2")));
    }

    // OwnBoxReplies::last records what the box showed. The caller's caption "Okay" is shown as
    // "OK", while MessageBoxButtons[1] still holds the caller's "Okay".
    void whatTheBoxShowed() {
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "Tom & Jerry", "Quillomat", "Okay", " ", " ", " ", "excl");
        const auto& last = OwnBoxReplies::last;
        QCOMPARE(last.kind, QByteArray("msg"));
        QCOMPARE(last.prompt, QByteArray("Tom & Jerry"));
        QCOMPARE(last.title, QByteArray("Quillomat"));
        QCOMPARE(last.icon, QByteArray("excl"));
        QCOMPARE(last.captions[0], QByteArray("OK"));
        QVERIFY(last.visible[0] && !last.visible[1]);
        QCOMPARE(MessageBoxButtons[1], QByteArray("Okay"));
        // The product word in the title becomes the product title.
        ProductTitle = "Quillomat Special";
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "x", "Quillomat", "Okay");
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Quillomat Special"));
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "x", "Quillomat!", "Okay");
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Quillomat!"));
    }

    // A short two-button box is 4200 wide, with its buttons 1320 apart. Without an icon the label
    // starts at 240.
    void layoutOfTheShownBox() {
        // The box lays itself out even when a queued reply answers it.
        OwnBoxReplies::queue("Yes");
        ShowOwnMessageBox(caller.get(), "Short prompt", "Title", "Yes", "No", " ", " ");
        const OwnBoxGeometry& g = OwnBoxReplies::last.geometry;
        QCOMPARE(g.formWidth, 4200.0);
        QCOMPARE(g.buttonLeft[0], 810.0);
        QCOMPARE(g.buttonLeft[1], 2130.0);
        QCOMPARE(g.labelLeft, 240.0);
        // Centred on the caller's box.
        QCOMPARE(g.formLeft, 1680 + (5000 - 4200) / 2.0);
        QVERIFY(!g.centredOnScreen);

        // A prompt longer than 7500 on one line wraps at 7500 into several lines.
        QByteArray longPrompt;
        // Thirty repeats of 11 characters give a 330-character prompt on one line.
        for (int i = 0; i < 30; ++i) longPrompt += "many words ";
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), longPrompt, "Title", "Okay", " ", " ", " ", "excl");
        const OwnBoxGeometry& w = OwnBoxReplies::last.geometry;
        // With the "excl" icon the label moves from 240 to 960. The wrapped label is 6780 wide
        // inside an 8000-wide form.
        QCOMPARE(w.formWidth, 8000.0);
        QCOMPARE(w.labelLeft, 960.0);
        QCOMPARE(w.labelWidth, 6780.0);
        QVERIFY(w.labelHeight > 480);
        // The buttons sit 240 below the label's bottom, rounded to a whole number.
        QCOMPARE(w.buttonTop, double(qRound(w.labelTop + w.labelHeight)) + 240);
    }

    // Compares the real controls on the form, read by the inspect hook before the reply is
    // applied, with the geometry the box recorded.
    void boxFormFollowsItsGeometry() {
        double labelLeft = 0, labelWidth = 0, formWidth = 0, imageTop = 0;
        QList<double> lefts;
        QList<bool> shown;
        bool iconShown = false;
        QByteArray caption;
        OwnBoxReplies::inspect = [&](Form* f) {
            auto* box = qobject_cast<frmMsgBox2*>(f);
            QVERIFY(box);
            labelLeft = box->Label1->Left();
            labelWidth = box->Label1->Width();
            formWidth = box->Width();
            iconShown = box->Image1->Visible();
            imageTop = box->Image1->Top();
            caption = box->Caption();
            // Goes over all of Command1's buttons, so the lists line up with the four captions
            // passed in.
            for (CommandButton* b : box->Command1) {
                lefts << b->Left();
                shown << b->Visible();
            }
        };
        OwnBoxReplies::queue("No");
        const QByteArray r = ShowOwnMessageBox(caller.get(), "Look at me", "A title", "Yes", "No", " ", " ", "excl");
        // Cleared at once, so no later box in this test runs the lambda, which refers to locals of
        // this function.
        OwnBoxReplies::inspect = nullptr;
        QCOMPARE(r, QByteArray("No"));
        const OwnBoxGeometry& g = OwnBoxReplies::last.geometry;
        QCOMPARE(formWidth, g.formWidth);
        QCOMPARE(labelLeft, 960.0);
        QCOMPARE(labelWidth, g.labelWidth);
        QVERIFY(iconShown);
        QCOMPARE(imageTop, g.imageTop);
        QCOMPARE(caption, QByteArray("A title"));
        QCOMPARE(shown, (QList<bool>{true, true, false, false}));
        QCOMPARE(lefts.mid(0, 2), (QList<double>{g.buttonLeft[0], g.buttonLeft[1]}));
    }

    // Close and Escape give "Cancel" because the box has a Cancel button. Return presses the first
    // button, the default.
    void modalBoxWaitsForItsUser_data() {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QByteArray>("response");
        QTest::newRow("click no") << QByteArray("click2") << QByteArray("No");
        QTest::newRow("close box") << QByteArray("close") << QByteArray("Cancel");
        QTest::newRow("escape") << QByteArray("escape") << QByteArray("Cancel");
        QTest::newRow("enter on the first button") << QByteArray("enter") << QByteArray("Yes");
    }
    // With waitWhenHeadless set, the box waits in a modal loop instead of taking a queued reply.
    // The zero-delay timer fires inside that loop, once the box exists.
    void modalBoxWaitsForItsUser() {
        QFETCH(QByteArray, action);
        QFETCH(QByteArray, response);
        OwnBoxReplies::waitWhenHeadless = true;
        bool wasModal = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<frmMsgBox2*>(Forms::find(QStringLiteral("frmMsgBox2")));
            if (!box) return;
            wasModal = box->isModal() && box->Visible();
            // Command1(1) is the second button ("No"), so Command1 here counts from 0.
            if (action == "click2") box->Command1(1)->fireClick();
            else if (action == "close") box->close();
            else if (action == "escape") QTest::keyClick(box, Qt::Key_Escape);
            else if (action == "enter") QTest::keyClick(box, Qt::Key_Return);
        });
        const QByteArray r = ShowOwnMessageBox(caller.get(), "Really?", "t", "Yes", "No", "Cancel", " ");
        // Reset right after the call, before any check can return from the test.
        OwnBoxReplies::waitWhenHeadless = false;
        QVERIFY(wasModal);
        QCOMPARE(r, response);
        QVERIFY(!Forms::find(QStringLiteral("frmMsgBox2")));
    }

    // The same modal path for the input box. The typed text has blanks on both sides, which the
    // result must not keep.
    void modalInputBox() {
        OwnBoxReplies::waitWhenHeadless = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<frmInputBox2*>(Forms::find(QStringLiteral("frmInputBox2")));
            if (!box) return;
            box->Text1->setText("  typed  ");
            QTest::keyClick(box, Qt::Key_Return);   // button 1 is the default
        });
        // No caller form is passed, so the box places itself without one.
        const QByteArray r = ShowOwnInputBox("Name?", "t", "Okay", "Cancel", " ", " ");
        OwnBoxReplies::waitWhenHeadless = false;
        QCOMPARE(r, QByteArray("typed"));
    }

    // The Window* globals start at 1 to 4 so that any write to them shows. A 6000-wide caller
    // counts as narrow and a 12000-wide one as wide.
    void ownerBox() {
        // A narrow caller is the owner; the saved box stays.
        WindowTop = 1;
        WindowLeft = 2;
        WindowWidth = 3;
        WindowHeight = 4;
        // Fractional positions are rounded: 100.4 becomes 100 and 200.6 becomes 201.
        caller->Move(100.4, 200.6, 6000, 4000);
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "x", "t", "Okay");
        QCOMPARE(DialogOwnerLeft, 100L);
        QCOMPARE(DialogOwnerTop, 201L);
        QCOMPARE(DialogOwnerWidth, 6000L);
        // WindowTop is still the 1 set above, so a narrow caller leaves the saved window box
        // alone.
        QCOMPARE(WindowTop, 1L);
        // A wide caller is the owner and the saved window box.
        caller->Move(500, 600, 12000, 8714);
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "x", "t", "Okay");
        QCOMPARE(DialogOwnerLeft, 500L);
        QCOMPARE(WindowLeft, 500L);
        QCOMPARE(WindowTop, 600L);
        QCOMPARE(WindowWidth, 12000L);
        QCOMPARE(WindowHeight, 8714L);
        // A wide caller in full-screen mode records nothing; the box goes to
        // the middle of the screen.
        FullScreen = 1;
        caller->Move(0, 0, 15360, 11520);
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "x", "t", "Okay");
        QCOMPARE(DialogOwnerLeft, 500L);
        QCOMPARE(WindowWidth, 12000L);
        QVERIFY(OwnBoxReplies::last.geometry.centredOnScreen);
    }

    // A caller near the screen's right edge would push a box centred on it past the edge, so the
    // box centres on the screen instead.
    void callerAtTheFarRight() {
        caller->Move(Screen::Width() - 1000, 1000, 5000, 4000);
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "x", "t", "Okay");
        const OwnBoxGeometry& g = OwnBoxReplies::last.geometry;
        QVERIFY(g.centredOnScreen);
        QCOMPARE(g.formLeft, (Screen::Width() - g.formWidth) / 2);
    }

    // The type registry outlives a single test, so registration is guarded against a second run.
    void closesTheAccentsPalette() {
        if (!Forms::hasType(QStringLiteral("frmAccents")))
            Forms::registerType(QStringLiteral("frmAccents"), [] { return new AccentsStandIn; });
        // Forms::get creates the form when needed, while Forms::find only looks up an open one.
        // The message box unloads it.
        QVERIFY(Forms::get(QStringLiteral("frmAccents")));
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "x", "t", "Okay");
        QVERIFY(!Forms::find(QStringLiteral("frmAccents")));
        // The input box leaves it open.
        QVERIFY(Forms::get(QStringLiteral("frmAccents")));
        OwnBoxReplies::queue("OK");
        ShowOwnInputBox("Name?", "t", "Okay");
        QVERIFY(Forms::find(QStringLiteral("frmAccents")));
        // Unloaded so no later test starts with the palette open.
        Forms::unload(QStringLiteral("frmAccents"));
    }

    // Both Cancel and the close box yield "#cancel#", and every other button yields the trimmed
    // text.
    void inputBox_data() {
        QTest::addColumn<QList<QByteArray>>("buttons");
        QTest::addColumn<QByteArray>("defaultText");
        QTest::addColumn<QByteArray>("typed");     // "#keep#" leaves the field as it starts
        QTest::addColumn<QByteArray>("reply");     // caption, "#close#" or "#n"
        QTest::addColumn<QByteArray>("response");
        const QList<QByteArray> okCancel{"Okay", "Cancel", " ", " "};
        QTest::newRow("typed text trimmed") << okCancel << QByteArray("") << QByteArray("  Anna Smith  ")
                                            << QByteArray("OK") << QByteArray("Anna Smith");
        // Trimming takes off only the spaces, so the tab stays.
        QTest::newRow("only blanks trimmed") << okCancel << QByteArray("") << QByteArray(" \tx ")
                                             << QByteArray("#1") << QByteArray("\tx");
        // An untouched default "  Tom " is returned trimmed, as "Tom".
        QTest::newRow("untouched default") << okCancel << QByteArray("  Tom ") << QByteArray("#keep#")
                                           << QByteArray("OK") << QByteArray("Tom");
        QTest::newRow("cancel") << okCancel << QByteArray("x") << QByteArray("Anna") << QByteArray("Cancel")
                                << QByteArray("#cancel#");
        QTest::newRow("close box") << okCancel << QByteArray("x") << QByteArray("Anna") << QByteArray("#close#")
                                   << QByteArray("#cancel#");
        // Neither button is named Cancel, so "Later" returns the text like an OK button.
        QTest::newRow("any other button") << QList<QByteArray>{"Save", "Later", " ", " "} << QByteArray("")
                                          << QByteArray(" y ") << QByteArray("Later") << QByteArray("y");
    }
    void inputBox() {
        QFETCH(QList<QByteArray>, buttons);
        QFETCH(QByteArray, defaultText);
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, response);
        // Built by hand because one reply here both types into the field and picks a button. With
        // typeText false, the field keeps its default.
        OwnBoxReply r;
        if (typed != "#keep#") {
            r.typeText = true;
            r.text = typed;
        }
        if (reply == "#close#") {
            r.kind = OwnBoxReply::Close;
        } else if (reply.startsWith('#')) {
            r.kind = OwnBoxReply::Button;
            r.button = reply.mid(1).toInt();
        } else {
            r.kind = OwnBoxReply::Caption;
            r.caption = reply;
        }
        OwnBoxReplies::queue(r);
        const QByteArray got =
            ShowOwnInputBox("Your name?", "Trainer", buttons[0], buttons[1], buttons[2], buttons[3], "", defaultText);
        QCOMPARE(got, response);
        QCOMPARE(OwnBoxReplies::last.kind, QByteArray("input"));
        // InputBoxDefault keeps the default as passed in, untrimmed.
        QCOMPARE(InputBoxDefault, defaultText);
        QVERIFY(!Forms::find(QStringLiteral("frmInputBox2")));
    }

    // The input box is 4080 wide with a 3600-wide field, and its buttons are 1320 apart like the
    // message box's. It has no caller, so it centres on the screen.
    void inputBoxLayout() {
        OwnBoxReplies::queueInput("x");
        ShowOwnInputBox("Your name?", "Trainer", "Okay", "Cancel", " ", " ");
        const OwnBoxGeometry& g = OwnBoxReplies::last.geometry;
        QCOMPARE(g.formWidth, 4080.0);
        QCOMPARE(g.buttonLeft[0], 780.0);
        QCOMPARE(g.buttonLeft[1], 2100.0);
        QCOMPARE(g.fieldWidth, 3600.0);
        QVERIFY(g.centredOnScreen);
        QCOMPARE(g.formLeft, (Screen::Width() - 4080) / 2);
    }

    // With nothing queued and no waiting, each box logs a warning and presses button 1.
    // ignoreMessage fails the test if that warning does not appear.
    void headlessBoxWithoutReplyAnswersItself() {
        QTest::ignoreMessage(QtWarningMsg, "frmMsgBox2: no reply queued, pressing button 1");
        QCOMPARE(ShowOwnMessageBox(caller.get(), "x", "t", "Yes", "No"), QByteArray("Yes"));
        QTest::ignoreMessage(QtWarningMsg, "frmInputBox2: no reply queued, pressing button 1");
        // The input box's pressed button 1 returns the default " d " trimmed to "d".
        QCOMPARE(ShowOwnInputBox("x", "t", "Okay", "Cancel", " ", " ", "", " d "), QByteArray("d"));
    }

    // With FontCharset 238 the label and the buttons take that charset, and the prompt's bytes are
    // read in that code page into the text checked at the end.
    void polishTextsGetTheirCharset() {
        FontCharset = 238;
        int labelCharset = -1, buttonCharset = -1;
        QString shownPrompt;
        OwnBoxReplies::inspect = [&](Form* f) {
            auto* box = qobject_cast<frmMsgBox2*>(f);
            labelCharset = box->Label1->FontCharset();
            buttonCharset = box->Command1(0)->FontCharset();
            shownPrompt = box->Label1->drawnLines().join(QLatin1Char(' '));
        };
        OwnBoxReplies::queue("OK");
        ShowOwnMessageBox(caller.get(), "\xA3\xF3" "d\xBF", "t", "Okay");
        OwnBoxReplies::inspect = nullptr;
        // Reset before the checks, because a failing QCOMPARE returns from the test.
        FontCharset = 0;
        QCOMPARE(labelCharset, 238);
        QCOMPARE(buttonCharset, 238);
        QCOMPARE(shownPrompt, QString::fromUtf8("\u0141\u00f3d\u017c"));
    }

    // Every box shows a game's message made of activity labels in the labels'
    // code page, whichever way the caller opened it; interface texts and the
    // buttons keep the interface's.
    void messagesOfLabelsInTheirCodePage_data() {
        // Each row gives the interface charset, the label base, the raw prompt and title bytes,
        // and the texts expected on screen.
        QTest::addColumn<int>("charset");
        QTest::addColumn<long>("labelBase");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("shownPrompt");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownOk");
        // label 157 (Polish: 757) "Koniec gry!" is plain; 144 (744) "Świetnie!" and 118 (718) "Wynik" are not
        QTest::newRow("Polish label, English interface")
            << 0 << 600L << QByteArray("\x8cwietnie!\rWynik = 80%") << QByteArray("Gra sko\xf1" "czona")
            << QString::fromUtf8("Świetnie! Wynik = 80%") << QString::fromUtf8("Gra skończona") << QString("OK");
        // Under a Polish interface the Polish label reads the same as under the English one.
        QTest::newRow("Polish label, Polish interface")
            << 238 << 600L << QByteArray("\x8cwietnie!") << QByteArray("Quillomat") << QString::fromUtf8("Świetnie!")
            << QString("Quillomat") << QString("OK");
        // A prompt that is not a label keeps the interface code page even when the labels are
        // Polish.
        QTest::newRow("interface text, Polish labels")
            << 0 << 600L << QByteArray("Caf\xe9 not found") << QByteArray("Quillomat")
            << QString::fromUtf8("Café not found") << QString("Quillomat") << QString("OK");
        // Labels with base 1200 are checked under a Polish interface. The empty title gives an
        // empty window title.
        QTest::newRow("Spanish label, Polish interface")
            << 238 << 1200L << QByteArray("\xbfOtra vez? Se\xf1or") << QByteArray("")
            << QString::fromUtf8("¿Otra vez? Señor") << QString() << QString("OK");
    }
    // Puts the label texts at base plus label number (744, 718 and 757 for base 600; 1344 and 1318
    // for base 1200), so the box can match the prompt to labels.
    void messagesOfLabelsInTheirCodePage() {
        QFETCH(int, charset);
        QFETCH(long, labelBase);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, title);
        QFETCH(QString, shownPrompt);
        QFETCH(QString, shownTitle);
        QFETCH(QString, shownOk);
        // FileLabelBase is not reset by cleanup, so the test saves and restores it itself.
        const long savedLabels = FileLabelBase;
        texts->set(744, "\x8cwietnie!");
        texts->set(718, "Wynik");
        texts->set(757, "Gra sko\xf1" "czona");
        texts->set(1344, "\xbfOtra vez?");
        texts->set(1318, "Se\xf1or");
        texts->set(20362, "OK");
        FileLabelBase = labelBase;
        FontCharset = charset;
        // The "OK" caption is found at 10362 or 20362 depending on the language base picked here.
        LanguageBase = charset == 238 ? 20000 : 10000;
        QString promptShown, titleShown, okShown;
        OwnBoxReplies::inspect = [&](Form* f) {
            auto* box = qobject_cast<frmMsgBox2*>(f);
            promptShown = box->Label1->drawnLines().join(QLatin1Char(' '));
            titleShown = box->windowTitle();
            // Reads the caption from the real push button, the text a user would see.
            okShown = qobject_cast<QPushButton*>(box->Command1(0)->widget())->text();
        };
        // Answers by position, so the reply does not depend on the caption's language.
        OwnBoxReplies::queueButton(1);
        ShowOwnMessageBox(caller.get(), prompt, title, "Okay");
        OwnBoxReplies::inspect = nullptr;
        FileLabelBase = savedLabels;
        QCOMPARE(promptShown, shownPrompt);
        QCOMPARE(titleShown, shownTitle);
        QCOMPARE(okShown, shownOk);
    }

    // A game's message is a label: its prompt shows in the label's code
    // page (Polish labels under an English interface); other boxes keep the
    // interface's, and so do the buttons.
    void labelPromptInItsOwnCodePage() {
        // FileLabelBase and FontCharset are saved here and restored after the calls.
        const long savedLabels = FileLabelBase;
        const int savedCharset = ::FontCharset;
        FileLabelBase = 600;
        ::FontCharset = 0;
        QList<int> promptCharsets, buttonCharsets;
        OwnBoxReplies::inspect = [&](Form* f) {
            auto* box = qobject_cast<frmMsgBox2*>(f);
            QVERIFY(box);
            promptCharsets << box->Label1->FontCharset();
            buttonCharsets << box->Command1(0)->FontCharset();
        };
        OwnBoxReplies::queueButton(1);
        // With FileLabelBase 600 and an English interface, the label box shows its prompt in
        // charset 238. The plain box after it keeps 0.
        ShowOwnLabelMessageBox(nullptr, "Koniec gry!", "Quillomat", "Okay");
        OwnBoxReplies::queueButton(1);
        ShowOwnMessageBox(nullptr, "File Not Found", "", "Okay");
        OwnBoxReplies::inspect = nullptr;
        FileLabelBase = savedLabels;
        ::FontCharset = savedCharset;
        QCOMPARE(promptCharsets, (QList<int>{238, 0}));
        QCOMPARE(buttonCharsets, (QList<int>{0, 0}));
        // MessageBoxPromptCharset is back at -1 after the calls, so the label's charset does not
        // carry over to the next box.
        QCOMPARE(MessageBoxPromptCharset, -1);
    }
};
QL_REGISTER_TEST(OwnBoxesTest)
#include "OwnBoxesTest.moc"
