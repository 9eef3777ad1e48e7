// Printing a worksheet with one 70,000-character text (as a broken or
// hostile file may have it) against the same sheet with ordinary texts,
// once on the fake printer (which measures as the PDF file printer does but
// draws nothing) and once through the real PDF job (Qt's PDF writer, which
// shapes and writes what is drawn, and ends the document): the text sheets
// with a long prompt or answer (Matching, Multi-Match of words, of lines and
// of one word, Type, Pelmanism, Dominoes), the mix-and-gap sheets with a long word (Space, Anagrams, a 3x3
// Tile sheet, Find It!), the Find It! sheet with 50 words of 200,000
// letters each, and the dialogue sheets with a long line or word (Line
// Jumble, Half Lines, Space, Anagrams).
// Goal: each sheet in under 1 s.
//
//   ql-bench-print [--rounds N] [--chars N] [--only fake|pdf] [--sheet TEXT]   (--help: the options)
#include "bench/BenchSupport.h"
#include "platform/FakePrinter.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "worksheets/CardSheets.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/MagSheets.h"
#include "worksheets/PrintServices.h"
#include "worksheets/TextSheets.h"
#include "worksheets/WordSheets.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char Usage[] =
    "usage: ql-bench-print [--rounds N] [--chars N] [--only fake|pdf] [--sheet TEXT]\n"
    "Prints the worksheets that hold one text N characters long against the same sheets with\n"
    "ordinary texts, on the fake printer and through the PDF writer.\n"
    "  --rounds N   rounds after one warm-up round (default 11, at least 3)\n"
    "  --chars N    the long text's length (default 70000)\n"
    "  --only P     only the fake printer's rows (fake) or only the PDF writer's (pdf)\n"
    "  --sheet TEXT only the sheets whose name holds TEXT (\"Space\": both Space sheets)\n";

// A running text of words, n characters long.
QByteArray longText(int n) {
    static const QByteArray words = "the quick brown fox jumps over the lazy dog and runs home ";
    QByteArray out;
    while (out.size() < n) out += words;
    out.truncate(n);
    return out.trimmed();
}

// One word of letters, n characters long.
QByteArray longWord(int n) {
    static const QByteArray letters = "abcdefghijklmnopqrstuvwxyz";
    QByteArray out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out += letters[i % letters.size()];
    return out;
}

// One word of five-letter lines with a lone line feed between them, n
// characters long (as a field the reader keeps whole may hold).
QByteArray wordOfLines(int n) {
    static const QByteArray line = "abcde";
    QByteArray out;
    out.reserve(n);
    while (out.size() < n) out += (out.isEmpty() ? QByteArray() : QByteArray("\n")) + line;
    out.truncate(n);
    return out;
}

void pageTexts() {
    PrintScale = 1;
    PageInstruction = "Choose the right answer.";
    PageFooter[0] = "Quillomat Play - long.txt";
}

// Times one print of the sheet on a fresh fake printer, in ms.
double timeFake(const std::function<void()>& sheet) {
    FakePrinter fake;
    pageTexts();
    QElapsedTimer t;
    t.start();
    sheet();
    fake.EndDoc();
    return double(t.nsecsElapsed()) / 1e6;
}

// Times one print of the sheet into a PDF file, the document ended and
// written, in ms.
double timePdf(const QString& path, const std::function<void()>& sheet) {
    printing::SetPrinterOverride(nullptr);
    printing::SelectPdfFile(path);
    pageTexts();
    QElapsedTimer t;
    t.start();
    sheet();
    printing::Printer().EndDoc();
    return double(t.nsecsElapsed()) / 1e6;
}

textsheets::MultiMatchSheet multiMatch(const QByteArray& longAnswer) {
    textsheets::MultiMatchSheet s;
    for (int i = 0; i < 12; ++i) {
        textsheets::MultiMatchItem item;
        item.prompt = "prompt " + QByteArray::number(i + 1);
        for (int k = 0; k < 3; ++k) item.options[size_t(k)] = "answer " + QByteArray::number((i + k) % 12 + 1);
        // The long answer is item 2's, and a wrong option of items 4 and 8.
        if (i == 1) item.options[0] = longAnswer;
        if (i == 3 || i == 7) item.options[2] = longAnswer;
        s.items << item;
    }
    s.pages = ListSheetPages(12);
    return s;
}

// Twelve items; item 2's prompt and answer are `text` when it is not empty.
textsheets::RunItems items(const QByteArray& text) {
    textsheets::RunItems run;
    for (int i = 0; i < 12; ++i) {
        run.prompts << "prompt " + QByteArray::number(i + 1);
        run.answers << "answer " + QByteArray::number(i + 1);
    }
    if (!text.isEmpty()) run.prompts[1] = run.answers[1] = text;
    run.shuffled = run.answers;
    std::reverse(run.shuffled.begin(), run.shuffled.end());
    return run;
}

