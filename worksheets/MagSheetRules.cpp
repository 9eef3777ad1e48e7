#include "worksheets/MagSheetRules.h"
#include "shell/WordRule.h"
#include "shell/TextFitting.h"
#include "mixgap/SectionGaps.h"
#include "worksheets/PrintServices.h"
#include <algorithm>
#include <array>
#include <vector>
#include <cmath>
#include <map>

namespace magsheets {

namespace {

const KindText MagKindTexts[KindCount] = {
    {699, 433, 420}, {700, 431, 420}, {701, 432, 420}, {703, 219, 219}, {702, 434, 430},
    {694, 454, 455}, {696, 453, 453}, {698, 429, 1},   {958, 963, 963}, {959, 964, 964},
    {960, 965, 965}, {961, 966, 966}, {948, 967, 967},
};

QByteArray magTrimmed(const QByteArray& s) {
    int a = 0, b = static_cast<int>(s.size());
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.mid(a, b - a);
}

} // namespace

const KindText& KindTexts(int kind) { return MagKindTexts[qBound(0, kind, KindCount - 1)]; }

bool KindDisabled(int kind, const MagFacts& f) {
    switch (kind) {
    case Tile3x3: return f.words < 8;
    case Tile4x4: return f.words < 15;
    case Tile5x5: return f.words < 24;
    case GapFill: return f.gapCount == 0 || f.words > 500;
    case OneInThree: return f.words < 10;
    case Space:
    case Anagrams: return false;
    case FindIt: return f.usableFindPairs < 1;
    case MultiGaps: return f.multiGaps < 1;
    case WriteGaps: return f.writeGaps < 1;
    case PromptGaps: return f.promptGaps < 1;
    case LongGaps: return f.longGaps < 1;
    case Comprehension: return f.comprehension < 1;
    default: return true;
    }
}

int GapFillInstructionText(const QByteArray& gapInstruction, const QByteArray& defaultLabel, int wordListShown,
                           QByteArray* own) {
    if (gapInstruction != defaultLabel) {
        if (own) *own = gapInstruction;
        return 0;
    }
    return wordListShown == 1 ? 220 : 219;
}

// ---- running text ----------------------------------------------------------------

int BreaksAfter(const QByteArray& word) {
    if (word.contains("|vbCrLf||vbCrLf|")) return 2;
    if (word.contains("|vbCrLf|")) return 1;
    return 0;
}

std::vector<QByteArray> SheetWordsOf(const std::vector<QByteArray>& words, int count, bool breaksAsSlashes) {
    std::vector<QByteArray> out(1);
    for (int i = 1; i <= count && size_t(i) < words.size(); ++i) {
        // A line break inside a word parts it as a blank does.
        QByteArray w = wordrule::BreaksAsBlanks(words[size_t(i)]);
        w.replace("|vbCrLf||vbCrLf|", "|vbCrLf|");
        w.replace("|vbCrLf|", breaksAsSlashes ? "///" : "");
        out.push_back(w);
    }
    return out;
}

QList<QByteArray> BuildLines(const QList<QList<QByteArray>>& tokensPerWord, const QList<int>& breaks,
                             const QByteArray& separator, double limit, const Width& width) {
    QList<QByteArray> lines = {QByteArray()};
    QByteArray running;
    // A line with one more token is never narrower, so the tokens that
    // join a line are the most for which it stays narrower than the limit.
    // How many that is is guessed from the tokens' widths, taken as the sum
    // of their characters' (each character is measured once), and then
    // checked on the line itself: a good guess costs two measures of the
    // line, not one for each halving of a search, and no line is built more
    // often than it is measured. Tokens are never measured one by one: an
    // anagram sheet has as many different ones as the text has words.
    const double separatorWidth = width(separator);
    std::array<double, 256> charWidths;
    charWidths.fill(-1);
    // Tokens longer than this are never measured alone: their width only
    // guides the guess, and such a token fills a line by itself.
    constexpr qsizetype LongToken = 256;
    auto tokenWidth = [&](const QByteArray& t) {
        if (t.size() > LongToken) return limit;
        double w = 0;
        for (char c : t) {
            double& cw = charWidths[static_cast<unsigned char>(c)];
            if (cw < 0) cw = width(QByteArray(1, c));
            w += cw;
        }
        return w;
    };
    // Narrower than the limit, measuring no more of a long line than it
    // takes to tell.
    auto narrower = [&](const QByteArray& s) {
        for (qsizetype m = 1024; m < s.size(); m *= 2)
            if (!(width(s.left(m)) < limit)) return false;
        return width(s) < limit;
    };
    std::vector<const QByteArray*> stretch;
    auto place = [&] {
        const size_t n = stretch.size();
        for (size_t i = 0; i < n;) {
            auto with = [&](size_t k) {   // the line and the next k tokens
                QByteArray s = running;
                for (size_t j = 0; j < k; ++j) {
                    if (j > 0) s += separator;
                    s += *stretch[i + j];
                }
                return s;
            };
            const size_t left = n - i;
            std::map<size_t, bool> tried;
            auto fits = [&](size_t k) {
                auto it = tried.find(k);
                if (it == tried.end()) it = tried.emplace(k, narrower(with(k))).first;
                return it->second;
            };
            // The guess: the tokens whose widths, added to the line's, stay
            // under the limit.
            size_t guess = 0;
            double estimate = running.isEmpty() ? 0 : running.size() > LongToken ? limit : width(running);
            while (guess < left) {
                estimate += (guess > 0 ? separatorWidth : 0) + tokenWidth(*stretch[i + guess]);
                if (!(estimate < limit)) break;
                ++guess;
            }
            // Checked on the line, and the guess moved out from in steps
            // that double until the answer lies between two tries.
            const size_t g = std::clamp<size_t>(guess, 1, left);
            size_t ok = 0, over = left + 1;   // ok tokens join; over do not
            if (fits(g)) {
                ok = g;
                for (size_t step = 1; ok < left; step *= 2) {
                    const size_t m = std::min(ok + step, left);
                    if (!fits(m)) {
                        over = m;
                        break;
                    }
                    ok = m;
                }
            } else {
                over = g;
                for (size_t step = 1; step < g; step *= 2) {
                    if (fits(g - step)) {
                        ok = g - step;
                        break;
                    }
                    over = g - step;
                }
            }
            while (over - ok > 1) {
                const size_t mid = ok + (over - ok) / 2;
                (fits(mid) ? ok : over) = mid;
            }
            if (ok > 0) {
                running = with(ok) + separator;
                lines.last() = running;
                i += ok;
            }
            if (i < n) {
                // The next token does not fit: it opens a line.
                lines << QByteArray();
                running = *stretch[i] + separator;
                lines.last() = running;
                ++i;
            }
        }
        stretch.clear();
    };
    for (int w = 0; w < tokensPerWord.size(); ++w) {
        for (const QByteArray& token : tokensPerWord[w]) stretch.push_back(&token);
        const int b = breaks.value(w);
        if (b == 0) continue;
        place();
        for (int k = 0; k < b; ++k) {
            lines << QByteArray();
            running.clear();
        }
    }
    place();
    for (QByteArray& l : lines) l = magTrimmed(l);
    return lines;
}

QList<QByteArray> FindItTextRows(const QList<QList<QByteArray>>& partsPerWord, const QList<int>& breaks,
                                 double limit, const Width& width, int most, bool* over) {
    // Whether the row with the part is narrower than the limit: a row is
    // never narrower than its beginning, so a long one is told by its
    // first 1024, 2048, ... characters before it is measured whole.
    auto fits = [&](const QByteArray& row, const QByteArray& part) {
        const qsizetype n = row.size() + part.size();
        for (qsizetype m = 1024; m < n; m *= 2) {
            const QByteArray piece = m <= row.size() ? row.left(m) : row + part.left(m - row.size());
            if (!(width(piece) < limit)) return false;
        }
        return width(row + part) < limit;
    };
    QByteArray running;
    QList<QByteArray> rows = {QByteArray()};
    bool cut = false;
    auto newRow = [&] {
        if (rows.size() + 1 >= most) {
            cut = true;
            return false;
        }
        rows << QByteArray();
        running.clear();
        return true;
    };
    for (int i = 0; i < partsPerWord.size() && !cut; ++i) {
        for (const QByteArray& part : partsPerWord[i]) {
            if (!fits(running, part) && !newRow()) break;
            running += part;
            rows.last() = running;
        }
        for (int b = 0; b < breaks.value(i) && !cut; ++b) newRow();
    }
    if (cut)
        while (!rows.isEmpty() && rows.last().trimmed().isEmpty()) rows.removeLast();
    if (over) *over = cut;
    return rows;
}

RunningFit FitRunningText(double ps, double contentHeight, double factor, double reserve,
                          const std::function<QList<QByteArray>(double)>& linesAt,
                          const std::function<double(double)>& textHeight) {
    return FitRunningText(ps, contentHeight, factor, [reserve](double) { return reserve; }, linesAt, textHeight);
}

RunningFit FitRunningText(double ps, double contentHeight, double factor,
                          const std::function<double(double)>& reserveAt,
                          const std::function<QList<QByteArray>(double)>& linesAt,
                          const std::function<double(double)>& textHeight) {
    // Sizes from 16 down to 9 points on one page, then on two pages, and so
    // on: each size is wrapped once, the pages and the sizes are bisected.
    RunningFit f;
    std::map<double, QList<QByteArray>> wrapped;
    auto linesOf = [&](double size) -> const QList<QByteArray>& {
        auto it = wrapped.find(size);
        if (it == wrapped.end()) it = wrapped.emplace(size, linesAt(size)).first;
        return it->second;
    };
    auto place = [&](int pages, double size) {
        f.size = size;
        f.pages = pages;
        f.lines = linesOf(size);
        const int n = static_cast<int>(f.lines.size());
        f.linesPerPage = (n - 1) / f.pages + 1;
        f.blockHeight = f.linesPerPage * factor * textHeight(f.size);
        // A page always holds one line: that many pages end the search.
        return !(f.blockHeight + reserveAt(f.size) > contentHeight - 400 * ps && f.pages < n);
    };
    const double start = 16 * ps;
    const int steps = StepsWhileAbove(start, 1, 9 * ps);
    const double smallest = start - steps;
    int lo = 0, hi = std::max(1, static_cast<int>(linesOf(smallest).size()));   // no fit on lo pages; on hi
    if (place(1, smallest)) hi = 1;
    else lo = 1;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (place(mid, smallest)) hi = mid;
        else lo = mid;
    }
    double size = smallest;
    if (hi == 1) {
        size = FirstFittingSize(start, 1, steps, [&](double s) { return place(hi, s); });
    } else {
        // On the fewest pages that hold the lines at the smallest size, a
        // larger size rarely fits as well (its lines are both more and
        // taller): looked for upward from the smallest, by doubling strides,
        // so that a long text is laid out at two or three sizes, not at the
        // largest first.
        int ok = steps, over = -1;   // fits at step ok; not at step over (-1: none tried)
        for (int d = 1; ok > 0; d *= 2) {
            const int k = std::max(0, ok - d);
            if (!place(hi, start - k)) {
                over = k;
                break;
            }
            ok = k;
        }
        while (ok - over > 1) {
            const int mid = over + (ok - over) / 2;
            (place(hi, start - mid) ? ok : over) = mid;
        }
        size = start - ok;
    }
    place(hi, size);
    f.pitch = f.linesPerPage > 0 ? f.blockHeight / f.linesPerPage : 0;
    return f;
}

