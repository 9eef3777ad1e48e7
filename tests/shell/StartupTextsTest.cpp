/*
 * Tests the two parsers that fill the global text and unit tables from CR LF separated data, each
 * reporting bad lines through a callback that takes an error number and a message. LoadUiTextTable
 * reads id and text lines into UiText. LoadUnitIndex reads a title line, a unit count and then
 * each unit's title, activity count and three lines per activity, with an optional information
 * line after them. The title line decides what happens: a demonstration title keeps one unit, a
 * set title expands to 36 generated units and may change EditionCode, and the loaded counts stay
 * bounded by the lines that are actually present.
 */
#include "common/TestRegistry.h"
#include "shell/ModuleState.h"
#include "shell/StartupTexts.h"
#include <QElapsedTimer>
#include <QTest>

namespace {
// UiText is cleared before each load so that text left by an earlier test cannot satisfy a check.
void clearTexts() { std::fill(UiText.begin(), UiText.end(), QByteArray()); }

// With activities 2 this gives the title, "1", "Title: essay 1", "2", and then a title, a
// description and a path for each activity, all ending in CR LF.
QByteArray demoIndex(const QByteArray& title, int activities, bool withInfo) {
    QByteArray s = title + "\r\n1\r\nTitle: essay 1\r\n" + QByteArray::number(activities) + "\r\n";
    for (int a = 1; a <= activities; ++a) {
        s += "Skill - Activity " + QByteArray::number(a) + "\r\n";
        s += "Does thing " + QByteArray::number(a) + ".\r\n";
        // The "kvfunittitleql1" part of each path is rewritten per unit by the loader, as the
        // expected paths in demonstrationIndex and fullDraftelSet show.
        s += (a % 2 ? "filesetc\\qldraftel\\_3x3_kvfunittitleql1._tx3"
                    : "filesetc\\qldraftel\\_tow_kvfunittitleql1_vocab._dl3") + QByteArray("\r\n");
    }
    if (withInfo) s += "An information line\r\n";
    return s;
}
}

