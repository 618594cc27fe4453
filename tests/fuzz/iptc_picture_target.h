#pragma once
// One input through the metadata reader's three walks. Shared by the fuzz
// target and the test that replays the committed corpus.
#include "metadata/iptc_picture.h"

#include <QByteArray>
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
}
