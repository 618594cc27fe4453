#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Anti-aliased resampling: a separable bicubic (Catmull-Rom) filter widened by
// the reduction factor, in fixed point. A large reduction first averages
// whole blocks of pixels, which costs little and leaves the filter a factor
// of at least two to work on, so quality stays that of the full filter.
namespace kit {

using namespace detail;

namespace {

constexpr int kPrecision = 22;             // weight bits; 255 x weights stays in int32
constexpr double kSupport = 2.0;

double cubic(double x)
{
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x < 1)
        return ((a + 2) * x - (a + 3)) * x * x + 1;
    if (x < 2)
        return (((x - 5) * x + 8) * x - 4) * a;
    return 0;
}

// For each output position: the first input pixel, how many it reads and the
// weights, in a table of `taps` per position.
struct Weights {
    std::vector<int> first, count;
    std::vector<int32_t> w;
    int taps = 0;
};

// extent: how many input pixels the picture spans (the last one may be partial
// after block averaging); pixels: the number of input pixels there are.
Weights weightsFor(double extent, int pixels, int out)
{
    const double scale = extent / out;
    const double filterScale = std::max(scale, 1.0);
    const double support = kSupport * filterScale;
    Weights t;
    t.taps = static_cast<int>(std::ceil(support)) * 2 + 1;
    t.first.resize(out);
    t.count.resize(out);
    t.w.assign(size_t(out) * t.taps, 0);
    std::vector<double> k(t.taps);
    for (int o = 0; o < out; ++o) {
        const double center = (o + 0.5) * scale;
        const int lo = std::max(static_cast<int>(center - support + 0.5), 0);
        const int hi = std::min(static_cast<int>(center + support + 0.5), pixels);
        const int n = std::min(std::max(hi - lo, 1), t.taps);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            k[i] = cubic((lo + i - center + 0.5) / filterScale);
            sum += k[i];
        }
        t.first[o] = std::min(lo, pixels - 1);
        t.count[o] = n;
        for (int i = 0; i < n; ++i) {
            const double v = sum != 0 ? k[i] / sum : (i == 0 ? 1.0 : 0.0);
            t.w[size_t(o) * t.taps + i] = static_cast<int32_t>(std::lround(v * (1 << kPrecision)));
        }
    }
    return t;
}

inline uchar clip(int32_t v)
{
    v >>= kPrecision;
    return static_cast<uchar>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Averages blocks of bx x by pixels; partial blocks at the edges average what they hold.
QImage averageBlocks(const QImage& src, int bx, int by)
{
    const int w = src.width(), h = src.height();
    const int ow = (w + bx - 1) / bx, oh = (h + by - 1) / by;
    QImage out(ow, oh, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    std::vector<uint32_t> sums(size_t(w) * 4);
    for (int oy = 0; oy < oh; ++oy) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int y0 = oy * by, rows = std::min(by, h - y0);
        for (int y = y0; y < y0 + rows; ++y) {
            const uchar* in = src.constScanLine(y);
            for (int i = 0; i < w * 4; ++i)
                sums[i] += in[i];
        }
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(oy));
        for (int ox = 0; ox < ow; ++ox) {
            const int x0 = ox * bx, cols = std::min(bx, w - x0);
            const uint32_t n = uint32_t(cols * rows);
            uint32_t b = n / 2, g = n / 2, r = n / 2;
            for (int x = x0; x < x0 + cols; ++x) {
                b += sums[size_t(x) * 4];
                g += sums[size_t(x) * 4 + 1];
                r += sums[size_t(x) * 4 + 2];
            }
            o[ox] = qRgb(int(r / n), int(g / n), int(b / n));
        }
    }
    return out;
}

QImage resampleRows(const QImage& src, double extent, int oh)
{
    const int w = src.width();
    const Weights t = weightsFor(extent, src.height(), oh);
    QImage out(w, oh, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    std::vector<int32_t> acc(size_t(w) * 4);
    for (int oy = 0; oy < oh; ++oy) {
        std::fill(acc.begin(), acc.end(), 1 << (kPrecision - 1));
        const int32_t* wt = &t.w[size_t(oy) * t.taps];
        for (int i = 0; i < t.count[oy]; ++i) {
            const uchar* in = src.constScanLine(t.first[oy] + i);
            const int32_t k = wt[i];
            for (int j = 0; j < w * 4; ++j)
                acc[j] += in[j] * k;
        }
        uchar* o = out.scanLine(oy);
        for (int j = 0; j < w * 4; ++j)
            o[j] = clip(acc[j]);
    }
    return out;
}

QImage resampleColumns(const QImage& src, double extent, int ow)
{
    const int h = src.height();
    const Weights t = weightsFor(extent, src.width(), ow);
    QImage out(ow, h, QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const int half = 1 << (kPrecision - 1);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int ox = 0; ox < ow; ++ox) {
            const int32_t* wt = &t.w[size_t(ox) * t.taps];
            const QRgb* p = in + t.first[ox];
            int32_t r = half, g = half, b = half;
            for (int i = 0; i < t.count[ox]; ++i) {
                r += int32_t((p[i] >> 16) & 0xFF) * wt[i];
                g += int32_t((p[i] >> 8) & 0xFF) * wt[i];
                b += int32_t(p[i] & 0xFF) * wt[i];
            }
            o[ox] = 0xFF000000u | (QRgb(clip(r)) << 16) | (QRgb(clip(g)) << 8) | clip(b);
        }
    }
    return out;
}

QImage resample(const QImage& source, int width, int height)
{
    QImage src = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    double extentX = src.width(), extentY = src.height();
    const int bx = std::max(1, static_cast<int>(extentX / width / 2));
    const int by = std::max(1, static_cast<int>(extentY / height / 2));
    if (bx > 1 || by > 1) {
        src = averageBlocks(src, bx, by);
        extentX /= bx;
        extentY /= by;
    }
    // Rows first: that pass runs over whole lines and vectorises; the
    // column pass then has only the output's rows to work on.
    if (height != src.height() || by > 1)
        src = resampleRows(src, extentY, height);
    if (!src.isNull() && (width != src.width() || bx > 1))
        src = resampleColumns(src, extentX, width);
    if (!src.isNull() && src.cacheKey() == source.cacheKey())
        src = source.copy(); // same size: still a new picture
    return src;
}

} // namespace

PicturePtr Scale(const Picture& picture, int width, int height)
{
    if (!platform::pictureSizeAllowed(width, height) || picture.image().isNull())
        return nullptr;
    return mapPicture(picture, [=](const QImage& image) { return resample(image, width, height); });
}

} // namespace kit
