#include "engine/text_stamp.h"

#include "platform/blend.h"
#include "platform/parallel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine {
namespace {

using platform::blend::mix;

// A stamp of up to this many pixels, counted with kMargin pixels of room on
// each side, is composed here; a larger one is left to the drawing layer,
// copy by copy.
constexpr double kLargestCoverage = 24.0 * 1024 * 1024;
constexpr int64_t kMargin = 2;
// Copy by copy while the copies paint fewer pixels than this many times the
// picture; past it, a pixel under a dense grid is worked out last copy first.
constexpr double kCopyByCopyLimit = 16;

// The shape's 8-bit coverage, placed relative to its anchor.
struct Coverage {
    QImage alpha; // Format_Alpha8; null: the shape paints nothing
    int64_t left = 0;
    int64_t top = 0;
};

// The first and last inked pixel of a coverage row; -1 for a blank row. A
// large text's stamp is mostly blank, so blank runs are passed over a word
// at a time.
int firstInked(const uchar* row, int width)
{
    int x = 0;
    for (uint64_t word = 0; x + 8 <= width; x += 8) {
        std::memcpy(&word, row + x, 8);
        if (word != 0)
            break;
    }
    for (; x < width; ++x)
        if (row[x] != 0)
            return x;
    return -1;
}

int lastInked(const uchar* row, int width)
{
    int x = width;
    for (uint64_t word = 0; x >= 8; x -= 8) {
        std::memcpy(&word, row + x - 8, 8);
        if (word != 0)
            break;
    }
    while (x > 0)
        if (row[--x] != 0)
            return x;
    return -1;
}

// The shape's stamp, cut to its inked part. Nothing when the text is too
// large to keep as a stamp (DrawObject draws it directly).
std::optional<Coverage> coverageOf(const platform::StringShape& shape)
{
    const std::optional<platform::StringShape::Coverage> stamp = shape.wholePixelCoverage();
    if (!stamp)
        return std::nullopt;
    const QImage& alpha = stamp->alpha;
    if (alpha.isNull())
        return Coverage{};
    if ((double(alpha.width()) + 2 * kMargin) * (double(alpha.height()) + 2 * kMargin) > kLargestCoverage)
        return std::nullopt;

    // Keep only the inked part.
    const int width = alpha.width();
    int x0 = width, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* row = alpha.constScanLine(y);
        const int first = firstInked(row, width);
        if (first < 0)
            continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, lastInked(row, width));
        if (y0 < 0)
            y0 = y;
        y1 = y;
    }
    if (x1 < 0)
        return Coverage{};
    Coverage c;
    c.alpha = alpha.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    if (c.alpha.isNull())
        throw std::bad_alloc();
    c.left = stamp->left + x0;
    c.top = stamp->top + y0;
    return c;
}

void stampCopyByCopy(QImage& target, const Coverage& cov, const CopyGrid& grid, const std::vector<CopyLayer>& layers)
{
    const int width = target.width();
    const int height = target.height();
    const qsizetype stride = target.bytesPerLine();
    uchar* const bits = target.bits(); // detached here, before any thread writes
    const int64_t coverageHeight = cov.alpha.height();
    const double cost = double(grid.columns.size()) * double(grid.rows.size()) * double(layers.size())
        * double(cov.alpha.width()) * double(coverageHeight);
    // Each thread paints every copy, cut to its own rows: every pixel still
    // sees the copies in their order.
    platform::parallelRows(height, cost, [&](int y0, int y1) {
        QImage band(bits + qsizetype(y0) * stride, width, y1 - y0, stride, QImage::Format_RGB32);
        const int64_t bandHeight = y1 - y0;
        for (const int32_t x : grid.columns) {
            for (const int32_t y : grid.rows) {
                for (const CopyLayer& layer : layers) {
                    const int64_t top = int64_t(y) + layer.dy + cov.top - y0;
                    if (top >= bandHeight || top + coverageHeight <= 0)
                        continue;
                    platform::blend::paintCoverage(band, cov.alpha, int64_t(x) + layer.dx + cov.left, top, layer.colour);
                }
            }
        }
    });
}

