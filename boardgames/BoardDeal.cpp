#include "boardgames/BoardDeal.h"
#include "match/DragMatchRules.h"

namespace boardgames {

PairDeal DealPairs(int itemCount, int n) {
    PairDeal d;
    if (n < 0 || n > itemCount) return d;
    d.pairs = dragmatch::drawPairs(itemCount, n);
    d.order = dragmatch::drawPairs(n, n);
    d.ok = true;
    return d;
}

} // namespace boardgames
