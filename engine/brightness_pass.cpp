#include "engine/brightness_pass.h"

#include "engine/edge_bands.h"
#include "engine/frame.h"
#include "engine/text_effects.h"
#include "engine/tiling.h"
#include "settings/water_vars.h"

namespace engine {

void brightnessPass(RenderContext& ctx)
{
    using namespace WaterVars;
    platform::Graphics& g = ctx.working->Graphics();
    drawEdgeBands(g, ctx.W, ctx.H);

    // The picture mark as it is: its Transparent setting is left alone here.
    if (WIpicture) {
        if (witile)
            drawPictureMarkTiles(g, WIpicture, ctx.W, ctx.H);
        else
            g.DrawPicture(WIpicture, PicX3, PicY3);
    }

    drawTextMark(ctx, 1, *ctx.working, false);
    drawTextMark(ctx, 2, *ctx.working, false);

    if (ShowFrame)
        ctx.working = FrameVars::DrawFrame(ctx.working);
}

} // namespace engine
