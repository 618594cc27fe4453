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
void InterActiveWin::ConfigButton_Action(PushButton*) { pending("ConfigButton_Action"); }
void InterActiveWin::EXIFBevel_Action(BevelButton*) { pending("EXIFBevel_Action"); }
void InterActiveWin::SavedSetupsButton_Action(PushButton*) { pending("SavedSetupsButton_Action"); }
void InterActiveWin::PopupMenu3SS_Change(PopupMenu*) { pending("PopupMenu3SS_Change"); }
void InterActiveWin::BevelSave_Open(BevelButton*) { pending("BevelSave_Open"); }
void InterActiveWin::BevelSave_Action(BevelButton*) { pending("BevelSave_Action"); }
void InterActiveWin::BevelLoad_Open(BevelButton*) { pending("BevelLoad_Open"); }
void InterActiveWin::BevelLoad_Action(BevelButton*) { pending("BevelLoad_Action"); }
void InterActiveWin::BevelNew_Open(BevelButton*) { pending("BevelNew_Open"); }
void InterActiveWin::BevelNew_Action(BevelButton*) { pending("BevelNew_Action"); }

} // namespace interactive
