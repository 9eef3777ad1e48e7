#include "mixgap/RebuildRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include "shell/TextFields.h"
#include "shell/TextFitting.h"
#include "shell/WordRule.h"
#include <QHash>
#include <algorithm>
#include <cmath>
#include <set>

namespace rebuild {

namespace {
const QByteArray RebuildMark = "|vbCrLf|";
const QByteArray RebuildParagraph = "|vbCrLf||vbCrLf|";
const QByteArray RebuildCrLf = "\r\n";

bool rebuildHasLetter(const QByteArray& text, const QByteArray& letters) {
    for (char ch : text)
        if (letters.contains(ch)) return true;
    return false;
}

// The width of text, exact up to bound; past it, the width of a prefix wider
// than bound: a huge text is measured only as far as a comparison needs.
double widthUpTo(TextMeasure& measure, const QByteArray& text, double bound) {
    qsizetype n = 256;
    for (;;) {
        if (n >= text.size()) return measure.width(text);
        const double w = measure.width(QByteArray::fromRawData(text.constData(), n));
        if (w > bound) return w;
        n *= 4;
    }
}

// The pieces between blanks, as views of text.
QList<QByteArray> rebuildBlankPieces(const QByteArray& text) {
    QList<QByteArray> out;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = text.indexOf(' ', from);
        if (to < 0) to = text.size();
        if (to > from) out << QByteArray::fromRawData(text.constData() + from, to - from);
        from = to + 1;
    }
    return out;
}

// Text Mix reads the text's words as it reads what is typed: a tab parts
// words as a blank does (the pupil cannot type one: the key moves on).
QByteArray tabsAsBlanks(const QByteArray& text) {
    return text.contains('\t') ? QByteArray(text).replace('\t', ' ') : text;
}

// As much of a text as a text box or a measuring surface looks at
// (codepage::shownPart reads one character past what shows): a list or a
// part is built no further, however long its words.
constexpr qsizetype MeasuredChars = codepage::ShownReachChars;
void appendMeasured(QByteArray& to, QByteArrayView text) { AppendUpTo(to, text, MeasuredChars); }
} // namespace

// --- line marks ----------------------------------------------------------------------

// A word without marks (nearly all, and a huge one) is handed back shared.
QByteArray MarksAsSlashes(const QByteArray& word) {
    if (!word.contains(RebuildMark)) return word;
    return basic::Replace(basic::Replace(word, RebuildParagraph, RebuildMark), RebuildMark, "///");
}

QByteArray WithoutMarks(const QByteArray& word) {
    if (!word.contains(RebuildMark)) return word;
    return basic::Replace(basic::Replace(word, RebuildParagraph, RebuildMark), RebuildMark, "");
}

bool EndsLine(const QByteArray& raw) { return raw.size() > RebuildMark.size() && raw.endsWith(RebuildMark); }

QByteArray BreaksAfter(const QByteArray& raw) {
    if (raw.contains(RebuildParagraph)) return RebuildCrLf + RebuildCrLf;
    if (raw.contains(RebuildMark)) return RebuildCrLf;
    return QByteArray();
}

// --- letterless words ----------------------------------------------------------------

QList<WordPair> MergeLetterless(QList<WordPair> words, const QByteArray& letters) {
    auto joinEnd = [](WordPair& b, const WordPair& a) {
        b.shown = b.shown + ' ' + a.shown;
        b.raw = b.raw + ' ' + a.raw;
    };
    auto joinFront = [](WordPair& b, const WordPair& a) {
        b.shown = a.shown + ' ' + b.shown;
        b.raw = a.raw + ' ' + b.raw;
    };
    for (;;) {
        int i = -1;
        for (int k = 0; k < words.size(); ++k)
            if (!rebuildHasLetter(words[k].shown, letters)) {
                i = k;
                break;
            }
        if (i < 0) break;
        const int n = int(words.size());
        const WordPair w = words[i];
        if (i == 0) {
            if (!EndsLine(w.raw) && n > 1) joinFront(words[1], w);
        } else if (i < n - 1) {
            WordPair& prev = words[i - 1];
            if (EndsLine(prev.raw) && EndsLine(w.raw)) {
                // a line of punctuation only: it goes with its mark
            } else if (prev.raw.size() < 9 && w.raw.size() < 9) {
                joinEnd(prev, w);
            } else if (EndsLine(prev.raw)) {
                joinFront(words[i + 1], w);
            } else {
                joinEnd(prev, w);
            }
        } else {
            if (!EndsLine(words[i - 1].raw)) joinEnd(words[i - 1], w);
        }
        words.removeAt(i);
    }
    return words;
}

