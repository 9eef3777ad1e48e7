/*
 * Masks each answer's guessable characters and judges key presses against the next hidden
 * character of the line in play. Each TypeLine keeps the full answer and the position of its first
 * hidden character. Game sums the hidden counts into total_, and press reveals one character per
 * right key. A wrong key is blocked until the next right key or a change of line. armed_ decides
 * whether next() (Enter) may move on. RowsFor and ScorePercent supply the text form's row layout
 * and the percentage.
 */
#include "actiongames/TypeRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "wordgames/RunningText.h"
#include <algorithm>

namespace typing {

namespace {
// Position of the first byte at or after from that the line hides, or -1.
qsizetype hiddenFrom(const TypeLine& l, qsizetype from) {
    for (qsizetype p = from; p < l.full.size(); ++p)
        if (l.hides[uchar(l.full[p])]) return p;
    return -1;
}
} // namespace

QByteArray TypeLine::masked() const {
    QByteArray out = codepage::shownReach(full);
    // With nothing left hidden the answer shows in full.
    if (next < 0) return out;
    // Positions before next are already found, since characters are revealed in order; from next
    // on, each hidden character is masked.
    for (qsizetype p = next; p < out.size(); ++p)
        if (hides[uchar(out[p])]) out[p] = char(wordgames::HiddenLetterMark);
    return out;
}

void TypeLine::revealFirst() {
    if (next < 0) return;
    ++revealed;
    // next jumps to the following hidden position, -1 after the last.
    next = hiddenFrom(*this, next + 1);
}

TypeLine MaskAnswer(const QByteArray& answer, const QByteArray& guessable) {
    TypeLine l;
    l.full = answer;
    for (char c : guessable) l.hides.set(uchar(c));
    // Counts each occurrence: answer "a-a" with guessable "a" hides 2, with next at 0.
    for (char c : answer)
        if (l.hides[uchar(c)]) ++l.hidden;
    l.next = hiddenFrom(l, 0);
    return l;
}

QByteArray ShownMask(const QByteArray& masked) {
    QByteArray s = codepage::shownPart(masked);
    return s.replace(char(wordgames::HiddenLetterMark), char(0x95));
}

RowGeometry RowsFor(int n) {
    RowGeometry g;
    // n below 1 is treated as 1.
    if (n < 1) n = 1;
    double top0 = 600;
    const double bottom = 6360;
    double pitch = (bottom - top0) / n;
    int gap = n > 5 ? 30 : basic::CInt(pitch - (bottom - top0) / 6 + 30);
    if (gap > 480) {
        top0 += double(basic::CLng(n * (gap - 480) / 2.0));
        pitch -= gap - 480;
        gap = 480;
    }
    if (gap != 30) top0 += double(basic::CLng(gap / 2.0));
    g.top0 = top0;
    g.pitch = pitch;
    g.gap = gap;
    // The font shrinks past 6 lines: 8 lines get 22.
    g.fontSize = std::min(24, 30 - n);
    return g;
}

int ScorePercent(int right, int presses) {
    if (presses <= 0) return 0;
    // 5 right of 6 presses gives 83.33, kept as 83.
    return int(basic::Int(double(right) / presses * 100));
}

Game::Game(const std::vector<QByteArray>& answers, const QByteArray& guessable) {
    for (const QByteArray& a : answers) {
        lines_.push_back(MaskAnswer(a, guessable));
        // An answer with no guessable character adds 0, and its line starts with next at -1.
        total_ += lines_.back().hidden;
    }
}

Game::Result Game::press(wordgames::KeyGroup g, int index, const QByteArray& c, const QByteArray& partner) {
    Result r;
    armed_ = false;
    // Ignored presses do not count as presses and, apart from disarming, change nothing.
    if (current_ < 0 || current_ >= lines()) return r;
    TypeLine& l = lines_[size_t(current_)];
    const int p = l.firstHidden();
    if (p < 0) return r;
    if (blocked(g, index)) return r;
    const QByteArray ch = l.full.mid(p, 1);
    r.line = current_;
    ++presses_;
    // The partner lets a letter key match either case.
    if (ch == c || (!partner.isEmpty() && ch == partner)) {
        l.revealFirst();
        ++right_;
        // A right key frees every blocked key.
        blocked_.clear();
        r.outcome = Outcome::Right;
        if (l.revealed == l.hidden) {
            r.lineComplete = true;
            // Completing a line arms Enter so that next() can move on.
            armed_ = true;
        }
        r.finished = finished();
    } else {
        // The wrong key stays blocked until a right key or a change of line.
        blocked_.insert({int(g), index});
        r.outcome = Outcome::Wrong;
    }
    return r;
}

bool Game::keyboardKey(int keyCode, Result& out) {
    const wordgames::KeyRef k = wordgames::KeypadKeyOfKeyCode(keyCode);
    if (!k.valid) return false;
    if (k.group == wordgames::KeyGroup::Digit) {
        const QByteArray d(1, char('0' + k.index));
        out = press(k.group, k.index, d, QByteArray());
    } else {
        // Letters pass lower case as c and upper case as partner; digits have no partner.
        out = press(k.group, k.index, QByteArray(1, char('a' + k.index)), QByteArray(1, char('A' + k.index)));
    }
    return true;
}

bool Game::select(int i, bool byPrompt) {
    // Selecting any line clears the blocked keys.
    if (finished() || i < 0 || i >= lines()) return false;
    if (byPrompt) armed_ = true;
    current_ = i;
    blocked_.clear();
    return true;
}

bool Game::next() {
    // Does nothing on the last line.
    if (!armed_ || current_ >= lines() - 1) return false;
    return select(current_ + 1, true);
}

void Game::show(int i, bool arm) {
    // Unlike select, this also works once the game is finished.
    if (i < 0 || i >= lines()) return;
    current_ = i;
    blocked_.clear();
    if (arm) armed_ = true;
}

} // namespace typing
