#pragma once
// The pixel loops behind Graphics: row by row over 32-bit pictures, clipped
// in 64 bits, so no rectangle, however absurd, reads or writes outside.
#include <QColor>
#include <QImage>
#include <QRect>

namespace platform {
class Picture;
}

namespace platform::blend {

// round(value / 255) for value in 0..255 * 255, without a division.
inline unsigned div255(unsigned value)
{
    value += 128;
    return (value + (value >> 8)) >> 8;
}

// The weight of a mask pixel: its grey level (luma; a grey gives itself).
inline unsigned maskLevel(QRgb mask)
{
    return (qRed(mask) * 77u + qGreen(mask) * 150u + qBlue(mask) * 29u) >> 8;
}

// source over target with coverage 0..255: each channel becomes
// round((source * coverage + target * (255 - coverage)) / 255), red and blue
// worked side by side in one word (no lane can carry into the next).
inline QRgb mix(QRgb source, QRgb target, unsigned coverage)
{
    const unsigned rest = 255 - coverage;
    unsigned rb = (source & 0xFF00FF) * coverage + (target & 0xFF00FF) * rest + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    unsigned g = ((source >> 8) & 0xFF) * coverage + ((target >> 8) & 0xFF) * rest + 0x80;
    g = (g + (g >> 8)) >> 8;
    return 0xFF000000 | rb | (g << 8);
}

// A rectangle in 64 bits; width or height 0 or less is empty.
struct Rect64 {
    qint64 x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};
// The part of r inside 0, 0, width, height.
Rect64 clipped(Rect64 r, qint64 width, qint64 height);

// Fills the rectangle (clipped to the image) with an opaque colour.
void fillRect(QImage& target, Rect64 area, QRgb colour);

// Paints colour through an 8-bit coverage image whose top-left corner goes
// to (x, y): 255 paints, 0 leaves the target, values between mix linearly.
void paintCoverage(QImage& target, const QImage& coverage, qint64 x, qint64 y, QRgb colour);

// Draws the source rectangle of a picture at its own size with its top-left
// corner at (x, y), through the picture's mask (black: the source replaces
// the target; white: the target stays; grey: a linear mix) and, when its
// Transparent is 1, leaving its pure white pixels out.
void drawPicture(QImage& target, const Picture& source, Rect64 sourceArea, qint64 x, qint64 y);

// The source rectangle (already inside the picture) as premultiplied ARGB,
// its alpha made from the mask and the Transparent flag; a picture without
// either comes back as its plain pixels.
QImage withAlpha(const Picture& source, const QRect& sourceArea);

} // namespace platform::blend
