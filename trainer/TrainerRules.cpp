/*
 * The trainer's answer checking and round bookkeeping. Letter sets chosen by charset decide what
 * counts as a word character. CheckAnswer compares a typed answer with the expected core and
 * returns a verdict, feedback lines, a masked pattern and a partial score, and NextPracticeHint
 * reveals that pattern one letter at a time. Round creates its items lazily on first access and
 * draws them at random, pass after pass, until all are done. The report, test-option and
 * print-line functions turn a Round and its options into text.
 */
#include "trainer/TrainerRules.h"
#include "platform/Basic.h"
#include "platform/Label.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace trainer {

namespace {
// Feedback lines in CheckAnswer end with two carriage returns, while the reports further down end
// their lines with CR LF.
const QByteArray trainerLineEnd("\r\r");
const QByteArray trainerCrLf("\r\n");

// Bytes added to the letter sets when charset is 238; the values are used exactly as listed.
QByteArray trainerPolishLetters() {
    const unsigned char codes[] = {165, 198, 202, 163, 209, 211, 140, 143, 175,
                                   185, 230, 234, 179, 241, 243, 156, 159, 191};
    // Built with the array's explicit size, so all 18 bytes are kept.
    return QByteArray(reinterpret_cast<const char*>(codes), int(sizeof codes));
}

// The 62 ASCII letters and digits, shared by the letter sets and the plain characters of
// collectAccents.
QByteArray trainerAlnum() {
    return "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}

// Each integer code is appended as one char, so only its low byte counts.
QByteArray trainerBytes(std::initializer_list<int> codes) {
    QByteArray out;
    for (int c : codes) out += char(c);
    return out;
}

QByteArray trainerWesternAccented() {
    // "ÀÁ...Ö" "Œœ×" "Ø...ß" "à...ñ" "ò" twice "óôõö÷" "ø...ÿ"
    QByteArray s;
    // 0xC0 through 0xD6 inclusive, 23 bytes; 0xD7 is left out of both ranges and appended with the
    // next three bytes instead.
    for (int c = 0xC0; c <= 0xD6; ++c) s += char(c);
    s += trainerBytes({0x8C, 0x9C, 0xD7});
    for (int c = 0xD8; c <= 0xF1; ++c) s += char(c);
    s += char(0xF2);
    // Starting again at 0xF2 repeats that byte; in this file the set is only searched with
    // contains, so the repeat changes no result.
    for (int c = 0xF2; c <= 0xFF; ++c) s += char(c);
    return s;
}

// Membership by a linear search through the set.
bool trainerIn(char c, const QByteArray& set) { return set.contains(c); }

// Folds to lower case only when the comparison is case-blind.
QByteArray trainerFold(const QByteArray& s, bool caseSensitive) { return caseSensitive ? s : LowerCaseText(s); }

// Words: maximal runs of letters.
QList<QByteArray> trainerWords(const QByteArray& s, int charset) {
    // Any non-letter ends the current word and repeated separators add no empty words, so "ab  c"
    // gives "ab" and "c".
    QList<QByteArray> words;
    QByteArray w;
    for (char c : s) {
        if (IsTrainerLetter(c, charset)) {
            w += c;
        } else if (!w.isEmpty()) {
            words << w;
            w.clear();
        }
    }
    // The last word, when the text ends on a letter.
    if (!w.isEmpty()) words << w;
    return words;
}

QByteArray trainerTrimBlanks(const QByteArray& s) {
    // Trims only space characters, unlike QByteArray::trimmed, which also removes tabs and line
    // breaks.
    int a = 0, b = int(s.size());
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.mid(a, b - a);
}

// Cuts the first case-blind occurrence of word out of s.
QByteArray trainerCutFirst(const QByteArray& s, const QByteArray& word) {
    // An empty word would match at index 0, so it is returned unchanged instead.
    if (word.isEmpty()) return s;
    // The match is found in lowered copies and its position is then cut from the original s.
    const qsizetype at = LowerCaseText(s).indexOf(LowerCaseText(word));
    if (at < 0) return s;
    return s.left(at) + s.mid(at + word.size());
}

QByteArray trainerStripNonLetters(const QByteArray& s, int charset) {
    // Strips non-letters from both ends only, so "(dog)!" becomes "dog" while inner blanks and
    // marks stay.
    int a = 0, b = int(s.size());
    while (b > a && !IsTrainerLetter(s[b - 1], charset)) --b;
    while (a < b && !IsTrainerLetter(s[a], charset)) ++a;
    return s.mid(a, b - a);
}

// Int in the floor sense: -2.5 gives -3, not -2.
double trainerInt(double v) { return std::floor(v); }
double trainerRound(double v) { return double(basic::CLng(v)); }

// Result of trainerFindPart: s and p are the run's starts in G and E, len is the untrimmed run
// length, text is the blank-trimmed run.
struct TrainerPartFound {
    bool found = false;
    int s = 0, p = 0, len = 0;   // 0-based starts in G and E
    QByteArray text;
};

// The first run from gStart/eStart whose trimmed text is longer than one character.
TrainerPartFound trainerFindPart(const QByteArray& G, const QByteArray& E, int gStart, int eStart) {
    // For each s from gStart, outer, and each p from eStart, inner, an equal character is extended
    // into the longest common run; the first run whose trimmed text is longer than one character
    // wins. With G "a cat", E "the cat": s=0 matches the 'a' of "cat" but gives only "a"; s=1
    // matches the blank and gives " cat", trimmed "cat".
    TrainerPartFound r;
    for (int s = gStart; s < G.size(); ++s) {
        for (int p = eStart; p < E.size(); ++p) {
            if (G[s] != E[p]) continue;
            int k = 1;
            while (s + k < G.size() && p + k < E.size() && G[s + k] == E[p + k]) ++k;
            const QByteArray t = trainerTrimBlanks(G.mid(s, k));
            if (t.size() > 1) {
                r.found = true;
                r.s = s;
                r.p = p;
                r.len = k;
                r.text = t;
                return r;
            }
        }
    }
    // found stays false when no run qualifies.
    return r;
}

// Characters of a matched with equal characters of b, each used once.
int trainerCommonChars(const QByteArray& a, const QByteArray& b) {
    // Works on a copy of b, removing each matched character so it is used once: "aab" against
    // "abc" gives 2.
    QByteArray pool = b;
    int n = 0;
    for (char c : a) {
        const qsizetype at = pool.indexOf(c);
        if (at >= 0) {
            pool.remove(at, 1);
            ++n;
        }
    }
    return n;
}
} // namespace

const QByteArray& TrainerLetters(int charset) {
    // Both sets are built once, on first call; any charset other than 238 gets the first set.
    static const QByteArray western = trainerAlnum() + trainerWesternAccented() + "_";
    static const QByteArray polish = western + trainerPolishLetters();
    return charset == 238 ? polish : western;
}

// Whether c belongs to the letter set of the charset.
bool IsTrainerLetter(char c, int charset) { return trainerIn(c, TrainerLetters(charset)); }

// A second pair of sets, used in this file only by AnswersTrainable. Unlike TrainerLetters, it has
// no underscore; digits are included.
const QByteArray& DeclineLetters(int charset) {
    static const QByteArray western = QByteArray("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") +
                                      trainerBytes({0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC7, 0xC8, 0xC9, 0xCA,
                                                    0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5,
                                                    0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0x9F, 0xDF, 0xE6,
                                                    0x9C, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0xE8, 0xE9,
                                                    0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF1, 0xF2, 0xF3, 0xF4,
                                                    0xF5, 0xF6, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFF}) +
                                      "0123456789";
    // For charset 238: ASCII letters, eight listed bytes, digits, 0xDF and the bytes of
    // trainerPolishLetters.
    static const QByteArray polish = QByteArray("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") +
                                     trainerBytes({0xC4, 0xE4, 0xCB, 0xEB, 0xD6, 0xF6, 0xDC, 0xFC}) +
                                     "0123456789" + trainerBytes({0xDF}) + trainerPolishLetters();
    return charset == 238 ? polish : western;
}

namespace {
// An answer is trainable when, after trimming, it is not empty and holds at least one character of
// the set; "  ?! " fails.
bool answerTrainable(const QByteArray& a, const QByteArray& letters) {
    const QByteArray t = a.trimmed();
    if (t.isEmpty()) return false;
    return std::any_of(t.begin(), t.end(), [&](char c) { return letters.contains(c); });
}
} // namespace

// Stops with false at the first untrainable answer; an empty list gives true.
bool AnswersTrainable(const QList<QByteArray>& answers, int charset) {
    const QByteArray& letters = DeclineLetters(charset);
    for (const QByteArray& a : answers)
        if (!answerTrainable(a, letters)) return false;
    return true;
}

// count may exceed answers.size(); each missing entry counts as empty and so makes the result
// false. A count of 0 gives true.
bool AnswersTrainable(TextsRef answers, size_t count, int charset) {
    const QByteArray& letters = DeclineLetters(charset);
    for (size_t i = 0; i < count; ++i)
        if (!answerTrainable(i < answers.size() ? answers[i] : QByteArray(), letters)) return false;
    return true;
}

// Every trainer letter except '_' becomes HiddenLetterMark, while blanks, punctuation and
// underscores stay visible, so the pattern keeps the answer's shape.
QByteArray MaskAnswer(const QByteArray& expected, int charset) {
    QByteArray m = expected;
    for (auto& c : m)
        if (c != '_' && IsTrainerLetter(c, charset)) c = HiddenLetterMark;
    return m;
}

// --- the check ------------------------------------------------------------------------

CheckResult CheckAnswer(const CheckInput& in, QByteArray& answerCore) {
    // The charset comes from the open file and decides the letter set for the whole check.
    const int cs = FileCharset();
    CheckResult r;
    // given keeps the typed text trimmed but before folding or stripping, so reports show it as
    // typed.
    QByteArray G = in.typed.trimmed();
    r.given = G;
    // N is the case-folded copy of the core used for comparisons; E below keeps its case.
    // answerCore itself is stripped in place, so the caller sees the stripped core.
    QByteArray N = answerCore;
    if (!in.caseSensitive) {
        G = LowerCaseText(G);
        N = LowerCaseText(N);
    }
    G = trainerStripNonLetters(G, cs);
    N = trainerStripNonLetters(N, cs);
    answerCore = trainerStripNonLetters(answerCore, cs);
    const QByteArray E = answerCore;
    const QByteArray& X = in.expected;
    // Inner non-letters become blanks in G and N, so words split only on letters.
    for (auto& c : G)
        if (!IsTrainerLetter(c, cs)) c = ' ';
    for (auto& c : N)
        if (!IsTrainerLetter(c, cs)) c = ' ';
    // Nothing typed, or no core: r is returned as initialised, with only given filled in.
    if (G.isEmpty() || N.isEmpty()) return r;

    // Expected words come from E, so they keep their original case.
    const QList<QByteArray> expWords = trainerWords(E, cs);
    QList<QByteArray> givWords = trainerWords(G, cs);
    const int i = int(expWords.size()), j = int(givWords.size());
    r.expectedWordCount = i;
    r.givenWordCount = j;

    // Right when the whole folded texts match, or, with equal word counts, every word matches in
    // order. "the  cat" against "the cat" fails the first test but passes the word test.
    bool right = G == N;
    if (!right && i == j) {
        right = true;
        for (int k = 0; k < i && right; ++k) right = trainerFold(expWords[k], in.caseSensitive) == trainerFold(givWords[k], in.caseSensitive);
    }
    if (right) {
        r.verdict = CheckResult::Right;
        r.score = 100;
        // A right answer after a hint scores 50 instead of 100, and label 342 is noted after the
        // given text.
        if (in.hintShown) {
            r.score = 50;
            r.given += " (+ " + LabelText(342) + ")";
        }
        return r;
    }

    r.verdict = CheckResult::Wrong;
    // Each feedback line goes into good or bad, and also into text in the order the lines are
    // added.
    auto addGood = [&](const QByteArray& line) {
        r.good += line + trainerLineEnd;
        r.text += line + trainerLineEnd;
    };
    auto addBad = [&](const QByteArray& line) {
        r.bad += line + trainerLineEnd;
        r.text += line + trainerLineEnd;
    };
    // The word count.
    if (j < i) addBad("- " + UIWithinFileText(602));
    else if (j > i) addBad("- " + UIWithinFileText(603));
    else addGood("+ " + UIWithinFileText(887));

    // Same letters in another division into words.
    {
        // Only letters of G and E are compared, so "icecream" against "ice cream" sets
        // sameLetters.
        QByteArray a, b;
        for (char c : G)
            if (IsTrainerLetter(c, cs)) a += c;
        for (char c : E)
            if (IsTrainerLetter(c, cs)) b += c;
        r.sameLetters = trainerFold(a, in.caseSensitive) == trainerFold(b, in.caseSensitive);
    }

    // Exact pairs.
    std::vector<int> target(size_t(j), 0);
    // Each expected word pairs with the first unpaired given word equal to it after folding.
    // target[g] holds the 1-based expected index, or 0, and the pairing is one to one. A paired
    // given word takes the expected spelling.
    bool anyPair = false;
    for (int e = 0; e < i; ++e) {
        for (int g = 0; g < j; ++g) {
            if (target[size_t(g)] != 0) continue;
            if (trainerFold(givWords[g], in.caseSensitive) == trainerFold(expWords[e], in.caseSensitive)) {
                givWords[g] = expWords[e];
                target[size_t(g)] = e + 1;
                anyPair = true;
                break;
            }
        }
    }

    // The rests.
    QByteArray expRest = E, givRest = G;
    // Each paired word is cut once from both texts, case-blind. E "the black cat" and G "the cat"
    // leave expRest "black" and givRest empty.
    for (int g = 0; g < j; ++g) {
        if (target[size_t(g)] == 0) continue;
        expRest = trainerCutFirst(expRest, givWords[g]);
        givRest = trainerCutFirst(givRest, givWords[g]);
    }
    expRest = trainerStripNonLetters(expRest, cs);
    givRest = trainerStripNonLetters(givRest, cs);

    // Words found.
    if (anyPair) {
        // Lists the paired words in the order they were typed.
        QByteArray line = "+ " + UIWithinFileText(888) + "  ";
        for (int g = 0; g < j; ++g)
            if (target[size_t(g)] != 0) line += givWords[g] + "  ";
        addGood(line);
    }

    // The pattern.
    QByteArray pattern = MaskAnswer(X, cs);
    // Each paired word is written into the masked answer at its first case-blind place in X that
    // still starts on a hidden mark. If a hidden mark follows that place, the word runs into more
    // letters and nothing is written for it.
    const QByteArray lowX = LowerCaseText(X);
    for (int g = 0; g < j; ++g) {
        if (target[size_t(g)] == 0) continue;
        const QByteArray w = givWords[g];
        const QByteArray lowW = LowerCaseText(w);
        qsizetype from = 0;
        while (true) {
            const qsizetype at = lowX.indexOf(lowW, from);
            if (at < 0) break;
            if (pattern[at] != HiddenLetterMark) {
                from = at + 1;
                continue;
            }
            const qsizetype after = at + w.size();
            if (after >= pattern.size() || pattern[after] != HiddenLetterMark) pattern.replace(at, w.size(), w);
            break;
        }
    }
    r.pattern = pattern;
    // The pattern line goes to head and also into text.
    r.head = UIWithinFileText(889) + " " + pattern + trainerLineEnd;
    r.text += UIWithinFileText(889) + " " + pattern + trainerLineEnd;

    // Starts correctly.
    int L = 0;
    // G and N are not empty here. L is the length of their common prefix, shown with E's case;
    // startText is credited again in the score.
    if (G[0] == N[0]) {
        while (L < G.size() && L < N.size() && G[L] == N[L]) ++L;
        addGood("+ " + UIWithinFileText(890) + " " + E.left(L) + "...");
    }
    const QByteArray startText = E.left(L);

    // Matching parts.
    TrainerPartFound first, second;
    // The search starts right after the common prefix, at the same index in G and E.
    const int b = L;   // 0-based start of the search
    // At least two characters of G must remain for a run longer than one character.
    if (b + 1 < G.size()) {
        first = trainerFindPart(G, E, b, b);
        if (first.found) addGood("+ " + UIWithinFileText(891) + " ..." + first.text + "...");
    }
    if (first.found) {
        // If the first part reached the end of either text, the second search goes back to G's
        // start but still continues in E after the part. When eStart is E.size(), nothing is
        // found.
        const bool ranToEnd = first.s + first.len >= G.size() || first.p + first.len >= E.size();
        const int gStart = ranToEnd ? 0 : first.s + first.len;
        const int eStart = first.p + first.len;
        if (gStart + 1 < G.size()) {
            second = trainerFindPart(G, E, gStart, eStart);
            if (second.found) addGood("+ " + UIWithinFileText(892) + " ..." + second.text + "...");
        }
    }

    // Positions.
    int positionCount = 0;
    {
        // Compares index by index over the shorter length, case-blind. An equal character shows
        // E's character and counts; a blank in G against a non-letter in E shows E's character
        // uncounted; anything else shows a hidden mark. "kat" against "cat" counts 2.
        QByteArray pos;
        const int m = int(std::min(G.size(), E.size()));
        const QByteArray lg = LowerCaseText(G), le = LowerCaseText(E);
        for (int s = 0; s < m; ++s) {
            if (lg[s] == le[s]) {
                pos += E[s];
                ++positionCount;
            } else if (!IsTrainerLetter(E[s], cs) && G[s] == ' ') {
                pos += E[s];
            } else {
                pos += HiddenLetterMark;
            }
        }
        // The positions line is added only when the lengths match. text gets the positions alone;
        // good gets them set back into X between what surrounds E, or alone when E is not found in
        // X.
        if (G.size() == E.size()) {
            if (positionCount > 0) {
                const qsizetype at = X.indexOf(E);
                const QByteArray before = at >= 0 ? X.left(at) : QByteArray();
                const QByteArray after = at >= 0 ? X.mid(at + E.size()) : QByteArray();
                r.text += "+ " + UIWithinFileText(893) + "  " + pos + trainerLineEnd;
                r.good += "+ " + UIWithinFileText(893) + "  " + before + pos + after + trainerLineEnd;
            } else {
                addBad("- " + UIWithinFileText(894));
            }
        }
    }

    // Length.
    const int d = int(G.size() - E.size());
    // A longer answer gets one line per occurrence of E inside G, overlapping ones included since
    // the search moves on by one; with no occurrence it gets the 897 line. A shorter answer
    // reports the missing count.
    if (d > 0) {
        int found = 0;
        for (qsizetype at = G.indexOf(E); at >= 0; at = G.indexOf(E, at + 1)) {
            addBad(UIWithinFileText(895) + QByteArray::number(d) + UIWithinFileText(896));
            ++found;
        }
        if (found == 0) addBad(UIWithinFileText(895) + QByteArray::number(d) + UIWithinFileText(897));
    } else if (d < 0) {
        addBad(UIWithinFileText(895) + QByteArray::number(-d) + UIWithinFileText(898));
    }

    // --- the partial score ---
    ScoreParts& sp = r.parts;
    const double lenE = double(E.size()), lenG = double(G.size());
    double coverage = 0;
    // Coverage is the paired share of the longer text, times 90 and floored. With E "the black
    // cat" (13) and G "the cat" (7), expRest "black" gives floor(8/13 x 90) = 55.
    if (anyPair) {
        coverage = lenG < lenE ? trainerInt(((lenE - double(expRest.size())) / lenE) * 90)
                               : trainerInt(((lenG - double(givRest.size())) / lenG) * 90);
    }
    double cap;
    // Without pairs the cap is the shorter length over E's length, times 90. With pairs it is the
    // shorter rest over E's length, or 90 when expRest is empty. One word each, or a cap of 0 (in
    // the example above, an empty givRest), gives 90.
    if (anyPair) cap = expRest.isEmpty() ? 90 : trainerInt((double(std::min(expRest.size(), givRest.size())) / lenE) * 90);
    else cap = trainerInt((std::min(lenE, lenG) / lenE) * 90);
    if (i == 1 && j == 1) cap = 90;
    else if (cap == 0) cap = 90;

    // With pairs, the position count is taken between the rests instead: equal characters at the
    // same index, case kept.
    double posCount = positionCount;
    if (anyPair) {
        int n = 0;
        const qsizetype m = std::min(expRest.size(), givRest.size());
        for (qsizetype s = 0; s < m; ++s)
            if (expRest[s] == givRest[s]) ++n;
        posCount = n;
    }
    // Letters already credited to paired words are cut out before a part's length is counted, so
    // they are not counted twice.
    auto partLen = [&](QByteArray t) {
        for (int g = 0; g < j; ++g)
            if (target[size_t(g)] != 0) t = trainerCutFirst(t, givWords[g]);
        return double(trainerTrimBlanks(t).size());
    };
    double partLetters = partLen(startText) + partLen(first.text) + partLen(second.text);
    // Characters the rests share, each used once, case-blind when the check is.
    double overlap = trainerCommonChars(trainerFold(givRest, in.caseSensitive), trainerFold(expRest, in.caseSensitive));

    double bonus = 0;
    // One word each: "cot" against "cat" shares c and t (2/3, at least 0.66) and starts alike, so
    // the bonus is 15, plus 5 for equal length; a different last letter would take off 10. When
    // both first and last letters differ, the three measures are halved.
    if (i == 1 && j == 1) {
        if (overlap / lenE >= 0.66 && G[0] == N[0]) {
            bonus = 15;
            if (G.size() == E.size()) bonus += 5;
            if (G.back() != N.back()) bonus -= 10;
        }
        if (G[0] != N[0] && G.back() != N.back()) {
            partLetters = trainerRound(partLetters / 2);
            posCount = trainerRound(posCount / 2);
            overlap = trainerRound(overlap / 2);
        }
    }

    // Similar words.
    std::vector<bool> expMatched(size_t(i), false), givMatched(size_t(j), false);
    // Exact matches, case kept and already in the expected spelling where paired, mark both words;
    // only the other words are weighed for similarity.
    for (int e = 0; e < i; ++e)
        for (int g = 0; g < j; ++g)
            if (expWords[e] == givWords[g]) {
                expMatched[size_t(e)] = true;
                givMatched[size_t(g)] = true;
            }
    // The given words are split from G again, so unpaired words are compared in the typed
    // spelling; the indices line up with givWords, which only had entries replaced.
    const QList<QByteArray> givOriginal = trainerWords(G, cs);
    std::vector<double> best(size_t(j), 0);
    // Each unmatched given word keeps its most similar unmatched expected word, and target[g] is
    // set to that word. A similarity of 0 never sets a target.
    for (int g = 0; g < j; ++g) {
        if (givMatched[size_t(g)]) continue;
        const QByteArray& gw = givOriginal[g];
        for (int e = 0; e < i; ++e) {
            if (expMatched[size_t(e)]) continue;
            const QByteArray& ew = expWords[e];
            const double Le = double(ew.size()), Lg = double(gw.size());
            double sim = 0;
            // Only words whose length ratio lies between 0.6 and 1.66 are weighed.
            if (Le / Lg > 0.6 && Le / Lg < 1.66) {
                double c = trainerCommonChars(gw, ew);
                double weight = 1;
                // With more than one word on either side, the weight depends on first and last
                // letters: same first letter, all letters shared and a different last letter gives
                // 0.85. It drops by 0.2 when the given word lacks the expected word's first
                // letter.
                if (!(i < 2 && j < 2)) {
                    const bool lastSame = ew.back() == gw.back();
                    if (ew[0] == gw[0]) {
                        if (c == Le) weight = lastSame ? 1 : 0.85;
                        else weight = lastSame ? 0.85 : 0.7;
                    } else {
                        weight = lastSame ? 0.7 : 0.5;
                    }
                    if (!gw.contains(ew[0])) weight -= 0.2;
                }
                // Counts two-character pieces of the given word that occur anywhere in the
                // expected word.
                double pairs = 0;
                for (qsizetype a = 0; a + 1 < gw.size(); ++a)
                    if (ew.contains(gw.mid(a, 2))) ++pairs;
                // Sharing fewer letters than a third of either length counts as sharing none.
                if (c < Le / 3 || c < Lg / 3) c = 0;
                // "hous" against "house" among several words: c=4, pieces ho, ou, us give 3,
                // weight 0.7 (first letter same, last different), so sim = 0.7 x 8 x ((4+3+1)/2)/7
                // = 3.2, above the threshold of 5/4.
                sim = weight * (2 * Lg * (((c + pairs + 1) / 2) / (2 * Lg - 1)));
                if (sim < Le / 4 || sim < Lg / 4) sim = 0;
            }
            if (sim > best[size_t(g)]) {
                best[size_t(g)] = sim;
                target[size_t(g)] = e + 1;
            }
        }
    }
    double similarityTotal = 0;
    for (double v : best) similarityTotal += v;

    // Position factor.
    double adjacency = 1, order = 1, displacement = 1;
    // Adjacency is the share of neighbouring given words whose targets follow on by one. Order is
    // the share of given words with no word from it onward aimed at an earlier expected word.
    // Targets 2,1 give adjacency 0 and order 0.5.
    if (j >= 2) {
        int adj = 0;
        for (int g = 0; g + 1 < j; ++g)
            if (target[size_t(g)] != 0 && target[size_t(g + 1)] == target[size_t(g)] + 1) ++adj;
        adjacency = double(adj) / double(j - 1);
        int before = 0;
        for (int g = 0; g < j; ++g) {
            for (int h = g; h < j; ++h)
                if (target[size_t(h)] > 0 && target[size_t(h)] < target[size_t(g)]) {
                    ++before;
                    break;
                }
        }
        order = double(j - before) / double(j);
    }
    // Displacement sums, over targeted words, how far each target lies from its own position; the
    // factor is j/D, capped at 1, and 1 when no word moved.
    if (!(i < 2 && j < 2)) {
        double D = 0;
        for (int g = 0; g < j; ++g)
            if (target[size_t(g)] != 0) D += std::abs(target[size_t(g)] - (g + 1));
        displacement = D == 0 ? 1 : std::min(1.0, double(j) / D);
    }
    // The three factors are averaged; a single given word leaves all three at 1.
    const double positionFactor = ((adjacency + order) + displacement) / 3;

    // The similarity part is only earned while some rest remains. It is scaled per character of
    // the longer rest: for one word each, bonus plus 70 times a mean of three measures; otherwise
    // the cap times a mean of two.
    double simPart = 0;
    if (!expRest.isEmpty() || !givRest.isEmpty()) {
        const double M = std::max(partLetters, posCount);
        const double lenR = double(expRest.size() < givRest.size() ? givRest.size() : expRest.size());
        if (lenR > 0) {
            if (i == 1 && j == 1) simPart = trainerRound(bonus + 70 * (((similarityTotal + (M + overlap)) / 3) / lenR));
            else simPart = trainerRound(cap * (((similarityTotal + M) / 2) / lenR));
        }
    }
    // Clamped to the cap, and dropped to 0 when below an eighth of it.
    if (simPart > cap) simPart = cap;
    if (cap / 8 > simPart) simPart = 0;

    double score = coverage + simPart;
    // A whole-words-only test keeps only coverage, rescaled from 90 to 100. Otherwise the position
    // factor weights two thirds of the score: a factor of 1 keeps it and 0 keeps a third. Below 25
    // the score goes to 0. Same letters in another division into words still score at least 100 -
    // 30 per word-count difference.
    if (in.test && in.wholeWordsOnly) {
        score = 100 * ((score - simPart) / 90);
    } else {
        score = (2 * (positionFactor * score) + score) / 3;
        if (score < 25) score = 0;
        if (r.sameLetters && std::abs(i - j) <= 200) {
            score = std::max(score, double(100 - 30 * std::abs(i - j)));
            if (score < 30) score = 0;
        }
    }
    // A hint halves a test score. A whole-answer-only test then gives 0 to every answer that is
    // not right.
    if (in.test && in.hintShown) {
        score *= 0.5;
        r.given += " (+ " + LabelText(342) + ")";
    }
    if (in.test && in.wholeAnswerOnly) score = 0;
    r.score = int(trainerInt(score));

    // The parts are stored truncated to int for display; targets also carries the similar-word
    // choices.
    sp.coverage = int(coverage);
    sp.wordCap = int(cap);
    sp.positionCount = int(posCount);
    sp.partLetters = int(partLetters);
    sp.letterOverlap = int(overlap);
    sp.bonus = int(bonus);
    sp.similarityTotal = similarityTotal;
    sp.positionFactor = positionFactor;
    sp.similarityPart = int(simPart);
    sp.targets = target;
    return r;
}

// --- hints and accents -----------------------------------------------------------------

QByteArray NextPracticeHint(const QByteArray& expected, const QByteArray& hintText, QByteArray& feedbackPattern) {
    // Hidden marks are filled from expected at the same index, so the hint relies on the pattern
    // keeping expected's layout.
    const int cs = FileCharset();
    // Works on a copy: the first hidden mark within expected's length gets expected's character; a
    // text with no mark left comes back unchanged.
    auto revealOne = [&](QByteArray h) {
        for (qsizetype k = 0; k < expected.size() && k < h.size(); ++k)
            if (h[k] == HiddenLetterMark) {
                h[k] = expected[k];
                break;
            }
        return h;
    };
    // Letters from the last hint are first copied into feedbackPattern in place, then one more
    // letter is revealed in the returned copy only; feedbackPattern does not keep that new letter.
    if (!feedbackPattern.isEmpty()) {
        if (!hintText.isEmpty())
            for (qsizetype k = 0; k < hintText.size() && k < feedbackPattern.size(); ++k)
                if (IsTrainerLetter(hintText[k], cs)) feedbackPattern[k] = hintText[k];
        return revealOne(feedbackPattern);
    }
    // Without feedback the last hint gains a letter; with neither, the fully masked answer is the
    // first hint.
    if (!hintText.isEmpty()) return revealOne(hintText);
    return MaskAnswer(expected, cs);
}

namespace {
QByteArray collectAccents(qsizetype count, const std::function<QByteArray(qsizetype)>& coreAt,
                          const std::function<bool(qsizetype)>& sensitiveAt, int charset) {
    // Blanks and ASCII letters and digits are never collected. Among the rest, only characters
    // whose every case variant lies in keep survive.
    const QByteArray plain = trainerAlnum() + " ";
    // For other charsets, keep is two listed bytes plus the first letter set without its last
    // byte, the appended underscore.
    const QByteArray keep = charset == 238 ? TrainerLetters(238)
                                           : trainerBytes({0xBF, 0xA1}) + TrainerLetters(0).left(TrainerLetters(0).size() - 1);
    QByteArray letters;
    // A character already weighed with the same case rule gives nothing new:
    // a file of many pairs is walked once, not searched per character.
    bool weighed[2][256] = {};
    // Plain characters are pre-marked as weighed under both case rules, so they are never
    // collected.
    for (char c : plain) weighed[0][uchar(c)] = weighed[1][uchar(c)] = true;
    for (qsizetype i = 0; i < count; ++i) {
        const bool sensitive = sensitiveAt(i);
        const QByteArray core = coreAt(i);
        for (char c : core) {
            // One flag table per case rule, indexed by the unsigned byte.
            bool& done = weighed[sensitive ? 1 : 0][uchar(c)];
            if (done) continue;
            done = true;
            // Case-blind items contribute the lowered character, so "A" and "a" give one entry.
            const QByteArray cand = sensitive ? QByteArray(1, c) : LowerCaseText(QByteArray(1, c));
            if (!letters.contains(cand)) letters += cand;
        }
    }
    // Each character outside keep removes every character with the same lowered form, and the scan
    // restarts from 0; each restart removes at least that character, so the loop ends.
    for (qsizetype k = 0; k < letters.size();) {
        const char c = letters[k];
        if (keep.contains(c)) {
            ++k;
            continue;
        }
        const QByteArray low = LowerCaseText(QByteArray(1, c));
        QByteArray kept;
        for (char x : letters)
            if (LowerCaseText(QByteArray(1, x)) != low) kept += x;
        letters = kept;
        k = 0;
    }
    return letters;
}
} // namespace

QByteArray CollectAccentLetters(const QList<QByteArray>& cores, const std::vector<bool>& caseSensitive, int charset) {
    // Item i uses cores[i] and caseSensitive[i]; a missing flag counts as case-blind.
    return collectAccents(
        cores.size(), [&](qsizetype i) { return cores[i]; },
        [&](qsizetype i) { return size_t(i) < caseSensitive.size() && caseSensitive[size_t(i)]; }, charset);
}

QByteArray CollectAccentLetters(TextsRef cores, int count, const std::vector<bool>& caseSensitive, int charset) {
    // Entries here are 1-based: item i reads index i+1, and index 0 is never read. A negative
    // count is treated as 0.
    return collectAccents(
        std::max(count, 0), [&](qsizetype i) { return size_t(i) + 1 < cores.size() ? cores[size_t(i) + 1] : QByteArray(); },
        [&](qsizetype i) { return size_t(i) + 1 < caseSensitive.size() && caseSensitive[size_t(i) + 1]; }, charset);
}

// --- rounds -----------------------------------------------------------------------------

void Round::reset(int n, std::function<void(int, Item&)> fill) {
    decltype(items_)().swap(items_);   // its buckets too, which a round of many items grew
    // A negative n gives an empty round. fill_ later fills each item on first access.
    total_ = std::max(n, 0);
    fill_ = std::move(fill);
    current = askedCount = doneCount = 0;
    touched = attemptRecorded = over = false;
}

// Creates the item on first access even though the method is const. Index 0 gets a blank item
// without fill_. The reference stays valid as long as the map keeps the item.
Item& Round::at(int i) const {
    std::unique_ptr<Item>& p = items_[i];
    if (!p) {
        p = std::make_unique<Item>();
        if (fill_ && i >= 1) fill_(i, *p);
    }
    return *p;
}

// Unlike at, never creates an item; nullptr means item i was never reached.
const Item* Round::made(int i) const {
    const auto found = items_.find(i);
    return found == items_.end() ? nullptr : found->second.get();
}

// Taken means asked in this pass or done; an item never made is free.
bool Round::taken(int i) const {
    const Item* p = made(i);
    return p && (p->askedThisPass || p->done);
}

// Every presentation counts an ask and clears touched, which countedAttempts reads.
void Round::present(int i) {
    current = i;
    Item& it = at(i);
    it.askedThisPass = true;
    it.timesAsked += 1;
    askedCount += 1;
    touched = false;
}

void Round::drawFirst() {
    basic::Random::randomize();
    const int n = total();
    // An empty round presents nothing.
    if (n < 1) return;
    present(basic::Random::below(n) + 1);
}

bool Round::next() {
    const int n = total();
    attemptRecorded = false;
    // When the pass has asked as many times as there are items, a new pass begins in which only
    // done items stay taken.
    if (askedCount == n) {
        askedCount = doneCount;
        // Items never looked at stay neither asked nor done.
        for (auto& entry : items_) entry.second->askedThisPass = entry.second->done;
    }
    // Nothing here raises doneCount; when it reaches the total, over is set and true is returned
    // without presenting an item.
    if (doneCount >= n) {
        over = true;
        return true;
    }
    basic::Random::randomize();
    int pick;
    // Draws again until it hits an item neither asked this pass nor done.
    do {
        pick = basic::Random::below(n) + 1;
    } while (taken(pick));
    present(pick);
    return false;
}

// A numeric score is stored as text such as "85%".
void Round::record(const QByteArray& answer, int score) { record(answer, QByteArray::number(score) + "%"); }

void Round::record(const QByteArray& answer, const QByteArray& scoreText) {
    Item& it = at(current);
    // The attempt goes into slot timesAsked-1, only while attemptRecorded is false, which next
    // clears. Asks beyond MaxAttempts are not stored.
    if (!attemptRecorded && it.timesAsked >= 1 && it.timesAsked <= MaxAttempts) {
        it.attempts[it.timesAsked - 1] = {answer, scoreText};
    }
}

int Round::countedAttempts(int i) const {
    const Item* it = made(i);
    int n = it ? it->timesAsked : 0;
    // The current item's latest ask is not counted until touched is set: asked 3 times and
    // untouched counts 2.
    if (i == current && !touched && n > 0) --n;
    return n;
}

QByteArray RemainingLine(const QByteArray& prefix, int remaining, long fileLabelBase) {
    // Label 346 below two remaining, 345 otherwise; base 600 puts the number after the label, any
    // other base before it.
    const QByteArray label = LabelText(remaining < 2 ? 346 : 345);
    if (fileLabelBase == 600) return prefix + label + QByteArray::number(remaining);
    return prefix + QByteArray::number(remaining) + label;
}

QByteArray TestNotes(bool wholeAnswer, bool wholeWords, bool caseSensitive) {
    QByteArray out;
    // The whole-answer note replaces the whole-words note; the case note can follow either.
    if (wholeAnswer) out += LabelText(347) + "\r\r";
    else if (wholeWords) out += LabelText(348) + "\r\r";
    if (caseSensitive) out += LabelText(349) + "\r\r";
    return out;
}

QByteArray ElapsedText(long long seconds) {
    // Wraps into one day: 3725 gives "01:02:05", 90000 gives "01:00:00", and -1 gives "23:59:59".
    seconds %= 86400;
    if (seconds < 0) seconds += 86400;
    auto two = [](long long v) { return (v < 10 ? QByteArray("0") : QByteArray()) + QByteArray::number(v); };
    return two(seconds / 3600) + ":" + two((seconds / 60) % 60) + ":" + two(seconds % 60);
}

// --- reports -----------------------------------------------------------------------------

namespace {
// Out-of-range indices give an empty text.
QByteArray trainerAt(TextsRef v, int i) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : QByteArray(); }
QByteArray promptOf(const ReportInput& in, int i) {
    // A list pointer, when given, is read instead of the copied texts.
    return in.promptList ? trainerAt(*in.promptList, i) : trainerAt(in.prompts, i);
}
QByteArray answerOf(const ReportInput& in, int i) {
    return in.answerList ? trainerAt(*in.answerList, i) : trainerAt(in.answers, i);
}
} // namespace

