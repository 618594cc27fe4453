/*
 * Reads and writes whole UTF-8 text files. A failure is reported through the return value, with
 * the reason put in why, if given, as a phrase to follow the file's name. Reading is bounded in
 * size; writing goes through QSaveFile, which normally collects the bytes in a temporary file and
 * puts it in place at commit.
 */
#include "settings/text_files.h"

#include "platform/folder_item.h"
#include "platform/save_file.h"
#include "platform/write_room.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace settings {

namespace {
// A setup file is a few kilobytes; anything past this is not one of ours.
constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;
} // namespace

std::optional<QString> readTextFile(const QString& path, QString* why)
{
    const auto refuse = [why](const QString& words) -> std::optional<QString> {
        if (why)
            *why = words;
        return std::nullopt;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("has no name"));
    if (QFileInfo(path).isDir())
        return refuse(QStringLiteral("is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    // 16 * 1024 * 1024 shifted right by 20 gives 16, the number shown.
    const QString tooLarge = QStringLiteral("is larger than the %1 MB a settings file can be").arg(kMaxTextFileBytes >> 20);
    if (file.size() > kMaxTextFileBytes)
        return refuse(tooLarge);
    // One byte past the limit is asked for, so a file that grew after the size check, or reports
    // too small a size, is still caught below.
    QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    if (bytes.size() > kMaxTextFileBytes)
        return refuse(tooLarge);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool writeTextFile(const QString& path, const QString& text, Permission permission, QString* why)
{
    const auto refuse = [why](const QString& words) {
        if (why)
            *why = words;
        return false;
    };
    // writeRows returns an empty text when it refuses a value; stopping here keeps such a result
    // from replacing an existing file.
    if (text.isEmpty() || path.isEmpty())
        return refuse(QStringLiteral("has nothing to hold"));
    const QFileInfo info(path);
    if (info.isDir())
        return refuse(QStringLiteral("is a folder"));
    // QSaveFile will not open over an existing file that is not writable, so the permission has to
    // change before the open.
    if (permission == Permission::MakeOwnerWritable && info.exists() && !info.isWritable())
        platform::FolderItem(path).makeOwnerWritable();
    const QByteArray bytes = text.toUtf8();
    // The system's own words: Qt's for a failed write are often "Unknown error".
    const auto failed = [&refuse](QSaveFile& file) {
        // Taken first, since the calls below may change errno.
        const int error = errno;
        const QString words = error != 0 ? platform::systemReason(error) : file.errorString();
        platform::commitSaveFile(file, false); // the old file stays as it was
        return refuse(QStringLiteral("cannot be written (%1)").arg(words));
    };
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed(file);
    // Flushing here brings a write error out before the commit.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        return failed(file);
    // Cleared again so that a code left by the calls above is not given as the commit's reason.
    errno = 0;
    if (platform::commitSaveFile(file, true))
        return true;
    const int error = errno;
    return refuse(QStringLiteral("cannot be written (%1)")
                      .arg(error != 0 ? platform::systemReason(error) : file.errorString()));
}

void setCreatorCode(const QString& path, const QString& creator)
{
    // Linux has no creator codes; a file system without user attributes just goes without.
    platform::setXattr(path, "user.mac.creator", creator.toUtf8());
}

} // namespace settings
