#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "platform/Form.h"
#include "platform/MediaPlayer.h"
#include "platform/Picture.h"
#include "platform/PictureCache.h"
#include "shell/Dispatch.h"
#include "shell/OpenActivityFile.h"
#include "shell/StateDump.h"
#include <QDirIterator>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <memory>

Q_DECLARE_METATYPE(ActivityKind)

namespace {
// Files made by their bytes: QFile would decode a name that is not valid
// UTF-8 into replacement characters and make some other file.
bool writeByName(const QByteArray& path, const QByteArray& content) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool whole = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && whole;
}

QByteArray fixture(const QString& relative) { return ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/../../") + relative); }

// Copies a fixture file (and its media folder) into `folder` under `stem`
// plus the file's own extension and media suffix.
QByteArray copyByName(const QString& file, const QString& media, const QByteArray& folder, const QByteArray& stem) {
    const QString ext = file.mid(file.lastIndexOf('.'));
    const QByteArray target = folder + stem + QFile::encodeName(ext);
    if (!writeByName(target, fixture(file))) return {};
    if (!media.isEmpty()) {
        const QByteArray mediaFolder = folder + stem + QFile::encodeName(media.mid(media.lastIndexOf('_')));
        if (::mkdir(mediaFolder.constData(), 0755) != 0) return {};
        QDirIterator it(QStringLiteral(QL_TEST_DATA_DIR "/../../") + media, QDir::Files);
        while (it.hasNext()) {
            it.next();
            if (!writeByName(mediaFolder + '/' + QFile::encodeName(it.fileName()), ReadAll(it.filePath()))) return {};
        }
    }
    return target;
}
// QTemporaryDir cannot remove names it cannot decode: removed by bytes.
struct RemoveByBytes {
    QByteArray root;
    ~RemoveByBytes() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(root.toStdString()), ignored);
    }
};
} // namespace

