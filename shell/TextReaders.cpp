#include "shell/TextReaders.h"
#include "platform/Basic.h"
#include "shell/DialogueState.h"
#include "shell/KindStateSnapshot.h"
#include "shell/MatchState.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/ReaderErrors.h"
#include "shell/TextFields.h"
#include <algorithm>
#include <climits>
#include <cstring>

#define QL_TRY(expr)                   \
    do {                               \
        if (const int e_ = (expr)) return e_; \
    } while (0)

namespace {

// Walks the fields of a text-form file in order.
class Fields {
public:
    explicit Fields(ActivityText& t) : t_(t) {}
    bool oneLine() const { return t_.oneLine; }
    long long remaining() const { return static_cast<long long>(t_.size()) - static_cast<long long>(next_); }
    bool atEnd() const { return remaining() <= 0; }

    int text(QByteArray& out, const char* what) {
        if (atEnd()) return missing(what);
        out = t_.next();
        ++next_;
        return 0;
    }
    int skip(const char* what) {
        if (atEnd()) return missing(what);
        t_.next();
        ++next_;
        return 0;
    }
    int number(long& out, const char* what) {
        if (atEnd()) return missing(what);
        ++next_;
        return ReadNumberField(t_.next(), out);
    }
    int number(int& out, const char* what) {
        long v = 0;
        QL_TRY(number(v, what));
        out = static_cast<int>(v);
        return 0;
    }
    // A count of items: a whole number from 0 to max.
    int count(int& out, long max, const char* what) {
        if (atEnd()) return missing(what);
        long v = 0;
        ++next_;
        QL_TRY(ReadCountField(t_.next(), v));
        if (v < 0 || v > max)
            return ReadFailure(readerr::OutOfRange, QByteArray(what) + " of " + QByteArray::number(qlonglong(v)) +
                                                        " outside 0.." + QByteArray::number(qlonglong(max)));
        out = static_cast<int>(v);
        return 0;
    }
    // Fails before a list is made for more items than the file can hold.
    int need(long long fields, const char* what) const {
        if (fields > remaining())
            return ReadFailure(readerr::PastEnd, QByteArray("the file ends before its ") + what);
        return 0;
    }
    int gap(QByteArray& text, long& position, const char* what) {
        if (atEnd()) return missing(what);
        ++next_;
        return ReadGapField(t_.next(), t_.oneLine, text, position);
    }

private:
    int missing(const char* what) const {
        return ReadFailure(readerr::PastEnd, QByteArray("the file ends where its ") + what + " should be");
    }
    ActivityText& t_;
    size_t next_ = 0;   // the fields read so far
};

constexpr long MaxItems = INT_MAX / 4;
constexpr int TextFindPairs = 16;

PackedTexts freshItems(int n) { return PackedTexts(static_cast<size_t>(std::max(n + 1, MatchMediaSlots))); }

// Reads n texts into the items from index 0.
int readItems(Fields& f, PackedTexts& items, int n, const char* what) {
    QByteArray text;
    for (int i = 0; i < n; ++i) {
        QL_TRY(f.text(text, what));
        items.set(size_t(i), text);
    }
    return 0;
}

int optionalLabelBase(Fields& f) {
    FileLabelBase = 0;
    if (!f.atEnd()) QL_TRY(f.number(FileLabelBase, "label base"));
    return 0;
}

// The head every match file starts with: the count, the title, and fresh
// item lists once the file is known to hold 2n + trailing more fields.
int readMatchHead(Fields& f, int& n, int trailing) {
    QL_TRY(f.count(n, MaxItems, "item count"));
    ItemCount = n;
    QL_TRY(f.text(MatchInstruction, "title"));
    QL_TRY(f.need(2LL * n + trailing, "items"));
    PromptItems = freshItems(n);
    AnswerItems = freshItems(n);
    return 0;
}

// The pairs of a text-match file in a block of their own when the file's
// line ends take much of its bytes (a file of many short or empty texts):
// the file's bytes then go once read. A file with a long text, or with
// texts that fill most of it, keeps its bytes, which cost no copy.
void keepPairsApart() {
    constexpr qsizetype Worth = 64 << 10;
    const qsizetype prompts = PromptItems.packedBytes(), answers = AnswerItems.packedBytes();
    const qsizetype block = std::max(PromptItems.blockBytes(), AnswerItems.blockBytes());
    if (block < Worth || prompts < 0 || answers < 0 || 4 * (prompts + answers) > 3 * block) return;
    PromptItems.repack();
    AnswerItems.repack();
    // The other texts kept share the file's bytes too.
    MatchInstruction.detach();
    WholeFileSoundName.detach();
}

int readTextMatch(Fields& f) {
    int n = 0;
    QL_TRY(readMatchHead(f, n, 3));
    QL_TRY(readItems(f, PromptItems, n, "prompts"));
    QL_TRY(readItems(f, AnswerItems, n, "answers"));
    QL_TRY(f.skip("options line"));
    QL_TRY(f.number(JoinedTextFlag, "joined-text flag"));
    QL_TRY(f.text(WholeFileSoundName, "sound name"));
    QL_TRY(optionalLabelBase(f));
    keepPairsApart();
    return 0;
}

// Entries from n on of a media list are emptied, and the list keeps at
// least its 16 slots.
void clearFrom(TextList& list, int n) {
    EnsureEntries(list, static_cast<size_t>(std::max(n, MatchMediaSlots)));
    for (size_t i = static_cast<size_t>(n); i < list.size(); ++i) list[i].clear();
}

// A picture or sound match file: its head, the media names (their paths
// emptied for the opener to fill) and the answers, up to the options line.
int readMediaMatch(Fields& f, int trailing, TextList& names, TextList& paths, const char* namesWhat,
                   const char* answersWhat) {
    int n = 0;
    QL_TRY(readMatchHead(f, n, trailing));
    clearFrom(names, 0);
    clearFrom(paths, 0);
    EnsureEntries(names, static_cast<size_t>(n));
    EnsureEntries(paths, static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) QL_TRY(f.text(names[i], namesWhat));
    QL_TRY(readItems(f, AnswerItems, n, answersWhat));
    return f.skip("options line");
}

int readPictureMatch(Fields& f) {
    QL_TRY(readMediaMatch(f, 1, PictureNames, PicturePaths, "picture names", "answers"));
    return optionalLabelBase(f);
}

int readSoundMatch(Fields& f) {
    QL_TRY(readMediaMatch(f, 3, SoundNames, SoundPaths, "sound names", "texts"));
    QL_TRY(f.number(JoinedTextFlag, "joined-text flag"));
    QL_TRY(f.number(SoundFileOption, "sound option"));
    return optionalLabelBase(f);
}

int readPicSound(Fields& f) {
    SoundFileOption = 0;
    QL_TRY(f.text(PicSoundInstruction, "instruction"));
    EnsureEntries(PicSoundSoundNames, MatchMediaSlots);
    EnsureEntries(PicSoundPictureNames, MatchMediaSlots);
    EnsureEntries(PicSoundSoundPaths, MatchMediaSlots);
    EnsureEntries(PicSoundPicturePaths, MatchMediaSlots);
    for (int i = 0; i < MatchMediaSlots; ++i) {
        QL_TRY(f.text(PicSoundSoundNames[i], "slot sound names"));
        QL_TRY(f.text(PicSoundPictureNames[i], "slot picture names"));
    }
    QL_TRY(f.number(SoundFileOption, "sound option"));
    return optionalLabelBase(f);
}

int readGridMatch(Fields& f) {
    int rows = 0, columns = 0;
    QL_TRY(f.count(rows, GridMaxRows, "row count"));
    QL_TRY(f.count(columns, GridMaxColumns, "column count"));
    GridRows = rows;
    GridColumns = columns;
    QL_TRY(f.text(MatchInstruction, "title"));
    QL_TRY(f.need(static_cast<long long>(rows) + columns + rows * columns + 3, "grid"));
    EnsureEntries(GridRowHeads, GridMaxRows);
    EnsureEntries(GridColumnHeads, GridMaxColumns);
    EnsureEntries(GridCells, GridMaxRows);
    for (auto& row : GridCells) EnsureEntries(row, GridMaxColumns);
    for (int r = 0; r < rows; ++r) QL_TRY(f.text(GridRowHeads[r], "row headings"));
    for (int c = 0; c < columns; ++c) QL_TRY(f.text(GridColumnHeads[c], "column headings"));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) QL_TRY(f.text(GridCells[r][c], "cells"));
    QL_TRY(f.number(FileLabelBase, "label base"));
    QL_TRY(f.text(GridShuffleRowsText, "shuffle-rows option"));
    QL_TRY(f.text(GridShuffleColumnsText, "shuffle-columns option"));
    GridShuffleRows = ShuffleFlagOf(GridShuffleRowsText);
    GridShuffleColumns = ShuffleFlagOf(GridShuffleColumnsText);
    return 0;
}

