/*
 * Computes the twip geometry of the Click and Match forms and keeps their pairing state between
 * clicks. picGridSpec and picSoundGridSpec pick a grid and the slots to skip for a pair count, and
 * fillSlots turns that choice into frame boxes, while textRows lays the text column beside the
 * picture grid. picSoundPass searches for sizes that fit, and picSoundPlaces places the sound
 * squares and picture frames from that pass. PicTextPairing and SoundPicPairing report each click
 * as an Event for the form to draw.
 */
#include "match/ClickMatchRules.h"
#include "match/DragMatchRules.h"
#include "platform/Basic.h"
#include <algorithm>

using basic::CLng;
using basic::Int;

namespace clickmatch {

namespace {
// Rounds through basic::CLng; truncate15 floors to a multiple of 15 through basic::Int, e.g.
// 1623.75 gives 1620.
int nearest(double v) { return static_cast<int>(CLng(v)); }
int truncate15(double v) { return static_cast<int>(Int(v / 15) * 15); }
// Every public function clamps its count first, so 0 or a negative acts as one pair and anything
// over MaxPairs as MaxPairs.
int clampPairs(int n) { return std::clamp(n, 1, MaxPairs); }
}

PicGridSpec picGridSpec(int n) {
    n = clampPairs(n);
    PicGridSpec s;
    // One and two pairs use the 2x2 grid shifted left to -1350, so the used right column sits at
    // -1350 + 3180 = 1830; slots 0 and 2 are skipped, and for one pair slot 3 too.
    if (n <= 4) {
        s.columns = 2; s.rows = 2; s.pitchWidth = 3180; s.pitchHeight = 3180;
        if (n <= 2) {
            s.originLeft = -1350; s.originTop = 960; s.textLeft = 6120; s.reserve = 960;
            s.emptySlots = n == 1 ? std::vector<int>{0, 2, 3} : std::vector<int>{0, 2};
        } else {
            s.originLeft = 240; s.originTop = 960; s.textLeft = 6720; s.reserve = 240;
            if (n == 3) s.emptySlots = {2};
        }
    } else if (n <= 6) {
        s.columns = 2; s.rows = 3; s.pitchWidth = 2295; s.pitchHeight = 2280;
        s.originLeft = 420; s.originTop = 720; s.textLeft = 5140; s.reserve = 600;
        if (n == 5) s.emptySlots = {4};
    } else if (n <= 9) {
        s.columns = 3; s.rows = 3; s.pitchWidth = 2280; s.pitchHeight = 2280;
        s.originLeft = 120; s.originTop = 720; s.textLeft = 7080; s.reserve = 0;
        if (n == 7) s.emptySlots = {0, 6};
        if (n == 8) s.emptySlots = {6};
    } else if (n <= 12) {
        s.columns = 3; s.rows = 4; s.pitchWidth = 1710; s.pitchHeight = 1710;
        s.originLeft = 360; s.originTop = 720; s.textLeft = 5640; s.reserve = 480;
        if (n == 10) s.emptySlots = {0, 9};
        if (n == 11) s.emptySlots = {9};
    } else {
        s.columns = 4; s.rows = 4; s.pitchWidth = 1710; s.pitchHeight = 1710;
        s.originLeft = 120; s.originTop = 720; s.textLeft = 7080; s.reserve = 0;
        if (n == 13) s.emptySlots = {8, 12, 13};
        if (n == 14) s.emptySlots = {0, 12};
        if (n == 15) s.emptySlots = {12};
    }
    return s;
}

namespace {
// Walks the grid slots row by row, skips the listed empty slots and stops once n boxes exist; each
// box is its pitch less 120 on both sides. A grid with fewer free slots than n returns fewer
// boxes, so each spec's empty list leaves exactly n slots, e.g. 13 pairs: 16 slots less 3.
std::vector<Box> fillSlots(int n, int columns, int rows, double left, double top, int pitchW, int pitchH,
                           const std::vector<int>& empty) {
    std::vector<Box> out;
    for (int slot = 0; slot < columns * rows && static_cast<int>(out.size()) < n; ++slot) {
        if (std::find(empty.begin(), empty.end(), slot) != empty.end()) continue;
        const int col = slot % columns, row = slot / columns;
        out.push_back({left + col * pitchW, top + row * pitchH, double(pitchW - 120), double(pitchH - 120)});
    }
    return out;
}
}

std::vector<Box> picFrames(int n) {
    n = clampPairs(n);
    const PicGridSpec s = picGridSpec(n);
    return fillSlots(n, s.columns, s.rows, s.originLeft, s.originTop, s.pitchWidth, s.pitchHeight, s.emptySlots);
}

// For 4 pairs: 6495 / 4 = 1623.75, floored to 1620.
int textBarPitch(int n) { return truncate15(6495.0 / clampPairs(n)); }

std::vector<TextRowPlace> textRows(int n) {
    n = clampPairs(n);
    const PicGridSpec s = picGridSpec(n);
    const double x = s.textLeft;
    // The column's right edge pulls in by half the spec's reserve, e.g. 11805 - 240 / 2 = 11685
    // for 3 or 4 pairs.
    const double right = TextColumnRight - s.reserve / 2.0;
    const int p = textBarPitch(n);
    std::vector<TextRowPlace> out;
    for (int i = 0; i < n; ++i) {
        TextRowPlace r;
        const double top = 840.0 + i * p;
        const double h = p - 15;
        // The number box runs from x - 120 to x + 480, where the bar starts; the text sits 60
        // inside the bar at both ends and the cover spans number and bar. Rows are pitch - 15
        // high, leaving a 15 twip gap.
        r.bar = {x + 480, top, right - (x + 480), h};
        r.number = {x - 120, top, 600, h};
        r.text = {x + 540, top, (right - x) - 600, h};
        r.cover = {x, top, right - x, h};
        out.push_back(r);
    }
    return out;
}

PicSoundPass picSoundPass(int n) {
    n = clampPairs(n);
    PicSoundPass p;
    int f = n < 5 ? 6000 : 6840;
    int e = n < 5 ? 1140 : 720;
    for (;;) {
        p = PicSoundPass{};
        p.f = f; p.e = e;
        const int l = f - 240;
        if (n < 7) {
            // Below 7 pairs one column holds every sound; a pitch over 1440 is capped and the
            // excess becomes the gap a, e.g. 3 pairs: (6000 - 240) / 3 = 1920 gives c 1440 and a
            // 480.
            p.rows = n;
            p.c = nearest(static_cast<double>(l) / n);
            if (p.c > 1440) { p.a = p.c - 1440; p.c = 1440; }
            p.b = p.c;
        } else {
            // From 7 pairs there are two columns of ceil(n / 2) rows, e.g. 16 pairs: 8 rows, c =
            // 6600 / 8 = 825, b = 1650; a stays 0.
            p.rows = static_cast<int>(Int((n - 1) / 2.0)) + 1;
            p.c = nearest(static_cast<double>(l) / p.rows);
            p.b = 2 * p.c;
        }
        // The picture area is as wide as it is high where the grid is square; 5 and 6 pairs (2
        // columns, 3 rows) take two thirds and 10 to 12 (3 by 4) three quarters.
        if ((n >= 2 && n <= 4) || (n >= 7 && n <= 9) || n >= 13 || n == 1) p.d = f;
        else if (n <= 6) p.d = nearest(2.0 * f / 3);
        else p.d = nearest(3.0 * f / 4);
        p.g = p.b + p.d + 120;
        // The passes shrink until the content fits; stop before sizes vanish.
        if (p.g - 120 <= 9840 || f <= 1200) return p;
        // Shrinking f by 120 while moving e down by 60 keeps the area's middle line; f reaching
        // 1200 ends the loop even when nothing fits.
        f -= 120;
        e += 60;
    }
}

PicSoundGridSpec picSoundGridSpec(int n) {
    n = clampPairs(n);
    PicSoundGridSpec s;
    // The same grids as picGridSpec, but the skipped slots fall at the right or the end, and one
    // or two pairs use the left column shifted right by three quarters of a pitch.
    if (n <= 2) { s.columns = 2; s.rows = 2; s.emptySlots = n == 1 ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 3}; s.shiftPitches = 0.75; }
    else if (n <= 4) { s.columns = 2; s.rows = 2; if (n == 3) s.emptySlots = {3}; }
    else if (n <= 6) { s.columns = 2; s.rows = 3; if (n == 5) s.emptySlots = {5}; }
    else if (n <= 9) { s.columns = 3; s.rows = 3; if (n == 7) s.emptySlots = {2, 8}; if (n == 8) s.emptySlots = {8}; }
    else if (n <= 12) { s.columns = 3; s.rows = 4; if (n == 10) s.emptySlots = {2, 11}; if (n == 11) s.emptySlots = {11}; }
    else { s.columns = 4; s.rows = 4; if (n == 13) s.emptySlots = {11, 14, 15}; if (n == 14) s.emptySlots = {3, 15}; if (n == 15) s.emptySlots = {15}; }
    return s;
}

