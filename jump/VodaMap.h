#pragma once
// The platform game's levels as data: a map lists every piece of the play
// area in drawing order, front first (the colour probe reads the front piece
// where pieces overlap), and a level's values are one row of plain numbers.
//
// Map text, one piece a line ('#' starts a comment):
//   box I L T                  oxygen-box place I (255 x 255)
//   man L T                    the man's start (375 x 495)
//   monster N L T              monster 1 or 2 (375 x 375)
//   spike I L T W H            hanging spike
//   upspike I L T W H [hidden] standing spike
//   label1 I red|blue L T W H [hidden]    walls, floors, platforms, lift, moving floor
//   label2 I black|white L T W H [hidden] collapsing platforms (white: transparent)
//   air L T W H                the air bar
//   water I L T W H            the lowest water element
#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

namespace voda {

enum class PieceKind { Box, Man, Monster, Spike, UpSpike, Label1, Label2, Air, Water };

struct MapPiece {
    PieceKind kind = PieceKind::Box;
    int index = 0;
    double left = 0, top = 0, width = 0, height = 0;
    QColor colour;          // labels: the back colour
    bool transparent = false;
    bool hidden = false;
};

struct LevelMap {
    std::vector<MapPiece> pieces;   // front first
    QByteArray error;               // empty when the text read cleanly
    const MapPiece* find(PieceKind kind, int index = 0) const;
    int count(PieceKind kind) const;
};

LevelMap ParseMap(const QByteArray& text);
// The built-in map of a level, 1 to 5.
LevelMap BuiltInMap(int level);

const QColor Red(255, 0, 0);        // &H0000FF
const QColor Blue(0, 0, 255);       // &HFF0000
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor AirColour(192, 255, 255);   // &HFFFFC0
const QColor BoxColour(255, 255, 0);     // &H00FFFF
const QColor LetterColour(28, 28, 28);   // &H1C1C1C

// Who rides the lift.
enum class LiftCarry {
    Overlap,        // his 370 span overlaps the lift, both ways
    WithinDownStripUp, // wholly within going down; 175..200 from his left edge over it going up
    Within,         // wholly within, both ways
};

// The values that make one level of the engine.
struct LevelValues {
    int level = 1;
    QString form;               // this level's form name
    QString nextForm;           // loaded when the level is completed (empty: plays on in stages)
    int liftIndex = 5, floorIndex = 25;
    int liftHighTop = 3480, liftLowTop = 5760;
    int liftInterval = 30;
    LiftCarry liftCarry = LiftCarry::Overlap;
    int floorRange = 2000;      // right limit = design left + range
    int floorStep = 30;
    // Monster limits: monster 1 from its left to left + range (or a fixed right end);
    // monster 2 from its left - range to its left.
    int monster1Range = 3750;
    int monster1FixedRight = -1;
    int monster2Range = 5000;
    int endCount = 15;          // JumpRightAnswers at the right answer that ends the level
    int progressOffset = 0;     // mark lit: Label7(JumpRightAnswers + offset)
    bool help = true;
    int collapseCount = 28;     // Label2(0 .. n - 1)
    int hangingSpikes = 4, standingSpikes = 7;
    bool water = false;
    int waterTopLimit = 5000, waterLowMark = 0, waterDrain = 4;
    double marksTop = 1560;     // the grey panel's top; the marks' rows follow it
};

LevelValues ValuesOfLevel(int level);

} // namespace voda