// --- deals ------------------------------------------------------------------------------

std::vector<int> DealSlots(int n) {
    std::vector<int> dealtSlots(static_cast<size_t>(std::max(0, n)), -1);
    for (int k = 0; k < n; ++k) {
        int p;
        do p = basic::Random::below(n);
        while (dealtSlots[size_t(p)] >= 0);
        dealtSlots[size_t(p)] = k;
    }
    return dealtSlots;
}

QList<QByteArray> CutEqualParts(const QList<QByteArray>& words, int parts) {
    QList<QByteArray> out;
    if (parts <= 0) return out;
    const int n = int(words.size());
    const int a = n / parts;
    const int longer = n - a * parts;
    int w = 0;
    for (int i = 0; i < parts; ++i) {
        QByteArray part;
        const int take = a + (i < longer ? 1 : 0);
        // A tile shows no more of its part than a label does.
        for (int t = 0; t < take && w < n; ++t) {
            appendMeasured(part, " ");
            appendMeasured(part, words[w++]);
        }
        out << part;
    }
    return out;
}

// --- Mix - Single -------------------------------------------------------------------------

QByteArray MixPlayedWord(const QByteArray& word) {
    // A paragraph mark (16 characters) shows as "///": eight times what
    // shows is always enough.
    const qsizetype most = 8 * MeasuredChars;
    if (word.size() <= most) return word;
    return word.first(most) + (EndsLine(word) ? RebuildMark : QByteArray());
}

QList<QByteArray> WordsByRule(const QList<QByteArray>& words, qsizetype most) {
    QList<QByteArray> out;
    for (const QByteArray& word : words) {
        if (most >= 0 && out.size() >= most) break;
        // The usual word has no break: it is kept as it is, shared.
        if (!wordrule::HoldsBreak(word)) {
            out << word;
            continue;
        }
        // Its pieces as far as a text box shows them (each with a blank),
        // however many lines a broken file's word holds.
        qsizetype room = codepage::ShownReachChars;
        wordrule::ForEachWord(word, [&](qsizetype from, qsizetype length) {
            out << word.mid(from, length);
            room -= length + 1;
            return room > 0 && (most < 0 || out.size() < most);
        });
    }
    return out;
}

QList<QByteArray> MixPlayedWords(const QList<QByteArray>& words) {
    QList<QByteArray> played;
    for (const QByteArray& word : words) played << MixPlayedWord(word);
    return WordsByRule(played, MixMostPieces);
}

int MixFontSize(const QList<QByteArray>& shownWords, TextMeasure& measure) {
    // A text of more than a box shows is wider than any size fits; its
    // pieces are the words' own, measured as far as the test needs.
    QByteArray joined;
    for (const QByteArray& w : shownWords) {
        appendMeasured(joined, w);
        appendMeasured(joined, " ");
    }
    int size = 20;
    measure.setBold(false);
    measure.setSize(size);
    for (;;) {
        const double w = measure.width(joined);
        if (w < 11000) return size;
        if (w >= 11200) break;
        --size;
        measure.setBold(size < 14);
        measure.setSize(size);
    }
    // Whether any piece is too wide: each different piece once, and only
    // as far as a label shows its word, so that a broken file's huge word
    // of blanks is not measured piece by piece at every size.
    QList<QByteArray> pieces;
    for (const QByteArray& w : shownWords)
        pieces += rebuildBlankPieces(w.size() > MeasuredChars ? QByteArray::fromRawData(w.constData(), MeasuredChars) : w);
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    size = 18;
    measure.setBold(true);
    for (; size > 1; --size) {
        measure.setSize(size);
        bool wide = false;
        for (const QByteArray& p : pieces)
            if (widthUpTo(measure, p, 11000) > 11000) {
                wide = true;
                break;
            }
        if (wide) continue;
        const double lines = 1 + std::floor(measure.width(joined) / 10000);
        if (30.0 * size * lines > 2500) continue;
        break;
    }
    return size;
}

