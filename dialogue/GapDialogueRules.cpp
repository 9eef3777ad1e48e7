/*
 * Splits each Gap Dialogue line into words and the punctuation tails after them, marks words as
 * gaps by level, checks the answers, and lays lines out left to right with widths from a
 * TextMeasure. SplitGapLines tells each line whether the line before it ended in punctuation, and
 * this changes how its leading blanks and marks land in tails[0]. The level lives in two ints the
 * caller owns and changes only through the level functions. LayoutLine and FirstPlacementFont both
 * try sizes through FirstFittingSize.
 */
#include "dialogue/GapDialogueRules.h"
#include <algorithm>
#include "dialogue/DialogueRows.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "shell/WordRule.h"

using basic::CLng;

namespace gapdialogue {

namespace {
bool inRange(unsigned char c, int lo, int hi) { return c >= lo && c <= hi; }

bool asciiLetterOrDigit(unsigned char c) {
    return inRange(c, 'a', 'z') || inRange(c, 'A', 'Z') || inRange(c, '0', '9');
}

// Rounds through CLng, so every x of a layout stays on a whole twip after each step.
double whole(double v) { return static_cast<double>(CLng(v)); }
} // namespace

bool IsWordLetter(char ch, int charset) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (asciiLetterOrDigit(c)) return true;
    if (charset == 238) {
        // Umlauts and sharp s as in the Western set, then the Polish letters.
        static const unsigned char polish[] = {0xC4, 0xE4, 0xCB, 0xEB, 0xD6, 0xF6, 0xDC, 0xFC, 0xDF,
                                               165,  198,  202,  163,  209,  211,  140,  143,  175,
                                               185,  230,  234,  179,  241,  243,  156,  159,  191};
        return std::find(std::begin(polish), std::end(polish), c) != std::end(polish);
    }
    // Accented capitals and small letters; the division sign counts, the
    // multiplication sign does not.
    if (c == 0x8C || c == 0x9C || c == 0x9F) return true;
    return c >= 0xC0 && c != 0xD7;
}

bool IsPunctuation(char c, int charset) { return !wordrule::PartsWords(c) && !IsWordLetter(c, charset); }

// Walks the line byte by byte. A letter after a non-letter opens a word and its tail, and the word
// is stored once a non-letter or the line's end closes it. "Hi, you!" gives the words Hi and you
// with the tails "", ", " and "! ". With afterPunctuation set, a leading blank becomes a space in
// tails[0], and a leading mark gets no space in front of it.
SplitLine SplitGapLine(const QByteArray& line, bool afterPunctuation, int charset) {
    SplitLine s;
    s.tails << QByteArray();
    enum Kind { Separator, Letter, Punct };
    Kind prev = afterPunctuation ? Punct : Separator;
    qsizetype start = 0;
    int length = 0;
    const qsizetype n = line.size();
    Kind last = Separator;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = line[i];
        const Kind kind = wordrule::PartsWords(c) ? Separator : IsWordLetter(c, charset) ? Letter : Punct;
        if (kind == Letter) {
            if (prev != Letter) {
                // A 21st word ends the split at once with tooManyWords set; words and tails then
                // hold only what was reached.
                if (s.words.size() >= MaxWords) {
                    s.tooManyWords = true;
                    return s;
                }
                s.words << QByteArray();
                s.tails << QByteArray();
                start = i;
                length = 1;
            } else {
                ++length;
            }
            if (i == n - 1) s.words.last() = line.mid(start, length);
        } else if (prev == Letter) {
            s.words.last() = line.mid(start, length);
        }
        // Spaces are collapsed after each byte, so "a, - b" gives the tail ", - " rather than two
        // spaces before the dash.
        QByteArray& tail = s.tails.last();
        if (kind == Punct) {
            if (prev == Separator) {
                tail += ' ';
                tail += c;
            } else {
                tail += c;
                if (i == n - 1) tail += ' ';
            }
        } else if (kind == Separator && prev == Punct) {
            // A carriage return in a tail would break the label's line.
            tail += ' ';
        }
        while (tail.contains("  ")) tail.replace("  ", " ");
        prev = kind;
        last = kind;
    }
    s.endsInPunctuation = n > 0 && last == Punct;
    // Every tail after a word is made non-empty, so shown words never run together; tails[0] may
    // stay empty.
    for (qsizetype w = 1; w < s.tails.size(); ++w)
        if (s.tails[w].isEmpty()) s.tails[w] = " ";
    for (QByteArray& w : s.words) w = basic::Trim(w);
    return s;
}

