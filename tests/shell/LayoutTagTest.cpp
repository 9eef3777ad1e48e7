/*
 * Exercises the text record kept in a control's Tag: a gen own value and a vis flag, followed by
 * named design values. These are left, top, width, height and an optional font, or X1, X2, Y1 and
 * Y2 for a line. The getters read values back with a leading-number parse. The setters turn an
 * on-screen value into a design value by taking LayoutOffsetX off horizontal positions and
 * dividing by LayoutScale, and they return anything that is not a matching record unchanged.
 * Because those two globals are shared, each test starts from a scale of 1 and no offset.
 */
#include "common/TestRegistry.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include <QTest>

// The record text: own value, setters, reading values back.
class LayoutTagTest : public QObject {
    Q_OBJECT

    static constexpr const char* Label1Record = "gen-1vis1left120top480width3000height375font12";
    // A box record has no font, so height is its last value.
    static constexpr const char* BoxRecord = "gen7vis1left120top480width3000height375";
    // A line record: X1 100, X2 900, Y1 200, Y2 200.
    static constexpr const char* LineRecord = "gen-1vis1X1100X2900Y1200Y2200";

private slots:
    // The setters read LayoutScale and LayoutOffsetX, so every test function starts from the
    // identity layout.
    void init() {
        LayoutScale = 1;
        LayoutOffsetX = 0;
    }
    // Restores the same globals after the last test, so code run after this class does not inherit
    // a row's scale.
    void cleanupTestCase() {
        LayoutScale = 1;
        LayoutOffsetX = 0;
    }

    void ownTag() {
        // The own value is the text between gen and vis, here -1 and 7.
        QCOMPARE(GetOwnTag(Label1Record), QByteArray("-1"));
        QCOMPARE(GetOwnTag(BoxRecord), QByteArray("7"));
        QCOMPARE(SetOwnTag(Label1Record, "cell3"), QByteArray("gencell3vis1left120top480width3000height375font12"));
        QCOMPARE(GetOwnTag(SetOwnTag(Label1Record, "")), QByteArray(""));
        // A game's value that holds the letters of a keyword still reads back,
        // and the design values after it are untouched.
        const QByteArray withWord = SetOwnTag(Label1Record, "stop-height-vis");
        // The own value contains vis and height, yet GetOwnTag, GetTagTop, ParseLayoutTag and
        // SetTagLeft still find the record's real keywords after it.
        QCOMPARE(GetOwnTag(withWord), QByteArray("stop-height-vis"));
        QCOMPARE(GetTagTop(withWord), 480L);
        QCOMPARE(ParseLayoutTag(withWord).height, 375.0);
        QCOMPARE(GetOwnTag(SetTagLeft(withWord, 200)), QByteArray("stop-height-vis"));
        // A plain Tag without a record is all own value.
        QCOMPARE(GetOwnTag("plain"), QByteArray("plain"));
        // Without a record, the whole Tag is replaced.
        QCOMPARE(SetOwnTag("plain", "x"), QByteArray("x"));
    }

    void setters_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<long>("offset");
        QTest::addColumn<QByteArray>("setter");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QByteArray>("expected");

