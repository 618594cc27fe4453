/*
 * Walks a folder tree depth first, handing out one photo per call of next(). The open folders form
 * a stack of levels, each with its listing and the index of its next entry; entering a subfolder
 * pushes a level, and a used-up one is popped so that its parent goes on. Counting runs the same
 * walk to its end, so both follow the same rules.
 */
#include "engine/photo_tree.h"

#include "engine/folder_photos.h"
#include "platform/msgbox.h"
#include "platform/write_room.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// A folder itself, not a link to one.
bool isRealFolder(const platform::FolderItem& item)
{
    // lstat does not follow a link, so a link to a folder shows as a link and fails S_ISDIR; stat
    // would let it through.
    struct stat facts {};
    return ::lstat(QFile::encodeName(item.path()).constData(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// 0 when the folder's entries can be listed and reached, else why not.
int listingError(const platform::FolderItem& folder)
{
    return ::access(QFile::encodeName(folder.path()).constData(), R_OK | X_OK) == 0 ? 0 : errno;
}

} // namespace

QString TreePhoto::shownName() const
{
    return folder.isEmpty() ? item.Name() : folder + QLatin1Char('/') + item.Name();
}

PhotoTree::PhotoTree(const platform::FolderItem& source, bool subfolders, const platform::FolderItem& output,
                     bool sayUnreachable)
    : subfolders_(subfolders), output_(output), say_(sayUnreachable), intoSource_(platform::sameFile(source, output))
{
    enter(source, QString());
}

PhotoTree::Count PhotoTree::count(const platform::FolderItem& source, bool subfolders,
                                  const platform::FolderItem& output)
{
    Count counted;
    // Walks with sayUnreachable on, since named_ is filled only by say().
    PhotoTree walk(source, subfolders, output, true);
    while (walk.next())
        ++counted.photos;
    counted.named = walk.named_;
    return counted;
}

void PhotoTree::say(const QString& message, const QString& path)
{
    platform::MsgBox(message + path);
    named_ << path;
}

void PhotoTree::enter(const platform::FolderItem& folder, const QString& relative)
{
    // The source folder itself was checked before the batch began.
    if (!relative.isEmpty()) {
        // A folder that cannot be listed gets no level, so the walk goes on with the parent's next
        // entry.
        if (const int errnoValue = listingError(folder)) {
            if (say_)
                say(QStringLiteral("The folder cannot be read (%1), skipped: ").arg(platform::systemReason(errnoValue)),
                    folder.path());
            return;
        }
    }
    levels_.push_back({folder, relative, folder.children()});
    if (!say_)
        return;
    for (const QString& path : folder.unreachableFiles())
        say(QStringLiteral("The file name is not valid UTF-8, skipped: "), path);
    if (subfolders_)
        for (const QString& path : folder.unreachableFolders())
            say(QStringLiteral("The folder name is not valid UTF-8, skipped: "), path);
}

bool PhotoTree::walksInto(const platform::FolderItem& item) const
{
    if (!subfolders_ || !isRealFolder(item) || platform::sameFile(item, output_))
        return false;
    // Written over its originals, the tree holds the batch's own folders too.
    if (intoSource_ && (item.Name() == QLatin1String("thumbnails") || item.Name() == QLatin1String("source images")))
        return false;
    // Compared with the levels still open: a folder mounted again below itself would otherwise be
    // entered without end.
    for (const Level& level : levels_)
        if (platform::sameFile(item, level.folder))
            return false;
    return true;
}

std::optional<TreePhoto> PhotoTree::next()
{
    while (!levels_.empty()) {
        Level& level = levels_.back();
        if (level.at == level.entries.size()) {
            levels_.pop_back();
            continue;
        }
        // Copied, and the index moved on, before enter() can grow levels_ and leave level
        // dangling. With entries 2026 and z.jpg, the source level stands at 1 while 2026 is
        // walked, so z.jpg follows the photos in it.
        const platform::FolderItem item = level.entries[level.at++];
        if (walksInto(item)) {
            const QString relative =
                level.relative.isEmpty() ? item.Name() : level.relative + QLatin1Char('/') + item.Name();
            enter(item, relative); // level may move from here on
            continue;
        }
        if (isPhoto(item))
            return TreePhoto{item, level.relative};
    }
    return std::nullopt;
}

} // namespace engine
