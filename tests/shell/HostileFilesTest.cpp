// Files a user may be handed: special files in place of an activity, files
// of millions of fields, media folders of thousands of names, and names the
// interface's code page cannot write.
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/BinaryFormat.h"
#include "shell/MediaFolders.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include "shell/TextReaders.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// A picture-match file of n items whose pictures are named by picture(i).
QByteArray hostilePictureFile(int n, const std::function<QByteArray(int)>& picture) {
    QList<QByteArray> fields{QByteArray::number(n), "Pictures"};
    for (int i = 0; i < n; ++i) fields << picture(i);
    for (int i = 0; i < n; ++i) fields << "answer " + QByteArray::number(i);
    fields << "_mat_";
    return LineForm(fields);
}
} // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Anything but a regular file is refused with the bad-file failure at
    // once: a FIFO would block the read for ever, a device never ends.
    void specialFilesRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("link to /dev/null") << "null";
    }
    void specialFilesRefused() {
        QFETCH(QString, kind);
        ReaderTestEnv env;
        const QByteArray path = env.bytePath("lesson.QDL");
        if (kind == "fifo") QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else QCOMPARE(::symlink(kind == "zero" ? "/dev/zero" : "/dev/null", path.constData()), 0);
        // Should the reader open the FIFO after all, a writer that comes
        // and goes releases it, so that the test fails instead of hanging.
        std::atomic<bool> done{false};
        std::thread release([&] {
            for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done || kind != "fifo") return;
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
        QElapsedTimer clock;
        clock.start();
        const int e = ReadActivityFile(ActivityKind::TextMatch, path);
        done = true;
        release.join();
        QCOMPARE(e, readerr::BadFormat);
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(ReadFailureDetail.contains("not a regular file"));
    }

    // A file of far more fields than its kind can use is refused before it
    // is split; a large but sensible file still reads.
    void fieldCountBombRefused_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("filler");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("failure");
        QTest::newRow("text match, 3 million lines") << int(ActivityKind::TextMatch) << QByteArray("1\r\nt\r\np\r\na\r\n")
                                                     << QByteArray("x\r\n") << 3000000 << readerr::BadFormat;
        QTest::newRow("text match, one-line form") << int(ActivityKind::TextMatch) << QByteArray("1\nt\np\na\n")
                                                   << QByteArray("x\n") << 3000000 << readerr::BadFormat;
        QTest::newRow("grid, 30000 lines") << int(ActivityKind::GridMatch) << QByteArray("1\r\n1\r\n")
                                           << QByteArray("x\r\n") << 30000 << readerr::BadFormat;
        QTest::newRow("quiz, 100000 lines") << int(ActivityKind::MultiChoice) << QByteArray("t\r\n1\r\n")
                                            << QByteArray("x\r\n") << 100000 << readerr::BadFormat;
        QTest::newRow("text match, 20000 items read") << int(ActivityKind::TextMatch) << QByteArray("20000\r\nt\r\n")
                                                      << QByteArray("x\r\n") << 40003 << 0;
    }
    void fieldCountBombRefused() {
        QFETCH(int, kind);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, filler);
        QFETCH(int, copies);
        QFETCH(int, failure);
        ReaderTestEnv env;
        const QByteArray bytes = head + filler.repeated(copies);
        QCOMPARE(ReadActivityText(ActivityKind(kind), bytes), failure);
        if (failure) {
            // How soon it is refused is the readers bench's to measure.
            QVERIFY(ReadFailureDetail.contains("fields"));
        } else {
            QCOMPARE(ItemCount, 20000);
        }
    }

    // Thousands of names not in a folder of thousands of files (how fast is
    // the readers bench's to say): names differing only in case are still
    // found.
    void manyMissingMediaNamesAreFound() {
        ReaderTestEnv env;
        QDir().mkpath(env.path("big_pics"));
        for (int i = 0; i < 5000; ++i) {
            QFile f(env.path(QStringLiteral("big_pics/present%1.png").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        env.write("big.QDP", hostilePictureFile(20000, [](int i) {
                      if (i == 7) return QByteArray("PRESENT7.PNG");
                      if (i == 8) return QByteArray("present8.png");
                      return "missing" + QByteArray::number(i) + ".png";
                  }));
        QCOMPARE(ReadActivityFile(ActivityKind::PictureMatch, env.bytePath("big.QDP")), 0);
        QCOMPARE(ItemCount, 20000);
        QCOMPARE(PicturePaths[7], env.bytePath("big_pics/present7.png"));
        QCOMPARE(PicturePaths[8], env.bytePath("big_pics/present8.png"));
        QCOMPARE(PicturePaths[9], env.bytePath("big_pics/missing9.png"));
    }

    // A file is opened, and its media folder found, by the name the file
    // system holds, whatever the interface's code page can write.
    void namesAsTheFileSystemHoldsThem_data() {
        QTest::addColumn<QByteArray>("stem");
        QTest::addColumn<QByteArray>("shownName");
        QTest::newRow("not UTF-8 (Latin-1 bytes)") << QByteArray("le\xE7on") << QByteArray("le\xE7on.QDP");
        QTest::newRow("Cyrillic") << QByteArray("\xD1\x83\xD1\x80\xD0\xBE\xD0\xBA") << QByteArray("????.QDP");
        QTest::newRow("Latin in the code page") << QByteArray("caf\xC3\xA9") << QByteArray("caf\xE9.QDP");
    }
    void namesAsTheFileSystemHoldsThem() {
        QFETCH(QByteArray, stem);
        QFETCH(QByteArray, shownName);
        ReaderTestEnv env;
        const QByteArray folder = QFile::encodeName(env.dir.path()) + '/';
        const QByteArray media = folder + stem + "_pics";
        QCOMPARE(::mkdir(media.constData(), 0700), 0);
        QFile picture(QFile::decodeName(media + "/pear.png"));
        if (picture.open(QIODevice::WriteOnly)) {
            picture.write("PNG");
            picture.close();
        } else {
            // Qt cannot name a non-UTF-8 path: write it by the bytes.
            const int fd = ::open((media + "/pear.png").constData(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, "PNG", 3), ssize_t(3));
            ::close(fd);
        }
        const QByteArray file = folder + stem + ".QDP";
        const QByteArray content = hostilePictureFile(1, [](int) { return QByteArray("pear.png"); });
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
        ::close(fd);

        QCOMPARE(ReadActivityFile(ActivityKind::PictureMatch, file), 0);
        QCOMPARE(OpenedFilePath, file);
        QCOMPARE(ActivityFolder, folder);
        QCOMPARE(PicturePaths[0], media + "/pear.png");
        struct stat st {};
        QCOMPARE(::stat(PicturePaths[0].constData(), &st), 0);
        QCOMPARE(OpenedFileName, shownName);
        // Its binary form is written and read again under the same name.
        QCOMPARE(WriteBinaryActivityFile(file, "qdp"), 0);
        const QByteArray binary = BinaryWritePath(file);
        QCOMPARE(binary, folder + stem + ".qdp3");
        QCOMPARE(::stat(binary.constData(), &st), 0);
        QCOMPARE(ReadActivityFile(ActivityKind::PictureMatch, binary), 0);
        QCOMPARE(OpenedFilePath, binary);
        QCOMPARE(ItemCount, 1);
        ::unlink(binary.constData());
        // Qt cannot remove what it cannot name.
        ::unlink((media + "/pear.png").constData());
        ::rmdir(media.constData());
        ::unlink(file.constData());
    }
};
QL_REGISTER_TEST(HostileFilesTest)
#include "HostileFilesTest.moc"