QPointF FlowOne(FlowState& state, const FlowGeometry& g, double width) {
    if (!(state.nextLeft + width < g.rightLimit)) {
        state.nextLeft = basic::CLng(g.startLeft);
        state.lineTop = basic::CLng(state.lineTop + g.lineStep);
    }
    const QPointF at(double(state.nextLeft), double(state.lineTop));
    state.nextLeft = basic::CLng(state.nextLeft + width + g.gap);
    return at;
}

void ApplyMixDrop(MixBoard& board, MixGroup from, int index, const MixTarget& target) {
    QList<QByteArray>& src = from == MixGroup::Placed ? board.placed : board.dealt;
    QList<QByteArray>& dst = target.group == MixGroup::Placed ? board.placed : board.dealt;
    if (index < 0 || index >= src.size()) return;
    if (from == target.group) {
        if (target.beforeWord < 0) {
            src.append(src.takeAt(index));
            return;
        }
        const int k = target.beforeWord;
        if (k == index || k == index + 1 || k > src.size()) return;
        const QByteArray word = src.takeAt(index);
        src.insert(k > index ? k - 1 : k, word);
        return;
    }
    const QByteArray word = src.takeAt(index);
    if (target.beforeWord < 0 || target.beforeWord >= dst.size()) dst.append(word);
    else dst.insert(target.beforeWord, word);
}

bool CentreInside(const QRectF& r, const QPointF& c) {
    return r.left() < c.x() && c.x() < r.left() + r.width() && r.top() < c.y() && c.y() < r.top() + r.height();
}

MixTarget ResolveMixRelease(const MixReleaseInput& in) {
    auto search = [&](MixGroup group, const QList<QRectF>& rects) {
        for (int k = 0; k < rects.size(); ++k) {
            if (!CentreInside(rects[k], in.centre)) continue;
            if (group == in.from && k == in.index) {
                const bool stayed = std::abs(in.moved.x()) < in.size.width() / 2 &&
                                    std::abs(in.moved.y()) < in.size.height() / 2;
                if (!stayed) continue;
            }
            return MixTarget{group, k};
        }
        return MixTarget{group, -1};
    };
    if (CentreInside(in.upperBox, in.centre)) return search(MixGroup::Placed, in.placedWords);
    if (CentreInside(in.lowerBox, in.centre)) return search(MixGroup::Dealt, in.dealtWords);
    return MixTarget{in.from, -1};
}

int LeadingRight(const QList<QByteArray>& placed, const QList<QByteArray>& answer) {
    int j = 0;
    while (j < placed.size() && j < answer.size() && placed[j] == answer[j]) ++j;
    return j;
}

QByteArray MixCheckMessage(int right, int total) {
    if (right <= 0) return LabelText(208);
    if (right < total) return QByteArray::number(right) + LabelText(209);
    return LabelText(140) + ' ' + LabelText(149);
}

// --- Text Mix ---------------------------------------------------------------------------------

QList<QByteArray> CutApostrophes(const QByteArray& word) {
    // The marks stay with the last piece; apostrophes are looked for in the
    // word without them. The last piece is the word's end, shared, so that
    // a huge word is not copied.
    const qsizetype markAt = word.indexOf(RebuildMark);
    const qsizetype plainEnd = markAt >= 0 ? markAt : word.size();
    QList<QByteArray> out;
    qsizetype from = 0;
    for (;;) {
        qsizetype cut = -1;
        for (qsizetype i = from + 1; i + 1 < plainEnd; ++i)
            if (word.at(i) == '\'') {
                cut = i;
                break;
            }
        if (cut < 0) break;
        out << word.sliced(from, cut + 1 - from);
        from = cut + 1;
    }
    out << (from == 0 ? word : SharedSlice(word, from, word.size() - from));
    return out;
}

TextMixWords TextMixRawWords(const QList<QByteArray>& words) {
    TextMixWords out;
    // The text is played as far as the lower box shows it: no word is taken
    // once the words so far fill that, however many a broken file holds.
    qsizetype room = codepage::ShownReachChars;
    for (const QByteArray& word : words) {
        if (room <= 0) break;
        // Read as the typed text is: the word rule first, then the apostrophes.
        const QByteArray w = tabsAsBlanks(word);
        wordrule::ForEachWord(w, [&](qsizetype from, qsizetype length) {
            const QList<QByteArray> pieces = CutApostrophes(length == w.size() ? w : w.mid(from, length));
            for (int i = 0; i < pieces.size() && room > 0; ++i) {
                room -= pieces[i].size() + 1;
                out.raw << pieces[i];
                // every piece but the last ends at the apostrophe it was cut after
                out.glued << (i + 1 < pieces.size() && room > 0);
            }
            return room > 0;
        });
    }
    return out;
}