// Many words, each of `letters` letters: a text no row can hold a word of.
void setMixGapLongWords(int count, int letters) {
    ResetMixGapState();
    MixGapWords = TextListOf(1);
    const QByteArray word = longWord(letters);
    for (int i = 0; i < count; ++i) MixGapWords.push_back(word);
    MixGapWordCount = count;
}

void setMixGapWords(const QByteArray& longWord) {
    ResetMixGapState();
    const QList<QByteArray> words = QByteArray("Once upon a time there was a little town by a river").split(' ');
    MixGapWords = TextListOf(1);
    for (int r = 0; r < 20; ++r)
        for (const QByteArray& w : words) MixGapWords.push_back(w);
    if (!longWord.isEmpty()) MixGapWords[2] = longWord;
    MixGapWordCount = int(MixGapWords.size()) - 1;
}

std::vector<dialsheets::SheetLine> dialogue(const QByteArray& longLine) {
    std::vector<dialsheets::SheetLine> lines;
    for (int i = 0; i < 10; ++i)
        lines.push_back({"Good morning, how are you today? I am fine, thank you.", i % 2 == 0});
    if (!longLine.isEmpty()) lines[1].text = longLine;
    return lines;
}

struct Sheet {
    QByteArray name;
    QByteArray longIs;      // what is long, for the row's name
    QByteArray floorName;
    // Prepares (outside the timing) and returns the printing of the sheet,
    // with the long text or with ordinary ones.
    std::function<std::function<void()>(bool withLong)> make;
    // What is long when it is not one text of --chars characters.
    QByteArray ownLength = {};
};

} // namespace

