/*
 * Puts a frame and matte around a finished picture by drawing them on a new, larger canvas.
 * drawFrame does the work under a guard and returns null on failure: the canvas grows by
 * frameReach on each side, the band, stretched image or tiled image is painted, and the picture
 * goes on top. Border and matte widths are multiplied by lengths; the FrameVars functions use the
 * current frame setup at scale 1.
 */
#include "engine/frame.h"

#include "engine/lengths.h"
#include "platform/failures.h"
#include "platform/graphics.h"
#include "platform/numbers.h"
#include "platform/shapes.h"
#include "settings/setup_value.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// A hand-edited setup can hold negative widths; they draw as no band at all
// rather than cropping the picture.
int64_t borderWidth(const settings::FrameSetup& f)
{
    return std::max<int32_t>(f.Frame_border_width, 0);
}

int64_t matteWidth(const settings::FrameSetup& f)
{
    return std::max<int32_t>(f.Matte_width, 0);
}

platform::PicturePtr framed(const settings::FrameSetup& f, const platform::PicturePtr& picture, double lengths)
{
    if (!picture)
        throw std::invalid_argument("no picture to frame");
    const int64_t bw = scaledLength(borderWidth(f), lengths);
    const int64_t reach = frameReach(f, lengths);
    // Kept in 64 bits until the size is checked; the casts to int further down rely on that check.
    // A picture 800 wide with border 20 and matte 30 has reach 50 and gives W = 900.
    const int64_t W = picture->Width() + 2 * reach;
    const int64_t H = picture->Height() + 2 * reach;
    if (!platform::pictureSizeAllowed(W, H))
        throw platform::Cause(QStringLiteral("the frame and matte make the photo %1 x %2 pixels, %3")
                                  .arg(W)
                                  .arg(H)
                                  .arg(platform::pictureSizeLimit(W, H)));

    platform::RectShape rect;
    // One border width smaller than the canvas, so the outline lies in the middle of the band:
    // with W 900 and bw 20 it is 880 wide around 450 and spans 10 to 890.
    rect.Width = double(W - bw);
    rect.Height = double(H - bw);
    rect.Border = f.Frame_transparency;
    rect.BorderColor = f.Frame_border_color;
    rect.FillColor = f.Matte_color;
    rect.BorderWidth = double(bw);

    auto result = platform::Picture::create(int(W), int(H));
    result->Transparent = 1;
    platform::Graphics& g = result->Graphics();
    g.UseOldRenderer = true;

    const int32_t x = platform::toInt32(double(W - bw) / 2.0 + double(bw) / 2.0);
    const int32_t y = platform::toInt32(double(H - bw) / 2.0 + double(bw) / 2.0);
    if (f.Frame_Type == 0) {
        g.DrawObject(rect, x, y);
    } else if (f.Frame_Type == 1 && f.Single_image_frame) {
        // tileSingleImage takes the height first; swapped arguments would still compile, both
        // being int32_t.
        if (f.single_image_scaleup)
            g.DrawPicture(f.Single_image_frame, 0, 0, int(W), int(H));
        else
            g.DrawPicture(tileSingleImage(f, f.Single_image_frame, int32_t(H), int32_t(W), lengths), 0, 0);
    }
    g.DrawPicture(picture, int(reach), int(reach));
    return result;
}

} // namespace

int64_t frameReach(const settings::FrameSetup& frame, double lengths)
{
    // Each width is rounded by itself, as framed does with the border: 5 and 5 at scale 0.5 become
    // 3 + 3 = 6, not 5.
    return scaledLength(borderWidth(frame), lengths) + scaledLength(matteWidth(frame), lengths);
}

platform::PicturePtr drawFrame(const settings::FrameSetup& frame, const platform::PicturePtr& picture, double lengths,
                               QString* cause)
{
    platform::PicturePtr result;
    const bool drawn = platform::guard(QStringLiteral("error in drawframe"), [&] {
        try {
            result = framed(frame, picture, lengths);
        } catch (const platform::Cause& failure) {
            if (cause)
                *cause = failure.words();
            // Passed on so that the guard sees the failure; swallowed here, it would count as
            // drawn.
            throw;
        }
    });
    return drawn ? result : nullptr;
}

platform::PicturePtr tileSingleImage(const settings::FrameSetup& frame, const platform::PicturePtr& image, int32_t H,
                                     int32_t W, double lengths)
{
    if (!image)
        throw std::invalid_argument("no frame image");
    auto result = platform::Picture::create(W, H);
    platform::Graphics& g = result->Graphics();
    g.UseOldRenderer = true;

    const int32_t iw = image->Width();
    const int32_t ih = image->Height();
    int32_t c = int32_t(borderWidth(frame));
    // Two corners must fit along each side of the image, else c becomes a third of that side.
    // Border 40 on a 90 x 60 image passes the first test (90 against 80) and fails the second, so
    // c becomes 20.
    if (iw < 2 * int64_t(c))
        c = platform::toInt32(iw / 3.0);
    if (ih < 2 * int64_t(c))
        c = platform::toInt32(ih / 3.0);
    // d: the pieces' width on the frame.
    const int32_t d = int32_t(scaledLength(c, lengths));
    // Both inner lengths use the longer one: the shorter side's edges run
    // past their far corner, which is drawn over them.
    const int32_t L = std::max(H - 2 * d, W - 2 * d);

    // An edge must come before the corner at its far end. For W 900, H 600 and d 20, L is 860: the
    // left edge starts at 20 and runs past the corner at 580, which then covers it.
    g.DrawPicture(image, 0, 0, d, d, 0, 0, c, c);                        // top-left corner
    g.DrawPicture(image, d, 0, L, d, c + 2, 0, c, c);                    // top edge
    g.DrawPicture(image, W - d, 0, d, d, iw - c, 0, c, c);               // top-right corner
    g.DrawPicture(image, 0, d, d, L, 0, c + 2, c, c);                    // left edge
    g.DrawPicture(image, W - d, d, d, L, iw - c, c + 2, c, c);           // right edge
    g.DrawPicture(image, 0, H - d, d, d, 0, ih - c, c, c);               // bottom-left corner
    g.DrawPicture(image, d, H - d, L, d, c + 2, ih - c, c, c);           // bottom edge
    g.DrawPicture(image, W - d, H - d, d, d, iw - c, ih - c, c, c);      // bottom-right corner
    return result;
}

} // namespace engine

namespace FrameVars {

platform::PicturePtr DrawFrame(const platform::PicturePtr& picture)
{
    return engine::drawFrame(settings::currentFrameSetup(), picture, 1);
}

platform::PicturePtr tileSingleImage(const platform::PicturePtr& image, int32_t H, int32_t W)
{
    // No guard here, unlike DrawFrame: a null image throws std::invalid_argument to the caller.
    return engine::tileSingleImage(settings::currentFrameSetup(), image, H, W, 1);
}

} // namespace FrameVars
