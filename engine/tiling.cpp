#include "engine/tiling.h"

#include "engine/lengths.h"
#include "platform/numbers.h"

#include <algorithm>
#include <limits>

namespace engine {

CountedLoop countedLoop(int64_t start, int64_t bound, int64_t stride)
{
    CountedLoop loop;
    auto runs = [&](int64_t counter) { return stride >= 0 ? counter <= bound : counter >= bound; };
    int64_t counter = start;
    // A stride of 0 would never end; the passes never make one.
    if (stride == 0)
        stride = 1;
    while (runs(counter)) {
        loop.values.push_back(int32_t(counter));
        counter += stride;
    }
    loop.end = int32_t(std::clamp<int64_t>(counter, std::numeric_limits<int32_t>::min(),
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
    CountedLoop columns = countedLoop(platform::toInt32(A * 0.5 + 10 * lengths), W, A);
    CopyGrid grid;
    column = columns.end;
    if (columns.values.empty())
        return grid;
    CountedLoop rows = countedLoop(platform::toInt32(B / 2.0), H, B);
    row = rows.end;
    grid.columns = std::move(columns.values);
    grid.rows = std::move(rows.values);
    return grid;
}

void drawPictureMarkTiles(platform::Graphics& g, const platform::PicturePtr& mark, int32_t W, int32_t H, double lengths)
{
    // Never a step of 0: a gap that rounds away still leaves the mark's own size.
    const int64_t gap = scaledLength(5, lengths);
    const int64_t across = std::max<int64_t>(int64_t(mark->Width()) + gap, 1);
    const int64_t down = std::max<int64_t>(int64_t(mark->Height()) + gap, 1);
    for (int64_t x = 0; x <= W; x += across)
        for (int64_t y = 0; y <= H; y += down)
            g.DrawPicture(mark, int(x), int(y));
}

} // namespace engine
