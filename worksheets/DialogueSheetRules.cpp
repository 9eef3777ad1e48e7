/*
 * Holds the printer-free rules of the dialogue sheets: interleaving the two speakers' lines,
 * dealing lines and words into random places, cutting lines in two, splitting lines into gap
 * tokens, and breaking items into rows at a width. Every random permutation is built by drawing
 * basic::Random::below again until a free slot comes up. RowsOfLine takes a width function, so
 * CountSheetRows and the printing code break rows in the same places.
 */
#include "worksheets/DialogueSheetRules.h"
#include "platform/Basic.h"
#include "shell/WordRule.h"
#include <algorithm>
#include <cstdlib>

namespace dialsheets {

std::vector<SheetLine> DialogueSheetLines(const TextList& linesA, int countA, const TextList& linesB, int countB) {
    std::vector<SheetLine> out;
    // A negative count gives no lines of that speaker, and a count past the list stops at the
    // list's end.
    countA = std::clamp(countA, 0, int(linesA.size()));
    countB = std::clamp(countB, 0, int(linesB.size()));
    for (int k = 0; k < std::max(countA, countB); ++k) {
        if (k < countA) out.push_back({linesA[size_t(k)], true});
        if (k < countB) out.push_back({linesB[size_t(k)], false});
    }
    return out;
}

std::vector<QByteArray> DealLineJumble(const std::vector<SheetLine>& lines) {
    const int n = int(lines.size());
    std::vector<QByteArray> dealt(static_cast<size_t>(n));
    std::vector<bool> taken(size_t(n), false);
    // Speaker A's lines are dealt first, then B's; each takes a random free slot, so the result
    // holds every line once.
    for (bool a : {true, false})
        for (const SheetLine& l : lines) {
            if (l.speakerA != a) continue;
            int s;
            // With n slots for n lines a free slot is always left, so the draw ends; later lines
            // only need more tries.
            do s = basic::Random::below(n);
            while (taken[size_t(s)]);
            taken[size_t(s)] = true;
            dealt[size_t(s)] = l.text;
        }
    return dealt;
}

QList<QByteArray> BlankRuleWords(const QByteArray& line) {
    QList<QByteArray> words;
    wordrule::ForEachWord(line, [&](qsizetype from, qsizetype length) {
        words.push_back(line.mid(from, length));
        return true;
    });
    return words;
}

int LineWithTooManyWords(const std::vector<SheetLine>& lines) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (BlankRuleWords(lines[i].text).size() > MaxWordsPerLine) return int(i);
    return -1;
}

HalfCut CutHalfLine(int w) {
    // For zero or one word the first half holds the whole line; JoinHalf stops at the last word,
    // so first = 1 on an empty line prints nothing.
    if (w < 2) return {1, 0};
    if (w == 2) return {1, 1};
    HalfCut c;
    do {
        // first is drawn from 1 to w - 1 so both halves get a word; for w = 9 the cuts 3/6 to 6/3
        // are kept and 2/7 or 7/2 are drawn again.
        c.first = basic::Random::below(w - 1) + 1;
        c.second = w - c.first;
    } while (std::abs(c.first - c.second) >= 4);
    return c;
}

QByteArray JoinHalf(const QList<QByteArray>& words, int from, int count) {
    QByteArray out;
    // Each word brings its own two leading blanks, so the result starts with blanks.
    for (int i = from; i < from + count && i < words.size(); ++i) out += "  " + words[i];
    return out;
}

double FirstColumnWidth(double width, double widestFirst, double widestEnd) {
    const double sum = widestFirst + widestEnd;
    // With both widths zero the split is half; e.g. width 1000 with widest texts 100 and 400 gives
    // 200, raised to the 400 floor.
    double c1 = sum > 0 ? width * widestFirst / sum : width / 2;
    return std::clamp(c1, 0.4 * width, 0.6 * width);
}

std::vector<int> JumbleOrder(int w) {
    // A negative word count gives an empty order.
    std::vector<int> place(size_t(std::max(0, w)), -1);
    std::vector<bool> taken(place.size(), false);
    for (int j = 0; j < w; ++j) {
        int p;
        do p = basic::Random::below(w);
        while (taken[size_t(p)]);
        taken[size_t(p)] = true;
        place[size_t(j)] = p;
    }
    return place;
}

QByteArray JumbledLine(const QList<QByteArray>& words, const std::vector<int>& order) {
    std::vector<QByteArray> at(size_t(words.size()));
    // order[j] is the new slot of word j; an empty slot adds only its three blanks, and Trim
    // removes those at the ends.
    for (int j = 0; j < words.size() && size_t(j) < order.size(); ++j) at[size_t(order[size_t(j)])] = words[j];
    QByteArray out;
    for (const QByteArray& w : at) out += "   " + w;
    return basic::Trim(out);
}

