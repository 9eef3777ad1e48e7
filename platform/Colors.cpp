#include "platform/Colors.h"

QColor QBColor(int i) {
    static const int table[16][3] = {
        {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128},
        {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255},
        {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    // Indexes outside 0..15 give entry 0, black.
    const int k = i < 0 || i > 15 ? 0 : i;
    return RGB(table[k][0], table[k][1], table[k][2]);
}

long ColorToLong(const QColor& c) {
    // Red goes in the low byte: RGB(1, 2, 3) packs to 0x030201.
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

QColor LongToColor(long value) {
    // Bits above the low 24 are ignored.
    return RGB(int(value & 255), int((value >> 8) & 255), int((value >> 16) & 255));
}