// The 16 Find it! pairs of the text form, kept aside until the read has
// succeeded: the pair lists are large and are not part of the snapshot.
struct FindBlock {
    QByteArray questions[TextFindPairs + 1], answers[TextFindPairs + 1];
    void commit(TextList& q, TextList& a, size_t slots) const {
        EnsureEntries(q, slots + 1);
        EnsureEntries(a, slots + 1);
        for (int i = 1; i <= TextFindPairs; ++i) {
            q[size_t(i)] = questions[i];
            a[size_t(i)] = answers[i];
        }
    }
    int read(Fields& f) {
        for (int i = 1; i <= TextFindPairs; ++i) {
            QL_TRY(f.text(questions[i], "Find it! questions"));
            QL_TRY(f.text(answers[i], "Find it! answers"));
        }
        return 0;
    }
};

int readDialogueFields(Fields& f, FindBlock& block) {
    int a = 0, b = 0;
    QL_TRY(f.count(a, MaxItems, "line count of A"));
    QL_TRY(f.count(b, MaxItems, "line count of B"));
    DialogueLineCountA = a;
    DialogueLineCountB = b;
    QL_TRY(f.text(LineJumbleInstruction, "Line Jumble instruction"));
    QL_TRY(f.text(HalfLinesInstruction, "Half Lines instruction"));
    QL_TRY(f.text(WordJumbleInstruction, "Word Jumble instruction"));
    QL_TRY(f.text(GapDialogueInstruction, "Gap Dialogue instruction"));
    QL_TRY(f.need(static_cast<long long>(a) + b, "dialogue lines"));
    DialogueLinesA = TextListOf(static_cast<size_t>(std::max(a, DialogueMinLines)));
    DialogueLinesB = TextListOf(static_cast<size_t>(std::max(b, DialogueMinLines)));
    for (int i = 0; i < a; ++i) QL_TRY(f.text(DialogueLinesA[i], "lines of A"));
    for (int i = 0; i < b; ++i) QL_TRY(f.text(DialogueLinesB[i], "lines of B"));

    DialogueFindKeepOrder = 0;
    DialogueFindInstruction.clear();
    DialogueFindPairCount = 0;   // the text form stores none (see the mix-and-gap reader)
    FileLabelBase = 0;
    DialogueSoundName.clear();
    if (f.atEnd()) return 0;
    QL_TRY(f.number(FileLabelBase, "label base"));
    if (f.atEnd()) return 0;
    QL_TRY(f.text(DialogueSoundName, "recording name"));
    // A one-line file needs more than one field after the name for the
    // Find it! block; a single stray field there is ignored.
    const bool hasBlock = f.oneLine() ? f.remaining() >= 2 : !f.atEnd();
    if (!hasBlock) return 0;
    QL_TRY(f.need(2 * TextFindPairs + 2, "Find it! block"));
    QL_TRY(block.read(f));
    QL_TRY(f.number(DialogueFindKeepOrder, "Find it! keep-order option"));
    QL_TRY(f.text(DialogueFindInstruction, "Find it! instruction"));
    return 0;
}

