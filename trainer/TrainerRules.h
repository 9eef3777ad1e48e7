#pragma once
// The trainer's rules without a window: which files can be trained, how a
// typed answer is normalised and judged, the graded feedback lines of a
// wrong answer, its partial score, hints, accent letters, the round of
// items with its passes, the test options dialog's count steps and reply,
// and the texts of the reports. Texts are single-byte (the file's charset,
// FileCharset, decides which letters count and how text is lowered).
#include "shell/PackedTexts.h"
#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace trainer {

// Stands for one letter not yet shown in a masked answer.
constexpr char HiddenLetterMark = 12;
constexpr int MaxAttempts = 10;     // presentations recorded per item

// Characters that count as letters when checking (charset 238 adds Polish).
const QByteArray& TrainerLetters(int charset);
bool IsTrainerLetter(char c, int charset);
// An answer must hold one of these to be trainable.
const QByteArray& DeclineLetters(int charset);
// False when some answer, trimmed, is empty or holds no trainable letter.
bool AnswersTrainable(const QList<QByteArray>& answers, int charset);
// The same over the first `count` entries of a list (missing entries empty).
bool AnswersTrainable(TextsRef answers, size_t count, int charset);

// X with every letter but "_" hidden.
QByteArray MaskAnswer(const QByteArray& expected, int charset);

// --- One check ----------------------------------------------------------------------
struct CheckInput {
    QByteArray typed;          // the answer box
    QByteArray expected;       // X, as the file holds it (trimmed)
    bool caseSensitive = false;
    bool test = false;
    bool wholeWordsOnly = false;
    bool wholeAnswerOnly = false;
    bool hintShown = false;    // the hint line is not empty
};

// What the partial score was built from (for tests and the curious).
struct ScoreParts {
    int coverage = 0, wordCap = 0, positionCount = 0, partLetters = 0, letterOverlap = 0, bonus = 0;
    double similarityTotal = 0, positionFactor = 1;
    int similarityPart = 0;
    std::vector<int> targets;  // per given word, 1-based; 0 none
};

struct CheckResult {
    enum Verdict { Ignored, Right, Wrong } verdict = Ignored;
    QByteArray given;          // ItemGivenAnswer (a test's hint note appended when scored)
    QByteArray head, good, bad, text;   // feedback texts; each line ends CR CR
    QByteArray pattern;        // the masked answer with the words found
    int score = 0;             // Right: 100 or 50 (hint); Wrong: the partial score
    bool sameLetters = false;
    int expectedWordCount = 0, givenWordCount = 0;
    ScoreParts parts;
};

// Judges typed against the item's answer core, which loses its surrounding
// non-letters in place (it keeps that form for later checks).
CheckResult CheckAnswer(const CheckInput& in, QByteArray& answerCore);

// --- Hints ------------------------------------------------------------------------------
// Practice: the next hint line; feedbackPattern takes earlier hint letters.
QByteArray NextPracticeHint(const QByteArray& expected, const QByteArray& hintText, QByteArray& feedbackPattern);

// --- Accent buttons ---------------------------------------------------------------------
// The letters offered as buttons, from the answer cores as loaded.
QByteArray CollectAccentLetters(const QList<QByteArray>& cores, const std::vector<bool>& caseSensitive, int charset);
// The same over cores 1 .. count of a 1-based table, case rule i from
// caseSensitive[i].
QByteArray CollectAccentLetters(TextsRef cores, int count, const std::vector<bool>& caseSensitive, int charset);

// --- Rounds -------------------------------------------------------------------------------
struct Attempt {
    QByteArray answer, score;
};
struct Item {
    QByteArray promptSource, expected, core, given;
    bool askedThisPass = false, done = false;
    int timesAsked = 0;
    int score = 0;
    Attempt attempts[MaxAttempts];
};

