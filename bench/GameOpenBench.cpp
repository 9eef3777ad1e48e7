// Times opening every game of the text front on a text-match file of many
// pairs (--pairs, default 100,000) against the same game on a file of 10
// pairs: from the tile's launch to the game's form loaded, shown and
// painted. The file is read before the timing starts. Each timing runs in a
// child process of its own; a round times the large and the small file
// back to back, in alternating order, and the ratio is taken per round.
// Each row also gives the peak memory of the process on either file: the
// game on many pairs may hold at most twice the file's size more than on
// 10 pairs. A last line gives the same for the front page alone, which is
// what the file's pairs take as the reader keeps them. MB are 10^6 bytes.
//
//   ql-bench-games [--rounds N] [--pairs N] [--short] [--folder DIR]   (--help: the options)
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
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "app/RegisterForms.h"

namespace {

const char Usage[] =
    "usage: ql-bench-games [--rounds N] [--pairs N] [--short] [--folder DIR]\n"
    "Opens every game of the text front page on a text-match file of many pairs against the same\n"
    "game on 10 pairs, one process per timing, and prints each game's time and peak memory on\n"
    "either file; MB are 10^6 bytes.\n"
    "  --rounds N    rounds after one warm-up round (default 5, at least 3)\n"
    "  --pairs N     pairs of the large file (default 100000)\n"
    "  --short       texts of two to seven bytes (\"w7\", \"m7\") instead of \"word 7\", \"meaning 7\"\n"
    "  --folder DIR  where the files are written (default a temporary folder)\n";

double sinceMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A text-form match file of n pairs of short, different texts ("word 7" and
// "meaning 7", or with `tiny` "w7" and "m7", where the file's few bytes leave
// the least room).
bool writeTextMatch(const QString& path, int n, bool tiny) {
    QByteArray b = QByteArray::number(n) + "\r\nMatch the words\r\n";
    b.reserve(qsizetype(n) * 32 + 64);
    const QByteArray prompt = tiny ? "w" : "word ", answer = tiny ? "m" : "meaning ";
    for (int i = 0; i < n; ++i) b += prompt + QByteArray::number(i) + "\r\n";
    for (int i = 0; i < n; ++i) b += answer + QByteArray::number(i) + "\r\n";
    b += "\r\n0\r\n\r\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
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
    auto* front = dynamic_cast<FrontPage*>(Forms::get(QStringLiteral("frmTextFront")));
    if (!front) return 1;
    front->Show();
    QCoreApplication::processEvents();
    if (tile < 0) {
        std::printf("form=frmTextFront opened=1 ms=0\n");
        return 0;
    }
    const QByteArray form = fronts::TileForm(fronts::TileTable(fronts::FrontKind::Text)[size_t(tile)], HangmanStyle);
    QElapsedTimer t;
    t.start();
    const bool opened = front->LaunchActivity(tile);
    QCoreApplication::processEvents();
    Form* game = Forms::find(QString::fromLatin1(form));
    if (game) game->repaint();
    QCoreApplication::processEvents();
    const double ms = sinceMs(t);
    std::printf("form=%s opened=%d ms=%.3f\n", form.constData(), opened ? 1 : 0, ms);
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
    QTemporaryDir temporary;
    const QString dir = option("--folder", temporary.path());
    QDir().mkpath(dir + QStringLiteral("/temp"));
    const QString big = dir + QStringLiteral("/many.QDL"), small = dir + QStringLiteral("/ten.QDL");
    const bool tiny = args.contains(QStringLiteral("--short"));
    if (!writeTextMatch(big, pairs, tiny) || !writeTextMatch(small, 10, tiny)) {
        std::printf("cannot write the benchmark files\n");
        return 1;
    }
    const double fileMb = double(QFileInfo(big).size()) / 1e6;
    const QString temp = dir + QStringLiteral("/temp");
    std::printf("games: %d rounds after 1 warm-up round, one process per timing; %s; the file of %d pairs is %.1f MB\n",
                rounds, bench::LoadNote().constData(), pairs, fileMb);
    const QByteArray memoryGoal = "<= +" + QByteArray::number(2 * fileMb, 'f', 1) + " MB";
    bench::PrintHeader(("peak, " + QByteArray::number(pairs) + " pairs    peak, 10 pairs         more      goal        verdict")
                           .constData());
    // The peak memory of each run, the large file's and the small one's.
    std::vector<double> bigPeaks, smallPeaks;
    auto runOpen = [&](const QString& file, int tile, QByteArray* form, bool* opened) {
        const bench::ChildRun r = bench::RunChild(self, {"--child", "open", file, QString::number(tile), temp});
        if (r.ok) (file == big ? bigPeaks : smallPeaks).push_back(r.peakMb);
        if (file == big) {
            *form = childField(r.out, "form");
            *opened = *opened && childField(r.out, "opened") == "1";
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
        QByteArray form;
        bool opened = true;
        bigPeaks.clear();
        smallPeaks.clear();
        const bench::Pair p = bench::TimePair(1, rounds, [&] { return runOpen(big, tile, &form, &opened); },
                                              [&] { return runOpen(small, tile, &form, &opened); });
        const QByteArray what = "open " + form + ", " + QByteArray::number(pairs) + " pairs" + (opened ? "" : " (declined)");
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
    bool opened = true;
    bigPeaks.clear();
    smallPeaks.clear();
    for (int i = 0; i < rounds + 1; ++i) {
        runOpen(big, -1, &form, &opened);
        runOpen(small, -1, &form, &opened);
    }
    const bench::Spread many = peaks(bigPeaks), few = peaks(smallPeaks);
    std::printf("games: the front page alone peaks at %s on %d pairs and %s on 10 pairs: the file's pairs as read "
                "take %.1f MB, %.1fx the file\n",
                megabytes(many).constData(), pairs, megabytes(few).constData(), many.median - few.median,
                (many.median - few.median) / fileMb);
    return 0;
}
