#include "engine/tiling.h"

#include "engine/lengths.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

CountedLoop countedLoop(int64_t start, int64_t bound, int64_t stride, double lengths)
{
    CountedLoop loop;
    auto runs = [&](int64_t drawn) { return stride >= 0 ? drawn <= bound : drawn >= bound; };
    // A stride of 0 would never end; the passes never make one.
    if (stride == 0)
        stride = 1;
    int64_t counter = start;
    int64_t drawn = scaledLength(counter, lengths);
    while (runs(drawn)) {
        // Copies less than a pixel apart on a reduced picture land on one pixel: drawn once.
        if (loop.values.empty() || loop.values.back() != drawn)
            loop.values.push_back(int32_t(drawn));
        counter += stride;
        drawn = scaledLength(counter, lengths);
    }
    loop.end = int32_t(std::clamp<int64_t>(drawn, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    return loop;
}

int32_t tileStride(int32_t tileStep)
{
    const double step = tileStep == 0 ? 1.0 : double(tileStep);
    return platform::toInt32(step + step * 0.1);
}

CopyGrid textTiles(int32_t tileStepX, int32_t tileStepY, int32_t W, int32_t H, int32_t& column, int32_t& row,
                   double lengths)
{
    const int32_t A = tileStride(tileStepX);
    const int32_t B = tileStride(tileStepY);
    CountedLoop columns = countedLoop(platform::toInt32(A * 0.5 + 10), W, A, lengths);
    CopyGrid grid;
    column = columns.end;
    if (columns.values.empty())
        return grid;
    CountedLoop rows = countedLoop(platform::toInt32(B / 2.0), H, B, lengths);
    row = rows.end;
    grid.columns = std::move(columns.values);
    grid.rows = std::move(rows.values);
    return grid;
}

void drawPictureMarkTiles(platform::Graphics& g, const platform::PicturePtr& mark, QSizeF markSize, int32_t W,
                          int32_t H, double lengths)
{
    const double gap = 5 * lengths;
    const auto tiles = [gap](double size, int32_t bound) {
        // Never a step below a pixel: the drawn mark is at least that.
        const double step = std::max(size + gap, 1.0);
        std::vector<int64_t> at;
        for (int64_t k = 0;; ++k) {
            const int64_t drawn = int64_t(std::round(double(k) * step));
            if (drawn > bound)
                return at;
            // Tiles less than a pixel apart on a reduced picture land on one pixel: drawn once.
            if (at.empty() || at.back() != drawn)
                at.push_back(drawn);
        }
    };
    const std::vector<int64_t> across = tiles(markSize.width(), W);
    const std::vector<int64_t> down = tiles(markSize.height(), H);
    for (const int64_t x : across)
        for (const int64_t y : down)
            g.DrawPicture(mark, int(x), int(y));
}

} // namespace engine
