#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <webp/decode.h>
#include <webp/demux.h>

namespace kit {

using namespace detail;

namespace {

// Chunks past this hold no profile or EXIF block of a real picture.
constexpr qint64 kMaxMetadataChunk = 16 << 20;
// The headers WebPGetFeatures needs: the container's and the first image chunk's.
constexpr qint64 kHeaderBytes = 4096;

// The picture's own byte order, alpha not premultiplied (as a PNG's).
constexpr WEBP_CSP_MODE kPictureMode = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? MODE_BGRA : MODE_ARGB;

// libwebp names a failure by its status alone; these are its names in words.
QString wordsOf(VP8StatusCode status)
{
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY: return QStringLiteral("out of memory");
    case VP8_STATUS_INVALID_PARAM: return QStringLiteral("invalid parameter");
    case VP8_STATUS_BITSTREAM_ERROR: return QStringLiteral("bitstream error");
    case VP8_STATUS_UNSUPPORTED_FEATURE: return QStringLiteral("unsupported feature");
    case VP8_STATUS_NOT_ENOUGH_DATA: return QStringLiteral("the file is cut short");
    default: return QStringLiteral("decoding failed");
    }
}

void reportDamage(DecodeReport* report, const QString& problem)
{
    if (!report)
        return;
    report->damaged = true;
    report->problem = problem;
}

// The first frame of an animation, drawn on its canvas.
bool decodeFirstFrame(const QByteArray& data, QImage& image)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return false;
    options.color_mode = kPictureMode;
    options.use_threads = 0;
    const WebPData input{reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size())};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&input, &options);
    if (!decoder)
        return false;
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    WebPAnimInfo info;
    const bool ok = WebPAnimDecoderGetInfo(decoder, &info) && int(info.canvas_width) == image.width()
        && int(info.canvas_height) == image.height() && WebPAnimDecoderGetNext(decoder, &canvas, &timestamp);
    if (ok)
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(image.scanLine(y), canvas + qsizetype(y) * image.width() * 4, size_t(image.width()) * 4);
    WebPAnimDecoderDelete(decoder);
    return ok;
}

// The payload of the first chunk of that name in the file's RIFF container,
// each offset and length checked against the container and the file; empty
// when there is none or it is larger than maxSize.
QByteArray chunkOf(const QString& path, const char* name, qint64 maxSize)
{
    QFile file(path);
    if (!openRegular(file))
        return {};
    const QByteArray head = file.read(12);
    if (head.size() < 12 || std::memcmp(head.constData(), "RIFF", 4) != 0
        || std::memcmp(head.constData() + 8, "WEBP", 4) != 0)
        return {};
    const qint64 end = std::min<qint64>(file.size(), 8 + qint64(qFromLittleEndian<quint32>(head.constData() + 4)));
    for (qint64 at = 12; at + 8 <= end;) {
        if (!file.seek(at))
            return {};
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return {};
        const qint64 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (size > end - at - 8)
            return {};
        if (std::memcmp(header.constData(), name, 4) == 0) {
            if (size > maxSize)
                return {};
            const QByteArray payload = file.read(size);
            return payload.size() == size ? payload : QByteArray();
        }
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    return {};
}

bool featuresOf(const QByteArray& data, WebPBitstreamFeatures& features)
{
    return WebPGetFeatures(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()), &features)
        == VP8_STATUS_OK;
}

} // namespace

PicturePtr OpenAsWebP(const QString& path, DecodeReport* report)
{
    QFile file(path);
    if (!isRegularOrReported(path, report) || sniffFormat(path) != FileFormat::WebP || !file.open(QIODevice::ReadOnly))
        return nullptr;
    WebPBitstreamFeatures features;
    const QByteArray head = file.peek(kHeaderBytes);
    const VP8StatusCode header =
        WebPGetFeatures(reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size()), &features);
    if (header != VP8_STATUS_OK) {
        reportDamage(report, wordsOf(header));
        return nullptr;
    }
    // The whole file is read in: the decoder wants it at once.
    if (!platform::pictureSizeAllowed(features.width, features.height)
        || !fitsMemoryBudget(features.width, features.height, file.size(), report))
        return nullptr;
    const QByteArray data = file.readAll();
    QImage image = allocateImage(features.width, features.height,
                                 features.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;

    if (features.has_animation) {
        if (!decodeFirstFrame(data, image)) {
            reportDamage(report, wordsOf(VP8_STATUS_BITSTREAM_ERROR));
            return nullptr;
        }
    } else {
        WebPDecoderConfig config;
        if (!WebPInitDecoderConfig(&config))
            return nullptr;
        config.output.colorspace = kPictureMode;
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = image.bits();
        config.output.u.RGBA.stride = int(image.bytesPerLine());
        config.output.u.RGBA.size = size_t(image.sizeInBytes());
        const VP8StatusCode status =
            WebPDecode(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()), &config);
        WebPFreeDecBuffer(&config.output);
        if (status != VP8_STATUS_OK) {
            reportDamage(report, wordsOf(status));
            return nullptr;
        }
    }
    return Picture::fromImage(image);
}

namespace detail {

std::optional<PictureSize> webpSize(const QString& path)
{
    QFile file(path);
    WebPBitstreamFeatures features;
    if (!openRegular(file) || !featuresOf(file.read(kHeaderBytes), features))
        return std::nullopt;
    return PictureSize{features.width, features.height};
}

QByteArray webpICCProfile(const QString& path) { return chunkOf(path, "ICCP", kMaxMetadataChunk); }

QByteArray webpExif(const QString& path)
{
    QByteArray exif = chunkOf(path, "EXIF", kMaxMetadataChunk);
    // Some writers keep the JPEG segment's "Exif\0\0" before the TIFF header.
    if (exif.startsWith(QByteArrayLiteral("Exif\0\0")))
        exif.remove(0, 6);
    return exif;
}

} // namespace detail

} // namespace kit