void SpreadRows(RunningFit& fit, double ps, double contentHeight, double reserve, double step, double cap,
                double textHeight) {
    if (fit.linesPerPage <= 0) return;
    fit.pitch = fit.blockHeight / fit.linesPerPage;
    while (fit.blockHeight + reserve < contentHeight - 1000 * ps) {
        fit.blockHeight += step;
        if (fit.pitch <= cap * textHeight) fit.pitch = fit.blockHeight / fit.linesPerPage;
    }
}

QList<QByteArray> SpaceTokens(const QByteArray& word, const QByteArray& letters) {
    QList<QByteArray> out;
    for (char c : word)
        if (letters.contains(c)) out << QByteArray(1, c);
    return out;
}

QList<QByteArray> WordParts(const QByteArray& word, const QByteArray& raw) {
    // A word the word rule has already parted holds blanks where its
    // breaks were.
    if (!HoldsLineBreak(raw) && !word.contains(' ')) return {word};
    QList<QByteArray> parts;
    for (const QByteArray& part : wordrule::BreaksAsBlanks(word).split(' '))
        if (!part.isEmpty()) parts << part;
    if (parts.isEmpty()) parts << word;
    return parts;
}

QByteArray Anagram(const QByteArray& word, const std::function<int(int)>& draw) {
    const int n = static_cast<int>(word.size());
    QList<bool> drawn(n, false);
    QByteArray out;
    for (int k = 0; k < n; ++k) {
        int r = draw(n);
        while (r < 0 || r >= n || drawn[r]) r = draw(n);
        drawn[r] = true;
        out += word[r];
        out += ' ';
    }
    return out;
}

