#include "shell/PrivateFolders.h"
#include "shell/EndCleanup.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool privateLstat(const QString& path, struct stat& st) {
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString privateTrimmed(QString path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}
} // namespace

QString MakePrivateFolder(const QString& pathIn, bool create) {
    const QString path = privateTrimmed(pathIn);
    if (path.isEmpty()) return QStringLiteral("No temporary folder is set.");
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (!privateLstat(path, st)) {
        if (!create) return QStringLiteral("The folder %1 does not exist.").arg(path);
        const QString parent = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(parent))
            return QStringLiteral("The folder %1 cannot be created.").arg(parent);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("The folder %1 cannot be created.").arg(path);
        if (!privateLstat(path, st)) return QStringLiteral("The folder %1 cannot be created.").arg(path);
    }
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("The folder %1 is a link; the player writes into no linked folder. "
                              "Remove the link and start again.")
            .arg(path);
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 is not a folder.").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("The folder %1 belongs to another user; the player keeps its temporary files "
                              "only in a folder of its own.")
            .arg(path);
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return QStringLiteral("The folder %1 is open to other users and cannot be closed.").arg(path);
    return {};
}

bool IsSharedFolder(const QString& folder) {
    struct stat st {};
    // A folder reached through a link is looked at where it leads.
    if (::stat(QFile::encodeName(privateTrimmed(folder)).constData(), &st) != 0) return true;
    return st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

QString UserPrivateBase() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && MakePrivateFolder(runtime, false).isEmpty())
        return privateTrimmed(runtime);
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) return {};
    cache = privateTrimmed(cache);
    if (!QDir().mkpath(cache) || IsSharedFolder(cache)) return {};
    return cache;
}

QString DefaultTempRoot() {
    QString base = qEnvironmentVariable("TEMP");
    if (base.isEmpty()) base = QDir::tempPath();
    base = privateTrimmed(base);
    if (IsSharedFolder(base)) {
        const QString own = UserPrivateBase();
        if (!own.isEmpty()) base = own;
    }
    return base + QStringLiteral("/Quillomat3Temp");
}

bool EnsureOwnSubfolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
        if (::lstat(native.constData(), &st) != 0) return false;
    }
    return S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode) && st.st_uid == ::geteuid();
}

bool IsLinkFreeChain(const QString& rootIn, const QString& relative, bool create) {
    const QString root = privateTrimmed(rootIn);
    if (root.isEmpty()) return false;
    struct stat st {};
    if (!privateLstat(root, st) || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return false;
    QString path = root;
    for (const QString& level : relative.split('/', Qt::SkipEmptyParts)) {
        path += '/' + level;
        if (create) {
            if (!EnsureOwnSubfolder(path)) return false;
        } else if (!privateLstat(path, st) || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
            return false;
        }
    }
    return true;
}

bool WriteFileReplacing(const QString& path, const char* data, qsizetype size) {
    // The temporary file is noted for a signal's end while it exists, which
    // finds it either noted or not yet made: never a half-written file.
    const EndWriteHold hold;
    if (!hold) return false;
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    tmp.setAutoRemove(true);
    if (!tmp.open()) return false;
    NoteEndLeftover(EndLeftover::ReplacingFile, QFile::encodeName(tmp.fileName()));
    struct Forget {
        ~Forget() { NoteEndLeftover(EndLeftover::ReplacingFile, {}); }
    } forget;
    if (tmp.write(data, size) != size || !tmp.flush()) return false;
    tmp.close();
    if (::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    tmp.setAutoRemove(false);
    return true;
}

bool IsOwnRegularFile(const QString& path) {
    struct stat st {};
    return privateLstat(path, st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool OpenRegularFileForReading(QFile& file, const QByteArray& path, QIODevice::OpenMode mode) {
    // Non-blocking, so that opening a FIFO returns at once; a regular file
    // reads the same either way.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
