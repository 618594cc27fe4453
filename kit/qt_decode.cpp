#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QImageReader>

namespace kit {

using namespace detail;

namespace {

void raiseQtAllocationLimit()
{
    // Qt's own cap (256 MB) would refuse pictures our limit allows; 8 bytes a
    // pixel covers the 16-bit formats its plug-ins decode to.
    static const bool once = [] {
        QImageReader::setAllocationLimit(static_cast<int>(platform::kMaxPicturePixels * 8 / (1024 * 1024)) + 1);
        return true;
    }();
    Q_UNUSED(once);
}

// Qt says 96 dpi when a file has no resolution; a file without one is 72 here.
void resolutionOf(const QString& path, const QImage& image, FileFormat format, double& x, double& y)
{
    if (format == FileFormat::Tiff)
        return tiffResolution(path, x, y);
    static const int defaultDpm = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    const bool none = image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0
        || (image.dotsPerMeterX() == defaultDpm && image.dotsPerMeterY() == defaultDpm);
    x = none ? 72 : image.dotsPerMeterX() * 0.0254;
    y = none ? 72 : image.dotsPerMeterY() * 0.0254;
}

} // namespace

PicturePtr OpenAsPicture(const QString& path, DecodeReport* report)
{
    if (!isRegularOrReported(path, report))
        return nullptr;
    const FileFormat format = sniffFormat(path);
    // JPEG goes to our own reader: it caps progressive scans, which Qt's does
    // not, decodes straight into the picture and reads the JFIF density. It
    // keeps what a damaged file gives, as Qt's reader does.
    if (format == FileFormat::Jpeg)
        return OpenAsJPEG(path, true, report);
    // So does PNG: Qt's reader leaves libpng's errors on the terminal and
    // says nothing of them to us.
    if (format == FileFormat::Png)
        return OpenAsPNG(path, report);
    // Phone and web pictures, which Qt's plug-ins here do not read.
    if (format == FileFormat::Heif)
        return OpenAsHEIF(path, report);
    if (format == FileFormat::WebP)
        return OpenAsWebP(path, report);

    raiseQtAllocationLimit();
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && !platform::pictureSizeAllowed(size.width(), size.height()))
        return nullptr;
    // Qt's plug-ins decode into an image of their own, which the picture
    // takes over when it is RGB32 and converts otherwise (an alpha channel
    // into a mask and a copy without it).
    if (size.isValid()) {
        const QImage::Format decoded = reader.imageFormat();
        const bool alpha = QImage::toPixelFormat(decoded).alphaUsage() == QPixelFormat::UsesAlpha;
        const qint64 extraPerPixel = decoded == QImage::Format_RGB32 ? 0 : alpha ? 8 : 4;
        if (!fitsMemoryBudget(size.width(), size.height(), extraPerPixel * size.width() * size.height(), report))
            return nullptr;
    }
    QImage image;
    const bool read = reader.read(&image);
    if (report && endsBeforeItsPicture(path)) {
        report->damaged = true;
        report->problem = QStringLiteral("the file is cut short");
    }
    if (!read || !platform::pictureSizeAllowed(image.width(), image.height()))
        return nullptr;
    auto picture = Picture::fromImage(image);
    resolutionOf(path, image, format, picture->HorizontalResolution, picture->VerticalResolution);
    return picture;
}

} // namespace kit
