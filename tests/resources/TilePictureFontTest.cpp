#include "common/SvgDrawing.h"
#include "common/TestRegistry.h"
#include "platform/PictureCache.h"
#include "resources/Resources.h"
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The built-in pictures (the tiles of every front page among them) name the
// face of their texts as a list, "Arial, Helvetica, sans-serif"; they are
// drawn in the list's first family, as if it alone were named.
class TilePictureFontTest : public QObject {
    Q_OBJECT

    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray firstFamiliesOnly(const QByteArray& svg) {
        static const QRegularExpression list(QStringLiteral("font-family=\"([^\",]*),[^\"]*\""));
        return QString::fromUtf8(svg).replace(list, QStringLiteral("font-family=\"\\1\"")).toUtf8();
    }

private slots:
    void listedFacesDrawInTheFirst_data() {
        qlInitResources();
        QTest::addColumn<QString>("path");
        QStringList paths;
        for (QDirIterator it(QStringLiteral(":/pictures"), {QStringLiteral("*.svg")}, QDir::Files); it.hasNext();)
            paths << it.next();
        paths.sort();
        for (const QString& path : paths)
            if (firstFamiliesOnly(bytesOf(path)) != bytesOf(path)) QTest::newRow(qPrintable(path)) << path;
    }
    void listedFacesDrawInTheFirst() {
        QFETCH(QString, path);
        const QByteArray svg = bytesOf(path);
        // A tile's shown size on a front page at design size.
        const QSize px(143, 90);
        const std::vector<QPixmap> held = PrepareShownPictures({{path, px}, {path, px * 2}});
        QCOMPARE(held.size(), size_t(2));
        for (const QSize size : {px, px * 2}) {
            const QImage shown = ShownSizePicture(path, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(shown, svgtest::drawnByQtSvg(firstFamiliesOnly(svg), size));
        }
    }
    void theTilesOfTheFaultAreAmongThem() {
        qlInitResources();
        // The pictures the fault was seen in: the pelmanism and matching tiles.
        for (const char* name : {"tile_pelmanism1", "tile_pelmanism2", "tile_dragmatch", "tile_threeinrow"}) {
            const QByteArray svg = bytesOf(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)));
            QVERIFY2(!svg.isEmpty(), name);
            QVERIFY2(firstFamiliesOnly(svg) != svg, name);
        }
    }
};
QL_REGISTER_TEST(TilePictureFontTest)
#include "TilePictureFontTest.moc"
