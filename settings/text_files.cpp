#include "settings/text_files.h"

#include "platform/folder_item.h"
#include "platform/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace settings {

namespace {
// A setup file is a few kilobytes; anything past this is not one of ours.
constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;
} // namespace

std::optional<QString> readTextFile(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > kMaxTextFileBytes)
        return std::nullopt;
    QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxTextFileBytes)
        return std::nullopt;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool writeTextFile(const QString& path, const QString& text, Permission permission)
{
    if (text.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    if (permission == Permission::MakeOwnerWritable && info.exists() && !info.isWritable())
        platform::FolderItem(path).makeOwnerWritable();
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return platform::commitSaveFile(file, file.write(bytes) == bytes.size());
}

void setCreatorCode(const QString& path, const QString& creator)
{
    // Linux has no creator codes; a file system without user attributes just goes without.
    platform::setXattr(path, "user.mac.creator", creator.toUtf8());
}

} // namespace settings
