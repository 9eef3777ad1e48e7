// Times the reading of large binary activity files against a fair copy of
// the same bytes:
//  - a picture-and-sound file of 16 items whose sound and picture are 1 MB each;
//  - a mix-and-gap file at the format's limits: 32767 words, 60 gaps, 10000
//    Find it! pairs, 60 items in each of the five sections, a 1 MB recording;
//  - a picture-and-sound file of about 400 MB (--big-mb), read piece by piece.
// Every timing runs in a child process of its own, so each read pays the
// first touch of its memory as a player opening one file does. A round runs
// the read and its copies back to back, in an order that rotates:
//  - the fair copy gets the bytes the way the reader does (one read into a
//    new buffer for a file up to the reader's whole-read limit, else reads
//    through a reused buffer) and writes the same number of files of the
//    same sizes as the media the read unpacks, through a temporary name;
//    with the media in place it reads them back and compares instead;
//  - the plain copy reads through a reused 1 MB buffer into one file;
//  - the kernel copy asks the kernel to copy the file (copy_file_range).
// The ratio is taken per round; the table shows medians and spreads.
// With --dump PATH it also measures the peak memory of that ql-dump on a
// 10 MB and on the big file.
//
//   ql-bench-readers [--rounds N] [--big-mb M] [--folder DIR] [--dump PATH]
#include "bench/BenchSupport.h"
#include "shell/BinaryFormat.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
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
#include <fcntl.h>
#include <unistd.h>

namespace {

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
    MixGapSoundPath = writeMedium(media, QStringLiteral("story.wav"), 1 << 20, 7);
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

double sinceMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// --- the children ------------------------------------------------------------------

int childRead(const QByteArray& file, const QByteArray& key, const QByteArray& temp) {
    TempFolder = temp;
    QElapsedTimer t;
    t.start();
    const int e = ReadBinaryIntoState(file, key, "open");
    const double ms = sinceMs(t);
    if (e) {
        std::fprintf(stderr, "read failed: %s\n", ReadFailureDetail.constData());
        return 1;
    }
    std::printf("ms=%.3f\n", ms);
    return 0;
}

bool readExactly(int fd, char* to, qint64 n, qint64 at) {
    while (n > 0) {
        const ssize_t got = pread(fd, to, size_t(std::min<qint64>(n, 1 << 30)), at);
        if (got <= 0) return false;
        to += got;
        at += got;
        n -= got;
    }
    return true;
}

bool writeAll(int fd, const char* from, qint64 n) {
    while (n > 0) {
        const ssize_t put = write(fd, from, size_t(std::min<qint64>(n, 1 << 30)));
        if (put <= 0) return false;
        from += put;
        n -= put;
    }
    return true;
}

// Writes one medium through a temporary name, as the reader does.
bool writeMediumCopy(const QByteArray& path, const char* data, qint64 n, int source, qint64 at, std::vector<char>& buf) {
    const QByteArray tmp = path + ".tmp";
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    if (data) ok = writeAll(fd, data, n);
    else
        for (qint64 done = 0; ok && done < n; done += qint64(buf.size())) {
            const qint64 k = std::min<qint64>(qint64(buf.size()), n - done);
            ok = readExactly(source, buf.data(), k, at + done) && writeAll(fd, buf.data(), k);
        }
    ::close(fd);
    return ok && ::rename(tmp.constData(), path.constData()) == 0;
}

bool compareMediumCopy(const QByteArray& path, const char* data, qint64 n, int source, qint64 at, std::vector<char>& buf) {
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0) return false;
    std::vector<char> mine(std::min<size_t>(buf.size(), size_t(n)));
    bool same = true;
    for (qint64 done = 0; same && done < n; done += qint64(mine.size())) {
        const qint64 k = std::min<qint64>(qint64(mine.size()), n - done);
        const char* theirs = data ? data + done : buf.data();
        if (!data) same = readExactly(source, buf.data(), k, at + done);
        same = same && readExactly(fd, mine.data(), k, done) && std::memcmp(mine.data(), theirs, size_t(k)) == 0;
    }
    ::close(fd);
    return same;
}

