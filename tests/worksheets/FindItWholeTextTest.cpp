#include "WorksheetTestSupport.h"
#include "common/LinedSheets.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "shell/MixGapState.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/MagSheets.h"
#include "worksheets/PrintServices.h"
#include <QRegularExpression>
#include <QTest>
#include <cmath>

// The Find It! sheets of a mix-and-gap text and of a dialogue, on the
// recording printer, with texts from half a page to three pages long and
// one to five questions: every word of the text is printed once, in order;
// a text longer than page 1 runs on over the next pages in whole rows; one
// empty row, then every question with its number and a writing line under
// each of its lines; every row inside the frame, none over another, rows at
// least one and a quarter text heights apart.
class FindItWholeTextTest : public QObject {
    Q_OBJECT
    // The pages of a sheet ("text" or "dialogue") of a short text with
    // these questions.
    static QList<FakePrinter::Page> shortSheetPages(const QByteArray& sheet, const QList<QByteArray>& asked) {
        FakePrinter fake;
        ApplyPrintScale();
        PageInstruction = " - Read the text and find the answers.";
        if (sheet == "dialogue") {
            dialsheets::PrintDialogueFindItSheet(dialogueOf(20, 5, nullptr), asked);
        } else {
            setTextLines(8, 7);
            magsheets::PrintFindItSheet(asked);
        }
        fake.EndDoc();
        return fake.documents().last().pages;
    }

    // Word n of a text: each word its own, about as long as a word of prose.
    static QByteArray wholeTextWord(int n) { return "t" + QByteArray::number(n) + "ing"; }

    // Questions of one and of several printed lines.
    static QList<QByteArray> wholeTextQuestions(int count) {
        static const QList<QByteArray> all = {
            "Where is the town?",
            "What stands by the river, and who goes there in the morning before the market opens, and why "
            "does the baker wait for the boat that brings the flour from the mill up the valley?",
            "Who sold the bread?",
            "When does the bus leave?",
            "Which street leads to the old bridge over the river, past the school, the church and the "
            "station, where the trains from the city stop twice an hour?"};
        return all.mid(0, count);
    }

    // A mix-and-gap text of `lines` lines of `perLine` words (a line end
    // after each line but the last), or of `count` words in paragraphs of
    // `paragraph` words; the words it must print, in order.
    static QList<QByteArray> setTextLines(int lines, int perLine) {
        ResetMixGapState();
        MixGapWords = {""};
        QList<QByteArray> words;
        for (int l = 1; l <= lines; ++l)
            for (int w = 0; w < perLine; ++w) {
                const QByteArray word = wholeTextWord(int(words.size()) + 1);
                words << word;
                MixGapWords.push_back(w == perLine - 1 && l < lines ? word + "|vbCrLf|" : word);
            }
        MixGapWordCount = int(MixGapWords.size()) - 1;
        return words;
    }
    static QList<QByteArray> setTextProse(int count, int paragraph) {
        ResetMixGapState();
        MixGapWords = {""};
        QList<QByteArray> words;
        for (int i = 1; i <= count; ++i) {
            const QByteArray word = wholeTextWord(i);
            words << word;
            MixGapWords.push_back(i % paragraph == 0 && i < count ? word + "|vbCrLf||vbCrLf|" : word);
        }
        MixGapWordCount = count;
        return words;
    }
    // A dialogue of `words` words (word 1, 2, ...), `perLine` to a line (the last
    // line takes the rest); tokens: its labels and words in order.
    static std::vector<dialsheets::SheetLine> dialogueOf(int words, int perLine, QList<QByteArray>* tokens) {
        std::vector<dialsheets::SheetLine> out;
        for (int first = 1; first <= words; first += perLine) {
            const bool a = out.size() % 2 == 0;
            if (tokens) *tokens << (a ? "A:" : "B:");
            QByteArray text;
            for (int n = first; n < first + perLine && n <= words; ++n) {
                const QByteArray word = wholeTextWord(n);
                text += (n > first ? " " : "") + word;
                if (tokens) *tokens << word;
            }
            out.push_back({text, a});
        }
        return out;
    }
    // The most of `count` for which rows(count) stays at or under `most`.
    static int mostWithin(int most, const std::function<int(int)>& rows) {
        int ok = 1, over = 2;
        while (rows(over) <= most) {
            ok = over;
            over *= 2;
        }
        while (over - ok > 1) {
            const int mid = (ok + over) / 2;
            (rows(mid) <= most ? ok : over) = mid;
        }
        return ok;
    }

