// What the decoders say beyond the picture: damaged data, a file that is no
// regular file, and a picture refused before anything is allocated.
#include "kit/kit.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"

#include <QFile>
#include <QImage>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

namespace {

long maxResidentKb()
{
    struct rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(DecodeReport, DamagedDataIsReportedAndWholePicturesAreNot)
{
    const QString dir = freshFolder();
    const QByteArray baseline = noisyJpeg(320, 240);
    const QByteArray progressive = noisyJpeg(320, 240, true);
    const struct {
        const char* name;
        QByteArray data;
        bool damaged;
    } cases[] = {
        {"whole.jpg", baseline, false},
        {"whole progressive.jpg", progressive, false},
        {"stray bytes.jpg", strayBytesBeforeMarker(baseline), false},
        {"cut.jpg", cutShort(baseline, 0.5), true},
        {"cut progressive.jpg", cutShort(progressive, 0.5), true},
        {"corrupt.jpg", corruptEntropyData(baseline), true},
        {"corrupt progressive.jpg", corruptEntropyData(progressive), true},
    };
    writeAll(dir + "/reference.jpg", baseline);
    const auto whole = kit::OpenAsJPEG(dir + "/reference.jpg", false);
    ASSERT_TRUE(whole);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.name;
        writeAll(path, c.data);
        for (bool general : {false, true}) {
            kit::DecodeReport report;
            const auto picture = general ? kit::OpenAsPicture(path, &report) : kit::OpenAsJPEG(path, true, &report);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->Width(), 320);
            EXPECT_EQ(picture->Height(), 240);
            EXPECT_EQ(report.damaged, c.damaged);
            EXPECT_FALSE(report.refused());
            // Stray bytes leave every pixel as it was.
            if (c.name == std::string("stray bytes.jpg")) {
                EXPECT_EQ(picture->image(), whole->image());
            }
        }
        // The strict reader gives nothing after any warning.
        EXPECT_EQ(!kit::OpenAsJPEG(path, false), c.damaged || c.name == std::string("stray bytes.jpg"));
    }
}

TEST(DecodeReport, DataFarTooShortForItsSizeIsRefusedBeforeAllocating)
{
    const QString dir = freshFolder();
    writeAll(dir + "/bomb.jpg", progressiveBomb(29999, 13333));
    const long before = maxResidentKb();
    for (int reader = 0; reader < 3; ++reader) {
        SCOPED_TRACE(reader);
        kit::DecodeReport report;
        const auto picture = reader == 0 ? kit::OpenAsJPEG(dir + "/bomb.jpg", true, &report)
                           : reader == 1 ? kit::OpenAsPicture(dir + "/bomb.jpg", &report)
                                         : kit::OpenAsJPEGScaled(dir + "/bomb.jpg", 100, 100, &report);
        EXPECT_FALSE(picture);
        EXPECT_TRUE(report.tooShort);
        EXPECT_TRUE(report.refused());
        EXPECT_EQ(report.width, 29999);
        EXPECT_EQ(report.height, 13333);
    }
    // The decode would have taken gigabytes.
    EXPECT_LT(maxResidentKb() - before, 100 * 1024);

    // A flat photo is legitimately tiny, progressive or not: about a bit a
    // block, and still whole.
    for (bool progressive : {false, true}) {
        const QString path = dir + (progressive ? "/flat progressive.jpg" : "/flat.jpg");
        writeAll(path, flatJpeg(4000, 3000, progressive));
        SCOPED_TRACE(QString("%1: %2 bytes").arg(path).arg(QFile(path).size()).toStdString());
        kit::DecodeReport report;
        const auto picture = kit::OpenAsJPEG(path, true, &report);
        ASSERT_TRUE(picture);
        EXPECT_FALSE(report.refused());
        EXPECT_FALSE(report.damaged);
        const QRgb corner = picture->image().pixel(3999, 2999);
        EXPECT_NEAR(qRed(corner), 90, 2);
        EXPECT_NEAR(qGreen(corner), 140, 2);
        EXPECT_NEAR(qBlue(corner), 200, 2);
    }
}

