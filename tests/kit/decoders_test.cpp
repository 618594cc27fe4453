/*
 * Runs the kit's picture decoders over fixture files and over files built on the spot, and
 * compares size, pixels, resolution and mask with known values. A decoder hands back a picture
 * pointer, and a null one means that the file was refused. Damaged, cut, wrong and oversized files
 * must yield either the part that decoded or nothing at all. Inputs that no fixture covers are
 * written into a fresh folder by the test that needs them.
 */
#include "kit/kit.h"
#include "kit_test_support.h"
#include "support/test_support.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>

using testing_support::fixture;
using namespace kit_tests;

namespace {

using Decoder = platform::PicturePtr (*)(const QString&);
// Decoder takes a path alone, so these two fix the second argument of OpenAsJPEG: false refuses a
// file with damaged data, true keeps what could be decoded.
platform::PicturePtr strictJpeg(const QString& p) { return kit::OpenAsJPEG(p, false); }
platform::PicturePtr damagedJpeg(const QString& p) { return kit::OpenAsJPEG(p, true); }

const QRgb kSquare = qRgb(250, 30, 30); // the red square of the small fixtures, at 18, 12

} // namespace

TEST(Decoders, RealFilesGiveTheirPixelsResolutionAndMask)
{
    // One row is one decoder on one file; a file that appears twice holds two decoders to the same
    // answer. Resolutions are in dots per inch: PNG stores whole pixels per metre, so 11811 *
    // 0.0254 gives 299.9994 and not 300, and 254 is 100 dots per centimetre times 2.54.
    const struct {
        const char* file;
        Decoder decode;
        int width, height;
        double xDpi, yDpi;
        bool mask;
        int tolerance; // for the red square; -1: not checked
    } cases[] = {
        {"no_density.jpg", kit::OpenAsPicture, 48, 32, 72, 72, false, 12},
        {"no_density.jpg", damagedJpeg, 48, 32, 72, 72, false, 12},
        {"density_dpi.jpg", kit::OpenAsPicture, 48, 32, 300, 150, false, 12},
        {"density_dpcm.jpg", damagedJpeg, 48, 32, 254, 254, false, 12},
        {"progressive.jpg", damagedJpeg, 48, 32, 72, 72, false, 12},
        {"gray.jpg", strictJpeg, 48, 32, 72, 72, false, -1},
        // Stored a quarter turn clockwise: still given as stored.
        {"exif_iptc_icc.jpg", kit::OpenAsPicture, 96, 64, 72, 72, false, -1},
        {"alpha.png", kit::OpenAsPNG, 48, 32, 11811 * 0.0254, 11811 * 0.0254, true, 0},
        {"alpha.png", kit::OpenAsPicture, 48, 32, 11811 * 0.0254, 11811 * 0.0254, true, 0},
        {"plain.png", kit::OpenAsPicture, 48, 32, 72, 72, false, 0},
        {"icc.png", kit::OpenAsPNG, 48, 32, 72, 72, false, 0},
        {"icc_orient6.tif", kit::OpenAsTiff, 48, 32, 300, 300, false, 0},
        // The square sits in the transparent half, whose colour libtiff drops.
        {"alpha_cm.tif", kit::OpenAsTiff, 48, 32, 254, 254, true, -1},
        // Raw, stored with Orientation 6 and not turned.
        {"tiny.dng", [](const QString& p) { return kit::OpenAsRaw(p); }, 32, 24, 72, 72, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto picture = c.decode(fixture(c.file));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
        EXPECT_EQ(picture->image().format(), QImage::Format_RGB32);
        EXPECT_NEAR(picture->HorizontalResolution, c.xDpi, 0.01);
        EXPECT_NEAR(picture->VerticalResolution, c.yDpi, 0.01);
        EXPECT_EQ(picture->hasMask(), c.mask);
        if (c.tolerance >= 0) {
            // Lossy JPEG rows get a tolerance of 12, while the lossless PNG and TIFF rows checked
            // here have 0.
            EXPECT_TRUE(near(pixel(*picture, 18, 12), kSquare, c.tolerance)) << std::hex << pixel(*picture, 18, 12);
        }
        // Every pixel opaque in the 32-bit buffer, as RGB32 requires.
        for (int y = 0; y < picture->Height(); ++y)
            EXPECT_EQ(qAlpha(pixel(*picture, y % picture->Width(), y)), 255);
    }
    const QRgb grey = pixel(*kit::OpenAsJPEG(fixture("gray.jpg")), 30, 20);
    EXPECT_TRUE(qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));
    // The raw file's red square comes out red after demosaicing.
    const QRgb raw = pixel(*kit::OpenAsRaw(fixture("tiny.dng")), 12, 9);
    // A margin, not an exact colour, because demosaicing mixes neighbouring samples and so shifts
    // the values.
    EXPECT_GT(qRed(raw), qGreen(raw) + 100);
}

