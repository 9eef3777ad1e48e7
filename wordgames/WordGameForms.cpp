/*
 * Registers a factory with the form registry for each of the fifteen word game forms, so that each
 * one can later be created from its name alone. The names are the same fifteen that the launch
 * table lists.
 */
#include "wordgames/WordGameForms.h"
#include "platform/Forms.h"
#include "wordgames/AnagramForm.h"
#include "wordgames/ClickFillForm.h"
#include "wordgames/FindItForm.h"
#include "wordgames/NextLetterForm.h"
#include "wordgames/SpaceForms.h"
#include "wordgames/InvadersForm.h"
#include "wordgames/SnakeForm.h"
#include "wordgames/TowerBlockForm.h"
#include "wordgames/WordGamePictures.h"
#include "wordgames/WordGuessForm.h"

// Must run before LaunchWordGame is used, because that function refuses any name that
// Forms::hasType does not know. The picture resources are made ready first, so that any form these
// lambdas create can render its pictures. Each lambda builds a new form each time the registry
// calls it.
void RegisterWordGameForms() {
    wordgames::pictures::InitPictures();
    Forms::registerType("frmOneWord", [] { return new frmOneWord; });
    Forms::registerType("frmDialClickFill", [] { return new frmDialClickFill; });
    Forms::registerType("frmLetters", [] { return new frmLetters; });
    Forms::registerType("frmLetters2", [] { return new frmLetters2; });
    Forms::registerType("frmMagTetris", [] { return new wordgames::frmMagTetris; });
    Forms::registerType("frmMagSnake", [] { return new wordgames::frmMagSnake; });
    Forms::registerType("frmMagMillion", [] { return new wordgames::frmMagMillion; });
    Forms::registerType("frmOneWordGuess", [] { return new frmOneWordGuess; });
    Forms::registerType("frmDialGuess", [] { return new frmDialGuess; });
    Forms::registerType("frmOneWordAnag", [] { return new frmOneWordAnag; });
    Forms::registerType("frmDialAnag", [] { return new frmDialAnag; });
    Forms::registerType("frmSpacedOut", [] { return new frmSpacedOut; });
    Forms::registerType("frmDialSpace", [] { return new frmDialSpace; });
    Forms::registerType("frmFindOutput", [] { return new frmFindOutput; });
    Forms::registerType("frmDialFindOutput", [] { return new frmDialFindOutput; });
}
