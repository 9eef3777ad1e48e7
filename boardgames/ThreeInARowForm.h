#pragma once
// What the four three-in-a-row forms share: the game core and the two
// players' colours and marks, the turn display and scores, the numbered list
// of the text, picture and sound forms (rows, numbers, click areas, hiding and
// showing it), the board-size buttons, the hidden sound player and the frame.
// Each form builds its own cells and places; the rules live in
// ThreeInARowRules.
#include "boardgames/BoardDeal.h"
#include "boardgames/BoardForm.h"
#include "boardgames/ThreeInARowRules.h"
#include "platform/ControlArray.h"
#include <QColor>
#include <array>

#include "platform/ControlsFwd.h"

class ThreeInARowForm : public BoardForm {
    Q_OBJECT
public:
    explicit ThreeInARowForm(const QString& name);

    // --- controls every form has ---------------------------------------------------
    Shape* Panel = nullptr;                   // the background panel (Shape2; Shape1 on the pic-sound form)
    ControlArray<Label> Label3;               // turn display X (0), O (1)
    ControlArray<Label> Label4;               // heads of the scores
    ControlArray<Label> Label5;               // the scores
    // The list (text, picture and sound forms).
    ControlArray<Shape> Shape1;               // row boxes
    ControlArray<Label> Label2;               // row texts
    ControlArray<Label> Label7;               // row numbers
    ControlArray<Label> coverlabel;           // click areas over rows
    Image* HideStuffImage = nullptr;
    Image* ShowStuffImage = nullptr;
    std::vector<QByteArray> AnswerTexts, ShuffledAnswers;   // the list's texts in pair order and as dealt
    double AnswerTextWidth = 0;

    // --- state -------------------------------------------------------------------------
    int BoardSize = 9;
    std::array<QColor, 2> PlayerColors;
    std::array<QByteArray, 2> PlayerMarks{QByteArray("X"), QByteArray("O")};
    int CurrentPlayer() const { return game_.currentPlayer(); }
    int SelectedCell() const { return game_.selectedCell(); }
    int SelectedAnswer() const { return game_.selectedRow(); }
    int LineScore(int p) const { return game_.score(p); }
    QByteArray LastPairResult() const { return game_.lastRight() ? "correct" : "wrong"; }
    const threeinrow::Game& game() const { return game_; }
    bool declined() const { return declined_; }
    // The owner a cell's layout record keeps ("0", "1", or "-1" while free).
    virtual QByteArray CellOwnTag(int i) const = 0;

    // --- the pupil's actions (public for scripted play) ------------------------------------
    virtual void CellClick(int i) = 0;
    void RowClick(int j);
    void HideStuff_Click();
    void ShowStuff_Click();

protected:
    // The form's place and colour and the orange panel on it.
    void buildBackground(double panelTop, double panelHeight, const char* panelName = "Shape2");
    // A player's big mark on white, in the player's colour.
    Label* playerMark(int p, double left, double top, double width, double height, double points);
    // The score heads (Label4: X and O, white) and the scores (Label5: "0",
    // white) of both players, the second player's a step to the right.
    struct ScorePlaces {
        double headLeft, headStep, headTop, headSide, headPoints;
        double scoreLeft, scoreStep, scoreTop, scoreWidth, scoreHeight, scorePoints;
        bool scoreBold;   // else the label's own weight
    };
    void buildScores(const ScorePlaces& s);
    // Creates the list controls (names of the Part) at design places.
    void buildList(double firstLeft, double firstTop, double width, double height, double pitch);
    // The frame, its "-" and "+" bold unless font says otherwise.
    void buildFrame(const kit::FramePlaces& places, const ItemButtonFont& font = {.size = 12, .bold = true});
    // Shows whose turn it is: the current player's X or O white with his
    // colour, the other in the panel's colour.
    void showTurn();
    // Deals BoardSize pairs of itemCount; false (and the form declines) when
    // there are not enough.
    bool deal(int itemCount, boardgames::PairDeal& out);
    // Deals the board and starts the load; false when the form declined
    // (and said so).
    bool startLoad(int itemCount, boardgames::PairDeal& d);
    // The hide and show answers pictures, one on the other at (left, top).
    void buildHideShow(double left, double top);
    void startGame(std::vector<QByteArray> cellKeys, std::vector<QByteArray> rowKeys, threeinrow::MoveOrder order);
    void showScores();
    virtual QByteArray scoreText(int player) const { return QByteArray::number(game_.score(player)); }

    // A row's look: selected or plain; a used row is emptied and hidden.
    virtual void markRow(int j, bool selected) = 0;
    virtual void removeRow(int j);
    // The list's rows, numbers and click areas (text fitted by the caller).
    void placeRows(const std::vector<threeinrow::Box>& rows, double textInset, double textWidthLess,
                   double numberGap);
    void hideUnusedSlots();
    // Fits row j's text: FitFontToBox from startSize at the current scale.
    void fitRow(int j, double textWidth, int startSize);
    // Fits row j's text to AnswerTextWidth and centres its number down the row.
    void fitRowAndNumber(int j, int startSize);
    // After a change of scale: the rows' boxes in whole pixels stacked edge
    // to edge, their click areas following, texts and numbers refitted.
    void relayoutRows(int startSize);
    // Claims a cell by its square: the square takes the player's colour and
    // the mark (the cell's own label) the player's X or O, grown to fill it.
    void markSquare(Label* mark, Label* square, int player);
    virtual void afterJudged(const threeinrow::Game::Result&) {}
    void handleRowResult(const threeinrow::Game::Result& r);
    virtual void claimCell(int cell, int row, int player) = 0;
    virtual void unmarkCell(int cell) = 0;
    void keepPanelBehind();
    // The sound forms' player stops with the form.
    void Form_Unload(int& cancel) override;

    threeinrow::Game game_;
    bool declined_ = false;
    bool listHidden_ = false;
};
