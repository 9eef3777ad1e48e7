// Times the reading of large activity files against a plain copy of the
// same bytes:
//  - a picture-and-sound file of 16 items whose sound and picture are 1 MB each;
//  - a mix-and-gap file at the format's limits: 32767 words, 60 gaps, 10000
//    Find it! pairs, 60 items in each of the five sections, a 1 MB recording;
//  - a picture-and-sound file of about 400 MB (--big-mb), read piece by piece;
//  - a text-form match file with one field of 100 MB (--field-mb), against
//    a plain read of its bytes into one new buffer and through a reused
//    one, with the CPU time of the read and of the new buffer's (a time
//    spread far wider than its CPU time's is waiting for a CPU), and the
//    same with a field of a tenth of that (ql-dump must stay linear).
// Every timing runs in a child process of its own, so each read pays the
// first touch of its memory as a player opening one file does. A round runs
// the read and its floors back to back, in an order that rotates. The
// floors run in ql-bench-floor, a program that links no toolkit:
//  - the plain copy reads the file's bytes through one reused 1 MB buffer
//    and writes the media the read unpacks, as files of the same sizes,
//    the plain way (no temporary name); with the media in place it reads
//    them back and compares instead;
//  - the kernel copy asks the kernel to copy the file (copy_file_range).
// The ratio is taken per round; the table shows medians and spreads, and
// each row its verdict against its goal. MB are 10^6 bytes throughout.
// With --dump PATH it also measures the peak memory of that ql-dump on a
// 10 MB and on the big file, and its time and memory on the text files.
// --help prints the options.
#include "bench/BenchSupport.h"
#include "shell/BinaryFormat.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const char Usage[] =
    "usage: ql-bench-readers [--rounds N] [--big-mb M] [--field-mb M] [--folder DIR] [--dump PATH]\n"
    "                        [--only ROWS] [--floor PATH]\n"
    "Times the readers of large activity files against plain copies of the same bytes (run by\n"
    "ql-bench-floor) and prints one table; MB are 10^6 bytes.\n"
    "  --rounds N    rounds per figure after the warm-up rounds (default 11, at least 3)\n"
    "  --big-mb M    size of the large picture-and-sound file in MB (default 400)\n"
    "  --field-mb M  size of the text file's one field in MB (default 100)\n"
    "  --folder DIR  where the files are written (default a temporary folder)\n"
    "  --dump PATH   also the peak memory of that ql-dump, and its time on the text files\n"
    "  --only ROWS   the rows to run, comma-separated: pictures, mixgap, large, text (default all)\n"
    "  --floor PATH  the floor program (default ql-bench-floor beside this program)\n";

QByteArray writeMedium(const QString& folder, const QString& name, qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    const QString path = folder + '/' + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return QFile::encodeName(path);
}

// A picture-and-sound file of `items` items, each medium `mediumBytes` long.
bool makePicSound(const QByteArray& path, const QString& media, int items, qsizetype mediumBytes) {
    ResetMatchState();
    ItemCount = items;
    PicSoundInstruction = "Listen and find the picture";
    EnsureEntries(PicSoundSoundNames, size_t(items));
    EnsureEntries(PicSoundPictureNames, size_t(items));
    EnsureEntries(PicSoundSoundPaths, size_t(items));
    EnsureEntries(PicSoundPicturePaths, size_t(items));
    for (int i = 0; i < items; ++i) {
        PicSoundSoundNames[size_t(i)] = "sound" + QByteArray::number(i) + ".wav";
        PicSoundPictureNames[size_t(i)] = "picture" + QByteArray::number(i) + ".png";
        PicSoundSoundPaths[size_t(i)] = writeMedium(media, QStringLiteral("s%1.wav").arg(i), mediumBytes, quint32(i));
        PicSoundPicturePaths[size_t(i)] = writeMedium(media, QStringLiteral("p%1.png").arg(i), mediumBytes, quint32(100 + i));
    }
    EnabledActivityCodes = "_fla_ _mat_";
    const bool ok = WriteBinaryActivityFile(path, "qss") == 0;
    for (int i = 0; i < items; ++i) {
        QFile::remove(QFile::decodeName(PicSoundSoundPaths[size_t(i)]));
        QFile::remove(QFile::decodeName(PicSoundPicturePaths[size_t(i)]));
    }
    return ok;
}

