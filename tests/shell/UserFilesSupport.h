#pragma once
// What the tests of the user's own files share: reading and writing a
// whole file, and a disk that fills up part way through a write.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace userfiles {
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Writes the file, making its folder.
inline void writeFile(const QString& path, const QByteArray& data) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}
} // namespace userfiles

// A disk that fills up part way through a write, without a small file
// system to mount: while a FullDisk lives, no file of this process grows
// past `room` bytes, and a write that would is cut there and then fails
// (EFBIG) as a full disk's does (ENOSPC). The signal that would end the
// process is ignored meanwhile. Nothing should be reported (QVERIFY) while
// it lives: a log file past the limit could not take it.
class FullDisk {
public:
    explicit FullDisk(rlim_t room) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit cut = saved_;
        cut.rlim_cur = room;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &savedAction_);
        ok_ = ::setrlimit(RLIMIT_FSIZE, &cut) == 0;
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    // False when the limit could not be set (the test is then meaningless).
    bool active() const { return ok_; }

private:
    rlimit saved_ {};
    struct sigaction savedAction_ {};
    bool ok_ = false;
};
