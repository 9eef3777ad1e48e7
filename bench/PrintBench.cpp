// Printing a worksheet with one 70,000-character text (as a broken or
// hostile file may have it) against the same sheet with ordinary texts, on
// the fake printer, which measures as the PDF file printer does: a
// Multi-Match sheet whose answer is that long (it stands as an option of
// several items) and a mix-and-gap Space sheet with a word that long.
// Goal: each sheet in under 1 s.
//
//   ql-bench-print [--rounds N] [--chars N]   (--help: the options)
#include "bench/BenchSupport.h"
#include "platform/FakePrinter.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "worksheets/MagSheets.h"
#include "worksheets/PrintServices.h"
#include "worksheets/TextSheets.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

const char Usage[] =
    "usage: ql-bench-print [--rounds N] [--chars N]\n"
    "Prints a Multi-Match sheet and a mix-and-gap Space sheet with one text N characters long\n"
    "against the same sheets with ordinary texts, on the fake printer.\n"
    "  --rounds N   rounds after one warm-up round (default 11, at least 3)\n"
    "  --chars N    the long text's length (default 70000)\n";

// A running text of words, n characters long.
QByteArray longText(int n) {
    static const QByteArray words = "the quick brown fox jumps over the lazy dog and runs home ";
    QByteArray out;
    while (out.size() < n) out += words;
    out.truncate(n);
    return out.trimmed();
}

// Times one print of the sheet on a fresh fake printer, in ms.
double timePrint(const std::function<void()>& sheet) {
    FakePrinter fake;
    PrintScale = 1;
    PageInstruction = "Choose the right answer.";
    PageFooter[0] = "Quillomat Play - long.txt";
    QElapsedTimer t;
    t.start();
    sheet();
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

void setSpaceWords(const QByteArray& longWord) {
    ResetMixGapState();
    const QList<QByteArray> words = QByteArray("Once upon a time there was a little town by a river").split(' ');
    MixGapWords = TextListOf(1);
    for (int r = 0; r < 20; ++r)
        for (const QByteArray& w : words) MixGapWords.push_back(w);
    if (!longWord.isEmpty()) MixGapWords[2] = longWord;
    MixGapWordCount = int(MixGapWords.size()) - 1;
}

} // namespace

int main(int argc, char** argv) {
    if (bench::AnswersHelp(argc, argv, Usage)) return 0;
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = std::max(3, bench::OptionValue(args, "--rounds", QStringLiteral("11")).toInt());
    const int chars = std::max(1000, bench::OptionValue(args, "--chars", QStringLiteral("70000")).toInt());
    const QByteArray text = longText(chars);
    std::printf("print: %d rounds after 1 warm-up round, on the fake printer; %s\n", rounds,
                bench::LoadNote().constData());
    bench::PrintHeader();

    const textsheets::MultiMatchSheet longSheet = multiMatch(text), plainSheet = multiMatch("answer 2");
    const bench::Pair mm = bench::TimePair(
        1, rounds, [&] { return timePrint([&] { textsheets::PrintMultiMatchSheet(longSheet); }); },
        [&] { return timePrint([&] { textsheets::PrintMultiMatchSheet(plainSheet); }); });
    const QByteArray mmRow = "Multi-Match, a " + QByteArray::number(chars) + "-character answer";
    bench::PrintRow(mmRow.constData(), mm.thing, "ms", "ordinary answers", mm.floor, mm.ratio, "< 1000 ms",
                    mm.thing.median < 1000);

    const bench::Pair space = bench::TimePair(
        1, rounds,
        [&] {
            setSpaceWords(text);
            return timePrint([] { magsheets::PrintRunningTextSheet(false); });
        },
        [&] {
            setSpaceWords(QByteArray());
            return timePrint([] { magsheets::PrintRunningTextSheet(false); });
        });
    const QByteArray spaceRow = "mix-and-gap Space, a " + QByteArray::number(chars) + "-character word";
    bench::PrintRow(spaceRow.constData(), space.thing, "ms", "ordinary words", space.floor, space.ratio,
                    "< 1000 ms", space.thing.median < 1000);
    return 0;
}
