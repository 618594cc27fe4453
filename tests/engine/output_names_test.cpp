/*
 * Checks how a source's file name becomes the name of its output, as string rules with no file
 * opened or written. renamedName applies the rename settings and moves the running number on. The
 * extension functions then give the name an ending that fits the output format, and
 * suggestedOutputName and writtenName have to agree on it. outputFileIn comes last and joins a
 * name to a folder, or gives a null item where the name could lead elsewhere. The rename settings
 * are shared state that renamedName reads and changes, so the tests that set them use a fixture
 * that resets the model.
 */
#include "engine/output_names.h"
#include "settings/model.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One call of renamedName: the settings before it, the source's name and the name expected. The
// number counts only while numbering is on: with it off, "trip", "_wm" and 7 make
// tripIMG_12_wm.JPG, without the 7.
struct RenameCase {
    const char* before;
    const char* after;
    bool numbering;
    int32_t number;
    const char* source;
    const char* expected;
};

// The settings outlive a test, so the model is reset on both sides: a prefix left over from one
// test would otherwise show up in the names of the next.
class OutputNames : public ::testing::Test {
protected:
    OutputNames() { settings::resetModel(); }
    ~OutputNames() override { settings::resetModel(); }
};

TEST_F(OutputNames, RenamingRule)
{
    // With numbering on, a hyphen and the number take the place of the source's base, padded to
    // four digits: 7 gives -0007, while 12345 keeps its five. A minus sign comes on top of the
    // padding, so -3 gives --0003. A name without a dot serves as its own extension, which is how
    // "scan" becomes wm_scan_web.scan.
    const RenameCase cases[] = {
        {"wm_", "_web", false, 0, "IMG_1234.JPG", "wm_IMG_1234_web.JPG"},
        {"wm_", "_web", true, 7, "IMG_1234.JPG", "wm_-0007_web.JPG"},
        {"wm_", "_web", false, 0, "holiday.final.tif", "wm_holiday.final_web.tif"},
        {"wm_", "_web", false, 0, "scan", "wm_scan_web.scan"},
        {"trip", "_wm", true, 7, "IMG_12.JPG", "trip-0007_wm.JPG"},
        {"trip", "_wm", false, 7, "IMG_12.JPG", "tripIMG_12_wm.JPG"},
        {"", "", true, 12345, "a.jpg", "-12345.jpg"},
        {"p", "", true, 9999, "a.jpg", "p-9999.jpg"},
        {"", "", true, -3, "a.jpg", "--0003.jpg"},
        // The base ends before the first ".ext", matched ignoring case.
        {"x", "y", false, 0, "a.jpg.jpg", "xay.jpg"},
        {"x", "y", false, 0, "a.JPG.jpg", "xay.jpg"},
    };
    for (const RenameCase& c : cases) {
        Prefs::renameImageBefore = QString::fromUtf8(c.before);
        Prefs::renameimageafter = QString::fromUtf8(c.after);
        Prefs::renameimagenumbering = c.numbering;
        Prefs::renameimagenumber = c.number;
        EXPECT_EQ(renamedName(QString::fromUtf8(c.source)), QString::fromUtf8(c.expected)) << c.source;
        // Each numbered name uses up one number, so a batch gets consecutive ones. With numbering
        // off the setting has to stay as it was.
        EXPECT_EQ(Prefs::renameimagenumber, c.numbering ? c.number + 1 : c.number) << c.source;
    }
}

TEST_F(OutputNames, RunningNumberSaturatesInsteadOfWrapping)
{
    Prefs::renameimagenumbering = true;
    // The largest number is still used in a name, but it cannot be raised: adding one would
    // overflow a signed integer. The setting stays at 2147483647, so the next numbered name would
    // carry the same number.
    Prefs::renameimagenumber = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(renamedName(QStringLiteral("a.jpg")), QStringLiteral("-2147483647.jpg"));
    EXPECT_EQ(Prefs::renameimagenumber, std::numeric_limits<int32_t>::max());
}

