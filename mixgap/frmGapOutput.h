#pragma once
// Gap Fill: the text with the author's gaps as boxes in its flow, numbered
// "(n)", and the answers shuffled under it to drag in. Check prints the
// right answers into the text, hides the wrong ones (an "X" over a box
// clears it) and scores every check.
#include "mixgap/GapFillRules.h"
#include "mixgap/GapPreparation.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "match/ExerciseFrameForm.h"

class frmGapOutput : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmGapOutput();

    Label* Label3 = nullptr;             // the instruction
    Shape* Shape2 = nullptr;             // background band
    PictureBox* Picture1 = nullptr;      // the view onto the text
    PictureBox* Picture2 = nullptr;      // the text, inside Picture1
    VScrollBar* VScroll1 = nullptr;
    ControlArray<TextBox> pbText1;       // gap boxes by shown word
    ControlArray<Label> gapnolabel;      // "(n)"
    CommandButton* cmdDelete = nullptr;  // the "X" over a rejected answer
    Timer* DeleteTimer = nullptr;
    Shape* Shape1 = nullptr;             // panel behind the word list
    ControlArray<Label> pbLabel2;        // the word list
    Label* Label1 = nullptr;             // holds the colour of solved gaps
    CommandButton* Command2 = nullptr;   // Check
    CommandButton* Command1 = nullptr;   // Accents
    CommandButton* Command4 = nullptr;   // Restart
    CommandButton* Command3 = nullptr;   // Return
    CommandButton* blankbutton = nullptr;

    gapprep::PreparedText Prepared;
    QList<bool> GapSolved;               // by shown word
    QByteArray LongestGapText;
    double GapFontSize = 16;
    double FullScreenScale = 1;
    int WrongAttempts = 0;
    int DeleteTarget = 0;
    double PrintEndY = 0;
    QList<QByteArray> WordListOrder;

    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;
    void DrawGapText();
    void SetupGapScrollBar();
    // Check; the score of the check is returned as well as shown.
    gapfill::CheckResult Command2_Click();
    void VScroll1_Change();
    void DropWord(int word, Control* source);
    void BoxMouseMove(int word);
    void cmdDelete_Click();
    // The colour in which a rejected answer is kept out of sight.
    QColor RejectedColour() const;
    bool isRejected(int word) const;
    int gapCount() const { return static_cast<int>(Prepared.gaps.size()); }

protected:
    void OnRelayout() override;

private:
    void fitFont();
    // The width a word-list label may take inside the list's panel.
    double wordListRoom() const;
    void holdToWordList(Label* label);
    void scrollToFirstOpenGap();
    bool checking_ = false;
};
