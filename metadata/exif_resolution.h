#pragma once
// The resolution a picture's EXIF gives in IFD0, for files whose own header
// gives none (cameras often write only EXIF; HEIF and WebP have no other).
#include <QByteArray>
#include <QString>
#include <optional>

namespace metadata {

struct ExifResolution {
    double x = 0; // dots per inch
    double y = 0;
};

// XResolution and YResolution of IFD0 (one stands in for a missing other),
// by ResolutionUnit: inches when absent, centimetres converted. Nothing when
// IFD0 has neither, the unit is "none" or unknown, a value is not a positive
// number, or the file cannot be read.
std::optional<ExifResolution> exifResolution(const QString& path);
std::optional<ExifResolution> exifResolution(const QByteArray& bytes);

} // namespace metadata
