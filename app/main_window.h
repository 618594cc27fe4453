#pragma once
// The program's first window: the drop target for photos and folders, the
// way into the setup editor, the selection sheet and the other windows, the
// interactive-mode switch, and the update-prompt and quit timers. Closing it
// ends the program.
#include "app/toolbar1.h"
#include "platform/ui/controls.h"

namespace app {

class MainWindow : public platform::ui::Window {
public:
    MainWindow();
    ~MainWindow() override;

    // The open main window, built when none is open (the accessor `MainWindow`).
    static MainWindow* instance();
    // The open main window, or null.
    static MainWindow* current();

    // True until the open step has set the interactive box from the options:
    // meanwhile a change of the box writes no options file.
    bool windowopening = true;

    platform::ui::Canvas* Canvas1() const { return control<platform::ui::Canvas>(QStringLiteral("Canvas1")); }
    platform::ui::Label* StaticTextx(int index) const
    {
        return control<platform::ui::Label>(QStringLiteral("StaticTextx"), index);
    }
    platform::ui::Label* VersionText() const { return control<platform::ui::Label>(QStringLiteral("VersionText")); }
    platform::ui::BevelButton* BevelButton2() const
    {
        return control<platform::ui::BevelButton>(QStringLiteral("BevelButton2"));
    }
    platform::ui::Timer* Timer1() const { return control<platform::ui::Timer>(QStringLiteral("Timer1")); }
    platform::ui::PushButton* ConfigButton() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("ConfigButton"));
    }
    platform::ui::CheckBox* InteractiveBox() const
    {
        return control<platform::ui::CheckBox>(QStringLiteral("InteractiveBox"));
    }
    platform::ui::Timer* QuitTimer() const { return control<platform::ui::Timer>(QStringLiteral("QuitTimer")); }
    platform::ui::PushButton* testButton1() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("testButton1"));
    }
    app::Toolbar1* Toolbar1() const { return control<app::Toolbar1>(QStringLiteral("Toolbar1")); }

    // The command-line job clears the interactive box without storing it.
    void clearInteractiveBoxForJob();
    // While a job runs, the big button, Configure, the interactive box and
    // the toolbar's New, Save, Load, Preferences and Configure are disabled.
    void holdForJob(bool running);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_DropObject(const std::vector<platform::FolderItem>& items) override;

private:
    void _CreateControls0();
    void BevelButton2_DropObject(const std::vector<platform::FolderItem>& items);
    void BevelButton2_Action();
    void Timer1_Action();
    void ConfigButton_Action();
    void InteractiveBox_Action();
    void QuitTimer_Action();
    void testButton1_Open();
    void testButton1_Action();
    void Toolbar1_Action(platform::ui::ToolItem* item);
};

} // namespace app