// ---- tile sheets -------------------------------------------------------------------

TileShape TileShapeOf(int kind) {
    if (kind == Tile4x4) return {15, 5, 3, 14};
    if (kind == Tile5x5) return {24, 6, 4, 12};
    return {8, 4, 2, 16};
}

QList<int> TilePartLengths(int words, int parts) {
    QList<int> out;
    if (parts <= 0) return out;
    const int q = words / parts, r = words - q * parts;
    for (int i = 1; i <= parts; ++i) out << (i <= r ? q + 1 : q);
    return out;
}

QList<QByteArray> TileParts(const std::vector<QByteArray>& words, int count, int parts) {
    const QList<int> lengths = TilePartLengths(count, parts);
    QList<QByteArray> out;
    int w = 1;
    for (int len : lengths) {
        QByteArray part;
        for (int k = 0; k < len && w <= count && size_t(w) < words.size(); ++k, ++w) part += " " + words[size_t(w)];
        out << part;
    }
    return out;
}

QList<QByteArray> DealTiles(const QList<QByteArray>& parts, const std::function<int(int)>& draw) {
    const int n = static_cast<int>(parts.size());
    QList<QByteArray> cards(n);
    QList<bool> used(n, false);
    for (int j = 0; j < n; ++j) {
        int s = draw(n);
        while (s < 0 || s >= n || used[s]) s = draw(n);
        used[s] = true;
        cards[s] = parts[j];
    }
    return cards;
}

