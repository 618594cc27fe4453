/*
 * Compresses a picture's rows with libjpeg into a fixed buffer that goes to a QSaveFile each time
 * it fills, and commits the file only once libjpeg has finished. SaveAsJPEG opens the file,
 * installs the error manager, then sets up the destination, whose callbacks find their state again
 * through cinfo->dest. A libjpeg error or a failed write jumps back to the setjmp; the system's
 * error number waits in the destination, since a jump carries no result.
 */
#include "kit/jpeg_io.h"
#include "kit/kit.h"
#include "platform/save_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <jerror.h>

namespace kit {

using namespace detail;

namespace {

static_assert(kMaxJpegSide == JPEG_MAX_DIMENSION);

constexpr size_t kDestBuffer = 256 * 1024;

// pub comes first, so the cinfo->dest pointer libjpeg holds can be cast back to the whole struct.
struct SaveDestination {
    jpeg_destination_mgr pub;
    QSaveFile* file;
    int error; // the system's, of a failed write
    JOCTET buffer[kDestBuffer];
};

// The system's error of the file's last failed operation (errno cleared before it).
int systemError(const QSaveFile& file)
{
    // With no errno to go by, a ResourceError counts as a full disk and anything else as EIO.
    if (errno != 0)
        return errno;
    return file.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
}

bool writeAll(SaveDestination* dest, qint64 bytes)
{
    errno = 0;
    if (dest->file->write(reinterpret_cast<const char*>(dest->buffer), bytes) == bytes)
        return true;
    dest->error = systemError(*dest->file);
    return false;
}

void initDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<SaveDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kDestBuffer;
}

// Writes the whole buffer, not a count taken from free_in_buffer, which libjpeg need not have
// updated at this call.
boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<SaveDestination*>(cinfo->dest);
    if (!writeAll(dest, qint64(kDestBuffer)))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kDestBuffer;
    return TRUE;
}

// jpeg_finish_compress calls this for the tail: with 262044 bytes still free, the last 100 are
// written.
void termDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<SaveDestination*>(cinfo->dest);
    const qint64 left = qint64(kDestBuffer - dest->pub.free_in_buffer);
    if (left > 0 && !writeAll(dest, left))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

SaveDestination* useSaveDestination(j_compress_ptr cinfo, QSaveFile& file)
{
    // From libjpeg's permanent pool: jpeg_destroy_compress frees it, along with the stored error.
    auto* dest = static_cast<SaveDestination*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(SaveDestination)));
    dest->pub.init_destination = initDestination;
    dest->pub.empty_output_buffer = emptyOutputBuffer;
    dest->pub.term_destination = termDestination;
    dest->file = &file;
    dest->error = 0;
    cinfo->dest = &dest->pub;
    return dest;
}

// A QRgb lies in memory as B, G, R, X on a little-endian machine and as X, R, G, B on a big-endian
// one.
constexpr J_COLOR_SPACE kPictureColorSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

} // namespace

bool SaveAsJPEG(const Picture& picture, const QString& path, const JpegExportOptions& options, int* failure)
{
    int unused = 0;
    int* const volatile errorOut = failure ? failure : &unused; // read after a longjmp
    int& error = *errorOut;
    error = 0;
    const QImage& image = picture.image();
    if (image.isNull())
        return false;
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage converted = direct ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    const QImage* const source = direct ? &image : &converted;

    // QSaveFile writes beside the target and renames only on commit: a failure
    // never leaves a half-written file nor harms one that was there.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        error = systemError(file);
        return false;
    }

    // QByteArrayLiteral keeps both zero bytes, which a plain C string would drop.
    const QByteArray exif = options.exifOrientation >= 1 && options.exifOrientation <= 8
        ? QByteArrayLiteral("Exif\0\0")
            + exifWithOrientation(options.exifOrientation, wholeDpi(options.xResolution), wholeDpi(options.yResolution))
        : QByteArray();

    jpeg_compress_struct cinfo;
    JpegErrors errors;
    installJpegErrors(reinterpret_cast<j_common_ptr>(&cinfo), errors);
    jpeg_create_compress(&cinfo);
    // Changed after setjmp and read after a longjmp, so both must be volatile to keep their
    // values.
    volatile bool written = false;
    SaveDestination* volatile dest = nullptr;
    if (!setjmp(errors.jump)) {
        dest = useSaveDestination(&cinfo, file);
        cinfo.image_width = static_cast<JDIMENSION>(source->width());
        cinfo.image_height = static_cast<JDIMENSION>(source->height());
        cinfo.input_components = 4;
        // Set before jpeg_set_defaults, which derives the file's colour space from it.
        cinfo.in_color_space = kPictureColorSpace;
        // cjpeg's defaults: 4:2:0, the slow exact DCT, standard Huffman tables.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, std::clamp(options.quality, 1, 100), TRUE);
        // After jpeg_set_defaults, which would reset the density.
        cinfo.write_JFIF_header = TRUE;
        cinfo.density_unit = 1;
        cinfo.X_density = wholeDpi(options.xResolution);
        cinfo.Y_density = wholeDpi(options.yResolution);
        jpeg_start_compress(&cinfo, TRUE);
        // Markers belong after jpeg_start_compress and before the first scanline.
        if (!exif.isEmpty())
            jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.constData()),
                              static_cast<unsigned>(exif.size()));
        // The file is in colour: a profile of another colour space, or a damaged one, stays out.
        if (ICCProfileFitsOutput(options.iccProfile))
            jpeg_write_icc_profile(&cinfo, reinterpret_cast<const JOCTET*>(options.iccProfile.constData()),
                                   static_cast<unsigned>(options.iccProfile.size()));
        const uchar* bits = source->constBits();
        const qsizetype stride = source->bytesPerLine();
        // next_scanline moves on with each call: 100 rows go as six batches of 16 and one of 4.
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW rows[16];
            const int y = static_cast<int>(cinfo.next_scanline);
            const int n = std::min<int>(16, source->height() - y);
            for (int i = 0; i < n; ++i)
                rows[i] = const_cast<JSAMPROW>(bits + (y + i) * stride);
            jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(n));
        }
        jpeg_finish_compress(&cinfo);
        // Reached only when the tail was written too.
        written = true;
    }
    // Read before jpeg_destroy_compress frees dest; a failure inside libjpeg itself leaves 0.
    if (dest)
        error = dest->error;
    jpeg_destroy_compress(&cinfo);
    if (!written)
        return platform::commitSaveFile(file, false);
    errno = 0;
    if (platform::commitSaveFile(file, true))
        return true;
    error = systemError(file);
    return false;
}

} // namespace kit
