#pragma once
// A timer of the form: fires TimerEvent every Interval ms while Enabled and
// Interval > 0, only while the event loop runs. Setting Enabled or Interval
// starts the count again. Stops when its form unloads.
#include "platform/Control.h"

class QTimer;

class Timer : public Control {
    Q_OBJECT
public:
    Timer(Form* form, const QString& name, int index = -1);

    int Interval() const { return interval_; }
    void setInterval(int ms);
    void setEnabled(bool e) override;
    std::function<void()> TimerEvent;
    bool isRunning() const;
    void stopForUnload();

    void copyFrom(const Control& other) override;

private:
    void restart();
    void fire();
    int interval_ = 0;
    QTimer* timer_ = nullptr;
};
