#pragma once
// Which items of a folder the folder batch takes for photos.
#include "platform/folder_item.h"

namespace engine {

// A file that a picture extension, a raw camera name, a picture signature or
// the framework's reader claims. A folder is never one, whatever its name;
// anything else (a README, a sidecar) is passed over without a word.
bool isPhoto(const platform::FolderItem& item);

} // namespace engine
