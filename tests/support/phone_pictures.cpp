/*
 * Makes HEIF and WebP files from a QImage and works out the colours they should show. writeHeif
 * copies the pixels into a libheif image through heifImageOf, encodes it with the options of a
 * HeifPicture and writes the file; writeWebP passes a temporary PNG to cwebp. The ICC bytes from
 * displayP3Profile can go into either kind of file, and shownInSrgb then gives the expected colour
 * for the same bytes. Errors from the encoders become test failures as well as a false result.
 * Most libheif and lcms2 handles are released by hand, so an early return must free what it holds.
 */
#include "support/phone_pictures.h"

#include "support/test_support.h"

#include <QColorSpace>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <libheif/heif.h>
#include <memory>

namespace testing_support {

namespace {

heif_compression_format formatOf(HeifCoding coding)
{
    return coding == HeifCoding::Hevc ? heif_compression_HEVC : heif_compression_AV1;
}

// Records a non-fatal test failure, so the caller goes on running and must itself stop and clean
// up when this returns true.
bool failed(const heif_error& error, const char* what)
{
    if (error.code == heif_error_Ok)
        return false;
    ADD_FAILURE() << what << ": " << error.message;
    return true;
}

// The image's pixels as libheif's interleaved RGB(A), 8 or 10 bits a sample.
heif_image* heifImageOf(const QImage& stored, const HeifPicture& p)
{
    const bool deep = p.bitDepth > 8;
    const heif_chroma chroma = deep ? (p.alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (p.alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* image = nullptr;
    if (failed(heif_image_create(stored.width(), stored.height(), heif_colorspace_RGB, chroma, &image), "image"))
        return nullptr;
    if (failed(heif_image_add_plane(image, heif_channel_interleaved, stored.width(), stored.height(), p.bitDepth),
               "plane")) {
        heif_image_release(image);
        return nullptr;
    }
    int stride = 0;
    // The stride can be larger than the pixels of a row need, so each row is found through it and
    // not through the width.
    uint8_t* rows = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // ARGB32 is not premultiplied, so translucent pixels hand over their full colour values.
    const QImage argb = stored.convertToFormat(QImage::Format_ARGB32);
    const int channels = p.alpha ? 4 : 3;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint8_t* out = rows + qsizetype(y) * stride;
        for (int x = 0; x < argb.width(); ++x) {
            const int values[4] = {qRed(in[x]), qGreen(in[x]), qBlue(in[x]), qAlpha(in[x])};
            for (int c = 0; c < channels; ++c) {
                if (deep) {
                    // Stretches 0..255 to 0..1023, rounding down: 255 becomes 1023, and 128
                    // becomes 513, stored as the bytes 0x01 and 0x02, low byte first as the _LE
                    // chroma demands.
                    const int v = values[c] * 1023 / 255;
                    out[(x * channels + c) * 2] = uint8_t(v & 0xff);
                    out[(x * channels + c) * 2 + 1] = uint8_t(v >> 8);
                } else {
                    out[x * channels + c] = uint8_t(values[c]);
                }
            }
        }
    }
    if (!p.iccProfile.isEmpty())
        heif_image_set_raw_color_profile(image, "prof", p.iccProfile.constData(), size_t(p.iccProfile.size()));
    // The description always pairs the chosen primaries with sRGB's curve and full-range samples.
    // It can stand beside an ICC profile.
    if (p.nclxPrimaries != 0) {
        heif_color_profile_nclx* nclx = heif_nclx_color_profile_alloc();
        heif_nclx_color_profile_set_color_primaries(nclx, uint16_t(p.nclxPrimaries));
        heif_nclx_color_profile_set_transfer_characteristics(nclx, heif_transfer_characteristic_IEC_61966_2_1);
        heif_nclx_color_profile_set_matrix_coefficients(nclx, heif_matrix_coefficients_ITU_R_BT_601_6);
        nclx->full_range_flag = 1;
        heif_image_set_nclx_color_profile(image, nclx);
        heif_nclx_color_profile_free(nclx);
    }
    return image;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // This is also false when the program cannot be started, so a missing tool is reported as not
    // finished.
    if (!process.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAllStandardError());
    return {};
}

} // namespace

QString heifEncoderMissing(HeifCoding coding)
{
    if (heif_have_encoder_for_format(formatOf(coding)))
        return {};
    return coding == HeifCoding::Hevc ? QStringLiteral("libheif has no HEVC encoder (x265) here")
                                      : QStringLiteral("libheif has no AV1 encoder (aom) here");
}

bool writeHeif(const QImage& stored, const QString& path, const HeifPicture& p)
{
    std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    heif_encoder* encoder = nullptr;
    if (failed(heif_context_get_encoder_for_format(context.get(), formatOf(p.coding), &encoder), "encoder"))
        return false;
    heif_encoder_set_lossy_quality(encoder, p.quality);
    // 4:2:0, as cameras and web tools write it.
    heif_encoder_set_parameter_string(encoder, "chroma", "420");
    // May be null; that is checked further down, so that the options and the encoder are released
    // on that path too.
    heif_image* image = heifImageOf(stored, p);
    heif_encoding_options* options = heif_encoding_options_alloc();
    // libheif numbers its orientations 1..8 as EXIF does, so the value is cast without a table.
    options->image_orientation = heif_orientation(p.orientation);
    // A picture with both a profile and primaries gets a colr box for each.
    options->save_two_colr_boxes_when_ICC_and_nclx_available = 1;
    // A colour description goes into a colr box, as phones that describe colour write it.
    options->macOS_compatibility_workaround_no_nclx_profile = p.nclxPrimaries == 0;
    // Each step runs only if the one before it succeeded, and the releases below run either way.
    const bool done = image
        && !failed(heif_context_encode_image(context.get(), image, encoder, options, nullptr), "encoding")
        && !failed(heif_context_write_to_file(context.get(), QFile::encodeName(path).constData()), "writing");
    heif_encoding_options_free(options);
    if (image)
        heif_image_release(image);
    heif_encoder_release(encoder);
    return done;
}

// Only the declared sizes change: the coded data and the file's length stay as they were, and a
// file without such a box comes back unaltered.
QByteArray heifClaiming(QByteArray heif, quint32 width, quint32 height)
{
    // The box's name, four bytes of version and flags, then the two sizes.
    for (qsizetype box = heif.indexOf("ispe"); box >= 0; box = heif.indexOf("ispe", box + 4))
        for (int i = 0; i < 4; ++i) {
            // Counted from the name, the width starts at byte 8 and the height at 12, both
            // big-endian: 40000 is written as 00 00 9C 40.
            heif[box + 8 + i] = char(width >> (24 - 8 * i));
            heif[box + 12 + i] = char(height >> (24 - 8 * i));
        }
    return heif;
}

bool writeWebP(const QImage& image, const QString& path, int quality, const QByteArray& iccProfile)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("source.png"));
    QImage source = image;
    // This only labels the pixels with the profile and converts nothing, so the stored numbers
    // stay the caller's. The label is set on a copy, not on the caller's image.
    if (!iccProfile.isEmpty())
        source.setColorSpace(QColorSpace::fromIccProfile(iccProfile));
    if (!source.save(png)) {
        ADD_FAILURE() << "the PNG for cwebp could not be written";
        return false;
    }
    QStringList arguments{QStringLiteral("-quiet"), QStringLiteral("-metadata"), QStringLiteral("icc")};
    // Without -exact, cwebp may change the colour under fully transparent pixels even in lossless
    // mode.
    if (quality >= 100)
        arguments << QStringLiteral("-lossless") << QStringLiteral("-exact");
    else
        arguments << QStringLiteral("-q") << QString::number(quality);
    arguments << png << QStringLiteral("-o") << path;
    const QString said = run(QStringLiteral("cwebp"), arguments);
    // EXPECT_TRUE does not end the function, so the caller still gets its false.
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    return said.isEmpty();
}

QByteArray displayP3Profile()
{
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE p3{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    // The order is that of lcms2's type 4 curve: g, a, b, c, d, giving (a*x + b)^g from d upwards
    // and c*x below. An input of 0.5 gives about 0.214.
    const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
    // All three channels share one curve, so it is freed once.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&d65, &p3, curves);
    cmsFreeToneCurve(curve);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "Display P3");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsUInt32Number size = 0;
    // The first call, without a buffer, only reports the size; the second fills the bytes
    // allocated from it.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

QRgb shownInSrgb(QRgb pixel, const QByteArray& profile)
{
    // No profile means the value is sRGB already, so it returns as it is, alpha included; the
    // converted result below is always opaque.
    if (profile.isEmpty())
        return pixel;
    cmsHPROFILE from = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(from, TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    const uint8_t in[3] = {uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel))};
    uint8_t out[3] = {0, 0, 0};
    // If lcms2 can make no transform, for instance from bytes that are no profile, out stays zero
    // and the result is black.
    if (transform)
        cmsDoTransform(transform, in, out, 1);
    if (transform)
        cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    if (from)
        cmsCloseProfile(from);
    return qRgb(out[0], out[1], out[2]);
}

} // namespace testing_support
