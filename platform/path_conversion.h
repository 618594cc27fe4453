#pragma once
// Turns a stored path back into a file object.
#include "platform/folder_item.h"

#include <QString>

namespace platform {

// A file object for an absolute POSIX path whose parent folder exists; the
// item itself need not exist. Nil for an empty or relative path (an old
// colon-separated Mac path is relative here), for a path holding a NUL
// character and for a path whose parent is missing or no folder.
FolderItem folderItemFromAbsolutePath(const QString& path);

} // namespace platform