QList<QList<QByteArray>> ScoresBlocks(const ReportInput& in, int* listed, int* attempts) {
    QList<QList<QByteArray>> blocks;
    int nListed = 0, nAttempts = 0;
    const Round& r = *in.round;
    // Only items with counted attempts are listed. One attempt gives an unnumbered line; several
    // give a heading with the count and numbered lines up to MaxAttempts. The out pointers are
    // optional.
    for (int i = 1; i <= r.total(); ++i) {
        const int n = r.countedAttempts(i);
        if (n <= 0) continue;
        ++nListed;
        nAttempts += n;
        const Item& it = r.item(i);
        QList<QByteArray> lines;
        const QByteArray head = QByteArray::number(i) + ") " + promptOf(in, i) + " >>> " + answerOf(in, i);
        if (n == 1) {
            lines << head << "    " + it.attempts[0].answer + " : " + it.attempts[0].score;
        } else {
            lines << head + " (x " + QByteArray::number(n) + " " + UIWithinFileText(903) + ")";
            for (int k = 1; k <= std::min(n, MaxAttempts); ++k)
                lines << "    [" + QByteArray::number(k) + "] " + it.attempts[k - 1].answer + " : " + it.attempts[k - 1].score;
        }
        blocks << lines;
    }
    if (listed) *listed = nListed;
    if (attempts) *attempts = nAttempts;
    return blocks;
}

