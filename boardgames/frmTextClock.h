#pragma once
// Against the clock on the pairs of a text or grid file: numbered prompts at
// the left, lettered answers in random order beside them; a right pair
// vanishes from both columns before the clock runs out.
#include "boardgames/ClockForm.h"

class frmTextClock : public ClockForm {
    Q_OBJECT
public:
    frmTextClock();

    // Label2, Label7, Shape1, CoverLabel2: the prompts' column.
    ControlArray<Label> Label8;        // answer letters
    ControlArray<Shape> Label1Shape;   // answer boxes
    ControlArray<Label> CoverLabel1;   // click catchers over the answers

    std::vector<QByteArray> PromptTexts;
    double PromptTextWidth = 0;
    againstclock::TextGeometry geometry;

    void PromptClick(int p);
    void AnswerClick(int a);

protected:
    Keys layBoard(const boardgames::PairDeal& d) override;
    void OnRelayout() override;
    void disableBoard() override;

private:
    void build();
    void fitRows();
    void judged(const againstclock::Game::Result& r);
};
