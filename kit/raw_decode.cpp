/*
 * Reads camera raw files through LibRaw, either for the size alone or as a developed 8-bit
 * picture. Decoding must go in LibRaw's order: open, unpack, process, then make the memory image,
 * with the size and memory limits checked between opening and unpacking. Data errors arrive
 * through a callback into a local string, which becomes the damage report if decoding fails or the
 * picture survives with faults.
 */
#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QFile>
#include <libraw/libraw.h>
#include <memory>

namespace kit {

namespace {

// LibRaw's word on damaged data, kept instead of printed.
void keepDataError(void* said, const char*, const int offset)
{
    auto* text = static_cast<QString*>(said);
    // Only the first error is kept, since later ones often follow from it. A negative offset is
    // LibRaw's sign for an unexpected end of file.
    if (text->isEmpty())
        *text = offset < 0 ? QStringLiteral("the file is cut short")
                           : QStringLiteral("data corrupted at byte %1").arg(offset);
}

void reportDamage(DecodeReport* report, const QString& problem)
{
    if (!report)
        return;
    report->damaged = true;
    report->problem = problem;
}

} // namespace

std::optional<QSize> ReadRawSize(const QString& path)
{
    if (!IsRegularFile(path))
        return std::nullopt;
    auto raw = std::make_unique<LibRaw>();
    QString dataError; // not said: only the size is asked for
    raw->set_dataerror_handler(keepDataError, &dataError);
    // No turn is asked for, as in OpenAsRaw, so both speak of the stored orientation.
    raw->imgdata.params.user_flip = 0;
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS)
        return std::nullopt;
    const auto& sizes = raw->imgdata.sizes;
    if (sizes.width <= 0 || sizes.height <= 0)
        return std::nullopt;
    return QSize(sizes.width, sizes.height);
}

PicturePtr OpenAsRaw(const QString& path, DecodeReport* report)
{
    if (!IsRegularFile(path))
        return nullptr;
    auto raw = std::make_unique<LibRaw>();
    QString dataError;
    raw->set_dataerror_handler(keepDataError, &dataError);
    auto& params = raw->imgdata.params;
    params.user_flip = 0;        // the stored orientation stays; the caller turns it upright
    params.use_camera_wb = 1;    // as shot
    params.output_bps = 8;
    params.max_raw_memory_mb = 2048;
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS)
        return nullptr;
    const auto& sizes = raw->imgdata.sizes;
    // The sensor area can be larger than the visible picture, and unpacking needs room for it, so
    // both are held to the limit.
    if (!platform::pictureSizeAllowed(sizes.width, sizes.height) || !platform::pictureSizeAllowed(sizes.raw_width, sizes.raw_height))
        return nullptr;
    // The sensor's samples, LibRaw's four 16-bit channels a pixel and its 8-bit copy.
    const qint64 rawBytes = qint64(sizes.raw_width) * sizes.raw_height * 2 + qint64(sizes.width) * sizes.height * 11;
    // At 6000 x 4000 for both areas this is 48 million bytes of samples plus 264 million for the 8
    // + 3 bytes a pixel. The null report means a refusal here is not recorded.
    if (!detail::fitsMemoryBudget(sizes.width, sizes.height, rawBytes, nullptr))
        return nullptr;
    // A file LibRaw took by its header and cannot decode is a damaged one.
    if (const int failed = raw->unpack(); failed != LIBRAW_SUCCESS) {
        // The callback's text says where the data broke, so it is preferred to LibRaw's general
        // message for the code.
        reportDamage(report, dataError.isEmpty() ? QString::fromLatin1(libraw_strerror(failed)) : dataError);
        return nullptr;
    }
    if (const int failed = raw->dcraw_process(); failed != LIBRAW_SUCCESS) {
        reportDamage(report, dataError.isEmpty() ? QString::fromLatin1(libraw_strerror(failed)) : dataError);
        return nullptr;
    }
    int error = 0;
    libraw_processed_image_t* processed = raw->dcraw_make_mem_image(&error);
    if (!processed)
        return nullptr;
    PicturePtr picture;
    if (processed->type == LIBRAW_IMAGE_BITMAP && processed->bits == 8
        && (processed->colors == 3 || processed->colors == 1)
        && platform::pictureSizeAllowed(processed->width, processed->height)) {
        // The view borrows LibRaw's buffer. Its rows are packed, so the stride is given: 5 RGB
        // pixels take 15 bytes, where QImage would assume 16. Converting to RGB32 copies the
        // pixels, which lets the buffer be freed below.
        const QImage view(processed->data, processed->width, processed->height,
                          static_cast<qsizetype>(processed->width) * processed->colors,
                          processed->colors == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
        picture = Picture::fromImage(view.convertToFormat(QImage::Format_RGB32));
    }
    LibRaw::dcraw_clear_mem(processed);
    // What decoded is kept, as a damaged JPEG's is.
    if (picture && !dataError.isEmpty())
        reportDamage(report, dataError);
    return picture;
}

} // namespace kit
