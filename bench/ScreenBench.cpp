// Times what a pupil waits for on screen, from a real mouse click (an X
// event sent through the XTest extension, so that it travels through the X
// server as a pupil's does) to the end of the last drawing it causes, against
// a minimal Qt window shown the same way:
//  - the first front page: the special edition starts on its demonstration
//    unit, and a click on the unit page's row of the text-match file opens
//    its front page;
//  - Doors, from a click on its tile on that front page;
//  - the switch to full screen and back, from a click on the front page's
//    resize picture: the window's resize, the relayout and the repaint;
//    beside them, the relayout function's own time (called directly, the
//    window already resized);
//  - the front page opened again from its row, in the same process.
// The floor: a plain Qt window with a button whose click opens a second
// window of a label and two buttons (800 x 580, the front page's size); a
// click on one switches it to full screen and back, the other opens a third
// window. The floor of the relayout function is a form of one label and one
// button on the program's own activity frame.
// "The last drawing" is the end of the last paint (of any window) before the
// screen stays still for QuietMs.
// Each round runs a fresh child process for the player and one for the floor,
// in alternating order, and takes their ratio.
// With --player PATH and --hello PATH it also measures the peak memory of
// the ordinary player showing a small file's front page, against a Qt
// hello-world, each killed after --wait ms (in MB of 10^6 bytes).
//
// With --forms it times instead every front page and every game form: a unit
// of one small file per kind (text, picture, sound, picture-and-sound, grid,
// dialogue, mix-and-gap, multiple choice; the demonstration unit's own two
// files and binary test fixtures) replaces the demonstration unit, and each
// file opens from its row of the unit page, then every offered tile of its
// front page opens its form, which returns to the front page before the
// next. One child process per round does all of them; a form counts as
// drawn at the end of the last drawing before 50 ms without any once the
// click's work is done, and a form that keeps drawing faster (an animation,
// marked "~") at the end of its window's first drawing after that work.
// Their floor is the minimal window's open of its second window (front
// pages) and of its third (games).
//
// QL_BENCH_MARKS=1 prints each click's start and last drawing on the
// monotonic clock (to cut a `perf record -k mono` of a child to a row) to
// the child's standard error, which lands in the messages log;
// QL_BENCH_SHOTS=DIR saves the active window after each click.
// QL_BENCH_CALLGRIND=1, under valgrind --tool=callgrind, counts the first
// front page's click alone: the counts are zeroed at the click, every drawing
// after it dumps the counts so far (a dump named "drawn"), and the child ends
// once the screen stands still, so that the "drawn" dumps of a thread add up
// to its work from the click to the last drawing, for example
//   QL_BENCH_CALLGRIND=1 valgrind --tool=callgrind --separate-threads=yes
//     build/app/ql-bench-screens --child player ed_essay1_vocab
// and the "summary:" lines of the "drawn" dumps added up, per thread (the
// main thread's end in -01). QL_BENCH_CALLGRIND=whole makes one dump
// ("still") when the screen stands still instead, a profile of the whole
// (the stillness adds a little, the dumps at the drawings nothing).
//
//   ql-bench-screens [--rounds N] [--row FILE] [--player PATH --hello PATH --file F...] [--wait MS]
//   ql-bench-screens --forms [--rounds N]   (default 5 rounds after 1 warm-up round)
// (--row: the name, without extension, of the file whose own row of the unit
// page opens, default the demo's text-match file; one memory row per --file, named by the file's folder)
// --help prints the options.
#include "bench/BenchSupport.h"
#include "bench/XClick.h"
#include "match/FrontPage.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/VScrollBar.h"
#include "resources/Resources.h"
#include "shell/ActivityFrame.h"
#include "shell/ModuleState.h"
#include "shell/Startup.h"
#include "shell/StartupTexts.h"
#include "shell/TileFront.h"
#include "shell/UnitIndexForm.h"
#include "shell/UnitPageForm.h"
#include "shell/WindowPlacement.h"
#include "app/RegisterForms.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QL_BENCH_HAS_CALLGRIND 1
#endif

