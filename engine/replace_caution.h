#pragma once
// The caution before an output replaces the original: the same file from the
// selection sheet, the same folder chosen for a folder batch.
#include "platform/folder_item.h"

#include <QString>

namespace engine {

// The output is the original: the same file or folder on disk, however the
// paths reach it, or paths equal ignoring case, as on the Mac's disks.
bool isOriginal(const platform::FolderItem& output, const platform::FolderItem& original);

// Asks "You have selected to save the same <what> as the original" with a
// "Save" button. Cancel shows "User canceled"; the answer is true for Save.
bool confirmReplacingOriginal(const QString& what);

} // namespace engine
