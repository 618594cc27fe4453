#pragma once
// The selection sheet behind the main window's big button: one image or a
// folder of images, picked with the open-file or folder dialog and handed to
// the interactive window, the per-file pipeline or the folder batch.
#include "platform/folder_item.h"
#include "platform/ui/sheet_window.h"
#include "platform/ui/controls.h"

#include <functional>

namespace app {

class SelectWindow : public platform::ui::SheetWindow {
public:
    explicit SelectWindow(QWidget* parent = nullptr);

    // The open sheet, or a new one built window-modal over the parent.
    static SelectWindow* instance(QWidget* parent = nullptr);
    static SelectWindow* current();

    platform::ui::PushButton* ImageButton() const { return control<platform::ui::PushButton>(QStringLiteral("ImageButton")); }
    platform::ui::PushButton* FolderButton() const { return control<platform::ui::PushButton>(QStringLiteral("FolderButton")); }
    platform::ui::PushButton* CancelButton() const { return control<platform::ui::PushButton>(QStringLiteral("CancelButton")); }
    platform::ui::Label* StaticText1() const { return control<platform::ui::Label>(QStringLiteral("StaticText1")); }
    platform::ui::Canvas* Canvas1() const { return control<platform::ui::Canvas>(QStringLiteral("Canvas1")); }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void ImageButton_Action();
    void FolderButton_Action();
    void CancelButton_Action();
    void Canvas1_Paint(QPainter& g);

    // Both buttons' common start. True when the setup is not configured: the
    // user is told, the setup editor opens and the sheet stays.
    bool refuseUnconfigured();
    // Runs a button's work; whatever way it ends, the single-image flag is
    // down again and the sheet closes, unless the button refused.
    void runPick(const std::function<bool()>& pick);

};

// Where the sheet sends what the user picked: the pipeline and the folder
// batch with no destination, so they ask for it. Tests replace these to see
// the hand-over.
struct SheetWork {
    std::function<void(const platform::FolderItem& file)> markImage;
    std::function<void(const platform::FolderItem& folder)> markFolder;
};
SheetWork& sheetWork();

} // namespace app
