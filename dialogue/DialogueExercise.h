#pragma once
// What the dialogue exercises share: the window, the frame of help and
// resize pictures, recording and placement timer, the Check, Restart and
// Return buttons (Return goes back to the dialogue front page), the rows'
// check before they are laid out and the dragging of a label with the mouse.
#include "dialogue/DialogueRows.h"
#include "match/ExerciseFrameForm.h"

#include <QColor>
#include <initializer_list>

#include "platform/ControlsFwd.h"

namespace dialogue {

// An exercise's window at its design size, with its caption and colour; it
// sees the keys first.
void SetUpExerciseWindow(Form* exercise, const char* caption, const QColor& back);

// The current dialogue's rows into rows. False when the exercise cannot play
// them: no rows, or a line too long (said in a box over the front page the
// pupil sees, as the exercise is not placed yet).
bool RowsToPlay(Form* exercise, std::vector<DialogueRow>& rows);

// The player shows and plays the dialogue's recording when it has one.
void StartRecording(MediaPlayer* player);

} // namespace dialogue

class DialogueExerciseForm : public ExerciseFrameForm {
    Q_OBJECT
public:
    DialogueExerciseForm(const QString& name, const char* caption, const QColor& back);

protected:
    struct ButtonPlace {
        const char* name;
        double left, top, width, height;
    };
    struct FrameLayout {
        ButtonPlace check, restart, ret;   // made in this order
        PicturePlaces pictures;
        double playerLeft, playerTop;
        int helpText;
    };
    // Makes the buttons into check, restart and ret, then the rest of the frame.
    void buildFrame(const FrameLayout& layout, CommandButton*& check, CommandButton*& restart, CommandButton*& ret);
    // The instruction (one of several lines, or too long for its line, in
    // the room down to `foot`, `width` wide when it is not the label's own
    // width), the buttons' captions fitted to them and the recording; ends
    // the load (`show`: the frame shows the form).
    void finishLoad(Label* instruction, const QByteArray& text, bool show, double foot, double width = 0);
    // Shape1, the band behind the rows; the instruction above them.
    Shape* addBand(double top, double height, const QColor& colour);
    Label* addInstruction(const char* name, double left, double top, double width, double height);
    // The band across the whole form, behind everything.
    void stretchBand(Shape* band);

    // Dragging by mouse: the grab point in the pressed label's own twips,
    // then every move shifts the labels by the mouse's way from that point.
    void grabAt(double x, double y);
    void dragBy(double x, double y, std::initializer_list<Label*> labels);
    int GrabX = 0, GrabY = 0;
    bool dragging_ = false;

private:
    CommandButton* check_ = nullptr;
    CommandButton* restart_ = nullptr;
    CommandButton* return_ = nullptr;
};
