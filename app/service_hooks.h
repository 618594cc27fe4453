#pragma once
// Windows that the shell opens but that other parts of the program build: the
// setup editor and saved-setup windows, the interactive window, help, updates,
// feedback and about, the selection sheet and the options dialog. Each part
// installs its window here when it exists; until then a call does nothing.
// Tests install recorders.
#include "platform/folder_item.h"

#include <functional>

namespace app {

struct ServiceHooks {
    // Setup editor and saved-setup windows.
    std::function<void()> showSetupEditor;
    // Shows the editor modally and returns when it has closed; an editor that
    // was open already shows the model's setup again, its edits dropped.
    std::function<void()> showSetupEditorModal;
    std::function<void()> showSavedSetupSave;      // modal
    std::function<void()> showSavedSetupSaveNamed; // not modal, then LoadSaved: name filled from App.WMfilePath
    std::function<void()> showSavedSetupLoad;      // modal
    // The interactive window for Prefs.interactiveItem1 / interactiveItem2.
    std::function<void()> showInteractiveWindow;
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