// Activity files (and their folders) named in a Windows code page on a
// UTF-8 system: their pictures and sounds still load, and the name shows.
class RawPathMediaTest : public QObject {
    Q_OBJECT
private slots:
    void mediaOfCodePageNames_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<bool>("sound");
        QTest::newRow("text-form picture file")
            << "shell/data/pictures.QDP" << "shell/data/pictures_pics" << QByteArray() << ActivityKind::PictureMatch
            << false;
        QTest::newRow("text-form picture file in a code-page folder")
            << "shell/data/pictures.QDP" << "shell/data/pictures_pics" << QByteArray("cours d'\xe9t\xe9")
            << ActivityKind::PictureMatch << false;
        QTest::newRow("text-form sound file")
            << "shell/data/sounds.QDS" << "shell/data/sounds_sounds" << QByteArray() << ActivityKind::SoundMatch
            << true;
        QTest::newRow("binary file with pictures")
            << "trainer/data/fruit.qdp3" << QString() << QByteArray() << ActivityKind::PictureMatch << false;
        QTest::newRow("binary file with sounds")
            << "trainer/data/colours.qss3" << QString() << QByteArray() << ActivityKind::PicSound << true;
    }
    void mediaOfCodePageNames() {
        QFETCH(QString, file);
        QFETCH(QString, media);
        QFETCH(QByteArray, folder);
        QFETCH(ActivityKind, kind);
        QFETCH(bool, sound);
        ReaderTestEnv env;
        RemoveByBytes removal{QFile::encodeName(env.dir.path())};
        QByteArray where = QFile::encodeName(env.dir.path()) + '/';
        if (!folder.isEmpty()) {
            where += folder + '/';
            QVERIFY(::mkdir(where.constData(), 0755) == 0);
        }
        const QByteArray path = copyByName(file, media, where, "le\xe7on");
        QVERIFY(!path.isEmpty());

        // The shown name is the code page text the bytes already are.
        const SplitPath split = SplitActivityPath(path);
        QCOMPARE(split.name, QByteArray("le\xe7on") + path.mid(path.lastIndexOf('.')));
        QCOMPARE(split.diskPath, path);

        QCOMPARE(ReadActivityFile(kind, path), 0);
        const TextList& paths = kind == ActivityKind::PicSound ? (sound ? PicSoundSoundPaths : PicSoundPicturePaths)
                                : sound                         ? SoundPaths
                                                                : PicturePaths;
        QVERIFY(!paths.empty());
        const QByteArray medium = paths[0];
        QVERIFY2(!medium.isEmpty(), "no medium read");
        if (sound) {
            // Forms hand the player the path as the reader keeps it.
            Form form(QStringLiteral("frmRawPathSound"));
            auto* player = new MediaPlayer(&form, QStringLiteral("MediaPlayer1"));
            int ends = 0;
            player->EndOfStream = [&ends] { ++ends; };
            player->setFileName(medium);
            QVERIFY2(player->playsLight(), medium.constData());
            QVERIFY(player->Duration() > 0);
            player->Stop();
        } else {
            // Forms turn the path into a QString the way the locale decodes it.
            const QString shown = QFile::decodeName(medium);
            QVERIFY2(!LoadPicture(shown).isNull(), medium.constData());
            QVERIFY(!ShownSizePicture(shown, QSize(40, 30)).isNull());
        }
    }

    // A picture file naming m\xe9\xff.png (code page 1252) finds the picture
    // saved under its UTF-8 name or, as an old archive unpacked here leaves
    // it, under the code page's own bytes; the dump shows the path as the
    // player hands it to the file system.
    void pictureNamedInTheCodePage_data() {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QByteArray>("dumped");   // the name as the dump shows it
        QTest::newRow("saved in UTF-8") << QByteArray("m\xc3\xa9\xc3\xbf.png") << QByteArray("m\xc3\xa9\xc3\xbf.png");
        QTest::newRow("saved as the code page's bytes") << QByteArray("m\xe9\xff.png") << QByteArray("m\\xe9\\xff.png");
    }
    void pictureNamedInTheCodePage() {
        QFETCH(QByteArray, onDisk);
        QFETCH(QByteArray, dumped);
        ReaderTestEnv env;
        RemoveByBytes removal{QFile::encodeName(env.dir.path())};
        const QByteArray where = QFile::encodeName(env.dir.path()) + '/';
        const QByteArray path = where + "lesson.QDP";
        QVERIFY(writeByName(path, LineForm({"2", "Name it", "m\xe9\xff.png", "apple.png", "m\xe9\xff", "apple",
                                            "options", "0"})));
        QVERIFY(::mkdir((where + "lesson_pics").constData(), 0755) == 0);
        const QByteArray png = fixture(QStringLiteral("shell/data/pictures_pics/apple.png"));
        QVERIFY(!png.isEmpty());
        const QByteArray picture = where + "lesson_pics/" + onDisk;
        QVERIFY(writeByName(picture, png));
        QVERIFY(writeByName(where + "lesson_pics/apple.png", png));

        QCOMPARE(ReadActivityFile(ActivityKind::PictureMatch, path), 0);
        QCOMPARE(PicturePaths[0], picture);
        QVERIFY2(!LoadPicture(QFile::decodeName(PicturePaths[0])).isNull(), PicturePaths[0].constData());
        const QByteArray dump = DumpKindState(ActivityKind::PictureMatch);
        const QByteArray line = "PicturePaths\t0\t" + where + "lesson_pics/" + dumped + '\n';
        QVERIFY2(dump.contains(line), dump.constData());
        // The code page texts are still turned into UTF-8.
        QVERIFY(dump.contains("PictureNames\t0\tm\xc3\xa9\xc3\xbf.png\n"));
        QVERIFY(dump.contains("AnswerItems\t0\tm\xc3\xa9\xc3\xbf\n"));
    }
};

QL_REGISTER_TEST(RawPathMediaTest)
#include "RawPathMediaTest.moc"
