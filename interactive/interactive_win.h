#pragma once
// The interactive window, "Interactive Mode": one photo at a time, decoded,
// turned upright and fitted into a screen-filling preview with the current
// setup drawn on it. The top band holds the nudge arrows, the mark radios,
// the nine presets and the size/rotation/style, brightness, saved-setup and
// "Other" groups; the bottom bar the rotation buttons, "Meta Data", the
// scale read-out, "Saved Setups", the custom-position read-out and Cancel.
//
// interactive/controls_*.cpp build the 72 controls and bind their events;
// interactive/open_close.cpp opens, loads and closes; window_state.cpp moves
// values between the controls and the setup; preview_canvas.cpp renders.
#include "engine/preview.h"
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "platform/ui/controls.h"
#include "settings/library.h"
#include "settings/save_target.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace interactive {

class InterActiveWin : public platform::ui::Window {
public:
    using BevelButton = platform::ui::BevelButton;
    using Canvas = platform::ui::Canvas;
    using CheckBox = platform::ui::CheckBox;
    using GroupBox = platform::ui::GroupBox;
    using Label = platform::ui::Label;
    using PopupMenu = platform::ui::PopupMenu;
    using ProgressBar = platform::ui::ProgressBar;
    using PushButton = platform::ui::PushButton;
    using RadioButton = platform::ui::RadioButton;
    using ScrollBar = platform::ui::ScrollBar;
    using Separator = platform::ui::Separator;
    using Slider = platform::ui::Slider;
    using TextField = platform::ui::TextField;

    InterActiveWin();
    ~InterActiveWin() override;

    // The open window, or a new one built for Prefs::interactiveItem1 (its
    // open step loads the photo). A failure while it is built passes to the caller.
    static InterActiveWin* instance();
    // The open window, or null; never builds one.
    static InterActiveWin* current();

