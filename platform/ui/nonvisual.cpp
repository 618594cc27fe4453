/*
 * Runs a timer on a QTimer, where changing the mode or the period starts the wait afresh, and
 * loads the HTTP socket's settings, keeping the current value of each one the set leaves out.
 */
#include "platform/ui/nonvisual.h"

namespace platform::ui {

Timer::Timer() : timer_(std::make_unique<QTimer>())
{
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
        // Turned off before Action, so a mode set by the handler is not overwritten.
        if (mode_ == ModeSingle)
            setMode(ModeOff);
        Action.raise(this);
    });
}

Timer::~Timer() = default;

void Timer::setMode(int mode)
{
    mode_ = mode;
    restart();
}

void Timer::setPeriod(int milliseconds)
{
    period_ = std::max(0, milliseconds);
    restart();
}

void Timer::Reset() { restart(); }

void Timer::restart()
{
    timer_->stop();
    if (mode_ == ModeOff)
        return;
    timer_->setSingleShot(mode_ == ModeSingle);
    timer_->start(period_);
}

void Timer::applyKind(const PropertyReader& set)
{
    period_ = std::max(0, set.int32("Period").value_or(period_));
    mode_ = set.int32("Mode").value_or(mode_);
    restart();
}

void HTTPSocket::applyKind(const PropertyReader& set)
{
    address_ = set.string("Address").value_or(address_);
    port_ = set.int32("Port").value_or(port_);
    yield_ = set.boolean("yield").value_or(yield_);
}

} // namespace platform::ui
