#pragma once
// Board layouts of the picture, sound and picture-and-sound pelmanism forms:
// a block of prompt cards in up to three rows at the top, a divider, and the
// answer cards below. Plain functions of the pair count and the card area.
#include "boardgames/PelmanismRules.h"
#include <vector>

namespace boardgames::pelmanism {

enum class MediaBoard { Picture, Sound, PictureAndSound };

struct MediaBoardLayout {
    int promptRows = 0;
    int promptPlaces = 0;                 // places per prompt row
    std::vector<CardBox> prompts;
    std::vector<CardBox> answers;
    std::vector<CardBox> promptPictures;  // picture form: the square on each prompt card
    std::vector<CardBox> answerPictures;  // picture-and-sound form: the square on each answer card
    DividerLine line;
    double cardTextWidth = 0;             // answer card width - 120 (no texts on picture answers)
};

// The cards for N pairs (1 to 16) in an area of areaWidth x areaHeight
// (10920 or 9960 by 7440 at design size).
MediaBoardLayout LayMediaBoard(MediaBoard kind, int n, double areaWidth, double areaHeight);
// The largest square inside a card, 60 in from its shorter sides and centred.
CardBox SquareOnCard(const CardBox& card);

} // namespace boardgames::pelmanism
