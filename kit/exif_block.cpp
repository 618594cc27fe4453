/*
 * Builds a 90-byte big-endian TIFF block for EXIF use and rounds densities to the 16 bits it
 * takes. Bytes are only appended, so the order of the calls is the layout: header, five entries,
 * end of the IFD, then the two rationals the entries point to. The block starts at the TIFF
 * header, with no "Exif" prefix.
 */
#include "kit/kit_internal.h"

#include <algorithm>
#include <cmath>

namespace kit::detail {

namespace {

void putBigEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xff));
}

} // namespace

quint16 wholeDpi(double dpi)
{
    // Negated so that NaN gives 72 too. 299.6 becomes 300, and 70000 is capped at 65535.
    if (!(dpi >= 1))
        return 72;
    return static_cast<quint16>(std::min(65535.0, std::round(dpi)));
}

QByteArray exifWithOrientation(int orientation, quint16 xDpi, quint16 yDpi)
{
    // The length is passed because the literal holds NULs. Its last four bytes put the IFD at
    // offset 8.
    QByteArray exif("MM\0*\0\0\0\x08", 8);
    constexpr quint32 kEntries = 5;
    // 8 + 2 + 60 + 4 = 74: the X rational lies at 74, the Y rational at 82. An entry added without
    // raising kEntries would shift both away from their offsets.
    constexpr quint32 kValues = 8 + 2 + kEntries * 12 + 4; // after the header and the IFD
    const auto entry = [&exif](quint32 tag, quint32 type, quint32 value, bool shortValue) {
        putBigEndian(exif, tag, 2);
        putBigEndian(exif, type, 2);
        putBigEndian(exif, 1, 4);
        if (shortValue) {
            putBigEndian(exif, value, 2); // left-justified
            putBigEndian(exif, 0, 2);
        } else {
            putBigEndian(exif, value, 4); // an offset
        }
    };
    putBigEndian(exif, kEntries, 2);
    // TIFF wants the entries in ascending tag order.
    entry(0x0112, 3, quint32(orientation), true); // Orientation, SHORT
    entry(0x011a, 5, kValues, false);             // XResolution, RATIONAL
    entry(0x011b, 5, kValues + 8, false);         // YResolution, RATIONAL
    entry(0x0128, 3, 2, true);                    // ResolutionUnit: inches
    entry(0x0213, 3, 1, true);                    // YCbCrPositioning: centred
    putBigEndian(exif, 0, 4);                     // no next IFD
    for (const quint16 density : {xDpi, yDpi}) {
        putBigEndian(exif, density, 4);
        putBigEndian(exif, 1, 4);
    }
    return exif;
}

} // namespace kit::detail
