#pragma once
// Windows that the shell opens but that other parts of the program build: the
// setup editor and saved-setup windows, the interactive window, help, updates,
// feedback and about, the selection sheet and the options dialog. Each part
// installs its window here when it exists; until then a call does nothing.
// Tests install recorders.
#include "platform/folder_item.h"
#include "settings/setup_action.h"

#include <functional>

class QWidget;

namespace app {

struct ServiceHooks {
    // Setup editor and saved-setup windows.
    std::function<void()> showSetupEditor;
    // Shows the editor modally and returns when it has closed; an editor that
    // was open already shows the model's setup again, its edits dropped.
    std::function<void()> showSetupEditorModal;
    // Each saved-setup window is window-modal over its opener, and the call
    // returns once it has closed.
    std::function<void()> showSavedSetupSave;      // empty name
    std::function<void()> showSavedSetupSaveNamed; // the current setup's name (LoadSaved)
    std::function<void()> showSavedSetupLoad;
    // The manager over the given window; tells what it loaded or added.
    std::function<settings::SetupAction(QWidget* opener)> showSavedSetupManager;
    // The interactive window for Prefs.interactiveItem1 / interactiveItem2:
    // modal returns once it has closed, otherwise at once.
    std::function<void(bool modal)> showInteractiveWindow;
    // Help, updates, feedback, about.
    std::function<void()> showAbout;
    std::function<void()> showHelp;
    std::function<void(int type)> showFeedback;    // row of the feedback type list; -1 leaves it
    std::function<void()> showUpdateCheck;         // the update window, request sent at once
    std::function<void()> showUpdatePrompt;        // the start-up prompt "Auto Update"
    std::function<void()> rateMyAppStart;
    // Shell windows built by the selection-sheet and options work.
    std::function<void()> showSelectionSheet;
    std::function<void()> showOptionsDialog;
};

ServiceHooks& serviceHooks();

// Calls a hook when one is installed.
template <typename F, typename... Args>
void callHook(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace app
