/*
 * Asks whether to look for updates and acts on the answer. Both buttons first pass through
 * silenceWhenTicked, which may write the file that stops later prompts, and finish with close().
 * Check opens the update window in between. Each handler's work runs inside guard, and a failed
 * write throws, which skips the steps after it.
 */
#include "services/check_update_win.h"

#include "platform/special_folders.h"
#include "services/update_project_win.h"
#include "settings/text_files.h"

#include <stdexcept>

namespace services {

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

namespace {
// instance() and current() both go through this one holder, so they speak of the same prompt.
SingleInstance<CheckUpdateWin>& openPrompt()
{
    static SingleInstance<CheckUpdateWin> prompt;
    return prompt;
}
} // namespace

CheckUpdateWin* CheckUpdateWin::instance() { return openPrompt().get(); }

CheckUpdateWin* CheckUpdateWin::current() { return openPrompt().current(); }

void CheckUpdateWin::Layout()
{
    // The Check button and the label both end at 420, leaving the same 20 pixels on the right as
    // on the left; a new width means moving them too.
    applyWindowSet(WindowSet{.Width = 440, .Height = 95, .Title = QStringLiteral("Auto Update"), .Resizeable = false});
}

void CheckUpdateWin::CreateControls()
{
    bind(create<PushButton>(ControlSet(K::PushButton, QStringLiteral("SkipButton"))
                                .at(270, 63, 69, 20)
                                .tab(0)
                                .caption(QStringLiteral("Skip"))
                                .with("Cancel", true)
                                .size(12))
             ->Action,
         &CheckUpdateWin::SkipButton_Action);
    bind(create<PushButton>(ControlSet(K::PushButton, QStringLiteral("CheckButton"))
                                .at(351, 63, 69, 20)
                                .tab(1)
                                .caption(QStringLiteral("Check"))
                                .with("Default", true)
                                .size(12))
             ->Action,
         &CheckUpdateWin::CheckButton_Action);
    create(ControlSet(K::Label, QStringLiteral("StaticText1"))
               .at(20, 14, 400, 24)
               .tab(2)
               .text(QStringLiteral("Stampwell would like to check for updates"))
               .with("Multiline", true)
               .with("Selectable", false)
               .size(12));
    // No handler is bound to the tick. It is read when Skip or Check is pressed, so closing the
    // prompt another way writes nothing.
    create(ControlSet(K::CheckBox, QStringLiteral("CheckBox1"))
               .at(20, 39, 276, 18)
               .tab(3)
               .caption(QStringLiteral("Do not show this again"))
               .size(12));
}

// Without a tick the && stops before the write, so an existing file keeps its content.
void CheckUpdateWin::silenceWhenTicked()
{
    // The file the main window's timer reads, in the data folder.
    if (CheckBox1()->Value() && !settings::writeTextFile(autoUpdateFile(), QStringLiteral("0\n")))
        throw std::runtime_error("AutoUpdate cannot be written");
}

void CheckUpdateWin::SkipButton_Action()
{
    // If the file cannot be written, the exception leaves the lambda before close(), and the
    // prompt stays open with its tick.
    guard(QStringLiteral("Error in update.skipbutton"), [this] {
        silenceWhenTicked();
        close();
    });
}

void CheckUpdateWin::CheckButton_Action()
{
    // The order matters: a failed write also keeps the update window from opening, and the prompt
    // closes only after openAndCheck has returned.
    guard(QStringLiteral("Error in update.CheckButton"), [this] {
        silenceWhenTicked();
        UpdateProjectWin::openAndCheck();
        close();
    });
}

} // namespace services
