/*
 * Tests the match front pages (text, picture, sound, picture-sound and grid) through the shared
 * Forms registry and the global match state they read and write. Activities that tiles launch are
 * registered as StubActivity, whose load does what the global g_behaviour says and adds to
 * g_stubLoads, so a test can make a launch open, show itself, decline, throw or unload itself.
 * Each test fills the global prompt and answer items, opens a fresh front through openFront, then
 * checks tile placement, preview rows, scroll bars, launch and return, and layout at full screen
 * and back. init resets the shared globals before every test and cleanup unloads every form
 * afterwards, so no test depends on what an earlier one left behind.
 */
#include "BoxCheck.h"
#include "common/BuiltInTexts.h"
#include "common/DrawnText.h"
#include "platform/PictureCache.h"
#include "common/LayoutCheck.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "common/TempDir.h"
#include "match/frmPSFront.h"
#include "match/frmPicFront.h"
#include "match/frmSoundFront.h"
#include "match/frmTextFront.h"
#include "match/frmVGFront.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Twips.h"
#include "resources/Resources.h"
#include "shell/ActivityFrame.h"
#include "shell/FrontPageLoader.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace fronts;

namespace {

// What the stand-in activities do when they load.
enum class StubBehaviour { Open, OpenAndShow, Decline, Throw, UnloadQuietly };
// Read by every StubActivity when it loads. resetShared sets it back to Open before each test, and
// tests set it just before the LaunchActivity call whose load it should steer.
StubBehaviour g_behaviour = StubBehaviour::Open;
// Counts Form_Load calls across all StubActivity instances. declineWritesTheReason uses it to
// prove that clicking a declined tile's caption starts no second load.
int g_stubLoads = 0;

// An ActivityForm whose load outcome is chosen by g_behaviour. Its Return button is attached as
// the form's return control, and tests click it to leave the activity and check that the right
// page comes back.
class StubActivity : public ActivityForm {
public:
    explicit StubActivity(const QString& name) : ActivityForm(name) {
        Move(0, 0, 12000, 8714);
        // frmSoccer is the only name given FrontRule::Football, which launchAndReturn and
        // gridFrontMakesPairs exercise through tile 14. Every other registered activity returns by
        // kind code.
        setFrontRule(name == "frmSoccer" ? FrontRule::Football : FrontRule::ByKindCode);
        Return = new CommandButton(this, "Command1");
        Return->Move(240, 240, 1200, 375);
        // Tests reach this button through Forms::find and a dynamic_cast to StubActivity, then
        // call fireClick to trigger the return path.
        attachReturnButton(Return);
    }
    void Form_Load() override {
        // Counted before the switch, so every behaviour adds one, including Throw and Decline.
        ++g_stubLoads;
        switch (g_behaviour) {
        case StubBehaviour::Decline:
            // After a decline, LaunchActivity returns false and the front keeps the tile with a
            // note. declineWritesTheReason expects that note to be UI(788).
            DeclineActivity();
            return;
        case StubBehaviour::UnloadQuietly:
            // The form unloads itself during its own load, without declining or throwing. The
            // front must then cope with an activity that is simply gone.
            Unload(1);
            return;
        case StubBehaviour::Throw:
            // Half a load: something visible already, then a failure.
            Show();
            // The form is already shown when this throws. The failure tests check that no
            // part-built activity stays visible or registered afterwards.
            throw std::runtime_error("load failed");
        case StubBehaviour::OpenAndShow:
            // OpenAndShow ends the frame load with true, meaning the activity shows itself. Open
            // passes false, and frontShowsWhatItLaunches expects the front to show the activity
            // itself.
            FrameLoadStart(298);
            FrameLoadEnd(true);
            return;
        case StubBehaviour::Open:
            FrameLoadStart(298);
            FrameLoadEnd(false);
            return;
        }
    }
    // Set in the constructor, so it is never null once a StubActivity exists.
    CommandButton* Return = nullptr;
};

// A bare Form named frmSpecialFront. It is registered only when no such type exists yet, so direct
// launches have a unit page to return to.
class UnitPageStub : public Form {
public:
    UnitPageStub() : Form("frmSpecialFront") {}
};

// Activities of other folders, stood in for here.
const char* const StubForms[] = {"frmTextTorF", "frmTextPres", "frmTextPool", "frmSoccer",
                                 "frmSoundClock", "frmTMatchMix", "frmPSInvaders"};

// True only when the named form is registered, loaded and visible. A hidden or unloaded form
// counts as not shown.
bool formShown(const char* name) {
    Form* f = Forms::find(name);
    return f && f->isLoaded() && f->Visible();
}

using qltest::FormShowCounter;

// Loads the built-in texts, then gives any label the checks read a non-empty text of its own,
// "label n". Label numbers are offsets from FileLabelBase, so the fallbacks land where LabelText
// reads them under the current base.
void loadTexts() {
    qltest::loadBuiltInTexts();
    // Labels the checks read, in case the tables are not there.
    for (int n : {106, 186, 191, 246, 268, 275, 298, 339, 308, 341})
        if (LabelText(n).isEmpty()) UiText[size_t(FileLabelBase + n)] = "label " + QByteArray::number(n);
    // Interface texts are offsets from LanguageBase, negative ones included. A missing one becomes
    // "ui n", so comparisons such as UI(-100) or UI(788) always have a distinct text to match.
    for (int n : {788, 939, 942, 246, 444, 801, 806, -100, -93})
        if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui " + QByteArray::number(n);
}

// Resets the match state first. Each test then starts with exactly n items, where item i is
// "prompt i" and "answer i". Picture and sound arrays are left for each test to size and fill.
void fillTextItems(int n) {
    ResetMatchState();
    ItemCount = n;
    EnsureEntries(PromptItems, size_t(n));
    EnsureEntries(AnswerItems, size_t(n));
    for (int i = 0; i < n; ++i) {
        PromptItems.set(size_t(i), "prompt " + QByteArray::number(i));
        AnswerItems.set(size_t(i), "answer " + QByteArray::number(i));
    }
}

} // namespace

