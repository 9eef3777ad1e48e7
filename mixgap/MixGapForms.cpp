/*
 * Maps each mix-and-gap form name to a factory lambda, so that the platform's Forms registry can
 * create these forms from their names. Each lambda creates a new instance every time it is called.
 * RegisterMixGapForms has to run before any of these names is opened through Forms.
 */
#include "mixgap/MixGapForms.h"
#include "mixgap/frmExampPupStart.h"
#include "mixgap/frmGapOutput.h"
#include "mixgap/frmClicker.h"
#include "mixgap/frmMaG1in3.h"
#include "mixgap/frmMixSingle.h"
#include "mixgap/frmTextMix.h"
#include "mixgap/frmTileBoard.h"
#include "mixgap/frmAltGapOutput.h"
#include "mixgap/frmLongGapOutput.h"
#include "mixgap/frmMultiGapOutput.h"
#include "mixgap/frmPromptGapOutput.h"
#include "mixgap/frmRCompOutput.h"
#include "platform/Forms.h"

void RegisterMixGapForms() {
    Forms::registerType("frmExampPupStart", [] { return new frmExampPupStart; });
    Forms::registerType("frmGapOutput", [] { return new frmGapOutput; });
    Forms::registerType("frmMixSingle", [] { return new frmMixSingle; });
    Forms::registerType("frmTextMix", [] { return new frmTextMix; });
    // The three sliding-tile names map to three separate classes that frmTileBoard.h declares.
    // Each class has its own name here, rather than one name taking a size.
    Forms::registerType("frmTile3x3", [] { return new frmTile3x3; });
    Forms::registerType("frmTile4x4", [] { return new frmTile4x4; });
    Forms::registerType("frmTile5x5", [] { return new frmTile5x5; });
    Forms::registerType("frmClicker", [] { return new frmClicker; });
    Forms::registerType("frmMaG1in3", [] { return new frmMaG1in3; });
    Forms::registerType("frmMultiGapOutput", [] { return new frmMultiGapOutput; });
    Forms::registerType("frmRCompOutput", [] { return new frmRCompOutput; });
    Forms::registerType("frmAltGapOutput", [] { return new frmAltGapOutput; });
    Forms::registerType("frmPromptGapOutput", [] { return new frmPromptGapOutput; });
    Forms::registerType("frmLongGapOutput", [] { return new frmLongGapOutput; });
}
