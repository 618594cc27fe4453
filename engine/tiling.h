#pragma once
// The tiling loops of the drawing passes: picture-mark tiles and the grid of
// a tiled text, with the counters a tiled text leaves in the model.
#include "engine/text_stamp.h"
#include "platform/graphics.h"
#include "platform/picture.h"

#include <QSizeF>
#include <cstdint>
#include <vector>

namespace engine {

// A counted loop "for counter = start to bound step stride" over pixels of
// the written photo, each counter drawn times lengths (engine/lengths.h): the
// drawn counter is tested before every pass, against "at most the bound" for
// a stride of 0 or more and "at least the bound" for a negative one. Holds
// the drawn values it ran with, each once, and the drawn counter where it
// stopped.
struct CountedLoop {
    std::vector<int32_t> values;
    int32_t end = 0;
};
CountedLoop countedLoop(int64_t start, int64_t bound, int64_t stride, double lengths);

// The stride of a tiled text from its raw tile step: a step of 0 counts as 1,
// and the stride is a tenth wider than the step (never 0).
int32_t tileStride(int32_t tileStep);

// The copies of a tiled text on a W x H picture, from its raw tile steps on
// the written photo: columns from int(A x 0.5 + 10) by A, rows from
// int(B / 2) by B, each drawn times lengths from the start (a step cut to a
// whole pixel first would drift over the picture). column and row take the
// counters where the loops stopped; row keeps its value when not even one
// column runs.
CopyGrid textTiles(int32_t tileStepX, int32_t tileStepY, int32_t W, int32_t H, int32_t& column, int32_t& row,
                   double lengths);

// The picture mark repeated from the top-left corner with 5-pixel gaps,
// columns outermost, over a W x H surface. The steps are the mark's size
// before it was cut to whole pixels (a preview's reduced mark: its size on
// the written photo times lengths) plus the gap times lengths.
void drawPictureMarkTiles(platform::Graphics& g, const platform::PicturePtr& mark, QSizeF markSize, int32_t W,
                          int32_t H, double lengths);

} // namespace engine
