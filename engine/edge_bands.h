#pragma once
// The coloured bands along the edges of a picture.
#include "platform/graphics.h"
#include "settings/setup_value.h"

#include <cstdint>

namespace engine {

// Fills the bands switched on, in the order top, right, left, bottom (so the
// left band wins the top-left corner, the right band the top-right, the
// bottom band both bottom corners), onto a W x H surface. A thickness of 0
// or less draws nothing; one past the picture fills it. Thicknesses are
// drawn times lengths (engine/lengths.h).
void drawEdgeBands(const settings::WaterSetup& setup, platform::Graphics& g, int32_t W, int32_t H, double lengths);

} // namespace engine