class StartupTextsTest : public QObject {
    Q_OBJECT
private slots:
    void tableLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("text");
        // The stored text lies between the last two tabs, and "10006\tA\tB\t" gives "B"; blanks
        // inside the text are kept, while blanks in the id are dropped, so " 10 008" reads as
        // 10008.
        QTest::newRow("plain") << QByteArray("101\tCheck\t") << 101 << QByteArray("Check");
        QTest::newRow("leading blank kept") << QByteArray("10497\t : Front Page\t") << 10497 << QByteArray(" : Front Page");
        QTest::newRow("trailing blanks kept") << QByteArray("10341\t matching items \t") << 10341 << QByteArray(" matching items ");
        QTest::newRow("empty text stores nothing") << QByteArray("10005\t\t") << 10005 << QByteArray();
        QTest::newRow("split at last tab") << QByteArray("10006\tA\tB\t") << 10006 << QByteArray("B");
        QTest::newRow("no closing tab") << QByteArray("10007\tOpen") << 10007 << QByteArray("Open");
        QTest::newRow("blank in id ignored") << QByteArray(" 10 008\tX\t") << 10008 << QByteArray("X");
    }
    void tableLines() {
        QFETCH(QByteArray, line);
        QFETCH(int, id);
        QFETCH(QByteArray, text);
        clearTexts();
        int errors = 0;
        // CR LF is appended because table lines end with it.
        LoadUiTextTable(line + "\r\n", [&](int, const QByteArray&) { ++errors; });
        QCOMPARE(errors, 0);
        QCOMPARE(UiText[id], text);
    }
    void laterLineReplaces() {
        clearTexts();
        // Empty and blank-only lines are passed over, and a later line with the same id replaces
        // the earlier text.
        LoadUiTextTable("12954\tfirst\t\r\n\r\n   \r\n12954\tsecond\t\r\n", {});
        QCOMPARE(UiText[12954], QByteArray("second"));
    }
    void idOutOfRangeIsAnError() {
        clearTexts();
        QList<int> errors;
        // 21001 and -3 lie outside the ids the table takes, so each of them reports an error, and
        // the return value counts only the one line stored, 101.
        int stored = LoadUiTextTable("21001\tX\t\r\n-3\tY\t\r\n101\tOK\t\r\n", [&](int n, const QByteArray&) { errors << n; });
        QCOMPARE(errors.size(), 2);
        QCOMPARE(stored, 1);
        QCOMPARE(UiText[101], QByteArray("OK"));
    }
    void demonstrationIndex() {
        EditionCode = "vazovodid";
        int errors = 0;
        // A title containing "DEMO" keeps the single unit with all 36 activities and leaves
        // EditionCode unchanged, while UnitTitles[0] keeps the unit title exactly as the file
        // gives it.
        LoadUnitIndex(demoIndex("Draftel French DEMO", 36, true), [&](int, const QByteArray&) { ++errors; });
        QCOMPARE(errors, 0);
        QCOMPARE(UnitCount, 1);
        QCOMPARE(EditionCode, QByteArray("vazovodid"));
        QCOMPARE(UnitTitles[1], QByteArray("L'\xE9" "ducation: essay 1"));
        QCOMPARE(UnitActivityCounts[1], 36);
        QCOMPARE(UnitActivityPaths[1][1], QByteArray("filesetc\\qldraftel\\_3x3_ed_essay1._tx3"));
        QCOMPARE(UnitActivityPaths[1][2], QByteArray("filesetc\\qldraftel\\_tow_ed_essay1_vocab._dl3"));
        QCOMPARE(UnitExtraLines[1], QByteArray("An information line"));
        QCOMPARE(UnitTitles[0], QByteArray("Title: essay 1")); // the template
    }
    void fullDraftelSet() {
        EditionCode = "vazovodid";
        // Given a set title, four activities become 36 units of four activities each, and the
        // edition becomes qldraftel; the titles run three essays per topic, so unit 5 is the
        // second essay of the second topic and unit 6 its third.
        LoadUnitIndex(demoIndex("Draftel French essays", 4, true), {});
        QCOMPARE(UnitCount, 36);
        QCOMPARE(EditionCode, QByteArray("qldraftel"));
        QCOMPARE(UnitTitles[1], QByteArray("Les vacances, les voyages, le tourisme: essay 1"));
        QCOMPARE(UnitTitles[2], QByteArray("Les vacances, les voyages, le tourisme: essay 2"));
        QCOMPARE(UnitTitles[5], QByteArray("Les jeunes, la jeunesse: essay 2"));
        QCOMPARE(UnitActivityPaths[5][1], QByteArray("filesetc\\qldraftel\\_3x3_jeunes_essay2._tx3"));
        QCOMPARE(UnitActivityPaths[6][2], QByteArray("filesetc\\qldraftel\\_tow_jeunes_essay3_vocab._dl3"));
        QCOMPARE(UnitTitles[36], QByteArray("La publicit\xE9: essay 3"));
        QCOMPARE(UnitActivityCounts[36], 4);
        QCOMPARE(UnitActivityDescriptions[20][3], QByteArray("Does thing 3."));
    }
    void markersAreCaseSensitive_data() {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<int>("units");
        QTest::addColumn<QByteArray>("edition");
        // "demo" in lower case is not the demonstration marker, so the full set of 36 units is
        // loaded; a title with "set" sets lexhaus, and a plain title leaves the edition as it is.
        QTest::newRow("lower-case demo is no demonstration") << QByteArray("Draftel demo") << 36 << QByteArray("qldraftel");
        QTest::newRow("practorium demo keeps edition") << QByteArray("Practorium DEMO") << 1 << QByteArray("vazovodid");
        QTest::newRow("practorium sets lexhaus") << QByteArray("Practorium set") << 1 << QByteArray("lexhaus");
        QTest::newRow("plain index") << QByteArray("My units") << 1 << QByteArray("vazovodid");
    }
    void markersAreCaseSensitive() {
        QFETCH(QByteArray, title);
        QFETCH(int, units);
        QFETCH(QByteArray, edition);
        EditionCode = "vazovodid";
        LoadUnitIndex(demoIndex(title, 2, true), {});
        QCOMPARE(UnitCount, units);
        QCOMPARE(EditionCode, edition);
    }
    void missingInformationLineAtTheEnd() {
        int errors = 0;
        // If the index ends without an information line, that is not an error: the extra line
        // stays empty and the activities still load.
        LoadUnitIndex(demoIndex("Units", 2, false), [&](int, const QByteArray&) { ++errors; });
        QCOMPARE(errors, 0);
        QCOMPARE(UnitExtraLines[1], QByteArray());
        QCOMPARE(UnitActivityTitles[1][2], QByteArray("Skill - Activity 2"));
    }
    void truncatedIndexReportsErrors() {
        int errors = 0;
        QByteArray data = demoIndex("Units", 3, false);
        // The cut falls at the third activity's title, so its title, description and path are
        // missing, and each one reports error 62.
        data.truncate(data.lastIndexOf("Skill"));
        LoadUnitIndex(data, [&](int n, const QByteArray&) { QCOMPARE(n, 62); ++errors; });
        QCOMPARE(errors, 3); // title, description and path of the third activity
        QCOMPARE(UnitActivityTitles[1][2], QByteArray("Skill - Activity 2"));
        QCOMPARE(UnitActivityTitles[1][3], QByteArray());
    }
    // Counts far beyond what the index holds end with the lines, quickly
    // and with arrays the size of the data.
    void hugeCountsEndWithTheLines_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("units");
        // A claimed count far beyond the data is not honoured: reading stops where the lines end,
        // and here UnitCount ends at 2 although only one unit title is present; "1e300" is taken
        // as a count too.
        QTest::newRow("unit count 2 billion") << QByteArray("Units\r\n2000000000\r\nOne\r\n0\r\n") << 2;
        QTest::newRow("unit count 1e300") << QByteArray("Units\r\n1e300\r\nOne\r\n0\r\n") << 2;
        QTest::newRow("demonstration set, unit count 2 billion")
            << QByteArray("Draftel French DEMO\r\n2000000000\r\nOne\r\n0\r\n") << 2;
        QTest::newRow("activity count 2 billion") << QByteArray("Units\r\n1\r\nOne\r\n2000000000\r\nt\r\nd\r\np\r\n") << 1;
        // A negative unit count loads no units at all.
        QTest::newRow("negative counts") << QByteArray("Units\r\n-5\r\n") << 0;
    }
    void hugeCountsEndWithTheLines() {
        QFETCH(QByteArray, data);
        QFETCH(int, units);
        int errors = 0;
        QElapsedTimer clock;
        clock.start();
        LoadUnitIndex(data, [&](int, const QByteArray&) { ++errors; });
        // The one-second limit fails if the loader loops or allocates by the claimed count rather
        // than by the lines it has.
        QVERIFY2(clock.elapsed() < 1000, QByteArray::number(clock.elapsed()));
        QCOMPARE(UnitCount, units);
        // The title array holds the units plus slot 0, the template.
        QCOMPARE(int(UnitTitles.size()), units + 1);
        QVERIFY(errors < 200);
        if (units > 0) QCOMPARE(UnitTitles[1], QByteArray("One"));
    }
};
QL_REGISTER_TEST(StartupTextsTest)
#include "StartupTextsTest.moc"