// ---- optional-section sheets --------------------------------------------------

SectionText PrepareSectionText(const std::vector<QByteArray>& mixWords, int count, const QList<SheetItem>& items,
                               bool placeGaps, int charset) {
    SectionText out;
    QByteArray text;
    if (placeGaps) {
        QList<QByteArray> search;
        QList<int> stored;
        for (const SheetItem& it : items) {
            search << it.texts.value(0);
            stored << it.position;
        }
        const sectiongaps::Placement p = sectiongaps::PlaceGaps(sectiongaps::RunningText(mixWords, count), search,
                                                                stored, sectiongaps::PunctuationChars(charset, true));
        for (int i = 0; i < p.kept.size(); ++i) {
            SheetItem it = items[p.kept[i]];
            it.position = p.brackets[i];
            out.items << it;
        }
        text = p.text;
    } else {
        // The comprehension sheet keeps the brackets as written.
        text = " ";
        for (int i = 1; i <= count && size_t(i) < mixWords.size(); ++i) {
            QByteArray w = mixWords[size_t(i)];
            const int b = BreaksAfter(w);
            if (b) w.replace("|vbCrLf|", "");
            text += w + ' ';
            for (int k = 0; k < b; ++k) text += "\r\n";
        }
        int lead = 0;
        while (lead < text.size() && text[lead] == ' ') ++lead;
        text.remove(0, lead);
        out.items = items;
    }
    // Cut into words again: blanks and line ends separate; a line end after
    // a word adds a break to it.
    text = " " + text + " ";
    QByteArray word;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\r') {
            if (!word.isEmpty()) {
                out.words << word;
                out.breaks << 0;
                word.clear();
            }
            if (c == '\r') {
                if (!out.breaks.isEmpty()) ++out.breaks.last();
                ++i;  // its line feed
            }
        } else {
            word += c;
        }
    }
    return out;
}

