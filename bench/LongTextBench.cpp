// Opens activity files in which one text field is very long (16 MB by
// default), as a broken or hostile file may have it: the front page of the
// kind, then the form behind every tile it offers, its worksheet page, and
// for a quiz every question. A fixture of each kind is the base; every line of
// it that fills a text of the module state is found first (a marker put in
// its place shows up in the state the reader fills), and for each text
// variable the first line that fills it is made long: one word of "w" (or
// with --words a running text of words, or --line, a text of lines). Each
// file runs in a child process of its own, once; the same walk on the
// fixture itself is the floor. A row meets its goal when the front page and
// every form show in under 1 s each and the process's peak memory is at
// most twice the long text above the fixture's. MB are 10^6 bytes.
// Then one field made of very many short lines (a field's own line feeds,
// 20,000 and 200,000 by default): on the mix-and-gap fixtures the text's
// first word, its 1 in 3 form (frmMaG1in3) shown beside the worst step; on
// the grid the first row heading, which every grid game fits in its box,
// Type shown beside; on the dialogue its first line, Anagrams and Word
// Guess shown beside. The same walk.
// Last, every text variable of every fixture in turn made of that many lines
// (200,000 by default), so that every form behind every tile of every kind
// is opened with each kind of field that long; goal: the front page and
// every form under 250 ms.
//
//   ql-bench-longtext [--mb M] [--words | --line] [--word-lines N,N] [--every-lines N] [--every-rounds N]
//                     [--no-field] [--only TEXT] [--folder DIR]
//   (--help: the options)
#include "bench/BenchSupport.h"
#include "match/FrontPage.h"
#include "mixgap/frmExampPupStart.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "resources/Resources.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/ReaderMessages.h"
#include "shell/StartupTexts.h"
#include "shell/StateDump.h"
#include "worksheets/frmMultiOutput.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <unistd.h>

#include "app/RegisterForms.h"

