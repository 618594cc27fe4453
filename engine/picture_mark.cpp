#include "engine/picture_mark.h"

#include "engine/scale_choice.h"
#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "platform/failures.h"
#include "platform/numbers.h"
#include "settings/setup_value.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace WaterVars {

namespace {

// The corner margins: 5 pixels plus 5 % of the side at the top (and on the
// left of the upper row), 3 % at the bottom, on the right and on the left of
// the lower rows. The middle row and centre column centre the mark exactly.
// "(W - iw) - 5" is an integer difference, taken in 64 bits; the margins'
// fixed 5 pixels are drawn times lengths.
double cornerX(int32_t code, int32_t W, int32_t iw, double lengths)
{
    const double fixedMargin = 5 * lengths;
    if (code == 0)
        return fixedMargin + 0.05 * W;
    if (code <= 2)
        return fixedMargin + 0.03 * W;
    if (code <= 5)
        return W * 0.5 - iw * 0.5;
    return (double(int64_t(W) - iw) - fixedMargin) - 0.03 * W;
}

double cornerY(int32_t code, int32_t H, int32_t ih, double lengths)
{
    const double fixedMargin = 5 * lengths;
    switch (code % 3) {
    case 0: return fixedMargin + 0.05 * H;
    case 1: return H * 0.5 - ih * 0.5;
    default: return (double(int64_t(H) - ih) - fixedMargin) - 0.03 * H;
    }
}

} // namespace

void WaterMarkImgSubImg(int32_t height, int32_t width, const engine::PositionScale& positions)
{
    const settings::WaterSetup setup = settings::currentWaterSetup();
    engine::MarkPositions placed = engine::positionsOf(setup);
    engine::placePictureMark(setup, height, width, positions, WIpicture, placed, 1);
    engine::storePositions(placed);
}

} // namespace WaterVars

namespace engine {

namespace {

bool scaledToPicture(const settings::WaterSetup& s) { return s.WiScale && s.WiScalePop != 0; }

} // namespace

void placePictureMark(const settings::WaterSetup& s, int32_t height, int32_t width, const PositionScale& scale,
                      platform::PicturePtr& mark, MarkPositions& placed, double lengths)
{
    platform::guard(QStringLiteral("Error in watermarkImgSubImg"), [&] {
        if (mark) {
            if (scaledToPicture(s)) {
                const int32_t size = platform::toInt32(width * scaleFactorFor(s.WiScalePop));
                mark = WaterVars::ScaleImg(mark, size, 0);
            }
            if (!mark)
                throw std::runtime_error("no picture mark after scaling");
            const int32_t iw = mark->Width(), ih = mark->Height();
            if (s.WIposition >= 0 && s.WIposition <= 8) {
                placed.PicX3 = platform::toInt32(WaterVars::cornerX(s.WIposition, width, iw, lengths));
                placed.PicY3 = platform::toInt32(WaterVars::cornerY(s.WIposition, height, ih, lengths));
            }
        }
        if (s.WICustom) {
            placed.PicX3 = customCoordinate(s.WIPicX, scale.x);
            placed.PicY3 = customCoordinate(s.WIPicY, scale.y);
        }
    });
}

platform::PicturePtr previewMark(const platform::PicturePtr& mark, double scale)
{
    if (!mark)
        return nullptr;
    const int w = std::max(1, platform::toInt32(std::round(mark->Width() * scale)));
    const int h = std::max(1, platform::toInt32(std::round(mark->Height() * scale)));
    if (w == mark->Width() && h == mark->Height())
        return mark; // kept by reference: nothing to redraw
    return kit::Scale(*mark, w, h);
}

void preparePictureMark(RenderContext& ctx, const PositionScale& scale)
{
    const settings::WaterSetup& s = ctx.setup.water;
    const platform::PicturePtr& loaded = s.WIpicture;
    ctx.mark = nullptr;
    if (!loaded)
        return;
    // A mark scaled to the picture takes its size from the picture; any
    // other has its size on the written photo.
    const bool toPicture = scaledToPicture(s);
    platform::PicturePtr mark = toPicture ? loaded : previewMark(loaded, ctx.lengths);
    if (!mark)
        throw std::runtime_error("the picture mark could not be reduced");
    QSizeF size = QSizeF(loaded->Width(), loaded->Height()) * ctx.lengths;
    if (s.wiInvert)
        mark = kit::Invert(*mark);
    if (!mark)
        throw std::runtime_error("the picture mark could not be inverted");
    placePictureMark(s, ctx.H, ctx.W, scale, mark, ctx.positions, ctx.lengths);
    if (!mark)
        throw std::runtime_error("no picture mark after scaling");
    if (toPicture)
        size = QSizeF(mark->Width(), mark->Height());
    // An amount of 0 changes nothing, so it is only run to get a copy the
    // pass may mark as Transparent when inverting and scaling made none.
    if (s.WITransparency != 0 || mark == loaded)
        mark = kit::ChangeBrightnessLinear(*mark, double(s.WITransparency));
    if (!mark)
        throw std::runtime_error("the picture mark's brightness could not be changed");
    ctx.mark = mark;
    ctx.markSize = size;
}

void preparePictureMark(int32_t W, int32_t H, const PositionScale& positions)
{
    RenderContext ctx;
    ctx.setup.water = settings::currentWaterSetup();
    ctx.W = W;
    ctx.H = H;
    ctx.positions = positionsOf(ctx.setup.water);
    try {
        preparePictureMark(ctx, positions);
    } catch (...) {
        storePositions(ctx.positions);
        throw;
    }
    WaterVars::WIpicture = ctx.mark;
    storePositions(ctx.positions);
}

} // namespace engine
