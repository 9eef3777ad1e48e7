#include "shell/OpenActivityFile.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/BinaryFormat.h"
#include "shell/DialogueState.h"
#include "shell/FrontPageLoader.h"
#include "shell/KindStateSnapshot.h"
#include "shell/MatchState.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/PrivateFolders.h"
#include "shell/ReaderErrors.h"
#include "shell/TextFields.h"
#include "shell/TextReaders.h"
#include "shell/WebCopy.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace basic;

// A text file larger than this is no activity file.
static constexpr qint64 MaxTextFileBytes = 256LL * 1024 * 1024;

SplitPath SplitActivityPath(const QByteArray& path) {
    QByteArray p = path;
    p.replace('\\', '/');
    if (QFile::encodeName(QFile::decodeName(p)) != p) {
        // Bytes the locale's encoding cannot carry (a name written under
        // another encoding): the path is split as bytes, so that the file
        // the system holds is the one opened.
        if (!p.startsWith('/')) p = QFile::encodeName(QDir::currentPath()) + '/' + p;
        const qsizetype slash = p.lastIndexOf('/');
        const QByteArray folder = p.left(slash + 1), name = p.mid(slash + 1);
        // A name that is itself not valid in the locale's encoding was most
        // likely written in the Windows code page: its bytes are the text.
        const bool nameDecodes = QFile::encodeName(QFile::decodeName(name)) == name;
        return {folder, nameDecodes ? codepage::fromUnicode(QFile::decodeName(name), FontCharset) : name, p};
    }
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

QByteArray OpenedFileNameStem() {
    // (a text-form direct-launch copy has its display name there already)
    const QByteArray name = OpenedFilePath.mid(OpenedFilePath.lastIndexOf('/') + 1);
    return name.isEmpty() ? QByteArray() : ActivityFileStem(name);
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
    // By the name the file system holds: the shown name is in the code page
    // and loses what it cannot write (a Cyrillic name would become "????").
    QByteArray diskName = OpenedFilePath.mid(OpenedFilePath.lastIndexOf('/') + 1);
    if (diskName.isEmpty()) return FindMediaFile(ActivityFolder, OpenedFileStem + CompanionFolderSuffix(kind));
    return MediaFolderIndex(ActivityFolder).findOnDisk(ActivityFileStem(diskName) + CompanionFolderSuffix(kind));
}

namespace {
// Everything a reader of the kind may change, so that a failed read changes
// nothing.
struct ReaderSnapshot {
    explicit ReaderSnapshot(ActivityKind kind)
        : folder(ActivityFolder), name(OpenedFileName), path(OpenedFilePath), stem(OpenedFileStem),
          direct(DirectActivityCode), codes(EnabledActivityCodes), state(kind, KindStateSnapshot::FindPairs::Kept),
          list(ActivityFieldList), key(FileKindKey) {}
    void restore() {
        ActivityFolder = std::move(folder);
        OpenedFileName = std::move(name);
        OpenedFilePath = std::move(path);
        OpenedFileStem = std::move(stem);
        DirectActivityCode = std::move(direct);
        EnabledActivityCodes = std::move(codes);
        state.restore();
        ActivityFieldList = std::move(list);
        FileKindKey = std::move(key);
    }
    QByteArray folder, name, path, stem, direct, codes;
    KindStateSnapshot state;
    std::vector<ActivityField> list;
    QByteArray key;
};

int readText(ActivityKind kind, const QByteArray& diskPath, const ReadActivityOptions& options) {
    QByteArray display, code;
    QByteArray diskName = diskPath.mid(diskPath.lastIndexOf('/') + 1);
    if (DirectLaunchDisplayName(OpenedFileName, display, code)) {
        DirectActivityCode = code;
        OpenedFileName = display;
        QByteArray diskDisplay, diskCode;
        if (DirectLaunchDisplayName(diskName, diskDisplay, diskCode)) diskName = diskDisplay;
    } else {
        DirectActivityCode.clear();
    }
    OpenedFilePath = ActivityFolder + diskName;

    QFile f;
    if (!OpenRegularFileForReading(f, diskPath)) return ReadFailure(readerr::PathFileAccess, "cannot read " + diskPath);
    if (f.size() > MaxTextFileBytes) return ReadFailure(readerr::BadFormat, "too large for an activity file: " + diskPath);
    QByteArray bytes = ReadWholeFile(f);
    f.close();

    OpenedFileStem = ActivityFileStem(OpenedFileName);
    EnabledActivityCodes.clear();
    TextReadInfo info;
    if (const int e = ReadActivityText(kind, std::move(bytes), &info)) return e;

    if (options.webFetch && IsWebCopy(kind, info.oneLine)) {
        const int e = FetchWebCopy(kind);
        CloseDownloadProgress();
        return e;
    }
    return SetCompanionMediaPaths(kind, CompanionMediaFolder(kind));
}
} // namespace

namespace {
// A FIFO would block the first read for ever and a device never ends:
// only regular files (links to them too) are activity files. A missing
// file or a folder is left to the sniffing, which names those failures.
int refuseSpecialFile(const QByteArray& diskPath) {
    struct stat st {};
    if (::stat(diskPath.constData(), &st) != 0 || S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) return 0;
    return ReadFailure(readerr::BadFormat, diskPath + " is not a regular file");
}
} // namespace

int ReadActivityFile(ActivityKind kind, const QByteArray& path, const ReadActivityOptions& options) {
    if (kind == ActivityKind::None) return ReadFailure(readerr::BadArgument, "no activity kind for " + path);
    ReaderSnapshot before(kind);
    ReadFailureDetail.clear();
    const SplitPath parts = SplitActivityPath(path);
    ActivityFolder = parts.folder;
    OpenedFileName = parts.name;
    const QByteArray diskPath = parts.diskPath;
    OpenedFilePath = diskPath;

    bool binary = false;
    int e = refuseSpecialFile(diskPath);
    if (!e) e = SniffActivityFile(diskPath, binary);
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
