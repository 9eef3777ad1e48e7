#include "platform/UserFiles.h"
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

ReplaceDiskCalls ReplaceDisk;

namespace {
QByteArray folderHolding(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The mode a file made now would get: read and write for all, less the
// umask. Read from the process status where there is one, since setting the
// mask to read it changes it for a moment for every thread.
mode_t modeOfANewFile() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mode_t(0666 & ~mask);
        }
    }
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mode_t(0666 & ~mask);
}
} // namespace

int CreateFileBeside(const QByteArray& target, mode_t mode, QByteArray& name, const QByteArray& ending) {
    constexpr qsizetype Suffix = 6;   // a dot and five letters
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1), own = target.mid(slash + 1);
    qsizetype keep = std::min(own.size(), qsizetype(NAME_MAX) - Suffix - ending.size());
    // (a UTF-8 letter cut in two would not come back from the name's text)
    for (int back = 0; back < 3 && keep > 0 && keep < own.size() && (uchar(own[keep]) & 0xC0) == 0x80; ++back)
        --keep;
    const QByteArray stem = folder + own.left(keep) + '.';
    for (int n = 0; n < 100; ++n) {
        // six base-36 digits from 100000: the last five take any value
        name = stem + QByteArray::number(QRandomGenerator::global()->bounded(60466176u) + 60466176u, 36).right(5) +
               ending;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

QByteArray EndOfLinks(QByteArray path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        QByteArray to(PATH_MAX, '\0');   // st_size may be 0 for a link the kernel makes up
        const ssize_t n = ::readlink(path.constData(), to.data(), size_t(to.size()));
        if (n < 0) return {};
        if (n >= to.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        to.truncate(n);
        if (!to.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            if (slash >= 0) to.prepend(path.left(slash + 1));
        }
        path = to;
    }
    errno = ELOOP;
    return {};
}

bool SettleUserFile(int fd, const QByteArray& fresh, const QByteArray& target, const char*& why) {
    struct stat old {};
    const bool hadOld = ::stat(target.constData(), &old) == 0;
    bool ok = true;
    if (hadOld && !S_ISREG(old.st_mode)) {
        ok = false;
        why = "it is not a regular file";
        errno = EINVAL;
    } else if (hadOld) {
        // The user's file keeps what it was: its mode, and its owner when
        // the player runs as another user that may give it back.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {}
        if (::fchmod(fd, old.st_mode & 07777) != 0) {}
    } else if (::fchmod(fd, modeOfANewFile()) != 0) {
        ok = false;
        why = "the new file cannot be given its mode";
    }
    if (ok && ReplaceDisk.fsync(fd) != 0) {
        ok = false;
        why = "the new content cannot be flushed to the disk";
    }
    const int cause = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = "the new content cannot be flushed to the disk";
    } else {
        errno = cause;
    }
    if (ok && ReplaceDisk.rename(fresh.constData(), target.constData()) != 0) {
        ok = false;
        why = "the new file cannot take the old one's place";
    }
    if (!ok) return false;
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folderHolding(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ReplaceDisk.fsync(dir);
        ::close(dir);
    }
    return true;
}
