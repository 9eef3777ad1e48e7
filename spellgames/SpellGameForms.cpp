/*
 * Registers six spelling-game forms with the form registry under their type names. Each is
 * registered as a lambda that creates a new form when called, and the shared pictures' resources
 * are made available first.
 */
#include "spellgames/SpellGameForms.h"
#include "platform/Forms.h"
#include "spellgames/SpellGamePictures.h"
#include "spellgames/frmDoors.h"
#include "spellgames/frmHangman.h"
#include "spellgames/frmMaze2.h"
#include "spellgames/frmOLDHangman.h"
#include "spellgames/frmSnake.h"
#include "spellgames/frmTetris.h"

// Registers the spelling-game forms by name; one line per form.
void RegisterSpellGameForms() {
    // Registering the picture resources first lets any form render its pictures once it is
    // created.
    spelling::pictures::InitPictures();
    Forms::registerType("frmHangman", [] { return new frmHangman; });
    Forms::registerType("frmOLDHangman", [] { return new frmOLDHangman; });
    Forms::registerType("frmMaze2", [] { return new frmMaze2; });
    Forms::registerType("frmDoors", [] { return new frmDoors; });
    Forms::registerType("frmSnake", [] { return new frmSnake; });
    Forms::registerType("frmTetris", [] { return new frmTetris; });
}
