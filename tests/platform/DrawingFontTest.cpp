#include "common/SvgDrawing.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "platform/Picture.h"
#include "platform/PictureCache.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The texts of a drawing whose font-family names a list of families (as the
// tile pictures do: "Arial, Helvetica, sans-serif") are drawn in the list's
// first family, not in the face a font of that whole name falls back to.
class DrawingFontTest : public QObject {
    Q_OBJECT
    qltest::TempDir dir;

    static QByteArray drawing(const QByteArray& text) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"60\" viewBox=\"0 0 300 60\">"
               "<rect width=\"300\" height=\"60\" fill=\"#ffffff\"/>" +
               text + "</svg>";
    }
    QString written(const QString& name, const QByteArray& svg) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(svg) != svg.size()) return QString();
        return path;
    }
    static QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

private slots:
    void familyListDrawsInItsFirstFamily_data() {
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QByteArray>("first");
        const QByteArray text = "<text x=\"10\" y=\"44\" font-size=\"36\" ";
        QTest::newRow("tile attribute, bold")
            << text + "font-family=\"Arial, Helvetica, sans-serif\" font-weight=\"bold\">cat 15 dog</text>"
            << text + "font-family=\"Arial\" font-weight=\"bold\">cat 15 dog</text>";
        QTest::newRow("quoted names")
            << text + "font-family=\"'Liberation Serif', 'DejaVu Sans', serif\">Hamburg 16</text>"
            << text + "font-family=\"Liberation Serif\">Hamburg 16</text>";
        QTest::newRow("style property")
            << text + "style=\"font-family: Times New Roman, Arial; font-style: italic\">Quill 1</text>"
            << text + "style=\"font-family: Times New Roman; font-style: italic\">Quill 1</text>";
        QTest::newRow("single quotes around the attribute")
            << text + "font-family='Arial,sans-serif'>Pairs 0</text>"
            << text + "font-family='Arial'>Pairs 0</text>";
    }
    void familyListDrawsInItsFirstFamily() {
        QFETCH(QByteArray, listed);
        QFETCH(QByteArray, first);
        QVERIFY(dir.isValid());
        const QSize px(300, 60);
        // The fixture shows the fault: QtSvg alone draws the list in another face.
        QVERIFY(svgtest::drawnByQtSvg(drawing(listed), px) != svgtest::drawnByQtSvg(drawing(first), px));

        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        const QString listedPath = written(tag + "_listed.svg", drawing(listed));
        const QString firstPath = written(tag + "_first.svg", drawing(first));
        QVERIFY(!listedPath.isEmpty() && !firstPath.isEmpty());

        // Drawn on the worker threads, as a page's tiles are.
        const std::vector<QPixmap> held = PrepareShownPictures({{listedPath, px}, {firstPath, px}});
        QCOMPARE(held.size(), size_t(2));
        QCOMPARE(image(ShownSizePicture(listedPath, px)), image(ShownSizePicture(firstPath, px)));
        QCOMPARE(image(ShownSizePicture(firstPath, px)), svgtest::drawnByQtSvg(drawing(first), px));
        // And drawn whole at once.
        QCOMPARE(image(RenderSvgPicture(listedPath, px.width(), px.height())),
                 image(RenderSvgPicture(firstPath, px.width(), px.height())));
    }
};
QL_REGISTER_TEST(DrawingFontTest)
#include "DrawingFontTest.moc"
