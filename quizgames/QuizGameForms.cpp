#include "quizgames/QuizGameForms.h"
#include "platform/Forms.h"

// Registers the quiz forms by name; one line per form.
void RegisterQuizGameForms() {
}
