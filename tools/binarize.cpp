// ql-binarize: turns a text-form activity file into its binary form, with
// the media of its companion folder embedded.
//
//   ql-binarize [--kind KEY] [--charset 238] IN [OUT]
//
// OUT defaults to IN; as for every binary file, the written name gets a
// final "3" and is lower-cased ('lesson.QDL' becomes 'lesson.qdl3').
#include "shell/BinaryFormat.h"
#include "shell/DialogueState.h"
#include "shell/MatchState.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include "shell/ReaderMessages.h"
#include "tools/ToolSupport.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The text form always holds 16 Find it! pairs; the binary form stores the
// pairs up to the last one that holds anything.
int usedPairs(const TextList& questions, const TextList& answers) {
    int last = 0;
    for (int i = 1; i <= 16 && i < int(questions.size()) && i < int(answers.size()); ++i)
        if (!questions[size_t(i)].trimmed().isEmpty() || !answers[size_t(i)].trimmed().isEmpty()) last = i;
    return last;
}
// An item of a picture or sound file without its medium gets the player's
// placeholder, as every binary item carries a block; the readers drop the
// placeholder's name again, so the item reads back without a medium.
bool fillPlaceholders(TextList& names, TextList& paths, const QByteArray& name, const QString& resource,
                      const QString& folder) {
    bool ok = true;
    for (int i = 0; i < ItemCount; ++i) {
        if (!names[size_t(i)].isEmpty()) continue;
        const QString file = folder + '/' + QString::fromLatin1(name);
        if (!QFile::exists(file)) ok = QFile::copy(resource, file) && ok;
        names[size_t(i)] = name;
        paths[size_t(i)] = QFile::encodeName(file);
    }
    return ok;
}
} // namespace

void qlInitResources();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QList<QByteArray> args = ToolArguments(argc, argv);
    const QList<QByteArray> files = PlainArguments(args, {"--kind", "--charset"});
    if (files.isEmpty() || files.size() > 2) {
        std::fprintf(stderr, "usage: ql-binarize [--kind KEY] [--charset 238] IN [OUT]\n");
        return 2;
    }
    ApplyCharsetOption(args);
    qlInitResources();
    QTemporaryDir temp;
    TempFolder = QFile::encodeName(temp.path());
    ReaderMessageHook = [](const QByteArray& m) { std::fprintf(stderr, "ql-binarize: message: %s\n", m.constData()); };

    const QByteArray in = files[0];
    const QByteArray out = files.size() > 1 ? files[1] : in;
    const ActivityKind kind = ToolKindOf(in, OptionValue(args, "--kind"));
    if (kind == ActivityKind::None) {
        std::fprintf(stderr, "ql-binarize: %s: no activity kind (name it with --kind)\n", in.constData());
        return 1;
    }
    bool binary = false;
    if (const int e = SniffActivityFile(in, binary)) {
        ReportReadFailure("ql-binarize", in, e);
        return 1;
    }
    if (binary) {
        std::fprintf(stderr, "ql-binarize: %s is already in the binary form\n", in.constData());
        return 1;
    }
    ReadActivityOptions options;
    options.webFetch = false;
    if (const int e = ReadActivityFile(kind, in, options)) {
        ReportReadFailure("ql-binarize", in, e);
        return 1;
    }
    if (kind == ActivityKind::PictureMatch)
        fillPlaceholders(PictureNames, PicturePaths, "temppic.ico", QStringLiteral(":/custom/501"), temp.path());
    if (kind == ActivityKind::SoundMatch)
        fillPlaceholders(SoundNames, SoundPaths, "tempsound.wav", QStringLiteral(":/custom/500"), temp.path());
    if (kind == ActivityKind::Dialogue) DialogueFindPairCount = usedPairs(DialogueFindQuestions, DialogueFindAnswers);
    if (kind == ActivityKind::MixAndGap) MixGapFindPairCount = usedPairs(MixGapFindQuestions, MixGapFindAnswers);
    // A text the binary form cannot hold whole fails the write: nothing is
    // written, and the message names the field of the text file.
    if (const int e = WriteBinaryActivityFile(out, KindFileKey(kind))) {
        ReportReadFailure("ql-binarize", e == readerr::PathFileAccess ? BinaryWritePath(out) : in, e);
        return 1;
    }
    std::printf("%s\n", BinaryWritePath(out).constData());
    return 0;
}
