#include "engine/transparency_pass.h"

#include "engine/edge_bands.h"
#include "engine/frame.h"
#include "engine/text_effects.h"
#include "engine/tiling.h"
#include "platform/failures.h"
#include "platform/graphics.h"

#include <stdexcept>

namespace engine {

void transparencyPass(RenderContext& ctx)
{
    const settings::WaterSetup& s = ctx.setup.water;
    // The base: black, so the photo shows wherever no mark is drawn. A mask
    // made just now is black already.
    const bool fresh = !ctx.working->hasMask();
    const platform::PicturePtr mask = ctx.working->Mask();
    platform::Graphics& g = mask->Graphics();
    g.ForeColor = platform::RGB(0, 0, 0);
    if (!fresh)
        g.FillRect(0, 0, ctx.W, ctx.H);

    drawEdgeBands(s, g, ctx.W, ctx.H, ctx.lengths);

    // Only the prepared copy is marked: the setup's picture mark stays as loaded.
    if (ctx.mark) {
        ctx.mark->Transparent = 1;
        if (s.witile)
            drawPictureMarkTiles(g, ctx.mark, ctx.markSize, ctx.W, ctx.H, ctx.lengths);
        else
            g.DrawPicture(ctx.mark, ctx.positions.PicX3, ctx.positions.PicY3);
    }

    drawTextMark(ctx, 1, *mask, true);
    drawTextMark(ctx, 2, *mask, true);

    if (s.ShowFrame)
        ctx.working = engine::drawFrame(ctx.setup.frame, ctx.working, ctx.lengths, &ctx.failure);
    if (!ctx.working)
        throw platform::Cause(ctx.failure);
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
