#pragma once
// Against the clock without windows: the pairing game a form ticks once a
// second, the clock's start and closing texts, and the board layouts of the
// text, picture, sound and picture-and-sound forms as plain functions of the
// number of pairs.
#include <QByteArray>
#include <vector>

namespace againstclock {

constexpr int NoSelection = 100;
constexpr int MaxPairs = 16;
// A board needs two pairs: one pair would start the clock at 0 and never end.
constexpr int LeastPairs = 2;

enum class Family { Text, Picture, Sound, PictureSound };
// Text and picture forms take either side first; the sound forms a tile first.
enum class Order { Either, TileFirst };

int StartSeconds(Family family, int pairs);
// "Finished! And with n seconds to spare!" (or "... 1 second to spare!").
QByteArray FinishedText(int secondsLeft);
// The title of that box: empty on the text and picture forms, "Well done!"
// on the two sound forms.
QByteArray FinishedTitle(Family family);
QByteArray TimeUpText();

class Game {
public:
    enum class Event { Ignored, PromptSelected, AnswerSelected, Right, Wrong };
    struct Result {
        Event event = Event::Ignored;
        int previous = -1;      // the selection a click moved away from, or -1
        int prompt = -1;
        int answer = -1;
        bool finished = false;  // the last pair was matched
    };
    enum class Tick { Stopped, Skipped, Counted, TimeUp };

    Game() = default;
    // promptKeys[i] is what prompt i must be matched by; answerKeys[j] what
    // answer j holds (both texts or picture paths).
    Game(std::vector<QByteArray> promptKeys, std::vector<QByteArray> answerKeys, Order order, int startSeconds);

    Result clickPrompt(int i);
    Result clickAnswer(int j);
    // One second of the clock; nothing is counted while the window is minimised.
    Tick tick(bool minimised);

    int pairCount() const { return int(prompts_.size()); }
    int secondsLeft() const { return seconds_; }
    int matchedCount() const { return matched_; }
    bool running() const { return running_; }
    bool finished() const { return finished_; }
    bool timedOut() const { return timedOut_; }
    bool over() const { return finished_ || timedOut_; }
    int selectedPrompt() const { return selPrompt_; }
    int selectedAnswer() const { return selAnswer_; }
    bool promptGone(int i) const { return i >= 0 && i < int(promptGone_.size()) && promptGone_[size_t(i)]; }
    bool answerGone(int j) const { return j >= 0 && j < int(answerGone_.size()) && answerGone_[size_t(j)]; }
    const QByteArray& promptKey(int i) const { return prompts_[size_t(i)]; }
    const QByteArray& answerKey(int j) const { return answers_[size_t(j)]; }

private:
    Result judge(Result r);

    std::vector<QByteArray> prompts_, answers_;
    std::vector<bool> promptGone_, answerGone_;
    Order order_ = Order::Either;
    int seconds_ = 0;
    int matched_ = 0;
    int selPrompt_ = NoSelection;
    int selAnswer_ = NoSelection;
    bool running_ = false;
    bool finished_ = false;
    bool timedOut_ = false;
};

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// Rows of the text form: prompts at the left, answers beside them.
struct TextGeometry {
    double rowHeight = 0;
    std::vector<Box> promptRows, answerRows;
    double textInset = 600, textWidth = 4040;
    int startSize = 0;       // fitting start at scale 1
};
TextGeometry TextLayout(int pairs);

// A grid of cells, some left empty; the tiles fill the rest row by row.
struct Grid {
    int columns = 0, rows = 0;
    double cellWidth = 0, cellHeight = 0, left = 0, top = 0;
    std::vector<int> empty;
    std::vector<Box> cells;   // one per tile, in tile order (whole cells)
};
Grid MakeGrid(int columns, int rows, double cellWidth, double cellHeight, double left, double top,
              std::vector<int> empty, int tiles);

// The word column of the picture and sound forms.
struct WordColumn {
    double left = 0, margin = 0, boxWidth = 0, rowHeight = 0;
    std::vector<Box> rows;
};

struct PictureGeometry {
    Grid grid;               // cells; a tile's frame is its cell less 120
    WordColumn words;
};
PictureGeometry PictureLayout(int pairs);

struct SoundGeometry {
    Grid grid;               // cells of pitch P; a tile is its cell less 120
    double block = 0, gap = 0;
    WordColumn words;
};
SoundGeometry SoundLayout(int pairs);

struct PSGeometry {
    int passes = 0;
    double F = 0, E = 0, C = 0, G = 0, K = 0, D = 0, T = 0, L = 0;
    std::vector<double> tileColumns;   // left edges
    std::vector<Box> tiles;            // tile bodies, side C - 120
    Grid pictures;                     // cells; catcher = cell less 120, picture inset by 120
};
PSGeometry PSLayout(int pairs);

} // namespace againstclock
