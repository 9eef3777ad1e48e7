/*
 * Turns the QL_HAVE_<FOLDER> build definitions into one call. Each defined subsystem has its forms
 * header included and its registration function called by RegisterBuiltForms, and an undefined
 * subsystem adds neither. Worksheets is the only subsystem with two headers and two calls. main
 * calls RegisterBuiltForms before RunPlayer.
 */
#pragma once
// Registers the forms of every subsystem the program is built with (a
// QL_HAVE_<FOLDER> definition each); the player and the game-open benchmark
// share the list.
#ifdef QL_HAVE_MATCH
#include "match/MatchForms.h"
#endif
#ifdef QL_HAVE_TRAINER
#include "trainer/TrainerForms.h"
#endif
#ifdef QL_HAVE_WORDGAMES
#include "wordgames/WordGameForms.h"
#endif
#ifdef QL_HAVE_MIXGAP
#include "mixgap/MixGapForms.h"
#endif
#ifdef QL_HAVE_DIALOGUE
#include "dialogue/DialogueForms.h"
#endif
#ifdef QL_HAVE_WORKSHEETS
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/WorksheetForms.h"
#endif
#ifdef QL_HAVE_BOARDGAMES
#include "boardgames/BoardGameForms.h"
#endif
#ifdef QL_HAVE_ACTIONGAMES
#include "actiongames/ActionGameForms.h"
#endif
#ifdef QL_HAVE_QUIZGAMES
#include "quizgames/QuizGameForms.h"
#endif
#ifdef QL_HAVE_SPELLGAMES
#include "spellgames/SpellGameForms.h"
#endif
#ifdef QL_HAVE_JUMP
#include "jump/JumpForms.h"
#endif

// The calls run in the fixed order of the blocks below; with no subsystem defined, the function
// does nothing.
inline void RegisterBuiltForms() {
#ifdef QL_HAVE_MATCH
    RegisterMatchForms();
#endif
#ifdef QL_HAVE_TRAINER
    RegisterTrainerForms();
#endif
#ifdef QL_HAVE_WORDGAMES
    RegisterWordGameForms();
#endif
#ifdef QL_HAVE_MIXGAP
    RegisterMixGapForms();
#endif
#ifdef QL_HAVE_DIALOGUE
    RegisterDialogueForms();
#endif
#ifdef QL_HAVE_WORKSHEETS
    RegisterWorksheetForms();
    RegisterMultiChoiceForms();
#endif
#ifdef QL_HAVE_BOARDGAMES
    RegisterBoardGameForms();
#endif
#ifdef QL_HAVE_ACTIONGAMES
    RegisterActionGameForms();
#endif
#ifdef QL_HAVE_QUIZGAMES
    RegisterQuizGameForms();
#endif
#ifdef QL_HAVE_SPELLGAMES
    RegisterSpellGameForms();
#endif
#ifdef QL_HAVE_JUMP
    RegisterJumpForms();
#endif
}
