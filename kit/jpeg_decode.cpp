#include "kit/jpeg_io.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace kit {

using namespace detail;

namespace {

// Everything that changes after setjmp lives here, in memory the decoder can
// see, so its values are sound after a longjmp.
struct DecodeState {
    JpegErrors errors;
    QImage image;
    bool started = false;
    std::unique_ptr<CmykToPicture> cmykProfile; // CMYK data with a usable profile of its own
};

// The picture's own byte order, so rows decode straight into it. The alpha
// forms make libjpeg-turbo fill the fourth byte with 0xFF as RGB32 requires.
constexpr J_COLOR_SPACE kPictureColorSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Without a profile: each ink takes its own channel away, black all three.
void cmykToPicture(const JSAMPLE* in, QRgb* out, int width, bool adobeInverted)
{
    for (int x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!adobeInverted) {
            c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

void fillRows(QImage& image, int from)
{
    for (int y = from; y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), qRgb(128, 128, 128));
}

void readRows(j_decompress_ptr cinfo, QImage& image, JSAMPARRAY cmykRow, const CmykToPicture* cmykProfile)
{
    const bool cmyk = cinfo->out_color_space == JCS_CMYK;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = static_cast<int>(cinfo->output_scanline);
        if (cmyk) {
            if (jpeg_read_scanlines(cinfo, cmykRow, 1) != 1)
                break;
            QRgb* out = reinterpret_cast<QRgb*>(bits + y * stride);
            if (cmykProfile)
                cmykProfile->convert(cmykRow[0], out, image.width());
            else
                cmykToPicture(cmykRow[0], out, image.width(), cinfo->saw_Adobe_marker);
            continue;
        }
        JSAMPROW rows[16];
        const int n = std::min<int>(16, image.height() - y);
        for (int i = 0; i < n; ++i)
            rows[i] = bits + (y + i) * stride;
        if (jpeg_read_scanlines(cinfo, rows, n) == 0)
            break;
    }
}

void chooseScale(j_decompress_ptr cinfo, int minWidth, int minHeight)
{
    for (unsigned n = 1; n <= 8; ++n) {
        cinfo->scale_num = n;
        cinfo->scale_denom = 8;
        jpeg_calc_output_dimensions(cinfo);
        if (static_cast<int>(cinfo->output_width) >= minWidth && static_cast<int>(cinfo->output_height) >= minHeight)
            return;
    }
}

// Every Huffman-coded block takes at least one bit (its first DC code), in
// the first scan of a progressive file as in a sequential one, so data
// shorter than a bit a block cannot hold the picture: it was cut short or its
// header lies. Real photos take tens of bits a block, so a file cut anywhere
// else passes and keeps its decoded rows. Arithmetic coding has no such floor.
bool tooShortForItsSize(j_decompress_ptr cinfo, qint64 fileSize)
{
    if (cinfo->arith_code)
        return false;
    qint64 blocks = 0;
    for (int i = 0; i < cinfo->num_components; ++i)
        blocks += qint64(cinfo->comp_info[i].width_in_blocks) * cinfo->comp_info[i].height_in_blocks;
    return fileSize * 8 < blocks;
}

// A progressive or multi-scan file keeps every coefficient of the image in
// memory until its last scan: 64 of 2 bytes a block, rows and columns rounded
// up to the sampling factors.
qint64 coefficientBytes(j_decompress_ptr cinfo)
{
    if (!cinfo->progressive_mode && cinfo->comps_in_scan >= cinfo->num_components)
        return 0;
    qint64 bytes = 0;
    for (int i = 0; i < cinfo->num_components; ++i) {
        const jpeg_component_info& c = cinfo->comp_info[i];
        const qint64 w = (qint64(c.width_in_blocks) + c.h_samp_factor - 1) / c.h_samp_factor * c.h_samp_factor;
        const qint64 h = (qint64(c.height_in_blocks) + c.v_samp_factor - 1) / c.v_samp_factor * c.v_samp_factor;
        bytes += w * h * qint64(sizeof(JBLOCK));
    }
    return bytes;
}

PicturePtr decode(const QString& path, bool allowDamaged, int minWidth, int minHeight, DecodeReport* report)
{
    QFile file(path);
    if (!isRegularOrReported(path, report) || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;

    jpeg_decompress_struct cinfo;
    DecodeState state;
    state.errors.failOnWarning = !allowDamaged;
    installJpegErrors(reinterpret_cast<j_common_ptr>(&cinfo), state.errors);
    cinfo.client_data = &state;
    jpeg_create_decompress(&cinfo);

    if (setjmp(state.errors.jump)) {
        const bool keep = allowDamaged && state.started && !state.errors.refused && !state.image.isNull()
            && cinfo.output_scanline > 0;
        if (keep)
            fillRows(state.image, static_cast<int>(cinfo.output_scanline));
        else
            state.image = QImage();
    } else {
        useJpegFileSource(&cinfo, file);
        limitJpegScans(&cinfo);
        if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK
            && platform::pictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
            const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
            cinfo.out_color_space = cmyk ? JCS_CMYK : kPictureColorSpace;
            if (minWidth > 0 || minHeight > 0)
                chooseScale(&cinfo, minWidth, minHeight);
            jpeg_calc_output_dimensions(&cinfo);
            const qint64 coefficients = coefficientBytes(&cinfo);
            if (tooShortForItsSize(&cinfo, file.size())) {
                if (report) {
                    report->tooShort = true;
                    report->width = cinfo.image_width;
                    report->height = cinfo.image_height;
                }
            } else if (fitsMemoryBudget(cinfo.output_width, cinfo.output_height, coefficients, report)) {
                // libjpeg's own buffers may not grow past what was counted.
                cinfo.mem->max_memory_to_use = static_cast<long>(coefficients + (64 << 20));
                // Adobe's CMYK (its APP14 segment) is stored inverted, as CMYK or as YCCK.
                if (cmyk)
                    state.cmykProfile = CmykToPicture::through(jpegICCProfile(path), cinfo.saw_Adobe_marker);
                state.image = allocateImage(cinfo.output_width, cinfo.output_height);
            }
            if (!state.image.isNull()) {
                jpeg_start_decompress(&cinfo);
                state.started = true;
                JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                                      JPOOL_IMAGE, cinfo.output_width * 4, 1)
                                          : nullptr;
                readRows(&cinfo, state.image, cmykRow, state.cmykProfile.get());
                if (cinfo.output_scanline < cinfo.output_height) {
                    state.errors.damaged = true;
                    if (allowDamaged && cinfo.output_scanline > 0)
                        fillRows(state.image, static_cast<int>(cinfo.output_scanline));
                    else
                        state.image = QImage();
                } else if (!allowDamaged) {
                    // Only the strict reader cares whether the data ends cleanly.
                    jpeg_finish_decompress(&cinfo);
                }
            }
        }
    }

