#pragma once
// A binary mix-and-gap file whose texts hold line breaks, as the text-form
// fixtures' fields do (LinedSheets.h): read with the player's own reader,
// every instruction, Find it! pair and text of its sections (prompts,
// answers, options, questions) takes 2, 6 and 20 lines in turn, and the
// file is written again with the player's own writer. A field is fixed in
// width there, so each line is the text's start, as much as lets the field
// hold all its lines.
//
// An exercise finds a gap by its search text in the running text: a search
// text that takes several lines takes them in the word it lands on as well,
// so that every gap the plain file places, the lined one places too (a
// search text that would cost a gap, of a section or of Gap Fill, stays on
// one line).
//
//   const linedbinary::Lined l = linedbinary::linedMixGap(bytes);
//   ... l.bytes is the file; l.written what it holds (ReadsBackAs) ...
//
// A binary dialogue file is lined by linedDialogue (its instructions and
// Find it! questions). changeFieldsOfKind changes every text field of a
// file of any kind (withBreaks: line breaks round each text), and
// binaryCopy writes a fixture of any kind in the binary form so changed.
#include "mixgap/GapPreparation.h"
#include "mixgap/SectionGaps.h"
#include "platform/Basic.h"
#include "shell/BinaryFormat.h"
#include "shell/DialogueState.h"
#include "shell/Dispatch.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "shell/TextFitting.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace linedbinary {

// Widths of the binary form's text fields.
constexpr int WordWidth = 50, PromptWidth = 100, TextWidth = 200, PairWidth = 300;

struct Lined {
    QByteArray bytes;              // empty: not a binary mix-and-gap file
    MixGapStateSnapshot written;   // the texts the file was written from
    int fields = 0;                // fields given lines
    int searchTexts = 0;           // of those, gaps' search texts
};

// `text` in n lines, each the text's start, as many characters as let the
// field (width) hold them all with their line feeds; fewer lines when even
// one character a line does not fit. A blank text stays as it is.
inline QByteArray inLines(const QByteArray& text, int n, int width) {
    if (basic::Trim(text).isEmpty() || n < 2) return text;
    n = std::min(n, (width + 1) / 2);
    const qsizetype k = std::min<qsizetype>(text.size(), (width - (n - 1)) / n);
    // A field is read trimmed: no line may end the field with a blank.
    QByteArray line = text.left(k);
    while (line.endsWith(' ')) line.chop(1);
    QByteArray out = line;
    for (int i = 1; i < n; ++i) out += '\n' + line;
    return out;
}

// The lines of each field in turn.
struct Cycle {
    int k = 0;
    int next() {
        static const int counts[] = {2, 6, 20};
        return counts[k++ % 3];
    }
};

// A gap's search text and the fields that hold it.
struct Search {
    int section;               // 0 multigap, 1 altgap, 2 promptgap, 3 longgap
    QByteArray* field;
    int stored;
};

// The search texts of the sections, as their exercises take them.
inline std::vector<Search> searchTexts() {
    std::vector<Search> out;
    auto firstNonBlank = [](TextTable& t, int item) -> QByteArray* {
        for (int k = 1; k <= SectionOptions; ++k)
            if (!basic::Trim(t[size_t(k)][size_t(item)]).isEmpty()) return &t[size_t(k)][size_t(item)];
        return nullptr;
    };
    for (int i = 1; i <= std::min(MultiGapCount, MaxSectionItems); ++i)
        if (QByteArray* f = firstNonBlank(MultiGapOptions, i)) out.push_back({0, f, int(MultiGapPositions[size_t(i)])});
    for (int i = 1; i <= std::min(AltGapCount, MaxSectionItems); ++i)
        if (QByteArray* f = firstNonBlank(AltGapAnswers, i)) out.push_back({1, f, int(AltGapPositions[size_t(i)])});
    for (int i = 1; i <= std::min(PromptGapCount, MaxSectionItems); ++i)
        if (QByteArray* f = firstNonBlank(PromptGapAnswers, i))
            out.push_back({2, f, int(PromptGapPositions[size_t(i)])});
    for (int i = 1; i <= std::min(LongGapCount, MaxSectionItems); ++i)
        out.push_back({3, &LongGapAnswers[size_t(i)], int(LongGapPositions[size_t(i)])});
    return out;
}

