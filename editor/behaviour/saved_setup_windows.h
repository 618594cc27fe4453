#pragma once
// The three saved-setup windows as their openers use them: each is shown
// window-modal over its opener (the main window, the setup editor, the
// interactive window), the call returns once it has closed, and it tells
// what the window did: nothing, or which file it loaded or saved. The
// windows change the current setup, the library and App.WMfilePath, never
// an opener's controls.
#include "platform/ui/list_controls.h"
#include "settings/library.h"
#include "settings/setup_value.h"

#include <QWidget>
#include <vector>

namespace editor {

// The save dialog for a setup and the saved setup it stands for: nil for a
// new setup (the name starts empty), else the file whose name it starts
// with and which it may write over without asking.
settings::SetupAction showSavedSetupSave(QWidget* opener, const settings::Setup& setup,
                                         const platform::FolderItem& from);
settings::SetupAction showSavedSetupLoad(QWidget* opener);
settings::SetupAction showSavedSetupManager(QWidget* opener);

// Sets the shell's hooks: the File menu's and the toolbar's New, Save and
// Load Setup over the active window, and the manager for later openers.
void installSavedSetupWindows();

// What the windows and the editor's bar share.
// Fills a list with the setups' names, the first selected.
void fillSetupList(platform::ui::PopupMenu* list, const std::vector<settings::SavedSetup>& setups);
// The setup of the list's selected row; nothing when no row is selected.
const settings::SavedSetup* chosenSetup(const platform::ui::PopupMenu* list,
                                        const std::vector<settings::SavedSetup>& setups);
// Loads a listed setup. When its file has gone, says so and changes nothing.
settings::SetupAction loadListedSetup(const settings::SavedSetup& setup);
// Whether a typed name can be saved; says what to do when it cannot.
bool acceptSetupName(const QString& name);
// Whether a save under the name may go ahead: a name of an existing saved
// setup other than `own` (letter case aside) asks first, Cancel the default.
bool confirmSetupName(const QString& name, const platform::FolderItem& own);

} // namespace editor