int readDialogue(Fields& f) {
    FindBlock block;   // empty pairs unless the file has the block
    QL_TRY(readDialogueFields(f, block));
    block.commit(DialogueFindQuestions, DialogueFindAnswers, FindPairSlots);
    return 0;
}

void clearQuestion(int index) {
    MultiChoiceQuestions[index].clear();
    MultiChoiceAnswerCounts[index] = 0;
    for (int k = 0; k <= MaxAnswers; ++k) {
        MultiChoiceAnswers[index][k].clear();
        MultiChoiceFeedback[index][k].clear();
        MultiChoiceCorrect[index][k].clear();
    }
}

int readMultiChoice(Fields& f) {
    QL_TRY(f.text(MultiChoiceTitle, "title"));
    QL_TRY(f.text(MultiChoiceInstruction, "instruction"));
    int q = 0;
    QL_TRY(f.count(q, MaxQuestions, "question count"));
    MultiChoiceQuestionCount = q;
    QL_TRY(f.need(2LL * q, "questions"));
    EnsureEntries(MultiChoiceQuestions, MaxQuestions + 1);
    EnsureEntries(MultiChoiceAnswerCounts, MaxQuestions + 1);
    for (auto* table : {&MultiChoiceAnswers, &MultiChoiceFeedback, &MultiChoiceCorrect}) {
        EnsureEntries(*table, MaxQuestions + 1);
        for (auto& row : *table) EnsureEntries(row, MaxAnswers + 1);
    }
    for (int i = 0; i < q; ++i) {
        QL_TRY(f.text(MultiChoiceQuestions[i], "question text"));
        int n = 0;
        QL_TRY(f.count(n, MaxAnswers, "answer count"));
        MultiChoiceAnswerCounts[i] = n;
        QL_TRY(f.need(3LL * n, "answers"));
        for (int k = 0; k < n; ++k) {
            QL_TRY(f.text(MultiChoiceAnswers[i][k], "answer"));
            QL_TRY(f.text(MultiChoiceFeedback[i][k], "feedback"));
            QL_TRY(f.text(MultiChoiceCorrect[i][k], "right-answer flag"));
        }
        for (int k = n; k <= MaxAnswers; ++k) {
            MultiChoiceAnswers[i][k].clear();
            MultiChoiceFeedback[i][k].clear();
            MultiChoiceCorrect[i][k].clear();
        }
    }

    MultiChoiceSoundName.clear();
    MultiChoiceSoundPath.clear();
    MultiChoiceQuestionSounds = TextListOf(MaxQuestions + 1);
    MultiChoiceQuestionSoundPaths = TextListOf(MaxQuestions + 1);
    MultiChoiceQuestionPictures = TextListOf(MaxQuestions + 1);
    MultiChoiceQuestionPicturePaths = TextListOf(MaxQuestions + 1);
    FileLabelBase = 0;
    // The tail: nothing; one field, the label base; or the media names and
    // an optional label base.
    if (f.remaining() == 1) {
        QL_TRY(f.number(FileLabelBase, "label base"));
    } else if (f.remaining() >= 2) {
        QL_TRY(f.text(MultiChoiceSoundName, "quiz recording name"));
        QL_TRY(f.need(2LL * q, "question media names"));
        for (int i = 1; i <= q; ++i) QL_TRY(f.text(MultiChoiceQuestionSounds[i], "question recording names"));
        for (int i = 1; i <= q; ++i) QL_TRY(f.text(MultiChoiceQuestionPictures[i], "question picture names"));
        QL_TRY(optionalLabelBase(f));
    }
    for (int i = q; i <= MaxQuestions; ++i) clearQuestion(i);
    return 0;
}

