/*
 * Draws a deal of distinct pairs for a board game, turns a deal into the entries each side shows,
 * and counts distinct texts up to a bound. DealtEntries reads the pairs and order of a DealPairs
 * result by index, so it needs a deal holding at least n of each.
 */
#include "boardgames/BoardDeal.h"
#include "match/DragMatchRules.h"
#include <algorithm>

namespace boardgames {

PairDeal DealPairs(int itemCount, int n) {
    PairDeal d;
    // A refused count leaves ok false and both vectors empty; n of zero passes and gives an empty
    // deal marked ok.
    if (n < 0 || n > itemCount) return d;
    d.pairs = dragmatch::drawPairs(itemCount, n);
    // The order is drawn from the n slots themselves, so it names each slot 0..n-1 once.
    d.order = dragmatch::drawPairs(n, n);
    d.ok = true;
    return d;
}

} // namespace boardgames

namespace boardgames {

int DistinctTextsUpTo(TextsRef texts, size_t count, int least, bool skipEmpty, long long* comparisons) {
    std::vector<QByteArray> seen;
    long long compared = 0;
    count = std::min(count, texts.size());
    // The scan stops once least distinct texts are seen, and a least of zero or below returns 0
    // without reading. Example: a, b, a, c with least 3 costs 0+1+1+2 = 4 comparisons and returns
    // 3.
    for (size_t i = 0; i < count && int(seen.size()) < least; ++i) {
        const QByteArray t = texts[i];
        if (skipEmpty && t.isEmpty()) continue;
        bool known = false;
        for (const QByteArray& s : seen) {
            ++compared;
            if (s == t) {
                known = true;
                break;
            }
        }
        if (!known) seen.push_back(t);
    }
    if (comparisons) *comparisons = compared;
    return int(seen.size());
}

void DealtEntries(const PairDeal& d, int n, TextsRef firstList, TextsRef secondList, std::vector<QByteArray>& first,
                  std::vector<QByteArray>& second, std::vector<QByteArray>& shuffled) {
    first.assign(size_t(n), QByteArray());
    // All three start as n empty entries so that the indexed writes below stay in range.
    second = shuffled = first;
    for (int i = 0; i < n; ++i) {
        first[size_t(i)] = EntryAt(firstList, d.pairs[size_t(i)]);
        second[size_t(i)] = EntryAt(secondList, d.pairs[size_t(i)]);
    }
    // With order 2, 0, 1 the shuffled side holds second[2], second[0], second[1].
    for (int j = 0; j < n; ++j) shuffled[size_t(j)] = second[size_t(d.order[size_t(j)])];
}

} // namespace boardgames
