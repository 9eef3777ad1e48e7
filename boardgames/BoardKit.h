#pragma once
// Pieces the board-game forms share: the players' colours, the panel and form
// colours, the frame's places, the mark of a claimed cell (X or O, white on
// the player's colour), the picture of a cell with a placeholder for an
// unreadable file, and the sound a cell plays.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <optional>

#include "platform/ControlsFwd.h"

namespace kit {

// The grid game's player colours: X and O.
QColor PlayerColour(int player);
const QColor FormColour = QColor(220, 58, 12);    // &H0C3ADC
const QColor PanelColour = QColor(240, 90, 47);   // &H2F5AF0
const QColor Grey = QColor(64, 64, 64);           // &H404040
const QColor White = QColor(255, 255, 255);
const QColor PicHighlight = QColor(221, 15, 15);  // &H0F0FDD
const QColor SoundHighlight = QColor(198, 16, 16);  // &H1010C6
const QColor SoundRowBack = QColor(255, 255, 192);  // &HC0FFFF

struct FramePlaces {
    double lessLeft, moreLeft, lessTop, sizeButton;
    double resizeLeft, resizeTop, helpLeft, helpTop, picSize;
    double restartLeft, restartTop, restartWidth, restartHeight;
    double returnLeft, returnTop, returnWidth, returnHeight;
};

// What a new label looks like; only the parts given are set, so a label
// keeps the platform's defaults for the rest.
struct LabelLook {
    std::optional<QByteArray> caption;
    std::optional<QString> font;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<QColor> fore;
    std::optional<QColor> back;
    std::optional<int> align;
    std::optional<int> backStyle;
    std::optional<int> borderStyle;
    std::optional<bool> visible;
};
// A label named name (index -1: not in an array) at the place in twips, with look.
Label* MakeLabel(Form* form, const QString& name, int index, double left, double top, double width, double height,
                 const LabelLook& look = {});

// What a new shape looks like, as for labels.
struct ShapeLook {
    std::optional<int> backStyle;
    std::optional<int> fillStyle;
    std::optional<QColor> fill;
    std::optional<QColor> back;
    std::optional<int> borderStyle;
    std::optional<bool> visible;
};
Shape* MakeShape(Form* form, const QString& name, int index, double left, double top, double width, double height,
                 const ShapeLook& look = {});

// The mark grown point by point from startPoints while the label is less
// tall than limit, and once more when it then stands taller (the way the
// marks have always been sized). Returns the size reached.
double GrowMark(Label* mark, double startPoints, double limit);
// Puts the mark's caption, bold Arial, white; the label sizes itself.
void SetMark(Label* mark, const QByteArray& caption, double points);
// Centres a self-sized label on a box, across and down.
void CentreOn(Label* label, double left, double top, double width, double height);
// Loads a picture file into an image; a missing or unreadable one shows the
// placeholder picture.
void LoadCellPicture(Image* image, const QByteArray& path);
// Plays a cell's sound in the hidden player, in place of any playing.
void PlayCellSound(MediaPlayer* player, const QByteArray& path);

} // namespace kit
