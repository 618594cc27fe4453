/*
 * Turns a text into a single path component: "AC/DC" becomes "AC:DC", and empty text stays empty.
 */
#include "platform/file_names.h"

namespace platform {

std::optional<QString> oneFileName(const QString& text)
{
    if (text.contains(QChar(0)))
        return std::nullopt;
    QString name = text;
    name.replace(QLatin1Char('/'), QLatin1Char(':'));
    return name;
}

} // namespace platform
