#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "WorksheetTestSupport.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/frmExampPupStart.h"
#include "platform/FakePrinter.h"
#include "worksheets/MagOneInThreeSheet.h"
#include "shell/MixGapState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "worksheets/FindItSheet.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/MagSheets.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmMagWS.h"
#include <QPointer>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include "CountingPrinter.h"
#include <cmath>
#include <limits>

using namespace magsheets;

namespace {

// Ten twips a character: widths the tests can count.
double magCharWidth(const QByteArray& t) { return 10.0 * t.size(); }

QList<QList<QByteArray>> magTokens(const QList<QByteArray>& words) {
    QList<QList<QByteArray>> out;
    for (const QByteArray& w : words) out << QList<QByteArray>{w};
    return out;
}

// The lines of taking the tokens one by one: a token joins the line while
// the line with it is narrower than the limit, else it opens a line; breaks
// end lines (and leave empty ones).
QList<QByteArray> tokenByTokenLines(const QList<QList<QByteArray>>& tokens, const QList<int>& breaks,
                                    const QByteArray& separator, double limit, const Width& width) {
    QList<QByteArray> want = {QByteArray()};
    QByteArray running;
    for (int w = 0; w < tokens.size(); ++w) {
        for (const QByteArray& token : tokens[w]) {
            if (width(running + token) < limit) {
                running += token + separator;
            } else {
                want << QByteArray();
                running = token + separator;
            }
            want.last() = running;
        }
        for (int b = 0; b < breaks[w]; ++b) {
            want << QByteArray();
            running.clear();
        }
    }
    for (QByteArray& l : want) l = l.trimmed();
    return want;
}

// The Find It! text rows as the sheet laid them out before it stopped at
// page 1: the words run on, each line end starts a row, the whole text.
QList<QByteArray> findItFullRows(const Width& width, double limit) {
    const std::vector<QByteArray> words = SheetWordsOf(MixGapWords, MixGapWordCount, false);
    QList<QByteArray> out = {QByteArray()};
    QByteArray running;
    for (int i = 1; i < static_cast<int>(words.size()); ++i) {
        for (const QByteArray& part : WordParts(words[size_t(i)], MixGapWords[size_t(i)])) {
            const QByteArray w = part + " ";
            if (width(running + w) < limit) {
                running += w;
            } else {
                running = w;
                out << QByteArray();
            }
            out.last() = running;
        }
        for (int b = 0; b < BreaksAfter(MixGapWords[size_t(i)]); ++b) {
            running.clear();
            out << QByteArray();
        }
    }
    return out;
}

// The Find It! text rows as the sheet first laid them out, measuring the
// whole row with each part: a part joins the row while the row with it is
// narrower than the limit, else it starts a row; line ends start rows; a
// text over `most` rows with its empty row is cut after its last row of
// words.
QList<QByteArray> findItRowsMeasuredWhole(const QList<QList<QByteArray>>& parts, const QList<int>& breaks,
                                          double limit, const Width& width, int most) {
    QByteArray running;
    QList<QByteArray> out = {QByteArray()};
    bool cut = false;
    auto newRow = [&] {
        if (out.size() + 1 >= most) {
            cut = true;
            return false;
        }
        out << QByteArray();
        running.clear();
        return true;
    };
    for (int i = 0; i < parts.size() && !cut; ++i) {
        for (const QByteArray& w : parts[i]) {
            if (!(width(running + w) < limit) && !newRow()) break;
            running += w;
            out.last() = running;
        }
        for (int b = 0; b < breaks.value(i) && !cut; ++b) newRow();
    }
    if (cut)
        while (!out.isEmpty() && out.last().trimmed().isEmpty()) out.removeLast();
    return out;
}

// What the printer draws of a one-line text at x in a box ending at right:
// the text whole when it is narrower than the room, else up to and
// including the character the box's edge cuts.
QByteArray drawnPart(const QByteArray& text, double x, double right, const Width& width) {
    const double room = right - x;
    if (width(text) < room) return text;
    int ok = 0, over = int(text.size());   // width(left(ok)) < room <= width(left(over))
    while (over - ok > 1) {
        const int mid = ok + (over - ok) / 2;
        (width(text.left(mid)) < room ? ok : over) = mid;
    }
    return text.left(over);
}

// A text of `lines` lines of seven short words (of five to nine when
// varied); the lines listed in `paragraphs` end a paragraph, the last line
// ends a line when lastBreak.
void setLinesText(int lines, bool lastBreak, const QList<int>& paragraphs = {}, bool varied = false) {
    ResetMixGapState();
    MixGapWords = {""};
    for (int l = 1; l <= lines; ++l) {
        const int words = varied ? 5 + (3 * l) % 5 : 7;
        for (int w = 0; w < words; ++w) {
            QByteArray word = "w" + QByteArray::number(l) + char('a' + w);
            if (w == words - 1 && (l < lines || lastBreak))
                word += paragraphs.contains(l) ? "|vbCrLf||vbCrLf|" : "|vbCrLf|";
            MixGapWords.push_back(word);
        }
    }
    MixGapWordCount = int(MixGapWords.size()) - 1;
}

// `count` words of `letters` letters each, a line end after every
// `lineEvery`-th (none when 0).
void setLongWordsText(int count, int letters, int lineEvery) {
    ResetMixGapState();
    MixGapWords = {""};
    QByteArray word(letters, 'a');
    for (int i = 0; i < letters; ++i) word[i] = char('a' + i % 26);
    for (int i = 1; i <= count; ++i)
        MixGapWords.push_back(lineEvery > 0 && i % lineEvery == 0 && i < count ? word + "|vbCrLf|" : word);
    MixGapWordCount = count;
}

// Paragraphs of prose, each of `words` words.
void setProseText(int paragraphs, int words) {
    ResetMixGapState();
    MixGapWords = {""};
    static const QList<QByteArray> prose = QByteArray("the baker gave Maria a warm loaf of bread and smiled").split(' ');
    for (int p = 0; p < paragraphs; ++p)
        for (int w = 0; w < words; ++w) {
            QByteArray word = prose[(p + w) % prose.size()] + QByteArray::number(p);
            if (w == words - 1 && p < paragraphs - 1) word += "|vbCrLf||vbCrLf|";
            MixGapWords.push_back(word);
        }
    MixGapWordCount = int(MixGapWords.size()) - 1;
}

QByteArray magData(const char* name) { return QByteArray(QL_TEST_DATA_DIR) + "/../../mixgap/data/" + name; }


// The section fit as it was: a point at a time from 16 while above 10, then
// a page more; the size and the lines per page it ends with.
struct SteppedSection {
    double size = 0;
    int pages = 0;
    int textLines = 0;
    bool failed = false;
};
SteppedSection steppedSectionFit(const SectionText& text, double ps, double contentWidth, double contentHeight,
                                 const std::function<QList<QList<QByteArray>>(double)>& blocksAt,
                                 const std::function<Width(double)>& widthAt,
                                 const std::function<double(double)>& textHeight) {
    SteppedSection out;
    int pages = 1;
    double size = 16 * ps;
    for (;;) {
        const Width width = widthAt(size);
        QList<QByteArray> lines;
        QByteArray line;
        for (int i = 0; i < text.words.size(); ++i) {
            if (width(line + text.words[i] + " ") < contentWidth - 400 * ps) line += text.words[i] + " ";
            else {
                lines << line;
                line = text.words[i] + " ";
            }
            for (int b = 0; b < text.breaks.value(i); ++b) {
                lines << line;
                line.clear();
            }
        }
        if (!line.isEmpty()) lines << line;
        int n = int(lines.size()) + 1;
        for (const QList<QByteArray>& b : blocksAt(size)) {
            if (b.size() > 10) {
                out.failed = true;
                return out;
            }
            n += int(b.size()) + 1;
        }
        const int rows = (n + pages - 1) / pages;
        if ((contentHeight - 500 * ps) / rows >= 1.25 * textHeight(size)) break;
        if (size > 10 * ps) size -= 1;
        else if (++pages > 10) {
            out.failed = true;
            return out;
        }
        else size = 16 * ps;
    }
    out.size = size;
    out.pages = pages;
    return out;
}

// Words of 3 to 11 letters, a break after every ninth.
SectionText sectionWords(int count) {
    SectionText t;
    for (int i = 0; i < count; ++i) {
        t.words << QByteArray(3 + (i * 7) % 9, 'a' + char(i % 26));
        t.breaks << (i % 9 == 8 ? 1 : 0);
    }
    return t;
}
} // namespace

class MagWorksheetTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp_;

