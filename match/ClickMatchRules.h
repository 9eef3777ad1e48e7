#pragma once
// Rules of the Click and Match exercise: the picture grids and text column of
// the picture form, the size passes and places of the picture-and-sound form,
// and the two pairing machines (a picture and a text in either order; a sound
// and then a picture).
#include <QByteArray>
#include <vector>

namespace clickmatch {

constexpr int MaxPairs = 16;

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// --- Picture form (pictures lettered A.., texts numbered 1..) ---------------
struct PicGridSpec {
    int columns = 0, rows = 0;
    int pitchWidth = 0, pitchHeight = 0;
    int originLeft = 0, originTop = 0;
    std::vector<int> emptySlots;   // grid slots the pictures skip
    int textLeft = 0;              // left edge x of the text column
    int reserve = 0;               // b: the text column ends at 11805 - b/2
};
// For 1..16 pairs. One pair stands where the first of two would (the left
// column of the two-pair grid).
PicGridSpec picGridSpec(int n);
// Frame boxes of pictures 0..n-1 (pitch - 120 square); pictures sit 120
// inside their frames, letter tags at the frames' top-left corners.
std::vector<Box> picFrames(int n);

constexpr double TextColumnRight = 11805; // right edge of the hidden marker shape
struct TextRowPlace {
    Box bar;      // white bar of the row
    Box number;   // right-aligned row number, ending at the bar's left
    Box text;     // text label: left and width (top follows the fitted height)
    Box cover;    // click catcher from the number to the bar's end
};
// Bar pitch Int(6495 / n / 15) * 15, first bar at 840.
int textBarPitch(int n);
std::vector<TextRowPlace> textRows(int n);
inline int textStartFontSize(int n) { return 31 - n; }

// --- Picture-and-sound form --------------------------------------------------
struct PicSoundPass {
    int f = 0, e = 0;   // picture area height and top
    int c = 0, a = 0;   // sound pitch and the extra gap between squares
    int b = 0;          // sound column width
    int d = 0;          // picture area width
    int g = 0;          // total width of sounds and pictures
    int rows = 0;       // sound rows (one column below 7 pairs, two from 7)
};
// The first pass from (6840, 720) or (6000, 1140) down in steps of 120 whose
// content fits 9840 twips.
PicSoundPass picSoundPass(int n);
struct PicSoundPlaces {
    int marginLeft = 0;               // L
    std::vector<Box> squares;         // sound squares 0..n-1
    std::vector<Box> frames;          // picture frames of places 0..n-1
};
PicSoundPlaces picSoundPlaces(int n, double formScaleWidth);
struct PicSoundGridSpec { int columns = 0, rows = 0; std::vector<int> emptySlots; double shiftPitches = 0; };
PicSoundGridSpec picSoundGridSpec(int n);

// --- Pairing: picture form ----------------------------------------------------
// Picture i shows pair i; text row j shows the answer text rowText[j]. A pair
// is right when the row's text equals the picture's answer exactly.
class PicTextPairing {
public:
    PicTextPairing() = default;
    PicTextPairing(std::vector<QByteArray> pictureAnswers, std::vector<QByteArray> rowTexts);

    enum class Event { Ignored, Selected, Right, Wrong };
    struct Result {
        Event event = Event::Ignored;
        int picture = -1;          // the picture involved
        int row = -1;              // the text row involved
        int previous = -1;         // the selection it replaced (Selected)
    };
    Result clickPicture(int picture);
    Result clickRow(int row);

    int selectedPicture() const { return selPicture_; }
    int selectedRow() const { return selRow_; }
    bool pictureMatched(int i) const { return picMatched_[i]; }
    bool rowMatched(int j) const { return rowMatched_[j]; }
    // The text row whose number marks a matched picture; -1 when unmatched.
    int matchedRowOf(int picture) const { return picRow_[picture]; }
    int found() const { return found_; }
    int pairCount() const { return static_cast<int>(pictureAnswers_.size()); }
    bool complete() const { return found_ == pairCount(); }

private:
    Result judge(int picture, int row);
    std::vector<QByteArray> pictureAnswers_, rowTexts_;
    std::vector<bool> picMatched_, rowMatched_;
    std::vector<int> picRow_;
    int selPicture_ = -1, selRow_ = -1;
    int found_ = 0;
};

// --- Pairing: picture-and-sound form ------------------------------------------
// Sound i wants the picture path soundPictures[i]; place k shows placePictures[k].
class SoundPicPairing {
public:
    SoundPicPairing() = default;
    SoundPicPairing(std::vector<QByteArray> soundPictures, std::vector<QByteArray> placePictures);

    enum class Event { Ignored, Selected, Right, Wrong };
    struct Result {
        Event event = Event::Ignored;
        int sound = -1;
        int place = -1;
        int previous = -1;
    };
    // Always selects (a matched sound too, so it can be heard again).
    Result clickSound(int sound);
    // Ignored without a selected sound or on a matched place; the selection
    // goes after every judgement.
    Result clickPicture(int place);

    int selectedSound() const { return selSound_; }
    bool soundMatched(int i) const { return soundMatched_[i]; }
    bool placeMatched(int k) const { return placeSound_[k] >= 0; }
    int soundAtPlace(int k) const { return placeSound_[k]; }
    bool complete() const;

private:
    std::vector<QByteArray> soundPictures_, placePictures_;
    std::vector<bool> soundMatched_;
    std::vector<int> placeSound_;
    int selSound_ = -1;
};

// `count` distinct pairs of 0..itemCount-1 drawn through basic::Random, in
// the order drawn.
std::vector<int> dealPairs(int itemCount, int count);

// Random permutation through basic::Random: item i goes to a random free
// place; returns place -> item.
std::vector<int> randomPlaces(int n);

} // namespace clickmatch