QByteArray ScoresReport(const ReportInput& in) {
    int listed = 0, attempts = 0;
    const auto blocks = ScoresBlocks(in, &listed, &attempts);
    const Round& r = *in.round;
    const QByteArray n = QByteArray::number(r.total());
    QByteArray out;
    // Four summary lines, each followed by a blank line, then the blocks separated by blank lines.
    out += QByteArray::number(r.doneCount) + " / " + n + UIWithinFileText(904) + trainerCrLf + trainerCrLf;
    out += UIWithinFileText(905) + " " + QByteArray::number(listed) + " / " + n + trainerCrLf + trainerCrLf;
    out += UIWithinFileText(906) + " " + QByteArray::number(attempts) + trainerCrLf + trainerCrLf;
    out += UIWithinFileText(907) + " " + in.elapsed + trainerCrLf + trainerCrLf;
    for (const auto& b : blocks) {
        for (const auto& l : b) out += l + trainerCrLf;
        out += trainerCrLf;
    }
    return out;
}

int TestAverage(const Round& round) {
    const int n = round.total();
    if (n < 1) return 0;
    // Divides by all n items: scores 100 and 50 with a third item never reached give floor(150/3)
    // = 50.
    long long sum = 0;
    // An item never reached scores nothing; its record is not made for that.
    for (int i = 1; i <= n; ++i)
        if (const Item* it = round.made(i)) sum += it->score;
    return int(std::floor(double(sum) / double(n)));
}