int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The common step of an increasing run of anchors; 0 when there is none.
int64_t stepOf(const std::vector<int32_t>& anchors)
{
    if (anchors.size() < 2)
        return 1;
    const int64_t step = int64_t(anchors[1]) - anchors[0];
    if (step < 1)
        return 0;
    for (size_t i = 2; i < anchors.size(); ++i)
        if (int64_t(anchors[i]) - anchors[i - 1] != step)
            return 0;
    return step;
}

// Per pixel, the copies that reach it are visited from the last painted
// backwards: a copy that covers the pixel fully ends the search, and only the
// partly covering ones after it are mixed on top, in their own order. For a
// copy grid (column A apart, rows B apart) the copies reaching a pixel in
// one column and layer hit one column of the coverage, every B-th row, so a
// table of "next inked row" per coverage column finds them without
// visiting the empty ones.
class PerPixelStamper {
public:
    PerPixelStamper(const Coverage& cov, const CopyGrid& grid, const std::vector<CopyLayer>& layers, int64_t A,
                    int64_t B)
        : cov_(cov), layers_(layers), A_(A), B_(B), nc_(int64_t(grid.columns.size())),
          nr_(int64_t(grid.rows.size())), sw_(cov.alpha.width()), sh_(cov.alpha.height())
    {
        next_.assign(size_t(sw_ * sh_), INT32_MAX);
        first_.assign(size_t(sw_), INT32_MAX);
        last_.assign(size_t(sw_), -1);
        for (int64_t sx = 0; sx < sw_; ++sx) {
            int32_t following = INT32_MAX;
            for (int64_t sy = sh_ - 1; sy >= 0; --sy) {
                if (value(sx, sy) != 0) {
                    following = int32_t(sy);
                    if (last_[size_t(sx)] < 0)
                        last_[size_t(sx)] = int32_t(sy);
                }
                next_[size_t(sx * sh_ + sy)] = following;
            }
            first_[size_t(sx)] = following;
        }
        for (const CopyLayer& layer : layers) {
            offX_.push_back(layer.dx + cov.left + grid.columns.front());
            offY_.push_back(layer.dy + cov.top + grid.rows.front());
        }
    }

    void run(QImage& target) const
    {
        const int width = target.width();
        const qsizetype stride = target.bytesPerLine();
        uchar* const bits = target.bits();
        const double cost = double(width) * target.height() * double(layers_.size()) * 8;
        platform::parallelRows(target.height(), cost, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                row(reinterpret_cast<QRgb*>(bits + qsizetype(y) * stride), width, y);
        });
    }

