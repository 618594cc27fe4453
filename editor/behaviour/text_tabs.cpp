// The Text 1 and Text 2 tabs, the custom position groups below the tabs and
// the render mode radios. The handlers change controls only: the preview
// applies them for one render, the save writes them into the setup.
#include "editor/layout/watermark.h"
#include "engine/strength.h"
#include "metadata/ui/edit_text_hand_over.h"
#include "platform/failures.h"
#include "platform/numbers.h"

#include <algorithm>

namespace editor {

namespace {

// Character 13, the carriage return. The key handlers compare the whole key text with it, so a
// line feed, character 10, would not match.
const QString kReturn = QString(QChar(13));

} // namespace

// A field's number goes to its slider; the slider's own handler shows its
// value in the field again and redraws, also when the slider did not move.
void watermark::fieldToSlider(TextField* field, Slider* slider, int offset)
{
    // The offset turns the shown number into the slider's scale: with offset 90, a typed 30
    // becomes 120.
    const int value = platform::toInt32(platform::Val(field->Text()) + offset);
    // A number beyond the slider's limits lands on the nearer end. The field then shows that end
    // less the offset, not the number that was typed.
    slider->setValue(std::clamp(value, slider->Minimum(), slider->Maximum()));
}

// The reverse of fieldToSlider, and it needs the same offset for the same pair: slider 120 with
// offset 90 shows 30. Different offsets would make the number shift each time it is applied.
void watermark::sliderToField(Slider* slider, TextField* field, int offset)
{
    // While the controls are being filled, neither the field is rewritten nor the preview drawn.
    if (WindowOpening)
        return;
    field->setText(QString::number(slider->Value() - offset));
    updatecanvas();
}

// Redraws -------------------------------------------------------------------------

void watermark::WaterField_TextChange(TextField*)
{
    // Filling the controls can run many change handlers. showSetupAgain sets WindowOpening around
    // the filling and redraws once afterwards, so the test here avoids a render for each
    // half-filled state.
    if (!WindowOpening)
        updatecanvas();
}
void watermark::WaterField2_TextChange(TextField*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::PopupMenu1_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::PopupMenu2_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::FontsPop_Change(PopupMenu*)
{
    platform::guard(QStringLiteral("Error in watermark fonts"), [this] {
        if (!WindowOpening)
            updatecanvas();
    });
}
void watermark::FontsPop2_Change(PopupMenu*)
{
    platform::guard(QStringLiteral("Error in watermark fonts"), [this] {
        if (!WindowOpening)
            updatecanvas();
    });
}
void watermark::SizePop_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::SizePop2_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}

void watermark::BoldBox_Action(BevelButton*)
{
    platform::guard(QStringLiteral("Error in Watermark2 Bold"), [this] {
        if (!WindowOpening)
            updatecanvas();
    });
}
// BoldBox_Action ignores its argument, so null will do. The handlers that pass through it also
// share its guard text.
void watermark::BoldBox2_Action(BevelButton*) { BoldBox_Action(nullptr); }
void watermark::UnderlineBox_Action(BevelButton*) { BoldBox_Action(nullptr); }
void watermark::UnderlineBox2_Action(BevelButton*) { BoldBox_Action(nullptr); }
void watermark::ItalicBox_Action(BevelButton*)
{
    platform::guard(QStringLiteral("Error in Watermark italic"), [this] {
        if (!WindowOpening)
            updatecanvas();
    });
}
void watermark::ItalicBox2_Action(BevelButton*)
{
    platform::guard(QStringLiteral("Error in Watermark2 italic"), [this] {
        if (!WindowOpening)
            updatecanvas();
    });
}

void watermark::w1TileBox_Action(CheckBox*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::w2TileBox_Action(CheckBox*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::ScalePop1_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::ScalePop2_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::w1specialPop_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}
void watermark::w2specialPop_Change(PopupMenu*)
{
    if (!WindowOpening)
        updatecanvas();
}

// Rotation and strength -------------------------------------------------------------

void watermark::Slider1_ValueChanged(Slider* slider)
{
    // The slider counts from 90 below the shown angle: 0 shows -90, 90 shows 0 and 135 shows 45.
    // RotationText's handlers add the same 90 on the way back.
    platform::guard(QStringLiteral("error in slider1"), [&] { sliderToField(slider, RotationText(), 90); });
}
void watermark::Slider2_ValueChanged(Slider* slider)
{
    platform::guard(QStringLiteral("error in slider2"), [&] { sliderToField(slider, RotationText2(), 90); });
}
void watermark::Slider3_ValueChanged(Slider* slider)
{
    platform::guard(QStringLiteral("error in slider3"), [&] {
        // Tested here as well because the test inside sliderToField covers just the field and the
        // redraw. The percent text is set first, so it is up to date when sliderToField redraws.
        if (!WindowOpening)
            showStrengthPercents();
        sliderToField(slider, TransField(), 0);
    });
}
void watermark::Slider4_ValueChanged(Slider* slider)
{
    platform::guard(QStringLiteral("error in slider4"), [&] {
        if (!WindowOpening)
            showStrengthPercents();
        sliderToField(slider, TransField2(), 0);
    });
}

// The filling shows them once it is done (updateControls).
void watermark::showStrengthPercents()
{
    // The mode belongs to both texts, so one reading serves both sliders, and moving either slider
    // refreshes both percent texts.
    const bool transparency = RadioButton3()->Value();
    TransPercentText()->setText(engine::strengthReadout(Slider3()->Value(), transparency));
    TransPercentText2()->setText(engine::strengthReadout(Slider4()->Value(), transparency));
}

// Leaving the field applies the typed number. During filling the slider must not be moved from
// here, since the field may not yet hold the value that belongs to it.
void watermark::RotationText_LostFocus(TextField* field)
{
    if (!WindowOpening)
        fieldToSlider(field, Slider1(), 90);
}
bool watermark::RotationText_KeyDown(TextField* field, const QString& key)
{
    // Return applies the number without leaving the field. Other keys do nothing here, so a
    // half-typed number such as the 4 of 45 does not move the slider.
    platform::guard(QStringLiteral("Error in rotationText keydown"), [&] {
        if (key == kReturn)
            fieldToSlider(field, Slider1(), 90);
    });
    return false;
}
void watermark::RotationText2_LostFocus(TextField* field)
{
    if (!WindowOpening)
        fieldToSlider(field, Slider2(), 90);
}
bool watermark::RotationText2_KeyDown(TextField* field, const QString& key)
{
    if (key == kReturn)
        fieldToSlider(field, Slider2(), 90);
    return false;
}
// Strength has no offset: the field shows the slider's own value, so a typed 40 sets the slider to
// 40, within its limits.
void watermark::TransField_LostFocus(TextField* field)
{
    if (!WindowOpening)
        fieldToSlider(field, Slider3(), 0);
}
bool watermark::TransField_KeyDown(TextField* field, const QString& key)
{
    if (key == kReturn)
        fieldToSlider(field, Slider3(), 0);
    return false;
}
void watermark::TransField2_LostFocus(TextField* field)
{
    if (!WindowOpening)
        fieldToSlider(field, Slider4(), 0);
}
// The same path as the other number fields: the slider takes the number, and Slider4_ValueChanged
// then updates the field, the percent texts and the preview.
bool watermark::TransField2_KeyDown(TextField* field, const QString& key)
{
    if (key == kReturn)
        fieldToSlider(field, Slider4(), 0);
    return false;
}

// The copyright sign goes at the end, whatever the caret; the field's own
// change handler redraws.
void watermark::CopyrightButton1_Action(BevelButton*)
{
    platform::guard(QStringLiteral("Error in Watermark2 Bold"), [this] { WaterField()->setText(WaterField()->Text() + QChar(0xA9)); });
}
void watermark::BevelButton1_Action(BevelButton*)
{
    platform::guard(QStringLiteral("Error in Watermark2 Bold"), [this] { WaterField2()->setText(WaterField2()->Text() + QChar(0xA9)); });
}

// The text editor: "Save && Close" gives the edited text, "Close" the text as
// handed over; the field's change handler redraws.
void watermark::PushButton6_Action(PushButton*) { WaterField()->setText(metadata::ui::editWatermarkText(WaterField()->Text(), this)); }
void watermark::PushButton7_Action(PushButton*) { WaterField2()->setText(metadata::ui::editWatermarkText(WaterField2()->Text(), this)); }

// Colours ----------------------------------------------------------------------------

void watermark::ColorButton_Action(PushButton*)
{
    platform::guard(QStringLiteral("Error in ColorButton"), [this] {
        // The preview is drawn again just when pickColor returns true; otherwise it stays as it
        // is.
        if (pickColor(Rectangle1()))
            updatecanvas();
    });
}
void watermark::ColorButton2_Action(PushButton*)
{
    platform::guard(QStringLiteral("Error in ColorButton2"), [this] {
        if (pickColor(Rectangle2()))
            updatecanvas();
    });
}
bool watermark::Rectangle1_MouseDown(Rectangle*, int, int) { return true; }
// Clicking the swatch pushes the button beside it in the code, so swatch and button go through one
// handler and one guard.
void watermark::Rectangle1_MouseUp(Rectangle*, int, int) { ColorButton()->Push(); }
bool watermark::Rectangle2_MouseDown(Rectangle*, int, int) { return true; }
void watermark::Rectangle2_MouseUp(Rectangle*, int, int) { ColorButton2()->Push(); }

bool watermark::RectangleBevel1_MouseDown(Rectangle*, int, int) { return true; }
// Works on the swatch it was given rather than on a fixed one, which lets RectangleBevel2_MouseUp
// pass its own swatch through. No button takes part here, unlike with Rectangle1 and Rectangle2.
void watermark::RectangleBevel1_MouseUp(Rectangle* swatch, int, int)
{
    platform::guard(QStringLiteral("Error in ColorButton"), [&] {
        if (pickColor(swatch))
            updatecanvas();
    });
}
bool watermark::RectangleBevel2_MouseDown(Rectangle*, int, int) { return true; }
void watermark::RectangleBevel2_MouseUp(Rectangle* swatch, int x, int y) { RectangleBevel1_MouseUp(swatch, x, y); }

// Custom positions -------------------------------------------------------------------

void watermark::CustomBox1_Action(CheckBox* box)
{
    // The captions and both coordinate fields are switched together. Disabling a widget keeps its
    // text, so the coordinates are still there when the box is ticked again. Enabling draws no
    // preview, so WindowOpening is not tested.
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{CustomBox1text(), CustomBox1text1(), Text1X(), Text1Y()})
        c->widget()->setEnabled(box->Value());
}
void watermark::CustomBox2_Action(CheckBox* box)
{
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{CustomBox2text1(), CustomBox2text2(), Text2X(), Text2Y()})
        c->widget()->setEnabled(box->Value());
}