int readMixAndGapFields(Fields& f, FindBlock& block) {
    int n = 0;
    QL_TRY(f.count(n, MaxItems, "word count"));
    MixGapWordCount = n;
    QL_TRY(f.need(static_cast<long long>(n) + 4, "words"));
    MixGapWords = TextListOf(static_cast<size_t>(n) + 1);
    MixGapWordLengths = NumberListOf(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        QL_TRY(f.text(MixGapWords[i], "words"));
        MixGapWordLengths[i] = static_cast<int>(MixGapWords[i].size());
    }
    QL_TRY(f.text(TileInstruction, "tile instruction"));
    QL_TRY(f.text(MixInstruction, "mix instruction"));
    QL_TRY(f.text(MixGapSoundName, "recording name"));
    int g = 0;
    QL_TRY(f.count(g, MaxGaps, "gap count"));
    GapCount = g;
    GapTexts = TextListOf(MaxGaps + 1);
    GapPositions = NumberListOf(MaxGaps + 1);
    for (int i = 1; i <= g; ++i) {
        long position = 0;
        QL_TRY(f.gap(GapTexts[i], position, "gaps"));
        GapPositions[i] = static_cast<int>(position);
    }
    if (g != 0) QL_TRY(f.text(GapInstruction, "Gap Fill instruction"));

    MixGapFindKeepOrder = 0;
    MixGapFindInstruction.clear();
    // The text form stores no pair count: one left by an earlier binary file
    // would make the Find It! sheet print that file's number of questions.
    MixGapFindPairCount = 0;
    GapWordListShown = 1;

    QL_TRY(optionalLabelBase(f));
    if (f.atEnd()) return 0;
    QL_TRY(f.need(2 * TextFindPairs + 3, "Find it! block"));
    QL_TRY(block.read(f));
    QL_TRY(f.number(MixGapFindKeepOrder, "Find it! keep-order option"));
    QL_TRY(f.text(MixGapFindInstruction, "Find it! instruction"));
    QL_TRY(f.number(GapWordListShown, "word-list option"));
    return 0;
}

