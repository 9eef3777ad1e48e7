#pragma once
// What the four against-the-clock forms share: the rules core ticked once a
// second by Timer1, the orange clock, the score, the decoration, the frame
// (restart notice for a timed game, "-"/"+" by one, Restart, Return) and the
// closing boxes. Each form builds its own board and looks.
#include "boardgames/BoardDeal.h"
#include "boardgames/BoardForm.h"
#include "boardgames/ClockRules.h"
#include "platform/ControlArray.h"
#include <QColor>

#include "platform/ControlsFwd.h"

class ClockForm : public BoardForm {
    Q_OBJECT
public:
    ClockForm(const QString& name, againstclock::Family family);

    Label* Label3 = nullptr;           // the clock
    ControlArray<Shape> Shape3;        // clock frame (0) and two decoration ovals
    ControlArray<Shape> Shape4;        // decoration
    ControlArray<Shape> Shape2;        // decoration
    Shape* BigShape = nullptr;
    Label* Label4 = nullptr;           // "Correct Matches"
    Label* Label5 = nullptr;           // the score
    // Every board's first array: the sound form's tile letters, the text
    // form's answer texts, the picture form's tile frames, the
    // picture-and-sound form's tile numbers.
    ControlArray<Label> Label1;
    // The numbered column of the text, picture and sound forms (the prompts
    // on the text form, the answers on the others); the picture-and-sound
    // form keeps its pictures' letters in Label2 and their click catchers in
    // CoverLabel2.
    ControlArray<Label> Label2;        // row texts
    ControlArray<Label> Label7;        // row numbers
    ControlArray<Shape> Shape1;        // row boxes
    ControlArray<Label> CoverLabel2;   // click catchers over the rows
    Timer* Timer1 = nullptr;           // the clock

    int PairCount = 0;
    std::vector<QByteArray> AnswerTexts, ShuffledAnswers;   // in pair order and as dealt
    double AnswerTextWidth = 0;
    int SecondsLeft() const { return game_.secondsLeft(); }
    int MatchedCount() const { return game_.matchedCount(); }
    int SelectedPrompt() const { return game_.selectedPrompt(); }
    int SelectedAnswer() const { return game_.selectedAnswer(); }
    const againstclock::Game& game() const { return game_; }
    bool declined() const { return declined_; }
    againstclock::Family family() const { return family_; }

    // The clock's tick (public so that a test can drive the clock).
    void Timer1_Timer();

    static const QColor Orange, PaleYellow, DarkRed, Brown, FormBack, Pink;

protected:
    struct Decoration {
        double bigLeft, bigTop, bigWidth, bigHeight;   // BigShape
        double ovalLeft, ovalTop;                     // Shape3(1); Shape3(2) 240 lower
        double dotLeft0, dotLeft1, dotTop, dotWidth, dotHeight;   // Shape2(0), Shape2(1)
        double backLeft, backTop, backWidth, backHeight;           // Shape4(1); Shape4(0) 120 in
        QColor oval2, dots;
    };
    void buildDecoration(const Decoration& d);
    void buildClock();
    struct Places {
        double lessLeft, moreLeft, lessTop, resizeLeft, resizeTop, helpLeft, helpTop;
        double restartLeft, restartTop, returnLeft, returnTop, buttonWidth, buttonHeight;
    };
    void buildFrame(const Places& p);
    // The board parts every form makes alike: a pale row box, the red row
    // number i + 1, and a hidden transparent cover that catches clicks.
    Shape* rowShape(int i, double left, double top, double width, double height, const char* name = "Shape1");
    Label* rowNumber(int i, double left, double top, double width, double height);
    Label* coverLabel(const char* name, int i, double left, double top, double width, double height);
    // The pairs to play (false: the form declined).
    bool dealPairs(boardgames::PairDeal& out);
    // Deals the pairs and starts the load with the score's caption; false
    // when the form declined (and said so).
    bool startLoad(boardgames::PairDeal& d);
    // "Correct Matches" wrapped and centred beside the score.
    void placeScoreCaption();
    // Row i of the picture and sound forms' column placed in its box r,
    // showing the i-th dealt answer.
    void placeWordRow(int i, const againstclock::Box& r);
    // The load every form shares: deal the pairs, lay them out on the form's
    // board, start the clock.
    void Form_Load() final;
    // What the game matches on: the prompts in pair order, the answers as dealt.
    struct Keys {
        std::vector<QByteArray> prompts, answers;
    };
    // Places the dealt pairs (PairCount of them) on the form's own board.
    virtual Keys layBoard(const boardgames::PairDeal& d) = 0;
    void startGame(std::vector<QByteArray> promptKeys, std::vector<QByteArray> answerKeys);
    // After a right pair: the score, and at the last pair the closing box.
    void afterRight(const againstclock::Game::Result& r);
    // Everything unmatched stops responding when the time is up.
    virtual void disableBoard() = 0;
    void showScore();
    // A row text fitted from startSize at the current scale to its box and
    // centred in it down; a number or letter sized itself and centred down.
    void fitRowText(Label* text, Shape* box, double textWidth, int startSize);
    static void centreDown(Label* label, Shape* box);
    // Plain and selected looks of a text row.
    static void rowLook(Label* text, Shape* box, bool selected);

    std::vector<Timer*> GameTimers() const override;
    // The help picture always restarts, also after the game has ended.
    bool GameUnderway(bool) const override { return true; }
    void Form_Unload(int& cancel) override;

    againstclock::Game game_;
    againstclock::Family family_;
    bool declined_ = false;
};