bool makeMixAndGap(const QByteArray& path, const QString& media) {
    MixGapWordCount = 32767;
    MixGapWords = TextListOf(size_t(MixGapWordCount) + 1);
    for (int w = 1; w <= MixGapWordCount; ++w) MixGapWords[size_t(w)] = "word" + QByteArray::number(w);
    TileInstruction = "Put the tiles in order";
    MixInstruction = "Put the words in order";
    MixGapSoundName = "story.wav";
    MixGapSoundPath = writeMedium(media, QStringLiteral("story.wav"), 1000000, 7);
    GapCount = MaxGaps;
    for (int g = 1; g <= MaxGaps; ++g) {
        GapTexts[size_t(g)] = "gap " + QByteArray::number(g);
        GapPositions[size_t(g)] = g * 100;
    }
    GapInstruction = "Fill the gaps";
    MixGapFindPairCount = MixGapFindSlots;
    for (int k = 1; k <= MixGapFindSlots; ++k) {
        MixGapFindQuestions[size_t(k)] = "Where is the answer to question " + QByteArray::number(k) + "?";
        MixGapFindAnswers[size_t(k)] = "word" + QByteArray::number(k);
    }
    MixGapFindInstruction = "Find the answers";
    MultiGapCount = AltGapCount = PromptGapCount = LongGapCount = RCompCount = MaxSectionItems;
    for (int i = 1; i <= MaxSectionItems; ++i) {
        for (int j = 1; j <= SectionOptions; ++j) {
            MultiGapOptions[size_t(j)][size_t(i)] = "option " + QByteArray::number(j);
            AltGapAnswers[size_t(j)][size_t(i)] = "answer " + QByteArray::number(j);
            PromptGapAnswers[size_t(j)][size_t(i)] = "answer " + QByteArray::number(j);
            RCompOptions[size_t(j)][size_t(i)] = "choice " + QByteArray::number(j);
        }
        LongGapAnswers[size_t(i)] = "a longer answer of several words";
        PromptGapPrompts[size_t(i)] = "prompt";
        RCompQuestions[size_t(i)] = "What happened next?";
    }
    AltGapShowSound = "1";
    EnabledActivityCodes = "_mix_";
    return WriteBinaryActivityFile(path, "qtx") == 0;
}

// A text-form match file of three pairs whose first prompt is `size` bytes.
bool writeTextField(const QString& path, qsizetype size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray piece(1 << 20, 'x');
    bool ok = f.write("3\r\nOne long prompt\r\n") > 0;
    for (qsizetype done = 0; ok && done < size; done += piece.size())
        ok = f.write(piece.constData(), std::min<qsizetype>(piece.size(), size - done)) > 0;
    return ok && f.write("\r\np2\r\np3\r\na1\r\na2\r\na3\r\n\r\n0\r\n\r\n0\r\n") > 0;
}

double sinceMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// --- the children ------------------------------------------------------------------

// The process's own CPU time (user and system), ms.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times one read and prints its figure (its CPU time first, then the time
// the parent reads); a failed read prints why instead.
template <class Read>
int timedRead(Read read) {
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    const int e = read();
    const double ms = sinceMs(t);
    const double used = cpuMs() - cpu;
    if (e) {
        std::fprintf(stderr, "read failed: %s\n", ReadFailureDetail.constData());
        return 1;
    }
    std::printf("cpu=%.3f\nms=%.3f\n", used, ms);
    return 0;
}

int childRead(const QByteArray& file, const QByteArray& key, const QByteArray& temp) {
    TempFolder = temp;
    return timedRead([&] { return ReadBinaryIntoState(file, key, "open"); });
}

// The whole reader of a text-form file, as the player opens it.
int childTextRead(const QByteArray& file) {
    return timedRead([&] { return ReadActivityFile(ActivityKind::TextMatch, file); });
}

// --- the parent ---------------------------------------------------------------------

QString self, floorProgram;

double run(const QStringList& args) { return bench::ChildMs(bench::RunChild(self, args)); }
double runFloor(const QStringList& args) { return bench::ChildMs(bench::RunChild(floorProgram, args)); }

void clearFolder(const QString& dir) {
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
}

