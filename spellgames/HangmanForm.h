#pragma once
// What Flower and Hangman share on screen: the on-screen keypad, the word
// box and one word label per word, score, stake and word counter, Next,
// the result tokens, the item buttons and the frame. Each game adds its
// picture of the misses and its win and loss animations.
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "spellgames/HangmanRules.h"
#include <memory>
#include <utility>

#include "platform/ControlsFwd.h"
namespace wordgames {
class LetterKeypad;
}

namespace spelling {

class HangmanForm : public ActivityForm {
    Q_OBJECT
public:
    HangmanForm(const QString& name, HangStyle style);
    ~HangmanForm() override;

    std::unique_ptr<wordgames::LetterKeypad> Keys;   // Label2, Label3, Label4 and their shapes
    Label* l5back = nullptr;          // the word box
    ControlArray<Label> Label5;       // one word label per word
    Label* Label1 = nullptr;          // total score
    Label* Label6 = nullptr;          // points at stake
    Label* Label7 = nullptr;          // word counter
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    CommandButton* Command4 = nullptr;   // Next
    CommandButton* Command2 = nullptr;   // Restart
    CommandButton* Command3 = nullptr;   // Return
    CommandButton* Command1 = nullptr;   // only takes the focus
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    ControlArray<Image> Image5, Image4, Image3;   // pending, won, lost tokens
    Timer* Timer1 = nullptr;   // win animation
    Timer* Timer2 = nullptr;   // end of the win animation
    Timer* Timer3 = nullptr;   // loss animation
    Timer* Timer4 = nullptr;   // placement

    HangmanGame game;
    int HangLossTicks = 0;
    int HangWinCountdown = 0;
    bool declined() const { return declined_; }
    HangStyle style() const { return style_; }

    // The pupil's actions (public so that tests drive them as a user would).
    void KeyClick(wordgames::KeyGroup group, int index);
    void TypeKey(int keyCode);
    void NextClick();
    // The animation timers' ticks.
    virtual void Timer1_Timer() = 0;
    virtual void Timer2_Timer() = 0;
    virtual void Timer3_Timer() = 0;

    Label* currentWordLabel() const;
    // Fits a word label into the word box (font from 24 x scale down); a
    // word of several lines into the part of it where no other control lies
    // under its lines.
    void FitWordLabel(Label* label);
    double wordLinesRoom(const Label* label) const;
    static std::pair<double, double> drawnLinesSpan(const Label* label);
    static std::pair<double, double> wordBoxSpan(const Label* label);

protected:
    struct TokenLook {
        double step;
        double pendingWidth, pendingHeight, pendingTop;
        double wonWidth, wonHeight, wonTop;
        double lostWidth, lostHeight, lostTop;
    };
    struct Look {
        int activityLabel;
        int helpText;
        QColor back;
        double boxLeft, boxTop, boxWidth, boxHeight;
        int wordAlignment;
        double nextLeft, nextTop, nextWidth, nextHeight;
        TokenLook tokens;
    };
    void build(const Look& look);

    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;

    // --- what each game adds ---------------------------------------------------
    virtual void PaintFirstPicture() {}
    virtual void OnMiss() = 0;
    virtual void OnNext() = 0;
    virtual void OnRelayoutPicture() {}
    virtual QPixmap PendingToken() const = 0;
    virtual QPixmap WonToken() const = 0;
    virtual QPixmap LostToken() const = 0;
    virtual int WinCountdownStart() const = 0;

    // The win and loss animations start here; the games' timers end in FinishWord.
    void StartWin();
    void StartLoss();
    void FinishWord(bool won);

private:
    void applyGuess(const HangGuess& g);
    void showKeyStates();

    HangStyle style_;
    Look look_{};
    bool declined_ = false;
};

} // namespace spelling