PicSoundPlaces picSoundPlaces(int n, double formScaleWidth) {
    n = clampPairs(n);
    const PicSoundPass p = picSoundPass(n);
    PicSoundPlaces out;
    // Centres the total width g on the form, e.g. width 12000 and g 7560 give L = 2220.
    const int L = nearest((formScaleWidth - p.g) / 2);
    out.marginLeft = L;
    const double m = p.e + 120;
    const double side = p.c - 120;
    for (int i = 0; i < n; ++i) {
        Box b;
        if (n < 7) {
            b.left = L + 60 + (n == 2 ? 0.75 * p.c : 0.0);
            // Half the gap a above the first square centres the stack; two pairs also shift three
            // quarters of a pitch right.
            b.top = m + i * double(p.c + p.a) + p.a / 2.0;
        } else {
            // Sounds fill column i / rows top to bottom first, e.g. with 8 rows sound 9 goes to
            // column 1, row 1.
            const int t = i / p.rows;
            b.left = L + 60 + t * p.c;
            b.top = m + (i - t * p.rows) * double(p.c + p.a);
        }
        b.width = side;
        b.height = side;
        out.squares.push_back(b);
    }
    const PicSoundGridSpec g = picSoundGridSpec(n);
    // Picture frames start 180 right of the sounds at the area's top e, their pitches floored to
    // multiples of 15.
    const double areaLeft = p.b + L + 180;
    const int pitchW = truncate15(static_cast<double>(p.d) / g.columns);
    const int pitchH = truncate15(static_cast<double>(p.f) / g.rows);
    out.frames = fillSlots(n, g.columns, g.rows, areaLeft + g.shiftPitches * pitchW, p.e, pitchW, pitchH,
                           g.emptySlots);
    return out;
}

