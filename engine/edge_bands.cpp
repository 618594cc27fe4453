#include "engine/edge_bands.h"

#include "engine/lengths.h"
#include "platform/blend.h"
#include "settings/setup_value.h"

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

void drawEdgeBands(const settings::WaterSetup& s, platform::Graphics& g, int32_t W, int32_t H, double lengths)
{
    if (s.BorderTop)
        fill(g, s.BorderTopColor, 0, 0, W, scaledLength(s.BorderTopHeight, lengths));
    if (s.BorderRight) {
        const int64_t thickness = scaledLength(s.BorderRightHeight, lengths);
        fill(g, s.BorderRightColor, int64_t(W) - thickness, 0, thickness, H);
    }
    if (s.BorderLeft)
        fill(g, s.BorderLeftColor, 0, 0, scaledLength(s.BorderLeftHeight, lengths), H);
    if (s.BorderBottom) {
        const int64_t thickness = scaledLength(s.BorderBottomHeight, lengths);
        fill(g, s.BorderBottomColor, 0, int64_t(H) - thickness, W, thickness);
    }
}

} // namespace engine
