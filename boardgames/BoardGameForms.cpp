/*
 * Makes each board-game form creatable by name: every call to Forms::registerType pairs a name
 * string with a lambda that builds a new form of that class. There are twelve entries, a Text,
 * Pic, Sound and PS form for each of the 3inRow, Clock and Pel1 groups.
 */
#include "boardgames/BoardGameForms.h"
#include "boardgames/frmPS3inRow.h"
#include "boardgames/frmPic3inRow.h"
#include "boardgames/frmSound3inRow.h"
#include "boardgames/frmText3inRow.h"
#include "boardgames/frmPSClock.h"
#include "boardgames/frmPicClock.h"
#include "boardgames/frmSoundClock.h"
#include "boardgames/frmTextClock.h"
#include "boardgames/frmPSPel1.h"
#include "boardgames/frmPicPel1.h"
#include "boardgames/frmSoundPel1.h"
#include "boardgames/frmTextPel1.h"
#include "platform/Forms.h"

// Registers the board-game forms by name; one line per form.
void RegisterBoardGameForms() {
    // Each lambda makes a fresh form on every call, and the string is the key the form is asked
    // for by, so it has to match the class's name exactly.
    Forms::registerType("frmText3inRow", [] { return new frmText3inRow; });
    Forms::registerType("frmPic3inRow", [] { return new frmPic3inRow; });
    Forms::registerType("frmSound3inRow", [] { return new frmSound3inRow; });
    Forms::registerType("frmPS3inRow", [] { return new frmPS3inRow; });
    Forms::registerType("frmTextClock", [] { return new frmTextClock; });
    Forms::registerType("frmPicClock", [] { return new frmPicClock; });
    Forms::registerType("frmSoundClock", [] { return new frmSoundClock; });
    Forms::registerType("frmPSClock", [] { return new frmPSClock; });
    Forms::registerType("frmTextPel1", [] { return new frmTextPel1; });
    Forms::registerType("frmPicPel1", [] { return new frmPicPel1; });
    Forms::registerType("frmSoundPel1", [] { return new frmSoundPel1; });
    Forms::registerType("frmPSPel1", [] { return new frmPSPel1; });
}
