#pragma once
// Scroll bars. Change is raised when the value settles (code, clicks, end of
// a thumb drag); Scroll while the thumb is dragged. Min may exceed Max.
#include "platform/Control.h"

class QScrollBar;

class ScrollBar : public Control {
    Q_OBJECT
public:
    int Min() const { return min_; }
    void setMin(int v);
    int Max() const { return max_; }
    void setMax(int v);
    int Value() const { return value_; }
    void setValue(int v);
    int SmallChange() const { return smallChange_; }
    void setSmallChange(int v);
    int LargeChange() const { return largeChange_; }
    void setLargeChange(int v);
    std::function<void()> Scroll;

    // Moves Value for a turn of the mouse wheel elsewhere on the form (delta
    // 120 per notch, positive away from the user), by the same steps as a
    // wheel over the bar itself; Change follows as for any new value. Parts
    // of a notch add up. True when Value changed.
    bool WheelScroll(int delta);

    QScrollBar* scrollWidget() const;
    void copyFrom(const Control& other) override;

protected:
    ScrollBar(Form* form, ControlKind kind, const QString& name, int index);

private:
    void sync();
    void onWidgetValue(int v);
    int wheelRest_ = 0;
    int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
    bool syncing_ = false;
};

class VScrollBar : public ScrollBar {
    Q_OBJECT
public:
    VScrollBar(Form* form, const QString& name, int index = -1);
};

class HScrollBar : public ScrollBar {
    Q_OBJECT
public:
    HScrollBar(Form* form, const QString& name, int index = -1);
};
