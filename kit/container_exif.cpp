/*
 * Sniffs the file's format and lets the HEIF or WebP reader fetch its EXIF; other formats give
 * nullopt.
 */
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace kit {

using namespace detail;

std::optional<QByteArray> ReadContainerExif(const QString& path)
{
    switch (sniffFormat(path)) {
    case FileFormat::Heif: return heifExif(path);
    case FileFormat::WebP: return webpExif(path);
    default: return std::nullopt;
    }
}

} // namespace kit
