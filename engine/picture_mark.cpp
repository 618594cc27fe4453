#include "engine/picture_mark.h"

#include "engine/scale_choice.h"
#include "engine/scale_rotate.h"
#include "engine/source_picture.h"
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

// The longest side the mark takes on a photo that wide.
int32_t sizeOnPicture(const settings::WaterSetup& s, int32_t photoWidth)
{
    return platform::toInt32(photoWidth * scaleFactorFor(s.WiScalePop));
}

// The mark drawn at size: each side to the nearest whole pixel, never below one.
platform::PicturePtr drawnAt(const platform::PicturePtr& mark, QSizeF size)
{
    const int w = std::max(1, platform::toInt32(std::round(size.width())));
    const int h = std::max(1, platform::toInt32(std::round(size.height())));
    if (w == mark->Width() && h == mark->Height())
        return mark; // kept by reference: nothing to redraw
    return kit::Scale(*mark, w, h);
}

} // namespace

QSizeF markSizeOnPicture(const settings::WaterSetup& s, QSize mark, int32_t photoWidth)
{
    if (!scaledToPicture(s))
        return mark;
    return scaledSize(mark.width(), mark.height(), OutputScale{sizeOnPicture(s, photoWidth), 0});
}

void placePictureMark(const settings::WaterSetup& s, int32_t height, int32_t width, const PositionScale& scale,
                      platform::PicturePtr& mark, MarkPositions& placed, double lengths, int32_t photoWidth)
{
    platform::guard(QStringLiteral("Error in watermarkImgSubImg"), [&] {
        if (mark) {
            if (scaledToPicture(s)) {
                const int32_t photo = photoWidth ? photoWidth : width;
                // A preview reduces the mark's size on the written photo, which its tiles step by.
                if (lengths == 1)
                    mark = WaterVars::ScaleImg(mark, sizeOnPicture(s, photo), 0);
                else
                    mark = drawnAt(mark, markSizeOnPicture(s, QSize(mark->Width(), mark->Height()), photo) * lengths);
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
    return drawnAt(mark, QSizeF(mark->Width(), mark->Height()) * scale);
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
    const QSizeF size =
        markSizeOnPicture(s, QSize(loaded->Width(), loaded->Height()), ctx.photoSize().width()) * ctx.lengths;
    if (s.wiInvert)
        mark = kit::Invert(*mark);
    if (!mark)
        throw std::runtime_error("the picture mark could not be inverted");
    placePictureMark(s, ctx.H, ctx.W, scale, mark, ctx.positions, ctx.lengths, ctx.photoSize().width());
    if (!mark)
        throw std::runtime_error("no picture mark after scaling");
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
