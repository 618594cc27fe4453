#pragma once
// What a render was asked to draw and left off the photo: a text or the
// picture mark with nothing of it inside the photo, or edge bands that cover
// all of it. Said in words, one line for each, naming the mark.
#include "engine/render_context.h"
#include "engine/text_placement.h"

#include <QStringList>

namespace engine {

// After the drawing pass, before the frame is measured in: positions are
// given in pixels of the full-size upright photo (the working picture's
// divided by scale), as the setup's custom positions are; the photo's size
// and the bands' thicknesses as they were drawn.
QStringList missedMarks(const RenderContext& ctx, const PositionScale& scale);

} // namespace engine
