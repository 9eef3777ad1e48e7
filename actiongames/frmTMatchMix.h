#pragma once
// Jumbled Words on a text or sound file: each pair in play is a line whose
// words stand shuffled; the pupil drags the words of a line into order and
// presses Check, which fixes the words already in place at the head of
// each line. In a sound file a line's number plays its prompt.
#include "actiongames/JumbleRules.h"
#include "dialogue/WordTiles.h"
#include "match/ExerciseFrameForm.h"
#include "platform/ControlArray.h"
#include <array>
#include <vector>

#include "platform/ControlsFwd.h"

class frmTMatchMix : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmTMatchMix();

    wordtiles::TileBoard<jumblewords::MaxLines> Board;   // the word slots of lines 1..16
    ControlArray<Label>& Label17 = Board.markers;         // line numbers
    Label*& Label18 = Board.instruction;
    CommandButton* Command1 = nullptr;    // Return
    CommandButton* Command2 = nullptr;    // Check
    CommandButton* Command3 = nullptr;    // Restart
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;

    int JumbleLineCount = 0;
    jumblewords::Deal Lines;              // the pairs, their words in order
    std::vector<int> RightCounts;         // locked words at the head of each line
    int CorrectLines = 0;
    jumblewords::Band NumberBand;

    int wordCount(int line) const;        // line 0-based
    Label* slot(int line, int k) const { return Board.rows[size_t(line)](k); }   // k 1-based
    QList<QByteArray> lineCaptions(int line) const;
    bool locked(int line, int k) const;

    // The pupil's actions (public for scripted play).
    void Command2_Click();
    void NumberClick(int index);
    // Presses word k (1-based) of the line, drags it so that its centre is at
    // (x, y) twips of the form, and releases it.
    void dragWordTo(int line, int k, double x, double y);
    void wordMouseDown(int line, int k, int button);
    void wordMouseMove(int line, int k, int button, double x, double y);
    void wordMouseUp(int line, int k, int button);

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void StopMedia() override;

private:
    void layoutLine(int line, bool fit);
    double wordWidthAt(double size, const QByteArray& caption);
    double lineStart() const;
    int GrabOffsetX = 0, GrabOffsetY = 0;
};
