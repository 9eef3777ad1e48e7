#pragma once
// Gap Dialogue: the dialogue line by line with some words replaced by
// typed gaps that show their first letter. Four levels: none, every third
// word, two of every three, all words. Check marks the gaps, Free word
// gives one away, Previous and Next change the level.
#include "dialogue/DialogueRows.h"
#include "dialogue/GapDialogueRules.h"
#include "dialogue/WordJumbleRules.h"
#include "dialogue/WordTiles.h"
#include "platform/ControlArray.h"
#include "match/ExerciseFrameForm.h"
#include <array>
#include <vector>

#include "platform/ControlsFwd.h"

class frmDialogueDDStart : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmDialogueDDStart();

    // The words (Label1 .. Label14) and gaps (Text1 .. Text14) of lines 1..14.
    wordtiles::TileBoard<gapdialogue::MaxLines> Board;
    std::array<ControlArray<TextBox>, gapdialogue::MaxLines> Gaps;
    CommandButton* Command1 = nullptr;    // Accents
    CommandButton* Command2 = nullptr;    // Return
    CommandButton* Command3 = nullptr;    // Check
    CommandButton* Command4 = nullptr;    // Restart
    CommandButton* Command5 = nullptr;    // Previous
    CommandButton* Command6 = nullptr;    // Next
    CommandButton* Command7 = nullptr;    // Free word
    Shape* Shape1 = nullptr;
    ControlArray<Shape> Shape2, Shape3;

    std::vector<dialogue::DialogueRow> Rows;
    std::vector<gapdialogue::SplitLine> Lines;
    std::vector<std::vector<bool>> GapFlags;                    // [line][w - 1]
    std::vector<std::vector<gapdialogue::GapState>> GapStates;  // [line][w - 1]
    int BaseWordFont = 0;
    wordjumble::RowSpacing Spacing;
    int GapTotal = 0, RightGapCount = 0;

    int LineCount() const { return static_cast<int>(Rows.size()); }
    int LineWordCount(int line) const;
    Label* label(int line, int w) const { return Board.rows[size_t(line)](w); }
    TextBox* box(int line, int w) const { return Gaps[size_t(line)](w); }
    bool isOpenGap(int line, int w) const;

    // line is 1..14 as the handlers pass it.
    void LayoutGapLine(int line);
    void FocusNextGap(int line, int index);

    void Command3_Click();  // Check
    void Command5_Click();  // Previous
    void Command6_Click();  // Next
    void Command7_Click();  // Free word
    void ReturnClick();

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void gapChanged(int line, int index);
    void gapGotFocus(int line, int index);
    void setLevelColours();
    void placeLine(int line);
    void closeGap(int line, int w, const QByteArray& word, bool freed);
    std::vector<gapdialogue::GapEntry> gapEntries(std::vector<std::pair<int, int>>& places) const;
};
