#pragma once
// The drawing pass in transparency mode: every mark as a grey in the
// picture's mask, then the masked picture flattened onto white.
#include "engine/render_context.h"
#include "platform/picture.h"

namespace engine {

// Mask base, edge bands, picture mark, text 1, text 2 into ctx.working's
// mask, the frame when it is on, then the flatten: ctx.working becomes a new
// picture without a mask. Throws when the frame failed (after its message).
void transparencyPass(RenderContext& ctx);

// The picture drawn through its mask onto a new white picture of its size.
platform::PicturePtr flatten(const platform::PicturePtr& picture);

} // namespace engine
