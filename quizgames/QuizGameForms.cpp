/*
 * Gives each quiz form's name a factory to the form registry, so that a form can later be made
 * from its name alone. This has to run before any of these names is looked up.
 */
#include "quizgames/QuizGameForms.h"
#include "platform/Forms.h"
#include "quizgames/frmMultiMatch.h"
#include "quizgames/frmTextPacMan.h"
#include "quizgames/frmTextTorF.h"
#include "quizgames/frmTextMillion.h"
#include "quizgames/frmTextPool.h"
#include "quizgames/frmSoccer.h"

// Registers the quiz forms by name; one line per form.
void RegisterQuizGameForms() {
    // Each lambda makes a new form on every call; the registry keeps only the factory.
    Forms::registerType("frmTextMillion", [] { return new frmTextMillion; });
    Forms::registerType("frmMultiMatch", [] { return new frmMultiMatch; });
    Forms::registerType("frmTextPacMan", [] { return new frmTextPacMan; });
    Forms::registerType("frmTextTorF", [] { return new frmTextTorF; });
    Forms::registerType("frmTextPool", [] { return new frmTextPool; });
    Forms::registerType("frmSoccer", [] { return new frmSoccer; });
}
