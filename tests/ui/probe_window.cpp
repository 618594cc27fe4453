/*
 * Builds a window full of controls and records what happens to them. Layout gives the window its
 * size and title, then CreateControls makes the controls one after another, passing each control
 * set through set() and binding events to member handlers. The handlers append a line to the
 * shared log, so a test can read the order in which events arrived. Two handlers can throw, and a
 * third runs its work inside guard, which gives the tests failures both with and without a message
 * of the handler's own.
 */
#include "probe_window.h"

#include "platform/failures.h"

#include <stdexcept>

using namespace platform;
using namespace platform::ui;
using K = ControlKind;

// The minimum size equals the starting size, so the window can grow from 600 by 470 up to 2000 by
// 2000 but not shrink. It starts hidden.
void ProbeWindow::Layout()
{
    applyWindowSet(WindowSet{.Width = 600,
                             .Height = 470,
                             .MinWidth = 600,
                             .MinHeight = 470,
                             .MaxWidth = 2000,
                             .MaxHeight = 2000,
                             .BackColor = Colour(0x888888),
                             .Title = QStringLiteral("WaterMark Configuration"),
                             .Visible = false,
                             .LiveResize = false});
}

// Creation order matters. A container comes before the controls that name it with in(), and a
// handler is bound only after create has returned its control, so it hears nothing raised while
// that control was being made. Positions are measured from the window and not from the parent: the
// group box at y 86 with height 135 ends at 221, inside the tab panel that ends at 225.
void ProbeWindow::CreateControls()
{
    // The names run down the columns: left, center, right, each from upper to lower. Reordering
    // them would change which position a row number means.
    const QStringList positions{"Upper Left",  "Middle Left", "Lower Left",  "Upper Center", "Middle Center",
                                "Lower Center", "Upper Right", "Middle Right", "Lower Right"};

    // At the starting size the canvas fills y 235 to 435, between the tab panel's end at 225 and
    // the button row, whose topmost control starts at 440.
    create(set(ControlSet(K::Canvas, "Canvas1").at(100, 235, 400, 200).tab(0)));
    create(set(ControlSet(K::TabPanel, "TabPanel1")
                   .at(7, 50, 578, 175)
                   .locks(lock::Left | lock::Top | lock::Right)
                   .with("TabDefinition", joinRows({"Text 1", "Text 2"}))
                   .tab(1)
                   .size(12)));

    // Text 1 page.
    create(set(ControlSet(K::GroupBox, "GroupBoxx", 1)
                   .in("TabPanel1")
                   .page(1)
                   .at(17, 86, 560, 135)
                   .locks(lock::Left | lock::Top | lock::Right)
                   .caption("The First Line of Text to Watermark")
                   .size(12)));
    // The index in in() picks the element of the GroupBoxx array and is not the page number.
    // Element 1 sits on page 1, but element 0 sits on page 2, so index and page have to be given
    // separately.
    bind(create<TextField>(set(ControlSet(K::TextField, "WaterField")
                                   .in("GroupBoxx", 1)
                                   .page(1)
                                   .at(70, 108, 455, 21)
                                   .locks(lock::Left | lock::Top | lock::Right)
                                   .help("This is your watermark text")
                                   .size(12)))
             ->TextChange,
         &ProbeWindow::WaterField_TextChange);
    // Array indexes may have gaps: StaticTextx has only elements 19 and 0 here, and lookups go by
    // that number and not by creation order.
    create(set(ControlSet(K::Label, "StaticTextx", 19).in("GroupBoxx", 1).page(1).at(25, 108, 35, 22).text("Text 1").size(11)));
    // The pointer is kept because two events of the same control are bound. The set names no rows;
    // FontsPop_Open supplies them, so Open has to be raised after the bind below.
    auto* fonts = create<PopupMenu>(set(ControlSet(K::PopupMenu, "FontsPop")
                                            .in("GroupBoxx", 1)
                                            .page(1)
                                            .at(135, 136, 140, 20)
                                            .with("ListIndex", 1)
                                            .size(11)));
    bind(fonts->Open, &ProbeWindow::FontsPop_Open);
    bind(fonts->Change, &ProbeWindow::FontsPop_Change);
    // Unlike FontsPop, this menu gets its rows in the set itself, so both ways of filling a menu
    // are present.
    bind(create<PopupMenu>(set(ControlSet(K::PopupMenu, "PopupMenu1")
                                   .in("GroupBoxx", 1)
                                   .page(1)
                                   .at(25, 136, 100, 20)
                                   .rows(positions, true)
                                   .with("ListIndex", 9)
                                   .size(11)))
             ->Change,
         &ProbeWindow::PopupMenu1_Change);
    create(set(ControlSet(K::BevelButton, "CopyrightButton1")
                   .in("GroupBoxx", 1)
                   .page(1)
                   .at(25, 167, 20, 20)
                   .caption("\u00A9")
                   .with("Bold", true)
                   .size(12)));

    // Text 2 page.
    create(set(ControlSet(K::GroupBox, "GroupBoxx", 0)
                   .in("TabPanel1")
                   .page(2)
                   .at(17, 86, 560, 135)
                   .locks(lock::Left | lock::Top | lock::Right)
                   .caption("The Second Line of Text to Watermark")
                   .size(12)));
    // Locked to the right and top but not to the left, unlike WaterField, which also holds the
    // left side.
    bind(create<BevelButton>(set(ControlSet(K::BevelButton, "BoldBox2")
                                     .in("GroupBoxx", 0)
                                     .page(2)
                                     .at(354, 136, 20, 20)
                                     .locks(lock::Right | lock::Top)
                                     .caption("B")
                                     .with("Bold", true)
                                     .with("ButtonType", 1)
                                     .size(12)))
             ->Action,
         &ProbeWindow::BoldBox2_Action);
    // This is the control whose handler can be told to throw through throwInTileBox.
    bind(create<CheckBox>(set(ControlSet(K::CheckBox, "w2TileBox")
                                  .in("GroupBoxx", 0)
                                  .page(2)
                                  .at(498, 167, 70, 20)
                                  .caption("Tile")
                                  .size(11)))
             ->Action,
         &ProbeWindow::w2TileBox_Action);
    // The starting value 90 is half of the maximum 180, and the maximum is named first in the set.
    bind(create<Slider>(set(ControlSet(K::Slider, "Slider2")
                                .in("GroupBoxx", 0)
                                .page(2)
                                .at(116, 167, 90, 20)
                                .with("Maximum", 180)
                                .with("Value", 90)))
             ->ValueChanged,
         &ProbeWindow::Slider2_ValueChanged);

    // Around the tabs.
    create(set(ControlSet(K::PagePanel, "PagePanel1")
                   .at(7, -1, 582, 47)
                   .locks(lock::Left | lock::Top | lock::Right)
                   .with("PanelCount", 2)
                   .tab(2)));
    // The page number here counts the pages of PagePanel1, not the tabs of TabPanel1. The carriage
    // return splits the text into two lines, which is why Multiline is set.
    create(set(ControlSet(K::Label, "StaticTextx", 0)
                   .in("PagePanel1")
                   .page(1)
                   .at(12, 1, 576, 33)
                   .locks(lock::Left | lock::Top | lock::Right)
                   .text("Configure your Watermark.\rTry Brightness or Transparency.")
                   .with("Multiline", true)
                   .size(12)));
    create(set(ControlSet(K::PopupMenu, "WatermarkListPop")
                   .in("PagePanel1")
                   .page(2)
                   .at(345, 8, 192, 20)
                   .locks(lock::Top | lock::Right)));
    // The line is described twice and both forms must agree: left 80 plus width 430 gives X2 at
    // 510, and height 0 matches Y1 and Y2 both at 335.
    create(set(ControlSet(K::Line, "Line1")
                   .at(80, 335, 430, 0)
                   .hidden()
                   .with("X1", 80)
                   .with("Y1", 335)
                   .with("X2", 510)
                   .with("Y2", 335)));
    create(set(ControlSet(K::PushButton, "CancelButton1").at(20, 440, 69, 20).locks(lock::Left | lock::Bottom).caption("Cancel").size(12)));
    // The right edge is at 514 + 69 = 583, which leaves 17 to the window's edge at the starting
    // width of 600. Cancel is locked to the opposite side.
    bind(create<PushButton>(set(ControlSet(K::PushButton, "SaveButton1")
                                    .at(514, 440, 69, 20)
                                    .locks(lock::Right | lock::Bottom)
                                    .caption("Save")
                                    .with("Default", true)
                                    .size(12)))
             ->Action,
         &ProbeWindow::SaveButton1_Action);
    // This element of the GroupBoxx array has no in(), so it belongs to the window directly and
    // not to a tab page.
    create(set(ControlSet(K::GroupBox, "GroupBoxx", 4).at(512, 226, 75, 100).locks(lock::Right | lock::Bottom).caption("Text2").size(12)));
    bind(create<TextField>(set(ControlSet(K::TextField, "Text2X")
                                   .in("GroupBoxx", 4)
                                   .at(541, 271, 30, 22)
                                   .locks(lock::Right | lock::Bottom)
                                   .text("0")
                                   .size(11)))
             ->KeyDown,
         &ProbeWindow::Text2X_KeyDown);
    // RadioButton3 is bound before RadioButton4's set ticks RadioButton4 and so clears it.
    bind(create<RadioButton>(set(ControlSet(K::RadioButton, "RadioButton3")
                                     .at(227, 444, 146, 16)
                                     .locks(lock::Left | lock::Bottom)
                                     .caption("Use Transparency")
                                     .with("Value", true)
                                     .size(12)))
             ->Action,
         &ProbeWindow::RadioButton3_Action);
    // Both radio buttons ask for Value true, and the one created later wins, so the window starts
    // with RadioButton4 ticked. Swapping the two creations would reverse that.
    bind(create<RadioButton>(set(ControlSet(K::RadioButton, "RadioButton4")
                                     .at(100, 442, 117, 16)
                                     .locks(lock::Left | lock::Bottom)
                                     .caption("Use Brightness")
                                     .with("Value", true)
                                     .size(12)))
             ->Action,
         &ProbeWindow::RadioButton4_Action);

    // Fonts and failures.
    create(set(ControlSet(K::Label, "SmallLabel").at(400, 0, 100, 16).text("small").with("TextFont", "SmallSystem")));
    // Names a real family and a size, while SmallLabel above names SmallSystem and leaves the size
    // out, so the two labels cover both kinds of font request.
    create(set(ControlSet(K::Label, "ArialLabel").at(500, 0, 100, 16).text("arial").with("TextFont", "Arial").size(12)));
    bind(create<PushButton>(set(ControlSet(K::PushButton, "ThrowButton").at(300, 0, 40, 20).caption("Throw")))->Action,
         &ProbeWindow::ThrowButton_Action);
    bind(create<PushButton>(set(ControlSet(K::PushButton, "GuardButton").at(340, 0, 40, 20).caption("Guard")))->Action,
         &ProbeWindow::GuardButton_Action);
    create(set(ControlSet(K::Timer, "QuitTimer").with("Period", 1000)));
}

