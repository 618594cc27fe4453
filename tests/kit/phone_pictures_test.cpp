// Phone and web pictures as phones and web tools write them: HEIC and AVIF
// by libheif's encoders (turned by irot/imir, 10-bit, with alpha, with an ICC
// profile or an nclx colour description), WebP by cwebp. Each decodes as it
// is shown, says its size and profile from its header, and a damaged one is
// named in its library's words without a crash or a word on the terminal.
#include "kit/kit.h"
#include "kit/picture_signature.h"
#include "kit_test_support.h"
#include "support/orientation_fixtures.h"
#include "support/phone_pictures.h"
#include "support/picture_difference.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <unistd.h>

using namespace testing_support;
using namespace kit_tests;

namespace {

// The scene as it is shown: a red band over the top, blue below, a green
// square in the lower right; any turn or mirror moves one of them.
QImage scene(int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, y < height / 6                               ? qRgb(230, 20, 20)
                                 : x >= width * 3 / 4 && y >= height * 3 / 4 ? qRgb(20, 200, 20)
                                                                             : qRgb(20, 20, 230));
    return image;
}

// The left half opaque, the right half fully transparent.
QImage halfTransparent()
{
    QImage image = scene().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

#define SKIP_WITHOUT_ENCODER(coding)                                                                                   \
    if (const QString missing = heifEncoderMissing(coding); !missing.isEmpty())                                        \
    GTEST_SKIP() << missing.toStdString()

QByteArray stderrDuring(const std::function<void()>& work)
{
    const QString file = freshFolder() + QStringLiteral("/stderr");
    std::fflush(stderr);
    const int saved = ::dup(2);
    FILE* sink = std::fopen(QFile::encodeName(file).constData(), "w");
    ::dup2(fileno(sink), 2);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(sink);
    return readAll(file);
}

} // namespace

TEST(PhonePictures, EachDecodesAsItIsShown)
{
    SKIP_WITHOUT_ENCODER(HeifCoding::Hevc);
    SKIP_WITHOUT_ENCODER(HeifCoding::Av1);
    const QString dir = freshFolder();
    const QImage upright = scene();
    struct Case {
        QString name;
        std::function<bool(const QString&)> make;
        bool alpha = false;
    };
    std::vector<Case> cases;
    // Stored turned or mirrored, shown upright by the file's irot and imir boxes.
    for (int orientation = 1; orientation <= 8; ++orientation)
        cases.push_back({QStringLiteral("orientation %1.heic").arg(orientation), [=](const QString& path) {
                             return writeHeif(storedForOrientation(upright, orientation), path,
                                              HeifPicture().turned(orientation));
                         }});
    cases.push_back({QStringLiteral("turned.avif"), [=](const QString& path) {
                         return writeHeif(storedForOrientation(upright, 6), path,
                                          HeifPicture().av1().turned(6));
                     }});
    cases.push_back({QStringLiteral("10-bit.heic"),
                     [=](const QString& path) { return writeHeif(upright, path, HeifPicture().tenBit()); }});
    cases.push_back({QStringLiteral("alpha.heic"),
                     [](const QString& path) { return writeHeif(halfTransparent(), path, HeifPicture().withAlpha()); }, true});
    cases.push_back({QStringLiteral("photo.webp"), [=](const QString& path) { return writeWebP(upright, path, 90); }});
    cases.push_back({QStringLiteral("lossless alpha.webp"),
                     [](const QString& path) { return writeWebP(halfTransparent(), path, 100); }, true});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = dir + QLatin1Char('/') + c.name;
        ASSERT_TRUE(c.make(path));
        kit::DecodeReport report;
        platform::PicturePtr picture;
        // libheif, its codecs and libwebp print nothing of their own.
        EXPECT_EQ(stderrDuring([&] { picture = kit::OpenAsPicture(path, &report); }), QByteArray());
        ASSERT_TRUE(picture);
        EXPECT_FALSE(report.damaged);
        EXPECT_EQ(picture->image().size(), upright.size());
        EXPECT_EQ(picture->image().format(), QImage::Format_RGB32);
        EXPECT_NEAR(picture->HorizontalResolution, 72, 0.01);
        const std::optional<kit::PictureSize> size = kit::ReadPictureSize(path);
        ASSERT_TRUE(size);
        EXPECT_EQ(QSize(int(size->width), int(size->height)), upright.size());
        EXPECT_TRUE(kit::StartsAsPicture(path));
        EXPECT_EQ(kit::DecodesUpright(path), c.name.endsWith(QLatin1String(".heic")) || c.name.endsWith(QLatin1String(".avif")));
        EXPECT_EQ(picture->hasMask(), c.alpha);
        if (c.alpha) {
            // As a PNG's: black where opaque, white where transparent.
            EXPECT_EQ(pixel(*picture->maskOrNull(), 8, 30), qRgb(0, 0, 0));
            EXPECT_EQ(pixel(*picture->maskOrNull(), 56, 30), qRgb(255, 255, 255));
            EXPECT_TRUE(near(pixel(*picture, 8, 30), qRgb(20, 20, 230), 16)) << std::hex << pixel(*picture, 8, 30);
            continue;
        }
        const Difference d = differenceOf(picture->image(), upright);
        EXPECT_LT(d.mean, 6) << d.mean;
        EXPECT_LT(d.farShare, 0.08) << d.farShare; // a turn or mirror moves a quarter of it
    }
}

