#include "engine/draw_pass.h"

#include "engine/brightness_pass.h"
#include "engine/transparency_pass.h"
#include "settings/water_vars.h"

namespace engine {

void drawPass(RenderContext& ctx)
{
    if (WaterVars::W1Type)
        transparencyPass(ctx);
    else
        brightnessPass(ctx);
}

} // namespace engine