private slots:
    void initTestCase() {
        wstest::loadTexts();
        TempFolder = QFile::encodeName(temp_.path());
        RegisterMixGapForms();
        RegisterWorksheetForms();
        EditionCode = "";
    }
    void cleanup() {
        for (Form* f : Forms::loaded())
            if (f->Name() != "frmFonts") f->Unload(1);
        PrintDialogDriver = nullptr;
        PdfFileQuestion = nullptr;
        OwnBoxReplies::clear();
    }

    void disableTable_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<QList<int>>("disabled");
        QTest::newRow("12 words, no gaps, no pairs, no sections")
            << 12 << 0 << 0 << QList<int>{Tile4x4, Tile5x5, GapFill, FindIt, MultiGaps, WriteGaps, PromptGaps, LongGaps, Comprehension};
        QTest::newRow("7 words") << 7 << 1 << 1
                                 << QList<int>{Tile3x3, Tile4x4, Tile5x5, OneInThree, MultiGaps, WriteGaps, PromptGaps,
                                               LongGaps, Comprehension};
        QTest::newRow("501 words greys Gap Fill") << 501 << 3 << 1
                                                  << QList<int>{GapFill, MultiGaps, WriteGaps, PromptGaps, LongGaps,
                                                                Comprehension};
    }
    void disableTable() {
        QFETCH(int, words);
        QFETCH(int, gaps);
        QFETCH(int, pairs);
        QFETCH(QList<int>, disabled);
        MagFacts f;
        f.words = words;
        f.gapCount = gaps;
        f.usableFindPairs = pairs;
        QList<int> got;
        for (int k = 0; k < KindCount; ++k)
            if (KindDisabled(k, f)) got << k;
        QCOMPARE(got, disabled);
    }

    void usablePairsCountUpToTheFirstGap() {
        const std::vector<QByteArray> q = {"", "Q1", "Q2", " ", "Q4"};
        const std::vector<QByteArray> a = {"", "A1", "A2", "A3", "A4"};
        QCOMPARE(UsableFindPairs(q, a), 2);
        QCOMPARE(UsableFindPairs({"", " "}, {"", "A"}), 0);
    }

    void lineBuilderLeavesAnEmptyLineBeforeAnOverWideToken() {
        // Limit 60: "aa bb " fits, "cccccccccc" (100) never does.
        const QList<QByteArray> lines = BuildLines(magTokens({"cccccccccc", "aa", "bb", "dd"}), {0, 0, 1, 0}, " ", 60,
                                                   magCharWidth);
        QCOMPARE(lines, (QList<QByteArray>{"", "cccccccccc", "aa bb", "dd"}));
        // A paragraph leaves one empty line.
        QCOMPARE(BuildLines(magTokens({"a.", "b"}), {2, 0}, " ", 100, magCharWidth), (QList<QByteArray>{"a.", "", "b"}));
    }

    // The lines are those of taking the tokens one by one: a token joins
    // the line while the line with it is narrower than the limit, else it
    // opens a line; breaks end lines (and leave empty ones). Random tokens,
    // separators and breaks, by letter counts and on the printer.
    void linesAsTokenByToken_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<bool>("printer");
        QTest::newRow("letters, narrow") << 1 << 95.0 << QByteArray(" ") << false;
        QTest::newRow("letters, wide") << 2 << 700.0 << QByteArray(" ") << false;
        QTest::newRow("letters, anagram gaps") << 3 << 400.0 << QByteArray("    ") << false;
        QTest::newRow("letters, tokens over the limit") << 4 << 45.0 << QByteArray(" ") << false;
        QTest::newRow("printer") << 5 << 3000.0 << QByteArray(" ") << true;
        QTest::newRow("printer, anagram gaps") << 6 << 5000.0 << QByteArray("    ") << true;
    }
    void linesAsTokenByToken() {
        QFETCH(int, seed);
        QFETCH(double, limit);
        QFETCH(QByteArray, separator);
        QFETCH(bool, printer);
        QRandomGenerator random(static_cast<quint32>(seed));
        QList<QList<QByteArray>> tokens;
        QList<int> breaks;
        for (int w = 0; w < 300; ++w) {
            QList<QByteArray> word;
            const int n = random.bounded(0, 9);   // a word of no letters has no tokens
            for (int k = 0; k < n; ++k) word << QByteArray(random.bounded(1, 4), char('a' + random.bounded(26)));
            tokens << word;
            breaks << (random.bounded(20) == 0 ? random.bounded(1, 3) : 0);
        }
        FakePrinter fake;
        fake.setFontSize(12);
        const Width width = printer ? Width([&fake](const QByteArray& t) { return fake.TextWidth(t); })
                                    : Width(magCharWidth);
        QCOMPARE(BuildLines(tokens, breaks, separator, limit, width),
                 tokenByTokenLines(tokens, breaks, separator, limit, width));
    }

    // A word of thousands of letters (a Space sheet's) or a token of
    // thousands (an anagram's) is laid into lines by measuring a few times
    // what the lines hold, not every line again for each try of how many
    // tokens join it; and the lines are those of taking the tokens one by
    // one.
    void linesMeasureWhatTheyHold_data() {
        QTest::addColumn<bool>("anagram");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<double>("limit");
        QTest::newRow("letters of a long word, by letter counts") << false << false << 1500.0;
        QTest::newRow("letters of a long word, on the printer") << false << true << 9000.0;
        QTest::newRow("a long anagram among words, by letter counts") << true << false << 1500.0;
        QTest::newRow("a long anagram among words, on the printer") << true << true << 9000.0;
    }
    void linesMeasureWhatTheyHold() {
        QFETCH(bool, anagram);
        QFETCH(bool, printer);
        QFETCH(double, limit);
        QList<QList<QByteArray>> tokens;
        QList<int> breaks;
        const QByteArray letters = "abcdefghijklmnopqrstuvwxyz";
        QByteArray longWord;
        for (int i = 0; i < 20000; ++i) longWord += letters[i % 26];
        for (int w = 0; w < 40; ++w) {
            const QByteArray word = w == 3 ? longWord : QByteArray("river");
            if (anagram) {
                tokens << QList<QByteArray>{word};
            } else {
                QList<QByteArray> each;
                for (char c : word) each << QByteArray(1, c);
                tokens << each;
            }
            breaks << (w == 20 ? 1 : 0);
        }
        const QByteArray separator = anagram ? "    " : " ";
        FakePrinter fake;
        fake.setFontSize(12);
        long long measured = 0;
        const Width width = [&](const QByteArray& t) {
            measured += t.size();
            return printer ? fake.TextWidth(t) : magCharWidth(t);
        };
        const QList<QByteArray> lines = BuildLines(tokens, breaks, separator, limit, width);
        const long long measuredBuilding = measured;
        const QList<QByteArray> want = tokenByTokenLines(tokens, breaks, separator, limit, width);
        long long held = 0;
        for (const QByteArray& l : want) held += l.size();
        QCOMPARE(lines, want);
        QVERIFY2(measuredBuilding < 4 * held,
                 qPrintable(QStringLiteral("%1 characters measured for lines of %2").arg(measuredBuilding).arg(held)));
    }

    // An anagram sheet has as many different tokens as the text has words:
    // the lines are laid out measuring each line a few times and each
    // character once, never every token on its own, and come out as
    // taking the tokens one by one does.
    void manyDifferentTokensAreNotMeasuredOneByOne_data() {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<double>("limit");
        QTest::newRow("by letter counts") << false << 1200.0;
        QTest::newRow("on the printer") << true << 9000.0;
    }
    void manyDifferentTokensAreNotMeasuredOneByOne() {
        QFETCH(bool, printer);
        QFETCH(double, limit);
        QRandomGenerator random(7);
        QList<QList<QByteArray>> tokens;
        QList<int> breaks;
        for (int w = 0; w < 3000; ++w) {
            QByteArray word;
            for (int k = 0; k < 5; ++k) word += Anagram(QByteArray(1, char('a' + random.bounded(26))), [](int) { return 0; });
            tokens << QList<QByteArray>{word};
            breaks << 0;
        }
        FakePrinter fake;
        fake.setFontSize(12);
        long long calls = 0;
        const Width width = [&](const QByteArray& t) {
            ++calls;
            return printer ? fake.TextWidth(t) : magCharWidth(t);
        };
        const QList<QByteArray> lines = BuildLines(tokens, breaks, "    ", limit, width);
        const long long measures = calls;
        QCOMPARE(lines, tokenByTokenLines(tokens, breaks, "    ", limit, width));
        QVERIFY(lines.size() > 100);
        QVERIFY2(measures < 3 * lines.size() + 64,
                 qPrintable(QStringLiteral("%1 measures for %2 lines").arg(measures).arg(lines.size())));
    }

    // A text on many pages: the size is the one stepping down from 16
    // points on the fewest pages gives, found laying the text out at no
    // more than three sizes (each layout of a long text is costly).
    void manyPagesLayOutAFewSizes_data() {
        QTest::addColumn<double>("linesAPoint");
        QTest::addColumn<int>("sizes");   // laid out at most; 0: one page, searched from 16 down
        QTest::newRow("many pages, at the smallest size") << 100.0 << 3;
        QTest::newRow("six pages, at the smallest size") << 13.0 << 3;
        QTest::newRow("two pages, at a larger size") << 3.0 << 4;
        QTest::newRow("one page") << 2.0 << 0;
    }
    void manyPagesLayOutAFewSizes() {
        QFETCH(double, linesAPoint);
        QFETCH(int, sizes);
        const auto th = [](double size) { return size * 20; };
        QSet<double> laidOut;
        const auto lines = [&](double size) {
            laidOut << size;
            return QList<QByteArray>(int(linesAPoint * size), "x");
        };
        const RunningFit f = FitRunningText(1, 10000, 2.5, 0, lines, th);
        // Stepped: on 1, 2, ... pages every size from 16 down to the first not above 9.
        double size = 0;
        int pages = 0;
        for (int p = 1; size == 0; ++p)
            for (double s = 16; s >= 9 && size == 0; s -= 1) {
                const int n = int(linesAPoint * s);
                if ((n - 1) / p + 1 <= (10000 - 400) / (2.5 * th(s))) {
                    size = s;
                    pages = p;
                }
            }
        QCOMPARE(f.size, size);
        QCOMPARE(f.pages, pages);
        QCOMPARE(pages > 1, sizes > 0);
        if (sizes > 0)
            QVERIFY2(laidOut.size() <= sizes, qPrintable(QStringLiteral("%1 sizes laid out").arg(laidOut.size())));
    }

    // Page 1 of a text longer than it ends after a whole row (the text runs
    // on over the next pages): page 1 holds as many rows as fit at the size
    // it prints at (rows at least 1.25 text
    // heights apart), the rows the whole layout gives down to exactly one
    // empty row, and every question row and writing line lies inside the
    // frame. `shape`: lines of seven words (`more` rows against page 1's
    // rows at the smallest size the sheet tries, with the empty row), prose
    // paragraphs (`more` paragraphs against those that fill page 1 there),
    // or `more` lines of five to nine words.
    void findItTextCutAfterAWholeRow_data() {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<int>("more");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("cut");
        QTest::newRow("lines fill page 1 exactly") << QByteArray("lines") << 0 << 1.0 << 2 << false;
        QTest::newRow("lines, one row more") << QByteArray("lines") << 1 << 1.0 << 2 << true;
        QTest::newRow("lines, the last ending at a break, one row more")
            << QByteArray("lines, last break") << 1 << 1.0 << 2 << true;
        QTest::newRow("lines, a paragraph ends on the row cut at")
            << QByteArray("lines, paragraph at cut") << 3 << 1.0 << 2 << true;
        QTest::newRow("lines, many rows more") << QByteArray("lines") << 40 << 1.0 << 2 << true;
        QTest::newRow("prose fills page 1") << QByteArray("prose") << 0 << 1.0 << 2 << false;
        QTest::newRow("prose, a paragraph more") << QByteArray("prose") << 1 << 1.0 << 2 << true;
        QTest::newRow("prose, two paragraphs more") << QByteArray("prose") << 2 << 1.0 << 2 << true;
        QTest::newRow("51 lines of 5 to 9 words, 3 questions") << QByteArray("varied") << 51 << 1.0 << 3 << false;
        QTest::newRow("46 lines of 5 to 9 words, 3 questions") << QByteArray("varied") << 46 << 1.0 << 3 << false;
        QTest::newRow("lines fill page 1 exactly, 3 questions") << QByteArray("lines") << 0 << 1.0 << 3 << false;
        QTest::newRow("lines, one row more, 3 questions") << QByteArray("lines") << 1 << 1.0 << 3 << true;
        QTest::newRow("lines fill page 1 exactly, page scale 1.4") << QByteArray("lines") << 0 << 1.4 << 2 << false;
        QTest::newRow("lines, one row more, page scale 1.4") << QByteArray("lines") << 1 << 1.4 << 2 << true;
        QTest::newRow("lines fill page 1 exactly, page scale 0.8") << QByteArray("lines") << 0 << 0.8 << 2 << false;
        QTest::newRow("lines, one row more, page scale 0.8") << QByteArray("lines") << 1 << 0.8 << 2 << true;
    }
    void findItTextCutAfterAWholeRow() {
        QFETCH(QByteArray, shape);
        QFETCH(int, more);
        QFETCH(double, scale);
        QFETCH(int, questions);
        QFETCH(bool, cut);
        const QList<QByteArray> asked =
            QList<QByteArray>{"Where is the town?", "What is by the river?", "Who sold the bread?"}.mid(0, questions);
        CountingPrinter fake;
        fake.PageWidth *= scale;
        fake.PageHeight *= scale;
        ApplyPrintScale();
        PageInstruction = "Find it.";
        // Page 1's rows at the smallest size tried (16 points times the
        // page's scale, a point at a time, down to the first size not above
        // 9 times it), from the page as printed.
        setLinesText(1, false);
        PrintFindItSheet(asked);
        const double PS = PrintScale;
        const double top = PageContentTop + 200 * PS, room = PageContentHeight - 400 * PS;
        double smallest = 16 * PS;
        while (smallest > 9 * PS + 1e-9) smallest -= 1;
        fake.setFontSize(smallest);
        const int pageMost = int(std::floor(room / (1.25 * fake.TextHeight("X"))));
        fake.KillDoc();
        if (shape == "lines") setLinesText(pageMost - 1 + more, false);
        else if (shape == "lines, last break") setLinesText(pageMost - 2 + more, true);
        else if (shape == "lines, paragraph at cut") setLinesText(pageMost + more, false, {pageMost - 2});
        else if (shape == "varied") setLinesText(more, false, {}, true);
        else {
            // Paragraphs of 40 words, as many as fill page 1 at the smallest size.
            int paragraphs = 1;
            for (;; ++paragraphs) {
                setProseText(paragraphs + 1, 40);
                fake.setFontSize(smallest);
                const Width atSmallest = [&](const QByteArray& t) { return fake.TextWidth(t); };
                if (findItFullRows(atSmallest, PageContentWidth - 400 * PS).size() + 1 > pageMost) break;
            }
            setProseText(paragraphs + more, 40);
        }
        PrintFindItSheet(asked);
        fake.EndDoc();
        const QList<FakePrinter::Page> pages = fake.documents().last().pages;
        QVERIFY(!pages.isEmpty());
        // The text rows printed on page 1, top down.
        QList<FakePrinter::Text> rows;
        double numberOne = -1;
        for (const FakePrinter::Text& t : pages[0].texts) {
            if (std::abs(t.x - 700 * PS) < 1) rows << t;
            if (t.text == "1.") numberOne = t.y;
        }
        QVERIFY(rows.size() > 10);
        const double size = rows[0].font.size;
        fake.setFontSize(size);
        const double th = fake.TextHeight("X");
        // The rows page 1 holds at the size it prints at.
        const int holds = int(std::floor(room / (1.25 * th)));
        const Width width = [&](const QByteArray& t) { return fake.TextWidth(t); };
        QList<QByteArray> full = findItFullRows(width, PageContentWidth - 400 * PS);
        // What page 1 shows of them: all, or the rows above the last one it
        // holds, ending at a row of words.
        QList<QByteArray> want = full;
        if (full.size() + 1 > holds) {
            want = full.mid(0, holds - 1);
            while (!want.isEmpty() && want.last().trimmed().isEmpty()) want.removeLast();
        }
        QCOMPARE(want.size() < full.size(), cut);
        // Row height and rows of page 1, from the first two rows of words.
        int second = 1;
        while (want[second].isEmpty()) ++second;
        const double rh = (rows[1].y - rows[0].y) / second;
        const int pageRows = int(std::lround(room / rh));
        QVERIFY2(rh >= 1.25 * th - 1e-6, qPrintable(QStringLiteral("rows %1 apart at a text height of %2").arg(rh).arg(th)));
        QVERIFY(pageRows <= holds);
        int next = 0;
        for (int k = 0; k < want.size(); ++k) {
            if (want[k].isEmpty()) continue;
            QVERIFY2(next < rows.size(), qPrintable(QStringLiteral("row %1 not printed").arg(k + 1)));
            QCOMPARE(rows[next].text, want[k]);
            QVERIFY(std::abs(rows[next].y - (top + k * rh)) < 1);
            ++next;
        }
        QCOMPARE(next, int(rows.size()));
        // Exactly one empty row after the last row of words: question 1 two
        // rows below it, or the page ends there.
        const int lastRow = int(want.size());
        QVERIFY(!want.last().trimmed().isEmpty() || !cut);
        if (numberOne >= 0) QVERIFY(std::abs(numberOne - (top + (lastRow + 1) * rh)) < 1);
        else QCOMPARE(pageRows, lastRow + 1);
        // Nothing lies under the frame: texts above its bottom, every
        // writing line inside it.
        for (const FakePrinter::Page& page : pages) {
            for (const FakePrinter::Text& t : page.texts)
                if (t.y < PageBottomEdge) QVERIFY(t.y + rh <= top + room + 1);
            for (const FakePrinter::LineRec& l : page.lines)
                if (l.dashed)
                    QVERIFY2(l.y1 <= PageBottomEdge, qPrintable(QStringLiteral("a writing line at %1 under the frame at %2")
                                                                    .arg(l.y1)
                                                                    .arg(PageBottomEdge)));
        }
    }

    // The rows of the Find It! text are those of measuring the whole row
    // with each word, at every boundary: a row exactly full, a character
    // short or over, a word exactly the row's width, a line end at the end,
    // and words far wider than a row (around the lengths at which a long
    // row is told by its beginning); a row holding such a word is measured
    // only as far as it takes to tell. `letters`: the words' letters, each
    // word followed by a blank; `breaks`: line ends after each word.
    void findItTextRowsAsMeasuredWhole_data() {
        QTest::addColumn<QList<int>>("letters");
        QTest::addColumn<QList<int>>("breaks");
        QTest::addColumn<double>("limit");
        QTest::addColumn<int>("most");
        QTest::addColumn<bool>("printer");
        const QList<int> nine(9, 9);
        const int all = std::numeric_limits<int>::max();
        // Ten twips a character: a limit of 1000 takes rows narrower than 100 characters.
        QTest::newRow("a row exactly full") << nine + QList<int>{9, 3} << QList<int>() << 1000.0 << all << false;
        QTest::newRow("a row a character short of full") << nine + QList<int>{8, 3} << QList<int>() << 1000.0 << all << false;
        QTest::newRow("a row a character over") << nine + QList<int>{10, 3} << QList<int>() << 1000.0 << all << false;
        QTest::newRow("a word exactly the row's width") << QList<int>{99, 3} << QList<int>() << 1000.0 << all << false;
        QTest::newRow("a word a character narrower") << QList<int>{98, 3} << QList<int>() << 1000.0 << all << false;
        QTest::newRow("a word a character wider") << QList<int>{100, 3} << QList<int>() << 1000.0 << all << false;
        QTest::newRow("a word exactly the row's width after words") << QList<int>{4, 4, 99, 3} << QList<int>() << 1000.0 << all << false;
        QTest::newRow("a line end at the end") << QList<int>{5, 5, 5} << QList<int>{0, 0, 1} << 1000.0 << all << false;
        QTest::newRow("a paragraph end at the end") << QList<int>{5, 5, 5} << QList<int>{0, 0, 2} << 1000.0 << all << false;
        QTest::newRow("a line end after a word exactly the row's width")
            << QList<int>{99, 5} << QList<int>{1, 0} << 1000.0 << all << false;
        // A limit of 20000: rows narrower than 2000 characters, longer than the 1024 first told by.
        QTest::newRow("a word of 1023 letters") << QList<int>{1023, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("a word of 1024 letters") << QList<int>{1024, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("a row of 1100 characters, then exactly full")
            << QList<int>{1099, 899, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("a row of 1100 characters, a character short of full")
            << QList<int>{1099, 898, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("a row of 1000 characters, a character over")
            << QList<int>{999, 1000, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("a long word exactly the row's width") << QList<int>{1999, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("a long word a character narrower") << QList<int>{1998, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("a long word a character wider") << QList<int>{2000, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("words of 200,000 letters among short ones")
            << QList<int>{200000, 200000, 5, 6, 200000, 5} << QList<int>() << 20000.0 << all << false;
        QTest::newRow("words of 200,000 letters, line ends after them")
            << QList<int>{200000, 200000, 5, 200000} << QList<int>{1, 2, 0, 1} << 20000.0 << all << false;
        QTest::newRow("words of 200,000 letters, cut after three rows")
            << QList<int>(8, 200000) << QList<int>() << 20000.0 << 4 << false;
        QTest::newRow("full rows cut, a paragraph end on the last")
            << QList<int>(40, 9) << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2} << 1000.0 << 4 << false;
        QTest::newRow("on the printer, rows and a word exactly the row's width")
            << QList<int>{3, 7, 5, 120, 200000, 4, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9} << QList<int>{0, 0, 1} << 3000.0 << all
            << true;
    }
    void findItTextRowsAsMeasuredWhole() {
        QFETCH(QList<int>, letters);
        QFETCH(QList<int>, breaks);
        QFETCH(double, limit);
        QFETCH(int, most);
        QFETCH(bool, printer);
        QList<QList<QByteArray>> parts;
        for (int i = 0; i < letters.size(); ++i) parts << QList<QByteArray>{QByteArray(letters[i], char('a' + i % 26)) + " "};
        FakePrinter fake;
        fake.setFontSize(12);
        long long measured = 0;
        const Width width = [&](const QByteArray& t) {
            measured += t.size();
            return printer ? fake.TextWidth(t) : magCharWidth(t);
        };
        if (printer) {
            // The word of 120 letters made as wide as the row can take with
            // the blank after it (the row before it ends at a line end).
            QByteArray word = parts[3][0].chopped(1);
            while (!(width(word + " ") < limit)) word.chop(1);
            parts[3][0] = word + " ";
        }
        const QList<QByteArray> rows = FindItTextRows(parts, breaks, limit, width, most);
        const long long measuredLayingOut = measured;
        QCOMPARE(rows, findItRowsMeasuredWhole(parts, breaks, limit, width, most));
        // A row is told by at most a few thousand of its characters.
        QVERIFY2(measuredLayingOut < 8192 * letters.size(),
                 qPrintable(QStringLiteral("%1 characters measured for %2 words").arg(measuredLayingOut).arg(letters.size())));
    }

    // Words far wider than a row (a broken or hostile file): each stands on
    // a row of its own, cut at the frame; page 1 shows the rows of measuring
    // every row whole, as many as it holds at its size; and laying the text
    // out measures a few thousand characters a word, not the words.
    void findItLongWordsCutAtTheFrame_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("lineEvery");
        QTest::newRow("30 words of 200,000 letters") << 30 << 200000 << 0;
        QTest::newRow("50 words of 200,000 letters") << 50 << 200000 << 0;
        QTest::newRow("60 words of 20,000 letters, a line end after every third") << 60 << 20000 << 3;
        QTest::newRow("40 words of 3,000 letters") << 40 << 3000 << 0;
    }
    void findItLongWordsCutAtTheFrame() {
        QFETCH(int, words);
        QFETCH(int, letters);
        QFETCH(int, lineEvery);
        setLongWordsText(words, letters, lineEvery);
        CountingPrinter fake;
        ApplyPrintScale();
        PageInstruction = "Find it.";
        PrintFindItSheet({"Where is the town?", "What is by the river?", "Who sold the bread?"});
        fake.EndDoc();
        const long long measured = fake.characters;
        const QList<FakePrinter::Page> pages = fake.documents().last().pages;
        QVERIFY(!pages.isEmpty());
        const double PS = PrintScale;
        QList<FakePrinter::Text> rows;
        for (const FakePrinter::Text& t : pages[0].texts)
            if (std::abs(t.x - 700 * PS) < 1) rows << t;
        QVERIFY(rows.size() > 10);
        const double size = rows[0].font.size;
        fake.setFontSize(size);
        const Width width = [&](const QByteArray& t) { return fake.TextWidth(t); };
        // Every row inside the frame: what shows of it, and what is laid
        // out of it but the one character the frame's edge cuts.
        const QRectF frame(PageLeftMargin, PageContentTop, PageContentWidth, PageBottomEdge - PageContentTop);
        for (const FakePrinter::Text& t : rows) {
            QVERIFY(frame.contains(t.visible()));
            QVERIFY2(t.x + width(t.text.chopped(1)) < PageRightEdge,
                     qPrintable(QStringLiteral("a row laid out to %1 past the frame at %2")
                                    .arg(t.x + t.width)
                                    .arg(PageRightEdge)));
        }
        // The rows of measuring every row whole, as many as page 1 holds at its size.
        const double room = PageContentHeight - 400 * PS, top = PageContentTop + 200 * PS;
        const int holds = int(std::floor(room / (1.25 * fake.TextHeight("X"))));
        QList<QList<QByteArray>> parts;
        QList<int> breaks;
        const std::vector<QByteArray> sheetWords = SheetWordsOf(MixGapWords, MixGapWordCount, false);
        for (int i = 1; i <= MixGapWordCount; ++i) {
            QList<QByteArray> wordParts;
            for (const QByteArray& part : WordParts(sheetWords[size_t(i)], MixGapWords[size_t(i)])) wordParts << part + " ";
            parts << wordParts;
            breaks << BreaksAfter(MixGapWords[size_t(i)]);
        }
        const QList<QByteArray> want =
            findItRowsMeasuredWhole(parts, breaks, PageContentWidth - 400 * PS, width, holds);
        const double rh = room / std::lround(room / (rows[1].y - rows[0].y));
        int next = 0;
        for (int k = 0; k < want.size(); ++k) {
            if (want[k].isEmpty()) continue;
            QVERIFY2(next < rows.size(), qPrintable(QStringLiteral("row %1 not printed").arg(k + 1)));
            QCOMPARE(rows[next].text, drawnPart(want[k], 700 * PS, PageRightEdge, width));
            QVERIFY(std::abs(rows[next].y - (top + k * rh)) < 1);
            ++next;
        }
        QCOMPARE(next, int(rows.size()));
        // The plan lays the text out at a few dozen sizes at most, each
        // time measuring a few thousand characters a word however long the
        // word is (the whole rows with each word: twice the word a size).
        QVERIFY2(measured < 30LL * 4096 * words,
                 qPrintable(QStringLiteral("%1 characters measured for %2 words of %3 letters")
                                .arg(measured)
                                .arg(words)
                                .arg(letters)));
    }

    // A word of thousands of lines is laid out as far as page 1 holds at
    // each size the plan tries, and whole only at the size it prints at:
    // page 1 shows as many of its rows as before, and the pages after it
    // the rest, every line once.
    void findItTextLaidOutAsFarAsPageOne() {
        ResetMixGapState();
        MixGapWords = {"", "Once", "upon", "a", "time"};
        QByteArray lines;
        for (int i = 0; i < 12000; ++i) lines += (i ? "\n" : "") + QByteArray("abcde");
        MixGapWords[2] = lines;
        MixGapWordCount = 4;
        CountingPrinter fake;
        PrintScale = 1;
        PageInstruction = "Find it.";
        PrintFindItSheet({"Where is the town?", "What is by the river?"});
        fake.EndDoc();
        const QList<FakePrinter::Page>& pages = fake.documents().value(0).pages;
        QVERIFY(!pages.isEmpty());
        int rows = 0, all = 0;
        for (const FakePrinter::Text& t : pages[0].texts) rows += t.text.startsWith("abcde") ? 1 : 0;
        QVERIFY(rows > 10);
        for (const FakePrinter::Page& page : pages)
            for (const FakePrinter::Text& t : page.texts)
                for (const QByteArray& word : t.text.split(' ')) all += word == "abcde" ? 1 : 0;
        QCOMPARE(all, 12000);
        // The plan tries a few dozen layouts, each of no more than page 1's
        // rows: far less than the whole word each time.
        QVERIFY2(fake.characters < 30 * lines.size(),
                 qPrintable(QStringLiteral("%1 characters measured for %2 rows").arg(fake.characters).arg(rows)));
    }

    void breaksShowAsSlashesOrGo() {
        const std::vector<QByteArray> words = {"", "Marseille.|vbCrLf|", "Fin.|vbCrLf||vbCrLf|", "x"};
        QCOMPARE(SheetWordsOf(words, 3, true)[1], QByteArray("Marseille.///"));
        QCOMPARE(SheetWordsOf(words, 3, true)[2], QByteArray("Fin.///"));
        QCOMPARE(SheetWordsOf(words, 3, false)[2], QByteArray("Fin."));
        QCOMPARE(BreaksAfter(words[2]), 2);
        QCOMPARE(BreaksAfter(words[1]), 1);
    }

    void fittingShrinksToNineThenAddsAPage() {
        // Lines fixed at 30; TH = size * 20; room: 10000 - 400 = 9600.
        const auto lines = [](double) { return QList<QByteArray>(30, "x"); };
        const auto th = [](double size) { return size * 20; };
        RunningFit f = FitRunningText(1, 10000, 2.5, 0, lines, th);
        // 30 lines * 2.5 * 20 * size <= 9600 → size <= 6.4: one page never fits above 9.
        QCOMPARE(f.pages, 2);
        QCOMPARE(f.linesPerPage, 15);
        QVERIFY(f.size <= 12.8 && f.size >= 9);
        QCOMPARE(f.size, 12.0);
        // Spreading: a short text's pitch grows only while it is at most 4 TH.
        RunningFit s = FitRunningText(1, 10000, 2.5, 0, [](double) { return QList<QByteArray>(3, "x"); }, th);
        QCOMPARE(s.size, 16.0);
        const double thAt = th(s.size);
        SpreadRows(s, 1, 10000, 0, 100, 4, thAt);
        QVERIFY(s.pitch > 2.5 * thAt);
        QVERIFY(s.pitch <= 4 * thAt + 100);
    }

    void spaceKeepsLettersAndDigits() {
        const QByteArray letters = SheetLetterSet(0);
        QList<QByteArray> all;
        for (const QByteArray& w : {QByteArray("Hello,"), QByteArray("world!"), QByteArray("42")})
            all << SpaceTokens(w, letters);
        QCOMPARE(all.join(' '), QByteArray("H e l l o w o r l d 4 2"));
    }

    void anagramsScrambleEveryCharacterOnce() {
        QList<int> draws = {3, 0, 0, 1, 2};
        int next = 0;
        const QByteArray a = Anagram("cat.", [&](int) { return draws[next++]; });
        QCOMPARE(a, QByteArray(". c a t "));
    }

    void tilePartLengths_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<int>>("lengths");
        QTest::newRow("20 into 8") << 20 << 8 << QList<int>{3, 3, 3, 3, 2, 2, 2, 2};
        QTest::newRow("25 into 8") << 25 << 8 << QList<int>{4, 3, 3, 3, 3, 3, 3, 3};
        QTest::newRow("15 into 15") << 15 << 15 << QList<int>(15, 1);
        QTest::newRow("50 into 24") << 50 << 24 << (QList<int>{3, 3} + QList<int>(22, 2));
    }
    void tilePartLengths() {
        QFETCH(int, words);
        QFETCH(int, parts);
        QFETCH(QList<int>, lengths);
        QCOMPARE(TilePartLengths(words, parts), lengths);
    }

    void tilePartsShowBreaksAndAreDealtOnce() {
        const std::vector<QByteArray> raw = {"", "One", "two|vbCrLf|", "three", "four.|vbCrLf||vbCrLf|", "five", "six",
                                             "seven", "eight", "nine"};
        const QList<QByteArray> parts = TileParts(SheetWordsOf(raw, 9, true), 9, 8);
        QCOMPARE(parts.size(), 8);
        QCOMPARE(parts[0], QByteArray(" One two///"));
        QCOMPARE(parts[2], QByteArray(" four.///"));
        QList<int> draws = {7, 7, 0, 3, 3, 1, 2, 4, 5, 6};
        int next = 0;
        const QList<QByteArray> cards = DealTiles(parts, [&](int) { return draws[next++]; });
        QCOMPARE(cards[7], parts[0]);
        QCOMPARE(cards[0], parts[1]);
        QList<QByteArray> sorted = cards, original = parts;
        std::sort(sorted.begin(), sorted.end());
        std::sort(original.begin(), original.end());
        QCOMPARE(sorted, original);
    }

    void findQuestionsWrapAfterTheLastBlankThatFits() {
        // Limit 100: at most nine characters a line.
        QCOMPARE(findit::WrapFindItQuestion("Who sold the vegetables?", 100, magCharWidth),
                 (QList<QByteArray>{"Who sold ", "the ", "vegetable", "s?"}));
        QCOMPARE(findit::WrapFindItQuestion("Why?", 100, magCharWidth), QList<QByteArray>{"Why?"});
    }

    void findRowsNeverSplitAQuestionAndGrowWhenLeftOver() {
        // Text 5 rows, questions of 4, 4 and 2 rows, two pages of 8: page 1
        // holds the text only (4 > 3), page 2 the first two questions, and the
        // third is left over; with R = 9 page 1 takes the first question.
        // A page holds at most 9 rows at any size (room 1200, rows at least
        // 125 high), so one page cannot take all 15 rows.
        findit::FindItMeasures m;
        m.setSize = [](double) {};
        m.textHeight = [] { return 100.0; };
        m.textRows = [](int) { return std::vector<bool>(4, true); };
        m.questionLines = [](int q) { return q == 2 ? 1 : 2; };
        const findit::FindItPagePlan a = findit::PlanFindItPages(m, 3, 1600, 1.0);
        QCOMPARE(a.pages, 2);
        QCOMPARE(a.rowsPerPage, 9);
        QCOMPARE(a.firstQuestion, (std::vector<int>{0, 1}));
        QCOMPARE(a.pageRows, (std::vector<int>{9, 6}));
        m.textRows = [](int) { return std::vector<bool>(2, true); };
        m.questionLines = [](int) { return 1; };
        const findit::FindItPagePlan one = findit::PlanFindItPages(m, 2, 1600, 1.0);
        QCOMPARE(one.pages, 1);
        QCOMPARE(one.pageRows, std::vector<int>{7});
    }

    void lettersAtPlaces26_27_33() {
        QCOMPARE(Entry(1, "x"), QByteArray("(A) x"));
        QCOMPARE(Entry(26, "x"), QByteArray("(Z) x"));
        QCOMPARE(Entry(27, "x"), QByteArray("([) x"));
        QCOMPARE(Entry(33, "x"), QByteArray("(a) x"));
    }

    void writeGapRows_data() {
        QTest::addColumn<int>("gaps");
        QTest::addColumn<QList<QByteArray>>("rows");
        QTest::newRow("4") << 4 << QList<QByteArray>{"###2lines###1", "###2lines###3"};
        QTest::newRow("5") << 5 << QList<QByteArray>{"###2lines###1", "###2lines###3", "###1line###5"};
    }
    void writeGapRows() {
        QFETCH(int, gaps);
        QFETCH(QList<QByteArray>, rows);
        QList<QByteArray> got;
        for (const QList<QByteArray>& b : WriteGapRows(gaps)) got << b;
        QCOMPARE(got, rows);
    }

    void promptGapsSwitchToOneALineOnOneLongPrompt() {
        SheetItem a;
        a.texts = {"dog"};
        a.prompt = "animal";
        SheetItem b = a;
        QVERIFY(!PromptGapsOneALine({a, b}, 10000, 1, magCharWidth));
        QCOMPARE(PromptGapBlocks({a, b}, 10000, 1, magCharWidth).size(), 1);
        b.prompt = "a friendly animal that barks";   // prompt and answer: 31 characters
        QVERIFY(PromptGapsOneALine({a, b}, 10000, 1, magCharWidth));
        const QList<QList<QByteArray>> blocks = PromptGapBlocks({a, b}, 10000, 1, magCharWidth);
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0][0], QByteArray("###line###1.  (animal)  "));
        // Narrower measure at a smaller size: two columns again.
        SheetItem c = a;
        c.prompt = "a wide prompt";
        QVERIFY(PromptGapsOneALine({c}, 1000, 0.1, magCharWidth));
        QVERIFY(!PromptGapsOneALine({c}, 10000, 1, magCharWidth));
    }

    void breakingByCharactersCutsAtTheLastBlank() {
        // Limit 100: ten characters a line.
        QCOMPARE(BreakByCharacters("(A) one two three", 100, magCharWidth),
                 (QList<QByteArray>{"(A) one ", "two three"}));
        QCOMPARE(BreakByCharacters("abcdefghijklmno", 100, magCharWidth),
                 (QList<QByteArray>{"abcdefghi", "jklmno"}));
        const QList<QByteArray> lines = LayEntries({"(A) a", "(B) a very long option", "(C) c"}, 100, magCharWidth);
        QCOMPARE(lines.first(), QByteArray("(A) a     "));
        QVERIFY(lines.last().startsWith("(C) c"));
    }

    void sectionPlacementAndWords() {
        const std::vector<QByteArray> words = {"", "The", "cats", "sat", "[on]", "a", "cat,", "mat.|vbCrLf|", "cat"};
        SheetItem a;
        a.texts = {"cat"};
        a.position = 20;
        SheetItem b;
        b.texts = {"sat"};
        b.position = 9;
        const SectionText t = PrepareSectionText(words, 8, {a, b}, true, 0);
        // The cat before the comma is nearest; "sat" then lies before it and goes.
        QCOMPARE(t.items.size(), 1);
        QVERIFY(t.words.contains("(on)"));
        QVERIFY(t.words.contains("[01......],"));
        QCOMPARE(t.breaks[t.words.indexOf("mat.")], 1);
        // Comprehension keeps square brackets.
        const SectionText c = PrepareSectionText(words, 8, {a}, false, 0);
        QVERIFY(c.words.contains("[on]"));
    }

    void blocksNeverSplitAcrossPages() {
        SectionText t;
        for (int i = 0; i < 40; ++i) {
            t.words << "word";
            t.breaks << 0;
        }
        QList<QList<QByteArray>> blocks;
        for (int i = 0; i < 30; ++i) blocks << QList<QByteArray>{"a", "b", "c"};
        // Each line 1000 high: at most 9 lines a page.
        const SectionFit f = FitSectionSheet(
            t, 1, 1000, 10000, [&](double) { return blocks; }, [](double) { return Width(magCharWidth); },
            [](double) { return 400.0; });
        QVERIFY(f.ok);
        QVERIFY(f.pages.size() > 1);
        int blockLines = 0;
        for (const SectionPage& p : f.pages) {
            int run = 0;
            for (const QByteArray& l : p.lines) {
                if (l == "a" || l == "b" || l == "c") ++run;
                else {
                    QVERIFY(run == 0 || run == 3);
                    run = 0;
                }
            }
            QVERIFY(run == 0 || run == 3);
            blockLines += int(p.lines.count("a"));
        }
        QCOMPARE(blockLines, 30);
        // A block of eleven lines cannot be laid out.
        const SectionFit bad = FitSectionSheet(
            t, 1, 1000, 10000, [](double) { return QList<QList<QByteArray>>{QList<QByteArray>(11, "x")}; },
            [](double) { return Width(magCharWidth); }, [](double) { return 100.0; });
        QVERIFY(!bad.ok);
        QCOMPARE(SectionLineSpacing(10000, 1, 10, 100), 200.0);
    }

    // The page fit of the section sheets: rows at least 1.25 text heights
    // (TH = 10 x size here), from 16 down to 10, then one page more.
    void sectionFitRowHeight_data() {
        QTest::addColumn<int>("rowRoom");   // content height less 500, per row on one page
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("pages");
        QTest::newRow("200 a row: 16 fits") << 200 << 16.0 << 1;
        QTest::newRow("180 a row: 14 is the first size that fits") << 180 << 14.0 << 1;
        QTest::newRow("120 a row: not even 10 fits, a second page") << 120 << 16.0 << 2;
        QTest::newRow("126 a row: only the last size, 10, fits") << 126 << 10.0 << 1;
    }
    void sectionFitRowHeight() {
        QFETCH(int, rowRoom);
        QFETCH(double, size);
        QFETCH(int, pages);
        // 49 one-word lines and the empty line after the text: 50 rows.
        SectionText t;
        for (int i = 0; i < 49; ++i) {
            t.words << "w";
            t.breaks << 1;
        }
        const SectionFit f = FitSectionSheet(
            t, 1, 10000, 500 + 50.0 * rowRoom, [](double) { return QList<QList<QByteArray>>(); },
            [](double) { return Width(magCharWidth); }, [](double sz) { return 10 * sz; });
        QVERIFY(f.ok);
        QCOMPARE(f.size, size);
        QCOMPARE(int(f.pages.size()), pages);
    }

    // The 1 in 3 rows: a size more is taken off when a row is lower than
    // three alternatives of 1.15 TH (TH 100: 345).
    void oneInThreeRowHeight_data() {
        QTest::addColumn<double>("contentHeight");   // ten parts
        QTest::addColumn<double>("size");
        QTest::newRow("rows of 350 keep 12") << 3500.0 << 12.0;
        QTest::newRow("rows of 345 keep 12") << 3450.0 << 12.0;
        QTest::newRow("rows of 340 take 11") << 3400.0 << 11.0;
        QTest::newRow("rows of 330 take 11") << 3300.0 << 11.0;
        QTest::newRow("rows of 240 take 11") << 2400.0 << 11.0;
    }
    void oneInThreeRowHeight() {
        QFETCH(double, contentHeight);
        QFETCH(double, size);
        QCOMPARE(OneInThreeRowSize(12, 10, contentHeight, 100), size);
    }

    // Find It! of a text-form file prints the usable pairs, also when an
    // earlier binary file of the session stored a count of its own.
    void findItOfATextFilePrintsItsQuestions_data() {
        QTest::addColumn<int>("countBefore");
        QTest::newRow("first file of the session") << 0;
        QTest::newRow("after a binary file of five pairs") << 5;
    }
    void findItOfATextFilePrintsItsQuestions() {
        QFETCH(int, countBefore);
        ResetMixGapState();
        MixGapFindPairCount = countBefore;
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, magData("hill.QTX")), 0);
        QCOMPARE(MixGapFindPairCount, 0);
        Forms::unload("frmMagWS");
        auto* f = dynamic_cast<frmMagWS*>(Forms::get("frmMagWS"));
        QVERIFY(f);
        QVERIFY(f->Option1(FindIt)->Enabled());
        f->Option1(FindIt)->setValue(true);
        QPointer<frmMagWS> guard(f);
        FakePrinter fake;
        PdfFileQuestion = [this] { return temp_.filePath(QStringLiteral("unused.pdf")); };
        PrintDialogDriver = [](Form* d) {
            auto* dialog = qobject_cast<CustomPrintDialog*>(d);
            dialog->Text1->setText("1");
            dialog->Command1->fireClick();
        };
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        QCOMPARE(int(fake.printed().size()), 1);
        QList<QByteArray> texts;
        const QList<FakePrinter::Page> pages = fake.printed().first().pages;   // a copy: printed() is a temporary
        for (const FakePrinter::Page& page : pages) texts << page.textList();
        QVERIFY(texts.contains("Find the word for a large building."));
        QVERIFY(texts.contains("Find the colour of the door."));
        QVERIFY(texts.contains("1.") && texts.contains("2."));
        QVERIFY(!texts.contains("3."));
    }

    // Held on a sample past the half second, the sample shows enlarged;
    // released where it was pressed, as the user does, it goes back to its
    // place and its kind stays chosen.
    void aHeldSampleGoesBackOnRelease_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("1 in 3") << int(OneInThree);
        QTest::newRow("Gap Fill") << int(GapFill);
        QTest::newRow("Tile 3 x 3, first column") << int(Tile3x3);
        QTest::newRow("Anagrams, last column") << int(Anagrams);
    }
    void aHeldSampleGoesBackOnRelease() {
        QFETCH(int, kind);
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, magData("hill.QTX")), 0);
        FullScreen = 0;
        Forms::unload("frmMagWS");
        auto* f = dynamic_cast<frmMagWS*>(Forms::get("frmMagWS"));
        QVERIFY(f);
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        Image* sample = f->Image1(kind);
        QVERIFY(sample->Enabled());
        const QRectF home(sample->Left(), sample->Top(), sample->Width(), sample->Height());
        QWidget* top = sample->widget()->window();
        QVERIFY(top->windowHandle());
        const QPoint at = sample->widget()->mapTo(top, QPoint(10, 10));
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(f->ChosenSheetKind, kind);
        QVERIFY(f->Timer2->Enabled());
        f->Timer2->TimerEvent();   // the half second is up
        QCOMPARE(sample->Width(), 3000.0);
        QCOMPARE(sample->Height(), 4200.0);
        QVERIFY(sample->Visible());
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(!f->SampleHeld);
        QCOMPARE(QRectF(sample->Left(), sample->Top(), sample->Width(), sample->Height()), home);
        QCOMPARE(QRectF(f->Shape1(kind)->Left(), f->Shape1(kind)->Top(), f->Shape1(kind)->Width(),
                        f->Shape1(kind)->Height()),
                 home);
        QVERIFY(sample->Visible() && f->Shape1(kind)->Visible());
        QCOMPARE(f->ChosenSheetKind, kind);
        QVERIFY(f->Option1(kind)->Value());
        QVERIFY(f->Label4(kind)->Visible());
        QCOMPARE(f->Label4(kind)->Width(), home.width() + 120);
        // A short click only chooses the kind: nothing grows.
        const int other = kind == Space ? Anagrams : Space;
        const QPoint at2 = f->Image1(other)->widget()->mapTo(top, QPoint(10, 10));
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at2);
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at2);
        QVERIFY(!f->Timer2->Enabled());
        QCOMPARE(f->Image1(other)->Width(), 1455.0);
        QCOMPARE(f->ChosenSheetKind, other);
        QVERIFY(!f->Label4(kind)->Visible());
    }

    // The printer taken in the print dialog has another page than the one
    // the check before the dialog measured on: the check is made again at
    // its scale, and a sheet that page cannot make is refused as such (no
    // job, no printer error).
    void aRefusalOnThePageTakenInTheDialog_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("words");   // "one two ..." or "three one one one one ..."
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<double>("pageHeight");
        // 340 words alternating make three different parts on the PDF file's
        // page, two on US Letter (quarter-inch margins).
        QTest::newRow("1 in 3 on US Letter") << int(OneInThree) << 340 << 11520.0 << 15120.0;
        // 11000 words fit ten pages on the PDF file's page, not on A5.
        QTest::newRow("Comprehension on A5") << int(Comprehension) << 11000 << 7675.0 << 11185.0;
    }
    void aRefusalOnThePageTakenInTheDialog() {
        QFETCH(int, kind);
        QFETCH(int, words);
        QFETCH(double, pageWidth);
        QFETCH(double, pageHeight);
        ResetMixGapState();
        MixGapWords = {""};
        for (int i = 0; i < words; ++i)
            MixGapWords.push_back(kind == OneInThree ? (i % 2 ? "two" : "one") : (i % 5 ? "one" : "three"));
        MixGapWordCount = words;
        if (kind == Comprehension) {
            RCompCount = 1;
            RCompQuestions[1] = "Why?";
            RCompOptions[1][1] = "yes";
            RCompOptions[2][1] = "no";
        }
        Forms::unload("frmMagWS");
        auto* f = dynamic_cast<frmMagWS*>(Forms::get("frmMagWS"));
        QVERIFY(f);
        QVERIFY(f->Option1(kind)->Enabled());
        f->Option1(kind)->setValue(true);
        QPointer<frmMagWS> guard(f);
        FakePrinter fake;   // the PDF file's page until the dialog
        int dialogs = 0;
        PdfFileQuestion = [this] { return temp_.filePath(QStringLiteral("unused.pdf")); };
        PrintDialogDriver = [&](Form* d) {
            ++dialogs;
            fake.PageWidth = pageWidth;
            fake.PageHeight = pageHeight;
            auto* dialog = qobject_cast<CustomPrintDialog*>(d);
            dialog->Text1->setText("2");
            dialog->Command1->fireClick();
        };
        QList<QByteArray> prompts;
        OwnBoxReplies::inspect = [&prompts](Form*) { prompts << MessageBoxPrompt; };
        f->Command1->fireClick();
        OwnBoxReplies::inspect = nullptr;
        QCOMPARE(dialogs, 1);   // the page before the dialog could make the sheet
        QVERIFY(guard);
        QVERIFY(fake.printed().isEmpty());
        QVERIFY(!fake.JobOpen());
        // Refused before any job: not even an abandoned document.
        QVERIFY(fake.documents().isEmpty());
        QCOMPARE(prompts.size(), 1);
        QVERIFY(!prompts.contains(UI(196)));
        if (kind == OneInThree) {
            QCOMPARE(prompts.first(), UI(68));
            QVERIFY(!f->Option1(OneInThree)->Enabled());
            QVERIFY(!f->Image1(OneInThree)->Enabled());
            QVERIFY(!f->Label4(OneInThree)->Visible());
            QCOMPARE(f->ChosenSheetKind, int(Tile3x3));
            QVERIFY(f->Option1(Tile3x3)->Value());
        } else {
            QVERIFY(prompts.first().startsWith("This worksheet is too long to print"));
            QCOMPARE(f->ChosenSheetKind, kind);
        }
    }

    // A sheet that finds on the printer itself that it cannot be made ends
    // its job unprinted, with no retry and no printer error: the form says why.
    void aSheetRefusingItselfIsNoPrinterError_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("1 in 3 of a text that repeats itself") << int(OneInThree);
        QTest::newRow("Comprehension with a question too long") << int(Comprehension);
    }
    void aSheetRefusingItselfIsNoPrinterError() {
        QFETCH(int, kind);
        ResetMixGapState();
        SectionSheet sheet;
        if (kind == OneInThree) {
            MixGapWords = {""};
            for (int i = 0; i < 30; ++i) MixGapWords.push_back("la");
            MixGapWordCount = 30;
        } else {
            MixGapWords = {"", "one", "two", "three", "four", "five", "six", "seven", "eight"};
            MixGapWordCount = 8;
            RCompCount = 1;
            QByteArray question;
            for (int i = 0; i < 60; ++i) question += "a very long question that goes on ";
            RCompQuestions[1] = question;
            RCompOptions[1][1] = "yes";
            RCompOptions[2][1] = "no";
            QVERIFY(PrepareSectionSheet(Comprehension, sheet));
        }
        FakePrinter fake;
        ApplyPrintScale();
        PageInstruction = "Instruction";
        const int shownBefore = OwnBoxReplies::shownCount;
        int copies = 3;
        PrintJobReport report;
        PrintJobObserver = [&report](const PrintJobReport& r) { report = r; };
        const bool printed = RunPrintJob(nullptr, copies, [kind, &sheet] {
            if (kind == OneInThree) PrintOneInThreeSheet();
            else PrintSectionSheet(sheet);
        });
        PrintJobObserver = nullptr;
        QVERIFY(!printed);
        QCOMPARE(OwnBoxReplies::shownCount, shownBefore);   // no box of its own
        QCOMPARE(copies, 3);                                 // not tried again with one
        QCOMPARE(int(fake.documents().size()), 1);
        QVERIFY(fake.documents().first().abandoned);
        QVERIFY(fake.printed().isEmpty());
        QVERIFY(!report.printed && !report.retriedWithOneCopy);
    }

    // A Comprehension question whose field ends (or starts) with a line
    // break prints as the question without it: the break holds no line.
    void comprehensionQuestionOuterBreaksHoldNoLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("LF after") << QByteArray() << QByteArray("\n");
        QTest::newRow("CR LF after") << QByteArray() << QByteArray("\r\n");
        QTest::newRow("CR after") << QByteArray() << QByteArray("\r");
        QTest::newRow("LF before") << QByteArray("\n") << QByteArray();
    }
    void comprehensionQuestionOuterBreaksHoldNoLine() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QList<QList<QByteArray>> printed;
        // The options dealt alike both times.
        const bool held = basic::Random::clockSeedHeld;
        basic::Random::clockSeedHeld = true;
        for (bool withBreaks : {false, true}) {
            ResetMixGapState();
            MixGapWords = {"", "Maria", "went", "to", "the", "market", "on", "Saturday", "morning."};
            MixGapWordCount = 8;
            RCompCount = 2;
            const QList<QByteArray> questions = {"Where did Maria go?", "When did she go?"};
            for (int i = 0; i < 2; ++i) {
                RCompQuestions[size_t(i + 1)] = withBreaks ? before + questions[i] + after : questions[i];
                RCompOptions[1][size_t(i + 1)] = "to the market";
                RCompOptions[2][size_t(i + 1)] = "on Saturday";
            }
            basic::Random::seed(11);
            SectionSheet sheet;
            QVERIFY(PrepareSectionSheet(Comprehension, sheet));
            FakePrinter fake;
            ApplyPrintScale();
            PageInstruction = "Instruction";
            PrintSectionSheet(sheet);
            fake.EndDoc();
            QList<QByteArray> texts;
            for (const FakePrinter::Page& page : fake.documents().last().pages)
                for (const FakePrinter::Text& t : page.texts)
                    texts << t.text + " at " + QByteArray::number(t.x, 'f', 1) + "," + QByteArray::number(t.y, 'f', 1) +
                                 " size " + QByteArray::number(t.font.size);
            printed << texts;
        }
        basic::Random::clockSeedHeld = held;
        QCOMPARE(printed[1], printed[0]);
    }

    // The answers and options of the gap sections with line breaks before or
    // after them give the sheet of the file without them: every gap placed,
    // the same words, and the same entries to choose from.
    void sectionAnswersOuterBreaksGiveTheSameSheet_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const struct {
            const char* name;
            int kind;
        } kinds[] = {{"Multi Gaps", MultiGaps}, {"Write Gaps", WriteGaps}, {"Prompt Gaps", PromptGaps}, {"Long Gaps", LongGaps}};
        for (const auto& k : kinds)
            for (const auto& [name, br] : {std::pair<const char*, QByteArray>{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}}) {
                QTest::addRow("%s, %s before", k.name, name) << k.kind << br << QByteArray();
                QTest::addRow("%s, %s after", k.name, name) << k.kind << QByteArray() << br;
                QTest::addRow("%s, %s round", k.name, name) << k.kind << br << br;
            }
    }
    void sectionAnswersOuterBreaksGiveTheSameSheet() {
        QFETCH(int, kind);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const bool held = basic::Random::clockSeedHeld;
        basic::Random::clockSeedHeld = true;
        SectionSheet sheets[2];
        for (int withBreaks = 0; withBreaks < 2; ++withBreaks) {
            ResetMixGapState();
            MixGapWords = {"", "Maria", "went", "to", "the", "market", "on", "Saturday", "morning."};
            MixGapWordCount = 8;
            auto t = [&](const QByteArray& text) { return withBreaks ? before + text + after : text; };
            MultiGapCount = AltGapCount = PromptGapCount = LongGapCount = 2;
            const QByteArray words[] = {"market", "Saturday"};
            const int positions[] = {15, 25};
            for (int i = 1; i <= 2; ++i) {
                const QByteArray w = words[i - 1];
                MultiGapOptions[1][size_t(i)] = t(w);
                MultiGapOptions[2][size_t(i)] = t("shop");
                MultiGapPositions[size_t(i)] = positions[i - 1];
                AltGapAnswers[1][size_t(i)] = t(w);
                AltGapAnswers[2][size_t(i)] = t(w.left(3) + ".");
                AltGapPositions[size_t(i)] = positions[i - 1];
                PromptGapAnswers[1][size_t(i)] = t(w);
                PromptGapPrompts[size_t(i)] = "a prompt";
                PromptGapPositions[size_t(i)] = positions[i - 1];
                LongGapAnswers[size_t(i)] = t(i == 1 ? "the market" : "Saturday morning.");
                LongGapPositions[size_t(i)] = positions[i - 1];
            }
            basic::Random::seed(11);
            QVERIFY(PrepareSectionSheet(kind, sheets[withBreaks]));
        }
        basic::Random::clockSeedHeld = held;
        const SectionSheet& plain = sheets[0];
        const SectionSheet& broken = sheets[1];
        QCOMPARE(plain.text.items.size(), 2);
        QCOMPARE(broken.text.items.size(), plain.text.items.size());
        for (int i = 0; i < plain.text.items.size(); ++i) QCOMPARE(broken.text.items[i].texts, plain.text.items[i].texts);
        QCOMPARE(broken.text.words, plain.text.words);
        QCOMPARE(broken.text.breaks, plain.text.breaks);
        QCOMPARE(broken.entries, plain.entries);
    }

    // A sheet too long to lay out is refused as such: no job, no printer error.
    void aSectionSheetTooLongIsRefusedBeforePrinting() {
        ResetMixGapState();
        MixGapWords = {"", "one", "two", "three", "four", "five", "six", "seven", "eight"};
        MixGapWordCount = 8;
        RCompCount = 1;
        QByteArray question;
        for (int i = 0; i < 60; ++i) question += "a very long question that goes on ";
        RCompQuestions[1] = question;
        RCompOptions[1][1] = "yes";
        RCompOptions[2][1] = "no";
        auto* f = dynamic_cast<frmMagWS*>(Forms::get("frmMagWS"));
        QVERIFY(f);
        QVERIFY(f->Option1(Comprehension)->Enabled());
        f->Option1(Comprehension)->setValue(true);
        QPointer<frmMagWS> guard(f);
        int jobs = 0;
        PrintJobObserver = [&jobs](const PrintJobReport&) { ++jobs; };
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("toolong.pdf")));
        f->Command1->fireClick();
        PrintJobObserver = nullptr;
        QVERIFY(guard);
        QCOMPARE(jobs, 0);
        QCOMPARE(pdf.dialogsShown, 0);   // refused before the print dialog
        QVERIFY(OwnBoxReplies::last.prompt.startsWith("This worksheet is too long to print"));
        QVERIFY(!QFile::exists(pdf.path));
    }

    // A text that repeats itself: no job, the kind greyed and Tile 3 x 3 chosen.
    void oneInThreeRefusesARepeatingText() {
        ResetMixGapState();
        MixGapWords = {""};
        for (int i = 0; i < 30; ++i) MixGapWords.push_back(i % 2 ? "la" : "la");
        MixGapWordCount = 30;
        auto* f = dynamic_cast<frmMagWS*>(Forms::get("frmMagWS"));
        QVERIFY(f);
        QVERIFY(f->Option1(OneInThree)->Enabled());
        f->Option1(OneInThree)->setValue(true);
        QPointer<frmMagWS> guard(f);
        int jobs = 0;
        PrintJobObserver = [&jobs](const PrintJobReport&) { ++jobs; };
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("same.pdf")));
        f->Command1->fireClick();
        PrintJobObserver = nullptr;
        QVERIFY(guard);
        QCOMPARE(jobs, 0);
        QCOMPARE(pdf.dialogsShown, 0);   // refused before the print dialog
        QCOMPARE(OwnBoxReplies::last.prompt, UI(68));
        QVERIFY(!f->Option1(OneInThree)->Enabled());
        QCOMPARE(f->ChosenSheetKind, int(Tile3x3));
        QVERIFY(f->Option1(Tile3x3)->Value());
        QVERIFY(!QFile::exists(pdf.path));
    }

    // The form from the front's Worksheets button; its disabling; a PDF through the real dialog.
    void formOpensFromTheFrontAndPrintsSectionSheetsToPdf() {
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils missing");
        QVERIFY(ReadActivityFile(ActivityKind::MixAndGap, magData("town.qtx3"), {false}) == 0);
        Forms::unload("frmExampPupStart");
        auto* front = dynamic_cast<frmExampPupStart*>(Forms::get("frmExampPupStart"));
        QVERIFY(front);
        front->Show();
        front->Command4_Click();
        QVERIFY(!front->Visible());
        auto* f = dynamic_cast<frmMagWS*>(Forms::find("frmMagWS"));
        QVERIFY(f);
        QCOMPARE(f->Caption(), UI(320));
        for (int k = 0; k < KindCount; ++k) QVERIFY(f->Option1(k)->Enabled());
        // Print with nothing chosen.
        f->Command1->fireClick();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(396));
        struct Case {
            int kind;
            const char* file;
            const char* expect;
        };
        for (const Case& c : {Case{WriteGaps, "write.pdf", "[16......]"}, Case{LongGaps, "long.pdf", "(A)"},
                              Case{MultiGaps, "multi.pdf", "(D)"}, Case{PromptGaps, "prompt.pdf", "(a colour)"},
                              Case{Comprehension, "comp.pdf", "Where did Maria go"}, Case{Space, "space.pdf", "OnSaturdaymorningMaria"},
                              Case{Tile4x4, "tile.pdf", "town.///"},
                              Case{FindIt, "findit.pdf", "Find the colour of the hat."},
                              Case{GapFill, "gapfill.pdf", "(1)______________"},
                              Case{OneInThree, "oneinthree.pdf", "c)"}}) {
            if (!Forms::find("frmMagWS")) front->Command4_Click();
            f = dynamic_cast<frmMagWS*>(Forms::find("frmMagWS"));
            QVERIFY(f);
            QPointer<frmMagWS> guard(f);
            f->Option1(c.kind)->setValue(true);
            QCOMPARE(f->ChosenSheetKind, c.kind);
            pdfcheck::PdfRun pdf(temp_.filePath(QString::fromLatin1(c.file)));
            f->Command1->fireClick();
            QTRY_VERIFY(!guard);
            QVERIFY(pdfcheck::pageCount(pdf.path) >= 1);
            QString text = pdfcheck::pageText(pdf.path, 1);
            // The Space sheet's letters stand one blank apart, which the text extraction drops.
            if (c.kind == Space) {
                QVERIFY(!text.contains(QStringLiteral("Saturday morning")));
                text.remove(QLatin1Char(' '));
            }
            QVERIFY2(text.contains(QString::fromLatin1(c.expect)), qPrintable(c.file + QString(": ") + text));
            QVERIFY(front->Visible());
            // The first page renders; QL_SHEET_SHOTS keeps it for a look.
            const QString keep = qEnvironmentVariable("QL_SHEET_SHOTS");
            const QImage page = pdfcheck::renderPage(
                pdf.path, 1, 60, keep.isEmpty() ? QString() : keep + "/" + QString::fromLatin1(c.file) + ".png");
            QVERIFY(!page.isNull());
        }
    }

    // The section sheets' size and pages as the point-by-point fit found
    // them, with lines and blocks that grow with the size.
    void sectionFitAsStepped_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<double>("ps");
        QTest::addColumn<double>("contentHeight");
        QTest::newRow("short text at 16") << 40 << 2 << 1.0 << 14000.0;
        QTest::newRow("some points down") << 300 << 4 << 1.0 << 14000.0;
        QTest::newRow("two pages") << 900 << 6 << 1.0 << 14000.0;
        QTest::newRow("several pages") << 2500 << 8 << 1.0 << 14000.0;
        QTest::newRow("scaled") << 500 << 5 << 0.971 << 13000.0;
        QTest::newRow("more than 10 pages") << 12000 << 2 << 1.0 << 14000.0;
        QTest::newRow("a block too long") << 100 << 30 << 1.0 << 14000.0;
    }
    void sectionFitAsStepped() {
        QFETCH(int, words);
        QFETCH(int, blocks);
        QFETCH(double, ps);
        QFETCH(double, contentHeight);
        const SectionText t = sectionWords(words);
        // A block of `blocks` answers of 30 letters, wrapped at the size.
        auto blocksAt = [&](double size) {
            const int perLine = std::max(1, int(9000 / (8 * size * 30)));
            return QList<QList<QByteArray>>(3, QList<QByteArray>((blocks + perLine - 1) / perLine, "answers"));
        };
        auto widthAt = [](double size) { return Width([size](const QByteArray& s) { return 8 * size * s.size(); }); };
        auto height = [](double size) { return 20 * size; };
        const SteppedSection want = steppedSectionFit(t, ps, 10000 * ps, contentHeight, blocksAt, widthAt, height);
        const SectionFit got = FitSectionSheet(t, ps, 10000 * ps, contentHeight, blocksAt, widthAt, height);
        if (want.failed) {
            QVERIFY(!got.ok);
            QVERIFY(got.failure == "the sheet needs more than 10 pages"
                    || got.failure == "an answer block needs more than 10 lines");
            return;
        }
        QVERIFY(got.ok);
        QCOMPARE(got.size, want.size);
    }

    // A text of megabytes costs one layout a page count that cannot fit,
    // not one a point.
    void hugeSectionTextLaysOutAFewTimes() {
        const SectionText t = sectionWords(600000);
        int layouts = 0;
        const SectionFit f = FitSectionSheet(
            t, 1, 10000, 14000, [](double) { return QList<QList<QByteArray>>(); },
            [&](double) {
                ++layouts;
                return Width(magCharWidth);
            },
            [](double sz) { return 10 * sz; });
        QVERIFY(!f.ok);
        QVERIFY(layouts <= 10);   // stepping took 70
    }
};

QL_REGISTER_TEST(MagWorksheetTest)
#include "MagWorksheetTest.moc"