namespace {

const char Usage[] =
    "usage: ql-bench-longtext [--mb M] [--words | --line] [--word-lines N,N] [--every-lines N] [--every-rounds N]\n"
    "                         [--no-field] [--only TEXT] [--folder DIR]\n"
    "Opens a fixture of each kind with one text field made M MB long, for each text variable the\n"
    "reader fills: the front page, every tile's form, the worksheet page and the quiz's questions,\n"
    "each timed; one child process per file, against the same walk on the fixture.\n"
    "  --mb M        the long text's size in MB, 10^6 bytes (default 16)\n"
    "  --words       a running text of five-letter words instead of one word of \"w\"\n"
    "  --line        lines of one word each (CR LF between them)\n"
    "  --word-lines N,N  then one field of N lines of five letters (a lone LF between them) for each N\n"
    "                (default 20000,200000; 0: none): a mix-and-gap word, its 1 in 3 form timed beside\n"
    "                the worst, a grid's row heading (Type beside) and a dialogue line (Anagrams and\n"
    "                Word Guess beside)\n"
    "  --every-lines N  last, every text variable of every fixture in turn made of N lines of five\n"
    "                letters (default 200000; 0: none), every form under 250 ms; the forms opened are\n"
    "                counted at the end\n"
    "  --every-rounds N  each of those walks N times, each step's shortest time (default 1)\n"
    "  --no-field    none of the rows of one long field (only the fields of many lines)\n"
    "  --only TEXT   only the rows whose fixture or variable contains TEXT\n"
    "  --folder DIR  where the files are written (default a temporary folder)\n"
    "With LONG_TILE=N in the environment a child walks only tile N (no worksheets): to profile one form\n"
    "(run as: ql-bench-longtext --child KIND FILE TEMPFOLDER).\n";

struct Fixture {
    const char* path;   // under the source tree
    ActivityKind kind;
};

// One fixture of each kind, the text match three times (Jumbled Words needs
// its joined texts; with one pair its long answer is the word every game
// plays first, as in Snake and Maze II), the mix-and-gap twice (the sections
// and the gap list).
const Fixture Fixtures[] = {
    {"tests/boardgames/data/words20.QDL", ActivityKind::TextMatch},
    {"tests/actiongames/data/jumble.QDL", ActivityKind::TextMatch},
    {"tests/actiongames/data/one.QDL", ActivityKind::TextMatch},
    {"tests/boardgames/data/colours16.QDP", ActivityKind::PictureMatch},
    {"tests/boardgames/data/numbers16.QDS", ActivityKind::SoundMatch},
    {"tests/boardgames/data/colours16ps.QSS", ActivityKind::PicSound},
    {"tests/boardgames/data/verbs4x4.QGR", ActivityKind::GridMatch},
    {"tests/dialogue/data/full.QDD", ActivityKind::Dialogue},
    {"tests/mixgap/data/town.QTX", ActivityKind::MixAndGap},
    {"tests/mixgap/data/hill.QTX", ActivityKind::MixAndGap},
    {"tests/worksheets/data/quiz_plain.QDM", ActivityKind::MultiChoice},
};

const QByteArray Marker = "qlmarkerqlmarker";
constexpr unsigned ChildSeconds = 120;

double sinceMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

long peakKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void loadTexts() {
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    ReaderMessageHook = [](const QByteArray&) {};
    EndProgramHook = [] {};
}

// Shows what the event loop has for a form and paints it, as it first looks.
void drawShown(const QString& skip = {}) {
    QCoreApplication::processEvents();
    for (Form* g : Forms::loaded())
        if (g->Visible() && g->Name() != skip) g->repaint();
    QCoreApplication::processEvents();
}

// --- the child: one file, the whole walk -----------------------------------------------

void report(const char* what, const QByteArray& name, double ms) {
    std::printf("step %s %s ms=%.1f hwm=%ld\n", what, name.constData(), ms, peakKb());
    std::fflush(stdout);
}

void starting(const char* what, const QByteArray& name) {
    std::printf("start %s %s\n", what, name.constData());
    std::fflush(stdout);
}

void closeAllBut(const QString& front) {
    for (Form* g : Forms::loaded())
        if (g->Name() != front) g->Unload(1);
    QCoreApplication::processEvents();
    // An unloaded form is deleted later, by the event loop the program runs
    // and the walk does not: as the program would, before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray newestShownForm(const QString& front) {
    for (Form* g : Forms::loaded())
        if (g->Visible() && g->Name() != front) return g->Name().toLatin1();
    return "(none)";
}

void walkQuiz(frmMultiOutput* quiz) {
    QPointer<frmMultiOutput> alive(quiz);
    for (int q = 0; q < 12 && alive && alive->isLoaded(); ++q) {
        starting("question", QByteArray::number(q + 2));
        QElapsedTimer t;
        t.start();
        alive->AnswerClick(q % 4);
        alive->NextQuestion();
        drawShown();
        report("question", QByteArray::number(q + 2), sinceMs(t));
    }
}

void walkWorksheets(Form* front) {
    const QString frontName = front->Name();
    for (Control* c : front->Controls()) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (!b || b->Name != QLatin1String("Command4") || !b->Visible()) continue;
        starting("worksheets", "");
        QElapsedTimer t;
        t.start();
        b->fireClick();
        drawShown(frontName);
        report("worksheets", newestShownForm(frontName), sinceMs(t));
        closeAllBut(frontName);
        return;
    }
}

