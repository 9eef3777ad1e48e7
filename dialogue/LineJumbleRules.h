#pragma once
// Rules of Line Jumble: the slot table, the starting font, where a dragged
// line lands, how the lines between move, and Check. No window.
#include <QByteArray>
#include <vector>

namespace linejumble {

// 28 - n, at most 24.
int BaseLineFont(int rows);

// Slots of n rows in the band 720 .. 7335: the top of row 0, the pitch, the
// gap under each slot; a slot is pitch - gap high.
struct SlotTable {
    double top0 = 720;
    double pitch = 0;
    int gap = 120;
    double slotHeight() const { return pitch - gap; }
    double slotTop(int row) const { return top0 + pitch * row; }
};
SlotTable SlotsFor(int rows);

// The row whose slot holds the vertical centre (strictly inside), skipping
// the dragged row; -1 for none.
struct Span { double top = 0, height = 0; };
int DropTargetRow(double centre, const std::vector<Span>& spans, int draggedRow);

// A line dragged from row a dropped on row b: up, it takes row b; down two
// rows or more, the row above b; the rows between move one towards a. One
// row down or its own row: nothing moves. Works on any per-row values.
template <class T> bool MoveLine(std::vector<T>& rows, int a, int b) {
    const int n = static_cast<int>(rows.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    if (a > b) {
        T moved = rows[static_cast<size_t>(a)];
        for (int r = a; r > b; --r) rows[static_cast<size_t>(r)] = rows[static_cast<size_t>(r - 1)];
        rows[static_cast<size_t>(b)] = moved;
        return true;
    }
    if (a < b - 1) {
        T moved = rows[static_cast<size_t>(a)];
        for (int r = a; r <= b - 2; ++r) rows[static_cast<size_t>(r)] = rows[static_cast<size_t>(r + 1)];
        rows[static_cast<size_t>(b - 1)] = moved;
        return true;
    }
    return false;
}

// Check: which rows hold their own line (exact text), and the message.
struct CheckResult {
    std::vector<bool> right;
    int correct = 0;
    QByteArray prompt, title;
};
CheckResult CheckLines(const std::vector<QByteArray>& shown, const std::vector<QByteArray>& answers);

} // namespace linejumble
