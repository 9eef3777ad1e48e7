/*
 * Tests basic's number and text helpers. Rounding and saturating conversions of doubles to
 * integers, Val parsing of leading numbers, 1-based substring, search and trim helpers, case
 * mapping and Unicode conversion under code pages 0 and 238, and repeatability of the seeded
 * random source. Each `_data` function fills rows that the test of the same name fetches by
 * column, and QL_REGISTER_TEST adds the class to the run.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include <QTest>
#include <limits>

using namespace basic;

class BasicTest : public QObject {
    Q_OBJECT
private slots:
    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<long long>("clng");
        QTest::addColumn<long long>("intv");
        // CLng rounds halves to even, so 11.5 gives 12, 10.5 gives 10 and -2.5 gives -2. Int
        // floors, so -2.5 gives -3 and -0.2 gives -1.
        QTest::newRow("half up to even") << 11.5 << 12LL << 11LL;
        QTest::newRow("half down to even") << 10.5 << 10LL << 10LL;
        QTest::newRow("negative half") << -2.5 << -2LL << -3LL;
        QTest::newRow("plain") << 1123.37 << 1123LL << 1123LL;
        QTest::newRow("negative floor") << -0.2 << 0LL << -1LL;
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(long long, clng);
        QFETCH(long long, intv);
        QCOMPARE(CLng(value), clng);
        QCOMPARE(Int(value), intv);
    }
    // Values past the integer range saturate instead of wrapping to the
    // opposite end (a huge twip count must not turn negative).
    void roundingSaturates_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<long long>("whole");
        QTest::addColumn<int>("cint");
        constexpr long long top = std::numeric_limits<long long>::max();
        constexpr long long bottom = std::numeric_limits<long long>::min();
        constexpr int itop = std::numeric_limits<int>::max();
        constexpr int ibottom = std::numeric_limits<int>::min();
        QTest::newRow("huge") << 1e300 << top << itop;
        QTest::newRow("huge negative") << -1e300 << bottom << ibottom;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << top << itop;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << bottom << ibottom;
        // 2^63 is one past the largest long long, so it saturates to the top. -2^63 is
        // representable exactly and so maps to the bottom.
        QTest::newRow("2^63 exactly") << 9223372036854775808.0 << top << itop;
        QTest::newRow("-2^63 exactly fits") << -9223372036854775808.0 << bottom << ibottom;
        // NaN converts to zero in every one of the four conversions.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0LL << 0;
        // 3e9 fits a long long but not an int, so only CInt saturates here.
        QTest::newRow("just past int") << 3e9 << 3000000000LL << itop;
        QTest::newRow("just below int") << -3e9 << -3000000000LL << ibottom;
    }
    void roundingSaturates() {
        QFETCH(double, value);
        QFETCH(long long, whole);
        QFETCH(int, cint);
        QCOMPARE(CLng(value), whole);
        // One expected value serves CLng, Int and Fix because every row is either integral or
        // saturating, where rounding direction makes no difference.
        QCOMPARE(Int(value), whole);
        QCOMPARE(Fix(value), whole);
        QCOMPARE(CInt(value), cint);
    }
    void val_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        // Val takes the leading number and stops at the first character that cannot continue it.
        // Blanks are skipped even between digits ("1 2" gives 12), and an "e" with no digits after
        // it is dropped.
        QTest::newRow("number then text") << QByteArray("120top480") << 120.0;
        QTest::newRow("decimal") << QByteArray("9.75width") << 9.75;
        QTest::newRow("leading blanks") << QByteArray("  36 units") << 36.0;
        QTest::newRow("blank inside") << QByteArray("1 2") << 12.0;
        QTest::newRow("empty") << QByteArray("") << 0.0;
        QTest::newRow("not a number") << QByteArray("abc") << 0.0;
        QTest::newRow("negative") << QByteArray("-1vis") << -1.0;
        QTest::newRow("exponent needs digits") << QByteArray("3e") << 3.0;
        QTest::newRow("whole number") << QByteArray("1234") << 1234.0;
        QTest::newRow("signed whole number") << QByteArray("+15") << 15.0;
        QTest::newRow("negative whole number") << QByteArray("-8715") << -8715.0;
        QTest::newRow("whole number, blank after") << QByteArray("36 ") << 36.0;
        QTest::newRow("15 digits") << QByteArray("123456789012345") << 123456789012345.0;
        QTest::newRow("17 digits") << QByteArray("12345678901234567") << 12345678901234567.0;
        QTest::newRow("sign alone") << QByteArray("-") << 0.0;
        QTest::newRow("hex") << QByteArray("&H1F") << 31.0;
        // The expected value is that of fifteen F digits, not the twenty-four given, so the row
        // checks both that the result stays finite and how many digits count.
        QTest::newRow("long hex stays finite") << QByteArray("&HFFFFFFFFFFFFFFFFFFFFFFFF") << double(0xFFFFFFFFFFFFFFULL * 16 + 15);
    }
    void val() {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        QCOMPARE(Val(text), value);
    }
    void strings() {
        // Positions are 1-based, so Mid from 4 of "gen-1vis1" yields "-1". A start past the end
        // yields an empty array. InStr gives 0 for no match and the start itself for an empty
        // needle.
        QCOMPARE(Mid("gen-1vis1", 4, 2), QByteArray("-1"));
        QCOMPARE(Mid("abc", 5), QByteArray());
        QCOMPARE(InStr("gen-1vis1", "vis"), 6LL);
        QCOMPARE(InStr(7, "abcabc", "a"), 0LL);
        QCOMPARE(InStr(3, "abc", ""), 3LL);
        QCOMPARE(InStrRev("a\\b\\c", "\\"), 4LL);
        QCOMPARE(Trim("  a b  "), QByteArray("a b"));
        // Trim strips only blanks, so the leading tab survives.
        QCOMPARE(Trim("\ta "), QByteArray("\ta"));
        QCOMPARE(NumText(1234.5678), QByteArray("1234.5678"));
        QCOMPARE(NumText(120), QByteArray("120"));
    }
    void caseOfCodePages() {
        // 0xC9 is É in 1252; 0xA5 is Ą in 1250
        QCOMPARE(LCase("\xC9T\xC9", 0), QByteArray("\xE9t\xE9"));
        QCOMPARE(LCase("\xA5", 238), QByteArray("\xB9"));
        QCOMPARE(UCase("\xB3", 238), QByteArray("\xA3")); // ł -> Ł
    }
    void codePages() {
        QCOMPARE(codepage::toUnicode("\x80", 0), QString(QChar(0x20AC)));
        QCOMPARE(codepage::toUnicode("\xA3", 238), QString(QChar(0x0141)));
        QCOMPARE(codepage::toUnicode("\xA3", 0), QString(QChar(0x00A3)));
        // Bytes 1 to 255 must survive a round trip through Unicode and back in both code pages;
        // byte 0 is left out of the set.
        const QByteArray all = [] { QByteArray b; for (int i = 1; i < 256; ++i) b.append(char(i)); return b; }();
        QCOMPARE(codepage::fromUnicode(codepage::toUnicode(all, 0), 0), all);
        QCOMPARE(codepage::fromUnicode(codepage::toUnicode(all, 238), 238), all);
        // A character with no byte in the code page comes back as "?".
        QCOMPARE(codepage::fromUnicode(QString(QChar(0x4E2D)), 0), QByteArray("?"));
    }
    void randomIsRepeatable() {
        // Reseeding with the same value must replay the same 20 draws. Every below(16) draw must
        // lie in [0, 16) and every Rnd value in [0, 1).
        Random::seed(42);
        QList<int> a; for (int i = 0; i < 20; ++i) a << Random::below(16);
        Random::seed(42);
        QList<int> b; for (int i = 0; i < 20; ++i) b << Random::below(16);
        QCOMPARE(a, b);
        for (int v : a) QVERIFY(v >= 0 && v < 16);
        for (int i = 0; i < 1000; ++i) { double r = Rnd(); QVERIFY(r >= 0.0 && r < 1.0); }
    }
};
QL_REGISTER_TEST(BasicTest)
#include "BasicTest.moc"