int readMixAndGap(Fields& f) {
    FindBlock block;
    QL_TRY(readMixAndGapFields(f, block));
    block.commit(MixGapFindQuestions, MixGapFindAnswers, MixGapFindSlots);
    return 0;
}

int readKind(ActivityKind kind, Fields& f) {
    switch (kind) {
    case ActivityKind::TextMatch: return readTextMatch(f);
    case ActivityKind::PictureMatch: return readPictureMatch(f);
    case ActivityKind::SoundMatch: return readSoundMatch(f);
    case ActivityKind::PicSound: return readPicSound(f);
    case ActivityKind::GridMatch: return readGridMatch(f);
    case ActivityKind::Dialogue: return readDialogue(f);
    case ActivityKind::MultiChoice: return readMultiChoice(f);
    case ActivityKind::MixAndGap: return readMixAndGap(f);
    case ActivityKind::None: break;
    }
    return ReadFailure(readerr::BadArgument, "no such activity kind");
}

} // namespace

namespace {
// Items a kind without a bound of its own may hold: far more than any
// activity shows, far fewer than a file of millions of short lines.
constexpr long long TextKindMaxItems = 65536;
// Find-it pairs (up to 10000) and the few fixed fields of every kind.
constexpr long long TextKindExtraFields = 2LL * 10000 + 64;

long long textKindMaxFields(ActivityKind kind) {
    switch (kind) {
    case ActivityKind::GridMatch: return GridMaxRows * GridMaxColumns + GridMaxRows + GridMaxColumns + TextKindExtraFields;
    case ActivityKind::MultiChoice:
        // Per question: text, count, recording, picture, and per answer its
        // text, feedback and flag.
        return (MaxQuestions + 1) * (4 + 3 * (MaxAnswers + 1)) + TextKindExtraFields;
    default: return 4 * TextKindMaxItems + TextKindExtraFields;
    }
}
} // namespace

int ReadActivityText(ActivityKind kind, QByteArray bytes, TextReadInfo* info) {
    // A file of more fields than the kind can use is no activity of it;
    // splitting millions of them would take minutes and gigabytes.
    ActivityText text;
    QL_TRY(SplitActivityText(std::move(bytes), text, textKindMaxFields(kind)));
    if (info) info->oneLine = text.oneLine;
    KindStateSnapshot before(kind, KindStateSnapshot::FindPairs::LeftOut);
    Fields f(text);
    const int e = readKind(kind, f);
    if (e) before.restore();
    return e;
}

// --- Media paths of the text form ----------------------------------------

namespace {
int pathOf(MediaFolderIndex& folder, const QByteArray& name, QByteArray& path) {
    if (name.isEmpty()) {
        path.clear();
        return 0;
    }
    if (!IsSafeMediaName(name))
        return ReadFailure(readerr::BadFileName, "a media name that is not a plain file name: " + name.left(60));
    path = folder.find(name);
    return 0;
}
} // namespace

