#pragma once
// Colour fixtures made when a test runs. CMYK JPEGs, written with libjpeg:
// plain (ink values as they are), and as Adobe writes them (inverted, marked
// by an APP14 segment, stored as CMYK or as YCCK). Profiles, made with lcms2:
// a CMYK one of four inks whose colours are known, so a pixel can be checked,
// and a grey one.
#include <QByteArray>
#include <QRgb>
#include <QString>
#include <vector>

namespace testing_support {

// Ink amounts, 0 (none) to 255 (full).
struct Ink {
    int c = 0, m = 0, y = 0, k = 0;
};

enum class CmykStorage { Plain, AdobeCmyk, AdobeYcck };

// The inks' sRGB colour under the test profile: each ink takes away its share
// of the light its own colour does not pass.
QRgb inkColour(Ink ink);

// The test profile: an output-class CMYK profile whose Lab table is sampled
// from inkColour.
QByteArray cmykTestProfile();
// A grey display profile with a gamma of 2.2.
QByteArray grayTestProfile();

// A JPEG of square patches side by side, one per ink, each `patch` pixels
// wide and high, at quality 100; the profile is embedded when not empty.
void writeCmykJpeg(const QString& path, const std::vector<Ink>& patches, int patch, CmykStorage storage,
                   const QByteArray& profile);

} // namespace testing_support
