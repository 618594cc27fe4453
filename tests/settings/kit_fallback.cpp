// Stand-in decoders for as long as the imaging kit has none of its own: weak,
// so the kit's real readers take over as soon as they exist.
#include "kit/kit.h"

#include <QImageReader>

namespace kit {

namespace {
PicturePtr readWith(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    return image.isNull() ? nullptr : Picture::fromImage(image);
}
} // namespace

__attribute__((weak)) PicturePtr OpenAsPicture(const QString& path) { return readWith(path, nullptr); }
__attribute__((weak)) PicturePtr OpenAsJPEG(const QString& path, bool) { return readWith(path, "jpeg"); }
__attribute__((weak)) PicturePtr OpenAsTiff(const QString& path) { return readWith(path, "tiff"); }
__attribute__((weak)) PicturePtr OpenAsPNG(const QString& path) { return readWith(path, "png"); }

} // namespace kit
