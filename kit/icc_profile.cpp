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

bool readableImage(const QString& path, FileFormat format)
{
    switch (format) {
    case FileFormat::Jpeg: return ReadJPEGHeader(path).has_value();
    case FileFormat::Tiff: return tiffHeaderReadable(path);
    case FileFormat::Png:
    case FileFormat::Unknown: break;
    }
    return QImageReader(path).canRead();
}

} // namespace

QByteArray ReadICCProfile(const QString& path)
{
    switch (sniffFormat(path)) {
    case FileFormat::Jpeg: return jpegICCProfile(path);
    case FileFormat::Png: return pngICCProfile(path);
    case FileFormat::Tiff: return tiffICCProfile(path);
    case FileFormat::Unknown: break;
    }
    return {};
}

bool IsValidICCProfile(const QByteArray& profile)
{
    if (profile.size() < 132)
        return false;
    static const bool quiet = [] {
        cmsSetLogErrorHandler(quietLcms);
        return true;
    }();
    Q_UNUSED(quiet);
    cmsHPROFILE handle = cmsOpenProfileFromMem(profile.constData(), static_cast<cmsUInt32Number>(profile.size()));
    if (!handle)
        return false;
    // lcms opens a profile lazily: also ask for the tags a transform would need.
    const cmsProfileClassSignature kind = cmsGetDeviceClass(handle);
    bool usable = kind == cmsSigLinkClass || kind == cmsSigAbstractClass || kind == cmsSigNamedColorClass;
    for (cmsUInt32Number intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC})
        for (cmsUInt32Number direction : {LCMS_USED_AS_INPUT, LCMS_USED_AS_OUTPUT})
            usable = usable || cmsIsIntentSupported(handle, intent, direction);
    cmsCloseProfile(handle);
    return usable;
}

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

} // namespace kit
