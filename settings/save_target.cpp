/*
 * Remembers the setup file last loaded or saved and offers it as a target for Save. The conditions
 * are tested at each call of file(), not when following, because the current setup file can change
 * in between.
 */
#include "settings/save_target.h"

#include "settings/app_core.h"
#include "settings/library.h"

namespace settings {

void SaveTarget::follow(const SetupAction& action)
{
    if (action.happened())
        file_ = action.file;
}

void SaveTarget::followCurrentFile()
{
    const QString& current = appCore().WMfilePath;
    file_ = current.isEmpty() ? platform::FolderItem() : platform::FolderItem(current);
}

platform::FolderItem SaveTarget::file() const
{
    const QString& current = appCore().WMfilePath;
    if (current.isEmpty() || !isLibraryFile(file_) || !platform::sameFile(file_, platform::FolderItem(current)))
        return {};
    return file_;
}

} // namespace settings
