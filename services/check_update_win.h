#pragma once
// "Auto Update": the small prompt the main window's timer shows about two
// seconds after start-up. Check opens the update window and starts its
// request; Skip only closes. With "Do not show this again" ticked, either
// button first silences the prompt for later starts.
#include "platform/ui/controls.h"

namespace services {

class CheckUpdateWin : public platform::ui::Window {
public:
    // The open prompt, or a new one (which shows itself).
    static CheckUpdateWin* instance();
    static CheckUpdateWin* current();

    platform::ui::PushButton* SkipButton() const { return control<platform::ui::PushButton>(QStringLiteral("SkipButton")); }
    platform::ui::PushButton* CheckButton() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("CheckButton"));
    }
    platform::ui::Label* StaticText1() const { return control<platform::ui::Label>(QStringLiteral("StaticText1")); }
    platform::ui::CheckBox* CheckBox1() const { return control<platform::ui::CheckBox>(QStringLiteral("CheckBox1")); }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void SkipButton_Action();
    void CheckButton_Action();
    // Writes "0" into the AutoUpdate file when the box is ticked; throws when it cannot.
    void silenceWhenTicked();
};

} // namespace services
