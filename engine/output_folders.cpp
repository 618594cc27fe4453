#include "engine/output_folders.h"

#include "engine/pending_output.h"
#include "platform/write_room.h"

#include <QFileInfo>

namespace engine {

OutputFolders::OutputFolders(const platform::FolderItem& source, const platform::FolderItem& output)
    : source_(source), output_(output)
{
}

OutputPlace OutputFolders::placeFor(const QString& relative)
{
    if (relative.isEmpty())
        return {output_};
    if (relative == lastRelative_)
        return last_;
    lastRelative_ = relative;
    last_ = {output_.Child(relative)};
    if (liesInSource(last_.folder)) {
        last_.inSource = true;
        return last_;
    }
    last_.errnoValue = platform::makeFolder(last_.folder.path());
    if (last_.errnoValue == 0)
        removeAbandonedOutputs(last_.folder);
    return last_;
}

// Through a link on its way, or with the source folder inside the output
// folder, a subfolder can be one of the source tree: checked on the path it
// really has (its nearest existing folder, before anything is made there).
bool OutputFolders::liesInSource(const platform::FolderItem& folder) const
{
    platform::FolderItem existing = folder;
    while (!existing.isNull() && !existing.Exists())
        existing = existing.Parent();
    const QString real = QFileInfo(existing.path()).canonicalFilePath();
    for (platform::FolderItem above(real); !above.isNull(); above = above.Parent()) {
        if (platform::sameFile(above, output_))
            return false;
        if (platform::sameFile(above, source_))
            return true;
    }
    return false;
}

QString placeRefusal(const platform::FolderItem& photo, const OutputPlace& place, const platform::FolderItem& source)
{
    if (place.inSource)
        return QStringLiteral("\"%1\" was skipped: its output folder \"%2\" lies in the source folder \"%3\", among "
                              "the photos it would replace.")
            .arg(photo.path(), place.folder.path(), source.path());
    return QStringLiteral("\"%1\" was not written: its folder \"%2\" could not be made: %3")
        .arg(photo.path(), place.folder.path(), platform::systemReason(place.errnoValue));
}

} // namespace engine
