/*
 * Checks and creates folders that belong to this user alone, picks the temporary root, and writes
 * files by renaming a freshly written file into place. The checks use lstat, so a link is seen as
 * a link; IsSharedFolder alone follows it. Ownership is compared with the effective user id. Both
 * public writers go through replaceThroughFreshFile, which holds the end-of-program write hold and
 * notes the fresh file as a leftover while it exists. They differ in whether a link at the name is
 * followed and how the new file is settled.
 */
#include "shell/PrivateFolders.h"
#include "shell/Diagnostics.h"
#include "shell/EndCleanup.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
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
    // Only a name that lstat cannot see is created: the parents come from mkpath, and the last
    // level from mkdir with mode 0700, so it never exists with wider access.
    if (!privateLstat(path, st)) {
        if (!create) return QStringLiteral("The folder %1 does not exist.").arg(path);
        const QString parent = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(parent))
            return QStringLiteral("The folder %1 cannot be created.").arg(parent);
        // EEXIST is accepted because something may create the name in between; the lstat below
        // then judges what is actually there.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("The folder %1 cannot be created.").arg(path);
        if (!privateLstat(path, st)) return QStringLiteral("The folder %1 cannot be created.").arg(path);
    }
    // An existing link is refused, not followed, even when it leads to a folder of this user.
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("The folder %1 is a link; the player writes into no linked folder. "
                              "Remove the link and start again.")
            .arg(path);
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 is not a folder.").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("The folder %1 belongs to another user; the player keeps its temporary files "
                              "only in a folder of its own.")
            .arg(path);
    // Only the group and other bits count: a folder of this user with mode 0755 is narrowed to
    // 0700, and one already at 0700 is left untouched.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return QStringLiteral("The folder %1 is open to other users and cannot be closed.").arg(path);
    return {};
}

bool IsSharedFolder(const QString& folder) {
    struct stat st {};
    // A folder reached through a link is looked at where it leads.
    if (::stat(QFile::encodeName(privateTrimmed(folder)).constData(), &st) != 0) return true;
    // Write access for group or others makes a folder shared, but read access alone does not. A
    // folder of this user with mode 0755 is not shared; a world-writable /tmp is.
    return st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

QString UserPrivateBase() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is never created here (create is false). It must already be a real folder
    // of this user, though MakePrivateFolder still takes group and other access away from it.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && MakePrivateFolder(runtime, false).isEmpty())
        return privateTrimmed(runtime);
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) return {};
    cache = privateTrimmed(cache);
    // The cache folder may be created, but it is refused if it turns out shared; an empty result
    // makes DefaultTempRoot keep the shared folder.
    if (!QDir().mkpath(cache) || IsSharedFolder(cache)) return {};
    return cache;
}

// TEMP wins over Qt's temp path. For example, with TEMP unset, /tmp shared and a usable runtime
// folder /run/user/1000, the root is /run/user/1000/Quillomat3Temp.
QString DefaultTempRoot() {
    QString base = qEnvironmentVariable("TEMP");
    if (base.isEmpty()) base = QDir::tempPath();
    base = privateTrimmed(base);
    if (IsSharedFolder(base)) {
        const QString own = UserPrivateBase();
        // With no private base, the shared folder stays the base.
        if (!own.isEmpty()) base = own;
    }
    return base + QStringLiteral("/Quillomat3Temp");
}

bool EnsureOwnSubfolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // Unlike MakePrivateFolder, an existing folder of this user is accepted whatever its mode;
    // nothing is changed with chmod.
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
    // Levels are appended one at a time, so each name is checked before the next is joined to it.
    // Empty parts are skipped: "a//b/" checks root/a, then root/a/b.
    for (const QString& level : relative.split('/', Qt::SkipEmptyParts)) {
        path += '/' + level;
        // With create, every level must also belong to this user; without it, a real folder of
        // another user passes.
        if (create) {
            if (!EnsureOwnSubfolder(path)) return false;
        } else if (!privateLstat(path, st) || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
            return false;
        }
    }
    // An empty relative checks the root alone.
    return true;
}

