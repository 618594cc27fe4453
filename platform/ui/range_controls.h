#pragma once
// Slider, scroll bar and progress bar. ValueChanged runs for changes by the
// user and by code alike.
#include "platform/ui/control.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

namespace platform::ui {

// What a slider and a scroll bar share: a value between Minimum and Maximum.
template <class Self, class QtBase>
class RangeControl : public WidgetControl<Self, QtBase> {
public:
    int Value() const { return QtBase::value(); }
    void setValue(int v)
    {
        setByCode(QtBase::value() == v, ValueChanged, static_cast<Self*>(this), [&] { QtBase::setValue(v); });
    }
    int Minimum() const { return QtBase::minimum(); }
    int Maximum() const { return QtBase::maximum(); }
    void setMinimum(int v) { QtBase::setMinimum(v); }
    void setMaximum(int v) { QtBase::setMaximum(v); }

    Event<Self*> ValueChanged{this, "ValueChanged"};

protected:
    RangeControl()
    {
        QObject::connect(this, &QtBase::valueChanged, this, [this] { ValueChanged.raise(static_cast<Self*>(this)); });
    }
    void applyKind(const PropertyReader& set) override
    {
        QtBase::setOrientation(this->Height() > this->Width() ? Qt::Vertical : Qt::Horizontal);
        // Ranges first, so a value beyond the old range is not clipped.
        const int lo = set.int32("Minimum").value_or(QtBase::minimum());
        const int hi = set.int32("Maximum").value_or(QtBase::maximum());
        QtBase::setRange(lo, std::max(lo, hi));
        if (auto v = set.int32("LineStep"))
            QtBase::setSingleStep(*v);
        if (auto v = set.int32("PageStep"))
            QtBase::setPageStep(*v);
        if (auto v = set.boolean("LiveScroll"))
            QtBase::setTracking(*v);
        if (auto v = set.int32("Value"))
            QtBase::setValue(*v);
    }
};

class Slider : public RangeControl<Slider, QSlider> {
public:
    static constexpr ControlKind Kind = ControlKind::Slider;
    Slider();
    ControlKind kind() const override { return Kind; }

    // Each position the user drags the slider to, before the release: a
    // slider that is not live sets its Value only then.
    Event<Slider*, int> Moved{this, "Moved"};

protected:
    void applyKind(const PropertyReader& set) override;
};

class ScrollBar : public RangeControl<ScrollBar, QScrollBar> {
public:
    static constexpr ControlKind Kind = ControlKind::ScrollBar;
    ControlKind kind() const override { return Kind; }
};

class ProgressBar : public WidgetControl<ProgressBar, QProgressBar> {
public:
    static constexpr ControlKind Kind = ControlKind::ProgressBar;
    ProgressBar();
    ControlKind kind() const override { return Kind; }

    int Value() const { return value_; }
    void setValue(int v);
    // 0 shows a bar that only says "busy".
    int Maximum() const { return maximum_; }
    void setMaximum(int v);

protected:
    void applyKind(const PropertyReader& set) override;

private:
    void update();
    int value_ = 0;
    int maximum_ = 100;
};

} // namespace platform::ui
