// What the decoders say beyond the picture: damaged data, a file that is no
// regular file, and a picture refused before anything is allocated.
#include "kit/kit.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
