// Times what a pupil waits for on screen, against a minimal form shown the
// same way:
//  - the first front page: a text-match file of 12 items (all 24 tiles)
//    opened through its reader, from the call to the painted page (the
//    first page after a plain unit page is shown, as after a click on it);
//  - the same page opened again in the same process;
//  - its relayout: the switch to full screen, and back (one figure each,
//    the median of five switches in the process; the window's own resize
//    and the painting afterwards are not part of it).
// Each round runs a fresh child process for the page and one for the
// minimal form, in alternating order, and takes their ratio.
// With --player PATH and --hello PATH it also measures the peak memory of
// the ordinary player showing a small file's front page, against a Qt
// hello-world, each killed after --wait ms.
//
//   ql-bench-screens [--rounds N] [--folder DIR] [--player PATH --hello PATH --file F...] [--wait MS]
// (one memory row per --file, named by the file's folder)
#include "bench/BenchSupport.h"
#include "match/MatchForms.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "resources/Resources.h"
#include "shell/ActivityFrame.h"
#include "shell/BinaryFormat.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/StartupTexts.h"
#include "shell/WindowPlacement.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

double sinceMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Paints a shown window now, as its first expose would.
void paintNow(QWidget* w) {
    QCoreApplication::processEvents();
    if (w) w->repaint();
    QCoreApplication::processEvents();
}

void loadTexts() {
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
}

// Stands for the unit page the pupil clicks on: a window of text and a
// button already on screen, so the first front page is not also the
// process's first window.
class BenchUnitPage : public Form {
public:
    BenchUnitPage() : Form("frmSpecialFront") {
        Move(0, 0, 12000, 8714);
        auto* title = new Label(this, "Label1");
        title->Move(240, 240, 8000, 495);
        title->setCaption("Unit page");
        auto* exit = new CommandButton(this, "Command1");
        exit->Move(9840, 7560, 1815, 495);
        exit->setCaption("Exit");
    }
};

// The floor: a form of one label and one button, laid out like the others.
class MinimalForm : public ActivityForm {
public:
    MinimalForm() : ActivityForm("frmBenchMinimal") {
        Move(0, 0, 12000, 8714);
        label = new Label(this, "Label1");
        label->Move(240, 240, 6000, 495);
        label->setCaption("Quillomat");
        button = new CommandButton(this, "Command1");
        button->Move(9840, 7560, 1815, 495);
        button->setCaption("Close");
    }
    void Form_Load() override {
        FrameLoadStart(0);
        FrameLoadEnd(true);
    }
    Label* label;
    CommandButton* button;
};

bool writeTextMatch(const QByteArray& path, const QString& media) {
    ResetMatchState();
    ItemCount = 12;
    MatchInstruction = "Match the words";
    EnsureEntries(PromptItems, 12);
    EnsureEntries(AnswerItems, 12);
    for (int i = 0; i < 12; ++i) {
        PromptItems[size_t(i)] = "word " + QByteArray::number(i);
        AnswerItems[size_t(i)] = "meaning " + QByteArray::number(i);
    }
    EnabledActivityCodes.clear();
    // No whole-file sound: the page offers all its tiles and plays nothing.
    WholeFileSoundName.clear();
    WholeFileSoundPath.clear();
    (void)media;
    return WriteBinaryActivityFile(path, "qdl") == 0;
}

ActivityForm* shownActivity(const char* name) {
    for (Form* f : Forms::loaded())
        if (f->Name() == QLatin1String(name) && f->isVisible()) return dynamic_cast<ActivityForm*>(f);
    return nullptr;
}

