#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "platform/parallel.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <libheif/heif.h>
#include <memory>

namespace kit {

using namespace detail;

namespace {

// EXIF blocks past this are no camera's: left unread.
constexpr size_t kMaxExifBlock = 16 << 20;

struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(const heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<const heif_image_handle, HandleRelease>;

QString wordsOf(const heif_error& error) { return QString::fromUtf8(error.message ? error.message : "").trimmed(); }

// A file libheif takes but whose coding or structure it does not decode is
// of a kind Stampwell cannot read; any other failure is damage.
bool isUnsupported(const heif_error& error)
{
    return error.code == heif_error_Unsupported_filetype || error.code == heif_error_Unsupported_feature;
}

// The file parsed and its primary image's handle. A failure goes into the
// report as libheif words it, for a file that is a HEIF by its brands.
struct Primary {
    Context context;
    Handle handle;
};

Primary openPrimary(const QString& path, DecodeReport* report)
{
    static const bool initialised = [] {
        heif_init(nullptr);
        return true;
    }();
    Q_UNUSED(initialised);
    Primary primary;
    if (!isRegularOrReported(path, report) || sniffFormat(path) != FileFormat::Heif)
        return primary;
    Context context(heif_context_alloc());
    if (!context)
        return primary;
    // Our own limits decide, and name the size.
    heif_context_set_maximum_image_size_limit(context.get(), platform::kMaxPictureSide);
    heif_context_set_max_decoding_threads(context.get(), platform::rowThreads());
    heif_image_handle* handle = nullptr;
    heif_error error = heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr);
    if (error.code == heif_error_Ok)
        error = heif_context_get_primary_image_handle(context.get(), &handle);
    if (error.code != heif_error_Ok) {
        if (report && error.code != heif_error_Input_does_not_exist) {
            report->damaged = !isUnsupported(error);
            report->problem = wordsOf(error);
        }
        return primary;
    }
    primary.context = std::move(context);
    primary.handle.reset(handle);
    return primary;
}

// The decoder's own planes (up to 16 bits a sample, at worst 4:4:4), its
// interleaved copy and the compressed data it reads in.
qint64 decoderBytes(const heif_image_handle* handle, const QString& path)
{
    const qint64 pixels = qint64(heif_image_handle_get_ispe_width(handle)) * heif_image_handle_get_ispe_height(handle);
    const bool deep = heif_image_handle_get_luma_bits_per_pixel(handle) > 8;
    return pixels * (deep ? 16 : 8) + QFile(path).size();
}

// The decoded RGBA rows into a picture of the program's own pixel format:
// opaque RGB32, or ARGB32 whose alpha is not premultiplied (as a PNG's).
PicturePtr pictureOf(const heif_image* image, bool alpha, bool premultiplied)
{
    const int width = heif_image_get_primary_width(image);
    const int height = heif_image_get_primary_height(image);
    int stride = 0;
    const uint8_t* rows = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!rows || width <= 0 || height <= 0 || stride < width * 4)
        return nullptr;
    const QImage::Format stored = !alpha         ? QImage::Format_RGBX8888
                                  : premultiplied ? QImage::Format_RGBA8888_Premultiplied
                                                  : QImage::Format_RGBA8888;
    QImage pixels = allocateImage(width, height, stored);
    if (pixels.isNull())
        return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.scanLine(y), rows + qsizetype(y) * stride, size_t(width) * 4);
    // Same depth: converted in place.
    pixels.convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return Picture::fromImage(pixels);
}

} // namespace

PicturePtr OpenAsHEIF(const QString& path, DecodeReport* report)
{
    const Primary primary = openPrimary(path, report);
    const heif_image_handle* handle = primary.handle.get();
    if (!handle)
        return nullptr;
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    if (!platform::pictureSizeAllowed(width, height) || !fitsMemoryBudget(width, height, decoderBytes(handle, path), report))
        return nullptr;

    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    // Turned, mirrored and cropped as the file says: the picture comes out as it is shown.
    options->ignore_transformations = 0;
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    const heif_error error =
        heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
    const std::unique_ptr<const heif_image, ImageRelease> image(decoded);
    if (error.code != heif_error_Ok) {
        if (report) {
            report->damaged = !isUnsupported(error);
            report->problem = wordsOf(error);
        }
        return nullptr;
    }
    // A codec that says what it could not decode leaves the rest as it is, as libjpeg does.
    heif_error warnings[4];
    const int warned = heif_image_get_decoding_warnings(const_cast<heif_image*>(image.get()), 0, warnings, 4);
    if (warned > 0 && report) {
        LibraryWords said;
        for (int i = 0; i < warned; ++i)
            said.keep(wordsOf(warnings[i]));
        report->damaged = true;
        report->problem = said.words();
    }
    return pictureOf(image.get(), alpha, heif_image_handle_is_premultiplied_alpha(handle));
}

bool DecodesUpright(const QString& path) { return sniffFormat(path) == FileFormat::Heif; }

namespace detail {

std::optional<PictureSize> heifSize(const QString& path)
{
    const Primary primary = openPrimary(path, nullptr);
    if (!primary.handle)
        return std::nullopt;
    return PictureSize{heif_image_handle_get_width(primary.handle.get()),
                       heif_image_handle_get_height(primary.handle.get())};
}

QByteArray heifICCProfile(const QString& path)
{
    const Primary primary = openPrimary(path, nullptr);
    const heif_image_handle* handle = primary.handle.get();
    if (!handle)
        return {};
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
        if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code == heif_error_Ok)
            return profile;
        return {};
    }
    heif_color_profile_nclx* nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok || !nclx)
        return {};
    const NclxColours colours{int(nclx->color_primaries),
                              int(nclx->transfer_characteristics),
                              {nclx->color_primary_red_x, nclx->color_primary_red_y},
                              {nclx->color_primary_green_x, nclx->color_primary_green_y},
                              {nclx->color_primary_blue_x, nclx->color_primary_blue_y},
                              {nclx->color_primary_white_x, nclx->color_primary_white_y}};
    heif_nclx_color_profile_free(nclx);
    return profileFromNclx(colours);
}

QByteArray heifExif(const QString& path)
{
    const Primary primary = openPrimary(path, nullptr);
    const heif_image_handle* handle = primary.handle.get();
    heif_item_id id = 0;
    if (!handle || heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1)
        return {};
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size < 4 || size > kMaxExifBlock)
        return {};
    QByteArray block(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return {};
    // A big-endian count of the bytes before the TIFF header comes first.
    const quint32 skip = qFromBigEndian<quint32>(block.constData());
    if (skip > size - 4)
        return {};
    return block.mid(4 + qsizetype(skip));
}

} // namespace detail

} // namespace kit
