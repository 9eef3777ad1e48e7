#pragma once
// The unit page of a special edition: the activities of one unit, seven
// rows at a time, coloured by file kind. A click opens the row's activity
// file through the unit page's readers, straight into an activity where the
// index's path names one.
#include "platform/Image.h"
#include "platform/Timer.h"
#include "shell/UnitRowsForm.h"
#include "shell/UnitPageRules.h"
#include <vector>

class frmSpecialFront : public UnitRowsForm {
    Q_OBJECT
public:
    frmSpecialFront();

    Label* labUnitTitle = nullptr;
    ControlArray<Label> desclabel;
    Label* moreinfolabel = nullptr;
    Timer* Timer1 = nullptr;

    int SelectedActivity = -1;
    QByteArray UnitFilePath;
    int RowScrollValue = 7;
    int CloseDeclined = 0;
    long DesignWidth = 12000;
    long DesignHeight = 8715;
    unitpage::Theme Colours;
    std::vector<QColor> ActivityBaseColours, ActivityHoverColours;

    int RowActivity(int row) const { return unitpage::UnitPageRowActivity(RowScrollValue, row); }
    // The click on a row: opens its activity. Returns the reader's result
    // (0 when the front page of the file took over).
    int OpenRow(int row);
    // The file a row's path opens and the direct activity code it carries.
    unitpage::UnitFileTarget TargetOfActivity(int activity) const;
    // Leaving: with one unit, asks first. True when the page unloaded.
    bool Leave();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void hoverRow(int row) override;
    void rowClicked(int row) override { OpenRow(row); }

private:
    void showRow(int row);
    void plainRow(int row);
    void hoveredRow(int row);
    void selectedRow(int row);
    void placeDescription(int row);
    void clearHover();
    bool confirmLeave();
    void reportFailure(int number);
    bool leaving_ = false;
};
