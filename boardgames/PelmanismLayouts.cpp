/*
 * Computes card boxes for the picture, sound and picture-and-sound boards. The pair count picks
 * the prompt grid's shape, and the area width gives the card width. The prompt block's height is
 * capped per form. Answers fill the height left below the divider, either in the prompt grid's
 * shape or in columns.
 */
#include "boardgames/PelmanismLayouts.h"
#include <algorithm>

namespace boardgames::pelmanism {

namespace {
struct PelMediaGrid {
    int rows = 1;
    int places = 1;
    std::vector<int> empty;
};

// Sixteen pairs take three rows of six, with the first row's end places empty. Fifteen take three
// rows of five. Six to fourteen take two rows of (n+1)/2, leaving the first row's last place empty
// when n is odd; e.g. 7 pairs give four places with place 3 empty, so three cards over four. Fewer
// take one row.
PelMediaGrid pelMediaPromptGrid(int n) {
    if (n >= 16) return {3, 6, {0, 5}};
    if (n == 15) return {3, 5, {}};
    if (n >= 6) {
        const int kp = (n + 1) / 2;
        return {2, kp, n % 2 ? std::vector<int>{kp - 1} : std::vector<int>{}};
    }
    return {1, std::max(n, 1), {}};
}

// The boxes of the filled places of a grid, in reading order.
std::vector<CardBox> pelMediaPlaces(const PelMediaGrid& g, int n, double w, double h, double top) {
    // Places run in reading order, and empty ones are skipped. Filling stops after n cards. Each
    // step of w - 15 or h - 15 overlaps neighbouring cards by 15, starting at left 240.
    std::vector<CardBox> out;
    for (int p = 0; p < g.rows * g.places && int(out.size()) < n; ++p) {
        if (std::find(g.empty.begin(), g.empty.end(), p) != g.empty.end()) continue;
        out.push_back({240 + (p % g.places) * (w - 15), top + (p / g.places) * (h - 15), w, h});
    }
    return out;
}

int pelMediaAnswerColumns(int n) {
    if (n <= 1) return 1;
    if (n == 16) return 4;
    if (n == 5 || n == 6 || n == 9 || n == 12 || n == 15) return 3;
    return 2;
}
} // namespace

CardBox SquareOnCard(const CardBox& c) {
    if (c.height < c.width) {
        // E.g. a 2730 x 1800 card gives a 1680 square at left + 525, top + 60.
        const double side = c.height - 120;
        return {c.left + (c.width - side) / 2, c.top + 60, side, side};
    }
    const double side = c.width - 120;
    return {c.left + 60, c.top + (c.height - side) / 2, side, side};
}

MediaBoardLayout LayMediaBoard(MediaBoard kind, int n, double a, double h) {
    MediaBoardLayout out;
    // Counts outside 1 to 16 are clamped before the grid is chosen.
    n = std::clamp(n, 1, 16);
    const PelMediaGrid grid = pelMediaPromptGrid(n);
    out.promptRows = grid.rows;
    out.promptPlaces = grid.places;
    const double w = CutTo15(a / grid.places);
    // E.g. picture form, 8 pairs, width 10920: two rows of four, w = 2730, b = min(5460, 3600) =
    // 3600, prompt cards 1800 high, answers from 4080, divider at 3960.
    const double cap = kind == MediaBoard::Picture ? (grid.rows == 3 ? 3900 : 3600) : 3200;
    const double b = std::min(grid.rows * w, cap);
    const double c = grid.rows == 1 ? b : CutTo15(b / grid.rows);
    out.prompts = pelMediaPlaces(grid, n, w, c, 240);
    const double t2 = b + 480;
    const double d = h - t2;
    out.line = {240, b + 360, 240 + a, b + 360};

    if (kind == MediaBoard::PictureAndSound) {
        // Picture answers take the prompt grid's shape, its gaps at the far row.
        PelMediaGrid answers = grid;
        if (n >= 16) answers.empty = {12, 17};
        else if (n >= 6 && n <= 14 && n % 2) answers.empty = {2 * grid.places - 1};
        // A single row of picture answers takes all the height under the block less 720; more rows
        // share d.
        const double c2 = grid.rows == 1 ? CutTo15(h - b - 720) : CutTo15(d / grid.rows);
        out.answers = pelMediaPlaces(answers, n, w, c2, t2);
        for (const CardBox& box : out.answers) out.answerPictures.push_back(SquareOnCard(box));
        return out;
    }

    const int k = pelMediaAnswerColumns(n);
    const int rows = (n + k - 1) / k;
    // Two columns split the width exactly in half, without the cut to 15, except for two pairs.
    const bool halves = k == 2 && n != 2;
    const double w2 = halves ? double(int(a / 2)) : CutTo15(a / k);
    const double c2 = CutTo15(d / rows);
    for (int i = 0; i < n; ++i)
        out.answers.push_back({240 + (i % k) * (w2 - 15), t2 + (i / k) * (c2 - 15), w2, c2});
    out.cardTextWidth = w2 - 120;
    if (kind == MediaBoard::Picture)
        for (const CardBox& box : out.prompts) out.promptPictures.push_back(SquareOnCard(box));
    return out;
}

} // namespace boardgames::pelmanism
