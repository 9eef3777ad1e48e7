#pragma once
// Invaders II on a mix-and-gap text (frmMagTetris): blocks fall into a
// well, one for each hidden letter of a text stretch; clicking the letter
// tiles in the order of the hidden letters shoots the blocks away. Blocks
// that land pile up from turn to turn; a pile at the top ends the game.
#include "wordgames/InvadersRules.h"
#include "wordgames/StretchLines.h"
#include "wordgames/WordGameKit.h"
#include <array>
#include <memory>

#include "platform/ControlsFwd.h"

namespace wordgames {

class frmMagTetris : public WordGameForm {
    Q_OBJECT
public:
    frmMagTetris();

    Shape* Shape6 = nullptr;           // band behind the well
    Shape* Shape4 = nullptr;           // the well
    ControlArray<Shape> Shape5;        // walls and floor
    ControlArray<Label> Label3;        // falling blocks 0..9
    ControlArray<Label> Label4;        // pile and figure cells 0..160
    ControlArray<Label> Label6;        // tiles 1..10
    Label* Label7 = nullptr;           // the tile bar
    ControlArray<Shape> Shape3;        // five lights
    Label* Label5 = nullptr;           // score
    std::unique_ptr<StretchLines> lines;
    CommandButton* Command1 = nullptr; // Return
    CommandButton* Command2 = nullptr; // Restart
    Timer* Timer4 = nullptr;           // a shot's flight, 5 ms
    Timer* Timer5 = nullptr;           // the next turn, 1500 ms
    Timer* Timer6 = nullptr;           // the game-over figure, 10 ms
    Timer* Timer7 = nullptr;           // placement

    TextList FullWords;
    QByteArray Letters;
    TextStretch Stretch;
    QByteArray StretchText;
    QByteArray MaskedStretch;
    int LetterCount = 0;
    int BlockCount = 0;
    int ColumnShift = 0;
    std::array<double, invaders::Columns> PileTopDesign{};
    std::array<int, 11> TileLetter{};  // slot -> hidden letter 1..BlockCount
    std::array<QByteArray, 11> TileTexts;
    int BaseFallStep = invaders::StartFallStep;
    int NextHiddenPos = -1;            // 0-based place of the next mark
    int MissCount = -1;
    int ShotCount = 0;
    int TotalScore = 0;
    int PileCellCount = 0;
    int FlyingTile = 0;
    int FigureStep = 0;
    long BlockColour = 0xC000C0;
    bool NoStretch = false;
    bool GameOver = false;

    void TileMouseDown(int slot);
    void FallTick();
    void FlightTick();
    void NextTurnTick();
    void FigureTick();
    // The slot of the tile that holds the next hidden letter, or 0.
    int RightTile() const;
    double ColumnLeftAt(int c) const;

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void KeepFocus() override {}
    std::vector<Timer*> GameTimers() const override;
    bool GameUnderway(bool) const override { return true; }

private:
    void build();
    void BuildInvadersTurn(bool ellipsis);
    void LayTileBar(bool showTiles);
    void setLights(long colour);
    void setLineColour(long colour);
    void endPlay(bool gameOver);
    void showGameOver();
};

} // namespace wordgames
