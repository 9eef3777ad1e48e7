#pragma once
// Against the clock on the pairs of a text or grid file: numbered prompts at
// the left, lettered answers in random order beside them; a right pair
// vanishes from both columns before the clock runs out.
#include "boardgames/ClockForm.h"

class frmTextClock : public ClockForm {
    Q_OBJECT
public:
    frmTextClock();

    ControlArray<Label> Label2;        // prompt texts
    ControlArray<Label> Label7;        // prompt numbers
    ControlArray<Shape> Shape1;        // prompt boxes
    ControlArray<Label> Label1;        // answer texts
    ControlArray<Label> Label8;        // answer letters
    ControlArray<Shape> Label1Shape;   // answer boxes
    ControlArray<Label> CoverLabel1;   // click catchers over the answers
    ControlArray<Label> CoverLabel2;   // ... and over the prompts

    std::vector<QByteArray> PromptTexts, AnswerTexts, ShuffledAnswers;
    double PromptTextWidth = 0, AnswerTextWidth = 0;
    againstclock::TextGeometry geometry;

    void PromptClick(int p);
    void AnswerClick(int a);

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void disableBoard() override;

private:
    void build();
    void fitRows();
    void judged(const againstclock::Game::Result& r);
};
