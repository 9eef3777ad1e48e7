/*
 * Tests the word rule shared by ForEachWord and BreaksAsBlanks. ForEachWord reports words as
 * offset and length pairs, and BreaksAsBlanks rewrites each run of blanks that holds a line break
 * as one blank. The test checks that both give the same words and that the blanked text never
 * holds a break. It also checks that texts without breaks are returned unchanged, without a copy,
 * and that a callback returning false stops the walk.
 */
#include "common/TestRegistry.h"
#include "shell/WordRule.h"
#include <QTest>

using namespace wordrule;

class WordRuleTest : public QObject {
    Q_OBJECT
private slots:
    // The one word rule: blanks and line breaks part words, a break inside
    // a word reading as a blank; a text without a break reads as before.
    void breaksReadAsBlanks_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("words");    // joined by "|"
        QTest::addColumn<QByteArray>("blanked");
        QTest::newRow("one word") << QByteArray("happy") << QByteArray("happy") << QByteArray("happy");
        // With no break in the text, leading, trailing and doubled blanks all survive blanking.
        QTest::newRow("blanks only part") << QByteArray(" very  happy ") << QByteArray("very|happy")
                                         << QByteArray(" very  happy ");
        QTest::newRow("a lone line feed") << QByteArray("very\nhappy") << QByteArray("very|happy")
                                          << QByteArray("very happy");
        QTest::newRow("carriage return and line feed") << QByteArray("very\r\nhappy") << QByteArray("very|happy")
                                                       << QByteArray("very happy");
        QTest::newRow("a lone carriage return") << QByteArray("very\rhappy") << QByteArray("very|happy")
                                                << QByteArray("very happy");
        // A whole run of blanks and breaks shrinks to one blank as soon as it holds a break.
        QTest::newRow("breaks and blanks in a run") << QByteArray("very \n\n happy") << QByteArray("very|happy")
                                                    << QByteArray("very happy");
        // Only the break run becomes a blank; the double blank between a and b is kept because it
        // holds no break.
        QTest::newRow("a run of blanks without a break stays") << QByteArray("a  b\nc")
                                                               << QByteArray("a|b|c") << QByteArray("a  b c");
        // A break run at either end is removed entirely rather than turned into a blank.
        QTest::newRow("breaks at both ends go") << QByteArray("\n happy.\r\n") << QByteArray("happy.")
                                                << QByteArray("happy.");
        QTest::newRow("only breaks") << QByteArray("\n\r\n") << QByteArray() << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        // A tab neither parts words nor is changed, so the whole text is one word.
        QTest::newRow("a tab is no break") << QByteArray("very\thappy") << QByteArray("very\thappy")
                                           << QByteArray("very\thappy");
        // The text itself holds '|', so joining the words with '|' doubles a bar. The words are
        // "end.|vbCrLf|" and "Next".
        QTest::newRow("marks are letters here") << QByteArray("end.|vbCrLf|\nNext")
                                                << QByteArray("end.|vbCrLf||Next")
                                                << QByteArray("end.|vbCrLf| Next");
        QTest::newRow("twenty lines") << QByteArray("w\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw\nw")
                                      << QByteArray("w|w|w|w|w|w|w|w|w|w|w|w|w|w|w|w|w|w|w|w")
                                      << QByteArray("w w w w w w w w w w w w w w w w w w w w");
    }
    void breaksReadAsBlanks() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, words);
        QFETCH(QByteArray, blanked);
        QList<QByteArray> split;
        // Collects each reported span. The callback returns true so every word is visited, and
        // ForEachWord then reports true.
        QVERIFY(ForEachWord(text, [&](qsizetype from, qsizetype length) {
            split << text.mid(from, length);
            return true;
        }));
        QCOMPARE(split.join('|'), words);
        QCOMPARE(BreaksAsBlanks(text), blanked);
        // The two forms of the rule agree: the blanked text cut at its
        // blanks gives the same words, and holds no break.
        QList<QByteArray> cut = BreaksAsBlanks(text).split(' ');
        // Splitting on single blanks yields empty pieces for leading, trailing and doubled blanks.
        // These pieces are dropped before the comparison.
        cut.removeAll(QByteArray());
        QCOMPARE(cut, split);
        QVERIFY(!HoldsBreak(BreaksAsBlanks(text)));
    }

    // A text without a break costs no copy; a reader that stops ends the
    // reading there.
    void plainTextsSharedAndReadingStops() {
        const QByteArray plain(100000, 'w');
        // The same data pointer proves the result shares the input's buffer instead of copying it.
        QCOMPARE(BreaksAsBlanks(plain).constData(), plain.constData());
        const QByteArray blanks = "a  b ";
        QCOMPARE(BreaksAsBlanks(blanks).constData(), blanks.constData());
        const QByteArray lines = "one\ntwo\nthree\nfour";
        int seen = 0;
        // The callback returns 1 < 3 and 2 < 3, then 3 < 3 is false, so the walk stops after the
        // third of four words and reports false.
        QVERIFY(!ForEachWord(lines, [&](qsizetype, qsizetype) { return ++seen < 3; }));
        QCOMPARE(seen, 3);
        QVERIFY(ForEachWord(lines, [](qsizetype, qsizetype) { return true; }));
    }
};

QL_REGISTER_TEST(WordRuleTest)
#include "WordRuleTest.moc"
