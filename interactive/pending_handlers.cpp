// The handlers whose work is still to be written: bound to their events
// now, each only tells the probe that it ran.
#include "interactive/interactive_win.h"

namespace interactive {

std::function<void(const char*)>& InterActiveWin::pendingHandlerProbe()
{
    static std::function<void(const char*)> probe;
    return probe;
}

void InterActiveWin::pending(const char* handler)
{
    if (const auto& probe = pendingHandlerProbe())
        probe(handler);
}

void InterActiveWin::ScaleDownButton_Action(BevelButton*) { pending("ScaleDownButton_Action"); }
void InterActiveWin::ScaleUpButton_Action(BevelButton*) { pending("ScaleUpButton_Action"); }

} // namespace interactive
