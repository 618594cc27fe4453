#pragma once
// Small helpers for the kit's tests.
#include "platform/picture.h"
#include "platform/process.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <cstdlib>

namespace kit_tests {

// exiftool's view of a file, run with an argument vector.
inline QByteArray exiftool(const QStringList& arguments)
{
    return platform::runProcess(QStringLiteral("exiftool"), arguments).standardOutput;
}

// The colour at x, y of a picture.
inline QRgb pixel(const platform::Picture& picture, int x, int y)
{
    return reinterpret_cast<const QRgb*>(picture.image().constScanLine(y))[x];
}

// Every channel within tolerance.
inline bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A picture with a distinct colour at every pixel and a mask to match, so a
// turn or a flip shows where each pixel went.
platform::PicturePtr patterned(int width, int height, bool withMask);

// A valid RGB profile of about `bytes` bytes (a long tone curve makes the size).
QByteArray largeProfile(int bytes);

} // namespace kit_tests
