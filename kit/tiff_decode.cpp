#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QFile>
#include <QtEndian>
#include <cstdio>
#include <tiffio.h>

namespace kit {

using namespace detail;

namespace {

int quietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Keeps libtiff's errors for the report of a damaged file.
int keepError(TIFF*, void* errors, const char*, const char* format, va_list arguments)
{
    if (auto* kept = static_cast<LibraryWords*>(errors)) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        kept->keep(QString::fromLocal8Bit(text));
    }
    return 1;
}

// Opens a TIFF without printing anything and with libtiff's own allocations
// bounded, so a hostile header cannot ask for gigabytes. Its errors go to
// errors when given.
TIFF* openTiff(const QString& path, LibraryWords* errors = nullptr)
{
    if (!IsRegularFile(path))
        return nullptr;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, errors ? keepError : quietHandler, errors);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quietHandler, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, 512 * 1024 * 1024);
    // No memory map: a file cut short under us must not kill the process.
    TIFF* tif = TIFFOpenExt(QFile::encodeName(path).constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    return tif;
}

struct TiffCloser {
    TIFF* tif;
    ~TiffCloser() { if (tif) TIFFClose(tif); }
};

void resolutionOf(TIFF* tif, double& x, double& y)
{
    x = y = 72;
    float rx = 0, ry = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    // The file's own unit, as our density units number them; "none" is no resolution.
    const int densityUnit = unit == RESUNIT_INCH ? 1 : unit == RESUNIT_CENTIMETER ? 2 : 0;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &rx))
        x = densityToDpi(rx, densityUnit);
    if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &ry))
        y = densityToDpi(ry, densityUnit);
}

// A file that is a TIFF by its first bytes and that libtiff found errors in.
void reportDamage(const QString& path, const LibraryWords& errors, DecodeReport* report)
{
    if (!report || errors.isEmpty() || sniffFormat(path) != FileFormat::Tiff)
        return;
    report->damaged = true;
    report->problem = errors.words();
}

PicturePtr decodeTiff(const QString& path, DecodeReport* report, LibraryWords& errors)
{
    TiffCloser closer{openTiff(path, &errors)};
    TIFF* tif = closer.tif;
    if (!tif)
        return nullptr;
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height)
        || !platform::pictureSizeAllowed(width, height) || !fitsMemoryBudget(width, height, 0, report))
        return nullptr;

    char message[1024];
    TIFFRGBAImage img;
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&img, tif, 0, message))
        return nullptr;
    // Rows as stored, top first: the Orientation tag is left to the caller.
    img.orientation = ORIENTATION_TOPLEFT;
    img.req_orientation = ORIENTATION_TOPLEFT;
    const bool alpha = img.alpha != 0;
    // libtiff packs R in the low byte with alpha premultiplied: RGBA8888 in memory.
    QImage image = allocateImage(static_cast<int>(width), static_cast<int>(height),
                                 alpha ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBX8888);
    const bool ok = !image.isNull()
        && TIFFRGBAImageGet(&img, reinterpret_cast<uint32_t*>(image.bits()), width, height);
    TIFFRGBAImageEnd(&img);
    if (!ok)
        return nullptr;
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (int y = 0; y < image.height(); ++y) {
            auto* p = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                p[x] = qToLittleEndian(p[x]);
        }
    }
    if (!alpha)
        image.convertTo(QImage::Format_RGB32);
    auto picture = Picture::fromImage(image);
    resolutionOf(tif, picture->HorizontalResolution, picture->VerticalResolution);
    return picture;
}

} // namespace

PicturePtr OpenAsTiff(const QString& path, DecodeReport* report)
{
    if (!isRegularOrReported(path, report))
        return nullptr;
    // Said whether the picture decoded in part (the rest of a strip that
    // could not be read stays black) or not at all.
    LibraryWords errors;
    PicturePtr picture = decodeTiff(path, report, errors);
    reportDamage(path, errors, report);
    return picture;
}

namespace detail {

void tiffResolution(const QString& path, double& x, double& y)
{
    x = y = 72;
    TiffCloser closer{openTiff(path)};
    if (closer.tif)
        resolutionOf(closer.tif, x, y);
}

bool tiffHeaderReadable(const QString& path)
{
    uint32_t width = 0, height = 0;
    return tiffSize(path, width, height);
}

bool tiffSize(const QString& path, uint32_t& width, uint32_t& height)
{
    TiffCloser closer{openTiff(path)};
    return closer.tif && TIFFGetField(closer.tif, TIFFTAG_IMAGEWIDTH, &width)
        && TIFFGetField(closer.tif, TIFFTAG_IMAGELENGTH, &height);
}

QByteArray tiffICCProfile(const QString& path)
{
    TiffCloser closer{openTiff(path)};
    uint32_t length = 0;
    void* data = nullptr;
    if (!closer.tif || !TIFFGetField(closer.tif, TIFFTAG_ICCPROFILE, &length, &data) || !data)
        return {};
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(length));
}

} // namespace detail

} // namespace kit