int childWalk(ActivityKind kind, const QByteArray& file, const QByteArray& temp) {
    alarm(ChildSeconds);
    TempFolder = temp;
    loadTexts();
    RegisterBuiltForms();
    FullScreen = 0;
    basic::Random::seed(7);
    basic::Random::clockSeedHeld = true;
    const QString frontName = QString::fromLatin1(KindFrontForm(kind));
    starting("front", frontName.toLatin1());
    QElapsedTimer t;
    t.start();
    (void)OpenActivityFile(kind, file);
    drawShown();
    Form* front = Forms::find(frontName);
    report("front", frontName.toLatin1(), sinceMs(t));
    if (!front || !front->isLoaded()) return 0;
    if (auto* quiz = dynamic_cast<frmMultiOutput*>(front)) {
        walkQuiz(quiz);
        return 0;
    }
    const int onlyTile = qEnvironmentVariableIsSet("LONG_TILE") ? qEnvironmentVariableIntValue("LONG_TILE") : -1;
    if (onlyTile < 0) walkWorksheets(front);
    int tiles = 0;
    if (auto* fp = dynamic_cast<FrontPage*>(front)) tiles = fp->tileCount();
    else if (dynamic_cast<frmExampPupStart*>(front)) tiles = 23;
    for (int tile = 0; tile < tiles; ++tile) {
        front = Forms::find(frontName);
        if (!front || !front->isLoaded()) front = Forms::get(frontName);
        auto* fp = dynamic_cast<FrontPage*>(front);
        auto* mg = dynamic_cast<frmExampPupStart*>(front);
        if (onlyTile >= 0 && tile != onlyTile) continue;
        if (!(fp ? fp->tileOffered(tile) : mg && mg->tileOffered(tile))) continue;
        if (!front->Visible()) front->Show();
        const QByteArray name = "tile" + QByteArray::number(tile);
        starting("tile", name);
        t.restart();
        const bool launched = fp ? fp->LaunchActivity(tile) : mg->LaunchActivity(tile);
        drawShown(frontName);
        report("tile", name + ':' + (launched ? newestShownForm(frontName) : QByteArray("(declined)")), sinceMs(t));
        closeAllBut(frontName);
    }
    return 0;
}

// --- the parent: fixtures, their text lines, the long files -----------------------------

QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

