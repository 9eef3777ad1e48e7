/*
 * Holds the list rules that list controls share: where a new item goes, bounds-checked reads and
 * writes, and sorting by lower-cased text.
 */
#include "platform/ListItems.h"
#include "platform/Basic.h"
#include <algorithm>

namespace listitems {

int insertPosition(const QList<ListItem>& items, const QByteArray& text, int index, bool sorted, int charset) {
    if (index >= 0 && index <= items.size()) return index;
    if (!sorted) return int(items.size());
    const QByteArray k = basic::LCase(text, charset);
    int pos = 0;
    while (pos < items.size() && basic::LCase(items[pos].text, charset) <= k) ++pos;
    return pos;
}

QByteArray text(const QList<ListItem>& items, int i) {
    if (i < 0 || i >= items.size()) return QByteArray();
    return items[i].text;
}

long data(const QList<ListItem>& items, int i) { return i >= 0 && i < items.size() ? items[i].data : 0; }

void setData(QList<ListItem>& items, int i, long v) {
    if (i >= 0 && i < items.size()) items[i].data = v;
}

void sort(QList<ListItem>& items, int charset) {
    // Stable, so equal keys keep their order, as insertPosition keeps it.
    std::stable_sort(items.begin(), items.end(), [charset](const ListItem& a, const ListItem& b) {
        return basic::LCase(a.text, charset) < basic::LCase(b.text, charset);
    });
}

} // namespace listitems