QList<QByteArray> ReadTypedWords(const QByteArray& typed) {
    const QByteArray text = tabsAsBlanks(typed);
    QList<QByteArray> words;
    wordrule::ForEachWord(text, [&](qsizetype from, qsizetype length) {
        words << CutApostrophes(text.mid(from, length));
        return true;
    });
    return words;
}

bool TypedWordRight(const QByteArray& typed, const QByteArray& word) {
    const QByteArray t = LowerCaseText(typed);
    if (t == LowerCaseText(word)) return true;
    if (word.isEmpty()) return false;
    const char last = word.back();
    if (!QByteArray(".,:;!-").contains(last)) return false;
    return t == LowerCaseText(word.left(word.size() - 1));
}

TextMixResult TextMixCheck(const QList<QByteArray>& typed, const QList<QByteArray>& playWords,
                           const TextMixWords& text) {
    TextMixResult r;
    const int n = int(std::min(typed.size(), playWords.size()));
    for (int k = 0; k < n; ++k) {
        if (!TypedWordRight(typed[k], playWords[k])) break;
        ++r.right;
        r.upper += playWords[k];
        if (!text.glued.value(k)) r.upper += ' ' + BreaksAfter(text.raw.value(k));
    }
    return r;
}

namespace {
// A list of words, each with three spaces, is longer than a box shows only
// when a word is huge (a broken file's): then the longest words are cut to
// the one length that lets every word show, so that no word is lost from
// the list's end. A word is never cut below a long line's worth; a list that
// still does not fit (a great many words) shows its start.
constexpr qsizetype ListWordFloor = 100;
qsizetype listedWordLength(const QList<QByteArray>& words, qsizetype spaces) {
    const qsizetype room = codepage::MostShownChars - spaces;
    qsizetype whole = 0, longest = 0;
    for (const QByteArray& w : words) {
        whole += w.size();
        longest = std::max(longest, w.size());
    }
    if (whole <= room) return longest;
    auto listed = [&](qsizetype most) {
        qsizetype n = 0;
        for (const QByteArray& w : words) n += std::min(w.size(), most);
        return n;
    };
    qsizetype fits = ListWordFloor, fails = longest;
    while (fits + 1 < fails) {
        const qsizetype mid = fits + (fails - fits) / 2;
        (listed(mid) <= room ? fits : fails) = mid;
    }
    return fits;
}
void appendListed(QByteArray& to, const QByteArray& word, qsizetype most) {
    appendMeasured(to, QByteArrayView(word).first(std::min(word.size(), most)));
}
} // namespace

QByteArray TextMixRemaining(const QList<QByteArray>& dealtWords, const std::vector<int>& origins, int right) {
    QList<QByteArray> left;
    for (int s = 0; s < dealtWords.size() && s < int(origins.size()); ++s)
        if (origins[size_t(s)] + 1 > right) left << dealtWords[s];
    const qsizetype most = listedWordLength(left, 3 * (left.size() + 1));
    QByteArray out;
    for (const QByteArray& w : left) {
        appendMeasured(out, "   ");
        appendListed(out, w, most);
    }
    appendMeasured(out, "   ");
    return codepage::shownPart(out);
}

QByteArray TextMixList(const QList<QByteArray>& dealtWords) {
    const qsizetype most = listedWordLength(dealtWords, 3 * dealtWords.size());
    QByteArray out;
    for (const QByteArray& w : dealtWords) {
        appendListed(out, w, most);
        appendMeasured(out, "   ");
    }
    return codepage::shownPart(out);
}

// --- sliding tiles ----------------------------------------------------------------------------

