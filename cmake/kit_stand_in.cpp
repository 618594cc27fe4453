// The imaging kit's decoders through Qt's image readers, built only while the
// kit folder has no sources of its own, so the program links meanwhile.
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

PicturePtr OpenAsPicture(const QString& path) { return readWith(path, nullptr); }
PicturePtr OpenAsJPEG(const QString& path, bool) { return readWith(path, "jpeg"); }
PicturePtr OpenAsTiff(const QString& path) { return readWith(path, "tiff"); }
PicturePtr OpenAsPNG(const QString& path) { return readWith(path, "png"); }

} // namespace kit
