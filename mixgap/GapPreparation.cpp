#include "mixgap/GapPreparation.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/WordRule.h"
#include "wordgames/RunningText.h"

using basic::Trim;

namespace gapprep {

namespace {

const QByteArray LinkMark = "++";
const QByteArray LeftMark = "|gapleft|";
const QByteArray RightMark = "|gapright|";
const QByteArray LineMark = "|vbCrLf|";

QByteArray encoded(const QString& text, int charset) { return codepage::fromUnicode(text, charset); }

bool startsLinked(const QByteArray& t) { return t.startsWith(LinkMark); }
bool endsLinked(const QByteArray& t) { return t.endsWith(LinkMark); }
void dropLeadingLink(QByteArray& t) { if (startsLinked(t)) t.remove(0, LinkMark.size()); }
void dropTrailingLink(QByteArray& t) { if (endsLinked(t)) t.chop(LinkMark.size()); }

QByteArray withoutMarks(QByteArray t) {
    t.replace(LeftMark, "");
    t.replace(RightMark, "");
    return t;
}

// The gap's text as it is compared with its word.
QByteArray comparable(const QByteArray& gapText) {
    QByteArray t = gapText;
    t.replace(LinkMark, "");
    t = Trim(t);
    t.replace(LeftMark, "");
    t.replace(RightMark, "");
    t.replace(LineMark, "");
    return t;
}

// "|gapright|" at the end, in front of a trailing link.
void appendRightMark(QByteArray& t) {
    if (endsLinked(t)) t.insert(t.size() - LinkMark.size(), RightMark);
    else t += RightMark;
}
// "|gapleft|" at the start, behind a leading link.
void prependLeftMark(QByteArray& t) {
    if (t.contains(LeftMark)) return;
    if (startsLinked(t)) t.insert(LinkMark.size(), LeftMark);
    else t.prepend(LeftMark);
}

} // namespace

const QByteArray& GuessableLetters(int charset) {
    // The letters the word games hide, in the same order.
    static const QByteArray western = wordgames::GuessableLetters(codepage::CharsetWestern);
    static const QByteArray polish = wordgames::GuessableLetters(codepage::CharsetEastEurope);
    return charset == codepage::CharsetEastEurope ? polish : western;
}

const QByteArray& GapEdgeCharacters(int charset) {
    static const QByteArray western =
        encoded(QStringLiteral("`\u00AC!\u00A3$\u20AC%^&*()_-+={}[]:;@'~#<,>.?/|\\\u00BF\u00A1\u2026"
                               "\u2018\u2019\u201C\u201D\u2014\u02DC\u00B4\u00AB\u00BB'\u201E\u2013\u2039\u203A \""),
                codepage::CharsetWestern);
    static const QByteArray polish = [] {
        // Characters the Polish code page lacks are left out rather than
        // turned into question marks.
        const QString chars = QStringLiteral("`\u00AC!$\u20AC%^&*()_-+={}[]:;@'~#<,>.?/|\\\u00A1\u2026"
                                             "\u2018\u2019\u201C\u201D\u2014\u02DC\u00B4\u00AB\u00BB'\u201E\u2013\u2039\u203A\u00BD \"");
        QByteArray s;
        for (QChar c : chars) {
            const unsigned char b = codepage::fromUnicodeChar(c.unicode(), codepage::CharsetEastEurope);
            if (b) s += static_cast<char>(b);
        }
        return s;
    }();
    return charset == codepage::CharsetEastEurope ? polish : western;
}

bool HasGuessableLetter(const QByteArray& text, int charset) {
    const QByteArray& letters = GuessableLetters(charset);
    for (char c : text)
        if (letters.contains(c)) return true;
    return false;
}

QByteArray PlainWord(const QByteArray& word) {
    // A word without marks (a huge one too) is handed back shared.
    if (!word.contains(LineMark)) return word;
    QByteArray w = word;
    while (w.contains("|vbCrLf||vbCrLf|")) w.replace("|vbCrLf||vbCrLf|", LineMark);
    w.replace(LineMark, "");
    return w;
}

int ValidateGaps(const std::vector<QByteArray>& words, int n, std::vector<QByteArray>& texts,
                 std::vector<int>& positions) {
    if (texts.size() < 61) texts.resize(61);
    if (positions.size() < 61) positions.resize(61);
    auto wordAt = [&](int w) { return w >= 1 && w <= n && size_t(w) < words.size() ? words[size_t(w)] : QByteArray(); };
    std::vector<QByteArray> plain(size_t(n) + 1);
    for (int w = 1; w <= n; ++w) plain[size_t(w)] = Trim(PlainWord(wordAt(w)));

    // Validation with the running mark K: the word of the last kept gap.
    int k = 0;
    std::vector<bool> kept(61, false);
    for (int i = 1; i <= 60; ++i) {
        const QByteArray t = comparable(texts[size_t(i)]);
        int p = positions[size_t(i)];
        if (t.isEmpty()) continue;
        auto search = [&]() -> int {
            for (int w = k + 1; w <= n; ++w) {
                if (plain[size_t(w)] != t) continue;
                bool named = false;
                for (int j = 1; j < i && !named; ++j) named = positions[size_t(j)] == w;
                if (!named) return w;
            }
            return 0;
        };
        bool keep = true;
        if (p >= 1 && p <= n && plain[size_t(p)] == t) {
            if (k < p) k = p;
        } else {
            const int w = search();
            if (w == 0) keep = false;
            else positions[size_t(i)] = p = k = w;
        }
        if (keep && p < k) keep = false;
        // A second gap on the word of the previous one would leave a gap
        // that can never be answered.
        if (keep) {
            for (int j = 1; j < i && keep; ++j)
                if (kept[size_t(j)] && positions[size_t(j)] == p) keep = false;
        }
        kept[size_t(i)] = keep;
    }

    // Compaction.
    std::vector<QByteArray> t(1);
    std::vector<int> pos(1);
    for (int i = 1; i <= 60; ++i)
        if (kept[size_t(i)]) {
            t.push_back(texts[size_t(i)]);
            pos.push_back(positions[size_t(i)]);
        }
    const int v = static_cast<int>(t.size()) - 1;

    // Links: only between adjacent gaps marked on both sides.
    for (int g = 1; g <= v; ++g) {
        QByteArray& cur = t[size_t(g)];
        if (endsLinked(cur)) {
            const bool nextAdjacent = g < v && pos[size_t(g)] < n && pos[size_t(g + 1)] == pos[size_t(g)] + 1;
            if (!nextAdjacent || !startsLinked(t[size_t(g + 1)])) dropTrailingLink(cur);
        }
        if (startsLinked(cur)) {
            const bool prevAdjacent = g > 1 && pos[size_t(g)] > 1 && pos[size_t(g - 1)] == pos[size_t(g)] - 1;
            if (!prevAdjacent || !endsLinked(t[size_t(g - 1)])) dropLeadingLink(cur);
        }
    }
    // A link never crosses a line or paragraph end.
    for (int g = 1; g <= v; ++g) {
        QByteArray& cur = t[size_t(g)];
        const int p = pos[size_t(g)];
        if (endsLinked(cur) && wordAt(p).contains(LineMark)) {
            dropTrailingLink(cur);
            if (p < n && g < v) dropLeadingLink(t[size_t(g + 1)]);
        }
        if (p > 1 && wordAt(p - 1).contains(LineMark)) dropLeadingLink(cur);
    }

    for (int i = 1; i <= 60; ++i) {
        texts[size_t(i)] = i <= v ? t[size_t(i)] : QByteArray();
        positions[size_t(i)] = i <= v ? pos[size_t(i)] : 0;
    }
    return v;
}

PreparedText PrepareGapText(const std::vector<QByteArray>& sourceWords, int n, std::vector<QByteArray>& gapTexts,
                            std::vector<int>& gapPositions, int charset) {
    PreparedText out;
    // With no valid gap the words still go through: the sheet prints the
    // text without gaps.
    const int v = ValidateGaps(sourceWords, n, gapTexts, gapPositions);
    auto sourceWord = [&](int w) {
        return w >= 1 && w <= n && size_t(w) < sourceWords.size() ? sourceWords[size_t(w)] : QByteArray();
    };

    // The form's copies: words 1..n, gaps 1..v.
    std::vector<QByteArray> words(size_t(n) + 1);
    for (int w = 1; w <= n; ++w) words[size_t(w)] = sourceWord(w);
    std::vector<QByteArray> answers(size_t(v) + 1);
    std::vector<int> gapWords(size_t(v) + 1);
    std::vector<bool> absorbed(size_t(v) + 1, false);
    for (int g = 1; g <= v; ++g) {
        answers[size_t(g)] = gapTexts[size_t(g)];
        gapWords[size_t(g)] = gapPositions[size_t(g)];
    }

    // Runs of linked gaps become one answer on the run's first word, which
    // keeps the line end of the run's last word.
    for (int g = 1; g <= v; ++g) {
        const QByteArray& a = gapTexts[size_t(g)];
        if (startsLinked(a)) {
            absorbed[size_t(g)] = true;
            words[size_t(gapWords[size_t(g)])].clear();
            continue;
        }
        if (!endsLinked(a) || g + 1 > v || !startsLinked(gapTexts[size_t(g + 1)])) continue;
        int last = g + 1;
        while (last + 1 <= v && endsLinked(gapTexts[size_t(last)]) && startsLinked(gapTexts[size_t(last + 1)]))
            ++last;
        QList<QByteArray> parts;
        for (int j = g; j <= last; ++j) parts << gapTexts[size_t(j)];
        if (parts[0].contains(LeftMark)) {
            parts[0].replace(RightMark, "");
            for (int j = 1; j < parts.size(); ++j) {
                if (j > 1) parts[j - 1].replace(RightMark, "");
                if (parts[j].contains(LeftMark)) parts[j].replace(LeftMark, "");
                else appendRightMark(parts[j]);
            }
        } else {
            for (int j = 1; j < parts.size(); ++j)
                if (parts[j].contains(LeftMark)) {
                    parts[j].replace(LeftMark, "");
                    prependLeftMark(parts[0]);
                }
        }
        QByteArray answer = parts.join(' ');
        answer.replace(LinkMark, "");
        answers[size_t(g)] = answer;
        QByteArray shown = withoutMarks(answer);
        shown.replace(LineMark, "");
        const QByteArray lastWord = sourceWord(gapWords[size_t(g)] + (last - g));
        const int lineAt = lastWord.indexOf(LineMark);
        if (lineAt >= 0) shown += lastWord.mid(lineAt);
        words[size_t(gapWords[size_t(g)])] = shown;
    }

    // Closing up: empty words go, gap word numbers follow.
    std::vector<int> newNumber(size_t(n) + 1, 0);
    for (int w = 1; w <= n; ++w) {
        if (words[size_t(w)].isEmpty()) continue;
        // A line break inside a word is a blank (the word rule): the text
        // flows at blanks and line marks, each word on one line.
        out.words << wordrule::BreaksAsBlanks(words[size_t(w)]);
        newNumber[size_t(w)] = static_cast<int>(out.words.size());
    }
    const int m = out.wordCount();
    out.textBefore = QList<QByteArray>(m + 1);
    out.textAfter = QList<QByteArray>(m + 1);
    for (int g = 1; g <= v; ++g) {
        if (absorbed[size_t(g)]) continue;
        const int w = newNumber[size_t(gapWords[size_t(g)])];
        if (w == 0) continue;
        PreparedGap gap;
        gap.word = w;
        gap.answer = answers[size_t(g)];
        out.gaps << gap;
    }

    // Part words, cut at the marks. A left mark with no right mark behind it
    // makes a whole-word gap; a stray right mark is left out of the answer.
    for (PreparedGap& gap : out.gaps) {
        QByteArray a = gap.answer;
        a.replace(LineMark, "");
        const int left = a.indexOf(LeftMark);
        const int right = left >= 0 ? a.indexOf(RightMark, left + LeftMark.size()) : -1;
        if (left >= 0 && right >= 0) {
            out.textBefore[gap.word] = withoutMarks(a.left(left));
            out.textAfter[gap.word] = withoutMarks(a.mid(right + RightMark.size()));
            a = withoutMarks(a.mid(left + LeftMark.size(), right - left - LeftMark.size()));
        } else {
            a = withoutMarks(a);
        }
        // A line break inside the answer is a blank (the word rule): the box
        // takes none, and the list and a solved box show it on one line.
        a = wordrule::BreaksAsBlanks(a);
        gap.answer = a;
        gap.text = a;
    }

    // Gaps without a letter or digit go.
    for (int i = static_cast<int>(out.gaps.size()) - 1; i >= 0; --i)
        if (!HasGuessableLetter(out.gaps[i].answer, charset)) {
            out.textBefore[out.gaps[i].word].clear();
            out.textAfter[out.gaps[i].word].clear();
            out.gaps.removeAt(i);
        }

    // Edge punctuation moves out of the answer into the text around the box;
    // the gap's measured text keeps it.
    const QByteArray& edge = GapEdgeCharacters(charset);
    for (PreparedGap& gap : out.gaps) {
        QByteArray& a = gap.answer;
        while (!a.isEmpty() && edge.contains(a.back())) {
            out.textAfter[gap.word].prepend(a.back());
            a.chop(1);
        }
        while (!a.isEmpty() && edge.contains(a.front())) {
            out.textBefore[gap.word].append(a.front());
            a.remove(0, 1);
        }
    }
    return out;
}

} // namespace gapprep
