// Times opening every game of the text front on a text-match file of many
// pairs (--pairs, default 100,000) against the same game on a file of 10
// pairs, each launched straight from the file's name as a pupil's
// direct-launch copy opens it ('_mat_many._DL'): from the front page's load,
// which launches the game at once, to the game's form loaded, shown and
// painted. The file is read before the timing starts. Each timing runs in a
// child process of its own; a round times the large and the small file
// back to back, in alternating order, and the ratio is taken per round.
// Each row also gives the peak memory of the process on either file (after
// the form shows): the game on many pairs may hold at most twice the file's
// size more than on 10 pairs. Four files are opened (--files): numbered
// texts ("word 7", "meaning 7"), words of 4 to 12 letters, prompts with four
// spaces inside (which the front page shortens to three) and empty prompts
// (which it shows as three spaces). A last line per file gives the same for
// the front page alone, which is what the file's pairs take as the reader
// keeps them. MB are 10^6 bytes.
//
//   ql-bench-games [--rounds N] [--pairs N] [--files LIST] [--short] [--folder DIR]   (--help: the options)
#include "bench/BenchSupport.h"
#include "match/FrontPage.h"
#include "match/TileRules.h"
#include "platform/Forms.h"
#include "resources/Resources.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/StartupTexts.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "app/RegisterForms.h"

namespace {

const char Usage[] =
    "usage: ql-bench-games [--rounds N] [--pairs N] [--files LIST] [--short] [--folder DIR]\n"
    "Opens every game of the text front page, launched straight from the file's name, on a\n"
    "text-match file of many pairs against the same game on 10 pairs, one process per timing,\n"
    "and prints each game's time and peak memory on either file; MB are 10^6 bytes.\n"
    "  --rounds N    rounds after one warm-up round (default 5, at least 3)\n"
    "  --pairs N     pairs of the large file (default 100000)\n"
    "  --files LIST  which files, comma-separated (default numbered,words,spaces,empty):\n"
    "                numbered  \"word 7\" and \"meaning 7\"\n"
    "                words     words of 4 to 12 letters\n"
    "                spaces    prompts with four spaces inside (\"ab    c\"), short answers\n"
    "                empty     empty prompts, answers of 1 to 4 letters\n"
    "  --short       numbered texts of two to seven bytes (\"w7\", \"m7\")\n"
    "  --folder DIR  where the files are written (default a temporary folder)\n";

double sinceMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The texts of one bench file, pair by pair.
struct PairTexts {
    const char* name;
    const char* description;
    std::function<QByteArray(int, QRandomGenerator&)> prompt, answer;
};

QByteArray letters(QRandomGenerator& random, int least, int most) {
    QByteArray w(random.bounded(least, most + 1), Qt::Uninitialized);
    for (char& c : w) c = char('a' + random.bounded(26));
    return w;
}

std::vector<PairTexts> benchFiles(bool tiny) {
    const QByteArray prompt = tiny ? "w" : "word ", answer = tiny ? "m" : "meaning ";
    return {
        {"numbered", tiny ? "numbered texts of 2 to 7 bytes" : "numbered texts",
         [prompt](int i, QRandomGenerator&) { return prompt + QByteArray::number(i); },
         [answer](int i, QRandomGenerator&) { return answer + QByteArray::number(i); }},
        {"words", "words of 4 to 12 letters", [](int, QRandomGenerator& r) { return letters(r, 4, 12); },
         [](int, QRandomGenerator& r) { return letters(r, 4, 12); }},
        {"spaces", "prompts with four spaces inside",
         [](int, QRandomGenerator& r) { return letters(r, 1, 2) + "    " + letters(r, 1, 2); },
         [](int, QRandomGenerator& r) { return letters(r, 1, 3); }},
        {"empty", "empty prompts", [](int, QRandomGenerator&) { return QByteArray(); },
         [](int, QRandomGenerator& r) { return letters(r, 1, 4); }},
    };
}

// A text-form match file of n pairs (the same texts from the same seed).
bool writeTextMatch(const QString& path, int n, const PairTexts& texts) {
    QByteArray b = QByteArray::number(n) + "\r\nMatch the words\r\n";
    QRandomGenerator random(7);
    std::vector<QByteArray> answers;
    answers.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        b += texts.prompt(i, random) + "\r\n";
        answers.push_back(texts.answer(i, random));
    }
    for (const QByteArray& a : answers) b += a + "\r\n";
    b += "\r\n0\r\n\r\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// The name under which a file opens straight into the game of `code`, as
// the direct-launch copies are named; no code: the plain name.
QString directName(const QString& dir, const QByteArray& stem, const char* code) {
    return dir + '/' + (*code ? QString::fromLatin1(code) + QString::fromLatin1(stem) + QStringLiteral("._DL")
                              : QString::fromLatin1(stem) + QStringLiteral(".QDL"));
}

// The tiles of the text front that open a game of their own.
std::vector<int> gameTiles() {
    std::vector<int> out;
    const auto& table = fronts::TileTable(fronts::FrontKind::Text);
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].form && *table[i].form) out.push_back(int(i));
    return out;
}