// The fair copy: the reader's way of getting the bytes, the reader's files written.
int childFairCopy(const QByteArray& file, const QByteArray& sizesText, const QByteArray& outDir, bool inPlace) {
    QElapsedTimer t;
    t.start();
    const int fd = ::open(file.constData(), O_RDONLY);
    if (fd < 0) return 1;
    const qint64 size = lseek(fd, 0, SEEK_END);
    std::vector<qint64> sizes;
    qint64 total = 0;
    for (const QByteArray& s : sizesText.split(','))
        if (!s.isEmpty()) total += sizes.emplace_back(s.toLongLong()) + 4;
    qint64 at = std::max<qint64>(BinaryMagicSize, size - total);
    std::vector<char> buf(static_cast<size_t>(BinaryReadChunk));
    QByteArray whole;
    if (size <= BinaryReadWholeLimit) {
        whole = QByteArray(size, Qt::Uninitialized);
        if (!readExactly(fd, whole.data(), size, 0)) return 1;
    } else {
        // The fields before the media, through the reused buffer.
        for (qint64 done = 0; done < at; done += qint64(buf.size()))
            if (!readExactly(fd, buf.data(), std::min<qint64>(qint64(buf.size()), at - done), done)) return 1;
    }
    int i = 0;
    for (const qint64 n : sizes) {
        at += 4;
        const QByteArray path = outDir + "/medium" + QByteArray::number(i++);
        const char* data = whole.isEmpty() ? nullptr : whole.constData() + at;
        const bool ok = inPlace ? compareMediumCopy(path, data, n, fd, at, buf) : writeMediumCopy(path, data, n, fd, at, buf);
        if (!ok) return 1;
        at += n;
    }
    ::close(fd);
    std::printf("ms=%.3f\n", sinceMs(t));
    return 0;
}

int childPlainCopy(const QByteArray& file, const QByteArray& out) {
    QElapsedTimer t;
    t.start();
    const int in = ::open(file.constData(), O_RDONLY);
    const int to = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to < 0) return 1;
    std::vector<char> buf(1 << 20);
    ssize_t n;
    while ((n = read(in, buf.data(), buf.size())) > 0)
        if (!writeAll(to, buf.data(), n)) return 1;
    ::close(in);
    ::close(to);
    std::printf("ms=%.3f\n", sinceMs(t));
    return 0;
}

int childKernelCopy(const QByteArray& file, const QByteArray& out) {
    QElapsedTimer t;
    t.start();
    const int in = ::open(file.constData(), O_RDONLY);
    const int to = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || to < 0) return 1;
    ssize_t n;
    while ((n = copy_file_range(in, nullptr, to, nullptr, 1 << 30, 0)) > 0) {
    }
    ::close(in);
    ::close(to);
    if (n < 0) return 1;
    std::printf("ms=%.3f\n", sinceMs(t));
    return 0;
}

// --- the parent ---------------------------------------------------------------------

QString self;

double run(const QStringList& args) { return bench::ChildMs(bench::RunChild(self, args)); }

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
    bench::Spread read, fair, plain, kernel, rFair, rPlain, rKernel;
    bool failed = false;
};

// Rounds of a read and its copies, each in its own process, in rotating order.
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
    run({"--child", "fair", file, sizes, out, "0"});
    std::vector<double> read, fair, plain, kernel, rf, rp, rk;
    const std::function<double()> steps[] = {
        [&] {
            if (!inPlace) clearFolder(temp + QStringLiteral("/play"));
            return run({"--child", "read", file, key, temp});
        },
        [&] {
            if (!inPlace) clearFolder(out);
            return run({"--child", "fair", file, sizes, out, inPlace ? "1" : "0"});
        },
        [&] { return inPlace ? 1.0 : run({"--child", "plain", file, out + QStringLiteral("/plain")}); },
        [&] { return inPlace ? 1.0 : run({"--child", "kernel", file, out + QStringLiteral("/kernel")}); },
    };
    for (int i = 0; i < warmups + rounds; ++i) {
        double t[4];
        for (int k = 0; k < 4; ++k) {
            const int s = (i + k) % 4;
            t[s] = steps[s]();
        }
        if (t[0] < 0 || t[1] <= 0 || t[2] <= 0 || t[3] <= 0) {
            r.failed = true;
            return r;
        }
        if (i < warmups) continue;
        read.push_back(t[0]);
        fair.push_back(t[1]);
        plain.push_back(t[2]);
        kernel.push_back(t[3]);
        rf.push_back(t[0] / t[1]);
        rp.push_back(t[0] / t[2]);
        rk.push_back(t[0] / t[3]);
    }
    r.read = bench::SpreadOf(read);
    r.fair = bench::SpreadOf(fair);
    r.plain = bench::SpreadOf(plain);
    r.kernel = bench::SpreadOf(kernel);
    r.rFair = bench::SpreadOf(rf);
    r.rPlain = bench::SpreadOf(rp);
    r.rKernel = bench::SpreadOf(rk);
    return r;
}

