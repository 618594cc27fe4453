#pragma once
// "Save Watermark Setup": asks for a name and saves a setup under it in the
// library; "Default watermark" fills in the name of the setup that loads at
// every start.
#include "platform/ui/controls.h"
#include "platform/ui/sheet_window.h"
#include "settings/setup_action.h"
#include "settings/setup_value.h"

#include <memory>

namespace editor {

class SavedSetupSave : public platform::ui::SheetWindow {
public:
    using CheckBox = platform::ui::CheckBox;
    using Label = platform::ui::Label;
    using PushButton = platform::ui::PushButton;
    using TextField = platform::ui::TextField;

    explicit SavedSetupSave(QWidget* opener = nullptr);
    // The open dialog, or a new one built window-modal over the opener.
    static SavedSetupSave* instance(QWidget* opener = nullptr);
    static SavedSetupSave* current();

    PushButton* PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }
    TextField* EditField1() const { return control<TextField>(QStringLiteral("EditField1")); }
    Label* StaticText1() const { return control<Label>(QStringLiteral("StaticText1")); }
    PushButton* PushButton2() const { return control<PushButton>(QStringLiteral("PushButton2")); }
    Label* StaticText2() const { return control<Label>(QStringLiteral("StaticText2")); }
    CheckBox* CheckBox1() const { return control<CheckBox>(QStringLiteral("CheckBox1")); }

    // The setup to save and the saved setup it stands for (nil for a new
    // one), whose name goes into the name field. A confirmed name of any
    // other saved setup asks before replacing it.
    void saveAs(const settings::Setup& setup, const platform::FolderItem& from);
    // What the dialog did: nothing, or the file it saved. Outlives the dialog.
    std::shared_ptr<const settings::SetupAction> outcome() const { return outcome_; }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void PushButton1_Action();
    void PushButton2_Action();
    void CheckBox1_Action();

    settings::Setup setup_;
    platform::FolderItem from_;
    std::shared_ptr<settings::SetupAction> outcome_ = std::make_shared<settings::SetupAction>();
};

} // namespace editor
