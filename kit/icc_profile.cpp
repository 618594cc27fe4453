/*
 * Reads ICC profiles out of image files, judges them, and turns CMYK rows into screen pixels with
 * lcms2. Reading picks the format's own reader by the file's first bytes. Judging goes from cheap
 * to costly: the byte layout is checked first, and only then is the profile opened and asked what
 * it supports. The CMYK converter is built only from a profile that passes both, and holds the
 * transform for as long as it lives.
 */
#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <lcms2.h>

namespace kit {

using namespace detail;

namespace {

void quietLcms(cmsContext, cmsUInt32Number, const char*) { }

// The handler is global to lcms2; the static local installs it once, even when several threads
// arrive together. Called before a profile is opened, so lcms2 reports nothing by itself.
void silenceLcms()
{
    static const bool quiet = [] {
        cmsSetLogErrorHandler(quietLcms);
        return true;
    }();
    Q_UNUSED(quiet);
}

// Does no bounds check. The bytes are widened to unsigned before shifting, as a first byte of 0x80
// or more would not fit a signed int.
quint32 be32(const QByteArray& data, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(data.constData()) + at;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// The tag count follows the header at this offset, and the table of 12-byte entries after it.
constexpr qsizetype kHeaderSize = 128;

// The header's size is the profile's length, and the tag table and every
// tag's data lie inside it (the data after the table). lcms2 reads a tag
// only when asked, so it lets a profile with a tag past its end through.
bool wellFormed(const QByteArray& profile)
{
    const qint64 length = profile.size();
    if (length < kHeaderSize + 4 || be32(profile, 0) != quint64(length))
        return false;
    // In 64 bits, so a huge tag count cannot wrap round to a small table. Ten tags end the table
    // at 128 + 4 + 120 = 252.
    const qint64 tableEnd = kHeaderSize + 4 + 12 * qint64(be32(profile, kHeaderSize));
    if (tableEnd > length)
        return false;
    for (qint64 entry = kHeaderSize + 4; entry < tableEnd; entry += 12) {
        // An entry is signature, offset, size. Two tags may share the same data, so overlaps are
        // not refused.
        const qint64 offset = be32(profile, entry + 4);
        const qint64 size = be32(profile, entry + 8);
        if (offset < tableEnd || offset + size > length)
            return false;
    }
    return true;
}

bool readableImage(const QString& path, FileFormat format)
{
    switch (format) {
    case FileFormat::Jpeg: return ReadJPEGHeader(path).has_value();
    case FileFormat::Tiff: return tiffHeaderReadable(path);
    case FileFormat::Heif: return heifSize(path).has_value();
    case FileFormat::WebP: return webpSize(path).has_value();
    case FileFormat::Png:
    case FileFormat::Unknown: break;
    }
    // PNG and unrecognised files are left to Qt's readers.
    return QImageReader(path).canRead();
}

} // namespace

// An empty result stands for an unknown format as well as for a file without a profile.
QByteArray ReadICCProfile(const QString& path)
{
    switch (sniffFormat(path)) {
    case FileFormat::Jpeg: return jpegICCProfile(path);
    case FileFormat::Png: return pngICCProfile(path);
    case FileFormat::Tiff: return tiffICCProfile(path);
    case FileFormat::Heif: return heifICCProfile(path);
    case FileFormat::WebP: return webpICCProfile(path);
    case FileFormat::Unknown: break;
    }
    return {};
}

bool IsValidICCProfile(const QByteArray& profile)
{
    if (!wellFormed(profile))
        return false;
    silenceLcms();
    cmsHPROFILE handle = cmsOpenProfileFromMem(profile.constData(), static_cast<cmsUInt32Number>(profile.size()));
    if (!handle)
        return false;
    // lcms opens a profile lazily: also ask for the tags a transform would need.
    const cmsProfileClassSignature kind = cmsGetDeviceClass(handle);
    // These classes are taken without the intent test, which suits profiles made to be a
    // transform's input or output.
    bool usable = kind == cmsSigLinkClass || kind == cmsSigAbstractClass || kind == cmsSigNamedColorClass;
    // One supported pair of intent and direction is enough; the rest are then skipped.
    for (cmsUInt32Number intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC})
        for (cmsUInt32Number direction : {LCMS_USED_AS_INPUT, LCMS_USED_AS_OUTPUT})
            usable = usable || cmsIsIntentSupported(handle, intent, direction);
    cmsCloseProfile(handle);
    return usable;
}

// Reads just the colour space field at byte 16. It does not show that the profile is valid, so
// callers that go on to use one also call IsValidICCProfile.
ProfileSpace ICCProfileSpace(const QByteArray& profile)
{
    if (profile.size() < kHeaderSize)
        return ProfileSpace::Other;
    switch (be32(profile, 16)) {
    case cmsSigRgbData: return ProfileSpace::Rgb;
    case cmsSigGrayData: return ProfileSpace::Gray;
    case cmsSigCmykData: return ProfileSpace::Cmyk;
    default: return ProfileSpace::Other;
    }
}

bool ICCProfileFitsOutput(const QByteArray& profile, bool grayOutput)
{
    // The four-byte comparison comes first and spares a mismatched profile the full check.
    return ICCProfileSpace(profile) == (grayOutput ? ProfileSpace::Gray : ProfileSpace::Rgb)
        && IsValidICCProfile(profile);
}

// Returns 1 when the path is no file, 2 when the image cannot be read or its profile is invalid,
// and 3 when it is fine. An image without a profile counts as fine.
int ColorSyncValidImage(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return 1;
    const FileFormat format = sniffFormat(path);
    if (!readableImage(path, format))
        return 2;
    const QByteArray profile = ReadICCProfile(path);
    return profile.isEmpty() || IsValidICCProfile(profile) ? 3 : 2;
}

namespace detail {

// Takes over the transform, which the destructor deletes.
CmykToPicture::CmykToPicture(void* transform) : transform_(transform) { }

CmykToPicture::~CmykToPicture()
{
    cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform_));
}

