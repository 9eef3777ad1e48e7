#pragma once
// Word Snake on the pairs of a match file: each answer hides along a snake
// of neighbouring cells in a 10 x 10 letter grid among decoys and filler;
// the pupil traces it with the mouse while the word's points drain.
#include "platform/ControlArray.h"
#include "wordgames/GameFrame.h"
#include "spellgames/SnakeWordRules.h"
#include <QPointF>
#include <optional>
#include <vector>

#include "platform/ControlsFwd.h"

class frmSnake : public GameFrameForm {
    Q_OBJECT
public:
    frmSnake();

    ControlArray<Label> Label1;        // grid cells 0..99
    Image* Image1 = nullptr;           // mouse area over the grid
    ControlArray<Shape> Shape1;        // map circles 0..99
    ControlArray<Shape> Shape2;        // crawl circles 1..30
    Shape* Shape3 = nullptr;           // map frame
    Shape* Shape4 = nullptr;           // band behind the grid
    Image* Image3 = nullptr;           // face on the map's head
    Image* Image4 = nullptr;           // face on the crawling head
    Label* Label2 = nullptr;           // the answer display
    Label* Label3 = nullptr;           // prompt text
    Image* Image2 = nullptr;           // prompt picture
    Label* Label4 = nullptr;           // points of the word
    Label* Label5 = nullptr;           // score
    Label* Label8 = nullptr;           // word counter "n/N"
    CommandButton* Command1 = nullptr; // Return
    CommandButton* Command2 = nullptr; // Restart
    CommandButton* Command3 = nullptr; // Next
    CommandButton* blankbutton = nullptr;
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    Timer* Timer1 = nullptr;           // next word or the end, 1500 ms
    Timer* Timer2 = nullptr;           // the clock, 1000 ms
    Timer* Timer3 = nullptr;           // the reveal, 300 ms
    Timer* Timer4 = nullptr;           // the crawl
    Timer* Timer5 = nullptr;           // placement

    // --- game state ---------------------------------------------------------------
    int SnakeWordCount = 0;
    // The pairs of the game by word, read from the file's lists when a word
    // comes: a game on every pair of a large file holds no copy of its texts,
    // and each pair number in the bits the file's pair count needs.
    PackedIndices SnakeItems;
    QByteArray SnakePrompt(size_t word) const;   // prompt text, picture or sound path
    QByteArray SnakeAnswer(size_t word) const;
    std::vector<bool> SnakeWordUsed;
    spelling::snakeword::SnakeWord Word;   // the word in play
    std::vector<int> PathCells;        // cell of snake letter k (index 0 = head)
    std::vector<int> TracedCells;
    int LastTracedCell = -1;
    int NextMarkPosition = -1;         // 0-based place of the next mark in the display
    int RevealStep = 0;
    std::optional<wordgames::snake::SnakeCrawl> Crawl;
    bool declined() const { return declined_; }

    int LetterCount() const { return int(Word.letters.size()); }
    int Points() const;
    int WordsUsed() const;
    // The cell under a point of the mouse area, or -1.
    int CellAt(double x, double y) const;
    // A cell's centre relative to the mouse area, for driving the drag.
    QPointF CellCentre(int cell) const;
    void GridMouseDown(int button, double x, double y);
    void GridMouseMove(int button, double x, double y);
    void GridMouseUp();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void NextClick();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;
    bool GameUnderway(bool) const override { return true; }

private:
    void build();
    void setUpWord(bool atLoad);
    void showPrompt(bool atLoad, size_t word);
    void fitTexts(bool atLoad);
    double answerRoom() const;
    void takeCell(int cell);
    void showDisplay(const QByteArray& text);
    void restoreDisplay();
    void placeCrawl();
    void showGameOver();
    bool declined_ = false;
    int wordIndex_ = -1;
};
