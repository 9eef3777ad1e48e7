#pragma once
// Sliding tiles: the text cut into 8, 15 or 24 parts of near-equal word
// count, dealt onto an n x n board whose bottom-right square starts blank.
// Any tile can be dragged into the blank square; Check marks the tiles that
// stand on their own square. One class for the three boards; frmTile3x3,
// frmTile4x4 and frmTile5x5 only choose the board.
#include "mixgap/RebuildRules.h"
#include "platform/ControlArray.h"
#include "match/ExerciseFrameForm.h"

#include "platform/ControlsFwd.h"

class frmTileBoard : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmTileBoard(const QString& name, int n);

    const rebuild::TileBoardSpec& Board;
    ControlArray<Label> Label1;         // squares; 1..P in reading order, 0 the bottom-right one
    ControlArray<Label> Label1Text;     // the visible text of each square
    ControlArray<Label> Label4;         // square numbers
    Label* Label2 = nullptr;            // "leave this square blank", behind the squares
    Label* Label3 = nullptr;            // instruction
    CommandButton* Command2 = nullptr;  // Check
    CommandButton* Command3 = nullptr;  // Return
    CommandButton* Command4 = nullptr;  // Restart

    QList<QByteArray> Parts;            // part i belongs on square i + 1
    QList<QByteArray> Shuffled;         // dealt onto square k + 1
    QList<long> SquareHomeLeft, SquareHomeTop; // design places of squares 0..P
    // Which squares hold a tile; the blank square's look follows it, but
    // the game never reads the look.
    QList<bool> SquareOccupied;

    int partCount() const { return Board.parts; }
    bool occupied(int k) const;
    // Check: the number of right squares (also shown).
    int Command2_Click();
    // Drags the tile of square k so that its centre lands on (x, y) form
    // twips and releases it.
    void dragTileTo(int k, double x, double y, int button = 1);
    void FitTileFont(int k);
    void ReturnSquaresHome(int k);

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void pressed(int k, int button, double x, double y);
    void moved(int k, int button, double x, double y);
    void released(int k);
    void dropOn(int target, int source);
    void placeText(int k);
    void centreBlankNote();
    int GrabX = 0, GrabY = 0;
    bool pressedLeft_ = false;
};

class frmTile3x3 : public frmTileBoard {
    Q_OBJECT
public:
    frmTile3x3() : frmTileBoard(QStringLiteral("frmTile3x3"), 3) {}
};
class frmTile4x4 : public frmTileBoard {
    Q_OBJECT
public:
    frmTile4x4() : frmTileBoard(QStringLiteral("frmTile4x4"), 4) {}
};
class frmTile5x5 : public frmTileBoard {
    Q_OBJECT
public:
    frmTile5x5() : frmTileBoard(QStringLiteral("frmTile5x5"), 5) {}
};