        // (1623 - 1123) / 1.25 = 400.
        QTest::newRow("left loses offset, divided by scale")
            << 1.25 << 1123L << QByteArray("left") << QByteArray(Label1Record) << QList<double>{1623}
            << QByteArray("gen-1vis1left400top480width3000height375font12");
        // 1234 / 0.75 = 1645.333... is written with fifteen significant digits rather than rounded
        // to a twip.
        QTest::newRow("left full precision")
            << 0.75 << 0L << QByteArray("left") << QByteArray(Label1Record) << QList<double>{1234}
            << QByteArray("gen-1vis1left1645.33333333333top480width3000height375font12");
        // The argument 200.5 becomes 200 before it is divided by the scale of 1.
        QTest::newRow("left takes the whole twip of its argument")
            << 1.0 << 0L << QByteArray("left") << QByteArray(Label1Record) << QList<double>{200.5}
            << QByteArray("gen-1vis1left200top480width3000height375font12");
        // 1000 / 2 = 500; vertical values never lose LayoutOffsetX.
        QTest::newRow("top ignores the offset")
            << 2.0 << 500L << QByteArray("top") << QByteArray(Label1Record) << QList<double>{1000}
            << QByteArray("gen-1vis1left120top500width3000height375font12");
        QTest::newRow("width")
            << 0.5 << 100L << QByteArray("width") << QByteArray(Label1Record) << QList<double>{1000}
            << QByteArray("gen-1vis1left120top480width2000height375font12");
        // 900 / 2 = 450, and the font value that follows height in a text record survives.
        QTest::newRow("height keeps the font of a text record")
            << 2.0 << 0L << QByteArray("height") << QByteArray(Label1Record) << QList<double>{900}
            << QByteArray("gen-1vis1left120top480width3000height450font12");
        QTest::newRow("height replaces the rest of a box record")
            << 2.0 << 0L << QByteArray("height") << QByteArray(BoxRecord) << QList<double>{900}
            << QByteArray("gen7vis1left120top480width3000height450");
        // Left is (1623 - 1123) / 1.25 = 400 and top is 1000 / 1.25 = 800.
        QTest::newRow("left and top")
            << 1.25 << 1123L << QByteArray("lefttop") << QByteArray(Label1Record) << QList<double>{1623, 1000}
            << QByteArray("gen-1vis1left400top800width3000height375font12");
        // 1500 / 1.5 = 1000 and 600 / 1.5 = 400; the offset of 9 touches neither size.
        QTest::newRow("size keeps the font")
            << 1.5 << 9L << QByteArray("size") << QByteArray(Label1Record) << QList<double>{1500, 600}
            << QByteArray("gen-1vis1left120top480width1000height400font12");
        QTest::newRow("size of a box")
            << 1.0 << 0L << QByteArray("size") << QByteArray(BoxRecord) << QList<double>{10, 20}
            << QByteArray("gen7vis1left120top480width10height20");
        // 12.75 / 1.5 = 8.5 keeps its fraction.
        QTest::newRow("font size is not rounded")
            << 1.5 << 0L << QByteArray("font") << QByteArray(Label1Record) << QList<double>{12.75}
            << QByteArray("gen-1vis1left120top480width3000height375font8.5");
        // The X ends lose the offset and the Y ends do not: (300 - 100) / 2 = 100, (1100 - 100) /
        // 2 = 500, 50 / 2 = 25 and 60 / 2 = 30.
        QTest::newRow("line ends")
            << 2.0 << 100L << QByteArray("line") << QByteArray(LineRecord) << QList<double>{300, 1100, 50, 60}
            << QByteArray("gen-1vis1X1100X2500Y125Y230");
        // Each of the last four rows expects the record back unchanged: a keyword it lacks, no
        // record at all, a line setter on a box, and a scale of 0.
        QTest::newRow("missing keyword leaves the record")
            << 1.0 << 0L << QByteArray("font") << QByteArray(BoxRecord) << QList<double>{10}
            << QByteArray(BoxRecord);
        QTest::newRow("not a record")
            << 1.0 << 0L << QByteArray("left") << QByteArray("-1") << QList<double>{10} << QByteArray("-1");
        QTest::newRow("line setter on a box record")
            << 1.0 << 0L << QByteArray("line") << QByteArray(BoxRecord) << QList<double>{1, 2, 3, 4}
            << QByteArray(BoxRecord);
        QTest::newRow("no scale to divide by")
            << 0.0 << 0L << QByteArray("left") << QByteArray(Label1Record) << QList<double>{10}
            << QByteArray(Label1Record);
    }
    void setters() {
        QFETCH(double, scale);
        QFETCH(long, offset);
        QFETCH(QByteArray, setter);
        QFETCH(QByteArray, record);
        QFETCH(QList<double>, values);
        QFETCH(QByteArray, expected);
        LayoutScale = scale;
        LayoutOffsetX = offset;
        QByteArray got;
        // Dispatches on the row's setter name; got stays an empty array for a name that matches
        // none.
        if (setter == "left") got = SetTagLeft(record, values[0]);
        else if (setter == "top") got = SetTagTop(record, values[0]);
        else if (setter == "width") got = SetTagWidth(record, values[0]);
        else if (setter == "height") got = SetTagHeight(record, values[0]);
        else if (setter == "lefttop") got = SetTagLeftTop(record, values[0], values[1]);
        else if (setter == "size") got = SetTagSize(record, values[0], values[1]);
        else if (setter == "font") got = SetTagFontSize(record, values[0]);
        else if (setter == "line") got = SetTagLineEnds(record, values[0], values[1], values[2], values[3]);
        QCOMPARE(got, expected);
    }

    // What a setter writes at one scale is what a relayout at that scale
    // puts back, within the rounding of one twip.
    void setterRoundTrip_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<long>("offset");
        QTest::addColumn<double>("left");
        QTest::newRow("scale 1") << 1.0 << 0L << 4321.0;
        // These are the height-rule, width-rule and stepped factors from the scale tests, with
        // their offsets.
        QTest::newRow("wide window") << 1.092896174863388 << 1123L << 5000.0;
        QTest::newRow("small window") << 0.7556675062972292 << 0L << 1234.0;
        QTest::newRow("stepped") << 16.0 / 15.0 << 1280L << 7777.0;
    }
    void setterRoundTrip() {
        QFETCH(double, scale);
        QFETCH(long, offset);
        QFETCH(double, left);
        LayoutScale = scale;
        LayoutOffsetX = offset;
        // Writes left and a top of 999 through the setter, so r.left holds (left - offset) / scale
        // at full precision.
        const QByteArray rec = SetTagLeftTop(Label1Record, left, 999);
        const LayoutRecord r = ParseLayoutTag(rec);
        QVERIFY(r.valid);
        // Mapping the stored value back with offset + value x scale must give the argument again
        // to within 1e-6.
        QVERIFY(qAbs(offset + r.left * scale - left) < 1e-6);
        // Rounding the stored value to a whole twip moves it by at most half a twip, so after
        // scaling the error stays within one scale unit.
        QVERIFY(qAbs(offset + std::round(r.left) * scale - left) <= scale);
        QVERIFY(qAbs(r.top * scale - 999) < 1e-6);
    }

    void parse() {
        // The three sample records parse into their numeric fields; hasFont tells the text record
        // from the box.
        LayoutRecord r = ParseLayoutTag(Label1Record);
        QVERIFY(r.valid);
        QVERIFY(!r.isLine);
        QCOMPARE(r.ownTag, QByteArray("-1"));
        QCOMPARE(r.vis, QByteArray("1"));
        QCOMPARE(r.left, 120.0);
        QCOMPARE(r.top, 480.0);
        QCOMPARE(r.width, 3000.0);
        QCOMPARE(r.height, 375.0);
        QVERIFY(r.hasFont);
        QCOMPARE(r.font, 12.0);

        r = ParseLayoutTag(BoxRecord);
        QVERIFY(r.valid);
        QVERIFY(!r.hasFont);
        QCOMPARE(r.height, 375.0);

        r = ParseLayoutTag(LineRecord);
        QVERIFY(r.valid);
        QVERIFY(r.isLine);
        QCOMPARE(r.x1, 100.0);
        QCOMPARE(r.x2, 900.0);
        QCOMPARE(r.y1, 200.0);
        QCOMPARE(r.y2, 200.0);

        // Values read with a leading-number parse; non-numbers read 0.
        r = ParseLayoutTag("gen-1vis1left12.5xtopwidth-3height1e3font8.25");
        // Here 12.5x reads 12.5, the empty top reads 0, -3 keeps its sign and 1e3 reads 1000.
        QVERIFY(r.valid);
        QCOMPARE(r.left, 12.5);
        QCOMPARE(r.top, 0.0);
        QCOMPARE(r.width, -3.0);
        QCOMPARE(r.height, 1000.0);
        QCOMPARE(r.font, 8.25);

        // A Tag with no keywords, a box without height and a line without Y2 are all invalid
        // records.
        QVERIFY(!ParseLayoutTag("-1").valid);
        QVERIFY(!ParseLayoutTag("gen-1vis1left1top2width3").valid);
        QVERIFY(!ParseLayoutTag("gen-1vis1X11X22Y13").valid);
    }

    void leftAndTopRoundHalfToEven_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<long>("left");
        QTest::addColumn<long>("top");
        // 120.5 and 121.5 go to their even neighbours, 120 and 122.
        QTest::newRow("halves") << QByteArray("gen-1vis1left120.5top121.5width1height1") << 120L << 122L;
        // Beyond the half, the value goes to the nearer whole twip on either side of zero.
        QTest::newRow("over half") << QByteArray("gen-1vis1left120.6top-0.6width1height1") << 121L << -1L;
        // Values that are empty read as 0.
        QTest::newRow("empty values") << QByteArray("gen-1vis1lefttopwidth1height1") << 0L << 0L;
    }
    void leftAndTopRoundHalfToEven() {
        QFETCH(QByteArray, record);
        QFETCH(long, left);
        QFETCH(long, top);
        QCOMPARE(GetTagLeft(record), left);
        QCOMPARE(GetTagTop(record), top);
    }

    void visibilityFlag() {
        QVERIFY(IsTagVisible(QByteArray(Label1Record)));
        // SetTagVisible swaps only the digit after vis, so turning it back on restores the record
        // byte for byte.
        const QByteArray hidden = SetTagVisible(QByteArray(Label1Record), false);
        QCOMPARE(hidden, QByteArray("gen-1vis0left120top480width3000height375font12"));
        QVERIFY(!IsTagVisible(hidden));
        QCOMPARE(SetTagVisible(hidden, true), QByteArray(Label1Record));
        // Line records carry the flag too.
        QCOMPARE(SetTagVisible(QByteArray(LineRecord), false), QByteArray("gen-1vis0X1100X2900Y1200Y2200"));
        // A Tag that is not a record reads as hidden, and the setter leaves it unchanged.
        QVERIFY(!IsTagVisible(QByteArray("-1")));
        QCOMPARE(SetTagVisible(QByteArray("-1"), true), QByteArray("-1"));
    }
};
QL_REGISTER_TEST(LayoutTagTest)
#include "LayoutTagTest.moc"
