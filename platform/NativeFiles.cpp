/*
 * Finds the on-disk byte names of paths whose text holds U+FFFD, the mark of bytes that did not
 * decode, and opens or tests files through those byte paths with POSIX calls. Each such path part
 * is matched by scanning its folder for the single entry that decodes to the same text. Paths
 * starting with ':' are Qt resources and never go this way. OpenFileForReading, IsFileOnDisk and
 * ReadWholeFile take the plain Qt route when nothing is lost.
 */
#include "platform/NativeFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QChar Lost(QChar::ReplacementCharacter);

bool isResource(const QString& path) { return path.startsWith(QLatin1Char(':')); }

// The one entry of the folder whose name decodes to `wanted`; empty when
// there is none or more than one (never guess between two files).
QByteArray entryReadingAs(const QByteArray& folder, const QString& wanted) {
    QByteArray found;
    // An empty folder is the first part of a relative path, so the current directory is scanned.
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir) return {};
    int matches = 0;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (entry == "." || entry == "..") continue;
        // Different byte names can decode to the same text with U+FFFD in the same places, which
        // is why matches are counted.
        if (QFile::decodeName(entry) == wanted) {
            found = entry;
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : QByteArray();
}
} // namespace

bool HasLostBytes(const QString& path) { return !isResource(path) && path.contains(Lost); }

QByteArray NativeFilePath(const QString& path) {
    const QByteArray plain = QFile::encodeName(path);
    if (!HasLostBytes(path)) return plain;
    const QStringList parts = path.split(QLatin1Char('/'));
    QByteArray built;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i > 0) built += '/';
        if (!part.contains(Lost)) {
            built += QFile::encodeName(part);
            continue;
        }
        const QByteArray entry = entryReadingAs(built, part);
        // One unresolvable part gives up on the whole path and returns its plain encoding.
        if (entry.isEmpty()) return plain;
        built += entry;
    }
    return built;
}

bool NativePathExists(const QByteArray& nativePath) {
    struct stat st {};
    return !nativePath.isEmpty() && ::stat(nativePath.constData(), &st) == 0;
}

bool OpenNativeFile(QFile& file, const QByteArray& nativePath) {
    if (nativePath.isEmpty()) return false;
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // On success the QFile owns the descriptor and closes it itself; on any failure, including a
    // folder or other non-regular file, it is closed here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool OpenFileForReading(QFile& file, const QString& path) {
    if (path.isEmpty()) return false;
    if (HasLostBytes(path)) return OpenNativeFile(file, NativeFilePath(path));
    // Missing paths and folders are refused before open is tried.
    if (!QFileInfo(path).isFile()) return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

bool IsFileOnDisk(const QString& path) {
    if (path.isEmpty()) return false;
    if (!HasLostBytes(path)) return QFileInfo(path).isFile();
    struct stat st {};
    return ::stat(NativeFilePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QByteArray ReadWholeFile(const QString& path) {
    QFile f;
    // An empty result means either a failed open or an empty file.
    return OpenFileForReading(f, path) ? f.readAll() : QByteArray();
}
