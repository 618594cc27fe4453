#include "metadata/gps_position.h"

#include <cmath>
#include <optional>

namespace metadata {

namespace {

// The coordinate in degrees, or nothing when it is no coordinate: a missing
// or unknown reference, parts that are not finite or not positive, a value
// past the limit (90 for a latitude, 180 for a longitude).
std::optional<double> degreesOf(const GpsCoordinate& c, QLatin1StringView positive, QLatin1StringView negative,
                                double limit)
{
    const QString ref = c.ref.trimmed();
    if (ref.compare(positive, Qt::CaseInsensitive) != 0 && ref.compare(negative, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (c.parts.empty() || c.parts.size() > 3)
        return std::nullopt;
    double degrees = 0, scale = 1;
    for (const double part : c.parts) {
        if (!std::isfinite(part) || part < 0)
            return std::nullopt;
        degrees += part / scale;
        scale *= 60;
    }
    if (degrees > limit)
        return std::nullopt;
    return degrees;
}

// Degrees, minutes and seconds, rounded to a tenth of a second as a whole, so
// 59.96″ carries into the next minute.
QString sexagesimal(double degrees)
{
    const long long tenths = std::llround(degrees * 36000);
    const long long whole = tenths / 36000;
    const long long minutes = tenths / 600 % 60;
    const long long secondTenths = tenths % 600;
    QString seconds = QString::number(secondTenths / 10);
    if (secondTenths % 10 != 0)
        seconds += QLatin1Char('.') + QString::number(secondTenths % 10);
    return QStringLiteral("%1°%2′%3″").arg(whole).arg(minutes).arg(seconds);
}

} // namespace

QString gpsPositionText(const GpsCoordinate& latitude, const GpsCoordinate& longitude)
{
    const std::optional<double> lat = degreesOf(latitude, QLatin1StringView("N"), QLatin1StringView("S"), 90);
    const std::optional<double> lon = degreesOf(longitude, QLatin1StringView("E"), QLatin1StringView("W"), 180);
    if (!lat || !lon)
        return {};
    return sexagesimal(*lat) + QLatin1Char(' ') + latitude.ref.trimmed().toUpper() + QStringLiteral(", ")
         + sexagesimal(*lon) + QLatin1Char(' ') + longitude.ref.trimmed().toUpper();
}

} // namespace metadata
