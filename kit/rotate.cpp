#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "platform/parallel.h"

#include <algorithm>
#include <vector>

namespace kit {

using namespace detail;

namespace {

// A quarter turn in tiles that stay in the cache, shared out over threads by
// bands of output rows. Counter-clockwise: out[W-1-x][y] = in[y][x].
QImage quarterTurn(const QImage& source, bool counterClockwise)
{
    const QImage src = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    QImage out = allocateImage(h, w, src.format());
    if (out.isNull())
        return out;
    std::vector<const QRgb*> lines(h);
    for (int y = 0; y < h; ++y)
        lines[y] = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    // Row addresses from one base: scanLine() on a writable image is not for several threads.
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    constexpr int kTile = 64;
    platform::parallelRows((w + kTile - 1) / kTile, double(w) * h, [&](int from, int to) {
        for (int band = from; band < to; ++band) {
            const int y0 = band * kTile, y1 = std::min(w, y0 + kTile);
            for (int x0 = 0; x0 < h; x0 += kTile) {
                const int x1 = std::min(h, x0 + kTile);
                for (int y = y0; y < y1; ++y) {
                    QRgb* o = reinterpret_cast<QRgb*>(outBits + y * outStride);
                    const int column = counterClockwise ? w - 1 - y : y;
                    for (int x = x0; x < x1; ++x)
                        o[x] = lines[counterClockwise ? x : h - 1 - x][column];
                }
            }
        }
    });
    return out;
}

} // namespace

PicturePtr Rotate90(const Picture& picture)
{
    return mapPicture(picture, [](const QImage& i) { return quarterTurn(i, true); }, true);
}

PicturePtr Rotate180(const Picture& picture)
{
    return mapPicture(picture, [](const QImage& i) { return reversedRows(i, true); });
}

PicturePtr Rotate270(const Picture& picture)
{
    return mapPicture(picture, [](const QImage& i) { return quarterTurn(i, false); }, true);
}

} // namespace kit