std::vector<int> dealPairs(int itemCount, int count) { return dragmatch::drawPairs(itemCount, count); }

std::vector<int> randomPlaces(int n) {
    // Each item draws places until it finds a free one; while items remain a free place remains,
    // so the loop ends. A count of 0 or less gives an empty vector.
    std::vector<int> place(static_cast<size_t>(std::max(n, 0)), -1);
    for (int i = 0; i < n; ++i) {
        int k;
        do {
            k = basic::Random::below(n);
        } while (place[k] >= 0);
        place[k] = i;
    }
    return place;
}

// --- Picture form pairing -------------------------------------------------------

PicTextPairing::PicTextPairing(std::vector<QByteArray> pictureAnswers, std::vector<QByteArray> rowTexts)
    : pictureAnswers_(std::move(pictureAnswers)), rowTexts_(std::move(rowTexts)) {
    // Row texts are cut or padded with empty texts to the picture count, so pairCount bounds rows
    // and pictures alike.
    rowTexts_.resize(pictureAnswers_.size());
    picMatched_.assign(pictureAnswers_.size(), false);
    rowMatched_.assign(rowTexts_.size(), false);
    picRow_.assign(pictureAnswers_.size(), -1);
}

PicTextPairing::Result PicTextPairing::clickPicture(int picture) {
    Result r;
    r.picture = picture;
    // Out-of-range or matched pictures are Ignored; with no row waiting the picture becomes the
    // selection, and previous names the one it replaced so the form can unmark it.
    if (picture < 0 || picture >= pairCount() || picMatched_[picture]) return r;
    if (selRow_ < 0) {
        r.event = Event::Selected;
        r.previous = selPicture_;
        selPicture_ = picture;
        return r;
    }
    return judge(picture, selRow_);
}

PicTextPairing::Result PicTextPairing::clickRow(int row) {
    Result r;
    r.row = row;
    if (row < 0 || row >= pairCount() || rowMatched_[row]) return r;
    if (selPicture_ < 0) {
        r.event = Event::Selected;
        r.previous = selRow_;
        selRow_ = row;
        return r;
    }
    return judge(selPicture_, row);
}

PicTextPairing::Result PicTextPairing::judge(int picture, int row) {
    Result r;
    r.picture = picture;
    r.row = row;
    // Matching is exact byte equality; right or wrong, both selections clear, so a wrong pair
    // needs two new clicks.
    if (rowTexts_[row] == pictureAnswers_[picture]) {
        r.event = Event::Right;
        picMatched_[picture] = true;
        rowMatched_[row] = true;
        picRow_[picture] = row;
        ++found_;
    } else {
        r.event = Event::Wrong;
    }
    selPicture_ = -1;
    selRow_ = -1;
    return r;
}

// --- Picture-and-sound pairing ------------------------------------------------------

SoundPicPairing::SoundPicPairing(std::vector<QByteArray> soundPictures, std::vector<QByteArray> placePictures)
    : soundPictures_(std::move(soundPictures)), placePictures_(std::move(placePictures)) {
    placePictures_.resize(soundPictures_.size());
    soundMatched_.assign(soundPictures_.size(), false);
    placeSound_.assign(placePictures_.size(), -1);
}

SoundPicPairing::Result SoundPicPairing::clickSound(int sound) {
    Result r;
    r.sound = sound;
    if (sound < 0 || sound >= static_cast<int>(soundPictures_.size())) return r;
    r.event = Event::Selected;
    r.previous = selSound_;
    selSound_ = sound;
    return r;
}

SoundPicPairing::Result SoundPicPairing::clickPicture(int place) {
    Result r;
    r.place = place;
    r.sound = selSound_;
    // An ignored click keeps the selected sound; only a judged one clears it.
    if (selSound_ < 0 || place < 0 || place >= static_cast<int>(placePictures_.size()) || placeSound_[place] >= 0)
        return r;
    // A matched sound is selected again only to be heard: it claims no second
    // picture, which another sound with the same picture file still needs.
    if (!soundMatched_[selSound_] && soundPictures_[selSound_] == placePictures_[place]) {
        r.event = Event::Right;
        soundMatched_[selSound_] = true;
        placeSound_[place] = selSound_;
    } else {
        r.event = Event::Wrong;
    }
    selSound_ = -1;
    return r;
}

bool SoundPicPairing::complete() const {
    // With no places this is true, as all_of is on an empty range.
    return std::all_of(placeSound_.begin(), placeSound_.end(), [](int s) { return s >= 0; });
}

} // namespace clickmatch
