#pragma once
// Gap Fill without a window: how the text flows with its gap boxes and
// numbers, where the word list goes, how a check marks the gaps and what it
// scores. The form measures with its canvas; tests measure with a fake.
#include "mixgap/GapPreparation.h"
#include <QByteArray>
#include <QList>
#include <functional>

namespace gapfill {

// Widths and heights in twips of a text at a font size in points.
class Measurer {
public:
    virtual ~Measurer() = default;
    virtual double width(const QByteArray& text, double points) = 0;
    virtual double height(const QByteArray& text, double points) = 0;
};

// The font of the "(n)" numbers: half the text's size plus one, at least 6.
double NumberFontSize(double textPoints);

struct FlowInput {
    const gapprep::PreparedText* text = nullptr;
    QList<bool> solved;           // by shown word (index w)
    QByteArray longestGapText;    // every box is this wide, or what a line leaves
    double boxRoom = 0;           // twips a box needs beyond its text (frame, margins)
    double boxHeightRoom = 0;     // the same above and below the text's line
    double fontSize = 16;         // GapFontSize, at scale 1
    double scale = 1;             // LayoutScale
    double canvasWidth = 0;       // the canvas the text is printed on
    double canvasHeight = 0;      // its height before the drawing (the view's)
    double fullScreenScale = 1;   // the factor the form would have in full screen
};

struct FlowItem {
    enum Kind { Text, Number, Box } kind = Text;
    double x = 0, y = 0, width = 0, height = 0;
    QByteArray text;              // Text: what is printed; Number: "(n)"
    bool solvedColour = false;    // Text: printed in the colour of solved gaps
    int word = 0;                 // Box: its shown word
    int number = 0;               // Number: n
};

struct FlowResult {
    QList<FlowItem> items;
    double fontSize = 16;         // GapFontSize after any shrinking
    double canvasHeight = 0;      // grown in steps of 120 x scale
    bool grew = false;
    double endX = 0, endY = 0;    // the print position after the last word
};

// Flows the words from (120, 120) x scale, breaking before a word (or a gap
// with its number, text before, box and text after) that would pass the
// canvas width - 360 x scale, and at line marks; line height 1.3 x the
// height of "X". A box wider than what its line leaves beside its number
// and the texts around it is cut to that, never below two letters. The
// canvas grows by 120 x scale while the text runs past
// its foot; when it would pass 65500 twips at full-screen scale the font
// drops by a point and the flow starts again.
FlowResult FlowGapText(const FlowInput& in, Measurer& m);

// The widest gap text (the first of equal widths).
QByteArray LongestGapText(const gapprep::PreparedText& text, double points, Measurer& m);

// Box alignment of a part-word gap: 0 left (letters before it), 1 right
// (letters after it), 2 centred (both or neither).
int GapBoxAlignment(const QByteArray& before, const QByteArray& after, int charset);

// --- the word list -------------------------------------------------------------
struct WordListPlaces {
    QList<double> lefts, tops;
    double listTop = 0;           // L: top of the first label - 120
};
// Where every row of the word list starts.
constexpr double WordListRowLeft = 1000;
// Labels laid left to right from x 1000 and row top 6600, wrapping at 10200,
// rows 1.3 x the height of "X" apart, then moved up 60 at a time while the
// last one's foot + 120 passes limitY.
WordListPlaces PlaceWordList(const QList<double>& labelWidths, double labelHeight, double xHeight,
                             double limitY);

// The answers in random order (basic::Random).
QList<QByteArray> ShuffledAnswers(const gapprep::PreparedText& text);

// --- checking ---------------------------------------------------------------------
struct BoxState {
    QByteArray text;
    bool solved = false;
    bool rejected = false;        // text shown in the back colour
};
struct CheckResult {
    int right = 0;
    int wrong = 0;                // open boxes holding text after this check
    int percent = 0;
};
// Marks every gap (compared trimmed, through lowerCase, a line break as a
// blank by the word rule), adds the wrong
// boxes to wrongTotal and scores 100 x right / (gaps + wrongTotal), to the
// nearest whole number, halves to even.
CheckResult CheckGaps(const gapprep::PreparedText& text, QList<BoxState>& boxes, int& wrongTotal,
                      const std::function<QByteArray(const QByteArray&)>& lowerCase);
int ScorePercent(int right, int gapCount, int wrongTotal);

// Scrolling to a box: the step of 60 x scale, clamped to the bar's maximum.
struct ScrollTo { int value = 0; double canvasTop = 0; };
ScrollTo ScrollToBox(double boxTop, double boxHeight, double canvasTop, double viewHeight,
                     int value, int maximum, double scale);

} // namespace gapfill
