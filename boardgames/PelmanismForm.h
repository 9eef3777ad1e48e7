#pragma once
// What the four pelmanism forms share: numbered prompt cards and lettered
// answer cards, face down until turned, the counters of one player or the
// panel of two, and the frame. The forms differ in what a card shows (a
// text, a picture or a sound), in who may start an attempt and in the board
// layout; the rules live in PelmanismRules, the layouts in PelmanismLayouts.
#include "boardgames/PelmanismRules.h"
#include "platform/ControlArray.h"
#include "platform/Line.h"
#include "shell/ActivityFrame.h"
#include <QColor>
#include <array>
#include <memory>

#include "platform/ControlsFwd.h"

class PelmanismForm : public ActivityForm {
    Q_OBJECT
public:
    enum class Family { Text, Picture, Sound, PictureAndSound };
    PelmanismForm(const QString& name, Family family);

    const Family family;
    ControlArray<Shape> Shape1;            // 1 dark background, 0 board panel
    ControlArray<Shape> ShapeLabel1, ShapeLabel2;
    ControlArray<Label> Label1, Label2;    // numbers and letters
    ControlArray<Label> Label7;            // prompt texts (text form)
    ControlArray<Label> Label6;            // answer texts (not on picture answers)
    ControlArray<Image> Image1;            // pictures (prompts on the picture form, answers on picture-and-sound)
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
    MediaPlayer* MediaPlayer1 = nullptr;   // sound forms
    Timer* Timer1 = nullptr;

    int PairsInPlay = 0;
    int Players = 1;
    // PromptCards: texts, picture paths or sound paths; PairAnswers and
    // AnswerCards: texts, or picture paths on the picture-and-sound form.
    std::vector<QByteArray> PromptCards, PairAnswers, AnswerCards;
    std::vector<int> AnswerCardPairs;      // the pair whose answer card k shows
    std::array<QColor, 2> PlayerColors;
    QColor CardBackColor1, CardBackColor2;
    double CardTextWidth = 0;
    std::unique_ptr<boardgames::pelmanism::PelmanismGame> game;

    void PromptClick(int i);
    void AnswerClick(int k);
    void PromptPress(int i, bool down);
    void AnswerPress(int k, bool down);
    bool soundForm() const { return family == Family::Sound || family == Family::PictureAndSound; }
    int helpTextNumber() const { return HelpText; }

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void StopMedia() override;

private:
    void build();
    void layBoard(int n, double area);
    void showCards();
    void fitCardTexts();
    void placeCounters();
    void play(int prompt);
};