GapLine TokeniseGapLine(const QByteArray& line, const QByteArray& letters) {
    GapLine g;
    bool prevSeparator = true;
    bool prevPunctuation = false;   // afresh on every line
    for (int i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A blank or line break ends a word and resets the mark state, so the next mark keeps one
        // blank before it.
        if (wordrule::PartsWords(c)) {
            prevSeparator = true;
            prevPunctuation = false;
            continue;
        }
        if (letters.contains(c)) {
            // A letter after any separator starts a new word, and the first letter of a line
            // always does.
            if (prevSeparator || g.words.empty()) g.words.push_back({});
            g.words.back().word += c;
            prevSeparator = false;
            prevPunctuation = false;
            continue;
        }
        QByteArray& after = g.words.empty() ? g.before : g.words.back().after;
        // In "yes - no" the dash follows a blank, so the after text of "yes" becomes " -"; in
        // "Hello," the comma follows a letter and is added bare; a second mark in a row, as in
        // "?!", adds no blank.
        if (prevSeparator && !prevPunctuation) after += ' ';
        after += c;
        prevSeparator = true;
        prevPunctuation = true;
    }
    return g;
}

void MarkGaps(GapLine& line, int level) {
    for (size_t k = 0; k < line.words.size(); ++k) {
        const int j = int(k) + 1;
        bool gap = false;
        switch (level) {
        // j counts from 1: level 1 gaps words 1, 4, 7; level 2 gaps 1, 2, 4, 5, leaving every
        // third.
        case 1: gap = (j - 1) % 3 == 0; break;
        case 2: gap = (j - 1) % 3 == 0 || (j - 2) % 3 == 0; break;
        case 3: gap = true; break;
        default: break;
        }
        line.words[k].gapped = gap && line.words[k].word.size() >= 2;
    }
}

QByteArray GapToken(const GapWord& w) {
    // The first letter shows, then one underscore per letter of the whole word: "cat" prints as
    // "c___".
    if (w.gapped) return w.word.left(1) + QByteArray(w.word.size(), '_') + w.after + " ";
    return " " + w.word + w.after + " ";
}

QList<QByteArray> SpaceSheetItems(const QByteArray& line, const QByteArray& letters) {
    QList<QByteArray> items;
    for (char c : line)
        if (letters.contains(c)) items.push_back(QByteArray(1, c) + ' ');
    return items;
}

QList<QByteArray> AnagramSheetItems(const QByteArray& line) {
    QList<QByteArray> items;
    for (const QByteArray& word : BlankRuleWords(line)) {
        const int n = int(word.size());
        std::vector<bool> drawn(size_t(n), false);
        QByteArray item;
        for (int k = 0; k < n; ++k) {
            int p;
            // Each position is drawn once, so every character is kept; repeated letters can still
            // fall in their own places.
            do p = basic::Random::below(n);
            while (drawn[size_t(p)]);
            drawn[size_t(p)] = true;
            item += QByteArray(1, word[p]) + ' ';
        }
        items.push_back(item);
    }
    return items;
}

QList<QList<QByteArray>> RowsOfLine(const QList<QByteArray>& items, double limit, const SheetTextWidth& width,
                                    const QByteArray& tail, int maxRows) {
    QList<QList<QByteArray>> rows;
    if (maxRows <= 0) return rows;
    rows.push_back({});
    QByteArray running;
    for (const QByteArray& item : items) {
        const QByteArray counted = item + tail;
        // A row's first item is always taken, even one wider than the limit, so no row is empty;
        // the width test counts the tail after every item so far.
        if (rows.back().isEmpty() || width(running + counted) < limit) {
            running += counted;
            rows.back().push_back(item);
        } else {
            // Once maxRows rows exist, the line's remaining items are dropped.
            if (rows.size() >= maxRows) break;
            rows.push_back({item});
            running = counted;
        }
    }
    return rows;
}

int CountSheetRows(const std::vector<QList<QByteArray>>& lines, double limit, const SheetTextWidth& width,
                   const QByteArray& tail, int maxRows) {
    int rows = 0;
    for (const QList<QByteArray>& items : lines) {
        // One row more than the rest may take tells that the lines are past it.
        rows += int(RowsOfLine(items, limit, width, tail, maxRows - rows + 1).size());
        // E.g. maxRows 10 with 8 rows used: the next line may take up to 3 rows; if it takes 3 the
        // total is 11 and 11 is returned.
        if (rows > maxRows) return maxRows + 1;
    }
    return rows;
}

} // namespace dialsheets
