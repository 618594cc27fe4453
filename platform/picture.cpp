/*
 * Builds and copies pictures that keep colour and opacity in two RGB32 images, the second one a
 * picture of its own that may be absent. The size check runs before pixels are allocated for a
 * blank picture, and a failed allocation throws instead of leaving a picture without pixels. The
 * mask and the drawing surface are made when first asked for.
 */
#include "platform/picture.h"

#include "platform/graphics.h"
#include "platform/picture_memory.h"

namespace platform {

bool pictureSizeAllowed(qint64 width, qint64 height)
{
    // The sides are tested before the product, so the multiplication stays far inside the qint64
    // range.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && width * height <= kMaxPicturePixels;
}

QString pictureSizeLimit(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("which is no picture");
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return QStringLiteral("more than the %1 pixels a side Stampwell can draw on").arg(kMaxPictureSide);
    // 30000 by 20000 passes the side test but makes 600 million pixels, so it is refused here with
    // the 400 megapixel text.
    if (width * height > kMaxPicturePixels)
        return QStringLiteral("more than the %1 megapixels Stampwell works on").arg(kMaxPicturePixels / 1000000);
    return {};
}

Picture::Picture(int width, int height)
{
    // Raised before the check, which refuses 0: a request for 0 by 50 becomes 1 by 50 instead of
    // throwing.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!pictureSizeAllowed(width, height))
        throw PictureError("picture too large");
    image_ = allocatePixels(width, height);
    if (image_.isNull())
        throw PictureError("out of memory for a picture");
    // The allocated pixels are uninitialised until this fill.
    image_.fill(Qt::white);
}

Picture::~Picture() = default;

Graphics& Picture::Graphics()
{
    if (!graphics_)
        graphics_ = std::make_unique<platform::Graphics>(*this);
    return *graphics_;
}

Picture::Picture(const QImage& image)
{
    if (image.hasAlphaChannel()) {
        QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
        QImage mask(alpha.size(), QImage::Format_RGB32);
        for (int y = 0; y < alpha.height(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
            QRgb* dst = reinterpret_cast<QRgb*>(mask.scanLine(y));
            for (int x = 0; x < alpha.width(); ++x) {
                // Opacity is inverted: alpha 255 gives 0 (black), alpha 0 gives 255 (white), alpha
                // 55 gives 200.
                const int m = 255 - qAlpha(src[x]);
                dst[x] = qRgb(m, m, m);
            }
        }
        // The mask image has no alpha channel, so this nested construction takes the other branch
        // and goes no deeper.
        mask_ = std::make_shared<Picture>(mask);
        // Unpremultiplied colour, as the file stored it.
        image_ = alpha.convertToFormat(QImage::Format_RGB32);
    } else {
        image_ = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    }
}

PicturePtr Picture::Mask()
{
    if (!mask_) {
        QImage black = allocatePixels(Width(), Height());
        if (black.isNull())
            throw PictureError("out of memory for a mask");
        black.fill(Qt::black);
        mask_ = std::make_shared<Picture>(black);
    }
    return mask_;
}

PicturePtr Picture::clone() const
{
    // copy() detaches the pixels; handing over image_ itself would only share them until one side
    // writes.
    auto copy = std::make_shared<Picture>(image_.copy());
    if (mask_)
        copy->mask_ = mask_->clone();
    copy->Transparent = Transparent;
    copy->HorizontalResolution = HorizontalResolution;
    copy->VerticalResolution = VerticalResolution;
    return copy;
}

} // namespace platform
