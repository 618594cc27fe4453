// The interface pictures: loaded once from the resource folder, kept, with
// their white made transparent or a mask drawn from a companion picture.
#include "app/picture_resources.h"
#include "platform/special_folders.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test works on its own copy of the shipped pictures, so it may delete or rename files
// without touching the source tree.
class PictureResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded pictures are kept for the whole process. Without this call a picture read by an
        // earlier test could be returned from memory and the new folder would never be consulted.
        PictureResources::forgetAll();
        folder = testing_support::freshFolder(QStringLiteral("pictures"));
        const QDir shipped(QStringLiteral(STAMPWELL_SOURCE_DIR) + QStringLiteral("/resources/pictures"));
        // QFile::copy refuses to overwrite an existing file, which is why the target has to be a
        // fresh folder.
        for (const QString& name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), folder + QLatin1Char('/') + name);
        platform::setResourceFolder(folder);
    }
    void TearDown() override
    {
        // Pictures read from this test's folder are dropped before the folder setting is given up,
        // so nothing from it is handed to later callers.
        PictureResources::forgetAll();
        platform::setResourceFolder(QString());
    }
    QString folder;
};

} // namespace

TEST_F(PictureResourcesTest, APictureIsReadOnceAndSharedByEveryCaller)
{
    const platform::PicturePtr first = PictureResources::SWLLogo();
    ASSERT_NE(first, nullptr);
    // With the file gone, a second read could not succeed, so the call below can only be answered
    // from the kept picture. Comparing pointers proves it is the same object and not an equal
    // copy.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/SWLLogo.pct")));
    EXPECT_EQ(PictureResources::SWLLogo(), first);
}

TEST_F(PictureResourcesTest, AMissingPictureIsTriedAgainOnTheNextCall)
{
    const QString file = folder + QStringLiteral("/advanced.pct");
    // The file is renamed instead of deleted so that it can come back under its own name halfway
    // through the test.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away")));
    EXPECT_EQ(PictureResources::BARadvanced(), nullptr);
    // The getter is BARadvanced, but the name asked about is BARadvanced1. The answer goes from
    // false to true across the two BARadvanced calls, so that getter fills the entry with this
    // name.
    EXPECT_FALSE(PictureResources::isLoaded("BARadvanced1"));
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file));
    EXPECT_NE(PictureResources::BARadvanced(), nullptr);
    EXPECT_TRUE(PictureResources::isLoaded("BARadvanced1"));

    // SetUp emptied the kept pictures and this test has not asked for SWLMainButton before, so the
    // null below comes from the absent folder and not from memory.
    platform::setResourceFolder(folder + QStringLiteral("/nowhere"));
    EXPECT_EQ(PictureResources::SWLMainButton(), nullptr);
}

TEST_F(PictureResourcesTest, EachPictureGetsItsTreatment)
{
    using PictureResources::PicturePtr;
    // Transparency and mask are separate treatments: BARadvanced has both, BARfolder1 only a mask,
    // SWLLogo only transparency and newupPict neither. A picture whose treatment changes needs its
    // row changed here.
    const struct {
        const char* name;
        PicturePtr (*get)();
        bool transparent;
        bool masked;
    } cases[] = {
        {"BARadvanced", PictureResources::BARadvanced, true, true},
        {"BARfolder1", PictureResources::BARfolder1, false, true},
        {"BARhelp", PictureResources::BARhelp, false, true},
        {"BARpictures", PictureResources::BARpictures, false, true},
        {"BARpage", PictureResources::BARpage, false, true},
        {"BARsave", PictureResources::BARsave, false, true},
        {"SWLLogo", PictureResources::SWLLogo, true, false},
        {"TLPict", PictureResources::TLPict, true, false},
        {"MMPict", PictureResources::MMPict, true, false},
        {"BRPict", PictureResources::BRPict, true, false},
        {"newupPict", PictureResources::newupPict, false, false},
        {"newleftPict", PictureResources::newleftPict, false, false},
        {"SWLMainButton", PictureResources::SWLMainButton, false, false},
        {"SWLimageonimage", PictureResources::SWLimageonimage, false, false},
    };
    for (const auto& c : cases) {
        const PicturePtr p = c.get();
        // This one must be an ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->Transparent, c.transparent ? 1 : 0) << c.name;
        EXPECT_EQ(p->hasMask(), c.masked) << c.name;
        if (c.masked) {
            // The corner lies outside the icon's shape; the shape itself is opaque.
            const QImage& mask = p->maskOrNull()->image();
            // In a mask, white lets the background through and black is opaque, so 255 at the
            // corner means nothing is drawn there.
            EXPECT_EQ(qGray(mask.pixel(0, 0)), 255) << c.name;
            // The search starts at the lightest value and keeps the minimum. A blank, all-white
            // mask would leave it at 255 and fail, while a single fully black pixel is enough to
            // reach 0.
            int darkest = 255;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    darkest = std::min(darkest, qGray(mask.pixel(x, y)));
            EXPECT_EQ(darkest, 0) << c.name;
        }
    }
}

// Checks only that a picture comes back. It also reaches getters the treatment table leaves out,
// such as TRPict and BMPict, and EXPECT lets the loop go on after a failure.
TEST_F(PictureResourcesTest, EveryShippedPictureDecodes)
{
    for (auto get : {PictureResources::TRPict, PictureResources::MRPict, PictureResources::TLPict,
                     PictureResources::newrightPict, PictureResources::MLPict, PictureResources::newdownPict,
                     PictureResources::BLPict, PictureResources::BRPict, PictureResources::BMPict,
                     PictureResources::SWLLogo, PictureResources::SWLMainButton, PictureResources::BARadvanced,
                     PictureResources::BARfolder1, PictureResources::BARhelp, PictureResources::BARadvanced1,
                     PictureResources::BARpictures1, PictureResources::BARpage1, PictureResources::BARpictures,
                     PictureResources::BARpage, PictureResources::BARsave, PictureResources::BARsave1,
                     PictureResources::BARfolder2, PictureResources::BARhelp1, PictureResources::SWLimageonimage,
                     PictureResources::newupPict, PictureResources::MMPict, PictureResources::newleftPict,
                     PictureResources::TMPict})
        EXPECT_NE(get(), nullptr);
}