    // Control accessors, in order of first creation.
    Separator* Separator1() const { return get<Separator>("Separator1"); }
    BevelButton* BevelButton1(int index) const { return get<BevelButton>("BevelButton1", index); }
    GroupBox* GroupBox1() const { return get<GroupBox>("GroupBox1"); }
    PopupMenu* PopupMenu1() const { return get<PopupMenu>("PopupMenu1"); }
    PopupMenu* PopupMenu2() const { return get<PopupMenu>("PopupMenu2"); }
    Slider* Slider1() const { return get<Slider>("Slider1"); }
    Slider* Slider2() const { return get<Slider>("Slider2"); }
    Label* StaticText8() const { return get<Label>("StaticText8"); }
    Label* StaticText9() const { return get<Label>("StaticText9"); }
    BevelButton* BoldBox1() const { return get<BevelButton>("BoldBox1"); }
    BevelButton* ItalicBox1() const { return get<BevelButton>("ItalicBox1"); }
    BevelButton* UnderlineBox1() const { return get<BevelButton>("UnderlineBox1"); }
    BevelButton* Boldbox2() const { return get<BevelButton>("Boldbox2"); }
    BevelButton* ItalicBox2() const { return get<BevelButton>("ItalicBox2"); }
    BevelButton* UnderlineBox2() const { return get<BevelButton>("UnderlineBox2"); }
    RadioButton* Text1button() const { return get<RadioButton>("Text1button"); }
    RadioButton* text2Button() const { return get<RadioButton>("text2Button"); }
    RadioButton* Image1button() const { return get<RadioButton>("Image1button"); }
    ScrollBar* ScrollBar2() const { return get<ScrollBar>("ScrollBar2"); }
    ScrollBar* ScrollBar1() const { return get<ScrollBar>("ScrollBar1"); }
    RadioButton* AllButton() const { return get<RadioButton>("AllButton"); }
    Canvas* Canvas1() const { return get<Canvas>("Canvas1"); }
    PushButton* PushButton5() const { return get<PushButton>("PushButton5"); }
    PushButton* MarkButton() const { return get<PushButton>("MarkButton"); }
    Label* ShortCutText() const { return get<Label>("ShortCutText"); }
    Separator* Separator2() const { return get<Separator>("Separator2"); }
    TextField* ScaleText() const { return get<TextField>("ScaleText"); }
    BevelButton* ScaleDownButton() const { return get<BevelButton>("ScaleDownButton"); }
    BevelButton* ScaleUpButton() const { return get<BevelButton>("ScaleUpButton"); }
    PushButton* ConfigButton() const { return get<PushButton>("ConfigButton"); }
    BevelButton* ROTBevel(int index) const { return get<BevelButton>("ROTBevel", index); }
    Label* StaticText2() const { return get<Label>("StaticText2"); }
    BevelButton* UpButton() const { return get<BevelButton>("UpButton"); }
    BevelButton* RightButton() const { return get<BevelButton>("RightButton"); }
    BevelButton* LeftButton() const { return get<BevelButton>("LeftButton"); }
    BevelButton* DownButton() const { return get<BevelButton>("DownButton"); }
    BevelButton* EXIFBevel() const { return get<BevelButton>("EXIFBevel"); }
    Label* StaticText3() const { return get<Label>("StaticText3"); }
    GroupBox* GroupBrightnessBox() const { return get<GroupBox>("GroupBrightnessBox"); }
    Slider* BrightSlider1() const { return get<Slider>("BrightSlider1"); }
    Slider* BrightSlider2() const { return get<Slider>("BrightSlider2"); }
    Label* StaticText6() const { return get<Label>("StaticText6"); }
    Label* StaticText7() const { return get<Label>("StaticText7"); }
    Label* BrightPercent1() const { return get<Label>("BrightPercent1"); }
    Label* BrightPercent2() const { return get<Label>("BrightPercent2"); }
    GroupBox* GroupOtherBox() const { return get<GroupBox>("GroupOtherBox"); }
    CheckBox* CheckBoxTop() const { return get<CheckBox>("CheckBoxTop"); }
    CheckBox* CheckBoxBottom() const { return get<CheckBox>("CheckBoxBottom"); }
    CheckBox* CheckBoxRight() const { return get<CheckBox>("CheckBoxRight"); }
    CheckBox* CheckBoxLeft() const { return get<CheckBox>("CheckBoxLeft"); }
    RadioButton* RadioBightness() const { return get<RadioButton>("RadioBightness"); }
    RadioButton* RadioTrans() const { return get<RadioButton>("RadioTrans"); }
    ProgressBar* ProgressBar1() const { return get<ProgressBar>("ProgressBar1"); }
    PushButton* SavedSetupsButton() const { return get<PushButton>("SavedSetupsButton"); }
    GroupBox* GroupBoxSaved() const { return get<GroupBox>("GroupBoxSaved"); }
    PopupMenu* PopupMenu3SS() const { return get<PopupMenu>("PopupMenu3SS"); }
    BevelButton* BevelSave() const { return get<BevelButton>("BevelSave"); }
    BevelButton* BevelLoad() const { return get<BevelButton>("BevelLoad"); }
    BevelButton* BevelNew() const { return get<BevelButton>("BevelNew"); }
    Label* StaticText1() const { return get<Label>("StaticText1"); }
    Label* CustomText() const { return get<Label>("CustomText"); }

