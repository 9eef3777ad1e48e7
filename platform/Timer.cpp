/*
 * Keeps a QTimer owned by the control in step with Interval, Enabled and Precise. Each of these
 * setters goes through restart, which stops the QTimer and starts it again only when the
 * conditions hold. Each timeout goes through fire, which drops the tick while ticks are held or
 * the form is not loaded.
 */
#include "platform/Timer.h"
#include "platform/Form.h"
#include <QTimer>

Timer::Timer(Form* form, const QString& name, int index)
    : Control(form, ControlKind::Timer, name, index) {
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::CoarseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { fire(); });
}

void Timer::setInterval(int ms) {
    interval_ = std::max(0, ms);
    restart();
}

void Timer::setEnabled(bool e) {
    enabled_ = e;
    restart();
}

bool Timer::isRunning() const { return timer_->isActive(); }

void Timer::setPrecise(bool on) {
    precise_ = on;
    timer_->setTimerType(on ? Qt::PreciseTimer : Qt::CoarseTimer);
    restart();
}

bool Timer::SkipsTickNow() const {
    return !runsWhileMinimised_ && form() && form()->WindowState() == 1;
}

void Timer::restart() {
    timer_->stop();
    if (!enabled_ || interval_ <= 0) return;
    // A form not yet loaded may still start its timer; only a form that was loaded and then
    // unloaded keeps it stopped.
    if (form() && form()->wasLoaded() && !form()->isLoaded()) return;  // unloaded
    timer_->start(interval_);
}

void Timer::stopForUnload() { timer_->stop(); }

void Timer::fire() {
    // A dropped tick is lost, not saved for later.
    if (ticksHeld_ || (form() && !form()->isLoaded())) return;
    if (TimerEvent) TimerEvent();
}

void Timer::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const Timer*>(&other)) {
        interval_ = o->interval_;
        precise_ = o->precise_;
        runsWhileMinimised_ = o->runsWhileMinimised_;
        // The timer type is set directly because precise_ is copied without going through
        // setPrecise.
        timer_->setTimerType(precise_ ? Qt::PreciseTimer : Qt::CoarseTimer);
    }
    Control::copyFrom(other);
    // Restarting after the base copy lets the QTimer follow the state that copy leaves.
    restart();
}
