#pragma once
// Word Jumble: every line of the dialogue as a row of word tiles in mixed
// order; the pupil drags the words back into order and Check locks every
// row's right beginning. Keyboard: Up and Down choose a row, Left and Right
// a word, Shift with Left or Right moves the word.
#include "dialogue/DialogueRows.h"
#include "dialogue/WordJumbleRules.h"
#include "dialogue/WordTiles.h"
#include "dialogue/DialogueExercise.h"
#include "platform/ControlArray.h"
#include <array>
#include <vector>

#include "platform/ControlsFwd.h"

class frmDialogueSepMix : public DialogueExerciseForm {
    Q_OBJECT
public:
    frmDialogueSepMix();

    wordtiles::TileBoard<dialogue::MaxRows> Board;   // the tiles of rows 1..14
    CommandButton* Command3 = nullptr;  // Check
    CommandButton* Command4 = nullptr;  // Restart
    CommandButton* Command2 = nullptr;  // Return

    std::vector<dialogue::DialogueRow> Rows;
    std::vector<QList<QByteArray>> LineWords;   // the answer key: "  " + word
    std::vector<int> LockedWords;               // locked prefix of each row
    int CorrectLineCount = 0;
    int BaseWordFont = 0;
    wordjumble::RowSpacing Spacing;
    int ChosenRow = 0, ChosenWord = 0;

    int rowCount() const { return static_cast<int>(Rows.size()); }
    int wordCount(int row) const;
    Label* tile(int row, int place) const { return Board.rows[size_t(row)](place + 1); }
    QList<QByteArray> rowCaptions(int row) const;

    // The pupil's actions (public for scripted play).
    void Command3_Click();
    // Drags word `place` of `row` so that its centre lands on (x, y) twips
    // of the form, and releases it.
    void dragWordTo(int row, int place, double x, double y);
    // Drops word `place` on word `target` of its row.
    void dropWordOn(int row, int place, int target);

    // Keys (KeyPreview): the keyboard way to play.
    void Form_KeyDown(int& keyCode, int shift) override;

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void pressed(int row, int place, int button);
    void moved(int row, int place, int button, double x, double y);
    void released(int row, int place, int button);
    void layoutRow(int row, bool fit);
    void setCaptions(int row, const QList<QByteArray>& captions);
    void showChoice();
    bool keysUsed_ = false;
};
