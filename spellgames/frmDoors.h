/*
 * Declares the Doors form, an ActivityForm whose controls are held as public pointers and arrays:
 * the room view, the top bar with its map, three turn frames plus a pass-through box, and three
 * question panels (choice, unscramble, typed letters), each with its own timers and buttons. The
 * game state is kept by value in doors:: rule objects: the world, the question cycle, the choice
 * clock, the two rounds and the opening and rising animations. The event handlers are public so
 * tests can call them directly. The private build and show helpers set up the controls and keep
 * them in step with those rule objects.
 */
#pragma once
// Doors: walk a wrapping maze of 49 rooms in first person, answer a
// question at every door, collect three keys and three swag bags per
// level and keep away from the skull.
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "spellgames/DoorsRules.h"
#include "wordgames/LetterKeypad.h"
#include <memory>

#include "platform/ControlsFwd.h"

// Most event handlers below are plain public methods rather than slots, so a test can drive a
// whole move or answer without real input.
class frmDoors : public ActivityForm {
    Q_OBJECT
public:
    frmDoors();
    ~frmDoors() override;

    // --- the room -------------------------------------------------------------------
    ControlArray<::Line> Line1, Line2, Line3, Line4;
    ControlArray<Shape> Shape2, Shape3, Shape4, Shape6;
    Shape* Shape5 = nullptr;
    ControlArray<Image> Image1, Image2, Image3, Image4;
    // --- top bar and map ------------------------------------------------------------
    ControlArray<Image> Image16, Image11, Image12, Image13, Image14;
    Label* Label1 = nullptr;   // score
    Label* Label2 = nullptr;   // level
    Shape* Shape9 = nullptr;
    ControlArray<Shape> Shape1;   // squares 1..49
    Image* Image15 = nullptr;     // player
    ::Line* Line5 = nullptr;      // faced edge
    ControlArray<Image> Image5, Image6;   // keys, bags 1..3
    Image* Image7 = nullptr;      // free pass
    Image* Image8 = nullptr;      // skull
    Image* Image17 = nullptr;     // the rising key
    CommandButton* Command1 = nullptr;
    CommandButton* Command2 = nullptr;
    CommandButton* blankbutton = nullptr;
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    Timer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr, *Timer5 = nullptr,
          *Timer6 = nullptr, *Timer7 = nullptr;
    Timer *pbthroughTimer1 = nullptr, *pbthroughTimer2 = nullptr;
    Timer *pbpreturnTimer1 = nullptr, *pbturnTimer1 = nullptr, *postturnTimer1 = nullptr;

    // --- turn frames and pass-through ---------------------------------------------------
    struct TurnFrame {
        // The picture box that shows this frame of the turn animation.
        PictureBox* box = nullptr;
        // The timer that advances this frame; all three frames go through TurnFrameTimer.
        Timer* timer = nullptr;
        // The controls drawn on the left and on the right side of this frame.
        std::vector<Control*> leftSet, rightSet;
    };
    // The turn is shown as three frames in a row, before, during and after, and all three share
    // one layout.
    TurnFrame pbpreturn, pbturn, pbpostturn;
    PictureBox* pbthrough = nullptr;
    Shape* pbthroughShape8 = nullptr;

    // --- the choice panel ------------------------------------------------------------------
    PictureBox* pbqt = nullptr;
    Label *l1cover = nullptr, *pbqtLabel1 = nullptr, *pbqtLabel4 = nullptr;
    Image* pbqtImage1 = nullptr;
    MediaPlayer* pbqtMediaPlayer1 = nullptr;
    ControlArray<Label> pbqtLabel3, pbqtLabel2;
    ControlArray<Image> pbqtImage2;
    Shape *pbqtShape1 = nullptr, *pbqtShape2 = nullptr;
    ::Line* pbqtLine1 = nullptr;
    Timer* pbqtTimer1 = nullptr;
    CommandButton *qtCommand1 = nullptr, *qtCommand2 = nullptr;

    // --- the unscramble panel ---------------------------------------------------------------
    PictureBox* pbqt3 = nullptr;
    Label *pbqt3Label1 = nullptr, *pbqt3Label3 = nullptr, *pbqt3Label4 = nullptr, *pbqt3Label2 = nullptr,
          *pbqt3Label7 = nullptr;
    Image* pbqt3Image1 = nullptr;
    MediaPlayer* pbqt3MediaPlayer1 = nullptr;
    ControlArray<Label> pbqt3Label6;
    ControlArray<Shape> pbqt3Shape3;
    Timer *pbqt3Timer1 = nullptr, *pbqt3Timer2 = nullptr, *pbqt3Timer3 = nullptr, *pbqt3Timer4 = nullptr;
    CommandButton *qt3Command1 = nullptr, *qt3Command2 = nullptr;

