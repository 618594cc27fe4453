#include "engine/scale_rotate.h"

#include "kit/kit.h"
#include "platform/failures.h"

#include <stdexcept>

namespace WaterVars {

namespace {

struct Size64 {
    int64_t width = 0, height = 0;
};

// Product first, then the division, truncated; in 64 bits so a large size
// cannot overflow. Sides of 0 (a picture without pixels) never divide.
Size64 targetSize(int64_t w, int64_t h, int64_t size, int32_t side)
{
    if (side == 0)
        side = w < h ? 1 : 2;
    if (side == 1)
        return {size * w / h, size};
    if (side == 2)
        return {size, size * h / w};
    return {0, 0};
}

} // namespace

platform::PicturePtr ScaleImg(const platform::PicturePtr& picture, int32_t size, int32_t side)
{
    if (!picture) {
        platform::MsgBox(QStringLiteral("unable to open picture"));
        return nullptr;
    }
    platform::PicturePtr result;
    platform::guard(QStringLiteral("Problems making image in ScaleImg"), [&] {
        const int64_t w = picture->Width(), h = picture->Height();
        if (w <= 0 || h <= 0)
            throw std::runtime_error("picture without pixels");
        const Size64 target = targetSize(w, h, size, side);
        if (!platform::pictureSizeAllowed(target.width, target.height))
            throw std::runtime_error("no picture of that size");
        result = kit::Scale(*picture, int(target.width), int(target.height));
        if (!result)
            throw std::runtime_error("the kit made no picture");
    });
    return result;
}

platform::PicturePtr RotateImage(const platform::PicturePtr& picture, int32_t degrees)
{
    if (!picture)
        throw std::invalid_argument("no picture to turn");
    switch (degrees) {
    case 90: return engine::quarterTurn(*picture, 1);
    case 180: return engine::quarterTurn(*picture, 2);
    case 270: return engine::quarterTurn(*picture, 3);
    default: return platform::Picture::create(picture->Height(), picture->Width());
    }
}

} // namespace WaterVars

namespace engine {

platform::PicturePtr quarterTurn(const platform::Picture& picture, int32_t quarterTurns)
{
    switch (quarterTurns) {
    case 1: return kit::Rotate90(picture);
    case 2: return kit::Rotate180(picture);
    case 3: return kit::Rotate270(picture);
    default: return nullptr;
    }
}

platform::PicturePtr uprightPicture(const platform::PicturePtr& picture, const UprightSteps& steps)
{
    platform::PicturePtr upright = picture;
    if (upright && steps.mirrored)
        upright = kit::MirrorLeftRight(*upright);
    if (upright && steps.quarterTurns >= 1 && steps.quarterTurns <= 3)
        upright = quarterTurn(*upright, steps.quarterTurns);
    return upright;
}

} // namespace engine
