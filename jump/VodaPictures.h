#pragma once
// The platform game's pictures, drawn black on white: the man standing (101)
// and walking (102 and 104 to the left, 103 and 105 to the right), the two
// monsters and the hanging and standing spikes. The same images feed the
// screen and the colour probe, so both see the same black.
#include <QImage>

namespace voda {

enum PictureId {
    ManStanding = 101, ManLeft1 = 102, ManRight1 = 103, ManLeft2 = 104, ManRight2 = 105,
    MonsterOne = 201, MonsterTwo = 202, SpikeDown = 301, SpikeUp = 302,
};

// The picture (a null image for an unknown id). Images live for the program.
const QImage& Picture(int id);

} // namespace voda
