#pragma once
// The photo's position, as its EXIF GPS directory gives it.
#include <QString>
#include <vector>

namespace metadata {

// One coordinate as the GPS directory stores it: its reference letter
// (GPSLatitudeRef "N"/"S", GPSLongitudeRef "E"/"W") and up to three numbers,
// degrees, minutes and seconds.
struct GpsCoordinate {
    QString ref;
    std::vector<double> parts;
};

// "52°30′12.3″ N, 13°22′45.6″ E": degrees, minutes and seconds with at most
// one decimal. Empty unless both coordinates are there and make a place on
// Earth.
QString gpsPositionText(const GpsCoordinate& latitude, const GpsCoordinate& longitude);

} // namespace metadata
