#include "platform/ui/range_controls.h"

namespace platform::ui {

namespace {

// Ranges first, so a value beyond the old range is not clipped.
template <class Bar>
void applyRange(Bar* bar, const PropertyReader& set)
{
    const int lo = set.int32("Minimum").value_or(bar->minimum());
    const int hi = set.int32("Maximum").value_or(bar->maximum());
    bar->setRange(lo, std::max(lo, hi));
    if (auto v = set.int32("LineStep"))
        bar->setSingleStep(*v);
    if (auto v = set.int32("PageStep"))
        bar->setPageStep(*v);
    if (auto v = set.boolean("LiveScroll"))
        bar->setTracking(*v);
    if (auto v = set.int32("Value"))
        bar->setValue(*v);
}

Qt::Orientation orientationFor(const Control& c)
{
    return c.Height() > c.Width() ? Qt::Vertical : Qt::Horizontal;
}

} // namespace

Slider::Slider()
{
    setOrientation(Qt::Horizontal);
    connect(this, &QSlider::valueChanged, this, [this] { ValueChanged.raise(this); });
}

void Slider::setValue(int v)
{
    setByCode(value() == v, ValueChanged, this, [&] { QSlider::setValue(v); });
}

void Slider::applyKind(const PropertyReader& set)
{
    setOrientation(orientationFor(*this));
    applyRange(this, set);
    if (auto v = set.int32("TickStyle"))
        setTickPosition(*v == 0 ? QSlider::NoTicks : *v == 1 ? QSlider::TicksBelow : QSlider::TicksAbove);
}

ScrollBar::ScrollBar()
{
    connect(this, &QScrollBar::valueChanged, this, [this] { ValueChanged.raise(this); });
}

void ScrollBar::setValue(int v)
{
    setByCode(value() == v, ValueChanged, this, [&] { QScrollBar::setValue(v); });
}

void ScrollBar::applyKind(const PropertyReader& set)
{
    setOrientation(orientationFor(*this));
    applyRange(this, set);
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
