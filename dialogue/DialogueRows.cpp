/*
 * Turns the two speakers' line lists into the rows the exercises play and into the front page's
 * text, and splits lines into words. BuildDialogueRows clamps each count to its list before
 * interleaving, so every row's index lies inside its list; CurrentDialogueRows passes it the
 * loaded module state. The word helpers all walk wordrule::ForEachWord, so spans, words and counts
 * agree.
 */
#include "dialogue/DialogueRows.h"
#include "platform/Basic.h"
#include "shell/DialogueState.h"
#include "shell/WordRule.h"
#include <algorithm>

namespace dialogue {

namespace {
QByteArray lineAt(const std::vector<QByteArray>& lines, int i) {
    return i >= 0 && i < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(i)] : QByteArray();
}
// A negative count gives 0, and a count past the list's end gives the list's size.
int existing(const std::vector<QByteArray>& lines, int count) {
    return std::clamp(count, 0, static_cast<int>(lines.size()));
}
} // namespace

QByteArray RowLabel(char speaker, int index) {
    return QByteArray::number(index + 1) + ' ' + speaker + ':';
}

std::vector<DialogueRow> BuildDialogueRows(const std::vector<QByteArray>& linesA, int countA,
                                           const std::vector<QByteArray>& linesB, int countB,
                                           int maxRows) {
    const int na = existing(linesA, countA), nb = existing(linesB, countB);
    std::vector<DialogueRow> rows;
    int ia = 0, ib = 0;
    // With 3 A lines and 1 B line the rows are 1 A, 1 B, 2 A, 3 A; with 1 and 3 they are 1 A, 1 B,
    // 2 B, 3 B. maxRows cuts the list short, and a maxRows of zero or less gives no rows.
    while ((ia < na || ib < nb) && static_cast<int>(rows.size()) < maxRows) {
        // Turns alternate, A first; once one speaker has no lines left the
        // other says the rest.
        const bool takeA = ia < na && (ib >= nb || ia <= ib);
        if (takeA) {
            rows.push_back({'A', ia, lineAt(linesA, ia), RowLabel('A', ia)});
            ++ia;
        } else {
            rows.push_back({'B', ib, lineAt(linesB, ib), RowLabel('B', ib)});
            ++ib;
        }
    }
    return rows;
}

std::vector<DialogueRow> CurrentDialogueRows(int maxRows) {
    return BuildDialogueRows(DialogueLinesA, DialogueLineCountA, DialogueLinesB, DialogueLineCountB, maxRows);
}

// Each line is cut to limit before it is appended, and the loop stops once limit is reached. The
// final truncate drops any separator or dash that ran past the limit. With limit 5 and the lines
// "abc" and "de", the result is "- abc". A negative limit copies everything.
QByteArray DialogueText(const std::vector<DialogueRow>& rows, qsizetype limit) {
    QByteArray text;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (limit >= 0 && text.size() >= limit) break;
        if (i) text += "\r\n";
        text += "- ";
        const QByteArray& line = rows[i].text;
        text += limit >= 0 ? QByteArrayView(line).first(std::min(line.size(), limit)) : QByteArrayView(line);
    }
    if (limit >= 0 && text.size() > limit) text.truncate(limit);
    return text;
}

void BlankLinesToThreeSpaces(std::vector<QByteArray>& lines, int count) {
    const int n = existing(lines, count);
    for (int i = 0; i < n; ++i) {
        QByteArray& line = lines[static_cast<size_t>(i)];
        // A teacher's Enter before or after a line holds no line of it in
        // any activity (nor a dash of its own on this page).
        line = WithoutOuterBlankLines(line);
        if (basic::Trim(line).isEmpty()) line = "   ";
    }
}

std::vector<WordSpan> LineWordSpans(const QByteArray& line) {
    std::vector<WordSpan> spans;
    wordrule::ForEachWord(line, [&](qsizetype from, qsizetype length) {
        spans.push_back({from, length});
        return true;
    });
    return spans;
}

QList<QByteArray> LineWords(const QByteArray& line) {
    // Each word taken whole from the line: a line of one word shares it.
    QList<QByteArray> words;
    for (const WordSpan& w : LineWordSpans(line)) words << line.mid(w.from, w.length);
    return words;
}

int CountLineWords(const QByteArray& line, int stopAfter) {
    int count = 0;
    // The callback returns false once the count passes stopAfter, asking the walk to stop there,
    // so a long line is not counted to its end.
    wordrule::ForEachWord(line, [&](qsizetype, qsizetype) { return ++count <= stopAfter; });
    return count;
}

int FirstTooLongRow(const std::vector<DialogueRow>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (CountLineWords(rows[r].text, MaxLineWords) > MaxLineWords) return static_cast<int>(r);
    return -1;
}

int TruncatedPercent(int part, int whole) {
    if (whole <= 0) return 0;
    // With 2 of 3, 200 / 3 gives 66.
    return 100 * part / whole; // whole numbers: cut, never raised
}

// Each item redraws until it hits a free position. Because n items fill n positions, one is always
// free. An n of zero or less gives an empty deal.
std::vector<int> DealPositions(int n) {
    std::vector<int> at(static_cast<size_t>(std::max(n, 0)), -1);
    for (int item = 0; item < n; ++item) {
        int p;
        do {
            p = basic::Random::below(n);
        } while (at[static_cast<size_t>(p)] != -1);
        at[static_cast<size_t>(p)] = item;
    }
    return at;
}

} // namespace dialogue
