/*
 * Shared setup for dialogue exercise forms. Free functions set the window, check the current rows
 * and load the recording. DialogueExerciseForm builds the frame's buttons and offers band,
 * instruction and drag helpers. finishLoad needs buildFrame to have run first, since it fits the
 * buttons that buildFrame stores in check_, restart_ and return_. grabAt and dragBy share GrabX
 * and GrabY.
 */
#include "dialogue/DialogueExercise.h"
#include "match/ExerciseButtons.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "shell/DialogueState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"

namespace dialogue {

void SetUpExerciseWindow(Form* exercise, const char* caption, const QColor& back) {
    exercise->setCaption(caption);
    exercise->Move(0, 0, 12000, 8714);
    exercise->setBackColor(back);
    exercise->KeyPreview = true;
}

// Returns false with no rows. It also returns false when FirstTooLongRow finds a row, after a
// message box shown over the front page when that page is visible and over the exercise otherwise.
bool RowsToPlay(Form* exercise, std::vector<DialogueRow>& rows) {
    rows = CurrentDialogueRows();
    if (rows.empty()) return false;
    if (FirstTooLongRow(rows) >= 0) {
        Form* front = Forms::find(QStringLiteral("frmDialFront2"));
        ShowOwnMessageBox(front && front->Visible() ? front : exercise, UI(552), UI(603), "Okay", " ", " ", " ", "");
        return false;
    }
    return true;
}

void StartRecording(MediaPlayer* player) {
    // With no recording path the player is hidden instead.
    if (!DialogueSoundPath.isEmpty()) {
        player->setVisible(true);
        player->setFileName(DialogueSoundPath);
    } else {
        player->setVisible(false);
    }
}

} // namespace dialogue

DialogueExerciseForm::DialogueExerciseForm(const QString& name, const char* caption, const QColor& back)
    : ExerciseFrameForm(name) {
    dialogue::SetUpExerciseWindow(this, caption, back);
}

void DialogueExerciseForm::buildFrame(const FrameLayout& l, CommandButton*& check, CommandButton*& restart,
                                      CommandButton*& ret) {
    auto button = [this](const ButtonPlace& p) {
        auto* b = new CommandButton(this, p.name);
        b->Move(p.left, p.top, p.width, p.height);
        return b;
    };
    // Each button goes both to the caller's pointer and to the member finishLoad later fits.
    check = check_ = button(l.check);
    restart = restart_ = button(l.restart);
    ret = return_ = button(l.ret);
    buildHelpAndResize(l.pictures);
    buildPlayer(l.playerLeft, l.playerTop);
    buildPlacementTimer();
    // Buttons are attached in the order restart, return, check, unlike their creation order.
    attachExerciseButtons(restart, ret, check);
    HelpText = l.helpText;
    setFrontRule(FrontRule::Fixed, "frmDialFront2");
}

void DialogueExerciseForm::finishLoad(Label* instruction, const QByteArray& text, bool show, double foot,
                                      double width) {
    instruction->setCaption(text);
    // Lines of a field are made smaller until they stand above the rows.
    FitLinesAtEveryLayout(instruction, foot, width);
    // Each of the three buttons has its caption fitted after the instruction.
    for (CommandButton* b : {check_, restart_, return_}) FitButtonCaption(b);
    dialogue::StartRecording(MediaPlayer1);
    FrameLoadEnd(show);
}

Shape* DialogueExerciseForm::addBand(double top, double height, const QColor& colour) {
    auto* band = new Shape(this, "Shape1");
    band->Move(0, top, 12000, height);
    band->setBackStyle(1);
    band->setBackColor(colour);
    band->setBorderStyle(0);
    return band;
}

Label* DialogueExerciseForm::addInstruction(const char* name, double left, double top, double width, double height) {
    auto* l = new Label(this, name);
    l->Move(left, top, width, height);
    l->setBackStyle(0);
    l->setForeColor(RGB(255, 255, 255));
    l->setFontSize(9);
    l->setWordWrap(true);
    return l;
}

// Sets the band to the form's full width and sends it back with ZOrder(1).
void DialogueExerciseForm::stretchBand(Shape* band) {
    band->setLeft(0);
    band->setWidth(Width());
    band->ZOrder(1);
}

void DialogueExerciseForm::grabAt(double x, double y) {
    // CLng rounds the press point before it is stored as int.
    GrabX = static_cast<int>(basic::CLng(x));
    GrabY = static_cast<int>(basic::CLng(y));
    dragging_ = true;
}

// Every listed label moves by the mouse's offset from the grab point. For example, a grab at
// (100,50) and a move to (160,40) shift each label 60 right and 10 up.
void DialogueExerciseForm::dragBy(double x, double y, std::initializer_list<Label*> labels) {
    const double dx = x - GrabX, dy = y - GrabY;
    for (Label* c : labels) c->Move(c->Left() + dx, c->Top() + dy);
}