std::vector<SplitLine> SplitGapLines(const std::vector<QByteArray>& lines, int charset) {
    std::vector<SplitLine> out;
    bool afterPunct = false;
    for (const QByteArray& l : lines) {
        out.push_back(SplitGapLine(l, afterPunct, charset));
        // Taken from the raw last byte of the line, so an empty line resets it to false for the
        // next line.
        afterPunct = !l.isEmpty() && IsPunctuation(l.back(), charset);
    }
    return out;
}

// Level 1 makes gaps of words 1, 4, 7 and so on, level 2 adds 2, 5, 8, level 3 takes every word,
// and level 0 takes none. Of six words at level 2, words 1, 2, 4 and 5 become gaps. A one-byte
// word stays shown but keeps its slot, so the pattern does not shift.
std::vector<bool> ChooseGaps(const QList<QByteArray>& words, int level) {
    std::vector<bool> gaps(static_cast<size_t>(words.size()), false);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const int w = static_cast<int>(i) + 1;
        bool gap = false;
        if (level >= 1 && (w - 1) % 3 == 0) gap = true;
        if (level >= 2 && (w - 2) % 3 == 0) gap = true;
        if (level >= 3) gap = true;
        gaps[static_cast<size_t>(i)] = gap && words[i].size() >= 2;
    }
    return gaps;
}

void LevelOnEntry(int& level, int zeroHeld) {
    // Level 0 becomes 1 on entry unless zeroHeld is -1. Among these functions only PreviousLevel
    // sets -1, when it steps from 1 to 0.
    if (level == 0 && zeroHeld != -1) level = 1;
}

bool NextLevel(int& level, int& zeroHeld) {
    if (level >= 3) return false;
    zeroHeld = 0;
    ++level;
    return true;
}

bool PreviousLevel(int& level, int& zeroHeld) {
    if (level <= 0) return false;
    if (level == 1) zeroHeld = -1;
    --level;
    return true;
}

void LevelsOnReturn(int& level, int& zeroHeld) {
    level = 0;
    zeroHeld = 0;
}

bool SwallowsRepeatedLetter(const QByteArray& text, int caret, const QByteArray& word) {
    // For the word "apple", the box "aa" with the caret at 2 is swallowed, because the word's
    // second letter is p; for "aardvark" it is not.
    if (text.size() != 2 || caret != 2) return false;
    const QByteArray first = LowerCaseText(text.left(1));
    const QByteArray second = LowerCaseText(text.mid(1, 1));
    const QByteArray wordSecond = LowerCaseText(basic::Trim(word).mid(1, 1));
    return first == second && second != wordSecond;
}

GapPlace NextOpenGap(const std::function<bool(int, int)>& visible, int line, int index) {
    for (int l = std::max(line, 0); l < MaxLines; ++l) {
        for (int i = (l == line ? index + 1 : 0); i <= MaxWords; ++i)
            if (visible(l, i)) return {l, i};
    }
    return {};
}

void CheckMessage(int right, int total, QByteArray& prompt, QByteArray& title) {
    // Zero gaps out of zero counts as all right. A partial score shows the truncated percent, so 2
    // of 3 shows 66%. No right gap clears the title.
    if (right == total) {
        prompt = "100%  " + LabelText(140) + " " + LabelText(149);
        title = LabelText(144);
    } else if (right > 0) {
        prompt = LabelText(118) + " = " + QByteArray::number(dialogue::TruncatedPercent(right, total)) + "%\r" +
                 LabelText(222);
        title = LabelText(141);
    } else {
        prompt = "0%  " + LabelText(150);
        title.clear();
    }
}

