/*
 * Gives the tests a window they can drive through its controls and then question through its log.
 * The accessors find a control by name, and by index for arrays, each time they are called, so
 * they are of use only once CreateControls has run. Events reach the private handlers, which write
 * to the log, and the public flag throwInTileBox changes what one of them does. The constructor's
 * choice takes effect earlier, while the controls are being created.
 */
#pragma once
// A window built the way every window of the program is: a window set, a
// table of control sets in creation order, handlers bound by name. Its
// controls copy a part of the setup editor's layout so the tests see real
// parents, pages, arrays and lock flags. Every handler writes to `log`.
#include "platform/ui/controls.h"

#include <QStringList>

// The handlers are private, so a test cannot call them directly; a handler's line in the log means
// that the bound event was really delivered.
class ProbeWindow : public platform::ui::Window {
public:
    // With reverseSets true, every control set is passed through reversed() before its control is
    // made. A test can build the window both ways and compare the results.
    explicit ProbeWindow(bool reverseSets = false) : reverse_(reverseSets) {}

    // The string must match the name given in CreateControls exactly, and the template type must
    // match the kind created there. The compiler checks neither, so a rename has to be made in
    // both places.
    platform::ui::TabPanel* TabPanel1() const { return control<platform::ui::TabPanel>(QStringLiteral("TabPanel1")); }
    // Valid indexes are 1 for the first text's box, 0 for the second text's box and 4 for the box
    // around Text2X.
    platform::ui::GroupBox* GroupBoxx(int index) const
    {
        return control<platform::ui::GroupBox>(QStringLiteral("GroupBoxx"), index);
    }
    platform::ui::TextField* WaterField() const { return control<platform::ui::TextField>(QStringLiteral("WaterField")); }
    platform::ui::PopupMenu* FontsPop() const { return control<platform::ui::PopupMenu>(QStringLiteral("FontsPop")); }
    platform::ui::PopupMenu* PopupMenu1() const { return control<platform::ui::PopupMenu>(QStringLiteral("PopupMenu1")); }
    platform::ui::Slider* Slider2() const { return control<platform::ui::Slider>(QStringLiteral("Slider2")); }
    platform::ui::CheckBox* w2TileBox() const { return control<platform::ui::CheckBox>(QStringLiteral("w2TileBox")); }
    platform::ui::BevelButton* BoldBox2() const { return control<platform::ui::BevelButton>(QStringLiteral("BoldBox2")); }
    platform::ui::BevelButton* CopyrightButton1() const
    {
        return control<platform::ui::BevelButton>(QStringLiteral("CopyrightButton1"));
    }
    // Elements 0 and 19 are the ones created.
    platform::ui::Label* StaticTextx(int index) const
    {
        return control<platform::ui::Label>(QStringLiteral("StaticTextx"), index);
    }
    platform::ui::Label* SmallLabel() const { return control<platform::ui::Label>(QStringLiteral("SmallLabel")); }
    platform::ui::Label* ArialLabel() const { return control<platform::ui::Label>(QStringLiteral("ArialLabel")); }
    platform::ui::PagePanel* PagePanel1() const { return control<platform::ui::PagePanel>(QStringLiteral("PagePanel1")); }
    platform::ui::PushButton* SaveButton1() const { return control<platform::ui::PushButton>(QStringLiteral("SaveButton1")); }
    // Shorthand for array element 4; no control carries the name GroupBoxx4.
    platform::ui::GroupBox* GroupBoxx4() const { return GroupBoxx(4); }
    platform::ui::TextField* Text2X() const { return control<platform::ui::TextField>(QStringLiteral("Text2X")); }
    platform::ui::RadioButton* RadioButton3() const
    {
        return control<platform::ui::RadioButton>(QStringLiteral("RadioButton3"));
    }
    platform::ui::RadioButton* RadioButton4() const
    {
        return control<platform::ui::RadioButton>(QStringLiteral("RadioButton4"));
    }
    platform::ui::PushButton* ThrowButton() const { return control<platform::ui::PushButton>(QStringLiteral("ThrowButton")); }
    platform::ui::PushButton* GuardButton() const { return control<platform::ui::PushButton>(QStringLiteral("GuardButton")); }
    platform::ui::Timer* QuitTimer() const { return control<platform::ui::Timer>(QStringLiteral("QuitTimer")); }

    // Holds the lines in the order the events came. Nothing in this class empties it, so a test
    // that cares only about later events has to clear it first.
    QStringList log;
    // Read each time the tile box's handler runs, so a test can switch it on after the window is
    // open. It also decides how far GuardButton_Action gets.
    bool throwInTileBox = false;

protected:
    void Layout() override;
    void CreateControls() override;
    // Goes to the same log as FontsPop_Open, so the order of the window's opening and a control's
    // opening can be read off.
    void Event_Open() override { log << QStringLiteral("Event_Open"); }
    void Event_Resized() override { log << QStringLiteral("Event_Resized"); }

private:
    // Works on its own copy and returns the set to use. A control added to CreateControls must go
    // through here too, or the reversed window would not cover it.
    platform::ControlSet set(platform::ControlSet s) const { return reverse_ ? s.reversed() : s; }

    // This handler is not given its control, so it looks the field up by name; FontsPop_Change
    // below receives the sender instead. Both forms can be bound.
    void WaterField_TextChange() { log << QStringLiteral("WaterField_TextChange ") + WaterField()->Text(); }
    void FontsPop_Open(platform::ui::PopupMenu* pop);
    void FontsPop_Change(platform::ui::PopupMenu* pop) { log << QStringLiteral("FontsPop_Change %1").arg(pop->ListIndex()); }
    void PopupMenu1_Change() { log << QStringLiteral("PopupMenu1_Change"); }
    void Slider2_ValueChanged(platform::ui::Slider* s) { log << QStringLiteral("Slider2_ValueChanged %1").arg(s->Value()); }
    void w2TileBox_Action(platform::ui::CheckBox* box);
    void BoldBox2_Action() { log << QStringLiteral("BoldBox2_Action"); }
    // The value is logged because the handler also runs when ticking RadioButton4 clears this
    // button, and the name alone would not tell the two cases apart.
    void RadioButton3_Action(platform::ui::RadioButton* r) { log << QStringLiteral("RadioButton3_Action %1").arg(r->Value()); }
    void RadioButton4_Action(platform::ui::RadioButton* r) { log << QStringLiteral("RadioButton4_Action %1").arg(r->Value()); }
    void SaveButton1_Action() { log << QStringLiteral("SaveButton1_Action"); }
    void ThrowButton_Action();
    void GuardButton_Action();
    // The result tells the field whether the key has been dealt with; true keeps the character
    // out.
    bool Text2X_KeyDown(const QString& key);

    // Set once by the constructor and read only while controls are created.
    bool reverse_;
};