// Owns one temporary folder for the whole run. initTestCase points TEMP and TempFolder at it, so
// placeholder pictures and sounds written by the fronts land there.
class FrontPagesTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp_;

    // Sets back every global that a front reads at load or that a launch writes. If one were
    // missed, a launch in one test could change what the next test's front offers.
    void resetShared() {
        EnabledActivityCodes.clear();
        DirectActivityCode.clear();
        // The text front shows this name as " unit.qdl " in Label6, which tilesFollowTheGrid
        // checks.
        OpenedFileName = "unit.qdl";
        HangmanStyle = "flow";
        FullScreen = 0;
        KindCode = 0;
        ItemsInPlay = 0;
        g_behaviour = StubBehaviour::Open;
        g_stubLoads = 0;
    }
    // Unloads any earlier instance and lets pending events run, so a deferred unload finishes
    // before a new form is made. The dynamic_cast returns null when the registered type is not F,
    // and the callers check for that.
    template <class F> F* openFront(const char* name) {
        Forms::unload(name);
        QCoreApplication::processEvents();
        return dynamic_cast<F*>(Forms::get(name));
    }

private slots:
    // Registers each front type, every name in StubForms as a StubActivity, and frmSpecialFront if
    // it is absent. Names not listed, such as frmTextClock, stay unregistered, and
    // missingActivityIsNotAvailableYet relies on that.
    void initTestCase() {
        // The TEMP variable is redirected as well as TempFolder, so anything that looks up the
        // system temporary folder also uses the run's folder.
        qputenv("TEMP", temp_.path().toLocal8Bit());
        // Placeholders live in the player's private temporary root.
        TempFolder = QFile::encodeName(temp_.path());
        EditionCode = "vazovodid";
        loadTexts();
        Forms::registerType("frmTextFront", [] { return new frmTextFront; });
        Forms::registerType("frmPicFront", [] { return new frmPicFront; });
        Forms::registerType("frmSoundFront", [] { return new frmSoundFront; });
        Forms::registerType("frmPSFront", [] { return new frmPSFront; });
        Forms::registerType("frmVGFront", [] { return new frmVGFront; });
        for (const char* name : StubForms) {
            const QString n = QString::fromLatin1(name);
            // The lambda captures n by value, so each factory builds an activity under its own
            // name even after the loop variable has moved on.
            Forms::registerType(n, [n] { return new StubActivity(n); });
        }
        if (!Forms::hasType("frmSpecialFront"))
            Forms::registerType("frmSpecialFront", [] { return new UnitPageStub; });
    }
    void init() { resetShared(); }
    // Unloading every form after each test means the next test's Forms::get or openFront cannot
    // find an old front.
    void cleanup() {
        qltest::unloadForms();
    }

    // The tiles land where the tile grid puts them, in tile order.
    void tilesFollowTheGrid() {
        // Twelve items and no joined-text flag. Of the front's tiles, exactly 21 are offered.
        fillTextItems(12);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Visible());
        std::vector<int> shown;
        for (int i = 0; i < f->tileCount(); ++i)
            if (f->tileOffered(i)) shown.push_back(i);
        // No flag for joined text, a text-form name: neither Jumbled Words nor the Trainer.
        QCOMPARE(int(shown.size()), 21);
        QVERIFY(!f->tileOffered(20));
        QVERIFY(!f->tileOffered(22));
        // Leaving out the Trainer also records the _notrainer_ code in EnabledActivityCodes.
        QVERIFY(EnabledActivityCodes.contains("_notrainer_"));
        QCOMPARE(LayoutScale, 1.0);
        // The expected places come from the same geometry functions, computed for 21 shown tiles.
        // The k-th shown tile, not tile index k, takes grid place k, so hidden tiles leave no gaps
        // in the grid.
        const TileGeometry g = ComputeTileGeometry(FrontKind::Text, 21);
        const TileArea a = FrontTileArea(FrontKind::Text);
        for (size_t k = 0; k < shown.size(); ++k) {
            const TilePlace p = PlaceTile(g, a, int(k));
            Image* pic = f->Image1(shown[k]);
            // Each position is allowed up to one twip of rounding.
            QVERIFY2(qAbs(pic->Left() - p.picture.left) < 1 && qAbs(pic->Top() - p.picture.top) < 1,
                     qPrintable(QString("tile %1").arg(shown[k])));
            QVERIFY(qAbs(pic->Width() - p.picture.width) < 1);
            Shape* band = f->Label10Shape(shown[k]);
            QVERIFY(qAbs(band->Top() - p.band.top) < 1);
            // The caption fits its band and is centred on it.
            Label* cap = f->Label10(shown[k]);
            QVERIFY(cap->Visible());
            QVERIFY(cap->Width() <= band->Width() + 1);
            // The caption's centre may sit up to 15 twips from the band's centre, which allows for
            // halved integer widths.
            QVERIFY(qAbs(cap->Left() + cap->Width() / 2 - (band->Left() + band->Width() / 2)) < 16);
            // The cover lies over the picture area down to the band.
            Label* cover = f->Label101(shown[k]);
            // The cover's bottom edge lies 15 twips below the band's top, so it overlaps the band
            // by exactly that much.
            QVERIFY(qAbs(cover->Top() + cover->Height() - (band->Top() + 15)) < 1);
        }
        // A hidden tile leaves nothing in its place.
        QVERIFY(!f->Label10(20)->Visible());
        QVERIFY(!f->Label101(20)->Visible());
        QVERIFY(!f->Label10Shape(20)->Visible());
        // Label5(0) must begin with UI(-100), one of the interface texts loadTexts guarantees is
        // present.
        QVERIFY(f->Label5(0)->Caption().startsWith(UI(-100)));
        QCOMPARE(f->Label6->Caption(), QByteArray(" unit.qdl "));
        // The tooltip is the item count followed by label 341: "12" then LabelText(341).
        QCOMPARE(f->Label6->ToolTipText(), "12" + LabelText(341));
        QCOMPARE(f->Command1->Caption(), "<<<  " + LabelText(106));
        // After load, the global TileCodeList matches the text kind's tile codes.
        QCOMPARE(TileCodeList, TileCodes(FrontKind::Text));
    }

    // Loading rewrites the items themselves. A prompt of two spaces becomes three spaces, and a
    // run of six spaces between a and b becomes three.
    void itemsAreCleanedAtLoad() {
        fillTextItems(4);
        PromptItems.set(0, "  ");
        AnswerItems.set(1, "a      b");
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        QCOMPARE(PromptItems[0], QByteArray("   "));
        QCOMPARE(AnswerItems[1], QByteArray("a   b"));
        // Four items: rows for items 0..2 and a scroll bar from 3 to 4.
        QVERIFY(f->VScroll1->Visible());
        QCOMPARE(f->VScroll1->Min(), 3);
        QCOMPARE(f->VScroll1->Max(), 4);
        // In every front tested, PreviewTop comes out as Value minus Min. Here 4 − 3 gives 1, so
        // row 0 shows item 1 and row 2 shows item 3.
        f->VScroll1->setValue(4);
        QCOMPARE(f->PreviewTop, 1);
        QCOMPARE(f->Label3(0)->Caption(), PromptItems[1]);
        QCOMPARE(f->Label4(2)->Caption(), AnswerItems[3]);
    }

    // A preview row of a very long text: its label lays out only what shows
    // and is fitted as the text cut there is, while the item and the label's
    // caption stay whole.
    void longTextInAPreviewRow_data() {
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<QByteArray>("text");
        // One unbroken word of 2^20 letters, and a text of repeated "wwwww " grown to at least
        // 2^20 bytes. Together they cover text with no break point and text with very many.
        const QByteArray word(1 << 20, 'w');
        QByteArray words;
        while (words.size() < (1 << 20)) words += "wwwww ";
        // Only the text front is tested on a prompt row. The picture and sound fronts are tested
        // on their answer label.
        for (const auto& [name, text] : {std::pair{"one word", word}, std::pair{"words", words}}) {
            QTest::newRow(qPrintable(QStringLiteral("text front prompt, %1").arg(QLatin1String(name))))
                << QByteArray("frmTextFront") << true << text;
            QTest::newRow(qPrintable(QStringLiteral("text front answer, %1").arg(QLatin1String(name))))
                << QByteArray("frmTextFront") << false << text;
            QTest::newRow(qPrintable(QStringLiteral("picture front answer, %1").arg(QLatin1String(name))))
                << QByteArray("frmPicFront") << false << text;
            QTest::newRow(qPrintable(QStringLiteral("sound front answer, %1").arg(QLatin1String(name))))
                << QByteArray("frmSoundFront") << false << text;
        }
    }
    void longTextInAPreviewRow() {
        QFETCH(QByteArray, front);
        QFETCH(bool, prompt);
        QFETCH(QByteArray, text);
        // The row's label on the front opened with item 0 set to `t`, and
        // the cell it stands in.
        const Control* cell = nullptr;
        // Fills five items and puts t into item 0 of the prompt or answer list. It gives every
        // item a picture and a sound path so any of the fronts can load, then opens the front
        // afresh. It returns the row's label by front type, or null for any other type.
        auto open = [&](const QByteArray& t) -> Label* {
            fillTextItems(5);
            (prompt ? PromptItems : AnswerItems).set(0, t);
            EnsureEntries(PicturePaths, 5);
            EnsureEntries(PictureNames, 5);
            EnsureEntries(SoundPaths, 5);
            EnsureEntries(SoundNames, 5);
            for (size_t i = 0; i < 5; ++i) {
                PictureNames[i] = "p.png";
                PicturePaths[i] = ":/pictures/placeholder.svg";
                SoundPaths[i] = "s.wav";
            }
            Form* f = openFront<Form>(front.constData());
            if (auto* tf = dynamic_cast<frmTextFront*>(f)) {
                // The static_cast gives both branches of the conditional the same Control pointer
                // type.
                cell = prompt ? static_cast<Control*>(tf->Label3Shape(0)) : tf->Label4Shape(0);
                return prompt ? tf->Label3(0) : tf->Label4(0);
            }
            if (auto* p = dynamic_cast<frmPicFront*>(f)) {
                cell = p->Label9;
                return p->Label4;
            }
            if (auto* s = dynamic_cast<frmSoundFront*>(f)) {
                cell = s->Label4Shape(0);
                return s->Label4(0);
            }
            return nullptr;
        };
        // The first open uses the full text. The item and the caption must stay whole, while the
        // drawn lines hold no more than codepage::MostShownChars characters.
        Label* whole = open(text);
        QVERIFY(whole);
        QCOMPARE((prompt ? PromptItems : AnswerItems)[0], text);
        QCOMPARE(whole->Caption(), text);
        qsizetype laidOut = 0;
        for (const QString& line : whole->drawnLines()) laidOut += line.size();
        QVERIFY2(laidOut <= codepage::MostShownChars, qPrintable(QString::number(laidOut)));
        // The label lies inside its cell.
        QVERIFY(cell);
        // outsideBox returns an empty string when the label lies inside the cell. Otherwise it
        // returns a description, which becomes the failure message.
        const QString out = matchtest::outsideBox(whole, cell);
        QVERIFY2(out.isEmpty(), qPrintable(out));
        // The fitted font size, box and drawn lines are kept. The front is then reopened with only
        // codepage::shownPart of the text, and equal results show that fitting uses only the part
        // that shows.
        const double size = whole->FontSize(), width = whole->Width(), height = whole->Height();
        const QStringList lines = whole->drawnLines();
        qltest::unloadForms();
        Label* cut = open(codepage::shownPart(text));
        QVERIFY(cut);
        QCOMPARE(cut->FontSize(), size);
        QCOMPARE(cut->Width(), width);
        QCOMPARE(cut->Height(), height);
        QCOMPARE(cut->drawnLines(), lines);
    }

    // With two items there is no scroll bar and row 2 is hidden. Each row is 1.5 × 375 = 562.5
    // twips high.
    void twoItemsSpreadTheirRows() {
        fillTextItems(2);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        QVERIFY(!f->VScroll1->Visible());
        QVERIFY(!f->Label3(2)->Visible());
        QVERIFY(!f->Label4Shape(2)->Visible());
        const double h = f->Label3Shape(0)->Height();
        QVERIFY(qAbs(h - 1.5 * 375) < 1);
        // Row 1's top must lie more than h − 1 − 187.5 below row 0's top. Neighbouring rows may
        // therefore overlap by less than half of 375 plus a twip of rounding.
        QVERIFY(f->Label3Shape(1)->Top() > f->Label3Shape(0)->Top() + h - 1 - 375 / 2.0);
    }

    // A declined launch returns false yet still writes its settings: KindCode 1001, ItemsInPlay 12
    // and ChosenActivityIndex 6. No frmTextTorF form remains afterwards.
    void declineWritesTheReason() {
        fillTextItems(12);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        g_behaviour = StubBehaviour::Decline;
        QVERIFY(!f->LaunchActivity(6));
        QCOMPARE(KindCode, 1001);
        QCOMPARE(ItemsInPlay, 12);
        QCOMPARE(ChosenActivityIndex, 6);
        QVERIFY(Forms::find("frmTextTorF") == nullptr);
        QVERIFY(f->Visible());
        QVERIFY(!f->tileOffered(6));
        QCOMPARE(f->tileNote(6), UI(788));
        QVERIFY(f->Label100(6)->Visible());
        // The caption stays but launches nothing; holding the mouse shows the picture.
        f->Label10(6)->fireClick();
        // The count stays at 1 after the click, so a declined tile's caption starts no second
        // load.
        QCOMPARE(g_stubLoads, 1);
        // Holding the mouse down on the cover shows the tile's picture, and releasing it hides the
        // picture again.
        f->Label101(6)->MouseDown(1, 0, 10, 10);
        QVERIFY(f->Image1(6)->Visible());
        f->Label101(6)->MouseUp(1, 0, 10, 10);
        QVERIFY(!f->Image1(6)->Visible());
        // A relayout keeps the note over its cover.
        f->RelayoutFront();
        // Label100 is the note. After RelayoutFront it is still visible, and it starts no higher
        // than the cover's top.
        QVERIFY(f->Label100(6)->Visible());
        QVERIFY(f->Label100(6)->Top() >= f->Label101(6)->Top());
    }

    // The note is the interface language's, read when it is shown.
    void missingActivityIsNotAvailableYet_data() {
        QTest::addColumn<int>("languageBase");
        QTest::addColumn<QString>("note");
        // Each row pairs an interface base with the note expected in that language.
        QTest::newRow("English") << 10000 << QStringLiteral("Not available yet.");
        QTest::newRow("German") << 12000 << QStringLiteral("Noch nicht verf\u00FCgbar.");
        QTest::newRow("Polish") << 20000 << QStringLiteral("Jeszcze niedost\u0119pne.");
    }
    void missingActivityIsNotAvailableYet() {
        QFETCH(int, languageBase);
        QFETCH(QString, note);
        // The base is put back before the note is compared. A match therefore proves the tile kept
        // the text read under the chosen base.
        const long savedBase = LanguageBase;
        LanguageBase = languageBase;
        // Notes are bytes in a code page. They are converted with 238 for the 20000 base and with
        // 0 otherwise.
        const int charset = languageBase == 20000 ? 238 : 0;
        fillTextItems(12);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        // No type is registered as frmTextClock, so tile 3 has nothing to load. The front stays
        // visible, stops offering the tile and sets the mouse pointer back to 0.
        QVERIFY(!Forms::hasType("frmTextClock"));
        QVERIFY(!f->LaunchActivity(3));
        QVERIFY(f->Visible());
        QVERIFY(!f->tileOffered(3));
        LanguageBase = savedBase;
        QCOMPARE(codepage::toUnicode(f->tileNote(3), charset), note);
        QCOMPARE(f->MousePointer(), 0);
    }

    // A label shows in its own language's code page, whatever the
    // interface's: Polish labels under an English interface, German ones
    // under a Polish interface.
    void labelsInTheirOwnCodePage_data() {
        QTest::addColumn<int>("languageBase");
        QTest::addColumn<int>("labelBase");
        QTest::addColumn<int>("labelCharset");
        // Each row gives the interface base, the label base, and the charset the front's label
        // controls must use.
        QTest::newRow("Polish labels, English interface") << 10000 << 600 << 238;
        QTest::newRow("German labels, Polish interface") << 20000 << 900 << 0;
        QTest::newRow("English labels, English interface") << 10000 << 0 << 0;
    }
    void labelsInTheirOwnCodePage() {
        QFETCH(int, languageBase);
        QFETCH(int, labelBase);
        QFETCH(int, labelCharset);
        // All three globals are saved before being changed and are put back once the front is
        // unloaded.
        const long savedBase = LanguageBase, savedLabels = FileLabelBase;
        const int savedCharset = ::FontCharset;
        LanguageBase = languageBase;
        ::FontCharset = languageBase == 20000 ? 238 : 0;
        FileLabelBase = labelBase;
        fillTextItems(12);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        bool sawLetterOfItsOwn = false;
        for (int i = 0; i < f->tileCount(); ++i) {
            Label* caption = f->Label10(i);
            const QByteArray bytes = caption->Caption();
            QCOMPARE(caption->FontCharset(), labelCharset);
            QCOMPARE(f->Image1(i)->FontCharset(), labelCharset);
            // A caption counts as holding letters of its own code page when reading its bytes as
            // 238 and as 0 gives different text.
            if (codepage::toUnicode(bytes, 238) != codepage::toUnicode(bytes, 0)) sawLetterOfItsOwn = true;
        }
        if (labelBase == 600) QVERIFY(sawLetterOfItsOwn);   // the Polish captions hold such letters
        QCOMPARE(f->Command1->FontCharset(), labelCharset);
        QCOMPARE(f->Text2->FontCharset(), labelCharset);
        // interface texts stay in the interface's code page
        QCOMPARE(f->Label5(0)->FontCharset(), ::FontCharset);
        Forms::unload("frmTextFront");
        LanguageBase = savedBase;
        FileLabelBase = savedLabels;
        ::FontCharset = savedCharset;
    }

    // Twenty items. Tile 12 opens frmTextPool and tile 14 opens frmSoccer.
    void launchAndReturn() {
        fillTextItems(20);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        // Pool shows itself; the front hides and keeps the hourglass until shown again.
        g_behaviour = StubBehaviour::OpenAndShow;
        QVERIFY(f->LaunchActivity(12));
        QCOMPARE(ItemsInPlay, 20);
        QVERIFY(!f->Visible());
        QVERIFY(formShown("frmTextPool"));
        // While the launched activity runs, the hidden front keeps pointer 11. It returns to 0
        // once the front is visible again.
        QCOMPARE(f->MousePointer(), 11);
        auto* pool = dynamic_cast<StubActivity*>(Forms::find("frmTextPool"));
        pool->Return->fireClick();
        // Letting events run lets the deferred unload of the pool finish before Forms::find is
        // asked.
        QCoreApplication::processEvents();
        QVERIFY(Forms::find("frmTextPool") == nullptr);
        QVERIFY(f->Visible());
        QCOMPARE(f->MousePointer(), 0);
        // Football finds its way back by its own kind code.
        g_behaviour = StubBehaviour::OpenAndShow;
        QVERIFY(f->LaunchActivity(14));
        QCOMPARE(KindCode, 10);
        // Tile 14 sets ItemsInPlay to 16 even though 20 items are loaded, and sets KindCode to 10.
        QCOMPARE(ItemsInPlay, 16);
        dynamic_cast<StubActivity*>(Forms::find("frmSoccer"))->Return->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(f->Visible());
    }

    // Tile 6 opens frmTextTorF. With Open, the activity does not show itself, so seeing it on
    // screen shows that the front displayed it.
    void frontShowsWhatItLaunches() {
        fillTextItems(9);
        auto* f = openFront<frmTextFront>("frmTextFront");
        g_behaviour = StubBehaviour::Open; // does not show itself
        QVERIFY(f->LaunchActivity(6));
        QVERIFY(formShown("frmTextTorF"));
        QVERIFY(!f->Visible());
    }

    // A failed load leaves no half-built activity on screen.
    void failedLoadLeavesNothingBehind_data() {
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<bool>("note");
        // Each row gives a front, a tile, how the activity's load fails, and whether the tile
        // should then carry a note and stop being offered. Only the sound jumbled row expects a
        // note.
        QTest::newRow("sound flashcards throw") << QByteArray("frmSoundFront") << 0 << int(StubBehaviour::Throw) << false;
        QTest::newRow("sound clock quits") << QByteArray("frmSoundFront") << 3 << int(StubBehaviour::UnloadQuietly) << false;
        QTest::newRow("sound jumbled throws") << QByteArray("frmSoundFront") << 13 << int(StubBehaviour::Throw) << true;
        QTest::newRow("pic-sound invaders throw") << QByteArray("frmPSFront") << 13 << int(StubBehaviour::Throw) << false;
        QTest::newRow("pic-sound flashcards quit") << QByteArray("frmPSFront") << 0 << int(StubBehaviour::UnloadQuietly) << false;
        QTest::newRow("text flashcards throw") << QByteArray("frmTextFront") << 0 << int(StubBehaviour::Throw) << false;
    }
    void failedLoadLeavesNothingBehind() {
        QFETCH(QByteArray, front);
        QFETCH(int, tile);
        QFETCH(int, behaviour);
        QFETCH(bool, note);
        fillTextItems(12);
        // Joined text is switched on, and the sound and picture-sound arrays are sized to twelve.
        // This lets each front in the table load with twelve items.
        JoinedTextFlag = 1;
        EnsureEntries(SoundPaths, 12);
        EnsureEntries(PicSoundPicturePaths, 12);
        EnsureEntries(PicSoundSoundPaths, 12);
        Forms::unload(front);
        QCoreApplication::processEvents();
        FrontPage* f = dynamic_cast<FrontPage*>(Forms::get(front));
        QVERIFY(f && f->Visible());
        // TileLaunchSettings says which form the tile opens, so the checks follow the launch table
        // rather than a fixed name.
        const QByteArray form = TileLaunchSettings(f->frontKind(), tile, 12, "flow").form;
        g_behaviour = StubBehaviour(behaviour);
        QVERIFY(!f->LaunchActivity(tile));
        QCoreApplication::processEvents();
        // After the failed launch and pending events, the activity is neither visible nor
        // registered. The front is visible, and the pointer is back at 0.
        QVERIFY(!formShown(form.constData()));
        QVERIFY(Forms::find(form) == nullptr);
        QVERIFY(f->Visible());
        QCOMPARE(f->tileNote(tile).isEmpty(), !note);
        QCOMPARE(f->tileOffered(tile), !note);
        QCOMPARE(f->MousePointer(), 0);
    }

    void directLaunch_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("frontLoaded");
        QTest::addColumn<bool>("frontShown");
        QTest::addColumn<QByteArray>("activity");
        QTest::addColumn<bool>("declines");
        QTest::addColumn<int>("note");   // the box that says why the front closed (0: none)
        // A direct code for a tile the front hides closes the front. One box,
        // DeclinedFrontFallbackNote, is shown, and the unit page returns.
        QTest::newRow("hidden tile closes the front") << QByteArray("_3ir_") << 8 << false << false << QByteArray() << false
                                                      << int(DeclinedFrontFallbackNote);
        QTest::newRow("offered tile opens") << QByteArray("_tof_") << 8 << true << false << QByteArray("frmTextTorF") << false << 0;
        // Opened for this activity alone: the front is never seen, the box
        // gives the tile's reason and the unit page comes back.
        QTest::newRow("declining activity closes the front unseen") << QByteArray("_tof_") << 8 << false << false
                                                                    << QByteArray() << true << 788;
        // A code that belongs to another kind of front leaves the text front to open and show as
        // usual, with no box.
        QTest::newRow("another kind's code") << QByteArray("_gap_") << 8 << true << true << QByteArray() << false << 0;
        QTest::newRow("not yet available") << QByteArray("_clo_") << 8 << false << false << QByteArray() << false
                                           << int(TileFront::NotAvailableYetNote.number);
    }
    void directLaunch() {
        QFETCH(QByteArray, code);
        QFETCH(int, items);
        QFETCH(bool, frontLoaded);
        QFETCH(bool, frontShown);
        QFETCH(QByteArray, activity);
        QFETCH(bool, declines);
        QFETCH(int, note);
        fillTextItems(items);
        // The code is set before Forms::get, so the front's own load handles the direct launch.
        DirectActivityCode = code;
        g_behaviour = declines ? StubBehaviour::Decline : StubBehaviour::OpenAndShow;
        Form* page = Forms::get("frmSpecialFront");
        // The unit page is hidden first. Its being visible afterwards then shows that closing the
        // front brought it back.
        page->Hide();
        // This is the baseline box count. Exactly one more box is expected when the row names a
        // note, and none otherwise.
        const int boxes = OwnBoxReplies::shownCount;
        // Counts every showing of frmTextFront. A front that shows and then closes during its load
        // still counts as seen.
        FormShowCounter frontShows("frmTextFront");
        Form* f = Forms::get("frmTextFront");
        QCoreApplication::processEvents();
        QCOMPARE(f && f->isLoaded(), frontLoaded);
        if (frontLoaded) QCOMPARE(f->Visible(), frontShown);
        else QVERIFY(page->Visible()); // back to the unit page
        QCOMPARE(frontShows.count > 0, frontShown);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + (note ? 1 : 0));
        // The box's prompt must be the interface text whose number the row gives.
        if (note) QCOMPARE(OwnBoxReplies::last.prompt, UI(note));
        if (declines) QCOMPARE(g_stubLoads, 1);
        if (!activity.isEmpty()) {
            QVERIFY(formShown(activity.constData()));
            // Return closes the front as well.
            dynamic_cast<StubActivity*>(Forms::find(activity))->Return->fireClick();
            QCoreApplication::processEvents();
            // Clicking Return in an activity opened by direct code unloads the front as well and
            // shows the unit page.
            QVERIFY(Forms::find("frmTextFront") == nullptr);
            QVERIFY(page->Visible());
        }
    }

    // A whole-file sound path in the temporary folder, where no such file is created. Only tiles
    // 0, 1 and 13 stay offered, the media player shows with that path, and tile 0's picture is
    // 3000 wide.
    void wholeFileSoundLeavesFewTiles() {
        fillTextItems(12);
        WholeFileSoundPath = QFile::encodeName(temp_.path() + "/none.wav");
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        QList<int> shown;
        for (int i = 0; i < f->tileCount(); ++i)
            if (f->tileOffered(i)) shown << i;
        QCOMPARE(shown, (QList<int>{0, 1, 13}));
        QVERIFY(f->MediaPlayer1->Visible());
        QCOMPARE(f->MediaPlayer1->FileName(), WholeFileSoundPath);
        QCOMPARE(int(f->Image1(0)->Width()), 3000);
    }

    // The hangman style chooses tile 16's caption and picture. Under "hang" the caption is label
    // 308 and the picture differs from flowerpic. Under "flow" the caption is label 339 and the
    // picture source is flowerpic's.
    void hangmanStyleChoosesTheTile() {
        fillTextItems(12);
        HangmanStyle = "hang";
        auto* f = openFront<frmTextFront>("frmTextFront");
        QCOMPARE(f->Label10(16)->Caption(), LabelText(308));
        QVERIFY(f->Image1(16)->pictureSource() != f->flowerpic->pictureSource());
        // Unloading and letting events run makes the next openFront build a new front that reads
        // the changed HangmanStyle.
        f->Unload(1);
        QCoreApplication::processEvents();
        HangmanStyle = "flow";
        f = openFront<frmTextFront>("frmTextFront");
        QCOMPARE(f->Label10(16)->Caption(), LabelText(339));
        QCOMPARE(f->Image1(16)->pictureSource(), f->flowerpic->pictureSource());
        // Drawn at the tile's size, as the flower itself would be there.
        const QPixmap shown = f->Image1(16)->Picture();
        // The tile's pixmap must match ShownSizePicture of the flower source at the tile's pixel
        // size, image for image.
        QCOMPARE(shown.toImage(), ShownSizePicture(f->flowerpic->pictureSource(), shown.size()).toImage());
    }

    // Tile pictures are drawn at the size they are shown, follow a switch
    // to full screen and back, and leave the picture cache with the page.
    void tilePicturesAtShownSize() {
        // Unused pictures are dropped first, so the cache count is a baseline. It must return
        // exactly to that baseline once the front is gone.
        fillTextItems(12);
        DropUnusedPictures();
        const int before = CachedPictureCount();
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        // Every tile image with a source must hold a picture of exactly its widget's pixel size.
        // More than ten such tiles must be found.
        auto checkSizes = [&] {
            int drawn = 0;
            for (int i = 0; i < 24; ++i) {
                Image* p = f->Image1(i);
                if (!p || p->pictureSource().isEmpty()) continue;
                ++drawn;
                QCOMPARE(p->Picture().size(), p->widget()->size());
            }
            QVERIFY(drawn > 10);
        };
        checkSizes();
        QVERIFY(CachedPictureCount() > before);
        const QSize designSize = f->Image1(0)->Picture().size();
        f->FullScreenToggle();
        checkSizes();
        f->FullScreenToggle();
        checkSizes();
        QCOMPARE(f->Image1(0)->Picture().size(), designSize);
        f->Unload(1);
        // Posting deferred deletes destroys the unloaded form now, so its cached pictures are
        // released before the count is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CachedPictureCount(), before);
    }

    // A switch to full screen and back puts every control where it was,
    // leaves shown what was shown, and hides no shown control on the way.
    void relayoutKeepsPlacesAndVisibility() {
        fillTextItems(12);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        f->Show();
        QCoreApplication::processEvents();
        // Records every control's place and visibility before the switch, so FirstMoved can name
        // the first control that differs afterwards.
        const QList<qltest::ControlSeen> before = qltest::SeenControls(f);
        // Both counters watch Hide events. One filters the widgets of the controls visible before
        // the switch, the other the form's window.
        qltest::EventCounter hides(QEvent::Hide), windowHides(QEvent::Hide);
        for (Control* c : f->Controls())
            if (c->Visible() && c->widget()) c->widget()->installEventFilter(&hides);
        f->installEventFilter(&windowHides);
        f->FullScreenToggle();
        QCoreApplication::processEvents();
        f->FullScreenToggle();
        QCoreApplication::processEvents();
        QCOMPARE(qltest::FirstMoved(f, before, qltest::SeenControls(f)), QByteArray());
        QCOMPARE(hides.count, 0);
        QCOMPARE(windowHides.count, 0);
    }

    // The activation that the load's own showing causes does not lay the
    // page out again: it must already stand as a relayout lays it out, its
    // fitted texts at the same sizes.
    void shownByItsLoadAsARelayoutLaysItOut_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("three rows and the scroll bar") << 12;
        QTest::newRow("two spread rows") << 2;
    }
    void shownByItsLoadAsARelayoutLaysItOut() {
        QFETCH(int, items);
        fillTextItems(items);
        auto* f = openFront<frmTextFront>("frmTextFront");
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCoreApplication::processEvents();
        // Collects the font size of every control in Controls order. After RelayoutForm the list
        // must be identical, and no control may have moved.
        auto fonts = [f] {
            QList<double> sizes;
            for (const Control* c : f->Controls()) sizes << c->FontSize();
            return sizes;
        };
        const QList<qltest::ControlSeen> before = qltest::SeenControls(f);
        const QList<double> sizesBefore = fonts();
        f->RelayoutForm();
        QCoreApplication::processEvents();
        QCOMPARE(qltest::FirstMoved(f, before, qltest::SeenControls(f)), QByteArray());
        QCOMPARE(fonts(), sizesBefore);
    }

    void gridFrontMakesPairs() {
        ResetMatchState();
        GridRows = 3;
        GridColumns = 2;
        // A 3 × 2 grid whose third row head and middle-row present cell are empty.
        GridRowHeads = {"I", "you", ""};
        GridColumnHeads = {"past", "present"};
        GridCells = {{"was", "am"}, {"were", ""}, {"was", "is"}};
        OpenedFileName = "verbs.qgr";
        auto* f = openFront<frmVGFront>("frmVGFront");
        QVERIFY(f);
        QCOMPARE(ItemCount, 6);
        // Pairs are made column by column: index = column × 3 + row. Index 2 is past with the
        // empty head, shown as "-", and index 4 is present, you. Empty cells become "-" in both
        // AnswerItems and GridCells.
        QCOMPARE(PromptItems[0], QByteArray("[past] [I]"));
        QCOMPARE(PromptItems[2], QByteArray("[past] [-]"));
        QCOMPARE(PromptItems[4], QByteArray("[present] [you]"));
        QCOMPARE(AnswerItems[4], QByteArray("-"));
        QCOMPARE(GridCells[1][1], QByteArray("-"));
        QCOMPARE(f->VScroll1->Min(), 3);
        QCOMPARE(f->VScroll1->Max(), 6);
        // Fewer than 9 cells: no three in a row, whose deal needs nine pairs.
        QVERIFY(!f->tileOffered(2));
        QVERIFY(f->tileOffered(19));
        // The grid games start in their modes; the others come back by kind code 99.
        f->LaunchActivity(21);
        QCOMPARE(GridGameMode, QByteArray("0X"));
        QCOMPARE(KindCode, 99);
        if (Form* game = Forms::find("frmVerbGridOut")) game->Unload(1);
        f->Show();
        g_behaviour = StubBehaviour::OpenAndShow;
        QVERIFY(f->LaunchActivity(14));
        QCOMPARE(KindCode, 99);
        dynamic_cast<StubActivity*>(Forms::find("frmSoccer"))->Return->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(f->Visible());
        // Worksheets deal the pairs anew; every cell stays once.
        basic::Random::seed(3);
        OwnBoxReplies::queueButton(1);
        const QSet<QByteArray> before{PromptItems.begin(), PromptItems.begin() + 6};
        f->Command4_Click();
        QCOMPARE(KindCode, 99);
        const QSet<QByteArray> after{PromptItems.begin(), PromptItems.begin() + 6};
        QCOMPARE(after, before);
        f->Unload(1);
        QCoreApplication::processEvents();
        // Unloading the grid front sets KindCode back to 0.
        QCOMPARE(KindCode, 0);
    }

    // Item 1 has no picture path. The front writes temppic.ico into the temporary folder and
    // records it as that item's name and as TempPictureFile. The blank answer of item 5 becomes
    // three spaces.
    void pictureFrontPlaceholderAndPreview() {
        fillTextItems(12);
        EnsureEntries(PicturePaths, 12);
        EnsureEntries(PictureNames, 12);
        for (int i = 0; i < 12; ++i) {
            PictureNames[size_t(i)] = "p.png";
            PicturePaths[size_t(i)] = i == 1 ? QByteArray() : QByteArray(":/pictures/placeholder.svg");
        }
        AnswerItems.set(5, " ");
        QFile::remove(temp_.path() + "/temppic.ico");
        auto* f = openFront<frmPicFront>("frmPicFront");
        QVERIFY(f);
        QCOMPARE(PictureNames[1], QByteArray("temppic.ico"));
        QCOMPARE(PicturePaths[1], TempPictureFile);
        QVERIFY(QFile::exists(temp_.path() + "/temppic.ico"));
        QCOMPARE(AnswerItems[5], QByteArray("   "));
        // The picture front previews one item at a time. Its bar therefore runs from 1 to 12, and
        // Value 12 gives PreviewTop 11.
        QCOMPARE(f->VScroll1->Min(), 1);
        QCOMPARE(f->VScroll1->Max(), 12);
        f->VScroll1->setValue(12);
        QCOMPARE(f->PreviewTop, 11);
        QCOMPARE(f->Label4->Caption(), AnswerItems[11]);
        QVERIFY(!f->Image2->Picture().isNull());
        // Pic Reveal gets every picture.
        f->LaunchActivity(15);
        // Tile 15 hands every item's picture to Pic Reveal and sets KindCode to 1002.
        QCOMPARE(PictureRevealCount, 12);
        QCOMPARE(KindCode, 1002);
    }

    // The picture front's answer of several lines keeps between the rules
    // above and below its box, at design size, at full screen and back:
    // whole lines no smaller than 7 points, cut after the last that fits
    // there, none over a rule.
    void answerOfLinesKeepsBetweenItsRules_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QSize>("screen");
        // Screens larger than the form, whose room between the rules is not
        // a whole number of lines at the floor.
        for (const QSize screen : {QSize(1920, 1080), QSize(1600, 900), QSize(1352, 760)}) {
            const QString on = QStringLiteral(", %1 x %2").arg(screen.width()).arg(screen.height());
            // Each screen size is tested with a six-line answer and a twenty-line answer.
            QTest::newRow(qPrintable(QStringLiteral("six lines") + on)) << 6 << screen;
            QTest::newRow(qPrintable(QStringLiteral("twenty lines") + on)) << 20 << screen;
        }
    }
    void answerOfLinesKeepsBetweenItsRules() {
        QFETCH(int, lines);
        QFETCH(QSize, screen);
        fillTextItems(12);
        EnsureEntries(PicturePaths, 12);
        EnsureEntries(PictureNames, 12);
        for (int i = 0; i < 12; ++i) {
            PictureNames[size_t(i)] = "p.png";
            PicturePaths[size_t(i)] = ":/pictures/placeholder.svg";
        }
        QByteArray answer;
        for (int i = 1; i <= lines; ++i) answer += (i > 1 ? "\n" : "") + QByteArray("line ") + QByteArray::number(i);
        AnswerItems.set(0, answer);
        auto* f = openFront<frmPicFront>("frmPicFront");
        QVERIFY(f);
        f->Show();
        QCoreApplication::processEvents();
        int atDesign = 0;
        for (const char* step : {"at design size", "at full screen", "back at design size"}) {
            if (qstrcmp(step, "at full screen") == 0) {
                qltest::FullScreenOn(f, screen);
            } else if (qstrcmp(step, "back at design size") == 0) {
                f->FullScreenToggle();
                QCoreApplication::processEvents();
            }
            const QString where = QString::fromLatin1(step);
            Label* l = f->Label4;
            QCOMPARE(l->Caption(), answer);
            // The rules in the label's pixels.
            QWidget* parent = l->widget()->parentWidget();
            const QRect label = l->widget()->geometry();
            const QRect above = f->Shape1(0)->widget()->geometry(), below = f->Shape1(1)->widget()->geometry();
            QCOMPARE(f->Shape1(0)->widget()->parentWidget(), parent);
            QVERIFY2(label.top() > above.bottom() && label.bottom() < below.top(),
                     qPrintable(QStringLiteral("%1: the answer at %2 to %3 px, the rules end at %4 and start at %5")
                                    .arg(where).arg(label.top()).arg(label.bottom()).arg(above.bottom())
                                    .arg(below.top())));
            const std::vector<qltest::DrawnLine> drawn = qltest::DrawnLines(l->widget());
            QVERIFY2(!drawn.empty(), qPrintable(where));
            // The floor font is the label's own font at 7 points. No drawn line may be shorter
            // than a line of that font, and no line may end more than a pixel below the label.
            FontSpec least = l->fontSpec();
            least.size = 7;
            for (const qltest::DrawnLine& d : drawn) {
                QVERIFY2(d.bottom <= label.height() + 1, qPrintable(where + QStringLiteral(": a line cut in half")));
                QVERIFY(d.lineHeight >= textmetrics::lineHeightPx(textmetrics::font(least)));
            }
            // The first design pass records the line count. Full screen may draw more lines but
            // not fewer, and the return to design size must draw the recorded count again.
            if (qstrcmp(step, "at full screen") == 0) QVERIFY(int(drawn.size()) >= atDesign);
            else if (atDesign == 0) atDesign = int(drawn.size());
            else QCOMPARE(int(drawn.size()), atDesign);
        }
    }

    void soundFrontRowsPlay() {
        fillTextItems(9);
        EnsureEntries(SoundPaths, 9);
        EnsureEntries(SoundNames, 9);
        // Item 4 has no sound path, so the front writes tempsound.wav into the temporary folder
        // and names that item after it.
        for (int i = 0; i < 9; ++i) SoundPaths[size_t(i)] = "s" + QByteArray::number(i) + ".wav";
        SoundPaths[4].clear();
        QFile::remove(temp_.path() + "/tempsound.wav");
        auto* f = openFront<frmSoundFront>("frmSoundFront");
        QVERIFY(f);
        QCOMPARE(SoundNames[4], QByteArray("tempsound.wav"));
        QVERIFY(QFile::exists(temp_.path() + "/tempsound.wav"));
        // The bar's Min is 3 here, so Value 7 gives PreviewTop 4. Playing row 1 then plays item
        // 5's sound and shows item 5's answer.
        f->VScroll1->setValue(7);
        QCOMPARE(f->PreviewTop, 4);
        f->Command4_Click(1);
        QCOMPARE(f->MediaPlayer1->FileName(), SoundPaths[5]);
        QCOMPARE(f->Label4(1)->Caption(), AnswerItems[5]);
        // The row being played turns yellow, while row 0 keeps its own colour from
        // PreviewRowColours.
        QCOMPARE(f->Label4Shape(1)->BackColor(), RGB(255, 255, 0));
        QCOMPARE(f->Label4Shape(0)->BackColor(), f->PreviewRowColours[0]);
        f->VScroll1->setValue(8);
        // Scrolling moves the played item out of row 1, and the row takes back its own colour.
        QCOMPARE(f->Label4Shape(1)->BackColor(), f->PreviewRowColours[1]);
        // No joined text and 9 items: twelve tiles, Doors among the hidden.
        int n = 0;
        for (int i = 0; i < f->tileCount(); ++i) n += f->tileOffered(i);
        QCOMPARE(n, 12);
        QVERIFY(!f->tileOffered(11));
    }

    // Three items fit without a scroll bar, and row 3 is hidden. Label8's right edge lines up with
    // Shape4(0)'s, and Shape3 ends 120 twips left of Label8.
    void picSoundStripForThreeItems() {
        fillTextItems(3);
        EnsureEntries(PicSoundPicturePaths, 3);
        EnsureEntries(PicSoundSoundPaths, 3);
        for (int i = 0; i < 3; ++i) {
            PicSoundPicturePaths[size_t(i)] = ":/pictures/placeholder.svg";
            PicSoundSoundPaths[size_t(i)] = "snd" + QByteArray::number(i) + ".wav";
        }
        auto* f = openFront<frmPSFront>("frmPSFront");
        QVERIFY(f);
        QVERIFY(!f->VScroll1->Visible());
        QVERIFY(!f->Label3(3)->Visible());
        const double right = f->Shape4(0)->Left() + f->Shape4(0)->Width();
        QVERIFY(qAbs(f->Label8->Left() + f->Label8->Width() - right) < 1);
        QVERIFY(qAbs(f->Shape3->Left() + f->Shape3->Width() + 120 - f->Label8->Left()) < 1);
        // Clicking picture 2 plays its sound, marks its label red and leaves the other labels
        // white.
        f->Image2_Click(2);
        QCOMPARE(f->MediaPlayer1->FileName(), PicSoundSoundPaths[2]);
        QCOMPARE(f->Label3(2)->BackColor(), RGB(255, 0, 0));
        QCOMPARE(f->Label3(0)->BackColor(), RGB(255, 255, 255));
        // The tile click sets KindCode only where the tile says so.
        KindCode = 5;
        g_behaviour = StubBehaviour::Decline;
        f->LaunchActivity(13);
        QCOMPARE(KindCode, 5);
        f->Unload(1);
        QCoreApplication::processEvents();
        // Unloading the picture-sound front clears the items, so ItemCount is 0.
        QCOMPARE(ItemCount, 0);
    }

    void fullScreenScalesTheTiles() {
        fillTextItems(12);
        // Full screen scales each tile by LayoutScale, within 2 twips, and keeps every offered
        // caption inside its band. Switching back restores the design width within 1 twip.
        auto* f = openFront<frmTextFront>("frmTextFront");
        const double w0 = f->Image1(0)->Width();
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        QVERIFY(LayoutScale > 0);
        QVERIFY(qAbs(f->Image1(0)->Width() - w0 * LayoutScale) < 2);
        for (int i = 0; i < f->tileCount(); ++i) {
            if (!f->tileOffered(i)) continue;
            QVERIFY(f->Label10(i)->Width() <= f->Label10Shape(i)->Width() + 1);
        }
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QVERIFY(qAbs(f->Image1(0)->Width() - w0) < 1);
    }
};

// Adds this class to the shared registry that the test runner reads.
QL_REGISTER_TEST(FrontPagesTest)
#include "FrontPagesTest.moc"