QByteArray Entry(int place, const QByteArray& text) {
    return "(" + QByteArray(1, static_cast<char>(64 + place)) + ") " + text;
}

QList<QByteArray> BreakByCharacters(const QByteArray& text, double limit, const Width& width) {
    QList<QByteArray> out;
    QByteArray line;
    int start = 0;      // 0-based start of the current piece
    int lastBlank = -1; // 0-based
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == ' ') lastBlank = i;
        if (width(line + c) < limit) {
            line += c;
            continue;
        }
        int cut = lastBlank >= start ? lastBlank : i - 1;
        if (cut < start) cut = i;  // a single character wider than the limit
        out << text.mid(start, cut - start + 1);
        if (cut >= n - 1) return out;
        if (c == ' ' && cut == i) {
            start = i + 1;
            line.clear();
        } else {
            start = cut + 1;
            line = text.mid(start, i - start + 1);
        }
        lastBlank = -1;
    }
    if (!line.isEmpty()) out << line;
    return out;
}

QList<QByteArray> LayEntries(const QList<QByteArray>& entries, double limit, const Width& width) {
    QList<QByteArray> lines = {QByteArray()};
    for (const QByteArray& e : entries) {
        if (width(lines.last() + e) < limit) {
            lines.last() += e + "     ";
            continue;
        }
        if (!lines.last().isEmpty()) {
            lines << QByteArray();
            if (width(e) < limit) {
                lines.last() += e + "     ";
                continue;
            }
        }
        const QList<QByteArray> pieces = BreakByCharacters(e, limit, width);
        if (!pieces.isEmpty()) {
            lines.last() = pieces[0];
            for (int i = 1; i < pieces.size(); ++i) lines << pieces[i];
        }
        lines << QByteArray();
    }
    while (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QList<QByteArray> NumberBlock(int n, const QList<QByteArray>& lines) {
    QList<QByteArray> out;
    for (int i = 0; i < lines.size(); ++i) out << (i == 0 ? QByteArray::number(n) + ".  " : QByteArray("     ")) + lines[i];
    if (out.isEmpty()) out << QByteArray::number(n) + ".  ";
    return out;
}

QList<QList<QByteArray>> WriteGapRows(int gaps) {
    QList<QList<QByteArray>> rows;
    for (int m = 1; m <= gaps; m += 2) {
        if (m + 1 <= gaps) rows << QList<QByteArray>{"###2lines###" + QByteArray::number(m)};
        else rows << QList<QByteArray>{"###1line###" + QByteArray::number(m)};
    }
    return rows;
}

bool PromptGapsOneALine(const QList<SheetItem>& items, double contentWidth, double ps, const Width& width) {
    for (const SheetItem& it : items) {
        const QByteArray a = it.texts.value(0);
        if (width(it.prompt + "     " + a) > contentWidth / 2 - 1000 * ps) return true;
        if (width(it.prompt) > (contentWidth - 500) / 5) return true;
        if (it.prompt.size() + a.size() > 30) return true;
    }
    return false;
}

QList<QList<QByteArray>> PromptGapBlocks(const QList<SheetItem>& items, double contentWidth, double ps,
                                         const Width& width) {
    if (!PromptGapsOneALine(items, contentWidth, ps, width)) return WriteGapRows(static_cast<int>(items.size()));
    const double limit = contentWidth - 1000 * ps;
    QList<QList<QByteArray>> blocks;
    for (int i = 0; i < items.size(); ++i) {
        const QByteArray p = items[i].prompt;
        QList<QByteArray> block;
        if (width(p) <= limit) {
            block << "###line###" + QByteArray::number(i + 1) + ".  (" + p + ")  ";
            if (width(p) > contentWidth / 2) block << "###line###";
        } else {
            QList<QByteArray> pieces = BreakByCharacters(p, limit, width);
            pieces.last() += "###line###)  ";
            pieces[0] = QByteArray::number(i + 1) + ".  (" + pieces[0];
            block = pieces;
            block << "###line###";
        }
        blocks << block;
    }
    return blocks;
}

double SectionLineSpacing(double contentHeight, double ps, int lines, double textHeight) {
    if (lines <= 0) return 0;
    double d = std::floor((contentHeight - 300 * ps) / lines + 0.5);
    if (d > 2 * textHeight) d = std::floor(2 * textHeight + 0.5);
    return d;
}

SectionFit FitSectionSheet(const SectionText& text, double ps, double contentWidth, double contentHeight,
                           const std::function<QList<QList<QByteArray>>(double)>& blocksAt,
                           const std::function<Width(double)>& widthAt,
                           const std::function<double(double)>& textHeight) {
    SectionFit fit;
    QList<QByteArray> textLines;
    QList<QList<QByteArray>> blocks;
    int rows = 0;
    bool blockTooLong = false;
    // The sheet laid out at one size over `pages` pages; whether it fits.
    auto layOut = [&](double size, int pages) {
        const Width width = widthAt(size);
        // The text.
        textLines.clear();
        QByteArray line;
        for (int i = 0; i < text.words.size(); ++i) {
            const QByteArray& w = text.words[i];
            if (width(line + w + " ") < contentWidth - 400 * ps) {
                line += w + " ";
            } else {
                textLines << line;
                line = w + " ";
            }
            for (int b = 0; b < text.breaks.value(i); ++b) {
                textLines << line;
                line.clear();
            }
        }
        if (!line.isEmpty()) textLines << line;
        blocks = blocksAt(size);
        for (const QList<QByteArray>& b : blocks)
            if (b.size() > 10) {
                // Blocks only shrink with the size: the first size tried settles it.
                blockTooLong = true;
                return true;
            }
        int n = static_cast<int>(textLines.size()) + 1;
        for (const QList<QByteArray>& b : blocks) n += static_cast<int>(b.size()) + 1;
        rows = (n + pages - 1) / pages;
        return (contentHeight - 500 * ps) / rows >= 1.25 * textHeight(size);
    };
    // On each number of pages, the size from 16 points down a point at a
    // time while above 10; then one page more.
    const double start = 16 * ps;
    const int steps = StepsWhileAbove(start, 1, 10 * ps);
    double size = start;
    for (int pages = 1;; ++pages) {
        if (pages > 10) {
            fit.failure = "the sheet needs more than 10 pages";
            return fit;
        }
        // Nothing fits at the smallest size: a page more, at one layout.
        const bool fitsAtSmallest = layOut(start - steps, pages);
        if (!blockTooLong && !fitsAtSmallest) continue;
        // The first size tried (the largest) has the longest blocks.
        if (!blockTooLong) {
            size = FirstFittingSize(start, 1, steps, [&](double s) { return layOut(s, pages); });
            layOut(size, pages);
        }
        if (blockTooLong) {
            fit.failure = "an answer block needs more than 10 lines";
            return fit;
        }
        break;
    }
    if (textLines.size() > 1000) {
        fit.failure = "the text needs more than 1000 lines";
        return fit;
    }
    // Text lines and the separator fill pages of `rows`; blocks follow, never split.
    QList<SectionPage> out;
    QList<QByteArray> all = textLines;
    all << QByteArray();
    for (int i = 0; i < all.size(); ++i) {
        if (i % rows == 0) out << SectionPage();
        out.last().lines << all[i];
    }
    int w = static_cast<int>(out.last().lines.size()) % rows == 0 && !blocks.isEmpty() ? rows
                                                                                        : int(out.last().lines.size());
    if (w >= rows && !blocks.isEmpty()) {
        out << SectionPage();
        w = 0;
    }
    for (int b = 0; b < blocks.size(); ++b) {
        for (const QByteArray& l : blocks[b]) out.last().lines << l;
        out.last().lines << QByteArray();
        w += static_cast<int>(blocks[b].size()) + 1;
        if (w >= rows && b + 1 < blocks.size()) {
            out << SectionPage();
            w = 0;
        }
    }
    if (out.size() > 10) {
        fit.failure = "the sheet needs more than 10 pages";
        return fit;
    }
    for (const SectionPage& p : out)
        if (p.lines.size() > 150) {
            fit.failure = "a page needs more than 150 lines";
            return fit;
        }
    fit.ok = true;
    fit.size = size;
    fit.pages = out;
    return fit;
}

} // namespace magsheets