int childOpen(const QByteArray& file, int tile, const QByteArray& temp) {
    TempFolder = temp;
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    RegisterBuiltForms();
    FullScreen = 0;
    if (ReadActivityFile(ActivityKind::TextMatch, file) != 0) return 1;
    if (tile < 0) {
        auto* front = dynamic_cast<FrontPage*>(Forms::get(QStringLiteral("frmTextFront")));
        if (!front) return 1;
        front->Show();
        QCoreApplication::processEvents();
        std::printf("form=frmTextFront opened=1 ms=0\n");
        return 0;
    }
    const QByteArray form = fronts::TileForm(fronts::TileTable(fronts::FrontKind::Text)[size_t(tile)], HangmanStyle);
    // A game that declines the file says why in a modal message: it is
    // closed, and the row says so.
    bool message = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<Form*>(w); f && f->isModal()) {
                message = true;
                f->Hide();
            }
    });
    closer.start(20);
    QElapsedTimer t;
    t.start();
    // The front page's load launches the game its name asks for.
    Forms::get(QStringLiteral("frmTextFront"));
    QCoreApplication::processEvents();
    Form* game = Forms::find(QString::fromLatin1(form));
    const bool opened = game && game->isLoaded() && game->isVisible();
    if (game) game->repaint();
    QCoreApplication::processEvents();
    const double ms = sinceMs(t);
    closer.stop();
    std::printf("form=%s opened=%d message=%d ms=%.3f\n", form.constData(), opened ? 1 : 0, message ? 1 : 0, ms);
    return 0;
}

QByteArray childField(const QByteArray& out, const char* name) {
    const QByteArray key = QByteArray(name) + '=';
    const qsizetype at = out.indexOf(key);
    return at < 0 ? QByteArray() : out.mid(at + key.size()).split(' ').first().trimmed();
}

