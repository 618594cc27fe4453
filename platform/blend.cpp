#include "platform/blend.h"

#include "platform/parallel.h"
#include "platform/picture.h"

#include <algorithm>
#include <cstring>

namespace platform::blend {
namespace {

constexpr QRgb kWhite = 0xFFFFFF;

bool isWhite(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == kWhite;
}

// The mask row for row y of the picture, or null where the mask does not
// reach (a mask of another size hides nothing outside itself).
const QRgb* maskRow(const QImage* mask, qint64 y)
{
    if (!mask || y >= mask->height())
        return nullptr;
    return reinterpret_cast<const QRgb*>(mask->constScanLine(int(y)));
}

} // namespace

Rect64 clipped(Rect64 r, qint64 width, qint64 height)
{
    if (r.empty())
        return {};
    const qint64 left = std::max<qint64>(r.x, 0);
    const qint64 top = std::max<qint64>(r.y, 0);
    // Ends computed without overflow: x + width fits, both are far below 2^62.
    const qint64 right = std::min<qint64>(r.x + r.width, width);
    const qint64 bottom = std::min<qint64>(r.y + r.height, height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

void fillRect(QImage& target, Rect64 area, QRgb colour)
{
    const Rect64 r = clipped(area, target.width(), target.height());
    if (r.empty())
        return;
    colour |= 0xFF000000;
    for (qint64 y = r.y; y < r.y + r.height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(target.scanLine(int(y)));
        std::fill_n(row + r.x, r.width, colour);
    }
}

void paintCoverage(QImage& target, const QImage& coverage, qint64 x, qint64 y, QRgb colour)
{
    const Rect64 r = clipped({x, y, coverage.width(), coverage.height()}, target.width(), target.height());
    if (r.empty())
        return;
    colour |= 0xFF000000;
    // Row addresses from one base each: scanLine() checks for sharing on every call.
    uchar* const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    const uchar* const coverageBits = coverage.constBits();
    const qsizetype coverageStride = coverage.bytesPerLine();
    for (qint64 ty = r.y; ty < r.y + r.height; ++ty) {
        const uchar* cov = coverageBits + (ty - y) * coverageStride + (r.x - x);
        QRgb* row = reinterpret_cast<QRgb*>(targetBits + ty * targetStride) + r.x;
        qint64 i = 0;
        while (i < r.width) {
            // A rotated text leaves most of its stamp empty: skip eight
            // empty (or paint eight full) pixels at a time.
            if (i + 8 <= r.width) {
                quint64 eight;
                std::memcpy(&eight, cov + i, sizeof eight);
                if (eight == 0) {
                    i += 8;
                    continue;
                }
                if (eight == ~quint64(0)) {
                    std::fill_n(row + i, 8, colour);
                    i += 8;
                    continue;
                }
            }
            const unsigned c = cov[i];
            if (c == 255)
                row[i] = colour;
            else if (c != 0)
                row[i] = mix(colour, row[i], c);
            ++i;
        }
    }
}

void drawPicture(QImage& target, const Picture& source, Rect64 sourceArea, qint64 x, qint64 y)
{
    const QImage& pixels = source.image();
    // Keep the part of the source rectangle inside the source, moving the
    // destination with it, then the part of that inside the target.
    const Rect64 inSource = clipped(sourceArea, pixels.width(), pixels.height());
    if (inSource.empty())
        return;
    x += inSource.x - sourceArea.x;
    y += inSource.y - sourceArea.y;
    const Rect64 inTarget = clipped({x, y, inSource.width, inSource.height}, target.width(), target.height());
    if (inTarget.empty())
        return;
    const qint64 sx = inSource.x + (inTarget.x - x);
    const qint64 sy = inSource.y + (inTarget.y - y);

    // Drawing a picture onto itself reads from a copy.
    const QImage own = (&pixels == &target) ? pixels.copy() : QImage();
    const QImage& src = own.isNull() ? pixels : own;
    const QImage* mask = source.hasMask() ? &source.maskOrNull()->image() : nullptr;
    const bool leaveWhite = source.Transparent == 1;

    // Rows are independent: large pictures are drawn by a few threads. Row
    // addresses come from one base each (scanLine() may detach).
    uchar* const outBits = target.bits();
    const qsizetype outStride = target.bytesPerLine();
    const double cost = double(inTarget.width) * double(inTarget.height) * ((mask || leaveWhite) ? 4 : 1);
    parallelRows(int(inTarget.height), cost, [&](int from, int to) {
        for (qint64 row = from; row < to; ++row) {
            QRgb* out = reinterpret_cast<QRgb*>(outBits + (inTarget.y + row) * outStride) + inTarget.x;
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(int(sy + row))) + sx;
            if (!mask && !leaveWhite) {
                std::memcpy(out, in, size_t(inTarget.width) * sizeof(QRgb));
                continue;
            }
            const QRgb* m = maskRow(mask, sy + row);
            const qint64 maskWidth = m ? mask->width() : 0;
            for (qint64 i = 0; i < inTarget.width; ++i) {
                const QRgb pixel = in[i];
                if (leaveWhite && isWhite(pixel))
                    continue;
                const qint64 mx = sx + i;
                const unsigned level = (m && mx < maskWidth) ? maskLevel(m[mx]) : 0;
                if (level == 0)
                    out[i] = pixel | 0xFF000000;
                else if (level != 255)
                    out[i] = mix(pixel, out[i], 255 - level);
            }
        }
    });
}

QImage withAlpha(const Picture& source, const QRect& sourceArea)
{
    const QImage& pixels = source.image();
    const QImage* mask = source.hasMask() ? &source.maskOrNull()->image() : nullptr;
    const bool leaveWhite = source.Transparent == 1;
    if (!mask && !leaveWhite)
        return sourceArea == pixels.rect() ? pixels : pixels.copy(sourceArea);

    QImage out(sourceArea.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        throw PictureError("out of memory for a picture");
    for (int row = 0; row < sourceArea.height(); ++row) {
        const int sy = sourceArea.y() + row;
        const QRgb* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(sy)) + sourceArea.x();
        const QRgb* m = maskRow(mask, sy);
        const int maskWidth = m ? mask->width() : 0;
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int i = 0; i < sourceArea.width(); ++i) {
            const QRgb pixel = in[i];
            const int mx = sourceArea.x() + i;
            unsigned alpha = 255 - ((m && mx < maskWidth) ? maskLevel(m[mx]) : 0);
            if (leaveWhite && isWhite(pixel))
                alpha = 0;
            dst[i] = qRgba(div255(qRed(pixel) * alpha), div255(qGreen(pixel) * alpha),
                           div255(qBlue(pixel) * alpha), alpha);
        }
    }
    return out;
}

} // namespace platform::blend
