#include "dialogue/DialogueExercise.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"

namespace dialogue {

void SetUpExerciseWindow(Form* exercise, const char* caption, const QColor& back) {
    exercise->setCaption(caption);
    exercise->Move(0, 0, 12000, 8714);
    exercise->setBackColor(back);
    exercise->KeyPreview = true;
}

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

} // namespace dialogue
