/*
 * Holds the counter and item-selection logic of the text worksheets. Counter carries the item
 * count, the chosen kind and the count Snake lowered, so ChooseKind, the four step functions and
 * CounterShown must share one struct; stepping down forgets the saved count. ChooseItems picks a
 * run's items plus a shuffled copy of their answers, which MatchingAnswersByPage can reshuffle
 * page by page. The Multi-Match pair first builds options for every item, then draws the ones to
 * print. Each random choice draws indices until an unused one comes up.
 */
#include "worksheets/TextSheetRules.h"
#include "platform/Basic.h"
#include <algorithm>
#include <vector>

using basic::Random;

namespace textsheets {

void ChooseKind(Counter& c, int kind) {
    if (kind == Snake) {
        // Only a count above 16 is lowered and saved. At 16 or below, snakeSaved stays 0 and
        // leaving Snake restores nothing.
        if (c.itemsToPrint > 16) {
            c.snakeSaved = c.itemsToPrint;
            c.itemsToPrint = 16;
        }
    } else if (c.snakeSaved > 0) {
        c.itemsToPrint = c.snakeSaved;
        c.snakeSaved = 0;
    }
    c.kind = kind;
}

int CounterShown(const Counter& c) { return c.kind == BlankGrid ? c.itemCount : c.itemsToPrint; }

void Less(Counter& c) {
    if (c.kind == BlankGrid) return;
    c.snakeSaved = 0;
    // Never goes below 2; at 2 the press does nothing.
    if (c.itemsToPrint >= 3) --c.itemsToPrint;
}

void BigLess(Counter& c) {
    if (c.kind == BlankGrid) return;
    c.snakeSaved = 0;
    // Steps down by 8 with a floor of 2: 9 becomes 2, and 20 becomes 12.
    c.itemsToPrint = c.itemsToPrint < 10 ? 2 : c.itemsToPrint - 8;
    // A file of fewer items than that cannot fill the count.
    c.itemsToPrint = std::min(c.itemsToPrint, std::max(c.itemCount, 1));
}

bool More(Counter& c) {
    if (c.kind == BlankGrid) return false;
    // At the Snake cap the count stays put. True asks for the limit message, and only when the
    // file has more than 16 items.
    if (c.kind == Snake && c.itemsToPrint >= 16) return c.itemCount > 16;
    if (c.itemsToPrint < c.itemCount) ++c.itemsToPrint;
    return false;
}

bool BigMore(Counter& c) {
    if (c.kind == BlankGrid) return false;
    const bool snake = c.kind == Snake;
    if (snake && c.itemCount > 16 && c.itemsToPrint >= 16) return true;
    const int ceiling = snake ? std::min(16, c.itemCount) : c.itemCount;
    // Both terms are at most the ceiling and the first is never smaller, so this is min(ceiling,
    // count + 8). For Snake with 30 items at 12 it gives 16; with 20 items at 15 on another kind
    // it gives 20.
    c.itemsToPrint = std::max(std::min(ceiling, c.itemsToPrint + 8), std::min(c.itemsToPrint, ceiling));
    return false;
}

RunItems ChooseItems(const QList<QByteArray>& prompts, const QList<QByteArray>& answers, int itemCount,
                     int itemsToPrint) {
    RunItems run;
    itemCount = std::min<int>({itemCount, int(prompts.size()), int(answers.size())});
    const int n = std::max(0, std::min(itemsToPrint, itemCount));
    // The count is first clamped to the shorter list. Items are drawn at random when more than 16
    // print or only some of them print; otherwise file order is kept.
    if (n > 16 || n != itemCount) {
        std::vector<bool> used(size_t(itemCount) + 1, false);
        for (int i = 0; i < n; ++i) {
            int r;
            do r = Random::below(itemCount);
            while (used[size_t(r)]);
            used[size_t(r)] = true;
            run.prompts << prompts[r];
            run.answers << answers[r];
        }
    } else {
        run.prompts = prompts.mid(0, n);
        run.answers = answers.mid(0, n);
    }
    // The shuffled copy is a separate permutation of the chosen answers, drawn after the choice.
    std::vector<bool> used(size_t(n) + 1, false);
    for (int i = 0; i < n; ++i) {
        int r;
        do r = Random::below(n);
        while (used[size_t(r)]);
        used[size_t(r)] = true;
        run.shuffled << run.answers[r];
    }
    return run;
}

void BlankEmptyItems(QList<QByteArray>& items, int itemCount) {
    for (int i = 0; i < itemCount && i < items.size(); ++i)
        if (basic::Trim(items[i]).isEmpty()) items[i] = "   ";
}

QList<QByteArray> MatchingAnswersByPage(const RunItems& run, const QList<int>& pages) {
    if (pages.size() <= 1) return run.shuffled;
    QList<QByteArray> out = run.shuffled;
    int s = 0;
    for (int n : pages) {
        std::vector<bool> used(size_t(n), false);
        // Each page shuffles only its own slice: pages {10, 6} shuffle answers 0–9 among rows 0–9
        // and answers 10–15 among rows 10–15. The page counts must not add up to more than the
        // run.
        for (int i = s; i < s + n; ++i) {
            int r;
            do r = Random::below(n);
            while (used[size_t(r)]);
            used[size_t(r)] = true;
            out[i] = run.answers[s + r];
        }
        s += n;
    }
    return out;
}

double AnswerColumnX(double P, double A, long left, long right, double PS) {
    const double W = right - left;
    // If prompt and answer widths fit with a 1200-unit margin, the column is right-aligned to that
    // margin. Otherwise the width is split in proportion to the prompt width and clamped to
    // 20–80%. With PS 1, P 3000, A 1000 and W 3000 the column starts 2250 from the left.
    if (W - 1200 * PS >= P + A) return right - 1200 * PS - A;
    // When both widths are zero, the division is avoided by using the middle.
    double xa = P + A > 0 ? left + P / (P + A) * W : left + 0.5 * W;
    xa = std::max(xa, left + 0.2 * W);
    xa = std::min(xa, left + 0.8 * W);
    return xa;
}

int MultiMatchRefusal(const QList<QByteArray>& answers, int itemCount) {
    if (itemCount < 3) return 650;
    QList<QByteArray> different;
    // Answers are compared byte for byte, and the scan stops as soon as three different ones are
    // seen.
    for (int i = 0; i < itemCount && i < answers.size(); ++i) {
        if (!different.contains(answers[i])) different << answers[i];
        if (different.size() >= 3) return 0;
    }
    return 649;
}

QList<MultiMatchItem> MultiMatchOptions(const QList<QByteArray>& prompts, const QList<QByteArray>& answers,
                                        int itemCount) {
    QList<MultiMatchItem> out;
    itemCount = std::min<int>({itemCount, int(prompts.size()), int(answers.size())});
    for (int r = 0; r < itemCount; ++r) {
        MultiMatchItem item;
        item.prompt = prompts[r];
        // used starts fresh for each item. flagged counts the distinct candidates tried for this
        // item, which bounds the draw loop.
        std::vector<bool> used(size_t(itemCount), false);
        int flagged = 0;
        auto flag = [&](int d) {
            if (!used[size_t(d)]) {
                used[size_t(d)] = true;
                ++flagged;
            }
        };
        // The right answer's slot is drawn first; the other two slots are filled in order,
        // skipping it.
        const int c = Random::below(3);
        item.right = c;
        item.options[size_t(c)] = answers[r];
        for (int k = 0; k < 3; ++k) {
            if (k == c) continue;
            for (;;) {
                // Every item tried and none fits: only a file the check
                // refused gets here.
                if (flagged >= itemCount) break;
                const int d = Random::below(itemCount);
                if (used[size_t(d)]) continue;
                // A distractor must come from another item and differ from the right answer and
                // from every option already filled.
                bool fits = d != r && answers[d] != answers[r];
                for (int j = 0; j < k && fits; ++j)
                    if (answers[d] == item.options[size_t(j)]) fits = false;
                if (fits && c > k && answers[d] == item.options[size_t(c)]) fits = false;
                // A candidate is flagged whether or not it fits, so no index is tried twice for
                // one item. If all are flagged, the slot stays empty.
                flag(d);
                if (fits) {
                    item.options[size_t(k)] = answers[d];
                    break;
                }
            }
        }
        out << item;
    }
    return out;
}

QList<MultiMatchItem> MultiMatchDraw(const QList<MultiMatchItem>& all, int itemsToPrint) {
    QList<MultiMatchItem> out;
    const int count = int(all.size());
    // The request is clamped to 0..size. The result is the first n entries of a random
    // permutation.
    const int n = std::max(0, std::min(itemsToPrint, count));
    std::vector<bool> used(size_t(count), false);
    for (int i = 0; i < n; ++i) {
        int r;
        do r = Random::below(count);
        while (used[size_t(r)]);
        used[size_t(r)] = true;
        out << all[r];
    }
    return out;
}

} // namespace textsheets