// A colr box's ICC profile, a WebP's ICCP chunk and an nclx description
// other than sRGB's become the profile the output carries; sRGB's needs none.
TEST(PhonePictures, ColourProfilesComeFromTheFileOrItsColourDescription)
{
    SKIP_WITHOUT_ENCODER(HeifCoding::Hevc);
    SKIP_WITHOUT_ENCODER(HeifCoding::Av1);
    const QString dir = freshFolder();
    const QByteArray p3 = displayP3Profile();
    const QImage picture = scene();
    ASSERT_TRUE(writeHeif(picture, dir + "/icc.heic", HeifPicture().withProfile(p3)));
    ASSERT_TRUE(writeHeif(picture, dir + "/p3.avif", HeifPicture().av1().described(12)));
    ASSERT_TRUE(writeHeif(picture, dir + "/p3.heic", HeifPicture().described(12)));
    ASSERT_TRUE(writeHeif(picture, dir + "/bt2020.heic", HeifPicture().described(9)));
    ASSERT_TRUE(writeHeif(picture, dir + "/srgb.heic", HeifPicture().described(1)));
    ASSERT_TRUE(writeHeif(picture, dir + "/plain.avif", HeifPicture().av1()));
    ASSERT_TRUE(writeWebP(picture, dir + "/icc.webp", 90, p3));

    EXPECT_EQ(kit::ReadICCProfile(dir + "/icc.heic"), p3);
    EXPECT_EQ(kit::ReadICCProfile(dir + "/icc.webp"), p3);
    EXPECT_EQ(kit::ReadICCProfile(dir + "/srgb.heic"), QByteArray());
    EXPECT_EQ(kit::ReadICCProfile(dir + "/plain.avif"), QByteArray());

    // A red and a mid grey look the same through the made profile as through
    // the P3 profile itself; BT.2020's red lies further out still.
    const QRgb red = qRgb(180, 100, 100), grey = qRgb(128, 128, 128);
    const auto saturation = [](QRgb c) { return qRed(c) - qGreen(c); };
    for (const char* name : {"p3.avif", "p3.heic", "bt2020.heic"}) {
        SCOPED_TRACE(name);
        const QByteArray made = kit::ReadICCProfile(dir + "/" + name);
        EXPECT_TRUE(kit::ICCProfileFitsOutput(made));
        EXPECT_EQ(kit::ColorSyncValidImage(dir + "/" + name), 3);
        EXPECT_TRUE(near(shownInSrgb(grey, made), shownInSrgb(grey, p3), 2)) << std::hex << shownInSrgb(grey, made);
        if (QByteArray(name).startsWith("p3"))
            EXPECT_TRUE(near(shownInSrgb(red, made), shownInSrgb(red, p3), 2)) << std::hex << shownInSrgb(red, made);
        else
            EXPECT_GT(saturation(shownInSrgb(red, made)), saturation(shownInSrgb(red, p3)) + 10);
    }
}

