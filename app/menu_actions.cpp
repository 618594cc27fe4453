// The application's menu commands: each opens a window of another part of the
// program or a web page. Those with a message guard themselves; the others
// let a failure reach the handler of uncaught failures.
#include "app/app.h"
#include "app/build_settings.h"
#include "app/menu.h"
#include "app/service_hooks.h"
#include "platform/desktop.h"

namespace app {

// Binds item names to handler methods for runMenuCommand. "FileNew" is stored under the key
// "filenew" with the label "App._FileNew_Action". Quit and the Edit commands are absent because
// Menu::choose deals with them before it calls its command callback. The map is cleared first, so
// a second call rebuilds it without stale entries.
void App::_ApplicationAddMenuHandlers()
{
    const std::pair<const char*, Handler> table[] = {
        {"AppleAbout", &App::_AppleAbout_Action},
        {"QORHome", &App::_QORHome_Action},
        {"QORSupport", &App::_QORSupport_Action},
        {"QORDownloads", &App::_QORDownloads_Action},
        {"FileSave", &App::_FileSave_Action},
        {"FileLoad", &App::_FileLoad_Action},
        {"HelpCheckforupdates", &App::_HelpCheckforupdates_Action},
        {"HelpBuiltinHelp", &App::_HelpBuiltinHelp_Action},
        {"HelpRequestNewFeature", &App::_HelpRequestNewFeature_Action},
        {"HelpSubmitaBug", &App::_HelpSubmitaBug_Action},
        {"HelpSendComment", &App::_HelpSendComment_Action},
        {"FileNew", &App::_FileNew_Action},
        {"PreferencesMenu", &App::_PreferencesMenu_Action},
    };
    menuHandlers_.clear();
    for (const auto& [name, handler] : table) {
        const QString itemName = QLatin1String(name);
        menuHandlers_.insert(itemName.toCaseFolded(),
                             {QStringLiteral("App._") + itemName + QStringLiteral("_Action"), handler});
    }
}

// False means that no handler is bound to the name or that the handler reported false. The result
// starts as false, so a handler that fails before returning does not count as having handled the
// command.
bool App::runMenuCommand(const QString& name)
{
    const auto it = menuHandlers_.constFind(name.toCaseFolded());
    if (it == menuHandlers_.constEnd())
        return false;
    bool handled = false;
    const Handler handler = it->second;
    platform::runHandler(it->first, [&] { handled = (this->*handler)(); });
    return handled;
}

// Relies on Menu::refresh having just reset the items to their AutoEnable flags. Save, New and
// Load have that flag off, so this step is what makes them usable.
void App::Event_EnableMenuItems()
{
    platform::guard(QStringLiteral("Error in EnableMenuItems"), [] {
        Menu& bar = Menu::instance();
        if (MenuItem* item = bar.find(QStringLiteral("AppleAbout")))
            item->setEnabled(true);
        // While a job runs, nothing may change the setup it reads.
        const bool free = !App::instance().isJobRunning();
        for (const char* name : {"FileSave", "FileNew", "FileLoad"})
            if (MenuItem* item = bar.find(QLatin1String(name)))
                item->setEnabled(free);
        // Can only take the enabled state away. The reset in refresh turns the item on again once
        // the job has ended.
        if (MenuItem* item = bar.find(QStringLiteral("PreferencesMenu")))
            item->setEnabled(item->Enabled() && free);
    });
}

bool App::_AppleAbout_Action()
{
    callHook(serviceHooks().showAbout);
    return true;
}

bool App::_QORHome_Action()
{
    platform::openUrl(buildSettings().productSite);
    return true;
}

bool App::_QORSupport_Action()
{
    // The appended path brings its own slash, so a productSite ending in one would give a doubled
    // slash.
    platform::openUrl(buildSettings().productSite + QStringLiteral("/support.html"));
    return true;
}

bool App::_QORDownloads_Action()
{
    platform::openUrl(buildSettings().productSite + QStringLiteral("/index.html"));
    return true;
}

bool App::_FileSave_Action()
{
    // Returns the result of guard rather than a fixed true, as Load and New do too. Save calls
    // showSavedSetupSaveNamed while New calls showSavedSetupSave, two hooks that are easy to mix
    // up.
    return platform::guard(QStringLiteral("error in TCSaveButton.action"),
                           [] { callHook(serviceHooks().showSavedSetupSaveNamed); });
}

bool App::_FileLoad_Action()
{
    return platform::guard(QStringLiteral("error in TCLoadButton.action"),
                           [] { callHook(serviceHooks().showSavedSetupLoad); });
}

bool App::_HelpCheckforupdates_Action()
{
    callHook(serviceHooks().showUpdateCheck);
    return true;
}

bool App::_HelpBuiltinHelp_Action()
{
    callHook(serviceHooks().showHelp);
    return true;
}

bool App::_HelpRequestNewFeature_Action()
{
    // The three feedback commands share one hook and differ only in the number passed: -1 here, 1
    // for the bug item and 2 for the comment item.
    callHook(serviceHooks().showFeedback, -1);
    return true;
}

bool App::_HelpSubmitaBug_Action()
{
    callHook(serviceHooks().showFeedback, 1);
    return true;
}

bool App::_HelpSendComment_Action()
{
    callHook(serviceHooks().showFeedback, 2);
    return true;
}

bool App::_FileNew_Action()
{
    return platform::guard(QStringLiteral("error in TCNewButton.action"),
                           [] { callHook(serviceHooks().showSavedSetupSave); });
}

bool App::_PreferencesMenu_Action()
{
    callHook(serviceHooks().showOptionsDialog);
    return true;
}

} // namespace app