QByteArray mediaSizes(const QString& temp) {
    QByteArray out;
    QDirIterator it(temp + QStringLiteral("/play"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out += QByteArray::number(QFileInfo(it.next()).size()) + ',';
    return out;
}

struct Rows {
    bench::Spread read, plain, kernel, rPlain, rKernel;
    bool failed = false;
};

// Rounds of a thing and its floors, each in its own process, in rotating
// order; step 0 is the thing, step 1 its floor and step 2, when there is
// one, a second floor (kept in `kernel`).
Rows timeRounds(int warmups, int rounds, const std::vector<std::function<double()>>& steps) {
    Rows r;
    const size_t n = steps.size();
    std::vector<std::vector<double>> times(n), ratios(n);
    for (int i = 0; i < warmups + rounds; ++i) {
        std::vector<double> t(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t s = (size_t(i) + k) % n;
            t[s] = steps[s]();
        }
        for (double v : t)
            if (v <= 0) {
                r.failed = true;
                return r;
            }
        if (i < warmups) continue;
        for (size_t k = 0; k < n; ++k) {
            times[k].push_back(t[k]);
            ratios[k].push_back(t[0] / t[k]);
        }
    }
    r.read = bench::SpreadOf(times[0]);
    r.plain = bench::SpreadOf(times[1]);
    r.rPlain = bench::SpreadOf(ratios[1]);
    if (n > 2) {
        r.kernel = bench::SpreadOf(times[2]);
        r.rKernel = bench::SpreadOf(ratios[2]);
    }
    return r;
}

// Rounds of a binary read and its copies.
Rows timeReads(const QString& file, const QString& key, const QString& work, int warmups, int rounds, bool inPlace) {
    const QString temp = work + QStringLiteral("/temp"), out = work + QStringLiteral("/copy");
    QDir().mkpath(temp);
    QDir().mkpath(out);
    // One read first: it tells the sizes of the media the copies write.
    clearFolder(temp + QStringLiteral("/play"));
    Rows r;
    if (run({"--child", "read", file, key, temp}) < 0) {
        r.failed = true;
        return r;
    }
    const QString sizes = QString::fromLatin1(mediaSizes(temp));
    runFloor({"copy", file, sizes, out});
    std::vector<std::function<double()>> steps = {
        [&] {
            if (!inPlace) clearFolder(temp + QStringLiteral("/play"));
            return run({"--child", "read", file, key, temp});
        },
        [&] {
            if (!inPlace) clearFolder(out);
            return runFloor({inPlace ? "compare" : "copy", file, sizes, out});
        },
    };
    if (!inPlace) steps.push_back([&] { return runFloor({"kernel", file, out + QStringLiteral("/kernel")}); });
    return timeRounds(warmups, rounds, steps);
}

void report(const char* what, const QString& file, const QString& key, const QString& work, int warmups, int rounds) {
    const double mb = double(QFileInfo(file).size()) / 1e6;
    const QByteArray name = QByteArray(what) + QByteArray(" (") + QByteArray::number(mb, 'f', 1) + " MB)";
    const Rows empty = timeReads(file, key, work, warmups, rounds, false);
    const Rows again = timeReads(file, key, work, warmups, rounds, true);
    if (empty.failed || again.failed) {
        std::printf("%-44s the read or a copy failed\n", name.constData());
        return;
    }
    bench::PrintRow(name.constData(), empty.read, "ms", "plain copy, reused buffer", empty.plain, empty.rPlain,
                    "<= 2x", empty.rPlain.median <= 2);
    bench::PrintRow("  same, against a kernel copy", empty.read, "ms", "kernel copy", empty.kernel, empty.rKernel, "");
    bench::PrintRow("  media already in place", again.read, "ms", "plain read-and-compare", again.plain, again.rPlain,
                    "<= 2x", again.rPlain.median <= 2);
}

// A text-form file: the player's read against a plain read of its bytes
// into one new buffer of the file's size (the least a reader that keeps the
// text must do) and, beside it, through a reused buffer; and the read's
// peak memory against the file's size.
void reportText(const char* what, const QString& file, int warmups, int rounds) {
    const double mb = double(QFileInfo(file).size()) / 1e6;
    const QByteArray name = QByteArray(what) + QByteArray(" (") + QByteArray::number(mb, 'f', 1) + " MB)";
    std::vector<double> peaks, readCpu, wholeCpu;
    const Rows r = timeRounds(warmups, rounds,
                              {[&] {
                                   const bench::ChildRun c = bench::RunChild(self, {"--child", "text", file});
                                   peaks.push_back(c.peakMb);
                                   readCpu.push_back(bench::ChildValue(c, "cpu"));
                                   return bench::ChildMs(c);
                               },
                               [&] { return runFloor({"read", file}); },
                               [&] {
                                   const bench::ChildRun c = bench::RunChild(floorProgram, {"whole", file});
                                   wholeCpu.push_back(bench::ChildValue(c, "cpu"));
                                   return bench::ChildMs(c);
                               }});
    if (r.failed) {
        std::printf("%-44s the read failed\n", name.constData());
        return;
    }
    // The reader keeps the text, so its floor takes new memory for the
    // bytes too; the reused buffer beside it shows what that memory costs.
    bench::PrintRow(name.constData(), r.read, "ms", "plain read, one new buffer", r.kernel, r.rKernel, "<= 2x",
                    r.rKernel.median <= 2);
    bench::PrintRow("  same, against a reused buffer", r.read, "ms", "plain read, reused buffer", r.plain, r.rPlain, "");
    // The CPU time each took, the warm-up rounds left out: on a busy
    // machine a time spread far wider than its CPU time's is time spent
    // waiting for a CPU, not work of the program.
    readCpu.erase(readCpu.begin(), readCpu.begin() + std::min<qsizetype>(warmups, qsizetype(readCpu.size())));
    wholeCpu.erase(wholeCpu.begin(), wholeCpu.begin() + std::min<qsizetype>(warmups, qsizetype(wholeCpu.size())));
    std::vector<double> cpuRatio;
    for (size_t i = 0; i < readCpu.size() && i < wholeCpu.size(); ++i) cpuRatio.push_back(readCpu[i] / wholeCpu[i]);
    bench::PrintRow("  its CPU time (user and system)", bench::SpreadOf(readCpu), "ms", "the same of the new buffer",
                    bench::SpreadOf(wholeCpu), bench::SpreadOf(cpuRatio), "");
    const bench::Spread peak = bench::SpreadOf(std::vector<double>(peaks.begin() + warmups, peaks.end()));
    const bench::Spread size{mb, mb, mb};
    const bench::Spread ratio{peak.median / mb, peak.low / mb, peak.high / mb};
    bench::PrintRow("  its peak memory", peak, "MB", "the file's size", size, ratio, "<= 2x", ratio.median <= 2);
}

// ql-dump on a text file of one large field and on one of a tenth of it:
// time and memory must grow no faster than the file.
void reportDumpText(const QString& dump, const QString& small, const QString& big, int rounds) {
    std::vector<double> ts, tb, ms, mbs, rt, rm;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const bench::ChildRun b = bench::RunChild(dump, {big});
        const double bigMs = sinceMs(t);
        t.restart();
        const bench::ChildRun s = bench::RunChild(dump, {small});
        const double smallMs = sinceMs(t);
        if (!b.ok || !s.ok) {
            std::printf("%-44s ql-dump failed\n", "ql-dump, one large text field");
            return;
        }
        tb.push_back(bigMs);
        ts.push_back(smallMs);
        rt.push_back(bigMs / smallMs);
        mbs.push_back(b.peakMb);
        ms.push_back(s.peakMb);
        rm.push_back(b.peakMb / s.peakMb);
    }
    const double scale = double(QFileInfo(big).size()) / double(QFileInfo(small).size());
    const QByteArray goal = "<= " + QByteArray::number(scale * 1.1, 'f', 1) + "x";
    const QByteArray name = "ql-dump, one " + QByteArray::number(double(QFileInfo(big).size()) / 1e6, 'f', 0) +
                            " MB text field";
    const QByteArray floor = "same, " + QByteArray::number(double(QFileInfo(small).size()) / 1e6, 'f', 0) + " MB field";
    bench::PrintRow(name.constData(), bench::SpreadOf(tb), "ms", floor.constData(), bench::SpreadOf(ts),
                    bench::SpreadOf(rt), goal.constData(), bench::SpreadOf(rt).median <= scale * 1.1);
    bench::PrintRow("  its peak memory", bench::SpreadOf(mbs), "MB", floor.constData(), bench::SpreadOf(ms),
                    bench::SpreadOf(rm), goal.constData(), bench::SpreadOf(rm).median <= scale * 1.1);
}

void reportDumpMemory(const QString& dump, const QString& small, const QString& big, const QString& work) {
    auto peak = [&](const QString& file) {
        std::vector<double> v;
        for (int i = 0; i < 3; ++i) {
            const QString media = work + QStringLiteral("/dump");
            clearFolder(media);
            const bench::ChildRun r = bench::RunChild(dump, {"--media", media, file});
            if (!r.ok) return bench::Spread{-1, -1, -1};
            v.push_back(r.peakMb);
        }
        return bench::SpreadOf(v);
    };
    const bench::Spread s = peak(small), b = peak(big);
    if (s.median < 0 || b.median < 0) {
        std::printf("%-44s ql-dump failed\n", "ql-dump peak memory");
        return;
    }
    const double bigMb = double(QFileInfo(big).size()) / 1e6;
    const QByteArray name = "ql-dump peak memory, " + QByteArray::number(bigMb, 'f', 0) + " MB file";
    bench::PrintRow(name.constData(), b, "MB", "same, 10 MB file", s, bench::Spread{b.median / s.median, b.low / s.high, b.high / s.low},
                    "<= 1.10x", b.median / s.median <= 1.10);
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const QByteArray mode = argv[2];
        if (mode == "read" && argc == 6) return childRead(argv[3], argv[4], argv[5]);
        if (mode == "text" && argc == 4) return childTextRead(argv[3]);
        return 2;
    }
    if (bench::AnswersHelp(argc, argv, Usage)) return 0;
    QCoreApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    const QStringList args = app.arguments();
    auto option = [&](const char* name, const QString& fallback) { return bench::OptionValue(args, name, fallback); };
    const int rounds = std::max(3, option("--rounds", QStringLiteral("11")).toInt());
    const int bigMb = std::max(20, option("--big-mb", QStringLiteral("400")).toInt());
    const int fieldMb = std::max(10, option("--field-mb", QStringLiteral("100")).toInt());
    const QString dump = option("--dump", QString());
    const QStringList only = option("--only", QStringLiteral("pictures,mixgap,large,text")).split(',');
    floorProgram = option("--floor", QCoreApplication::applicationDirPath() + QStringLiteral("/ql-bench-floor"));
    if (!QFileInfo(floorProgram).isExecutable()) {
        std::printf("the floor program %s is missing\n", qPrintable(floorProgram));
        return 1;
    }
    QTemporaryDir temporary;
    const QString dir = option("--folder", temporary.path());
    QDir().mkpath(dir);
    const QString media = dir + QStringLiteral("/media");
    QDir().mkpath(media);

    const QByteArray ps = QFile::encodeName(dir + QStringLiteral("/big.qss"));
    const QByteArray mg = QFile::encodeName(dir + QStringLiteral("/limits.qtx"));
    const QByteArray huge = QFile::encodeName(dir + QStringLiteral("/huge.qss"));
    const QByteArray small = QFile::encodeName(dir + QStringLiteral("/small.qss"));
    // 16 items of two media each; the huge file's media share its size out.
    if (!makePicSound(ps, media, 16, 1000000) || !makeMixAndGap(mg, media) ||
        !makePicSound(huge, media, 16, qsizetype(bigMb) * 1000000 / 32) ||
        !makePicSound(small, media, 16, 10 * 1000000 / 32)) {
        std::printf("cannot write the benchmark files: %s\n", ReadFailureDetail.constData());
        return 1;
    }
    const QString field = dir + QStringLiteral("/field.QDL"), tenth = dir + QStringLiteral("/tenth.QDL");
    if (!writeTextField(field, qsizetype(fieldMb) * 1000000) || !writeTextField(tenth, qsizetype(fieldMb) * 100000)) {
        std::printf("cannot write the text files\n");
        return 1;
    }
    std::printf("readers: %d rounds after 2 warm-up rounds, one process per timing; %s\n", rounds,
                bench::LoadNote().constData());
    bench::PrintHeader();
    if (only.contains(QStringLiteral("pictures")))
        report("picture and sound, 16 items", QFile::decodeName(ps) + '3', "qss", dir + "/w1", 2, rounds);
    if (only.contains(QStringLiteral("mixgap")))
        report("mix and gap at its limits", QFile::decodeName(mg) + '3', "qtx", dir + "/w2", 2, rounds);
    if (only.contains(QStringLiteral("large")))
        report("picture and sound, large", QFile::decodeName(huge) + '3', "qss", dir + "/w3", 1, std::max(3, rounds / 2));
    if (only.contains(QStringLiteral("text"))) reportText("text file, one large field", field, 1, std::max(3, rounds / 2));
    if (!dump.isEmpty() && only.contains(QStringLiteral("text"))) {
        reportDumpMemory(dump, QFile::decodeName(small) + '3', QFile::decodeName(huge) + '3', dir + "/w4");
        reportDumpText(dump, tenth, field, 3);
    }
    return 0;
}
