// Writes the seed corpus of the fuzz targets into OUT/<target>/: each text
// fixture of DATA in its line and one-line forms, and the binary form that
// the writer makes of it (for mix-and-gap files also with every optional
// section, which the text form cannot hold).
//
//   ql-fuzz-seeds DATA OUT
#include "fuzz/FuzzSupport.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include "shell/TextReaders.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Creates the folder first if needed; if the file cannot be opened, nothing is written and no
// error is reported.
void save(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile f(folder + '/' + name);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// An unreadable file gives an empty array, so its fixture is saved as empty seeds rather than
// skipped.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns on every optional section with two items each, filling indexes 1 and 2, plus four entries
// per item for the option and answer tables.
void addSections() {
    EnabledActivityCodes = "_mix_";
    MultiGapCount = AltGapCount = PromptGapCount = LongGapCount = RCompCount = 2;
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 4; ++j) {
            MultiGapOptions[size_t(j)][size_t(i)] = "option";
            AltGapAnswers[size_t(j)][size_t(i)] = "answer";
            PromptGapAnswers[size_t(j)][size_t(i)] = "answer";
            RCompOptions[size_t(j)][size_t(i)] = "choice";
        }
        LongGapAnswers[size_t(i)] = "long answer";
        PromptGapPrompts[size_t(i)] = "prompt";
        RCompQuestions[size_t(i)] = "question";
    }
    AltGapShowSound = "1";
}
} // namespace

// Exits with 2 on wrong arguments, 1 if no seed was written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ql-fuzz-seeds DATA OUT\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]), out = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir temp;
    // The writer's scratch files go into this folder, which is removed when temp goes out of
    // scope.
    TempFolder = QFile::encodeName(temp.path());
    int written = 0;
    for (const QFileInfo& fi : QDir(data).entryInfoList(QDir::Files)) {
        // The kind comes from the lowercased suffix, so "Lesson.QDL" gives key "qdl"; files whose
        // suffix names no kind are skipped.
        const QByteArray key = fi.suffix().toLower().toLatin1();
        const ActivityKind kind = KindOfFileKey(key);
        if (kind == ActivityKind::None) continue;
        const QByteArray text = readFile(fi.filePath());
        QByteArray oneLine = text;
        // A fixture that already uses LF endings gives a second copy equal to the first.
        oneLine.replace("\r\n", "\n");
        save(out + "/ql-fuzz-text-" + key, fi.fileName(), text);
        save(out + "/ql-fuzz-text-" + key, fi.completeBaseName() + "-one-line", oneLine);
        ++written;

        if (ReadActivityText(kind, text) != 0 ||
            SetCompanionMediaPaths(kind, QFile::encodeName(fi.path() + '/' + fi.completeBaseName()) +
                                             FuzzMediaSuffix(kind)) != 0) {
            std::fprintf(stderr, "ql-fuzz-seeds: %s: %s\n", qPrintable(fi.filePath()), ReadFailureDetail.constData());
            continue;
        }
        // Items without a medium cannot be embedded: drop them from the seed.
        if (kind == ActivityKind::PictureMatch || kind == ActivityKind::SoundMatch) {
            TextList& names = kind == ActivityKind::PictureMatch ? PictureNames : SoundNames;
            while (ItemCount > 0 && names[size_t(ItemCount - 1)].isEmpty()) --ItemCount;
        }
        for (int pass = 0; pass < (kind == ActivityKind::MixAndGap ? 2 : 1); ++pass) {
            // Pass 1 adds to the state left by pass 0, and its file overwrites the same target.
            if (pass == 1) addSections();
            const QByteArray target = QFile::encodeName(temp.path() + "/seed." + key);
            if (WriteBinaryActivityFile(target, key) != 0) {
                std::fprintf(stderr, "ql-fuzz-seeds: %s: %s\n", qPrintable(fi.filePath()), ReadFailureDetail.constData());
                continue;
            }
            save(out + "/ql-fuzz-binary-" + key, fi.completeBaseName() + (pass ? "-sections" : "") + ".bin",
                 readFile(QFile::decodeName(target + "3")));
            ++written;
        }
    }
    std::printf("%d seeds\n", written);
    return written ? 0 : 1;
}
