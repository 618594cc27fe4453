#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "platform/parallel.h"

#include <algorithm>

namespace kit {

using namespace detail;

// Shared out over threads by bands of rows.
QImage detail::reversedRows(const QImage& source, bool bottomUp)
{
    const QImage src = source.depth() == 32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int w = src.width(), h = src.height();
    QImage out = allocateImage(w, h, src.format());
    if (out.isNull())
        return out;
    // Row addresses from one base: scanLine() on a writable image is not for several threads.
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    platform::parallelRows(h, double(w) * h, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(bottomUp ? h - 1 - y : y));
            std::reverse_copy(in, in + w, reinterpret_cast<QRgb*>(outBits + y * outStride));
        }
    });
    return out;
}

PicturePtr MirrorLeftRight(const Picture& picture)
{
    return mapPicture(picture, [](const QImage& i) { return reversedRows(i, false); });
}

} // namespace kit
