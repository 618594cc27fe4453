#pragma once
// "Saved Setups", the manager: loads, adds (saves the current setup under a
// name) and deletes saved setups in one place. Delete moves the file to the
// desktop trash and leaves the window open; Load and Add close it.
#include "platform/ui/controls.h"
#include "platform/ui/sheet_window.h"
#include "settings/library.h"

#include <memory>
#include <vector>

namespace editor {

class SavedSetupWin : public platform::ui::SheetWindow {
public:
    using Label = platform::ui::Label;
    using PopupMenu = platform::ui::PopupMenu;
    using PushButton = platform::ui::PushButton;
    using TextField = platform::ui::TextField;

    explicit SavedSetupWin(QWidget* opener = nullptr);
    // The open manager, or a new one built window-modal over the opener.
    static SavedSetupWin* instance(QWidget* opener = nullptr);
    static SavedSetupWin* current();

    Label* StaticTextx(int index) const { return control<Label>(QStringLiteral("StaticTextx"), index); }
    PushButton* SSAddButton() const { return control<PushButton>(QStringLiteral("SSAddButton")); }
    TextField* SSAddText() const { return control<TextField>(QStringLiteral("SSAddText")); }
    PushButton* SSLoadButton() const { return control<PushButton>(QStringLiteral("SSLoadButton")); }
    PopupMenu* SSLoadPop() const { return control<PopupMenu>(QStringLiteral("SSLoadPop")); }
    PushButton* SSDeleteButton() const { return control<PushButton>(QStringLiteral("SSDeleteButton")); }
    PopupMenu* SSDeletePop() const { return control<PopupMenu>(QStringLiteral("SSDeletePop")); }
    PushButton* PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }

    // What the manager did: nothing, or the file it loaded or added.
    // Outlives the window.
    std::shared_ptr<const settings::SetupAction> outcome() const { return outcome_; }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    // Lists the library into both lists, the first row selected in each.
    void LoadSS();

private:
    void SSAddButton_Action();
    void SSAddText_Open();
    void SSLoadButton_Action();
    void SSDeleteButton_Action();
    void PushButton1_Action();

    std::vector<settings::SavedSetup> listed_; // the rows of both lists
    std::shared_ptr<settings::SetupAction> outcome_ = std::make_shared<settings::SetupAction>();
};

} // namespace editor
