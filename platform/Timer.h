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
    // Precise timing for short game ticks (12 to 25 ms): the default coarse
    // timer may fire a few milliseconds late, which a ball rolling at one
    // tick per 12 ms would show as a stutter.
    bool Precise() const { return precise_; }
    void setPrecise(bool on);
    // Most game timers skip their ticks while the form is minimised; a
    // timer with this set keeps running. SkipsTickNow() is what a game
    // handler asks first.
    bool RunsWhileMinimised() const { return runsWhileMinimised_; }
    void setRunsWhileMinimised(bool on) { runsWhileMinimised_ = on; }
    bool SkipsTickNow() const;
    void stopForUnload();
    // Tests that walk the forms twice and compare what each walk showed
    // hold every timer's ticks meanwhile: a game then stands where it was
    // loaded however slowly a walk runs. The timers keep running; a tick
    // that falls while held is dropped.
    static void setTicksHeld(bool held) { ticksHeld_ = held; }
    static bool TicksHeld() { return ticksHeld_; }

    void copyFrom(const Control& other) override;

private:
    void restart();
    void fire();
    int interval_ = 0;
    bool precise_ = false;
    bool runsWhileMinimised_ = false;
    QTimer* timer_ = nullptr;
    static inline bool ticksHeld_ = false;
};
