#pragma once
// Space: the text without its blanks and punctuation; a press where some
// belong puts them back. frmSpacedOut plays a mix-and-gap text in one box
// (SpaceGame); frmDialSpace plays a dialogue line by line, one box per line
// (SpaceLine). Both count with SpaceScore and share the title, counter,
// percentage and the command-button frame (ButtonFrameForm).
#include <QPointer>
#include "wordgames/SpaceRules.h"
#include "wordgames/WordGameKit.h"

#include "platform/ControlsFwd.h"

namespace wordgames {

// A word game framed by Return and Restart command buttons (rather than
// picture buttons), the help and resize pictures, the recording and the
// placement timer.
class ButtonFrameForm : public WordGameForm {
    Q_OBJECT
public:
    using WordGameForm::WordGameForm;
    CommandButton* cmdReturnButton() const { return returnButton_; }
    CommandButton* cmdRestartButton() const { return restartButton_; }

protected:
    void buildButtonFrame(CommandButton* returnButton, CommandButton* restartButton, double helpLeft,
                          double resizeLeft, double picturesTop, double mediaLeft, double mediaTop);
    void KeepFocus() override {}
    std::vector<Timer*> GameTimers() const override { return {}; }

private:
    CommandButton* returnButton_ = nullptr;
    CommandButton* restartButton_ = nullptr;
};

class SpaceFormBase : public ButtonFrameForm {
    Q_OBJECT
public:
    using ButtonFrameForm::ButtonFrameForm;
    Label* Label3 = nullptr;      // title
    Label* Label5 = nullptr;      // counter
    Label* Label2 = nullptr;      // percentage
    ControlArray<Shape> Shape3;   // grey box behind them
    ControlArray<Shape> Shape1;   // panel
    CommandButton* Command1 = nullptr;  // Return
    CommandButton* Command2 = nullptr;  // Restart
    SpaceScore score;

protected:
    // Title, counter, percentage and buttons at their design places.
    void buildScoreBox(double titleTop, double counterTop, double percentTop, double boxTop, double buttonsTop);
    void showScore();
    void startScore();
    // A text box handles a press itself after its MouseDown and puts the
    // caret under the pointer, which after an insert is in or before the
    // text put back: the caret goes where the press left it once the box
    // has had the press and its release.
    void placeCaretAfterPress(TextBox* box, int caret);
    void watchPressCaret(TextBox* box);

private:
    QPointer<TextBox> pressedBox_;
    int pressedCaret_ = 0;
};

class SpacedOutForm : public SpaceFormBase {
    Q_OBJECT
public:
    SpacedOutForm();
    TextBox* Text1 = nullptr;
    Label* Text1Label = nullptr;
    Label* invislabel = nullptr;
    SpaceGame game;

    // A press with the caret at c (public for scripted play).
    void PressAt(int caret);

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void fitText();
    QByteArray measuredText_;
};

class DialSpaceForm : public SpaceFormBase {
    Q_OBJECT
public:
    DialSpaceForm();
    ControlArray<TextBox> Text1, Text2;   // lines of A and B
    ControlArray<Label> Label6, Label7;   // row marks
    Label* Label8 = nullptr;              // panel holding the rows
    std::vector<SpaceLine> linesA, linesB;

    // A press in line i of speaker A or B with the caret at c.
    void PressAt(bool speakerA, int line, int caret);

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void sizeAndStackRows(double startSize);
    void centreBoxOnMark(TextBox* box, Label* mark);
    int rowCount_ = 7;
};

} // namespace wordgames

class frmSpacedOut : public wordgames::SpacedOutForm {
    Q_OBJECT
public:
    frmSpacedOut() = default;
};

class frmDialSpace : public wordgames::DialSpaceForm {
    Q_OBJECT
public:
    frmDialSpace() = default;
};
