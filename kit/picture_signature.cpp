#include "kit/picture_signature.h"

#include "kit/kit_internal.h"

#include <QFile>
#include <cstring>

namespace kit {

namespace {

bool at(const QByteArray& head, qsizetype offset, const char* bytes, qsizetype size)
{
    return head.size() >= offset + size && std::memcmp(head.constData() + offset, bytes, size_t(size)) == 0;
}

} // namespace

bool StartsAsPicture(const QString& path)
{
    return detail::sniffFormat(path) != detail::FileFormat::Unknown || !PictureKindName(path).isEmpty();
}

QString PictureKindName(const QString& path)
{
    QFile file(path);
    if (!detail::openRegular(file))
        return {};
    const QByteArray head = file.read(detail::kSniffBytes);
    if (at(head, 0, "RIFF", 4) && at(head, 8, "WEBP", 4))
        return QStringLiteral("WebP");
    // The JP2 signature box, or a bare codestream (SOC then SIZ).
    if (at(head, 0, "\x00\x00\x00\x0cjP  \r\n\x87\n", 12) || at(head, 0, "\xff\x4f\xff\x51", 4))
        return QStringLiteral("JPEG 2000");
    return detail::isoMediaKind(head);
}

QString PictureKind(const QString& path)
{
    switch (detail::sniffFormat(path)) {
    case detail::FileFormat::Jpeg: return QStringLiteral("JPEG");
    case detail::FileFormat::Png: return QStringLiteral("PNG");
    case detail::FileFormat::Tiff: return QStringLiteral("TIFF");
    case detail::FileFormat::Heif:
    case detail::FileFormat::WebP:
    case detail::FileFormat::Unknown: break;
    }
    return PictureKindName(path);
}

} // namespace kit
