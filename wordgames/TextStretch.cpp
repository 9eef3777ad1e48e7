#include "wordgames/TextStretch.h"
#include "shell/TextFitting.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/PackedTexts.h"
#include "shell/WordRule.h"
#include "wordgames/RunningText.h"
#include <algorithm>
#include <functional>
#include <vector>

namespace wordgames {

const StretchGameRule SnakeStretchRule{15, 17, 2, 11300, 1020, 600};
const StretchGameRule InvadersStretchRule{10, 20, 10, 11500, 1440, 1020};

QByteArray InvadersLetterTable(int fontCharset) {
    if (fontCharset == 238) return GuessableLetters(238);
    static const QByteArray western = codepage::fromUnicode(
        QStringLiteral(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890"
                       u"ßæœàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝŸÞ"),
        0);
    return western;
}

TextList BuildFullWords(const TextList& mixGapWords, int count) {
    TextList full(size_t(std::max(0, count)) + 1);
    for (int i = 1; i <= count && size_t(i) < mixGapWords.size(); ++i) {
        // Only a marked word is copied to lose its marks.
        QByteArray w = mixGapWords[size_t(i)];
        if (w.contains("|vbCrLf|")) {
            w.replace("|vbCrLf||vbCrLf|", "|vbCrLf|");
            w.replace("|vbCrLf|", "");
        }
        w = wordrule::BreaksAsBlanks(w);
        full[size_t(i)] = w;
    }
    return full;
}

TextStretch StretchAt(const TextList& fullWords, int wordCount, int start) {
    TextStretch s;
    s.start = start;
    const int last = std::min(start + StretchMaxWords - 1, wordCount);
    for (int i = start; i <= last && size_t(i) < fullWords.size(); ++i) {
        // A word too long by itself ends the stretch before it is copied.
        if (TrimmedSlice(fullWords[size_t(i)]).size() > StretchMaxChars) break;
        const QByteArray c = (s.text + ' ' + fullWords[size_t(i)]).trimmed();
        if (c.size() > StretchMaxChars) break;
        s.text = c;
        s.afterStart = i + 1;
    }
    if (s.afterStart == 0) s.afterStart = start;
    return s;
}

std::vector<int> LetterPositions(const QByteArray& text, const QByteArray& table) {
    std::vector<int> p;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] != HiddenLetterMark && table.contains(text[i])) p.push_back(i + 1);
    return p;
}

bool StretchPlayable(const TextStretch& s, const QByteArray& table) {
    return !s.text.isEmpty() && !LetterPositions(s.text, table).empty();
}

TextStretch ChooseStretch(const TextList& fullWords, int wordCount, const QByteArray& table) {
    const int starts = std::max(1, wordCount - 15);
    TextStretch s = StretchAt(fullWords, wordCount, int(basic::Int(basic::Rnd() * starts)) + 1);
    if (StretchPlayable(s, table)) return s;
    // Another start, drawn among those that can be played.
    std::vector<int> playable;
    for (int start = 1; start <= starts; ++start)
        if (StretchPlayable(StretchAt(fullWords, wordCount, start), table)) playable.push_back(start);
    if (playable.empty()) return TextStretch();
    return StretchAt(fullWords, wordCount, playable[size_t(basic::Random::below(int(playable.size())))]);
}

namespace {
// A context line takes of each word no more than a label shows: a longer
// word is wider than any line either way, so trimming goes as for the whole
// word, and a huge word is not copied.
QByteArrayView contextWord(const QByteArray& word) {
    return QByteArrayView(word).first(std::min(word.size(), codepage::ShownReachChars));
}
} // namespace

QByteArray BeforeLineText(const TextList& fullWords, int stretchStart, bool ellipsis) {
    QByteArray line;
    const int first = stretchStart <= 20 ? 1 : stretchStart - 20;
    if (stretchStart > 20 && ellipsis) line = "...";
    for (int i = first; i < stretchStart && size_t(i) < fullWords.size(); ++i) {
        line += contextWord(fullWords[size_t(i)]);
        line += ' ';
    }
    return line;
}