namespace {

// The stillness that ends a timing, and the longest a timing waits for it.
int QuietMs = 300;
qint64 QuietCapMs = 10'000;

// Notes the end of every paint, expose and backing-store update of any window.
class BenchApp : public QApplication {
public:
    BenchApp(int& argc, char** argv) : QApplication(argc, argv) { clock.start(); }
    bool notify(QObject* receiver, QEvent* e) override {
        const QEvent::Type t = e->type();
        const qint64 start = clock.nsecsElapsed();
        const bool done = QApplication::notify(receiver, e);
        if (t == QEvent::Paint || t == QEvent::UpdateRequest || t == QEvent::Expose) {
            lastDrawNs = clock.nsecsElapsed();
#ifdef QL_BENCH_HAS_CALLGRIND
            if (counting) CALLGRIND_DUMP_STATS_AT("drawn");
#endif
        }
        if (noteDraws && (t == QEvent::UpdateRequest || t == QEvent::Expose)) draws.push_back({receiver, lastDrawNs});
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) inputDoneNs = clock.nsecsElapsed();
        if (t == QEvent::Paint && countPaints) {
            PaintCost& c = paints[QByteArray(typeid(*receiver).name())];
            ++c.count;
            c.ns += lastDrawNs - start;
        }
        return done;
    }
    // With QL_BENCH_MARKS: paints and their own time per widget class.
    struct PaintCost { int count = 0; qint64 ns = 0; };
    std::map<QByteArray, PaintCost> paints;
    bool countPaints = qEnvironmentVariableIsSet("QL_BENCH_MARKS");
    qint64 now() const { return clock.nsecsElapsed(); }
    QElapsedTimer clock;
    qint64 lastDrawNs = 0;
    // The end of every window's drawing (a whole window's, not one widget's
    // paint) while noteDraws, and of the last handling of a mouse button (a
    // click's work done).
    bool noteDraws = false;
    std::vector<std::pair<const QObject*, qint64>> draws;
    qint64 inputDoneNs = 0;
    // With QL_BENCH_CALLGRIND: counting the instructions of a click.
    bool counting = false;
};

BenchApp* benchApp() { return static_cast<BenchApp*>(qApp); }

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the events until nothing has been drawn for QuietMs (at most 10 s);
// the time from `since` to the end of the last drawing after it, ms
// (-1 when nothing was drawn).
double waitQuiet(qint64 since) {
    BenchApp* app = benchApp();
    const qint64 limit = since + QuietCapMs * 1'000'000;
    while (app->now() < limit) {
        spin(10);
        const qint64 last = std::max(app->lastDrawNs, since);
        if (app->now() - last >= qint64(QuietMs) * 1'000'000) break;
    }
    return app->lastDrawNs > since ? double(app->lastDrawNs - since) / 1e6 : -1;
}

// Set for the one click QL_BENCH_CALLGRIND counts.
bool countThisClick = false;

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// Points at w, lets the hover drawing settle, clicks, and returns the time
// from the click to the last drawing (as wait finds it).
double clickAndTime(const QWidget* w, double (*wait)(qint64) = waitQuiet) {
    if (!w || !w->isVisible()) return -1;
    const QPoint p = centreOf(w);
    xclick::MoveTo(p.x(), p.y());
    waitQuiet(benchApp()->now());
    const QByteArray name = w->objectName().toLatin1();   // the click may delete w
    benchApp()->paints.clear();
    const qint64 t0 = benchApp()->now();
#ifdef QL_BENCH_HAS_CALLGRIND
    const bool count = countThisClick;
    countThisClick = false;
    if (count) {
        benchApp()->counting = qgetenv("QL_BENCH_CALLGRIND") != "whole";
        CALLGRIND_ZERO_STATS;
    }
#endif
    xclick::Click();
    const double ms = wait(t0);
#ifdef QL_BENCH_HAS_CALLGRIND
    if (count) {
        if (!benchApp()->counting) CALLGRIND_DUMP_STATS_AT("still");
        benchApp()->counting = false;
        std::printf("counted=%.3f\n", ms);
        std::fflush(stdout);
        std::_Exit(0);
    }
#endif
    if (qEnvironmentVariableIsSet("QL_BENCH_MARKS")) {
        const qint64 base = benchApp()->clock.msecsSinceReference() * 1000000LL;
        std::fprintf(stderr, "mark %s %.6f %.6f\n", name.constData(), (base + t0) / 1e9,
                     (base + benchApp()->lastDrawNs) / 1e9);
        for (const auto& [cls, c] : benchApp()->paints)
            std::fprintf(stderr, "  paints %s %d %.2f ms\n", cls.constData(), c.count, c.ns / 1e6);
    }
    if (const QByteArray dir = qgetenv("QL_BENCH_SHOTS"); !dir.isEmpty()) {
        static int shot = 0;
        if (QWidget* win = QApplication::activeWindow())
            win->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/shot%1.png").arg(++shot));
    }
    return ms;
}

Form* waitForShown(std::initializer_list<const char*> names, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        for (const char* n : names)
            if (Form* f = Forms::find(QString::fromLatin1(n)); f && f->isVisible()) return f;
        spin(20);
    }
    return nullptr;
}

// A form's control by name (the first of an array), or null.
Control* controlNamed(const Form* f, const char* name) {
    for (Control* c : f->Controls())
        if (c->Name == QLatin1String(name)) return c;
    return nullptr;
}

// The shown front page: the activity form with a full-screen picture.
ActivityForm* shownFrontPage() {
    for (Form* f : Forms::loaded())
        if (auto* p = dynamic_cast<ActivityForm*>(f); p && p->isVisible() && controlNamed(p, "ResizePic")) return p;
    return nullptr;
}