// "59.5 MB [59.4..59.6]".
QByteArray megabytes(const bench::Spread& s) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MB [%.1f..%.1f]", s.median, s.low, s.high);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "open") == 0) {
        QApplication app(argc, argv);
        return childOpen(argv[3], std::atoi(argv[4]), argv[5]);
    }
    if (bench::AnswersHelp(argc, argv, Usage)) return 0;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList args = app.arguments();
    auto option = [&](const char* name, const QString& fallback) { return bench::OptionValue(args, name, fallback); };
    const int rounds = std::max(3, option("--rounds", QStringLiteral("5")).toInt());
    const int pairs = std::max(10, option("--pairs", QStringLiteral("100000")).toInt());
    const QStringList wanted = option("--files", QStringLiteral("numbered,words,spaces,empty")).split(',');
    QTemporaryDir temporary;
    const QString dir = option("--folder", temporary.path());
    QDir().mkpath(dir + QStringLiteral("/temp"));
    const QString temp = dir + QStringLiteral("/temp");
    std::printf("games: %d rounds after 1 warm-up round, one process per timing, each game launched straight from "
                "the file's name; %s\n",
                rounds, bench::LoadNote().constData());
    bool headed = false;
    for (const PairTexts& texts : benchFiles(args.contains(QStringLiteral("--short")))) {
        if (!wanted.contains(QLatin1String(texts.name))) continue;
        const QByteArray bigStem = QByteArray(texts.name) + "-many", smallStem = QByteArray(texts.name) + "-ten";
        if (!writeTextMatch(directName(dir, bigStem, ""), pairs, texts) ||
            !writeTextMatch(directName(dir, smallStem, ""), 10, texts)) {
            std::printf("cannot write the benchmark files\n");
            return 1;
        }
        const double fileMb = double(QFileInfo(directName(dir, bigStem, "")).size()) / 1e6;
        std::printf("games: the file of %d pairs of %s is %.2f MB\n", pairs, texts.description, fileMb);
        const QByteArray memoryGoal = "<= +" + QByteArray::number(2 * fileMb, 'f', 1) + " MB";
        if (!headed)
            bench::PrintHeader(("peak, " + QByteArray::number(pairs) + " pairs    peak, 10 pairs         more      goal        verdict")
                                   .constData());
        headed = true;
        // The peak memory of each run, the large file's and the small one's.
        std::vector<double> bigPeaks, smallPeaks;
        auto runOpen = [&](bool many, const char* code, int tile, QByteArray* form, bool* opened, bool* message) {
            const QString file = directName(dir, many ? bigStem : smallStem, code);
            if (*code) QFile::copy(directName(dir, many ? bigStem : smallStem, ""), file);
            const bench::ChildRun r = bench::RunChild(self, {"--child", "open", file, QString::number(tile), temp});
            if (*code) QFile::remove(file);
            if (r.ok) (many ? bigPeaks : smallPeaks).push_back(r.peakMb);
            if (many) {
                *form = childField(r.out, "form");
                *opened = *opened && childField(r.out, "opened") == "1";
                *message = *message || childField(r.out, "message") == "1";
            }
            return bench::ChildMs(r);
        };
        auto peaks = [&](std::vector<double>& v) {
            // The warm-up round's run is not counted.
            if (!v.empty()) v.erase(v.begin());
            const bench::Spread s = bench::SpreadOf(v);
            v.clear();
            return s;
        };
        for (int tile : gameTiles()) {
            const char* code = fronts::TileTable(fronts::FrontKind::Text)[size_t(tile)].code;
            QByteArray form;
            bool opened = true, message = false;
            bigPeaks.clear();
            smallPeaks.clear();
            const bench::Pair p =
                bench::TimePair(1, rounds, [&] { return runOpen(true, code, tile, &form, &opened, &message); },
                                [&] { return runOpen(false, code, tile, &form, &opened, &message); });
            const QByteArray what = QByteArray(code) + " " + form + ", " + texts.name +
                                    (message ? " (a message)" : opened ? "" : " (not shown)");
            if (p.failed) {
                std::printf("%-44s the open failed\n", what.constData());
                continue;
            }
            const bench::Spread many = peaks(bigPeaks), few = peaks(smallPeaks);
            const double more = many.median - few.median;
            const bool memoryMet = more <= 2 * fileMb;
            char memory[160];
            std::snprintf(memory, sizeof memory, "%-22s %-22s +%4.1f MB   %-11s %s", megabytes(many).constData(),
                          megabytes(few).constData(), more, memoryGoal.constData(), memoryMet ? "meets goal" : "misses");
            bench::PrintRow(what.constData(), p.thing, "ms", "same game, 10 pairs", p.floor, p.ratio, "< 1000 ms",
                            p.thing.median < 1000, memory);
        }
        // The front page alone: what the file's pairs take as the reader keeps them.
        QByteArray form;
        bool opened = true, message = false;
        bigPeaks.clear();
        smallPeaks.clear();
        for (int i = 0; i < rounds + 1; ++i) {
            runOpen(true, "", -1, &form, &opened, &message);
            runOpen(false, "", -1, &form, &opened, &message);
        }
        const bench::Spread many = peaks(bigPeaks), few = peaks(smallPeaks);
        std::printf("games: on %s, the front page alone peaks at %s on %d pairs and %s on 10 pairs: the file's pairs "
                    "as read take %.1f MB, %.1fx the file\n",
                    texts.name, megabytes(many).constData(), pairs, megabytes(few).constData(),
                    many.median - few.median, (many.median - few.median) / fileMb);
    }
    return 0;
}
