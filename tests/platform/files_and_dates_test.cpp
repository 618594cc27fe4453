/*
 * Checks dates in SQL form, file types found from names, the facts and attributes of a file on
 * disk, and running a program. The date and type tests work on values alone, while the folder item
 * test writes a real file in a fresh folder and changes its dates and attributes. The last test
 * starts the system's printf and reads its output back.
 */
#include "platform/dates.h"
#include "platform/file_types.h"
#include "platform/folder_item.h"
#include "platform/process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using platform::FolderItem;

TEST(Dates, SqlFormRoundTripsInLocalTime)
{
    // A leap day with one-digit month, hour fields and seconds shows both a valid calendar edge
    // and the zero padding: 9 seconds is written "09". Without a time zone argument QDateTime
    // means local time.
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 9));
    EXPECT_EQ(platform::sqlDateTime(when), QStringLiteral("2024-02-29 13:05:09"));
    EXPECT_EQ(platform::parseSqlDateTime(QStringLiteral("2024-02-29 13:05:09")), when);
    // Text that does not parse comes back as an invalid date, so callers test isValid().
    EXPECT_FALSE(platform::parseSqlDateTime(QStringLiteral("yesterday")).isValid());
}

TEST(FileTypes, NamesFollowTheTableOrder)
{
    // Suffixes match in either letter case, and the folder flag wins over the name, so a folder
    // called x.jpg is not a picture. A bare "jpg" has no dot and therefore no suffix. Unlisted
    // suffixes fall back to "anytype".
    const struct { const char* name; bool folder; const char* type; } cases[] = {
        {"a.JPG", false, "image/jpeg"}, {"a.jpeg", false, "image/jpeg"}, {"b.Tiff", false, "image/tiff"},
        {"c.png", false, "image/png"}, {"d.gif", false, "image/gif"}, {"e.nef", false, "anytype"},
        {"x.jpg", true, "special/folder"}, {"scan.jfx", false, "image/tiff"}, {"jpg", false, "anytype"},
        {"logo.bmp", false, "anytype"}, {"art.PSD", false, "anytype"}, {"b.JFIF", false, "image/jpeg"},
        {"c.jpe", false, "image/jpeg"}, {"IMG_0001.HEIC", false, "image/heic"}, {"d.hif", false, "image/heif"},
        {"e.avif", false, "image/avif"}, {"f.WebP", false, "image/webp"}, {"scan.jp2", false, "anytype"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::fileTypeName(QString::fromLatin1(c.name), c.folder), QString::fromLatin1(c.type)) << c.name;
    EXPECT_EQ(platform::FileTypes().size(), 10u);
    // A type of "anytype" does not count as a picture, while an unusual suffix from the table
    // does, in capitals too.
    EXPECT_FALSE(platform::isPictureName("logo.bmp"));
    EXPECT_TRUE(platform::isPictureName("scan.JFX"));
}

TEST(FolderItem, FileFactsSurviveOnDisk)
{
    const QString dir = testing_support::freshFolder();
    testing_support::writeAll(dir + "/photo.jpg", "abc");
    FolderItem f(dir + "/photo.jpg");
    EXPECT_TRUE(f.Exists());
    EXPECT_EQ(f.Length(), 3);
    EXPECT_EQ(f.Type(), QStringLiteral("image/jpeg"));
    // Going up to the parent and down again by name must give an equal item, although it is a
    // different object.
    EXPECT_EQ(f.Parent().Child("photo.jpg"), f);

    const QDateTime when(QDate(2001, 9, 9), QTime(1, 46, 40));
    ASSERT_TRUE(f.setModificationDate(when));
    EXPECT_EQ(f.ModificationDate(), when);
    EXPECT_TRUE(f.setCreationDate(when)); // skipped on Linux, never an error
    EXPECT_TRUE(f.CreationDate().isValid());

    // Setting must report success even where the file system stores no user attributes, which is
    // why only the reading below depends on what was kept.
    ASSERT_TRUE(f.setComment(QStringLiteral("über")));
    ASSERT_TRUE(f.setMacTypeCreator(QStringLiteral("JPEG"), QStringLiteral("QORD")));
    // A file system without user attributes gives empty texts, not errors.
    if (!f.Comment().isEmpty()) {
        EXPECT_EQ(f.Comment(), QStringLiteral("über"));
        EXPECT_EQ(f.MacCreator(), QStringLiteral("QORD"));
    }
    // Here the containing folder is missing too, and this failure is reported, unlike missing
    // attribute support.
    EXPECT_FALSE(FolderItem(dir + "/missing/x").setComment(QStringLiteral("x")));
}

TEST(Process, RunsAnArgumentVectorWithoutAShell)
{
    // printf fills "%s|" once for each argument, so one bar in the output proves the text arrived
    // as one argument. A shell would have ended the command at the semicolon and run echo.
    const auto r = platform::runProcess(QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b; echo x")});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.standardOutput, QByteArray("a b; echo x|"));
    // A program that cannot be started is told by the started flag, so check it before using the
    // exit code.
    EXPECT_FALSE(platform::runProcess(QStringLiteral("/nonexistent/tool"), {}).started);
}
