#include "WorksheetTestSupport.h"
#include "common/LaunchCopy.h"
#include "common/LinedBinary.h"
#include "common/LinedSheets.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "shell/MixGapState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/PictureSheets.h"
#include "worksheets/TextSheetRules.h"
#include "worksheets/TextSheets.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/FindItSheet.h"
#include "worksheets/frmDialWS.h"
#include "worksheets/frmMChWS.h"
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <functional>

// Every sheet of every worksheet form, printed from files whose text fields
// hold 2, 6 or 20 lines (or the three in turn): every line of a text printed
// as it is, is there, or the text is cut after a whole line at the floor
// size, and never printed below it; no text runs past its row, cell or page,
// and no two texts overlap.
class LinedSheetsTest : public wstest::SheetFormTest {
    Q_OBJECT

    // The copies by their lines a field: bits of Refusal::copies.
    enum Copies : unsigned { TwoLines = 1, SixLines = 2, TwentyLines = 4, MixedLines = 8 };
    static unsigned copiesBit(int lines) {
        return lines == 2 ? TwoLines : lines == 6 ? SixLines : lines == 20 ? TwentyLines : MixedLines;
    }
    struct Refusal {
        unsigned kinds;    // bits by kind
        unsigned copies;   // Copies bits
        const char* says;  // in the message the form shows
    };
    struct Fixture {
        const char* name;
        const char* file;   // under tests/
        ActivityKind kind;
        const char* form;
        int firstKind, lastKind;
        // Sheets (bits by kind) whose rows keep one size: what runs past
        // their page is cut there, at that size.
        unsigned cutAtPageEnd = 0;
        // The fields are the words of one running text, where a line break
        // reads as a blank: no text of several lines, so no floor.
        bool wordsOfText = false;
        // A binary file: its gap sections' texts are given their lines
        // once it is read.
        bool sectionsInLines = false;
        // Sheets (bits by kind) the file does not offer: their option is greyed.
        unsigned notOffered = 0;
        // Sheets that refuse the file in some of its copies, and why. Any
        // other refusal is a fault, and so is printing one of these.
        std::vector<Refusal> refusals = {};
        // Sheets of rows: a text is cut only where its row is full; with
        // together, prompt and options shrink together, and a row is cut
        // only with all its texts at the floor.
        unsigned rows = 0, together = 0;
        // Of a running text's words, the sheets (bits by kind) that print
        // parts of the text each in a box of its own: there a word's lines
        // stay lines, and the floor holds for them.
        unsigned partsInBoxes = 0;
    };
    static const Fixture* fixtures(int& count) {
        using namespace textsheets;
        using namespace dialsheets;
        // A line of more than 20 words: six or twenty lines of a dialogue's
        // line, or twenty of a prompt, make one.
        static const char* const wordLimit = "maximum number of words";
        static const unsigned dialogueWordLimit = (1u << HalfLinesKind) | (1u << WordJumbleKind) |
                                                  (1u << Gap0Kind) | (1u << (Gap0Kind + 1)) | (1u << (Gap0Kind + 2)) |
                                                  (1u << Gap3Kind) | (1u << AnagramsKind);
        static const Fixture all[] = {
            {"words", "worksheets/data/words20.QDL", ActivityKind::TextMatch, "frmTextWS", 0, 6, 0, false, false, 0,
             {{1u << JumbledWords, TwentyLines | MixedLines, wordLimit}},
             (1u << Matching) | (1u << MultiMatch) | (1u << Snake), 1u << MultiMatch},
            {"grid", "worksheets/data/verbs.QGR", ActivityKind::GridMatch, "frmTextWS", 0, 7, 0, false, false,
             1u << JumbledWords, {}, (1u << Matching) | (1u << MultiMatch) | (1u << Snake), 1u << MultiMatch},
            {"pictures", "worksheets/data/picsheets12.QDP", ActivityKind::PictureMatch, "frmPicWS", 0, 5, 0, false,
             false, 0, {}, (1u << picsheets::PicMatching) | (1u << picsheets::PicMultiMatch) |
                               (1u << picsheets::PicType),
             1u << picsheets::PicMultiMatch},
            {"dialogue", "worksheets/data/dialws/dialwsfind.QDD", ActivityKind::Dialogue, "frmDialWS", 0,
             frmDialWS::KindCount - 1, 1u << dialsheets::FindItKind, false, false, 0,
             {{dialogueWordLimit, SixLines | TwentyLines | MixedLines, wordLimit}}},
            // Lines of one word: 20 of them are still no more words than a line may have.
            {"dialogue of words", "worksheets/data/dialws/dialwsone.QDD", ActivityKind::Dialogue, "frmDialWS", 0,
             frmDialWS::KindCount - 1, 1u << dialsheets::FindItKind},
            {"mix and gap", "mixgap/data/town.QTX", ActivityKind::MixAndGap, "frmMagWS", 0, magsheets::FindIt,
             1u << magsheets::FindIt, true, false, 0, {}, 0, 0,
             (1u << magsheets::Tile3x3) | (1u << magsheets::Tile4x4) | (1u << magsheets::Tile5x5) |
                 (1u << magsheets::OneInThree)},
            // Twenty lines an option or answer make a block longer than ten lines.
            {"mix and gap sections", "mixgap/data/town.qtx3", ActivityKind::MixAndGap, "frmMagWS",
             magsheets::MultiGaps, magsheets::Comprehension, 0, false, true, 0,
             {{(1u << magsheets::MultiGaps) | (1u << magsheets::PromptGaps), TwentyLines, "too long to print"},
              {1u << magsheets::Comprehension, TwentyLines | MixedLines, "too long to print"}}},
            {"quiz", "worksheets/data/quiz.QDM", ActivityKind::MultiChoice, "frmMChWS", 0, 0, 1u},
        };
        count = int(std::size(all));
        return all;
    }

