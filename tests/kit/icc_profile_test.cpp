/*
 * Checks how ICC profiles are read from picture files, validated and written into them. A profile
 * written by the kit is read back by its own reader or by exiftool, and in the export test by
 * both, so that an error shared by writer and reader still shows. Broken profiles are made by
 * patching or cutting a good one, and they separate three questions: what colour space a profile
 * names, whether it is valid, and whether it suits an output.
 */
#include "kit/kit.h"
#include "kit_test_support.h"
#include "support/colour_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using testing_support::fixture;
using testing_support::readAll;
using namespace kit_tests;

namespace {

// ICC numbers are big-endian, so the first byte gets the top eight bits: 0x20000000 is stored as
// 20 00 00 00.
void put32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

} // namespace

TEST(IccProfile, ReadByteForByteFromJpegPngAndTiff)
{
    const QByteArray profile = readAll(fixture("test_rgb.icc"));
    ASSERT_FALSE(profile.isEmpty());
    EXPECT_TRUE(kit::IsValidICCProfile(profile));
    for (const char* file : {"exif_iptc_icc.jpg", "icc.png", "icc_orient6.tif"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(kit::ReadICCProfile(fixture(file)), profile);
        EXPECT_EQ(exiftool({"-b", "-ICC_Profile", fixture(file)}), profile);
        EXPECT_EQ(kit::ColorSyncValidImage(fixture(file)), 3);
    }
    for (const char* file : {"no_density.jpg", "plain.png", "alpha_cm.tif", "make_fixtures.py"})
        EXPECT_TRUE(kit::ReadICCProfile(fixture(file)).isEmpty()) << file;
}

TEST(IccProfile, ExportedJpegCarriesTheProfileExactly)
{
    const QString dir = testing_support::freshFolder();
    const auto picture = kit::OpenAsPNG(fixture("icc.png"));
    ASSERT_TRUE(picture);
    // A small profile in one APP2 chunk, and one that needs three.
    for (const QByteArray& profile : {readAll(fixture("test_rgb.icc")), largeProfile(150000)}) {
        SCOPED_TRACE(profile.size());
        ASSERT_TRUE(kit::IsValidICCProfile(profile));
        kit::JpegExportOptions options;
        options.iccProfile = profile;
        const QString out = dir + "/out.jpg";
        ASSERT_TRUE(kit::SaveAsJPEG(*picture, out, options));
        // One APP2 chunk holds at most 65519 bytes of profile, so two reach only 131038 and the
        // large profile needs a third; reading it back has to join them in order.
        EXPECT_EQ(exiftool({"-b", "-ICC_Profile", out}), profile);
        EXPECT_EQ(kit::ReadICCProfile(out), profile);
        EXPECT_EQ(kit::ColorSyncValidImage(out), 3);
    }
}

TEST(IccProfile, EmbedReplacesTheChunksOfAnExistingJpeg)
{
    const QString dir = testing_support::freshFolder();
    const QString out = dir + "/photo.jpg";
    testing_support::writeAll(out, readAll(fixture("exif_iptc_icc.jpg")));
    const QByteArray large = largeProfile(100000);
    ASSERT_TRUE(kit::EmbedICCProfile(out, large));
    EXPECT_EQ(exiftool({"-b", "-ICC_Profile", out}), large);
    // The rest of the file is untouched: metadata, and the pixels.
    EXPECT_EQ(exiftool({"-s3", "-Model", "-Keywords", out}), QByteArray("Fixture Camera\nharbour\n"));
    // Compressing the picture again would change decoded pixels, so equality shows that the
    // picture data was carried over.
    EXPECT_EQ(kit::OpenAsJPEG(out)->image(), kit::OpenAsJPEG(fixture("exif_iptc_icc.jpg"))->image());
    ASSERT_TRUE(kit::EmbedICCProfile(out, {}));
    EXPECT_TRUE(kit::ReadICCProfile(out).isEmpty());

    const QString png = dir + "/x.png";
    testing_support::writeAll(png, readAll(fixture("plain.png")));
    // A file that is not a JPEG is refused and keeps its bytes.
    EXPECT_FALSE(kit::EmbedICCProfile(png, large));
    EXPECT_EQ(readAll(png), readAll(fixture("plain.png")));
}

TEST(IccProfile, OnlyAValidProfileOfTheOutputsColourSpaceFits)
{
    const QByteArray rgb = readAll(fixture("test_rgb.icc"));
    const QByteArray gray = testing_support::grayTestProfile();
    const QByteArray cmyk = testing_support::cmykTestProfile();
    // The header survives the cut, so the colour space still reads as RGB, but the size it states
    // no longer matches and the profile fits no output.
    const QByteArray cutRgb = rgb.left(rgb.size() - 12);
    const struct {
        QByteArray profile;
        const char* what;
        kit::ProfileSpace space;
        bool fitsColour, fitsGray;
    } cases[] = {
        {rgb, "RGB", kit::ProfileSpace::Rgb, true, false},
        {gray, "grey", kit::ProfileSpace::Gray, false, true},
        {cmyk, "CMYK", kit::ProfileSpace::Cmyk, false, false},
        {cutRgb, "RGB cut short", kit::ProfileSpace::Rgb, false, false},
        {QByteArray(), "none", kit::ProfileSpace::Other, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kit::ICCProfileSpace(c.profile), c.space);
        EXPECT_EQ(kit::ICCProfileFitsOutput(c.profile), c.fitsColour);
        EXPECT_EQ(kit::ICCProfileFitsOutput(c.profile, true), c.fitsGray);
    }

    // The JPEG export, whose files are always in colour, embeds only a fitting profile.
    const QString dir = testing_support::freshFolder();
    const auto picture = kit::OpenAsPNG(fixture("plain.png"));
    ASSERT_TRUE(picture);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::JpegExportOptions options;
        options.iccProfile = c.profile;
        ASSERT_TRUE(kit::SaveAsJPEG(*picture, dir + "/out.jpg", options));
        // An unsuitable profile is no reason to fail: the picture is saved without one.
        EXPECT_EQ(kit::ReadICCProfile(dir + "/out.jpg"), c.fitsColour ? c.profile : QByteArray());
    }
}

