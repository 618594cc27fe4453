// WebP out, chosen in the preferences: every output and thumbnail is a WebP
// named by the ".webp" rule, lossless at the quality list's 100 % row, with
// the profile and the copied metadata, stored as a JPEG output would be;
// JPEG stays the default.
#include "engine/pipeline.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"
#include "support/test_support.h"

#include <QDir>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

class WebPOut : public PipelineTest {
protected:
    WebPOut()
    {
        simpleSetup();
        WaterVars::SWLThumbs = true;
        WaterVars::SWLThumbsSize = 40;
        Prefs::OutputFormat = 1;
        photos = path(QStringLiteral("photos"));
        QDir().mkpath(photos);
    }

    // A camera photo stored a quarter turn, with EXIF, GPS, XMP and a profile.
    QString cameraPhoto(const QString& name)
    {
        const QString file = photos + QLatin1Char('/') + name;
        writeJpeg(storedFor(uprightPhoto(96, 64), 6), file, 300);
        exiftool({QStringLiteral("-Make=Stampwell Camera"), QStringLiteral("-IFD0:Orientation#=6"),
                  QStringLiteral("-GPSLatitude=51.38"), QStringLiteral("-GPSLatitudeRef=N"),
                  QStringLiteral("-XMP-dc:Title=Harbour"),
                  QStringLiteral("-ICC_Profile<=") + testing_support::fixture(QStringLiteral("test_rgb.icc")), file});
        return file;
    }

    static bool isWebP(const QString& file)
    {
        const QByteArray head = testing_support::readAll(file).left(12);
        return head.startsWith("RIFF") && head.endsWith("WEBP");
    }

    QString photos;
};

TEST_F(WebPOut, EveryOutputAndThumbnailIsAWebPWithItsMetadata)
{
    const QString source = cameraPhoto(QStringLiteral("camera.jpg"));
    const QString alone = path(QStringLiteral("alone"));
    const QString batch = path(QStringLiteral("batch"));
    QDir().mkpath(alone);
    QDir().mkpath(batch);
    WaterVars::MarkImg(FolderItem(source), FolderItem(alone + QStringLiteral("/camera.jpg")), false);
    WaterVars::Markfld(FolderItem(photos), FolderItem(batch));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
    const QByteArray profile = kit::ReadICCProfile(source);
    ASSERT_FALSE(profile.isEmpty());

    for (const QString& folder : {alone, batch}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("camera.jpg.webp")});
        const QString out = folder + QStringLiteral("/camera.jpg.webp");
        const QString thumb = folder + QStringLiteral("/thumbnails/t_camera.jpg.webp");
        ASSERT_TRUE(isWebP(out));
        ASSERT_TRUE(isWebP(thumb));
        // Stored as its source, the orientation with it, as a JPEG output is.
        const auto picture = kit::OpenAsWebP(out);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image().size(), QSize(64, 96));
        EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:Orientation")), QStringLiteral("6"));
        EXPECT_EQ(tagValue(thumb, QStringLiteral("IFD0:Orientation")), QStringLiteral("6"));
        EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:Make")), QStringLiteral("Stampwell Camera"));
        EXPECT_EQ(tagValue(out, QStringLiteral("GPS:GPSLatitude")).left(5), QStringLiteral("51.38"));
        EXPECT_EQ(tagValue(out, QStringLiteral("XMP-dc:Title")), QStringLiteral("Harbour"));
        EXPECT_EQ(kit::ReadICCProfile(out), profile);
        EXPECT_EQ(validationWarnings(out), QStringList());
    }
}

// The quality list's rows: lossy up to its 85 % row, lossless at 100 %; the
// copy off writes the photo upright with nothing but the picture.
TEST_F(WebPOut, TheHundredPercentRowIsLosslessAndTheCopyOffWritesUpright)
{
    WaterVars::DoNotCopyMetadata = true;
    WaterVars::SWLThumbs = false;
    const QString source = cameraPhoto(QStringLiteral("camera.jpg"));
    for (const int row : {4, 5}) {
        Prefs::ImgQualPop = row;
        Prefs::ImageQuality = Prefs::QualityForIndex(row);
        const QString out = path(QStringLiteral("row %1.webp").arg(row));
        WaterVars::MarkImg(FolderItem(source), FolderItem(out), false);
        const QByteArray file = testing_support::readAll(out);
        EXPECT_EQ(file.contains("VP8L"), row == 5) << row;
        EXPECT_EQ(file.contains("VP8 "), row != 5) << row;
        const auto picture = kit::OpenAsWebP(out);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image().size(), QSize(96, 64)); // upright
        EXPECT_EQ(tagValue(out, QStringLiteral("Orientation")), QString());
        EXPECT_EQ(tagValue(out, QStringLiteral("Make")), QString());
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}

// A photo wider than a WebP can be is named before anything is written.
TEST_F(WebPOut, APictureWiderThanAWebPIsNamedAndNotWritten)
{
    WaterVars::DoNotCopyMetadata = true;
    WaterVars::SWLThumbs = false;
    const QString source = path(QStringLiteral("panorama.jpg"));
    writeJpeg(uprightPhoto(kit::kMaxWebPSide + 1, 8), source);
    WaterVars::MarkImg(FolderItem(source), FolderItem(path(QStringLiteral("panorama.webp"))), false);
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("\"%1\" would make a WebP of 16384 x 8 pixels: a WebP can be at most 16383 "
                                         "pixels a side. Use the output scaling to make it smaller.")
                              .arg(source)});
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("panorama.webp"))));
}

} // namespace
