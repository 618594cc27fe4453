#include "engine/transparency_pass.h"

#include "engine/edge_bands.h"
#include "engine/frame.h"
#include "engine/text_effects.h"
#include "engine/tiling.h"
#include "platform/graphics.h"
#include "settings/water_vars.h"

#include <stdexcept>

namespace engine {

void transparencyPass(RenderContext& ctx)
{
    using namespace WaterVars;
    // The base: black, so the photo shows wherever no mark is drawn. A mask
    // made just now is black already.
    const bool fresh = !ctx.working->hasMask();
    const platform::PicturePtr mask = ctx.working->Mask();
    platform::Graphics& g = mask->Graphics();
    g.ForeColor = platform::RGB(0, 0, 0);
    if (!fresh)
        g.FillRect(0, 0, ctx.W, ctx.H);

    drawEdgeBands(g, ctx.W, ctx.H);

    // Only the prepared copy is marked: the caller's picture mark comes back
    // untouched when the render ends.
    if (WIpicture) {
        WIpicture->Transparent = 1;
        if (witile)
            drawPictureMarkTiles(g, WIpicture, ctx.W, ctx.H);
        else
            g.DrawPicture(WIpicture, PicX3, PicY3);
    }

    drawTextMark(ctx, 1, *mask, true);
    drawTextMark(ctx, 2, *mask, true);

    if (ShowFrame)
        ctx.working = FrameVars::DrawFrame(ctx.working);
    if (!ctx.working)
        throw std::runtime_error("no picture to flatten after the frame");
    ctx.working = flatten(ctx.working);
}

platform::PicturePtr flatten(const platform::PicturePtr& picture)
{
    // Without a mask the picture's own pixels are the flattened ones (its
    // white pixels, left out when Transparent is 1, land on white): share
    // them instead of drawing them again.
    if (!picture->hasMask()) {
        auto flat = platform::Picture::fromImage(picture->image());
        flat->Graphics().UseOldRenderer = true;
        return flat;
    }
    auto flat = platform::Picture::create(picture->Width(), picture->Height());
    flat->Graphics().UseOldRenderer = true;
    flat->Graphics().DrawPicture(picture, 0, 0);
    return flat;
}

} // namespace engine
