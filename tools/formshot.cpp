// ql-formshot: pictures of the worksheet forms, off screen, for checking
// that a change of their code leaves them looking the same.
//
//   ql-formshot grab DIR             every worksheet form at design size and
//                                    in full screen, with no kind and with a
//                                    kind chosen, as DIR/<form>-<case>.png
//   ql-formshot compare DIR1 DIR2    pixel by pixel; exit status 1 and the
//                                    differing pictures listed when any differ
//
// The unit index and unit page (`ql-formshot grab DIR units`) show a made-up
// set of units.
//
// The game forms of a family (`ql-formshot grab DIR games`) are dealt from a
// seeded random generator, so that two grabs deal alike.
//
// The forms are filled from the test fixtures of the source tree.
#include "actiongames/ActionGameForms.h"
#include "boardgames/BoardGameForms.h"
#include "dialogue/DialogueForms.h"
#include "match/MatchForms.h"
#include "mixgap/MixGapForms.h"
#include "platform/Basic.h"
#include "quizgames/QuizGameForms.h"
#include "platform/Form.h"
#include "spellgames/SpellGameForms.h"
#include "trainer/TrainerForms.h"
#include "wordgames/WordGameForms.h"
#include "platform/Forms.h"
#include "platform/OptionButton.h"
#include "resources/Resources.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/StartupTexts.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/WorksheetForms.h"
#include "tests/shell/NavTestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <cstdio>

// Registers the shell's forms; main calls it only for `grab DIR units`, the one grab whose table
// names frmSpecialUnitIndex and frmSpecialFront.
void RegisterShellForms();

