/*
 * Exports pictures as JPEG and inspects the result from outside: with exiftool, by raw bytes at
 * fixed offsets and against the output of cjpeg. Other tests make an export fail, through a file
 * size limit, a missing folder or an empty picture, and then check that the target still holds its
 * old bytes and that no other file is left beside it. Size limits are held in inner scopes, which
 * end before the folder is examined.
 */
#include "kit/kit.h"
#include "kit_test_support.h"
#include "support/test_support.h"

#include <QDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

using testing_support::fixture;
using testing_support::readAll;
using namespace kit_tests;

TEST(JpegExport, DensityWithUnitOneQualityAndSubsampling)
{
    const QString dir = testing_support::freshFolder();
    const auto picture = patterned(64, 48, true);
    // The third row covers values that need adjusting: 299.6 rounds to 300, a vertical resolution
    // of 0 falls back to 72, and quality 150 is out of range, as is the 0 of the second row.
    const struct { double x, y; int quality; QByteArray exif; } cases[] = {
        {300, 300, 85, "300 300 1 2 2"}, {72, 96, 0, "72 96 1 2 2"}, {299.6, 0, 150, "300 72 1 2 2"},
    };
    for (const auto& c : cases) {
        kit::JpegExportOptions options;
        options.xResolution = c.x;
        options.yResolution = c.y;
        options.quality = c.quality;
        const QString out = dir + "/d.jpg";
        ASSERT_TRUE(kit::SaveAsJPEG(*picture, out, options));
        // JFIF density with unit 1 (per inch), 4:2:0 subsampling.
        const QByteArray seen = exiftool({"-s3", "-n", "-JFIF:XResolution", "-JFIF:YResolution", "-JFIF:ResolutionUnit",
                                          "-YCbCrSubSampling", out})
                                    .replace('\n', ' ')
                                    .trimmed();
        EXPECT_EQ(seen, QByteArray(c.exif)) << c.x;
        const QByteArray bytes = readAll(out);
        // A JPEG opens with two bytes of start marker, two of APP0 marker and two of length, so
        // the name JFIF begins at byte 6. Its terminating zero and a two-byte version follow,
        // which puts the unit at byte 13.
        EXPECT_EQ(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
        EXPECT_EQ(bytes[13], 1);
        EXPECT_EQ(kit::ReadJPEGHeader(out)->xResolution, std::round(c.x > 0 ? c.x : 72));
    }
    // The quality is clamped to 1..100 and shows in the file's size.
    kit::JpegExportOptions low, high;
    low.quality = -5;
    high.quality = 1000;
    ASSERT_TRUE(kit::SaveAsJPEG(*picture, dir + "/low.jpg", low));
    ASSERT_TRUE(kit::SaveAsJPEG(*picture, dir + "/high.jpg", high));
    EXPECT_LT(readAll(dir + "/low.jpg").size() * 3, readAll(dir + "/high.jpg").size());
}

TEST(JpegExport, RoundTripKeepsThePixelsClose)
{
    const QString dir = testing_support::freshFolder();
    const auto source = kit::OpenAsPNG(fixture("plain.png"));
    kit::JpegExportOptions options;
    options.quality = 95;
    ASSERT_TRUE(kit::SaveAsJPEG(*source, dir + "/rt.jpg", options));
    const auto back = kit::OpenAsJPEG(dir + "/rt.jpg");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image().size(), source->image().size());
    for (const auto& [x, y] : {std::pair{18, 12}, {2, 2}, {45, 30}})
        EXPECT_TRUE(near(pixel(*back, x, y), pixel(*source, x, y), 10)) << x << "," << y;
    // The same pixels as libjpeg-turbo's own cjpeg gives for the same input.
    ASSERT_TRUE(source->image().convertToFormat(QImage::Format_RGB888).save(dir + "/in.ppm"));
    // PPM holds bare RGB samples, so cjpeg compresses exactly what the kit did. Decoded pixels are
    // compared rather than files, as the two may differ in their headers.
    const auto r = platform::runProcess("cjpeg", {"-quality", "95", "-outfile", dir + "/cjpeg.jpg", dir + "/in.ppm"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(kit::OpenAsJPEG(dir + "/cjpeg.jpg")->image(), back->image());
}

TEST(JpegExport, MinimalExifCarriesTheOrientation)
{
    const QString dir = testing_support::freshFolder();
    const auto picture = patterned(16, 8, false);
    for (int orientation : {1, 6, 8}) {
        kit::JpegExportOptions options;
        options.exifOrientation = orientation;
        options.xResolution = 300;
        options.yResolution = 150;
        options.iccProfile = readAll(fixture("test_rgb.icc"));
        ASSERT_TRUE(kit::SaveAsJPEG(*picture, dir + "/o.jpg", options));
        EXPECT_EQ(exiftool({"-s3", "-n", "-Orientation", dir + "/o.jpg"}), QByteArray::number(orientation) + "\n");
        // With what every IFD0 of a JPEG must hold: the JFIF density's resolution.
        EXPECT_EQ(exiftool({"-s3", "-n", "-IFD0:XResolution", "-IFD0:YResolution", "-IFD0:ResolutionUnit",
                            "-IFD0:YCbCrPositioning", dir + "/o.jpg"}),
                  QByteArray("300\n150\n2\n1\n"));
        // Empty output means that exiftool's validation raised no warning.
        EXPECT_EQ(exiftool({"-api", "validate", "-s3", "-Warning", dir + "/o.jpg"}), QByteArray());
        EXPECT_EQ(kit::ReadICCProfile(dir + "/o.jpg"), options.iccProfile);
    }
    kit::JpegExportOptions none;
    ASSERT_TRUE(kit::SaveAsJPEG(*picture, dir + "/n.jpg", none));
    // Without an orientation in the options no tag is written, so exiftool prints nothing.
    EXPECT_EQ(exiftool({"-s3", "-Orientation", dir + "/n.jpg"}), QByteArray());
}

TEST(JpegExport, FailureLeavesAnExistingTargetUntouched)
{
    const QString dir = testing_support::freshFolder();
    const QString target = dir + "/photo.jpg";
    const QByteArray before = readAll(fixture("exif_iptc_icc.jpg"));
    testing_support::writeAll(target, before);
    // Noise does not compress: the file outgrows the limit midway.
    auto noisy = platform::Picture::create(600, 400);
    // A fixed seed gives the same noise in each run. The arithmetic wraps at 32 bits, the shift
    // keeps the upper 24 as colour, and the added FF makes the pixel opaque.
    quint32 seed = 1;
    for (int y = 0; y < 400; ++y) {
        auto* row = reinterpret_cast<QRgb*>(noisy->image().scanLine(y));
        for (int x = 0; x < 600; ++x)
            row[x] = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
    }
    kit::JpegExportOptions options;
    options.quality = 100;
    // Each failure says the system's reason, when it has one.
    int failure = -1;
    {
        // The limit must cover this export alone: it would also stop the successful save at the
        // end of the test.
        FileSizeLimit limit(20000);
        EXPECT_FALSE(kit::SaveAsJPEG(*noisy, target, options, &failure));
    }
    EXPECT_EQ(failure, EFBIG);
    EXPECT_EQ(readAll(target), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"photo.jpg"}); // no temporary file left

    EXPECT_FALSE(kit::SaveAsJPEG(*noisy, dir + "/no/such/folder/x.jpg", options, &failure));
    EXPECT_EQ(failure, ENOENT);
    const platform::Picture empty{QImage()};
    EXPECT_FALSE(kit::SaveAsJPEG(empty, target, options, &failure));
    // The variable still held ENOENT from the call before, so 0 shows that it is reset when the
    // system gave no reason.
    EXPECT_EQ(failure, 0);
    EXPECT_EQ(readAll(target), before);

    // And when it works, the target is replaced whole.
    ASSERT_TRUE(kit::SaveAsJPEG(*noisy, target, options));
    // The old photo was 96 pixels wide, so 600 shows the new file in its place.
    EXPECT_EQ(kit::ReadJPEGHeader(target)->width, 600);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"photo.jpg"});
}

