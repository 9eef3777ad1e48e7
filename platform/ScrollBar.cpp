/*
 * Wraps a QScrollBar as a form control whose Min, Max, Value and step sizes live in this object
 * and are pushed to the widget by sync. Values set from code are clamped into the span between Min
 * and Max, whichever is lower, and raise Change. Moves made on the widget come back through
 * onWidgetValue, raising Scroll while the thumb is held and Change otherwise. Min above Max is
 * shown by inverting the widget, and wheel turns elsewhere on the form go through WheelScroll.
 */
#include "platform/ScrollBar.h"
#include <QApplication>
#include <QScrollBar>
#include <algorithm>

ScrollBar::ScrollBar(Form* form, ControlKind kind, const QString& name, int index)
    : Control(form, kind, name, index) {
    const bool vertical = kind == ControlKind::VScrollBar;
    width_ = vertical ? 255 : 1215;
    height_ = vertical ? 1215 : 255;
    auto* w = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parentWidget());
    connect(w, &QScrollBar::valueChanged, this, [this](int v) { onWidgetValue(v); });
    // Values arriving while the thumb is held raised Scroll, so the release raises the settling
    // Change.
    connect(w, &QScrollBar::sliderReleased, this, [this] { if (Change) Change(); });
    attachWidget(w);
    sync();
}

VScrollBar::VScrollBar(Form* form, const QString& name, int index)
    : ScrollBar(form, ControlKind::VScrollBar, name, index) {}
HScrollBar::HScrollBar(Form* form, const QString& name, int index)
    : ScrollBar(form, ControlKind::HScrollBar, name, index) {}

QScrollBar* ScrollBar::scrollWidget() const { return static_cast<QScrollBar*>(widget()); }

void ScrollBar::sync() {
    auto* w = scrollWidget();
    if (!w) return;
    // setRange and setValue emit valueChanged; while this flag is set, onWidgetValue ignores them
    // so pushing state never raises Scroll or Change.
    syncing_ = true;
    // The widget always gets the range low to high; inverting its look and controls puts Min at
    // its start, e.g. Min 10 and Max 0.
    const bool inverted = min_ > max_;
    w->setRange(std::min(min_, max_), std::max(min_, max_));
    w->setInvertedAppearance(inverted);
    w->setInvertedControls(inverted);
    w->setSingleStep(smallChange_);
    w->setPageStep(largeChange_);
    w->setValue(value_);
    syncing_ = false;
}

void ScrollBar::onWidgetValue(int v) {
    if (syncing_) return;
    // Stored before the event runs so a handler reading Value sees the new position.
    value_ = v;
    auto* w = scrollWidget();
    if (w && w->isSliderDown()) { if (Scroll) Scroll(); }
    else if (Change) Change();
}

void ScrollBar::setMin(int v) {
    min_ = v;
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // Narrowing the range pulls Value in without raising Change, e.g. Max set to 100 moves 120 to
    // 100.
    value_ = std::clamp(value_, lo, hi);
    sync();
}

void ScrollBar::setMax(int v) {
    max_ = v;
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    value_ = std::clamp(value_, lo, hi);
    sync();
}

void ScrollBar::setValue(int v) {
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // The same value again does nothing: no sync and no Change.
    if (v == value_) return;
    value_ = v;
    sync();
    if (Change) Change();
}

// Steps below 1 are raised to 1.
void ScrollBar::setSmallChange(int v) { smallChange_ = std::max(1, v); sync(); }
void ScrollBar::setLargeChange(int v) { largeChange_ = std::max(1, v); sync(); }

void ScrollBar::copyFrom(const Control& other) {
    // Only another scroll bar supplies these values; for other controls only the base properties
    // are copied.
    if (auto* o = qobject_cast<const ScrollBar*>(&other)) {
        min_ = o->min_; max_ = o->max_; value_ = o->value_;
        smallChange_ = o->smallChange_; largeChange_ = o->largeChange_;
    }
    Control::copyFrom(other);
    sync();
}

bool ScrollBar::WheelScroll(int delta) {
    // Disabled or empty-range bars return at once, without storing the delta.
    if (!Enabled() || min_ == max_) return false;
    wheelRest_ += delta;
    // Division truncates towards zero, so a delta of 200 gives 1 notch and keeps 80, and -130
    // gives -1 notch and keeps -10.
    const int notches = wheelRest_ / 120;
    if (notches == 0) return false;
    wheelRest_ -= notches * 120;
    // One notch: the wheel's lines of small steps, never more than a page.
    const int perNotch = std::min(QApplication::wheelScrollLines() * smallChange_, largeChange_);
    // Turning towards the user moves towards Max, whichever end that is.
    const int towardsMax = max_ > min_ ? 1 : -1;
    const int before = value_;
    // With 3 wheel lines, SmallChange 1, LargeChange 10, Min 0 and Max 100, one notch away (delta
    // 120) takes Value from 50 to 47.
    setValue(value_ - notches * perNotch * towardsMax);
    return value_ != before;
}