namespace {

// One worksheet case; grab makes six pictures of it, at two sizes and with three kind choices, all
// named from form and caseName.
struct Shot {
    const char* form;
    const char* caseName;
    ActivityKind kind;
    // The path is joined to QL_SOURCE_DIR by fill; with ActivityKind::None fill reads nothing.
    const char* fixture;   // under the source tree; "" for none
    // When set, fill turns the fixture into a grid case after reading it: ItemCount becomes
    // GridRows times GridColumns (a 3 by 2 grid gives 6) and KindCode becomes 99.
    bool grid;
};

// Nine entries times two sizes times three kind choices give 54 pictures per grab. The last entry
// has no fixture, so its form shows whatever module state the entry before it left.
const Shot Shots[] = {
    {"frmTextWS", "text", ActivityKind::TextMatch, "tests/worksheets/data/words20.QDL", false},
    {"frmTextWS", "twoitems", ActivityKind::TextMatch, "tests/worksheets/data/words2.QDL", false},
    {"frmTextWS", "grid", ActivityKind::GridMatch, "tests/worksheets/data/grid3x2.QGR", true},
    {"frmPicWS", "pictures", ActivityKind::PictureMatch, "tests/worksheets/data/picsheets6.QDP", false},
    {"frmDialWS", "dialogue", ActivityKind::Dialogue, "tests/worksheets/data/dialws/dialws14.QDD", false},
    {"frmDialWS", "nopair", ActivityKind::Dialogue, "tests/worksheets/data/dialws/dialwsnopair.QDD", false},
    {"frmMagWS", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", false},
    {"frmMagWS", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", false},
    {"frmMChWS", "quiz", ActivityKind::None, "", false},
};

// Game forms: the fixture, its kind and the kind code the front would set.
struct GameShot {
    // Looked up by name through Forms::get once the game families are registered.
    const char* form;
    // Keeps the pictures of one form apart, e.g. frmTextFront-words20-design.png and
    // frmTextFront-clock2-design.png.
    const char* caseName;
    ActivityKind kind;
    const char* fixture;
    // Assigned to KindCode after the fixture is read, in place of the 0 or 99 that fill sets for
    // worksheets.
    int kindCode;
    const char* clickCode = nullptr; // a front's tile clicked before the grab (its note shows)
};

// Each entry is read and grabbed twice, at design size and in full screen, with no kind option
// chosen; its files carry no suffix.
const GameShot GameShots[] = {
    {"frmSnake", "words", ActivityKind::TextMatch, "tests/spellgames/data/snake-words.QDL", 0},
    {"frmSnake", "pics", ActivityKind::PictureMatch, "tests/spellgames/data/snake-pics.QDP", 1002},
    {"frmTetris", "words", ActivityKind::TextMatch, "tests/spellgames/data/tetris-words.QDL", 0},
    {"frmTetris", "pics", ActivityKind::PictureMatch, "tests/spellgames/data/tetris-pics.QDP", 1002},
    {"frmTextType", "types", ActivityKind::TextMatch, "tests/actiongames/data/types.QDL", 0},
    {"frmPicType", "pics", ActivityKind::PictureMatch, "tests/actiongames/data/pics12.QDP", 1002},
    {"frmTMatchMix", "jumble", ActivityKind::TextMatch, "tests/actiongames/data/jumble.QDL", 0},
    {"frmDialogueSepMix", "full", ActivityKind::Dialogue, "tests/dialogue/data/full.QDD", 0},
    {"frmDialogueHalves", "full", ActivityKind::Dialogue, "tests/dialogue/data/full.QDD", 0},
    {"frmDialogueOut", "full", ActivityKind::Dialogue, "tests/dialogue/data/full.QDD", 0},
    {"frmTextClock", "seven", ActivityKind::TextMatch, "tests/boardgames/data/clock7.QDL", 0},
    {"frmPicClock", "seven", ActivityKind::PictureMatch, "tests/boardgames/data/clock7.QDP", 0},
    {"frmSoundClock", "seven", ActivityKind::SoundMatch, "tests/boardgames/data/clock7s.QDS", 0},
    {"frmPSClock", "seven", ActivityKind::PicSound, "tests/boardgames/data/clock7ps.QSS", 0},
    {"frmText3inRow", "words20", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 0},
    {"frmPic3inRow", "colours16", ActivityKind::PictureMatch, "tests/boardgames/data/colours16.QDP", 0},
    {"frmSound3inRow", "numbers16", ActivityKind::SoundMatch, "tests/boardgames/data/numbers16.QDS", 0},
    {"frmPS3inRow", "colours16", ActivityKind::PicSound, "tests/boardgames/data/colours16ps.QSS", 0},
    {"frmNewPicOut", "seven", ActivityKind::PictureMatch, "tests/boardgames/data/clock7.QDP", 0},
    {"frmPicSoundOut", "seven", ActivityKind::PicSound, "tests/boardgames/data/clock7ps.QSS", 0},
    {"frmTextMix", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmMixSingle", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmClicker", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmMultiMatch", "tower20", ActivityKind::TextMatch, "tests/quizgames/data/tower20.QDL", 1001},
    {"frmTextTorF", "tower20", ActivityKind::TextMatch, "tests/quizgames/data/tower20.QDL", 1001},
    {"frmTextMillion", "tower20", ActivityKind::TextMatch, "tests/quizgames/data/tower20.QDL", 1001},
    {"frmTextPacMan", "tower20", ActivityKind::TextMatch, "tests/quizgames/data/tower20.QDL", 1001},
    {"frmTextPool", "pool30", ActivityKind::TextMatch, "tests/quizgames/data/pool30.QDL", 1001},
    {"frmTextFront", "words20", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 0, "_jmp_"},
    {"frmTextFront", "clock2", ActivityKind::TextMatch, "tests/boardgames/data/clock2.QDL", 0},
    {"frmPicFront", "colours16", ActivityKind::PictureMatch, "tests/boardgames/data/colours16.QDP", 0, "_jmp_"},
    {"frmPicFront", "clock2", ActivityKind::PictureMatch, "tests/boardgames/data/clock2.QDP", 0},
    {"frmSoundFront", "numbers16", ActivityKind::SoundMatch, "tests/boardgames/data/numbers16.QDS", 0, "_jmp_"},
    {"frmSoundFront", "clock2", ActivityKind::SoundMatch, "tests/boardgames/data/clock2s.QDS", 0},
    {"frmPSFront", "colours16", ActivityKind::PicSound, "tests/boardgames/data/colours16ps.QSS", 0, "_jmp_"},
    {"frmPSFront", "clock2", ActivityKind::PicSound, "tests/boardgames/data/clock2ps.QSS", 0},
    {"frmVGFront", "verbs4x4", ActivityKind::GridMatch, "tests/boardgames/data/verbs4x4.QGR", 0},
    {"frmVGFront", "grid3x2", ActivityKind::GridMatch, "tests/worksheets/data/grid3x2.QGR", 0},
    {"frmExampPupStart", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0, "_spa_"},
    {"frmExampPupStart", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmDialFront2", "full", ActivityKind::Dialogue, "tests/dialogue/data/full.QDD", 0, "_spa_"},
    {"frmDialFront2", "short", ActivityKind::Dialogue, "tests/dialogue/data/short.QDD", 0},
    {"frmDialogueDDStart", "full", ActivityKind::Dialogue, "tests/dialogue/data/full.QDD", 0},
    {"frmAltGapOutput", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmPromptGapOutput", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmLongGapOutput", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmMultiGapOutput", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmRCompOutput", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmGapOutput", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmMaG1in3", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmTile4x4", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmSoundMatchOut", "words20", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 0},
    {"frmSepSoundOut", "numbers16", ActivityKind::SoundMatch, "tests/boardgames/data/numbers16.QDS", 0},
    {"frmMagSnake", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmMagTetris", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmOneWord", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmDialClickFill", "cafe", ActivityKind::Dialogue, "tests/wordgames/data/cafe.QDD", 0},
    {"frmOneWordGuess", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmDialGuess", "cafe", ActivityKind::Dialogue, "tests/wordgames/data/cafe.QDD", 0},
    {"frmOneWordAnag", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmDialAnag", "cafe", ActivityKind::Dialogue, "tests/wordgames/data/cafe.QDD", 0},
    {"frmFindOutput", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmDialFindOutput", "cafe", ActivityKind::Dialogue, "tests/wordgames/data/cafe.QDD", 0},
    {"frmSpacedOut", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmDialSpace", "cafe", ActivityKind::Dialogue, "tests/wordgames/data/cafe.QDD", 0},
    {"frmLetters", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmLetters2", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmMaze2", "maze", ActivityKind::TextMatch, "tests/spellgames/data/maze.QDL", 0},
    {"frmDoors", "accents", ActivityKind::TextMatch, "tests/spellgames/data/doorsaccents.QDL", 0},
    {"frmDoors", "pics", ActivityKind::PictureMatch, "tests/spellgames/data/doorspics.QDP", 1002},
    {"frmHangman", "hang7", ActivityKind::TextMatch, "tests/spellgames/data/hang7.QDL", 0},
    {"frmOLDHangman", "hang7", ActivityKind::TextMatch, "tests/spellgames/data/hang7.QDL", 0},
    {"frmAsteroids", "seven", ActivityKind::TextMatch, "tests/actiongames/data/seven.QDL", 1001},
    {"frmPSAsteroids", "ps16", ActivityKind::PicSound, "tests/actiongames/data/ps16.QSS", 1004},
    {"frmTextInvaders", "twenty", ActivityKind::TextMatch, "tests/actiongames/data/twenty.QDL", 1001},
    {"frmPSInvaders", "ps16", ActivityKind::PicSound, "tests/actiongames/data/ps16.QSS", 1004},
    {"frmPicReveal", "pics12", ActivityKind::PictureMatch, "tests/actiongames/data/pics12.QDP", 1002},
    {"frmSoccer", "football14", ActivityKind::TextMatch, "tests/quizgames/data/football14.QDL", 10},
    {"frmVocabTest", "french", ActivityKind::TextMatch, "tests/trainer/data/french.QDL", 1001},
    {"frmTextPres", "french", ActivityKind::TextMatch, "tests/trainer/data/french.QDL", 1001},
    {"frmMagMillion", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
};

// A set of units with the given activity counts, as a unit index file gives.
void makeUnits(const QByteArray& setTitle, const QList<int>& counts) {
    // Builds the units in the module state; the counts give one unit per entry, so {3, 12, 2}
    // makes three units.
    navtest::makeUnits(setTitle, counts);
    // Copies UnitSetTitle as it stands once the units are made into ProgramTitle, so the unit
    // pages show the made-up set's title rather than the one loadTexts set.
    ProgramTitle = UnitSetTitle;
}

// Fills the interface texts and titles that every form reads before any form is fetched; each grab
// mode calls it first, and compare, which shows no form, skips it.
void loadTexts() {
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        // Each built-in resource from 400 through 410 that ReadBuiltInResource yields is loaded as
        // a text table; one it does not yield is skipped without a message.
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    // A fixed product title only when the tables gave none.
    if (ProductTitle.isEmpty()) ProductTitle = "Quillomat";
    // Set regardless of the tables, so the title and edition never vary between grabs.
    ProgramTitle = "Quillomat Play";
    EditionCode = "qlplayer";
}

// Reads the shot's fixture into the module state; false, after a message on stderr, when the
// reader returns an error, which makes grab stop.
bool fill(const Shot& s) {
    if (s.kind == ActivityKind::None) return true;
    const QByteArray path = QFile::encodeName(QStringLiteral(QL_SOURCE_DIR "/") + QLatin1String(s.fixture));
    if (ReadActivityFile(s.kind, path, {false}) != 0) {
        std::fprintf(stderr, "ql-formshot: cannot read %s\n", path.constData());
        return false;
    }
    // Reset on every read, so the 99 of the grid shot does not stay for the shots after it.
    KindCode = 0;
    if (s.grid) {
        // Overrides whatever item count the reader set: the worksheet lists every grid cell as an
        // item.
        ItemCount = GridRows * GridColumns;
        KindCode = 99;
    }
    return true;
}

// Shows the named form off screen and returns a picture of its client area. It returns a null
// picture when Forms::get knows no such form or when the click unloads it. FullScreen is set only
// for the time of the grab and is 0 again afterwards.
QImage grabForm(const QString& name, int fullScreen, int chosenKind, const char* clickCode = nullptr) {
    FullScreen = fullScreen;
    // Drops any loaded instance first, so Forms::get builds the form anew under the FullScreen
    // just set and the module state just read.
    Forms::unload(name);
    Form* f = Forms::get(name);
    if (!f) return {};
    f->Show();
    if (clickCode) {
        // A tile whose activity this tool does not have: the front writes its note.
        const int tile = int(TileCodeList.indexOf(QByteArray(clickCode)));
        for (Control* c : f->Controls())
            if (c->Name == QLatin1String("Image1") && c->Index == tile) c->fireClick();
        // A click that moves on to another activity unloads the front; then there is nothing of it
        // to picture.
        if (!f->isLoaded()) return {};
        // Shown again once the click has been handled, while it is still loaded.
        f->Show();
    }
    // -1 leaves every option as the form set it; grab also passes 0 and 2, which select Option1(0)
    // or Option1(2). dynamic_cast skips a control of that name that is not an OptionButton.
    if (chosenKind >= 0) {
        for (Control* c : f->Controls())
            if (c->Name == QLatin1String("Option1") && c->Index == chosenKind)
                if (auto* o = dynamic_cast<OptionButton*>(c)) o->setValue(true);
    }
    // Lets the events queued by showing the form, clicking and setting the option run before the
    // picture is taken.
    QApplication::processEvents();
    // Only the client widget is pictured, not the window's frame.
    const QImage image = f->clientWidget()->grab().toImage();
    // Unloaded right after the grab, so the next shot of the same form starts from a fresh load.
    f->Unload(1);
    // Puts FullScreen back to design size for whatever code runs next.
    FullScreen = 0;
    return image;
}

// Saves DIR/<form>-<case>-<design|full>[-<suffix>].png; false (and says so)
// when there is no picture to save.
bool saveShot(const QImage& image, const QString& dir, const char* form, const char* caseName, int full,
              const QString& suffix = {}) {
    // E.g. dir "out", form frmTextWS, case grid, full 1 and suffix kind2 give
    // out/frmTextWS-grid-full-kind2.png.
    QString file = QStringLiteral("%1/%2-%3-%4").arg(dir, QLatin1String(form), QLatin1String(caseName),
                                                      full ? QStringLiteral("full") : QStringLiteral("design"));
    if (!suffix.isEmpty()) file += QLatin1Char('-') + suffix;
    file += QStringLiteral(".png");
    // A null picture (an unknown form, or one unloaded by a click) and a failed save both count as
    // no picture.
    if (!image.isNull() && image.save(file)) return true;
    std::fprintf(stderr, "ql-formshot: no picture of %s\n", qPrintable(file));
    return false;
}

// Grabs every worksheet shot into dir, creating dir and its parents. Returns 0 when all 54
// pictures were saved and 2 otherwise.
int grab(const QString& dir) {
    QDir().mkpath(dir);
    int failures = 0;
    for (const Shot& s : Shots) {
        for (int full : {0, 1}) {
            for (int kind : {-1, 0, 2}) {
                // Read before every picture, not once per shot, so each of the six pictures starts
                // from state freshly read from the fixture. A read failure stops the whole grab at
                // once with 2.
                if (!fill(s)) return 2;
                const QImage image = grabForm(QString::fromLatin1(s.form), full, kind);
                if (!saveShot(image, dir, s.form, s.caseName, full,
                              kind < 0 ? QStringLiteral("none") : QStringLiteral("kind%1").arg(kind)))
                    ++failures;
            }
        }
    }
    // A missing picture does not stop the loop: the other pictures are still written and counted.
    return failures ? 2 : 0;
}

// Grabs every game form of GameShots into dir, one picture per size, with dealing that repeats
// from run to run.
int grabGames(const QString& dir) {
    QDir().mkpath(dir);
    int failures = 0;
    // Set once, before any form loads; together with seed(7) before each grab, two runs deal
    // alike.
    basic::Random::clockSeedHeld = true;
    for (const GameShot& s : GameShots) {
        for (int full : {0, 1}) {
            // Re-read for each size, so the full-screen picture does not start from state the
            // design-size form changed.
            const QByteArray path = QFile::encodeName(QStringLiteral(QL_SOURCE_DIR "/") + QLatin1String(s.fixture));
            if (ReadActivityFile(s.kind, path, {false}) != 0) {
                std::fprintf(stderr, "ql-formshot: cannot read %s\n", path.constData());
                return 2;
            }
            KindCode = s.kindCode;
            // Puts every item the fixture holds into play.
            ItemsInPlay = ItemCount;
            // Reseeded for each picture, so the design and full pictures of an entry are dealt
            // from the same sequence.
            basic::Random::seed(7);
            if (!saveShot(grabForm(QString::fromLatin1(s.form), full, -1, s.clickCode), dir, s.form, s.caseName,
                          full))
                ++failures;
        }
    }
    return failures ? 2 : 0;
}

// Grabs the unit index and unit page over made-up unit sets, each at both sizes, into dir.
int grabUnits(const QString& dir) {
    QDir().mkpath(dir);
    int failures = 0;
    struct UnitShot {
        const char* form;
        const char* caseName;
        QList<int> counts;
        // Written to SelectedUnit before the grab; every case here selects unit 1.
        int selectedUnit;
    };
    const UnitShot shots[] = {
        {"frmSpecialUnitIndex", "six", {3, 3, 3, 3, 3, 3}, 1},
        {"frmSpecialUnitIndex", "three", {3, 12, 2}, 1},
        {"frmSpecialFront", "twelve", {12, 1}, 1},
        {"frmSpecialFront", "three", {3, 1}, 1},
    };
    // makeUnits runs again for each picture, so neither grab sees units a previous form may have
    // changed.
    for (const UnitShot& s : shots) {
        for (int full : {0, 1}) {
            makeUnits("Set", s.counts);
            SelectedUnit = s.selectedUnit;
            // A fixed window position for both forms, so the pictures do not depend on where an
            // earlier run left the window.
            WindowTop = 300;
            WindowLeft = 600;
            if (!saveShot(grabForm(QString::fromLatin1(s.form), full, -1), dir, s.form, s.caseName, full))
                ++failures;
        }
    }
    return failures ? 2 : 0;
}

// Lists the .png files of a by name and compares each with the file of the same name in b. A
// picture that is only in b is never looked at. Returns 2 when a holds no picture, 1 when any
// picture differs and 0 otherwise.
int compare(const QString& a, const QString& b) {
    const QStringList names = QDir(a).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "ql-formshot: no pictures in %s\n", qPrintable(a));
        return 2;
    }
    int differing = 0;
    for (const QString& n : names) {
        const QImage x(a + "/" + n), y(b + "/" + n);
        // A file missing from b loads as a null picture; it counts as differing, as does one of
        // another size.
        if (y.isNull() || x.size() != y.size()) {
            std::printf("%s: missing or of another size\n", qPrintable(n));
            ++differing;
            continue;
        }
        // Both pictures are converted to one pixel format, so equal colours stored in two formats
        // compare equal.
        const QImage xc = x.convertToFormat(QImage::Format_ARGB32), yc = y.convertToFormat(QImage::Format_ARGB32);
        int pixels = 0;
        for (int row = 0; row < xc.height(); ++row)
            for (int col = 0; col < xc.width(); ++col) pixels += xc.pixel(col, row) != yc.pixel(col, row);
        if (pixels) {
            std::printf("%s: %d pixels differ\n", qPrintable(n), pixels);
            ++differing;
        }
    }
    // The summary is printed even when nothing differs.
    std::printf("%d of %d pictures differ\n", differing, int(names.size()));
    return differing ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // Draws off screen unless the caller chose a platform, so grabs run without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly `grab DIR`; a fourth word other than games or units matches none of the grab forms
    // below and ends with the usage message.
    if (args.size() == 3 && args[1] == QLatin1String("grab")) {
        loadTexts();
        RegisterWorksheetForms();
        RegisterMultiChoiceForms();
        return grab(args[2]);
    }
    if (args.size() == 4 && args[1] == QLatin1String("grab") && args[3] == QLatin1String("games")) {
        loadTexts();
        RegisterSpellGameForms();
        RegisterActionGameForms();
        RegisterDialogueForms();
        RegisterBoardGameForms();
        RegisterMixGapForms();
        RegisterQuizGameForms();
        RegisterMatchForms();
        RegisterTrainerForms();
        RegisterWordGameForms();
        return grabGames(args[2]);
    }
    if (args.size() == 4 && args[1] == QLatin1String("grab") && args[3] == QLatin1String("units")) {
        loadTexts();
        RegisterShellForms();
        return grabUnits(args[2]);
    }
    // `compare DIR1 DIR2` needs no texts or forms, so nothing is loaded or registered first.
    if (args.size() == 4 && args[1] == QLatin1String("compare")) return compare(args[2], args[3]);
    std::fprintf(stderr, "usage: ql-formshot grab DIR [games|units] | ql-formshot compare DIR1 DIR2\n");
    return 2;
}
