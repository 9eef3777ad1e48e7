#pragma once
// Picture Reveal on a picture file: a picture lies under sixteen cover
// tiles; a highlight hops over them until Reveal takes one away, then a
// short clock runs while the player on turn picks the picture's answer from
// the list. One or two players; a set number of pictures.
#include "actiongames/RevealRules.h"
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include <vector>

#include "platform/ControlsFwd.h"

class frmPicReveal : public ActivityForm {
    Q_OBJECT
public:
    frmPicReveal();

    Image* Image1 = nullptr;                  // the picture
    ControlArray<Image> SparePictures;        // Image2 .. Image4
    Label* Label12 = nullptr;                 // the picture's white frame
    Label* Label3 = nullptr;
    ControlArray<Label> Label1;               // 0..15 tile tops, 16..31 white squares
    ControlArray<Shape> ShapeLabel1;          // the coloured tiles
    Shape* Shape2 = nullptr;                  // the band behind the board
    ControlArray<Shape> Shape1;               // answer row frames
    ControlArray<Label> Label7;               // answer numbers
    ControlArray<Label> Label2;               // answer texts
    ControlArray<Label> CoverLabel2;          // click covers of the rows
    Label* Label5 = nullptr;                  // points left, 4 digits
    ControlArray<Label> Label6;               // scores, 5 digits
    ControlArray<Label> Label9;               // "1:", "2:"
    ControlArray<Image> Image5;               // player icons
    Label* darklabel = nullptr;
    Label* Label8 = nullptr;                  // the right answer after a win
    Label* Label11 = nullptr;                 // "Choose the correct answer >>>"
    Label* Label13 = nullptr;                 // "k/N"
    ControlArray<Shape> Shape3;               // the clock face and its centre
    ::Line* Line1 = nullptr;                  // the clock hand: tip (X1, Y1), centre (X2, Y2)
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    Label* Option1Label = nullptr;
    Label* Option2Label = nullptr;
    CommandButton* Command1 = nullptr;        // Reveal
    CommandButton* Command2 = nullptr;        // Restart
    CommandButton* Command3 = nullptr;        // Return
    CommandButton* Command4 = nullptr;        // Next
    CommandButton* Command5 = nullptr;        // Start
    CommandButton* cmdless = nullptr;         // pictures, by eight
    CommandButton* cmdmore = nullptr;
    CommandButton* cmdlessvis = nullptr;      // answers, by one
    CommandButton* cmdmorevis = nullptr;
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    Image* HideStuffImage = nullptr;
    Image* ShowStuffImage = nullptr;
    Timer* Timer1 = nullptr;                  // highlight, 400 ms
    Timer* Timer2 = nullptr;                  // opening, 500 ms
    Timer* Timer3 = nullptr;                  // answer clock, 500 ms
    Timer* Timer4 = nullptr;                  // empties the spare boxes, 50 ms

    int AnswerCount = 0;
    int PictureCount = 0;
    int CurrentPicture = -1;
    std::vector<bool> PictureUsed;
    reveal::AnswerList List;
    double AnswerTextWidth = 0;
    double PointerLength = 210;
    const reveal::Game& game() const { return game_; }

    // Handlers, public so that tests can drive them.
    void ChoosePlayers(int n);
    void StartClick();
    void RevealClick();
    void NextClick();
    void AnswerClick(int i);
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void HideList();
    void ShowList();
    void HelpClick();
    void ReturnClick();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;

private:
    void showPicture();
    void fillRows(bool fullHeight);
    void fitRow(int i, bool fullHeight);
    void showRow(int i, bool shown);
    void coverAll(bool covered);
    void hideTile(int t);
    void showPoints();
    void showScore(int p);
    void colourTurn();
    void stopClock();
    void afterFailure(const reveal::Game::Outcome& o);
    void endPicture(const reveal::Game::Outcome& o);
    void changeAnswers(bool plus);
    QByteArray rightAnswer() const;
    reveal::Game game_;
};