// The tile of Doors on a tile front, else the first offered tile.
QWidget* gameTile(ActivityForm* front) {
    if (auto* tiles = dynamic_cast<FrontPage*>(front)) {
        for (int i = 0; i < tiles->tileCount(); ++i)
            if (Image* tile = tiles->Image1(i);
                tile && tiles->tileOffered(i) && tile->pictureSource().contains(QLatin1String("doors")))
                return tile->widget();
        return nullptr;
    }
    for (Control* c : front->Controls())
        if (c->Name == QLatin1String("Image1") && c->Visible()) return c->widget();
    return nullptr;
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The relayout function alone, the window already resized: median of five.
void relayoutAlone(ActivityForm* f, double& full, double& back) {
    std::vector<double> fulls, backs;
    for (int i = 0; i < 5; ++i) {
        for (bool toFull : {true, false}) {
            if (toFull) {
                FullScreen = 1;
                f->Move(0, -60, Screen::Width(), Screen::Height());
            } else {
                FullScreen = 0;
                RestoreWindowPlacement(f, f->DesignWidth, f->DesignHeight);
            }
            QCoreApplication::processEvents();
            QElapsedTimer r;
            r.start();
            f->RelayoutForm();
            (toFull ? fulls : backs).push_back(seconds(r));
            waitQuiet(benchApp()->now());
        }
    }
    full = bench::SpreadOf(fulls).median;
    back = bench::SpreadOf(backs).median;
}

// The special edition, driven by clicks. Prints first=, full=, back=,
// fullfn=, backfn=, game= and again= in ms.
// The special edition's unit page, reached by a click from the unit index
// when it starts there; null (and a note printed) when it does not come.
frmSpecialFront* openUnitPage() {
    Form* shown = waitForShown({"frmSpecialFront", "frmSpecialUnitIndex"}, 30000);
    if (shown && shown->Name() == QLatin1String("frmSpecialUnitIndex")) {
        waitQuiet(benchApp()->now());
        // One unit: its introduction's link; several: the first row.
        auto* index = static_cast<frmSpecialUnitIndex*>(shown);
        QWidget* link = index->Label2 && index->Label2->Visible() ? index->Label2->widget() : nullptr;
        for (Label* c : index->CoverLabel.members())
            if (!link && c->Visible()) link = c->widget();
        clickAndTime(link);
        shown = waitForShown({"frmSpecialFront"}, 10000);
    }
    auto* page = dynamic_cast<frmSpecialFront*>(shown);
    if (!page) {
        QByteArray shownForms;
        for (Form* f : Forms::loaded()) shownForms += ' ' + f->Name().toLatin1() + (f->isVisible() ? "+" : "-");
        std::printf("no unit page (forms:%s)\n", shownForms.constData());
        return nullptr;
    }
    waitQuiet(benchApp()->now());
    return page;
}

int drivePlayer(const QString& rowFile) {
    frmSpecialFront* page = openUnitPage();
    if (!page) return 1;
    // The row of the file itself (not of one of its activities), scrolled
    // into view as a pupil would.
    QByteArray rows;
    auto findRow = [&]() -> Label* {
        rows.clear();
        if (!page->VScroll1) return nullptr;
        for (int scroll = page->VScroll1->Min(); scroll <= page->VScroll1->Max(); ++scroll) {
            if (scroll != page->VScroll1->Value()) {
                page->VScroll1->setValue(scroll);
                waitQuiet(benchApp()->now());
            }
            for (Label* c : page->CoverLabel.members()) {
                if (!c->Visible()) continue;
                const unitpage::UnitFileTarget t = page->TargetOfActivity(page->RowActivity(c->Index));
                QString name = QString::fromLatin1(t.path).replace(QLatin1Char('\\'), QLatin1Char('/'));
                name = QFileInfo(name).completeBaseName();
                rows += ' ' + name.toLatin1() + (t.directCode.isEmpty() ? "" : "/" + t.directCode);
                if (t.directCode.isEmpty() && name.compare(rowFile, Qt::CaseInsensitive) == 0) return c;
            }
        }
        return nullptr;
    };
    Label* row = findRow();
    if (!row) {
        std::printf("no row for %s (rows:%s)\n", qPrintable(rowFile), rows.constData());
        return 1;
    }
    countThisClick = qEnvironmentVariableIsSet("QL_BENCH_CALLGRIND");
    const double first = clickAndTime(row->widget());
    ActivityForm* front = shownFrontPage();
    if (!front) {
        std::printf("no front page\n");
        return 1;
    }
    const double full = clickAndTime(controlNamed(front, "ResizePic")->widget());
    const double back = clickAndTime(controlNamed(front, "ResizePic")->widget());
    double fullFn = 0, backFn = 0;
    relayoutAlone(front, fullFn, backFn);
    const int formsBefore = int(Forms::loaded().size());
    const double game = clickAndTime(gameTile(front));
    if (int(Forms::loaded().size()) <= formsBefore) {
        std::printf("no game\n");
        return 1;
    }
    // Back on the unit page, the same row again.
    for (Form* f : Forms::loaded())
        if (f != page && f->isVisible()) Forms::unload(f->Name());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!page->isVisible()) page->Show();
    waitQuiet(benchApp()->now());
    row = findRow();
    const double again = row ? clickAndTime(row->widget()) : -1;
    std::printf("first=%.3f full=%.3f back=%.3f fullfn=%.3f backfn=%.3f game=%.3f again=%.3f\n", first, full, back,
                fullFn, backFn, game, again);
    return first > 0 && full > 0 && back > 0 && game > 0 && again > 0 ? 0 : 1;
}

