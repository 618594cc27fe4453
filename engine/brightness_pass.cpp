#include "engine/brightness_pass.h"

#include "engine/edge_bands.h"
#include "engine/frame.h"
#include "engine/text_effects.h"
#include "engine/tiling.h"
#include "platform/picture_memory.h"
#include "settings/water_vars.h"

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
    using namespace WaterVars;
    const bool drawsOnPicture = BorderTop || BorderRight || BorderLeft || BorderBottom || WIpicture
        || ctx.text1.present() || ctx.text2.present();
    if (drawsOnPicture)
        ownPixels(*ctx.working);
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
