#pragma once
// "Load Watermark Setup": loads a saved setup chosen from the library's list
// into the current setup.
#include "platform/ui/controls.h"
#include "platform/ui/sheet_window.h"
#include "settings/library.h"

#include <memory>
#include <vector>

namespace editor {

class SavedSetupLoad : public platform::ui::SheetWindow {
public:
    using Label = platform::ui::Label;
    using PopupMenu = platform::ui::PopupMenu;
    using PushButton = platform::ui::PushButton;

    explicit SavedSetupLoad(QWidget* opener = nullptr);
    // The open dialog, or a new one built window-modal over the opener.
    static SavedSetupLoad* instance(QWidget* opener = nullptr);
    static SavedSetupLoad* current();

    PopupMenu* PopupMenu1() const { return control<PopupMenu>(QStringLiteral("PopupMenu1")); }
    PushButton* PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }
    Label* StaticText1() const { return control<Label>(QStringLiteral("StaticText1")); }
    PushButton* PushButton2() const { return control<PushButton>(QStringLiteral("PushButton2")); }

    // What the dialog did: nothing, or the file it loaded. Outlives the dialog.
    std::shared_ptr<const settings::SetupAction> outcome() const { return outcome_; }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void PushButton1_Action();
    void PushButton2_Action();

    std::vector<settings::SavedSetup> listed_; // the rows of PopupMenu1
    std::shared_ptr<settings::SetupAction> outcome_ = std::make_shared<settings::SetupAction>();
};

} // namespace editor