// The special edition with every form the player registers (a tile whose
// form is missing shows a note instead of its picture), driven by `drive`
// once its loop runs; the process ends with drive's result.
int runSpecialEdition(int argc, char** argv, std::function<int()> drive) {
    BenchApp app(argc, argv);
    QApplication::setCursorFlashTime(0);
    if (!xclick::Open()) {
        std::printf("no X display with XTest\n");
        return 3;
    }
    RegisterBuiltForms();
    StartupOptions options;
    options.editionCode = QL_SPECIAL_EDITION_CODE;
    options.languageBase = 10000;
    QTimer::singleShot(0, &app, [drive] {
        const int rc = drive();
        std::fflush(stdout);
        std::_Exit(rc);
    });
    return RunPlayer(app, options);
}

int childPlayer(int argc, char** argv, const QString& rowFile) {
    return runSpecialEdition(argc, argv, [rowFile] { return drivePlayer(rowFile); });
}

// --- every front page and every game form --------------------------------------------

// The files of the unit the forms section builds: one of each kind, demo
// sized, in the binary form a unit lists. A path under the source tree, or under the program's folder for the
// demonstration unit's own files (all their activities enabled).
struct KindFile {
    const char* kind;
    const char* source;
    bool demo;
};
const KindFile KindFiles[] = {
    {"text", "filesetc/qldraftel/ed_essay1_vocab.qdl3", true},
    {"picture", "tests/boardgames/data/binary/colours16.qdp3", false},
    {"sound", "tests/boardgames/data/binary/numbers16.qds3", false},
    {"picture-and-sound", "tests/boardgames/data/binary/colours16ps.qss3", false},
    {"grid", "tests/boardgames/data/binary/verbs4x4.qgr3", false},
    {"dialogue", "tests/dialogue/data/full.qdd3", false},
    {"mix-and-gap", "filesetc/qldraftel/ed_essay1.qtx3", true},
    {"multiple choice", "tests/worksheets/data/quiz.qdm3", false},
};

// Copies the fixtures (each with its media folders, "<stem>_...") into
// folder; false when one is missing.
bool copyKindFiles(const QString& folder) {
    QDir().mkpath(folder);
    for (const KindFile& k : KindFiles) {
        if (k.demo) continue;
        const QFileInfo from(QStringLiteral(QL_SOURCE_DIR "/") + QLatin1String(k.source));
        if (!QFile::copy(from.filePath(), folder + QLatin1Char('/') + from.fileName())) return false;
        const QString prefix = from.completeBaseName() + QLatin1Char('_');
        for (const QFileInfo& media : from.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs)) {
            QDir().mkpath(folder + QLatin1Char('/') + media.fileName());
            for (const QFileInfo& f : QDir(media.filePath()).entryInfoList(QDir::Files))
                QFile::copy(f.filePath(), folder + QLatin1Char('/') + media.fileName() + QLatin1Char('/') + f.fileName());
        }
    }
    return true;
}

// The selected unit becomes the unit of one file per kind (under
// filesetc\<folder>), and the unit page is opened again to show it.
frmSpecialFront* showKindUnit(frmSpecialFront* page, const QByteArray& folder) {
    const int unit = SelectedUnit;
    if (unit < 1 || unit > UnitCount) return nullptr;
    const QByteArray title = UnitTitles[size_t(unit)], extra = UnitExtraLines[size_t(unit)];
    // One of several units while the page unloads, so that the program goes
    // on (showing the unit index, hidden again below).
    const int units = UnitCount;
    UnitCount = std::max(units, 2);
    ResizeUnitArrays(UnitCount);
    UnitTitles[size_t(unit)] = title;
    UnitExtraLines[size_t(unit)] = extra;
    int a = 0;
    for (const KindFile& k : KindFiles) {
        ++a;
        const QByteArray name = QFileInfo(QLatin1String(k.source)).fileName().toLatin1();
        UnitActivityTitles[size_t(unit)][size_t(a)] = QByteArray("Bench ") + k.kind;
        UnitActivityDescriptions[size_t(unit)][size_t(a)] = QByteArray("A small ") + k.kind + " file";
        UnitActivityPaths[size_t(unit)][size_t(a)] =
            k.demo ? QByteArray(k.source).replace('/', '\\') : "filesetc\\" + folder + "\\" + name;
    }
    UnitActivityCounts[size_t(unit)] = a;
    page->Unload(1);
    UnitCount = units;
    for (Form* f : Forms::loaded())
        if (f->isVisible()) f->Hide();
    return dynamic_cast<frmSpecialFront*>(Forms::get(QStringLiteral("frmSpecialFront")));
}

