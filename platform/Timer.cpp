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

void Timer::restart() {
    timer_->stop();
    if (!enabled_ || interval_ <= 0) return;
    if (form() && form()->wasLoaded() && !form()->isLoaded()) return;  // unloaded
    timer_->start(interval_);
}

void Timer::stopForUnload() { timer_->stop(); }

void Timer::fire() {
    if (form() && !form()->isLoaded()) return;
    if (TimerEvent) TimerEvent();
}

void Timer::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const Timer*>(&other)) interval_ = o->interval_;
    Control::copyFrom(other);
    restart();
}
