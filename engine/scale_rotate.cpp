/*
 * Scales a picture to a chosen side length and turns it by quarter turns, leaving the pixel work
 * to the kit. ScaleImg works out the target size, refuses one that is not allowed before the kit
 * is called, and reports failures through a guard as a null result. RotateImage maps degrees to
 * the counts quarterTurn takes.
 */
#include "engine/scale_rotate.h"

#include "kit/kit.h"
#include "platform/failures.h"

#include <stdexcept>

namespace WaterVars {

namespace {

// Kept in 64 bits until the size has been checked; only then does ScaleImg narrow it to int.
struct Size64 {
    int64_t width = 0, height = 0;
};

// Product first, then the division, truncated; in 64 bits so a large size
// cannot overflow. Sides of 0 (a picture without pixels) never divide.
Size64 targetSize(int64_t w, int64_t h, int64_t size, int32_t side)
{
    // Side 0 becomes the height for an upright picture and the width otherwise, a square included.
    if (side == 0)
        side = w < h ? 1 : 2;
    if (side == 1)
        return {size * w / h, size};
    // For example, 4000 x 3000 with size 1000 gives 1000 x 750.
    if (side == 2)
        return {size, size * h / w};
    // An unknown side code yields an empty size, which ScaleImg then refuses.
    return {0, 0};
}

// Why a scaling makes no picture, in words.
QString scalingCause(int64_t w, int64_t h, int64_t size, int32_t side, const Size64& target)
{
    static const char* const kSides[] = {"on its long side", "high", "wide"};
    // Also keeps the index into kSides within its three entries.
    if (side < 0 || side > 2)
        return QStringLiteral("the scaling's side code %1 names no side").arg(side);
    const QString to = size == 1 ? QStringLiteral("1 pixel") : QStringLiteral("%1 pixels").arg(size);
    return QStringLiteral("%1 x %2 pixels scaled to %3 %4 would be %5 x %6 pixels, %7")
        .arg(w)
        .arg(h)
        .arg(to, QLatin1String(kSides[side]))
        .arg(target.width)
        .arg(target.height)
        .arg(platform::pictureSizeLimit(target.width, target.height));
}

} // namespace

platform::PicturePtr ScaleImg(const platform::PicturePtr& picture, int32_t size, int32_t side, QString* cause)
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
        // A very thin picture can fail here: 4000 x 3 scaled to width 1000 has a height of 3000 /
        // 4000, cut to 0.
        if (!platform::pictureSizeAllowed(target.width, target.height)) {
            const QString words = scalingCause(w, h, size, side, target);
            // Written before the throw leaves the lambda; on success or any other failure *cause
            // stays as the caller set it.
            if (cause)
                *cause = words;
            throw platform::Cause(words);
        }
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
    // Width and height are swapped even for 0 degrees: a 300 x 200 picture gives a blank one of
    // 200 x 300.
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

} // namespace engine
