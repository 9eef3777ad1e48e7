/*
 * Window-free rules for Word Jumble: tiles from a line, a random deal, row spacing, shrinking a
 * row that runs too far right, the target of a dropped tile and its move, and Check. Tile widths
 * arrive through the caller's widthAt function. CheckRows is the only function that also changes
 * its inputs: it appends to a finished line's last word in both the captions and the key.
 */
#include "dialogue/WordJumbleRules.h"
#include "match/JumbledWords.h"
#include <algorithm>
#include "dialogue/DialogueRows.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/WordRule.h"

using basic::CLng;

namespace wordjumble {

QList<QByteArray> WordTiles(const QByteArray& line) {
    // As Jumbled Words' tiles: a huge word is held as far as a tile shows
    // it, and tiles still tell apart every two words that differ. A line
    // break inside the line parts words as a blank does (the word rule):
    // the tiles part at a CR LF pair themselves, so only a line with a lone
    // LF or CR is read through the rule, which copies it.
    const qsizetype pairs = line.count("\r\n");
    // lone is true when some LF or CR stands outside a CR LF pair; for example, "a\nb" has one LF
    // and no pairs.
    const bool lone = line.count('\n') != pairs || line.count('\r') != pairs;
    return jumbled::TileWords({lone ? wordrule::BreaksAsBlanks(line) : line}, "  ");
}

std::vector<int> DealWordPlaces(int c) {
    std::vector<int> placeOf(static_cast<size_t>(std::max(c, 0)), -1);
    std::vector<bool> taken(placeOf.size(), false);
    // Draws repeat until a free place comes up, so each word gets a distinct place. When c > 1,
    // word 0 also rejects place 0. With c = 1, the single word takes place 0; c <= 0 gives an
    // empty deal.
    for (int w = 0; w < c; ++w) {
        int m;
        do {
            m = basic::Random::below(c);
        } while (taken[static_cast<size_t>(m)] || (c > 1 && w == 0 && m == 0));
        taken[static_cast<size_t>(m)] = true;
        placeOf[static_cast<size_t>(w)] = m;
    }
    return placeOf;
}

RowSpacing SpaceRows(int n, double h, double bottom, double markerGap, double top) {
    RowSpacing s;
    if (n <= 0) return s;
    double top0 = top;
    // Each pass takes the pitch over the current band, then narrows the band by 120 at each end.
    // The loop stops at the first pitch not above 2h (top0 keeps that pass's top), or after 100
    // passes. For n = 2, h = 300: after 23 narrowings the pitch is 547.5 and top0 is 3480.
    for (int guard = 0; guard < 100; ++guard) {
        s.pitch = (bottom - top) / n;
        top0 = top;
        bottom -= 120;
        top += 120;
        if (!(s.pitch > 2 * h)) break;
    }
    // Centres the marker within its pitch, less markerGap. From the example: 3480 + (547.5 - 60 -
    // 300) / 2 = 3573.75, made whole by CLng.
    s.firstTop = static_cast<double>(CLng(top0 + (s.pitch - markerGap - h) / 2));
    return s;
}

double FitRowFont(const QList<QByteArray>& captions, double font, double rowLeft, double limitX, double floor,
                  const std::function<double(double, const QByteArray&)>& widthAt) {
    for (;;) {
        double x = rowLeft;
        // x is made whole after each tile is added, and the row fits when its end is at or left of
        // limitX. A font that starts above the floor never drops below it; one that starts below
        // it is returned unchanged.
        for (const QByteArray& c : captions) x = static_cast<double>(CLng(x + widthAt(font, c)));
        if (x <= limitX || font - 1 < floor) return font;
        font -= 1;
    }
}

DropDecision DecideDrop(bool onRowBand, double centre, int i, const std::vector<TileSpan>& tiles, double rowStart) {
    DropDecision d;
    const int c = static_cast<int>(tiles.size());
    if (onRowBand && c > 0) {
        // The target is the first other tile whose span strictly holds the centre; if that tile is
        // locked, the dropped tile goes back instead.
        for (int j = 0; j < c; ++j) {
            if (j == i) continue;
            const TileSpan& t = tiles[static_cast<size_t>(j)];
            if (t.left < centre && centre < t.left + t.width) {
                d.target = j;
                d.action = t.locked ? DropAction::Back : DropAction::InsertBefore;
                return d;
            }
        }
        // When the centre lies between the row's start and the last tile's right end but inside no
        // tile, the tile goes back. Off the row band, on an empty row, or past the last tile, it
        // goes to the end.
        const TileSpan& last = tiles[static_cast<size_t>(c - 1)];
        if (centre > rowStart && last.left + last.width > centre) {
            d.action = DropAction::Back;
            return d;
        }
    }
    d.action = DropAction::ToEnd;
    return d;
}

bool InsertBefore(QList<QByteArray>& w, int s, int t, int lockedPrefix) {
    const int c = static_cast<int>(w.size());
    // Locked prefix words can neither move nor take another word in front of them.
    if (s < 0 || t < 0 || s >= c || t >= c || t < lockedPrefix || s < lockedPrefix) return false;
    // Moving left, for example s = 4 and t = 1: word 4 takes place 1, and places 1..3 shift one to
    // the right. Moving right, the word lands at t - 1, so s == t - 1 changes nothing.
    if (s > t) {
        const QByteArray moved = w[s];
        for (int p = s; p > t; --p) w[p] = w[p - 1];
        w[t] = moved;
        return true;
    }
    if (s < t - 1) {
        const QByteArray moved = w[s];
        for (int p = s; p < t - 1; ++p) w[p] = w[p + 1];
        w[t - 1] = moved;
        return true;
    }
    return false;
}

bool MoveToEnd(QList<QByteArray>& w, int s) {
    const int c = static_cast<int>(w.size());
    if (s < 0 || s >= c) return false;
    const QByteArray moved = w[s];
    for (int p = s; p < c - 1; ++p) w[p] = w[p + 1];
    w[c - 1] = moved;
    // The shift still runs when s is already last, but it leaves the row as it was, and false is
    // returned.
    return s != c - 1;
}

CheckResult CheckRows(std::vector<QList<QByteArray>>& captions, std::vector<QList<QByteArray>>& key) {
    CheckResult r;
    const size_t n = std::min(captions.size(), key.size());
    r.lockedWords.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        QList<QByteArray>& row = captions[i];
        QList<QByteArray>& words = key[i];
        const int c = static_cast<int>(std::min(row.size(), words.size()));
        int right = 0;
        while (right < c && row[right] == words[right]) ++right;
        r.lockedWords[i] = right;
        if (right == c) {
            ++r.correctLines;
            // Marks the finished line once; the caption keeps matching its key.
            if (c > 0 && !words[c - 1].endsWith(' ')) {
                words[c - 1] += "  ";
                row[c - 1] += "  ";
            }
        }
    }
    const int total = static_cast<int>(n);
    // With no rows, 0 == 0, so the all-correct message is chosen.
    if (r.correctLines == total) {
        r.prompt = LabelText(140) + " " + LabelText(149);
        r.title = LabelText(144);
    } else if (r.correctLines == 0) {
        r.prompt = LabelText(150);
        r.title = LabelText(188);
    } else {
        r.prompt = QByteArray::number(r.correctLines) + LabelText(209);
        r.title = LabelText(141);
    }
    return r;
}

} // namespace wordjumble