// Adds the three rows each time it runs without clearing the menu first, so it relies on Open
// coming once per control.
void ProbeWindow::FontsPop_Open(PopupMenu* pop)
{
    log << QStringLiteral("FontsPop_Open");
    for (const char* family : {"Arial", "Courier", "Times"})
        pop->AddRow(QString::fromLatin1(family));
}

void ProbeWindow::w2TileBox_Action(CheckBox* box)
{
    // Logged before the throw, so the log shows that the handler ran even when it fails.
    log << QStringLiteral("w2TileBox_Action %1").arg(box->Value());
    if (throwInTileBox)
        throw std::runtime_error("tile");
}

// Nothing here catches the exception, so it leaves the handler and goes to whatever raised the
// Action. It is a logic_error type, while the tile box throws a runtime_error; the two share only
// std::exception as a base.
void ProbeWindow::ThrowButton_Action()
{
    log << QStringLiteral("ThrowButton_Action");
    throw std::out_of_range("no such row");
}

void ProbeWindow::GuardButton_Action()
{
    // A handler with a message of its own; the box's failure reaches it.
    guard(QStringLiteral("Error in Guard button"), [this] {
        log << QStringLiteral("GuardButton_Action");
        // Setting the opposite of the current value makes sure the box really changes. If
        // throwInTileBox is set, the exception from w2TileBox_Action comes out of this call and
        // skips the next line; with the flag false the next line does run and is logged.
        w2TileBox()->setValue(!w2TileBox()->Value());
        log << QStringLiteral("not reached");
    });
}

bool ProbeWindow::Text2X_KeyDown(const QString& key)
{
    // An empty key is logged as 0, because at(0) must not be called on an empty string. The int 0
    // also makes the whole expression an int, so the code is written as a number: x gives 120 and
    // a gives 97.
    log << QStringLiteral("Text2X_KeyDown %1").arg(key.isEmpty() ? 0 : key.at(0).unicode());
    // Returning true uses the key up. The comparison is case-sensitive, so a capital X still gets
    // into the field.
    return key == QStringLiteral("x"); // keeps x out of the field
}