    // The fixture's marked copy in a folder of its own, beside links to its
    // media folders; the copy's path.
    QString writeCopy(const Fixture& fx, const lined::Copy& copy, int lines) {
        const QString from = QStringLiteral(QL_TEST_DATA_DIR "/../../") + QLatin1String(fx.file);
        const QString dir = temp_.filePath(QStringLiteral("%1-%2").arg(QFileInfo(from).completeBaseName()).arg(lines));
        return WriteCopyBesideMedia(from, dir, copy.bytes);
    }

    static lined::Copy readCopyOf(const Fixture& fx, int lines) {
        QFile in(QStringLiteral(QL_TEST_DATA_DIR "/../../") + QLatin1String(fx.file));
        if (!in.open(QIODevice::ReadOnly)) return {};
        return lined::markedCopy(in.readAll(), lines);
    }

    // The texts of the gap sections, each in lines as a copy's fields are;
    // but the first option or answer of a gap, which the sheet looks for in
    // the running text (whose words read a line break as a blank), and the
    // comprehension options (which the multiple gaps' stand for: longer,
    // they make blocks longer than the sheet takes).
    static void lineSections(lined::Copy& copy, int lines) {
        auto inLines = [&](QByteArray& t) {
            if (!basic::Trim(t).isEmpty()) t = copy.addField(t, lines);
        };
        for (TextTable* table : {&MultiGapOptions, &AltGapAnswers, &PromptGapAnswers})
            for (size_t option = 2; option < table->size(); ++option)
                for (QByteArray& t : (*table)[option]) inLines(t);
        for (TextList* list : {&PromptGapPrompts, &RCompQuestions})
            for (QByteArray& t : *list) inLines(t);
        // The fixture's last comprehension item has an option longer than
        // any block takes, which refuses the sheet whatever the lines.
        RCompCount = std::min(RCompCount, 4);
    }

    // Where a teacher's Enter stands in a field, and how the file keeps it.
    enum class Place { After, Before, Both };
    enum class Form { TextLF, BinaryCRLF, BinaryCR };
    // A field of a fixture, by the state it is read into.
    enum class Field {
        Prompt, Answer, RowHead, DialogueLine, DialogueQuestion, DialogueInstruction, MixGapQuestion,
        MixGapInstruction, SectionInstruction, SectionQuestion, QuizTitle, QuizQuestion
    };
    static QByteArray breakOf(Form form) {
        return form == Form::BinaryCRLF ? QByteArray("\r\n") : form == Form::BinaryCR ? QByteArray("\r") : QByteArray("\n");
    }
    // The text with breaks after it, before it (two) or both.
    static QByteArray withBreaks(const QByteArray& text, Place place, const QByteArray& brk) {
        switch (place) {
        case Place::After: return text + brk;
        case Place::Before: return brk + brk + text;
        case Place::Both: break;
        }
        return brk + text + brk;
    }
    // Whether a text read holds breaks where they were put.
    static bool holdsBreaks(const QByteArray& text, Place place, const QByteArray& brk) {
        // A lone CR is no CR LF.
        const bool lone = brk == "\r";
        const bool before = text.startsWith(brk) && !(lone && text.startsWith("\r\n"));
        const bool after = text.endsWith(brk) && !(lone && text.endsWith("\r\n"));
        return place == Place::Before ? before : place == Place::After ? after : before && after;
    }

    // Every field of the fixture (text form) with line feeds before or after
    // it, or both; the sections' texts of a binary one in the state read.
    // (The words of a running text, one to a line, are parts of it rather
    // than fields of their own.)
    static QByteArray breakEnded(const QByteArray& bytes, bool wordsOfText, Place place) {
        QList<QByteArray> lines = bytes.split('\n');
        for (QByteArray& l : lines) {
            if (!l.endsWith('\r')) continue;
            l.chop(1);
            if (lined::isFieldText(l) && !(wordsOfText && !l.contains(' '))) l = withBreaks(l, place, "\n");
            l += '\r';
        }
        return lines.join('\n');
    }
    static void endSectionsByABreak(Place place, const QByteArray& brk) {
        auto end = [&](QByteArray& t) {
            if (!basic::Trim(t).isEmpty()) t = withBreaks(t, place, brk);
        };
        // (the first option or answer of a gap, which the sheet looks for in
        // the running text, stays as it is)
        for (TextTable* table : {&MultiGapOptions, &AltGapAnswers, &PromptGapAnswers})
            for (size_t option = 2; option < table->size(); ++option)
                for (QByteArray& t : (*table)[option]) end(t);
        for (TextList* list : {&PromptGapPrompts, &RCompQuestions})
            for (QByteArray& t : *list) end(t);
        for (size_t option = 1; option < RCompOptions.size(); ++option)
            for (QByteArray& t : RCompOptions[option]) end(t);
    }

