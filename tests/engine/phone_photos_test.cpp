// Phone and web photos through the pipeline: a HEIC or AVIF turned by its
// irot/imir boxes (its EXIF orientation saying so, as a phone writes it) is
// marked as it is shown and written upright with orientation 1, never turned
// twice, with the copy on and off, alone and in a batch; a P3 photo, by its
// ICC profile or its nclx description, looks the same afterwards in a
// colour-managed viewer; alpha goes on white as a PNG's does.
#include "engine/pipeline.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "settings/water_vars.h"
#include "support/phone_pictures.h"
#include "support/picture_difference.h"

#include <QDir>
#include <functional>

using namespace pipeline_test;
using namespace testing_support;
using platform::FolderItem;

namespace {

class PhonePhotos : public PipelineTest {
protected:
    PhonePhotos() { turnRevealingSetup(); }

    static bool encodersMissing()
    {
        return !heifEncoderMissing(HeifCoding::Hevc).isEmpty() || !heifEncoderMissing(HeifCoding::Av1).isEmpty();
    }

    // Stored turned, shown upright by its boxes; its EXIF says what the boxes do.
    QString phonePhoto(const QString& name, const HeifPicture& picture)
    {
        const QString file = path(name);
        EXPECT_TRUE(writeHeif(storedFor(uprightPhoto(240, 160), picture.orientation), file, picture));
        exiftool({QStringLiteral("-Make=Phone"), QStringLiteral("-IFD0:Orientation#=%1").arg(picture.orientation),
                  QStringLiteral("-XMP-tiff:Orientation#=%1").arg(picture.orientation), file});
        return file;
    }

    void expectShownAs(const QString& file, const QImage& wanted)
    {
        const QImage shown = displayed(file);
        ASSERT_EQ(shown.size(), wanted.size()) << file.toStdString();
        const Difference d = differenceOf(shown, wanted);
        EXPECT_LT(d.mean, 4.0) << file.toStdString();
        EXPECT_LT(d.farShare, 0.02) << file.toStdString();
    }
};

TEST_F(PhonePhotos, TurnedByTheirBoxesTheyAreMarkedAsShownAndWrittenUpright)
{
    if (encodersMissing())
        GTEST_SKIP() << "no HEVC or AV1 encoder here";
    // The upright scene, marked and written upright, is what every output shows.
    WaterVars::DoNotCopyMetadata = true;
    const QString upright = path(QStringLiteral("upright.jpg"));
    writeJpeg(uprightPhoto(240, 160), upright);
    WaterVars::MarkImg(FolderItem(upright), FolderItem(path(QStringLiteral("reference.jpg"))), false);
    const QImage expected = displayed(path(QStringLiteral("reference.jpg")));
    const QImage expectedThumb = displayed(path(QStringLiteral("thumbnails/t_reference.jpg")));
    ASSERT_EQ(expected.size(), QSize(240, 160));

    const QString photos = path(QStringLiteral("photos"));
    QDir().mkpath(photos);
    const QStringList sources = {phonePhoto(QStringLiteral("photos/IMG_0001.HEIC"), HeifPicture().turned(6)),
                                 phonePhoto(QStringLiteral("photos/mirrored.heic"), HeifPicture().turned(5)),
                                 phonePhoto(QStringLiteral("photos/web.avif"), HeifPicture().av1().turned(8))};
    for (const bool copy : {true, false}) {
        WaterVars::DoNotCopyMetadata = !copy;
        const QString alone = path(QStringLiteral("alone %1").arg(copy));
        const QString batch = path(QStringLiteral("batch %1").arg(copy));
        QDir().mkpath(alone);
        QDir().mkpath(batch);
        for (const QString& source : sources)
            WaterVars::MarkImg(FolderItem(source), FolderItem(alone + QLatin1Char('/') + QFileInfo(source).fileName()),
                               false);
        WaterVars::Markfld(FolderItem(photos), FolderItem(batch));
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
        for (const QString& source : sources) {
            for (const QString& folder : {alone, batch}) {
                const QString name = QFileInfo(source).fileName() + QStringLiteral(".jpeg");
                const QString out = folder + QLatin1Char('/') + name;
                SCOPED_TRACE(out.toStdString());
                // Upright in every group that holds an orientation; none without the copy.
                EXPECT_EQ(tagValue(out, QStringLiteral("IFD0:Orientation")), copy ? QStringLiteral("1") : QString());
                EXPECT_EQ(tagValue(out, QStringLiteral("XMP-tiff:Orientation")), copy ? QStringLiteral("1") : QString());
                EXPECT_EQ(tagValue(out, QStringLiteral("Make")), copy ? QStringLiteral("Phone") : QString());
                expectShownAs(out, expected);
                expectShownAs(folder + QStringLiteral("/thumbnails/t_") + name, expectedThumb);
            }
        }
    }
}

// A colour-managed viewer shows the output as it shows the source: a P3
// profile stays with the pixels, an nclx description becomes one.
TEST_F(PhonePhotos, DisplayP3PhotosLookTheSameAfterwards)
{
    if (encodersMissing())
        GTEST_SKIP() << "no HEVC or AV1 encoder here";
    WaterVars::W1Position = 8; // the lower right, away from the patch looked at
    WaterVars::BorderTop = false;
    const QByteArray p3 = displayP3Profile();
    QImage scene(240, 160, QImage::Format_RGB32);
    scene.fill(qRgb(60, 170, 90));
    const QRgb patch = qRgb(200, 60, 50);
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 90; ++x)
            scene.setPixel(x, y, patch);
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"iphone.heic", [&](const QString& f) { return writeHeif(scene, f, HeifPicture().withProfile(p3)); }},
        {"p3.avif", [&](const QString& f) { return writeHeif(scene, f, HeifPicture().av1().described(12)); }},
        {"p3.heic", [&](const QString& f) { return writeHeif(scene, f, HeifPicture().described(12)); }},
        {"p3.webp", [&](const QString& f) { return writeWebP(scene, f, 95, p3); }},
    };
    for (const bool copy : {true, false}) {
        WaterVars::DoNotCopyMetadata = !copy;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (copy ? ", copy on" : ", copy off"));
            const QString source = path(QLatin1String(c.name));
            ASSERT_TRUE(c.make(source));
            const QString out = path(QStringLiteral("%1 %2.jpg").arg(QLatin1String(c.name)).arg(copy));
            WaterVars::MarkImg(FolderItem(source), FolderItem(out), false);
            EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
            const QByteArray profile = kit::ReadICCProfile(out);
            EXPECT_FALSE(profile.isEmpty());
            const QRgb written = displayed(out).pixel(50, 40);
            const QRgb wanted = shownInSrgb(patch, p3);
            const QRgb seen = shownInSrgb(written, profile);
            EXPECT_TRUE(std::abs(qRed(seen) - qRed(wanted)) <= 6 && std::abs(qGreen(seen) - qGreen(wanted)) <= 6
                        && std::abs(qBlue(seen) - qBlue(wanted)) <= 6)
                << std::hex << seen << " for " << wanted;
        }
    }
}