QList<QByteArray> TestOptionNotes(const TestOptions& o) {
    QList<QByteArray> notes;
    // The count note appears only when the test uses fewer or more items than the file has.
    if (o.testItemCount != o.itemCount)
        notes << UIWithinFileText(910) + QByteArray::number(o.testItemCount) + " / " + QByteArray::number(o.itemCount) + UIWithinFileText(911);
    if (o.wholeAnswer) notes << UIWithinFileText(912);
    else if (o.wholeWords) notes << UIWithinFileText(913);
    if (o.caseSensitive) notes << UIWithinFileText(914);
    return notes;
}

QByteArray TestEndReport(const ReportInput& in, const TestOptions& opts) {
    const Round& r = *in.round;
    QByteArray out;
    // Average, time and option notes, then every item with its expected and given answers and its
    // score.
    out += UIWithinFileText(927) + " " + QByteArray::number(TestAverage(r)) + "%" + trainerCrLf + trainerCrLf;
    out += UIWithinFileText(907) + " " + in.elapsed + trainerCrLf + trainerCrLf;
    const auto notes = TestOptionNotes(opts);
    if (!notes.isEmpty()) {
        for (const auto& n : notes) out += n + trainerCrLf;
        out += trainerCrLf;
    }
    for (int i = 1; i <= r.total(); ++i) {
        const Item& it = r.item(i);
        out += QByteArray::number(i) + ") " + promptOf(in, i) + " >>> " + it.expected + trainerCrLf;
        out += "   - " + it.given + " : " + QByteArray::number(it.score) + "%" + trainerCrLf;
    }
    return out;
}

