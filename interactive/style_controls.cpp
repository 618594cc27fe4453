// The top strip's style controls: each opens at its setup field and writes
// it at once, then the preview is drawn again. A refill (the window still
// opening, or filling itself from the setup) writes and draws nothing.
#include "interactive/interactive_win.h"

#include "engine/strength.h"
#include "platform/failures.h"
#include "platform/numbers.h"
#include "settings/model.h"

namespace interactive {

// Writes a field and draws again; all but the style toggles also bring a
// scrolled preview back to its corner.
void InterActiveWin::styleChanged(const std::function<void()>& write, bool rescale)
{
    // ResetControls lowers this flag while it sets the controls one after another, and leaves it
    // down after a failed load. A handler that runs in that time stops here, so it can neither
    // write to the setup nor draw a half-filled window.
    if (!WindowNotOpening)
        return;
    write();
    UpdateScreenInterActive();
    // UpdateScale must come after the redraw because it measures InterActivePic2. It also sets
    // both scroll bars and the picture offsets to 0, so the style toggles pass false and keep the
    // user's scrolled view.
    if (rescale)
        UpdateScale();
}

// The field is taken by reference, so one body serves all six toggles. The button is read inside
// the inner write, which means that a refill leaves the field untouched.
void InterActiveWin::toggleChanged(const char* message, bool& field, const BevelButton* button)
{
    platform::guard(QLatin1String(message), [&] { styleChanged([&] { field = button->Value(); }, false); });
}

// The list opens by stored row, not by stored size. A row outside the list's range selects nothing
// and puts the list on hold instead, see selectSizeRow.
void InterActiveWin::PopupMenu1_Open(PopupMenu*) { selectSizeRow(0, WaterVars::W1SizeList); }
void InterActiveWin::PopupMenu2_Open(PopupMenu*) { selectSizeRow(1, WaterVars::W2SizeList); }

// A row the user picks ends the hold on a list the setup could not name;
// the row itself reaches the setup with the render.
void InterActiveWin::PopupMenu1_Change(PopupMenu* list)
{
    // The hold ends before styleChanged runs, because LoadCurrentToSaved skips a held list and
    // would leave the picked row out of the setup. A change during a refill must not end it, as no
    // user made that pick.
    if (WindowNotOpening)
        sizeRowHeld_[0] = false;
    // Only the size is written here, taken from the row's text; W1SizeList is stored by
    // LoadCurrentToSaved.
    styleChanged([&] { WaterVars::W1Size = platform::ValInt(list->Text()); }, true);
}

void InterActiveWin::PopupMenu2_Change(PopupMenu* list)
{
    if (WindowNotOpening)
        sizeRowHeld_[1] = false;
    styleChanged([&] { WaterVars::W2Size = platform::ValInt(list->Text()); }, true);
}

// The slider's scale is shifted by 90 against the stored rotation: -30 stands at 60, 0 at 90.
// Slider1_ValueChanged takes the 90 off again, so the two offsets must change together, along with
// those in ResetControls and LoadCurrentToSaved.
void InterActiveWin::Slider1_Open(Slider* slider) { slider->setValue(WaterVars::W1Rotation + 90); }
void InterActiveWin::Slider2_Open(Slider* slider) { slider->setValue(WaterVars::W2Rotation + 90); }

void InterActiveWin::Slider1_ValueChanged(Slider* slider)
{
    styleChanged([&] { WaterVars::W1Rotation = slider->Value() - 90; }, true);
}

void InterActiveWin::Slider2_ValueChanged(Slider* slider)
{
    styleChanged([&] { WaterVars::W2Rotation = slider->Value() - 90; }, true);
}

void InterActiveWin::BoldBox1_Open(BevelButton* button) { button->setValue(WaterVars::W1Bold); }
void InterActiveWin::ItalicBox1_Open(BevelButton* button) { button->setValue(WaterVars::W1Italic); }
void InterActiveWin::UnderlineBox1_Open(BevelButton* button) { button->setValue(WaterVars::W1Underline); }
void InterActiveWin::Boldbox2_Open(BevelButton* button) { button->setValue(WaterVars::W2Bold); }
void InterActiveWin::ItalicBox2_Open(BevelButton* button) { button->setValue(WaterVars::W2Italic); }
void InterActiveWin::UnderlineBox2_Open(BevelButton* button) { button->setValue(WaterVars::W2Underline); }

void InterActiveWin::BoldBox1_Action(BevelButton* b) { toggleChanged("Error in Watermark2 Bold", WaterVars::W1Bold, b); }
void InterActiveWin::ItalicBox1_Action(BevelButton* b) { toggleChanged("Error in Watermark italic", WaterVars::W1Italic, b); }
void InterActiveWin::UnderlineBox1_Action(BevelButton* b)
{
    toggleChanged("Error in Watermark2 Bold", WaterVars::W1Underline, b);
}
void InterActiveWin::Boldbox2_Action(BevelButton* b) { toggleChanged("Error in Watermark2 Bold", WaterVars::W2Bold, b); }
void InterActiveWin::ItalicBox2_Action(BevelButton* b) { toggleChanged("Error in Watermark italic", WaterVars::W2Italic, b); }
void InterActiveWin::UnderlineBox2_Action(BevelButton* b)
{
    toggleChanged("Error in Watermark2 Bold", WaterVars::W2Underline, b);
}

void InterActiveWin::BrightSlider1_Open(Slider* slider) { slider->setValue(WaterVars::W1Transparency); }
void InterActiveWin::BrightSlider2_Open(Slider* slider) { slider->setValue(WaterVars::W2Transparency); }

void InterActiveWin::BrightSlider1_ValueChanged(Slider* slider)
{
    // The read-out comes before styleChanged, outside its check, so that the percentages also
    // follow a slider set by a refill.
    showStrengthPercents();
    styleChanged([&] { WaterVars::W1Transparency = slider->Value(); }, true);
}

void InterActiveWin::BrightSlider2_ValueChanged(Slider* slider)
{
    showStrengthPercents();
    styleChanged([&] { WaterVars::W2Transparency = slider->Value(); }, true);
}

// The sliders draw on release; their read-outs follow the drag.
void InterActiveWin::BrightSlider1_Moved(Slider*, int) { showStrengthPercents(); }
// The position passed in is not needed, since showStrengthPercents asks both sliders itself.
void InterActiveWin::BrightSlider2_Moved(Slider*, int) { showStrengthPercents(); }

void InterActiveWin::showStrengthPercents()
{
    // The mode is read from the radio button and not from W1Type, because the radio handlers call
    // this before they write W1Type. One mode covers both marks.
    const bool transparency = RadioTrans()->Value();
    // During a drag without tracking Qt holds the slider's value back until release; only
    // sliderPosition follows the thumb.
    BrightPercent1()->setText(engine::strengthReadout(BrightSlider1()->sliderPosition(), transparency));
    BrightPercent2()->setText(engine::strengthReadout(BrightSlider2()->sliderPosition(), transparency));
}

void InterActiveWin::CheckBoxTop_Open(CheckBox* box) { box->setValue(WaterVars::BorderTop); }
void InterActiveWin::CheckBoxBottom_Open(CheckBox* box) { box->setValue(WaterVars::BorderBottom); }
void InterActiveWin::CheckBoxRight_Open(CheckBox* box) { box->setValue(WaterVars::BorderRight); }
void InterActiveWin::CheckBoxLeft_Open(CheckBox* box) { box->setValue(WaterVars::BorderLeft); }

void InterActiveWin::CheckBoxTop_Action(CheckBox* box)
{
    styleChanged([&] { WaterVars::BorderTop = box->Value(); }, true);
}

void InterActiveWin::CheckBoxBottom_Action(CheckBox* box)
{
    styleChanged([&] { WaterVars::BorderBottom = box->Value(); }, true);
}

void InterActiveWin::CheckBoxRight_Action(CheckBox* box)
{
    styleChanged([&] { WaterVars::BorderRight = box->Value(); }, true);
}

void InterActiveWin::CheckBoxLeft_Action(CheckBox* box)
{
    styleChanged([&] { WaterVars::BorderLeft = box->Value(); }, true);
}

// The two radio buttons show one flag from opposite sides: W1Type is false for brightness and true
// for transparency. Both must be set from it, or the group could open with neither or both on.
void InterActiveWin::RadioBightness_Open(RadioButton* radio) { radio->setValue(!WaterVars::W1Type); }
void InterActiveWin::RadioTrans_Open(RadioButton* radio) { radio->setValue(WaterVars::W1Type); }

// The strength group's caption follows the mode that comes on, a refill included.
void InterActiveWin::RadioBightness_Action(RadioButton* radio)
{
    // A radio button that is going off writes nothing. Only the one that is on sets W1Type, so the
    // pair cannot overwrite each other whichever handler runs first.
    if (!radio->Value())
        return;
    GroupBrightnessBox()->setCaption(QStringLiteral("Brightness"));
    showStrengthPercents();
    styleChanged([] { WaterVars::W1Type = false; }, true);
}

// Switching the mode changes the flag, the caption and the read-outs, while the stored strengths
// of both marks stay as they are.
void InterActiveWin::RadioTrans_Action(RadioButton* radio)
{
    if (!radio->Value())
        return;
    GroupBrightnessBox()->setCaption(QStringLiteral("Transparency"));
    showStrengthPercents();
    styleChanged([] { WaterVars::W1Type = true; }, true);
}

} // namespace interactive
