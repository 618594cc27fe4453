#pragma once
// Picture scaling to a side length and quarter turns.
#include "engine/orientation.h"
#include "platform/picture.h"

#include <cstdint>

namespace WaterVars {

// A new picture, proportions kept, whose chosen side is size pixels long
// (side 0 the longest side, 1 the height, 2 the width); the other side is
// rounded down. Nil after a message: "unable to open picture" for a nil
// picture, "Problems making image in ScaleImg" when no picture can be made
// (an unknown side code or a side that rounds down to 0 included), with the
// cause in words after it where it is the size; the cause also goes to *cause.
platform::PicturePtr ScaleImg(const platform::PicturePtr& picture, int32_t size, int32_t side,
                              QString* cause = nullptr);

// A new picture turned counter-clockwise by 90, 180 or 270 degrees; any other
// angle gives a blank picture of the turned size. A nil picture throws; a
// turn the kit cannot make gives nil.
platform::PicturePtr RotateImage(const platform::PicturePtr& picture, int32_t degrees);

} // namespace WaterVars

namespace engine {

// The turn of quarterTurns x 90 degrees counter-clockwise (1, 2 or 3) by the
// kit; nil when the kit gives nothing back. Any other count is no turn: nil.
platform::PicturePtr quarterTurn(const platform::Picture& picture, int32_t quarterTurns);

} // namespace engine
