/*
 * Fills the main window's toolbar in its constructor, in the order of the add calls, and keeps a
 * pointer to each item.
 */
#include "app/toolbar1.h"

#include "app/picture_resources.h"

namespace app {

using platform::ui::ToolItem;

Toolbar1::Toolbar1()
{
    // Hands back the toolbar's own item, since the local one is gone once the lambda returns.
    const auto add = [this](ToolItem item) {
        Append(item);
        return Item(Count() - 1);
    };
    ToolItemNew = add({"ToolItemNew", 0, true, "New", "Create a new watermark", PictureResources::BARpage()});
    ToolItemSave = add({"ToolItemSave", 0, true, "Save", "Save your watermark", PictureResources::BARsave()});
    ToolItemLoad = add({"ToolItemLoad", 0, true, "Load", "Load a watermark", PictureResources::BARfolder1()});
    ToolItemPref =
        add({"ToolItemPref", 0, true, "Preferences", "Open preferences", PictureResources::BARadvanced()});
    ToolItemConfig =
        add({"ToolItemConfig", 0, true, "Configure", "Configure your watermark", PictureResources::BARpictures()});
    // The space before Help: it has no help text and no picture.
    ToolItem6 = add({"ToolItem6", 6, true, "Untitled", {}, nullptr});
    ToolItemHelp = add({"ToolItemHelp", 0, true, "Help", "Open Help", PictureResources::BARhelp()});
}

} // namespace app
