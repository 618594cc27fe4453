#pragma once
// The main window's toolbar: New, Save, Load, Preferences, Configure, a
// space, Help. The main window acts on the clicked item's name.
#include "platform/ui/toolbar.h"

namespace app {

class Toolbar1 : public platform::ui::Toolbar {
public:
    Toolbar1();

    platform::ui::ToolItem* ToolItemNew = nullptr;
    platform::ui::ToolItem* ToolItemSave = nullptr;
    platform::ui::ToolItem* ToolItemLoad = nullptr;
    platform::ui::ToolItem* ToolItemPref = nullptr;
    platform::ui::ToolItem* ToolItemConfig = nullptr;
    platform::ui::ToolItem* ToolItem6 = nullptr;
    platform::ui::ToolItem* ToolItemHelp = nullptr;
};

} // namespace app
