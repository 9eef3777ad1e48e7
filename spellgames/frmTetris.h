#pragma once
// Invaders II on the pairs of a match file: a bar of blocks, one for each
// letter of the answer (at most ten), falls down a well; clicking the
// letter tiles in the order of the answer shoots the blocks. Landed blocks
// pile up from word to word; a pile at the top ends the game.
#include "platform/ControlArray.h"
#include "wordgames/GameFrame.h"
#include "spellgames/TetrisWordRules.h"
#include "wordgames/InvadersRules.h"
#include <array>
#include <vector>

#include "platform/ControlsFwd.h"

class frmTetris : public GameFrameForm {
    Q_OBJECT
public:
    frmTetris();

    Shape* Shape6 = nullptr;           // band behind the well
    Shape* Shape4 = nullptr;           // the play area
    ControlArray<Shape> Shape5;        // walls and floor
    ControlArray<Label> Label3;        // falling blocks 0..9
    ControlArray<Label> Label4;        // pile and figure cells 0..160
    ControlArray<Label> Label6;        // tiles 1..10
    Label* Label7 = nullptr;           // the tile bar
    ControlArray<Shape> Shape3;        // five lights
    Label* Label2 = nullptr;           // the answer display
    Label* Label5 = nullptr;           // score
    Label* Label1 = nullptr;           // prompt text
    Label* l1cover = nullptr;          // its white box
    Image* Image1 = nullptr;           // prompt picture
    Label* Label8 = nullptr;           // its white frame
    CommandButton* Command1 = nullptr; // Return
    CommandButton* Command2 = nullptr; // Restart
    Timer* Timer1 = nullptr;           // the fall, 100 ms
    Timer* Timer4 = nullptr;           // a tile's flight, 5 ms
    Timer* Timer5 = nullptr;           // the next word, 1500 ms
    Timer* Timer6 = nullptr;           // the end picture, 10 ms
    Timer* Timer7 = nullptr;           // placement

    // --- game state ---------------------------------------------------------------
    std::vector<bool> ItemPlayed;
    int CycleCount = 0;
    int CurrentItem = -1;
    spelling::tetrisword::TetrisWord Word;
    std::array<double, wordgames::invaders::Columns> ColumnLandingDesign{};
    int FallStep = spelling::tetrisword::TetrisStartFallStep;   // design units
    int NextMarkPosition = -1;         // 0-based place of the next mark
    int MissCount = -1;
    int ShotCount = 0;
    int ShotSlot = 0;
    int PileCount = 0;
    int InvadersScore = 0;
    bool SoundEnded = false;
    bool SoundStopped = false;
    int PictureStep = 0;
    long BlockColour = 0xC000C0;
    bool GameOver = false;
    bool declined() const { return declined_; }

    int BlockCount() const { return Word.blockCount; }
    double ColumnLeftAt(int column) const;
    // The slot of a visible tile that would be right now, or 0.
    int RightTile() const;
    void TileMouseDown(int slot);
    void Timer1_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void SoundFinished();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;
    bool GameUnderway(bool) const override { return true; }

private:
    void build();
    void setUpWord();
    void showPrompt(bool firstWord);
    void fitPrompt();
    void fitAnswer();
    double answerRoom() const;
    void showDisplay(const QByteArray& text);
    void layTileBar(bool showTiles);
    void setLights(long colour);
    void loseWord();
    void endGame();
    bool declined_ = false;
};
