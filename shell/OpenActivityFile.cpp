#include "shell/OpenActivityFile.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/BinaryFormat.h"
#include "shell/DialogueState.h"
#include "shell/FrontPageLoader.h"
#include "shell/MatchState.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/ReaderErrors.h"
#include "shell/TextReaders.h"
#include "shell/WebCopy.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace basic;

// A text file larger than this is no activity file.
static constexpr qint64 MaxTextFileBytes = 256LL * 1024 * 1024;

SplitPath SplitActivityPath(const QByteArray& path) {
    QByteArray p = path;
    p.replace('\\', '/');
    const QFileInfo fi(QDir::current(), QFile::decodeName(p));
    QString folder = fi.absolutePath();
    if (!folder.endsWith('/')) folder += '/';
    return {QFile::encodeName(folder), codepage::fromUnicode(fi.fileName(), FontCharset),
            QFile::encodeName(folder + fi.fileName())};
}

QByteArray ActivityCodeOfName(const QByteArray& name) {
    if (Len(name) >= 5 && Mid(name, 1, 1) == "_" && Mid(name, 5, 1) == "_") return Left(name, 5);
    return {};
}

bool DirectLaunchDisplayName(const QByteArray& name, QByteArray& displayName, QByteArray& code) {
    const long long n = Len(name);
    if (n < 8 || name[0] != '_' || name[4] != '_' || name[int(n - 3)] != '_') return false;
    code = Left(name, 5);
    displayName = Mid(name, 6, n - 8) + "Q" + Right(name, 2);
    return true;
}

QByteArray ActivityFileStem(const QByteArray& name) {
    // '.qdl3', the binary naming, has five characters after the stem.
    const long long n = Len(name);
    if (n >= 5 && name.endsWith('3') && name[int(n - 5)] == '.') return Left(name, n - 5);
    return Left(name, n - 4);
}

QByteArray CompanionFolderSuffix(ActivityKind kind) {
    switch (kind) {
    case ActivityKind::TextMatch:
    case ActivityKind::SoundMatch:
    case ActivityKind::MixAndGap: return "_sounds";
    case ActivityKind::PictureMatch: return "_pics";
    case ActivityKind::PicSound:
    case ActivityKind::MultiChoice: return "_files";
    case ActivityKind::Dialogue: return "_dialsound";
    case ActivityKind::GridMatch:
    case ActivityKind::None: break;
    }
    return {};
}

QByteArray CompanionMediaFolder(ActivityKind kind) {
    return FindMediaFile(ActivityFolder, OpenedFileStem + CompanionFolderSuffix(kind));
}

namespace {
// Everything a reader may change, so that a failed read changes nothing.
struct ReaderSnapshot {
    ReaderSnapshot()
        : folder(ActivityFolder), name(OpenedFileName), path(OpenedFilePath), stem(OpenedFileStem),
          direct(DirectActivityCode), codes(EnabledActivityCodes), labelBase(FileLabelBase), match(SaveMatchState()),
          dialogue(SaveDialogueState()), mixGap(SaveMixGapState()), multiChoice(SaveMultiChoiceState()),
          list(ActivityFieldList), key(FileKindKey) {}
    void restore() const {
        ActivityFolder = folder;
        OpenedFileName = name;
        OpenedFilePath = path;
        OpenedFileStem = stem;
        DirectActivityCode = direct;
        EnabledActivityCodes = codes;
        FileLabelBase = labelBase;
        RestoreMatchState(match);
        RestoreDialogueState(dialogue);
        RestoreMixGapState(mixGap);
        RestoreMultiChoiceState(multiChoice);
        ActivityFieldList = list;
        FileKindKey = key;
    }
    QByteArray folder, name, path, stem, direct, codes;
    long labelBase;
    MatchStateSnapshot match;
    DialogueStateSnapshot dialogue;
    MixGapStateSnapshot mixGap;
    MultiChoiceStateSnapshot multiChoice;
    std::vector<ActivityField> list;
    QByteArray key;
};

int readText(ActivityKind kind, const QByteArray& diskPath, const ReadActivityOptions& options) {
    QByteArray display, code;
    if (DirectLaunchDisplayName(OpenedFileName, display, code)) {
        DirectActivityCode = code;
        OpenedFileName = display;
    } else {
        DirectActivityCode.clear();
    }
    OpenedFilePath = ActivityFolder + MediaNameOnDisk(OpenedFileName);

    QFile f(QFile::decodeName(diskPath));
    if (!f.open(QIODevice::ReadOnly)) return ReadFailure(readerr::PathFileAccess, "cannot read " + diskPath);
    if (f.size() > MaxTextFileBytes) return ReadFailure(readerr::BadFormat, "too large for an activity file: " + diskPath);
    const QByteArray bytes = f.readAll();
    f.close();

    OpenedFileStem = ActivityFileStem(OpenedFileName);
    EnabledActivityCodes.clear();
    TextReadInfo info;
    if (const int e = ReadActivityText(kind, bytes, &info)) return e;

    if (options.webFetch && IsWebCopy(kind, info.oneLine)) {
        const int e = FetchWebCopy(kind);
        CloseDownloadProgress();
        return e;
    }
    return SetCompanionMediaPaths(kind, CompanionMediaFolder(kind));
}
} // namespace

int ReadActivityFile(ActivityKind kind, const QByteArray& path, const ReadActivityOptions& options) {
    if (kind == ActivityKind::None) return ReadFailure(readerr::BadArgument, "no activity kind for " + path);
    ReaderSnapshot before;
    ReadFailureDetail.clear();
    const SplitPath parts = SplitActivityPath(path);
    ActivityFolder = parts.folder;
    OpenedFileName = parts.name;
    const QByteArray diskPath = parts.diskPath;
    OpenedFilePath = diskPath;

    bool binary = false;
    int e = SniffActivityFile(diskPath, binary);
    if (!e) {
        if (binary) {
            // Read under the name it was recognised by: a binary file named
            // 'lesson.QDP' is read as that, not looked for as 'lesson.QDP3'.
            e = ReadBinaryIntoState(diskPath, KindFileKey(kind), "open");
            if (!e) DirectActivityCode = ActivityCodeOfName(OpenedFileName);
        } else {
            e = readText(kind, diskPath, options);
        }
    }
    if (e > 0) before.restore();
    LogReadResult(KindLogName(kind), diskPath, e);
    return e;
}

int OpenActivityFile(ActivityKind kind, const QByteArray& path) {
    const int e = ReadActivityFile(kind, path);
    if (e) return e;
    const QByteArray front = KindFrontForm(kind);
    // Without its front page the start page stays: the caller says why.
    if (!FrontPageAvailable(front)) return LoadFrontPageForm(front);
    // The dialogue front is loaded while the start page still shows.
    if (kind != ActivityKind::Dialogue) HideFormByName("frmQLPlayStart");
    const int loadError = LoadFrontPageForm(front);
    if (kind == ActivityKind::Dialogue) HideFormByName("frmQLPlayStart");
    return loadError;
}

int OpenTextMatchFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::TextMatch, path); }
int OpenPictureMatchFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::PictureMatch, path); }
int OpenSoundMatchFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::SoundMatch, path); }
int OpenPicSoundFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::PicSound, path); }
int OpenGridMatchFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::GridMatch, path); }
int OpenDialogueFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::Dialogue, path); }
int OpenMultiChoiceFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::MultiChoice, path); }
int OpenMixAndGapFile(const QByteArray& path) { return OpenActivityFile(ActivityKind::MixAndGap, path); }
