/*
 * Splits Jumbled Words lines into words and draws their shuffle. forEachWord is the one scanner.
 * SplitWords keeps every word. TileWords stops after `most` words, cuts each to the room that
 * `before` leaves within codepage::ShownReachChars, then puts back whole any cut word whose
 * caption would equal a different word's. JumblePlaces only draws places through basic::Random.
 */
#include "match/JumbledWords.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include <algorithm>
#include <vector>

namespace jumbled {

namespace {
// Calls take(from, to) for each word of the text, in order, while it
// returns true; false when it stopped.
template <class Take> bool forEachWord(const QByteArray& text, Take take) {
    // A word ends at a blank or a carriage return; the byte after a carriage return is skipped
    // whatever it is. "ab  c\r\nd" gives "ab", "c" and "d".
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\r') continue;
        if (i > start && !take(start, i)) return false;
        if (c == '\r') ++i;   // the line feed after it
        start = i + 1;
    }
    // After a trailing carriage return, start passes the size, so no empty last word is made.
    return text.size() <= start || take(start, text.size());
}

// `before` and n characters of the text from `from`, made once at its size.
QByteArray prefixed(const QByteArray& before, const QByteArray& text, qsizetype from, qsizetype n) {
    QByteArray word;
    word.reserve(before.size() + n);
    word += before;
    word += QByteArrayView(text).sliced(from, n);
    return word;
}
} // namespace

QList<QByteArray> SplitWords(const QByteArray& text, const QByteArray& before) {
    QList<QByteArray> words;
    forEachWord(text, [&](qsizetype from, qsizetype to) {
        words << prefixed(before, text, from, to - from);
        return true;
    });
    return words;
}

QList<QByteArray> TileWords(std::initializer_list<QByteArray> texts, const QByteArray& before, qsizetype most) {
    struct Place {
        const QByteArray* text;
        qsizetype from, n;
        bool cut;
    };
    // A `before` longer than the shown reach leaves a room of 0.
    const qsizetype room = std::max<qsizetype>(codepage::ShownReachChars - before.size(), 0);
    std::vector<Place> places;
    QList<QByteArray> words;
    for (const QByteArray& text : texts)
        if (!forEachWord(text, [&](qsizetype from, qsizetype to) {
                // Returning false stops this text's scan, and the break below skips the texts
                // after it.
                if (most >= 0 && words.size() >= most) return false;
                const qsizetype n = to - from;
                places.push_back({&text, from, n, n > room});
                words << prefixed(before, text, from, std::min(n, room));
                return true;
            }))
            break;
    // Only a word of the cut length can read as a cut one.
    std::vector<size_t> sameLength;
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].n >= room) sameLength.push_back(i);
    const auto whole = [&](size_t i) { return QByteArrayView(*places[i].text).sliced(places[i].from, places[i].n); };
    for (size_t x = 0; x < sameLength.size(); ++x)
        for (size_t y = x + 1; y < sameLength.size(); ++y) {
            const size_t i = sameLength[x], j = sameLength[y];
            // A pair is put back only when at least one word is cut, the captions agree and the
            // whole words differ. With a room of 3, "abc" and "abcd" both read "abc": "abcd" is
            // restored whole and "abc" stays.
            if (!(places[i].cut || places[j].cut) || words[i] != words[j] || whole(i) == whole(j)) continue;
            for (size_t k : {i, j})
                if (places[k].cut) {
                    words[k] = prefixed(before, *places[k].text, places[k].from, places[k].n);
                    places[k].cut = false;
                }
        }
    return words;
}

// Draws over places 1..m, redrawing while a place is taken or, for the first of several words,
// while it is place 1. The stored places are 0-based, and an m of 0 or less gives an empty list.
QList<int> JumblePlaces(int m) {
    QList<int> place;
    std::vector<bool> taken(size_t(m > 0 ? m : 0) + 1, false);
    for (int k = 1; k <= m; ++k) {
        int r;
        do r = basic::Random::below(m) + 1;
        while (taken[size_t(r)] || (m > 1 && k == 1 && r == 1));
        taken[size_t(r)] = true;
        place << r - 1;
    }
    return place;
}

} // namespace jumbled
