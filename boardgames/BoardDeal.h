#pragma once
// What every board game (three in a row, against the clock, pelmanism) shares
// before a form is involved: one deal of distinct pairs with an independent
// order for the other side, and judging a pair by its value.
#include "shell/PackedTexts.h"
#include <QByteArray>
#include <vector>

namespace boardgames {

// pairs[i] is the pair shown on slot i of the first side (cells); order[j]
// is the slot whose other half row j of the second side shows. Both are
// drawn through basic::Random, so a seeded generator repeats the deal.
struct PairDeal {
    bool ok = false;            // false: fewer pairs at hand than asked for
    std::vector<int> pairs;
    std::vector<int> order;
};
// Draws n distinct pairs of itemCount. More than the pairs at hand (or a
// negative count) declines at once rather than drawing for ever.
PairDeal DealPairs(int itemCount, int n);

// A pair is judged by the value each side holds (a text or a picture path),
// exactly and case-sensitively, so pairs with equal values are interchangeable.
inline bool SameValue(const QByteArray& a, const QByteArray& b) { return a == b; }

// How many different texts the first `count` of texts hold, counted up to
// `least` and no further: the games only ask whether a file has enough
// different answers for their choices, and stopping there keeps a file of
// many pairs from costing count * count comparisons (at most count * least
// here). Compared exactly; empty texts are skipped when skipEmpty is set.
// comparisons, when given, gets the number of text comparisons made.
int DistinctTextsUpTo(TextsRef texts, size_t count, int least, bool skipEmpty,
                      long long* comparisons = nullptr);

// The entry of a module list, empty past its end.
template <class List> QByteArray EntryAt(const List& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : QByteArray();
}

// The first n dealt pairs' entries of two lists, in pair order, and the
// second list's entries in the deal's shuffled order.
void DealtEntries(const PairDeal& d, int n, TextsRef firstList, TextsRef secondList, std::vector<QByteArray>& first,
                  std::vector<QByteArray>& second, std::vector<QByteArray>& shuffled);

} // namespace boardgames
