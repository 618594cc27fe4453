#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QFile>
#include <png.h>
#include <vector>

namespace kit {

using namespace detail;

namespace {

// One libpng reader over a file; the caller runs its steps under setjmp.
// What libpng says is kept here, never printed: the first error and the
// warnings before it, for the report of a damaged file.
struct PngReader {
    QFile file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Changed after setjmp: they live here, in memory, not in registers.
    QImage image;
    std::vector<png_bytep> rows;
    LibraryWords said;

    explicit PngReader(const QString& path) : file(path) { }
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool open()
    {
        if (!openRegular(file))
            return false;
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, error, warning);
        if (!png)
            return false;
        info = png_create_info_struct(png);
        if (!info)
            return false;
        png_set_read_fn(png, &file, read);
        // Any size the format allows reaches our own limit, which names it.
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        return true;
    }

private:
    static void note(png_structp png, png_const_charp message, bool error)
    {
        auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
        reader->said.keep(QString::fromLatin1(message ? message : ""), error);
    }
    static void error(png_structp png, png_const_charp message)
    {
        note(png, message, true);
        png_longjmp(png, 1);
    }
    static void warning(png_structp png, png_const_charp message) { note(png, message, false); }
    static void read(png_structp png, png_bytep data, size_t length)
    {
        auto* file = static_cast<QFile*>(png_get_io_ptr(png));
        if (file->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
            png_error(png, "the file is cut short");
    }
};

void resolutionOf(png_structp png, png_infop info, double& x, double& y)
{
    png_uint_32 rx = 0, ry = 0;
    int unit = 0;
    x = y = 72;
    if (png_get_pHYs(png, info, &rx, &ry, &unit) && unit == PNG_RESOLUTION_METER) {
        x = densityToDpi(rx, 3);
        y = densityToDpi(ry, 3);
    }
}

// Rows in the picture's own byte order: B G R A on little-endian machines.
void setPictureTransforms(png_structp png, png_infop info, bool alpha)
{
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(png);
        if (!alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        if (!alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

} // namespace

PicturePtr OpenAsPNG(const QString& path, DecodeReport* report)
{
    PngReader reader(path);
    if (!isRegularOrReported(path, report) || !reader.open())
        return nullptr;
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) {
        // Only a file that is a PNG by its signature is a damaged one.
        if (report && sniffFormat(path) == FileFormat::Png) {
            report->damaged = true;
            report->problem = reader.said.words();
        }
        return nullptr;
    }

    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!platform::pictureSizeAllowed(width, height) || !fitsMemoryBudget(width, height, 0, report))
        return nullptr;
    const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // No gamma transform is set: the pixels stay as the file stores them.
    setPictureTransforms(png, info, alpha);
    reader.image = allocateImage(static_cast<int>(width), static_cast<int>(height),
                                 alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (reader.image.isNull())
        return nullptr;
    reader.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        reader.rows[y] = reader.image.scanLine(static_cast<int>(y));
    png_read_image(png, reader.rows.data());

    auto picture = Picture::fromImage(reader.image);
    resolutionOf(png, info, picture->HorizontalResolution, picture->VerticalResolution);
    return picture;
}

namespace detail {

QByteArray pngICCProfile(const QString& path)
{
    PngReader reader(path);
    if (!reader.open() || setjmp(png_jmpbuf(reader.png)))
        return {};
    png_read_info(reader.png, reader.info);
    png_charp name = nullptr;
    int compression = 0;
    png_bytep data = nullptr;
    png_uint_32 length = 0;
    if (!png_get_iCCP(reader.png, reader.info, &name, &compression, &data, &length) || !data)
        return {};
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

} // namespace detail

} // namespace kit
