#pragma once
// Photos in the eight EXIF orientations, as cameras store them, and files
// shown as a viewer shows them.
#include <QImage>
#include <QString>

namespace testing_support {

// The pixels a camera stores for the upright scene under an EXIF orientation
// 1..8: those that the orientation's mirror and turn show upright.
QImage storedForOrientation(const QImage& upright, int orientation);

// The picture file as a viewer shows it: decoded by Qt's reader, which
// applies the file's EXIF orientation; a null image when it cannot be read.
QImage shownUpright(const QString& path);

} // namespace testing_support
