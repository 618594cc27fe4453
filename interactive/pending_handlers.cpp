// The handlers whose work is still to be written: bound to their events
// now, each only tells the probe that it ran.
#include "interactive/interactive_win.h"

namespace interactive {

std::function<void(const char*)>& InterActiveWin::pendingHandlerProbe()
{
    static std::function<void(const char*)> probe;
    return probe;
}

void InterActiveWin::pending(const char* handler)
{
    if (const auto& probe = pendingHandlerProbe())
        probe(handler);
}

// A row the user picks ends the hold on a list the setup could not name.
void InterActiveWin::PopupMenu1_Change(PopupMenu*)
{
    if (WindowNotOpening)
        sizeRowHeld_[0] = false;
    pending("PopupMenu1_Change");
}

void InterActiveWin::PopupMenu2_Change(PopupMenu*)
{
    if (WindowNotOpening)
        sizeRowHeld_[1] = false;
    pending("PopupMenu2_Change");
}

void InterActiveWin::BevelButton1_MouseEnter(BevelButton*) { pending("BevelButton1_MouseEnter"); }
void InterActiveWin::BevelButton1_MouseExit(BevelButton*) { pending("BevelButton1_MouseExit"); }
void InterActiveWin::BevelButton1_Action(BevelButton*) { pending("BevelButton1_Action"); }
void InterActiveWin::PopupMenu1_Open(PopupMenu*) { pending("PopupMenu1_Open"); }
void InterActiveWin::PopupMenu2_Open(PopupMenu*) { pending("PopupMenu2_Open"); }
void InterActiveWin::Slider1_Open(Slider*) { pending("Slider1_Open"); }
void InterActiveWin::Slider1_ValueChanged(Slider*) { pending("Slider1_ValueChanged"); }
void InterActiveWin::Slider2_Open(Slider*) { pending("Slider2_Open"); }
void InterActiveWin::Slider2_ValueChanged(Slider*) { pending("Slider2_ValueChanged"); }
void InterActiveWin::BoldBox1_Open(BevelButton*) { pending("BoldBox1_Open"); }
void InterActiveWin::BoldBox1_Action(BevelButton*) { pending("BoldBox1_Action"); }
void InterActiveWin::ItalicBox1_Open(BevelButton*) { pending("ItalicBox1_Open"); }
void InterActiveWin::ItalicBox1_Action(BevelButton*) { pending("ItalicBox1_Action"); }
void InterActiveWin::UnderlineBox1_Open(BevelButton*) { pending("UnderlineBox1_Open"); }
void InterActiveWin::UnderlineBox1_Action(BevelButton*) { pending("UnderlineBox1_Action"); }
void InterActiveWin::Boldbox2_Open(BevelButton*) { pending("Boldbox2_Open"); }
void InterActiveWin::Boldbox2_Action(BevelButton*) { pending("Boldbox2_Action"); }
void InterActiveWin::ItalicBox2_Open(BevelButton*) { pending("ItalicBox2_Open"); }
void InterActiveWin::ItalicBox2_Action(BevelButton*) { pending("ItalicBox2_Action"); }
void InterActiveWin::UnderlineBox2_Open(BevelButton*) { pending("UnderlineBox2_Open"); }
void InterActiveWin::UnderlineBox2_Action(BevelButton*) { pending("UnderlineBox2_Action"); }
void InterActiveWin::Text1button_GotFocus(RadioButton*) { pending("Text1button_GotFocus"); }
void InterActiveWin::Text1button_Action(RadioButton*) { pending("Text1button_Action"); }
void InterActiveWin::text2Button_GotFocus(RadioButton*) { pending("text2Button_GotFocus"); }
void InterActiveWin::text2Button_Action(RadioButton*) { pending("text2Button_Action"); }
void InterActiveWin::Image1button_GotFocus(RadioButton*) { pending("Image1button_GotFocus"); }
void InterActiveWin::Image1button_Action(RadioButton*) { pending("Image1button_Action"); }
void InterActiveWin::ScrollBar2_ValueChanged(ScrollBar*) { pending("ScrollBar2_ValueChanged"); }
void InterActiveWin::ScrollBar1_ValueChanged(ScrollBar*) { pending("ScrollBar1_ValueChanged"); }
void InterActiveWin::AllButton_GotFocus(RadioButton*) { pending("AllButton_GotFocus"); }
void InterActiveWin::AllButton_Action(RadioButton*) { pending("AllButton_Action"); }
void InterActiveWin::MarkButton_Action(PushButton*) { pending("MarkButton_Action"); }
void InterActiveWin::ScaleDownButton_Action(BevelButton*) { pending("ScaleDownButton_Action"); }
void InterActiveWin::ScaleUpButton_Action(BevelButton*) { pending("ScaleUpButton_Action"); }
void InterActiveWin::ConfigButton_Action(PushButton*) { pending("ConfigButton_Action"); }
void InterActiveWin::ROTBevel_Action(BevelButton*) { pending("ROTBevel_Action"); }
void InterActiveWin::UpButton_Action(BevelButton*) { pending("UpButton_Action"); }
void InterActiveWin::RightButton_Action(BevelButton*) { pending("RightButton_Action"); }
void InterActiveWin::LeftButton_Action(BevelButton*) { pending("LeftButton_Action"); }
void InterActiveWin::DownButton_Action(BevelButton*) { pending("DownButton_Action"); }
void InterActiveWin::EXIFBevel_Action(BevelButton*) { pending("EXIFBevel_Action"); }
void InterActiveWin::BrightSlider1_Open(Slider*) { pending("BrightSlider1_Open"); }
void InterActiveWin::BrightSlider1_ValueChanged(Slider*) { pending("BrightSlider1_ValueChanged"); }
void InterActiveWin::BrightSlider2_Open(Slider*) { pending("BrightSlider2_Open"); }
void InterActiveWin::BrightSlider2_ValueChanged(Slider*) { pending("BrightSlider2_ValueChanged"); }
void InterActiveWin::CheckBoxTop_Open(CheckBox*) { pending("CheckBoxTop_Open"); }
void InterActiveWin::CheckBoxTop_Action(CheckBox*) { pending("CheckBoxTop_Action"); }
void InterActiveWin::CheckBoxBottom_Open(CheckBox*) { pending("CheckBoxBottom_Open"); }
void InterActiveWin::CheckBoxBottom_Action(CheckBox*) { pending("CheckBoxBottom_Action"); }
void InterActiveWin::CheckBoxRight_Open(CheckBox*) { pending("CheckBoxRight_Open"); }
void InterActiveWin::CheckBoxRight_Action(CheckBox*) { pending("CheckBoxRight_Action"); }
void InterActiveWin::CheckBoxLeft_Open(CheckBox*) { pending("CheckBoxLeft_Open"); }
void InterActiveWin::CheckBoxLeft_Action(CheckBox*) { pending("CheckBoxLeft_Action"); }
void InterActiveWin::RadioBightness_Open(RadioButton*) { pending("RadioBightness_Open"); }
void InterActiveWin::RadioBightness_Action(RadioButton*) { pending("RadioBightness_Action"); }
void InterActiveWin::RadioTrans_Action(RadioButton*) { pending("RadioTrans_Action"); }
void InterActiveWin::RadioTrans_Open(RadioButton*) { pending("RadioTrans_Open"); }
void InterActiveWin::SavedSetupsButton_Action(PushButton*) { pending("SavedSetupsButton_Action"); }
void InterActiveWin::PopupMenu3SS_Change(PopupMenu*) { pending("PopupMenu3SS_Change"); }
void InterActiveWin::BevelSave_Open(BevelButton*) { pending("BevelSave_Open"); }
void InterActiveWin::BevelSave_Action(BevelButton*) { pending("BevelSave_Action"); }
void InterActiveWin::BevelLoad_Open(BevelButton*) { pending("BevelLoad_Open"); }
void InterActiveWin::BevelLoad_Action(BevelButton*) { pending("BevelLoad_Action"); }
void InterActiveWin::BevelNew_Open(BevelButton*) { pending("BevelNew_Open"); }
void InterActiveWin::BevelNew_Action(BevelButton*) { pending("BevelNew_Action"); }

void InterActiveWin::Event_Resized() { pending("Event_Resized"); }

bool InterActiveWin::Event_KeyDown(const QString&)
{
    pending("Event_KeyDown");
    return false;
}

void InterActiveWin::ResetScrolls() { pending("ResetScrolls"); }
void InterActiveWin::MoveUp() { pending("MoveUp"); }
void InterActiveWin::MoveDown() { pending("MoveDown"); }
void InterActiveWin::MoveRight() { pending("MoveRight"); }
void InterActiveWin::MoveLeft() { pending("MoveLeft"); }

} // namespace interactive