TEST(Decoders, AlphaBecomesAMaskBlackWhereOpaque)
{
    // Left half opaque; the right half's alpha runs from 0 at the top to 255 at the bottom.
    const auto png = kit::OpenAsPNG(fixture("alpha.png"));
    ASSERT_TRUE(png && png->hasMask());
    // The mask is the alpha channel inverted: alpha 255 becomes black and alpha 0 white. In column
    // 40, row 0 therefore gives 255 and row 31 gives 0.
    EXPECT_EQ(pixel(*png->maskOrNull(), 3, 20), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(*png->maskOrNull(), 40, 0), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(*png->maskOrNull(), 40, 31), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(*png, 18, 12), kSquare); // colours as stored, not premultiplied
    // Row 1 is nearly transparent, with an alpha of about 255 / 31 = 8, so premultiplied colours
    // would be close to black here.
    EXPECT_EQ(pixel(*png, 40, 1), pixel(*kit::OpenAsPNG(fixture("plain.png")), 40, 1));

    // Left half fully transparent, right half opaque.
    const auto tif = kit::OpenAsTiff(fixture("alpha_cm.tif"));
    ASSERT_TRUE(tif && tif->hasMask());
    EXPECT_EQ(pixel(*tif->maskOrNull(), 3, 20), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(*tif->maskOrNull(), 40, 20), qRgb(0, 0, 0));
}

TEST(Decoders, AdobeCmykJpegBecomesRgb)
{
    // Written as Photoshop does: inverted inks (255 = none) with an Adobe marker.
    const QString path = testing_support::freshFolder() + "/cmyk.jpg";
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_TRUE(file);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so no return code is checked
    // below.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // Reads in_color_space to choose the colour space of the file, so that must be set first; for
    // CMYK input it keeps four components and turns the Adobe marker on.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPLE row[16 * 4];
    for (int x = 0; x < 16; ++x) {
        const bool red = x < 8; // full magenta and yellow; else a 50% black
        const JSAMPLE ink[4] = {0, JSAMPLE(red ? 255 : 0), JSAMPLE(red ? 255 : 0), JSAMPLE(red ? 0 : 128)};
        // Inverts the inks: the 50% black of 128 is stored as 127, and no ink as 255. Multiplying
        // a stored colour by the stored black gives 255 * 127 / 255 = 127 for the grey half, and
        // 255, 0, 0 for the red one.
        for (int c = 0; c < 4; ++c)
            row[x * 4 + c] = JSAMPLE(255 - ink[c]);
    }
    JSAMPROW rows[1] = {row};
    while (cinfo.next_scanline < 16)
        jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closed before decoding, so that the bytes still in the stdio buffer are in the file.
    std::fclose(file);

    const auto picture = kit::OpenAsPicture(path);
    ASSERT_TRUE(picture);
    // The colour edge at x = 8 lies on the border between two 8 x 8 blocks, so neither half bleeds
    // into the other.
    EXPECT_TRUE(near(pixel(*picture, 2, 8), qRgb(255, 0, 0), 6)) << std::hex << pixel(*picture, 2, 8);
    EXPECT_TRUE(near(pixel(*picture, 13, 8), qRgb(127, 127, 127), 6)) << std::hex << pixel(*picture, 13, 8);
}

