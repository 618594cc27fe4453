// The saved-setup group: New and Save store the current setup with the
// window's placement, Load makes a listed setup current and refills the
// window, and "Saved Setups" opens the manager.
#include "interactive/interactive_win.h"

#include "app/picture_resources.h"
#include "app/service_hooks.h"
#include "kit/kit.h"
#include "platform/failures.h"
#include "platform/msgbox.h"
#include "settings/model.h"
#include "settings/setup_value.h"

namespace interactive {

namespace {

// The resource at 23 x 23 without smoothing; the resource itself stays as it is.
void smallIcon(platform::ui::BevelButton* button, const platform::PicturePtr& picture)
{
    if (!picture)
        return;
    button->setIcon(platform::Picture::fromImage(
        picture->image().scaled(23, 23, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

} // namespace

void InterActiveWin::BevelNew_Open(BevelButton* button) { smallIcon(button, PictureResources::BARpage()); }
void InterActiveWin::BevelSave_Open(BevelButton* button) { smallIcon(button, PictureResources::BARsave()); }
void InterActiveWin::BevelLoad_Open(BevelButton* button) { smallIcon(button, PictureResources::BARfolder1()); }

// Choosing a row does nothing until Load.
void InterActiveWin::PopupMenu3SS_Change(PopupMenu*) {}

void InterActiveWin::BevelNew_Action(BevelButton*)
{
    platform::guard(QStringLiteral("error in TCNewButton.action"), [this] {
        if (!WindowNotOpening)
            return;
        handOverPlacement(true);
        if (const auto& show = app::serviceHooks().showSavedSetupSave)
            show();
        LoadInteractiveSavedPopup();
    });
}

// Writes over the setup this window loaded while that is still the current
// setup file; otherwise asks, with the current name filled in.
void InterActiveWin::BevelSave_Action(BevelButton*)
{
    platform::guard(QStringLiteral("error in TCSaveButton.action"), [this] {
        if (!WindowNotOpening)
            return;
        handOverPlacement(true);
        const platform::FolderItem target = PathToWatermark.file();
        if (target.isNull()) {
            if (const auto& show = app::serviceHooks().showSavedSetupSaveNamed)
                show();
        } else {
            settings::saveSavedSetupFile(target, settings::currentSetup());
        }
        LoadInteractiveSavedPopup();
    });
}

void InterActiveWin::BevelLoad_Action(BevelButton*)
{
    if (!WindowNotOpening)
        return;
    const int row = PopupMenu3SS()->ListIndex();
    if (row < 0 || size_t(row) >= listedSetups_.size())
        return;
    const settings::SavedSetup chosen = listedSetups_[size_t(row)];
    const settings::SetupAction loaded = settings::loadSavedSetupFile(chosen.file);
    if (!loaded.happened()) {
        // A file that is there but cannot be read has had its own message.
        if (!settings::isLibraryFile(chosen.file))
            platform::MsgBox(QStringLiteral("Unable to load the saved setup ") + chosen.name);
        LoadInteractiveSavedPopup();
        return;
    }
    PathToWatermark.follow(loaded);
    ResetControls();
    UpdateScreenInterActive();
    UpdateScrollbars();
    UpdateScale();
}

// A setup loaded in the manager fills the window, or WaterMark would write
// the controls' older values over it.
void InterActiveWin::SavedSetupsButton_Action(PushButton*)
{
    if (!WindowNotOpening)
        return;
    if (const auto& show = app::serviceHooks().showSavedSetupManager)
        show(this);
    refillFromSetup();
}

} // namespace interactive