int main(int argc, char** argv) {
    if (bench::AnswersHelp(argc, argv, Usage)) return 0;
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = std::max(3, bench::OptionValue(args, "--rounds", QStringLiteral("11")).toInt());
    const int chars = std::max(1000, bench::OptionValue(args, "--chars", QStringLiteral("70000")).toInt());
    const QString only = bench::OptionValue(args, "--only", QString());
    const QByteArray sheetFilter = bench::OptionValue(args, "--sheet", QString()).toUtf8();
    const QByteArray text = longText(chars), word = longWord(chars), lines = wordOfLines(chars);
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("sheet.pdf"));
    std::printf("print: %d rounds after 1 warm-up round, on the fake printer and through the PDF writer; %s\n",
                rounds, bench::LoadNote().constData());
    bench::PrintHeader();
    const QByteArray n = QByteArray::number(chars);

    const QList<Sheet> sheets = {
        {"Matching", "prompt and answer", "ordinary items",
         [&](bool withLong) {
             const textsheets::MatchingSheet s = textsheets::PrepareMatching(items(withLong ? text : QByteArray()));
             return std::function<void()>([s] { textsheets::PrintMatchingSheet(s); });
         }},
        {"Multi-Match", "answer", "ordinary answers",
         [&](bool withLong) {
             const textsheets::MultiMatchSheet s = multiMatch(withLong ? text : QByteArray("answer 2"));
             return std::function<void()>([s] { textsheets::PrintMultiMatchSheet(s); });
         }},
        {"Multi-Match", "answer of five-letter lines", "ordinary answers",
         [&](bool withLong) {
             const textsheets::MultiMatchSheet s = multiMatch(withLong ? lines : QByteArray("answer 2"));
             return std::function<void()>([s] { textsheets::PrintMultiMatchSheet(s); });
         }},
        {"Multi-Match", "one-word answer", "ordinary answers",
         [&](bool withLong) {
             const textsheets::MultiMatchSheet s = multiMatch(withLong ? word : QByteArray("answer 2"));
             return std::function<void()>([s] { textsheets::PrintMultiMatchSheet(s); });
         }},
        {"Type", "answer", "ordinary answers",
         [&](bool withLong) {
             const textsheets::RunItems run = items(withLong ? text : QByteArray());
             const wordsheets::TypeSheet s = wordsheets::PrepareType(run.prompts, run.answers, 0);
             return std::function<void()>([s] { wordsheets::PrintTypeSheet(s); });
         }},
        {"Pelmanism", "card", "ordinary cards",
         [&](bool withLong) {
             const textsheets::RunItems run = items(withLong ? text : QByteArray());
             QList<QByteArray> cards = run.prompts + run.answers;
             const cards::Layout layout{24, 6, 4, 1};
             return std::function<void()>([cards, layout] { cardsheets::PrintPelmanismSheet(cards, layout); });
         }},
        {"Dominoes", "card", "ordinary cards",
         [&](bool withLong) {
             const textsheets::RunItems run = items(withLong ? text : QByteArray());
             QList<cardsheets::DominoText> dominoes;
             for (int i = 0; i < run.prompts.size(); ++i)
                 dominoes << cardsheets::DominoText{run.answers[i], run.prompts[(i + 1) % run.prompts.size()]};
             const cards::Layout layout{12, 6, 2, 1};
             return std::function<void()>([dominoes, layout] { cardsheets::PrintDominoSheet(dominoes, layout); });
         }},
        {"mix-and-gap Space", "word", "ordinary words",
         [&](bool withLong) {
             setMixGapWords(withLong ? word : QByteArray());
             return std::function<void()>([] { magsheets::PrintRunningTextSheet(false); });
         }},
        {"mix-and-gap Anagrams", "word", "ordinary words",
         [&](bool withLong) {
             setMixGapWords(withLong ? word : QByteArray());
             return std::function<void()>([] { magsheets::PrintRunningTextSheet(true); });
         }},
        {"mix-and-gap Anagrams", "word of five-letter lines", "ordinary words",
         [&](bool withLong) {
             setMixGapWords(withLong ? lines : QByteArray());
             return std::function<void()>([] { magsheets::PrintRunningTextSheet(true); });
         }},
        {"mix-and-gap Tile 3x3", "word", "ordinary words",
         [&](bool withLong) {
             setMixGapWords(withLong ? word : QByteArray());
             const std::vector<QByteArray> words = magsheets::SheetWordsOf(MixGapWords, MixGapWordCount, true);
             const QList<QByteArray> parts = magsheets::TileParts(words, MixGapWordCount, 8);
             return std::function<void()>([parts] { magsheets::PrintTileSheet(magsheets::Tile3x3, parts); });
         }},
        {"mix-and-gap Find It!", "word", "ordinary words",
         [&](bool withLong) {
             setMixGapWords(withLong ? word : QByteArray());
             const QList<QByteArray> questions = {"Where is the town?", "What is by the river?"};
             return std::function<void()>([questions] { magsheets::PrintFindItSheet(questions); });
         }},
        {"mix-and-gap Find It!", "word of five-letter lines", "ordinary words",
         [&](bool withLong) {
             setMixGapWords(withLong ? lines : QByteArray());
             const QList<QByteArray> questions = {"Where is the town?", "What is by the river?"};
             return std::function<void()>([questions] { magsheets::PrintFindItSheet(questions); });
         }},
        {"mix-and-gap Find It!", "", "ordinary words",
         [&](bool withLong) {
             if (withLong) setMixGapLongWords(50, 200000);
             else setMixGapWords(QByteArray());
             const QList<QByteArray> questions = {"Where is the town?", "What is by the river?", "Who sold it?"};
             return std::function<void()>([questions] { magsheets::PrintFindItSheet(questions); });
         },
         "50 words of 200,000 letters"},
        {"dialogue Line Jumble", "line", "ordinary lines",
         [&](bool withLong) {
             const std::vector<QByteArray> dealt = dialsheets::DealLineJumble(dialogue(withLong ? text : QByteArray()));
             return std::function<void()>([dealt] { dialsheets::PrintLineJumbleSheet(dealt); });
         }},
        {"dialogue Half Lines", "line", "ordinary lines",
         [&](bool withLong) {
             const dialsheets::HalfLinesSheet s = dialsheets::PrepareHalfLines(dialogue(withLong ? text : QByteArray()));
             return std::function<void()>([s] { dialsheets::PrintHalfLinesSheet(s); });
         }},
        {"dialogue Space", "line", "ordinary lines",
         [&](bool withLong) {
             const dialsheets::RewriteSheet s =
                 dialsheets::PrepareSpace(dialogue(withLong ? text : QByteArray()), SheetLetterSet(0));
             return std::function<void()>([s] { dialsheets::PrintRewriteSheet(s); });
         }},
        {"dialogue Anagrams", "word", "ordinary lines",
         [&](bool withLong) {
             const dialsheets::RewriteSheet s = dialsheets::PrepareAnagrams(dialogue(withLong ? word : QByteArray()));
             return std::function<void()>([s] { dialsheets::PrintRewriteSheet(s); });
         }},
    };

    for (const char* printer : {"fake", "pdf"}) {
        if (!only.isEmpty() && only != QLatin1String(printer)) continue;
        const bool pdf = QByteArray(printer) == "pdf";
        for (const Sheet& sheet : sheets) {
            if (!sheet.name.contains(sheetFilter)) continue;
            auto timeOne = [&](bool withLong) {
                const std::function<void()> print = sheet.make(withLong);
                return pdf ? timePdf(pdfPath, print) : timeFake(print);
            };
            const bench::Pair p =
                bench::TimePair(1, rounds, [&] { return timeOne(true); }, [&] { return timeOne(false); });
            const QByteArray row = sheet.name +
                                   (sheet.ownLength.isEmpty() ? ", a " + n + "-character " + sheet.longIs
                                                              : ", " + sheet.ownLength) +
                                   (pdf ? ", PDF writer" : ", fake printer");
            bench::PrintRow(row.constData(), p.thing, "ms", sheet.floorName.constData(), p.floor, p.ratio,
                            "< 1000 ms", !p.failed && p.thing.median < 1000);
            std::fflush(stdout);
        }
    }
    printing::SelectPdfFile(QString());
    return 0;
}
