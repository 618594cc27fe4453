#pragma once
// Lengths a setup gives in pixels (sizes of texts not scaled to the picture,
// margins, bands, frame and matte widths, effect offsets, gaps) are pixels of
// the written photo. A preview draws the written photo reduced, so it draws
// each of them times its own scale; the written photo's render uses 1, which
// leaves every length exactly as it is.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A whole number of pixels at the given scale, to the nearest pixel.
inline int64_t scaledLength(int64_t pixels, double scale)
{
    if (scale == 1)
        return pixels;
    const double scaled = std::round(double(pixels) * scale);
    return int64_t(std::clamp(scaled, -2147483648.0, 2147483647.0));
}

} // namespace engine
