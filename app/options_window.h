/*
 * Declares a dialog that keeps no pointers to its controls: each accessor asks the base class for
 * one by type and name at the moment of the call. The overrides plug the window into the base
 * class's layout, control creation and opening, and the private handlers take no arguments, so
 * whatever they need comes from the controls and the preferences. The quality number is the one
 * value the class holds itself, apart from the stored preference until Save.
 */
#pragma once
// The options dialog: the output preferences that apply to every image the
// program writes. Opening loads them into the controls; Save stores every
// control back, writes the options file and closes; Cancel stores nothing.
#include "platform/ui/sheet_window.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace app {

class OptionsWindow : public platform::ui::SheetWindow {
public:
    // The explicit keyword stops a bare widget pointer from turning silently into a dialog. A null
    // parent is accepted and is the default.
    explicit OptionsWindow(QWidget* parent = nullptr);

    // The open dialog, or a new one built window-modal over the parent.
    static OptionsWindow* instance(QWidget* parent = nullptr);
    static OptionsWindow* current();

    using PushButton = platform::ui::PushButton;
    using GroupBox = platform::ui::GroupBox;
    using CheckBox = platform::ui::CheckBox;
    using TextField = platform::ui::TextField;
    using Label = platform::ui::Label;
    using PopupMenu = platform::ui::PopupMenu;

    // The string is the lookup key and has to equal the name the control is created under, and the
    // template argument has to be the type it is created as. The compiler checks neither against
    // the other, so a mismatch shows only when the program runs. The same holds for the accessors
    // below.
    PushButton* CancelButton() const { return control<PushButton>(QStringLiteral("CancelButton")); }
    PushButton* SaveButton() const { return control<PushButton>(QStringLiteral("SaveButton")); }
    // Group boxes share one name and are told apart by the index, so a caller must pass an index
    // that was used when the boxes were created.
    GroupBox* GroupBoxX(int index) const { return control<GroupBox>(QStringLiteral("GroupBoxX"), index); }
    CheckBox* ScaleBox1() const { return control<CheckBox>(QStringLiteral("ScaleBox1")); }
    TextField* ScaleField1() const { return control<TextField>(QStringLiteral("ScaleField1")); }
    Label* ScaleBox1text() const { return control<Label>(QStringLiteral("ScaleBox1text")); }
    PopupMenu* ScalePop() const { return control<PopupMenu>(QStringLiteral("ScalePop")); }
    Label* StaticText23() const { return control<Label>(QStringLiteral("StaticText23")); }
    CheckBox* ThumbBox() const { return control<CheckBox>(QStringLiteral("ThumbBox")); }
    TextField* ThumbField() const { return control<TextField>(QStringLiteral("ThumbField")); }
    Label* ThumbBoxtext2() const { return control<Label>(QStringLiteral("ThumbBoxtext2")); }
    PopupMenu* ThumbPop() const { return control<PopupMenu>(QStringLiteral("ThumbPop")); }
    Label* ThumbBoxtext1() const { return control<Label>(QStringLiteral("ThumbBoxtext1")); }
    Label* StaticText25() const { return control<Label>(QStringLiteral("StaticText25")); }
    CheckBox* PreviewBox() const { return control<CheckBox>(QStringLiteral("PreviewBox")); }
    Label* StaticText22() const { return control<Label>(QStringLiteral("StaticText22")); }
    // The menu gives a row, while the preference stores a quality, so the value for the chosen row
    // is held in chosenQuality_ until Save.
    PopupMenu* fImgQualPop() const { return control<PopupMenu>(QStringLiteral("fImgQualPop")); }
    CheckBox* DPIbox() const { return control<CheckBox>(QStringLiteral("DPIbox")); }
    TextField* fDefaultImagePath() const { return control<TextField>(QStringLiteral("fDefaultImagePath")); }
    PushButton* fDefaultImageButton() const { return control<PushButton>(QStringLiteral("fDefaultImageButton")); }
    Label* StaticText4() const { return control<Label>(QStringLiteral("StaticText4")); }
    Label* StaticText6() const { return control<Label>(QStringLiteral("StaticText6")); }
    Label* StaticText24() const { return control<Label>(QStringLiteral("StaticText24")); }
    CheckBox* RenameImageBox() const { return control<CheckBox>(QStringLiteral("RenameImageBox")); }
    TextField* RenameImageBeforefield() const { return control<TextField>(QStringLiteral("RenameImageBeforefield")); }
    // This key is all lower case, unlike that of RenameImageBeforefield. Copy each key letter for
    // letter instead of deriving it from its neighbour.
    TextField* renameimageafterfield() const { return control<TextField>(QStringLiteral("renameimageafterfield")); }
    Label* rename1() const { return control<Label>(QStringLiteral("rename1")); }
    Label* rename2() const { return control<Label>(QStringLiteral("rename2")); }
    // The spelling is part of the key. Changing it here means changing the name given at creation
    // too, or the two no longer match.
    CheckBox* KeepOrginalsBox() const { return control<CheckBox>(QStringLiteral("KeepOrginalsBox")); }
    CheckBox* RenameImageNumberingBox1() const { return control<CheckBox>(QStringLiteral("RenameImageNumberingBox1")); }
    TextField* renameimagenumberingField() const { return control<TextField>(QStringLiteral("renameimagenumberingField")); }
    CheckBox* DoNotCopyMetaBox() const { return control<CheckBox>(QStringLiteral("DoNotCopyMetaBox")); }
    Label* FormatLabel() const { return control<Label>(QStringLiteral("FormatLabel")); }
    PopupMenu* fFormatPop() const { return control<PopupMenu>(QStringLiteral("fFormatPop")); }
    CheckBox* IncludeSubfoldersBox() const { return control<CheckBox>(QStringLiteral("IncludeSubfoldersBox")); }

protected:
    // Marking these three as override makes the compiler reject them if the base class changes a
    // signature, instead of leaving a method that is never called.
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void createScaleGroups();
    void createMiddle();
    void createRenaming();
    void createFormat();

    // These handlers are private, so their addresses can be taken only inside the class or by a
    // friend. Connecting them to the controls therefore belongs in a method of this class.
    void CancelButton_Action();
    void SaveButton_Action();
    void ScaleBox1_Action();
    void ThumbBox_Action();
    void fImgQualPop_Change();
    void fDefaultImageButton_Action();
    void RenameImageBox_Action();
    void KeepOrginalsBox_Action();
    void RenameImageNumberingBox1_Action();
    void renameimagenumberingField_LostFocus();

    // The new state is passed in and not returned, so the caller decides it, for instance from the
    // box that was just clicked.
    void setRenameDependantsEnabled(bool on);
    bool fieldsUsable();

    // The quality of the chosen row; it reaches Prefs::ImageQuality on Save only.
    int32_t chosenQuality_ = 0;
};

} // namespace app
