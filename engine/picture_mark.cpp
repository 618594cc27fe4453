#include "engine/picture_mark.h"

#include "engine/scale_choice.h"
#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "platform/failures.h"
#include "platform/numbers.h"
#include "settings/water_vars.h"

#include <stdexcept>

namespace WaterVars {

namespace {

// The corner margins: 5 pixels plus 5 % of the side at the top (and on the
// left of the upper row), 3 % at the bottom, on the right and on the left of
// the lower rows. The middle row and centre column centre the mark exactly.
// "(W - iw) - 5" is an integer difference, taken in 64 bits.
double cornerX(int32_t code, int32_t W, int32_t iw)
{
    if (code == 0)
        return 5 + 0.05 * W;
    if (code <= 2)
        return 5 + 0.03 * W;
    if (code <= 5)
        return W * 0.5 - iw * 0.5;
    return double(int64_t(W) - iw - 5) - 0.03 * W;
}

double cornerY(int32_t code, int32_t H, int32_t ih)
{
    switch (code % 3) {
    case 0: return 5 + 0.05 * H;
    case 1: return H * 0.5 - ih * 0.5;
    default: return double(int64_t(H) - ih - 5) - 0.03 * H;
    }
}

} // namespace

void WaterMarkImgSubImg(int32_t height, int32_t width, const engine::PositionScale& positions)
{
    platform::guard(QStringLiteral("Error in watermarkImgSubImg"), [&] {
        if (WIpicture) {
            if (WiScale && WiScalePop != 0) {
                const int32_t size = platform::toInt32(width * engine::scaleFactorFor(WiScalePop));
                WIpicture = ScaleImg(WIpicture, size, 0);
            }
            if (!WIpicture)
                throw std::runtime_error("no picture mark after scaling");
            const int32_t iw = WIpicture->Width(), ih = WIpicture->Height();
            if (WIposition >= 0 && WIposition <= 8) {
                PicX3 = platform::toInt32(cornerX(WIposition, width, iw));
                PicY3 = platform::toInt32(cornerY(WIposition, height, ih));
            }
        }
        if (WICustom) {
            PicX3 = engine::customCoordinate(WIPicX, positions.x);
            PicY3 = engine::customCoordinate(WIPicY, positions.y);
        }
    });
}

} // namespace WaterVars

namespace engine {

void preparePictureMark(int32_t W, int32_t H, const PositionScale& positions)
{
    using namespace WaterVars;
    if (!WIpicture)
        return;
    const platform::PicturePtr loaded = WIpicture;
    if (wiInvert)
        WIpicture = kit::Invert(*loaded);
    if (!WIpicture)
        throw std::runtime_error("the picture mark could not be inverted");
    WaterMarkImgSubImg(H, W, positions);
    if (!WIpicture)
        throw std::runtime_error("no picture mark after scaling");
    // An amount of 0 changes nothing, so it is only run to get a copy the
    // pass may mark as Transparent when inverting and scaling made none.
    if (WITransparency != 0 || WIpicture == loaded)
        WIpicture = kit::ChangeBrightnessLinear(*WIpicture, double(WITransparency));
    if (!WIpicture)
        throw std::runtime_error("the picture mark's brightness could not be changed");
}

} // namespace engine
