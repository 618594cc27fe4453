/*
 * W1Type alone picks the pass, and exactly one of the two runs.
 */
#include "engine/draw_pass.h"

#include "engine/brightness_pass.h"
#include "engine/transparency_pass.h"

namespace engine {

void drawPass(RenderContext& ctx)
{
    if (ctx.setup.water.W1Type)
        transparencyPass(ctx);
    else
        brightnessPass(ctx);
}

} // namespace engine
