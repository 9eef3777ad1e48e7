#include "shell/MediaFolders.h"
#include "shell/InstanceFolder.h"
#include "shell/EndCleanup.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include "shell/PrivateFolders.h"
#include "shell/ReaderErrors.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <unistd.h>
#include <dirent.h>
#include <sys/stat.h>

QByteArray MediaFolderPath;
QByteArray MediaFilePath;
int OtherPlayerBusy = 0;

bool IsSafeMediaName(const QByteArray& name) {
    if (name.isEmpty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) return false;
    }
    return true;
}

QByteArray MediaNameOnDisk(const QByteArray& name) {
    return QFile::encodeName(codepage::toUnicode(name, FontCharset));
}

QByteArray JoinPath(const QByteArray& folder, const QByteArray& name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith('/')) return folder + name;
    return folder + '/' + name;
}

MediaFolderIndex::MediaFolderIndex(const QByteArray& folder) : folder_(folder) {}

QByteArray MediaFolderIndex::find(const QByteArray& name) {
    const QString wanted = codepage::toUnicode(name, FontCharset);
    const QByteArray converted = QFile::encodeName(wanted);
    struct stat st {};
    const QByteArray exact = JoinPath(folder_, converted);
    if (::stat(exact.constData(), &st) == 0) return exact;
    // An old archive unpacked here keeps its names in the code page's own
    // bytes, which are no valid name in the file system's encoding.
    if (converted != name) {
        const QByteArray raw = JoinPath(folder_, name);
        if (::stat(raw.constData(), &st) == 0) return raw;
    }
    const QByteArray folded = findFolded(wanted);
    if (!folded.isEmpty()) return folded;
    const auto it = byCodePageFolded_.find(wanted.toCaseFolded());
    return it == byCodePageFolded_.end() ? exact : JoinPath(folder_, it->second);
}

QByteArray MediaFolderIndex::findOnDisk(const QByteArray& diskName) {
    const QByteArray exact = JoinPath(folder_, diskName);
    struct stat st {};
    if (::stat(exact.constData(), &st) == 0) return exact;
    const QByteArray folded = findFolded(QFile::decodeName(diskName));
    return folded.isEmpty() ? exact : folded;
}

