/*
 * Cleans a path first and then tests its parent folder.
 */
#include "platform/path_conversion.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

FolderItem folderItemFromAbsolutePath(const QString& path)
{
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return {};
    const QString clean = QDir::cleanPath(path);
    // The root has no parent to test.
    if (clean == QLatin1String("/"))
        return FolderItem(clean);
    // /a/b/../c was cleaned to /a/c, so /a is tested.
    const QFileInfo parent(QFileInfo(clean).absolutePath());
    if (!parent.isDir())
        return {};
    return FolderItem(clean);
}

} // namespace platform
