// Builds the binary forms of the demonstration unit's two files from their
// text forms, with every activity of their front pages enabled (the stored
// codes keep the trainer of the vocabulary, which a unit page's display
// name would otherwise hide), and for the essay the optional gap sections
// that only the binary form carries, kept in a small text file of their own.
//
//   ql-demo-unit essay ESSAY.QTX SECTIONS.txt OUT
//   ql-demo-unit vocab VOCAB.QDL OUT
//
// Sections file: CR LF or LF lines, one "[section]" header per section
// (multigap, altgap, promptgap, longgap, rcomp) followed by
//   instruction=TEXT   showsound=N   second=N (rcomp)
//   item=...           one line per item:
//     multigap   WORD|option 1|option 2|option 3|option 4
//     altgap     WORD|answer 1[|answer 2 ...]
//     promptgap  WORD|prompt|answer 1[|answer 2 ...]
//     longgap    WORD|answer
//     rcomp      QUESTION|option 1|option 2|option 3|option 4
// WORD is the number of the word where the gap starts; the file stores the
// character position of that word in the running text (words joined by one
// space, a line mark adding a line end after it), which the exercises use to
// choose between repeated words. Option 1 is the
// right one; a "*" before another option makes it count as right too.
// Texts are in code page 1252, as the activity files.
#include "shell/BinaryFormat.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include "shell/ReaderMessages.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
const char* const kEssayCodes = "_3x3__4x4__5x5__in3__gap__msi__tmx__nl1__nl2__tow__spa__nwd__wgu__ana__clf_"
                                "_tet__sna__fin__mgp__wgp__pgp__lgp__com_";
const char* const kVocabCodes = "_fla__mat__3ir__clo__pl1__pl2__tof__mul__inv__maz__ast__tow__poo__typ__foo_"
                                "_dor__hng__mz2__tet__sna__jum__jmp__tra_";

int fail(const char* what, const QByteArray& detail) {
    std::fprintf(stderr, "ql-demo-unit: %s: %s\n", what, detail.constData());
    return 1;
}

struct Section {
    QByteArray name;
    QByteArray instruction;
    int showSound = 0;
    int second = 0;
    QList<QList<QByteArray>> items;
};

QList<Section> readSections(const QByteArray& data) {
    QList<Section> out;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            out.push_back({line.mid(1, line.size() - 2), {}, 0, 0, {}});
            continue;
        }
        if (out.isEmpty()) continue;
        const int eq = line.indexOf('=');
        if (eq < 0) continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        Section& s = out.last();
        if (key == "instruction") s.instruction = value;
        else if (key == "showsound") s.showSound = value.toInt();
        else if (key == "second") s.second = value.toInt();
        else if (key == "item") s.items.push_back(value.split('|'));
    }
    return out;
}

// "*text" marks an option that also counts as right.
QByteArray optionText(const QByteArray& field, int& right, int j) {
    right = j == 1 ? 1 : 0;
    if (field.startsWith('*')) {
        right = 1;
        return field.mid(1);
    }
    return field;
}

// Where word w starts in the running text the exercises build (1-based).
int wordCharPosition(int w) {
    int at = 1;
    for (int i = 1; i < w && i <= MixGapWordCount; ++i) {
        QByteArray word = MixGapWords[size_t(i)];
        int breaks = 0;
        if (word.contains("|vbCrLf||vbCrLf|")) breaks = 2;
        else if (word.contains("|vbCrLf|")) breaks = 1;
        word.replace("|vbCrLf|", "");
        at += int(word.size()) + 1 + 2 * breaks;
    }
    return at;
}

