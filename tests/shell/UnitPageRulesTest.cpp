/*
 * Runs data-driven Qt tests against the pure rules in unitpage. These rules cover: the kind of a
 * unit file taken from its extension, and the name text for that kind; themes picked from words in
 * a set title; descriptions completed with the kind's name; activity numbers and program titles;
 * unit paths rewritten into a program folder; fallback folders cut out of paths; and row
 * arithmetic and layout. Each `_data` slot fills a table whose columns the matching slot reads
 * back with QFETCH, one run per row. No slot shares state with another.
 */
#include "common/TestRegistry.h"
#include "shell/UnitPageRules.h"
#include <QTest>

using namespace unitpage;

class UnitPageRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The name texts do not follow kind order: kinds 1 to 4 give -100 to -97, but kind 5 gives -93
    // and kind 6 gives -95. So no single offset from the kind yields them.
    void kinds_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nameText");
        // Only the extension decides the kind: the backslash folder part before it changes
        // nothing.
        QTest::newRow("text") << QByteArray("filesetc\\a\\x.qdl3") << 1 << -100;
        QTest::newRow("picture") << QByteArray("x.qdp3") << 2 << -99;
        QTest::newRow("sound") << QByteArray("x.qds3") << 3 << -98;
        QTest::newRow("pic-sound") << QByteArray("x.qss3") << 4 << -97;
        QTest::newRow("grid") << QByteArray("x.qgr3") << 5 << -93;
        QTest::newRow("mix-gap") << QByteArray("x.qtx3") << 6 << -95;
        QTest::newRow("dialogue") << QByteArray("x.qdd3") << 7 << -96;
        QTest::newRow("multi-choice") << QByteArray("x.qdm3") << 8 << -94;
        // A direct-launch name, with its `_gap_` code and `._tx3` extension, is no kind at all (0)
        // here. Kind 0 maps to name text 0. The code is split off only by RewriteUnitPath.
        QTest::newRow("direct launch") << QByteArray("filesetc\\a\\_gap_x._tx3") << 0 << 0;
        // Extensions are matched case-sensitively: `.QDL3` is not `.qdl3`.
        QTest::newRow("case matters") << QByteArray("x.QDL3") << 0 << 0;
    }
    // The kind found from the path is passed on to KindNameText, so a row checks both mappings in
    // turn.
    void kinds() {
        QFETCH(QByteArray, path);
        QFETCH(int, kind);
        QFETCH(int, nameText);
        QCOMPARE(KindOfUnitPath(path), kind);
        QCOMPARE(KindNameText(kind), nameText);
    }

    // A title that matches no theme word gets the default theme: round badges and a grey selected
    // frame.
    void themes() {
        const Theme plain = ThemeForTitle("Some units");
        QCOMPARE(plain.base[1], QColor(222, 106, 1));
        QCOMPARE(plain.hover[7], QColor(100, 107, 200));
        // The kind-0 result differs from every indexed entry tested here. Callers must therefore
        // go through BaseColour and HoverColour rather than index `base` and `hover` themselves.
        QCOMPARE(BaseColour(plain, 0), QColor(98, 133, 24));   // unknown kind: kind 8's pair
        QCOMPARE(HoverColour(plain, 0), QColor(128, 175, 29));
        QVERIFY(!plain.squareBadges);
        QCOMPARE(plain.selectedFrame, QColor(128, 128, 128));

        // A title with `V*` switches to square badges and gets its own frame and title border
        // colours.
        const Theme v = ThemeForTitle("V* French");
        QCOMPARE(v.base[3], QColor(251, 126, 41));
        QCOMPARE(v.titleBorder, QColor(253, 215, 192));
        QCOMPARE(v.selectedFrame, QColor(255, 198, 162));
        QVERIFY(v.squareBadges);

        // The later theme overrides the earlier one.
        const Theme both = ThemeForTitle("V* Tarvelo!");
        // Both theme words are present; `base[3]` and `selectedFrame` take the second theme's
        // values, not the `V*` ones checked above.
        QCOMPARE(both.base[3], QColor(242, 55, 55));
        QCOMPARE(both.selectedFrame, QColor(224, 224, 224));
        // A title with neither `V*` nor `Tarvelo` still gets this title fill, so more than one
        // title word selects it.
        QCOMPARE(ThemeForTitle("Zireriz").titleFill, QColor(242, 55, 55));
    }

    // The description becomes the name, then " - ", then the description. An empty one becomes the
    // name alone, and one that already starts with the name is left as it is.
    void descriptions_data() {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("empty") << QByteArray() << QByteArray("Multi-Choice");
        QTest::newRow("plain") << QByteArray("Quiz") << QByteArray("Multi-Choice - Quiz");
        QTest::newRow("already completed") << QByteArray("Multi-Choice - Quiz") << QByteArray("Multi-Choice - Quiz");
        // The test is a plain prefix: "Multi-Choice test" stays, though no " - " follows the name.
        QTest::newRow("begins with the name") << QByteArray("Multi-Choice test") << QByteArray("Multi-Choice test");
    }
    void descriptions() {
        QFETCH(QByteArray, description);
        QFETCH(QByteArray, shown);
        const QByteArray once = CompleteDescription(description, "Multi-Choice");
        QCOMPARE(once, shown);
        // Feeding the result back must change nothing. Otherwise reloading a unit would stack the
        // name again.
        QCOMPARE(CompleteDescription(once, "Multi-Choice"), shown);   // a second load adds nothing
    }

    // A set with one unit shows just the activity; more units show "unit.activity". With 36 units
    // and the title "Draftel", unit u becomes "g.p.activity", where g = (u-1)/3+1 and p =
    // (u-1)%3+1. For example, unit 4 gives 2.1 and unit 36 gives 12.3.
    void displayNumbers_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("unitCount");
        QTest::addColumn<QByteArray>("setTitle");
        QTest::addColumn<QByteArray>("number");
        QTest::newRow("one unit") << 1 << 3 << 1 << QByteArray("Draftel DEMO") << QByteArray("3");
        QTest::newRow("several units") << 4 << 7 << 9 << QByteArray("French") << QByteArray("4.7");
        QTest::newRow("essay unit 1") << 1 << 5 << 36 << QByteArray("Draftel") << QByteArray("1.1.5");
        QTest::newRow("essay unit 3") << 3 << 5 << 36 << QByteArray("Draftel") << QByteArray("1.3.5");
        QTest::newRow("essay unit 4") << 4 << 5 << 36 << QByteArray("Draftel") << QByteArray("2.1.5");
        QTest::newRow("essay unit 5") << 5 << 2 << 36 << QByteArray("Draftel") << QByteArray("2.2.2");
        QTest::newRow("essay unit 36") << 36 << 12 << 36 << QByteArray("Draftel") << QByteArray("12.3.12");
        // The lower-case title falls back to plain "unit.activity", so the title check is
        // case-sensitive.
        QTest::newRow("marker case") << 5 << 2 << 36 << QByteArray("draftel") << QByteArray("5.2");
    }
    void displayNumbers() {
        QFETCH(int, unit);
        QFETCH(int, activity);
        QFETCH(int, unitCount);
        QFETCH(QByteArray, setTitle);
        QFETCH(QByteArray, number);
        QCOMPARE(UnitActivityNumber(unit, activity, unitCount, setTitle), number);
    }
    void displayName() {
        // The number goes in parentheses before the unchanged name.
        QCOMPARE(UnitDisplayName("3", "Vocab game - Voda!"), QByteArray("(3) Vocab game - Voda!"));
    }

    void titles() {
        // With one unit the unit number is left out. With several, " - Unit n - " is inserted,
        // except in a `V*` set, which leaves it out as well.
        QCOMPARE(UnitProgramTitle(1, "Set", 1, "Essay"), QByteArray("Set - Essay"));
        QCOMPARE(UnitProgramTitle(4, "Set", 2, "Two"), QByteArray("Set - Unit 2 - Two"));
        QCOMPARE(UnitProgramTitle(4, "V* Set", 2, "Two"), QByteArray("V* Set - Two"));
        QCOMPARE(UnitSetCaption("Set"), QByteArray("Set + Quillomat"));
        // A title starting "Practorium" gets " - " and more, instead of " + Quillomat".
        QVERIFY(UnitSetCaption("Practorium Set").startsWith("Practorium Set - "));
    }

    // The program folder and the unit path are joined with a backslash. A file name that starts
    // with a five-character code (`_mat_`) loses it into `directCode`, and its `._` extension
    // becomes `.q`. For example, `_mat_lesson._dl3` gives `lesson.qdl3`.
    void rewrite_data() {
        QTest::addColumn<QByteArray>("unitPath");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("essay direct launch")
            << QByteArray("filesetc\\qldraftel\\_gap_ed_essay1._tx3")
            << QByteArray("/opt/ql\\filesetc\\qldraftel\\ed_essay1.qtx3") << QByteArray("_gap_");
        QTest::newRow("vocabulary direct launch")
            << QByteArray("filesetc\\set\\_mat_lesson._dl3")
            << QByteArray("/opt/ql\\filesetc\\set\\lesson.qdl3") << QByteArray("_mat_");
        QTest::newRow("front page file")
            << QByteArray("filesetc\\qldraftel\\ed_essay1.qtx3")
            << QByteArray("/opt/ql\\filesetc\\qldraftel\\ed_essay1.qtx3") << QByteArray();
        QTest::newRow("no folder") << QByteArray("_tow_x._dl3") << QByteArray("/opt/ql\\x.qdl3")
                                   << QByteArray("_tow_");
    }
    void rewrite() {
        QFETCH(QByteArray, unitPath);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, code);
        // The joined path keeps its backslashes, so every row also checks that NativeUnitPath
        // turns them all into something else.
        const UnitFileTarget t = RewriteUnitPath("/opt/ql", unitPath);
        QCOMPARE(t.path, path);
        QCOMPARE(t.directCode, code);
        QVERIFY(!NativeUnitPath(t.path).contains('\\'));
    }
    void rewriteKeepsProgramFolder() {
        // The program folder holds `._` too. It must stay as it is, so only the file name is
        // rewritten.
        const UnitFileTarget t = RewriteUnitPath("/opt/my._ql", "filesetc\\a.qdl3");
        QCOMPARE(t.path, QByteArray("/opt/my._ql\\filesetc\\a.qdl3"));
        QCOMPARE(t.directCode, QByteArray());
    }

    // Which folders are cut depends on words in the title. A title with no rule, like "French",
    // leaves the path whole.
    void fallback_data() {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("tarvelo")
            << QByteArray("Tarvelo! Spanish") << QByteArray("/p\\filesetc\\MarMar\\22Meses\\x.qdl3")
            << QByteArray("/p\\x.qdl3");
        QTest::newRow("no condition")
            << QByteArray("French") << QByteArray("/p\\filesetc\\MarMar\\22Meses\\x.qdl3")
            << QByteArray("/p\\filesetc\\MarMar\\22Meses\\x.qdl3");
        QTest::newRow("vacances")
            << QByteArray("Vacances, voyages, tourisme") << QByteArray("/p\\filesetc\\KVF\\voyages\\vtt5_essays\\e.qtx3")
            << QByteArray("/p\\e.qtx3");
        QTest::newRow("V*") << QByteArray("V* set") << QByteArray("/p\\filesetc\\kvfsepfiletest\\e.qtx3")
                            << QByteArray("/p\\e.qtx3");
        // The same folder pair appears twice; both must go, so the cut repeats rather than
        // stopping at the first match.
        QTest::newRow("every occurrence")
            << QByteArray("Orvel Danvers") << QByteArray("/p\\filesetc\\ODSp1\\unit1\\filesetc\\ODSp1\\unit1\\a.qdl3")
            << QByteArray("/p\\a.qdl3");
    }
    void fallback() {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, result);
        QCOMPARE(RemoveFallbackFolders(path, title), result);
    }

    // These pairs pin the row arithmetic. With 12 activities, rows 0 and 2 give activities 6 and
    // 8, and with 7 activities row 6 gives 7.
    void rows() {
        QCOMPARE(UnitPageRowActivity(12, 0), 6);
        QCOMPARE(UnitPageRowActivity(12, 2), 8);
        QCOMPARE(UnitPageRowActivity(7, 6), 7);
        QCOMPARE(IndexRowUnit(6, 0), 2);
        QCOMPARE(IndexRowUnit(5, 4), 5);
    }

    // A zero-based position p gives (p/3+1).(p%3+1), the same three-per-group numbering as the
    // essay set. For example, position 35 gives 12.3.
    void essayRowNumbers_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("number");
        QTest::newRow("0") << 0 << QByteArray("1.1");
        QTest::newRow("2") << 2 << QByteArray("1.3");
        QTest::newRow("3") << 3 << QByteArray("2.1");
        QTest::newRow("35") << 35 << QByteArray("12.3");
    }
    void essayRowNumbers() {
        QFETCH(int, position);
        QFETCH(QByteArray, number);
        QCOMPARE(EssayRowNumber(position), number);
    }

    // With three rows, row 1 starts 1405 below 1440 and is 1285 high. Its key sits 180 below the
    // row top, and its font grows by 6. A lone row is 4095 high and grows by 12.
    void indexRows() {
        const IndexRowBox three = IndexRowLayout(3, 1);
        QCOMPARE(three.top, 1440 + 1405);
        QCOMPARE(three.height, 1285);
        QCOMPARE(three.fontGrowth, 6);
        QCOMPARE(three.keyTop, three.top + 180);
        QCOMPARE(IndexRowLayout(1, 0).fontGrowth, 12);
        QCOMPARE(IndexRowLayout(1, 0).height, 4095);
    }
};
// Registers the class with the test runner. The `.moc` include is needed because the Q_OBJECT
// class is declared in this `.cpp`.
QL_REGISTER_TEST(UnitPageRulesTest)
#include "UnitPageRulesTest.moc"