inline QByteArray punctuationOf(int section) {
    return sectiongaps::PunctuationChars(FileCharset(), section != 0);
}

// How many gaps each section's exercise places in the running text, and
// then how many Gap Fill places (on copies of its list: its preparation
// rewrites the list).
inline std::vector<int> placedGaps() {
    std::vector<QList<QByteArray>> search(4);
    std::vector<QList<int>> stored(4);
    for (const Search& s : searchTexts()) {
        search[size_t(s.section)] << basic::Trim(*s.field);
        stored[size_t(s.section)] << s.stored;
    }
    const QByteArray running = sectiongaps::RunningText(MixGapWords, MixGapWordCount);
    std::vector<int> out;
    for (int s = 0; s < 4; ++s)
        out.push_back(sectiongaps::PlaceGaps(running, search[size_t(s)], stored[size_t(s)], punctuationOf(s)).count());
    TextList texts = GapTexts;
    NumberList positions = GapPositions;
    out.push_back(int(gapprep::PrepareGapText(MixGapWords, MixGapWordCount, texts, positions, FileCharset()).gaps.size()));
    return out;
}

// Gives a search text n lines in its field and in the word it lands on
// (where its exercise finds it): the lines after the first stand in the
// word right after the text. False, and nothing changed, when it would
// cost a section a gap or the lines fit no field.
inline bool lineSearchText(const Search& s, int n, const std::vector<int>& placed) {
    const QByteArray a = basic::Trim(*s.field);
    if (a.isEmpty()) return false;
    const QByteArray running = sectiongaps::RunningText(MixGapWords, MixGapWordCount);
    const QList<int> found = sectiongaps::WholeWordCandidates(running, a, punctuationOf(s.section));
    if (found.isEmpty()) return false;
    // The word the text ends in, and where in it.
    const qsizetype last = sectiongaps::NearestCandidate(found, s.stored) - 1 + a.size() - 1;
    int word = 0;
    qsizetype from = 0;
    for (int j = 1; j <= MixGapWordCount; ++j) {
        const qsizetype end = sectiongaps::RunningText(MixGapWords, j).size();
        if (last < end) {
            word = j;
            break;
        }
        from = end;
    }
    if (word == 0 || MixGapWords[size_t(word)].contains("|vbCrLf|")) return false;
    const QByteArray w = MixGapWords[size_t(word)];
    const qsizetype at = last - from + 1;
    if (at < 1 || at > w.size()) return false;
    // As many lines, as long, as both the word and the search text's field
    // hold.
    for (; n >= 2; --n) {
        const qsizetype room = std::min(WordWidth - w.size(), TextWidth - a.size());
        const qsizetype k = std::min<qsizetype>(a.size(), room / (n - 1) - 1);
        if (k < 1) continue;
        QByteArray line = a.left(k);
        while (line.endsWith(' ')) line.chop(1);
        QByteArray more;
        for (int i = 1; i < n; ++i) more += '\n' + line;
        const QByteArray lined = a + more;
        // Every field that holds the same search text takes the same lines.
        std::vector<std::pair<QByteArray*, QByteArray>> was;
        for (const Search& o : searchTexts())
            if (basic::Trim(*o.field) == a) was.emplace_back(o.field, *o.field);
        for (auto& [f, text] : was) *f = lined;
        MixGapWords[size_t(word)] = w.left(at) + more + w.mid(at);
        MixGapWordLengths[size_t(word)] = MixGapWords[size_t(word)].size();
        if (placedGaps() == placed) return true;
        for (auto& [f, text] : was) *f = text;
        MixGapWords[size_t(word)] = w;
        MixGapWordLengths[size_t(word)] = w.size();
        return false;
    }
    return false;
}