const TileBoardSpec& TileBoard(int n) {
    static const TileBoardSpec three = [] {
        TileBoardSpec b;
        b.n = 3;
        b.parts = 8;
        b.captionLabel = 196;
        b.helpText = -134;
        b.squareW = 3315;
        b.squareH = 2100;
        b.columnLefts = {480, 4200, 7920};
        b.rowTops = {720, 2880, 5040};
        b.a = 3150, b.b = 3200, b.c = 3150, b.d = 2500, b.e = 2100;
        b.backColour = 0x003A8378;
        b.blankNote = QRectF(8130, 5280, 2805, 720);
        b.blankNoteFont = 15.75;
        b.instruction = QRectF(480, 180, 10695, 375);
        b.checkLeft = 5400, b.restartLeft = 9240, b.returnLeft = 10320, b.buttonsTop = 7320;
        b.player = QRectF(480, 7320, 3315, 615);
        b.resizeLeft = 8040, b.helpLeft = 8640, b.picsTop = 7560;
        return b;
    }();
    static const TileBoardSpec four = [] {
        TileBoardSpec b;
        b.n = 4;
        b.parts = 15;
        b.captionLabel = 197;
        b.helpText = -133;
        b.squareW = 2505;
        b.squareH = 1695;
        b.columnLefts = {360, 3240, 6120, 9000};
        b.rowTops = {405, 2145, 3885, 5625};
        b.a = 2450, b.b = 2500, b.c = 2400, b.d = 2000, b.e = 1650;
        b.backColour = 0x007E3479;
        b.blankNote = QRectF(8985, 5760, 2565, 1080);
        b.blankNoteFont = 15.75;
        b.instruction = QRectF(360, 120, 11175, 255);
        b.checkLeft = 5280, b.restartLeft = 9480, b.returnLeft = 10560, b.buttonsTop = 7440, b.checkWidth = 1335;
        b.player = QRectF(360, 7440, 3255, 615);
        b.resizeLeft = 8280, b.helpLeft = 8880, b.picsTop = 7680;
        return b;
    }();
    static const TileBoardSpec five = [] {
        TileBoardSpec b;
        b.n = 5;
        b.parts = 24;
        b.captionLabel = 198;
        b.helpText = -132;
        b.squareW = 2055;
        b.squareH = 1350;
        b.columnLefts = {240, 2595, 4935, 7290, 9645};
        b.rowTops = {360, 1755, 3150, 4545, 5940};
        b.a = 1950, b.b = 2000, b.c = 1950, b.d = 1500, b.e = 1300;
        b.backColour = 0x000682FD;
        b.numberW = 240, b.numberOffset = 255, b.numberFont = 9.75, b.numberAlign = 1;
        b.blankNote = QRectF(9675, 6120, 2025, 855);
        b.blankNoteFont = 12.75;
        b.instruction = QRectF(240, 45, 11415, 255);
        b.checkLeft = 5400, b.restartLeft = 9600, b.returnLeft = 10680, b.buttonsTop = 7440;
        b.player = QRectF(240, 7440, 3255, 615);
        b.resizeLeft = 8640, b.helpLeft = 9120, b.picsTop = 7680;
        return b;
    }();
    return n == 5 ? five : n == 4 ? four : three;
}

double TileStartSize(const QByteArray& text, const TileBoardSpec& b, double s, TextMeasure& measure) {
    double f = 20 * s;
    measure.setBold(true);
    measure.setSize(f);
    QList<QByteArray> words = rebuildBlankPieces(text);
    const qsizetype pieceCount = words.size();
    // Whether a word is too wide: each different word once a size, as a
    // long text repeats its words.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    const double floor = std::max(1.0, s);
    for (;;) {
        const double w = widthUpTo(measure, text, b.b * s);
        if (w < b.a * s) return f;
        if (w < b.b * s || pieceCount < 2) {
            if (f - 1 < floor) return f;
            f -= 1;
            measure.setSize(f);
            continue;
        }
        break;
    }
    f = 18 * s;
    measure.setSize(f);
    for (;;) {
        if (f - 1 < floor) return f;
        bool wide = false;
        for (const QByteArray& word : words)
            if (widthUpTo(measure, word, b.c * s) > b.c * s) {
                wide = true;
                break;
            }
        if (!wide) {
            // Past this many lines the text cannot fit at f.
            const double most = (std::floor(b.e * s / (30 * f)) + 1) * (b.d * s);
            const double lines = std::floor(widthUpTo(measure, text, most) / (b.d * s)) + 1;
            if (30 * f * lines <= b.e * s) return f;
        }
        f -= 1;
        measure.setSize(f);
    }
}

int TileDropTarget(const QPointF& centre, const QList<QRectF>& squares, const QList<bool>& occupied) {
    for (int k = 0; k < squares.size(); ++k)
        if (!occupied.value(k) && CentreInside(squares[k], centre)) return k;
    return -1;
}