    // Control event handlers, in the order of their controls.
    void BevelButton1_MouseEnter(BevelButton* member);
    void BevelButton1_MouseExit(BevelButton* member);
    void BevelButton1_Action(BevelButton* member);
    void PopupMenu1_Open(PopupMenu* list);
    void PopupMenu1_Change(PopupMenu* list);
    void PopupMenu2_Open(PopupMenu* list);
    void PopupMenu2_Change(PopupMenu* list);
    void Slider1_Open(Slider* slider);
    void Slider1_ValueChanged(Slider* slider);
    void Slider2_Open(Slider* slider);
    void Slider2_ValueChanged(Slider* slider);
    void BoldBox1_Open(BevelButton* button);
    void BoldBox1_Action(BevelButton* button);
    void ItalicBox1_Open(BevelButton* button);
    void ItalicBox1_Action(BevelButton* button);
    void UnderlineBox1_Open(BevelButton* button);
    void UnderlineBox1_Action(BevelButton* button);
    void Boldbox2_Open(BevelButton* button);
    void Boldbox2_Action(BevelButton* button);
    void ItalicBox2_Open(BevelButton* button);
    void ItalicBox2_Action(BevelButton* button);
    void UnderlineBox2_Open(BevelButton* button);
    void UnderlineBox2_Action(BevelButton* button);
    void Text1button_GotFocus(RadioButton* radio);
    void Text1button_Action(RadioButton* radio);
    void text2Button_GotFocus(RadioButton* radio);
    void text2Button_Action(RadioButton* radio);
    void Image1button_GotFocus(RadioButton* radio);
    void Image1button_Action(RadioButton* radio);
    void ScrollBar2_ValueChanged(ScrollBar* bar);
    void ScrollBar1_ValueChanged(ScrollBar* bar);
    void AllButton_GotFocus(RadioButton* radio);
    void AllButton_Action(RadioButton* radio);
    bool Canvas1_MouseDown(Canvas* canvas, int x, int y);
    void Canvas1_Paint(Canvas* canvas, QPainter& g);
    void PushButton5_Action(PushButton* button);
    void MarkButton_Action(PushButton* button);
    void ScaleDownButton_Action(BevelButton* button);
    void ScaleUpButton_Action(BevelButton* button);
    void ConfigButton_Action(PushButton* button);
    void ROTBevel_Action(BevelButton* member);
    void UpButton_Action(BevelButton* button);
    void RightButton_Action(BevelButton* button);
    void LeftButton_Action(BevelButton* button);
    void DownButton_Action(BevelButton* button);
    void EXIFBevel_Action(BevelButton* button);
    void BrightSlider1_Open(Slider* slider);
    void BrightSlider1_ValueChanged(Slider* slider);
    void BrightSlider1_Moved(Slider* slider, int position);
    void BrightSlider2_Open(Slider* slider);
    void BrightSlider2_ValueChanged(Slider* slider);
    void BrightSlider2_Moved(Slider* slider, int position);
    void CheckBoxTop_Open(CheckBox* box);
    void CheckBoxTop_Action(CheckBox* box);
    void CheckBoxBottom_Open(CheckBox* box);
    void CheckBoxBottom_Action(CheckBox* box);
    void CheckBoxRight_Open(CheckBox* box);
    void CheckBoxRight_Action(CheckBox* box);
    void CheckBoxLeft_Open(CheckBox* box);
    void CheckBoxLeft_Action(CheckBox* box);
    void RadioBightness_Open(RadioButton* radio);
    void RadioBightness_Action(RadioButton* radio);
    void RadioTrans_Action(RadioButton* radio);
    void RadioTrans_Open(RadioButton* radio);
    void SavedSetupsButton_Action(PushButton* button);
    void PopupMenu3SS_Change(PopupMenu* list);
    void BevelSave_Open(BevelButton* button);
    void BevelSave_Action(BevelButton* button);
    void BevelLoad_Open(BevelButton* button);
    void BevelLoad_Action(BevelButton* button);
    void BevelNew_Open(BevelButton* button);
    void BevelNew_Action(BevelButton* button);

    // Methods.
    platform::PicturePtr UpdateInterActive(int32_t x, int32_t y, const platform::PicturePtr& base);
    void UpdateScreenInterActive();
    void UpdateScale();
    void UpdateScrollbars();
    void fLoadImage(const platform::FolderItem& f1, const platform::FolderItem& f2);
    void ResetScrolls();
    void MoveUp();
    void MoveDown();
    void MoveRight();
    void MoveLeft();

    // Readable from outside: the text editor reads FilePath.
    platform::PicturePtr InterActivePic;
    platform::PicturePtr FullPic;
    platform::FolderItem fExportFile;
    platform::FolderItem FilePath;

    // The modifier keys a click on an arrow button reads; tests set it.
    static std::function<Qt::KeyboardModifiers()>& modifiersSeam();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_Resized() override;
    bool Event_KeyDown(const QString& key) override;

