#pragma once
// Rows of unlike cost run in shares (QL_TEST_SHARD=k/n, as rowInShard has
// it) split so that the shares take about as long, rather than by index.
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace qltest {

// The share of each row: the costliest first (the earlier on a tie), each
// to the share that holds the least cost so far (the lowest on a tie).
// Every share computes the same split from the same list.
inline std::vector<int> sharesByCost(const std::vector<double>& costs, int n) {
    std::vector<int> out(costs.size(), 0);
    if (n <= 1) return out;
    std::vector<size_t> order(costs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return costs[a] > costs[b]; });
    std::vector<double> held(size_t(n), 0);
    for (size_t i : order) {
        const int least = int(std::min_element(held.begin(), held.end()) - held.begin());
        out[i] = least;
        held[size_t(least)] += costs[i];
    }
    return out;
}

// Whether row `row` of rows of these costs falls in the share QL_TEST_SHARD
// names (every row without a valid one).
inline bool rowInCostShare(const std::vector<double>& costs, size_t row) {
    const QByteArray shard = qgetenv("QL_TEST_SHARD");
    const qsizetype slash = shard.indexOf('/');
    if (slash < 0) return true;
    bool okK = false, okN = false;
    const int k = shard.left(slash).toInt(&okK), n = shard.mid(slash + 1).toInt(&okN);
    if (!okK || !okN || n <= 0) return true;
    return row < costs.size() && sharesByCost(costs, n)[row] == k;
}

} // namespace qltest
