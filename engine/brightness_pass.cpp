#include "engine/brightness_pass.h"

#include "engine/edge_bands.h"
#include "engine/frame.h"
#include "engine/text_effects.h"
#include "engine/tiling.h"
#include "platform/picture_memory.h"

#include <cstring>

namespace engine {
namespace {

// The working picture may still share the source's pixels. Its own copy is
// made here from the picture memory: left to the first drawing, it would be
// a fresh allocation that costs more in page faults than the copy itself.
void ownPixels(platform::Picture& picture)
{
    QImage& pixels = picture.image();
    if (pixels.isDetached())
        return;
    QImage own = platform::allocatePixels(pixels.width(), pixels.height(), pixels.format());
    if (own.isNull())
        throw platform::PictureError("out of memory for the working picture");
    const size_t rowBytes = size_t(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(own.scanLine(y), pixels.constScanLine(y), rowBytes);
    pixels = own;
}

} // namespace

void brightnessPass(RenderContext& ctx)
{
    const settings::WaterSetup& s = ctx.setup.water;
    const bool drawsOnPicture = s.BorderTop || s.BorderRight || s.BorderLeft || s.BorderBottom || ctx.mark
        || ctx.text1.present() || ctx.text2.present();
    if (drawsOnPicture)
        ownPixels(*ctx.working);
    platform::Graphics& g = ctx.working->Graphics();
    drawEdgeBands(s, g, ctx.W, ctx.H, ctx.lengths);

    // The picture mark as it is: its Transparent setting is left alone here.
    if (ctx.mark) {
        if (s.witile)
            drawPictureMarkTiles(g, ctx.mark, ctx.markSize, ctx.W, ctx.H, ctx.lengths);
        else
            g.DrawPicture(ctx.mark, ctx.positions.PicX3, ctx.positions.PicY3);
    }

    drawTextMark(ctx, 1, *ctx.working, false);
    drawTextMark(ctx, 2, *ctx.working, false);

    if (s.ShowFrame)
        ctx.working = engine::drawFrame(ctx.setup.frame, ctx.working, ctx.lengths, &ctx.failure);
}

} // namespace engine
