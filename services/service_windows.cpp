/*
 * Points the application's hooks at the functions that open these windows and start the rate
 * prompt, so that code elsewhere can reach them through app::serviceHooks().
 */
#include "services/service_windows.h"

#include "app/service_hooks.h"
#include "services/about.h"
#include "services/check_update_win.h"
#include "services/feedback_win.h"
#include "services/help_win.h"
#include "services/rate_my_app_module.h"
#include "services/update_project_win.h"

namespace services {

void installServiceWindows()
{
    app::ServiceHooks& hooks = app::serviceHooks();
    hooks.showAbout = &About::open;
    hooks.showHelp = &HelpWin::open;
    hooks.showFeedback = &FeedbackWin::open;
    hooks.showUpdateCheck = &UpdateProjectWin::openAndCheck;
    // raise() brings forward a prompt already open behind other windows.
    hooks.showUpdatePrompt = [] {
        CheckUpdateWin* prompt = CheckUpdateWin::instance();
        prompt->show();
        prompt->raise();
    };
    hooks.rateMyAppStart = &RateMyAppModule::Start;
}

} // namespace services