    // --- the typed-letters panel ----------------------------------------------------------------
    PictureBox* pbqt2 = nullptr;
    Label *pbqt1Label1 = nullptr, *pbqt1Label7 = nullptr, *pbqt1Label44 = nullptr, *pbqt1Label5 = nullptr;
    Image* pbqt1Image1 = nullptr;
    MediaPlayer* pbqt1MediaPlayer1 = nullptr;
    ControlArray<Shape> pbqt1Shape3;
    // Owned by the form, so the keypad is destroyed along with it.
    std::unique_ptr<wordgames::LetterKeypad> keypad;
    Timer *pbqt1Timer2 = nullptr, *pbqt1Timer3 = nullptr, *pbqt1Timer4 = nullptr;
    CommandButton *qt2Command1 = nullptr, *qt2Command2 = nullptr;

    // --- state --------------------------------------------------------------------------------
    doors::World world;
    doors::QuestionCycle cycle;
    bool ChoiceOnly = false;
    // Kept as bytes, as the other texts on this form are.
    QByteArray TurnDirection;
    int QuestionItem = 0;
    QColor RoomColour;
    doors::ChoiceClock clock;
    std::vector<QByteArray> ChoiceTexts;
    doors::UnscrambleRound unscramble;
    doors::TypedRound typed;
    int FlyingTile = 0;
    // The starting font size for the unscramble tiles; fitting may change it.
    double tileFont = 27.75;
    doors::OpeningDoor opening;
    doors::RisingKey rising;
    // True once the form has turned the activity down, so callers can tell a refusal from a normal
    // start.
    bool declined() const { return declined_; }
    // Which question panel was shown last; it starts at the choice panel.
    doors::Panel lastPanel = doors::Panel::Choice;

    // --- events (tests drive them directly) -----------------------------------------------------
    void TurnClick(bool left);
    void DoorClick();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void pbthroughTimer1_Timer();
    void pbthroughTimer2_Timer();
    // Takes the frame by reference, so a single handler can serve the three turn timers.
    void TurnFrameTimer(TurnFrame& frame);
    // The flag tells whether the click came from a number label or from an answer label at the
    // same index.
    void ChoiceClick(int index, bool numberLabel);
    void pbqtTimer1_Timer();
    void TileMouseDown(int slot);
    void pbqt3Timer1_Timer();
    void pbqt3Timer4_Timer();
    void TypedKey(wordgames::KeyGroup group, int index);
    void pbqt1Timer4_Timer();
    // A key as the form's key preview hands it over.
    void KeyDown(int keyCode) { Form_KeyDown(keyCode, 0); }
    void ShowChoicePanel();
    void ShowUnscramblePanel();
    void ShowTypedPanel();
    // Closes the given panel; the flag reports whether the door was opened.
    void ClosePanel(doors::Panel panel, bool opened);

    // Static, so it can be called without a form instance.
    static QColor Vb(long colour);

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    // The timers the shell stops and starts with the game; a timer left out of this list keeps
    // running.
    std::vector<Timer*> GameTimers() const override;
    void StopMedia() override;

private:
    void build();
    void buildRoom();
    void buildMap();
    void buildFrames();
    void buildChoicePanel();
    void buildUnscramblePanel();
    void buildTypedPanel();
    // Each frame gets three post positions on each side, passed as arrays.
    TurnFrame buildTurnFrame(const char* name, double corner, double cornerTop, double cornerBottom,
                             const double leftPosts[3], const double rightPosts[3], Timer* timer);
    void drawRoomView();
    void showRoomPictures();
    void placeFacingLine();
    // A control is drawn in the plain style unless passStyle is set.
    void placeOnSquare(Control* c, int room, bool passStyle = false);
    void showItems();
    void showFound();
    void showCompass();
    void setTurnsEnabled(bool on);
    void prepareFrame(TurnFrame& frame);
    void startPassThrough();
    void closeDoorShapes();
    void afterMove(const doors::MoveResult& r);
    void startCatch();
    void setHand();
    void hideWrongChoices();
    void fitChoiceAnswers();
    void fitUnscrambleTexts(bool relayout);
    void fitTypedLine();
    void fitPromptLabel(Label* label);
    void setLights(ControlArray<Shape>& lights, const QColor& colour);
    void unscrambleFailed();
    void typedAfterPress(doors::TypedRound::Result r, wordgames::KeyGroup group, int index);
    void keysNormal();
    // Zero until the form sets it.
    int flashFirst_ = 0;
    bool declined_ = false;
};
