#pragma once
// The trainer: one prompt at a time (a text, a picture or a sound), the pupil
// types the answer, OK grades it. Practice repeats the items not yet right at
// the first try; a test asks a chosen number of items once each and scores
// them. Shows and prints a report of the session.
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "trainer/TrainerRules.h"
#include <QDateTime>
#include <functional>

#include "platform/ControlsFwd.h"

class frmVocabTest : public ActivityForm {
    Q_OBJECT
public:
    frmVocabTest();

    Label* lblqremaining = nullptr;
    Label* Label1 = nullptr;            // prompt text
    Label* BigPicBackLabel = nullptr;
    Image* BigPic = nullptr;
    CommandButton* SoundButton = nullptr;
    Label* Text1BackLabel = nullptr;
    TextBox* Text1 = nullptr;           // the answer
    Label* Text1HeightLabel = nullptr;
    CommandButton* Command1 = nullptr;  // OK
    ControlArray<CommandButton> cmdaccent;
    Shape* Shape8 = nullptr;
    Label* lblfeedback = nullptr;
    PictureBox* PBFeedback = nullptr;
    TextBox* TestScoresText = nullptr;
    Label* ExtraTestInfoLabel = nullptr;
    CommandButton* Command8 = nullptr;  // Hint
    PictureBox* HintLabel = nullptr;    // the hint line (drawn: hidden letters show as boxes)
    CommandButton* Command7 = nullptr;  // Skip
    CommandButton* Command9 = nullptr;  // Print
    CommandButton* TestButton = nullptr;
    CommandButton* ShowScoresButton = nullptr;
    CommandButton* Command6 = nullptr;  // Restart
    CommandButton* Command2 = nullptr;  // Return / Close
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    CommandButton* Command3 = nullptr;  // start practice (run by the load)
    CommandButton* Command4 = nullptr;  // start a test (run by the load)
    CommandButton* Command10 = nullptr; // takes the focus before closing
    MediaPlayer* MediaPlayer1 = nullptr;

    // The clock of the session's times (tests set their own).
    static std::function<QDateTime()> Clock;

    // --- state read by tests ----------------------------------------------------------
    const trainer::Round& round() const { return round_; }
    trainer::Round& round() { return round_; }
    bool testInProgress() const { return testInProgress_; }
    QByteArray hintLine() const { return hintCaption_; }
    QByteArray feedbackHead() const { return head_; }
    QByteArray feedbackGood() const { return good_; }
    QByteArray feedbackBad() const { return bad_; }
    QByteArray feedbackPattern() const { return pattern_; }
    QByteArray accentLetters() const { return accentLetters_; }
    QByteArray printedName() const { return printedName_; }
    int testAverage() const { return testAverage_; }
    // The font size the last feedback drawing ended at, and the faces' tops.
    double feedbackFontSize() const { return feedbackFont_; }
    const std::vector<double>& faceTops() const { return faceTops_; }
    bool feedbackOverflowed() const { return feedbackOverflow_; }
    // Characters the last feedback drawing put in the box, over all its passes.
    long long feedbackDrawnChars() const { return feedbackDrawn_; }

    // --- handlers ---------------------------------------------------------------------
    void Command1_Click();     // OK
    void Command8_Click();     // Hint
    void Command7_Click();     // Skip
    void Command9_Click();     // Print
    void TestButton_Click();
    void ShowScoresButton_Click() { ShowTrainerScores(); }
    void Command6_Click();     // Restart
    void Command2_Click();     // Return
    void Command3_Click();     // practice start
    void Command4_Click();     // test start
    void cmdaccent_Click(int k);
    void SoundButton_Click();
    void ShowHelp();
    void ShowTrainerScores();
    void DrawTrainerFeedback();
    bool AskTestOptions();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void OnRelayout() override;
    void StopMedia() override;

private:
    // Practice (350) or test (351): the answer row shown, the start buttons hidden.
    void startMode(int modeLabel, bool test);
    void build();
    void NextTrainerItem();
    void presentItem();
    void endOfRound();
    void writeRemaining();
    void fitPrompt();
    void fitAnswer();
    void fitHint();
    void setHint(const QByteArray& text);
    void drawHint();
    void clearFeedback();
    void hideReportUnlessOver();
    void placeAccentButtons();
    bool scoresQuestionApplies() const;
    // True when the pupil chose to stay.
    bool askBeforeClose();
    void printReport(const QByteArray& typedName, int copies);
    QByteArray elapsedNow();
    // What item i shows: its prompt text, or its picture's or sound's path.
    QByteArray promptSource(int item) const;

    int kind_ = 1001;
    trainer::Round round_;
    QByteArray head_, good_, bad_, text_, pattern_;
    QByteArray hintText_, hintCaption_;
    QByteArray modePrefix_;
    QByteArray accentLetters_;
    QByteArray printedName_;
    QByteArray elapsed_;
    QDateTime formStart_;
    int testAverage_ = 0;
    bool testInProgress_ = false;
    bool testRequested_ = false;
    bool closeCancelled_ = false;
    bool closing_ = false;
    double feedbackFont_ = 12;
    bool feedbackOverflow_ = false;
    long long feedbackDrawn_ = 0;
    std::vector<double> faceTops_;
    QPixmap smile_, sad_;
};