QByteArray PracticeEndReport(const ReportInput& in) {
    const Round& r = *in.round;
    QByteArray out;
    long long total = 0;
    // Unlike ScoresBlocks, every item is listed and every ask counts, including the current item's
    // latest one.
    for (int i = 1; i <= r.total(); ++i) {
        const Item& it = r.item(i);
        total += it.timesAsked;
        const QByteArray head = QByteArray::number(i) + ") " + promptOf(in, i) + " >>> " + answerOf(in, i);
        const int kept = std::min(it.timesAsked, MaxAttempts);
        if (it.timesAsked < 2) {
            out += head + trainerCrLf;
            for (int k = 1; k <= kept; ++k)
                out += "    " + it.attempts[k - 1].answer + " : " + it.attempts[k - 1].score + trainerCrLf;
        } else {
            out += head + " (x " + QByteArray::number(it.timesAsked) + " " + LabelText(109) + ")" + trainerCrLf;
            for (int k = 1; k <= kept; ++k)
                out += "    [" + QByteArray::number(k) + "] " + it.attempts[k - 1].answer + " : " +
                       it.attempts[k - 1].score + trainerCrLf;
        }
        out += trainerCrLf;
    }
    const QByteArray n = QByteArray::number(r.total());
    out += QByteArray::number(r.doneCount) + " / " + n + UIWithinFileText(904) + trainerCrLf + trainerCrLf;
    // The listed line always shows every item, as n / n.
    out += UIWithinFileText(905) + " " + n + " / " + n + trainerCrLf + trainerCrLf;
    out += UIWithinFileText(906) + " " + QByteArray::number(total) + trainerCrLf + trainerCrLf;
    out += UIWithinFileText(907) + " " + in.elapsed + trainerCrLf + trainerCrLf;
    return out;
}