// A round over n items: draws in passes, records attempts, ends when every
// item is done. Draws go through basic::Random (reseeded from the clock unless
// a test holds its seed).
// An item's record is made when it is first looked at: a file of many pairs
// keeps nothing for an item until the pupil reaches it. `fill` gives a new
// record its prompt and answer (read from the round's tables then, rather
// than copied for every item up front).
class Round {
public:
    void reset(int n, std::function<void(int, Item&)> fill = {});
    int total() const { return total_; }
    Item& item(int i) { return at(i); }
    const Item& item(int i) const { return at(i); }
    int current = 0, askedCount = 0, doneCount = 0;
    bool touched = false, attemptRecorded = false, over = false;

    // The first draw at load.
    void drawFirst();
    // After a check or a skip: ends the pass when every item was asked; true
    // when the round is over, else draws and presents the next item.
    bool next();
    // The attempt of the current presentation, when not yet recorded.
    void record(const QByteArray& answer, int score);
    void record(const QByteArray& answer, const QByteArray& scoreText);
    // Counted attempts of item i (the current untouched presentation left out).
    int countedAttempts(int i) const;
    // Item i's record when it has one, without making it.
    const Item* made(int i) const;

private:
    void present(int i);
    Item& at(int i) const;
    // Whether item i was asked in this pass or is done, without making its record.
    bool taken(int i) const;
    // Only the items looked at so far, by number.
    mutable std::unordered_map<int, std::unique_ptr<Item>> items_;
    int total_ = 0;
    std::function<void(int, Item&)> fill_;
};

// "1 / 2 questions remaining." with the Polish order for label base 600.
QByteArray RemainingLine(const QByteArray& prefix, int remaining, long fileLabelBase);
// Notes of a test item, each followed by CR CR.
QByteArray TestNotes(bool wholeAnswer, bool wholeWords, bool caseSensitive);
// hh:mm:ss of a number of seconds within one day.
QByteArray ElapsedText(long long seconds);

// --- Reports --------------------------------------------------------------------------------
struct ReportInput {
    const Round* round = nullptr;
    std::vector<QByteArray> prompts, answers;   // TrainerPrompts, TrainerAnswers (1-based)
    // When set, read in place of prompts and answers (the module tables,
    // which a report must not copy).
    const SlotTexts* promptList = nullptr;
    const SlotTexts* answerList = nullptr;
    QByteArray elapsed;
};
// The Show Scores report (summary, then the item blocks).
QByteArray ScoresReport(const ReportInput& in);
// The blocks of the item list: every line of a block, CR LF not included.
QList<QList<QByteArray>> ScoresBlocks(const ReportInput& in, int* listed = nullptr, int* attempts = nullptr);
// The end-of-round reports.
struct TestOptions {
    int testItemCount = 0, itemCount = 0;
    bool wholeAnswer = false, wholeWords = false, caseSensitive = false;
};
int TestAverage(const Round& round);
QByteArray TestEndReport(const ReportInput& in, const TestOptions& opts);
QByteArray PracticeEndReport(const ReportInput& in);
// The notes of a test under the report's total and in the printout.
QList<QByteArray> TestOptionNotes(const TestOptions& opts);

// --- Test options dialog ------------------------------------------------------------------
int StepLess(int count);
int StepMore(int count, int itemCount);
int StepMuchLess(int count, int itemCount);
int StepMuchMore(int count, int itemCount);
QByteArray TestReply(int option, bool caseSensitive, int count);   // option 0, 1, 2
struct ParsedReply {
    bool caseSensitive = false, wholeWords = false, wholeAnswer = false;
    int count = 0;
};
ParsedReply ParseTestReply(const QByteArray& reply);

// --- Printout lines -----------------------------------------------------------------------
// Breaks a line wider than maxWidth at blanks; later pieces get four blanks in
// front. attemptLine: the search may go down to half the line, else a quarter.
// A line with no usable blank is broken inside a word (never given up).
// A line break in the line (a file's text of several lines) starts a line,
// set in as the pieces are.
QList<QByteArray> BreakPrintLine(const QByteArray& line, double maxWidth, bool attemptLine,
                                 const std::function<double(const QByteArray&)>& width);

} // namespace trainer
