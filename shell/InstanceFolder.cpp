#include "shell/InstanceFolder.h"
#include "platform/CodePage.h"
#include "shell/EndCleanup.h"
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
QString ownTemp;    // TempFolder when the folder was taken
QString ownRoot;    // the private root it lies in: TempFolder or a fallback
QString ownName;
bool refused = false;   // no folder could be had for refusedTemp
QString refusedTemp;
QString refusal;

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

int RemoveEndedInstanceFolders(const QString& rootIn) {
    QString root = rootIn.isEmpty() ? currentRoot() : rootIn;
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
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

namespace {
// Why root cannot hold a folder of this player's, in a sentence for the user.
QString whyNoFolderIn(const QString& root) {
    const QString why = MakePrivateFolder(root);
    if (!why.isEmpty()) return why;
    const QString dir = instancesIn(root);
    struct stat st {};
    if (::lstat(native(dir).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("The folder %1 is a link; the player writes into no linked folder.").arg(dir);
        if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 is not a folder.").arg(dir);
        if (st.st_uid != ::geteuid()) return QStringLiteral("The folder %1 belongs to another user.").arg(dir);
        if ((st.st_mode & S_IRWXU) != S_IRWXU) return QStringLiteral("The folder %1 is closed to writing.").arg(dir);
    }
    return QStringLiteral("No folder can be made in %1.").arg(dir);
}

// Takes a folder of this player's below root; false when root cannot hold one.
bool takeFolderIn(const QString& root, const QString& temp) {
    if (root.isEmpty() || !MakePrivateFolder(root).isEmpty() ||
        !IsLinkFreeChain(root, QLatin1String(InstancesFolderName), true))
        return false;
    const QString dir = instancesIn(root);
    // A folder its owner has closed to writing holds no lock of any name;
    // its mode is taken as meant even where the system would let the write
    // pass (the superuser).
    struct stat st {};
    if (::lstat(native(dir).constData(), &st) != 0 || (st.st_mode & S_IRWXU) != S_IRWXU ||
        ::access(native(dir).constData(), W_OK | X_OK) != 0)
        return false;
    RemoveEndedInstanceFolders(root);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The lock is taken and noted for a signal's end in one step.
    const EndWriteHold hold;
    if (!hold) return false;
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
        ownTemp = temp;
        ownRoot = root;
        ownName = name;
        InstanceFolder = native(dir + '/' + name);
        NoteEndLeftover(EndLeftover::MediaFolder, InstanceFolder);
        return true;
    }
    return false;
}

QString trimmedRoot(QString root) {
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    return root;
}
} // namespace

QStringList InstanceFallbackRoots() {
    QStringList roots;
    auto add = [&roots](const QString& root) {
        const QString r = trimmedRoot(root);
        if (!r.isEmpty() && QDir::isAbsolutePath(r) && !roots.contains(r)) roots << r;
    };
    add(DefaultTempRoot());
    const QString base = UserPrivateBase();
    if (!base.isEmpty()) add(base + QStringLiteral("/Quillomat3Temp"));
    return roots;
}

bool OpenInstanceFolder() {
    const QString temp = currentRoot();
    if (ownLock >= 0) {
        if (ownTemp == temp) return true;
        CloseInstanceFolder();
    }
    refused = false;
    refusal.clear();
    if (temp.isEmpty()) return false;
    if (takeFolderIn(temp, temp)) return true;
    // Never the shared media of the root itself: two players would show
    // each other's pictures of one name.
    const QString why = whyNoFolderIn(temp);
    for (const QString& root : InstanceFallbackRoots())
        if (root != temp && takeFolderIn(root, temp)) return true;
    refused = true;
    refusedTemp = temp;
    refusal = why;
    return false;
}

void CloseInstanceFolder() {
    refused = false;
    refusal.clear();
    if (ownLock < 0) return;
    NoteEndLeftover(EndLeftover::MediaFolder, {});
    if (IsLinkFreeChain(ownRoot, QLatin1String(InstancesFolderName), false))
        removeHeld(instancesIn(ownRoot), ownName, ownLock);
    else
        ::close(ownLock);
    ownLock = -1;
    InstanceFolder.clear();
    const QString root = ownRoot;
    ownTemp.clear();
    ownRoot.clear();
    ownName.clear();
    RemoveEndedInstanceFolders(root);
}

MediaRoot CurrentMediaRoot() {
    const QString temp = currentRoot();
    if (ownLock >= 0 && ownTemp == temp) return {ownRoot, QLatin1String(InstancesFolderName) + '/' + ownName, {}};
    if (refused && refusedTemp == temp) return {temp, {}, refusal};
    return {temp, {}, {}};
}

QByteArray NoOwnMediaFolderMessage() {
    QString text = QStringLiteral("The pictures and sounds of this file cannot be unpacked: the player has no "
                                  "temporary folder of its own for them, and it does not share one with other "
                                  "players.");
    const QString why = CurrentMediaRoot().refusal;
    if (!why.isEmpty()) text += "\r\n\r\n" + why;
    text += QStringLiteral("\r\n\r\nCorrect this and open the file again.");
    return codepage::fromUnicode(text, FontCharset);
}
