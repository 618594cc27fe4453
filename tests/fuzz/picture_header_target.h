#pragma once
// One input through the header readers, the batch's memory plan and the
// decoders, as a file (they read files). Shared by the fuzz target, which
// stops at a fault, and the test that replays the committed corpus, where a
// fault fails that test alone.
#include "engine/batch_memory.h"
#include "kit/kit.h"
#include "platform/picture.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>
#include <unistd.h>

// Empty when the readers behave; otherwise what went wrong.
inline std::optional<QString> pictureHeaderFault(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("stampwell-fuzz-%1.picture").arg(::getpid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write %1").arg(path);
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    struct Remove {
        ~Remove() { QFile::remove(path); }
    } remove;
    const std::optional<kit::PictureSize> header = kit::ReadPictureSize(path);
    const bool allowed = header && platform::pictureSizeAllowed(header->width, header->height);
    // A size past the limit never reaches the arithmetic; any other is counted.
    const qint64 planned = engine::plannedWorkingSet(path);
    if (planned < 0 || (!allowed && planned != 0))
        return QStringLiteral("planned %1 bytes for a size not allowed").arg(planned);
    if (allowed && planned != platform::pictureWorkingSet(header->width, header->height))
        return QStringLiteral("planned %1 bytes, not the working set of %2 x %3")
            .arg(planned).arg(header->width).arg(header->height);

    using Reader = platform::PicturePtr (*)(const QString&, kit::DecodeReport*);
    const struct {
        const char* name;
        Reader read;
    } readers[] = {{"OpenAsPicture", kit::OpenAsPicture}, {"OpenAsPNG", kit::OpenAsPNG}, {"OpenAsTiff", kit::OpenAsTiff},
                   {"OpenAsHEIF", [](const QString& p, kit::DecodeReport* r) { return kit::OpenAsHEIF(p, r); }},
                   {"OpenAsWebP", [](const QString& p, kit::DecodeReport* r) { return kit::OpenAsWebP(p, r); }}};
    for (const auto& reader : readers) {
        kit::DecodeReport report;
        const platform::PicturePtr picture = reader.read(path, &report);
        // Whatever decodes is a picture the program may hold, of a size the
        // header readers allow too.
        if (picture && !platform::pictureSizeAllowed(picture->Width(), picture->Height()))
            return QStringLiteral("%1 gave %2 x %3").arg(reader.name).arg(picture->Width()).arg(picture->Height());
        if (picture && !allowed && header)
            return QStringLiteral("%1 gave a picture of a size not allowed").arg(reader.name);
    }
    return std::nullopt;
}