GapCheck CheckGaps(const std::vector<GapEntry>& gaps) {
    GapCheck c;
    for (const GapEntry& g : gaps) {
        ++c.total;
        // A freed gap is wrong even when its box now holds the word.
        const bool ok = g.state != GapState::Freed && basic::Trim(g.answer) == basic::Trim(g.key);
        c.right.push_back(ok);
        if (ok) ++c.rightCount;
    }
    CheckMessage(c.rightCount, c.total, c.prompt, c.title);
    return c;
}

int FreeWordTarget(const std::vector<GapEntry>& gaps) {
    for (size_t i = 0; i < gaps.size(); ++i) {
        const GapEntry& g = gaps[i];
        if (g.state == GapState::Open && basic::Trim(g.answer) != basic::Trim(g.key)) return static_cast<int>(i);
    }
    return -1;
}

LinePlacement LayoutLine(const QByteArray& label0, const std::vector<LineWord>& words, double x0, double limit,
                         double startSize, double floor, TextMeasure& m) {
    LinePlacement p;
    m.setBold(false);
    // When word 1 is shown whole, its caption already carries tails[0] through WholeWordCaption,
    // so label0 is laid out only ahead of an open first gap.
    const bool label0First = !words.empty() && words[0].openGap && !label0.isEmpty();
    auto placeAt = [&](double s) {
        m.setSize(s);
        p.size = s;
        p.label0Left = x0;
        p.boxLefts.assign(words.size(), 0);
        p.labelLefts.assign(words.size(), 0);
        double x = label0First ? whole(x0 + m.width(label0)) : x0;
        for (size_t w = 0; w < words.size(); ++w) {
            const LineWord& lw = words[w];
            if (lw.openGap) {
                p.boxLefts[w] = x;
                const double left = whole(x + lw.boxWidth);
                p.labelLefts[w] = left;
                x = lw.caption.isEmpty() ? left : whole(left + m.width(lw.caption));
            } else {
                const double left = w == 0 ? x0 : x;
                p.labelLefts[w] = left;
                x = whole(left + m.width(lw.caption));
            }
        }
        p.right = x;
        return x <= limit;
    };
    // placeAt runs once more at the chosen size, because p holds whichever size FirstFittingSize
    // tried last.
    placeAt(FirstFittingSize(startSize, 1, StepsDownTo(startSize, 1, floor), placeAt));
    return p;
}

QByteArray WholeWordCaption(const SplitLine& line, int w, const QByteArray& word) {
    // QList::value gives an empty tail for an index past the end. Word 1 also carries what stands
    // before it, so "Hi" of "Hi, you!" becomes "Hi, ".
    QByteArray c = word + line.tails.value(w);
    if (w == 1) c = line.tails.value(0) + c;
    return c;
}

double FirstPlacementFont(const SplitLine& line, const std::vector<bool>& gaps, double s, double floor,
                          TextMeasure& m) {
    m.setBold(false);
    const qsizetype n = line.words.size();
    // Follows LayoutLine's walk from LineStart, with boxes as wide as the word plus 100 and 30
    // twips of clearance. The walk ends at the first word past LineLimit, and a word beyond the
    // end of gaps is treated as shown whole.
    auto fits = [&](double s) {
        m.setSize(s);
        double x = LineStart;
        bool tooWide = false;
        for (qsizetype i = 0; i < n && !tooWide; ++i) {
            const int w = static_cast<int>(i) + 1;
            const bool gap = static_cast<size_t>(i) < gaps.size() && gaps[static_cast<size_t>(i)];
            QByteArray caption;
            if (gap) {
                if (w == 1) x = whole(x + m.width(line.tails.value(0)));
                const double box = whole(m.width(line.words[i]) + 100);
                x = whole(x + box + 30);
                caption = line.tails.value(w);
            } else {
                caption = WholeWordCaption(line, w, line.words[i]);
            }
            x = whole(x + m.width(caption));
            tooWide = x > LineLimit;
        }
        return !tooWide;
    };
    return FirstFittingSize(s, 1, StepsDownTo(s, 1, floor), fits);
}

} // namespace gapdialogue
