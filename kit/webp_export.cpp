/*
 * Encodes a picture as WebP in memory, wraps it with a colour profile and EXIF block when either
 * is present, then writes the result through a QSaveFile. SaveAsWebP drives the steps in that
 * order, and an empty byte array from one step means failure and ends the save before the target
 * is touched. SavePicture is the entry that picks between this path and the JPEG one.
 */
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "platform/parallel.h"
#include "platform/save_file.h"

#include <QSaveFile>
#include <cerrno>
#include <memory>
#include <webp/encode.h>
#include <webp/mux.h>

namespace kit {

using namespace detail;

namespace {

// SaveAsWebP tests sides against kMaxWebPSide, so the build stops if that ever differs from the
// encoder's own limit.
static_assert(kMaxWebPSide == WEBP_MAX_DIMENSION);

// This deleter and WriterClear release only the buffers a struct points to, not the struct, so a
// unique_ptr may hold the address of a local. MuxDelete frees a heap object.
struct PictureFree {
    void operator()(WebPPicture* p) const { WebPPictureFree(p); }
};
struct WriterClear {
    void operator()(WebPMemoryWriter* w) const { WebPMemoryWriterClear(w); }
};
struct MuxDelete {
    void operator()(WebPMux* m) const { WebPMuxDelete(m); }
};

// cwebp's own defaults, lossless for the quality list's 100 % row.
bool configure(WebPConfig& config, int quality)
{
    if (!WebPConfigInit(&config))
        return false;
    config.method = 4;
    if (quality >= 100) {
        config.lossless = 1;
        config.quality = 75; // the effort, for lossless
    } else {
        // Only values below 100 get here, so the clamp acts at the bottom: 0 or -5 becomes 1,
        // while 85 stays 85.
        config.quality = float(std::clamp(quality, 1, 100));
    }
    config.thread_level = platform::rowThreads() > 1 ? 1 : 0;
    return WebPValidateConfig(&config);
}

// The encoded picture, in memory; empty when libwebp refuses it.
QByteArray encoded(const QImage& image, int quality)
{
    WebPConfig config;
    if (!configure(config, quality))
        return {};
    WebPPicture input;
    if (!WebPPictureInit(&input))
        return {};
    const std::unique_ptr<WebPPicture, PictureFree> owned(&input);
    // Must be set before the import, which fills either ARGB or YUV planes according to this flag;
    // lossless coding works from ARGB.
    input.use_argb = config.lossless;
    input.width = image.width();
    input.height = image.height();
    // RGB32 is B, G, R, X in memory on a little-endian machine.
    const bool imported = Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        ? WebPPictureImportBGRX(&input, image.constBits(), int(image.bytesPerLine()))
        : WebPPictureImportRGBX(&input, image.convertToFormat(QImage::Format_RGBX8888).constBits(), image.width() * 4);
    if (!imported)
        return {};
    WebPMemoryWriter memory;
    WebPMemoryWriterInit(&memory);
    const std::unique_ptr<WebPMemoryWriter, WriterClear> writer(&memory);
    input.writer = WebPMemoryWrite;
    input.custom_ptr = &memory;
    if (!WebPEncode(&config, &input))
        return {};
    // A deep copy, taken before the writer guard frees the buffer on return.
    return QByteArray(reinterpret_cast<const char*>(memory.mem), qsizetype(memory.size));
}

// The file with its profile and EXIF chunks, in the extended layout.
QByteArray withChunks(const QByteArray& bitstream, const QByteArray& profile, const QByteArray& exif)
{
    if (profile.isEmpty() && exif.isEmpty())
        return bitstream;
    const std::unique_ptr<WebPMux, MuxDelete> mux(WebPMuxNew());
    const auto data = [](const QByteArray& bytes) {
        return WebPData{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
    };
    // The 0 passed to the mux calls below means it refers to these bytes without copying them, so
    // the three arrays must outlive the mux.
    const WebPData image = data(bitstream), icc = data(profile), tiff = data(exif);
    if (!mux || WebPMuxSetImage(mux.get(), &image, 0) != WEBP_MUX_OK
        || (!profile.isEmpty() && WebPMuxSetChunk(mux.get(), "ICCP", &icc, 0) != WEBP_MUX_OK)
        || (!exif.isEmpty() && WebPMuxSetChunk(mux.get(), "EXIF", &tiff, 0) != WEBP_MUX_OK))
        return {};
    WebPData assembled;
    WebPDataInit(&assembled);
    if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK)
        return {};
    // Copied first, because WebPDataClear frees the assembled bytes.
    QByteArray file(reinterpret_cast<const char*>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    return file;
}

// Gives a nonzero code for a failed file step. Callers zero errno beforehand and call this
// straight after the failure; if errno is still 0, the code comes from Qt's error kind.
int systemError(const QSaveFile& file)
{
    if (errno != 0)
        return errno;
    return file.error() == QFileDevice::ResourceError ? ENOSPC : EIO;
}

} // namespace

// On false, failure tells the cases apart: 0 means the picture was refused or could not be
// encoded, nonzero is an errno value from opening, writing or committing.
bool SaveAsWebP(const Picture& picture, const QString& path, const JpegExportOptions& options, int* failure)
{
    int unused = 0;
    int& error = failure ? *failure : unused;
    error = 0;
    const QImage& source = picture.image();
    if (source.isNull() || source.width() > kMaxWebPSide || source.height() > kMaxWebPSide)
        return false;
    const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const QByteArray bitstream = encoded(image, options.quality);
    if (bitstream.isEmpty())
        return false;
    // WebP has no resolution of its own: EXIF carries it, with the orientation.
    const bool ownResolution = wholeDpi(options.xResolution) != 72 || wholeDpi(options.yResolution) != 72;
    // A valid orientation is kept, so 6 stays 6 at any resolution. With orientation 0, 300 dpi
    // gives 1 so that EXIF can carry the resolution, and 72 dpi gives 0, meaning no EXIF.
    const int orientation = options.exifOrientation >= 1 && options.exifOrientation <= 8 ? options.exifOrientation
                            : ownResolution                                            ? 1
                                                                                        : 0;
    const QByteArray exif = orientation == 0
        ? QByteArray()
        : exifWithOrientation(orientation, wholeDpi(options.xResolution), wholeDpi(options.yResolution));
    // The file is in colour: a profile of another colour space, or a damaged one, stays out.
    const QByteArray profile = ICCProfileFitsOutput(options.iccProfile) ? options.iccProfile : QByteArray();
    const QByteArray file = withChunks(bitstream, profile, exif);
    if (file.isEmpty())
        return false;

    // Written beside the target and renamed over it only when whole.
    QSaveFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        error = systemError(out);
        return false;
    }
    // Reset again, since a successful open may still leave errno set. A short write counts as a
    // failure.
    errno = 0;
    const bool written = out.write(file) == file.size();
    if (!written)
        error = systemError(out);
    if (platform::commitSaveFile(out, written))
        return true;
    // An error already recorded by the write is kept, as it came first.
    if (error == 0)
        error = systemError(out);
    return false;
}

// Every format other than WebP goes to SaveAsJPEG, so a new OutputFormat value needs its own
// branch here.
bool SavePicture(OutputFormat format, const Picture& picture, const QString& path, const JpegExportOptions& options,
                 int* failure)
{
    return format == OutputFormat::WebP ? SaveAsWebP(picture, path, options, failure)
                                        : SaveAsJPEG(picture, path, options, failure);
}

} // namespace kit
