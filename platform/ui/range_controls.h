#pragma once
// Slider, scroll bar and progress bar. ValueChanged runs for changes by the
// user and by code alike.
#include "platform/ui/control.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

namespace platform::ui {

class Slider : public WidgetControl<Slider, QSlider> {
public:
    static constexpr ControlKind Kind = ControlKind::Slider;
    Slider();
    ControlKind kind() const override { return Kind; }

    int Value() const { return value(); }
    void setValue(int v);
    int Minimum() const { return minimum(); }
    int Maximum() const { return maximum(); }
    void setMinimum(int v) { QSlider::setMinimum(v); }
    void setMaximum(int v) { QSlider::setMaximum(v); }

    Event<Slider*> ValueChanged{this, "ValueChanged"};

protected:
    void applyKind(const PropertyReader& set) override;
};

class ScrollBar : public WidgetControl<ScrollBar, QScrollBar> {
public:
    static constexpr ControlKind Kind = ControlKind::ScrollBar;
    ScrollBar();
    ControlKind kind() const override { return Kind; }

    int Value() const { return value(); }
    void setValue(int v);
    int Minimum() const { return minimum(); }
    int Maximum() const { return maximum(); }
    void setMinimum(int v) { QScrollBar::setMinimum(v); }
    void setMaximum(int v) { QScrollBar::setMaximum(v); }

    Event<ScrollBar*> ValueChanged{this, "ValueChanged"};

protected:
    void applyKind(const PropertyReader& set) override;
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