bool applySection(const Section& s) {
    const int n = int(s.items.size());
    if (n > MaxSectionItems) return false;
    for (int i = 1; i <= n; ++i) {
        const QList<QByteArray>& f = s.items[i - 1];
        if (f.size() < 2) return false;
        const int word = wordCharPosition(f[0].toInt());
        if (s.name == "multigap" || s.name == "rcomp") {
            if (f.size() != 5) return false;
            for (int j = 1; j <= 4; ++j) {
                int right = 0;
                const QByteArray text = optionText(f[j], right, j);
                (s.name == "multigap" ? MultiGapOptions : RCompOptions)[size_t(j)][size_t(i)] = text;
                (s.name == "multigap" ? MultiGapOptionRight : RCompOptionRight)[size_t(j)][size_t(i)] = right;
            }
            if (s.name == "multigap") MultiGapPositions[size_t(i)] = word;
            else RCompQuestions[size_t(i)] = f[0];
        } else if (s.name == "altgap") {
            for (int j = 1; j <= 4; ++j) AltGapAnswers[size_t(j)][size_t(i)] = j < f.size() ? f[j] : QByteArray();
            AltGapPositions[size_t(i)] = word;
        } else if (s.name == "promptgap") {
            if (f.size() < 3) return false;
            PromptGapPrompts[size_t(i)] = f[1];
            for (int j = 1; j <= 4; ++j)
                PromptGapAnswers[size_t(j)][size_t(i)] = j + 1 < f.size() ? f[j + 1] : QByteArray();
            PromptGapPositions[size_t(i)] = word;
        } else if (s.name == "longgap") {
            LongGapAnswers[size_t(i)] = f[1];
            LongGapPositions[size_t(i)] = word;
        } else {
            return false;
        }
    }
    if (s.name == "multigap") {
        MultiGapCount = n;
        MultiGapShowSound = s.showSound;
        MultiGapInstruction = s.instruction;
    } else if (s.name == "altgap") {
        AltGapCount = n;
        AltGapShowSound = QByteArray::number(s.showSound);
        AltGapInstruction = s.instruction;
    } else if (s.name == "promptgap") {
        PromptGapCount = n;
        PromptGapShowSound = s.showSound;
        PromptGapInstruction = s.instruction;
    } else if (s.name == "longgap") {
        LongGapCount = n;
        LongGapShowSound = s.showSound;
        LongGapInstruction = s.instruction;
    } else if (s.name == "rcomp") {
        RCompCount = n;
        RCompShowSound = s.showSound;
        RCompSecondFlag = s.second;
        RCompInstruction = s.instruction;
    }
    return true;
}
} // namespace

void qlInitResources();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool essay = args.size() == 5 && args[1] == QLatin1String("essay");
    const bool vocab = args.size() == 4 && args[1] == QLatin1String("vocab");
    if (!essay && !vocab) {
        std::fprintf(stderr, "usage: ql-demo-unit essay ESSAY.QTX SECTIONS.txt OUT\n"
                             "       ql-demo-unit vocab VOCAB.QDL OUT\n");
        return 2;
    }
    qlInitResources();
    QTemporaryDir temp;
    TempFolder = QFile::encodeName(temp.path());
    ReaderMessageHook = [](const QByteArray& m) { std::fprintf(stderr, "ql-demo-unit: %s\n", m.constData()); };

    const QByteArray in = QFile::encodeName(args[2]);
    const ActivityKind kind = essay ? ActivityKind::MixAndGap : ActivityKind::TextMatch;
    ReadActivityOptions options;
    options.webFetch = false;
    if (const int e = ReadActivityFile(kind, in, options))
        return fail("cannot read", in + ": " + ReaderErrorDescription(e) + " " + ReadFailureDetail);

    if (essay) {
        QFile sectionsFile(args[3]);
        if (!sectionsFile.open(QIODevice::ReadOnly)) return fail("cannot read", QFile::encodeName(args[3]));
        for (const Section& s : readSections(sectionsFile.readAll()))
            if (!applySection(s)) return fail("bad section", s.name);
        int pairs = 0;
        for (int i = 1; i <= 16; ++i)
            if (!MixGapFindQuestions[size_t(i)].trimmed().isEmpty() ||
                !MixGapFindAnswers[size_t(i)].trimmed().isEmpty())
                pairs = i;
        MixGapFindPairCount = pairs;
    }
    // Every activity of the front; the writer adds the section markers.
    EnabledActivityCodes = essay ? kEssayCodes : kVocabCodes;

    const QByteArray out = QFile::encodeName(args.last());
    if (const int e = WriteBinaryActivityFile(out, KindFileKey(kind)))
        return fail("cannot write", out + ": " + ReaderErrorDescription(e) + " " + ReadFailureDetail);
    std::printf("%s\n", BinaryWritePath(out).constData());
    return 0;
}