// The unit page's row of activity a, scrolled into view.
Label* rowOfActivity(frmSpecialFront* page, int a) {
    for (int pass = 0; pass < 2; ++pass) {
        for (Label* c : page->CoverLabel.members())
            if (c->Visible() && page->RowActivity(c->Index) == a) return c;
        if (!page->VScroll1 || !page->VScroll1->Visible()) return nullptr;
        page->VScroll1->setValue(std::clamp(a, page->VScroll1->Min(), page->VScroll1->Max()));
        waitQuiet(benchApp()->now());
    }
    return nullptr;
}

std::vector<Form*> visibleForms() {
    std::vector<Form*> out;
    for (Form* f : Forms::loaded())
        if (f->isVisible()) out.push_back(f);
    return out;
}

// The drawing a click causes, for the forms section: from t0 to the end of
// the last drawing before DrawnGapMs without any, once the click's work is
// done (so that a game's first animation step, a timer's work, is not the
// form's opening: the games' steps come 100 ms or more apart, and a form's
// own deferred drawing follows within a few ms). A form that keeps drawing faster than that until
// DrawnCapMs (an animation) is timed to the end of the first drawing of its
// window after the click's work (clickForm), and noted in lastAnimated.
constexpr int DrawnGapMs = 50;
constexpr qint64 DrawnCapMs = 900;
bool lastAnimated = false;
qint64 lastClickNs = 0;

double waitDrawn(qint64 t0) {
    BenchApp* app = benchApp();
    app->draws.clear();
    app->noteDraws = true;
    lastAnimated = true;
    lastClickNs = t0;
    while (app->now() < t0 + DrawnCapMs * 1'000'000) {
        spin(5);
        const qint64 done = app->inputDoneNs;
        if (done <= t0) continue;
        if (app->now() - std::max(app->lastDrawNs, done) >= qint64(DrawnGapMs) * 1'000'000) {
            lastAnimated = false;
            break;
        }
    }
    app->noteDraws = false;
    return app->lastDrawNs > t0 ? double(app->lastDrawNs - t0) / 1e6 : -1;
}

// Clicks w and times its drawing; the shown form new to the click comes
// back through shown, its name (with "~" when animated) through name.
double clickForm(QWidget* w, Form*& shown, QByteArray& name) {
    const std::vector<Form*> before = visibleForms();
    const double ms = clickAndTime(w, waitDrawn);
    shown = nullptr;
    for (Form* f : visibleForms())
        if (std::find(before.begin(), before.end(), f) == before.end()) shown = f;
    name = shown ? shown->Name().toLatin1() : QByteArray("(no form)");
    if (!lastAnimated) return ms;
    name += '~';
    const BenchApp* app = benchApp();
    for (const auto& [receiver, at] : app->draws)
        if (at > app->inputDoneNs && shown &&
            (receiver == shown || receiver == static_cast<const QObject*>(shown->windowHandle())))
            return double(at - lastClickNs) / 1e6;
    return ms;
}

void printForm(const QByteArray& row, double ms) {
    std::printf("form\t%s\t%.3f\n", row.constData(), ms);
    std::fflush(stdout);
}

// Every file of the kind unit from its row, and every offered tile of its
// front page, each closed again before the next. Prints one "form" line each.
int driveForms(const QByteArray& folder) {
    frmSpecialFront* page = openUnitPage();
    if (!page) return 1;
    page = showKindUnit(page, folder);
    if (!page) return 1;
    waitQuiet(benchApp()->now());
    // The hover's drawing before a click settles sooner than a form's.
    QuietMs = 150;
    QuietCapMs = 2000;
    int a = 0;
    for (const KindFile& k : KindFiles) {
        ++a;
        Label* row = rowOfActivity(page, a);
        if (!row) {
            std::printf("no row for %s\n", k.kind);
            return 1;
        }
        Form* front = nullptr;
        QByteArray frontName;
        const double ms = clickForm(row->widget(), front, frontName);
        if (!front) {
            std::printf("no front page for %s\n", k.kind);
            return 1;
        }
        printForm(QByteArray(k.kind) + " front page (" + frontName + ")", ms);
        if (auto* tiles = dynamic_cast<TileFront*>(front)) {
            for (int i = 0; i < tiles->tileCount(); ++i) {
                if (!tiles->tileOffered(i)) continue;
                Form* game = nullptr;
                QByteArray gameName;
                const double g = clickForm(tiles->Image1(i)->widget(), game, gameName);
                printForm(QByteArray(k.kind) + " " + tiles->tiles()[size_t(i)].code + " " + gameName, g);
                // Back to the front page, as its return button does.
                if (auto* activity = dynamic_cast<ActivityForm*>(game)) activity->ReturnToFront();
                for (Form* f : visibleForms())
                    if (f != front) Forms::unload(f->Name());
                // (the next click waits for the screen to stand still)
                if (!front->isVisible()) front->Show();
            }
        }
        // Back on the unit page for the next file.
        for (Form* f : visibleForms())
            if (f != page) Forms::unload(f->Name());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!page->isVisible()) page->Show();
        waitQuiet(benchApp()->now());
    }
    std::printf("done\n");
    return 0;
}

