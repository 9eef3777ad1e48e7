/*
 * Reads the multiple-choice model through accessors that check their bounds, and clamps the
 * question and answer counts to what the tables hold. It also draws shuffled answer orders, fills
 * in default feedback, resets the model and keeps the score. The rest builds the caption and title
 * texts and lays out the question rows. Public calls number questions from 1 and answers from 0,
 * as columns. The question, answer, feedback and correct tables take question − 1, while the
 * picture and sound lists take the question number itself.
 */
#include "worksheets/MultiChoiceRules.h"
#include "platform/Basic.h"
#include "platform/Label.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include <algorithm>

using basic::CLng;

namespace mcq {

namespace {
// Any index out of range, negative ones included, gives an empty text.
QByteArray textAt(const TextList& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : QByteArray();
}
QByteArray cellAt(const TextTable& table, int i, int k) {
    if (i < 0 || i >= int(table.size())) return {};
    return textAt(table[size_t(i)], k);
}
} // namespace

// A random permutation of 0..n − 1, drawn again until an unplaced index turns up; empty when n ≤
// 0.
std::vector<int> DrawAnswerOrder(int n) {
    std::vector<int> order;
    if (n <= 0) return order;
    std::vector<bool> placed(size_t(n), false);
    order.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        int r = 0;
        do r = basic::Random::below(n);
        while (placed[size_t(r)]);
        placed[size_t(r)] = true;
        order.push_back(r);
    }
    return order;
}

// One order per question from 1 to QuestionCount, each as long as that question's AnswerCount.
std::vector<std::vector<int>> DrawAnswerOrders() {
    std::vector<std::vector<int>> orders;
    const int q = QuestionCount();
    for (int k = 1; k <= q; ++k) orders.push_back(DrawAnswerOrder(AnswerCount(k)));
    return orders;
}

// The stored count is clamped to 0..the smaller of MaxQuestions and the question list's size; e.g.
// a stored 12 with 10 listed questions gives 10 when MaxQuestions is larger.
int QuestionCount() {
    return std::clamp(MultiChoiceQuestionCount, 0, std::min<int>(MaxQuestions, int(MultiChoiceQuestions.size())));
}

// Zero for a question outside the count list; otherwise the stored count, clamped so that every
// answer shown has a cell in all three tables.
int AnswerCount(int question) {
    const int i = question - 1;
    if (i < 0 || i >= int(MultiChoiceAnswerCounts.size())) return 0;
    // The answer tables decide how many answers can be shown at all.
    int room = MaxAnswers;
    for (const TextTable* t : {&MultiChoiceAnswers, &MultiChoiceFeedback, &MultiChoiceCorrect})
        room = std::min(room, i < int(t->size()) ? int((*t)[size_t(i)].size()) : 0);
    return std::clamp(MultiChoiceAnswerCounts[size_t(i)], 0, room);
}

// The exercise and its sheet take a question, an answer or a feedback here:
// a break before or after its text holds no line on screen or on paper.
QByteArray QuestionText(int question) { return WithoutOuterBlankLines(textAt(MultiChoiceQuestions, question - 1)); }
QByteArray AnswerText(int question, int answer) {
    return WithoutOuterBlankLines(cellAt(MultiChoiceAnswers, question - 1, answer));
}
QByteArray FeedbackText(int question, int answer) {
    return WithoutOuterBlankLines(cellAt(MultiChoiceFeedback, question - 1, answer));
}
// Right only when the cell reads exactly "True"; a missing cell counts as wrong.
bool IsRightAnswer(int question, int answer) { return cellAt(MultiChoiceCorrect, question - 1, answer) == "True"; }
// Picture and sound lists take the question number itself, not question − 1.
QByteArray QuestionPictureName(int question) { return textAt(MultiChoiceQuestionPictures, question); }
QByteArray QuestionPicturePath(int question) { return textAt(MultiChoiceQuestionPicturePaths, question); }
QByteArray QuestionSoundName(int question) { return textAt(MultiChoiceQuestionSounds, question); }
QByteArray QuestionSoundPath(int question) { return textAt(MultiChoiceQuestionSoundPaths, question); }

// Gives each empty feedback of every shown answer label 187 when the answer is right or 188 when
// it is wrong; feedback already written is kept.
void FillDefaultFeedback() {
    const int q = QuestionCount();
    for (int k = 1; k <= q; ++k) {
        const int n = AnswerCount(k);
        for (int a = 0; a < n; ++a) {
            QByteArray& f = MultiChoiceFeedback[size_t(k - 1)][size_t(a)];
            // (a feedback of line breaks alone is none either)
            if (WithoutOuterBlankLines(f).isEmpty()) f = LabelText(IsRightAnswer(k, a) ? 187 : 188);
        }
    }
}

// Each list and table is given MaxQuestions + 1 entries, and each row MaxAnswers + 1 cells, before
// clearing, so later indexed reads find entries; correct cells become "False" and all others
// empty.
void ClearMultiChoiceModel() {
    for (TextList* l : {&MultiChoiceQuestions, &MultiChoiceQuestionPictures, &MultiChoiceQuestionPicturePaths,
                        &MultiChoiceQuestionSounds, &MultiChoiceQuestionSoundPaths}) {
        EnsureEntries(*l, size_t(MaxQuestions + 1));
        for (QByteArray& t : *l) t.clear();
    }
    EnsureEntries(MultiChoiceAnswerCounts, size_t(MaxQuestions + 1));
    std::fill(MultiChoiceAnswerCounts.begin(), MultiChoiceAnswerCounts.end(), 0);
    for (TextTable* t : {&MultiChoiceAnswers, &MultiChoiceFeedback, &MultiChoiceCorrect}) {
        EnsureEntries(*t, size_t(MaxQuestions + 1));
        for (TextList& row : *t) {
            EnsureEntries(row, size_t(MaxAnswers + 1));
            for (QByteArray& cell : row) cell = t == &MultiChoiceCorrect ? QByteArray("False") : QByteArray();
        }
    }
    MultiChoiceQuestionCount = 0;
    MultiChoiceSoundPath.clear();
    MultiChoiceSoundName.clear();
}

