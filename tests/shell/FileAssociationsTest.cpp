#include "common/TestRegistry.h"
#include "UserFilesSupport.h"
#include "platform/Diagnostics.h"
#include "shell/FileAssociations.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
using userfiles::readAll;
using userfiles::writeFile;

// A defaults list as a desktop with many programs has it: 110 lines of
// other programs, then the group of added associations.
QByteArray othersDefaults() {
    QByteArray list = "[Default Applications]\n";
    for (int i = 0; i < 110; ++i)
        list += "application/x-other-" + QByteArray::number(i) + "=program" + QByteArray::number(i) + ".desktop;\n";
    return list + "\n[Added Associations]\nimage/png=viewer.desktop;\n";
}

// Everything in the folder but the names given: a fresh file left behind.
QStringList leftoversIn(const QString& folder, const QStringList& expected) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& e : expected) names.removeAll(e);
    return names;
}
} // namespace

class FileAssociationsTest : public QObject {
    Q_OBJECT
private slots:
    void extensions() {
        const QList<QByteArray> e = AssociatedExtensions();
        QCOMPARE(e.size(), 32);
        QCOMPARE(QSet<QByteArray>(e.begin(), e.end()).size(), 32);
        QCOMPARE(e.first(), QByteArray(".QDL"));
        QCOMPARE(e.at(8), QByteArray("._DL"));
        QCOMPARE(e.at(16), QByteArray(".qdl3"));
        QCOMPARE(e.last(), QByteArray("._gr3"));
    }

    void openCommand_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/ql/quillomat-player" << "\"/opt/ql/quillomat-player\" %f";
        QTest::newRow("blank in path") << "/home/a b/quillomat-player" << "\"/home/a b/quillomat-player\" %f";
        QTest::newRow("dollar and percent") << "/x/$p%/q" << "\"/x/\\\\$p%%/q\" %f";
    }
    void openCommand() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(DesktopOpenCommand(program), exec);
    }

    void writesFiles() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const AssociationFiles files = AssociationFilePaths(dir.path());
        // An existing defaults list keeps its other lines.
        QVERIFY(QDir().mkpath(dir.path() + "/applications"));
        {
            QFile f(files.defaultsList);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Default Applications]\ntext/plain=editor.desktop;\n"
                    "application/x-quillomat-text-match=old.desktop;\n\n[Added Associations]\nimage/png=viewer.desktop;\n");
        }
        RegisterFileAssociations(dir.path(), "/home/a b/quillomat-player", false);

        const QByteArray xml = readAll(files.mimePackage);
        for (const QByteArray& e : AssociatedExtensions())
            QVERIFY2(xml.contains("<glob pattern=\"*" + e + "\"/>"), e.constData());
        QCOMPARE(xml.count("<mime-type "), 8);

        const QByteArray desktop = readAll(files.desktopEntry);
        QVERIFY(desktop.contains("Exec=\"/home/a b/quillomat-player\" %f\n"));
        QVERIFY(desktop.contains("MimeType=application/x-quillomat-text-match;"));

        const QByteArray defaults = readAll(files.defaultsList);
        QVERIFY(defaults.contains("text/plain=editor.desktop;"));
        QVERIFY(defaults.contains("image/png=viewer.desktop;"));
        QVERIFY(!defaults.contains("old.desktop"));
        QCOMPARE(defaults.count("application/x-quillomat-text-match=quillomat-play.desktop;"), 1);
        // Our lines stay in the defaults group, before the next group.
        QVERIFY(defaults.indexOf("application/x-quillomat-grid-match=") < defaults.indexOf("[Added Associations]"));

        // A second start rewrites nothing twice.
        RegisterFileAssociations(dir.path(), "/home/a b/quillomat-player", false);
        QCOMPARE(readAll(files.defaultsList), defaults);
    }

    // A start on a full disk leaves every file as it was: the user's
    // defaults list whole, no cut desktop entry or MIME package (the
    // desktop would take them for real ones); each failure is logged.
    void fullDiskKeepsTheUsersFiles() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const AssociationFiles files = AssociationFilePaths(dir.path());
        const QByteArray before = othersDefaults();
        writeFile(files.defaultsList, before);
        diag::LogCapture log;
        {
            FullDisk disk(64);
            QVERIFY(disk.active());
            RegisterFileAssociations(dir.path(), "/opt/ql/quillomat-player", false);
        }
        QCOMPARE(readAll(files.defaultsList), before);
        QVERIFY(!QFileInfo::exists(files.desktopEntry));
        QVERIFY(!QFileInfo::exists(files.mimePackage));
        QCOMPARE(leftoversIn(dir.path() + "/applications", {"mimeapps.list"}), QStringList());
        QCOMPARE(leftoversIn(dir.path() + "/mime/packages", {}), QStringList());
        const QString logged = log.lines().join('\n');
        for (const QString& path : {files.defaultsList, files.desktopEntry, files.mimePackage})
            QVERIFY2(logged.contains("quillomat.file: kept \"" + path + "\" as it was: "), qPrintable(logged));

        // With room again the next start registers, keeping the others' lines.
        RegisterFileAssociations(dir.path(), "/opt/ql/quillomat-player", false);
        const QByteArray after = readAll(files.defaultsList);
        QVERIFY(after.contains("application/x-quillomat-text-match=quillomat-play.desktop;\n"));
        QVERIFY(after.contains("application/x-other-109=program109.desktop;\n"));
        QVERIFY(after.endsWith("\n[Added Associations]\nimage/png=viewer.desktop;\n"));
        QVERIFY(readAll(files.desktopEntry).contains("Exec=\"/opt/ql/quillomat-player\" %f\n"));
    }

    // A defaults list kept elsewhere (a folder of the user's own settings)
    // and linked into place stays linked: the file it leads to is the one
    // rewritten, and it keeps its mode.
    void linkedDefaultsListStaysALink() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const AssociationFiles files = AssociationFilePaths(dir.path());
        const QString kept = dir.path() + "/dotfiles/mimeapps.list";
        writeFile(kept, othersDefaults());
        QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(QDir().mkpath(dir.path() + "/applications"));
        QVERIFY(QFile::link("../dotfiles/mimeapps.list", files.defaultsList));

        RegisterFileAssociations(dir.path(), "/opt/ql/quillomat-player", false);

        QVERIFY(QFileInfo(files.defaultsList).isSymLink());
        QCOMPARE(QFileInfo(files.defaultsList).symLinkTarget(), kept);
        const QByteArray content = readAll(kept);
        QVERIFY(content.contains("application/x-quillomat-grid-match=quillomat-play.desktop;\n"));
        QVERIFY(content.contains("application/x-other-0=program0.desktop;\n"));
        QCOMPARE(QFile::permissions(kept), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(leftoversIn(dir.path() + "/dotfiles", {"mimeapps.list"}), QStringList());
        QCOMPARE(leftoversIn(dir.path() + "/applications", {"mimeapps.list", "quillomat-play.desktop"}), QStringList());
    }
};
QL_REGISTER_TEST(FileAssociationsTest)
#include "FileAssociationsTest.moc"
