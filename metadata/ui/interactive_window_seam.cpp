/*
 * Keeps one set of callbacks, built on first use and shared by every caller, and checks that a
 * callback is set before calling it.
 */
#include "metadata/ui/interactive_window_seam.h"

namespace metadata::ui {

InteractiveWindowSeam& interactiveWindowSeam()
{
    static InteractiveWindowSeam seam;
    return seam;
}

platform::FolderItem interactiveWindowFile()
{
    const auto& read = interactiveWindowSeam().filePath;
    return read ? read() : platform::FolderItem();
}

void closeInteractiveWindow()
{
    if (const auto& close = interactiveWindowSeam().close)
        close();
}

} // namespace metadata::ui