// --- test options dialog -------------------------------------------------------------------

int StepLess(int count) { return count >= 3 ? count - 1 : count; }
// Grows by one up to the number of items.
int StepMore(int count, int itemCount) { return count + 1 <= itemCount ? count + 1 : count; }
int StepMuchLess(int count, int itemCount) {
    // Below 13 the count drops straight to 2, otherwise by 10, and it never exceeds the number of
    // items: 15 gives 5, 12 gives 2.
    const int v = count < 13 ? 2 : count - 10;
    // A file of one pair never offers more items than it has.
    return std::min(v, std::max(1, itemCount));
}
// Grows by 10, or straight to the number of items when 10 more would pass it.
int StepMuchMore(int count, int itemCount) { return count + 10 <= itemCount ? count + 10 : itemCount; }

QByteArray TestReply(int option, bool caseSensitive, int count) {
    QByteArray r;
    // Three one-hot flags for options 0 to 2 (any other option gives "000"), then the case flag,
    // then the count: option 1, case-sensitive, 20 gives "01120".
    for (int k = 0; k < 3; ++k) r += option == k ? '1' : '0';
    r += caseSensitive ? '1' : '0';
    return r + QByteArray::number(count);
}

ParsedReply ParseTestReply(const QByteArray& reply) {
    ParsedReply p;
    // A reply shorter than four characters gives the defaults.
    if (reply.size() < 4) return p;
    p.caseSensitive = reply[3] == '1';
    // A set first flag clears both others, and the second wins over the third, matching the
    // one-hot order of TestReply.
    p.wholeWords = reply[0] != '1' && reply[1] == '1';
    p.wholeAnswer = reply[0] != '1' && reply[1] != '1' && reply[2] == '1';
    // The count follows the four flags; a count that is not a number reads as 0.
    p.count = reply.mid(4).toInt();
    return p;
}