// Transparent parts of a HEIC or WebP come out as a transparent PNG's do.
TEST_F(PhonePhotos, AlphaGoesOnTheOutputAsAPngsDoes)
{
    if (encodersMissing())
        GTEST_SKIP() << "no HEVC or AV1 encoder here";
    WaterVars::DoNotCopyMetadata = true;
    WaterVars::BorderTop = false;
    QImage sticker(120, 80, QImage::Format_ARGB32);
    sticker.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x)
            sticker.setPixel(x, y, qRgba(30, 40, 200, 255));
    ASSERT_TRUE(sticker.save(path(QStringLiteral("sticker.png"))));
    ASSERT_TRUE(writeWebP(sticker, path(QStringLiteral("sticker.webp")), 100));
    ASSERT_TRUE(writeHeif(sticker, path(QStringLiteral("sticker.heic")), HeifPicture().withAlpha()));
    for (const char* name : {"sticker.png", "sticker.webp", "sticker.heic"})
        WaterVars::MarkImg(FolderItem(path(QLatin1String(name))), FolderItem(path(QLatin1String(name) + QStringLiteral(".jpg"))),
                           false);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
    const QImage png = displayed(path(QStringLiteral("sticker.png.jpg")));
    for (const char* name : {"sticker.webp.jpg", "sticker.heic.jpg"}) {
        SCOPED_TRACE(name);
        const QImage out = displayed(path(QLatin1String(name)));
        ASSERT_EQ(out.size(), png.size());
        EXPECT_LT(differenceOf(out, png).mean, 4.0);
        EXPECT_TRUE(std::abs(qRed(out.pixel(100, 20)) - qRed(png.pixel(100, 20))) <= 6) << std::hex << out.pixel(100, 20);
    }
}

} // namespace