    if (!allowDamaged && (state.errors.damaged || state.errors.pub.num_warnings > 0))
        state.image = QImage();
    PicturePtr picture;
    if (!state.image.isNull()) {
        picture = Picture::fromImage(state.image);
        if (cinfo.saw_JFIF_marker) {
            picture->HorizontalResolution = densityToDpi(cinfo.X_density, cinfo.density_unit);
            picture->VerticalResolution = densityToDpi(cinfo.Y_density, cinfo.density_unit);
        }
    }
    // An error that stopped libjpeg is damage in its own words; where it
    // gave nothing, only in a file that is a JPEG by its first bytes.
    const LibraryWords& said = state.errors.said;
    const bool damaged = picture ? state.errors.damaged || !said.isEmpty()
                                 : !state.errors.refused && !said.isEmpty() && sniffFormat(path) == FileFormat::Jpeg;
    if (report && damaged) {
        report->damaged = true;
        if (!said.isEmpty())
            report->problem = said.words();
    }
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

} // namespace

PicturePtr OpenAsJPEG(const QString& path, bool allowDamaged, DecodeReport* report)
{
    return decode(path, allowDamaged, 0, 0, report);
}

PicturePtr OpenAsJPEGScaled(const QString& path, int minWidth, int minHeight, DecodeReport* report)
{
    return decode(path, true, std::max(minWidth, 1), std::max(minHeight, 1), report);
}

std::optional<JpegHeader> ReadJPEGHeader(const QString& path)
{
    QFile file(path);
    if (!openRegular(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    installJpegErrors(reinterpret_cast<j_common_ptr>(&cinfo), errors);
    jpeg_create_decompress(&cinfo);
    std::optional<JpegHeader> header;
    if (!setjmp(errors.jump)) {
        useJpegFileSource(&cinfo, file);
        if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
            JpegHeader h;
            h.width = static_cast<int>(cinfo.image_width);
            h.height = static_cast<int>(cinfo.image_height);
            if (cinfo.saw_JFIF_marker) {
                h.xResolution = densityToDpi(cinfo.X_density, cinfo.density_unit);
                h.yResolution = densityToDpi(cinfo.Y_density, cinfo.density_unit);
                h.hasResolution = (cinfo.density_unit == 1 || cinfo.density_unit == 2) && cinfo.X_density > 0
                    && cinfo.Y_density > 0;
            }
            header = h;
        }
    }
    jpeg_destroy_decompress(&cinfo);
    return header;
}

namespace detail {

QByteArray jpegICCProfile(const QString& path)
{
    QFile file(path);
    if (!openRegular(file, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    installJpegErrors(reinterpret_cast<j_common_ptr>(&cinfo), errors);
    jpeg_create_decompress(&cinfo);
    QByteArray profile;
    JOCTET* data = nullptr;
    unsigned int length = 0;
    if (!setjmp(errors.jump)) {
        useJpegFileSource(&cinfo, file);
        jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
        // Joins every "ICC_PROFILE" chunk in sequence order; a gap gives nothing.
        if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && jpeg_read_icc_profile(&cinfo, &data, &length))
            profile = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    }
    std::free(data);
    jpeg_destroy_decompress(&cinfo);
    return profile;
}

} // namespace detail

} // namespace kit
