// The files the player keeps outside its private folders belong to the
// user and the user's other programs: each is replaced whole or not at all,
// a link at its name stays and the file it leads to is written, and its
// mode stays. A write that fails part way (a full disk) leaves the old
// bytes and says why in the log.
#include "UserFilesSupport.h"
#include "common/RecordedDiskCalls.h"
#include "common/TestRegistry.h"
#include "platform/Diagnostics.h"
#include "shell/PrivateFolders.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {
using userfiles::readAll;
using userfiles::writeFile;

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
QString linkText(const QString& path) {
    char buf[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf, sizeof buf);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buf, int(n)));
}
// Every entry below root, links as links, with the content of files.
QStringList entriesBelow(const QString& root) {
    QStringList out;
    QDir d(root);
    for (const QFileInfo& e : d.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                              QDir::Name)) {
        const QString name = d.relativeFilePath(e.filePath());
        if (e.isSymLink()) out << name + " -> " + linkText(e.filePath());
        else if (e.isDir()) for (const QString& below : entriesBelow(e.filePath())) out << name + '/' + below;
        else out << name;
    }
    return out;
}

// The folders conf and dotfiles below root, the links (each "name:target",
// the target as the link holds it) and, when there is one, the old content
// of the file where they lead.
void setUp(const QString& root, const QStringList& links, const QString& landsIn = {}, const QByteArray& old = {}) {
    QVERIFY(QDir().mkpath(root + "/conf"));
    QVERIFY(QDir().mkpath(root + "/dotfiles"));
    for (const QString& l : links) {
        const QString name = l.section(':', 0, 0), target = l.section(':', 1);
        QVERIFY(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(root + '/' + name).constData()) == 0);
    }
    if (!old.isEmpty()) writeFile(root + '/' + landsIn, old);
}
QString inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? QString::number(st.st_ino) : QStringLiteral("none");
}

// The umask of the process while it lives.
class UmaskFor {
public:
    explicit UmaskFor(mode_t mask) : saved_(::umask(mask)) {}
    ~UmaskFor() { ::umask(saved_); }
    UmaskFor(const UmaskFor&) = delete;
    UmaskFor& operator=(const UmaskFor&) = delete;

private:
    mode_t saved_;
};

} // namespace

class UserFileWriteTest : public QObject {
    Q_OBJECT
private slots:
    void layouts_data() {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("hadOld");
        QTest::addColumn<QString>("landsIn");
        QTest::newRow("a plain file") << QStringList() << true << "conf/settings.list";
        QTest::newRow("no file yet") << QStringList() << false << "conf/settings.list";
        QTest::newRow("a relative link into another folder")
            << QStringList{"conf/settings.list:../dotfiles/settings.list"} << true << "dotfiles/settings.list";
        QTest::newRow("a link to a link") << QStringList{"conf/settings.list:chain.list", "conf/chain.list:../dotfiles/settings.list"}
                                          << true << "dotfiles/settings.list";
        QTest::newRow("a link to nothing yet")
            << QStringList{"conf/settings.list:../dotfiles/settings.list"} << false << "dotfiles/settings.list";
    }

