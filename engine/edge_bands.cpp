#include "engine/edge_bands.h"

#include "platform/blend.h"
#include "settings/water_vars.h"

#include <algorithm>

namespace engine {
namespace {

// FillRect's integers cannot hold W - thickness for every stored thickness;
// the rectangle is worked out in 64 bits and cut to the picture first, which
// changes nothing that shows.
void fill(platform::Graphics& g, settings::Color colour, int64_t x, int64_t y, int64_t width, int64_t height)
{
    g.ForeColor = colour;
    const platform::blend::Rect64 r = platform::blend::clipped({x, y, width, height}, g.Width(), g.Height());
    if (r.empty())
        return;
    g.FillRect(int(r.x), int(r.y), int(r.width), int(r.height));
}

} // namespace

void drawEdgeBands(platform::Graphics& g, int32_t W, int32_t H)
{
    using namespace WaterVars;
    if (BorderTop)
        fill(g, BorderTopColor, 0, 0, W, BorderTopHeight);
    if (BorderRight)
        fill(g, BorderRightColor, int64_t(W) - BorderRightHeight, 0, BorderRightHeight, H);
    if (BorderLeft)
        fill(g, BorderLeftColor, 0, 0, BorderLeftHeight, H);
    if (BorderBottom)
        fill(g, BorderBottomColor, 0, int64_t(H) - BorderBottomHeight, W, BorderBottomHeight);
}

} // namespace engine
