#include "wordgames/SpaceRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include <algorithm>

namespace wordgames {

QByteArray SpaceLetters(int fontCharset, bool dialogue) {
    if (fontCharset == 238) return GuessableLetters(238);
    const QString west = dialogue
                             ? QStringLiteral(u"ÀÁÂÃÄÅÆœŒÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸßæœàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ")
                             : QStringLiteral(u"ÀÁÂÃÄÅÆœŒÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞßæœàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ");
    return QByteArray("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") + codepage::fromUnicode(west, 0) +
           "0123456789";
}

QByteArray SpaceScore::counterText(const QByteArray& outOfLabel, const QByteArray& finishedLabel) const {
    if (finished()) return finishedLabel;
    return QByteArray::number(FoundCount) + " " + outOfLabel + " " + QByteArray::number(BreakTotal);
}

int SpaceScore::percent() const {
    return ClickCount > 0 ? int(basic::Int(double(FoundCount) / ClickCount * 100)) : 0;
}

SpaceGame::SpaceGame(const TextList& words, int count, const QByteArray& letters) {
    count = std::min(count, int(words.size()) - 1);
    int p = 0;
    bool spaceOpen = false, markOpen = false;
    // The box shows no more than the text's first part: the game is its
    // letters that far and the breaks among them, however long the text.
    bool shownWhole = true;
    for (int i = 1; i <= count && shownWhole; ++i) {
        // Only a marked word is copied to change its marks.
        const QByteArray& stored = words[size_t(i)];
        const QByteArray word = stored.contains("|vbCrLf|") ? QByteArray(stored).replace("|vbCrLf|", "||") : stored;
        for (char ch : word) {
            if (letters.contains(ch)) {
                if (LetterText.size() >= codepage::MostShownChars) {
                    shownWhole = false;
                    break;
                }
                LetterText += ch;
                ++p;
                spaceOpen = markOpen = false;
            } else if (spaceOpen) {
                spaceBreaks.back().text += ch;
            } else {
                if (!markOpen) {
                    markBreaks.push_back({p, QByteArray()});
                    markOpen = true;
                }
                markBreaks.back().text += ch;
            }
        }
        if (!shownWhole) break;
        if (markOpen) markBreaks.back().text += ' ';
        else if (spaceOpen) spaceBreaks.back().text += ' ';
        else if (i < count) {
            spaceBreaks.push_back({p, " "});
            spaceOpen = true;
        }
    }
    for (SpaceBreak& b : spaceBreaks) b.text.replace("||", "\r\n");
    score.BreakTotal = int(spaceBreaks.size() + markBreaks.size());
}

SpaceGame::PressResult SpaceGame::press(int c) {
    PressResult r;
    r.caret = c;
    if (score.finished()) return r;
    r.counted = true;
    ++score.ClickCount;
    SpaceBreak* hit = nullptr;
    for (SpaceBreak& b : spaceBreaks)
        if (b.hidden && b.pos == c) hit = &b;
    if (!hit)
        for (SpaceBreak& b : markBreaks)
            if (b.hidden && b.pos == c) hit = &b;
    if (hit && c >= 0 && c <= LetterText.size()) {
        const QByteArray text = hit->text;
        LetterText.insert(c, text);
        const int len = int(text.size());
        for (auto* list : {&spaceBreaks, &markBreaks})
            for (SpaceBreak& b : *list)
                if (b.pos > c) b.pos += len;
        hit->hidden = false;
        ++score.FoundCount;
        r.inserted = len;
    }
    LetterText = TidySpaceText(LetterText);
    r.caret = c + r.inserted;
    return r;
}

QByteArray TidySpaceText(const QByteArray& text) {
    QByteArray out;
    for (const QByteArray& piece : text.split(' '))
        if (!piece.isEmpty()) out += piece + ' ';
    out.replace("|| ", " \r\n");
    out.replace("||", "\r\n");
    return basic::Trim(out);
}

SpaceLine::SpaceLine(const QByteArray& stored, const QByteArray& letters) {
    // Each run taken whole from the line once its end is found: a line that
    // is one run shares it, and a huge run is not grown a letter at a time.
    // The box shows no more than the line's first part: no run begins past
    // it, however many a huge line holds.
    const int n = int(stored.size());
    for (int k = 0; k < n && k < codepage::ShownReachChars;) {
        const bool letter = letters.contains(stored.at(k));
        int end = k + 1;
        while (end < n && letters.contains(stored.at(end)) == letter) ++end;
        (letter ? letterRuns : markRuns).push_back({k + 1, stored.mid(k, end - k)});
        k = end;
    }
    int pos = 1;
    for (const SpaceRun& r : letterRuns) {
        letterRunPos.push_back(pos);
        letterRunShown.push_back(false);
        text += r.text;
        pos += int(r.text.size());
    }
}

bool SpaceLine::endsWithMark() const {
    return (markRuns.size() == letterRuns.size() && beginsWithLetter()) || markRuns.size() > letterRuns.size();
}

int SpaceLine::press(int c) {
    if (complete()) return -1;
    const int q = c + 1;
    const int n = int(letterRuns.size());
    for (int k = 0; k < n; ++k) {
        if (letterRuns[size_t(k)].start <= 1 || letterRunPos[size_t(k)] != q || letterRunShown[size_t(k)]) continue;
        const int mark = beginsWithLetter() ? k - 1 : k;
        if (mark < 0 || mark >= int(markRuns.size())) continue;
        const QByteArray& ins = markRuns[size_t(mark)].text;
        text.insert(std::clamp(c, 0, int(text.size())), ins);
        letterRunShown[size_t(k)] = true;
        for (int j = k; j < n; ++j) letterRunPos[size_t(j)] += int(ins.size());
        ++found;
        return int(ins.size());
    }
    if (endsWithMark() && !endShown && q > text.size()) {
        text += markRuns.back().text;
        endShown = true;
        ++found;
        return int(markRuns.back().text.size());
    }
    return 0;
}

namespace {
// Down by one point while the line is wider than its row, not below 1.
double shrinkRowToWidth(TextMeasure& m, const QByteArray& text, double start, double scale) {
    const double size = FirstFittingSize(start, 1, StepsWhileAbove(start, 1, 1), [&](double v) {
        m.setSize(v);
        return !WiderThan(m, text, 8800 * scale);
    });
    return std::max(1.0, size);
}

// One round of the sizing at font size s.
double sizeSpaceRowsAt(TextMeasure& m, std::vector<SpaceRowSize>& rows, double s, double scale) {
    double total = 0;
    m.setBold(false);
    for (SpaceRowSize& row : rows) {
        row.size = shrinkRowToWidth(m, row.text, s, scale);
        m.setSize(row.size);
        // A line's height is that of what the row can show of it.
        const QByteArray tall = row.text.isEmpty()
                                    ? QByteArray("W")
                                    : ShownOnOneLine(row.text, 8800 * scale,
                                                     [&](const QByteArray& piece) { return m.width(piece); });
        const double h = m.height(tall) + 30 * scale;
        row.boxHeight = h;
        if (row.size > 15 * scale) row.markHeight = h;
        total += row.markHeight;
    }
    return total;
}
} // namespace

double SizeSpaceRows(TextMeasure& m, std::vector<SpaceRowSize>& rows, double startSize, double scale,
                     double panelHeight) {
    const double start = std::max(1.0, startSize);
    std::vector<double> marks;
    for (const SpaceRowSize& row : rows) marks.push_back(row.markHeight);
    // A row's size is the smaller of the round's size and the largest at
    // which its line fits, so every round above 15 points sets or keeps its
    // mark alike: a round is what the one before it and itself leave, and
    // only the round at 15 points or less keeps marks from the one before.
    auto round = [&](double s) {
        for (size_t i = 0; i < rows.size(); ++i) rows[i].markHeight = marks[i];
        if (s <= 15 * scale && s < start) sizeSpaceRowsAt(m, rows, s + 1, scale);
        return sizeSpaceRowsAt(m, rows, s, scale);
    };
    // Down a point at a time while the rows miss the panel, found by
    // bisection; rows of 15 points or less no longer change their height:
    // stop there (or at 1 point) even when the rows still miss the panel.
    const int steps = StepsWhileAbove(start, 1, std::max(15 * scale, 1.0));
    const double size = FirstFittingSize(start, 1, steps, [&](double s) { return round(s) <= panelHeight; });
    return round(size);
}

void RefitSpaceRow(TextMeasure& m, SpaceRowSize& row, double scale) {
    m.setBold(true);
    row.size = shrinkRowToWidth(m, row.text, row.size, scale);
    m.setSize(row.size);
    row.boxHeight = m.height(row.text.isEmpty() ? QByteArray("W") : row.text);
    m.setBold(false);
}

} // namespace wordgames
