/*
 * Builds the Find it! text and its search pieces from a mix-and-gap word list or a dialogue's two
 * line lists, prunes the pairs whose answers show nothing or cannot be found, deals the rows and
 * plays them through FindItGame. The pruners use OccursInPieces over the uncut search pieces, and
 * DealFindRows turns the remaining pairs into rows. FindItGame keeps per-row state at 0-based
 * indexes, while the pair lists count from 1 and leave index 0 unused. A selection goes through
 * WidenFindSelection, then FindAnswerOfSelection, then putAnswer; check compares answers without
 * edge marks and without case, then chooses the next row and page.
 */
#include "wordgames/FindItRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/TextFields.h"
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include "wordgames/WordGuessRules.h"
#include <QSet>
#include <algorithm>
#include <map>

namespace wordgames {

namespace {
// One test serves both selection widening and answer stripping, so a selection stops exactly where
// Check would strip.
bool findItStop(char ch, const QByteArray& edge) { return ch == ' ' || edge.contains(ch); }
} // namespace

namespace {
// A word without its marks: only a marked word is copied.
QByteArray findItWord(const QByteArray& w) {
    return w.contains("|vbCrLf|") ? QByteArray(w).replace("|vbCrLf|", "") : w;
}
} // namespace

// Word 0 is skipped and count is clipped to the list, so an empty list gives count -1 and the text
// is just the leading blank.
QByteArray FindItMixGapText(const TextList& words, int count) {
    // The leading blank, then as much as a box shows and one character more
    // to cut where it cuts.
    const qsizetype most = codepage::MostShownChars + 2;
    QByteArray t = " ";
    count = std::min(count, int(words.size()) - 1);
    // The cap is tested before each word, so no further word is started once the text has reached
    // it.
    for (int i = 1; i <= count && t.size() < most; ++i) {
        const QByteArray& w = words[size_t(i)];
        AppendUpTo(t, findItWord(w), most);
        AppendUpTo(t, " ", most);
        // The double marker is tested first because it also contains the single one; otherwise a
        // blank line would show as one break.
        if (w.contains("|vbCrLf||vbCrLf|")) AppendUpTo(t, "\r\n\r\n", most);
        else if (w.contains("|vbCrLf|")) AppendUpTo(t, "\r\n", most);
    }
    return t;
}

// Same words and blanks as the display text but uncapped and without line breaks, so an answer
// past the visible part is still found.
std::vector<QByteArray> FindItMixGapSearchPieces(const TextList& words, int count) {
    std::vector<QByteArray> pieces{" "};
    count = std::min(count, int(words.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        pieces.push_back(findItWord(words[size_t(i)]));
        pieces.push_back(" ");
    }
    return pieces;
}

// An empty text counts as found. For each piece, tail holds the last keep characters read before
// it and the window adds its first keep characters. For example, pieces " ", "cat", " ", "dog", "
// " and text "t d" (keep 2) give tail "t " before "dog", and the window "t do" holds the text.
bool OccursInPieces(const std::vector<QByteArray>& pieces, QByteArrayView text) {
    if (text.isEmpty()) return true;
    // An occurrence across pieces begins in the last size - 1 characters
    // before a piece and ends in its first size - 1.
    const qsizetype keep = text.size() - 1;
    QByteArray tail;
    for (const QByteArray& p : pieces) {
        if (QByteArrayView(p).contains(text)) return true;
        // A one-character text lies inside a single piece, so no window across pieces is needed.
        if (keep == 0) continue;
        QByteArray window = tail;
        window += QByteArrayView(p).first(std::min(p.size(), keep));
        if (QByteArrayView(window).contains(text)) return true;
        // A short piece is joined to the old tail, so the window still reaches keep characters
        // back across several short pieces.
        if (p.size() >= keep) tail = QByteArrayView(p).last(keep).toByteArray();
        else tail = (tail + p).right(keep);
    }
    return false;
}

// Unlike the mix-and-gap text, there is no leading blank. A new line is started only while the
// text is below the cap.
QByteArray FindItDialogueText(const TextList& linesA, int countA, const TextList& linesB, int countB) {
    // As much as a box shows and one character more to cut where it cuts.
    const qsizetype most = codepage::ShownReachChars;
    QByteArray t;
    for (const DialogueLineRef& ref : DialogueRunningOrder(countA, countB)) {
        if (t.size() >= most) break;
        AppendUpTo(t, "- ", most);
        AppendUpTo(t, DialogueLineAt(ref, linesA, linesB), most);
        AppendUpTo(t, "\r\n", most);
    }
    return t;
}

// No cap and no CR LF pieces, so the pieces read as the whole dialogue with its breaks removed.
std::vector<QByteArray> FindItDialogueSearchPieces(const TextList& linesA, int countA, const TextList& linesB,
                                                   int countB) {
    std::vector<QByteArray> pieces;
    for (const DialogueLineRef& ref : DialogueRunningOrder(countA, countB)) {
        pieces.push_back("- ");
        pieces.push_back(DialogueLineAt(ref, linesA, linesB));
    }
    return pieces;
}

// Matching ignores line breaks, so an answer can span a line end; FindAnswerOfSelection removes
// them in the same way.
QByteArray FindItSearchText(const QByteArray& displayText) { return QByteArray(displayText).replace("\r\n", ""); }

// Font charset 238 has its own set; every other charset uses the other one. Both sets end with a
// double quote appended as a byte.
QByteArray EdgePunctuation(int fontCharset) {
    if (fontCharset == 238)
        return codepage::fromUnicode(QStringLiteral(u"`¬!$€%^&*()_-+={}[]:;@'~#<,>.?/|\\¡…‘’“”—˜´«»'„–‹›½"), 238) +
               '"';
    return codepage::fromUnicode(QStringLiteral(u"`¬!£$€%^&*()_-+={}[]:;@'~#<,>.?/|\\¿¡…‘’“”—˜´«»'„–‹›"), 0) + '"';
}

// Pairs count from 1. A missing pair is erased and an empty pair is inserted at n - 1, so the list
// keeps its length and the while loop re-tests the pair that moved into i. For example, answers _,
// "a", "x", "b" with "x" missing become _, "a", "b", "". Empty answers are never dropped.
int DropMissingPairs(TextList& questions, TextList& answers, const std::function<bool(const QByteArray&)>& occurs) {
    const size_t n = std::min(questions.size(), answers.size());
    int dropped = 0;
    for (size_t i = 1; i < n; ++i) {
        while (!answers[i].isEmpty() && !occurs(answers[i])) {
            questions.erase(questions.begin() + long(i));
            answers.erase(answers.begin() + long(i));
            questions.insert(questions.begin() + long(n) - 1, QByteArray());
            answers.insert(answers.begin() + long(n) - 1, QByteArray());
            ++dropped;
        }
        // An empty pair with nothing filled after it is padding, so the scan stops. After a hole
        // it goes on, so later missing pairs are still dropped.
        if (answers[i].isEmpty() && questions[i].isEmpty()) {
            // Everything after an empty pair is empty too once all the
            // missing ones have moved down, unless the file had a hole.
            bool rest = false;
            for (size_t k = i + 1; k < n && !rest; ++k) rest = !answers[k].isEmpty() || !questions[k].isEmpty();
            if (!rest) break;
        }
    }
    return dropped;
}

namespace {
// Blanks alone: the list ends here.
bool findTextEmpty(const QByteArray& t) { return basic::Trim(t).isEmpty(); }
// Line breaks with or without blanks: nothing shows, yet the text is there.
bool findTextUnseen(const QByteArray& t) { return basic::Trim(WithoutOuterBlankLines(t)).isEmpty(); }
} // namespace

// A blank pair ends the list (break); a pair holding only line breaks is skipped (continue). For
// example, pairs "a", a breaks-only pair, "c" and a blank pair give {1, 3}.
std::vector<int> UsableFindPairIndexes(const TextList& questions, const TextList& answers) {
    std::vector<int> out;
    const size_t n = std::min(questions.size(), answers.size());
    for (size_t i = 1; i < n; ++i) {
        const QByteArray& q = questions[i];
        const QByteArray& a = answers[i];
        if (findTextEmpty(q) || findTextEmpty(a)) break;
        if (findTextUnseen(q) || findTextUnseen(a)) continue;
        out.push_back(int(i));
    }
    return out;
}

// end walks past unseen pairs after the last kept one, up to the first blank pair. For example,
// kept {1, 3}, pair 4 unseen and pair 5 blank give end 5 and dropped 5 - 1 - 2 = 2. The kept pairs
// then move to 1 and 2, pairs from 5 on follow them, and the freed slots at the tail are cleared.
int DropUnseenPairs(TextList& questions, TextList& answers) {
    const size_t n = std::min(questions.size(), answers.size());
    const std::vector<int> kept = UsableFindPairIndexes(questions, answers);
    // The list's end: one past the last pair looked at.
    size_t end = kept.empty() ? 1 : size_t(kept.back()) + 1;
    while (end < n && !findTextEmpty(questions[end]) && !findTextEmpty(answers[end])) ++end;
    const int dropped = int(end - 1 - kept.size());
    if (dropped == 0) return 0;
    size_t to = 1;
    for (int k : kept) {
        questions[to] = questions[size_t(k)];
        answers[to] = answers[size_t(k)];
        ++to;
    }
    for (size_t from = end; from < n; ++from, ++to) {
        questions[to] = questions[from];
        answers[to] = answers[from];
    }
    for (; to < n; ++to) {
        questions[to].clear();
        answers[to].clear();
    }
    return dropped;
}

int FindPairsInPlay(const TextList& questions, const TextList& answers) {
    return int(UsableFindPairIndexes(questions, answers).size());
}

// When shuffling, each draw is repeated until it hits an index not drawn before, so no pair index
// repeats. Zero pairs give an empty list.
std::vector<int> DealFindRows(int pairsInPlay, int keepOrder) {
    std::vector<int> rows;
    if (keepOrder == 1) {
        for (int r = 1; r <= pairsInPlay; ++r) rows.push_back(r);
        return rows;
    }
    std::vector<bool> drawn(size_t(pairsInPlay) + 1, false);
    for (int r = 1; r <= pairsInPlay; ++r) {
        int p;
        do p = basic::Random::below(pairsInPlay) + 1;
        while (drawn[size_t(p)]);
        drawn[size_t(p)] = true;
        rows.push_back(p);
    }
    return rows;
}

// For example, with text " big dog." and '.' in edge, start 2 and length 4 ("ig d") widen left to
// the blank at 0 and right to the '.' at 8, giving start 1 and length 7 ("big dog"). A neighbour
// that is a mark rather than a blank stops the widening at once.
FindSelection WidenFindSelection(const QByteArray& text, int start, int length, const QByteArray& edge, bool dialogue) {
    const int n = int(text.size());
    int s = std::clamp(start, 0, n);
    int e = std::clamp(start + length, s, n);
    // In a dialogue, position 0 holds the first line's dash, so a selection never starts there.
    if (dialogue && s == 0 && e > 0) s = 1;
    if (e <= s) return {};
    while (e > s && text[e - 1] == ' ') --e;
    if (e <= s) return {};
    while (s < e && text[s] == ' ') ++s;
    if (e <= s) return {};
    // A selection that reaches the text's end gives up its final character before it is widened.
    if (e == n) --e;
    if (e <= s) return {};
    if (s > 0 && text[s - 1] != ' ') {
        int k = s - 1;
        while (k >= 0 && !findItStop(text[k], edge)) --k;
        s = k + 1;
        if (dialogue && s == 0) s = 1;   // never the first line's dash
    }
    if (e < n && text[e] != ' ') {
        int k = e;
        while (k < n && !findItStop(text[k], edge)) ++k;
        e = k;
    }
    if (e <= s) return {};
    return {s, e - s};
}

// Breaks are removed before trimming, so a selection across a line end reads as the search text
// does.
QByteArray FindAnswerOfSelection(const QByteArray& text, const FindSelection& sel) {
    if (sel.empty()) return QByteArray();
    return basic::Trim(text.mid(sel.start, sel.length).replace("\r\n", ""));
}

// The end is stripped before the front. For example, "(cat)," loses "," and ")" and then "(",
// leaving "cat"; a lone "." stays.
QByteArray StripFindAnswer(const QByteArray& answer, const QByteArray& edge) {
    QByteArray a = answer;
    while (a.size() > 1 && findItStop(a.back(), edge)) a.chop(1);
    while (a.size() > 1 && findItStop(a.front(), edge)) a.remove(0, 1);
    return a;
}

// For example, 7 pairs give min 5, max 7 and largeChange 2; 12 pairs give largeChange 5; five or
// fewer keep the bar hidden.
FindScrollBar FindScrollBarOf(int pairsInPlay) {
    FindScrollBar b;
    if (pairsInPlay <= 5) return b;
    b.shown = true;
    b.min = 5;
    b.max = pairsInPlay;
    b.largeChange = pairsInPlay <= 9 ? pairsInPlay - 5 : 5;
    return b;
}

namespace {
// The different lines of a text (ended by CR LF, CR or LF), each once, in
// the order they first come.
std::vector<QByteArray> differentLines(const QByteArray& text) {
    std::vector<QByteArray> out;
    QSet<QByteArray> seen;
    qsizetype start = 0;
    // A lone CR, a lone LF and a CR LF each end a line once; the LF of a CR LF is skipped. A text
    // ending in a break adds an empty last line.
    for (qsizetype i = 0;; ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') continue;
        QByteArray line = text.mid(start, i - start);
        if (!seen.contains(line)) {
            seen.insert(line);
            out.push_back(std::move(line));
        }
        if (end) break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return out;
}
} // namespace

// Only texts over 1024 bytes that hold breaks are measured by their distinct shown lines. Each
// size's verdict is cached in wider, so no size is measured twice. If even the chosen size is too
// wide, 10 x scale is used.
double FitFindRowFont(TextMeasure& m, const QByteArray& text, double boxWidth, double scale) {
    m.setBold(false);
    const double room = 0.8 * boxWidth;
    // A long text of several lines is as wide as its widest line that a box
    // shows: each different line is measured once a size, not the text again
    // at every length WiderThan tries (a question of thousands of lines).
    const bool ofLines = text.size() > 1024 && HoldsLineBreak(text);
    const std::vector<QByteArray> lines = ofLines ? differentLines(codepage::shownPart(text)) : std::vector<QByteArray>();
    std::map<double, bool> wider;
    const auto widerAt = [&](double v) {
        m.setSize(v);
        if (!ofLines) return WiderThan(m, text, room);
        const auto known = wider.find(v);
        if (known != wider.end()) return known->second;
        bool over = false;
        for (const QByteArray& l : lines)
            if ((over = m.width(l) > room)) break;
        return wider[v] = over;
    };
    double size = FirstFittingSize(20 * scale, 1, StepsDownTo(20 * scale, 1, 10 * scale),
                                   [&](double v) { return !widerAt(v); });
    if (widerAt(size)) size = 10 * scale;
    return size;
}

// The threshold is the word count: under 100 words gives 30, under 200 gives 20, under 300 gives
// 16, and anything more gives 15.
int FindItStartSize(int w) {
    if (w < 100) return 30;
    if (w < 200) return 20;
    if (w < 300) return 16;
    return 15;
}

// Each row's question and stored answer are copied in dealt order, so row r reads its pair through
// index r. Every row starts empty, neither right nor wrong.
FindItGame::FindItGame(std::vector<int> rowPairs, const TextList& questions, const TextList& answers, QByteArray e,
                       int charset)
    : RowPairIndex(std::move(rowPairs)), edge(std::move(e)), fontCharset(charset) {
    for (int p : RowPairIndex) {
        RowQuestions.push_back(questions[size_t(p)]);
        PairAnswers.push_back(answers[size_t(p)]);
    }
    const size_t n = RowPairIndex.size();
    RowAnswers.assign(n, QByteArray());
    RowRight.assign(n, false);
    RowWrong.assign(n, false);
}

// CurrentBox -1 makes currentRow -1, which is rejected. Clearing RowWrong leaves the new answer
// unjudged, so the next Check counts it as an attempt.
bool FindItGame::putAnswer(const QByteArray& answer) {
    const int r = currentRow();
    if (r < 0 || r >= pairsInPlay() || RowRight[size_t(r)]) return false;
    RowAnswers[size_t(r)] = answer;
    RowWrong[size_t(r)] = false;
    return true;
}

// RightRows out of AttemptCount as a whole-number percentage through basic::Int; with no attempts
// it is 0.
int FindItGame::percent() const {
    return AttemptCount > 0 ? int(basic::Int(double(RightRows) / AttemptCount * 100)) : 0;
}

// RightRows is recounted on every call. A right row keeps the stored answer, so it matches again
// without being counted as a new attempt. Only a row with both flags clear adds an attempt.
FindItGame::CheckResult FindItGame::check() {
    CheckResult res;
    const int P = pairsInPlay();
    RightRows = 0;
    int firstWrong = -1;
    for (int r = 0; r < P; ++r) {
        if (RowAnswers[size_t(r)].isEmpty()) continue;
        res.anyAnswer = true;
        if (!RowRight[size_t(r)] && !RowWrong[size_t(r)]) ++AttemptCount;
        const QByteArray mine = LowerByCharset(StripFindAnswer(RowAnswers[size_t(r)], edge), fontCharset);
        const QByteArray theirs = LowerByCharset(StripFindAnswer(PairAnswers[size_t(r)], edge), fontCharset);
        if (mine == theirs) {
            // The box then shows the file's own form of the answer, whatever case or marks the
            // selection had.
            RowAnswers[size_t(r)] = PairAnswers[size_t(r)];
            RowRight[size_t(r)] = true;
            ++RightRows;
        } else {
            RowWrong[size_t(r)] = true;
            if (firstWrong < 0) firstWrong = r;
        }
    }
    // With no answer anywhere, nothing moves and percent stays 0.
    if (!res.anyAnswer) return res;
    res.percent = percent();

    const int cur = currentRow();
    auto firstEmpty = [&](int from, int to) {
        for (int r = std::max(0, from); r <= to && r < P; ++r)
            if (RowAnswers[size_t(r)].isEmpty()) return r;
        return -1;
    };
    // Targets are tried in order: the first wrong row, then the first empty row on the current
    // page from the current row, then the first from the current row to the end, then from the
    // page start, then from row 0. A target found on the current page keeps PageOffset.
    int target = firstWrong;
    bool pageStays = false;
    if (target < 0) {
        if (barShown()) {
            target = firstEmpty(cur, PageOffset + 4);
            pageStays = target >= 0;
        }
        if (target < 0) target = firstEmpty(cur, P - 1);
        if (target < 0) {
            target = firstEmpty(PageOffset, P - 1);
            pageStays = target >= 0;
        }
        if (target < 0) target = firstEmpty(0, P - 1);
    }
    if (target < 0) {
        GameFinished = true;
        CurrentBox = -1;
        res.finished = true;
        return res;
    }
    res.target = target;
    if (barShown()) {
        // A target from row 4 on becomes the page's fifth row. For example, target 9 gives
        // PageOffset 5 and CurrentBox 4; targets 0 to 3 keep page 0.
        if (!pageStays) PageOffset = target <= 3 ? 0 : target - 4;
        CurrentBox = target - PageOffset;
    } else {
        CurrentBox = target;
    }
    return res;
}

QByteArray FindItGame::counterText(const QByteArray& ofLabel) const {
    const int P = pairsInPlay();
    // For example, PageOffset 5, P 16 and " of " give "6 - 10 of 16"; five or fewer rows give "1 -
    // P of P".
    if (P <= 5) return "1 - " + QByteArray::number(P) + ofLabel + QByteArray::number(P);
    return QByteArray::number(PageOffset + 1) + " - " + QByteArray::number(PageOffset + 5) + ofLabel +
           QByteArray::number(P);
}

} // namespace wordgames