    void LoadCurrentToSaved();
    void LoadInteractiveSavedPopup();
    void LoadSavedToCurrent();
    void ResetControls();

    int32_t fPic1X = 0, fPic1Y = 0, fPic2X = 0, fPic2Y = 0, fPic3X = 0, fPic3Y = 0;
    int32_t f1POS = 0, f2POS = 0, f3POS = 0;
    int32_t TempX = 0, TempY = 0;
    double CurrentScale = 0;
    int32_t Jleft = 0, Jtop = 0;
    int32_t oldX = 0, oldY = 0;
    platform::PicturePtr InterActivePic2;
    bool WindowNotOpening = false;
    bool f1custom = false, f2custom = false, f3custom = false;
    // The setup file this window's Load made current; Save writes there only while it still is.
    settings::SaveTarget PathToWatermark;

    // The saved setups the popup lists, row for row: a Load loads the chosen row's file.
    std::vector<settings::SavedSetup> listedSetups_;
    // Each distinct text filled once for this window's photo.
    std::unique_ptr<engine::PlaceholderCache> texts_;
    // A size list whose row the setup could not name: its size is not written
    // from the list until the user picks a row.
    bool sizeRowHeld_[2] = {false, false};
    // The photo could not be shown: only Cancel and the close box act.
    bool loadFailed_ = false;

private:
    class KeyFilter;
    // Arrow keys down now, from their press and release (auto-repeat releases ignored).
    std::set<int> heldArrows_;
    // Shift for the nudge under way: from the key event or the modifiers seam.
    std::optional<bool> keyShift_;
    bool nudgeRenderPending_ = false;
    // The window's size when the first fit was made; it is not refitted at that size.
    QSize fittedWindow_;
    std::unique_ptr<KeyFilter> keyFilter_;

    template <class T>
    T* get(const char* name, qint32 index = platform::kNoIndex) const
    {
        return control<T>(QLatin1String(name), index);
    }

    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    // The placement the preview applies, with the lit preset given to the selected marks.
    engine::PreviewState previewState();
    // Lights the one preset of code (none for a code outside 0..8); runs no press handler.
    void lightPreset(int32_t code);
    // The lowest lit preset, 9 when none is.
    int32_t litPreset() const;
    // The fit of FullPic for a window of the given height, as the open step makes it.
    void fitPreview();
    void showGroupsForWidth();
    // The canvas, where it stands, sized to the window's room, never larger than the preview.
    void refitCanvas();
    // After a render that changed the preview's size: the canvas refitted, the bars reaching all of it.
    void followPreview();
    // The canvas's room in the window for a canvas at that left edge.
    QSize canvasRoom(int left) const;
    void placeReadoutAndProgress();
    void installKeyFilter();
    void repaintProgress(int value);
    // Positions (full-image pixels) and codes into the setup; the custom
    // flags set where the window's are, or copied as they are.
    void handOverPlacement(bool copyFlags);
    void handOverDrawnPoints();
    // Fills the window from the setup again and draws it.
    void refillFromSetup();
    // The pressed rotation button's index, the last one when several are.
    int32_t pressedTurn() const;
    // Whether the key table would act on this key text now.
    bool actsOnKey(const QString& key) const;
    void nudge(int dx, int dy);
    void nudgeButton(const std::function<void()>& move);
    void styleChanged(const std::function<void()>& write, bool rescale);
    // The strength sliders' positions as the per cent the mode gives them; a refill's too.
    void showStrengthPercents();
    void toggleChanged(const char* message, bool& field, const BevelButton* button);
    // After a failed load: every control but Cancel disabled.
    void disableAllButCancel();
    // Selects a size list's row from the setup; a row outside the list holds the list.
    void selectSizeRow(int which, int32_t row);
};

// Installs the window into the shell's hook (modal from a drop, without
// waiting from the selection sheet) and into the text editor's seam.
void installInteractiveWindow();
// What the shell's hook does: shows the window, modally or not.
void showInteractiveWindow(bool modal);

} // namespace interactive
