#pragma once
// A control's event: at most one bound handler, run inside runHandler so no
// failure crosses a toolkit frame. Events raised while a property set is
// being applied are dropped: no handler runs for a set's starting values.
#include "platform/failures.h"

#include <QString>
#include <functional>
#include <type_traits>

namespace platform::ui {

class Control;
// True once the control's window is going away: its events run nothing more.
bool eventsSilenced(const Control* owner);

// Lives while a set is applied; events raised meanwhile are dropped.
class SetApplication {
public:
    SetApplication() { ++depth_; }
    ~SetApplication() { --depth_; }
    SetApplication(const SetApplication&) = delete;
    SetApplication& operator=(const SetApplication&) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline thread_local int depth_ = 0;
};

template <class R, class... Args>
class EventSlot {
public:
    using Handler = std::function<R(Args...)>;

    EventSlot(Control* owner, const char* name) : owner_(owner), name_(name) {}
    EventSlot(const EventSlot&) = delete;
    EventSlot& operator=(const EventSlot&) = delete;

    Control* owner() const { return owner_; }
    const char* name() const { return name_; }
    bool bound() const { return bool(handler_); }
    const QString& handlerName() const { return handlerName_; }

    // handlerName is what a failure's call stack shows ("OptionsWindow.ScaleBox1_Action").
    void bind(const QString& handlerName, Handler handler)
    {
        handlerName_ = handlerName;
        handler_ = std::move(handler);
    }
    void unbind() { handler_ = nullptr; }

    // Runs the handler; an unbound event, a dropped one or a failed handler gives R().
    R raise(Args... args) const
    {
        if (!handler_ || SetApplication::active() || eventsSilenced(owner_)) {
            if constexpr (!std::is_void_v<R>)
                return R();
            else
                return;
        }
        const Handler handler = handler_; // the handler may rebind its own event
        if constexpr (std::is_void_v<R>) {
            runHandler(handlerName_, [&] { handler(args...); });
        } else {
            R result{};
            runHandler(handlerName_, [&] { result = handler(args...); });
            return result;
        }
    }

private:
    Control* owner_;
    const char* name_;
    QString handlerName_;
    Handler handler_;
};

template <class... Args>
using Event = EventSlot<void, Args...>;
// Events whose handler answers whether it dealt with the event (KeyDown, MouseDown, CellClick).
template <class... Args>
using BoolEvent = EventSlot<bool, Args...>;

// The one rule for a value set by code, used by every control setter: the
// control's change event runs, as it does for the user, and it runs also when
// the new value equals the current one, so whatever follows a control (the
// fields a box enables) is brought in line with it whenever code sets it.
// A failure of the handler comes back to the caller, as from a direct call.
template <class Ev, class C, class Apply>
void setByCode(bool unchanged, const Ev& changeEvent, C* control, Apply&& apply)
{
    CodeChange change;
    if (unchanged)
        changeEvent.raise(control);
    else
        std::forward<Apply>(apply)();
    change.finish();
}

} // namespace platform::ui