// The file read back: which of its texts differ from those it was written
// from (none, when the writer and the reader keep every line).
inline QStringList differences(const MixGapStateSnapshot& a, const MixGapStateSnapshot& b) {
    QStringList out;
#define QL_LINED_COMPARE(type, name, init) \
    if (!(a.name == b.name) && QLatin1String(#name) != QLatin1String("MixGapSoundPath")) out << QStringLiteral(#name);
    QL_MIXGAP_STATE(QL_LINED_COMPARE)
#undef QL_LINED_COMPARE
    return out;
}

// Reads a binary file into the mix-and-gap state; false when it is none.
inline bool readMixGap(const QByteArray& bytes) {
    if (!HasBinaryMagic(bytes.left(BinaryMagicSize))) return false;
    return ReadBinaryActivityBytes(bytes.constData(), bytes.size(), "qtx", "open") == 0 &&
           CopyActivityFieldList("qtx") == 0;
}

inline QByteArray writtenMixGap(const QString& folder, const char* name) {
    // The codes as read carry the sections' markers, which the writer adds.
    for (const char* marker : {" multigap", " altgap", " promptgap", " longgap", " rcomp"})
        EnabledActivityCodes.replace(marker, "");
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(name));
    if (WriteBinaryActivityFile(path, "qtx") != 0) return {};
    return GetFileContentBytes(BinaryWritePath(path));
}

// The lined copy of a binary mix-and-gap file. The mix-and-gap state is
// left as the file read back gives it.
inline Lined linedMixGap(const QByteArray& bytes) {
    Lined out;
    QTemporaryDir dir;
    if (!dir.isValid() || !readMixGap(bytes)) return out;
    // A file of another kind does not read back as it was written.
    const MixGapStateSnapshot plain = SaveMixGapState();
    const QByteArray again = writtenMixGap(dir.path(), "plain.qtx");
    if (again.isEmpty() || !readMixGap(again) || !differences(plain, SaveMixGapState()).isEmpty()) return out;

    Cycle cycle;
    auto line = [&](QByteArray& text, int width) {
        const QByteArray was = text;
        text = inLines(text, cycle.next(), width);
        out.fields += text != was;
    };
    for (QByteArray* t : {&TileInstruction, &MixInstruction, &GapInstruction, &MixGapFindInstruction})
        line(*t, TextWidth);
    for (int k = 1; k <= std::min(MixGapFindPairCount, MixGapFindSlots); ++k) {
        line(MixGapFindQuestions[size_t(k)], PairWidth);
        line(MixGapFindAnswers[size_t(k)], PairWidth);
    }
    // Search texts first, while the words are as the file has them.
    const std::vector<int> placed = placedGaps();
    std::vector<QByteArray*> searched;
    for (const Search& s : searchTexts()) {
        searched.push_back(s.field);
        if (lineSearchText(s, cycle.next(), placed)) {
            ++out.fields;
            ++out.searchTexts;
        }
    }
    auto lineUnlessSearched = [&](QByteArray& text, int width) {
        if (std::find(searched.begin(), searched.end(), &text) == searched.end()) line(text, width);
    };
    for (int i = 1; i <= std::min(MultiGapCount, MaxSectionItems); ++i)
        for (int j = 1; j <= SectionOptions; ++j) lineUnlessSearched(MultiGapOptions[size_t(j)][size_t(i)], TextWidth);
    for (int i = 1; i <= std::min(AltGapCount, MaxSectionItems); ++i)
        for (int j = 1; j <= SectionOptions; ++j) lineUnlessSearched(AltGapAnswers[size_t(j)][size_t(i)], TextWidth);
    for (int i = 1; i <= std::min(PromptGapCount, MaxSectionItems); ++i) {
        for (int j = 1; j <= SectionOptions; ++j) lineUnlessSearched(PromptGapAnswers[size_t(j)][size_t(i)], TextWidth);
        line(PromptGapPrompts[size_t(i)], PromptWidth);
    }
    for (int i = 1; i <= std::min(RCompCount, MaxSectionItems); ++i) {
        line(RCompQuestions[size_t(i)], TextWidth);
        for (int j = 1; j <= SectionOptions; ++j) line(RCompOptions[size_t(j)][size_t(i)], TextWidth);
    }
    for (QByteArray* t : {&MultiGapInstruction, &AltGapInstruction, &PromptGapInstruction, &LongGapInstruction,
                          &RCompInstruction})
        line(*t, TextWidth);

    out.written = SaveMixGapState();
    out.bytes = writtenMixGap(dir.path(), "lined.qtx");
    return out;
}

// The same for a binary dialogue file: its instructions and its Find it!
// questions take 2, 6 and 20 lines in turn. Its lines and the answers, which
// the exercises find in them, are left as they are, so that every exercise
// of the plain file plays the lined one too (a line of more words is too
// long for some). Empty when the file is no binary dialogue file; the
// dialogue state is left as the file read back gives it.
inline QStringList dialogueDifferences(const DialogueStateSnapshot& a, const DialogueStateSnapshot& b) {
    QStringList out;
#define QL_LINED_COMPARE(type, name, init) \
    if (!(a.name == b.name) && QLatin1String(#name) != QLatin1String("DialogueSoundPath")) out << QStringLiteral(#name);
    QL_DIALOGUE_STATE(QL_LINED_COMPARE)
#undef QL_LINED_COMPARE
    return out;
}

inline bool readDialogue(const QByteArray& bytes) {
    if (!HasBinaryMagic(bytes.left(BinaryMagicSize))) return false;
    return ReadBinaryActivityBytes(bytes.constData(), bytes.size(), "qdd", "open") == 0 &&
           CopyActivityFieldList("qdd") == 0;
}

inline QByteArray writtenDialogue(const QString& folder, const char* name) {
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(name));
    if (WriteBinaryActivityFile(path, "qdd") != 0) return {};
    return GetFileContentBytes(BinaryWritePath(path));
}

// Reads a binary dialogue file, writes it back and reads that: the state
// the copies are made from, which a file written again must keep. False
// when the file is no binary dialogue file or does not read back the same.
inline bool readAndWrittenAgain(const QByteArray& bytes, const QString& folder) {
    if (!readDialogue(bytes)) return false;
    const DialogueStateSnapshot plain = SaveDialogueState();
    const QByteArray again = writtenDialogue(folder, "plain.qdd");
    return !again.isEmpty() && readDialogue(again) && dialogueDifferences(plain, SaveDialogueState()).isEmpty();
}

// The dialogue's instructions and Find it! questions changed by change,
// each given the width it is laid out at.
inline void changeDialogueTexts(const std::function<QByteArray(const QByteArray&, int)>& change) {
    for (QByteArray* t : {&LineJumbleInstruction, &HalfLinesInstruction, &WordJumbleInstruction,
                          &GapDialogueInstruction, &DialogueFindInstruction})
        *t = change(*t, TextWidth);
    for (int k = 1; k <= std::min(DialogueFindPairCount, FindPairSlots); ++k)
        DialogueFindQuestions[size_t(k)] = change(DialogueFindQuestions[size_t(k)], PairWidth);
}

inline QByteArray linedDialogue(const QByteArray& bytes) {
    QTemporaryDir dir;
    if (!dir.isValid() || !readAndWrittenAgain(bytes, dir.path())) return {};
    Cycle cycle;
    changeDialogueTexts([&cycle](const QByteArray& t, int width) { return inLines(t, cycle.next(), width); });
    return writtenDialogue(dir.path(), "lined.qdd");
}

// Where a teacher's Enter left line breaks round a field's text, and which
// (LF in a text-form file; CR LF or a lone CR in a binary one as well).
struct Breaks {
    bool before = false, after = true;
    QByteArray br = "\n";
};

// The text with the breaks round it, when its field has room for them (a
// blank text stays as it is).
inline QByteArray withBreaks(const QByteArray& text, int width, const Breaks& b) {
    const qsizetype more = (b.before ? b.br.size() : 0) + (b.after ? b.br.size() : 0);
    if (basic::Trim(text).isEmpty() || text.size() + more > width) return text;
    return (b.before ? b.br : QByteArray()) + text + (b.after ? b.br : QByteArray());
}

// A field's text changed, given the width of its field.
using FieldChange = std::function<QByteArray(const QByteArray&, int)>;

// The texts of the mix-and-gap state that linedMixGap lines (but the gaps'
// search texts, which the exercises look for in the running text), changed.
inline void changeMixGapTexts(const FieldChange& change) {
    std::vector<QByteArray*> searched;
    for (const Search& s : searchTexts()) searched.push_back(s.field);
    auto end = [&](QByteArray& text, int width) {
        if (std::find(searched.begin(), searched.end(), &text) == searched.end()) text = change(text, width);
    };
    for (QByteArray* t : {&TileInstruction, &MixInstruction, &GapInstruction, &MixGapFindInstruction,
                          &MultiGapInstruction, &AltGapInstruction, &PromptGapInstruction, &LongGapInstruction,
                          &RCompInstruction})
        end(*t, TextWidth);
    for (int k = 1; k <= std::min(MixGapFindPairCount, MixGapFindSlots); ++k) {
        end(MixGapFindQuestions[size_t(k)], PairWidth);
        end(MixGapFindAnswers[size_t(k)], PairWidth);
    }
    for (int j = 1; j <= SectionOptions; ++j) {
        for (int i = 1; i <= std::min(MultiGapCount, MaxSectionItems); ++i) end(MultiGapOptions[size_t(j)][size_t(i)], TextWidth);
        for (int i = 1; i <= std::min(AltGapCount, MaxSectionItems); ++i) end(AltGapAnswers[size_t(j)][size_t(i)], TextWidth);
        for (int i = 1; i <= std::min(PromptGapCount, MaxSectionItems); ++i) end(PromptGapAnswers[size_t(j)][size_t(i)], TextWidth);
        for (int i = 1; i <= std::min(RCompCount, MaxSectionItems); ++i) end(RCompOptions[size_t(j)][size_t(i)], TextWidth);
    }
    for (int i = 1; i <= std::min(PromptGapCount, MaxSectionItems); ++i) end(PromptGapPrompts[size_t(i)], PromptWidth);
    for (int i = 1; i <= std::min(RCompCount, MaxSectionItems); ++i) end(RCompQuestions[size_t(i)], TextWidth);
}

// The binary mix-and-gap file with its texts changed as changeMixGapTexts
// does; empty when it is none.
inline QByteArray changedMixGap(const QByteArray& bytes, const FieldChange& change) {
    QTemporaryDir dir;
    if (!dir.isValid() || !readMixGap(bytes)) return {};
    const MixGapStateSnapshot plain = SaveMixGapState();
    const QByteArray again = writtenMixGap(dir.path(), "plain.qtx");
    if (again.isEmpty() || !readMixGap(again) || !differences(plain, SaveMixGapState()).isEmpty()) return {};
    changeMixGapTexts(change);
    return writtenMixGap(dir.path(), "ended.qtx");
}
// Every text field of the state of a file's kind changed (all a text-form
// file's field lines hold): titles and instructions, prompts, answers,
// grid heads and cells, dialogue lines, questions, options and feedback; a
// mix-and-gap file's as changeMixGapTexts has them.
inline void changeFieldsOfKind(ActivityKind kind, const FieldChange& change) {
    auto list = [&](auto& texts, size_t n, int width) {
        for (size_t i = 0; i < std::min(n, texts.size()); ++i) SetEntry(texts, i, change(texts[i], width));
    };
    const size_t items = size_t(std::max(ItemCount, 0));
    switch (kind) {
    case ActivityKind::TextMatch:
        MatchInstruction = change(MatchInstruction, TextWidth);
        list(PromptItems, items, TextWidth);
        list(AnswerItems, items, TextWidth);
        break;
    case ActivityKind::PictureMatch:
    case ActivityKind::SoundMatch:
        MatchInstruction = change(MatchInstruction, TextWidth);
        list(AnswerItems, items, TextWidth);
        break;
    case ActivityKind::PicSound: PicSoundInstruction = change(PicSoundInstruction, TextWidth); break;
    case ActivityKind::GridMatch:
        MatchInstruction = change(MatchInstruction, TextWidth);
        list(GridRowHeads, size_t(std::max(GridRows, 0)), TextWidth);
        list(GridColumnHeads, size_t(std::max(GridColumns, 0)), TextWidth);
        for (size_t r = 0; r < std::min(size_t(std::max(GridRows, 0)), GridCells.size()); ++r)
            list(GridCells[r], size_t(std::max(GridColumns, 0)), TextWidth);
        break;
    case ActivityKind::Dialogue:
        changeDialogueTexts(change);
        list(DialogueLinesA, size_t(std::max(DialogueLineCountA, 0)), PairWidth);
        list(DialogueLinesB, size_t(std::max(DialogueLineCountB, 0)), PairWidth);
        for (int k = 1; k <= std::min(DialogueFindPairCount, FindPairSlots); ++k)
            DialogueFindAnswers[size_t(k)] = change(DialogueFindAnswers[size_t(k)], PairWidth);
        break;
    case ActivityKind::MixAndGap: changeMixGapTexts(change); break;
    case ActivityKind::MultiChoice: {
        MultiChoiceTitle = change(MultiChoiceTitle, TextWidth);
        MultiChoiceInstruction = change(MultiChoiceInstruction, TextWidth);
        const size_t q = size_t(std::max(MultiChoiceQuestionCount, 0));
        list(MultiChoiceQuestions, q, 1000);
        for (size_t i = 0; i < q; ++i) {
            const size_t n = size_t(std::max(MultiChoiceAnswerCounts[i], 0));
            list(MultiChoiceAnswers[i], n, TextWidth);
            list(MultiChoiceFeedback[i], n, TextWidth);
        }
        break;
    }
    default: break;
    }
}

// A fixture of any kind in the binary form, written into `folder` from what
// the player reads of it, with every text field changed (change empty: as
// it is). The path of the file, or empty when it cannot be written.
inline QByteArray binaryCopy(ActivityKind kind, const QByteArray& fixture, const QString& folder,
                             const FieldChange& change) {
    ReadActivityOptions o;
    o.webFetch = false;
    if (ReadActivityFile(kind, fixture, o) != 0) return {};
    if (change) changeFieldsOfKind(kind, change);
    // The codes as read carry the sections' markers, which the writer adds.
    if (kind == ActivityKind::MixAndGap)
        for (const char* marker : {" multigap", " altgap", " promptgap", " longgap", " rcomp"})
            EnabledActivityCodes.replace(marker, "");
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/copy.") + QLatin1String(KindFileKey(kind)));
    if (WriteBinaryActivityFile(path, KindFileKey(kind)) != 0) return {};
    return BinaryWritePath(path);
}

// The width of the binary form's field that holds a text of this module
// variable.
inline int binaryWidthOf(const char* name) {
    static const std::pair<const char*, int> widths[] = {
        {"MixGapWords", WordWidth},        {"GapTexts", WordWidth},
        {"PromptGapPrompts", PromptWidth}, {"DialogueLinesA", PairWidth},
        {"DialogueLinesB", PairWidth},     {"DialogueFindQuestions", PairWidth},
        {"DialogueFindAnswers", PairWidth}, {"MixGapFindQuestions", PairWidth},
        {"MixGapFindAnswers", PairWidth},  {"MultiChoiceQuestions", 1000},
        {"MultiChoiceCorrect", 10}};
    for (const auto& [n, w] : widths)
        if (qstrcmp(n, name) == 0) return w;
    return TextWidth;
}

// Every text of the module state of every file kind changed by change,
// given the width of the binary form's field that holds it (numbers,
// flags and the tables of numbers are left as they are).
inline void changeStateTexts(const std::function<QByteArray(const QByteArray&, int width)>& change) {
    struct Visit {
        const std::function<QByteArray(const QByteArray&, int)>& change;
        int width = TextWidth;
        void operator()(QByteArray& t) const { t = change(t, width); }
        void operator()(TextList& l) const {
            for (QByteArray& t : l) t = change(t, width);
        }
        void operator()(TextTable& table) const {
            for (TextList& l : table) (*this)(l);
        }
        void operator()(PackedTexts& l) const {
            for (size_t i = 0; i < l.size(); ++i)
                if (const QByteArray t = l[i], c = change(t, width); c != t) l.set(i, c);
        }
        void operator()(int&) const {}
        void operator()(NumberList&) const {}
        void operator()(NumberTable&) const {}
    } visit{change};
#define QL_LINED_VISIT(type, name, init) \
    visit.width = binaryWidthOf(#name);   \
    visit(::name);
    QL_MATCH_STATE(QL_LINED_VISIT)
    QL_DIALOGUE_STATE(QL_LINED_VISIT)
    QL_MIXGAP_STATE(QL_LINED_VISIT)
    QL_MULTICHOICE_STATE(QL_LINED_VISIT)
#undef QL_LINED_VISIT
}

// The file of the kind the module state holds written in the binary form
// into the folder under this name; the path written, or empty when the
// writer refused (a text too long for its field).
inline QString writtenBinary(ActivityKind kind, const QString& folder, const QString& name) {
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
    if (WriteBinaryActivityFile(path, KindFileKey(kind)) != 0) return {};
    return QFile::decodeName(BinaryWritePath(path));
}

} // namespace linedbinary
