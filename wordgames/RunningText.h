#pragma once
// The running text of the word games: the whole text of a mix-and-gap or
// dialogue file as two strings of equal length, the text in full and the
// text as shown with a mark for every letter still to find. Built once when
// a game loads; revealing copies one character across. No windows here.
#include "shell/StateLists.h"
#include <QByteArray>
#include <vector>

namespace wordgames {

// Stands for a letter not revealed yet; measured as "W" when fitting.
constexpr char HiddenLetterMark = 12;

// The letters and digits the games hide, by the text's charset:
// 121 Western characters, or 89 with the Polish letters (code page 1250).
QByteArray GuessableLetters(int fontCharset);
// Next Letter 1 hides a-z and A-Z only; Next Letter 2 the seven vowels.
QByteArray PlainLetters();
QByteArray VowelLetters();

struct RunningText {
    QByteArray SolutionText;
    QByteArray MaskedText;
    int HiddenLetterCount = 0;

    int length() const { return int(SolutionText.size()); }
    bool isHidden(int pos) const { return pos >= 0 && pos < MaskedText.size() && MaskedText[pos] == HiddenLetterMark; }
    // Copies the character at pos (0-based) into the masked text.
    void reveal(int pos);
    // Hidden positions left.
    int hiddenLeft() const;
    // First hidden position at or after `from`, or -1.
    int firstHiddenFrom(int from) const;

    // Appends text, hiding every character of `hiddenSet`.
    void appendHiding(QByteArrayView text, const QByteArray& hiddenSet);
    // Appends text that is never hidden (separators, breaks).
    void appendPlain(const QByteArray& text);

    // A text box shows only a text's first part (codepage::shownPart): a
    // longer text (a huge word or line) is held and played only that far.
    // Room left before that reach; appendHiding within it; and the cut of
    // a text that went past it to what shows.
    qsizetype roomToShownReach() const;
    void appendHidingUpTo(QByteArrayView text, const QByteArray& hiddenSet);
    void cutToShown();
};

// Mix-and-gap words 1..count: each word without its break markers, two
// spaces after every word but the last, then the word's breaks; held no
// further than a text box shows (codepage::shownPart).
RunningText BuildWordListText(const TextList& words, int count, const QByteArray& hiddenSet);

// Which line of which speaker comes next in a dialogue: A0, B0, A1, B1 ...,
// going on while either speaker has lines left, so that no line is dropped
// and no list is read past its count.
struct DialogueLineRef {
    bool speakerA = true;
    int index = 0;
};
std::vector<DialogueLineRef> DialogueRunningOrder(int countA, int countB);
// The line a reference stands for (empty when the list is shorter).
QByteArray DialogueLineAt(const DialogueLineRef& ref, const TextList& linesA, const TextList& linesB);

// Dialogue lines as written: "- " and the line, lines joined by CR LF;
// held no further than a text box shows (codepage::shownPart).
RunningText BuildDialogueLinesAsWritten(const TextList& linesA, int countA, const TextList& linesB, int countB,
                                        const QByteArray& hiddenSet);
// Dialogue lines word-spaced: "- " and the trimmed words joined by two spaces.
RunningText BuildDialogueWordSpaced(const TextList& linesA, int countA, const TextList& linesB, int countB,
                                    const QByteArray& hiddenSet);

// The text as measured: what a label shows of it (codepage::shownPart),
// every hidden mark as "W". A fitting measures no more, so a huge text is
// not copied to be measured.
QByteArray MeasuredText(const QByteArray& masked);

// Start sizes of the text box by the number of words.
int RunningTextStartSize(int wordCount);   // 30, 20, 18
int NextLetterStartSize(int wordCount);    // 30, 20, 16, 12, 10

// A box taller than its text moves down a third of the spare height and
// loses half of it.
struct BoxTopHeight {
    double top = 0;
    double height = 0;
};
BoxTopHeight ShrinkBoxToText(double top, double height, double textHeight);

} // namespace wordgames