QByteArray TileCheckMessage(int right, int parts) {
    if (right == parts) return LabelText(140) + ' ' + LabelText(149);
    return QByteArray::number(right) + LabelText(200);
}

// --- Next Word ----------------------------------------------------------------------------------

int DistinctCount(const QList<QByteArray>& items) {
    std::set<QByteArray> seen(items.begin(), items.end());
    return int(seen.size());
}

QList<QByteArray> DealNextWordChoices(const QList<QByteArray>& words, int next) {
    QList<QByteArray> labels(NextWordChoices);
    if (next < 0 || next >= words.size()) return labels;
    const QByteArray right = words[next];
    const int r = basic::Random::below(NextWordChoices);
    labels[r] = right;
    // Fewer different words than choices would never end the drawing.
    const int fill = std::min(NextWordChoices, DistinctCount(words));
    int placed = 1;
    for (int i = 0; i < NextWordChoices && placed < fill; ++i) {
        if (i == r) continue;
        QByteArray pick;
        do pick = words[basic::Random::below(int(words.size()))];
        while (pick == right || labels.contains(pick));
        labels[i] = pick;
        ++placed;
    }
    return labels;
}

int TruncatedPercent(int right, int clicks) {
    if (clicks <= 0) return 0;
    return int(std::floor(double(right) / double(clicks) * 100.0));
}

// --- One in three -------------------------------------------------------------------------------

namespace {
// The words joined, each followed by a blank, no further than `most`.
QByteArray joinedWords(const QList<QByteArray>& words, int from, int to, qsizetype most) {
    qsizetype size = 0;
    for (int k = from; k < to; ++k) size += words.value(k).size() + 1;
    QByteArray out;
    out.reserve(std::min(size, most));
    for (int k = from; k < to; ++k) {
        AppendUpTo(out, words.value(k), most);
        AppendUpTo(out, " ", most);
    }
    return out;
}
} // namespace

