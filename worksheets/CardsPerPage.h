#pragma once
// The choices of the cards-per-page dialog and its reply: how many
// Pelmanism cards or dominoes go on one page, on which grid, and how many
// pages that makes.
#include <QByteArray>
#include <QList>

namespace cards {

struct Grid {
    int perPage = 0, rows = 0, columns = 0;
};
// "pel" for Pelmanism; any other kind is Dominoes.
bool IsPelmanism(const QByteArray& kind);
QList<Grid> Choices(const QByteArray& kind);
// The choice the dialog starts at for this many items (index into Choices).
int StartChoice(const QByteArray& kind, int itemCount);
// Cards (Pelmanism: two per item) or dominoes to print.
int PieceCount(const QByteArray& kind, int itemCount);
int PageCount(const QByteArray& kind, int itemCount, int perPage);
// Ten characters: per page from 1, rows from 3, columns from 5, pages from 7.
QByteArray Reply(const Grid& g, int pages);

// A reply read back by the sheets.
struct Layout {
    int perPage = 0, rows = 0, columns = 0, pages = 0;
    bool valid() const { return perPage > 0 && rows > 0 && columns > 0 && pages > 0; }
};
Layout ParseReply(const QByteArray& reply);

} // namespace cards
