// The WebP export: lossy at the quality list's quality, lossless at its 100 %
// row, the profile and a minimal EXIF block in their chunks, judged by the
// real dwebp and exiftool; a failure leaves an existing target whole.
#include "kit/kit.h"
#include "kit_test_support.h"
#include "support/colour_fixtures.h"
#include "support/phone_pictures.h"
#include "support/picture_difference.h"
#include "support/test_support.h"

#include <QDir>
#include <QProcess>
#include <cerrno>
#include <gtest/gtest.h>

using namespace testing_support;
using namespace kit_tests;

namespace {

// Returns standard output followed by standard error, so a tool's warning also ends up in the text
// and breaks an exact comparison. Trimming drops the final line break, and a tool that prints
// nothing gives an empty string.
QString run(const QString& program, const QStringList& arguments, int* status = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(-1);
    if (status)
        *status = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// The chunk names of a WebP file, in order.
QStringList chunksOf(const QByteArray& webp)
{
    QStringList names;
    // The first 12 bytes are RIFF, the file's length and WEBP; chunks follow, each with a
    // four-letter name and a four-byte size. The loop ends when fewer than 8 bytes are left for
    // such a header.
    for (qsizetype at = 12; at + 8 <= webp.size();) {
        names << QString::fromLatin1(webp.mid(at, 4));
        // The size is little-endian. Without the uchar casts a byte of 0x80 or more could be
        // sign-extended where char is signed, and would spoil the higher bits.
        const quint32 size = quint32(uchar(webp[at + 4])) | quint32(uchar(webp[at + 5])) << 8
            | quint32(uchar(webp[at + 6])) << 16 | quint32(uchar(webp[at + 7])) << 24;
        // An odd payload is padded to an even length, and its size does not count the padding: a
        // size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return names;
}

// Smooth colours with a little grain, as a photo has.
platform::PicturePtr photoLike(int width, int height)
{
    auto picture = platform::Picture::create(width, height);
    // A fixed seed gives the same grain on each run, so file sizes and differences can be compared
    // with set limits.
    quint32 seed = 7;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->image().scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The unsigned product wraps at 32 bits by design. The top four bits give 0 to 15, so
            // the grain runs from -8 to 7, and the three channels of a pixel share it.
            const int grain = int((seed = seed * 1664525u + 1013904223u) >> 28) - 8;
            // Clamping matters at the edges: column 0 with a grain of -8 would give -8, and qRgb
            // keeps only the low eight bits, turning it into 248.
            row[x] = qRgb(std::clamp(x * 255 / width + grain, 0, 255), std::clamp(y * 255 / height + grain, 0, 255),
                          std::clamp(128 + grain, 0, 255));
        }
    }
    return picture;
}

} // namespace

TEST(WebPExport, QualityListRowsGiveLossyOrLosslessFilesDwebpReads)
{
    const QString dir = freshFolder();
    const auto picture = photoLike(300, 200);
    // Keep the rows in rising quality, as each file must be larger than the one before. The space
    // in "VP8 " belongs to the four-letter name, and a limit of 0 asks for the exact pixels back.
    const struct {
        int quality;
        const char* chunk;
        double meanLimit;
    } cases[] = {{25, "VP8 ", 8}, {85, "VP8 ", 5}, {100, "VP8L", 0}};
    qint64 previousSize = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        const QString path = dir + QStringLiteral("/q%1.webp").arg(c.quality);
        kit::JpegExportOptions options;
        options.quality = c.quality;
        ASSERT_TRUE(kit::SaveAsWebP(*picture, path, options));
        const QByteArray file = readAll(path);
        // The simple layout: nothing to carry but the picture.
        EXPECT_EQ(chunksOf(file), QStringList{QLatin1String(c.chunk)});
        EXPECT_GT(file.size(), previousSize);
        previousSize = file.size();
        // Starts at -1 so that a status which was not filled in does not pass for success.
        int status = -1;
        run(QStringLiteral("dwebp"), {path, QStringLiteral("-o"), dir + QStringLiteral("/back.png")}, &status);
        EXPECT_EQ(status, 0);
        const auto back = kit::OpenAsWebP(path);
        ASSERT_TRUE(back);
        EXPECT_LE(differenceOf(back->image(), picture->image()).mean, c.meanLimit);
        if (c.meanLimit == 0) {
            EXPECT_EQ(back->image(), picture->image());
        }
    }
}