// The EXIF block a HEIF or WebP keeps (exiftool writes it there), from its
// TIFF header on; other files have none of that kind.
TEST(PhonePictures, TheirExifBlockIsReadFromTheContainer)
{
    SKIP_WITHOUT_ENCODER(HeifCoding::Hevc);
    const QString dir = freshFolder();
    ASSERT_TRUE(writeHeif(scene(), dir + "/photo.heic", HeifPicture()));
    ASSERT_TRUE(writeWebP(scene(), dir + "/photo.webp"));
    EXPECT_EQ(kit::ReadContainerExif(dir + "/photo.heic"), QByteArray());
    for (const char* name : {"photo.heic", "photo.webp"}) {
        SCOPED_TRACE(name);
        const QString path = dir + "/" + name;
        QProcess exiftool;
        exiftool.start("exiftool", {"-q", "-overwrite_original", "-Make=Phone", "-Model=Pocket 1", path});
        ASSERT_TRUE(exiftool.waitForFinished(60000));
        ASSERT_EQ(exiftool.exitCode(), 0) << exiftool.readAllStandardError().toStdString();
        const std::optional<QByteArray> exif = kit::ReadContainerExif(path);
        ASSERT_TRUE(exif);
        EXPECT_TRUE(exif->startsWith("MM\0*") || exif->startsWith("II*\0")) << exif->left(8).toHex().toStdString();
        EXPECT_TRUE(exif->contains("Pocket 1"));
        // Still decodes, as written.
        EXPECT_TRUE(kit::OpenAsPicture(path));
    }
    EXPECT_EQ(kit::ReadContainerExif(fixture("exif_iptc_icc.jpg")), std::nullopt);
}

// Cut, corrupt, a stub, a header that claims more than any picture may
// have: nothing is given, the damage is said in the library's words,
// nothing reaches the terminal, and the size caps hold before decoding.
TEST(PhonePictures, DamagedOnesAreNamedInTheirLibrarysWords)
{
    SKIP_WITHOUT_ENCODER(HeifCoding::Hevc);
    SKIP_WITHOUT_ENCODER(HeifCoding::Av1);
    const QString dir = freshFolder();
    ASSERT_TRUE(writeHeif(scene(320, 240), dir + "/whole.heic", HeifPicture()));
    ASSERT_TRUE(writeHeif(scene(320, 240), dir + "/whole.avif", HeifPicture().av1()));
    ASSERT_TRUE(writeWebP(scene(320, 240), dir + "/whole.webp"));
    const QByteArray heic = readAll(dir + "/whole.heic");
    const QByteArray avif = readAll(dir + "/whole.avif");
    const QByteArray webp = readAll(dir + "/whole.webp");
    // The coded data ends each file: a corrupt middle keeps the boxes whole.
    // (HEVC and AV1 decoders take corrupt data as it comes, without a word.)
    const auto corrupt = [](QByteArray bytes) {
        for (qsizetype i = bytes.size() * 3 / 4; i < bytes.size() - 8; i += 7)
            bytes[i] = char(bytes[i] ^ 0x5a);
        return bytes;
    };
    const auto renamed = [](QByteArray bytes, const char* box, const char* as) { return bytes.replace(box, as); };
    const struct {
        const char* name;
        QByteArray bytes;
        bool damaged;
        const char* words; // part of the report's problem
    } cases[] = {
        {"cut.heic", heic.left(heic.size() / 2), true, ""},
        {"cut.avif", avif.left(avif.size() / 2), true, ""},
        {"no item locations.heic", renamed(heic, "iloc", "ilox"), true, "iloc"},
        {"no primary item.avif", renamed(avif, "pitm", "pitx"), true, "pitm"},
        {"stub.heic", heic.left(40), true, ""},
        {"cut.webp", webp.left(webp.size() / 2), true, "the file is cut short"},
        {"corrupt.webp", corrupt(webp), true, ""},
        {"header only.webp", webp.left(20), true, ""},
        // Past the pixel limit: refused by the size its header declares.
        {"claims 30000 x 30000.heic", heifClaiming(heic, 30000, 30000), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.name;
        writeAll(path, c.bytes);
        kit::DecodeReport report;
        platform::PicturePtr picture;
        EXPECT_EQ(stderrDuring([&] { picture = kit::OpenAsPicture(path, &report); }), QByteArray());
        EXPECT_FALSE(picture);
        EXPECT_EQ(report.damaged, c.damaged);
        if (c.damaged) {
            EXPECT_FALSE(report.problem.isEmpty());
        }
        EXPECT_TRUE(report.problem.contains(QLatin1String(c.words))) << report.problem.toStdString();
    }
    const std::optional<kit::PictureSize> claimed = kit::ReadPictureSize(dir + "/claims 30000 x 30000.heic");
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->width, 30000);
}
