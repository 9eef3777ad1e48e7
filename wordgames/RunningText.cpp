/*
 * Builds RunningText values whose SolutionText and MaskedText grow together, position for
 * position. Hidden characters show as HiddenLetterMark in the mask and are counted. The word-list
 * and as-written dialogue builders stop appending at codepage::ShownReachChars and then trim both
 * texts to the shown part with cutToShown. The file also holds the dialogue line order, the
 * character sets and the font-size and box-size helpers used to fit the text.
 */
#include "wordgames/RunningText.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include <algorithm>

namespace wordgames {

namespace {
// The stored words carry these markers as literal text; the builders turn them into CRLF breaks.
const QByteArray LineBreak = "|vbCrLf|";
const QByteArray ParagraphBreak = "|vbCrLf||vbCrLf|";
const QByteArray AsciiLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const QByteArray Digits = "0123456789";
} // namespace

QByteArray GuessableLetters(int fontCharset) {
    if (fontCharset == 238) {
        // With charset 238, the set is ASCII letters, a few converted umlauts, digits and ß, then
        // extra raw byte values added as they stand.
        QByteArray set = AsciiLetters + codepage::fromUnicode(QStringLiteral(u"ÄäËëÖöÜü"), 238) + Digits +
                         codepage::fromUnicode(QStringLiteral(u"ß"), 238);
        for (int code : {165, 198, 202, 163, 209, 211, 140, 143, 175, 185, 230, 234, 179, 241, 243, 156, 159, 191})
            set += char(code);
        return set;
    }
    return AsciiLetters +
           codepage::fromUnicode(
               QStringLiteral(u"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝŸßæœàáâãäåçèéêëìíîïñòóôõöøùúûüýÿ"), 0) +
           Digits;
}

QByteArray PlainLetters() { return AsciiLetters; }
// The vowels come in both cases, so presses and masking work whatever the text's case.
QByteArray VowelLetters() { return "AEIOUWYaeiouwy"; }

void RunningText::reveal(int pos) {
    // Positions outside the text are ignored.
    if (pos < 0 || pos >= MaskedText.size()) return;
    MaskedText[pos] = SolutionText[pos];
}

int RunningText::hiddenLeft() const { return int(MaskedText.count(HiddenLetterMark)); }

int RunningText::firstHiddenFrom(int from) const {
    // A negative start counts from 0; the result is -1 when no mark is left.
    return int(MaskedText.indexOf(HiddenLetterMark, std::max(0, from)));
}

void RunningText::appendHiding(QByteArrayView text, const QByteArray& hiddenSet) {
    // A piece longer than the text so far is made room for at once, with
    // room for the short rest after it: a huge word grows neither text by
    // steps, nor again for the breaks and lines that follow it.
    if (text.size() > SolutionText.size()) {
        constexpr qsizetype Rest = 4096;
        SolutionText.reserve(SolutionText.size() + text.size() + Rest);
        MaskedText.reserve(MaskedText.size() + text.size() + Rest);
    }
    // Each character goes to the solution; the mask gets either the mark or the character itself,
    // so both texts keep the same length.
    for (char c : text) {
        SolutionText += c;
        if (hiddenSet.contains(c)) {
            MaskedText += HiddenLetterMark;
            ++HiddenLetterCount;
        } else {
            MaskedText += c;
        }
    }
}

void RunningText::appendPlain(const QByteArray& text) {
    SolutionText += text;
    MaskedText += text;
}

// The result is 0 once the solution has reached or passed the shown reach, never negative.
qsizetype RunningText::roomToShownReach() const {
    return std::max<qsizetype>(0, codepage::ShownReachChars - SolutionText.size());
}

void RunningText::appendHidingUpTo(QByteArrayView text, const QByteArray& hiddenSet) {
    // A piece is cut to the room left: with 3 places left, "hello" adds only "hel".
    appendHiding(text.first(std::min(text.size(), roomToShownReach())), hiddenSet);
}

void RunningText::cutToShown() {
    if (SolutionText.size() <= codepage::MostShownChars) return;
    // Marks beyond the cut point are taken off HiddenLetterCount before truncating, so the count
    // still matches the mask.
    const qsizetype n = codepage::shownPart(SolutionText).size();
    HiddenLetterCount -= int(std::count(MaskedText.cbegin() + n, MaskedText.cend(), HiddenLetterMark));
    SolutionText.truncate(n);
    MaskedText.truncate(n);
}

RunningText BuildWordListText(const TextList& words, int count, const QByteArray& hiddenSet) {
    RunningText t;
    // Words are read from index 1, so count is capped at size − 1, and index 0 is never used.
    count = std::min(count, int(words.size()) - 1);
    for (int i = 1; i <= count && t.roomToShownReach() > 0; ++i) {
        const QByteArray& stored = words[size_t(i)];
        // The word without its marks, a piece between marks at a time.
        for (qsizetype from = 0; t.roomToShownReach() > 0;) {
            const qsizetype mark = stored.indexOf(LineBreak, from);
            const qsizetype end = mark < 0 ? stored.size() : mark;
            t.appendHidingUpTo(QByteArrayView(stored).sliced(from, end - from), hiddenSet);
            if (mark < 0) break;
            from = mark + LineBreak.size();
        }
        // Two spaces separate the words, and none follows the last one.
        if (i < count) t.appendPlain("  ");
        // ParagraphBreak contains LineBreak, so it has to be tested first to get a blank line
        // rather than a single break.
        if (stored.contains(ParagraphBreak)) t.appendPlain("\r\n\r\n");
        else if (stored.contains(LineBreak)) t.appendPlain("\r\n");
    }
    t.cutToShown();
    return t;
}

std::vector<DialogueLineRef> DialogueRunningOrder(int countA, int countB) {
    std::vector<DialogueLineRef> order;
    countA = std::max(0, countA);
    countB = std::max(0, countB);
    // Speakers alternate A0, B0, A1, B1 and so on, and the longer side's leftover lines come last:
    // counts 3 and 1 give A0, B0, A1, A2. Negative counts act as 0.
    for (int k = 0; k < std::max(countA, countB); ++k) {
        if (k < countA) order.push_back({true, k});
        if (k < countB) order.push_back({false, k});
    }
    return order;
}

QByteArray DialogueLineAt(const DialogueLineRef& ref, const TextList& linesA, const TextList& linesB) {
    const TextList& lines = ref.speakerA ? linesA : linesB;
    // An index out of range gives an empty line.
    return ref.index >= 0 && size_t(ref.index) < lines.size() ? lines[size_t(ref.index)] : QByteArray();
}

RunningText BuildDialogueLinesAsWritten(const TextList& linesA, int countA, const TextList& linesB, int countB,
                                        const QByteArray& hiddenSet) {
    RunningText t;
    const std::vector<DialogueLineRef> order = DialogueRunningOrder(countA, countB);
    for (size_t i = 0; i < order.size() && t.roomToShownReach() > 0; ++i) {
        const QByteArray line = DialogueLineAt(order[i], linesA, linesB);
        // A line of length 0 adds no dash, only its break.
        if (!line.isEmpty()) {
            t.appendPlain("- ");
            t.appendHidingUpTo(line, hiddenSet);
        }
        // The break goes between lines, never after the last one.
        if (i + 1 < order.size()) t.appendPlain("\r\n");
    }
    t.cutToShown();
    return t;
}

RunningText BuildDialogueWordSpaced(const TextList& linesA, int countA, const TextList& linesB, int countB,
                                    const QByteArray& hiddenSet) {
    RunningText t;
    const std::vector<DialogueLineRef> order = DialogueRunningOrder(countA, countB);
    for (size_t i = 0; i < order.size(); ++i) {
        // Splitting the trimmed line on single spaces and skipping empty pieces folds runs of
        // spaces into one double-space gap. Unlike the other builders, this one has no reach limit
        // and no cut.
        const QByteArray line = basic::Trim(DialogueLineAt(order[i], linesA, linesB));
        t.appendPlain("- ");
        const QList<QByteArray> words = line.split(' ');
        bool first = true;
        for (const QByteArray& w : words) {
            if (w.isEmpty()) continue;
            if (!first) t.appendPlain("  ");
            t.appendHiding(w, hiddenSet);
            first = false;
        }
        if (i + 1 < order.size()) t.appendPlain("\r\n");
    }
    return t;
}

QByteArray MeasuredText(const QByteArray& masked) {
    QByteArray m = codepage::shownPart(masked);
    // Each hidden place is measured as the letter 'W'.
    return m.replace(HiddenLetterMark, 'W');
}

// The thresholds are checked from the top down: 150 words gives 20, and 200 or more gives 18.
int RunningTextStartSize(int wordCount) {
    if (wordCount >= 200) return 18;
    if (wordCount >= 100) return 20;
    return 30;
}

// 250 words gives 16; 400 or more gives the smallest size, 10.
int NextLetterStartSize(int wordCount) {
    if (wordCount >= 400) return 10;
    if (wordCount >= 300) return 12;
    if (wordCount >= 200) return 16;
    if (wordCount >= 100) return 20;
    return 30;
}

BoxTopHeight ShrinkBoxToText(double top, double height, double textHeight) {
    // A box already no taller than its text is left alone. Otherwise the top moves down by a third
    // of the spare height and the height shrinks by half of it: top 100, height 900 and text 600
    // give top 200 and height 750.
    if (height <= textHeight) return {top, height};
    const double spare = height - textHeight;
    return {top + spare / 3, height - spare / 2};
}

} // namespace wordgames