    // The new content lands where the links lead; the links stay as they
    // were, the old file's mode stays, and nothing else is left behind.
    void layouts() {
        QFETCH(QStringList, links);
        QFETCH(bool, hadOld);
        QFETCH(QString, landsIn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        setUp(dir.path(), links, landsIn, hadOld ? QByteArray("old=1\n") : QByteArray());
        if (hadOld) QVERIFY(::chmod(QFile::encodeName(dir.path() + '/' + landsIn).constData(), 0640) == 0);
        const QStringList before = entriesBelow(dir.path());

        QVERIFY(ReplaceUserFile(dir.path() + "/conf/settings.list", QByteArray("new=2\n")));

        QCOMPARE(readAll(dir.path() + '/' + landsIn), QByteArray("new=2\n"));
        QStringList expected = before;
        if (!expected.contains(landsIn)) {
            expected << landsIn;
            expected.sort();
        }
        QCOMPARE(entriesBelow(dir.path()), expected);
        if (hadOld) QCOMPARE(modeOf(dir.path() + '/' + landsIn), mode_t(0640));
        else QCOMPARE(modeOf(dir.path() + '/' + landsIn) & 0600, mode_t(0600));
    }

    void failedWriteKeepsTheOldFile_data() { layouts_data(); }

    // A disk that fills up part way through the new content leaves the old
    // bytes where the links lead (no file where there was none) and no
    // fresh file beside them; the log names the file and the cause.
    void failedWriteKeepsTheOldFile() {
        QFETCH(QStringList, links);
        QFETCH(bool, hadOld);
        QFETCH(QString, landsIn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray old;
        for (int i = 0; i < 100; ++i) old += "program" + QByteArray::number(i) + "=its own line\n";
        setUp(dir.path(), links, landsIn, hadOld ? old : QByteArray());
        const QStringList before = entriesBelow(dir.path());
        const QByteArray longer = old + "ours=added\n";

        diag::LogCapture log;
        bool written = true;
        {
            FullDisk disk(old.size() / 2);
            QVERIFY(disk.active());
            written = ReplaceUserFile(dir.path() + "/conf/settings.list", longer);
        }
        if (hadOld) QCOMPARE(readAll(dir.path() + '/' + landsIn), old);
        QCOMPARE(entriesBelow(dir.path()), before);
        QVERIFY(!written);
        const QString logged = log.lines().join('\n');
        QVERIFY2(logged.contains(QStringLiteral("quillomat.file: kept \"%1\" as it was: the new content cannot be written")
                                     .arg(dir.path() + "/conf/settings.list")),
                 qPrintable(logged));
        QVERIFY2(logged.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(logged));
    }

    void newFileModeFollowsTheUmask_data() {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QString>("landsIn");
        QTest::addColumn<int>("mask");
        for (int mask : {022, 077, 002}) {
            const QString m = QString::number(mask, 8).rightJustified(3, '0');
            QTest::newRow(qPrintable("no file yet, umask " + m)) << QStringList() << "conf/settings.list" << mask;
            QTest::newRow(qPrintable("a link to nothing yet, umask " + m))
                << QStringList{"conf/settings.list:../dotfiles/settings.list"} << "dotfiles/settings.list" << mask;
        }
    }

    // A file made where there was none is made as the user's other
    // programs make theirs: readable and writable as the umask allows.
    void newFileModeFollowsTheUmask() {
        QFETCH(QStringList, links);
        QFETCH(QString, landsIn);
        QFETCH(int, mask);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        setUp(dir.path(), links);
        const UmaskFor masked{mode_t(mask)};
        QVERIFY(ReplaceUserFile(dir.path() + "/conf/settings.list", QByteArray("new=2\n")));
        QCOMPARE(readAll(dir.path() + '/' + landsIn), QByteArray("new=2\n"));
        QCOMPARE(QString::number(modeOf(dir.path() + '/' + landsIn), 8), QString::number(0666 & ~mask, 8));
    }

    void syncedAroundTheRename_data() { layouts_data(); }

    // The new content is on the disk before it takes the old one's name,
    // and the folder where it lands is synced after the rename, which only
    // then survives a power cut.
    void syncedAroundTheRename() {
        QFETCH(QStringList, links);
        QFETCH(bool, hadOld);
        QFETCH(QString, landsIn);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        setUp(dir.path(), links, landsIn, hadOld ? QByteArray("old=1\n") : QByteArray());
        {
            const RecordedDiskCalls recorded;
            QVERIFY(ReplaceUserFile(dir.path() + "/conf/settings.list", QByteArray("new=2\n")));
        }
        const QString landed = dir.path() + '/' + landsIn;
        const QStringList expected{"sync file " + inodeOf(landed), "rename",
                                   "sync folder " + inodeOf(QFileInfo(landed).path())};
        QCOMPARE(RecordedDiskCalls::calls, expected);
    }

    // Links that lead round in a circle are not written through, nor
    // replaced.
    void linkLoopIsLeftAlone() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        setUp(dir.path(), {"a.list:b.list", "b.list:a.list"});
        diag::LogCapture log;
        QVERIFY(!ReplaceUserFile(dir.path() + "/a.list", QByteArray("x\n")));
        QCOMPARE(entriesBelow(dir.path()), QStringList({"a.list -> b.list", "b.list -> a.list"}));
        QVERIFY(log.lines().join('\n').contains("the links at its name cannot be followed"));
    }

    // A file whose name is as long as a folder takes, or nearly, is written
    // every time: the fresh file beside it never takes a longer name. It is
    // named as the target, a dot and five letters, the target's name cut
    // only as far as it must be, and never inside a letter.
    void aNameNearTheLongestIsWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("userFile");
        QList<std::pair<QString, QString>> names;
        for (int length : {12, 200, 249, 250, 252, 255})
            names.append({QString::number(length), QString(length - 4, QLatin1Char('n')) + QStringLiteral(".wav")});
        // (cut at 249 bytes: inside the 124th two-byte letter, the 83rd three-byte one)
        names.append({QStringLiteral("254, two-byte letters"), QStringLiteral("nn") + QString(124, QChar(0xE9)) + QStringLiteral(".wav")});
        names.append({QStringLiteral("254, three-byte letters"), QStringLiteral("n") + QString(83, QChar(0x20AC)) + QStringLiteral(".wav")});
        for (const auto& [row, name] : names) {
            QTest::newRow(qPrintable(QStringLiteral("private, %1").arg(row))) << name << false;
            QTest::newRow(qPrintable(QStringLiteral("user's, %1").arg(row))) << name << true;
        }
    }
    void aNameNearTheLongestIsWritten() {
        QFETCH(QString, name);
        QFETCH(bool, userFile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.path() + QLatin1Char('/') + name;
        QVERIFY(QFile::encodeName(name).size() <= NAME_MAX);
        const RecordedDiskCalls recorded;
        for (int round = 0; round < 40; ++round) {
            const QByteArray content = "round " + QByteArray::number(round);
            const bool written = userFile ? ReplaceUserFile(path, content)
                                          : WriteFileReplacing(path, content.constData(), content.size());
            QVERIFY2(written, qPrintable(QStringLiteral("round %1").arg(round)));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
            QCOMPARE(RecordedDiskCalls::renames.size(), round + 1);
            const auto& [fresh, target] = RecordedDiskCalls::renames.last();
            QCOMPARE(target, QFile::encodeName(path));
            const QString fault = RecordedDiskCalls::freshNameFault(fresh, target);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};
QL_REGISTER_TEST(UserFileWriteTest)
#include "UserFileWriteTest.moc"
