// CMYK JPEGs decode to RGB through their own profile, whether stored plain or
// inverted as Adobe stores them (as CMYK or as YCCK); without a usable
// profile the inks are taken as they are.
#include "kit/kit.h"
#include "kit_test_support.h"
#include "support/colour_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace kit_tests;
using testing_support::CmykStorage;
using testing_support::Ink;

namespace {

// Patch edge in pixels. It is even, so a half-size decode still has whole patches, 8 pixels wide
// with their middle at 4.
constexpr int kPatch = 16;

// Ink amounts run from 0 (none) to 255 (full). The order matters: entry i is patch i, counted from
// the left, and both tests look up the expected colour by that index.
const std::vector<Ink> kInks = {
    {0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 255},
    {128, 128, 0, 0}, {0, 160, 200, 0}, {60, 20, 200, 40}, {40, 40, 40, 128},
};

// Storage changes only how the inks are written to the file, so the expected colours are the same
// for each entry.
const struct {
    CmykStorage storage;
    const char* name;
} kStorages[] = {
    {CmykStorage::Plain, "plain CMYK"},
    {CmykStorage::AdobeCmyk, "Adobe CMYK (inverted)"},
    {CmykStorage::AdobeYcck, "Adobe YCCK (inverted)"},
};

// The inks as they are, without a profile: each ink takes its own channel away.
QRgb inksAsTheyAre(Ink ink)
{
    const int k = 255 - ink.k;
    // Multiplying before dividing keeps the integer result from collapsing to 0. For {60, 20, 200,
    // 40}, k is 215 and red is 195 * 215 / 255 = 164, with green 198 and blue 46.
    return qRgb((255 - ink.c) * k / 255, (255 - ink.m) * k / 255, (255 - ink.y) * k / 255);
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The colour in the middle of each patch.
std::vector<QRgb> patchColours(const platform::PicturePtr& picture, int patch)
{
    // The patch edge is a parameter because the half-size picture has smaller patches: patch 2 is
    // read at (40, 8) in the whole picture and at (20, 4) in the half one. Reading the middle
    // keeps clear of the edges, where JPEG loss and scaling mix neighbours.
    std::vector<QRgb> colours;
    for (size_t i = 0; i < kInks.size(); ++i)
        colours.push_back(pixel(*picture, int(i) * patch + patch / 2, patch / 2));
    return colours;
}

} // namespace

TEST(CmykJpeg, ColoursComeThroughTheEmbeddedProfile)
{
    const QString dir = testing_support::freshFolder();
    const QByteArray profile = testing_support::cmykTestProfile();
    // Checked first, so that an unusable profile stops the test here instead of showing up later
    // as wrong colours.
    ASSERT_TRUE(kit::IsValidICCProfile(profile));
    for (const auto& s : kStorages) {
        SCOPED_TRACE(s.name);
        const QString path = dir + QStringLiteral("/cmyk.jpg");
        testing_support::writeCmykJpeg(path, kInks, kPatch, s.storage, profile);
        ASSERT_EQ(kit::ReadICCProfile(path), profile);
        const platform::PicturePtr whole = kit::OpenAsJPEG(path);
        // Nine patches of 16 make 144 x 16, so this asks for 72 x 8.
        const platform::PicturePtr half = kit::OpenAsJPEGScaled(path, kPatch * int(kInks.size()) / 2, kPatch / 2);
        ASSERT_TRUE(whole && half);
        // The sampling below relies on this exact width; at another size it would read the wrong
        // patches.
        ASSERT_EQ(half->Width(), kPatch * int(kInks.size()) / 2);
        const std::vector<QRgb> wholeColours = patchColours(whole, kPatch);
        const std::vector<QRgb> halfColours = patchColours(half, kPatch / 2);
        for (size_t i = 0; i < kInks.size(); ++i) {
            const QRgb expected = testing_support::inkColour(kInks[i]);
            EXPECT_TRUE(near(wholeColours[i], expected, 3))
                << "patch " << i << ": " << describe(wholeColours[i]).toStdString() << " for "
                << describe(expected).toStdString();
            EXPECT_TRUE(near(halfColours[i], expected, 3)) << "patch " << i << ", decoded at half size";
        }
    }
}

TEST(CmykJpeg, WithoutAUsableProfileTheInksAreTakenAsTheyAre)
{
    const QString dir = testing_support::freshFolder();
    QByteArray damaged = testing_support::cmykTestProfile();
    damaged.chop(200); // cut short
    // Readable, but made for three channels, so it cannot describe four inks.
    const QByteArray rgb = testing_support::readAll(testing_support::fixture(QStringLiteral("test_rgb.icc")));
    const struct {
        QByteArray profile;
        const char* name;
    } profiles[] = {{QByteArray(), "no profile"}, {damaged, "a cut-short profile"}, {rgb, "an RGB profile"}};
    // Each profile meets each storage, since undoing Adobe's inversion must work without a profile
    // too.
    for (const auto& p : profiles) {
        for (const auto& s : kStorages) {
            SCOPED_TRACE(std::string(p.name) + ", " + s.name);
            const QString path = dir + QStringLiteral("/cmyk.jpg");
            testing_support::writeCmykJpeg(path, kInks, kPatch, s.storage, p.profile);
            const platform::PicturePtr picture = kit::OpenAsJPEG(path);
            ASSERT_TRUE(picture);
            const std::vector<QRgb> colours = patchColours(picture, kPatch);
            for (size_t i = 0; i < kInks.size(); ++i)
                EXPECT_TRUE(near(colours[i], inksAsTheyAre(kInks[i]), 4))
                    << "patch " << i << ": " << describe(colours[i]).toStdString() << " for "
                    << describe(inksAsTheyAre(kInks[i])).toStdString();
        }
    }
}
