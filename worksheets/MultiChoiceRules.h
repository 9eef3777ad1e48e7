#pragma once
// The rules of the multiple-choice exercise without a window: answer orders,
// the default feedback, the score, the texts of the title lines and the
// arithmetic that lays a question's answer rows into the answer area. The
// exercise form and its worksheet wire these to their controls.
#include "platform/CodePage.h"
#include <QByteArray>
#include <vector>

namespace mcq {

// --- answer orders ---------------------------------------------------------------

// For each position 0..n-1 the answer shown there: draws Int(Rnd * n) until
// an answer not yet placed comes up (basic::Random, so tests can seed it).
std::vector<int> DrawAnswerOrder(int n);
// One order for every question of the model, index q - 1.
std::vector<std::vector<int>> DrawAnswerOrders();

// --- the model ----------------------------------------------------------------------

int QuestionCount();                       // clamped to what the lists hold
int AnswerCount(int question);             // question from 1; clamped to 0..10
QByteArray QuestionText(int question);
QByteArray AnswerText(int question, int answer);
QByteArray FeedbackText(int question, int answer);
bool IsRightAnswer(int question, int answer);   // "True" in MultiChoiceCorrect
QByteArray QuestionPictureName(int question);
QByteArray QuestionPicturePath(int question);
QByteArray QuestionSoundName(int question);
QByteArray QuestionSoundPath(int question);

// Writes label 187 ("Correct !!") or 188 ("Wrong !!") into every empty
// feedback of the model, by whether the answer is right.
void FillDefaultFeedback();
// Empties questions, answers, feedback, media and the count; right flags
// become "False". Title and instruction stay.
void ClearMultiChoiceModel();

// --- score -------------------------------------------------------------------------------

class QuizScore {
public:
    // A click on a right or wrong answer of a question that may be solved
    // already; only clicks on unsolved questions count.
    void answer(bool right, bool& questionSolved);
    int attempts() const { return attempts_; }
    int solved() const { return solved_; }
    // Integer part of 100 * solved / attempts; 0 before anything is solved.
    int percent() const;
    QByteArray text() const { return QByteArray::number(percent()); }
    void reset() { attempts_ = solved_ = 0; }

private:
    int attempts_ = 0;
    int solved_ = 0;
};

// --- texts ----------------------------------------------------------------------------------

// "Question 2 of 12" in the file's label language.
QByteArray CounterText(int current, int count);
// The program-title line: the kind's name first when the program has one unit.
QByteArray TitleLineText(int unitCount, const QByteArray& programTitle);
// " title ", else the file name, else label 186 "Untitled", with a blank each
// side. A title longer than `bound` is cut to its first `bound` characters
// before it is copied: no control shows more of a text (MostShownChars).
inline constexpr qsizetype QuizTitleBound = codepage::MostShownChars;
QByteArray QuizTitleText(const QByteArray& title, const QByteArray& openedFileName,
                         qsizetype bound = QuizTitleBound);
// UI -94, program title and the file name (or "Untitled").
QByteArray WindowCaption(const QByteArray& programTitle, const QByteArray& openedFileName);

// --- answer rows ----------------------------------------------------------------------

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};

struct QuestionRows {
    long rowHeight = 0;       // e
    double buttonSize = 0;
    long answerWidth = 0;     // g
    long feedbackWidth = 0;   // l
    double startFont = 0;     // (23 - n) * scale
    std::vector<Box> buttons, answerBoxes, feedbackBoxes;
};

// Lays n answer rows into the area at the scale: widestAnswer and
// widestFeedback are the measured widths of the widest texts (their ratio is
// what counts; neither column gets less than 1/1.2 of the other's share).
QuestionRows LayQuestionRows(int n, const Box& area, double scale, double widestAnswer,
                             double widestFeedback);

// The letter of answer position i ("a" .. "j").
QByteArray AnswerLetter(int position);

} // namespace mcq
