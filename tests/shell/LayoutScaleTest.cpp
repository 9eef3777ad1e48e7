/*
 * Checks ComputeLayoutScale against a form designed 12000 wide with an 11910 x 8235 client area;
 * each data row gives a window or screen size and the expected factor and horizontal centring
 * offset, plain and stepped to fifteenths. The rows show that the smaller of the width and height
 * ratios wins, with a tie going to the height rule. Full screen keeps 390 twips of height free,
 * and a minimised or maximised window outside full screen keeps a factor of 1. A form maximised in
 * full screen is sized from the screen rather than the window.
 */
#include "common/TestRegistry.h"
#include "shell/LayoutTag.h"
#include <QTest>

// The factor and centring offset of a relayout, plain and stepped.
class LayoutScaleTest : public QObject {
    Q_OBJECT
private slots:
    void scale_data() {
        QTest::addColumn<bool>("stepped");
        QTest::addColumn<int>("windowState");
        QTest::addColumn<int>("fullScreen");
        QTest::addColumn<double>("scaleWidth");
        QTest::addColumn<double>("scaleHeight");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<double>("scale");
        QTest::addColumn<long>("offset");

        // The form was designed 12000 wide with a client area of 11910 x 8235.
        QTest::newRow("taller window: width rule")
            << false << 0 << 0 << 9000.0 << 8000.0 << 9090.0 << 15360.0 << 11520.0 << 9000.0 / 11910 << 0L;
        // Height rule: 9000 / 8235 gives 1.092896, so the form spans 12000 x 1.092896 = 13114.75
        // of the 15360 width, and half of the 2245.25 left over rounds to 1123.
        QTest::newRow("wider window: height rule, centred")
            << false << 0 << 0 << 15270.0 << 9000.0 << 15360.0 << 15360.0 << 11520.0 << 9000.0 / 8235 << 1123L;
        // Stepping floors 1.092896 x 15 = 16.39 to 16, so the factor is 16/15 and the offset is
        // (15360 - 12800) / 2 = 1280.
        QTest::newRow("stepped: sixteen fifteenths")
            << true << 0 << 0 << 15270.0 << 9000.0 << 15360.0 << 15360.0 << 11520.0 << 16.0 / 15 << 1280L;
        // 0.75567 x 15 = 11.33 floors to 11; as in the plain width rule, nothing is centred.
        QTest::newRow("stepped width rule floors to fifteenths")
            << true << 0 << 0 << 9000.0 << 8000.0 << 9090.0 << 15360.0 << 11520.0 << 11.0 / 15 << 0L;
        // 9390 less the 390 kept free leaves the same 9000 as the row above, so the factor and
        // offset match that row.
        QTest::newRow("full screen keeps 390 twips free")
            << false << 0 << 1 << 15270.0 << 9390.0 << 15360.0 << 15360.0 << 11520.0 << 9000.0 / 8235 << 1123L;
        QTest::newRow("full screen, taller than the design still")
            << false << 0 << 1 << 9000.0 << 8390.0 << 9090.0 << 15360.0 << 11520.0 << 9000.0 / 11910 << 0L;
        // Window states 1 and 2 give a factor of exactly 1 and no offset, whatever the sizes, as
        // long as full screen is off.
        QTest::newRow("minimised outside full screen")
            << false << 1 << 0 << 1000.0 << 500.0 << 1090.0 << 15360.0 << 11520.0 << 1.0 << 0L;
        QTest::newRow("maximised outside full screen")
            << false << 2 << 0 << 19110.0 << 10000.0 << 19200.0 << 19200.0 << 10800.0 << 1.0 << 0L;
        QTest::newRow("stepped maximised outside full screen")
            << true << 2 << 0 << 19110.0 << 10000.0 << 19200.0 << 19200.0 << 10800.0 << 1.0 << 0L;
        // Maximised in full-screen mode: the screen decides.
        QTest::newRow("maximised full screen, 4:3 screen")
            << false << 2 << 1 << 0.0 << 0.0 << 0.0 << 15360.0 << 11520.0 << 15360.0 / 11910 << 0L;
        // The screen is wider than 11910 x 8235, so the height rule takes 10800 - 390 = 10410, and
        // (19200 - 12000 x 10410 / 8235) / 2 = 2015.3 rounds to 2015.
        QTest::newRow("maximised full screen, wide screen")
            << false << 2 << 1 << 0.0 << 0.0 << 0.0 << 19200.0 << 10800.0 << 10410.0 / 8235 << 2015L;
        // 10410 / 8235 x 15 = 18.96 floors to 18, giving 1.2 and an offset of (19200 - 14400) / 2
        // = 2400.
        QTest::newRow("stepped maximised full screen, wide screen")
            << true << 2 << 1 << 0.0 << 0.0 << 0.0 << 19200.0 << 10800.0 << 18.0 / 15 << 2400L;
        // 8000 x 6000 against 11910 x ... equal ratios take the height rule.
        QTest::newRow("tie takes the height rule")
            << false << 0 << 0 << 7940.0 << 5490.0 << 8030.0 << 15360.0 << 11520.0 << 5490.0 / 8235 << 15L;
    }
    void scale() {
        QFETCH(bool, stepped);
        QFETCH(int, windowState);
        QFETCH(int, fullScreen);
        QFETCH(double, scaleWidth);
        QFETCH(double, scaleHeight);
        QFETCH(double, width);
        QFETCH(double, screenWidth);
        QFETCH(double, screenHeight);
        QFETCH(double, scale);
        QFETCH(long, offset);

        LayoutScaleInput in;
        in.windowState = windowState;
        in.fullScreen = fullScreen;
        in.scaleWidth = scaleWidth;
        in.scaleHeight = scaleHeight;
        in.width = width;
        in.screenWidth = screenWidth;
        in.screenHeight = screenHeight;
        // The design size and design client area are the same for every row; only the window and
        // screen vary.
        in.designWidth = 12000;
        in.designHeight = 8714;
        in.designScaleWidth = 11910;
        in.designScaleHeight = 8235;
        const LayoutScaleResult r = ComputeLayoutScale(in, stepped);
        // The factor is compared within 1e-12 and printed to 17 significant digits on failure,
        // while the offset must match exactly.
        QVERIFY2(qAbs(r.scale - scale) < 1e-12, qPrintable(QString::number(r.scale, 'g', 17)));
        QCOMPARE(r.offsetX, offset);
    }

    void workedValues() {
        // The figures as they are usually quoted.
        LayoutScaleInput in;
        in.scaleWidth = 9000;
        in.scaleHeight = 8000;
        in.width = 9090;
        in.designWidth = 12000;
        in.designHeight = 8714;
        in.designScaleWidth = 11910;
        in.designScaleHeight = 8235;
        // 9000 / 11910 = 0.755667..., shown to five places.
        QCOMPARE(QString::number(ComputeLayoutScale(in, false).scale, 'f', 5), QStringLiteral("0.75567"));
        in.scaleWidth = 15270;
        in.scaleHeight = 9000;
        in.width = 15360;
        // 9000 / 8235 = 1.0928962 plain; the stepped call floors it to 16/15.
        QCOMPARE(QString::number(ComputeLayoutScale(in, false).scale, 'f', 6), QStringLiteral("1.092896"));
        QCOMPARE(QString::number(ComputeLayoutScale(in, true).scale, 'f', 6), QStringLiteral("1.066667"));
    }
};
QL_REGISTER_TEST(LayoutScaleTest)
#include "LayoutScaleTest.moc"
