/*
 * Finds a picture's width and height from its headers, without decoding pixels. The sniffed format
 * picks the reader, and each leaves the size empty when it fails, so one check at the end serves
 * them all.
 */
#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

namespace kit {

using namespace detail;

namespace {

// The IHDR chunk must come first: its width and height follow the signature,
// the chunk's length and its name.
std::optional<PictureSize> pngSize(const QString& path)
{
    QFile file(path);
    if (!openRegular(file))
        return std::nullopt;
    // 24 bytes end exactly after the height: signature 8, chunk length 4, name 4, width 4, height
    // 4. A shorter file has no size.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || std::memcmp(head.constData() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    return PictureSize{qFromBigEndian<quint32>(bytes + 16), qFromBigEndian<quint32>(bytes + 20)};
}

} // namespace

std::optional<PictureSize> ReadPictureSize(const QString& path)
{
    std::optional<PictureSize> size;
    if (!IsRegularFile(path))
        return size;
    switch (sniffFormat(path)) {
    case FileFormat::Jpeg:
        if (const std::optional<JpegHeader> header = ReadJPEGHeader(path))
            size = PictureSize{header->width, header->height};
        break;
    case FileFormat::Png:
        size = pngSize(path);
        break;
    case FileFormat::Tiff: {
        uint32_t width = 0, height = 0;
        if (tiffSize(path, width, height))
            size = PictureSize{width, height};
        break;
    }
    case FileFormat::Heif:
        size = heifSize(path);
        break;
    case FileFormat::WebP:
        size = webpSize(path);
        break;
    case FileFormat::Unknown: {
        // Formats not sniffed here are left to Qt's plug-ins; an invalid size means none could
        // tell.
        const QSize qt = QImageReader(path).size();
        if (qt.isValid())
            size = PictureSize{qt.width(), qt.height()};
        break;
    }
    }
    // A header can be well formed and still state a zero, as an IHDR with width 0 does; callers
    // get no size then, so a returned size is positive both ways.
    if (size && (size->width <= 0 || size->height <= 0))
        return std::nullopt;
    return size;
}

} // namespace kit