// Prints first=, repeat=, full= and back= in ms.
int childScreens(bool minimal, const QByteArray& file, const QByteArray& temp) {
    TempFolder = temp;
    EditionCode = "qldraf";
    loadTexts();
    RegisterMatchForms();
    Forms::registerType("frmSpecialFront", [] { return new BenchUnitPage; });
    Forms::registerType("frmBenchMinimal", [] { return new MinimalForm; });
    FullScreen = 0;
    const char* name = minimal ? "frmBenchMinimal" : "frmTextFront";
    if (Form* unitPage = Forms::get(QStringLiteral("frmSpecialFront"))) {
        unitPage->Show();
        paintNow(unitPage);
    }
    QElapsedTimer t;
    auto open = [&]() -> ActivityForm* {
        if (minimal) {
            Form* f = Forms::get(QString::fromLatin1(name));
            if (f) f->Show();
        } else if (OpenActivityFile(ActivityKind::TextMatch, file) != 0) {
            return nullptr;
        }
        ActivityForm* f = shownActivity(name);
        const double loaded = sinceMs(t);
        paintNow(f);
        if (qEnvironmentVariableIsSet("QL_BENCH_PHASES"))
            std::fprintf(stderr, "loaded and shown %.1f ms, painted %.1f ms\n", loaded, sinceMs(t));
        return f;
    };
    t.start();
    ActivityForm* f = open();
    const double first = sinceMs(t);
    if (!f) return 1;
    // The relayout itself, as the resize picture runs it: the window is
    // resized first (and its resize handled) outside the timing, and the
    // page is painted afterwards.
    auto relayoutMs = [&](bool toFull) {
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
        const double ms = sinceMs(r);
        paintNow(f);
        return ms;
    };
    std::vector<double> fulls, backs;
    for (int i = 0; i < 5; ++i) {
        fulls.push_back(relayoutMs(true));
        backs.push_back(relayoutMs(false));
    }
    const double full = bench::SpreadOf(fulls).median, back = bench::SpreadOf(backs).median;
    Forms::unload(QString::fromLatin1(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    t.restart();
    f = open();
    const double repeat = sinceMs(t);
    if (!f) return 1;
    std::printf("first=%.3f repeat=%.3f full=%.3f back=%.3f\n", first, repeat, full, back);
    return 0;
}

double field(const QByteArray& out, const char* name) {
    const QByteArray key = QByteArray(name) + '=';
    const qsizetype at = out.indexOf(key);
    if (at < 0) return -1;
    return out.mid(at + key.size()).split(' ').first().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        if (std::strcmp(argv[2], "page") == 0 && argc == 5) return childScreens(false, argv[3], argv[4]);
        if (std::strcmp(argv[2], "minimal") == 0 && argc == 5) return childScreens(true, argv[3], argv[4]);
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
    QTemporaryDir temporary;
    const QDir dir(option("--folder", temporary.path()));
    QDir().mkpath(dir.path());
    const QString temp = dir.path() + QStringLiteral("/temp");
    QDir().mkpath(temp);
    const QByteArray file = QFile::encodeName(dir.path() + QStringLiteral("/words.qdl"));
    if (!writeTextMatch(file, dir.path())) {
        std::printf("cannot write the benchmark file\n");
        return 1;
    }
    const QString page = QFile::decodeName(file) + '3';
    std::printf("screens: %d rounds after 2 warm-up rounds, one process per round; %s; display %s\n", rounds,
                bench::LoadNote().constData(), qgetenv("QT_QPA_PLATFORM").isEmpty() ? "X" : qgetenv("QT_QPA_PLATFORM").constData());
    bench::PrintHeader();

    std::vector<double> first[2], repeat[2], full[2], back[2];
    bool failed = false;
    for (int i = 0; i < rounds + 2 && !failed; ++i) {
        for (int k = 0; k < 2; ++k) {
            const int which = (i + k) % 2;   // 0 the page, 1 the minimal form
            const bench::ChildRun r =
                bench::RunChild(self, {"--child", which == 0 ? "page" : "minimal", page, temp});
            if (!r.ok || field(r.out, "first") < 0) {
                failed = true;
                break;
            }
            if (i < 2) continue;
            first[which].push_back(field(r.out, "first"));
            repeat[which].push_back(field(r.out, "repeat"));
            full[which].push_back(field(r.out, "full"));
            back[which].push_back(field(r.out, "back"));
        }
    }
    if (failed) {
        std::printf("a front page run failed\n");
    } else {
        auto row = [&](const char* what, std::vector<double>* v, const char* goal) {
            std::vector<double> ratio;
            for (size_t i = 0; i < v[0].size(); ++i) ratio.push_back(v[0][i] / v[1][i]);
            bench::PrintRow(what, bench::SpreadOf(v[0]), "ms", "minimal form", bench::SpreadOf(v[1]),
                            bench::SpreadOf(ratio), goal);
        };
        row("first front page, click to painted", first, "< 100 ms");
        row("front page opened again", repeat, "");
        row("front page relayout to full screen", full, "< 16 ms");
        row("front page relayout back", back, "< 16 ms");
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
                const bench::ChildRun b = bench::RunChild(hello, {}, wait / 3);
                p.push_back(a.peakMb);
                h.push_back(b.peakMb);
                ratio.push_back(a.peakMb / b.peakMb);
            }
            const QByteArray what = "player peak memory, " + QFileInfo(small).dir().dirName().toLatin1();
            bench::PrintRow(what.constData(), bench::SpreadOf(p), "MB", "Qt hello-world", bench::SpreadOf(h),
                            bench::SpreadOf(ratio), "< 50 MB");
        }
    }
    return 0;
}
