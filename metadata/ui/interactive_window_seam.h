#pragma once
// What the text editor and the metadata overview need of the interactive
// window, kept behind a seam until that window exists. The interactive
// window installs itself here: `filePath` reads the open window's previewed
// file, or Prefs::interactiveItem1 when none is open (never opening one),
// `close` closes the open window through its `current()` accessor, never
// creating one. Until something is installed there is no
// file and nothing to close. Tests install a fake.
#include "platform/folder_item.h"

#include <functional>

namespace metadata::ui {

struct InteractiveWindowSeam {
    std::function<platform::FolderItem()> filePath;
    std::function<void()> close;
};

InteractiveWindowSeam& interactiveWindowSeam();

// The interactive window's previewed file, or the file it would open; nil
// with no window installed.
platform::FolderItem interactiveWindowFile();
// Closes the interactive window when one is open.
void closeInteractiveWindow();

} // namespace metadata::ui