QByteArray joinLines(const QList<QByteArray>& lines) { return lines.join("\r\n"); }

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A folder like the fixture's, its media linked in, for the fixture's file
// written again under the same name.
QString mirrorFolder(const QString& root, int n, const QString& fixture) {
    const QFileInfo fi(fixture);
    const QString dir = root + QStringLiteral("/f%1").arg(n);
    QDir().mkpath(dir);
    for (const QFileInfo& e : QDir(fi.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (e.fileName() != fi.fileName()) QFile::link(e.absoluteFilePath(), dir + '/' + e.fileName());
    return dir + '/' + fi.fileName();
}

struct Probe {
    int fixture = 0;
    int line = 0;
    QByteArray variables;   // the state variables the line fills
};

// The variables of the state whose dump holds the marker.
std::set<QByteArray> markedVariables(ActivityKind kind) {
    std::set<QByteArray> out;
    for (const QByteArray& line : DumpKindState(kind).split('\n'))
        if (line.toLower().contains(Marker)) out.insert(line.left(line.indexOf('\t')));
    return out;
}

// For each text variable the fixture's reader fills, the first line that
// fills it.
std::vector<Probe> findProbes(int n, ActivityKind kind, const QString& path, const QList<QByteArray>& lines) {
    std::vector<Probe> out;
    std::set<QByteArray> seen;
    for (int i = 0; i < lines.size(); ++i) {
        QList<QByteArray> marked = lines;
        marked[i] = Marker;
        if (!writeFile(path, joinLines(marked))) break;
        if (ReadActivityFile(kind, QFile::encodeName(path), {false}) != 0) continue;
        QByteArray fresh;
        for (const QByteArray& v : markedVariables(kind))
            if (seen.insert(v).second) fresh += (fresh.isEmpty() ? "" : " ") + v;
        if (!fresh.isEmpty()) out.push_back({n, i, fresh});
    }
    return out;
}

QByteArray longText(qsizetype size, const QByteArray& style) {
    if (style == "word") return QByteArray(size, 'w');
    const QByteArray unit = style == "line" ? QByteArray("wwwww\r\n") : QByteArray("wwwww ");
    QByteArray t;
    t.reserve(size + unit.size());
    while (t.size() < size) t += unit;
    t.truncate(size);
    return t;
}

// n lines of five letters in one word, a lone line feed between them.
QByteArray wordOfLines(int n) {
    QByteArray t;
    t.reserve(qsizetype(n) * 6);
    for (int i = 0; i < n; ++i) t += i ? QByteArray("\nwwwww") : QByteArray("wwwww");
    return t;
}

struct Walk {
    bool ok = false;
    double peakMb = 0;
    double frontMs = -1, worstMs = -1;
    QByteArray worst, hung;
    int steps = 0;
    // Each tile's step: its time and form, or "(declined)".
    std::map<QByteArray, std::pair<double, QByteArray>> tiles;
    // Every step but the front page's: its name (a tile's with its form) and time.
    std::vector<std::pair<QByteArray, double>> stepTimes;
    // The forms the walk showed, the front page with them.
    std::set<QByteArray> forms;
};

// The walk of a file, `rounds` times over: each step's shortest time (on a
// busy machine the time a step takes when it is not kept waiting).
Walk runWalk(const QString& self, ActivityKind kind, const QString& file, const QString& temp, int rounds = 1) {
    Walk w;
    w.ok = true;
    // Each step by its kind and name, in the order of the first walk.
    std::vector<std::pair<QByteArray, QByteArray>> order;
    std::map<std::pair<QByteArray, QByteArray>, double> shortest;
    int steps = -1;
    for (int round = 0; round < std::max(1, rounds); ++round) {
        const bench::ChildRun r = bench::RunChild(self, {"--child", QString::number(int(kind)), file, temp});
        w.ok = w.ok && r.ok;
        w.peakMb = std::max(w.peakMb, r.peakMb);
        QByteArray started;
        int taken = 0;
        for (const QByteArray& line : r.out.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() >= 3 && f[0] == "start") started = f[1] + ' ' + f[2];
            if (f.size() < 4 || f[0] != "step") continue;
            started.clear();
            ++taken;
            const std::pair<QByteArray, QByteArray> key{f[1], f[2]};
            const double ms = f[3].mid(3).toDouble();
            const auto it = shortest.find(key);
            if (it == shortest.end()) {
                order.push_back(key);
                shortest[key] = ms;
            } else {
                it->second = std::min(it->second, ms);
            }
        }
        if (!started.isEmpty()) w.hung = started;
        steps = steps < 0 ? taken : std::min(steps, taken);
    }
    w.steps = std::max(0, steps);
    for (const auto& key : order) {
        const auto& [what, name] = key;
        const double ms = shortest[key];
        const QByteArray form = name.mid(name.indexOf(':') + 1);
        if (what == "question") w.forms.insert("frmMultiOutput");
        else if (!form.startsWith('(')) w.forms.insert(form);
        if (what != "front") w.stepTimes.push_back({name, ms});
        if (name.startsWith("tile")) w.tiles[name.left(name.indexOf(':'))] = {ms, form};
        if (what == "front") w.frontMs = ms;
        else if (ms > w.worstMs) {
            w.worstMs = ms;
            w.worst = name;
        }
    }
    return w;
}

} // namespace

