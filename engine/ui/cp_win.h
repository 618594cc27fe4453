#pragma once
// The folder batch's progress window "Current Progress": the current file's
// name, its type, "Photo 38 of 100", the batch's progress bar, the time left
// once a few photos are done, and Stop (or Escape), which ends the batch and
// keeps what it wrote. One instance, made on first use and kept; each batch
// shows it, and at the end it either hides or shows what the batch did with a
// button that opens the output folder. While a batch runs it cannot be
// closed. A long name widens it for the rest of the batch.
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
    platform::ui::Label* CountText() const { return control<platform::ui::Label>(QStringLiteral("CountText")); }
    platform::ui::Label* TimeLeftText() const { return control<platform::ui::Label>(QStringLiteral("TimeLeftText")); }
    platform::ui::Label* SummaryText() const { return control<platform::ui::Label>(QStringLiteral("SummaryText")); }
    platform::ui::PushButton* StopButton() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("StopButton"));
    }
    platform::ui::PushButton* OpenFolderButton() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("OpenFolderButton"));
    }
    platform::ui::PushButton* CloseButton() const
    {
        return control<platform::ui::PushButton>(QStringLiteral("CloseButton"));
    }

    void begin(int count) override;
    void showItem(const QString& name, const QString& typeText, int position) override;
    void end(const engine::BatchTally& tally) override;
    bool turnsEvents() const override { return true; }

protected:
    void Layout() override;
    void CreateControls() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StopButton_Action();
    void OpenFolderButton_Action();
    void CloseButton_Action();

    void placeOverMainWindow();
    // A name too long for the name line widens the window, up to the screen.
    void widenFor(const QString& name);
    // The batch's lines, or what it did; one set of controls shows at a time.
    void showProgressLines();
    void showSummary(const engine::BatchTally& tally);

    bool running_ = false; // between a batch's begin and end
    int count_ = 0;
    qint64 startedMs_ = 0;
    QString output_;
};

namespace engine::ui {

// Makes the folder batch show its progress in CPwin (done once at start-up).
void installProgressWindow();

} // namespace engine::ui