TEST(DecodeReport, OnlyRegularFilesAreOpened)
{
    const QString dir = freshFolder();
    ASSERT_EQ(mkfifo(QFile::encodeName(dir + "/pipe.jpg").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir + "/pipe.jpg", dir + "/link to pipe.png"));
    writeAll(dir + "/photo.jpg", noisyJpeg(32, 32));
    ASSERT_TRUE(QFile::link(dir + "/photo.jpg", dir + "/link to photo.jpg"));
    EXPECT_TRUE(kit::IsRegularFile(dir + "/link to photo.jpg"));
    EXPECT_FALSE(kit::IsRegularFile(dir));

    // Each reader answers at once: opening a FIFO would wait for a writer.
    for (const QString& path : {dir + "/pipe.jpg", dir + "/link to pipe.png"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(kit::IsRegularFile(path));
        using Reader = platform::PicturePtr (*)(const QString&, kit::DecodeReport*);
        const Reader readers[] = {
            kit::OpenAsPicture, kit::OpenAsTiff, kit::OpenAsPNG,
            [](const QString& p, kit::DecodeReport* r) { return kit::OpenAsJPEG(p, true, r); },
            [](const QString& p, kit::DecodeReport* r) { return kit::OpenAsJPEGScaled(p, 10, 10, r); },
        };
        for (Reader read : readers) {
            kit::DecodeReport report;
            EXPECT_FALSE(read(path, &report));
            EXPECT_TRUE(report.notRegular);
        }
        EXPECT_FALSE(kit::OpenAsRaw(path));
        EXPECT_FALSE(kit::ReadJPEGHeader(path));
        EXPECT_FALSE(kit::ReadPictureSize(path));
        EXPECT_TRUE(kit::ReadICCProfile(path).isEmpty());
    }
    // A missing file is no refusal: the next reader may still be asked.
    kit::DecodeReport missing;
    EXPECT_FALSE(kit::OpenAsPicture(dir + "/gone.jpg", &missing));
    EXPECT_FALSE(missing.refused());
}

namespace {

// What the process writes to its standard error while run() runs.
template <typename Run>
QByteArray stderrDuring(Run run)
{
    std::fflush(stderr);
    const QString file = freshFolder() + "/stderr";
    const int saved = ::dup(2);
    const int into = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(into, 2);
    ::close(into);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return readAll(file);
}

} // namespace

// Damaged header or chunks: nothing is given, the report says damaged in
// libpng's words, and libpng prints nothing of its own.
TEST(DecodeReport, DamagedPngsAreReportedInLibpngsWordsAndNothingIsPrinted)
{
    const QString dir = freshFolder();
    const QByteArray rgb = smallPng(40, 30);
    const QByteArray palette = smallPng(40, 30, true);
    const struct {
        const char* name;
        QByteArray data;
        const char* words;
    } cases[] = {
        {"bad ihdr crc.png", pngWithBadCrc(rgb, "IHDR"), "IHDR: CRC error"},
        {"bad idat crc.png", pngWithBadCrc(rgb, "IDAT"), "IDAT: CRC error"},
        {"two palettes.png", pngWithChunkTwice(palette, "PLTE"), "PLTE: duplicate"},
        {"two headers.png", pngWithChunkTwice(rgb, "IHDR"), "IHDR: out of place"},
        {"cut in ihdr.png", pngCutIn(rgb, "IHDR"), "the file is cut short"},
        {"cut in idat.png", pngCutIn(rgb, "IDAT"), "the file is cut short"},
        {"no data.png", rgb.left(33), "the file is cut short"},
        // A text-mode transfer's line ends, a damaged byte of the signature.
        {"line ends.png", QByteArray(rgb).replace(4, 4, QByteArray("\n\x1a\n", 3)), "PNG file corrupted by ASCII conversion"},
        {"first byte.png", QByteArray(rgb).replace(0, 1, "\x09"), "Not a PNG file"},
        {"fourth byte.png", QByteArray(rgb).replace(3, 1, "g"), "Not a PNG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.name;
        writeAll(path, c.data);
        for (bool general : {false, true}) {
            kit::DecodeReport report;
            platform::PicturePtr picture;
            const QByteArray printed = stderrDuring(
                [&] { picture = general ? kit::OpenAsPicture(path, &report) : kit::OpenAsPNG(path, &report); });
            EXPECT_FALSE(picture);
            EXPECT_TRUE(report.damaged);
            EXPECT_FALSE(report.refused());
            EXPECT_TRUE(report.problem.contains(QLatin1String(c.words))) << report.problem.toStdString();
            EXPECT_EQ(printed, QByteArray()) << general;
        }
    }
    // A JPEG whose first marker lost its FF goes to our own reader too.
    QByteArray jpeg = noisyJpeg(64, 48);
    jpeg[2] = char(0xF7);
    writeAll(dir + "/first marker.jpg", jpeg);
    EXPECT_EQ(stderrDuring([&] { kit::OpenAsPicture(dir + "/first marker.jpg", nullptr); }), QByteArray());

    // A whole one is no damage; a file that is no PNG is none of this reader's.
    writeAll(dir + "/whole.png", palette);
    writeAll(dir + "/text.png", "not a picture at all");
    kit::DecodeReport whole, text;
    EXPECT_TRUE(kit::OpenAsPicture(dir + "/whole.png", &whole));
    EXPECT_FALSE(kit::OpenAsPNG(dir + "/text.png", &text));
    EXPECT_FALSE(whole.damaged);
    EXPECT_FALSE(text.damaged);
}

// A JPEG whose header libjpeg stops at gives nothing and says so in its words.
TEST(DecodeReport, ADamagedJpegHeaderIsReportedInLibjpegsWords)
{
    const QString dir = freshFolder();
    writeAll(dir + "/bad frame.jpg", jpegWithBadFrameLength(noisyJpeg(64, 48)));
    for (bool general : {false, true}) {
        kit::DecodeReport report;
        EXPECT_FALSE(general ? kit::OpenAsPicture(dir + "/bad frame.jpg", &report)
                             : kit::OpenAsJPEG(dir + "/bad frame.jpg", true, &report));
        EXPECT_TRUE(report.damaged);
        EXPECT_EQ(report.problem, "Bogus marker length");
    }
    // A file that is no JPEG is none of this reader's.
    writeAll(dir + "/text.jpg", "not a picture at all");
    kit::DecodeReport text;
    EXPECT_FALSE(kit::OpenAsJPEG(dir + "/text.jpg", true, &text));
    EXPECT_FALSE(text.damaged);
}

// The framework's BMP and GIF readers fill what a cut file lacks with black
// and say nothing: the report says it, and the picture is kept.
TEST(DecodeReport, CutBmpAndGifAreReportedAndKeepWhatDecoded)
{
    const QString dir = freshFolder();
    const struct {
        const char* name;
        QByteArray whole;
    } cases[] = {{"photo.bmp", noisyBmp(64, 48)}, {"photo.gif", smallGif(64, 48)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString whole = dir + "/whole " + c.name;
        const QString cut = dir + "/cut " + c.name;
        writeAll(whole, c.whole);
        writeAll(cut, c.whole.left(c.whole.size() * 6 / 10));
        kit::DecodeReport wholeReport, cutReport;
        const platform::PicturePtr wholePicture = kit::OpenAsPicture(whole, &wholeReport);
        const platform::PicturePtr cutPicture = kit::OpenAsPicture(cut, &cutReport);
        ASSERT_TRUE(wholePicture);
        EXPECT_FALSE(wholeReport.damaged);
        ASSERT_TRUE(cutPicture);
        EXPECT_EQ(cutPicture->image().size(), QSize(64, 48));
        EXPECT_TRUE(cutReport.damaged);
        EXPECT_EQ(cutReport.problem, "the file is cut short");

        // Cut inside its header: damaged, whether the reader gives anything or not.
        writeAll(cut, c.whole.left(20));
        kit::DecodeReport headerReport;
        kit::OpenAsPicture(cut, &headerReport);
        EXPECT_TRUE(headerReport.damaged);
    }
}

// A TIFF or camera raw file whose strip lies past its end: the library's
// words go into the report, never to the terminal.
TEST(DecodeReport, DamagedTiffAndRawDataIsReportedAndNothingIsPrinted)
{
    const QString dir = freshFolder();
    // The one strip's offset (tag 273, a LONG) moved past the file's end.
    const QByteArray firstStripAt8("\x11\x01\x04\x00\x01\x00\x00\x00\x08\x00\x00\x00", 12);
    const QByteArray pastTheEnd("\x11\x01\x04\x00\x01\x00\x00\x00\x00\x40\x00\x00", 12);
    QByteArray tiff = readAll(fixture("icc_orient6.tif"));
    QByteArray raw = readAll(fixture("tiny.dng"));
    ASSERT_EQ(tiff.count(firstStripAt8), 1);
    ASSERT_EQ(raw.count(firstStripAt8), 1);
    writeAll(dir + "/strip past the end.tif", tiff.replace(firstStripAt8, pastTheEnd));
    writeAll(dir + "/strip past the end.dng", raw.replace(firstStripAt8, pastTheEnd));

    kit::DecodeReport tiffReport, rawReport;
    const QByteArray printed = stderrDuring([&] {
        kit::OpenAsTiff(dir + "/strip past the end.tif", &tiffReport);
        kit::OpenAsRaw(dir + "/strip past the end.dng", &rawReport);
    });
    EXPECT_TRUE(tiffReport.damaged);
    EXPECT_FALSE(tiffReport.problem.isEmpty());
    EXPECT_TRUE(rawReport.damaged);
    EXPECT_FALSE(rawReport.problem.isEmpty());
    EXPECT_EQ(printed, QByteArray());

    // Whole files are no damage.
    kit::DecodeReport whole;
    EXPECT_TRUE(kit::OpenAsTiff(fixture("icc_orient6.tif"), &whole));
    EXPECT_TRUE(kit::OpenAsRaw(fixture("tiny.dng"), &whole));
    EXPECT_FALSE(whole.damaged);
}