// --- printout lines ------------------------------------------------------------------------

QList<QByteArray> BreakPrintLine(const QByteArray& line, double maxWidth, bool attemptLine,
                                 const std::function<double(const QByteArray&)>& width) {
    QList<QByteArray> out;
    // Blank lines before or after a file's text hold no line of the printout.
    if (const QByteArray text = WithoutOuterBlankLines(line); text.size() != line.size())
        return BreakPrintLine(text, maxWidth, attemptLine, width);
    if (HoldsLineBreak(line)) {
        // A file's text of several lines: each of its lines starts a line
        // of its own, set in as a broken line's pieces are.
        const QList<QByteArray> own = OwnLines(line);
        for (qsizetype k = 0; k < own.size(); ++k)
            out += BreakPrintLine(k == 0 ? own[k] : "    " + own[k], maxWidth, attemptLine, width);
        return out;
    }
    QByteArray rest = line;
    bool first = true;
    // While the line is too wide, blanks are tried from the right for the longest piece that fits.
    // The search stops after the first blank at or before the limit, half the line for attempt
    // lines and a quarter otherwise.
    while (width(rest) > maxWidth) {
        const qsizetype limit = attemptLine ? rest.size() / 2 : rest.size() / 4;
        qsizetype cut = -1;
        for (qsizetype b = rest.lastIndexOf(' '); b > 0; b = rest.lastIndexOf(' ', b - 1)) {
            if (width(rest.left(b)) <= maxWidth) {
                cut = b;
                break;
            }
            if (b <= limit) break;
        }
        qsizetype take;
        qsizetype skip;
        // A blank cut is used unless the piece holds only blanks; the blank itself is dropped.
        if (cut > 0 && trainerTrimBlanks(rest.left(cut)) != QByteArray()) {
            take = cut;
            skip = cut + 1;
        } else {
            // No usable blank: break inside the word at the widest piece that fits.
            take = first ? 1 : 5;   // at least one character beyond the indent
            while (take < rest.size() && width(rest.left(take + 1)) <= maxWidth) ++take;
            skip = take;
        }
        out << rest.left(take);
        // Every continuation line is indented by four blanks.
        rest = "    " + rest.mid(skip);
        first = false;
        // Nothing but blanks is left to print.
        if (trainerTrimBlanks(rest).isEmpty()) return out;
    }
    // The rest that fits ends the lines.
    out << rest;
    return out;
}

} // namespace trainer