TEST(WebPExport, ProfileOrientationAndResolutionTravelInTheirChunks)
{
    const QString dir = freshFolder();
    const auto picture = patterned(64, 48, false);
    const QByteArray p3 = displayP3Profile();
    // VP8X leads as soon as a profile or EXIF block is carried. An orientation or a resolution
    // other than 72 is enough to bring in EXIF, which then holds both values: a turn of 6 alone
    // also writes 72, and 300 dpi alone also writes orientation 1.
    const struct {
        const char* name;
        QByteArray profile;
        int orientation;
        double dpi;
        QStringList chunks;
        const char* exifOrientation; // exiftool's -n value; empty: no EXIF
        const char* exifResolution;
    } cases[] = {
        {"plain.webp", {}, 0, 72, {"VP8 "}, "", ""},
        {"profile.webp", p3, 0, 72, {"VP8X", "ICCP", "VP8 "}, "", ""},
        {"turned.webp", {}, 6, 72, {"VP8X", "VP8 ", "EXIF"}, "6", "72"},
        {"300 dpi.webp", p3, 0, 300, {"VP8X", "ICCP", "VP8 ", "EXIF"}, "1", "300"},
        // A profile of another colour space never goes into a colour file.
        {"cmyk profile.webp", cmykTestProfile(), 0, 72, {"VP8 "}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.name);
        kit::JpegExportOptions options;
        options.quality = 85;
        options.iccProfile = c.profile;
        options.exifOrientation = c.orientation;
        options.xResolution = options.yResolution = c.dpi;
        ASSERT_TRUE(kit::SaveAsWebP(*picture, path, options));
        EXPECT_EQ(chunksOf(readAll(path)), c.chunks);
        // The CMYK case expects an empty profile here, just like the cases that were given none.
        EXPECT_EQ(kit::ReadICCProfile(path), c.profile == p3 ? p3 : QByteArray());
        // With -s3 exiftool prints the bare value and with -n the number instead of words; a
        // missing tag prints nothing, which matches the empty strings in the table.
        EXPECT_EQ(run(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-n"),
                                                   QStringLiteral("-IFD0:Orientation"), path}),
                  QLatin1String(c.exifOrientation));
        EXPECT_EQ(run(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-n"),
                                                   QStringLiteral("-IFD0:XResolution"), path}),
                  QLatin1String(c.exifResolution));
        // Whole by exiftool's own check.
        EXPECT_EQ(run(QStringLiteral("exiftool"), {QStringLiteral("-validate"), QStringLiteral("-warning"),
                                                   QStringLiteral("-a"), QStringLiteral("-s3"), path}),
                  QStringLiteral("OK"));
        const auto back = kit::OpenAsPicture(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->image().size(), QSize(64, 48));
    }
}

TEST(WebPExport, FailureLeavesAnExistingTargetUntouched)
{
    const QString dir = freshFolder();
    const QString target = dir + QStringLiteral("/photo.webp");
    const auto noisy = patterned(600, 400, false);
    kit::JpegExportOptions options;
    options.quality = 100;
    // The small picture must be in place before the limit is set, as its size decides the limit.
    ASSERT_TRUE(kit::SaveAsWebP(*patterned(20, 10, false), target, options));
    const QByteArray before = readAll(target);

    int failure = -1;
    {
        // The limit leaves room for the old file and 100 bytes more, too little for the lossless
        // 600 x 400 picture, so the write breaks off partway. The inner block confines the limit
        // to this save; the last save of the same picture has to succeed.
        FileSizeLimit limit(qsizetype(before.size()) + 100);
        EXPECT_FALSE(kit::SaveAsWebP(*noisy, target, options, &failure));
    }
    EXPECT_EQ(failure, EFBIG);
    EXPECT_EQ(readAll(target), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"photo.webp"}); // no temporary file left

    EXPECT_FALSE(kit::SaveAsWebP(*noisy, dir + "/no/such/folder/x.webp", options, &failure));
    EXPECT_EQ(failure, ENOENT);
    // Past the format's side: no file, and no system reason.
    const platform::Picture wide{QImage(kit::kMaxWebPSide + 1, 2, QImage::Format_RGB32)};
    // failure still holds ENOENT from the call before, so the 0 checked next shows that a refusal
    // without a system error resets it.
    EXPECT_FALSE(kit::SaveAsWebP(wide, target, options, &failure));
    EXPECT_EQ(failure, 0);
    EXPECT_EQ(readAll(target), before);

    // The same picture and target now go through, which shows that the earlier failures came from
    // their conditions and that an existing file is replaced.
    ASSERT_TRUE(kit::SavePicture(kit::OutputFormat::WebP, *noisy, target, options));
    EXPECT_EQ(kit::OpenAsWebP(target)->image().size(), QSize(600, 400));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"photo.webp"});
}
