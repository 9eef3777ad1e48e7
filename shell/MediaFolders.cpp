#include "shell/MediaFolders.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <unistd.h>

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

QByteArray FindMediaFile(const QByteArray& folder, const QByteArray& name) {
    const QByteArray exact = JoinPath(folder, MediaNameOnDisk(name));
    if (QFileInfo::exists(QFile::decodeName(exact))) return exact;
    const QString wanted = codepage::toUnicode(name, FontCharset);
    const QDir dir(QFile::decodeName(folder));
    if (dir.exists()) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& e : entries)
            if (e.compare(wanted, Qt::CaseInsensitive) == 0) return JoinPath(folder, QFile::encodeName(e));
    }
    return exact;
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

bool ensureFolder(const QString& path) {
    QFileInfo fi(path);
    if (fi.isDir()) return true;
    return QDir().mkdir(path);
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
// Writes a whole file under a temporary name beside it and renames it into
// place, so that no reader ever sees half a medium. Unpacked media are
// copies: they need no flush to the disk.
bool writeReplacing(const QString& path, const char* data, qsizetype size) {
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    tmp.setAutoRemove(true);
    if (!tmp.open() || tmp.write(data, size) != size || !tmp.flush()) return false;
    tmp.close();
    if (::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) != 0) return false;
    tmp.setAutoRemove(false);
    return true;
}
} // namespace

int PrepareMediaFile(const QByteArray& name, const QByteArray& subfolder, const QByteArray& mode) {
    const QByteArray branch = MediaBranchOf(mode);
    if (branch.isEmpty()) return ReadFailure(readerr::BadArgument, "unknown read mode " + mode);
    const QString root = tempRoot();
    if (root.isEmpty()) return ReadFailure(readerr::PathNotFound, "no temporary folder for media");
    if (!ensureFolder(root) || !ensureFolder(root + '/' + QString::fromLatin1(branch)))
        return ReadFailure(readerr::PathFileAccess, "cannot create the media folders under " + QFile::encodeName(root));
    if (subfolder.isEmpty()) return 0;
    if (subfolder != "audio" && subfolder != "images")
        return ReadFailure(readerr::BadArgument, "unknown media subfolder " + subfolder);
    const QString folder = root + '/' + QString::fromLatin1(branch) + '/' + QString::fromLatin1(subfolder);
    if (!ensureFolder(folder))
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
    if (!writeReplacing(path, data, size))
        return ReadFailure(readerr::PathFileAccess, "cannot write the media file " + MediaFilePath);
    return 0;
}

namespace {
// Deletes the files of one media folder; a folder that is a link is left,
// so that nothing outside the temporary root can be reached.
void deleteFilesIn(const QString& folder) {
    const QFileInfo fi(folder);
    if (!fi.isDir() || fi.isSymLink()) return;
    QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : files) dir.remove(f);   // a file in use simply stays
}

void clearBranch(const QString& branch) {
    const QString root = tempRoot();
    if (root.isEmpty()) return;
    const QString b = root + '/' + branch;
    const QFileInfo fi(b);
    if (!fi.isDir() || fi.isSymLink()) return;
    deleteFilesIn(b + QStringLiteral("/audio"));
    deleteFilesIn(b + QStringLiteral("/images"));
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
    clearBranch(QStringLiteral("play"));
}

void ClearViewMediaFolders() { clearBranch(QStringLiteral("view")); }
void ClearImportMediaFolders() { clearBranch(QStringLiteral("import")); }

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
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    const qint64 pid = QCoreApplication::applicationPid();
    QByteArray text = "pid " + QByteArray::number(pid) + "\nstart " +
                      QByteArray::number(processStartTicks(pid)) + '\n';
    for (QByteArray t : titles) {
        t.replace('\n', ' ').replace('\r', ' ');
        text += "window " + t + '\n';
    }
    QSaveFile f(stateFileOf(pid));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(text);
        f.commit();
    }
}

void WithdrawPlayerWindows() {
    const QString folder = runningFolder();
    if (!folder.isEmpty()) QFile::remove(stateFileOf(QCoreApplication::applicationPid()));
}

QList<QByteArray> OtherPlayersWindowTitles() {
    QList<QByteArray> titles;
    const QString folder = runningFolder();
    if (folder.isEmpty()) return titles;
    QDir dir(folder);
    const qint64 own = QCoreApplication::applicationPid();
    for (const QString& name : dir.entryList({QStringLiteral("player-*.state")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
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
        if (!processAlive(pid, start)) {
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
