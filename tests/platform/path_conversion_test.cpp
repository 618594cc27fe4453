/*
 * Checks which texts become a folder item. The path must be absolute and its parent must be an
 * existing folder, but the file itself may be missing; everything else gives a null item.
 */
#include "platform/path_conversion.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(PathConversion, NeedsAnAbsolutePathInAnExistingFolder)
{
    const QString dir = testing_support::freshFolder();
    testing_support::writeAll(dir + QStringLiteral("/Bilder ü.png"), "x");
    testing_support::writeAll(dir + QStringLiteral("/file"), "x");

    const platform::FolderItem existing = platform::folderItemFromAbsolutePath(dir + QStringLiteral("/Bilder ü.png"));
    ASSERT_FALSE(existing.isNull());
    EXPECT_TRUE(existing.Exists());
    EXPECT_EQ(existing.Name(), QStringLiteral("Bilder ü.png"));

    // A file yet to be written is a valid target, so a caller must ask isNull() about the path and
    // Exists() about the file.
    const platform::FolderItem missing = platform::folderItemFromAbsolutePath(dir + QStringLiteral("/later.png"));
    ASSERT_FALSE(missing.isNull());
    EXPECT_FALSE(missing.Exists());

    // The colon-separated path has no leading slash and so counts as relative. In "/file/logo.png"
    // the parent exists but is a regular file. The last path holds a zero character, at which
    // system calls would end the name early.
    const QString nil[] = {
        QString(),
        QStringLiteral("relative/logo.png"),
        QStringLiteral("Macintosh HD:Users:me:logo.png"),
        dir + QStringLiteral("/no such folder/logo.png"),
        dir + QStringLiteral("/file/logo.png"),
        dir + QStringLiteral("/a") + QChar(0) + QStringLiteral("b"),
    };
    for (const QString& path : nil)
        EXPECT_TRUE(platform::folderItemFromAbsolutePath(path).isNull()) << path.toStdString();
}
