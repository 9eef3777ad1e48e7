#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "platform/Picture.h"
#include "platform/TextMetrics.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

Q_DECLARE_METATYPE(FontSpec)

// Built-in drawings and fonts are kept between calls: what comes back from
// the kept copy is what a fresh drawing or font would be, and a call that
// differs in any one argument gets its own.
class KeptDrawingsFontsTest : public QObject {
    Q_OBJECT
    qltest::TempDir dir;

    static QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
    // The same drawing from a file on disk, which is never kept.
    QPixmap fresh(const QString& resource, int w, int h, bool smooth) {
        const QString copy = dir.filePath(resource.section(u'/', -1));
        if (!QFile::exists(copy)) QFile::copy(resource, copy);
        return RenderSvgPicture(copy, w, h, smooth);
    }
    // Fonts made off the GUI thread are not kept.
    static QFont freshFont(const FontSpec& spec) {
        QFont f;
        std::thread([&] { f = textmetrics::font(spec); }).join();
        return f;
    }

private slots:
    void drawingKeptPerPathSizeAndSmoothing_data() {
        QTest::addColumn<QString>("firstPath");
        QTest::addColumn<QSize>("firstSize");
        QTest::addColumn<bool>("firstSmooth");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("smooth");
        const QString ring = QStringLiteral(":/testdrawings/ring.svg");
        const QString star = QStringLiteral(":/testdrawings/star.svg");
        QTest::newRow("same call") << ring << QSize(40, 40) << true << ring << QSize(40, 40) << true;
        QTest::newRow("other path") << ring << QSize(41, 41) << true << star << QSize(41, 41) << true;
        QTest::newRow("other width") << star << QSize(42, 42) << true << star << QSize(50, 42) << true;
        QTest::newRow("other height") << star << QSize(43, 43) << true << star << QSize(43, 50) << true;
        QTest::newRow("smoothing off") << ring << QSize(44, 44) << true << ring << QSize(44, 44) << false;
        QTest::newRow("smoothing on") << ring << QSize(45, 45) << false << ring << QSize(45, 45) << true;
    }
    void drawingKeptPerPathSizeAndSmoothing() {
        QFETCH(QString, firstPath);
        QFETCH(QSize, firstSize);
        QFETCH(bool, firstSmooth);
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, smooth);
        QVERIFY(dir.isValid());
        const QPixmap first = RenderSvgPicture(firstPath, firstSize.width(), firstSize.height(), firstSmooth);
        const QPixmap second = RenderSvgPicture(path, size.width(), size.height(), smooth);
        const QImage expected = image(fresh(path, size.width(), size.height(), smooth));
        QCOMPARE(image(second), expected);
        QCOMPARE(image(first), image(fresh(firstPath, firstSize.width(), firstSize.height(), firstSmooth)));
        const bool sameCall = firstPath == path && firstSize == size && firstSmooth == smooth;
        if (sameCall) {
            // Kept, not drawn again.
            QCOMPARE(second.cacheKey(), first.cacheKey());
        } else {
            // A shared entry would show (the drawing renderer smooths on its
            // own, so the smoothing rows draw alike and only the entry tells).
            if (smooth == firstSmooth) QVERIFY(image(first) != expected);
            QVERIFY(second.cacheKey() != first.cacheKey());
        }
        // A kept drawing painted on by its caller stays as it was drawn.
        QPixmap painted = RenderSvgPicture(path, size.width(), size.height(), smooth);
        painted.fill(Qt::green);
        QCOMPARE(image(RenderSvgPicture(path, size.width(), size.height(), smooth)), expected);
    }

    void fontKeptPerSpec_data() {
        QTest::addColumn<FontSpec>("changed");
        FontSpec s;
        s.name = QStringLiteral("Times New Roman");
        QTest::newRow("same spec") << FontSpec();
        QTest::newRow("family") << s;
        s = FontSpec(); s.size = 14;
        QTest::newRow("size") << s;
        s = FontSpec(); s.bold = true;
        QTest::newRow("bold") << s;
        s = FontSpec(); s.italic = true;
        QTest::newRow("italic") << s;
        s = FontSpec(); s.underline = true;
        QTest::newRow("underline") << s;
        s = FontSpec(); s.strikethru = true;
        QTest::newRow("strike-through") << s;
    }
    void fontKeptPerSpec() {
        QFETCH(FontSpec, changed);
        const FontSpec base;
        const QFont first = textmetrics::font(base);
        const QFont second = textmetrics::font(changed);
        QCOMPARE(first, freshFont(base));
        QCOMPARE(second, freshFont(changed));
        if (changed == base) {
            // Kept, not made again.
            QVERIFY(second.isCopyOf(first));
        } else {
            QVERIFY(second != first);
            QVERIFY(!second.isCopyOf(first));
        }
        // A caller that changes its copy leaves the kept font alone.
        QFont mine = textmetrics::font(changed);
        mine.setPixelSize(mine.pixelSize() + 7);
        mine.setBold(!mine.bold());
        QCOMPARE(textmetrics::font(changed), freshFont(changed));
    }
};
QL_REGISTER_TEST(KeptDrawingsFontsTest)
#include "KeptDrawingsFontsTest.moc"
