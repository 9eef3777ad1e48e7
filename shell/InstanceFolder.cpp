#include "shell/InstanceFolder.h"
#include "shell/ModuleState.h"
#include "shell/PrivateFolders.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray InstanceFolder;

namespace {
int ownLock = -1;   // held for the whole run
QString ownRoot;    // TempFolder when the folder was taken
QString ownName;

QString currentRoot() {
    QByteArray root = TempFolder;
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    return QFile::decodeName(root);
}

QString instancesIn(const QString& root) { return root + '/' + QLatin1String(InstancesFolderName); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool isInstanceName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(-[0-9]+)?$"));
    return pattern.match(name).hasMatch();
}

QString lockPath(const QString& dir, const QString& name) { return dir + '/' + name + QStringLiteral(".lock"); }

// True while fd is still the regular file at path: nobody unlinked or
// replaced it since it was opened.
bool stillAt(int fd, const QString& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(native(path).constData(), &named) == 0 && S_ISREG(named.st_mode) &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The lock of name, opened (created when missing) and held; -1 when a live
// player holds it or it cannot be had. A link at its name is not followed.
int takeLock(const QString& dir, const QString& name) {
    const QString path = lockPath(dir, name);
    const int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return -1;
    // A lock taken on a file that another sweep has just unlinked guards
    // nothing: only the file still at the name counts.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillAt(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes one entry of the instances folder; a link goes, never what it
// points at.
void removeEntry(const QString& path) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) QDir(path).removeRecursively();
    else ::unlink(native(path).constData());
}

// Removes the folder of name and then its lock, whose holder fd is; the
// lock goes last, so that a folder never stands without its lock.
void removeHeld(const QString& dir, const QString& name, int fd) {
    removeEntry(dir + '/' + name);
    if (stillAt(fd, lockPath(dir, name))) ::unlink(native(lockPath(dir, name)).constData());
    ::close(fd);
}

bool entryExists(const QString& path) {
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0;
}
} // namespace

int RemoveEndedInstanceFolders() {
    const QString root = currentRoot();
    if (root.isEmpty() || !IsLinkFreeChain(root, QLatin1String(InstancesFolderName), false)) return 0;
    const QString dir = instancesIn(root);
    QSet<QString> names;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (QString name : entries) {
        if (name.endsWith(QLatin1String(".lock"))) name.chop(5);
        if (isInstanceName(name)) names.insert(name);
    }
    const bool ownHere = ownLock >= 0 && ownRoot == root;
    int removed = 0;
    for (const QString& name : names) {
        if (ownHere && name == ownName) continue;
        // A folder without a lock gets one here, so that a player taking
        // that name meanwhile waits for the removal rather than lose its folder.
        const int fd = takeLock(dir, name);
        if (fd < 0) continue;
        if (entryExists(dir + '/' + name)) ++removed;
        removeHeld(dir, name, fd);
    }
    return removed;
}

bool OpenInstanceFolder() {
    const QString root = currentRoot();
    if (ownLock >= 0) {
        if (ownRoot == root) return true;
        CloseInstanceFolder();
    }
    if (root.isEmpty() || !MakePrivateFolder(root).isEmpty() ||
        !IsLinkFreeChain(root, QLatin1String(InstancesFolderName), true))
        return false;
    RemoveEndedInstanceFolders();
    const QString dir = instancesIn(root);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The process id names the folder; a player of another process
    // namespace (a container sharing the home folder) may hold that name.
    for (int n = 0; n < 100; ++n) {
        const QString name = n == 0 ? pid : pid + '-' + QString::number(n);
        const int fd = takeLock(dir, name);
        if (fd < 0) continue;
        removeEntry(dir + '/' + name);   // left by an ended player of this name
        if (!IsLinkFreeChain(root, QLatin1String(InstancesFolderName) + '/' + name, true)) {
            removeHeld(dir, name, fd);
            return false;
        }
        ownLock = fd;
        ownRoot = root;
        ownName = name;
        InstanceFolder = native(dir + '/' + name);
        return true;
    }
    return false;
}

void CloseInstanceFolder() {
    if (ownLock < 0) return;
    if (IsLinkFreeChain(ownRoot, QLatin1String(InstancesFolderName), false))
        removeHeld(instancesIn(ownRoot), ownName, ownLock);
    else
        ::close(ownLock);
    ownLock = -1;
    InstanceFolder.clear();
    const QString root = ownRoot;
    ownRoot.clear();
    ownName.clear();
    if (currentRoot() == root) RemoveEndedInstanceFolders();
}

QString InstanceFolderBelowTemp() {
    if (ownLock < 0 || ownRoot != currentRoot()) return {};
    return QLatin1String(InstancesFolderName) + '/' + ownName;
}
