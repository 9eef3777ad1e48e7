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
// hello-world, each killed after --wait ms.
//
// QL_BENCH_MARKS=1 prints each click's start and last drawing on the
// monotonic clock (to cut a `perf record -k mono` of a child to a row);
// QL_BENCH_SHOTS=DIR saves the active window after each click.
//
//   ql-bench-screens [--rounds N] [--row FILE] [--player PATH --hello PATH --file F...] [--wait MS]
// (--row: the name, without extension, of the file whose own row of the unit
// page opens, default the demo's text-match file; one memory row per --file, named by the file's folder)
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
#include <cstdio>
#include <cstring>
#include <map>
#include <typeinfo>

namespace {

constexpr int QuietMs = 300;

// Notes the end of every paint, expose and backing-store update of any window.
class BenchApp : public QApplication {
public:
    BenchApp(int& argc, char** argv) : QApplication(argc, argv) { clock.start(); }
    bool notify(QObject* receiver, QEvent* e) override {
        const QEvent::Type t = e->type();
        const qint64 start = clock.nsecsElapsed();
        const bool done = QApplication::notify(receiver, e);
        if (t == QEvent::Paint || t == QEvent::UpdateRequest || t == QEvent::Expose) lastDrawNs = clock.nsecsElapsed();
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
    const qint64 limit = since + 10'000'000'000LL;
    while (app->now() < limit) {
        spin(10);
        const qint64 last = std::max(app->lastDrawNs, since);
        if (app->now() - last >= qint64(QuietMs) * 1'000'000) break;
    }
    return app->lastDrawNs > since ? double(app->lastDrawNs - since) / 1e6 : -1;
}

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// Points at w, lets the hover drawing settle, clicks, and returns the time
// from the click to the last drawing.
double clickAndTime(const QWidget* w) {
    if (!w || !w->isVisible()) return -1;
    const QPoint p = centreOf(w);
    xclick::MoveTo(p.x(), p.y());
    waitQuiet(benchApp()->now());
    const QByteArray name = w->objectName().toLatin1();   // the click may delete w
    benchApp()->paints.clear();
    const qint64 t0 = benchApp()->now();
    xclick::Click();
    const double ms = waitQuiet(t0);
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
int drivePlayer(const QString& rowFile) {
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
        return 1;
    }
    waitQuiet(benchApp()->now());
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

int childPlayer(int argc, char** argv, const QString& rowFile) {
    BenchApp app(argc, argv);
    QApplication::setCursorFlashTime(0);
    if (!xclick::Open()) {
        std::printf("no X display with XTest\n");
        return 3;
    }
    // Every form the program has, as the player registers them (a tile
    // whose form is missing shows a note instead of its picture).
    RegisterBuiltForms();
    StartupOptions options;
    options.editionCode = QL_SPECIAL_EDITION_CODE;
    options.languageBase = 10000;
    QTimer::singleShot(0, &app, [rowFile] {
        const int rc = drivePlayer(rowFile);
        std::fflush(stdout);
        std::_Exit(rc);
    });
    return RunPlayer(app, options);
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

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        if (std::strcmp(argv[2], "player") == 0 && argc == 4) return childPlayer(argc, argv, QString::fromLocal8Bit(argv[3]));
        if (std::strcmp(argv[2], "minimal") == 0) return childMinimal(argc, argv);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList args = app.arguments();
    auto option = [&](const char* name, const QString& fallback) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const int rounds = std::max(3, option("--rounds", QStringLiteral("11")).toInt());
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
                failure = r.out.trimmed();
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
