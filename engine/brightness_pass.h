#pragma once
// The drawing pass in brightness mode: every mark in colour onto the picture.
#include "engine/render_context.h"

namespace engine {

// Edge bands, picture mark, text 1, text 2 onto ctx.working, then the frame
// when it is on (ctx.working becomes the framed picture, or nil after the
// frame's own message).
void brightnessPass(RenderContext& ctx);

} // namespace engine
