#pragma once
// Multi Gaps and Comprehension: one item at a time with two to four lettered
// choices; a click answers, a cross marks a wrong choice, and when only one
// choice is left it is given with an arrow. Multi Gaps fills the item's gap
// in the text, Comprehension shows a question above the choices.
#include "mixgap/SectionGapForm.h"
#include "platform/ControlArray.h"

class ChoiceGapForm : public SectionGapForm {
    Q_OBJECT
public:
    ChoiceGapForm(const QString& name, bool comprehension);

    Label* Label1 = nullptr;             // item number
    CommandButton* cmdPrevious = nullptr;
    CommandButton* cmdNext = nullptr;
    Label* toplab = nullptr;
    Label* botlab = nullptr;
    ControlArray<Shape> answerback;
    ControlArray<Label> Label3;          // letters A to D
    ControlArray<Label> answerlabel;
    ControlArray<TextBox> answertext;
    ControlArray<Label> coverlabel;
    ControlArray<Image> qpic, tickpic, crosspic, bluepic;
    Shape* qlback = nullptr;             // Comprehension
    Label* questionlabel = nullptr;

    QList<sectiongaps::ChoiceItem> Items;
    sectiongaps::ChoiceTally Tally;
    int ItemTotal = 0;

    void Form_Load() override;
    void Form_Activate() override;
    void ShowItemOptions();
    // A click on shown place (1-based) of the current item.
    void ChooseOption(int place);
    void cmdPrevious_Click();
    void cmdNext_Click();
    void Text1_MouseUp();
    // The colour a state shows in.
    static QColor StateColour(sectiongaps::OptionState s);
    void RelayoutForm() override;

protected:
    void OnRelayout() override;

private:
    void showItemNumber();
    void finishItem(int choice);
    bool comprehension_;
};
