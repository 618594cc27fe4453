#pragma once
// What the text editor and the metadata overview need of the interactive
// window, kept behind a seam until that window exists. The interactive
// window installs itself here: `filePath` reads its previewed file through
// its instance accessor (which opens the window for Prefs::interactiveItem1
// when none is open), `close` closes the open window through its `current()`
// accessor, never creating one. Until something is installed there is no
// file and nothing to close. Tests install a fake.
#include "platform/folder_item.h"

#include <functional>

namespace metadata::ui {

struct InteractiveWindowSeam {
    std::function<platform::FolderItem()> filePath;
    std::function<void()> close;
};

InteractiveWindowSeam& interactiveWindowSeam();

// The interactive window's previewed file, opening the window when needed;
// nil with no window installed or no image loaded.
platform::FolderItem interactiveWindowFile();
// Closes the interactive window when one is open.
void closeInteractiveWindow();

} // namespace metadata::ui