int childForms(int argc, char** argv, const QByteArray& folder) {
    return runSpecialEdition(argc, argv, [folder] {
        // A message box would hold the run: noted and closed.
        auto* boxes = new QTimer(qApp);
        QObject::connect(boxes, &QTimer::timeout, [] {
            for (Form* f : visibleForms())
                if (f->Name() == QLatin1String("frmMsgBox2") || f->Name() == QLatin1String("frmInputBox2")) {
                    std::printf("box\t%s\n", f->Name().toLatin1().constData());
                    f->Unload(1);
                }
        });
        boxes->start(250);
        QTimer::singleShot(240'000, [] {
            std::printf("timed out\n");
            std::fflush(stdout);
            std::_Exit(4);
        });
        return driveForms(folder);
    });
}

// The floor of the relayout function: a form of one label and one button on
// the activity frame.
class MinimalForm : public ActivityForm {
public:
    MinimalForm() : ActivityForm("frmBenchMinimal") {
        Move(0, 0, 12000, 8714);
        auto* label = new Label(this, "Label1");
        label->Move(240, 240, 6000, 495);
        label->setCaption("Quillomat");
        auto* button = new CommandButton(this, "Command1");
        button->Move(9840, 7560, 1815, 495);
        button->setCaption("Close");
    }
    void Form_Load() override {
        FrameLoadStart(0);
        FrameLoadEnd(true);
    }
};

// A plain Qt window of the front page's size with a label and buttons.
QWidget* plainWindow(const QString& title, QPushButton** left, QPushButton** right) {
    auto* w = new QWidget;
    w->setWindowTitle(title);
    w->setGeometry(0, 0, 800, 580);
    auto* label = new QLabel(title, w);
    label->setGeometry(16, 16, 400, 33);
    *left = new QPushButton(QStringLiteral("Full screen"), w);
    (*left)->setGeometry(16, 504, 121, 33);
    *right = new QPushButton(QStringLiteral("Open"), w);
    (*right)->setGeometry(656, 504, 121, 33);
    return w;
}

int childMinimal(int argc, char** argv) {
    BenchApp app(argc, argv);
    QApplication::setCursorFlashTime(0);
    if (!xclick::Open()) {
        std::printf("no X display with XTest\n");
        return 3;
    }
    QPushButton *startFull = nullptr, *startOpen = nullptr;
    QWidget* start = plainWindow(QStringLiteral("Unit"), &startFull, &startOpen);
    startFull->hide();
    QWidget* second = nullptr;
    QWidget* third = nullptr;
    QPushButton *fullButton = nullptr, *openButton = nullptr;
    QObject::connect(startOpen, &QPushButton::clicked, [&] {
        second = plainWindow(QStringLiteral("Quillomat"), &fullButton, &openButton);
        QObject::connect(fullButton, &QPushButton::clicked, [&] {
            const QRect screen = second->screen()->geometry();
            second->setGeometry(second->width() < screen.width() ? screen : QRect(0, 0, 800, 580));
        });
        QObject::connect(openButton, &QPushButton::clicked, [&] {
            QPushButton *a = nullptr, *b = nullptr;
            third = plainWindow(QStringLiteral("Game"), &a, &b);
            third->show();
        });
        second->show();
    });
    start->show();
    waitQuiet(0);
    const double first = clickAndTime(startOpen);
    const double full = clickAndTime(fullButton);
    const double back = clickAndTime(fullButton);
    const double game = clickAndTime(openButton);
    delete third;
    delete second;
    waitQuiet(benchApp()->now());
    const double again = clickAndTime(startOpen);
    delete second;

    // The relayout function of the frame's minimal form.
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    Forms::registerType("frmBenchMinimal", [] { return new MinimalForm; });
    FullScreen = 0;
    auto* f = dynamic_cast<ActivityForm*>(Forms::get(QStringLiteral("frmBenchMinimal")));
    if (!f) return 1;
    waitQuiet(benchApp()->now());
    double fullFn = 0, backFn = 0;
    relayoutAlone(f, fullFn, backFn);
    std::printf("first=%.3f full=%.3f back=%.3f fullfn=%.3f backfn=%.3f game=%.3f again=%.3f\n", first, full, back,
                fullFn, backFn, game, again);
    std::fflush(stdout);
    std::_Exit(first > 0 && full > 0 && back > 0 && game > 0 && again > 0 ? 0 : 1);
}

double field(const QByteArray& out, const char* name) {
    const QByteArray key = QByteArray(" ") + name + '=';
    const qsizetype at = (QByteArray(" ") + out).indexOf(key);
    if (at < 0) return -1;
    return out.mid(at + key.size() - 1).split(' ').first().trimmed().toDouble();
}