TEST(IccProfile, ValidityAnswers)
{
    const QByteArray good = readAll(fixture("test_rgb.icc"));
    QByteArray noAcsp = good;
    // Bytes 36 to 39 hold the signature that an ICC header must have.
    noAcsp.replace(36, 4, "xxxx");
    QByteArray noCurves = good;
    // A 128-byte header, a 4-byte tag count and six entries of 12 bytes come first, so this is
    // byte 204, where the seventh entry's signature starts.
    noCurves.replace(128 + 4 + 12 * 6, 4, "zzzz"); // rTRC renamed: nothing to transform with
    // Damage lcms2 does not see when it opens a profile: a tag past the end, a
    // header size far past the length (or short of it), a profile cut short.
    QByteArray tagPastTheEnd = good;
    put32(tagPastTheEnd, 128 + 4 + 12 * 2 + 4, quint32(good.size() - 8)); // wtpt: 20 bytes from 8 before the end
    QByteArray hugeSize = good;
    put32(hugeSize, 0, 0x7FFFFFFF);
    QByteArray longerThanItsSize = good + QByteArray(16, '\0');
    const QByteArray cutShort = good.left(good.size() - 12);
    QByteArray tableOverflow = good;
    // The tag count follows the header. At 12 bytes an entry this count makes 6442450944 bytes,
    // more than 32 bits hold, so a table end computed in 32 bits would wrap.
    put32(tableOverflow, 128, 0x20000000);
    const struct {
        QByteArray profile;
        const char* what;
    } bad[] = {
        {QByteArray(), "empty"}, {QByteArray(200, 'x'), "junk"}, {good.left(100), "shorter than a header"},
        {noAcsp, "no signature"}, {noCurves, "no tone curves"}, {tagPastTheEnd, "a tag past the end"},
        {hugeSize, "header size 0x7FFFFFFF"}, {longerThanItsSize, "bytes past its size"},
        {cutShort, "cut short"}, {tableOverflow, "a tag table past the end"},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(kit::IsValidICCProfile(b.profile)) << b.what;

    const QString dir = testing_support::freshFolder();
    // The answers form a scale: 1 for a path that is no readable file, 2 for a file that is no
    // picture or has a broken profile, 3 for a picture with a valid profile or none.
    EXPECT_EQ(kit::ColorSyncValidImage(dir + "/missing.jpg"), 1);
    EXPECT_EQ(kit::ColorSyncValidImage(dir), 1);
    EXPECT_EQ(kit::ColorSyncValidImage(fixture("make_fixtures.py")), 2);
    EXPECT_EQ(kit::ColorSyncValidImage(fixture("no_density.jpg")), 3);
    // An image whose profile is broken: its profile must not travel on.
    const QString broken = dir + "/broken.jpg";
    testing_support::writeAll(broken, readAll(fixture("no_density.jpg")));
    // Embedding does not check validity, which is what lets the test build this file.
    ASSERT_TRUE(kit::EmbedICCProfile(broken, noCurves));
    EXPECT_EQ(kit::ColorSyncValidImage(broken), 2);
}
