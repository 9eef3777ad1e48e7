/*
 * Implements the text and the playing rules of the optional gap sections as functions that need no
 * window. RunningText joins the words into one text. PlaceGaps puts each item's answer at its
 * nearest whole-word occurrence and replaces it with a numbered marker. MarkedText then tracks
 * each marker's position and selection as gaps are filled. ChooseOption, CheckTypedGaps and
 * TryLongAnswer update a tally owned by the caller and return outcomes that tell the form which
 * gap to fill and where to go next; the row helpers map gap numbers onto the five rows and their
 * scroll bar.
 */
#include "mixgap/SectionGaps.h"
#include "platform/CodePage.h"
#include "shell/WordRule.h"
#include <QString>
#include <cmath>

namespace sectiongaps {

namespace {

// Characters the code page lacks are left out rather than becoming '?'.
QByteArray sectionEncoded(const QString& chars, int charset) {
    QByteArray s;
    for (QChar c : chars) {
        const unsigned char b = codepage::fromUnicodeChar(c.unicode(), charset);
        if (b) s += static_cast<char>(b);
    }
    return s;
}

bool sectionIsSeparator(char c, const QByteArray& punctuation) { return c == ' ' || punctuation.contains(c); }

// Ten bytes, the same length as Marker(n) for n below 100, so the later 10-byte replace swaps one
// placeholder for one marker. Its "[" is the only one the running text can hold.
const QByteArray PlaceHolder = "[###xx###]";

} // namespace

QByteArray PunctuationChars(int charset, bool withHash) {
    // Every charset other than Eastern European gets the Western list and is encoded against the
    // Western code page.
    const bool polish = charset == codepage::CharsetEastEurope;
    QString chars = polish ? QStringLiteral("`\u00AC!$\u20AC%^&*()_-+={}[]:;@'~#<,>.?/|\\\u00A1\u2026"
                                            "\u2018\u2019\u201C\u201D\u2014\u02DC\u00B4\u00AB\u00BB'\u201E\u2013"
                                            "\u2039\u203A\u00BD\"")
                           : QStringLiteral("`\u00AC!\u00A3$\u20AC%^&*()_-+={}[]:;@'~#<,>.?/|\\\u00BF\u00A1\u2026"
                                            "\u2018\u2019\u201C\u201D\u2014\u02DC\u00B4\u00AB\u00BB'\u201E\u2013"
                                            "\u2039\u203A\"");
    if (!withHash) chars.remove(QLatin1Char('#'));
    return sectionEncoded(chars, polish ? codepage::CharsetEastEurope : codepage::CharsetWestern);
}

QByteArray RunningText(const std::vector<QByteArray>& words, int count) {
    // Example: words {"", "a|vbCrLf|", "b"} with count 2 build " a \r\nb ", and removing the
    // leading space gives "a \r\nb ". The trailing space stays.
    QByteArray t = " ";
    // Index 0 is skipped, and a count past the end of the vector stops at its last word.
    for (int i = 1; i <= count && i < static_cast<int>(words.size()); ++i) {
        QByteArray w = words[size_t(i)];
        int breaks = 0;
        // The double mark is tested first because it also contains the single one. The replace
        // below removes every mark in the word.
        if (w.contains("|vbCrLf||vbCrLf|")) breaks = 2;
        else if (w.contains("|vbCrLf|")) breaks = 1;
        if (breaks) w.replace("|vbCrLf|", "");
        t += w;
        t += ' ';
        for (int b = 0; b < breaks; ++b) t += "\r\n";
    }
    int lead = 0;
    while (lead < t.size() && t[lead] == ' ') ++lead;
    t.remove(0, lead);
    t.replace('[', '(');
    t.replace(']', ')');
    return t;
}

QList<int> WholeWordCandidates(const QByteArray& text, const QByteArray& answer, const QByteArray& punctuation) {
    QList<int> out;
    if (answer.isEmpty()) return out;
    const int len = static_cast<int>(answer.size());
    const int n = static_cast<int>(text.size());
    int from = 0;
    // The cap counts accepted hits only; rejected occurrences keep the search going.
    while (out.size() < 100) {
        const int idx = static_cast<int>(text.indexOf(answer, from));
        if (idx < 0) break;
        // Example: in "a cat" (n 5), "cat" at idx 2 gives k 3. The space before it passes the
        // test, and 3 + 3 ≥ 5 passes the end test without reading past the text.
        const int k = idx + 1;
        const bool before = k == 1 || sectionIsSeparator(text[idx - 1], punctuation) || text[idx - 1] == '\n';
        const bool after = k + len >= n || sectionIsSeparator(text[k + len - 1], punctuation);
        if (before && after) out << k;
        // Restarting one byte after the hit, not after the answer, lets overlapping occurrences be
        // found.
        from = idx + 1;
    }
    return out;
}

int NearestCandidate(const QList<int>& candidates, int target) {
    // A best of 0 means none yet, because positions are 1-based. The strict comparison keeps the
    // earlier of a tie: with candidates 10 and 20 and target 15, the result is 10. An empty list
    // gives 0.
    int best = 0;
    int bestDistance = 0;
    for (int k : candidates) {
        const int d = std::abs(target - k);
        if (best == 0 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

QByteArray TwoDigits(int n) { return n < 10 ? "0" + QByteArray::number(n) : QByteArray::number(n); }

QByteArray Marker(int n) { return "[" + TwoDigits(n) + "......]"; }

Placement PlaceGaps(const QByteArray& running, const QList<QByteArray>& searchTexts,
                    const QList<int>& storedPositions, const QByteArray& punctuation) {
    QList<int> items;                 // original indexes still in play
    QList<int> starts;                // their current target positions
    for (int i = 0; i < searchTexts.size(); ++i) {
        items << i;
        // value(i) gives 0 when storedPositions is shorter than searchTexts.
        starts << storedPositions.value(i);
    }
    QByteArray work;
    bool restart = true;
    // Each restart removes one item, so there are at most searchTexts.size() + 1 passes. The loop
    // ends on the first pass that places every remaining item.
    while (restart) {
        restart = false;
        work = running;
        for (int item = 0; item < items.size(); ++item) {
            const QByteArray answer = searchTexts[items[item]];
            const int k = NearestCandidate(WholeWordCandidates(work, answer, punctuation), starts[item]);
            // k is 0 when there is no whole-word occurrence (also for an empty answer).
            // starts[item - 1] already holds the previous item's position from this pass, which
            // keeps the gaps in item order.
            if (k == 0 || (item > 0 && k < starts[item - 1])) {
                // Dropped: the others are placed again from the first, each
                // near the place it had, so they land where they were.
                items.removeAt(item);
                starts.removeAt(item);
                restart = true;
                break;
            }
            starts[item] = k;
            // Example: "the cat sat" with "cat" at k 5 becomes "the [###xx###] sat". Because the
            // placeholder is longer than most answers, later items are sought in the shifted text.
            work = work.left(k - 1) + PlaceHolder + work.mid(k - 1 + answer.size());
        }
    }
    Placement p;
    // When nothing can be placed, the text is returned unchanged, with no brackets and no kept
    // items.
    if (items.isEmpty()) {
        p.text = running;
        return p;
    }
    // Brackets stand only in placeholders: the running text has none.
    int n = 0;
    int at = static_cast<int>(work.indexOf('['));
    while (at >= 0) {
        ++n;
        // The marker has the placeholder's length, so the positions already recorded stay valid.
        // The search resumes past the marker just written.
        work.replace(at, 10, Marker(n));
        p.brackets << at + 1;
        at = static_cast<int>(work.indexOf('[', at + 10));
    }
    p.text = work;
    p.kept = items;
    return p;
}

// ---- MarkedText -------------------------------------------------------------

MarkedText::MarkedText(const Placement& p) : text(p.text) {
    // As a 0-based index, the 1-based bracket position is the character after "[", so each open
    // marker's selection covers its 8 characters "nn......".
    for (int b : p.brackets) {
        bracket_ << b;
        selStart_ << b;
        selLength_ << 8;
        filled_ << false;
    }
}

void MarkedText::fill(int gap, const QByteArray& tag, const QByteArray& answer) {
    const int i = gap - 1;
    if (i < 0 || i >= count() || filled_[i]) return;
    // Example: gap 3 with tag "=A" and answer "dog" gives "[03=A] dog" (10 bytes, delta 0); with
    // tag "" it gives "[03] dog" (delta -2).
    const QByteArray f = "[" + TwoDigits(gap) + tag + "] " + answer;
    const int at = bracket_[i] - 1;
    text.replace(at, 10, f);
    const int delta = static_cast<int>(f.size()) - 10;
    // at is the 0-based "[". Adding 3 skips "[nn", then the tag, then 2 for "] ", which lands on
    // the first byte of the answer.
    selStart_[i] = at + 3 + static_cast<int>(tag.size()) + 2;
    selLength_[i] = static_cast<int>(answer.size());
    filled_[i] = true;
    // Only markers after the filled one move; the ones before it keep their positions.
    for (int j = i + 1; j < count(); ++j) {
        bracket_[j] += delta;
        selStart_[j] += delta;
    }
}

int MarkedText::hit(int s, int length) const {
    for (int i = 0; i < count(); ++i) {
        const int p = bracket_[i];
        // A selection that begins before the marker hits it only if it reaches past the first
        // digit. Otherwise the hit window is p through p + selLength + 1. Example: an open marker
        // with p 10 takes a caret at 0-based 10 to 19.
        if (s < p) {
            if (s + length - 1 > p) return i + 1;
        } else if (s == p || s <= p + selLength_[i] + 1) {
            return i + 1;
        }
    }
    return 0;
}

// ---- scores -------------------------------------------------------------------

int Percent(int part, int whole) {
    if (whole <= 0) return 0;
    // Halves round up: 1 of 8 is 12.5, which gives 13, and 2 of 3 gives 67.
    return static_cast<int>(std::floor(double(part) / double(whole) * 100.0 + 0.5));
}

QByteArray ScoreText(const QByteArray& scoreLabel, int percent) {
    return scoreLabel + ": " + QByteArray::number(percent) + "%";
}

QByteArray FirstTimeText(const QByteArray& label, int right, int of) {
    return label + " : " + QByteArray::number(right) + "/" + QByteArray::number(of) + " = "
           + QByteArray::number(Percent(right, of)) + "%";
}

// ---- multiple choice --------------------------------------------------------------

bool MakeChoiceItem(const QList<QByteArray>& choices, const QList<int>& flags, ChoiceItem& item) {
    item = ChoiceItem();
    // Only the first four choices are considered. Blank choices are skipped but kept choices stay
    // untrimmed, and each flag stays aligned with its kept choice. If the file's first choice is
    // blank, the next non-blank one becomes options[0], which ChooseOption treats as right.
    for (int i = 0; i < choices.size() && i < 4; ++i) {
        if (choices[i].trimmed().isEmpty()) continue;
        item.options << choices[i];
        item.flags << flags.value(i);
    }
    // With fewer than two options, the item is left reset and the function returns false.
    if (item.options.size() < 2) return false;
    item.shown = item.options;
    item.states = QList<OptionState>(item.options.size(), OptionState::Open);
    return true;
}

void ShuffleChoices(ChoiceItem& item, const std::function<int(int)>& draw) {
    const int n = static_cast<int>(item.options.size());
    QList<bool> dealt(n, false);
    item.shown.clear();
    for (int p = 0; p < n; ++p) {
        // The loop redraws until it gets an index in range that has not been dealt yet. It ends
        // only if draw eventually returns every remaining index.
        int r = draw(n);
        while (r < 0 || r >= n || dealt[r]) r = draw(n);
        dealt[r] = true;
        item.shown << item.options[r];
    }
}

ChoiceOutcome ChooseOption(ChoiceItem& item, int place, ChoiceTally& tally) {
    ChoiceOutcome out;
    const int i = place - 1;
    const int n = static_cast<int>(item.shown.size());
    // A place out of range, a finished item or a crossed place is ignored without counting a
    // click. The loop below also ignores clicks once any place is marked Right.
    if (i < 0 || i >= n || item.done || item.states[i] == OptionState::Wrong) return out;
    for (OptionState s : item.states)
        if (s == OptionState::Right) return out;
    out.judged = true;
    ++tally.clicks;
    const QByteArray& text = item.shown[i];
    int choice = 0;
    // When texts repeat, matching options[0] wins and gives choice 1. Otherwise the choice is the
    // first flagged option with the same text.
    if (text == item.options[0]) {
        choice = 1;
    } else {
        for (int k = 1; k < item.options.size(); ++k)
            if (item.flags.value(k) == 1 && item.options[k] == text) {
                choice = k + 1;
                break;
            }
    }
    if (choice) {
        if (item.wrongTries == 0) ++tally.firstTimeRight;
        ++tally.rightClicks;
        item.states[i] = OptionState::Right;
        out.right = true;
        out.fillChoice = choice;
    } else {
        item.states[i] = OptionState::Wrong;
        ++item.wrongTries;
        // Once wrong tries reach n - 1, only one place is still open, and it is given. Example:
        // with 4 options, the third wrong click gives the last place, and the gap takes choice 1.
        if (item.wrongTries + 1 == n) {
            for (int j = 0; j < n; ++j)
                if (item.states[j] == OptionState::Open) {
                    item.states[j] = OptionState::Given;
                    out.givenPlace = j + 1;
                    break;
                }
            out.fillChoice = 1;
        }
    }
    // A nonzero fillChoice finishes the item whether the answer was right or given.
    if (out.fillChoice) {
        item.done = true;
        ++tally.done;
    }
    return out;
}

// ---- option boxes --------------------------------------------------------------

OptionLayout LayOutOptions(int n, double top, double bottom, double backLeft, double backWidth, double firstBoxLeft,
                           double s) {
    OptionLayout l;
    const double span = bottom - top;
    for (int p = 1; p <= n; ++p) {
        Box b;
        // Four options form two rows of two: odd places go in the left column at firstBoxLeft, and
        // (p - 1) / 2 picks the row. The pitch is half the span, rounded down to a multiple of 15.
        if (n == 4) {
            const double pitch = 15 * std::floor(span / 2 / 15);
            b.height = 15 * std::floor((span / 2 - 90 * s) / 15);
            b.top = top + pitch * ((p - 1) / 2);
            b.left = (p % 2 == 1) ? firstBoxLeft : backLeft + (backWidth - 240) / 2 + 600 * s;
            b.width = (backWidth - 240 * s) / 2 - 360 * s - (b.height + 90 * s);
        } else {
            const double pitch = 15 * std::floor(span / n / 15);
            // Example with s 1, span 1800 and n 3: the pitch is 600 and the height is 15 *
            // floor(510 / 15) = 510, so the tops are top, top + 600 and top + 1200.
            b.height = 15 * std::floor((span / n - 90 * s) / 15);
            b.top = top + pitch * (p - 1);
            b.left = firstBoxLeft;
            // The width leaves room for the square icon, which is as tall as the box, and the 90 *
            // s before it.
            b.width = backLeft + backWidth - firstBoxLeft - (b.height + 90 * s);
        }
        l.boxes << b;
        l.letters << Box{b.left - 360 * s, b.top, 0, 0};
        l.icons << Box{b.left + b.width + 90 * s, b.top, b.height, b.height};
    }
    return l;
}

// ---- typed gaps ---------------------------------------------------------------

QByteArray StripAnswer(const QByteArray& text, const QByteArray& punctuation) {
    QByteArray t = text;
    while (t.size() >= 2 && sectionIsSeparator(t.back(), punctuation)) t.chop(1);
    // Example: "  dog!" loses its "!" and then its leading spaces, giving "dog". "!!" stops at
    // "!", and because that character is still a separator, it is returned as it is.
    if (t.isEmpty() || sectionIsSeparator(t.back(), punctuation)) return t;
    while (t.size() >= 2 && sectionIsSeparator(t.front(), punctuation)) t.remove(0, 1);
    return t;
}

bool AnswersMatch(const QByteArray& typed, const QByteArray& accepted, const QByteArray& punctuation,
                  const std::function<QByteArray(const QByteArray&)>& lower) {
    // A line break inside an answer is a blank (the word rule): a gap's box takes none.
    return lower(StripAnswer(wordrule::BreaksAsBlanks(typed), punctuation)) ==
           lower(StripAnswer(wordrule::BreaksAsBlanks(accepted), punctuation));
}

CheckOutcome CheckTypedGaps(QList<TypedGap>& gaps, TypedTally& tally, int currentGap, int pageFirst,
                            const QByteArray& punctuation,
                            const std::function<QByteArray(const QByteArray&)>& lower) {
    CheckOutcome out;
    const int total = static_cast<int>(gaps.size());
    for (int i = 0; i < total; ++i) {
        TypedGap& g = gaps[i];
        // The trimmed text is stored back into the gap, so the caller sees it trimmed.
        g.typed = g.typed.trimmed();
        // Empty and finished gaps are skipped. A check that finds nothing to judge returns judged
        // false with target 0.
        if (g.typed.isEmpty() || g.done) continue;
        out.judged = true;
        // An answer judged wrong and left as it was is no new attempt.
        if (g.colour == TypedColour::Normal) {
            ++g.attempts;
            ++tally.clicks;
        }
        int match = 0;
        for (int k = 0; k < g.accepted.size(); ++k)
            if (AnswersMatch(g.typed, g.accepted[k], punctuation, lower)) {
                match = k + 1;
                break;
            }
        if (match) {
            // The typed text is replaced by the accepted answer as written.
            g.typed = g.accepted[match - 1];
            // rightClicks only counts when this same check also counted an attempt.
            if (g.colour == TypedColour::Normal) {
                g.colour = TypedColour::Right;
                ++tally.rightClicks;
            }
            if (g.attempts == 1) ++tally.firstTimeRight;
            g.right = true;
            g.wrong = false;
            g.done = true;
            g.colour = TypedColour::Right;
            ++tally.done;
            out.fills << std::pair<int, int>(i + 1, match);
        } else {
            // The first wrong gap that still has tries left becomes the target. On a third failed
            // attempt, the gap is given its first accepted answer and filled as (gap, 1).
            if (out.target == 0 && g.attempts < 3) out.target = i + 1;
            g.wrong = true;
            g.colour = TypedColour::Wrong;
            if (g.attempts >= 3) {
                g.revealed = true;
                g.wrong = false;
                g.done = true;
                g.colour = TypedColour::Given;
                g.typed = g.accepted.value(0);
                ++tally.done;
                out.fills << std::pair<int, int>(i + 1, 1);
            }
        }
    }
    if (!out.judged) return out;
    // Searches from `from` for the first gap that is empty and not finished. qMax stops a 0 from
    // reading index -1.
    auto firstEmpty = [&](int from) {
        for (int i = qMax(1, from); i <= total; ++i)
            if (gaps[i - 1].typed.isEmpty() && !gaps[i - 1].done) return i;
        return 0;
    };
    // Fallback order: from the current row, then from the first gap on the page, then from gap 1.
    if (out.target == 0) out.target = firstEmpty(currentGap);
    if (out.target == 0) out.target = firstEmpty(pageFirst);
    if (out.target == 0) out.target = firstEmpty(1);
    if (out.target == 0) {
        bool all = true;
        for (const TypedGap& g : gaps) all = all && g.done;
        out.allFilled = all;
    }
    return out;
}

int TriedGaps(const QList<TypedGap>& gaps) {
    int t = 0;
    for (const TypedGap& g : gaps)
        if (g.attempts > 0) ++t;
    return t;
}

QByteArray ResultStrip(const TypedGap& g) {
    // Example: a gap right at its second attempt gives "1/2 ".
    if (g.revealed) return "0/3 ";
    return "1/" + QByteArray::number(g.attempts) + " ";
}

// ---- rows -------------------------------------------------------------------------

ScrollSetup RowScroll(int total) {
    ScrollSetup s;
    // Five gaps or fewer fit without a scroll bar. Example: 16 gaps give min 5, max 16 and
    // largeChange 5; 7 gaps give largeChange 2.
    if (total <= RowCount) return s;
    s.shown = true;
    s.min = RowCount;
    s.max = total;
    s.smallChange = 1;
    s.largeChange = qMin(RowCount, total - RowCount);
    return s;
}

QByteArray RowRange(int first, int last, const QByteArray& of) {
    return QByteArray::number(first) + " - " + QByteArray::number(last) + of;
}

QByteArray FirstRowRange(int total, const QByteArray& of) {
    // Example: 16 gaps with " of " give "1 - 5 of 16", and 3 gaps give "1 - 3 of 3".
    return RowRange(1, total <= RowCount ? total : RowCount, of) + QByteArray::number(total);
}

RowPlace SelectGapRow(int gap, int pageOffset, bool scrollShown) {
    RowPlace r;
    r.pageOffset = pageOffset;
    if (!scrollShown) {
        r.pageOffset = 0;
        r.row = gap - 1;
        return r;
    }
    // Example: with offset 5, the rows show gaps 6 to 10. Gap 3 gives offset 2 and row 0, gap 12
    // gives offset 7 and row 4, and gap 8 stays on row 2.
    if (gap <= pageOffset) {
        r.pageOffset = gap - 1;
        r.row = 0;
    } else if (gap > pageOffset + RowCount) {
        r.pageOffset = gap - RowCount;
        r.row = RowCount - 1;
    } else {
        r.row = gap - pageOffset - 1;
    }
    return r;
}

// ---- Long Gaps -------------------------------------------------------------------

QByteArray ListLetter(int n) {
    QByteArray s;
    while (n > 0) {
        // Letters count from 1 with no zero digit: 26 gives "Z", 27 gives "AA" and 28 gives "AB".
        // An n of 0 or less gives "".
        const int d = (n - 1) % 26;
        s.prepend(static_cast<char>('A' + d));
        n = (n - 1) / 26;
    }
    return s;
}

LongOutcome TryLongAnswer(QList<LongCandidate>& candidates, int a, int currentGap, const QByteArray& gapAnswer,
                          bool gapFilled, ChoiceTally& tally,
                          const std::function<QByteArray(const QByteArray&)>& lower) {
    LongOutcome out;
    // An out-of-range answer, a filled gap or an answer already placed is not judged and counts no
    // click.
    if (a < 1 || a > candidates.size() || gapFilled) return out;
    LongCandidate& c = candidates[a - 1];
    if (c.placed) return out;
    out.judged = true;
    ++tally.clicks;
    ++c.tries;
    c.gapTried = TwoDigits(currentGap);
    // Only the candidate is trimmed; gapAnswer is lower-cased as given.
    if (lower(gapAnswer) == lower(c.text.trimmed())) {
        ++tally.rightClicks;
        if (c.tries == 1) ++tally.firstTimeRight;
        c.placed = true;
        ++tally.done;
        out.right = true;
    } else {
        // missed stays set after a failed try, even if a later try places the answer.
        c.missed = true;
    }
    return out;
}

int TriedCandidates(const QList<LongCandidate>& candidates) {
    int t = 0;
    for (const LongCandidate& c : candidates)
        if (c.tries > 0) ++t;
    return t;
}

} // namespace sectiongaps
