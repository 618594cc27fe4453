/*
 * Draws into the image of a target picture and measures text with the current settings. The
 * DrawPicture overloads all end in the last one, which hands unscaled copies to blend and scales
 * the rest with QPainter. Without a target, pixels() returns null and drawing does nothing, while
 * measuring still works because it reads only the text settings.
 */
#include "platform/graphics.h"

#include "platform/blend.h"
#include "platform/shapes.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// Runs before the target is looked at, so a null picture throws even on a surface without pixels.
const Picture& required(const PicturePtr& picture)
{
    if (!picture)
        throw std::invalid_argument("DrawPicture: no picture");
    return *picture;
}

} // namespace

// Keeps a plain pointer and owns nothing: the picture must outlive its surface.
Graphics::Graphics(Picture& target)
    : target_(&target)
{
}

Graphics::Graphics() = default;

QImage* Graphics::pixels() const
{
    return target_ ? &target_->image() : nullptr;
}

int Graphics::Width() const
{
    return target_ ? target_->Width() : 0;
}

int Graphics::Height() const
{
    return target_ ? target_->Height() : 0;
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    if (QImage* image = pixels())
        blend::fillRect(*image, {x, y, width, height}, ForeColor.rgb());
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y)
{
    DrawPicture(required(picture), x, y);
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y, int destWidth, int destHeight)
{
    const Picture& source = required(picture);
    DrawPicture(source, x, y, destWidth, destHeight, 0, 0, source.Width(), source.Height());
}

void Graphics::DrawPicture(const PicturePtr& picture, int x, int y, int destWidth, int destHeight,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    DrawPicture(required(picture), x, y, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int destWidth, int destHeight,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    QImage* image = pixels();
    if (!image || destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    // Equal sizes need no resampling, so the pixels skip the painter and its filtering.
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        blend::drawPicture(*image, picture, {sourceX, sourceY, sourceWidth, sourceHeight}, x, y);
        return;
    }

    // Scaled: cut the source rectangle to the picture and the destination in
    // proportion, then to the target, all in doubles (no int overflow).
    const blend::Rect64 inSource = blend::clipped({sourceX, sourceY, sourceWidth, sourceHeight},
                                                  picture.Width(), picture.Height());
    if (inSource.empty())
        return;
    const double scaleX = double(destWidth) / sourceWidth;
    const double scaleY = double(destHeight) / sourceHeight;
    // Example: a picture 100 wide, sourceX -10, sourceWidth 50, destWidth 100 and x 0 give a scale
    // of 2. The cut source runs from 0 to 40, so the destination starts at 20 and is 80 wide.
    const QRectF dest(x + (inSource.x - sourceX) * scaleX, y + (inSource.y - sourceY) * scaleY,
                      inSource.width * scaleX, inSource.height * scaleY);
    const QRectF visible = dest.intersected(QRectF(image->rect()));
    if (visible.isEmpty())
        return;

    // The casts cannot overflow, as the rectangle now lies inside the picture. The copy holds just
    // this area, so its own origin corresponds to the corner of dest.
    const QRect sourceArea(int(inSource.x), int(inSource.y), int(inSource.width), int(inSource.height));
    QImage source = blend::withAlpha(picture, sourceArea);
    QPainter painter(image);
    // Both sides must shrink or stay; if either grows, the painter's filter below does the work.
    if (dest.width() <= source.width() && dest.height() <= source.height()) {
        // Shrinking: average the source down first (the painter's bilinear
        // filter would alias), then draw at the new size.
        const QSize size(std::max(1, int(std::lround(dest.width()))), std::max(1, int(std::lround(dest.height()))));
        // The size is at least 1 each way, since a side rounded to 0 would give a null image.
        source = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A whole-pixel position keeps the averaged image from being resampled a second time.
        painter.drawImage(QPointF(std::round(dest.x()), std::round(dest.y())), source);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Maps the visible part back into the source copy, so only that part is scaled, however large
    // dest is. At scale 4 with dest starting at -8, visible starts at 0 and from starts at 2.
    const QRectF from((visible.x() - dest.x()) / scaleX, (visible.y() - dest.y()) / scaleY,
                      visible.width() / scaleX, visible.height() / scaleY);
    painter.drawImage(visible, source, from);
}

void Graphics::DrawObject(const Object2D& object, double x, double y)
{
    if (QImage* image = pixels())
        object.drawOn(*image, x, y);
}

// Collects the settings at each call, so a changed font or size counts from the next measurement.
TextStyle Graphics::textStyle() const
{
    return {TextFont, TextSize, Bold, Italic, false};
}

double Graphics::StringWidth(const QString& text) const
{
    return textWidth(textStyle(), text);
}

int Graphics::StringHeight(const QString& text, double wrapWidth) const
{
    return textHeight(textStyle(), text, wrapWidth);
}

} // namespace platform
