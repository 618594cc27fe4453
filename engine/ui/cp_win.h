#pragma once
// The folder batch's progress window "Current Progress": the current file's
// name, its type and the batch's progress bar. One instance, made on first
// use and kept; each batch shows it and hides it again, and while a batch
// runs it cannot be closed. A long name widens it for the rest of the batch.
#include "engine/progress.h"
#include "platform/ui/controls.h"

class CPwin : public platform::ui::Window, public engine::BatchProgress {
public:
    CPwin();
    static CPwin* instance();

    platform::ui::Label* StaticText1() const { return control<platform::ui::Label>(QStringLiteral("StaticText1")); }
    platform::ui::Label* StaticText2() const { return control<platform::ui::Label>(QStringLiteral("StaticText2")); }
    platform::ui::ProgressBar* ProgressBar1() const
    {
        return control<platform::ui::ProgressBar>(QStringLiteral("ProgressBar1"));
    }
    platform::ui::Label* TextMsg1() const { return control<platform::ui::Label>(QStringLiteral("TextMsg1")); }
    platform::ui::Label* TextMsg2() const { return control<platform::ui::Label>(QStringLiteral("TextMsg2")); }

    void begin(int count) override;
    void showItem(const QString& name, const QString& typeText, int position) override;
    void end() override;
    bool turnsEvents() const override { return true; }

protected:
    void Layout() override;
    void CreateControls() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOverMainWindow();
    // A name too long for the name line widens the window, up to the screen.
    void widenFor(const QString& name);

    bool running_ = false; // between a batch's begin and end
};

namespace engine::ui {

// Makes the folder batch show its progress in CPwin (done once at start-up).
void installProgressWindow();

} // namespace engine::ui