QByteArray AfterLineText(const TextList& fullWords, int wordCount, int afterStart, bool ellipsis) {
    const bool tail = afterStart > wordCount - 20;
    const int last = tail ? wordCount : afterStart + 20;
    QByteArray line;
    for (int i = afterStart; i <= last && size_t(i) < fullWords.size(); ++i) {
        line += contextWord(fullWords[size_t(i)]);
        line += ' ';
    }
    while (line.endsWith(' ')) line.chop(1);
    if (!tail && ellipsis) line += "...";
    return line;
}

namespace {
// The first of the lines cut(1) .. cut(count) that fits, or cut(count).
// A context line of a few words is tried cut by cut; one of thousands (a
// huge "word" holding blanks, from a broken file) is searched by halves,
// as a line loses width with every word it loses, so that it is not
// measured once per word.
QByteArray FirstFittingCut(int count, const std::function<QByteArray(int)>& cut, const TextWidthFn& width,
                           double maxWidth) {
    constexpr int CutByCut = 64;
    if (count <= CutByCut) {
        QByteArray line;
        for (int k = 1; k <= count; ++k)
            if (line = cut(k); !(width(line) > maxWidth)) break;
        return line;
    }
    int low = 1, high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (width(cut(mid)) > maxWidth) low = mid + 1;
        else high = mid;
    }
    return cut(low);
}

std::vector<qsizetype> SpacesOf(const QByteArray& line) {
    std::vector<qsizetype> spaces;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == ' ') spaces.push_back(i);
    return spaces;
}
} // namespace

QByteArray TrimBeforeLine(QByteArray line, const TextWidthFn& width, double maxWidth) {
    if (!(width(line) > maxWidth)) return line;
    // Each cut loses the next word: the line after the k-th blank.
    const std::vector<qsizetype> spaces = SpacesOf(line);
    if (spaces.empty()) return line;
    return FirstFittingCut(
        int(spaces.size()), [&](int k) { return "..." + line.mid(spaces[size_t(k - 1)] + 1); }, width, maxWidth);
}

QByteArray TrimAfterLine(QByteArray line, const TextWidthFn& width, double maxWidth) {
    if (!(width(line) > maxWidth)) return line;
    // Each cut loses the last word: the line before the k-th blank from its end.
    const std::vector<qsizetype> spaces = SpacesOf(line);
    if (spaces.empty()) return line;
    const size_t n = spaces.size();
    return FirstFittingCut(
        int(n), [&](int k) { return line.left(spaces[n - size_t(k)]) + "..."; }, width, maxWidth);
}

double FitStretchSize(const std::function<double(double)>& widthAt, double startSize, double limit) {
    return FirstFittingSize(startSize, 1, StepsWhileAbove(startSize, 1, 1),
                            [&](double size) { return !(widthAt(size) > limit); });
}

std::vector<int> ChooseHiddenPositions(const QByteArray& text, const QByteArray& table, const StretchGameRule& rule) {
    const std::vector<int> letters = LetterPositions(text, table);
    const int count = int(letters.size());
    if (count <= rule.hiddenRun) return letters;
    // The walk takes the letters that follow character o, one after another.
    const long long o = basic::Int(basic::Rnd() * (count - rule.startSpreadLess)) + rule.startOffset;
    int first = 0;
    while (first < count && letters[size_t(first)] <= o) ++first;
    // A late start would walk past the end of the stretch: start earlier.
    first = std::clamp(first, 0, count - rule.hiddenRun);
    return std::vector<int>(letters.begin() + first, letters.begin() + first + rule.hiddenRun);
}

QByteArray MaskStretch(const QByteArray& text, const std::vector<int>& positions) {
    QByteArray m = text;
    for (int p : positions)
        if (p >= 1 && p <= m.size()) m[p - 1] = HiddenLetterMark;
    return m;
}

int NextMarkFrom(const QByteArray& masked, int from) {
    return int(masked.indexOf(HiddenLetterMark, std::max(0, from)));
}

int DecoysPerLetter(int letterCount, int window) {
    if (letterCount <= 0) return 0;
    return letterCount <= window ? window / letterCount : 1;
}

} // namespace wordgames
