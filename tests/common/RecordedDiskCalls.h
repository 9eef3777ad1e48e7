#pragma once
// While one lives, the calls that put a replaced user file on the disk are
// made as always and noted in order: each sync with what it synced (a file
// or a folder, and its inode), and each rename, whose names are kept too.
#include "platform/UserFiles.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

class RecordedDiskCalls {
public:
    static inline QStringList calls;
    static inline QList<std::pair<QByteArray, QByteArray>> renames;   // from, to
    RecordedDiskCalls() : saved_(ReplaceDisk) {
        calls.clear();
        renames.clear();
        ReplaceDisk.fsync = [](int fd) {
            struct stat st {};
            const bool known = ::fstat(fd, &st) == 0;
            calls << QStringLiteral("sync %1 %2")
                         .arg(QLatin1String(known && S_ISDIR(st.st_mode) ? "folder" : "file"))
                         .arg(known ? QString::number(st.st_ino) : QStringLiteral("unknown"));
            return ::fsync(fd);
        };
        ReplaceDisk.rename = [](const char* from, const char* to) {
            calls << QStringLiteral("rename");
            renames.append({QByteArray(from), QByteArray(to)});
            return ::rename(from, to);
        };
    }
    ~RecordedDiskCalls() { ReplaceDisk = saved_; }

    // What is wrong with fresh as the name of the file written beside
    // target (ending after its five letters), or nothing: it stands in
    // target's folder, is target's name, a dot, five letters or digits and
    // ending, target's name cut only as far as the longest name a folder
    // takes asks, and not inside a UTF-8 letter.
    static QString freshNameFault(const QByteArray& fresh, const QByteArray& target, const QByteArray& ending = {}) {
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray folder = target.left(slash + 1), own = target.mid(slash + 1);
        if (!fresh.startsWith(folder) || fresh.indexOf('/', folder.size()) >= 0)
            return QStringLiteral("%1 is not in the folder of %2").arg(QString::fromUtf8(fresh), QString::fromUtf8(target));
        const QByteArray name = fresh.mid(folder.size());
        const QString shown = QString::fromUtf8(name);
        if (name.size() > NAME_MAX) return QStringLiteral("%1 bytes: %2").arg(name.size()).arg(shown);
        const qsizetype tail = 6 + ending.size();
        const QByteArray stem = name.left(name.size() - tail), letters = name.mid(stem.size() + 1, 5);
        if (name.size() < tail || name[stem.size()] != '.' || !name.endsWith(ending))
            return QStringLiteral("no dot and five letters: %1").arg(shown);
        for (char c : letters)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return QStringLiteral("not five letters: %1").arg(shown);
        if (!own.startsWith(stem)) return QStringLiteral("not the target's name: %1").arg(shown);
        if (stem.size() < own.size() && stem.size() + tail < NAME_MAX - 3)
            return QStringLiteral("cut more than needed: %1").arg(shown);
        if (QString::fromUtf8(stem).toUtf8() != stem) return QStringLiteral("cut inside a letter: %1").arg(shown);
        return {};
    }
    RecordedDiskCalls(const RecordedDiskCalls&) = delete;
    RecordedDiskCalls& operator=(const RecordedDiskCalls&) = delete;

private:
    ReplaceDiskCalls saved_;
};
