#pragma once
// One input through the metadata reader's walks. Shared by the fuzz
// target, which stops at a fault, and the test that replays the committed
// corpus, where a fault fails that test alone.
#include "metadata/exif_resolution.h"
#include "metadata/iptc_picture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unistd.h>

// The bytes as the EXIF block of a WebP file (the container a phone's or a
// web picture's EXIF comes in), walked from that file.
inline std::optional<QString> containerExifFault(const QByteArray& exif)
{
    static const QString path = QDir::temp().filePath(QStringLiteral("stampwell-fuzz-%1.webp").arg(::getpid()));
    QByteArray file("RIFF\0\0\0\0WEBPEXIF\0\0\0\0", 20);
    qToLittleEndian<quint32>(quint32(exif.size()), file.data() + 16);
    file += exif;
    if (exif.size() % 2)
        file += '\0';
    qToLittleEndian<quint32>(quint32(file.size() - 8), file.data() + 4);
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
            return QStringLiteral("cannot write %1").arg(path);
    }
    struct Remove {
        ~Remove() { QFile::remove(path); }
    } remove;
    const platform::FolderItem item(path);
    IPTCpicture full;
    full.ProcessHeader(item);
    if ((full.EXIFOverview == QLatin1String("error")) == bool(full.imgEXIF))
        return QStringLiteral("the block's walk ended \"%1\" with a table: %2").arg(full.EXIFOverview).arg(bool(full.imgEXIF));
    IPTCpicture orientation;
    orientation.ProcessHeader_orienation(item);
    IPTCpicture parse;
    if (parse.Parse(item) != parse.imgEXIF)
        return QStringLiteral("the block's Parse gave another table than it kept");
    if (const auto r = metadata::exifResolution(path))
        if (!(r->x > 0 && r->y > 0 && std::isfinite(r->x) && std::isfinite(r->y)))
            return QStringLiteral("the block's resolution %1 x %2").arg(r->x).arg(r->y);
    return std::nullopt;
}

// Empty when the walks behave; otherwise what went wrong.
inline std::optional<QString> iptcPictureFault(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    IPTCpicture full;
    full.ProcessHeader(bytes);
    // Every end but "error" leaves a table; "error" leaves none.
    if ((full.EXIFOverview == QLatin1String("error")) == bool(full.imgEXIF))
        return QStringLiteral("the walk ended \"%1\" with a table: %2").arg(full.EXIFOverview).arg(bool(full.imgEXIF));

    IPTCpicture orientation;
    orientation.ProcessHeader_orienation(bytes);

    IPTCpicture parse;
    const IPTCpicture::Table table = parse.Parse(bytes);
    if (table != parse.imgEXIF)
        return QStringLiteral("Parse gave another table than it kept");
    if (table && table->HasKey(QString()))
        return QStringLiteral("a tag without a name");

    // A resolution, when there is one, is a usable number.
    if (const auto r = metadata::exifResolution(bytes))
        if (!(r->x > 0 && r->y > 0 && std::isfinite(r->x) && std::isfinite(r->y)))
            return QStringLiteral("the resolution %1 x %2").arg(r->x).arg(r->y);
    // The same bytes, from the TIFF header of an EXIF segment on, as a
    // container's EXIF block.
    const qsizetype tiff = bytes.indexOf(QByteArray("Exif\0\0", 6));
    return containerExifFault(tiff < 0 ? bytes : bytes.mid(tiff + 6));
}
