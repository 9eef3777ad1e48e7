#include "ReaderTestSupport.h"
#include "common/HeapInUse.h"
#include "common/TestRegistry.h"
#include "shell/PackedIndices.h"
#include "shell/PackedTexts.h"
#include "shell/StateDump.h"
#include "shell/TextFields.h"
#include "shell/TextReaders.h"
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

namespace {

// Texts that lie in one block, as a reader leaves them.
std::vector<QByteArray> slicesOf(const QByteArray& block, const std::vector<qsizetype>& lengths) {
    std::vector<QByteArray> out;
    qsizetype from = 0;
    for (qsizetype n : lengths) {
        out.push_back(SharedSlice(block, from, n));
        from += n;
    }
    return out;
}

// The two forms of a text file, by the end of each field.
void lineEnds() {
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("line form") << QByteArray("\r\n");
    QTest::newRow("one-line form") << QByteArray("\n");
}

} // namespace

class PackedTextsTest : public QObject {
    Q_OBJECT
private slots:
    // Whatever is set reads back as it was: texts in the block, texts of
    // their own, empty ones, those too long for a short length, and an
    // entry that changes from one kind to the other.
    void readsBackWhatWasSet_data() {
        QTest::addColumn<QList<int>>("lengths");   // slices of a block; -1: a text of its own
        QTest::newRow("slices") << QList<int>{3, 1, 7};
        QTest::newRow("empty among them") << QList<int>{0, 4, 0};
        QTest::newRow("texts of their own") << QList<int>{-1, -1};
        QTest::newRow("mixed") << QList<int>{5, -1, 2, -1};
        QTest::newRow("254, 255 and 256 bytes") << QList<int>{254, 255, 256};
        QTest::newRow("a megabyte") << QList<int>{1 << 20, 2};
    }
    void readsBackWhatWasSet() {
        QFETCH(QList<int>, lengths);
        QByteArray block;
        for (int i = 0; i < 300 + (1 << 20); ++i) block += char('a' + i % 26);
        std::vector<qsizetype> parts;
        for (int n : lengths) parts.push_back(std::max(n, 0));
        const std::vector<QByteArray> slices = slicesOf(block, parts);
        std::vector<QByteArray> expected;
        PackedTexts list(lengths.size());
        for (int i = 0; i < lengths.size(); ++i) {
            const QByteArray own = "own text " + QByteArray::number(i);
            expected.push_back(lengths[i] < 0 ? own : slices[size_t(i)]);
            list.set(size_t(i), expected.back());
        }
        QCOMPARE(list.toList(), expected);
        for (size_t i = 0; i < expected.size(); ++i) QCOMPARE(list.lengthAt(i), expected[i].size());
        // Each entry turned into the other kind, and back.
        PackedTexts swapped = list;
        for (size_t i = 0; i < expected.size(); ++i)
            swapped.set(i, lengths[int(i)] < 0 ? slices[i] : QByteArray("now one of its own"));
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(swapped[i], lengths[int(i)] < 0 ? slices[i] : QByteArray("now one of its own"));
            swapped.set(i, expected[i]);
        }
        QVERIFY(swapped == list);
        QCOMPARE(list.toList(), expected);
    }

    // Texts of one group of entries that lie too far apart in the block, or
    // before the group's first, are kept whole and still read back; entries
    // that change kind again and again, or are cut off and grown back, read
    // back too.
    void farApartTextsReadBack() {
        constexpr qsizetype Far = (qsizetype(1) << 24) + 1000;
        QByteArray block(Far + 100, 'x');
        for (qsizetype i = 0; i < block.size(); i += 97) block[i] = char('a' + i % 26);
        const auto slice = [&](qsizetype from, qsizetype n) { return SharedSlice(block, from, n); };
        PackedTexts list(600);
        std::vector<QByteArray> want(600);
        const auto put = [&](size_t i, const QByteArray& t) {
            list.set(i, t);
            want[i] = t;
        };
        put(0, slice(10, 3));
        put(1, slice(Far, 4));         // beyond the group's reach from its first text
        put(2, slice(5, 2));           // before the group's first text
        put(300, slice(Far + 10, 3));  // another group, starting far in
        put(301, slice(20, 9));
        put(599, slice(Far + 50, 40));
        QCOMPARE(list.toList(), want);
        const PackedTexts before = list;
        for (int round = 0; round < 300; ++round) {
            const size_t i = size_t(round % 7 == 0 ? 301 : round % 3);
            put(i, round % 2 ? slice(30 + round, 5) : "own " + QByteArray::number(round));
        }
        QCOMPARE(list.toList(), want);
        QCOMPARE(before[1], slice(Far, 4));
        list.resize(290);
        list.resize(600);
        for (size_t i = 290; i < 600; ++i) want[i] = QByteArray();
        put(300, "own again");
        put(599, slice(Far + 1, 2));
        QCOMPARE(list.toList(), want);
    }

    // Texts set in order one after another in the block (a reader's
    // fields, with any one separator) and texts set out of order, again,
    // elsewhere, past the end, cut off and grown back, in copies: every
    // entry reads back what was set last, as a plain list does.
    void runsAndLooseGroupsReadBack_data() {
        QTest::addColumn<int>("separator");
        QTest::addColumn<int>("seed");
        for (int sep : {0, 1, 2})
            for (int seed : {1, 2, 3})
                QTest::newRow(qPrintable(QString("separator %1, seed %2").arg(sep).arg(seed))) << sep << seed;
    }
    void runsAndLooseGroupsReadBack() {
        QFETCH(int, separator);
        QFETCH(int, seed);
        QRandomGenerator random{quint32(seed)};
        QByteArray block(300000, Qt::Uninitialized);
        for (char& c : block) c = char('a' + random.bounded(26));
        const QByteArray elsewhere(2000, 'e');
        PackedTexts list;
        std::vector<QByteArray> want;
        qsizetype next = 0;
        const auto inOrder = [&](qsizetype n) {
            if (next + n + separator >= block.size()) next = 0;
            const QByteArray t = SharedSlice(block, next, n);
            next += n + separator;
            return t;
        };
        for (int op = 0; op < 6000; ++op) {
            const int what = random.bounded(100);
            const size_t n = want.size();
            if (what < 55) {   // the reader's way: the next entry, the next text
                const size_t i = n && random.bounded(8) ? size_t(op) % n : n;
                if (i == n) {
                    list.push_back(QByteArray());
                    want.emplace_back();
                }
                const QByteArray t = inOrder(random.bounded(10) ? random.bounded(12) : random.bounded(400));
                list.set(i, t);
                want[i] = t;
            } else if (what < 70 && n) {
                const size_t i = size_t(random.bounded(int(n)));
                const int kind = random.bounded(4);
                const QByteArray t = kind == 0   ? QByteArray()
                                     : kind == 1 ? "own " + QByteArray::number(op)
                                     : kind == 2 ? SharedSlice(elsewhere, random.bounded(100), random.bounded(20))
                                                 : SharedSlice(block, random.bounded(250000), random.bounded(30));
                list.set(i, t);
                want[i] = t;
            } else if (what < 75 && n) {
                const size_t i = size_t(random.bounded(int(n)));
                list.set(i, list[i]);   // set again as it reads
            } else if (what < 80) {
                const size_t m = size_t(random.bounded(1300));
                list.resize(m);
                want.resize(m);
            } else if (what < 83 && n) {
                PackedTexts copy = list;
                copy.set(0, "changed");
                QCOMPARE(copy[0], QByteArray("changed"));
                for (size_t i = 1; i < n; ++i) QCOMPARE(copy[i], want[i]);
            }
            QCOMPARE(list.size(), want.size());
        }
        for (size_t i = 0; i < want.size(); ++i) {
            QCOMPARE(list[i], want[i]);
            QCOMPARE(list.lengthAt(i), want[i].size());
        }
        QCOMPARE(list.toList(), want);
    }

    // A copy shares the texts until one side changes; then only that side
    // changes. Growing and clearing keep the entries in place.
    void copiesChangeApart() {
        const QByteArray block("onetwothree");
        const std::vector<QByteArray> s = slicesOf(block, {3, 3, 5});
        PackedTexts a{s[0], s[1], s[2]};
        PackedTexts b = a;
        b.set(1, "TWO");
        b.push_back("four");
        QCOMPARE(a.toList(), (std::vector<QByteArray>{"one", "two", "three"}));
        QCOMPARE(b.toList(), (std::vector<QByteArray>{"one", "TWO", "three", "four"}));
        QVERIFY(a != b);
        EnsureEntries(a, 5);
        QCOMPARE(a.size(), size_t(5));
        QVERIFY(a[4].isEmpty());
        QCOMPARE(a[2], QByteArray("three"));
        a.resize(2);
        EnsureEntries(a, 2);
        QCOMPARE(a.toList(), (std::vector<QByteArray>{"one", "two"}));
        a.clear();
        QVERIFY(a.empty());
        QCOMPARE(b[3], QByteArray("four"));
        // Read through the iterators and a look of either kind.
        std::vector<QByteArray> seen(b.begin(), b.end());
        QCOMPARE(seen, b.toList());
        const TextsRef packed = b, plain = seen;
        QCOMPARE(packed.size(), plain.size());
        for (size_t i = 0; i < packed.size(); ++i) QCOMPARE(packed[i], plain[i]);
        QCOMPARE(packed.packed(), b);
        QCOMPARE(plain.packed().toList(), seen);
    }

    // The list keeps the reader's block alive: its texts stay readable after
    // every other holder of the block is gone.
    void textsOutliveTheirBlock() {
        PackedTexts list(2);
        QByteArray kept;
        {
            QByteArray block = QByteArray("first") + QByteArray("second");
            const std::vector<QByteArray> s = slicesOf(block, {5, 6});
            list.set(0, s[0]);
            list.set(1, s[1]);
            kept = list[1];
        }
        const PackedTexts copy = list;
        list.clear();
        QCOMPARE(copy[0], QByteArray("first"));
        QCOMPARE(kept, QByteArray("second"));
    }

    // A 1-based table read through a list: slot i is text i - 1 until a
    // draw gives it another, trimmed texts stay slices of the block, and
    // slot 0 and slots past the end or past the list read as empty.
    void slotsReadThroughTheList_data() {
        QTest::addColumn<bool>("trimmed");
        QTest::addColumn<QList<int>>("draws");      // slot, pair, slot, pair...
        QTest::addColumn<QList<int>>("pairs");      // the pair each slot 0..5 shows
        QTest::newRow("in file order") << false << QList<int>{} << QList<int>{-1, 0, 1, 2, 3, -1};
        QTest::newRow("trimmed") << true << QList<int>{} << QList<int>{-1, 0, 1, 2, 3, -1};
        QTest::newRow("two slots drawn") << true << QList<int>{1, 2, 2, 0} << QList<int>{-1, 2, 0, 2, 3, -1};
        QTest::newRow("a later slot drawn first") << false << QList<int>{3, 0} << QList<int>{-1, 0, 1, 0, 3, -1};
        QTest::newRow("slot 0 and past the end left alone") << false << QList<int>{0, 1, 5, 1}
                                                            << QList<int>{-1, 0, 1, 2, 3, -1};
        QTest::newRow("a pair past the list") << false << QList<int>{2, 9} << QList<int>{-1, 0, 9, 2, 3, -1};
    }
    void slotsReadThroughTheList() {
        QFETCH(bool, trimmed);
        QFETCH(QList<int>, draws);
        QFETCH(QList<int>, pairs);
        const QByteArray block = "  one \t two\r\nthree four  ";
        const std::vector<QByteArray> texts = slicesOf(block, {6, 5, 2, 5, 7});   // "  one ", "\t two", ...
        PackedTexts list;
        for (size_t i = 0; i < 4; ++i) list.push_back(texts[i]);
        SlotTexts table(list, 4, trimmed);
        for (int k = 0; k + 1 < draws.size(); k += 2) table.draw(size_t(draws[k]), draws[k + 1]);
        QCOMPARE(table.size(), size_t(5));
        const TextsRef look(table);
        for (int slot = 0; slot < pairs.size(); ++slot) {
            const int pair = pairs[slot];
            QCOMPARE(table.pairOf(size_t(slot)), slot < 5 ? pair : -1);
            const QByteArray want = pair < 0 || pair >= 4 ? QByteArray()
                                    : trimmed ? texts[size_t(pair)].trimmed() : texts[size_t(pair)];
            QCOMPARE(table[size_t(slot)], want);
            if (slot < 5) QCOMPARE(look[size_t(slot)], want);
            // Still in the block: a trimmed text is a slice, not a copy.
            const QByteArray got = table[size_t(slot)];
            if (!want.isEmpty())
                QVERIFY(got.constData() >= block.constData() && got.constData() < block.constData() + block.size());
        }
    }

    // An item read as a front page shows it: blank as three spaces, runs of
    // four or more spaces as three; without the runs, only blanks change.
    void itemsReadAsShown_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("spaceRuns");
        QTest::addColumn<QByteArray>("shown");
        const QByteArray spaces(1000, ' ');
        const QByteArray longRun = QByteArray(300, 'x') + "    " + QByteArray(300, 'y');
        QTest::newRow("empty") << QByteArray() << true << QByteArray("   ");
        QTest::newRow("spaces only") << QByteArray("      ") << true << QByteArray("   ");
        QTest::newRow("a thousand spaces") << spaces << true << QByteArray("   ");
        QTest::newRow("four inside") << QByteArray("a    b") << true << QByteArray("a   b");
        QTest::newRow("nine inside") << QByteArray("a         b") << true << QByteArray("a   b");
        QTest::newRow("three kept") << QByteArray("a   b") << true << QByteArray("a   b");
        QTest::newRow("two runs and ends") << QByteArray("    x    y     z    ") << true << QByteArray("   x   y   z   ");
        QTest::newRow("tab is not blank") << QByteArray("\t") << true << QByteArray("\t");
        QTest::newRow("kept whole, long") << longRun << true << QByteArray(300, 'x') + "   " + QByteArray(300, 'y');
        QTest::newRow("blank, no runs") << QByteArray("    ") << false << QByteArray("   ");
        QTest::newRow("runs left, no runs") << QByteArray("a    b") << false << QByteArray("a    b");
        QTest::newRow("empty, no runs") << QByteArray() << false << QByteArray("   ");
        // A teacher's Enter before or after an item holds no line of it.
        for (const auto& [name, br] : {std::pair<const char*, QByteArray>{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}}) {
            const QByteArray n(name);
            QTest::newRow((n + " before").constData()) << br + "Garten" << true << QByteArray("Garten");
            QTest::newRow((n + " after").constData()) << "Garten" + br << true << QByteArray("Garten");
            QTest::newRow((n + " round, twice").constData()) << br + br + "Garten" + br + br << true << QByteArray("Garten");
            QTest::newRow((n + " before, no runs").constData()) << br + "a    b" << false << QByteArray("a    b");
            QTest::newRow((n + " round runs").constData()) << br + "a    b" + br << true << QByteArray("a   b");
            QTest::newRow((n + " inside kept").constData()) << br + "Guten" + br + "Tag" + br << true << "Guten" + br + "Tag";
            QTest::newRow((n + " only").constData()) << br << true << QByteArray("   ");
            QTest::newRow((n + " only, no runs").constData()) << br + br << false << QByteArray("   ");
        }
        QTest::newRow("blanks of the text's line kept") << QByteArray("\n  Garten \n") << true << QByteArray("  Garten ");
    }
    void itemsReadAsShown() {
        QFETCH(QByteArray, text);
        QFETCH(bool, spaceRuns);
        QFETCH(QByteArray, shown);
        QCOMPARE(spaceRuns ? ShownItem(text) : BlankToThreeSpaces(text), shown);
        // The text among others in a block, at the start, middle and end of
        // a group and of the list.
        const QByteArray block = "one" + text + "two";
        const std::vector<QByteArray> s = slicesOf(block, {3, text.size(), 3});
        PackedTexts list;
        for (int i = 0; i < 600; ++i) list.push_back(i % 2 ? s[1] : i % 4 ? s[0] : s[2]);
        const PackedTexts before = list;
        const std::vector<size_t> marked{1, 255, 257, 599};
        for (size_t i : marked) {
            list.showAsItem(i, spaceRuns);
            list.showAsItem(i, spaceRuns);   // a front page loaded again
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const bool isMarked = std::find(marked.begin(), marked.end(), i) != marked.end();
            QCOMPARE(list[i], isMarked ? shown : before[i]);
            QCOMPARE(list.lengthAt(i), list[i].size());
        }
        QCOMPARE(before[1], s[1]);   // the copy from before is untouched
        // Growing, copying and setting keep each entry's own reading.
        list.push_back(s[1]);
        list.resize(700);
        PackedTexts copy = list;
        copy.set(1, "set anew");
        QCOMPARE(copy[1], QByteArray("set anew"));
        QCOMPARE(copy[255], list[255]);
        QCOMPARE(list[1], shown);
        QCOMPARE(list[600], s[1]);
        QVERIFY(list[650].isNull());
        list.resize(256);
        list.resize(600);
        QCOMPARE(list[255], shown);
        QVERIFY(list[257].isNull());
        copy.set(1, s[1]);
        QCOMPARE(copy[1], s[1]);
        copy.showAsItem(1, spaceRuns);
        QCOMPARE(copy[1], shown);

        // The text among a file's fields as the reader leaves them, one
        // after another with the same end after each: the list holds them
        // as a run, not each kept whole.
        QByteArray file;
        std::vector<std::pair<qsizetype, qsizetype>> fields;
        for (int i = 0; i < 8; ++i) {
            const QByteArray t = i == 3 ? text : "field " + QByteArray::number(i);
            fields.emplace_back(file.size(), t.size());
            file += t + '\0';
        }
        PackedTexts run;
        for (const auto& [from, n] : fields) run.push_back(SharedSlice(file, from, n));
        run.showAsItem(3, spaceRuns);
        run.showAsItem(3, spaceRuns);
        for (size_t i = 0; i < run.size(); ++i) {
            QCOMPARE(run[i], i == 3 ? shown : file.mid(fields[i].first, fields[i].second));
            QCOMPARE(run.lengthAt(i), run[i].size());
        }
    }

    // Items shown with three spaces for a blank or a long run keep their
    // place in the block: the list grows by a bit an item, not by a text.
    void shownItemsStayPacked_data() {
        QTest::addColumn<QByteArray>("prompt");
        QTest::newRow("four spaces inside") << QByteArray("a    b");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("spaces only") << QByteArray("     ");
    }
    void shownItemsStayPacked() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        QFETCH(QByteArray, prompt);
        constexpr int Pairs = 50000;
        heaptest::FillPairsInOneBlock(Pairs, [&](int) { return prompt; }, [](int i) { return "m" + QByteArray::number(i); });
        const long long before = heaptest::HeapInUse();
        for (size_t i = 0; i < size_t(Pairs); ++i) {
            PromptItems.showAsItem(i);
            AnswerItems.showAsItem(i);
        }
        const double perPair = double(heaptest::HeapInUse() - before) / Pairs;
        QVERIFY2(perPair <= 1, qPrintable(QString("%1 bytes a pair").arg(perPair)));
        QCOMPARE(PromptItems[0], ShownItem(prompt));
        QCOMPARE(PromptItems[Pairs - 1], ShownItem(prompt));
        QVERIFY(PromptItems[0] != prompt);
        QCOMPARE(AnswerItems[7], QByteArray("m7"));
        ResetMatchState();
    }

    // Splitting a file of many short lines keeps a byte or so a line beside
    // the file's bytes, not a text of its own a line.
    void splitKeepsAByteALine_data() { lineEnds(); }
    void splitKeepsAByteALine() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        QFETCH(QByteArray, eol);
        constexpr int Lines = 200000;
        QByteArray file;
        for (int i = 0; i < Lines; ++i) file += (i % 3 ? "w" + QByteArray::number(i) : QByteArray()) + eol;
        QByteArray copy(file.constData(), file.size());
        const long long before = heaptest::HeapInUse();
        {
            ActivityText t;
            QCOMPARE(SplitActivityText(std::move(copy), t), 0);
            const double perLine = double(heaptest::HeapInUse() - before) / Lines;
            QVERIFY2(perLine <= 2, qPrintable(QString("%1 bytes a line beside the file").arg(perLine)));
            QCOMPARE(t.size(), size_t(Lines));
            QCOMPARE(t.next(), QByteArray());
            QCOMPARE(t.next(), QByteArray("w1"));
        }
    }

    // Reading many pairs peaks at a few bytes a pair beyond the file: the
    // fields are not held as texts of their own on the way to the items.
    void readPeaksAFewBytesAPair() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        ReaderTestEnv env;
        constexpr int Pairs = 100000;
        QList<QByteArray> fields{QByteArray::number(Pairs), "Title"};
        for (int i = 0; i < Pairs; ++i) fields << "w" + QByteArray::number(i % 1000);
        for (int i = 0; i < Pairs; ++i) fields << "m" + QByteArray::number(i % 1000);
        fields << "opts" << "1" << "" << "0";
        QByteArray file = LineForm(fields);
        ResetMatchState();
        QByteArray copy(file.constData(), file.size());
        file.clear();
        fields.clear();
        const long long peak =
            peaktest::PeakRise([&] { QCOMPARE(ReadActivityText(ActivityKind::TextMatch, std::move(copy)), 0); });
        if (peak < 0) QSKIP(peaktest::UntoldWhy());
        const double perPair = double(peak) / Pairs;
        QVERIFY2(perPair <= 12, qPrintable(QString("%1 bytes a pair at the peak").arg(perPair)));
        QCOMPARE(PromptItems[Pairs - 1], QByteArray("w999"));
        QCOMPARE(AnswerItems[0], QByteArray("m0"));
        ResetMatchState();
    }

    // A read text-match file keeps its pairs in a few bytes each beyond the
    // file's own bytes, and dumps as before.
    void readerKeepsAFewBytesAPair_data() { lineEnds(); }
    void readerKeepsAFewBytesAPair() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        QFETCH(QByteArray, eol);
        ReaderTestEnv env;
        constexpr int Pairs = 50000;
        QList<QByteArray> fields{QByteArray::number(Pairs), "Title"};
        for (int i = 0; i < Pairs; ++i) fields << "w" + QByteArray::number(i);
        for (int i = 0; i < Pairs; ++i) fields << "m" + QByteArray::number(i);
        fields << "opts" << "1" << "" << "0";
        const QByteArray file = LineForm(fields, eol);
        ResetMatchState();
        QByteArray copy(file.constData(), file.size());
        const long long before = heaptest::HeapInUse();
        QCOMPARE(ReadActivityText(ActivityKind::TextMatch, std::move(copy)), 0);
        const long long held = heaptest::HeapInUse() - before;
        // The file's bytes were counted before the read: the read adds what it keeps beside them.
        const double perPair = double(held) / Pairs;
        QVERIFY2(perPair <= 4, qPrintable(QString("%1 bytes a pair beyond the file").arg(perPair)));
        QCOMPARE(PromptItems[Pairs - 1], "w" + QByteArray::number(Pairs - 1));
        QCOMPARE(AnswerItems[0], QByteArray("m0"));
        QByteArray dump;
        DumpStateVariable(dump, "AnswerItems", AnswerItems);
        QVERIFY(dump.startsWith("AnswerItems\t0\tm0\n"));
        QCOMPARE(dump.count('\n'), qsizetype(Pairs));
        ResetMatchState();
    }

    // A list of only empty texts, as the prompts of a file of blank prompts,
    // keeps no byte a text: only its groups' few bytes a 256.
    void emptyTextsKeepNoByteEach() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        constexpr size_t Texts = 100000;
        const QByteArray block(16, 'x');
        const long long before = heaptest::HeapInUse();
        PackedTexts list(Texts);
        for (size_t i = 0; i < Texts; ++i) list.set(i, SharedSlice(block, 0, 0));
        const double perText = double(heaptest::HeapInUse() - before) / double(Texts);
        QVERIFY2(perText <= 0.5, qPrintable(QString("%1 bytes a text").arg(perText)));
        QCOMPARE(list.size(), Texts);
        QCOMPARE(list[0], QByteArray());
        QCOMPARE(list[Texts - 1], QByteArray());
        // A text that is not empty after them still reads back, the empty ones stay empty.
        list.set(Texts - 1, SharedSlice(block, 1, 3));
        QCOMPARE(list[Texts - 1], QByteArray("xxx"));
        QCOMPARE(list[Texts - 2], QByteArray());
        QCOMPARE(list.lengthAt(Texts - 1), qsizetype(3));
    }

    // Moved into a block of their own, texts read as before: in runs, set
    // out of order, shown as items, empty. A list with a text kept whole
    // stays where it is, so that no long text is copied.
    void repackedTextsReadTheSame_data() {
        QTest::addColumn<QList<QByteArray>>("texts");
        QTest::addColumn<bool>("outOfOrder");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("moves");
        QList<QByteArray> mixed;
        for (int i = 0; i < 700; ++i) mixed << (i % 5 == 0 ? QByteArray() : "t" + QByteArray::number(i) + (i % 7 ? "" : "    x"));
        QList<QByteArray> empty;
        for (int i = 0; i < 600; ++i) empty << QByteArray();
        QList<QByteArray> withLong = mixed;
        withLong[300] = QByteArray(300, 'L');
        QTest::newRow("in order") << mixed << false << false << true;
        QTest::newRow("out of order") << mixed << true << false << true;
        QTest::newRow("shown as items") << mixed << false << true << true;
        QTest::newRow("all empty") << empty << false << true << true;
        QTest::newRow("a long text") << withLong << false << false << false;
    }
    void repackedTextsReadTheSame() {
        QFETCH(QList<QByteArray>, texts);
        QFETCH(bool, outOfOrder);
        QFETCH(bool, shown);
        QFETCH(bool, moves);
        // The texts as a file's lines, with room around them as line ends take.
        QByteArray block;
        std::vector<qsizetype> at;
        for (const QByteArray& t : texts) {
            at.push_back(block.size());
            block += t + "\r\n";
        }
        PackedTexts list(size_t(texts.size()));
        std::vector<size_t> order(size_t(texts.size()));
        for (size_t i = 0; i < order.size(); ++i) order[i] = outOfOrder ? order.size() - 1 - i : i;
        for (size_t i : order) list.set(i, SharedSlice(block, at[i], texts[qsizetype(i)].size()));
        if (shown)
            for (size_t i = 0; i < list.size(); ++i) list.showAsItem(i);
        const std::vector<QByteArray> before = list.toList();
        const qsizetype packed = list.packedBytes();
        list.repack();
        QCOMPARE(list.toList(), before);
        for (size_t i = 0; i < list.size(); ++i) QCOMPARE(list.lengthAt(i), before[i].size());
        if (!moves) {
            QCOMPARE(packed, qsizetype(-1));
            QCOMPARE(list.blockBytes(), block.capacity());
            return;
        }
        QVERIFY(packed < block.size());
        QVERIFY2(list.blockBytes() >= packed && list.blockBytes() < block.size(),
                 qPrintable(QString("%1 bytes for %2 of texts").arg(list.blockBytes()).arg(packed)));
        // The texts no longer lie in the old block.
        for (size_t i = 0; i < list.size(); ++i) {
            const QByteArray t = list[i];
            QVERIFY(t.isEmpty() || t.constData() < block.constData() || t.constData() >= block.constData() + block.size());
        }
    }

    // A text-match file of many short pairs lets its bytes go once read:
    // its pairs are kept in their texts' bytes and a few more a pair (line
    // ends and a length apiece no longer), and read as the file's own pairs.
    void readerKeepsShortPairsApart_data() {
        QTest::addColumn<QByteArray>("prompt");
        QTest::newRow("empty prompts") << QByteArray();
        QTest::newRow("one-letter prompts") << QByteArray("p");
    }
    void readerKeepsShortPairsApart() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        QFETCH(QByteArray, prompt);
        ReaderTestEnv env;
        constexpr int Pairs = 100000;
        QRandomGenerator random(7);
        QList<QByteArray> prompts, answers;
        qsizetype textBytes = 0;
        for (int i = 0; i < Pairs; ++i) {
            prompts << prompt;
            answers << QByteArray(random.bounded(1, 5), char('a' + i % 26));
            textBytes += prompts.back().size() + answers.back().size();
        }
        QList<QByteArray> fields{QByteArray::number(Pairs), "Match the words"};
        fields << prompts << answers << "" << "0" << "";
        ResetMatchState();
        QByteArray copy = LineForm(fields);
        copy.squeeze();
        const qsizetype fileBytes = copy.size();
        const long long before = heaptest::HeapInUse() - fileBytes;
        QCOMPARE(ReadActivityText(ActivityKind::TextMatch, std::move(copy)), 0);
        const long long kept = heaptest::HeapInUse() - before;
        const double perPair = double(kept - textBytes) / Pairs;
        QVERIFY2(perPair <= 5.5, qPrintable(QString("%1 bytes a pair beside the texts (the file: %2 bytes)")
                                              .arg(perPair)
                                              .arg(fileBytes)));
        QCOMPARE(ItemCount, Pairs);
        QCOMPARE(MatchInstruction, QByteArray("Match the words"));
        for (int i = 0; i < Pairs; ++i) {
            QCOMPARE(PromptItems[size_t(i)], prompts[i]);
            QCOMPARE(AnswerItems[size_t(i)], answers[i]);
        }
        ResetMatchState();
    }

    // Numbers kept in the bits their bound needs read back as set, across
    // the words they straddle; past the bound every entry widens; a cut
    // and a regrown list reads 0 beyond the cut; copies change apart.
    void packedIndicesReadBack_data() {
        QTest::addColumn<uint>("most");
        QTest::addColumn<int>("bits");
        QTest::newRow("one bit") << 1u << 1;
        QTest::newRow("a byte") << 255u << 8;
        QTest::newRow("nine bits") << 256u << 9;
        QTest::newRow("100,000 pairs") << 99999u << 17;
        QTest::newRow("31 bits") << uint(INT_MAX) << 31;
    }
    void packedIndicesReadBack() {
        QFETCH(uint, most);
        QFETCH(int, bits);
        constexpr size_t N = 1000;
        PackedIndices list(N, most);
        QCOMPARE(list.bits(), bits);
        QVERIFY(list.bytes() <= (N * size_t(bits) + 63) / 64 * 8);
        std::vector<int> want(N);
        for (size_t i = 0; i < N; ++i) {
            want[i] = int((uint64_t(i) * 2654435761u) % (uint64_t(most) + 1));
            list.set(i, want[i]);
        }
        QVERIFY(list.toVector() == want);
        const PackedIndices copy = list;
        QCOMPARE(copy.constData(), list.constData());
        list.set(3, 0);
        QCOMPARE(copy[3], want[3]);
        QCOMPARE(list[3], 0);
        list.set(3, want[3]);
        QVERIFY(list == copy);
        list.resize(N / 2 + 1);
        list.resize(N);
        QCOMPARE(list[N / 2], want[N / 2]);
        for (size_t i = N / 2 + 1; i < N; ++i) QCOMPARE(list[i], 0);
        if (bits < 31) {
            PackedIndices wider = copy;
            const int past = 1 << bits;
            wider.set(N - 1, past);
            QCOMPARE(wider.bits(), bits + 1);
            QCOMPARE(wider[N - 1], past);
            for (size_t i = 0; i + 1 < N; ++i) QCOMPARE(wider[i], want[i]);
        }
    }
};

QL_REGISTER_TEST(PackedTextsTest)
#include "PackedTextsTest.moc"
