#pragma once
// Helpers shared by the kit's files; not part of the kit's interface.
#include "kit/kit.h"
#include "platform/picture.h"
#include "platform/picture_memory.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace kit::detail {

// Heif: an ISO media file of still-image brands (HEIC, HEIF, AVIF).
enum class FileFormat { Unknown, Jpeg, Png, Tiff, Heif, WebP };

// Opens a picture file for reading, only when it is a regular file.
bool openRegular(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);
// Whether the path is a regular file; when it is something else that is no
// folder (a FIFO, a device), the report says so.
bool isRegularOrReported(const QString& path, DecodeReport* report);

// Whether a picture of width x height, whose decoder holds decoderBytes
// besides its pixels, fits the memory budget; when not, the report says what
// it would need.
bool fitsMemoryBudget(qint64 width, qint64 height, qint64 decoderBytes, DecodeReport* report);

// The format by the file's first bytes, whatever its name says.
FileFormat sniffFormat(const QString& path);
// The kind an ISO media file's brands name ("HEIC", "HEIF" or "AVIF"), from
// its first bytes; empty for any other file.
QString isoMediaKind(const QByteArray& head);
// How many first bytes sniffFormat reads: room for an "ftyp" box's brands.
constexpr qint64 kSniffBytes = 64;

// What a decoding library said about one file, kept instead of printed, for
// the report of a damaged file: the first messages, and the last one always.
class LibraryWords {
public:
    void keep(const QString& message, bool last = false);
    bool isEmpty() const { return said_.isEmpty(); }
    // The last few, without repeats, joined by "; ".
    QString words() const;

private:
    QStringList said_;
};

// A BMP or GIF whose first picture's data the file ends before: the reader
// of the framework fills the rest with black and says nothing.
bool endsBeforeItsPicture(const QString& path);

// An uninitialised 32-bit image for a decoder to fill, or a null image when the
// size is over the pixel limit or memory runs out. Checked before allocating.
inline QImage allocateImage(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    return platform::allocatePixels(width, height, format);
}

// Each row read backwards, the rows taken top down (a left-right mirror) or
// bottom up (a half turn); 32-bit, null when no picture can be made.
QImage reversedRows(const QImage& source, bool bottomUp);

// dpi from a density and its unit: 1 per inch, 2 per centimetre, 3 per metre;
// anything else (or a density of 0) gives the 72 dpi of a file without one.
double densityToDpi(double density, int unit);

// The TIFF resolution of a file in dpi; 72 when it has none.
void tiffResolution(const QString& path, double& x, double& y);
// libtiff opens the file and finds a first image in it.
bool tiffHeaderReadable(const QString& path);
// The first image's width and height; false when libtiff finds none.
bool tiffSize(const QString& path, uint32_t& width, uint32_t& height);

// The embedded profiles by format; empty when there is none.
QByteArray jpegICCProfile(const QString& path);
QByteArray pngICCProfile(const QString& path);
QByteArray tiffICCProfile(const QString& path);
QByteArray heifICCProfile(const QString& path);
QByteArray webpICCProfile(const QString& path);

// A colour description by code points (ITU-T H.273), as HEIF's nclx and
// AV1 carry it, with the chromaticities of its primaries and white.
struct NclxColours {
    struct Xy {
        double x = 0, y = 0;
    };
    int primaries = 2; // 1 BT.709 (sRGB's), 2 unspecified, 9 BT.2020, 12 Display P3 ...
    int transfer = 2;  // 13 sRGB's, 1/6/14/15 BT.709's, 8 linear, 4 and 5 gamma 2.2 and 2.8 ...
    Xy red, green, blue, white;
};
// An ICC profile that says what the description says, for a picture whose
// colours are not sRGB's; empty for sRGB's (or unspecified) colours.
QByteArray profileFromNclx(const NclxColours& colours);

// The sizes the headers of a HEIF (its primary image, turned as it is
// shown) and a WebP (its canvas) declare; nothing when unreadable.
std::optional<PictureSize> heifSize(const QString& path);
std::optional<PictureSize> webpSize(const QString& path);
// The EXIF blocks (a TIFF header first) these files keep outside any JPEG segment.
QByteArray heifExif(const QString& path);
QByteArray webpExif(const QString& path);

// The smallest EXIF block that carries an orientation (1..8): a big-endian
// TIFF header and one IFD with the Orientation and what a JPEG's IFD0 must
// hold (a resolution in dpi, the centred chroma siting libjpeg writes).
QByteArray exifWithOrientation(int orientation, quint16 xDpi, quint16 yDpi);
// A resolution as a density of whole dots per inch, 72 for none.
quint16 wholeDpi(double dpi);

// Turns CMYK rows into the picture's RGB32 through a CMYK profile.
class CmykToPicture {
public:
    // Nothing unless the profile is a valid CMYK one lcms2 can transform
    // from; inverted rows are stored as Adobe stores them (0 is full ink).
    static std::unique_ptr<CmykToPicture> through(const QByteArray& profile, bool inverted);
    ~CmykToPicture();
    CmykToPicture(const CmykToPicture&) = delete;
    CmykToPicture& operator=(const CmykToPicture&) = delete;

    void convert(const uchar* cmyk, QRgb* out, int width) const;

private:
    explicit CmykToPicture(void* transform);
    void* transform_; // lcms2's transform
};

// A new picture made by applying op to the pixels and, when there is one, to
// the mask, so the two stay in step. The flag and resolution come along; a
// quarter turn swaps the two resolutions.
template <typename Op>
platform::PicturePtr mapPicture(const platform::Picture& source, Op op, bool quarterTurn = false)
{
    QImage pixels = op(source.image());
    if (pixels.isNull())
        return nullptr;
    auto result = platform::Picture::fromImage(pixels);
    if (const auto& mask = source.maskOrNull()) {
        QImage maskPixels = op(mask->image());
        if (maskPixels.isNull())
            return nullptr;
        result->setMask(platform::Picture::fromImage(maskPixels));
    }
    result->Transparent = source.Transparent;
    result->HorizontalResolution = quarterTurn ? source.VerticalResolution : source.HorizontalResolution;
    result->VerticalResolution = quarterTurn ? source.HorizontalResolution : source.VerticalResolution;
    return result;
}

} // namespace kit::detail