    // Rows of words laid out one after another, a word joining its row
    // while the row with it and a blank is narrower than the limit.
    static int rowsOfWords(const QList<QByteArray>& words, double limit, const std::function<double(const QByteArray&)>& width,
                           bool firstAlwaysFits) {
        int rows = 1;
        QByteArray running;
        for (const QByteArray& w : words) {
            if ((firstAlwaysFits && running.isEmpty()) || width(running + w + " ") < limit) {
                running += w + " ";
            } else {
                ++rows;
                running = w + " ";
            }
        }
        return rows;
    }

private slots:
    void initTestCase() { wstest::loadTexts(); }

    // sheet: "text" (mix-and-gap) or "dialogue". shape: "lines" (lines of
    // seven words, or dialogue lines of five, one row each) or "prose"
    // (words in paragraphs of 40, or dialogue lines of 60 words). amount:
    // lines or words; with `relative`, lines or words past the most that
    // page 1 holds at the smallest size the sheet tries. scale: the page
    // scale (0: the PDF file's A4 page).
    void wholeTextThenEveryQuestion_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("questions");
        QTest::addColumn<double>("scale");
        for (const char* sheet : {"text", "dialogue"}) {
            const QByteArray s(sheet);
            auto row = [&](const char* name, const char* shape, bool relative, int amount, int questions, double scale) {
                QTest::newRow((s + ": " + name).constData()) << s << QByteArray(shape) << relative << amount << questions
                                                             << scale;
            };
            row("half a page, 1 question", "lines", false, 25, 1, 0);
            row("page 1 exactly full, 1 question", "lines", true, 0, 1, 0);
            row("page 1 and one row, 1 question", "lines", true, 1, 1, 0);
            row("page 1 and one row, 3 questions", "lines", true, 1, 3, 0);
            row("page 1 and two rows, 5 questions", "lines", true, 2, 5, 0);
            row("a page and a half, 2 questions", "lines", true, 27, 2, 0);
            row("three pages, 4 questions", "lines", true, 110, 4, 0);
            row("three pages, 5 questions", "lines", true, 110, 5, 0);
            row("prose 3 words short of page 1's end, 2 questions", "prose", true, -3, 2, 0);
            row("prose filling page 1, 2 questions", "prose", true, 0, 2, 0);
            row("prose a word past page 1, 2 questions", "prose", true, 1, 2, 0);
            row("prose 4 words past page 1, 1 question", "prose", true, 4, 1, 0);
            row("prose 9 words past page 1, 5 questions", "prose", true, 9, 5, 0);
            row("page 1 exactly full, page scale 1", "lines", true, 0, 2, 1.0);
            row("page 1 and one row, page scale 1", "lines", true, 1, 2, 1.0);
            row("page 1 and one row, page scale 1.4", "lines", true, 1, 2, 1.4);
            row("page 1 and one row, page scale 0.8", "lines", true, 1, 3, 0.8);
        }
        QTest::newRow("text: 55 lines of 7 words, 1 question") << QByteArray("text") << QByteArray("lines") << false << 55
                                                               << 1 << 0.0;
        QTest::newRow("text: prose of 1472 words, 1 question") << QByteArray("text") << QByteArray("prose") << false
                                                              << 1472 << 1 << 0.0;
        QTest::newRow("dialogue: 54 lines, 1 question") << QByteArray("dialogue") << QByteArray("lines") << false << 54 << 1
                                                        << 0.0;
        QTest::newRow("dialogue: 51 lines, 1 question") << QByteArray("dialogue") << QByteArray("lines") << false << 51 << 1
                                                        << 0.0;
        QTest::newRow("dialogue: 68 lines, 1 question") << QByteArray("dialogue") << QByteArray("lines") << false << 68 << 1
                                                        << 0.0;
        QTest::newRow("dialogue: prose of 900 words, 1 question")
            << QByteArray("dialogue") << QByteArray("prose") << false << 900 << 1 << 0.0;
    }
    void wholeTextThenEveryQuestion() {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, shape);
        QFETCH(bool, relative);
        QFETCH(int, amount);
        QFETCH(int, questions);
        QFETCH(double, scale);
        const bool dialogue = sheet == "dialogue";
        FakePrinter fake;
        if (scale > 0) {
            // The page as the page scale makes it: PrintScale follows the page's width.
            fake.PageWidth = 11518 * scale;
            fake.PageHeight = 16075 * scale;
        }
        ApplyPrintScale();
        PageInstruction = " - Read the text and find the answers.";
        const QList<QByteArray> asked = wholeTextQuestions(questions);

        // The frame of the page, from a first sheet.
        setTextLines(1, 3);
        magsheets::PrintFindItSheet(asked);
        fake.KillDoc();
        const double PS = PrintScale;
        const double top = PageContentTop + 200 * PS, room = PageContentHeight - 400 * PS;
        double smallest = 16 * PS;
        while (smallest > 9 * PS + 1e-9) smallest -= 1;
        fake.setFontSize(smallest);
        // Page 1's rows of text at the smallest size: its rows less the empty one.
        const int textMost = int(std::floor(room / (1.25 * fake.TextHeight("X")))) - 1;
        const double limit = PageContentWidth - (dialogue ? 800 : 400) * PS;
        const std::function<double(const QByteArray&)> widthAtSmallest = [&](const QByteArray& t) {
            fake.setFontSize(smallest);
            return fake.TextWidth(t);
        };

        // The text, and the tokens it must print in order (a dialogue's labels among them).
        QList<QByteArray> tokens;
        std::vector<dialsheets::SheetLine> lines;
        const int perLine = dialogue ? (shape == "lines" ? 5 : 60) : 7;
        // The text's rows at the smallest size, of `count` lines or words.
        std::function<int(int)> rowsOf;
        if (dialogue) {
            rowsOf = [&](int count) {
                int rows = 0;
                const int words = shape == "lines" ? count * perLine : count;
                for (const dialsheets::SheetLine& l : dialogueOf(words, perLine, nullptr))
                    rows += rowsOfWords(l.text.split(' '), limit, widthAtSmallest, true);
                return rows;
            };
        } else if (shape == "lines") {
            rowsOf = [](int count) { return count; };
        } else {
            rowsOf = [&](int count) {
                // Paragraphs of 40 words, an empty row between two.
                int rows = 0;
                for (int first = 0; first < count; first += 40) {
                    QList<QByteArray> para;
                    for (int i = first; i < std::min(count, first + 40); ++i) para << wholeTextWord(i + 1);
                    rows += rowsOfWords(para, limit, widthAtSmallest, false) + (first > 0 ? 1 : 0);
                }
                return rows;
            };
        }
        const int count = relative ? mostWithin(textMost, rowsOf) + amount : amount;
        if (dialogue) lines = dialogueOf(shape == "lines" ? count * perLine : count, perLine, &tokens);
        else if (shape == "lines") tokens = setTextLines(count, perLine);
        else tokens = setTextProse(count, 40);
        const int textRows = rowsOf(count);
        const bool runsOn = textRows > textMost;
        if (relative && shape == "lines") QCOMPARE(runsOn, amount > 0);

        if (dialogue) dialsheets::PrintDialogueFindItSheet(lines, asked);
        else magsheets::PrintFindItSheet(asked);
        fake.EndDoc();
        const QList<FakePrinter::Page> pages = fake.documents().last().pages;
        QVERIFY(!pages.isEmpty());

        // Page by page, in printing order: the text before question 1, the
        // lines of each question after its number.
        static const QRegularExpression number(QStringLiteral("^(\\d+)\\.$"));
        QList<QByteArray> printed;                 // the text's tokens
        QList<QByteArray> questionText(questions);  // each question's lines run together
        QList<int> numbers;
        int questionLines = 0, dashed = 0;
        int current = -1;          // the question whose lines are printing
        int lastTextPage = -1;
        double lastTextY = 0;
        double fontSize = -1;
        for (int p = 0; p < pages.size(); ++p) {
            const QByteArray where = "page " + QByteArray::number(p + 1);
            // Nothing past its box or over another text.
            const QStringList faults = lined::pageFaults(pages[p], where);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            QList<double> ys;
            double lastY = -1;
            bool firstOfPage = true;
            for (const FakePrinter::Text& t : pages[p].texts) {
                if (t.y < PageContentTop - 1 || t.y >= PageBottomEdge) continue;   // the page's furniture
                // Inside the frame, whole.
                QVERIFY2(t.x >= PageLeftMargin && t.x + t.width <= PageRightEdge + 1 && t.y + t.height <= PageBottomEdge + 1,
                         qPrintable(QStringLiteral("%1: \"%2\" at %3,%4 outside the frame").arg(QString::fromLatin1(where))
                                        .arg(QString::fromLatin1(t.text.left(40))).arg(t.x).arg(t.y)));
                QVERIFY2(t.y >= lastY - 0.5, qPrintable(QStringLiteral("%1: \"%2\" above the text before it")
                                                             .arg(QString::fromLatin1(where), QString::fromLatin1(t.text))));
                lastY = t.y;
                ys << t.y;
                // One size for the text and the questions, on every page.
                if (fontSize < 0) fontSize = t.font.size;
                QCOMPARE(t.font.size, fontSize);
                // A page the text runs on to starts at its first row.
                if (firstOfPage && p > 0 && current < 0) QVERIFY(std::abs(t.y - top) < 1);
                firstOfPage = false;
                const auto m = number.match(QString::fromLatin1(t.text));
                if (m.hasMatch() && std::abs(t.x - 600 * PS) < 1) {
                    current = m.captured(1).toInt();
                    numbers << current;
                    continue;
                }
                if (current < 0) {
                    for (const QByteArray& token : t.text.split(' '))
                        if (!token.isEmpty()) printed << token;
                    lastTextPage = p;
                    lastTextY = t.y;
                } else {
                    QVERIFY(std::abs(t.x - 1200 * PS) < 1);
                    QVERIFY(current >= 1 && current <= questions);
                    questionText[current - 1] += t.text;
                    ++questionLines;
                }
            }
            // Rows at least 1.25 text heights apart.
            std::sort(ys.begin(), ys.end());
            fake.setFontSize(fontSize);
            const double th = fake.TextHeight("X");
            for (int k = 1; k < ys.size(); ++k)
                if (ys[k] - ys[k - 1] > 0.5)
                    QVERIFY2(ys[k] - ys[k - 1] >= 1.25 * th - 0.5,
                             qPrintable(QStringLiteral("%1: rows %2 apart at a text height of %3")
                                            .arg(QString::fromLatin1(where)).arg(ys[k] - ys[k - 1]).arg(th)));
            // Writing lines inside the frame.
            for (const FakePrinter::LineRec& l : pages[p].lines) {
                if (!l.dashed) continue;
                ++dashed;
                QVERIFY(l.y1 > PageContentTop && l.y1 <= PageBottomEdge && l.x2 <= PageRightEdge);
            }
        }
        // Every word once, in order (and a dialogue's labels where its lines start).
        QCOMPARE(printed.size(), tokens.size());
        QCOMPARE(printed, tokens);
        // The text at the smallest size when it runs past page 1, on page 1 only when it fits there.
        if (runsOn) {
            QVERIFY(lastTextPage > 0);
            QCOMPARE(fontSize, smallest);
        } else {
            QCOMPARE(lastTextPage, 0);
        }
        // Every question, numbered in order, its lines whole, a writing line under each.
        QList<int> want;
        for (int i = 1; i <= questions; ++i) want << i;
        QCOMPARE(numbers, want);
        for (int i = 0; i < questions; ++i) QCOMPARE(questionText[i], asked[i]);
        QCOMPARE(dashed, questionLines);
        // One empty row between the text and question 1 when they share a page.
        int onePage = -1;
        for (int p = 0; p < pages.size() && onePage < 0; ++p)
            if (pages[p].find("1.")) onePage = p;
        QVERIFY(onePage >= 0);
        if (onePage == lastTextPage) {
            const FakePrinter::Text* one = pages[onePage].find("1.");
            double dash = 1e12;
            for (const FakePrinter::LineRec& l : pages[onePage].lines)
                if (l.dashed && l.y1 > one->y) dash = std::min(dash, l.y1);
            const double rh = (dash - one->y) / 1.8;
            QVERIFY2(std::abs(one->y - lastTextY - 2 * rh) < 1,
                     qPrintable(QStringLiteral("question 1 at %1, the text's last row at %2, rows %3 apart")
                                    .arg(one->y).arg(lastTextY).arg(rh)));
        }
    }

    // Line ends after a text's last words take no room on paper, as in
    // every field: the sheet prints every page as it prints the text
    // without them (the same size, every text and writing line in the same
    // place). after: line ends added at the text's end, as words of their
    // own ("|vbCrLf|") in a mix-and-gap text, as CR LF at the end of the
    // last line of a dialogue (and before its first). words: a text of
    // words in paragraphs of 40.
    void textEndsTakeNoRoom_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("lastEndsParagraph");
        QTest::newRow("text: 150 words, 60 line ends after") << QByteArray("text") << 150 << 0 << 60 << false;
        QTest::newRow("text: 150 words, 20 line ends after") << QByteArray("text") << 150 << 0 << 20 << false;
        QTest::newRow("text: 150 words, one line end after") << QByteArray("text") << 150 << 0 << 1 << false;
        QTest::newRow("text: 150 words, the last ending a paragraph, 30 line ends after")
            << QByteArray("text") << 150 << 0 << 30 << true;
        QTest::newRow("text: three pages, 30 line ends after") << QByteArray("text") << 1472 << 0 << 30 << false;
        QTest::newRow("dialogue: 150 words, 3 line ends before and after") << QByteArray("dialogue") << 150 << 3 << 3
                                                                           << false;
    }
    void textEndsTakeNoRoom() {
        QFETCH(QByteArray, sheet);
        QFETCH(int, words);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, lastEndsParagraph);
        FakePrinter fake;
        ApplyPrintScale();
        PageInstruction = " - Read the text and find the answers.";
        // A short text with two short questions prints at the largest size.
        const bool short150 = words == 150;
        const QList<QByteArray> asked =
            short150 ? QList<QByteArray>{"Where is the town?", "Who sold the bread?"} : wholeTextQuestions(3);
        auto print = [&](bool ends) {
            if (sheet == "dialogue") {
                std::vector<dialsheets::SheetLine> lines = dialogueOf(words, 12, nullptr);
                if (ends) {
                    for (int k = 0; k < before; ++k) lines.front().text.prepend("\r\n");
                    for (int k = 0; k < after; ++k) lines.back().text += "\r\n";
                }
                dialsheets::PrintDialogueFindItSheet(lines, asked);
            } else {
                setTextProse(words, 40);
                if (lastEndsParagraph) MixGapWords.back() += "|vbCrLf||vbCrLf|";
                if (ends) {
                    MixGapWords.insert(MixGapWords.begin() + 1, size_t(before), QByteArray("|vbCrLf|"));
                    MixGapWords.insert(MixGapWords.end(), size_t(after), QByteArray("|vbCrLf|"));
                    MixGapWordCount = int(MixGapWords.size()) - 1;
                }
                magsheets::PrintFindItSheet(asked);
            }
            fake.EndDoc();
            return fake.documents().last().pages;
        };
        const QList<FakePrinter::Page> want = print(false);
        const QList<FakePrinter::Page> got = print(true);
        QCOMPARE(got.size(), want.size());
        for (int p = 0; p < want.size(); ++p) {
            const QByteArray where = "page " + QByteArray::number(p + 1);
            // (a line end of its own may leave a blank at the end of the row before it)
            QList<QByteArray> gotTexts, wantTexts;
            for (const FakePrinter::Text& t : got[p].texts) gotTexts << t.text.trimmed();
            for (const FakePrinter::Text& t : want[p].texts) wantTexts << t.text.trimmed();
            QCOMPARE(gotTexts, wantTexts);
            for (int k = 0; k < want[p].texts.size(); ++k) {
                const FakePrinter::Text &g = got[p].texts[k], &w = want[p].texts[k];
                QVERIFY2(std::abs(g.x - w.x) < 0.01 && std::abs(g.y - w.y) < 0.01 && g.font.size == w.font.size,
                         qPrintable(QStringLiteral("%1: \"%2\" at %3,%4 in %5 points, not at %6,%7 in %8")
                                        .arg(QString::fromLatin1(where), QString::fromLatin1(g.text.left(30)))
                                        .arg(g.x).arg(g.y).arg(g.font.size).arg(w.x).arg(w.y).arg(w.font.size)));
            }
            QCOMPARE(got[p].lines.size(), want[p].lines.size());
            for (int k = 0; k < want[p].lines.size(); ++k) {
                const FakePrinter::LineRec &g = got[p].lines[k], &w = want[p].lines[k];
                QVERIFY2(g.dashed == w.dashed && std::abs(g.x1 - w.x1) < 0.01 && std::abs(g.y1 - w.y1) < 0.01 &&
                             std::abs(g.x2 - w.x2) < 0.01 && std::abs(g.y2 - w.y2) < 0.01,
                         qPrintable(QStringLiteral("%1: line %2 at %3 not at %4").arg(QString::fromLatin1(where)).arg(k)
                                        .arg(g.y1).arg(w.y1)));
            }
        }
        if (short150 && sheet == "text") QCOMPARE(got[0].find("1.")->font.size, 16 * PrintScale);
    }

    // A blank line inside a question keeps its row and its writing row: the
    // question's next line prints two rows lower, and a writing line is
    // under every row of it.
    void blankLineInsideAQuestionKeepsItsRows_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("question");
        QTest::newRow("text, LF") << QByteArray("text") << QByteArray("Who is Tom talking to?\n\nSECOND PART");
        QTest::newRow("text, CR LF") << QByteArray("text") << QByteArray("Who is Tom talking to?\r\n\r\nSECOND PART");
        QTest::newRow("dialogue, LF") << QByteArray("dialogue") << QByteArray("Who is Tom talking to?\n\nSECOND PART");
        QTest::newRow("dialogue, CR") << QByteArray("dialogue") << QByteArray("Who is Tom talking to?\r\rSECOND PART");
    }
    void blankLineInsideAQuestionKeepsItsRows() {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, question);
        const QList<FakePrinter::Page> pages = shortSheetPages(sheet, {question, "Where is the town?"});
        QCOMPARE(pages.size(), 1);
        const FakePrinter::Page& page = pages[0];
        const QStringList faults = lined::pageFaults(page, "page 1");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const FakePrinter::Text* one = page.find("1.");
        const FakePrinter::Text* first = page.find("Who is Tom talking to?");
        const FakePrinter::Text* second = page.find("SECOND PART");
        const FakePrinter::Text* two = page.find("2.");
        QVERIFY(one && first && second && two);
        QVERIFY(std::abs(first->y - one->y) < 0.5);
        QList<double> dashes;   // the writing lines of question 1, top down
        for (const FakePrinter::LineRec& l : page.lines)
            if (l.dashed && l.y1 > first->y && l.y1 < two->y) dashes << l.y1;
        std::sort(dashes.begin(), dashes.end());
        QVERIFY(!dashes.isEmpty());
        const double rh = (dashes[0] - first->y) / 1.8;   // a row's height
        QVERIFY(rh > 0);
        QCOMPARE(dashes.size(), 3);
        for (int k = 0; k < 3; ++k) QVERIFY(std::abs(dashes[k] - (first->y + (1.8 + 2 * k) * rh)) < 0.5);
        QVERIFY2(std::abs(second->y - (first->y + 4 * rh)) < 0.5,
                 qPrintable(QStringLiteral("the line after the blank one %1 rows lower").arg((second->y - first->y) / rh)));
        QVERIFY(std::abs(two->y - (first->y + 6 * rh)) < 0.5);
        // Nothing printed on the blank line's row.
        for (const FakePrinter::Text& t : page.texts)
            QVERIFY(!(t.y > first->y + 0.5 && t.y < second->y - 0.5));
    }

    // An empty question (a binary file's count may take in a pair left
    // empty) prints its number on the two rows it was counted, and the next
    // question below them: no number over another.
    void emptyQuestionKeepsItsRows_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::newRow("text") << QByteArray("text");
        QTest::newRow("dialogue") << QByteArray("dialogue");
    }
    void emptyQuestionKeepsItsRows() {
        QFETCH(QByteArray, sheet);
        const QList<FakePrinter::Page> pages = shortSheetPages(sheet, {"Where is the town?", "", "Who sold the bread?"});
        QCOMPARE(pages.size(), 1);
        const QStringList faults = lined::pageFaults(pages[0], "page 1");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        const FakePrinter::Text* one = pages[0].find("1.");
        const FakePrinter::Text* two = pages[0].find("2.");
        const FakePrinter::Text* three = pages[0].find("3.");
        QVERIFY(one && two && three);
        // Two rows each: the rows of question 1 and 2 equally tall.
        QVERIFY(two->y > one->y + 1 && three->y > two->y + 1);
        QVERIFY(std::abs((three->y - two->y) - (two->y - one->y)) < 1);
        QVERIFY(pages[0].find("Who sold the bread?"));
    }

    // A question taller than a page at the smallest size is printed alone
    // on its page and cut there after a whole line: its lines and their
    // writing lines inside the frame; the questions before and after it
    // printed whole.
    void tooTallQuestionCutAtItsPage_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<int>("length");
        QTest::newRow("text: a question of 9,000 characters") << QByteArray("text") << 9000;
        QTest::newRow("dialogue: a question of 9,000 characters") << QByteArray("dialogue") << 9000;
        QTest::newRow("text: a question of 30,000 characters") << QByteArray("text") << 30000;
    }
    void tooTallQuestionCutAtItsPage() {
        QFETCH(QByteArray, sheet);
        QFETCH(int, length);
        FakePrinter fake;
        ApplyPrintScale();
        PageInstruction = " - Read the text and find the answers.";
        QByteArray tall;
        for (int i = 0; tall.size() < length; ++i) tall += "where does the word " + QByteArray::number(i) + " stand ";
        const QList<QByteArray> asked = {"Where is the town?", tall, "Who sold the bread?"};
        if (sheet == "dialogue") {
            QList<QByteArray> tokens;
            dialsheets::PrintDialogueFindItSheet(dialogueOf(40, 5, &tokens), asked);
        } else {
            setTextLines(8, 7);
            magsheets::PrintFindItSheet(asked);
        }
        fake.EndDoc();
        const QList<FakePrinter::Page> pages = fake.documents().last().pages;
        static const QRegularExpression number(QStringLiteral("^(\\d+)\\.$"));
        QList<QByteArray> printed(3);
        int current = 0, lines = 0, dashed = 0;
        QList<int> numbers;
        for (int p = 0; p < pages.size(); ++p) {
            const QByteArray where = "page " + QByteArray::number(p + 1);
            const QStringList faults = lined::pageFaults(pages[p], where);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            for (const FakePrinter::Text& t : pages[p].texts) {
                if (t.y < PageContentTop - 1 || t.y >= PageBottomEdge) continue;
                QVERIFY2(t.y + t.height <= PageBottomEdge + 1,
                         qPrintable(QStringLiteral("%1: \"%2\" under the frame").arg(QString::fromLatin1(where),
                                                                                 QString::fromLatin1(t.text.left(30)))));
                const auto m = number.match(QString::fromLatin1(t.text));
                if (m.hasMatch() && std::abs(t.x - 600 * PrintScale) < 1) {
                    current = m.captured(1).toInt();
                    numbers << current;
                } else if (current > 0) {
                    printed[current - 1] += t.text;
                    ++lines;
                }
            }
            for (const FakePrinter::LineRec& l : pages[p].lines) {
                if (!l.dashed) continue;
                ++dashed;
                QVERIFY2(l.y1 > PageContentTop && l.y1 <= PageBottomEdge,
                         qPrintable(QStringLiteral("%1: a writing line at %2 under the frame at %3")
                                        .arg(QString::fromLatin1(where)).arg(l.y1).arg(PageBottomEdge)));
            }
        }
        QCOMPARE(numbers, (QList<int>{1, 2, 3}));
        QCOMPARE(printed[0], asked[0]);
        QCOMPARE(printed[2], asked[2]);
        QVERIFY(printed[1].size() > 1000 && printed[1].size() < tall.size());
        QVERIFY(tall.startsWith(printed[1]));
        QCOMPARE(dashed, lines);
    }
};

QL_REGISTER_TEST(FindItWholeTextTest)
#include "FindItWholeTextTest.moc"
