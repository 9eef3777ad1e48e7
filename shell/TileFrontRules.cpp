/*
 * Layout arithmetic shared by tile front pages: a grid shape from a step table, the place of the
 * k-th tile in a laid-out grid, the cover and note boxes over a tile, and caption texts. Every
 * function takes and returns plain values, so there is no shared state and no call order.
 */
#include "shell/TileFrontRules.h"
#include "platform/Basic.h"

using basic::CLng;

namespace fronts {

GridShape GridShapeFromSteps(int n, std::initializer_list<GridStep> steps) {
    // Steps are tried in the order given; with steps {7,2,4} and {3,1,3} and n = 5, the first
    // fails and the second gives 1 x 3.
    for (const GridStep& s : steps)
        if (n >= s.least) return {s.rows, s.columns};
    if (n >= 1) return {1, n};
    return {0, 0};
}

TilePlace PlaceInCells(const TileCells& c, int k) {
    TilePlace p;
    // Zero columns would divide by zero, so an empty place comes back.
    if (c.columns <= 0) return p;
    const int column = k % c.columns;
    const int row = k / c.columns;
    p.picture.left = c.left + column * c.columnPitch + c.offsetX;
    p.picture.top = c.top + row * c.rowPitch + c.offsetY;
    p.picture.width = static_cast<double>(c.width);
    p.picture.height = c.height * 0.95;
    p.band.width = static_cast<double>(c.width);
    p.band.height = c.height * 0.15;
    p.band.left = p.picture.left;
    // The band's bottom meets the cell's full height. With height 1000 the band spans 850 to 1000
    // and so overlaps the picture's last 100.
    p.band.top = p.picture.top + c.height - p.band.height;
    return p;
}

Box CoverBox(const Box& picture, double bandTop) {
    return {picture.left, picture.top, picture.width, bandTop - picture.top + 15};
}

NoteFit NoteFitFor(const Box& cover, double bandTop, double layoutScale) {
    NoteFit f;
    f.fitWidth = static_cast<int>(CLng(0.9 * cover.width));
    f.fitHeight = static_cast<int>(CLng(bandTop - cover.top));
    f.startSize = static_cast<int>(CLng(10 * layoutScale));
    f.width = cover.width - 60 * layoutScale;
    f.left = cover.left + 30 * layoutScale;
    return f;
}

double NoteTop(const Box& cover, double noteHeight) { return cover.top + (cover.height - noteHeight) / 2; }

QByteArray FrontTitleCaption(const QByteArray& kindName, const QByteArray& programTitle, int unitCount) {
    if (unitCount < 2) return kindName + " - " + programTitle + " ";
    return programTitle + " ";
}

QByteArray FrontWindowCaption(const QByteArray& kindName, const QByteArray& programTitle,
                              const QByteArray& fileName) {
    return kindName + " - " + programTitle + " - " + fileName;
}

} // namespace fronts