// Gives null when the profile is not CMYK, is not valid or yields no transform; the JPEG decoder
// then falls back to its plain ink formula. Pass inverted for data where 255 means no ink, as in
// Adobe's files.
std::unique_ptr<CmykToPicture> CmykToPicture::through(const QByteArray& profile, bool inverted)
{
    if (ICCProfileSpace(profile) != ProfileSpace::Cmyk || !IsValidICCProfile(profile))
        return nullptr;
    silenceLcms();
    cmsHPROFILE source = cmsOpenProfileFromMem(profile.constData(), static_cast<cmsUInt32Number>(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // The picture's byte order: B, G, R, then the byte set to 0xFF below.
    const cmsUInt32Number output = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;
    // How a photo editor shows CMYK on screen by default: the colours as
    // measured, the ink's deepest black made the screen's black.
    cmsHTRANSFORM transform = source && srgb
        ? cmsCreateTransform(source, inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8, srgb, output,
                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_BLACKPOINTCOMPENSATION)
        : nullptr;
    // The transform keeps what it needs, so both profiles can be closed whether or not it was
    // made.
    if (srgb)
        cmsCloseProfile(srgb);
    if (source)
        cmsCloseProfile(source);
    return transform ? std::unique_ptr<CmykToPicture>(new CmykToPicture(transform)) : nullptr;
}

// Expects four bytes a pixel in cmyk and room for width pixels in out.
void CmykToPicture::convert(const uchar* cmyk, QRgb* out, int width) const
{
    cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), cmyk, out, static_cast<cmsUInt32Number>(width));
    // lcms2 leaves the extra fourth channel unwritten, so the alpha is set here. QRgb keeps alpha
    // in its top eight bits, so the mask holds in either byte order.
    for (int x = 0; x < width; ++x)
        out[x] |= 0xFF000000;
}

} // namespace detail

} // namespace kit
