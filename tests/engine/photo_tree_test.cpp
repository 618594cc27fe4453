// Which photos of a tree a folder batch takes, in which order, and what it
// passes over.
#include "engine/photo_tree.h"
#include "platform/escaped_text.h"
#include "platform/msgbox.h"
#include "support/bind_mount.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FolderItem;

namespace {

// The walk's photos by the names the batch shows them under.
QStringList walked(const QString& source, bool subfolders, const QString& output)
{
    engine::PhotoTree walk(FolderItem(source), subfolders, FolderItem(output), false);
    QStringList names;
    while (const std::optional<engine::TreePhoto> photo = walk.next())
        names << photo->shownName();
    return names;
}

void writeFiles(const QString& folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString file = folder + QLatin1Char('/') + QString::fromUtf8(name);
        QDir().mkpath(QFileInfo(file).path());
        testing_support::writeAll(file, "photo");
    }
}

// A shoot as photographers keep them, with what is no photo of it.
QString shoots()
{
    const QString source = testing_support::freshFolder() + QStringLiteral("/shoots");
    writeFiles(source, {"b.jpg", "a.jpg", "2026/notes.txt", "2026/06-wedding/a.png", "2026/06-wedding/ceremony/c2.jpg",
                        "2026/06-wedding/ceremony/c1.jpg", "2026/06-wedding/.hidden.jpg", ".cache/x.jpg",
                        "z/deep/er/d.jpg", "empty/readme.txt", "marked/old.jpg"});
    QDir(source).mkdir(QStringLiteral("nothing"));
    QFile::link(source + QStringLiteral("/2026"), source + QStringLiteral("/linked"));
    QFile::link(source + QStringLiteral("/a.jpg"), source + QStringLiteral("/photo link.jpg"));
    return source;
}

const QStringList kTree{"2026/06-wedding/a.png", "2026/06-wedding/ceremony/c1.jpg", "2026/06-wedding/ceremony/c2.jpg",
                        "a.jpg", "b.jpg", "photo link.jpg", "z/deep/er/d.jpg"};

} // namespace

TEST(PhotoTree, EveryPhotoOfTheTreeInNameOrderButTheOutputLinksAndHiddenFolders)
{
    const QString source = shoots();
    const QString marked = source + QStringLiteral("/marked");
    EXPECT_EQ(walked(source, true, marked), kTree);
    // The folder alone, as without subfolders.
    EXPECT_EQ(walked(source, false, marked), QStringList({"a.jpg", "b.jpg", "photo link.jpg"}));
    // The output folder by any path: a link to it is the same folder.
    QFile::link(marked, source + QStringLiteral("/2026/to-marked"));
    EXPECT_EQ(walked(source, true, source + QStringLiteral("/2026/to-marked")), kTree);
    // Elsewhere, it is a folder of the tree like any other.
    QStringList withMarked = kTree;
    withMarked.insert(5, QStringLiteral("marked/old.jpg"));
    EXPECT_EQ(walked(source, true, testing_support::freshFolder()), withMarked);

    platform::MsgCapture messages;
    EXPECT_EQ(engine::PhotoTree::count(FolderItem(source), true, FolderItem(marked)).photos, kTree.size());
    EXPECT_EQ(engine::PhotoTree::count(FolderItem(source), false, FolderItem(marked)).photos, 3);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

// Written over their originals, a second run does not take the thumbnails
// and kept originals of the first for photos.
TEST(PhotoTree, OverItsOriginalsTheBatchsOwnFoldersAreNoPhotos)
{
    const QString source = testing_support::freshFolder();
    writeFiles(source, {"a.jpg", "thumbnails/t_a.jpg", "source images/a.jpg", "day/b.jpg", "day/thumbnails/t_b.jpg"});
    EXPECT_EQ(walked(source, true, source), QStringList({"a.jpg", "day/b.jpg"}));
    EXPECT_EQ(walked(source, true, testing_support::freshFolder()),
              QStringList({"a.jpg", "day/b.jpg", "day/thumbnails/t_b.jpg", "source images/a.jpg",
                           "thumbnails/t_a.jpg"}));
}

TEST(PhotoTree, NamesThatAreNotUtf8AreSaidOnceAndSkipped)
{
    const QString source = testing_support::freshFolder();
    writeFiles(source, {"a.jpg", "day/b.jpg"});
    const QByteArray root = QFile::encodeName(source);
    ASSERT_EQ(::mkdir((root + "/raw-\xff").constData(), 0777), 0);
    for (const QByteArray& name : {root + "/day/c-\xfe.jpg", root + "/raw-\xff/d.jpg"}) {
        FILE* file = std::fopen(name.constData(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }

    platform::MsgCapture messages;
    const engine::PhotoTree::Count counted = engine::PhotoTree::count(FolderItem(source), true, FolderItem());
    EXPECT_EQ(counted.photos, 2);
    ASSERT_EQ(messages.messages.size(), 2) << messages.messages.join(QLatin1Char('|')).toStdString();
    // For the batch's summary, the paths it named.
    ASSERT_EQ(counted.named.size(), 2);
    EXPECT_TRUE(messages.messages[0].endsWith(counted.named[0]));
    EXPECT_TRUE(messages.messages[1].endsWith(counted.named[1]));
    const QString escapedSource = platform::escapedForTerminal(source);
    EXPECT_EQ(platform::escapedForTerminal(messages.messages[0]),
              QStringLiteral("The folder name is not valid UTF-8, skipped: %1/raw-\\xff").arg(escapedSource));
    EXPECT_EQ(platform::escapedForTerminal(messages.messages[1]),
              QStringLiteral("The file name is not valid UTF-8, skipped: %1/day/c-\\xfe.jpg").arg(escapedSource));
    // The batch's own walk says nothing: the count has said it.
    messages.messages.clear();
    EXPECT_EQ(walked(source, true, QString()), QStringList({"a.jpg", "day/b.jpg"}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(PhotoTree, AFolderThatCannotBeReadIsSaidAndSkipped)
{
    // Root reads a folder whatever its permissions say.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    const QString source = testing_support::freshFolder();
    writeFiles(source, {"a.jpg", "locked/b.jpg", "open/c.jpg"});
    const QString locked = source + QStringLiteral("/locked");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    platform::MsgCapture messages;
    EXPECT_EQ(engine::PhotoTree::count(FolderItem(source), true, FolderItem()).photos, 2);
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("The folder cannot be read (Permission denied), skipped: ") + locked});
    EXPECT_EQ(walked(source, true, QString()), QStringList({"a.jpg", "open/c.jpg"}));
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

// Runs twice: the inner run sees the tree mounted inside itself.
TEST(PhotoTree, AFolderMountedInsideItselfIsWalkedOnce)
{
    if (const auto mounted = testing_support::bindMountedFolders()) {
        EXPECT_EQ(walked(mounted->first, true, QString()), QStringList({"a.jpg", "day/b.jpg"}));
        return;
    }
    const QString source = testing_support::freshFolder();
    writeFiles(source, {"a.jpg", "day/b.jpg"});
    const QString mountPoint = source + QStringLiteral("/day/again");
    QDir().mkpath(mountPoint);
    const std::optional<testing_support::InnerRun> inner = testing_support::rerunInBindMount(source, mountPoint);
    if (!inner)
        GTEST_SKIP() << "no private mount namespace on this system";
    testing_support::expectPassed(*inner);
}
