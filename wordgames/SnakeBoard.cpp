/*
 * Ties the snake rules to the form's controls. Mouse points in the grid's mouse area become cell
 * indices by hit-testing the cell labels, and the crawl state is laid out as body circles and a
 * head ring over those labels. StartCrawl resets the traced cells and starts the crawl timer. Each
 * beat of that timer goes through StepCrawl, which moves the crawl on and calls PlaceCrawl; on the
 * last step it hands control to the next-turn timer.
 */
#include "wordgames/SnakeBoard.h"
#include "platform/Colors.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "wordgames/WordGameKit.h"

namespace wordgames::snake {

int CellUnder(const ControlArray<Label>& cells, const Image* area, double x, double y) {
    // The point is relative to the mouse area, so it is moved into form coordinates before the
    // cells are tested.
    const double fx = area->Left() + x;
    const double fy = area->Top() + y;
    for (int i = 0; i < GridCells; ++i) {
        const Label* c = cells(i);
        // Edges count as inside, so a point on a border shared by two cells goes to the
        // lower-numbered one, which is tested first.
        if (fx >= c->Left() && fx <= c->Left() + c->Width() && fy >= c->Top() && fy <= c->Top() + c->Height())
            return i;
    }
    return -1;
}

QPointF CellCentreIn(const ControlArray<Label>& cells, const Image* area, int cell) {
    const Label* c = cells(cell);
    return {c->Left() + c->Width() / 2 - area->Left(), c->Top() + c->Height() / 2 - area->Top()};
}

void PlaceCrawl(const SnakeCrawl& crawl, const ControlArray<Shape>& body, const ControlArray<Label>& cells,
                Image* headRing, double scale) {
    // Circle k+1 carries segment k, and the loop ends at whichever runs out first, the crawl's
    // cells or the body array's indices.
    for (size_t i = 0; i < crawl.cells.size() && body.exists(int(i) + 1); ++i) {
        Shape* circle = body(int(i) + 1);
        const Label* cell = cells(crawl.cells[i]);
        circle->Move(cell->Left(), cell->Top(), cell->Width(), cell->Height());
        KeepPlaceInTag(circle);
        circle->setVisible(crawl.shown[i]);
        circle->ZOrder(0);
    }
    // The head cell is read only when the ring shows.
    if (!crawl.headRingShown) {
        headRing->setVisible(false);
        return;
    }
    const Label* head = cells(crawl.cells.front());
    // The ring reaches 30 units, scaled, beyond the head cell on every side, so it is 60 wider and
    // 60 taller than the cell.
    headRing->Move(head->Left() - 30 * scale, head->Top() - 30 * scale, head->Width() + 60 * scale,
                   head->Height() + 60 * scale);
    KeepPlaceInTag(headRing);
    headRing->ZOrder(0);
    headRing->setVisible(true);
}

void StartCrawl(std::optional<SnakeCrawl>& crawl, const std::vector<int>& cells, const ControlArray<Label>& grid,
                Label* points, Image* area, Timer* crawlTimer) {
    // Only cells of exactly this yellow turn white; a cell of any other colour keeps it.
    for (Label* c : grid.members())
        if (c->BackColor() == LongToColor(0x00FFFF)) c->setBackColor(LongToColor(0xFFFFFF));
    // emplace replaces any crawl left from an earlier turn.
    crawl.emplace(cells);
    points->setCaption("0");
    area->setEnabled(false);
    crawlTimer->setInterval(500);
    crawlTimer->setEnabled(true);
}

void StepCrawl(SnakeCrawl& crawl, const ControlArray<Shape>& body, const ControlArray<Label>& cells, Image* headRing,
               double scale, Timer* crawlTimer, Timer* nextTurn) {
    const bool going = crawl.tick();
    // The crawl is laid out even on its last beat, so its final position shows before the timers
    // switch.
    PlaceCrawl(crawl, body, cells, headRing, scale);
    if (going) {
        crawlTimer->setInterval(crawl.interval);
        return;
    }
    crawlTimer->setEnabled(false);
    crawlTimer->setInterval(500);
    nextTurn->setEnabled(true);
}

void MarkHead(Label* head, int flash, const QColor& letterColour) {
    // Any non-zero flash becomes the border style and turns the letters to the flash colour; zero
    // clears the border and restores letterColour.
    head->setBorderStyle(flash);
    head->setForeColor(flash ? LongToColor(0x0000FF) : letterColour);
}

} // namespace wordgames::snake
