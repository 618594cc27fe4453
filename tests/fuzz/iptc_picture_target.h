#pragma once
// One input through the metadata reader's walks. Shared by the fuzz
// target and the test that replays the committed corpus.
#include "metadata/exif_resolution.h"
#include "metadata/iptc_picture.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdlib>

inline void runIptcPictureWalks(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    IPTCpicture full;
    full.ProcessHeader(bytes);
    // Every end but "error" leaves a table; "error" leaves none.
    if ((full.EXIFOverview == QLatin1String("error")) == bool(full.imgEXIF))
        std::abort();

    IPTCpicture orientation;
    orientation.ProcessHeader_orienation(bytes);

    IPTCpicture parse;
    const IPTCpicture::Table table = parse.Parse(bytes);
    if (table != parse.imgEXIF || (table && table->HasKey(QString())))
        std::abort();

    // A resolution, when there is one, is a usable number.
    if (const auto r = metadata::exifResolution(bytes))
        if (!(r->x > 0 && r->y > 0 && std::isfinite(r->x) && std::isfinite(r->y)))
            std::abort();
}
