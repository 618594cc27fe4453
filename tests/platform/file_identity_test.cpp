// One file or folder reached by different paths, and texts made into one
// file name.
#include "platform/file_names.h"
#include "platform/folder_item.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::FolderItem;

// Everything lives in one fresh folder, and each expected result is stated as a pair of relative
// paths, so a new way of reaching a file needs only one more row.
TEST(FileIdentity, TheSameFileOrFolderHoweverThePathReachesIt)
{
    const QString dir = testing_support::freshFolder();
    QDir(dir).mkpath(QStringLiteral("photos"));
    // The two spellings must stay two folders, so the test needs a file system that tells letter
    // case apart.
    QDir(dir).mkpath(QStringLiteral("PHOTOS"));
    QDir(dir).mkpath(QStringLiteral("links"));
    const QString photos = dir + QStringLiteral("/photos");
    testing_support::writeAll(photos + QStringLiteral("/a.jpg"), "a");
    // Both files hold the same single byte, so equal size or content cannot pass for being the
    // same file.
    testing_support::writeAll(photos + QStringLiteral("/A.JPG"), "a");
    ASSERT_TRUE(QFile::link(photos, dir + QStringLiteral("/links/folder")));
    ASSERT_TRUE(QFile::link(photos + QStringLiteral("/a.jpg"), dir + QStringLiteral("/links/file.jpg")));
    // A hard link is a second directory entry for one inode. Resolving symbolic links does not
    // turn one path into the other, so comparing resolved paths alone would miss this row.
    ASSERT_EQ(::link(QFile::encodeName(photos + QStringLiteral("/a.jpg")).constData(),
                     QFile::encodeName(dir + QStringLiteral("/links/hard.jpg")).constData()),
              0);

    // The last row names two files that do not exist. Having no identity on disk does not make
    // them equal.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"photos", "photos", true},
        {"photos", "links/folder", true},
        {"photos", "links/../photos", true},
        {"links/folder/a.jpg", "photos/a.jpg", true},
        {"links/file.jpg", "photos/a.jpg", true},
        {"links/hard.jpg", "photos/a.jpg", true},
        {"photos", "PHOTOS", false},
        {"photos/a.jpg", "photos/A.JPG", false},
        {"photos", "links", false},
        {"photos/missing.jpg", "photos/gone.jpg", false},
    };
    for (const auto& c : cases) {
        const FolderItem a(dir + QLatin1Char('/') + QString::fromUtf8(c.a));
        const FolderItem b(dir + QLatin1Char('/') + QString::fromUtf8(c.b));
        EXPECT_EQ(platform::sameFile(a, b), c.same) << c.a << " / " << c.b;
        // The answer must not depend on which item comes first.
        EXPECT_EQ(platform::sameFile(b, a), c.same) << c.b << " / " << c.a;
    }
    // Null items match nothing, not even each other.
    EXPECT_FALSE(platform::sameFile(FolderItem(), FolderItem()));
    EXPECT_FALSE(platform::sameFile(FolderItem(photos), FolderItem()));
}

TEST(FileNames, ATextBecomesOneFileName)
{
    // Only the slash changes, so "../" becomes "..:" and can no longer climb out of a folder. A
    // colon stays as it is, which means "a/b" and "a:b" give the same name. Empty text gives an
    // empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"Logo", "Logo"}, {"a/b", "a:b"}, {"../", "..:"}, {"/", ":"}, {"a:b", "a:b"}, {"", ""},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(platform::oneFileName(QString::fromUtf8(text)), QString::fromUtf8(name)) << text;
    // A zero character yields no name at all, unlike the empty text above, which still yields one.
    EXPECT_FALSE(platform::oneFileName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
}
