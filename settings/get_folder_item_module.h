#pragma once
// Turns a stored absolute path back into a file object: nil when the path
// cannot be resolved; a missing item in an existing folder still resolves.
#include "platform/path_conversion.h"

namespace GetFolderItemModule {

inline platform::FolderItem GetFolderItemFromAbsolutePath(const QString& path)
{
    return platform::folderItemFromAbsolutePath(path);
}

} // namespace GetFolderItemModule
