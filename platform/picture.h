#pragma once
// The framework's picture: 32-bit pixels, an optional mask (black = opaque),
// the Transparent flag and a resolution. Pictures are shared objects, as in
// the framework, so they travel as PicturePtr.
#include <QImage>
#include <memory>
#include <stdexcept>

namespace platform {

class Picture;
class Graphics;
using PicturePtr = std::shared_ptr<Picture>;

// A picture that cannot be made (too large, or out of memory).
struct PictureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Picture {
public:
    // A new picture starts white and fully opaque. Sides under 1 become 1;
    // a size over the program's pixel limit throws PictureError.
    Picture(int width, int height);
    // Takes the pixels as they are (converted to RGB32; an alpha channel
    // becomes the mask).
    explicit Picture(const QImage& image);
    ~Picture();
    // Its Graphics points back at it, so a picture stays where it was made.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    static PicturePtr create(int width, int height) { return std::make_shared<Picture>(width, height); }
    static PicturePtr fromImage(const QImage& image) { return std::make_shared<Picture>(image); }

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    // The drawing surface, made on first use and the same object afterwards,
    // so its settings (ForeColor, text settings) last between uses.
    platform::Graphics& Graphics();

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
    std::unique_ptr<platform::Graphics> graphics_;
};

// The one pixel limit of the program: larger pictures are refused as "no picture".
constexpr qint64 kMaxPicturePixels = 400LL * 1000 * 1000;
// The longest side the drawing layer paints whole: Qt's raster engine leaves
// every pixel at or past 2^23 - 1 in either direction unpainted.
constexpr int kMaxPictureSide = (1 << 23) - 1;
bool pictureSizeAllowed(qint64 width, qint64 height);
// Why a size is not allowed, in words that follow it ("more than the 400
// megapixels Stampwell works on"); empty for an allowed size.
QString pictureSizeLimit(qint64 width, qint64 height);

// The memory one picture may take while it is decoded and worked on: a
// quarter of what this process may have (physical memory, or less under a
// control group's or an address-space limit), so the program, the system and
// other pictures in flight keep the rest. Decoders refuse a picture whose
// working set is larger; a batch fits its pictures in flight within it.
qint64 pictureMemoryBudget();
// A picture's working set through the pipeline: its pixels and one full copy
// (turned upright, framed or drawn on while the source lives), 4 bytes a
// pixel each, plus what its decoder holds besides (a progressive JPEG's
// coefficients for the whole image). Never overflows: past the range of a
// qint64 it is the largest one.
qint64 pictureWorkingSet(qint64 width, qint64 height, qint64 decoderBytes = 0);

} // namespace platform
