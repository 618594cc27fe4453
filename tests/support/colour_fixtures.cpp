/*
 * Makes CMYK pictures and colour profiles whose right colours can be computed. One ink model
 * serves both sides: it gives the sRGB colour a test expects, and it is sampled into the lookup
 * table of the CMYK profile. A change to the ink table therefore moves the expected colours and
 * the profile together. The JPEG writer stores the same ink amounts in the chosen layout and can
 * embed such a profile.
 */
#include "colour_fixtures.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <lcms2.h>
#include <stdexcept>

namespace testing_support {
namespace {

// What each ink passes of red, green and blue at full strength.
constexpr double kInkPasses[4][3] = {
    {0.00, 0.63, 0.90}, // cyan
    {0.90, 0.00, 0.55}, // magenta
    {1.00, 0.95, 0.00}, // yellow
    {0.12, 0.12, 0.12}, // black
};

// Multiplies the share of light the inks let through, one channel at a time. Full cyan with full
// yellow gives green 0.63 * 0.95 = 0.5985, which inkColour() turns into 153, while red and blue
// become 0. No ink at all leaves 1, which is white.
void inkRgb(const double inks[4], double rgb[3])
{
    for (int channel = 0; channel < 3; ++channel) {
        double passed = 1;
        for (int i = 0; i < 4; ++i)
            passed *= 1 - inks[i] * (1 - kInkPasses[i][channel]);
        rgb[channel] = passed;
    }
}

// Takes over the profile and closes it on success and failure alike, so callers must not use it
// afterwards. The first call asks lcms2 for the size, the second fills the buffer.
QByteArray saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    QByteArray bytes;
    if (cmsSaveProfileToMem(profile, nullptr, &size)) {
        bytes.resize(size);
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    if (bytes.isEmpty())
        throw std::runtime_error("no test profile");
    return bytes;
}

// Called by lcms2 for each grid point of the table, with inks scaled to 0..65535. The cargo is the
// transform from sRGB to Lab, which must stay alive while sampling runs. Returning TRUE lets the
// sampling go on.
int sampleLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    const double inks[4] = {in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0, in[3] / 65535.0};
    double rgb[3];
    inkRgb(inks, rgb);
    cmsCIELab lab;
    cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), rgb, &lab, 1);
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

} // namespace

QRgb inkColour(Ink ink)
{
    const double inks[4] = {ink.c / 255.0, ink.m / 255.0, ink.y / 255.0, ink.k / 255.0};
    double rgb[3];
    inkRgb(inks, rgb);
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return qRgb(byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
}

QByteArray cmykTestProfile()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    // A version 4 profile matches the Lab encoding that sampleLab() writes.
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "Stampwell test CMYK");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());

    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Relative colorimetric maps sRGB white to the Lab white, so unprinted paper comes out as L =
    // 100.
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsPipeline* table = cmsPipelineAlloc(nullptr, 4, 3);
    // Nine points for each of four inks make 9 * 9 * 9 * 9 = 6561 entries. Amounts of 0 and full
    // lie on grid points; those in between are mostly interpolated, so compare them with some
    // tolerance.
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(clut, sampleLab, toLab, 0);
    // Curves, table, curves is a stage order the version 4 table tag can store. Null curves are
    // identities. The pipeline owns the stages once they are inserted, so freeing it frees them
    // too.
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    cmsPipelineInsertStage(table, cmsAT_END, clut);
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsWriteTag(profile, cmsSigAToB0Tag, table);

    cmsPipelineFree(table);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return saved(profile);
}

QByteArray grayTestProfile()
{
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    // The profile holds its own copy of the curve.
    cmsFreeToneCurve(gamma);
    return saved(profile);
}

void writeCmykJpeg(const QString& path, const std::vector<Ink>& patches, int patch, CmykStorage storage,
                   const QByteArray& profile)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        throw std::runtime_error("cannot write the CMYK JPEG");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    // There must be at least one patch of at least one pixel, as libjpeg refuses an empty image.
    cinfo.image_width = JDIMENSION(patch * int(patches.size()));
    cinfo.image_height = JDIMENSION(patch);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    // This call chooses the Adobe marker by itself, so the marker setting has to come after it.
    jpeg_set_colorspace(&cinfo, storage == CmykStorage::AdobeYcck ? JCS_YCCK : JCS_CMYK);
    // Without its APP14 segment a four-component file is plain CMYK.
    cinfo.write_Adobe_marker = storage != CmykStorage::Plain;
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // The profile has to be written after compression starts and before the first row.
    if (!profile.isEmpty())
        jpeg_write_icc_profile(&cinfo, reinterpret_cast<const JOCTET*>(profile.constData()),
                               unsigned(profile.size()));
    const bool inverted = storage != CmykStorage::Plain;
    std::vector<JSAMPLE> row(size_t(cinfo.image_width) * 4);
    for (const Ink& ink : patches) {
        // The ink's index comes from its address, so the loop must go by reference. With patches 8
        // pixels wide the second one starts at byte 1 * 8 * 4 = 32.
        const size_t at = size_t(&ink - patches.data()) * size_t(patch) * 4;
        for (int x = 0; x < patch; ++x) {
            const int values[4] = {ink.c, ink.m, ink.y, ink.k};
            for (int i = 0; i < 4; ++i)
                row[at + size_t(x) * 4 + size_t(i)] = JSAMPLE(inverted ? 255 - values[i] : values[i]);
        }
    }
    // All rows are alike, so the one buffer is written again and again.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

} // namespace testing_support