namespace {
// The part CutByWidth grows, with what it has measured of it. What a label
// shows is measured, no more (codepage::shownPart), and a line only as far
// as the width decides. A part of several lines (a field may hold line
// breaks) is as wide as its widest line, so the lines it has closed are
// measured once, each different line once for all the widths tried, and a
// word is tried against the last line only.
class GrowingPart {
public:
    explicit GrowingPart(TextMeasure& measure) : measure_(measure) {}
    bool empty() const { return text_.isEmpty(); }
    void clear() {
        text_.clear();
        lastStart_ = 0;
        closed_ = 0;
        broken_ = false;
        fullWidth_ = -1;
    }
    // The width of the part, a blank and the word, as one text is measured;
    // a line wider than `bound` may be measured only as far as that shows.
    double widthWith(const QByteArray& word, double bound) {
        if (full()) return widthOf(text_, bound, &fullWidth_);
        QByteArray probe = text_;
        appendMeasured(probe, " ");
        appendMeasured(probe, word);
        return widthOf(probe, bound, nullptr);
    }
    void append(const QByteArray& word) {
        const qsizetype from = text_.size();
        appendMeasured(text_, word);
        appendMeasured(text_, " ");
        if (full()) return;   // measured whole from now on, once
        // The lines the word closes.
        qsizetype lastBreak = -1;
        for (qsizetype i = text_.size() - 1; i >= from && lastBreak < 0; --i)
            if (text_[i] == '\r' || text_[i] == '\n') lastBreak = i;
        if (lastBreak < 0) return;
        broken_ = true;
        const qsizetype closedEnd = text_[lastBreak] == '\n' && lastBreak > 0 && text_[lastBreak - 1] == '\r'
                                        ? lastBreak - 1
                                        : lastBreak;
        closed_ = std::max(closed_, widestLine(text_, lastStart_, closedEnd));
        lastStart_ = lastBreak + 1;
    }

private:
    bool full() const { return text_.size() >= MeasuredChars; }
    // A text that begins with the part: one line measured as far as it
    // is narrower than bound; lines from the part's last one on, each as
    // far as a label shows it (kept: the width once found, for a full part).
    double widthOf(const QByteArray& text, double bound, double* kept) {
        const qsizetype tail = lastStart_;
        if (!broken_ && !wordrule::HoldsBreak(QByteArrayView(text).sliced(tail))) return widthUpTo(measure_, text, bound);
        if (kept && *kept >= 0) return *kept;
        // As codepage::shownPart cuts it, without the copy.
        qsizetype shown = std::min(text.size(), codepage::MostShownChars);
        if (shown < text.size() && text[shown - 1] == '\r' && text[shown] == '\n') --shown;
        const double w = std::max(closed_, widestLine(text, std::min(tail, shown), shown));
        if (kept) *kept = w;
        return w;
    }
    double widestLine(const QByteArray& text, qsizetype from, qsizetype to) {
        double widest = 0;
        for (qsizetype start = from, i = from;; ++i) {
            if (i < to && text[i] != '\r' && text[i] != '\n') continue;
            widest = std::max(widest, lineWidth(QByteArrayView(text).sliced(start, i - start)));
            if (i >= to) return widest;
            if (text[i] == '\r' && i + 1 < to && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    double lineWidth(QByteArrayView line) {
        const QByteArray key = line.toByteArray();
        const auto kept = widths_.constFind(key);
        if (kept != widths_.constEnd()) return kept.value();
        const double w = measure_.width(key);
        widths_.insert(key, w);
        return w;
    }

    TextMeasure& measure_;
    QByteArray text_;        // as far as a part is kept (appendMeasured)
    qsizetype lastStart_ = 0; // where its last line begins
    double closed_ = 0;      // its widest line before the last
    bool broken_ = false;    // it holds a line break
    double fullWidth_ = -1;
    QHash<QByteArray, double> widths_;  // every line measured, kept for every width tried
};
} // namespace

PartCut CutByWidth(const QList<QByteArray>& shown, const QList<QByteArray>& raw, TextMeasure& measure) {
    double limit = 10000;
    measure.setBold(true);
    measure.setSize(16);
    GrowingPart part(measure);
    for (;;) {
        // Where each part begins; the parts' texts are made once, at the end.
        std::vector<int> starts{0};
        part.clear();
        for (int k = 0; k < shown.size(); ++k) {
            if (!part.empty() && part.widthWith(shown[k], limit - 2000) + 2000 >= limit) {
                starts.push_back(k);
                part.clear();
            }
            part.append(shown[k]);
        }
        // Below 2000 every word is a part already; fewer words cannot give more.
        if (starts.size() >= 10 || limit <= 2000) {
            PartCut cut;
            cut.limit = limit;
            starts.push_back(int(shown.size()));
            // A choice shows no more of its part than a label does; the raw
            // part goes into the text box, which shows its first part after
            // the marks (up to four characters for one) become line breaks.
            for (size_t i = 0; i + 1 < starts.size(); ++i) {
                cut.parts << joinedWords(shown, starts[i], starts[i + 1], MeasuredChars);
                cut.rawParts << joinedWords(raw, starts[i], starts[i + 1], 4 * MeasuredChars);
            }
            return cut;
        }
        limit -= limit > 5000 ? 1000 : 200;
    }
}

QList<QByteArray> DealCandidates(const QList<QByteArray>& parts, int p) {
    QList<QByteArray> choice(3);
    if (p < 0 || p >= parts.size()) return choice;
    const int count = int(parts.size());
    const int r = basic::Random::below(3);
    choice[r] = parts[p];
    std::vector<bool> marked(size_t(count), false);
    // With fewer than three different parts the drawing would never end.
    const int need = std::min(3, DistinctCount(parts));
    int placed = 1;
    for (int c = 0; c < 3 && placed < need; ++c) {
        if (c == r) continue;
        for (;;) {
            const int q = basic::Random::below(count);
            if (marked[size_t(q)]) continue;
            marked[size_t(q)] = true;
            if (q == p || parts[q] == parts[p] || choice.mid(0, c + 1).contains(parts[q])) continue;
            choice[c] = parts[q];
            break;
        }
        ++placed;
    }
    return choice;
}

QByteArray AppendRawPart(const QByteArray& text, const QByteArray& rawPart) {
    QByteArray t = text + rawPart;
    int lead = 0;
    while (lead < t.size() && t[lead] == ' ') ++lead;
    t = t.mid(lead);
    t = basic::Replace(t, RebuildMark + ' ', RebuildCrLf);
    return basic::Replace(t, RebuildMark, RebuildCrLf);
}

} // namespace rebuild
