#pragma once
// The grid game of grid files: two players (X and O) take turns to claim a
// cell by typing its text. Three modes: three in a row on the whole grid,
// five counters with a "first to" target, and noughts and crosses on a
// random 3 x 3 part of the grid.
#include "match/GridGameRules.h"
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "shell/StateLists.h"
#include <array>
#include <vector>

#include "platform/ControlsFwd.h"

class frmVerbGridOut : public ActivityForm {
    Q_OBJECT
public:
    frmVerbGridOut();

    // --- controls -------------------------------------------------------------------
    std::array<ControlArray<Label>, gridgame::MaxColumns> Cells;      // Label1 .. Label5
    std::array<ControlArray<Label>, gridgame::MaxColumns> CellTexts;  // Label1Text .. Label5Text
    ControlArray<Label> Label7, TopLabel;     // column heads: background and text
    ControlArray<Label> Label8, LeftLabel;    // row heads
    Label* Label13 = nullptr;                 // hidden: the heads' colour
    ControlArray<Label> Label30;              // the symbols X (1) and O (2)
    ControlArray<Shape> Shape2;               // hidden: the players' colours (1, 2)
    ControlArray<Label> Label50;              // scores (1, 2)
    ControlArray<Label> Labelp1, Labelp2;     // counters 1..5 of each player
    Label* Label12 = nullptr;                 // "First to n"
    Shape* Shape4 = nullptr;                  // the board band
    Shape* Shape1 = nullptr;                  // the chooser's cover
    Label* Label23 = nullptr;                 // the chooser's text
    CommandButton* Command6 = nullptr;        // "<"
    Label* Label67 = nullptr;                 // the target
    CommandButton* Command7 = nullptr;        // ">"
    CommandButton* Command3 = nullptr;        // Start
    Label* Label6 = nullptr;                  // the typing strip
    TextBox* Text1 = nullptr;                 // the answer box
    Label* Label9 = nullptr;                  // hidden measuring label
    ControlArray<CommandButton> accbutton;
    CommandButton* Command2 = nullptr;        // OK
    CommandButton* Command5 = nullptr;        // holds the focus between turns
    CommandButton* Command4 = nullptr;        // Restart
    CommandButton* Command1 = nullptr;        // Return
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    ::Line* Line1 = nullptr;
    Timer* Timer1 = nullptr;                  // shows a right answer for 500 ms
    Timer* Timer2 = nullptr;                  // window position

    // --- state ------------------------------------------------------------------------
    gridgame::Mode mode() const { return game_.mode(); }
    const gridgame::GridGame& game() const { return game_; }
    // The answer box never gets narrower than this for the accent buttons.
    static constexpr double MinTypingWidth = 4000;
    int SelectedColumn = -1;
    int SelectedRow = 0;
    std::array<int, gridgame::MaxRows> RowOrder{};
    std::array<int, gridgame::MaxColumns> ColumnOrder{};
    int CurrentPlayer = 1;
    QColor CurrentPlayerColor;
    int LinesToWin = 5;
    double MarkFontSize = 0;
    QList<QByteArray> AccentLetters;
    bool declined() const { return declined_; }

    Label* cell(int row, int column) const;
    Label* cellText(int row, int column) const;
    QByteArray cellAnswer(int row, int column) const;

    // --- the pupil's actions (public for scripted play) ------------------------------
    void CellClick(int row, int column);
    void CellTextClick(int row, int column);
    void Text1_Change();
    void accbutton_Click(int k);
    void OK_Click();                 // Command2, Command5 and Enter
    void Start_Click();
    void TargetDown_Click();
    void TargetUp_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;

private:
    void build();
    void layoutBoard();
    void fitHead(Label* text, Label* background);
    void buildAccentButtons();
    void showChooser();
    void placeChooserLine();
    void highlightSymbols(int current);
    void dimSymbols();
    void markCell(Label* caption, Label* cellLabel);
    void centreCaption(Label* caption, Label* cellLabel);
    void centreBoxOnStrip();
    void passTurn();
    void placeCounters(int player);
    void freeCell(gridgame::Cell c);
    void drawOxoLine(const QByteArray& kind, int takenRow);
    void endGame();
    bool symbolHighlighted() const;

    gridgame::GridGame game_;
    bool declined_ = false;
    // "0X": the whole grid, put back when the form unloads.
    bool gridReplaced_ = false;
    int savedRows_ = 0, savedColumns_ = 0;
    TextTable savedCells_;
    TextList savedRowHeads_, savedColumnHeads_;
};