// Counts attempts only on an unsolved question; the first right answer marks it solved, so later
// answers to it change nothing.
void QuizScore::answer(bool right, bool& questionSolved) {
    if (questionSolved) return;
    ++attempts_;
    if (right) {
        questionSolved = true;
        ++solved_;
    }
}

// Whole percent of solved questions per attempt, with the fraction dropped: 3 solved in 4 attempts
// gives 75, 2 in 3 gives 66; zero until something is solved.
int QuizScore::percent() const {
    if (solved_ == 0 || attempts_ == 0) return 0;
    return int(basic::Int(100.0 * solved_ / attempts_));
}

QByteArray CounterText(int current, int count) {
    return LabelText(173) + QByteArray::number(current) + LabelText(174) + QByteArray::number(count);
}

// A single unit gets the "Multi-Choice - " prefix; a blank follows in both cases.
QByteArray TitleLineText(int unitCount, const QByteArray& programTitle) {
    return (unitCount < 2 ? QByteArray("Multi-Choice - ") + programTitle : programTitle) + ' ';
}

// Falls back from the title to the opened file's name, then to label 186; the text is cut to bound
// bytes (a negative bound counts as 0) before the outer blank lines are removed, and one blank
// goes on each side.
QByteArray QuizTitleText(const QByteArray& title, const QByteArray& openedFileName, qsizetype bound) {
    QByteArrayView t = title;
    if (t.isEmpty()) t = openedFileName;
    const QByteArray untitled = t.isEmpty() ? LabelText(186) : QByteArray();
    if (t.isEmpty()) t = untitled;
    // Cut before it is copied: a title of a hundred megabytes would be
    // copied whole only to show its first few thousand characters.
    t = t.first(std::min(t.size(), std::max<qsizetype>(bound, 0)));
    // A break before or after the title's text holds no line between the
    // blanks.
    const QByteArray text = WithoutOuterBlankLines(t.toByteArray());
    QByteArray shown;
    shown.reserve(text.size() + 2);
    shown.append(' ').append(text).append(' ');
    return shown;
}

QByteArray WindowCaption(const QByteArray& programTitle, const QByteArray& openedFileName) {
    return UI(-94) + " - " + programTitle + " - " + (openedFileName.isEmpty() ? LabelText(186) : openedFileName);
}

// Splits the area into n equal rows, with b weighing the answer column and a the feedback column;
// the start font is (23 − n)·s, so 5 questions start at 18·s.
QuestionRows LayQuestionRows(int n, const Box& area, double s, double b, double a) {
    QuestionRows r;
    if (n <= 0) return r;
    r.startFont = (23 - n) * s;
    // Neither column gets less than 1/1.2 of the other's share.
    if (a / 1.2 > b) b = a / 1.2;
    if (a < b / 1.2) a = b / 1.2;
    if (a + b <= 0) a = b = 1;   // nothing to measure: equal shares

    const long e = long(CLng(area.height / n));
    r.rowHeight = e;
    // A row under 555·s gets a button 60·s shorter than the row, placed 30·s below its top; a
    // taller row gets a 495·s button, centred.
    const bool smallRows = e < 555 * s;
    r.buttonSize = smallRows ? e - 60 * s : 495 * s;
    const double btn = r.buttonSize;
    const double freeWidth = area.width - 120 * s - 2 * btn;
    // With a = b the free width splits 55 : 45 between the answer and feedback boxes; e.g. a free
    // width of 10000 gives 5500 and 4500.
    r.answerWidth = long(CLng(freeWidth * b * 1.1 / (a + b)));
    r.feedbackWidth = long(CLng(freeWidth * a * 0.9 / (a + b)));
    const double g = double(r.answerWidth);
    const double l = double(r.feedbackWidth);

    // A row under 1000·s gets a box e − 60·s high, starting 30·s down; a taller row gets a centred
    // box 940·s high.
    const bool lowBoxes = e < 1000 * s;
    const double boxHeight = lowBoxes ? e - 60 * s : 940 * s;
    for (int i = 0; i < n; ++i) {
        const double rowTop = area.top + double(e) * i;
        Box button;
        button.width = button.height = btn;
        button.top = smallRows ? rowTop + 30 * s : rowTop + (double(e) - btn) / 2;
        // The button starts half a button past the answer box's end, and the feedback box starts
        // 1.5 buttons after the button's left edge, half a button clear of it.
        button.left = area.left + g + btn / 2;
        const double boxTop = lowBoxes ? rowTop + 30 * s : rowTop + (double(e) - boxHeight) / 2;
        r.buttons.push_back(button);
        r.answerBoxes.push_back({area.left, boxTop, g, boxHeight});
        r.feedbackBoxes.push_back({button.left + 1.5 * btn, boxTop, l, boxHeight});
    }
    return r;
}

// Letters a, b, … by position from 0; any position outside 0..MaxAnswers − 1 gives an empty text.
QByteArray AnswerLetter(int position) {
    if (position < 0 || position >= MaxAnswers) return {};
    return QByteArray(1, char('a' + position));
}

} // namespace mcq