int main(int argc, char** argv) {
    // The forms' and the toolkit's own messages stay out of the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return childWalk(ActivityKind(std::atoi(argv[2])), argv[3], argv[4]);
    }
    if (bench::AnswersHelp(argc, argv, Usage)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char* name, const QString& fallback) { return bench::OptionValue(args, name, fallback); };
    const double mb = std::max(0.001, option("--mb", QStringLiteral("16")).toDouble());
    const QByteArray style = args.contains(QStringLiteral("--words")) ? "words"
                             : args.contains(QStringLiteral("--line")) ? "line"
                                                                        : "word";
    const QString only = option("--only", QString());
    QTemporaryDir temporary;
    const QString root = option("--folder", temporary.path());
    const QString temp = root + QStringLiteral("/temp");
    QDir().mkpath(temp);
    TempFolder = QFile::encodeName(temp);
    loadTexts();
    const QString self = QCoreApplication::applicationFilePath();
    const qsizetype size = qsizetype(mb * 1e6);
    const QByteArray text = longText(size, style);

    std::vector<int> wordLines;
    for (const QString& n : option("--word-lines", QStringLiteral("20000,200000")).split(QLatin1Char(',')))
        if (n.toInt() > 0) wordLines.push_back(n.toInt());
    const int everyLines = std::max(0, option("--every-lines", QStringLiteral("200000")).toInt());
    const bool noField = args.contains(QStringLiteral("--no-field"));
    const int everyRounds = std::max(1, option("--every-rounds", QStringLiteral("1")).toInt());

    const char* heading = "%-52s %9s %9s %-40s %10s %10s  %s\n";
    if (noField) {
        std::printf("long texts: fields of many lines in a fixture of each kind, one child process a file, run "
                    "once; %s\n",
                    bench::LoadNote().constData());
    } else {
        std::printf("long texts: one field of %.1f MB (%s) in a fixture of each kind, each text variable in turn; "
                    "one child process a file, run once; %s\n",
                    mb, style.constData(), bench::LoadNote().constData());
        std::printf("goal: the front page and every form under 1000 ms, and a peak at most +%.1f MB above the "
                    "fixture's\n",
                    2 * mb);
        std::printf(heading, "fixture: variables", "front ms", "worst ms", "worst step", "peak MB", "fixture MB",
                    "verdict");
    }
    int missed = 0;
    // One row: the walk on a changed file against the fixture's; the
    // process may take twice `bytes` above the fixture's peak.
    auto reportRow = [&](QByteArray what, const Walk& base, const Walk& w, double bytes, const QByteArray& note,
                         double limitMs = 1000) {
        const bool fast = w.ok && w.hung.isEmpty() && w.frontMs >= 0 && w.frontMs < limitMs && w.worstMs < limitMs;
        const bool small = w.peakMb - base.peakMb <= 2 * bytes / 1e6;
        const bool met = fast && small;
        if (!met) ++missed;
        if (what.size() > 52) what = what.left(49) + "...";
        QByteArray verdict = met ? "meets goal" : "misses";
        if (!w.hung.isEmpty()) verdict += " (ended in " + w.hung + ")";
        else if (!fast && limitMs < 1000) {
            // Every step over the goal, not only the worst.
            QByteArray over;
            if (w.frontMs >= limitMs) over += " front " + QByteArray::number(w.frontMs, 'f', 0);
            for (const auto& [step, ms] : w.stepTimes)
                if (ms >= limitMs) over += ' ' + step + ' ' + QByteArray::number(ms, 'f', 0);
            verdict += " (over" + over + ")";
        }
        else if (w.steps != base.steps)
            verdict += " (" + QByteArray::number(w.steps) + " steps, the fixture " + QByteArray::number(base.steps) + ")";
        std::printf("%-52s %9.1f %9.1f %-40s %10.1f %+10.1f  %s%s\n", what.constData(), w.frontMs, w.worstMs,
                    w.worst.constData(), w.peakMb, w.peakMb - base.peakMb, verdict.constData(), note.constData());
        std::fflush(stdout);
    };
    // The fields made of many lines: the mix-and-gap fixtures' first word,
    // the grid's first row heading.
    struct WordOfLinesRun {
        ActivityKind kind;
        QString path;
        QList<QByteArray> lines;
        Probe probe;
        QByteArray name;
        Walk base;
    };
    std::vector<WordOfLinesRun> wordRuns;
    // Every text variable of a fixture, each made of many lines in turn.
    struct EveryFieldRun {
        ActivityKind kind;
        QString path;
        QList<QByteArray> lines;
        std::vector<Probe> probes;
        QByteArray name;
        Walk base;
    };
    std::vector<EveryFieldRun> everyRuns;
    for (int n = 0; n < int(std::size(Fixtures)); ++n) {
        const Fixture& fx = Fixtures[n];
        const QString source = QStringLiteral(QL_SOURCE_DIR "/") + QLatin1String(fx.path);
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            std::printf("%s: cannot read the fixture\n", fx.path);
            ++missed;
            continue;
        }
        const QList<QByteArray> lines = splitLines(in.readAll());
        const QString path = mirrorFolder(root, n, source);
        std::vector<Probe> probes = findProbes(n, fx.kind, path, lines);
        const QByteArray name = QFileInfo(source).fileName().toLatin1();
        const auto chosen = [&](const QByteArray& variables) {
            return only.isEmpty() || name.contains(only.toLatin1()) || variables.contains(only.toLatin1());
        };
        const auto words = std::find_if(probes.begin(), probes.end(),
                                        [](const Probe& p) {
                                            return p.variables.contains("MixGapWords") ||
                                                   p.variables.contains("GridRowHeads") ||
                                                   p.variables.contains("DialogueLinesA");
                                        });
        const bool wordRows = !wordLines.empty() && words != probes.end() && chosen(words->variables);
        if (wordRows) wordRuns.push_back({fx.kind, path, lines, *words, name, Walk()});
        probes.erase(std::remove_if(probes.begin(), probes.end(), [&](const Probe& p) { return !chosen(p.variables); }),
                     probes.end());
        const bool everyRows = everyLines > 0 && !probes.empty();
        if (everyRows) everyRuns.push_back({fx.kind, path, lines, probes, name, Walk()});
        if (noField) probes.clear();
        if (probes.empty() && !wordRows && !everyRows) continue;
        writeFile(path, joinLines(lines));
        const Walk base = runWalk(self, fx.kind, path, temp);
        if (wordRows) wordRuns.back().base = base;
        if (everyRows) everyRuns.back().base = everyRounds > 1 ? runWalk(self, fx.kind, path, temp, everyRounds) : base;
        if (probes.empty()) continue;
        std::printf("%-52s %9.1f %9.1f %-40s %10.1f %10s  %s\n", (name + ": as it is").constData(), base.frontMs,
                    base.worstMs, base.worst.constData(), base.peakMb, "", base.ok ? "(floor)" : "the walk failed");
        std::fflush(stdout);
        for (const Probe& p : probes) {
            QList<QByteArray> changed = lines;
            changed[p.line] = text;
            if (!writeFile(path, joinLines(changed))) continue;
            const Walk w = runWalk(self, fx.kind, path, temp);
            reportRow(name + " line " + QByteArray::number(p.line + 1) + ": " + p.variables, base, w, double(size), {});
        }
    }
    if (!wordRuns.empty()) {
        std::printf("\nlong texts: one field of many lines of five letters, a lone LF between them (a field's own "
                    "line breaks): a mix-and-gap word, the 1 in 3 form's step after the verdict; a grid's row "
                    "heading, Type's step after it; a dialogue line, Anagrams' and Word Guess's steps after it\n");
        std::printf("goal: as for the long field above, the front page and every form under 1000 ms, and a peak at "
                    "most +%.1f MB above the fixture's\n",
                    2 * mb);
        std::printf(heading, "fixture: field, lines", "front ms", "worst ms", "worst step", "peak MB", "fixture MB",
                    "verdict");
    }
    for (const WordOfLinesRun& r : wordRuns) {
        // The steps shown beside the worst: the forms that fit this field.
        std::vector<std::pair<QByteArray, QByteArray>> shown;
        if (r.kind == ActivityKind::MixAndGap) shown = {{"tile3", "1 in 3"}};
        else if (r.kind == ActivityKind::GridMatch) shown = {{"tile13", "Type"}};
        else if (r.kind == ActivityKind::Dialogue) shown = {{"tile6", "Anagrams"}, {"tile7", "Word Guess"}};
        const auto oneInThree = [&](const Walk& w) {
            QByteArray note;
            for (const auto& [tile, label] : shown) {
                const auto it = w.tiles.find(tile);
                note += "; " + label + ' ' +
                        (it == w.tiles.end() ? QByteArray("not walked")
                                             : QByteArray::number(it->second.first, 'f', 1) + " ms " + it->second.second);
            }
            return note;
        };
        std::printf("%-52s %9.1f %9.1f %-40s %10.1f %10s  %s%s\n", (r.name + ": as it is").constData(),
                    r.base.frontMs, r.base.worstMs, r.base.worst.constData(), r.base.peakMb, "",
                    r.base.ok ? "(floor)" : "the walk failed", oneInThree(r.base).constData());
        for (int n : wordLines) {
            QList<QByteArray> changed = r.lines;
            changed[r.probe.line] = wordOfLines(n);
            if (!writeFile(r.path, joinLines(changed))) continue;
            const Walk w = runWalk(self, r.kind, r.path, temp);
            reportRow(r.name + " line " + QByteArray::number(r.probe.line + 1) + ": " + r.probe.variables + ", " +
                          QByteArray::number(n) + " lines",
                      r.base, w, double(size), oneInThree(w));
        }
    }
    if (!everyRuns.empty()) {
        std::printf("\nlong texts: every text variable of every fixture in turn made of %d lines of five letters, a "
                    "lone LF between them: the front page, the worksheet page and the form behind every tile; each "
                    "step the shortest of %d walks\n",
                    everyLines, everyRounds);
        std::printf("goal: the front page and every form under 250 ms (each step over it is named), and a peak at "
                    "most +%.1f MB above the fixture's\n",
                    2 * mb);
        std::printf(heading, "fixture: variables", "front ms", "worst ms", "worst step", "peak MB", "fixture MB",
                    "verdict");
    }
    std::set<QByteArray> formsOpened;
    std::map<QByteArray, double> slowestOfForm;
    for (const EveryFieldRun& r : everyRuns) {
        std::printf("%-52s %9.1f %9.1f %-40s %10.1f %10s  %s\n", (r.name + ": as it is").constData(), r.base.frontMs,
                    r.base.worstMs, r.base.worst.constData(), r.base.peakMb, "",
                    r.base.ok ? "(floor)" : "the walk failed");
        std::fflush(stdout);
        for (const Probe& p : r.probes) {
            QList<QByteArray> changed = r.lines;
            changed[p.line] = wordOfLines(everyLines);
            if (!writeFile(r.path, joinLines(changed))) continue;
            const Walk w = runWalk(self, r.kind, r.path, temp, everyRounds);
            formsOpened.insert(w.forms.begin(), w.forms.end());
            for (const auto& [step, ms] : w.stepTimes) {
                const QByteArray form = step.mid(step.indexOf(':') + 1);
                double& slowest = slowestOfForm[form];
                slowest = std::max(slowest, ms);
            }
            reportRow(r.name + " line " + QByteArray::number(p.line + 1) + ": " + p.variables, r.base, w,
                      double(size), {}, 250);
        }
        writeFile(r.path, joinLines(r.lines));
    }
    if (!everyRuns.empty()) {
        QByteArray slowest;
        std::vector<std::pair<double, QByteArray>> byTime;
        for (const auto& [form, ms] : slowestOfForm) byTime.push_back({ms, form});
        std::sort(byTime.rbegin(), byTime.rend());
        for (size_t i = 0; i < byTime.size() && i < 8; ++i)
            slowest += (i ? ", " : "") + byTime[i].second + ' ' + QByteArray::number(byTime[i].first, 'f', 0) + " ms";
        std::printf("forms opened with a field of %d lines: %zu (the front pages among them); the slowest: %s\n",
                    everyLines, formsOpened.size(), slowest.constData());
    }
    std::printf("long texts: %s\n", missed ? "some rows miss their goal" : "every row meets its goal");
    return 0;
}
