#pragma once
// Rules of Jumbled Words on a text or sound file, without a window: which
// pairs become lines, the words of a line and their shuffled order, the
// number band, and the report of a Check. Where a dropped word goes, how a
// row shrinks and what a Check locks are the word-jumble rules the dialogue
// game already plays by (dialogue/WordJumbleRules.h).
#include "shell/StateLists.h"
#include <QByteArray>
#include <QList>
#include <vector>

namespace jumblewords {

constexpr int MaxLines = 16;
constexpr double RowStart = 800;      // x of every row's first word (design)
constexpr double RowLimit = 10500;    // a row ending right of this shrinks
constexpr double BandTop = 915;       // the number column at design
constexpr double BandBottom = 7575;
constexpr double BandStep = 120;      // the band closes in by this at each end

// The text of a line: a text file's prompt, a blank and the answer; a sound
// file's answer alone.
QByteArray LineText(int kindCode, const QByteArray& prompt, const QByteArray& answer);

// The words of a line as the board shows them: two blanks and the word, as
// far as it shows (jumbled::TileWords).
QList<QByteArray> LineWords(const QByteArray& line);

struct Deal {
    bool ok = false;
    QByteArray reason;                 // why the activity declines
    std::vector<int> pairs;            // the pair of each line
    TextList prompts;                  // a line's prompt text, or its sound's path
    TextList answers;
    std::vector<QList<QByteArray>> words;   // the right order, "  " + word
    std::vector<QList<QByteArray>> shown;   // as first put on the board
};
// Draws n distinct pairs of itemCount (through basic::Random), splits and
// shuffles their lines. A line of more than twenty words declines.
// prompts: the prompt texts, or the sound paths of a sound file.
Deal DealLines(int kindCode, int itemCount, int n, TextsRef prompts, TextsRef answers);

// The number band: the rows' pitch, the base font size and the top of the
// first number. h is a number's height at the base size (30 - n).
struct Band {
    double pitch = 0;
    double fontSize = 0;
    double firstTop = 0;
};
Band NumberBand(int n, double h);

// The box after a Check: prompt and title.
struct Report {
    QByteArray prompt, title;
};
Report CheckReport(int correctLines, int lines);

} // namespace jumblewords
