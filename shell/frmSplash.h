#pragma once
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include <functional>

// The first form: loads every text and the unit index, shows the title and
// version, and after three seconds hands over to the front page.
class frmSplash : public Form {
public:
    frmSplash();
    Image* Image1;
    Label* Label1;  // version line
    Label* Label2;  // unit-set title
    Label* Label3;  // unused
    Timer* Timer1;

    bool InitCommonControlsVB();

    void Form_Initialize() override;
    void Form_Load() override;
    void Form_LostFocus() override;
    void Form_Deactivate() override;

    // How a run-time error is shown; tests replace it so nothing blocks.
    static std::function<void(const QByteArray& message)> showErrorBox;
    int errorCount() const { return errors_; }

private:
    void runtimeError(int number, const QByteArray& description);
    void loadFrontPage();
    int errors_ = 0;
    bool handedOver_ = false;
    bool closing_ = false;
};

constexpr const char* ProgramVersion = "3.2.6";
