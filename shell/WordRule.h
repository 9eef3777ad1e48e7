#pragma once
// The one word rule of a file's texts: words part at blanks, and a line
// break that a field holds inside a word (a lone LF, a CR, or CR LF) counts
// as a blank. Every form that cuts a field into words, or judges typed or
// placed words against the file's, reads them through PartsWords, so that
// what shows as two words on two lines is typed, dealt and judged as two.
#include <QByteArray>
#include <QByteArrayView>

namespace wordrule {

// The rule: a blank or a line break (LF or CR) parts two words.
constexpr bool PartsWords(char c) { return c == ' ' || c == '\n' || c == '\r'; }
// Whether the text holds a line break; a text without one reads as before
// the rule.
inline bool HoldsBreak(QByteArrayView text) { return text.contains('\n') || text.contains('\r'); }

// Calls take(from, length) for every word of the text in order (each run
// of characters between parting ones) while it returns true; false when
// take stopped it.
template <class Take> bool ForEachWord(QByteArrayView text, Take take) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!PartsWords(text[i])) continue;
        if (i > start && !take(start, i - start)) return false;
        start = i + 1;
    }
    return n <= start || take(start, n - start);
}

// The text with its breaks read as blanks: each run of blanks and breaks
// that holds a break becomes one blank, or goes at either end. A text
// without a break is handed back as it is, shared, blanks and all.
QByteArray BreaksAsBlanks(const QByteArray& text);

} // namespace wordrule