namespace {
// Writes until all size bytes are out, retrying after EINTR; a write of zero bytes becomes EIO, so
// a failure always leaves an errno.
bool writeAll(int fd, const char* data, qsizetype size) {
    for (qsizetype at = 0; at < size;) {
        const ssize_t n = ::write(fd, data + at, size_t(size - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        at += n;
    }
    return true;
}

enum class ReplaceWay {
    PrivateFile, // a link at the name is replaced; the owner's alone; not synced
    UserFile,    // a link at the name is followed; the old mode stays; synced
};

// Writes the whole content under a fresh name beside target and renames it
// over target. Any failure leaves target as it was and removes the fresh
// file; why tells the step that failed, errno the cause.
bool replaceThroughFreshFile(const QByteArray& target, const char* data, qsizetype size, ReplaceWay way,
                             const char*& why) {
    // The fresh file is noted for a signal's end while it exists, which
    // finds it either noted or not yet made: never a half-written file.
    const EndWriteHold hold;
    // Once the program is ending the hold is refused, and the write stops before any file is made.
    if (!hold) {
        why = "the program is ending";
        errno = ECANCELED;
        return false;
    }
    const bool userFile = way == ReplaceWay::UserFile;
    QByteArray fresh;
    const int fd = CreateFileBeside(target, 0600, fresh);
    if (fd < 0) {
        why = "no temporary file can be made beside it";
        return false;
    }
    // Forget clears this note on every return, after the fresh file has been renamed or unlinked.
    NoteEndLeftover(EndLeftover::ReplacingFile, fresh);
    struct Forget {
        ~Forget() { NoteEndLeftover(EndLeftover::ReplacingFile, {}); }
    } forget;
    bool ok = writeAll(fd, data, size);
    if (!ok) {
        why = "the new content cannot be written";
        // errno is kept across close, so the cause of the failed write survives.
        const int cause = errno;
        ::close(fd);
        errno = cause;
    } else if (userFile) {
        // The user-file way hands the descriptor, the fresh name and the target to SettleUserFile,
        // which names the failing step in why.
        ok = SettleUserFile(fd, fresh, target, why);
    } else {
        // A failing close counts as a failed write, since some write errors show only at close.
        if (::close(fd) != 0) {
            ok = false;
            why = "the new content cannot be flushed to the disk";
        }
        // rename replaces the name itself, so a link standing at target is replaced, not followed.
        if (ok && ReplaceDisk.rename(fresh.constData(), target.constData()) != 0) {
            ok = false;
            why = "the new file cannot take the old one's place";
        }
    }
    // On any failure the fresh file is unlinked, and the errno of the failing step is restored
    // afterwards.
    if (!ok) {
        const int cause = errno;
        ::unlink(fresh.constData());
        errno = cause;
        return false;
    }
    return true;
}
} // namespace

bool WriteFileReplacing(const QString& path, const char* data, qsizetype size) {
    const char* why = nullptr;
    // why is dropped here; the caller sees only the result and errno.
    return replaceThroughFreshFile(QFile::encodeName(path), data, size, ReplaceWay::PrivateFile, why);
}

bool ReplaceUserFile(const QByteArray& path, const char* data, qsizetype size) {
    const char* why = "the links at its name cannot be followed";
    // An empty result from EndOfLinks means the links could not be followed; the preset why is
    // then what gets logged.
    const QByteArray target = EndOfLinks(path);
    if (!target.isEmpty() && replaceThroughFreshFile(target, data, size, ReplaceWay::UserFile, why)) return true;
    // errno is read before logging, which may change it, and restored for the caller.
    const int cause = errno;
    qCWarning(lcQuillomatFile).noquote()
        << QStringLiteral("kept \"%1\" as it was: %2 (%3)")
               .arg(QFile::decodeName(path), QLatin1String(why),
                    QString::fromLocal8Bit(std::strerror(cause)));
    errno = cause;
    return false;
}

bool IsOwnRegularFile(const QString& path) {
    struct stat st {};
    // lstat makes a link give false, even one that leads to a regular file of this user.
    return privateLstat(path, st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool OpenRegularFileForReading(QFile& file, const QByteArray& path, QIODevice::OpenMode mode) {
    // Non-blocking, so that opening a FIFO returns at once; a regular file
    // reads the same either way.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // fstat checks the very file that was opened; anything but a regular file is closed and
    // reported as EINVAL.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    // On success the QFile owns the descriptor and closes it later; on failure it is closed here.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
