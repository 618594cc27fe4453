#pragma once
// One input through the header readers, the batch's memory plan and the
// decoders, as a file (they read files). Shared by the fuzz target and the
// test that replays the committed corpus.
#include "engine/batch_memory.h"
#include "kit/kit.h"
#include "platform/picture.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

inline void runPictureHeaderChecks(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("stampwell-fuzz-%1.picture").arg(::getpid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::optional<kit::PictureSize> header = kit::ReadPictureSize(path);
    const bool allowed = header && platform::pictureSizeAllowed(header->width, header->height);
    // A size past the limit never reaches the arithmetic; any other is counted.
    const qint64 planned = engine::plannedWorkingSet(path);
    if (planned < 0 || (!allowed && planned != 0))
        std::abort();
    if (allowed && planned != platform::pictureWorkingSet(header->width, header->height))
        std::abort();

    using Reader = platform::PicturePtr (*)(const QString&, kit::DecodeReport*);
    const Reader readers[] = {kit::OpenAsPicture, kit::OpenAsPNG, kit::OpenAsTiff};
    for (Reader read : readers) {
        kit::DecodeReport report;
        const platform::PicturePtr picture = read(path, &report);
        // Whatever decodes is a picture the program may hold, of a size the
        // header readers allow too.
        if (picture && !platform::pictureSizeAllowed(picture->Width(), picture->Height()))
            std::abort();
        if (picture && !allowed && header)
            std::abort();
    }
    QFile::remove(path);
}
