#pragma once
// The pictures of Doors, drawn as SVG and rendered at a pixel size: items
// and their slots, the map marks, the compass needles, and the turn arrows
// and forward doors of the five room styles.
#include <QPixmap>
#include <QString>

namespace doors::pictures {

// The drawings' resource paths, for controls that draw them at the size they
// are shown (and share them).
QString ItemPath(const QString& name);
QString CompassPath(int facing);
QString TurnLeftPath(int style);
QString TurnRightPath(int style);
QString DoorPath(int style);

// name: key, rising_key, slot_key, bag, slot_bag, skull, pass, marker, life.
QPixmap Item(const QString& name, int px = 48);
QPixmap Compass(int facing);
// Room style 1..5.
QPixmap TurnLeft(int style);
QPixmap TurnRight(int style);
QPixmap Door(int style);

} // namespace doors::pictures
