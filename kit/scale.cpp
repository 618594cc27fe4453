#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "platform/parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Anti-aliased resampling: a separable bicubic (Catmull-Rom) filter widened by
// the reduction factor, in 16-bit fixed point. A large reduction first
// averages whole blocks of pixels, which costs little and leaves the filter a
// factor of at least two to work on, so the quality stays that of the full
// filter. Rows are shared out over a few threads.
namespace kit {

using namespace detail;

namespace {

constexpr int kPrecision = 14; // weight bits: pixel x weight pairs fit 16-bit multiplies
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
// weights, `taps` per position.
struct Weights {
    std::vector<int> first, count;
    std::vector<int16_t> w;
    int taps = 0;
};

// extent: how many input pixels the picture spans (the last one may be partial
// after block averaging); pixels: how many there are.
Weights weightsFor(double extent, int pixels, int out)
{
    const double scale = extent / out;
    const double filterScale = std::max(scale, 1.0);
    const double support = kSupport * filterScale;
    Weights t;
    t.taps = static_cast<int>(std::ceil(support)) * 2 + 2;
    t.first.resize(out);
    t.count.resize(out);
    t.w.assign(size_t(out) * t.taps, 0);
    std::vector<double> k(t.taps);
    for (int o = 0; o < out; ++o) {
        const double center = (o + 0.5) * scale;
        const int lo = std::clamp(static_cast<int>(center - support + 0.5), 0, pixels - 1);
        const int hi = std::min(static_cast<int>(center + support + 0.5), pixels);
        const int n = std::clamp(hi - lo, 1, t.taps);
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += k[i] = cubic((lo + i - center + 0.5) / filterScale);
        t.first[o] = lo;
        t.count[o] = n;
        for (int i = 0; i < n; ++i) {
            const double v = sum != 0 ? k[i] / sum : (i == 0 ? 1.0 : 0.0);
            t.w[size_t(o) * t.taps + i] = static_cast<int16_t>(std::lround(v * (1 << kPrecision)));
        }
    }
    return t;
}

inline uchar clip(int32_t v)
{
    v >>= kPrecision;
    return static_cast<uchar>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Sums `rows` rows starting at y0 down each column, byte by byte.
void sumColumns(const uchar* const* lines, int rows, int bytes, uint32_t* sums)
{
    int j = 0;
#if defined(__SSE2__)
    // 16-bit lanes hold up to 257 rows of 255; longer blocks take the plain loop.
    if (rows <= 257) {
        const __m128i zero = _mm_setzero_si128();
        for (; j + 16 <= bytes; j += 16) {
            __m128i lo = zero, hi = zero;
            for (int y = 0; y < rows; ++y) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[y] + j));
                lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(v, zero));
                hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(v, zero));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j), _mm_unpacklo_epi16(lo, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j + 4), _mm_unpackhi_epi16(lo, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j + 8), _mm_unpacklo_epi16(hi, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + j + 12), _mm_unpackhi_epi16(hi, zero));
        }
    }
#endif
    std::fill(sums + j, sums + bytes, 0u);
    for (int y = 0; y < rows; ++y) {
        const uchar* in = lines[y];
        for (int i = j; i < bytes; ++i)
            sums[i] += in[i];
    }
}

// Averages blocks of bx x by pixels; partial blocks at the edges average what they hold.
QImage averageBlocks(const QImage& src, int bx, int by)
{
    const int w = src.width(), h = src.height();
    const int ow = (w + bx - 1) / bx, oh = (h + by - 1) / by;
    QImage out = allocateImage(ow, oh);
    if (out.isNull())
        return out;
    std::vector<const uchar*> lines(h);
    for (int y = 0; y < h; ++y)
        lines[y] = src.constScanLine(y);
    // Row addresses from one base: scanLine() on a writable image is not for several threads.
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    platform::parallelRows(oh, double(w) * h, [&](int from, int to) {
        std::vector<uint32_t> sums(size_t(w) * 4);
        for (int oy = from; oy < to; ++oy) {
            const int y0 = oy * by, rows = std::min(by, h - y0);
            sumColumns(&lines[y0], rows, w * 4, sums.data());
            QRgb* o = reinterpret_cast<QRgb*>(outBits + oy * outStride);
            // Division by the block's size as a multiply by its reciprocal.
            const auto reciprocal = [](uint64_t n) { return ((uint64_t(1) << 32) + n / 2) / n; };
            const uint64_t full = reciprocal(uint64_t(bx) * rows);
            const uint64_t last = reciprocal(uint64_t(w - (ow - 1) * bx) * rows);
            for (int ox = 0; ox < ow; ++ox) {
                const int x0 = ox * bx, cols = std::min(bx, w - x0);
                const uint64_t scale = ox + 1 < ow ? full : last;
                uint64_t b = 0, g = 0, r = 0;
                for (const uint32_t* p = &sums[size_t(x0) * 4]; p < &sums[size_t(x0 + cols) * 4]; p += 4) {
                    b += p[0];
                    g += p[1];
                    r += p[2];
                }
                const auto mean = [&](uint64_t sum) { return int((sum * scale + (uint64_t(1) << 31)) >> 32); };
                o[ox] = qRgb(std::min(mean(r), 255), std::min(mean(g), 255), std::min(mean(b), 255));
            }
        }
    });
    return out;
}

