#pragma once
// The items of list and combo boxes: single-byte texts with their ItemData.
// Sorted lists keep them in case-insensitive order (in the list's code page).
#include <QByteArray>
#include <QList>

struct ListItem {
    QByteArray text;
    long data = 0;
};

namespace listitems {
// Where AddItem puts a text: at index when it lies within 0..size, else at
// its sorted place (sorted lists) or at the end.
int insertPosition(const QList<ListItem>& items, const QByteArray& text, int index, bool sorted, int charset);
// "" and 0 outside the list; writing outside it does nothing.
QByteArray text(const QList<ListItem>& items, int i);
long data(const QList<ListItem>& items, int i);
void setData(QList<ListItem>& items, int i, long v);
// Case-insensitive; equal texts keep their order.
void sort(QList<ListItem>& items, int charset);
}
