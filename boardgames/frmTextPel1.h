#pragma once
// Pelmanism on the pairs of a text or grid file, for one player or two:
// numbered prompt cards above (or left of) lettered answer cards, face down
// until turned; the rules live in PelmanismRules.
#include "boardgames/PelmanismRules.h"
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include <QColor>
#include <array>
#include <memory>

class CommandButton;
class Image;
class Label;
#include "platform/Line.h"
class Shape;
class Timer;

class frmTextPel1 : public ActivityForm {
    Q_OBJECT
public:
    frmTextPel1();

    ControlArray<Shape> Shape1;            // 1 dark background, 0 board panel
    ControlArray<Shape> ShapeLabel1, ShapeLabel2;
    ControlArray<Label> Label1, Label2;    // numbers and letters
    ControlArray<Label> Label7, Label6;    // prompt and answer texts
    ControlArray<Label> CoverLabel1, CoverLabel2;
    ::Line* Line1 = nullptr;
    ControlArray<Label> Label3, Label4, Label5;   // counters
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    CommandButton* Command2 = nullptr;     // Restart
    CommandButton* Command3 = nullptr;     // Return
    Image* ResizePic = nullptr;
    Image* HelpPic = nullptr;
    ControlArray<Label> BigXOLabel, LittleXOLabel, ScoreLabel;
    Label* ScoreBackLabel = nullptr;
    Timer* Timer1 = nullptr;

    int PairsInPlay = 0;
    int Players = 1;
    std::vector<QByteArray> PromptCards, PairAnswers, AnswerCards;
    std::array<QColor, 2> PlayerColors;
    QColor CardBackColor1, CardBackColor2;
    double CardTextWidth = 0;
    std::unique_ptr<boardgames::pelmanism::PelmanismGame> game;

    void PromptClick(int i);
    void AnswerClick(int k);
    void PromptPress(int i, bool down);
    void AnswerPress(int k, bool down);

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void build();
    void showCards();
    void fitCardTexts();
    void placeCounters();
};
