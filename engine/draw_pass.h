#pragma once
// The drawing step of a render: the marks in brightness or transparency mode,
// ending with the frame (and, in transparency mode, the flatten).
#include "engine/render_context.h"

namespace engine {

// Draws the set-up marks onto ctx.working (or into its mask) and may replace
// ctx.working by the framed or flattened picture, or by nil after a failed
// frame. Failures other than the frame's throw.
void drawPass(RenderContext& ctx);

} // namespace engine
