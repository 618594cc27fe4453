/*
 * Names a picture's format from its leading bytes, without decoding. PictureKind asks sniffFormat
 * first and falls back to UnreadablePictureKind, which matches fixed signatures and then the brand
 * list of an ISO media file. An empty string means no match throughout, and StartsAsPicture relies
 * on that.
 */
#include "kit/picture_signature.h"

#include "kit/kit_internal.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace kit {

namespace {

// The size is passed because signatures may hold zero bytes, where a string compare would stop. A
// head too short is simply no match.
bool at(const QByteArray& head, qsizetype offset, const char* bytes, qsizetype size)
{
    return head.size() >= offset + size && std::memcmp(head.constData() + offset, bytes, size_t(size)) == 0;
}

// An ISO media file ("ftyp" box first) by its major and compatible brands.
QString isoMediaKind(const QByteArray& head)
{
    if (!at(head, 4, "ftyp", 4))
        return {};
    // The match above proves at least 8 bytes, so reading the 4-byte box size is within bounds. A
    // box of 24 bytes gives the brands at 8, 16 and 20.
    const qsizetype boxEnd = std::min<qsizetype>(head.size(), qFromBigEndian<quint32>(head.constData()));
    QList<QByteArray> brands;
    for (qsizetype i = 8; i + 4 <= boxEnd; i += 4)
        if (i != 12) // the minor version
            brands << head.mid(i, 4);
    const auto any = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (brands.contains(QByteArray(name)))
                return true;
        return false;
    };
    // The specific brands go before the generic ones: an AVIF or HEIC file commonly lists mif1 too
    // and would otherwise be called HEIF.
    if (any({"avif", "avis"}))
        return QStringLiteral("AVIF");
    if (any({"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs"}))
        return QStringLiteral("HEIC");
    if (any({"mif1", "msf1"}))
        return QStringLiteral("HEIF");
    return {};
}

} // namespace

bool StartsAsPicture(const QString& path)
{
    return detail::sniffFormat(path) != detail::FileFormat::Unknown || !UnreadablePictureKind(path).isEmpty();
}

QString UnreadablePictureKind(const QString& path)
{
    QFile file(path);
    if (!detail::openRegular(file))
        return {};
    const QByteArray head = file.read(64);
    if (at(head, 0, "RIFF", 4) && at(head, 8, "WEBP", 4))
        return QStringLiteral("WebP");
    // The JP2 signature box, or a bare codestream (SOC then SIZ).
    if (at(head, 0, "\x00\x00\x00\x0cjP  \r\n\x87\n", 12) || at(head, 0, "\xff\x4f\xff\x51", 4))
        return QStringLiteral("JPEG 2000");
    return isoMediaKind(head);
}

QString PictureKind(const QString& path)
{
    switch (detail::sniffFormat(path)) {
    case detail::FileFormat::Jpeg: return QStringLiteral("JPEG");
    case detail::FileFormat::Png: return QStringLiteral("PNG");
    case detail::FileFormat::Tiff: return QStringLiteral("TIFF");
    case detail::FileFormat::Unknown: break;
    }
    return UnreadablePictureKind(path);
}

} // namespace kit
