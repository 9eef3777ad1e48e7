/*
 * Loads the demonstration unit's essay and vocabulary files through the activity reader, then
 * checks the globals it fills against each other and against a sections text file. Helpers rebuild
 * the essay from the 1-based MixGapWords array with markers removed, so gaps, find answers and
 * section items can each be compared with the words they point at. Each slot builds its own
 * ReaderTestEnv and turns web fetching off before reading.
 */
#include "common/TestRegistry.h"
#include "ReaderTestSupport.h"
#include "platform/Basic.h"
#include "shell/OpenActivityFile.h"
#include <QSet>
#include <QTest>

// The demonstration unit's files as the build turns them into binary files:
// they must read cleanly, and every gap, answer and section item must point
// at the words it belongs to.
class DemoUnitTest : public QObject {
    Q_OBJECT
    static QByteArray demo(const char* name) {
        return QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/../../../resources/demo/") + name);
    }
    static QByteArray plainWord(int n) {
        QByteArray w = MixGapWords[size_t(n)];
        // The |vbCrLf| marker is removed wherever it sits in the word, so comparisons see only its
        // letters.
        w.replace("|vbCrLf|", "");
        return w;
    }
    static QByteArray plainText() {
        QList<QByteArray> words;
        for (int n = 1; n <= MixGapWordCount; ++n) words << plainWord(n);
        return words.join(' ');
    }
    static QByteArray bare(QByteArray w) {
        while (!w.isEmpty() && QByteArray(".,;:!?").contains(w.back())) w.chop(1);
        return w;
    }
private slots:
    void essay() {
        ReaderTestEnv env;
        ReadActivityOptions o;
        o.webFetch = false;
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, demo("ed_essay1.QTX"), o), 0);
        QVERIFY(MixGapWordCount >= 250 && MixGapWordCount <= 500);
        QVERIFY(GapCount > 0 && GapCount <= 60);
        for (int g = 1; g <= GapCount; ++g)
            QCOMPARE(GapTexts[size_t(g)], plainWord(GapPositions[size_t(g)]));
        const QByteArray text = plainText();
        int pairs = 0;
        // Sixteen find slots are scanned from 1, and empty answers mark unused slots. A used
        // answer only has to appear somewhere in the joined text, so it may span several words.
        for (int i = 1; i <= 16; ++i) {
            const QByteArray a = MixGapFindAnswers[size_t(i)];
            if (a.isEmpty()) continue;
            ++pairs;
            QVERIFY2(text.contains(a), a.constData());
            QVERIFY(!MixGapFindQuestions[size_t(i)].isEmpty());
        }
        QVERIFY(pairs >= 1);
        QCOMPARE(FileLabelBase, 0L);

        // The sections' items start at the words they name.
        QFile f(QString::fromLocal8Bit(demo("ed_essay1_sections.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray section;
        QSet<QByteArray> seen;
        for (QByteArray line : f.readAll().split('\n')) {
            line = line.trimmed();
            if (line.startsWith('[')) { section = line; seen << line; continue; }
            if (!line.startsWith("item=")) continue;
            const QList<QByteArray> f = line.mid(5).split('|');
            // [rcomp] items are checked only for five fields. Other sections give a 1-based word
            // index first, and their answer words must match consecutive essay words from there,
            // ignoring trailing punctuation.
            if (section == "[rcomp]") {
                QCOMPARE(f.size(), 5);
                continue;
            }
            const int word = f[0].toInt();
            QVERIFY2(word >= 1 && word <= MixGapWordCount, line.constData());
            // In [promptgap] the answer is the third field, elsewhere the second; a leading '*' is
            // not part of the words.
            QByteArray answer = section == "[promptgap]" ? f[2] : f[1];
            if (answer.startsWith('*')) answer = answer.mid(1);
            const QList<QByteArray> answerWords = answer.split(' ');
            for (int k = 0; k < answerWords.size(); ++k)
                QCOMPARE(bare(plainWord(word + k)), answerWords[k]);
        }
        // Counts distinct section headers, so a repeated header does not count twice.
        QCOMPARE(seen.size(), 5);
    }

    void vocabulary() {
        ReaderTestEnv env;
        ReadActivityOptions o;
        o.webFetch = false;
        QCOMPARE(ReadActivityFile(ActivityKind::TextMatch, demo("ed_essay1_vocab.QDL"), o), 0);
        QVERIFY(ItemCount >= 20);
        QSet<QByteArray> answers;
        for (int i = 0; i < ItemCount; ++i) {
            QVERIFY(!basic::Trim(PromptItems[size_t(i)]).isEmpty());
            answers << AnswerItems[size_t(i)];
        }
        // Pool needs six different answers, tower block four; all differ.
        QCOMPARE(answers.size(), ItemCount);
        QVERIFY(WholeFileSoundPath.isEmpty());
    }
};
QL_REGISTER_TEST(DemoUnitTest)
#include "DemoUnitTest.moc"
