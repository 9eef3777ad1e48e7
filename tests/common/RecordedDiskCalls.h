#pragma once
// While one lives, the calls that put a replaced user file on the disk are
// made as always and noted in order: each sync with what it synced (a file
// or a folder, and its inode), and each rename.
#include "platform/UserFiles.h"
#include <QString>
#include <QStringList>
#include <sys/stat.h>
#include <unistd.h>

class RecordedDiskCalls {
public:
    static inline QStringList calls;
    RecordedDiskCalls() : saved_(ReplaceDisk) {
        calls.clear();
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
            return ::rename(from, to);
        };
    }
    ~RecordedDiskCalls() { ReplaceDisk = saved_; }
    RecordedDiskCalls(const RecordedDiskCalls&) = delete;
    RecordedDiskCalls& operator=(const RecordedDiskCalls&) = delete;

private:
    ReplaceDiskCalls saved_;
};