    // Reads the fixture's file (a text-form copy at `path`, or the binary
    // fixture itself) as the tests of its form do.
    static int readFile(const Fixture& fx, const QString& path) {
        return fx.kind == ActivityKind::TextMatch || fx.kind == ActivityKind::GridMatch
                   ? wstest::readSheetFile(path)
                   : ReadActivityFile(fx.kind, QFile::encodeName(path), {false});
    }

    // What one sheet of the fixture prints, its fields with breaks (placed
    // where `place` says, in the file's form) or not (place null; a binary
    // form's file is still written and read again): each page's texts,
    // where and how large, and its lines. `breaks`: the fields read that
    // hold the breaks. `change` changes the state read, in line feeds;
    // `edit` the text-form file before it is read.
    QStringList printedSheet(const Fixture& fx, int kind, Form form, const Place* place, bool* offered,
                             int* breaks = nullptr, const std::function<void()>& change = {},
                             const std::function<QByteArray(const QByteArray&)>& edit = {}) {
        *offered = false;
        watchBoxes();
        // Nothing of an earlier file is left to be written with this one.
        ResetMatchState();
        ResetDialogueState();
        ResetMixGapState();
        ResetMultiChoiceState();
        basic::Random::seed(11);
        OpenedFileName = "ended";
        const QString from = QStringLiteral(QL_TEST_DATA_DIR "/../../") + QLatin1String(fx.file);
        const QByteArray brk = breakOf(form);
        const QString dir = temp_.filePath(QStringLiteral("ended-%1-%2-%3")
                                               .arg(QFileInfo(from).completeBaseName())
                                               .arg(int(form))
                                               .arg(place ? int(*place) : -1));
        QString path = from;
        // The breaks are line feeds first, as the text form keeps them.
        if (fx.sectionsInLines) {
            if (ReadActivityFile(fx.kind, QFile::encodeName(from), {false}) != 0) return {QStringLiteral("unread")};
            if (place) endSectionsByABreak(*place, "\n");
        } else {
            QFile in(from);
            if (!in.open(QIODevice::ReadOnly)) return {QStringLiteral("unread")};
            QByteArray bytes = in.readAll();
            if (edit) bytes = edit(bytes);
            path = WriteCopyBesideMedia(from, dir, place ? breakEnded(bytes, fx.wordsOfText, *place) : bytes);
            if (readFile(fx, path) != 0) return {QStringLiteral("unread")};
        }
        if (change) change();
        if (form != Form::TextLF) {
            // The binary form's breaks; a text too long for its field there
            // is cut, with room for the breaks, with or without them.
            linedbinary::changeStateTexts([&brk](const QByteArray& t, int width) {
                qsizetype a = 0, b = t.size();
                while (a < b && t[a] == '\n') ++a;
                while (b > a && t[b - 1] == '\n') --b;
                QByteArray text = t.mid(a, b - a);
                if (text.size() > width - 4) text = basic::RTrim(text.left(width - 4));
                return brk.repeated(a) + text.replace('\n', brk) + brk.repeated(t.size() - b);
            });
            // The binary form counts its Find it! pairs: those the text form
            // gives, up to the first empty question or answer (a pair of
            // breaks alone is one of them).
            const auto slotsUsed = [](const TextList& q, const TextList& a) {
                int n = 0;
                while (size_t(n + 1) < q.size() && size_t(n + 1) < a.size() &&
                       !basic::Trim(q[size_t(n + 1)]).isEmpty() && !basic::Trim(a[size_t(n + 1)]).isEmpty())
                    ++n;
                return n;
            };
            if (DialogueFindPairCount == 0) DialogueFindPairCount = slotsUsed(DialogueFindQuestions, DialogueFindAnswers);
            if (MixGapFindPairCount == 0) MixGapFindPairCount = slotsUsed(MixGapFindQuestions, MixGapFindAnswers);
            QDir().mkpath(dir);
            path = linedbinary::writtenBinary(fx.kind, dir, QStringLiteral("copy.") + QFileInfo(from).suffix());
            if (path.isEmpty()) return {QStringLiteral("not written: ") + QString::fromLatin1(ReadFailureDetail)};
            basic::Random::seed(11);
            if (readFile(fx, path) != 0) return {QStringLiteral("unread")};
        }
        if (breaks) {
            *breaks = 0;
            if (place)
                linedbinary::changeStateTexts([&](const QByteArray& t, int) {
                    *breaks += holdsBreaks(t, *place, brk);
                    return t;
                });
        }
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        printWith("1");
        *offered = true;
        if (fx.kind == ActivityKind::MultiChoice) {
            auto* f = openForm<frmMChWS>(QLatin1String(fx.form));
            if (!f) return {QStringLiteral("no form")};
            f->Command1->fireClick();
        } else {
            auto* f = openForm<WorksheetFrame>(QLatin1String(fx.form));
            if (!f) return {QStringLiteral("no form")};
            *offered = f->Option1(kind)->Enabled();
            if (!*offered) return {};
            f->Option1(kind)->setValue(true);
            f->Command1->fireClick();
        }
        QStringList out{QString::fromLatin1(prompts_.join(" / "))};
        const QList<FakePrinter::Document> docs = fake.printed();
        for (int d = 0; d < docs.size(); ++d)
            for (int p = 0; p < docs[d].pages.size(); ++p) {
                const FakePrinter::Page& page = docs[d].pages[p];
                for (const FakePrinter::Text& t : page.texts)
                    out << QStringLiteral("doc %1 page %2: %3 at %4,%5 %6x%7, %8 points, in %9,%10 %11x%12")
                               .arg(d + 1).arg(p + 1)
                               .arg(QString::fromLatin1(QByteArray(t.text).replace('\n', "\\n").replace('\r', "\\r")))
                               .arg(t.x).arg(t.y).arg(t.width).arg(t.height).arg(t.font.size)
                               .arg(t.clip.x()).arg(t.clip.y()).arg(t.clip.width()).arg(t.clip.height());
                for (const FakePrinter::LineRec& l : page.lines)
                    out << QStringLiteral("doc %1 page %2: line %3,%4 to %5,%6")
                               .arg(d + 1).arg(p + 1).arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2);
            }
        return out;
    }

