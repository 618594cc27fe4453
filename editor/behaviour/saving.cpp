// Saving the editor's setup: the window's Save and the bar's New and Save.
// Only the saved setup the editor shows is written without asking; any
// other file is written only under a name the user confirmed.
#include "editor/behaviour/saved_setup_windows.h"
#include "editor/layout/watermark.h"
#include "platform/failures.h"
#include "platform/msgbox.h"
#include "settings/app_core.h"
#include "settings/setup_refusal.h"

namespace editor {

namespace {

// With no setup file in play yet, the start-up setup is still meant to get one.
bool startUpSetupWithoutFile()
{
    const settings::AppCore& app = settings::appCore();
    return app.WMfilePath.isEmpty() && app.WMName.compare(QLatin1String(settings::kDefaultSetupFileName), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<settings::Setup> watermark::setupFromControls()
{
    if (!fileFactDatesReadable())
        return std::nullopt;
    settings::Setup setup = settings::currentSetup();
    engine::applyControls(controlValues(), pictures(), setup);
    showSliderReadOuts();
    return setup;
}

bool watermark::saveSetup(const settings::Setup& setup, SaveWay way)
{
    const QString refusal = settings::setupRefusal(setup);
    if (!refusal.isEmpty()) {
        platform::MsgBox(refusal);
        return false;
    }
    const platform::FolderItem own = way == SaveWay::AskName ? platform::FolderItem() : PathToWatermark.file();
    const bool fileInPlay = !PathToWatermark.followed().isNull() || !settings::appCore().WMfilePath.isEmpty()
                         || startUpSetupWithoutFile();
    settings::SetupAction done;
    if (!own.isNull()) {
        done = settings::saveSavedSetupFile(own, setup);
    } else if (way == SaveWay::OwnFileOrAskOrModel && !fileInPlay) {
        settings::storeInModel(setup);
        done = settings::SetupAction::saved({});
    } else {
        // Named after the setup this window shows, never one loaded elsewhere.
        const platform::FolderItem shown = way == SaveWay::AskName ? platform::FolderItem() : PathToWatermark.followed();
        done = showSavedSetupSave(this, setup, shown);
    }
    if (!done.happened())
        return false;
    PathToWatermark.follow(done);
    WaterVars::WMNotEmpty = true;
    return true;
}

bool watermark::SaveAllControls()
{
    bool saved = false;
    platform::guard(QStringLiteral("Error in Save Button in watermark"), [&] {
        if (const std::optional<settings::Setup> setup = setupFromControls())
            saved = saveSetup(*setup, SaveWay::OwnFileOrAskOrModel);
    });
    return saved;
}

} // namespace editor
