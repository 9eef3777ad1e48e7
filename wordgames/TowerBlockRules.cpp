#include "wordgames/TowerBlockRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/TextFields.h"
#include "shell/WordRule.h"

namespace wordgames {

namespace {
const QByteArray LineMark = "|vbCrLf|";
const QByteArray ParagraphMark = "|vbCrLf||vbCrLf|";
} // namespace

// A word without marks or breaks (nearly all, and a huge one) is handed
// back shared. A line break inside the word is a blank (the word rule): a
// choice is one line.
QByteArray TowerWord(const QByteArray& word) {
    if (!word.contains(LineMark)) return wordrule::BreaksAsBlanks(word);
    QByteArray w = word;
    w.replace(ParagraphMark, LineMark);
    w.replace(LineMark, "///");
    return wordrule::BreaksAsBlanks(w);
}

TowerText CutTowerText(const TextList& words, int count) {
    TowerText t;
    const int n = count;
    const int q = n / TowerPartCount;
    for (int k = 0; k < TowerPartCount; ++k) t.sizes[size_t(k)] = q + (k < n - TowerPartCount * q ? 1 : 0);
    // A choice and the text box show no more of a part than its first part
    // (codepage::shownPart, one character more to cut where they cut): a
    // huge word is not copied into it; the length still counts it whole.
    const qsizetype most = codepage::ShownReachChars;
    int w = 1;
    for (int k = 0; k < TowerPartCount; ++k) {
        QByteArray& text = t.texts[size_t(k)];
        QByteArray& display = t.displays[size_t(k)];
        // While no word has marks the display is the text: it is made only
        // from the first marked word on, and otherwise shares the text.
        bool marked = false;
        long length = 0;
        for (int i = 0; i < t.sizes[size_t(k)] && w <= n; ++i, ++w) {
            // A line break inside a word is a blank in the choices and the text box alike.
            const QByteArray word = wordrule::BreaksAsBlanks(w < int(words.size()) ? words[size_t(w)] : QByteArray());
            t.words.push_back(TowerWord(word));
            const qsizetype before = text.size();
            AppendUpTo(text, t.words.back(), most);
            AppendUpTo(text, " ", most);
            length += long(t.words.back().size()) + 1;
            if (!word.contains(LineMark)) {
                if (marked) {
                    AppendUpTo(display, word, most);
                    AppendUpTo(display, " ", most);
                }
                continue;
            }
            if (!marked) display = text.first(before);
            marked = true;
            QByteArray shown = word;
            shown.replace(LineMark, "");
            shown += ' ';
            if (word.contains(ParagraphMark)) shown += "\r\n\r\n";
            else shown += "\r\n";
            AppendUpTo(display, shown, most);
        }
        if (!marked) display = text;
        t.length += length;
    }
    return t;
}

int DistinctPartCount(const TowerText& t) {
    int distinct = 0;
    for (int k = 0; k < TowerPartCount; ++k) {
        bool seen = false;
        for (int j = 0; j < k && !seen; ++j) seen = t.texts[size_t(j)] == t.texts[size_t(k)];
        if (!seen) ++distinct;
    }
    return distinct;
}

bool TowerDeclines(const TowerText& t) { return DistinctPartCount(t) < 4; }

int TowerFontBase(int n) {
    if (n > 199) return 14;
    if (n > 150) return 15;
    if (n > 100) return 16;
    return 17;
}

TowerChoices DrawTowerChoices(const TowerText& t) {
    TowerChoices choices;
    for (int k = 0; k < TowerPartCount; ++k) {
        std::array<bool, TowerPartCount> used{};
        // The marks last for the whole part: once every part is marked no
        // text is left to offer, and a place that cannot be filled stays
        // empty instead of drawing for ever.
        int marked = 0;
        auto& c = choices[size_t(k)];
        const QByteArray& right = t.texts[size_t(k)];
        const int r = basic::Random::below(4);
        for (int i = 0; i < 4; ++i) {
            if (i == r) {
                c[size_t(i)] = right;
                continue;
            }
            while (marked < TowerPartCount) {
                const int x = basic::Random::below(TowerPartCount);
                if (used[size_t(x)]) continue;
                used[size_t(x)] = true;
                ++marked;
                const QByteArray& cand = t.texts[size_t(x)];
                if (x == k || cand == right) continue;
                bool taken = false;
                for (int j = 0; j < i && !taken; ++j) taken = c[size_t(j)] == cand;
                if (taken) continue;
                c[size_t(i)] = cand;
                break;
            }
        }
    }
    return choices;
}

TowerJudgement JudgeTowerChoice(const QByteArray& chosen, const QByteArray& right, bool playSafeArmed) {
    if (chosen == right) return TowerJudgement::Land;
    return playSafeArmed ? TowerJudgement::RemoveBox : TowerJudgement::Fall;
}

} // namespace wordgames
