#include "metadata/exif_resolution.h"

#include "metadata/header_walk.h"
#include "metadata/tag_names.h"

#include <cmath>

namespace metadata {

namespace {

// A display text of the reader as a positive number; 0 when it is none.
double positive(const QVariant& text)
{
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0 ? value : 0;
}

std::optional<ExifResolution> fromIfd0(ByteSource& source, bool exifBlock = false)
{
    IPTCpicture picture;
    HeaderWalk walk(picture, source, WalkMode::Ifd0, exifBlock);
    if (walk.run() != WalkEnd::Regular)
        return std::nullopt;
    const platform::Dictionary& tags = *walk.table;

    // Keyed by the reader's own tag names; it names units 1 and 2, and
    // centimetres (3) stay a number.
    const QString unit = tags.Value(tagName(0x0128), QStringLiteral("Inch")).toString();
    double perUnit = 0;
    if (unit == QLatin1String("Inch"))
        perUnit = 1;
    else if (unit == QLatin1String("3"))
        perUnit = 2.54;
    if (perUnit == 0)
        return std::nullopt;

    double x = positive(tags.Value(tagName(0x011a), QString()));
    double y = positive(tags.Value(tagName(0x011b), QString()));
    if (x == 0)
        x = y;
    if (y == 0)
        y = x;
    if (x == 0)
        return std::nullopt;
    return ExifResolution{x * perUnit, y * perUnit};
}

} // namespace

std::optional<ExifResolution> exifResolution(const QString& path)
{
    try {
        WalkInput input = walkInputFor(path);
        return fromIfd0(input.source, input.exifBlock);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ExifResolution> exifResolution(const QByteArray& bytes)
{
    ByteSource source = ByteSource::inMemory(bytes);
    return fromIfd0(source);
}

} // namespace metadata
