#pragma once
// The text editor "Edit Text Window": one watermark text line, into which the
// user puts file placeholders from a fixed list and the tag names of a sample
// photo, at the caret. It changes no setting: the text arrives in
// Prefs::tmpEditText and "Save && Close" puts the edited text back there;
// "Close" leaves it. Openers go through editWatermarkText
// (edit_text_hand_over.h), which shows it window-modal over their window.
#include "platform/folder_item.h"
#include "platform/ui/controls.h"
#include "platform/ui/sheet_window.h"

class EditTextWin : public platform::ui::SheetWindow {
public:
    explicit EditTextWin(QWidget* parent = nullptr);

    // The open editor, or a new one over the parent whose open step has run.
    static EditTextWin* instance(QWidget* parent = nullptr);
    static EditTextWin* current();

    // The sample photo whose tag names fill exifpop; nil when there is none.
    platform::FolderItem CurrentPicFile;

    using PushButton = platform::ui::PushButton;
    using PopupMenu = platform::ui::PopupMenu;
    using Label = platform::ui::Label;
    using TextField = platform::ui::TextField;

    PushButton* PushButton1() const { return control<PushButton>(QStringLiteral("PushButton1")); }
    PushButton* PushButton2() const { return control<PushButton>(QStringLiteral("PushButton2")); }
    PopupMenu* PopupMenu1() const { return control<PopupMenu>(QStringLiteral("PopupMenu1")); }
    PushButton* InsertButton() const { return control<PushButton>(QStringLiteral("InsertButton")); }
    PopupMenu* exifpop() const { return control<PopupMenu>(QStringLiteral("exifpop")); }
    PushButton* EXIFinsertButton() const { return control<PushButton>(QStringLiteral("EXIFinsertButton")); }
    Label* exifText() const { return control<Label>(QStringLiteral("exifText")); }
    TextField* EditField1() const { return control<TextField>(QStringLiteral("EditField1")); }
    Label* StaticText1() const { return control<Label>(QStringLiteral("StaticText1")); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void PushButton1_Action();
    void PushButton2_Action();
    void InsertButton_Action();
    void EXIFinsertButton_Action();

    // The interactive window's photo while an interactive item names an
    // existing file, else the default image when it exists; nil otherwise.
    platform::FolderItem chooseSample();
    void insertAtCaret(const QString& inserted);
};
