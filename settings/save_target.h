#pragma once
// Where a window's Save writes without asking: the library file that the
// window's last load or save (its own, or one made in a window it opened)
// loaded or saved, but only while that file exists and is still the current
// setup file. Otherwise Save asks for a name, so it never writes one
// setup's content over another saved setup.
#include "platform/folder_item.h"
#include "settings/setup_action.h"

namespace settings {

class SaveTarget {
public:
    // Follows a load or a save; an action that did nothing changes nothing.
    void follow(const SetupAction& action);
    // Follows the current setup file, as a window opens on the setup it
    // holds; nothing when no setup file is current.
    void followCurrentFile();
    // The file to write to without asking; nil when Save must ask.
    platform::FolderItem file() const;
    // The file last followed, whether or not it may be written now.
    const platform::FolderItem& followed() const { return file_; }

private:
    platform::FolderItem file_;
};

} // namespace settings