private:
    static constexpr size_t kMaxLayers = 8;

    struct Cursor {
        int64_t sx = 0;
        int64_t sy = 0; // the inked coverage row this copy hits
        int64_t r = 0; // its grid row
        size_t layer = 0;
    };

    uchar value(int64_t sx, int64_t sy) const { return cov_.alpha.constScanLine(int(sy))[sx]; }

    // The first inked coverage row at or after sy that a grid row hits
    // (syLo + k x B), up to syHi; -1 when none.
    int64_t nextHit(int64_t sx, int64_t sy, int64_t syLo, int64_t syHi) const
    {
        while (sy <= syHi) {
            const int64_t s = next_[size_t(sx * sh_ + sy)];
            if (s > syHi)
                return -1;
            const int64_t off = (s - syLo) % B_;
            if (off == 0)
                return s;
            sy = s + (B_ - off);
        }
        return -1;
    }

    void row(QRgb* pixels, int width, int64_t py) const
    {
        const size_t L = layers_.size();
        // Per layer: the coverage rows this picture row meets and the grid rows they belong to.
        int64_t ay[kMaxLayers], syLo[kMaxLayers], syHi[kMaxLayers], rHi[kMaxLayers];
        bool live[kMaxLayers];
        bool any = false;
        int64_t xFrom = INT64_MAX, xTo = INT64_MIN;
        for (size_t l = 0; l < L; ++l) {
            ay[l] = py - offY_[l];
            rHi[l] = std::min(nr_ - 1, floorDiv(ay[l], B_));
            const int64_t rLo = std::max<int64_t>(0, floorDiv(ay[l] - sh_, B_) + 1);
            live[l] = rLo <= rHi[l];
            if (!live[l])
                continue;
            any = true;
            syLo[l] = ay[l] - rHi[l] * B_;
            syHi[l] = ay[l] - rLo * B_;
            xFrom = std::min(xFrom, offX_[l]);
            xTo = std::max(xTo, offX_[l] + (nc_ - 1) * A_ + sw_ - 1);
        }
        if (!any)
            return;
        xFrom = std::max<int64_t>(xFrom, 0);
        xTo = std::min<int64_t>(xTo, width - 1);
        if (xFrom > xTo)
            return;

        // Grid columns reaching the pixel, per layer: cLo..cHi, kept up to
        // date as x moves on (no division per pixel).
        int64_t cHi[kMaxLayers], hiRest[kMaxLayers], cLoBase[kMaxLayers], loRest[kMaxLayers];
        for (size_t l = 0; l < L; ++l) {
            const int64_t ax = xFrom - offX_[l];
            cHi[l] = floorDiv(ax, A_);
            hiRest[l] = ax - cHi[l] * A_;
            cLoBase[l] = floorDiv(ax - sw_, A_); // cLo = cLoBase + 1
            loRest[l] = ax - sw_ - cLoBase[l] * A_;
        }

        std::vector<std::pair<QRgb, unsigned>> later; // partial copies after the covering one, last first
        later.reserve(64);
        for (int64_t px = xFrom; px <= xTo; ++px) {
            if (px != xFrom) {
                for (size_t l = 0; l < L; ++l) {
                    if (++hiRest[l] == A_) {
                        hiRest[l] = 0;
                        ++cHi[l];
                    }
                    if (++loRest[l] == A_) {
                        loRest[l] = 0;
                        ++cLoBase[l];
                    }
                }
            }
            int64_t cStart = -1, cEnd = INT64_MAX;
            for (size_t l = 0; l < L; ++l) {
                if (!live[l])
                    continue;
                const int64_t hi = std::min(nc_ - 1, cHi[l]);
                const int64_t lo = std::max<int64_t>(0, cLoBase[l] + 1);
                if (lo > hi)
                    continue;
                cStart = std::max(cStart, hi);
                cEnd = std::min(cEnd, lo);
            }
            if (cStart < 0)
                continue;

            later.clear();
            bool covered = false;
            QRgb base = 0;
            for (int64_t c = cStart; c >= cEnd && !covered; --c) {
                Cursor cursors[kMaxLayers];
                size_t n = 0;
                for (size_t l = 0; l < L; ++l) {
                    if (!live[l] || c > std::min(nc_ - 1, cHi[l]) || c < cLoBase[l] + 1)
                        continue;
                    const int64_t sx = px - offX_[l] - c * A_;
                    if (first_[size_t(sx)] > syHi[l] || last_[size_t(sx)] < syLo[l])
                        continue;
                    const int64_t sy = nextHit(sx, syLo[l], syLo[l], syHi[l]);
                    if (sy < 0)
                        continue;
                    cursors[n++] = {sx, sy, rHi[l] - (sy - syLo[l]) / B_, l};
                }
                // Merge the layers' copies, last painted first: the later
                // grid row, and in one row the later layer.
                while (n > 0) {
                    size_t best = 0;
                    for (size_t i = 1; i < n; ++i)
                        if (cursors[i].r > cursors[best].r
                            || (cursors[i].r == cursors[best].r && cursors[i].layer > cursors[best].layer))
                            best = i;
                    Cursor& k = cursors[best];
                    const unsigned v = value(k.sx, k.sy);
                    const QRgb colour = layers_[k.layer].colour;
                    if (v == 255) {
                        covered = true;
                        base = colour | 0xFF000000;
                        break;
                    }
                    later.emplace_back(colour, v);
                    const size_t l = k.layer;
                    const int64_t sy = nextHit(k.sx, k.sy + B_, syLo[l], syHi[l]);
                    if (sy < 0) {
                        k = cursors[--n];
                    } else {
                        k.sy = sy;
                        k.r = rHi[l] - (sy - syLo[l]) / B_;
                    }
                }
            }
            if (!covered && later.empty())
                continue;
            QRgb v = covered ? base : pixels[px];
            for (auto it = later.rbegin(); it != later.rend(); ++it)
                v = mix(it->first | 0xFF000000, v, it->second);
            pixels[px] = v;
        }
    }

    const Coverage& cov_;
    const std::vector<CopyLayer>& layers_;
    const int64_t A_, B_, nc_, nr_, sw_, sh_;
    std::vector<int32_t> next_; // per coverage column: the next inked row at or after each row
    std::vector<int32_t> first_, last_; // per coverage column: its first and last inked row
    std::vector<int64_t> offX_, offY_; // per layer: where grid column 0 / row 0 puts the coverage
};

