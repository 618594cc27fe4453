/*
 * Feeds properties and user changes into Qt's slider and progress bar; the progress bar keeps its
 * raw numbers and passes them on through update(), so value and maximum may be set in either
 * order.
 */
#include "platform/ui/range_controls.h"

namespace platform::ui {

Slider::Slider()
{
    QObject::connect(this, &QSlider::sliderMoved, this, [this](int position) { Moved.raise(this, position); });
}

void Slider::applyKind(const PropertyReader& set)
{
    RangeControl::applyKind(set);
    if (auto v = set.int32("TickStyle"))
        setTickPosition(*v == 0 ? QSlider::NoTicks : *v == 1 ? QSlider::TicksBelow : QSlider::TicksAbove);
}

ProgressBar::ProgressBar()
{
    setTextVisible(false);
    update();
}

void ProgressBar::setValue(int v)
{
    value_ = v;
    update();
}

void ProgressBar::setMaximum(int v)
{
    maximum_ = v;
    update();
}

void ProgressBar::update()
{
    QProgressBar::setRange(0, std::max(0, maximum_));
    // With a maximum of 100, a value of 130 shows as 100, while Value() still returns 130.
    QProgressBar::setValue(maximum_ > 0 ? std::clamp(value_, 0, maximum_) : 0);
}

void ProgressBar::applyKind(const PropertyReader& set)
{
    if (auto v = set.int32("Maximum"))
        maximum_ = *v;
    if (auto v = set.int32("Value"))
        value_ = *v;
    update();
}

} // namespace platform::ui
