#pragma once
// The window side of a snake grid that both snake games share: finding
// the cell under the mouse, laying the crawling snake on its cells and
// marking the head cell while it flashes.
#include "platform/ControlArray.h"
#include "wordgames/SnakeRules.h"
#include <QColor>
#include <QPointF>
#include <optional>

#include "platform/ControlsFwd.h"

namespace wordgames::snake {

// The cell under a point of the mouse area over the grid, or -1.
int CellUnder(const ControlArray<Label>& cells, const Image* area, double x, double y);
// A cell's centre relative to the mouse area, for driving the drag.
QPointF CellCentreIn(const ControlArray<Label>& cells, const Image* area, int cell);

// Lays the crawl's body circles (numbered from 1) on their cells and puts
// the ring round the head, or hides the ring when the crawl shows none.
void PlaceCrawl(const SnakeCrawl& crawl, const ControlArray<Shape>& body, const ControlArray<Label>& cells,
                Image* headRing, double scale);

// A traced answer was right: the traced (yellow) cells turn white again,
// the crawl starts along cells, the turn's points drop to nought, the grid
// stops taking the mouse and the crawl timer runs at its first pace. The
// caller then lays the crawl on the grid.
void StartCrawl(std::optional<SnakeCrawl>& crawl, const std::vector<int>& cells, const ControlArray<Label>& grid,
                Label* points, Image* area, Timer* crawlTimer);

// One beat of the crawl timer: the crawl moves on and is laid on the grid;
// when it has run its course the crawl timer stops, back at its first pace,
// and the next turn's timer starts.
void StepCrawl(SnakeCrawl& crawl, const ControlArray<Shape>& body, const ControlArray<Label>& cells, Image* headRing,
               double scale, Timer* crawlTimer, Timer* nextTurn);

// The head cell's flash: a border and red letters while on, the game's
// letter colour while off.
void MarkHead(Label* head, int flash, const QColor& letterColour);

} // namespace wordgames::snake
