#pragma once
// The dialogue as the exercises play it: one row per line, A and B taking
// turns while both have lines, then the rest of the longer speaker, each row
// labelled with its speaker's own line number ("1 A:", "1 B:", ...). Also the
// words of a line as the word exercises split it. Plain functions, no window;
// the word games can use them too.
#include <QByteArray>
#include <QList>
#include <vector>

namespace dialogue {

constexpr int MaxRows = 14;     // the exercises play at most this many rows
constexpr int MaxLineWords = 20;

struct DialogueRow {
    char speaker = 'A';   // 'A' or 'B'
    int index = 0;        // the line's index in its speaker's list
    QByteArray text;
    QByteArray label;     // "1 A:"
};

// Rows from the lines that exist (an index beyond a list's end is no line).
std::vector<DialogueRow> BuildDialogueRows(const std::vector<QByteArray>& linesA, int countA,
                                           const std::vector<QByteArray>& linesB, int countB,
                                           int maxRows = MaxRows);
// The same from the loaded dialogue (the module state).
std::vector<DialogueRow> CurrentDialogueRows(int maxRows = MaxRows);
QByteArray RowLabel(char speaker, int index);

// The front page's text: every line as "- " + line, joined by CR LF, no
// break after the last; at most `limit` characters (the front's box shows
// no more, and a broken file's huge line is not copied whole for it).
QByteArray DialogueText(const std::vector<DialogueRow>& rows, qsizetype limit = -1);

// Lines lose the blank lines before and after their text, and those then
// blank after trimming become three spaces, in place.
void BlankLinesToThreeSpaces(std::vector<QByteArray>& lines, int count);

// The words of a line by the word rule (wordrule::ForEachWord): blanks and
// line breaks (CR, LF, CR LF) separate words; punctuation stays on its word.
QList<QByteArray> LineWords(const QByteArray& line);
// Where those words lie in the line.
struct WordSpan {
    qsizetype from = 0;
    qsizetype length = 0;
};
std::vector<WordSpan> LineWordSpans(const QByteArray& line);
// The number of words, counting stops once it passes `stopAfter`.
int CountLineWords(const QByteArray& line, int stopAfter = 1 << 30);
// The first row whose line has more than MaxLineWords words, or -1.
int FirstTooLongRow(const std::vector<DialogueRow>& rows);

// Whole part of 100 * part / whole, never rounded up; 0 when whole is 0.
int TruncatedPercent(int part, int whole);

// A deal of n items over n positions: for each item in turn a position
// Int(Rnd * n) is drawn again while it is taken. Returns the item at each
// position. Every order can come out, the unchanged one too.
std::vector<int> DealPositions(int n);

} // namespace dialogue
