// What the setup editor does: its window events, its methods and the
// handlers of its controls. The layout (editor/layout) builds the controls
// and binds their events here. Until a handler is written it does nothing;
// one that answers a bool answers false.
#include "editor/layout/watermark.h"

namespace editor {

// Window events ---------------------------------------------------------------

// The window is opening from its construction until here: the controls' own
// Open handlers and the change events they set off run meanwhile.
void watermark::Event_Open() { WindowOpening = false; }

// The three methods of this section are called for the window itself rather than for a control, so
// they get no control pointer as the handlers further down do.
void watermark::Event_Resized() {}

bool watermark::Event_KeyDown(const QString&) { return false; }

// Methods -----------------------------------------------------------------------

void watermark::updatecanvas() {}
void watermark::updateControls() {}
void watermark::LoadControls() {}
void watermark::LoadWatermarkFiles() {}
void watermark::SaveAllControls() {}

// Preview canvas ----------------------------------------------------------------

void watermark::Canvas1_Paint(Canvas*, QPainter&) {}

// Text 1 and Text 2 tabs ----------------------------------------------------------

void watermark::WaterField_TextChange(TextField*) {}
// The rotation field answers the loss of focus and single keys, not text changes as WaterField
// does. A number still being typed, such as the "1" on the way to "180", therefore sets off no
// text handler.
void watermark::RotationText_LostFocus(TextField*) {}
// The key arrives as text, in the same form as in Event_KeyDown of the window.
bool watermark::RotationText_KeyDown(TextField*, const QString&) { return false; }
void watermark::TransField_LostFocus(TextField*) {}
bool watermark::TransField_KeyDown(TextField*, const QString&) { return false; }
void watermark::FontsPop_Change(PopupMenu*) {}
void watermark::SizePop_Change(PopupMenu*) {}
void watermark::PopupMenu1_Change(PopupMenu*) {}
void watermark::Slider1_ValueChanged(Slider*) {}
void watermark::ColorButton_Action(PushButton*) {}
void watermark::Rectangle1_MouseUp(Rectangle*, int, int) {}
// The swatch has a handler for each half of a click, and only the MouseDown half answers a bool.
// Both get the two integers after the control.
bool watermark::Rectangle1_MouseDown(Rectangle*, int, int) { return false; }
void watermark::Slider3_ValueChanged(Slider*) {}
void watermark::BoldBox_Action(BevelButton*) {}
void watermark::ItalicBox_Action(BevelButton*) {}
void watermark::UnderlineBox_Action(BevelButton*) {}
void watermark::PushButton6_Action(PushButton*) {}
void watermark::CopyrightButton1_Action(BevelButton*) {}
void watermark::RectangleBevel1_MouseUp(Rectangle*, int, int) {}
bool watermark::RectangleBevel1_MouseDown(Rectangle*, int, int) { return false; }
void watermark::w1TileBox_Action(CheckBox*) {}
void watermark::ScalePop1_Change(PopupMenu*) {}
void watermark::w1specialPop_Change(PopupMenu*) {}

// Text 2 repeats controls of text 1 under methods of its own, for instance WaterField2_TextChange
// beside WaterField_TextChange. A change to the handler of one text does not reach the other, so a
// rule for both has to be put in twice.
void watermark::ScalePop2_Change(PopupMenu*) {}
void watermark::PopupMenu2_Change(PopupMenu*) {}
void watermark::BevelButton1_Action(BevelButton*) {}
void watermark::Slider2_ValueChanged(Slider*) {}
void watermark::RotationText2_LostFocus(TextField*) {}
bool watermark::RotationText2_KeyDown(TextField*, const QString&) { return false; }
void watermark::FontsPop2_Change(PopupMenu*) {}
void watermark::SizePop2_Change(PopupMenu*) {}
void watermark::BoldBox2_Action(BevelButton*) {}
void watermark::ItalicBox2_Action(BevelButton*) {}
void watermark::UnderlineBox2_Action(BevelButton*) {}
void watermark::WaterField2_TextChange(TextField*) {}
void watermark::PushButton7_Action(PushButton*) {}
void watermark::ColorButton2_Action(PushButton*) {}
void watermark::Slider4_ValueChanged(Slider*) {}
void watermark::w2specialPop_Change(PopupMenu*) {}
void watermark::RectangleBevel2_MouseUp(Rectangle*, int, int) {}
bool watermark::RectangleBevel2_MouseDown(Rectangle*, int, int) { return false; }
// The text 2 colour swatch answers a click as the text 1 swatch does, for ColorButton2.
void watermark::Rectangle2_MouseUp(Rectangle*, int, int) {}
bool watermark::Rectangle2_MouseDown(Rectangle*, int, int) { return false; }
void watermark::TransField2_LostFocus(TextField*) {}
bool watermark::TransField2_KeyDown(TextField*, const QString&) { return false; }
void watermark::w2TileBox_Action(CheckBox*) {}

// Image Borders tab ---------------------------------------------------------------

void watermark::BorderTopBox_Action(CheckBox*) {}
// The twelve border handlers are not named at a bind call: the table kBorderRows in the layout
// holds the address and the name of each. A method renamed here must be renamed there, and its
// parameter type must keep to the pointer type declared in BorderRow.
void watermark::BorderTopHeighttext_TextChange(TextField*) {}
// The swatch beside this button is created without mouse handlers, unlike the swatches of the
// Frames tab, so on this tab the colour is reached through the button alone.
void watermark::BorderTopColorBoxbutton_Action(PushButton*) {}
void watermark::BorderLeftBox_Action(CheckBox*) {}
void watermark::BorderLeftHeighttext_TextChange(TextField*) {}
void watermark::BorderLeftColorBoxbutton_Action(PushButton*) {}
void watermark::BorderRightBox_Action(CheckBox*) {}
void watermark::BorderRightHeighttext_TextChange(TextField*) {}
void watermark::BorderRightColorBoxbutton_Action(PushButton*) {}
void watermark::BorderBottomBox_Action(CheckBox*) {}
void watermark::BorderBottomHeighttext_TextChange(TextField*) {}
void watermark::BorderBottomColorBoxbutton_Action(PushButton*) {}

// Image 1 tab ---------------------------------------------------------------------

void watermark::imgSelectButton_Action(PushButton*) {}
void watermark::ImgPosPop_Change(PopupMenu*) {}
// The one handler of the group "Image". The fields Text3X and Text3Y beside the box are created
// without handlers, whereas Text1X, Text1Y, Text2X and Text2Y each have a focus and a key handler.
void watermark::CustomBox3_Action(CheckBox*) {}
void watermark::PushButton5_Action(PushButton*) {}
void watermark::ImgScale_Action(CheckBox*) {}
void watermark::ImgScalePop_Change(PopupMenu*) {}
// Same kind of box as w1TileBox and w2TileBox of the two texts, but for the picture mark.
void watermark::wiTileBox_Action(CheckBox*) {}
void watermark::wiInvertBox_Action(CheckBox*) {}
// The layout creates this slider hidden, with a maximum of 255, so nobody can drag it while it
// stays hidden.
void watermark::ImgTranSlider_ValueChanged(Slider*) {}

// Nonvisual tab ---------------------------------------------------------------------

void watermark::fNonvisual_created_LostFocus(TextField*) {}
// Both text fields of this tab have a focus handler and no key handler, so Enter gets no treatment
// of its own here.
void watermark::fNonvisual_modified_LostFocus(TextField*) {}
void watermark::fNonvisual_createdbutton_Action(PushButton*) {}
void watermark::fNonvisual_modifiedbutton_Action(PushButton*) {}

// Frames tab --------------------------------------------------------------------------

void watermark::bWidthSlider1_ValueChanged(Slider*) {}
void watermark::ShowFrameBox_Action(CheckBox*) {}
// Shared by two radio buttons of the same name: index 0 is "Simple Frame Color" and index 1 is
// "Image Frame". The argument is the only thing that tells which of them was used.
void watermark::FrameTypeRadio_Action(RadioButton*) {}
void watermark::BorderColorButton_Action(PushButton*) {}
void watermark::borderRect_MouseUp(Rectangle*, int, int) {}
bool watermark::borderRect_MouseDown(Rectangle*, int, int) { return false; }
// The slider runs up to 100 and starts there. Its read-out bTransSliderText is a separate label
// that the layout writes once, so the layout itself does not make the label follow the slider.
void watermark::bTransSlider_ValueChanged(Slider*) {}
void watermark::singleImageButton_Action(PushButton*) {}
// Runs during the window's opening, before Event_Open clears WindowOpening. The list holds the
// single row "None" at that point, as the layout left it.
void watermark::SingleImagePopup_Open(PopupMenu*) {}
// The layout selects row 0 before it binds this handler, so that first selection does not arrive
// here. Changes made while the list is being opened can, and WindowOpening is what tells them from
// a choice by the user.
void watermark::SingleImagePopup_Change(PopupMenu*) {}
// The matte slider has the same range and start as the frame width slider, up to 250 from 25, but
// a read-out of its own, MatteWidthSliderText.
void watermark::MatteWidthSlider11_ValueChanged(Slider*) {}
void watermark::MatteColorButton1_Action(PushButton*) {}
void watermark::MatteFillRect_MouseUp(Rectangle*, int, int) {}
bool watermark::MatteFillRect_MouseDown(Rectangle*, int, int) { return false; }
void watermark::singleImageScaleRadio1_Action(RadioButton*) {}
// The scale and tile buttons have a method each, so neither needs its argument to know which
// button was used, unlike FrameTypeRadio_Action.
void watermark::singleImageTileRadio1_Action(RadioButton*) {}

// Saved-setup bar -----------------------------------------------------------------------

void watermark::WatermarkListPop_Open(PopupMenu*) {}
void watermark::NewBevelbutton_Action(BevelButton*) {}
void watermark::BevelButton4_Action(BevelButton*) {}
void watermark::BevelButton5_Action(BevelButton*) {}
void watermark::SaveBevelButton_Action(BevelButton*) {}

// Window buttons, the preview's groups and the render mode ------------------------------

void watermark::CancelButton1_Action(PushButton*) {}
void watermark::SaveButton1_Action(PushButton*) {}
void watermark::Text1X_LostFocus(TextField*) {}
// X and Y of a text are separate fields with separate handlers; a position is complete only with
// both.
bool watermark::Text1X_KeyDown(TextField*, const QString&) { return false; }
bool watermark::Text1Y_KeyDown(TextField*, const QString&) { return false; }
void watermark::Text1Y_LostFocus(TextField*) {}
void watermark::CustomBox1_Action(CheckBox*) {}
bool watermark::Text2X_KeyDown(TextField*, const QString&) { return false; }
void watermark::Text2X_LostFocus(TextField*) {}
bool watermark::Text2Y_KeyDown(TextField*, const QString&) { return false; }
void watermark::Text2Y_LostFocus(TextField*) {}
void watermark::CustomBox2_Action(CheckBox*) {}
void watermark::CanvasColorButton_Action(PushButton*) {}
void watermark::RadioButton3_Action(RadioButton*) {}
void watermark::RadioButton4_Action(RadioButton*) {}

} // namespace editor
