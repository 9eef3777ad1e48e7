/*
 * Implements the Drag and Match rules as plain functions and one state class, with no controls
 * involved. The layout functions turn a row count into design-twip row positions, and both pass
 * through limitGap. drawPairs does the dealing by rejection sampling on basic::Rnd, and rowPairs
 * and shuffleOrder are built on it. DragBoard holds each answer's home flag, each slot's home
 * index and each row's fixed flag, and every drop and Check moves answers only through these three
 * vectors.
 */
#include "match/DragMatchRules.h"
#include "platform/Basic.h"
#include <algorithm>

using basic::CLng;
using basic::Int;

namespace dragmatch {

namespace {
// Both forms move rows closer together when the gap would exceed 480 twips,
// and centre the group in the span by half the gap when it is not the base.
void limitGap(RowLayout& l, int baseGap) {
    // Example for the text form with 3 rows and no sound player: pitch 2070 and gap 1060 become
    // top0 1590, pitch 1490 and gap 480. The second step then moves top0 on to 1830.
    if (l.gap > 480) {
        l.top0 = static_cast<double>(CLng(l.top0 + l.rowCount * (l.gap - 480) / 2.0));
        l.pitch = l.pitch - (l.gap - 480);
        l.gap = 480;
    }
    // This also runs when the gap was computed below 480 but differs from the base, as happens
    // with up to five rows.
    if (l.gap != baseGap) l.top0 = static_cast<double>(CLng(l.top0 + l.gap / 2.0));
}
}

RowLayout textRowLayout(int rowCount, bool wholeFileSound) {
    RowLayout l;
    l.rowCount = std::clamp(rowCount, 1, MaxRows);
    const double designTopRow0 = 1200, designTopRow15 = 6600;
    l.top0 = wholeFileSound ? designTopRow0 : 720;
    const double bottom = designTopRow15 + 360;
    const double span = bottom - l.top0;
    // The pitch is rounded down to a multiple of 15. For 3 rows, 6240/3/15 is about 138.7, which
    // gives 138*15 = 2070.
    l.pitch = static_cast<double>(Int(span / l.rowCount / 15) * 15);
    l.gap = l.rowCount > 5 ? 30 : static_cast<int>(CLng(l.pitch - span / 6 + 30));
    // Any count up to 8 rows starts at size 20, and larger counts start one point smaller per row.
    l.startFontSize = std::min(20, 28 - l.rowCount);
    limitGap(l, 30);
    return l;
}

RowLayout soundRowLayout(int rowCount) {
    RowLayout l;
    l.rowCount = std::clamp(rowCount, 1, MaxRows);
    const double designTopRow0 = 600, designTopRow15 = 7200;
    l.top0 = designTopRow0;
    const double bottom = designTopRow15 + 435;
    const double span = bottom - l.top0;
    l.pitch = span / l.rowCount;
    // More than five rows keep the base gap of 60 with a fractional pitch. Six rows, for example,
    // give 7035/6 = 1172.5.
    l.gap = l.rowCount > 5 ? 60 : static_cast<int>(CLng(l.pitch - span / 6 + 60));
    l.startFontSize = std::min(24, 30 - l.rowCount);
    limitGap(l, 60);
    return l;
}

SolvedLefts textSolvedLefts(double promptLeft, double promptWidth, double slotLeft, double slotWidth) {
    return {static_cast<long>(CLng(promptLeft + promptWidth / 2 + 180)),
            static_cast<long>(CLng(slotLeft + slotWidth / 2 + 180))};
}

SolvedLefts soundSolvedLefts(double formWidth, double numberLeft, double numberWidth,
                             double playWidth, double slotLeft, double slotWidth) {
    SolvedLefts s;
    s.prompt = static_cast<long>(CLng((formWidth - (slotLeft + slotWidth - numberLeft)) / 2));
    s.slot = static_cast<long>(CLng(s.prompt + numberWidth + playWidth + 120));
    return s;
}

std::vector<int> drawPairs(int itemCount, int count) {
    // More rows than pairs could never be filled with distinct pairs.
    count = std::clamp(count, 0, std::max(itemCount, 0));
    std::vector<int> out;
    std::vector<bool> taken(static_cast<size_t>(std::max(itemCount, 0)), false);
    for (int i = 0; i < count; ++i) {
        int j;
        do {
            // A taken index is simply drawn again, so the loop relies on count never exceeding
            // itemCount.
            j = static_cast<int>(Int(itemCount * basic::Rnd()));
        } while (taken[j]);
        taken[j] = true;
        out.push_back(j);
    }
    return out;
}

std::vector<int> rowPairs(FormKind kind, int itemCount, int itemsInPlay) {
    if (kind == FormKind::Text && itemCount == itemsInPlay) {
        std::vector<int> out(static_cast<size_t>(std::max(itemCount, 0)));
        for (int i = 0; i < itemCount; ++i) out[i] = i;
        return out;
    }
    return drawPairs(itemCount, itemsInPlay);
}

std::vector<int> shuffleOrder(int n) {
    return drawPairs(n, n);
}

int rowHit(double boxTop, double boxHeight, const std::vector<Span>& promptBoxes) {
    const double centre = boxTop + boxHeight / 2;
    for (int k = 0; k < static_cast<int>(promptBoxes.size()); ++k) {
        const Span& b = promptBoxes[k];
        // Both bounds are strict, so a centre lying exactly on a box edge hits no row.
        if (centre > b.top && centre < b.top + b.height) return k;
    }
    return -1;
}

bool columnTest(double boxLeft, double slotColumnLeft, double slotWidth) {
    return boxLeft < slotColumnLeft + slotWidth / 2;
}

DragBoard::DragBoard(std::vector<QByteArray> rowAnswers, std::vector<QByteArray> shuffled)
    : rowAnswers_(std::move(rowAnswers)), shuffled_(std::move(shuffled)) {
    const size_t n = rowAnswers_.size();
    // The shuffled list is cut or padded with empty texts to the row count, so every home index
    // below rowCount can be read.
    shuffled_.resize(n);
    atHome_.assign(n, true);
    slot_.assign(n, -1);
    fixed_.assign(n, false);
}

QByteArray DragBoard::slotText(int row) const {
    return slot_[row] >= 0 ? shuffled_[slot_[row]] : QByteArray();
}

int DragBoard::slotOfAnswer(int home) const {
    for (int k = 0; k < rowCount(); ++k)
        if (slot_[k] == home) return k;
    return -1;
}

DropResult DragBoard::dropFromColumn(int home, int hitRow, bool columnOk) {
    // An answer already standing in a slot cannot be dropped from the column again.
    if (home < 0 || home >= rowCount() || !atHome_[home]) return DropResult::Ignored;
    if (hitRow >= 0 && hitRow < rowCount() && columnOk && slotFree(hitRow)) {
        slot_[hitRow] = home;
        atHome_[home] = false;
        return DropResult::PlacedInSlot;
    }
    return DropResult::SentHome;
}

DropResult DragBoard::dropFromSlot(int sourceRow, int hitRow, bool columnOk) {
    if (sourceRow < 0 || sourceRow >= rowCount() || !slotFilled(sourceRow) || fixed_[sourceRow])
        return DropResult::Ignored;
    const int home = slot_[sourceRow];
    const bool hit = hitRow >= 0 && hitRow < rowCount() && columnOk;
    // This return comes before the slot is cleared, so dropping an answer on its own slot leaves
    // the board as it was.
    if (hit && hitRow == sourceRow) return DropResult::StayedInSlot;
    // The source slot is emptied first, so the answer is either in the new slot or back home and
    // never in both places.
    slot_[sourceRow] = -1;
    if (hit && slotFree(hitRow)) {
        slot_[hitRow] = home;
        return DropResult::PlacedInSlot;
    }
    // Another filled slot, a miss or a failed column test: no swap, home it goes.
    atHome_[home] = true;
    return DropResult::SentHome;
}

DragBoard::CheckResult DragBoard::check() {
    CheckResult r;
    for (int k = 0; k < rowCount(); ++k) {
        // An empty slot whose row answer is also empty compares equal here, so that row counts as
        // correct and becomes fixed.
        if (slotText(k) == rowAnswers_[k]) {
            ++r.correct;
            fixed_[k] = true;
        } else if (slotFilled(k)) {
            atHome_[slot_[k]] = true;
            slot_[k] = -1;
            r.returned.push_back(k);
        }
    }
    return r;
}

bool DragBoard::allRight() const {
    for (int k = 0; k < rowCount(); ++k)
        if (slotText(k) != rowAnswers_[k]) return false;
    return true;
}

int scorePercent(int correct, int rowCount) {
    if (rowCount <= 0) return 0;
    // Int rounds the result down, so 2 correct out of 3 gives 66.
    return static_cast<int>(Int(100.0 * correct / rowCount));
}

int checkTitleLabel(int correct, int rowCount) {
    // This test runs before the zero test, so 0 correct out of 0 rows gives 140.
    if (correct == rowCount) return 140;
    if (correct == 0) return 150;
    return 141;
}

QByteArray scoreLine(const QByteArray& scoreLabel, int correct, int rowCount) {
    return scoreLabel + " = " + QByteArray::number(scorePercent(correct, rowCount)) + "%";
}

} // namespace dragmatch
