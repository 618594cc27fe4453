/*
 * Sets a file's comment through the platform layer, returning its result unchanged.
 */
#include "kit/kit.h"

#include "platform/folder_item.h"

namespace kit {

bool SetFileComment(const QString& path, const QString& comment)
{
    return platform::FolderItem(path).setComment(comment);
}

} // namespace kit
