// The saved-setup bar above the editor's tabs: New, Save, Manage, the list
// of saved setups and Load.
#include "editor/behaviour/saved_setup_windows.h"
#include "editor/layout/watermark.h"
#include "platform/failures.h"

namespace editor {

void watermark::LoadWatermarkFiles()
{
    platform::guard(QStringLiteral("error in SavedSetupLoad.open"), [this] {
        listedSetups_ = settings::listSavedSetups();
        fillSetupList(WatermarkListPop(), listedSetups_);
        nameShownSetup();
    });
}

void watermark::nameShownSetup()
{
    const platform::FolderItem& shown = PathToWatermark.followed();
    int row = -1;
    for (size_t i = 0; !shown.isNull() && i < listedSetups_.size(); ++i)
        if (platform::sameFile(listedSetups_[i].file, shown))
            row = int(i);
    WatermarkListPop()->setListIndex(row);
}

void watermark::WatermarkListPop_Open(PopupMenu*) { LoadWatermarkFiles(); }

// Only a confirmed name writes, and only the file of that name.
void watermark::NewBevelbutton_Action(BevelButton*)
{
    platform::guard(QStringLiteral("error in TCNewButton.action"), [this] {
        const std::optional<settings::Setup> setup = setupFromControls();
        if (!setup)
            return;
        saveSetup(*setup, SaveWay::AskName);
        LoadWatermarkFiles();
    });
}

// Writes over the setup this window shows while that is still the current
// setup file; otherwise asks for a name, so one setup is never written over
// another.
void watermark::SaveBevelButton_Action(BevelButton*)
{
    platform::guard(QStringLiteral("error in TCSaveButton.action"), [this] {
        const std::optional<settings::Setup> setup = setupFromControls();
        if (!setup)
            return;
        saveSetup(*setup, SaveWay::OwnFileOrAsk);
        LoadWatermarkFiles();
    });
}

// The manager works on the setup as saved: edits not saved are replaced.
void watermark::BevelButton5_Action(BevelButton*)
{
    PathToWatermark.follow(showSavedSetupManager(this));
    // The manager may have deleted or added setups, the shown one too.
    LoadWatermarkFiles();
    showSetupAgain();
}

void watermark::BevelButton4_Action(BevelButton*)
{
    const settings::SavedSetup* chosen = chosenSetup(WatermarkListPop(), listedSetups_);
    if (!chosen)
        return;
    const settings::SetupAction loaded = loadListedSetup(*chosen);
    if (!loaded.happened()) {
        // The controls keep their edits; a name whose file went leaves the list.
        LoadWatermarkFiles();
        return;
    }
    PathToWatermark.follow(loaded);
    showSetupAgain();
}

void watermark::showSetupAgain()
{
    WindowOpening = true;
    LoadControls();
    nameShownSetup();
    WindowOpening = false;
    updatecanvas();
}

} // namespace editor