private slots:
    void initTestCase() {
        setUpSheets({"frmTextFront", "frmVGFront", "frmPicFront", "frmDialFront2", "frmExampPupStart"});
        RegisterMultiChoiceForms();
        TempFolder = QFile::encodeName(temp_.path());
    }
    void init() {
        basic::Random::seed(11);
        watchBoxes();
        FontCharset = 0;
        FileLabelBase = 0;
        GapLevel = 0;
        LayoutScale = 1;
    }
    void cleanup() {
        int count = 0;
        const Fixture* all = fixtures(count);
        for (int i = 0; i < count; ++i) closeForm(QLatin1String(all[i].form));
        CardsDialogDriver = nullptr;
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    // The copies hold what their fixtures hold, each text field in lines.
    void copiesAreMarkedLineByLine() {
        const lined::Copy c = lined::markedCopy("3\r\nMatch\r\ndog\r\n0\r\ncat\r\nred.png\r\n", 0);
        const QList<QByteArray> fields = c.bytes.split('\r');
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields[0], QByteArray("3"));
        QCOMPARE(fields[1], QByteArray("\nMatch~1.1~\nMatch~1.2~"));
        QCOMPARE(fields[2].count('\n'), 6);
        QVERIFY(fields[2].endsWith("\ndog~2.6~"));
        QCOMPARE(fields[3], QByteArray("\n0"));
        QCOMPARE(fields[4].count('\n'), 20);
        QCOMPARE(fields[5], QByteArray("\nred.png"));
        QCOMPARE(c.lines, (QMap<int, int>{{1, 2}, {2, 6}, {3, 20}}));
        QCOMPARE(lined::markedCopy("2\r\ndog\r\n", 6).lines, (QMap<int, int>{{1, 6}}));
        QVERIFY(lined::markedCopy(QByteArray("\x01\x02binary\n", 9), 2).bytes.isEmpty());
        // A field cut after its second line at the floor passes; one whose
        // third line is gone while its fourth shows, or cut above the floor,
        // does not.
        auto page = [](std::initializer_list<std::pair<QByteArray, double>> texts) {
            FakePrinter::Document d;
            d.pages << FakePrinter::Page();
            double y = 0;
            for (const auto& [t, size] : texts) {
                FakePrinter::Text r;
                r.text = t;
                r.font.size = size;
                r.y = y;
                r.width = 100;
                r.height = 100;
                r.clip = QRectF(0, 0, 1000, 10000);
                y += 100;
                d.pages[0].texts << r;
            }
            return QList<FakePrinter::Document>{d};
        };
        lined::Copy six;
        six.lines[1] = 6;
        QVERIFY(lined::faultsOf(page({{"a~1.1~", 7}, {"a~1.2~", 7}}), six, 7).isEmpty());
        QCOMPARE(lined::faultsOf(page({{"a~1.1~", 7}, {"a~1.2~", 7}, {"a~1.4~", 7}}), six, 7).size(), 1);
        QCOMPARE(lined::faultsOf(page({{"a~1.1~", 9}, {"a~1.2~", 9}}), six, 7).size(), 1);
        QCOMPARE(lined::faultsOf(page({{"a~1.1~", 6}, {"a~1.2~", 6}}), six, 7).size(), 2);
        // A part of a running text holding lines of several fields: held to
        // the floor only where the sheet prints such parts.
        QVERIFY(lined::faultsOf(page({{"a~1.1~ b~2.1~", 6}}), six, 7).isEmpty());
        QCOMPARE(lined::faultsOf(page({{"a~1.1~ b~2.1~", 6}}), six, 7, 0, true).size(), 1);
        QVERIFY(lined::faultsOf(page({{"a~1.1~ b~2.1~", 7}}), six, 7, 0, true).isEmpty());
    }

    // A text of several lines among texts of one line on the sheets of rows:
    // wherever it is printed (a grid's cell is an option of several rows),
    // it is printed whole, its lines in one row; the row shrinks for it
    // rather than losing a line.
    void aTextOfLinesAmongOneLineTextsPrintsWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("kind");
        const QByteArray prompt = "l01 table\nl02 chair\nl03 lamp\nl04 bed\nl05 sofa\nl06 fish";
        const QByteArray cell = "l01 apple\nl02 bread\nl03 cheese";
        QTest::newRow("words, Multi-Match, prompt 7 of six lines")
            << "words20.QDL" << QByteArray("table") << prompt << int(textsheets::MultiMatch);
        QTest::newRow("words, Matching, prompt 7 of six lines")
            << "words20.QDL" << QByteArray("table") << prompt << int(textsheets::Matching);
        QTest::newRow("grid, Matching, a cell of three lines")
            << "verbs.QGR" << QByteArray("hast") << cell << int(textsheets::Matching);
        QTest::newRow("grid, Multi-Match, a cell of three lines")
            << "verbs.QGR" << QByteArray("hast") << cell << int(textsheets::MultiMatch);
        QTest::newRow("grid, Matching, a cell of six lines")
            << "verbs.QGR" << QByteArray("hast") << prompt << int(textsheets::Matching);
        QTest::newRow("grid, Multi-Match, a cell of six lines")
            << "verbs.QGR" << QByteArray("hast") << prompt << int(textsheets::MultiMatch);
    }
    void aTextOfLinesAmongOneLineTextsPrintsWhole() {
        QFETCH(QString, file);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, lines);
        QFETCH(int, kind);
        QFile in(QStringLiteral(QL_TEST_DATA_DIR "/") + file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        const QByteArray was = "\r\n" + field + "\r\n";
        QCOMPARE(bytes.count(was), 1);
        bytes.replace(was, "\r\n" + lines + "\r\n");
        const QString path = temp_.filePath(QStringLiteral("among-%1").arg(file));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        QCOMPARE(wstest::readSheetFile(path), 0);
        OpenedFileName = "among";
        FakePrinter fake;
        printWith("1");
        auto* f = openForm<WorksheetFrame>(QStringLiteral("frmTextWS"));
        QVERIFY(f);
        QVERIFY(f->Option1(kind)->Enabled());
        f->Option1(kind)->setValue(true);
        f->Command1->fireClick();
        QCOMPARE(fake.printed().size(), 1);
        const QList<QByteArray> own = lines.split('\n');
        int printed = 0;
        // (a kept copy: the loop would outlive a temporary's pages)
        const QList<FakePrinter::Document> docs = fake.printed();
        for (const FakePrinter::Page& page : docs[0].pages) {
            QStringList faults = lined::pageFaults(page, "page");
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            // Each row the text is printed in holds every line of it, in order.
            QMap<double, QList<const FakePrinter::Text*>> rows;
            for (const FakePrinter::Text& t : page.texts)
                for (const QByteArray& l : own)
                    if (t.text == l || t.text.endsWith(". " + l)) rows[t.clip.top()] << &t;
            for (const QList<const FakePrinter::Text*>& row : rows) {
                QList<QByteArray> got;
                for (const FakePrinter::Text* t : row) got << t->text.mid(t->text.indexOf("l0"));
                QCOMPARE(got, own);
                for (int i = 1; i < row.size(); ++i) QVERIFY(row[i]->y > row[i - 1]->y);
                ++printed;
            }
        }
        QVERIFY(printed >= 1);
    }

    // Every sheet of every worksheet form, printed from a file whose text
    // fields each have line breaks after their text (a teacher pressed Enter
    // at the end), before it (Enter first) or both, as the text form keeps
    // them (LF) and as the binary form does (CR LF, lone CR), prints as the
    // file without them: the same texts, at the same places and sizes, on
    // the same pages, with the same messages.
    void fieldsEndedByABreakPrintAsWithout_data() {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("form");
        int count = 0;
        const Fixture* all = fixtures(count);
        static const char* const places[] = {"after", "before", "before and after"};
        static const char* const forms[] = {"LF", "CR LF, binary", "lone CR, binary"};
        for (int f = 0; f < count; ++f)
            for (int kind = all[f].firstKind; kind <= all[f].lastKind; ++kind) {
                // (a sheet the file does not offer prints nothing to compare)
                if (all[f].notOffered & (1u << kind)) continue;
                for (int place = 0; place < 3; ++place)
                    for (int form = 0; form < 3; ++form)
                        QTest::addRow("%s %d, breaks %s, %s", all[f].name, kind, places[place], forms[form])
                            << f << kind << place << form;
            }
    }
    void fieldsEndedByABreakPrintAsWithout() {
        QFETCH(int, fixture);
        QFETCH(int, kind);
        QFETCH(int, place);
        QFETCH(int, form);
        int count = 0;
        const Fixture& fx = fixtures(count)[fixture];
        const Place where = Place(place);
        bool offered = false;
        const QStringList plain = printedSheet(fx, kind, Form(form), nullptr, &offered);
        QVERIFY2(offered, qPrintable("the file does not offer this sheet " + plain.join(QLatin1Char(' '))));
        closeForm(QLatin1String(fx.form));
        bool offeredEnded = false;
        int breaks = 0;
        const QStringList ended = printedSheet(fx, kind, Form(form), &where, &offeredEnded, &breaks);
        QVERIFY2(offeredEnded,
                 qPrintable("the file with breaks does not offer this sheet " + ended.join(QLatin1Char(' '))));
        // The file read holds its fields with the breaks.
        QVERIFY2(breaks > 0, qPrintable(ended.value(0)));
        QVERIFY(!plain.isEmpty());
        QVERIFY2(plain.size() > 1 || !plain[0].isEmpty(), "the sheet printed nothing and said nothing");
        QStringList faults;
        for (qsizetype i = 0; i < std::max(plain.size(), ended.size()) && faults.size() < 12; ++i) {
            const QString was = i < plain.size() ? plain[i] : QStringLiteral("nothing");
            const QString is = i < ended.size() ? ended[i] : QStringLiteral("nothing");
            if (was != is) faults << QStringLiteral("%1\n   without the breaks: %2").arg(is, was);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A field that holds line breaks and nothing else (a teacher pressed
    // Enter in an empty field) prints as an empty one: an item or a line as
    // three blanks, an instruction or title as the sheet's own; a Find it!
    // question so prints as the file without that pair (the game leaves it
    // out and plays the pairs after it).
    void aFieldOfBreaksAlonePrintsAsAnEmptyOne_data() {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("form");
        int count = 0;
        const Fixture* all = fixtures(count);
        auto fixtureNamed = [&](const char* name) {
            for (int f = 0; f < count; ++f)
                if (qstrcmp(all[f].name, name) == 0) return f;
            return -1;
        };
        const struct {
            const char* fixture;
            int kind;
            Field field;
            const char* what;
        } rows[] = {
            {"words", textsheets::Matching, Field::Prompt, "a prompt"},
            {"words", textsheets::Type, Field::Answer, "an answer"},
            {"grid", textsheets::BlankGrid, Field::RowHead, "a row's heading"},
            {"dialogue", dialsheets::LineJumbleKind, Field::DialogueLine, "a line"},
            {"dialogue", dialsheets::FindItKind, Field::DialogueQuestion, "the second question"},
            {"dialogue", dialsheets::FindItKind, Field::DialogueInstruction, "the instruction"},
            {"mix and gap", magsheets::FindIt, Field::MixGapQuestion, "the second question"},
            {"mix and gap", magsheets::FindIt, Field::MixGapInstruction, "the instruction"},
            {"mix and gap sections", magsheets::MultiGaps, Field::SectionInstruction, "the instruction"},
            {"mix and gap sections", magsheets::Comprehension, Field::SectionQuestion, "a question"},
            {"quiz", 0, Field::QuizTitle, "the title"},
            {"quiz", 0, Field::QuizQuestion, "a question"},
        };
        static const char* const forms[] = {"LF", "CR LF, binary", "lone CR, binary"};
        for (const auto& r : rows)
            for (int form = 0; form < 3; ++form)
                QTest::addRow("%s %d, %s, %s", r.fixture, r.kind, r.what, forms[form])
                    << fixtureNamed(r.fixture) << r.kind << int(r.field) << form;
    }
    void aFieldOfBreaksAlonePrintsAsAnEmptyOne() {
        QFETCH(int, fixture);
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(int, form);
        int count = 0;
        QVERIFY(fixture >= 0);
        const Fixture& fx = fixtures(count)[fixture];
        auto setField = [field](const QByteArray& text) {
            return [field, text] {
                const auto withoutPair2 = [](TextList& q, TextList& a) {
                    for (TextList* l : {&q, &a}) {
                        l->erase(l->begin() + 2);
                        l->push_back(QByteArray());
                    }
                };
                if (text.isEmpty() && Field(field) == Field::DialogueQuestion)
                    return withoutPair2(DialogueFindQuestions, DialogueFindAnswers);
                if (text.isEmpty() && Field(field) == Field::MixGapQuestion)
                    return withoutPair2(MixGapFindQuestions, MixGapFindAnswers);
                switch (Field(field)) {
                case Field::Prompt: PromptItems.set(2, text); break;
                case Field::Answer: AnswerItems.set(2, text); break;
                case Field::RowHead: GridRowHeads[1] = text; break;
                case Field::DialogueLine: DialogueLinesA[1] = text; break;
                case Field::DialogueQuestion: DialogueFindQuestions[2] = text; break;
                case Field::DialogueInstruction: DialogueFindInstruction = text; break;
                case Field::MixGapQuestion: MixGapFindQuestions[2] = text; break;
                case Field::MixGapInstruction: MixGapFindInstruction = text; break;
                case Field::SectionInstruction: MultiGapInstruction = text; break;
                case Field::SectionQuestion: RCompQuestions[1] = text; break;
                case Field::QuizTitle: MultiChoiceTitle = text; break;
                case Field::QuizQuestion: MultiChoiceQuestions[0] = text; break;
                }
            };
        };
        bool offered = false;
        const QStringList empty = printedSheet(fx, kind, Form(form), nullptr, &offered, nullptr, setField({}));
        QVERIFY2(offered, qPrintable("the file does not offer this sheet " + empty.join(QLatin1Char(' '))));
        closeForm(QLatin1String(fx.form));
        bool offeredBreaks = false;
        const QStringList breaks = printedSheet(fx, kind, Form(form), nullptr, &offeredBreaks, nullptr, setField("\n\n"));
        QVERIFY2(offeredBreaks, qPrintable("the file with breaks does not offer this sheet " + breaks.join(QLatin1Char(' '))));
        QVERIFY2(empty.size() > 1, "the sheet printed nothing");
        QStringList faults;
        for (qsizetype i = 0; i < std::max(empty.size(), breaks.size()) && faults.size() < 12; ++i) {
            const QString was = i < empty.size() ? empty[i] : QStringLiteral("nothing");
            const QString is = i < breaks.size() ? breaks[i] : QStringLiteral("nothing");
            if (was != is) faults << QStringLiteral("%1\n   with the field empty: %2").arg(is, was);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Headings and cells of a grid file that hold line breaks alone (a
    // teacher pressed Enter in an empty cell) print on every grid sheet as
    // empty ones do: as "-". The text form keeps line feeds in a field; the
    // binary form CR LF or lone CRs.
    void gridFieldsOfBreaksAlonePrintAsEmptyOnes_data() {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("breaks");
        QTest::addColumn<int>("form");
        int count = 0;
        const Fixture* all = fixtures(count);
        int grid = -1;
        for (int f = 0; f < count; ++f)
            if (qstrcmp(all[f].name, "grid") == 0) grid = f;
        if (grid < 0) return;
        const struct {
            const char* name;
            QByteArray breaks;
            Form form;
        } forms[] = {{"LF", "\n", Form::TextLF},
                     {"LF LF", "\n\n", Form::TextLF},
                     {"CR LF, binary", "\n", Form::BinaryCRLF},
                     {"lone CR, binary", "\n", Form::BinaryCR}};
        for (int kind = all[grid].firstKind; kind <= all[grid].lastKind; ++kind) {
            if (all[grid].notOffered & (1u << kind)) continue;
            for (const auto& f : forms)
                QTest::addRow("kind %d, %s", kind, f.name) << grid << kind << f.breaks << int(f.form);
        }
    }
    void gridFieldsOfBreaksAlonePrintAsEmptyOnes() {
        QFETCH(int, fixture);
        QFETCH(int, kind);
        QFETCH(QByteArray, breaks);
        QFETCH(int, form);
        int count = 0;
        const Fixture& fx = fixtures(count)[fixture];
        // Of the 4 x 3 grid: the heading of row 2 and of column 3, the
        // cells (3, 1) and (4, 3).
        static const int lines[] = {4, 9, 16, 21};
        auto fileWith = [](const QByteArray& text) {
            return [text](const QByteArray& bytes) {
                QList<QByteArray> l = bytes.split('\n');
                for (int i : lines) l[i] = text + '\r';
                return l.join('\n');
            };
        };
        auto stateWith = [](const QByteArray& text) {
            return [text] {
                GridRowHeads[1] = text;
                GridColumnHeads[2] = text;
                GridCells[2][0] = text;
                GridCells[3][2] = text;
            };
        };
        const bool text = Form(form) == Form::TextLF;
        if (text) {
            // The file read holds the breaks.
            const QByteArray bytes = fileWith(breaks)(QByteArray("4\r\n3\r\nt\r\n") +
                                                     QByteArray("x\r\n").repeated(19) + "900\r\nTrue\r\nTrue\r\n");
            const QString path = temp_.filePath(QStringLiteral("breaks.QGR"));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
            out.close();
            QCOMPARE(ReadActivityFile(ActivityKind::GridMatch, QFile::encodeName(path), {false}), 0);
            QCOMPARE(GridRowHeads[1], breaks);
            QCOMPARE(GridCells[3][2], breaks);
            QCOMPARE(GridRowHeads[0], QByteArray("x"));
        }
        bool offered = false;
        const QStringList empty = text ? printedSheet(fx, kind, Form(form), nullptr, &offered, nullptr, {}, fileWith({}))
                                       : printedSheet(fx, kind, Form(form), nullptr, &offered, nullptr, stateWith({}));
        QVERIFY2(offered, qPrintable("the file does not offer this sheet " + empty.join(QLatin1Char(' '))));
        closeForm(QLatin1String(fx.form));
        QCOMPARE(GridRowHeads[1], QByteArray("-"));
        QCOMPARE(GridCells[3][2], QByteArray("-"));
        bool offeredBreaks = false;
        const QStringList withBreaks =
            text ? printedSheet(fx, kind, Form(form), nullptr, &offeredBreaks, nullptr, {}, fileWith(breaks))
                 : printedSheet(fx, kind, Form(form), nullptr, &offeredBreaks, nullptr, stateWith(breaks));
        QVERIFY(offeredBreaks);
        // (the Snake sheet refuses an answer without letters, as "-" is)
        QVERIFY2(empty.size() > 1 || !empty[0].isEmpty(), "the sheet printed nothing and said nothing");
        QStringList faults;
        for (qsizetype i = 0; i < std::max(empty.size(), withBreaks.size()) && faults.size() < 12; ++i) {
            const QString was = i < empty.size() ? empty[i] : QStringLiteral("nothing");
            const QString is = i < withBreaks.size() ? withBreaks[i] : QStringLiteral("nothing");
            if (was != is) faults << QStringLiteral("%1\n   with the fields empty: %2").arg(is, was);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void everySheetPrintsEveryLine_data() {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("pageScale");   // 0: the PDF file's page
        int count = 0;
        const Fixture* all = fixtures(count);
        for (int f = 0; f < count; ++f)
            for (int kind = all[f].firstKind; kind <= all[f].lastKind; ++kind) {
                for (int lines : {2, 6, 20, 0})
                    QTest::addRow("%s %d, %s", all[f].name, kind,
                                  lines ? qPrintable(QStringLiteral("%1 lines").arg(lines)) : "2, 6 and 20 lines")
                        << f << kind << lines << 0.0;
                // A page whose floor is not 7 points (10 at 1.4); the floor
                // of 0.97, 7 points, is the floor at a scale of 1 too.
                QTest::addRow("%s %d, 2, 6 and 20 lines, page scale 1.4", all[f].name, kind) << f << kind << 0 << 1.4;
            }
    }
    void everySheetPrintsEveryLine() {
        QFETCH(int, fixture);
        QFETCH(int, kind);
        QFETCH(int, lines);
        QFETCH(double, pageScale);
        int count = 0;
        const Fixture& fx = fixtures(count)[fixture];
        lined::Copy copy;
        OpenedFileName = "lined";
        if (fx.sectionsInLines) {
            QCOMPARE(ReadActivityFile(fx.kind, QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/../../") +
                                                                 QLatin1String(fx.file)),
                                      {false}),
                     0);
            lineSections(copy, lines);
        } else {
            copy = readCopyOf(fx, lines);
            const QString path = writeCopy(fx, copy, lines);
            QVERIFY(!path.isEmpty());
            if (fx.kind == ActivityKind::TextMatch || fx.kind == ActivityKind::GridMatch)
                QCOMPARE(wstest::readSheetFile(path), 0);
            else
                QCOMPARE(ReadActivityFile(fx.kind, QFile::encodeName(path), {false}), 0);
        }
        QVERIFY(!copy.lines.isEmpty());
        FakePrinter fake;
        if (pageScale > 0) {
            fake.PageWidth = PrintPageWidth * pageScale;
            fake.PageHeight = PrintPageHeight * pageScale;
        }
        pdfcheck::CardsRun cards;
        printWith("1");
        if (fx.kind == ActivityKind::MultiChoice) {
            auto* f = openForm<frmMChWS>(QLatin1String(fx.form));
            QVERIFY(f);
            f->Command1->fireClick();
        } else {
            auto* f = openForm<WorksheetFrame>(QLatin1String(fx.form));
            QVERIFY(f);
            const bool offered = f->Option1(kind)->Enabled();
            QVERIFY2(offered == !(fx.notOffered & (1u << kind)),
                     offered ? "the sheet is offered for a file it is not offered for" : "the file does not offer this sheet");
            if (!offered) return;
            f->Option1(kind)->setValue(true);
            QCOMPARE(f->ChosenSheetKind, kind);
            f->Command1->fireClick();
        }
        const Refusal* refusal = nullptr;
        for (const Refusal& r : fx.refusals)
            if ((r.kinds & (1u << kind)) && (r.copies & copiesBit(lines))) refusal = &r;
        const QByteArray said = prompts_.join(" / ");
        if (fake.printed().isEmpty()) {
            // Refused before any printing: the form said why.
            QVERIFY2(refusal, qPrintable("the sheet refused the file: " + said));
            QVERIFY2(said.contains(refusal->says), qPrintable("refused for another reason: " + said));
            return;
        }
        if (refusal) QFAIL(qPrintable(QStringLiteral("printed a file it refuses (%1)").arg(QLatin1String(refusal->says))));
        if (pageScale > 0) QVERIFY(std::abs(PrintScale - pageScale) < 0.0015);
        const double floor =
            fx.wordsOfText && !(fx.partsInBoxes & (1u << kind)) ? 0 : lined::floorAt(PrintScale);
        QStringList faults =
            lined::faultsOf(fake.printed(), copy, floor, fx.cutAtPageEnd & (1u << kind) ? double(PageBottomEdge) : 0,
                            fx.partsInBoxes & (1u << kind));
        if (fx.rows & (1u << kind)) faults << lined::rowFaults(fake.printed(), copy, floor, fx.together & (1u << kind));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QLatin1Char('\n'))));
    }
};

QL_REGISTER_TEST(LinedSheetsTest)
#include "LinedSheetsTest.moc"
