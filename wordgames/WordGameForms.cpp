#include "wordgames/WordGameForms.h"
#include "platform/Forms.h"
#include "wordgames/ClickFillForm.h"
#include "wordgames/NextLetterForm.h"
#include "wordgames/InvadersForm.h"
#include "wordgames/SnakeForm.h"
#include "wordgames/TowerBlockForm.h"
#include "wordgames/WordGamePictures.h"

void RegisterWordGameForms() {
    wordgames::pictures::InitPictures();
    Forms::registerType("frmOneWord", [] { return new frmOneWord; });
    Forms::registerType("frmDialClickFill", [] { return new frmDialClickFill; });
    Forms::registerType("frmLetters", [] { return new frmLetters; });
    Forms::registerType("frmLetters2", [] { return new frmLetters2; });
    Forms::registerType("frmMagTetris", [] { return new wordgames::frmMagTetris; });
    Forms::registerType("frmMagSnake", [] { return new wordgames::frmMagSnake; });
    Forms::registerType("frmMagMillion", [] { return new wordgames::frmMagMillion; });
}
