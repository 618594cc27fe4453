#pragma once
// The framework's picture: 32-bit pixels, an optional mask (black = opaque),
// the Transparent flag and a resolution. Pictures are shared objects, as in
// the framework, so they travel as PicturePtr.
#include <QImage>
#include <memory>

namespace platform {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
public:
    // A new picture starts white and fully opaque.
    Picture(int width, int height);
    // Takes the pixels as they are (converted to RGB32; an alpha channel
    // becomes the mask).
    explicit Picture(const QImage& image);

    static PicturePtr create(int width, int height) { return std::make_shared<Picture>(width, height); }
    static PicturePtr fromImage(const QImage& image) { return std::make_shared<Picture>(image); }

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    // The mask is made on first use, same size, black: a fresh mask hides nothing.
    PicturePtr Mask();
    bool hasMask() const { return mask_ != nullptr; }
    const PicturePtr& maskOrNull() const { return mask_; }
    void setMask(PicturePtr mask) { mask_ = std::move(mask); }

    // 1: pure white pixels are left out when the picture is drawn.
    int Transparent = 0;
    double HorizontalResolution = 72;
    double VerticalResolution = 72;

    // A deep copy: pixels, mask, flag and resolution.
    PicturePtr clone() const;

private:
    QImage image_;
    PicturePtr mask_;
};

// The one pixel limit of the program: larger pictures are refused as "no picture".
constexpr int kMaxPictureSide = 30000;
constexpr qint64 kMaxPicturePixels = 400LL * 1000 * 1000;
bool pictureSizeAllowed(qint64 width, qint64 height);

} // namespace platform
