/*
 * Tests the 1 in 3 worksheet helpers: cutting a 1-based word list into parts, counting distinct
 * parts, and building three-choice rows from them. Widths come from character counts so each limit
 * can be traced by hand. The choice test draws from a fixed-seed generator, so every round repeats
 * the same way.
 */
#include "common/TestRegistry.h"
#include "worksheets/MagOneInThreeSheet.h"
#include <QTest>
#include <random>

namespace {

double oneInThreeTestWidth(const QByteArray& t) { return 10.0 * t.size(); }

std::vector<QByteArray> oneInThreeWords(int n) {
    // Element 0 stays empty: words are indexed from 1, as the cut and the check at the end of the
    // search test both read them.
    std::vector<QByteArray> v(1);
    static const char* const pool[] = {"a", "tree", "stood", "near", "river", "in", "autumn", "light", "quietly"};
    // The appended index makes every word distinct; e.g. i = 4 gives (28 + 1) % 9 = 2, so
    // "stood4".
    for (int i = 0; i < n; ++i) v.push_back(QByteArray(pool[(i * 7 + i / 3) % 9]) + QByteArray::number(i));
    return v;
}

} // namespace

class MagOneInThreeSheetTest : public QObject {
    Q_OBJECT
private slots:
    // Every text of 10 to 60 words ends the search; a complete cut holds 10 to 16 parts.
    void searchEndsForEveryLength() {
        for (int n = 10; n <= 60; ++n) {
            const auto words = oneInThreeWords(n);
            const auto cut = magsheets::CutOneInThree(words, n, 1.0, 10000, [](double size) {
                // Each size gives its own measure, 0.8 times the size per character.
                return magsheets::Width([size](const QByteArray& t) { return size * 0.8 * t.size(); });
            });
            QVERIFY2(cut.parts.size() <= 50, qPrintable(QString::number(n)));
            if (cut.complete) QVERIFY2(cut.parts.size() >= 10 && cut.parts.size() <= 16, qPrintable(QString::number(n)));
            QByteArray joined = cut.parts.join("");
            if (cut.complete) {
                QByteArray expect;
                // A complete cut, joined, must equal every word in order with one leading blank,
                // so no word is lost or moved.
                for (int w = 1; w <= n; ++w) expect += " " + words[size_t(w)];
                QCOMPARE(joined, expect);
            }
        }
    }

    void partsBeginWithABlankAndAWideWordStandsAlone() {
        const std::vector<QByteArray> words = {"", "ab", "cd", "abcdefghijkl", "ef"};
        // At 10 per character " ab cd" (60) stays under 70, and the 12-letter word, over the
        // limit, still takes a part of its own.
        QCOMPARE(magsheets::CutOneInThreeParts(words, 4, 70, oneInThreeTestWidth),
                 (QList<QByteArray>{" ab cd", " abcdefghijkl", " ef"}));
    }

    void distinctParts() {
        QCOMPARE(magsheets::DistinctOneInThreeParts({" a", " b", " a", " b"}), 2);
        QCOMPARE(magsheets::DistinctOneInThreeParts({" a", " b", " c", " a"}), 3);
    }

    // The right part stands in its row; the two others differ from it and each other.
    void alternativesDiffer() {
        const QList<QByteArray> parts = {" a", " b", " a", " c", " b", " d", " a", " c", " e", " b"};
        std::mt19937 gen(7);
        for (int round = 0; round < 20; ++round) {
            const auto rows = magsheets::OneInThreeChoices(
                parts, [&gen](int n) { return static_cast<int>(gen() % unsigned(n)); });
            QCOMPARE(rows.size(), parts.size());
            for (int a = 0; a < rows.size(); ++a) {
                const auto& r = rows[a];
                QCOMPARE(int(std::count(r.begin(), r.end(), parts[a])), 1);
                QVERIFY(r[0] != r[1] && r[1] != r[2] && r[0] != r[2]);
                for (const QByteArray& t : r) QVERIFY(parts.contains(t));
            }
        }
    }
};

QL_REGISTER_TEST(MagOneInThreeSheetTest)
#include "MagOneInThreeSheetTest.moc"