// "met" or "MISSED" for a figure against a goal "< N unit", a ratio "<= Nx",
// or either of two joined by " or ".
bool goalMet(double median, double ratio, const QByteArray& g) {
    const QList<QByteArray> parts = g.split(' ');
    if (parts.size() < 2) return false;
    const double limit = parts[1].endsWith('x') ? parts[1].chopped(1).toDouble() : parts[1].toDouble();
    const double value = parts[1].endsWith('x') ? ratio : median;
    return parts[0] == "<" ? value < limit : value <= limit;
}

QByteArray verdict(double median, double ratio, const char* goal) {
    const QByteArray g(goal);
    if (g.isEmpty()) return "";
    bool met = false;
    for (const QByteArray& one : g.split('|')) met = met || goalMet(median, ratio, one.trimmed());
    return QByteArray(g).replace('|', "or") + (met ? ": met" : ": MISSED");
}

// The forms section: every front page and every game form from its click,
// against the minimal window's open of its second window (the front pages)
// and of its third (the games), one child process of each per round.
int runForms(const QString& self, int rounds) {
    const int warmups = 1;
    std::printf("forms: %d rounds after %d warm-up round, one process per round; %s; a front page from its "
                "row of a unit page of one small file per kind, a game from its tile, each closed before the next\n",
                rounds, warmups, bench::LoadNote().constData());
    bench::PrintHeader();
    const QByteArray folder = "qlbench" + QByteArray::number(QCoreApplication::applicationPid());
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/filesetc/") + QLatin1String(folder);
    struct Removal {
        QString path;
        ~Removal() { QDir(path).removeRecursively(); }
    } removal{path};
    if (!copyKindFiles(path)) {
        std::printf("forms: a fixture is missing under %s\n", QL_SOURCE_DIR);
        return 1;
    }
    QElapsedTimer took;
    took.start();
    QList<QByteArray> order;                       // rows as first met
    std::map<QByteArray, std::vector<double>> ms, ratio;
    std::vector<double> floorFront, floorGame;
    std::set<QByteArray> animated;                 // timed to their first whole drawing
    for (int i = 0; i < rounds + warmups; ++i) {
        QByteArray out, floorOut;
        for (int k = 0; k < 2; ++k) {
            const bool player = (i + k) % 2 == 0;
            const bench::ChildRun r = player ? bench::RunChild(self, {"--child", "forms", QLatin1String(folder)})
                                             : bench::RunChild(self, {"--child", "minimal"});
            if (!r.ok) {
                std::printf("a forms run failed: %s %s\n", r.out.trimmed().right(400).constData(),
                            bench::LastMessage(r).constData());
                return 1;
            }
            (player ? out : floorOut) = r.out;
        }
        if (i < warmups) continue;
        const double front = field(floorOut, "first"), game = field(floorOut, "game");
        floorFront.push_back(front);
        floorGame.push_back(game);
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() != 3 || f[0] != "form") continue;
            QByteArray row = f[1];
            if (row.endsWith('~')) {               // named alike whether or not it stood still
                row.chop(1);
                animated.insert(row);
            }
            if (!ms.count(row)) order.push_back(row);
            const double v = f[2].toDouble();
            ms[row].push_back(v);
            ratio[row].push_back(v / (row.contains(" front page ") ? front : game));
        }
    }
    QList<QByteArray> slow;
    for (const QByteArray& row : order) {
        const bool isFront = row.contains(" front page ");
        const bench::Spread t = bench::SpreadOf(ms[row]), r = bench::SpreadOf(ratio[row]);
        const QByteArray what = animated.count(row) ? row + " ~" : row;
        bench::PrintRow(what.constData(), t, "ms", isFront ? "minimal Qt window" : "minimal Qt window, 3rd",
                        bench::SpreadOf(isFront ? floorFront : floorGame), r, verdict(t.median, r.median, "< 70 ms").constData());
        if (t.median >= 60) slow.push_back(row + ' ' + QByteArray::number(t.median, 'f', 1));
    }
    std::printf("forms: ~ an animated form, timed to the end of its first whole drawing\n");
    std::printf("forms: %d rows in %.0f s; at or over 60 ms: %s\n", int(order.size()), took.elapsed() / 1000.0,
                slow.isEmpty() ? "none" : slow.join(", ").constData());
    return 0;
}

} // namespace

