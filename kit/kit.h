#pragma once
// Our stand-in for the imaging plug-in kit: decoders, JPEG export, colour
// profiles and picture operations. Decoders give a picture or nothing and
// never turn a picture upright themselves.
#include "platform/picture.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace kit {

using platform::Picture;
using platform::PicturePtr;

// --- decoders -------------------------------------------------------------
// What a decoder found beyond the picture it gives or does not give. Only a
// file that is no regular file or is refused sets more than damaged; a later
// decoder tried on the same file never clears what an earlier one found.
struct DecodeReport {
    // Data cut short or corrupt: a JPEG keeps what decoded (the rest grey), a
    // BMP or GIF what Qt's reader read (the rest black), a TIFF or camera raw
    // what its library could read, a PNG gives nothing. problem holds the
    // decoder's own words, when it has any. A HEIF file whose coding or
    // features libheif does not decode is not damaged: problem holds its words.
    bool damaged = false;
    QString problem;
    bool notRegular = false;  // a FIFO, device or socket: never opened
    bool tooShort = false;    // its data cannot hold the picture its header declares: refused unread
    qint64 memoryNeeded = 0;  // over the memory budget: what it would take (refused unread)
    qint64 width = 0;         // the size declared, when refused
    qint64 height = 0;
    bool refused() const { return notRegular || tooShort || memoryNeeded > 0; }
};

// The framework's general reader: Qt's image plug-ins with no auto-transform
// and Qt's allocation limit raised to ours. A JPEG goes to OpenAsJPEG (damaged
// data allowed, as Qt's reader allows it), which caps progressive scans; a
// PNG, HEIF or WebP to its own reader.
PicturePtr OpenAsPicture(const QString& path, DecodeReport* report);
inline PicturePtr OpenAsPicture(const QString& path) { return OpenAsPicture(path, nullptr); }
// libjpeg-turbo, straight into the picture's buffer. CMYK data (plain, or
// inverted as Adobe stores it, marked by its APP14 segment) becomes sRGB
// through the file's own CMYK profile; without a usable one the inks are taken
// as they are. With allowDamaged a cut-short or corrupt file keeps the
// scanlines that decoded (the rest grey) and is reported damaged, while
// warnings that leave the picture whole (stray bytes before a marker, an odd
// header) are not; without it any libjpeg warning gives nothing. Huffman-coded
// data shorter than a bit a block is refused before anything is allocated.
PicturePtr OpenAsJPEG(const QString& path, bool allowDamaged = true, DecodeReport* report = nullptr);
// The same, decoded already scaled down by libjpeg-turbo's DCT scaling to the
// smallest scale that is still at least minWidth x minHeight.
PicturePtr OpenAsJPEGScaled(const QString& path, int minWidth, int minHeight, DecodeReport* report = nullptr);
// The first image, rows as stored (the Orientation tag is not applied).
// libtiff's errors go into the report of a damaged file, never to the terminal.
PicturePtr OpenAsTiff(const QString& path, DecodeReport* report);
inline PicturePtr OpenAsTiff(const QString& path) { return OpenAsTiff(path, nullptr); }
// No gamma change; 16-bit samples scaled to 8. libpng's messages go into the
// report of a damaged file, never to the terminal.
PicturePtr OpenAsPNG(const QString& path, DecodeReport* report);
inline PicturePtr OpenAsPNG(const QString& path) { return OpenAsPNG(path, nullptr); }
// The primary image of a HEIF file (HEIC, HEIF, AVIF) through libheif:
// turned, mirrored and cropped as the file says, so it comes out as it is
// shown; deeper samples brought to 8 bits; an alpha channel kept as a PNG's.
// libheif's words go into the report.
PicturePtr OpenAsHEIF(const QString& path, DecodeReport* report = nullptr);
// A WebP through libwebp (an animation's first frame); alpha as a PNG's. A
// damaged one gives nothing.
PicturePtr OpenAsWebP(const QString& path, DecodeReport* report = nullptr);
// A HEIF file, by its first bytes: its decoder applies the file's own turn
// and mirror, so the EXIF orientation it carries describes what is done already.
bool DecodesUpright(const QString& path);
// The EXIF block (from its TIFF header on) that a HEIF or WebP picture keeps
// in its container, outside any JPEG segment; empty when it has none, nothing
// for a file of another kind.
std::optional<QByteArray> ReadContainerExif(const QString& path);
// Camera raw through LibRaw, not flipped. LibRaw's word on damaged data goes
// into the report, never to the terminal.
PicturePtr OpenAsRaw(const QString& path, DecodeReport* report = nullptr);
// The size OpenAsRaw gives, from the file's header alone; nothing when LibRaw
// does not take the file.
std::optional<QSize> ReadRawSize(const QString& path);

// Every decoder refuses a file that is no regular file after its links are
// followed: a FIFO would block the reader until someone wrote to it.
bool IsRegularFile(const QString& path);