int CountCompletePicSoundSlots() {
    int pictures = 0, sounds = 0;
    while (pictures < MatchMediaSlots && pictures < int(PicSoundPicturePaths.size()) &&
           !PicSoundPicturePaths[pictures].isEmpty())
        ++pictures;
    while (sounds < MatchMediaSlots && sounds < int(PicSoundSoundPaths.size()) && !PicSoundSoundPaths[sounds].isEmpty())
        ++sounds;
    return std::min(pictures, sounds);
}

int SetCompanionMediaPaths(ActivityKind kind, const QByteArray& mediaFolder) {
    MediaFolderIndex folder(mediaFolder);
    // Work on copies so that a refused name changes nothing.
    switch (kind) {
    case ActivityKind::TextMatch: {
        QByteArray p;
        QL_TRY(pathOf(folder, WholeFileSoundName, p));
        WholeFileSoundPath = p;
        return 0;
    }
    case ActivityKind::PictureMatch: {
        TextList paths = PicturePaths;
        EnsureEntries(paths, static_cast<size_t>(std::max(ItemCount, MatchMediaSlots)));
        for (int i = 0; i < ItemCount; ++i) QL_TRY(pathOf(folder, PictureNames[i], paths[i]));
        for (size_t i = static_cast<size_t>(ItemCount); i < paths.size(); ++i) paths[i].clear();
        PicturePaths = paths;
        return 0;
    }
    case ActivityKind::SoundMatch: {
        TextList paths = SoundPaths;
        EnsureEntries(paths, static_cast<size_t>(std::max(ItemCount, MatchMediaSlots)));
        for (int i = 0; i < ItemCount; ++i) QL_TRY(pathOf(folder, SoundNames[i], paths[i]));
        for (size_t i = static_cast<size_t>(ItemCount); i < paths.size(); ++i) paths[i].clear();
        SoundPaths = paths;
        return 0;
    }
    case ActivityKind::PicSound: {
        TextList sounds = PicSoundSoundPaths, pictures = PicSoundPicturePaths;
        EnsureEntries(sounds, MatchMediaSlots);
        EnsureEntries(pictures, MatchMediaSlots);
        for (int i = 0; i < MatchMediaSlots; ++i) {
            QL_TRY(pathOf(folder, PicSoundSoundNames[i], sounds[i]));
            QL_TRY(pathOf(folder, PicSoundPictureNames[i], pictures[i]));
        }
        PicSoundSoundPaths = sounds;
        PicSoundPicturePaths = pictures;
        ItemCount = CountCompletePicSoundSlots();
        return 0;
    }
    case ActivityKind::Dialogue: {
        QByteArray p;
        QL_TRY(pathOf(folder, DialogueSoundName, p));
        DialogueSoundPath = p;
        return 0;
    }
    case ActivityKind::MixAndGap: {
        QByteArray p;
        QL_TRY(pathOf(folder, MixGapSoundName, p));
        MixGapSoundPath = p;
        return 0;
    }
    case ActivityKind::MultiChoice: {
        QByteArray quiz;
        TextList sounds = TextListOf(MaxQuestions + 1), pictures = TextListOf(MaxQuestions + 1);
        for (int q = 1; q <= MultiChoiceQuestionCount; ++q) {
            QL_TRY(pathOf(folder, MultiChoiceQuestionSounds[q], sounds[q]));
            QL_TRY(pathOf(folder, MultiChoiceQuestionPictures[q], pictures[q]));
        }
        // The quiz recording is looked up with the questions: a quiz without
        // questions keeps it empty.
        if (MultiChoiceQuestionCount > 0) QL_TRY(pathOf(folder, MultiChoiceSoundName, quiz));
        MultiChoiceSoundPath = quiz;
        MultiChoiceQuestionSoundPaths = sounds;
        MultiChoiceQuestionPicturePaths = pictures;
        return 0;
    }
    case ActivityKind::GridMatch:
    case ActivityKind::None: break;
    }
    return 0;
}
