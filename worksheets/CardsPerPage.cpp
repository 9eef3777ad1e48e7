/*
 * Offers the grid choices of the cards-per-page dialog and turns one choice into a ten-character
 * reply that ParseReply reads back by the same 1-based columns. Choices lists the grids per kind,
 * StartChoice picks the first grid that holds every piece, and PageCount divides the pieces by the
 * per-page figure.
 */
#include "worksheets/CardsPerPage.h"
#include "platform/Basic.h"

namespace cards {

bool IsPelmanism(const QByteArray& kind) { return kind == "pel"; }

QList<Grid> Choices(const QByteArray& kind) {
    if (IsPelmanism(kind))
        return {{8, 4, 2}, {10, 5, 2}, {12, 6, 2}, {14, 7, 2}, {15, 5, 3}, {16, 8, 2},
                {18, 6, 3}, {21, 7, 3}, {24, 8, 3}, {28, 7, 4}, {32, 8, 4}};
    return {{4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {8, 8, 2}, {10, 5, 4}, {12, 6, 4}, {14, 7, 4}, {16, 8, 4}};
}

int StartChoice(const QByteArray& kind, int itemCount) {
    const QList<Grid> list = Choices(kind);
    // More than 15 items starts at the largest grid at once, without looking for the smallest that
    // fits.
    if (itemCount > 15) return int(list.size()) - 1;
    const int need = IsPelmanism(kind) ? 2 * itemCount : itemCount;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].perPage >= need) return i;
    return int(list.size()) - 1;
}

int PieceCount(const QByteArray& kind, int itemCount) { return IsPelmanism(kind) ? 2 * itemCount : itemCount; }

int PageCount(const QByteArray& kind, int itemCount, int perPage) {
    if (perPage <= 0) return 1;
    const int n = PieceCount(kind, itemCount);
    // Rounds up by whole pages: 17 pieces at 8 per page give Int(16 / 8) + 1 = 3 pages, and 16
    // pieces give Int(15 / 8) + 1 = 2.
    return static_cast<int>(basic::Int(double(n - 1) / perPage)) + 1;
}

QByteArray Reply(const Grid& g, int pages) {
    QByteArray r(10, ' ');
    auto put = [&r](int pos, int value) {
        const QByteArray d = QByteArray::number(value);
        // Digits are written from a 1-based position; digits that would fall past the tenth
        // character are dropped.
        for (int i = 0; i < d.size() && pos - 1 + i < r.size(); ++i) r[pos - 1 + i] = d[i];
    };
    put(1, g.perPage);
    put(3, g.rows);
    put(5, g.columns);
    put(7, pages);
    return r;
}

Layout ParseReply(const QByteArray& reply) {
    Layout l;
    l.perPage = int(basic::Val(basic::Mid(reply, 1, 2)));
    l.rows = int(basic::Val(basic::Mid(reply, 3, 2)));
    l.columns = int(basic::Val(basic::Mid(reply, 5, 2)));
    l.pages = int(basic::Val(basic::Mid(reply, 7, 4)));
    return l;
}

} // namespace cards
