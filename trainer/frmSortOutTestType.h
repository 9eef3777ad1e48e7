#pragma once
// The test options: how answers are scored, whether case counts, and how
// many items the test asks. Its reply is four flags and the count
// ("100112"), or empty when cancelled.
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include <functional>

#include "platform/ControlsFwd.h"

class frmSortOutTestType : public Form {
    Q_OBJECT
public:
    frmSortOutTestType();

    ControlArray<Shape> Panel;
    ControlArray<OptionButton> Option1;
    CheckBox* Check1 = nullptr;
    Label* Label2 = nullptr;
    ControlArray<CommandButton> cmdbigchange;   // 0 "<<", 1 ">>"
    CommandButton* Command2 = nullptr;          // "<"
    Label* Label3 = nullptr;
    CommandButton* Command3 = nullptr;          // ">"
    CommandButton* CancelButton = nullptr;
    CommandButton* OKButton = nullptr;

    QByteArray TestTypeResponse;
    int TestItemChoice = 0;

    // Tests and scripted runs: called instead of the modal wait; it clicks
    // the dialog's controls itself.
    static std::function<void(frmSortOutTestType*)> Driver;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void showCount();
};