// One output row from `count` input rows: every byte is a weighted sum down the column.
void filterColumnBytes(const uchar* const* rows, const int16_t* wt, int count, uchar* out, int bytes)
{
    int j = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; j + 16 <= bytes; j += 16) {
        __m128i acc[4];
        for (auto& a : acc)
            a = _mm_set1_epi32(1 << (kPrecision - 1));
        for (int i = 0; i < count; i += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i] + j));
            const bool pair = i + 1 < count;
            const __m128i b = pair
                ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i + 1] + j))
                : zero;
            const int32_t w2 = int32_t(uint16_t(wt[i])) | (int32_t(pair ? uint16_t(wt[i + 1]) : 0) << 16);
            const __m128i weights = _mm_set1_epi32(w2);
            const __m128i alo = _mm_unpacklo_epi8(a, zero), ahi = _mm_unpackhi_epi8(a, zero);
            const __m128i blo = _mm_unpacklo_epi8(b, zero), bhi = _mm_unpackhi_epi8(b, zero);
            acc[0] = _mm_add_epi32(acc[0], _mm_madd_epi16(_mm_unpacklo_epi16(alo, blo), weights));
            acc[1] = _mm_add_epi32(acc[1], _mm_madd_epi16(_mm_unpackhi_epi16(alo, blo), weights));
            acc[2] = _mm_add_epi32(acc[2], _mm_madd_epi16(_mm_unpacklo_epi16(ahi, bhi), weights));
            acc[3] = _mm_add_epi32(acc[3], _mm_madd_epi16(_mm_unpackhi_epi16(ahi, bhi), weights));
        }
        for (auto& a : acc)
            a = _mm_srai_epi32(a, kPrecision);
        const __m128i lo = _mm_packs_epi32(acc[0], acc[1]), hi = _mm_packs_epi32(acc[2], acc[3]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; j < bytes; ++j) {
        int32_t acc = 1 << (kPrecision - 1);
        for (int i = 0; i < count; ++i)
            acc += rows[i][j] * int32_t(wt[i]);
        out[j] = clip(acc);
    }
}

// One output pixel from `count` neighbours along a row.
inline QRgb filterRowPixel(const QRgb* p, const int16_t* wt, int count)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = _mm_set1_epi32(1 << (kPrecision - 1));
    for (int i = 0; i < count; i += 2) {
        const bool pair = i + 1 < count;
        const __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p[i])), zero);
        const __m128i b = pair ? _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p[i + 1])), zero) : zero;
        const int32_t w2 = int32_t(uint16_t(wt[i])) | (int32_t(pair ? uint16_t(wt[i + 1]) : 0) << 16);
        acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(w2)));
    }
    acc = _mm_srai_epi32(acc, kPrecision);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(acc, acc), zero);
    return 0xFF000000u | uint32_t(_mm_cvtsi128_si32(packed));
#else
    int32_t r = 1 << (kPrecision - 1), g = r, b = r;
    for (int i = 0; i < count; ++i) {
        r += int32_t((p[i] >> 16) & 0xFF) * wt[i];
        g += int32_t((p[i] >> 8) & 0xFF) * wt[i];
        b += int32_t(p[i] & 0xFF) * wt[i];
    }
    return 0xFF000000u | (QRgb(clip(r)) << 16) | (QRgb(clip(g)) << 8) | clip(b);
#endif
}

QImage resampleRows(const QImage& src, double extent, int oh)
{
    const int w = src.width();
    const Weights t = weightsFor(extent, src.height(), oh);
    QImage out = allocateImage(w, oh);
    if (out.isNull())
        return out;
    std::vector<const uchar*> lines(src.height());
    for (int y = 0; y < src.height(); ++y)
        lines[y] = src.constScanLine(y);
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    platform::parallelRows(oh, double(oh) * w * t.taps, [&](int from, int to) {
        for (int oy = from; oy < to; ++oy)
            filterColumnBytes(&lines[t.first[oy]], &t.w[size_t(oy) * t.taps], t.count[oy], outBits + oy * outStride, w * 4);
    });
    return out;
}

QImage resampleColumns(const QImage& src, double extent, int ow)
{
    const int h = src.height();
    const Weights t = weightsFor(extent, src.width(), ow);
    QImage out = allocateImage(ow, h);
    if (out.isNull())
        return out;
    uchar* const outBits = out.bits();
    const qsizetype outStride = out.bytesPerLine();
    platform::parallelRows(h, double(h) * ow * t.taps, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            QRgb* o = reinterpret_cast<QRgb*>(outBits + y * outStride);
            for (int ox = 0; ox < ow; ++ox)
                o[ox] = filterRowPixel(in + t.first[ox], &t.w[size_t(ox) * t.taps], t.count[ox]);
        }
    });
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
    // Rows first: that pass runs along whole lines sixteen bytes at a time,
    // and leaves the slower pass along each row only the output's rows.
    if (!src.isNull() && (height != src.height() || by > 1))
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