TEST(JpegExport, AFullDiskAtTheLastBytesIsAFailure)
{
    // A small output sits in the write buffer until the very end: the disk
    // filling up there must still be seen, for the export and the profile.
    const QString dir = testing_support::freshFolder();
    const QString target = dir + "/photo.jpg";
    const QByteArray before = readAll(fixture("exif_iptc_icc.jpg"));
    testing_support::writeAll(target, before);
    auto noisy = platform::Picture::create(48, 48); // about 7 kB at quality 100
    quint32 seed = 1;
    for (int y = 0; y < 48; ++y) {
        auto* row = reinterpret_cast<QRgb*>(noisy->image().scanLine(y));
        for (int x = 0; x < 48; ++x)
            row[x] = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
    }
    kit::JpegExportOptions options;
    options.quality = 100;
    {
        // Only 100 bytes above the target's size, so both results must be larger than that for the
        // failures to occur: about 7 kB of noise, and the photo with a 4000-byte profile in place
        // of its own.
        FileSizeLimit limit(qsizetype(before.size()) + 100);
        EXPECT_FALSE(kit::SaveAsJPEG(*noisy, target, options));
        EXPECT_FALSE(kit::EmbedICCProfile(target, largeProfile(4000)));
    }
    // Checked once after both calls: neither may have changed the target.
    EXPECT_EQ(readAll(target), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"photo.jpg"});
}