const char Usage[] =
    "usage: ql-bench-screens [--rounds N] [--row FILE] [--player PATH --hello PATH --file F...] [--wait MS]\n"
    "       ql-bench-screens --forms [--rounds N]\n"
    "Times the special edition's screens from a click sent through the X server (XTest) to the last\n"
    "drawing, against a minimal Qt window; needs an X display.\n"
    "  --rounds N    rounds after 2 warm-up rounds (default 11, at least 3; --forms: 5 after 1)\n"
    "  --row FILE    the file, without extension, whose row of the unit page opens its front page\n"
    "                (default ed_essay1_vocab)\n"
    "  --player PATH --hello PATH --file F...\n"
    "                also the peak memory in MB (10^6 bytes) of that player showing each file's front\n"
    "                page, against that Qt hello-world\n"
    "  --wait MS     how long each of those runs before it is ended (default 6000)\n"
    "  --forms       instead every front page from its row and every game form from its tile\n";

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "player") == 0 && argc == 4) return childPlayer(argc, argv, QString::fromLocal8Bit(argv[3]));
        if (std::strcmp(argv[2], "minimal") == 0) return childMinimal(argc, argv);
        if (std::strcmp(argv[2], "forms") == 0 && argc == 4) return childForms(argc, argv, argv[3]);
        return 2;
    }
    if (bench::AnswersHelp(argc, argv, Usage)) return 0;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList args = app.arguments();
    auto option = [&](const char* name, const QString& fallback) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const int rounds = std::max(3, option("--rounds", QStringLiteral("11")).toInt());
    if (args.contains(QLatin1String("--forms")))
        return runForms(self, std::max(1, option("--rounds", QStringLiteral("5")).toInt()));
    const QString rowFile = option("--row", QStringLiteral("ed_essay1_vocab"));
    std::printf("screens: %d rounds after 2 warm-up rounds, one process per round; %s; display %s; "
                "from an X click to the last drawing\n",
                rounds, bench::LoadNote().constData(),
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "X" : qgetenv("QT_QPA_PLATFORM").constData());
    bench::PrintHeader();

    const char* keys[] = {"first", "again", "game", "full", "back", "fullfn", "backfn"};
    constexpr int KeyCount = 7;
    std::vector<double> v[KeyCount][2];
    bool failed = false;
    QByteArray failure;
    for (int i = 0; i < rounds + 2 && !failed; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = (i + k) % 2;   // 0 the player, 1 the floor
            const bench::ChildRun r = which == 0 ? bench::RunChild(self, {"--child", "player", rowFile})
                                                 : bench::RunChild(self, {"--child", "minimal"});
            if (!r.ok || field(r.out, "first") < 0) {
                failed = true;
                failure = r.out.trimmed() + ' ' + bench::LastMessage(r);
                break;
            }
            if (i < 2) continue;
            for (int key = 0; key < KeyCount; ++key) v[key][which].push_back(field(r.out, keys[key]));
        }
    }
    if (failed) {
        std::printf("a screen run failed: %s\n", failure.constData());
    } else {
        auto row = [&](const char* what, int key, const char* goal) {
            std::vector<double> ratio;
            for (size_t i = 0; i < v[key][0].size(); ++i) ratio.push_back(v[key][0][i] / v[key][1][i]);
            const bench::Spread thing = bench::SpreadOf(v[key][0]), r = bench::SpreadOf(ratio);
            bench::PrintRow(what, thing, "ms", key >= 5 ? "minimal frame form" : "minimal Qt window",
                            bench::SpreadOf(v[key][1]), r, verdict(thing.median, r.median, goal).constData());
        };
        row("first front page, click to drawn", 0, "< 70 ms");
        row("front page again, click to drawn", 1, "< 70 ms");
        row("Doors from its tile, click to drawn", 2, "< 70 ms");
        // A window's switch to full screen costs the display server and the
        // toolkit much of the time on any form (the minimal window's own
        // switch can take 70 ms), so these rows meet their goal under 70 ms
        // or within 1.5x of the minimal window switched in the same round.
        row("front page to full screen", 3, "< 70 ms | <= 1.5x");
        row("front page back from full", 4, "< 70 ms | <= 1.5x");
        row("  relayout function alone, to full screen", 5, "< 16 ms");
        row("  relayout function alone, back", 6, "< 16 ms");
    }

    const QString player = option("--player", QString()), hello = option("--hello", QString());
    if (!player.isEmpty() && !hello.isEmpty()) {
        const int wait = option("--wait", QStringLiteral("6000")).toInt();
        // Every --file given: one row each.
        for (qsizetype k = args.indexOf(QLatin1String("--file")); k >= 0 && k + 1 < args.size();
             k = args.indexOf(QLatin1String("--file"), k + 2)) {
            const QString small = args[k + 1];
            std::vector<double> p, h, ratio;
            for (int i = 0; i < 3; ++i) {
                const bench::ChildRun a = bench::RunChild(player, {small}, wait);
                // As long as the player: a loaded machine starts both slowly.
                const bench::ChildRun b = bench::RunChild(hello, {}, wait);
                p.push_back(a.peakMb);
                h.push_back(b.peakMb);
                ratio.push_back(a.peakMb / b.peakMb);
            }
            const QByteArray what = "player peak memory, " + QFileInfo(small).dir().dirName().toLatin1();
            const bench::Spread mem = bench::SpreadOf(p), r = bench::SpreadOf(ratio);
            bench::PrintRow(what.constData(), mem, "MB", "Qt hello-world", bench::SpreadOf(h), r,
                            verdict(mem.median, r.median, "< 50 MB").constData());
        }
    }
    return 0;
}
