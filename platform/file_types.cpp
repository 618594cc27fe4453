/*
 * Classifies files by the end of their names, using one constant table. fileTypeName and
 * isPictureName both go through pictureKind, which takes the first matching row, while
 * dialogNameFilters turns the same rows into wildcard patterns. A row added to the table therefore
 * reaches all three without further changes.
 */
#include "platform/file_types.h"

namespace platform {

const std::vector<FileType>& FileTypes()
{
    static const std::vector<FileType> table = {
        {"anytype", "*.*", "????", "????"},
        {"image/jpeg", ".jpg;.jfif;.jpe;.jpeg", "JPEG", "prvw"},
        {"image/gif", ".gif", "GIFf", "prvw"},
        {"image/png", ".png", "PNGf", "prvw"},
        {"special/folder", "", "fold", "MACS"},
        {"image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
        // Phone and web pictures.
        {"image/heic", ".heic;.heics", "????", "????"},
        {"image/heif", ".heif;.heifs;.hif", "????", "????"},
        {"image/avif", ".avif", "????", "????"},
        {"image/webp", ".webp", "????", "????"},
    };
    return table;
}

namespace {
QString pictureKind(const QString& name)
{
    for (const FileType& t : FileTypes()) {
        // The pattern "*.*" is no suffix and would be compared as literal text, so the catch-all
        // is left to the callers' fallback.
        if (t.name == QLatin1String("anytype") || t.extensions.isEmpty())
            continue;
        // The extensions keep their dot: "photo.JPG" matches ".jpg", but "myjpg" does not.
        for (const QString& ext : t.extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (name.endsWith(ext, Qt::CaseInsensitive))
                return t.name;
    }
    return {};
}
} // namespace

QString fileTypeName(const QString& name, bool isFolder)
{
    if (isFolder)
        return QStringLiteral("special/folder");
    const QString kind = pictureKind(name);
    return kind.isEmpty() ? QStringLiteral("anytype") : kind;
}

bool isPictureName(const QString& name)
{
    return !pictureKind(name).isEmpty();
}

QStringList dialogNameFilters(const QStringList& typeNames)
{
    QStringList filters;
    for (const FileType& t : FileTypes()) {
        if (!typeNames.contains(t.name, Qt::CaseInsensitive) || t.name == QLatin1String("special/folder"))
            continue;
        if (t.name == QLatin1String("anytype")) {
            filters << QStringLiteral("*");
            continue;
        }
        // Both cases are listed for dialogs that match case: ".jpg" gives "*.jpg" and "*.JPG".
        for (const QString& ext : t.extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            filters << QLatin1Char('*') + ext << QLatin1Char('*') + ext.toUpper();
    }
    return filters;
}

} // namespace platform