// Whether a copy of an inked box (left, top, right, bottom around the
// anchor) reaches into a target of that size: in a grid, some column's
// span and some row's span must both meet it.
Landing landingOf(double left, double top, double right, double bottom, const CopyGrid& grid,
                  const std::vector<CopyLayer>& layers, QSize target)
{
    const auto meets = [](const std::vector<int32_t>& anchors, int64_t offset, double from, double to, int side) {
        for (const int32_t a : anchors)
            if (double(a) + double(offset) + to > 0 && double(a) + double(offset) + from < side)
                return true;
        return false;
    };
    for (const CopyLayer& layer : layers)
        if (meets(grid.columns, layer.dx, left, right, target.width())
            && meets(grid.rows, layer.dy, top, bottom, target.height()))
            return Landing::Inside;
    return Landing::Outside;
}

} // namespace

Landing stampGrid(QImage& target, const platform::StringShape& shape, const CopyGrid& grid,
                  const std::vector<CopyLayer>& layers, StampMethod method)
{
    if (grid.empty() || layers.empty() || target.isNull())
        return Landing::Outside;
    const std::optional<Coverage> cov = coverageOf(shape);
    if (!cov) {
        // Too large to keep: the drawing layer draws it straight, copy by copy.
        platform::StringShape copy = shape;
        for (const int32_t x : grid.columns)
            for (const int32_t y : grid.rows)
                for (const CopyLayer& layer : layers) {
                    copy.FillColor = QColor::fromRgb(layer.colour);
                    copy.drawOn(target, double(x) + double(layer.dx), double(y) + double(layer.dy));
                }
        const QRectF box = shape.outlineBounds();
        if (box.isEmpty())
            return Landing::NoInk;
        return landingOf(box.left(), box.top(), box.right(), box.bottom(), grid, layers, target.size());
    }
    if (cov->alpha.isNull())
        return Landing::NoInk;
    const Landing landing = landingOf(double(cov->left), double(cov->top), double(cov->left + cov->alpha.width()),
                                      double(cov->top + cov->alpha.height()), grid, layers, target.size());
    if (landing == Landing::Outside)
        return landing;

    const int64_t A = stepOf(grid.columns);
    const int64_t B = stepOf(grid.rows);
    const bool perPixelPossible = A > 0 && B > 0 && layers.size() <= 8;
    if (method == StampMethod::Automatic) {
        const double painted = double(grid.columns.size()) * double(grid.rows.size()) * double(layers.size())
            * double(cov->alpha.width()) * double(cov->alpha.height());
        method = painted > kCopyByCopyLimit * double(target.width()) * double(target.height())
            ? StampMethod::PerPixel
            : StampMethod::CopyByCopy;
    }
    if (method == StampMethod::PerPixel && perPixelPossible)
        PerPixelStamper(*cov, grid, layers, A, B).run(target);
    else
        stampCopyByCopy(target, *cov, grid, layers);
    return landing;
}

} // namespace engine