void report(const char* what, const QString& file, const QString& key, const QString& work, int warmups, int rounds) {
    const double mb = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    const QByteArray name = QByteArray(what) + QByteArray(" (") + QByteArray::number(mb, 'f', 1) + " MB)";
    const Rows empty = timeReads(file, key, work, warmups, rounds, false);
    const Rows again = timeReads(file, key, work, warmups, rounds, true);
    if (empty.failed || again.failed) {
        std::printf("%-44s the read or a copy failed\n", name.constData());
        return;
    }
    bench::PrintRow(name.constData(), empty.read, "ms", "fair copy", empty.fair, empty.rFair, "<= 2x");
    bench::PrintRow("  same, against a plain copy", empty.read, "ms", "plain copy, reused buffer", empty.plain,
                    empty.rPlain, "");
    bench::PrintRow("  same, against a kernel copy", empty.read, "ms", "kernel copy", empty.kernel, empty.rKernel, "");
    bench::PrintRow("  media already in place", again.read, "ms", "fair read-and-compare", again.fair, again.rFair,
                    "<= 2x");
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
    const double bigMb = double(QFileInfo(big).size()) / (1024.0 * 1024.0);
    const QByteArray name = "ql-dump peak memory, " + QByteArray::number(bigMb, 'f', 0) + " MB file";
    bench::PrintRow(name.constData(), b, "MB", "same, 10 MB file", s, bench::Spread{b.median / s.median, b.low / s.high, b.high / s.low},
                    "<= 1.10x");
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const QByteArray mode = argv[2];
        if (mode == "read" && argc == 6) return childRead(argv[3], argv[4], argv[5]);
        if (mode == "fair" && argc == 7) return childFairCopy(argv[3], argv[4], argv[5], argv[6][0] == '1');
        if (mode == "plain" && argc == 5) return childPlainCopy(argv[3], argv[4]);
        if (mode == "kernel" && argc == 5) return childKernelCopy(argv[3], argv[4]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    const QStringList args = app.arguments();
    auto option = [&](const char* name, const QString& fallback) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const int rounds = std::max(3, option("--rounds", QStringLiteral("11")).toInt());
    const int bigMb = std::max(20, option("--big-mb", QStringLiteral("400")).toInt());
    const QString dump = option("--dump", QString());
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
    if (!makePicSound(ps, media, 16, 1 << 20) || !makeMixAndGap(mg, media) ||
        !makePicSound(huge, media, 16, qsizetype(bigMb) * (1 << 20) / 32) ||
        !makePicSound(small, media, 16, 10 * (1 << 20) / 32)) {
        std::printf("cannot write the benchmark files: %s\n", ReadFailureDetail.constData());
        return 1;
    }
    std::printf("readers: %d rounds after 2 warm-up rounds, one process per timing; %s\n", rounds,
                bench::LoadNote().constData());
    bench::PrintHeader();
    report("picture and sound, 16 items", QFile::decodeName(ps) + '3', "qss", dir + "/w1", 2, rounds);
    report("mix and gap at its limits", QFile::decodeName(mg) + '3', "qtx", dir + "/w2", 2, rounds);
    report("picture and sound, large", QFile::decodeName(huge) + '3', "qss", dir + "/w3", 1, std::max(3, rounds / 2));
    if (!dump.isEmpty())
        reportDumpMemory(dump, QFile::decodeName(small) + '3', QFile::decodeName(huge) + '3', dir + "/w4");
    return 0;
}
