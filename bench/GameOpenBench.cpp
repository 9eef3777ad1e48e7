// Times opening every game of the text front on a text-match file of many
// pairs (--pairs, default 100,000) against the same game on a file of 10
// pairs: from the tile's launch to the game's form loaded, shown and
// painted. The file is read before the timing starts. Each timing runs in a
// child process of its own; a round times the large and the small file
// back to back, in alternating order, and the ratio is taken per round.
//
//   ql-bench-games [--rounds N] [--pairs N] [--folder DIR]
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
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "app/RegisterForms.h"

namespace {

double sinceMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// A text-form match file of n pairs of short, different texts.
bool writeTextMatch(const QString& path, int n) {
    QByteArray b = QByteArray::number(n) + "\r\nMatch the words\r\n";
    b.reserve(qsizetype(n) * 32 + 64);
    for (int i = 0; i < n; ++i) b += "word " + QByteArray::number(i) + "\r\n";
    for (int i = 0; i < n; ++i) b += "meaning " + QByteArray::number(i) + "\r\n";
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "open") == 0) {
        QApplication app(argc, argv);
        return childOpen(argv[3], std::atoi(argv[4]), argv[5]);
    }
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
    if (!writeTextMatch(big, pairs) || !writeTextMatch(small, 10)) {
        std::printf("cannot write the benchmark files\n");
        return 1;
    }
    const QString temp = dir + QStringLiteral("/temp");
    std::printf("games: %d rounds after 1 warm-up round, one process per timing; %s\n", rounds,
                bench::LoadNote().constData());
    bench::PrintHeader();
    for (int tile : gameTiles()) {
        QByteArray form;
        bool opened = true;
        auto open = [&](const QString& file) {
            const bench::ChildRun r = bench::RunChild(self, {"--child", "open", file, QString::number(tile), temp});
            if (file == big) {
                form = childField(r.out, "form");
                opened = opened && childField(r.out, "opened") == "1";
            }
            return bench::ChildMs(r);
        };
        const bench::Pair p = bench::TimePair(1, rounds, [&] { return open(big); }, [&] { return open(small); });
        const QByteArray what = "open " + form + ", " + QByteArray::number(pairs) + " pairs" + (opened ? "" : " (declined)");
        if (p.failed) {
            std::printf("%-44s the open failed\n", what.constData());
            continue;
        }
        bench::PrintRow(what.constData(), p.thing, "ms", "same game, 10 pairs", p.floor, p.ratio, "< 1000 ms",
                        p.thing.median < 1000);
    }
    return 0;
}