TEST(Decoders, DamagedJpegKeepsWhatDecoded)
{
    for (const char* file : {"cut_short.jpg", "damaged.jpg"}) {
        SCOPED_TRACE(file);
        const auto picture = kit::OpenAsJPEG(fixture(file), true);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 96);
        EXPECT_EQ(picture->Height(), 64);
        // The top rows decoded as in the whole file.
        const auto whole = kit::OpenAsJPEG(fixture("exif_iptc_icc.jpg"));
        // Only the top eight rows are compared, since the rows below may lie in the damaged part.
        EXPECT_EQ(picture->image().copy(0, 0, 96, 8), whole->image().copy(0, 0, 96, 8));
        EXPECT_FALSE(kit::OpenAsJPEG(fixture(file), false));
    }
    // The general reader is as tolerant as Qt's own.
    EXPECT_TRUE(kit::OpenAsPicture(fixture("cut_short.jpg")));
}

TEST(Decoders, WrongOrMissingFilesGiveNothing)
{
    const QString dir = testing_support::freshFolder();
    testing_support::writeAll(dir + "/empty.jpg", "");
    testing_support::writeAll(dir + "/text.png", "not a picture at all");
    testing_support::writeAll(dir + "/soi.jpg", QByteArray("\xFF\xD8\xFF", 3));
    const QByteArray png = testing_support::readAll(fixture("plain.png"));
    testing_support::writeAll(dir + "/cut.png", png.left(png.size() / 2));
    const QByteArray tif = testing_support::readAll(fixture("icc_orient6.tif"));
    testing_support::writeAll(dir + "/cut.tif", tif.left(100));
    // Every path goes through all five readers, so each also meets files of a format that is not
    // its own.
    for (const QString& path : {dir + "/missing.jpg", dir + "/empty.jpg", dir + "/text.png", dir + "/soi.jpg",
                                dir + "/cut.png", dir + "/cut.tif"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(kit::OpenAsJPEG(path, true));
        EXPECT_FALSE(kit::OpenAsPNG(path));
        EXPECT_FALSE(kit::OpenAsTiff(path));
        EXPECT_FALSE(kit::OpenAsRaw(path));
        EXPECT_FALSE(kit::OpenAsPicture(path));
    }
}

TEST(Decoders, OverTheLimitIsRefusedWithoutAllocating)
{
    // ru_maxrss is the peak memory of the whole process and never falls, so the difference counts
    // only growth beyond the peak reached before this test.
    struct rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const struct { const char* file; Decoder decode; } cases[] = {
        {"huge.jpg", damagedJpeg}, {"huge.jpg", kit::OpenAsPicture}, {"huge.png", kit::OpenAsPNG},
        {"huge.png", kit::OpenAsPicture}, {"huge.tif", kit::OpenAsTiff},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(c.decode(fixture(c.file))) << c.file;
    EXPECT_FALSE(kit::OpenAsJPEGScaled(fixture("huge.jpg"), 100, 100));
    struct rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // A decoder that made the picture would have touched gigabytes.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024); // kilobytes
    // The header alone is still readable.
    const auto header = kit::ReadJPEGHeader(fixture("huge.jpg"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 60000);
}

TEST(Decoders, ProgressiveJpegWithAbsurdScanCountIsRefused)
{
    // The first scan of a progressive file repeated 600 times before its end:
    // libjpeg only warns about such a progression and would decode every scan.
    const QByteArray data = testing_support::readAll(fixture("progressive.jpg"));
    // Starts after the two-byte start-of-image marker and walks from segment to segment. A segment
    // is FF, a marker byte and a big-endian length that counts its own two bytes but not the
    // marker, so length bytes 00 10 move pos by 2 + 16 = 18.
    qsizetype pos = 2, scanStart = -1, scanEnd = -1;
    while (pos + 4 <= data.size() && scanEnd < 0) {
        const uchar marker = static_cast<uchar>(data[pos + 1]);
        if (marker == 0xDA) {
            scanStart = pos;
            pos += 2 + ((static_cast<uchar>(data[pos + 2]) << 8) | static_cast<uchar>(data[pos + 3]));
            // The compressed data after a scan header has no length, so its end is found by
            // searching. FF 00 stands for a data byte FF, and FF D0 to FF D7 are restart markers;
            // both belong to the scan.
            while (!(static_cast<uchar>(data[pos]) == 0xFF && data[pos + 1] != 0
                     && (static_cast<uchar>(data[pos + 1]) < 0xD0 || static_cast<uchar>(data[pos + 1]) > 0xD7)))
                ++pos;
            scanEnd = pos;
        } else {
            pos += 2 + ((static_cast<uchar>(data[pos + 2]) << 8) | static_cast<uchar>(data[pos + 3]));
        }
    }
    ASSERT_GT(scanStart, 0);
    const QByteArray scan = data.mid(scanStart, scanEnd - scanStart);
    // Leaves out the two-byte end-of-image marker, as a decoder would stop there; it is put back
    // after the last copy.
    QByteArray bomb = data.left(data.size() - 2);
    for (int i = 0; i < 600; ++i)
        bomb += scan;
    bomb += "\xFF\xD9";
    const QString dir = testing_support::freshFolder();
    testing_support::writeAll(dir + "/many.jpg", bomb);

    EXPECT_FALSE(kit::OpenAsJPEG(dir + "/many.jpg", true));
    EXPECT_FALSE(kit::OpenAsPicture(dir + "/many.jpg"));
    // Below the cap the same trick still decodes.
    testing_support::writeAll(dir + "/some.jpg", data.left(data.size() - 2) + scan.repeated(50) + "\xFF\xD9");
    EXPECT_TRUE(kit::OpenAsJPEG(dir + "/some.jpg", true));
    EXPECT_TRUE(kit::OpenAsJPEG(fixture("progressive.jpg"), false));
}

TEST(Decoders, JpegHeaderAndScaledDecode)
{
    const auto header = kit::ReadJPEGHeader(fixture("density_dpi.jpg"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 48);
    EXPECT_EQ(header->height, 32);
    EXPECT_EQ(header->xResolution, 300);
    EXPECT_EQ(header->yResolution, 150);
    EXPECT_EQ(kit::ReadJPEGHeader(fixture("no_density.jpg"))->xResolution, 72);
    EXPECT_FALSE(kit::ReadJPEGHeader(fixture("plain.png")));

    // 96 x 64: the smallest eighth that is still at least the requested size.
    const struct { int minW, minH, w, h; } cases[] = {
        {1, 1, 12, 8}, {12, 8, 12, 8}, {13, 8, 24, 16}, {40, 10, 48, 32}, {90, 1, 96, 64}, {500, 500, 96, 64},
    };
    // For 13 x 8, one eighth is 12 x 8 and too narrow, so two eighths give 24 x 16. For 40 x 10,
    // three eighths reach only 36, so it takes four. 500 x 500 is more than the file has, and the
    // full size comes back without enlarging.
    for (const auto& c : cases) {
        const auto picture = kit::OpenAsJPEGScaled(fixture("exif_iptc_icc.jpg"), c.minW, c.minH);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), c.w) << c.minW << "x" << c.minH;
        EXPECT_EQ(picture->Height(), c.h) << c.minW << "x" << c.minH;
    }
}

TEST(Decoders, GeneralReaderTakesOtherFormatsAt72DpiWhenTheyHaveNone)
{
    const QString dir = testing_support::freshFolder();
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(image.save(dir + "/a.bmp"));
    const auto picture = kit::OpenAsPicture(dir + "/a.bmp");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 20);
    EXPECT_EQ(pixel(*picture, 5, 5), qRgb(10, 200, 30));
    EXPECT_EQ(picture->HorizontalResolution, 72);
    // 11811 dots per metre times 0.0254 is 299.9994, hence the tolerance around 300.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    ASSERT_TRUE(image.save(dir + "/b.bmp"));
    EXPECT_NEAR(kit::OpenAsPicture(dir + "/b.bmp")->HorizontalResolution, 300, 0.01);
}
