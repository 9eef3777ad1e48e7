// Times the reading of two large binary activity files against a plain copy
// of the same bytes, and prints the ratio:
//  - a picture-and-sound file of 16 items whose sound and picture are 1 MB each;
//  - a mix-and-gap file at the format's limits: 32767 words, 60 gaps, 10000
//    Find it! pairs, 60 items in each of the five sections, a 1 MB recording.
// A read is timed twice: into empty media folders (every medium written) and
// again (every medium found in place). Each time is the median of the runs.
//
//   ql-bench-readers [runs [folder]]   (the files are kept in folder when given)
#include "shell/BinaryFormat.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
QByteArray writeMedium(const QString& folder, const QString& name, qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    const QString path = folder + '/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return QFile::encodeName(path);
}

double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void clearMedia(const QString& temp) {
    for (const char* sub : {"/play/audio", "/play/images"}) QDir(temp + QLatin1String(sub)).removeRecursively();
}

void report(const char* what, const QByteArray& path, const QByteArray& key, int runs, const QString& temp) {
    const double mb = double(QFile(QFile::decodeName(path)).size()) / (1024.0 * 1024.0);
    int failed = 0;
    auto read = [&] { failed |= ReadBinaryIntoState(path, key, "open"); };
    const double first = medianMs(runs, [&] { clearMedia(temp); }, read);
    const double again = medianMs(runs, [] {}, read);
    // The plain copy: the whole file read in one go and written out again,
    // each time to a new name, as each read writes its media afresh.
    int copies = 0;
    const double copied = medianMs(runs, [] {}, [&] {
        QFile in(QFile::decodeName(path)), out(temp + QStringLiteral("/copy%1.bin").arg(++copies));
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        QByteArray bytes(in.size(), Qt::Uninitialized);
        if (in.read(bytes.data(), bytes.size()) == bytes.size()) out.write(bytes);
    });
    for (int i = 1; i <= copies; ++i) QFile::remove(temp + QStringLiteral("/copy%1.bin").arg(i));
    if (failed) {
        std::printf("%s: the read failed: %s\n", what, ReadFailureDetail.constData());
        return;
    }
    std::printf("%s, %.1f MB\n", what, mb);
    std::printf("  read into empty media folders %8.2f ms   ratio to copy %.2f\n", first, first / copied);
    std::printf("  read with the media in place  %8.2f ms   ratio to copy %.2f\n", again, again / copied);
    std::printf("  copy of the same bytes        %8.2f ms\n", copied);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir temporary;
    QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    QDir().mkpath(dir.path());
    const QString media = dir.path() + QStringLiteral("/media");
    QDir().mkpath(media);
    TempFolder = QFile::encodeName(dir.path() + QStringLiteral("/temp"));

    // 16 picture-and-sound items, 1 MB per medium.
    ItemCount = 16;
    PicSoundInstruction = "Listen and find the picture";
    for (int i = 0; i < 16; ++i) {
        PicSoundSoundNames[size_t(i)] = "sound" + QByteArray::number(i) + ".wav";
        PicSoundPictureNames[size_t(i)] = "picture" + QByteArray::number(i) + ".png";
        PicSoundSoundPaths[size_t(i)] = writeMedium(media, QStringLiteral("s%1.wav").arg(i), 1 << 20, quint32(i));
        PicSoundPicturePaths[size_t(i)] = writeMedium(media, QStringLiteral("p%1.png").arg(i), 1 << 20, quint32(100 + i));
    }
    EnabledActivityCodes = "_fla_ _mat_";
    const QByteArray ps = QFile::encodeName(dir.path() + QStringLiteral("/big.qss"));
    if (WriteBinaryActivityFile(ps, "qss") != 0) {
        std::printf("cannot write the picture-and-sound file: %s\n", ReadFailureDetail.constData());
        return 1;
    }

    // A mix-and-gap file at its limits.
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
    const QByteArray mg = QFile::encodeName(dir.path() + QStringLiteral("/big.qtx"));
    if (WriteBinaryActivityFile(mg, "qtx") != 0) {
        std::printf("cannot write the mix-and-gap file: %s\n", ReadFailureDetail.constData());
        return 1;
    }

    const QString temp = QFile::decodeName(TempFolder);
    report("picture and sound, 16 items, 1 MB per medium", ps + "3", "qss", runs, temp);
    report("mix and gap at its limits", mg + "3", "qtx", runs, temp);
    return 0;
}
