/*
 * Pure rules with no window: they turn an item count and the number in play into the next number
 * after "-" or "+", and turn a kind code into a front page name. When a rule allows no step, each
 * step function returns its input unchanged, so a caller can spot a no-op by comparing.
 */
#include "shell/ActivityFrameRules.h"

namespace frame {

bool ByOneButtonsShown(int itemCount) { return itemCount >= 9; }

int ByOneMinus(int itemsInPlay) { return itemsInPlay > 8 ? itemsInPlay - 1 : itemsInPlay; }

int ByOnePlus(int itemsInPlay, int itemCount, int cap) {
    // The ceiling is the smaller of cap and itemCount: with 20 items and cap 15, 15 in play stays
    // 15.
    const int limit = itemCount >= cap ? cap : itemCount;
    return itemsInPlay < limit ? itemsInPlay + 1 : itemsInPlay;
}

bool ByEightButtonsShown(int itemCount) { return itemCount > 16; }

// 16 never moves. A multiple of 8 drops by 8 only from 24 up (24 gives 16, 8 stays). Any other
// count rounds down to a multiple of 8: 21 gives 16, 13 gives 8.
int ByEightMinus(int count) {
    if (count == 16) return count;
    if (count % 8 == 0) return count >= 24 ? count - 8 : count;
    // Never down to nothing: a count under 8 stays.
    if (count < 8) return count;
    return count - count % 8;
}

int ByEightPlus(int count, int itemCount) {
    if (count == itemCount) return count;
    // The last step stops at itemCount: 18 of 20 becomes 20.
    if (count + 8 > itemCount) return itemCount;
    return count + 8;
}

bool BoardButtonsShown(int itemCount) { return itemCount >= 12; }

int BoardCells(int itemsInPlay) {
    if (itemsInPlay < 12) return 9;
    if (itemsInPlay < 16) return 12;
    return 16;
}

int BoardMinus(int itemsInPlay) {
    // Steps down one board size by the band the count falls in: 13 in play gives 9, and a 9-cell
    // board stays.
    switch (BoardCells(itemsInPlay)) {
    case 16: return 12;
    case 12: return 9;
    default: return itemsInPlay;
    }
}

int BoardPlus(int itemsInPlay, int itemCount) {
    switch (BoardCells(itemsInPlay)) {
    case 9: return itemCount >= 12 ? 12 : itemsInPlay;
    case 12: return itemCount >= 16 ? 16 : itemsInPlay;
    default: return itemsInPlay;
    }
}

QByteArray ItemCounterText(int itemsInPlay, int itemCount) {
    return QByteArray::number(itemsInPlay) + " / " + QByteArray::number(itemCount);
}

QByteArray FrontForKindCode(int kindCode) {
    switch (kindCode) {
    case 99: return "frmVGFront";
    case 1001: return "frmTextFront";
    case 1002: return "frmPicFront";
    case 1003: return "frmSoundFront";
    case 1004: return "frmPSFront";
    default: return {};
    }
}

QByteArray TextOrGridFront(int kindCode) { return kindCode == 99 ? "frmVGFront" : "frmTextFront"; }

QByteArray FootballFront(int kindCode, bool* resetKindCode) {
    QByteArray front;
    bool reset = true;
    switch (kindCode) {
    case 10: front = "frmTextFront"; break;
    case 20: front = "frmPicFront"; break;
    case 30: front = "frmSoundFront"; break;
    case 1004: front = "frmPSFront"; break;
    // Grid files get their front but keep KindCode. An unknown code gives an empty front and no
    // reset.
    case 99: front = "frmVGFront"; reset = false; break;
    default: reset = false; break;
    }
    if (resetKindCode) *resetKindCode = reset;
    return front;
}

} // namespace frame