QByteArray MediaFolderIndex::findFolded(const QString& wanted) {
    if (!listed_) {
        listed_ = true;
        // Names as the file system holds them (bytes), so that a name
        // that is not valid in the locale's encoding is still found.
        if (DIR* dir = ::opendir(folder_.isEmpty() ? "." : folder_.constData())) {
            while (const dirent* e = ::readdir(dir)) {
                const QByteArray entry(e->d_name);
                if (entry == "." || entry == "..") continue;
                // Of names that differ only in case the lowest wins, whatever
                // order the folder lists them in.
                const auto keep = [&entry](std::map<QString, QByteArray>& index, const QString& key) {
                    auto [it, fresh] = index.try_emplace(key, entry);
                    if (!fresh && entry < it->second) it->second = entry;
                };
                keep(byFolded_, QFile::decodeName(entry).toCaseFolded());
                // The same bytes read in the code page (a name of ASCII
                // alone reads alike both ways).
                if (std::any_of(entry.begin(), entry.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                    keep(byCodePageFolded_, codepage::toUnicode(entry, FontCharset).toCaseFolded());
            }
            ::closedir(dir);
        }
    }
    const auto it = byFolded_.find(wanted.toCaseFolded());
    return it == byFolded_.end() ? QByteArray() : JoinPath(folder_, it->second);
}

QByteArray FindMediaFile(const QByteArray& folder, const QByteArray& name) {
    return MediaFolderIndex(folder).find(name);
}

QByteArray MediaBranchOf(const QByteArray& mode) {
    if (mode == "open") return "play";
    if (mode == "view") return "view";
    if (mode == "import") return "import";
    return {};
}

namespace {
QString tempRoot() {
    QByteArray root = TempFolder;
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    return QFile::decodeName(root);
}

// Where a branch lies: in this player's own folder while one is open, so
// that no other player's medium of the same name is ever replaced or shown;
// directly below the temporary root in a program that keeps no folder of its
// own (the tools).
struct BranchPlace {
    QString root;
    QString below;
    QString refusal;
};
BranchPlace branchPlace(const QByteArray& branch) {
    const MediaRoot own = CurrentMediaRoot();
    const QString b = QString::fromLatin1(branch);
    return {own.root, own.below.isEmpty() ? b : own.below + '/' + b, own.refusal};
}

bool sameContent(const QString& path, const char* data, qsizetype size) {
    QFile f(path);
    if (f.size() != size || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    // Compared piece by piece through one reused buffer: a fresh buffer of
    // the medium's size for every medium would be mapped and zeroed anew.
    static QByteArray piece(256 * 1024, Qt::Uninitialized);
    for (qsizetype at = 0; at < size; at += piece.size()) {
        const qsizetype n = std::min<qsizetype>(piece.size(), size - at);
        if (f.read(piece.data(), n) != n || memcmp(piece.constData(), data + at, static_cast<size_t>(n)) != 0)
            return false;
    }
    return true;
}
} // namespace

int PrepareMediaFile(const QByteArray& name, const QByteArray& subfolder, const QByteArray& mode) {
    const QByteArray branch = MediaBranchOf(mode);
    if (branch.isEmpty()) return ReadFailure(readerr::BadArgument, "unknown read mode " + mode);
    if (tempRoot().isEmpty()) return ReadFailure(readerr::PathNotFound, "no temporary folder for media");
    const BranchPlace place = branchPlace(branch);
    if (!place.refusal.isEmpty())
        return ReadFailure(readerr::NoOwnMediaFolder, "no media folder of this player's own: " +
                                                          QFile::encodeName(place.refusal));
    const QString& root = place.root;
    const QString& below = place.below;
    // The folders are made where a signal's end cannot fall between their
    // making and its removal of the media folder.
    const EndWriteHold hold;
    if (!hold) return ReadFailure(readerr::PathFileAccess, "the player is ending");
    // Names come from the file: every level down to the medium must be a
    // real folder of this user, or a planted link would take the write.
    if (!MakePrivateFolder(root).isEmpty() || !IsLinkFreeChain(root, below, true))
        return ReadFailure(readerr::PathFileAccess, "no private media folders under " + QFile::encodeName(root));
    if (subfolder.isEmpty()) return 0;
    if (subfolder != "audio" && subfolder != "images")
        return ReadFailure(readerr::BadArgument, "unknown media subfolder " + subfolder);
    const QString folder = root + '/' + below + '/' + QString::fromLatin1(subfolder);
    if (!IsLinkFreeChain(root, below + '/' + QString::fromLatin1(subfolder), true))
        return ReadFailure(readerr::PathFileAccess, "cannot create the media folder " + QFile::encodeName(folder));
    MediaFolderPath = QFile::encodeName(folder);
    if (name.isEmpty()) {
        // Nothing to show under no name: the front page's placeholder applies.
        MediaFilePath.clear();
        return 0;
    }
    if (!IsSafeMediaName(name))
        return ReadFailure(readerr::BadFileName, "a media name that is not a plain file name: " + name.left(60));
    MediaFilePath = JoinPath(MediaFolderPath, MediaNameOnDisk(name));
    const QString path = QFile::decodeName(MediaFilePath);
    if (QFileInfo(path).isSymLink()) QFile::remove(path);   // never write through a link out of the folder
    return 0;
}

int ExtractMediaFile(const char* data, qsizetype size, const QByteArray& name, const QByteArray& subfolder,
                     const QByteArray& mode) {
    if (const int e = PrepareMediaFile(name, subfolder, mode)) return e;
    if (subfolder.isEmpty() || name.isEmpty()) return 0;
    const QString path = QFile::decodeName(MediaFilePath);
    if (QFileInfo(path).isFile() && sameContent(path, data, size)) return 0;
    if (!WriteFileReplacing(path, data, size))
        return ReadFailure(readerr::PathFileAccess, "cannot write the media file " + MediaFilePath);
    return 0;
}

namespace {
// Deletes the files of one media folder; a folder that is a link is left,
// so that nothing outside the temporary root can be reached.
void deleteFilesIn(const QString& root, const QString& relative) {
    if (!IsLinkFreeChain(root, relative, false)) return;
    QDir dir(root + '/' + relative);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : files) dir.remove(f);   // a file in use simply stays
}

void clearFolders(const QString& root, const QString& below) {
    if (root.isEmpty()) return;
    deleteFilesIn(root, below + QStringLiteral("/audio"));
    deleteFilesIn(root, below + QStringLiteral("/images"));
}

void clearBranch(const QByteArray& branch) {
    const BranchPlace place = branchPlace(branch);
    if (place.refusal.isEmpty()) clearFolders(place.root, place.below);
    // Media that earlier versions unpacked straight below the root are
    // old media too, once no player is busy.
    const QString root = tempRoot();
    if (place.root != root || place.below != QString::fromLatin1(branch)) clearFolders(root, QString::fromLatin1(branch));
}
} // namespace

void ClearPlayMediaFolders() {
    OtherPlayerBusy = 0;
    for (const QByteArray& title : OtherPlayersWindowTitles()) {
        if (IsBusyPlayerTitle(title)) {
            OtherPlayerBusy = -1;
            return;
        }
    }
    clearBranch("play");
}

void ClearViewMediaFolders() { clearBranch("view"); }
void ClearImportMediaFolders() { clearBranch("import"); }

QByteArray SplitFileExtension(const QByteArray& name, int part) {
    const qsizetype dot = name.lastIndexOf('.');
    if (part == 1) return dot < 0 ? name : name.left(dot);
    if (part == 2) return dot < 0 ? QByteArray() : name.mid(dot);
    return {};
}

// --- What running players show ----------------------------------------------

namespace {
QString runningFolder() {
    const QString root = tempRoot();
    return root.isEmpty() ? QString() : root + QStringLiteral("/running");
}

QString stateFileOf(qint64 pid) {
    return runningFolder() + QStringLiteral("/player-%1.state").arg(pid);
}

// The start time of a process in clock ticks since boot, 0 when unknown; it
// tells a live player from a new process that got an ended player's id.
qulonglong processStartTicks(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // After the name: state is field 3 of the line, start time field 22.
    return fields.size() > 19 ? fields[19].toULongLong() : 0;
}

bool processAlive(qint64 pid, qulonglong startTicks) {
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    if (startTicks != 0) {
        const qulonglong now = processStartTicks(pid);
        if (now != 0 && now != startTicks) return false;
    }
    return true;
}
} // namespace

void PublishPlayerWindows(const QList<QByteArray>& titles) {
    const QString folder = runningFolder();
    if (folder.isEmpty() || !MakePrivateFolder(tempRoot()).isEmpty() ||
        !IsLinkFreeChain(tempRoot(), QStringLiteral("running"), true))
        return;
    const qint64 pid = QCoreApplication::applicationPid();
    QByteArray text = "pid " + QByteArray::number(pid) + "\nstart " +
                      QByteArray::number(processStartTicks(pid)) + '\n';
    for (QByteArray t : titles) {
        t.replace('\n', ' ').replace('\r', ' ');
        text += "window " + t + '\n';
    }
    // Written under a fresh name beside its place (created exclusively, so
    // no link or file planted there is followed or reused) and renamed over
    // it, so that another player reads the old list or the new one whole.
    // Not synced to the disk (a sync took milliseconds at every window
    // shown): the list means nothing once this player has ended, which the
    // start time tells anyway.
    if (WriteFileReplacing(stateFileOf(pid), text))
        NoteEndLeftover(EndLeftover::StateFile, QFile::encodeName(stateFileOf(pid)));
}

void WithdrawPlayerWindows() {
    NoteEndLeftover(EndLeftover::StateFile, {});
    const QString folder = runningFolder();
    if (!folder.isEmpty() && IsLinkFreeChain(tempRoot(), QStringLiteral("running"), false))
        QFile::remove(stateFileOf(QCoreApplication::applicationPid()));
}

QList<QByteArray> OtherPlayersWindowTitles() {
    QList<QByteArray> titles;
    const QString folder = runningFolder();
    // A linked folder would let the clean-up below delete files elsewhere.
    if (folder.isEmpty() || !IsLinkFreeChain(tempRoot(), QStringLiteral("running"), false)) return titles;
    QDir dir(folder);
    const qint64 own = QCoreApplication::applicationPid();
    for (const QString& name : dir.entryList({QStringLiteral("player-*.state")}, QDir::Files)) {
        // Only this user's own state files count: a link, a FIFO or a file
        // someone else put there says nothing about a player of this user.
        if (!IsOwnRegularFile(dir.filePath(name))) continue;
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = f.read(64 * 1024).split('\n');
        f.close();
        qint64 pid = 0;
        qulonglong start = 0;
        QList<QByteArray> shown;
        for (const QByteArray& l : lines) {
            if (l.startsWith("pid ")) pid = l.mid(4).toLongLong();
            else if (l.startsWith("start ")) start = l.mid(6).toULongLong();
            else if (l.startsWith("window ")) shown << l.mid(7);
        }
        if (pid == own) continue;
        // Without its start time a file could name any live process (pid 1)
        // and hold the clean-up back for ever: it is taken as stale.
        if (start == 0 || !processAlive(pid, start)) {
            dir.remove(name);
            continue;
        }
        titles += shown;
    }
    return titles;
}

bool IsBusyPlayerTitle(const QByteArray& title) {
    // Texts that are not loaded must not match every title.
    auto holds = [&](const QByteArray& part) { return !part.isEmpty() && title.contains(part); };
    if (holds("Quillomat Play") || holds("Aulamira Actividades")) return !holds(UI(497));
    for (long n : {539L, 332L, 320L, 239L, 383L, 165L})
        if (holds(UI(n))) return true;
    return false;
}
