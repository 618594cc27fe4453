#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "platform/parallel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kit {

using namespace detail;

namespace {

// One pass over the pixels through a per-channel table; the fourth byte stays 0xFF.
QImage throughTable(const QImage& source, const std::array<uchar, 256>& table)
{
    const QImage src = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    QImage out = allocateImage(src.width(), src.height());
    if (out.isNull())
        return out;
    // Row addresses from one base: scanLine() on a writable image is not for several threads.
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    platform::parallelRows(src.height(), double(src.width()) * src.height(), [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            QRgb* o = reinterpret_cast<QRgb*>(outBits + y * outStride);
            for (int x = 0; x < src.width(); ++x) {
                const QRgb p = in[x];
                o[x] = 0xFF000000u | (QRgb(table[(p >> 16) & 0xFF]) << 16) | (QRgb(table[(p >> 8) & 0xFF]) << 8)
                    | table[p & 0xFF];
            }
        }
    });
    out.setDotsPerMeterX(src.dotsPerMeterX());
    out.setDotsPerMeterY(src.dotsPerMeterY());
    return out;
}

// The colours change, the mask is kept as it is.
PicturePtr withTable(const Picture& picture, const std::array<uchar, 256>& table)
{
    // A table that changes nothing gives a picture of its own that shares the
    // pixels until one of the two is drawn on: no pass over a large picture.
    bool identity = true;
    for (int v = 0; v < 256 && identity; ++v)
        identity = table[v] == v;
    QImage pixels = identity ? picture.image() : throughTable(picture.image(), table);
    if (pixels.isNull())
        return nullptr;
    auto result = Picture::fromImage(pixels);
    if (const auto& mask = picture.maskOrNull())
        result->setMask(Picture::fromImage(mask->image())); // shared until written
    result->Transparent = picture.Transparent;
    result->HorizontalResolution = picture.HorizontalResolution;
    result->VerticalResolution = picture.VerticalResolution;
    return result;
}

} // namespace

PicturePtr Invert(const Picture& picture)
{
    std::array<uchar, 256> table;
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<uchar>(255 - v);
    return withTable(picture, table);
}

PicturePtr ChangeBrightnessLinear(const Picture& picture, double amount)
{
    const double add = std::isfinite(amount) ? std::clamp(amount, -255.0, 255.0) : 0.0;
    std::array<uchar, 256> table;
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<uchar>(std::clamp(std::lround(v + add), 0L, 255L));
    return withTable(picture, table);
}

} // namespace kit