// A position has no slider to pass through, so Return redraws directly. The field argument is
// unused, which is why the other three coordinate fields can forward to this handler.
bool watermark::Text1X_KeyDown(TextField*, const QString& key)
{
    if (key == kReturn)
        updatecanvas();
    return false;
}
bool watermark::Text1Y_KeyDown(TextField* f, const QString& key) { return Text1X_KeyDown(f, key); }
bool watermark::Text2X_KeyDown(TextField* f, const QString& key) { return Text1X_KeyDown(f, key); }
bool watermark::Text2Y_KeyDown(TextField* f, const QString& key) { return Text1X_KeyDown(f, key); }
void watermark::Text1X_LostFocus(TextField*)
{
    // Leaving a coordinate field redraws even if its text did not change. The other coordinate
    // fields forward here, so the WindowOpening test covers them too.
    if (!WindowOpening)
        updatecanvas();
}
void watermark::Text1Y_LostFocus(TextField* f) { Text1X_LostFocus(f); }
void watermark::Text2X_LostFocus(TextField* f) { Text1X_LostFocus(f); }
void watermark::Text2Y_LostFocus(TextField* f) { Text1X_LostFocus(f); }

// The render mode: the radio turned on redraws, then the text colours follow.
void watermark::RadioButton3_Action(RadioButton* radio)
{
    platform::guard(QStringLiteral("Error in transparency button"), [&] {
        // A call for a radio that is off does nothing, so switching between the two modes redraws
        // once, from the radio that was turned on.
        if (WindowOpening || !radio->Value())
            return;
        updatecanvas();
        // Also brings the strength percents up to date, because their text is worked out from the
        // mode as well as from the slider.
        updateControls();
    });
}
void watermark::RadioButton4_Action(RadioButton* radio)
{
    platform::guard(QStringLiteral("Error in Brightness button"), [&] {
        // The same rule as for RadioButton3: filling the controls may set the radio without
        // causing a render.
        if (WindowOpening || !radio->Value())
            return;
        updatecanvas();
        updateControls();
    });
}

} // namespace editor
