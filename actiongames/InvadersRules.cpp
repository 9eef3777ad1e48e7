/*
 * Holds the window-free rules of Invaders. Two grid builders place n tiles in twips, FallStep sets
 * the fall speed, and Game is a state machine that the form steps through start, check, touch and
 * flashTick. Game keeps the score, the three shield widths, which items are done and which tiles
 * are gone. Each Game call checks its own flags and returns without change when it comes out of
 * turn.
 */
#include "actiongames/InvadersRules.h"
#include "platform/Basic.h"
#include <algorithm>

namespace invaders {

TextGrid TextGridFor(int n, double startLeft, double startTop, double returnBottom) {
    TextGrid g;
    if (n < 1) return g;
    // d is the width left of Start less a 240 margin; e is the height from Start's top to Return's
    // bottom.
    const double d = startLeft - 240;
    const double e = returnBottom - startTop;
    double b = 0, f = 0;
    // Counts 6, 9, 12 and 15 use three columns and all others two; cell sizes are floored to
    // multiples of 15.
    if (n == 6 || n == 9 || n == 12 || n == 15) {
        g.columns = 3;
        b = double(basic::Int(d / 3 / 15)) * 15;
        f = double(basic::Int(e / (n / 3) / 15)) * 15;
    } else {
        g.columns = 2;
        b = double(basic::Int(d / 2 / 15)) * 15;
        // Two columns need (n + 1) / 2 rows, and the height gets one extra 15 step: n = 5, e =
        // 3375 gives 3375 / 3 / 15 = 75, plus 1 is 76, so f = 1140.
        f = double(basic::Int(e / double((n + 1) / 2) / 15) + 1) * 15;
    }
    // Cells step by b - 15 but are b - 60 wide, leaving 45 between neighbours.
    g.columnPitch = b - 15;
    g.rowPitch = f - 15;
    g.textWidth = b - 660;
    for (int i = 0; i < n; ++i) {
        Cell c;
        c.width = b - 60;
        c.height = f - 60;
        c.left = 120 + (i % g.columns) * (b - 15);
        c.top = startTop + (i / g.columns) * (f - 15);
        // An odd last tile of two columns stands centred under both.
        if (g.columns == 2 && n % 2 == 1 && i == n - 1) c.left += b / 2;
        g.cells.push_back(c);
    }
    return g;
}

PictureGrid PictureGridFor(int n, double startLeft, double returnBottom, double shieldLine) {
    PictureGrid g;
    if (n < 1) return g;
    const double s = startLeft;
    const double h = returnBottom - shieldLine;
    double a = 0, b = h;
    // Fewer than 7 tiles share one row; from 7 on there are two rows of (n + 1) / 2, so 9 tiles
    // gives 5 columns.
    const int columns = n < 7 ? n : (n + 1) / 2;
    // For 7 or more tiles b starts at the full height h and drops by 60 until the row width a =
    // b/2 x columns fits within s - 360, or b reaches 60. For fewer tiles a = s - 480 already
    // fits, so the loop ends at once.
    for (;;) {
        if (n < 7) {
            a = s - 480;
            b = double(basic::CLng(a / n));
            // A one-row tile is capped at h - 960, and the row width is narrowed to match.
            if (b > h - 960) {
                b = h - 960;
                a = b * n;
            }
        } else {
            a = double(basic::CLng(b / 2 * columns));
        }
        if (a > s - 360 && b > 60) {
            b -= 60;
            continue;
        }
        break;
    }
    // Centres the block horizontally in the width left of Start, and vertically between the shield
    // line and Return's bottom.
    const double x0 = double(basic::CLng((s - a) / 2));
    const double y0 = double(basic::CLng((h - b) / 2 + shieldLine));
    g.perRow = columns;
    g.pitchX = double(basic::Int(a / columns / 15)) * 15;
    // With two rows, b is split between them.
    g.pitchY = n < 7 ? double(basic::Int(b / 15)) * 15 : double(basic::Int(b / 2 / 15)) * 15;
    for (int i = 0; i < n; ++i) {
        Cell c;
        c.left = x0 + (i % columns) * g.pitchX;
        c.top = y0 + (i / columns) * g.pitchY;
        c.width = g.pitchX - 120;
        c.height = g.pitchY - 120;
        g.cells.push_back(c);
    }
    return g;
}

double FallStep(int left, int difficulty, int factor) {
    const double d = left, l = difficulty;
    // Example: 5 left, difficulty 3, factor 4 gives 12 x (13/3) + 10 + 3 x 2 x 4 = 52 + 10 + 24 =
    // 86 twips.
    return (17 - d) * ((18 - d) / 3) + 10 + l * ((l + 1) / 2) * factor;
}

Game::Game(std::vector<QByteArray> itemAnswers, std::vector<QByteArray> tileAnswers)
    : n_(int(itemAnswers.size())), answers_(std::move(itemAnswers)), tiles_(std::move(tileAnswers)) {
    // Tile answers are cut or padded to n, so tile and item indices share one range.
    tiles_.resize(size_t(n_));
    done_.assign(size_t(n_), false);
    gone_.assign(size_t(n_), false);
    left_ = n_;
}

bool Game::lower() {
    // Difficulty stays in 1..5 and changes only before start.
    if (started_ || difficulty_ < 2) return false;
    --difficulty_;
    return true;
}

bool Game::higher() {
    if (started_ || difficulty_ > 4) return false;
    ++difficulty_;
    return true;
}

void Game::start() {
    if (started_ || n_ < 1) return;
    started_ = true;
    // The first prompt is drawn at random; with n < 1 the game never starts.
    current_ = basic::Random::below(n_);
}

void Game::wearShield(Check& c) {
    if (shields_ < 1) return;
    // Only the top standing shield wears. Going from 6 down to 1 takes five wrong answers, and the
    // sixth, at width 1, removes the shield.
    int& w = widths_[size_t(shields_ - 1)];
    if (w < 2) {
        w = 0;
        --shields_;
        c.shieldGone = true;
        if (shields_ == 0) {
            over_ = true;
            c.gameOver = true;
        }
    } else {
        --w;
    }
}

Game::Check Game::check(int tile) {
    Check c;
    if (!started_ || over_ || won_ || tile < 0 || tile >= n_ || gone_[size_t(tile)]) return c;
    // Right means equal text, not equal index.
    if (tiles_[size_t(tile)] != answers_[size_t(current_)]) {
        c.kind = Check::Kind::Wrong;
        // A wrong answer costs 5 per difficulty level and a right one earns 10, so difficulty 3
        // gives -15 or +30.
        score_ -= difficulty_ * 5;
        wearShield(c);
        return c;
    }
    c.kind = Check::Kind::Right;
    done_[size_t(current_)] = true;
    gone_[size_t(tile)] = true;
    --left_;
    score_ += difficulty_ * 10;
    if (left_ == 0) {
        // Winning adds 30 per shield left; with all three kept this is the 90 in TotalPossible.
        score_ += shields_ * 30;
        won_ = true;
        c.won = true;
        return c;
    }
    // Redraws until an unanswered item comes up; left_ > 0 ensures one exists.
    do {
        current_ = basic::Random::below(n_);
    } while (done_[size_t(current_)]);
    return c;
}

bool Game::touch() {
    // A touch takes the whole top shield, whatever its width.
    if (over_ || shields_ < 1) return over_;
    widths_[size_t(shields_ - 1)] = 0;
    --shields_;
    if (shields_ == 0) over_ = true;
    return over_;
}

int Game::flashTick() {
    // After FlashTicks calls it keeps returning -1.
    if (flash_ < FlashTicks) {
        ++flash_;
        return basic::Random::below(5);
    }
    return -1;
}

} // namespace invaders
