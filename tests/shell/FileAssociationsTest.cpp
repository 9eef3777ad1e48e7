#include "common/TestRegistry.h"
#include "shell/FileAssociations.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
};
QL_REGISTER_TEST(FileAssociationsTest)
#include "FileAssociationsTest.moc"