TEST(OutputNameRules, ExtensionRuleAndJfifRename)
{
    // A name that ends in .jpg or .jpeg, in whatever case, is left alone. Otherwise .jpeg is added
    // behind the old extension, not put in its place, so photo.tif and photo.jpg stay apart as
    // outputs. A .jfif ending does not count as a JPEG one here.
    const std::pair<const char*, const char*> jpeg[] = {
        {"photo.JPG", "photo.JPG"}, {"photo.jpeg", "photo.jpeg"}, {"photo.Jpg", "photo.Jpg"},
        {"photo.tif", "photo.tif.jpeg"}, {"scan", "scan.jpeg"}, {"photo.jpg.png", "photo.jpg.png.jpeg"},
        {"photo.jfif", "photo.jfif.jpeg"},
    };
    for (const auto& [name, expected] : jpeg)
        EXPECT_EQ(withJpegExtension(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
    // A WebP output keeps only its own extension.
    const std::pair<const char*, const char*> webp[] = {
        {"photo.webp", "photo.webp"}, {"photo.WebP", "photo.WebP"}, {"photo.JPG", "photo.JPG.webp"},
        {"IMG_0001.HEIC", "IMG_0001.HEIC.webp"}, {"scan", "scan.webp"}, {"photo.webp.png", "photo.webp.png.webp"},
    };
    for (const auto& [name, expected] : webp)
        EXPECT_EQ(withOutputExtension(QString::fromUtf8(name), kit::OutputFormat::WebP), QString::fromUtf8(expected))
            << name;

    // The first "jpg.jfif", in either case, turns into ".jpg", and what follows it stays. So
    // xjpg.jfifjpg.jfif.jpeg becomes x, .jpg and the untouched rest, jpg.jfif.jpeg.
    const std::pair<const char*, const char*> jfif[] = {
        {"holiday_jpg.jfif.jpeg", "holiday_.jpg.jpeg"}, {"a_JPG.JFIF.jpg", "a_.jpg.jpg"},
        {"photo.jpg", "photo.jpg"}, {"xjpg.jfifjpg.jfif.jpeg", "x.jpgjpg.jfif.jpeg"},
    };
    for (const auto& [name, expected] : jfif)
        EXPECT_EQ(jfifRenamed(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

// The save dialog offers what will be written when the user keeps the offer.
TEST(OutputNameRules, SuggestedNames)
{
    using kit::OutputFormat;
    // Unlike withJpegExtension, a suggestion replaces an extension that does not fit. The dot that
    // starts .hidden does not begin an extension, so the whole name is kept as the base. The JFIF
    // rule applies here too: a_jpg.jfif.png first gets .jpg for its .png and then becomes
    // a_.jpg.jpg.
    const struct {
        OutputFormat format;
        const char* name;
        const char* suggested;
    } cases[] = {
        {OutputFormat::Jpeg, "shot.png", "shot.jpg"},
        {OutputFormat::Jpeg, "photo.JPG", "photo.JPG"},
        {OutputFormat::Jpeg, "photo.jpeg", "photo.jpeg"},
        {OutputFormat::Jpeg, "scan.tif", "scan.jpg"},
        {OutputFormat::Jpeg, "holiday.final.tif", "holiday.final.jpg"},
        {OutputFormat::Jpeg, "scan", "scan.jpg"},
        {OutputFormat::Jpeg, "photo.jfif", "photo.jpg"},
        {OutputFormat::Jpeg, "trailing.", "trailing.jpg"},
        {OutputFormat::Jpeg, ".hidden", ".hidden.jpg"},
        {OutputFormat::Jpeg, "a_jpg.jfif.png", "a_.jpg.jpg"},
        {OutputFormat::Jpeg, "holiday_jpg.jfif.jpeg", "holiday_.jpg.jpeg"},
        {OutputFormat::Jpeg, "wm_-0007_web.png", "wm_-0007_web.jpg"},
        {OutputFormat::WebP, "IMG_0001.HEIC", "IMG_0001.webp"},
        {OutputFormat::WebP, "photo.jpg", "photo.webp"},
        {OutputFormat::WebP, "photo.WEBP", "photo.WEBP"},
        {OutputFormat::WebP, "scan", "scan.webp"},
        {OutputFormat::WebP, ".hidden", ".hidden.webp"},
    };
    for (const auto& c : cases) {
        const QString suggested = suggestedOutputName(QString::fromUtf8(c.name), c.format);
        EXPECT_EQ(suggested, QString::fromUtf8(c.suggested)) << c.name;
        // A suggestion has to pass through writtenName unchanged, or the file would get another
        // name than the one the user accepted.
        EXPECT_EQ(writtenName(suggested, c.format), suggested) << c.name;
    }
    // A name the user typed is not shortened, only added to. The extension goes on before the JFIF
    // rule runs: holiday_jpg.jfif becomes holiday_jpg.jfif.jpeg and then holiday_.jpg.jpeg. The
    // other way round it would end as holiday_.jpg.
    EXPECT_EQ(writtenName(QStringLiteral("shot.png"), OutputFormat::Jpeg), QStringLiteral("shot.png.jpeg"));
    EXPECT_EQ(writtenName(QStringLiteral("holiday_jpg.jfif"), OutputFormat::Jpeg), QStringLiteral("holiday_.jpg.jpeg"));
    EXPECT_EQ(writtenName(QStringLiteral("shot.png"), OutputFormat::WebP), QStringLiteral("shot.png.webp"));
}

TEST(OutputNameRules, KindsByExtension)
{
    for (const char* raw : {"photo.nef", "photo.NEF", "my.photo.nef", "photo.2010.NEF", "a.cr2", "b.Sr2", "c.3fr"})
        EXPECT_TRUE(isCameraRawName(QString::fromUtf8(raw))) << raw;
    // What follows the last dot decides, and there has to be a dot: a file named just NEF is not a
    // raw photo, although lastField would return NEF for it.
    for (const char* other : {"photo.jpg", "NEF", "photo.nef.jpg", "photo.dng", "nef."})
        EXPECT_FALSE(isCameraRawName(QString::fromUtf8(other))) << other;

    // This one takes the bare extension, not a file name. A raw extension such as nef is not on
    // the list, so a caller that wants both kinds has to ask both functions.
    for (const char* listed : {"jpeg", "JPG", "jfif", "jpe", "gif", "TIFF", "tif", "jfx", "pict", "bmp", "psd", "png",
                               "HEIC", "heif", "webp", "avif", "jp2"})
        EXPECT_TRUE(isListedImageExtension(QString::fromUtf8(listed))) << listed;
    for (const char* other : {"txt", "nef", "xmp", ""})
        EXPECT_FALSE(isListedImageExtension(QString::fromUtf8(other))) << other;

    // Without a dot the whole name comes back, and a name that ends in a dot gives an empty
    // string. Callers have to expect both.
    EXPECT_EQ(lastField(QStringLiteral("a.b.c")), QStringLiteral("c"));
    EXPECT_EQ(lastField(QStringLiteral("scan")), QStringLiteral("scan"));
    EXPECT_EQ(lastField(QStringLiteral("trailing.")), QString());
}

TEST_F(OutputNames, APrefixOrSuffixNeverNamesAnotherFolder)
{
    // Each slash turns into a colon and dots are left alone. With "a/b", "/c/" and 3, x.png
    // becomes a:b, -0003, :c: and .png in a row. Two dots without a slash are harmless inside a
    // longer name.
    const RenameCase cases[] = {
        {"../", "", false, 0, "a.jpg", "..:a.jpg"},
        {"a/b", "/c/", true, 3, "x.png", "a:b-0003:c:.png"},
        {"/", "/..", false, 0, "IMG.JPG", ":IMG:...JPG"},
        {"..", "", false, 0, "a.jpg", "..a.jpg"}, // a name of its own
    };
    for (const RenameCase& c : cases) {
        Prefs::renameImageBefore = QString::fromUtf8(c.before);
        Prefs::renameimageafter = QString::fromUtf8(c.after);
        Prefs::renameimagenumbering = c.numbering;
        Prefs::renameimagenumber = c.number;
        EXPECT_EQ(renamedName(QString::fromUtf8(c.source)), QString::fromUtf8(c.expected)) << c.before << c.after;
    }
    // A NUL is kept, for outputFileIn to refuse.
    Prefs::renameimagenumbering = false;
    Prefs::renameImageBefore = QStringLiteral("x") + QChar(0);
    Prefs::renameimageafter.clear();
    EXPECT_TRUE(renamedName(QStringLiteral("a.jpg")).contains(QChar(0)));
}

TEST(OutputNameRules, AnOutputFileIsAlwaysInItsFolder)
{
    // Three dots or a single space are ordinary file names on a Unix disk, so they are accepted.
    // Only the exact names "." and ".." point at folders.
    const platform::FolderItem web(QStringLiteral("/out/web"));
    for (const char* name : {"a.jpg", "..a.jpg", ":a:.jpg", "...", " "})
        EXPECT_EQ(outputFileIn(web, QString::fromUtf8(name)).path(), QStringLiteral("/out/web/") + QString::fromUtf8(name))
            << name;
    // A refused name gives a null item instead of a corrected path, so the caller has to test for
    // it before writing. A slash is refused wherever it stands, even at the end.
    for (const char* name : {"", ".", "..", "../a.jpg", "a/b.jpg", "/a.jpg", "a/"})
        EXPECT_TRUE(outputFileIn(web, QString::fromUtf8(name)).isNull()) << name;
    EXPECT_TRUE(outputFileIn(web, QStringLiteral("a") + QChar(0) + QStringLiteral("b.jpg")).isNull());
    // The root's path already ends in a slash, so joining must not add a second one.
    EXPECT_EQ(outputFileIn(platform::FolderItem(QStringLiteral("/")), QStringLiteral("a.jpg")).path(), QStringLiteral("/a.jpg"));
    EXPECT_TRUE(outputFileIn(platform::FolderItem(QStringLiteral("/")), QStringLiteral("..")).isNull());
    EXPECT_TRUE(outputFileIn(platform::FolderItem(), QStringLiteral("a.jpg")).isNull());
}

} // namespace
