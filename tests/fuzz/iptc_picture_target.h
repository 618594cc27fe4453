#pragma once
// One input through the metadata reader's walks. Shared by the fuzz
// target, which stops at a fault, and the test that replays the committed
// corpus, where a fault fails that test alone.
#include "metadata/exif_resolution.h"
#include "metadata/iptc_picture.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>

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
    return std::nullopt;
}
