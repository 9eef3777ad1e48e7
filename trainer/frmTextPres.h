#pragma once
// Flashcards on every match file: each pair is a card whose first side
// flies in (or sounds), Next shows the second side, and the pupil marks the
// card himself: the tick goes on, the cross sends the card to the back of
// the deck. Sound and picture-and-sound files choose which side comes first
// and carry the voice recorder.
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "trainer/FlashcardRules.h"

#include "platform/ControlsFwd.h"
class VoiceRecorder;

class frmTextPres : public ActivityForm {
    Q_OBJECT
public:
    frmTextPres();

    ControlArray<Shape> Shape1;        // the two rounded panels
    ControlArray<Label> Label1;        // left card: 0 text (picture frame on picture kinds), 1 box
    ControlArray<Label> Label2;        // right card: 0 text, 1 box
    Image* Image1 = nullptr;           // the card's picture
    Label* mpLabel1 = nullptr;         // white frame behind the player
    MediaPlayer* MediaPlayer1 = nullptr;
    ControlArray<Label> Label3;        // instruction lines 0 .. 4
    CommandButton* Command1 = nullptr; // Start / Restart
    CommandButton* Command2 = nullptr; // hidden; gives Command1 its top
    Image* imgcommand1 = nullptr;      // Next
    Image* cmdGotItRight = nullptr;    // tick
    Image* cmdRepeatLater = nullptr;   // cross
    CommandButton* Command10 = nullptr; // the default button (Enter), under Return
    Label* countlabel = nullptr;
    OptionButton* Option1 = nullptr;   // sound (before text or picture)
    OptionButton* Option2 = nullptr;   // text or picture first
    Label* Option1Label = nullptr;
    Label* Option2Label = nullptr;
    VoiceRecorder* Recorder = nullptr;
    CommandButton* Command5 = nullptr; // Return
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;           // flights and the end of a sound, 20 ms
    Timer* Timer2 = nullptr;           // placement

    flashcards::Kind kind() const { return kind_; }
    flashcards::FirstSide FlashFirstSide = flashcards::FirstSide::Sound;
    const flashcards::Deck& deck() const { return deck_; }
    // The flight under way (or the last one).
    const flashcards::Flight& flight() const { return flight_; }
    bool flying() const { return flying_; }
    bool waitingForSound() const { return waitingForSound_; }
    int FlyTextOffset[2] = {0, 0};     // left and right card

    // The handlers (also reachable from tests).
    void Command1_Click();
    void imgcommand1_Click();
    void cmdGotItRight_Click();
    void cmdRepeatLater_Click();
    void Command10_Click();
    void Option1_Click();
    void Option2_Click();
    void Timer1_Timer();
    void ShowHelp();

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void StopMedia() override;
    std::vector<Timer*> GameTimers() const override;

private:
    void build();
    void startDeck();
    void restartDeck();
    void runStep();
    void stepComplete();
    void prepareCardText(Label* text, Label* box, int which);
    void placeOptionLabels();
    void stackInstructions();
    void sizeCounter();
    void startFlight(flashcards::Mover mover, flashcards::From from);
    void placeFlight();
    void land();
    void showMoverFrame();
    QByteArray mediaOf(bool picture) const;

    flashcards::Kind kind_ = flashcards::Kind::Text;
    flashcards::Deck deck_;
    flashcards::StepPlan plan_;
    flashcards::Flight flight_;
    flashcards::Mover mover_ = flashcards::Mover::None;
    bool flying_ = false;
    bool waitingForSound_ = false;
    bool loading_ = false;
    // Resting places at scale 1 after the load's moves.
    double restLeft_[3] = {0, 0, 0}, restTop_[3] = {0, 0, 0};   // left box, right box, picture
};
