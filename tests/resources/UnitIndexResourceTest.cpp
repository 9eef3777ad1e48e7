/*
 * Checks the built-in unit-index resource after it is split into CRLF-separated lines. The layout
 * is a title line, a header that gives one unit and 36 activities, three lines for each activity
 * (title, one-sentence description, file path), and a closing information line. initTestCase fills
 * the shared line list once, and every other slot reads from it, so a failed split leaves the
 * later slots checking an empty list.
 */
#include "common/TestRegistry.h"
#include "TextTableReading.h"

#include <QTest>

using namespace tabletest;

// The built-in unit index: a Draftel demonstration of one essay unit with
// 36 activities, read line by line as the start-up reads it.
class UnitIndexResourceTest : public QObject {
    Q_OBJECT
    QList<QByteArray> lines;

    // Reads the digits at the start of the trimmed line, so " 36 activities" gives 36. A line with
    // no leading digit gives 0, because toInt of an empty array fails and returns 0.
    static int leadingNumber(const QByteArray& line) {
        const QByteArray t = line.trimmed();
        qsizetype n = 0;
        while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
        return t.left(n).toInt();
    }

private slots:
    void initTestCase() {
        // splitCrLfLines reports failure by returning false; on success the lines stay in the
        // member for every later slot.
        QVERIFY(splitCrLfLines(resourceBytes(texttables::UnitIndexResource), lines));
    }

    void header() {
        // At least four lines must exist before the fixed indexes 0 to 3 are read.
        QVERIFY(lines.size() >= 4);
        const QByteArray title = lines[0];
        QVERIFY(title.contains("Draftel"));
        QVERIFY(title.contains("DEMO"));  // case counts: a demonstration
        QCOMPARE(leadingNumber(lines[1]), 1);
        QCOMPARE(lines[2], QByteArray("Title: essay 1"));
        // The fourth line carries the activity count that activitiesInOrder relies on for its 36
        // blocks of three lines.
        QCOMPARE(leadingNumber(lines[3]), 36);
    }

    void activitiesInOrder() {
        struct Expected { const char* code; bool vocab; };
        // Holds one entry for each coded activity file, in index order; vocab picks the
        // "_vocab._dl3" suffix instead of "._tx3". Codes recur (_tow_, _tet_, _sna_) with
        // different suffixes, so an entry is identified by its position, not its code.
        static const Expected order[] = {
            {"_3x3_", false}, {"_nl2_", false}, {"_spa_", false}, {"_tof_", true}, {"_tow_", true},
            {"_jmp_", true}, {"_in3_", false}, {"_poo_", true}, {"_tow_", false}, {"_foo_", true},
            {"_mat_", true}, {"_3ir_", true}, {"_gap_", false}, {"_clo_", true}, {"_inv_", true},
            {"_4x4_", false}, {"_pl1_", true}, {"_pl2_", true}, {"_lgp_", false}, {"_5x5_", false},
            {"_tet_", true}, {"_sna_", true}, {"_mz2_", true}, {"_fin_", false}, {"_typ_", true},
            {"_nwd_", false}, {"_wgu_", false}, {"_pgp_", false}, {"_clf_", false}, {"_tet_", false},
            {"_sna_", false}, {"_wgp_", false}, {"_fla_", true}, {"_tra_", true},
        };
        const QByteArray folder = "filesetc\\qldraftel\\";
        QList<QByteArray> paths;
        for (const Expected& e : order)
            paths.append(folder + e.code + (e.vocab ? "kvfunittitleql1_vocab._dl3" : "kvfunittitleql1._tx3"));
        // The last two activities are whole-unit files with no code prefix; they bring the 34
        // coded entries up to 36.
        paths.append(folder + "kvfunittitleql1.qtx3");
        paths.append(folder + "kvfunittitleql1_vocab.qdl3");
        QCOMPARE(paths.size(), 36);
        // The count is 4 header lines, 36 blocks of 3 and one trailing information line: 4 + 108 +
        // 1 = 113.
        QCOMPARE(lines.size(), 4 + 36 * 3 + 1);
        for (int a = 0; a < 36; ++a) {
            const QByteArray title = lines[4 + a * 3];
            const QByteArray description = lines[5 + a * 3];
            const QByteArray path = lines[6 + a * 3];
            QCOMPARE(path, paths[a]);
            const qsizetype dash = title.indexOf(" - ");
            // The " - " separator needs text on both sides. dash > 0 rules out an empty skill, and
            // dash + 3 < size rules out an empty activity name.
            QVERIFY2(dash > 0 && dash + 3 < title.size(), title.constData());  // skill - activity name
            // A description is a single sentence: it ends in a full stop, and no ". " appears
            // before that final stop.
            QVERIFY2(description.endsWith('.') && !description.chopped(1).contains(". "), description.constData());
        }
    }

    void informationLineEndsTheUnit() {
        QVERIFY(!lines.isEmpty());
        // The last line must hold something other than blanks.
        QVERIFY(!lines.last().trimmed().isEmpty());
    }

    void onlyWesternCharacters() {
        for (const QByteArray& line : lines)
            for (char c : line) {
                const unsigned char b = static_cast<unsigned char>(c);
                // Every byte is printable: nothing below 0x20 and no 0x7F.
                QVERIFY(b >= 0x20 && b != 0x7F);
                const char16_t u = codepage::toUnicodeChar(b, codepage::CharsetWestern);
                // No byte may map to the C1 control range U+0080 to U+009F through the Western
                // code page.
                QVERIFY(!(u >= 0x80 && u <= 0x9F));
            }
    }
};

QL_REGISTER_TEST(UnitIndexResourceTest)
#include "UnitIndexResourceTest.moc"
