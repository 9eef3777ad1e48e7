#pragma once
// Snake on a mix-and-gap text (frmMagSnake): the hidden letters of a text
// stretch lie along a snake of neighbouring cells in a 10 x 10 grid among
// decoys and filler; the pupil traces it with the mouse against the turn's
// draining points and a three-minute game clock.
#include "wordgames/SnakeRules.h"
#include "wordgames/StretchLines.h"
#include "wordgames/WordGameKit.h"
#include <memory>
#include <optional>

#include "platform/ControlsFwd.h"

namespace wordgames {

class frmMagSnake : public WordGameForm {
    Q_OBJECT
public:
    frmMagSnake();

    ControlArray<Label> Label1;        // grid cells 0..99
    Image* Image1 = nullptr;           // mouse area over the grid
    std::unique_ptr<StretchLines> lines;
    Label* Label4 = nullptr;           // points of the turn
    Label* Label5 = nullptr;           // total
    Label* Label6 = nullptr;           // clock
    ControlArray<Shape> Shape1;        // hint map circles
    ControlArray<Shape> Shape2;        // crawl body circles
    Shape* Shape3 = nullptr;           // hint map frame
    Shape* Shape4 = nullptr;           // band behind the grid
    Image* Image3 = nullptr;           // ring on the map's first segment
    Image* Image4 = nullptr;           // ring round the crawling head
    CommandButton* Command1 = nullptr; // Return
    CommandButton* Command2 = nullptr; // Restart
    CommandButton* Command3 = nullptr; // Next
    Timer* Timer3 = nullptr;           // reveal, 300 ms
    Timer* Timer4 = nullptr;           // crawl
    Timer* Timer5 = nullptr;           // placement

    // --- the turn -------------------------------------------------------------
    TextList FullWords;
    QByteArray Letters;                // the letter table
    TextStretch Stretch;
    QByteArray StretchText;
    QByteArray MaskedStretch;
    int LetterCount = 0;
    int SnakeLength = 0;
    QByteArray SnakeLetters;
    std::vector<int> SnakeCells;       // cell of segment i (0-based)
    int NextHiddenPos = -1;            // 0-based place of the next mark in the line
    std::vector<int> SelectedCells;
    int LastSelectedCell = -1;
    bool TimeUp = false;
    bool NoStretch = false;            // the text has no stretch to play
    int RevealStep = 0;
    std::optional<snake::SnakeCrawl> Crawl;

    int Points() const;
    // The cell under a point of the mouse area, or -1.
    int CellAt(double x, double y) const;
    void GridMouseDown(int button, double x, double y);
    void GridMouseMove(int button, double x, double y);
    void GridMouseUp();
    void ClockTick();
    void RevealTick();
    void CrawlTick();
    void NextTurnTick();
    void NextClick();
    // Cell centre on the form, for driving the mouse area.
    QPointF CellCentre(int cell) const;

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void KeepFocus() override {}
    std::vector<Timer*> GameTimers() const override;
    bool GameUnderway(bool) const override { return true; }

private:
    void build();
    void BuildSnakeTurn();
    void FillSelectedCell(int c);
    void setStretchLine(const QByteArray& text);
    void placeCrawl();
    void showGameOver();
    void clearCellLooks();
};

} // namespace wordgames
