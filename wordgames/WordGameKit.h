#pragma once
// What every word game on running text shares: the launch contract (which
// front shows each form and what its Return and close box do), the shared
// variable TowerTextLength, and the base form with the focus timer, the two
// picture buttons, the help and resize pictures and the media player.
#include "wordgames/GameFrame.h"
#include <QByteArray>
#include <QPixmap>

#include "platform/ControlsFwd.h"

// Summed length of Tower Block's part texts on a mix-and-gap text; Tower
// Block sets it, the Returns of Tower Block, Click + Fill, Word Guess and
// Anagrams clear it (the last three not on a direct launch).
extern long TowerTextLength;

namespace wordgames {

enum class TextSource { MixGap, Dialogue };

// The front page a word game goes back to.
QByteArray FrontOfSource(TextSource source);

// One line of the launch contract of every word game form.
struct WordGameLaunch {
    const char* form;
    const char* code;           // activity code of the front's tile
    int label;                  // activity label
    TextSource source;
    bool showsItself;           // false: the front shows it after the load
    bool clearsTowerLength;     // its Return sets TowerTextLength to 0
    bool keepsWindowBox;        // the close box leaves the window box as it was
    bool mayDecline;            // may find its data unusable while it loads
};
// Every word game form; nullptr when the name is not one.
const WordGameLaunch* WordGameLaunchOf(const QByteArray& form);
const std::vector<WordGameLaunch>& WordGameLaunches();

// The front's side of the launch: loads the game by name, hides the front
// and shows the game unless the game shows itself. False when the name is
// no word game of this build, or when the game declined or failed while it
// loaded: nothing of it stays and the front is on screen, so that the front
// can mark its tile.
bool LaunchWordGame(const QByteArray& form, Form* front);

// The program's hand pointer, shown while a bought letter is armed.
QPixmap HandCursorIcon();

// A control the game moves keeps its current place and size in its layout
// record, so that a relayout puts it back there.
void KeepPlaceInTag(Control* c);

// A word game form: build the controls, then attachWordGameFrame(); call
// FrameLoadStart/FrameLoadEnd as every activity does.
class WordGameForm : public PictureButtonFrameForm {
    Q_OBJECT
public:
    WordGameForm(const QString& name, TextSource source);

    TextSource source() const { return source_; }
    const WordGameLaunch* launch() const { return launch_; }

    // Return: clears TowerTextLength where the contract says so, unloads
    // the game and shows the front (or unloads it on a direct launch).
    void WordGameReturn();

    // --- the frame's timers ---------------------------------------------------
    Timer* Timer1 = nullptr;        // focus timer
    Timer* Timer2 = nullptr;        // placement timer

protected:
    // Picture buttons at the given places (1125 x 375), the help and resize
    // pictures, the media player and the two timers.
    void buildFrame(double returnLeft, double restartLeft, double buttonTop, double resizeLeft, double helpLeft,
                    double picturesTop, double mediaLeft, double mediaTop);
    // Captions of Return (label 106, or 268 on a direct launch) and Restart.
    void captionPictureButtons();
    // Return and Restart also as plain labels, made before the picture
    // buttons that cover them: a click on them returns or restarts.
    void buildButtonLabels(Label*& ret, double returnLeft, Label*& restart, double restartLeft, double top);
    // Captions the labels and the picture buttons, then hides the labels.
    void captionButtonLabels();

    // The focus timer's work.
    virtual void KeepFocus() = 0;

    // A key the game took in Form_KeyDown: its character is swallowed too,
    // so that it does not reach the form a second time through the locked box.
    void TakeKey(int& keyCode) {
        keyCode = 0;
        keyTaken_ = true;
    }
    void Form_KeyPress(int& keyAscii) override;

    std::vector<Timer*> GameTimers() const override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    TextSource source_;
    const WordGameLaunch* launch_ = nullptr;
    Label* returnLabel_ = nullptr;
    Label* restartLabel_ = nullptr;
    bool keyTaken_ = false;
};

} // namespace wordgames