struct JpegHeader {
    int width = 0;
    int height = 0;
    double xResolution = 72; // dpi
    double yResolution = 72;
    bool hasResolution = false; // a JFIF header with a density in a real unit
};
// Reads only a JPEG's header (no pixel limit: nothing is decoded).
std::optional<JpegHeader> ReadJPEGHeader(const QString& path);

// The pixel size a file's header gives (JPEG, PNG, TIFF, HEIF as shown,
// WebP, else Qt's readers),
// read without decoding and without any size limit; nothing when unknown.
struct PictureSize {
    qint64 width = 0;
    qint64 height = 0;
};
std::optional<PictureSize> ReadPictureSize(const QString& path);

// --- export ---------------------------------------------------------------
// The longest side the JPEG format allows (libjpeg's JPEG_MAX_DIMENSION).
constexpr int kMaxJpegSide = 65500;
// The longest side of a WebP (libwebp's WEBP_MAX_DIMENSION).
constexpr int kMaxWebPSide = 16383;

enum class OutputFormat { Jpeg, WebP };

// The options of both exports.
struct JpegExportOptions {
    int quality = 75;             // 1..100
    double xResolution = 72;      // dpi, written with density unit 1
    double yResolution = 72;
    QByteArray iccProfile;        // embedded byte for byte when it fits the output (ICCProfileFitsOutput)
    int exifOrientation = 0;      // 1..8: a minimal EXIF block carrying it and the resolution; 0: none
};
// Writes to a temporary file in the target folder and renames it over the
// target, so a failure never leaves a half-written file or harms an existing one.
// With failure, a file that could not be written leaves the system's error
// number there (0 when the picture itself was the trouble).
bool SaveAsJPEG(const Picture& picture, const QString& path, const JpegExportOptions& options,
                int* failure = nullptr);
// The same as a WebP through libwebp, as cwebp makes one: lossy at the
// quality, lossless at 100; the profile in its ICCP chunk; the orientation,
// and a resolution other than 72 dpi (WebP has no other place for it), in a
// minimal EXIF chunk. Nothing for a picture past kMaxWebPSide.
bool SaveAsWebP(const Picture& picture, const QString& path, const JpegExportOptions& options,
                int* failure = nullptr);
// SaveAsJPEG or SaveAsWebP.
bool SavePicture(OutputFormat format, const Picture& picture, const QString& path, const JpegExportOptions& options,
                 int* failure = nullptr);

// --- colour profiles ------------------------------------------------------
// The embedded ICC profile of a JPEG (all APP2 chunks), PNG (iCCP), TIFF,
// HEIF (its colr box: a profile, or one made from a colour description other
// than sRGB's) or WebP (ICCP); empty when there is none.
QByteArray ReadICCProfile(const QString& path);
// The profile is whole (its header's size is its length and every tag lies
// inside it, after the tag table) and lcms2 accepts it as a profile it could
// transform with.
bool IsValidICCProfile(const QByteArray& profile);
// The colour space of a profile's pixels, from its header.
enum class ProfileSpace { Other, Rgb, Gray, Cmyk };
ProfileSpace ICCProfileSpace(const QByteArray& profile);
// A valid profile of the output's colour space: RGB, or grey for a grey
// output. Only such a profile may go into an output file.
bool ICCProfileFitsOutput(const QByteArray& profile, bool grayOutput = false);
// The colour-management answer about a file: 1 when it is no file, 3 when it
// is an image whose embedded profile, if any, is valid, 2 otherwise. Only a 3
// lets a caller take the profile over.
int ColorSyncValidImage(const QString& path);
// Replaces the ICC chunks of an existing JPEG file in place (safely, through a
// temporary file); an empty profile removes them.
bool EmbedICCProfile(const QString& jpegPath, const QByteArray& profile);

// --- operations (each returns a new picture; the mask travels with it) ----
PicturePtr Rotate90(const Picture& picture);  // counter-clockwise
PicturePtr Rotate180(const Picture& picture);
PicturePtr Rotate270(const Picture& picture); // = 90 clockwise
// The left edge becomes the right one: each row read backwards.
PicturePtr MirrorLeftRight(const Picture& picture);
// Anti-aliased resampling to exactly width x height (bicubic, widened when
// reducing); nullptr for a size of 0 or over the pixel limit.
PicturePtr Scale(const Picture& picture, int width, int height);
// Inverts the colours, not the mask.
PicturePtr Invert(const Picture& picture);
// Adds amount to every colour channel, clamped to 0..255; 0 changes nothing.
PicturePtr ChangeBrightnessLinear(const Picture& picture, double amount);

// --- odds and ends ----------------------------------------------------------
// Pre-scaling is gated on this; it uses the DCT-scaled decode here.
inline bool QuickTimePresent() { return true; }
bool SetFileComment(const QString& path, const QString& comment);

} // namespace kit
