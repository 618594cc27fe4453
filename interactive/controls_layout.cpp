// The interactive window's set and its 72 controls, in creation order, with
// their events bound. Positions are window coordinates, also inside groups.
#include "interactive/interactive_win.h"

#include "app/picture_resources.h"
#include "engine/strength.h"

namespace interactive {

using platform::ControlSet;
using K = platform::ControlKind;
namespace lock = platform::lock;

namespace {

// The default that set() gives a control. A control that needs other edges names its full set in a
// later locks() call, not just the edges that differ.
constexpr unsigned kTopLeft = lock::Left | lock::Top;
constexpr unsigned kTopRight = lock::Top | lock::Right;
constexpr unsigned kBottomLeft = lock::Left | lock::Bottom;
constexpr unsigned kBottomRight = lock::Right | lock::Bottom;

// Both size lists share these 28 rows, so a row number means the same size in either. The steps
// are even only up to row 11 ("24"); row 12 is "28", so a size cannot be worked out as 2 x (row +
// 1). selectSizeRow takes a row number from the setup, so a row inserted in the middle would
// change what stored numbers mean.
const QStringList kSizeRows{"2",  "4",  "6",  "8",  "10",  "12",  "14",  "16",  "18",  "20",
                            "22", "24", "28", "36", "48",  "60",  "66",  "72",  "80",  "88",
                            "100", "120", "150", "200", "250", "300", "350", "400"};

// Decides which kinds set() gives a font. Sliders, scroll bars, separators, the canvas and the
// progress bar fall to the default and get none; a new kind that draws text has to be listed here
// to receive one.
bool showsText(K kind)
{
    switch (kind) {
    case K::BevelButton:
    case K::CheckBox:
    case K::GroupBox:
    case K::Label:
    case K::PopupMenu:
    case K::PushButton:
    case K::RadioButton:
    case K::TextField:
        return true;
    default:
        return false;
    }
}

// A control as most of this window's are: locked left and top, in the small
// system font where it shows text.
ControlSet set(K kind, const char* name, int left, int top, int width, int height, int tab,
               qint32 index = platform::kNoIndex)
{
    // With kNoIndex the control stands alone under its name. A real index makes it one member of
    // an array, as with BevelButton1 and ROTBevel, whose accessors look up name and index
    // together.
    ControlSet s(kind, QString::fromLatin1(name), index);
    s.at(left, top, width, height).locks(kTopLeft).tab(tab);
    // This font goes in first. systemFont() and the rotation buttons name TextFont again further
    // along the chain, so their value comes after this one.
    if (showsText(kind))
        s.with("TextFont", "SmallSystem");
    return s;
}

// The tab number counts within the group and starts again at 0 there, while left and top stay
// window coordinates. Each group box below is created before the members that name it.
ControlSet member(const char* group, K kind, const char* name, int left, int top, int width, int height, int tab)
{
    return set(kind, name, left, top, width, height, tab).in(QString::fromLatin1(group));
}

// Every group box starts at the window's top edge and is 95 high, so only its left edge and width
// vary; members must keep their own bottoms above 95.
ControlSet groupBox(const char* name, const char* caption, int left, int width, int tab)
{
    return set(K::GroupBox, name, left, 0, width, 95, tab).caption(QString::fromLatin1(caption)).size(9);
}

ControlSet label(ControlSet s, const char* text, int align, bool multiline)
{
    return s.text(QString::fromLatin1(text)).with("TextAlign", align).with("Multiline", multiline);
}

// Bevel buttons: push 0, toggle 1, sticky 2.
ControlSet bevel(ControlSet s, int type, int style, int iconAlign = 0)
{
    return s.with("ButtonType", type).with("Bevel", style).with("IconAlign", iconAlign);
}

// Wrapped around a finished set so that System follows the SmallSystem that set() has already put
// on a text control; used the other way round, the small font would come last.
ControlSet systemFont(ControlSet s, double size = 12) { return s.with("TextFont", "System").size(size); }

// style is the name of a property, "Bold", "Italic" or "Underline", and is switched on for the
// button itself, so its one letter is drawn in the style it toggles. The name is plain text, so
// the compiler does not catch a misspelling.
ControlSet styleButton(const char* name, int left, int top, const char* caption, const char* style,
                       const char* help, int tab)
{
    return systemFont(bevel(member("GroupBox1", K::BevelButton, name, left, top, 20, 20, tab), 1, 0))
        .caption(QString::fromLatin1(caption))
        .with(style, true)
        .help(QString::fromLatin1(help));
}

// Starts each slider at 0 with the same steps; only the maximum differs, 180 for the rotations and
// 255 for the strengths. With LiveScroll off, the strength sliders bind Moved besides
// ValueChanged, and that event carries the position.
ControlSet slider(ControlSet s, int maximum)
{
    return s.with("Minimum", 0).with("Maximum", maximum).with("Value", 0).with("LineStep", 1).with("PageStep", 20)
        .with("LiveScroll", false);
}

platform::PictureSource presetIcon(int index)
{
    using platform::PicturePtr;
    // Ordered column by column, top to bottom, to match the member index: 0 to 2 are the left
    // column, 3 to 5 the middle, 6 to 8 the right. The entries are functions, handed on without
    // being called here. index must be 0 to 8.
    static PicturePtr (*const icons[])() = {PictureResources::TLPict, PictureResources::MLPict, PictureResources::BLPict,
                                            PictureResources::TMPict, PictureResources::MMPict, PictureResources::BMPict,
                                            PictureResources::TRPict, PictureResources::MRPict, PictureResources::BRPict};
    return icons[index];
}

// Member index = column x 3 + row; the window-level tab order puts member 0
// second and members 1 to 8 after the style buttons.
ControlSet preset(int index)
{
    // Member 0 gets tab 1, GroupBox1 takes 2, and members 1 to 8 get 3 to 10, which leaves 11 for
    // the first mark radio.
    const int tab = index == 0 ? 1 : 2 + index;
    // A step of 31 for buttons of 30 leaves one pixel between them. Member 5 is column 1, row 2,
    // so it stands at 239, 64. The whole grid ends at 300 across, short of GroupBox1 at 309.
    return bevel(set(K::BevelButton, "BevelButton1", 208 + 31 * (index / 3), 2 + 31 * (index % 3), 30, 30, tab, index),
                 2, 1, 1)
        .icon(presetIcon(index));
}

} // namespace

// Handler is written once and gives both the member function and its name as text, so a rename
// cannot leave the two apart. control must appear only once in the expansion: several uses below
// pass a create() call, and a second mention would build the control twice.
#define BIND(control, Event, Handler) bindNamed((control)->Event, &InterActiveWin::Handler, #Handler)

void InterActiveWin::Layout()
{
    // The positions of the controls locked to the right or bottom are written against this
    // starting size: Cancel ends at 1003, 544 inside 1020 x 550. A change of size here means
    // moving those numbers too.
    applyWindowSet(platform::WindowSet{.Width = 1020,
                                       .Height = 550,
                                       .MinWidth = 650,
                                       .MinHeight = 650,
                                       .BackColor = platform::Colour(0xAAAAAA),
                                       .Title = QStringLiteral("Interactive Mode"),
                                       .LiveResize = false});
}

// The three steps run in creation order, which the accessors in the header also follow. Moving a
// control from one step to another changes that order, even if its tab number stays.
void InterActiveWin::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

// The rule, preset 0 and the size, rotation and style group; presets 1 to 8.
void InterActiveWin::_CreateControls0()
{
    create(set(K::Separator, "Separator1", 1, 92, 1070, 10, 0).locks(lock::Left | lock::Top | lock::Right));
    // All nine presets share these three handlers; each handler learns which one it is about from
    // the button passed to it. The lambda is used only within this method, so holding this is
    // enough.
    const auto bindPreset = [this](BevelButton* b) {
        BIND(b, MouseEnter, BevelButton1_MouseEnter);
        BIND(b, MouseExit, BevelButton1_MouseExit);
        BIND(b, Action, BevelButton1_Action);
    };
    // Member 0 is created apart from the others, ahead of the size group, to keep its place in the
    // creation order; the loop at the end of this method makes the rest.
    bindPreset(create<BevelButton>(preset(0)));

    // The groups stand side by side with small gaps: this one covers 309 to 517, brightness 521 to
    // 605, saved setups 612 to 723 and "Other" 729 to 894. Widening one means shifting those to
    // its right.
    create(groupBox("GroupBox1", "Size, Rotate and Font", 309, 208, 2)
               .help(QStringLiteral("Change the Font Size or the rotation of the text")));
    auto* size1 = create<PopupMenu>(member("GroupBox1", K::PopupMenu, "PopupMenu1", 314, 31, 52, 18, 0).rows(kSizeRows).with("ListIndex", 0));
    // Handlers are bound after create() has returned, so nothing create() does with the starting
    // row can run them. An Open event reaches its handler only if it is raised after this point.
    BIND(size1, Open, PopupMenu1_Open);
    BIND(size1, Change, PopupMenu1_Change);
    auto* size2 = create<PopupMenu>(member("GroupBox1", K::PopupMenu, "PopupMenu2", 314, 69, 52, 18, 1).rows(kSizeRows).with("ListIndex", 0));
    BIND(size2, Open, PopupMenu2_Open);
    BIND(size2, Change, PopupMenu2_Change);
    // The upper row of the group, tops 26 to 31, belongs to text 1 and the lower, 65 to 69, to
    // text 2; the "1" or "2" at the end of a control's name says the same.
    auto* turn1 = create<Slider>(slider(member("GroupBox1", K::Slider, "Slider1", 373, 31, 60, 18, 2), 180));
    BIND(turn1, Open, Slider1_Open);
    BIND(turn1, ValueChanged, Slider1_ValueChanged);
    auto* turn2 = create<Slider>(slider(member("GroupBox1", K::Slider, "Slider2", 373, 69, 60, 18, 3), 180));
    BIND(turn2, Open, Slider2_Open);
    BIND(turn2, ValueChanged, Slider2_ValueChanged);
    create(label(member("GroupBox1", K::Label, "StaticText8", 350, 17, 65, 12, 4), "Text 1", 1, true).size(9));
    create(label(member("GroupBox1", K::Label, "StaticText9", 350, 56, 65, 12, 5), "Text 2", 1, true).size(9));

    auto* bold1 = create<BevelButton>(styleButton("BoldBox1", 445, 26, "B", "Bold", "Bold watermark text 1", 6));
    BIND(bold1, Open, BoldBox1_Open);
    BIND(bold1, Action, BoldBox1_Action);
    auto* italic1 = create<BevelButton>(styleButton("ItalicBox1", 466, 26, "i", "Italic", "Italics of watermark text 1", 7));
    BIND(italic1, Open, ItalicBox1_Open);
    BIND(italic1, Action, ItalicBox1_Action);
    auto* under1 = create<BevelButton>(styleButton("UnderlineBox1", 487, 26, "U", "Underline", "Underline watermark text 1", 8));
    BIND(under1, Open, UnderlineBox1_Open);
    BIND(under1, Action, UnderlineBox1_Action);
    // Spelt Boldbox2, unlike BoldBox1. The accessor looks the control up by this same text, so the
    // two must change together.
    auto* bold2 = create<BevelButton>(styleButton("Boldbox2", 445, 65, "B", "Bold", "Bold watermark text 2", 9));
    BIND(bold2, Open, Boldbox2_Open);
    BIND(bold2, Action, Boldbox2_Action);
    auto* italic2 = create<BevelButton>(styleButton("ItalicBox2", 466, 65, "i", "Italic", "Italics of watermark text 2", 10));
    BIND(italic2, Open, ItalicBox2_Open);
    BIND(italic2, Action, ItalicBox2_Action);
    auto* under2 = create<BevelButton>(styleButton("UnderlineBox2", 487, 65, "U", "Underline", "Underline watermark text 2", 11));
    BIND(under2, Open, UnderlineBox2_Open);
    BIND(under2, Action, UnderlineBox2_Action);

    // Starts at 1 because member 0 exists already; starting at 0 would create it a second time.
    for (int index = 1; index <= 8; ++index)
        bindPreset(create<BevelButton>(preset(index)));
}

// The mark radios, the scroll bars, the canvas and the window's buttons.
void InterActiveWin::_CreateControls1()
{
    // The mark radios form a column with a step of 21: tops 5, 26, 47 and, for "All", 68. They are
    // window-level controls, so their tabs carry on from the last preset's 10.
    auto* text1 = create<RadioButton>(set(K::RadioButton, "Text1button", 131, 5, 60, 20, 11).caption(QStringLiteral("Text 1")));
    BIND(text1, GotFocus, Text1button_GotFocus);
    BIND(text1, Action, Text1button_Action);
    auto* text2 = create<RadioButton>(set(K::RadioButton, "text2Button", 131, 26, 59, 20, 12).caption(QStringLiteral("Text 2")));
    BIND(text2, GotFocus, text2Button_GotFocus);
    BIND(text2, Action, text2Button_Action);
    auto* image1 = create<RadioButton>(set(K::RadioButton, "Image1button", 131, 47, 66, 20, 13).caption(QStringLiteral("Image 1")));
    BIND(image1, GotFocus, Image1button_GotFocus);
    BIND(image1, Action, Image1button_Action);

    // ScrollBar2 is the horizontal bar, 605 wide and 15 high, and ScrollBar1 the vertical one, 16
    // wide and 355 high. Both start hidden.
    auto* across = create<ScrollBar>(set(K::ScrollBar, "ScrollBar2", 15, 498, 605, 15, 14).hidden());
    BIND(across, ValueChanged, ScrollBar2_ValueChanged);
    auto* down = create<ScrollBar>(set(K::ScrollBar, "ScrollBar1", 1052, 108, 16, 355, 15).hidden());
    BIND(down, ValueChanged, ScrollBar1_ValueChanged);

    // Created after the scroll bars although it ends the radio column, so its tab is 16 rather
    // than 14. It is the one mark radio that starts switched on.
    auto* all = create<RadioButton>(set(K::RadioButton, "AllButton", 131, 68, 43, 20, 16).caption(QStringLiteral("All")).with("Value", true));
    BIND(all, GotFocus, AllButton_GotFocus);
    BIND(all, Action, AllButton_Action);

    // Locked on three sides but not on the left, unlike set()'s default. The size is only a
    // starting one, since refitCanvas sizes the canvas to the window's room and the preview.
    auto* canvas = create<Canvas>(set(K::Canvas, "Canvas1", 38, 107, 668, 388, 17).locks(lock::Top | lock::Right | lock::Bottom));
    BIND(canvas, MouseDown, Canvas1_MouseDown);
    BIND(canvas, Paint, Canvas1_Paint);

    // disableAllButCancel leaves this button working after a failed load, so it must keep an
    // Action that can close the window without a photo.
    auto* cancel = create<PushButton>(set(K::PushButton, "PushButton5", 934, 526, 69, 18, 18).locks(kBottomRight).caption(QStringLiteral("Cancel")));
    BIND(cancel, Action, PushButton5_Action);
    // Default is set on this button alone in the window. The lock is chosen before systemFont()
    // wraps the set, which changes nothing but the font and size.
    auto* mark = create<PushButton>(systemFont(set(K::PushButton, "MarkButton", 906, 7, 100, 20, 19).locks(kTopRight))
                                        .caption(QStringLiteral("WaterMark"))
                                        .with("Default", true));
    BIND(mark, Action, MarkButton_Action);
    create(label(set(K::Label, "ShortCutText", 907, 40, 101, 21, 20).locks(kTopRight), "ShortCut Key:", 0, true));
    // Runs from -10 to 1031, past both edges of the 1020 wide window, so the rule shows no gap at
    // its ends.
    create(set(K::Separator, "Separator2", -10, 517, 1041, 10, 21).locks(lock::Left | lock::Right | lock::Bottom));
    // A read-out in a text field: read-only and disabled, so the user cannot type a scale. It
    // spans 329 to 367, four pixels from the button on either side.
    create(set(K::TextField, "ScaleText", 329, 525, 38, 20, 22)
               .locks(kBottomLeft)
               .text(QStringLiteral("100"))
               .with("ReadOnly", true)
               .with("Border", true)
               .disabled());
    auto* smaller = create<BevelButton>(systemFont(bevel(set(K::BevelButton, "ScaleDownButton", 305, 525, 20, 20, 23), 0, 0))
                                            .locks(kBottomLeft)
                                            .caption(QStringLiteral("..."))
                                            .hidden());
    BIND(smaller, Action, ScaleDownButton_Action);
    auto* larger = create<BevelButton>(systemFont(bevel(set(K::BevelButton, "ScaleUpButton", 371, 525, 20, 20, 24), 0, 0))
                                           .locks(kBottomLeft)
                                           .caption(QStringLiteral("..."))
                                           .hidden());
    BIND(larger, Action, ScaleUpButton_Action);
    auto* configure = create<PushButton>(systemFont(set(K::PushButton, "ConfigButton", 903, 65, 100, 20, 25).locks(kTopRight))
                                             .caption(QStringLiteral("Configure")));
    BIND(configure, Action, ConfigButton_Action);

    // Index and angle go together: member 0 is "0", 1 is "90", 2 is "180" and 3 is "270". Both
    // tables need one entry for each pass of the loop.
    static const char* const turns[] = {"0", "90", "180", "270"};
    static const int lefts[] = {79, 107, 135, 164};
    for (int index = 0; index < 4; ++index) {
        // One name with index 0 to 3, so all four share ROTBevel_Action and the handler tells them
        // apart by the member it is given. Tabs run from 26 to 29, leaving 30 for the "Rotation :"
        // label, and only member 0 starts with Value on.
        auto* turn = create<BevelButton>(bevel(set(K::BevelButton, "ROTBevel", lefts[index], 526, 24, 20, 26 + index, index), 0, 0)
                                             .locks(kBottomLeft)
                                             .caption(QString::fromLatin1(turns[index]))
                                             .with("TextFont", "Arial")
                                             .with("Bold", true)
                                             .with("Value", index == 0)
                                             .size(9));
        BIND(turn, Action, ROTBevel_Action);
    }
    create(label(set(K::Label, "StaticText2", 1, 527, 68, 19, 30).locks(kBottomLeft), "Rotation :", 2, false));
}

// The nudge arrows, "Meta Data", the brightness, other and saved-setup
// groups and the bottom bar's read-outs.
void InterActiveWin::_CreateControls2()
{
    // The four arrows form a cross around an empty middle: up and down share left 45, left and
    // right share top 38. The icon is passed as a function, as in presetIcon.
    const auto arrow = [](const char* name, int left, int top, platform::PicturePtr (*icon)(), int tab) {
        return systemFont(bevel(set(K::BevelButton, name, left, top, 35, 35, tab), 0, 0)).icon(icon);
    };
    // Controls with a single event are created inside BIND and need no variable; those with more
    // are kept in one so that each event binds to the same control.
    BIND(create<BevelButton>(arrow("UpButton", 45, 21, PictureResources::newupPict, 31)), Action, UpButton_Action);
    BIND(create<BevelButton>(arrow("RightButton", 84, 38, PictureResources::newrightPict, 32)), Action, RightButton_Action);
    BIND(create<BevelButton>(arrow("LeftButton", 8, 38, PictureResources::newleftPict, 33)), Action, LeftButton_Action);
    BIND(create<BevelButton>(arrow("DownButton", 45, 58, PictureResources::newdownPict, 34)), Action, DownButton_Action);
    BIND(create<BevelButton>(bevel(set(K::BevelButton, "EXIFBevel", 200, 525, 87, 20, 35), 0, 1)
                                 .locks(kBottomLeft)
                                 .caption(QStringLiteral("Meta Data"))),
         Action, EXIFBevel_Action);
    create(label(set(K::Label, "StaticText3", 15, 2, 104, 14, 36), "Minor Adjustments", 0, true));

    create(groupBox("GroupBrightnessBox", "Brightness", 521, 84, 37));
    // Three events are bound here, against two for a rotation slider: Moved passes a position of
    // its own, separate from the ValueChanged that reports the slider.
    auto* strength1 = create<Slider>(slider(member("GroupBrightnessBox", K::Slider, "BrightSlider1", 528, 31, 70, 18, 0), 255));
    BIND(strength1, Open, BrightSlider1_Open);
    BIND(strength1, ValueChanged, BrightSlider1_ValueChanged);
    BIND(strength1, Moved, BrightSlider1_Moved);
    auto* strength2 = create<Slider>(slider(member("GroupBrightnessBox", K::Slider, "BrightSlider2", 528, 69, 70, 18, 1), 255));
    BIND(strength2, Open, BrightSlider2_Open);
    BIND(strength2, ValueChanged, BrightSlider2_ValueChanged);
    BIND(strength2, Moved, BrightSlider2_Moved);
    // The caption numbers run against the sliders': StaticText6 names the lower slider,
    // BrightSlider2, and StaticText7 the upper one, BrightSlider1.
    create(label(member("GroupBrightnessBox", K::Label, "StaticText6", 528, 56, 36, 12, 2), "Text 2", 0, true).size(9));
    create(label(member("GroupBrightnessBox", K::Label, "StaticText7", 529, 17, 36, 12, 3), "Text 1", 0, true).size(9));
    // Each strength as what it gives the photo, at the slider's right end.
    const auto percent = [](const char* name, int top, int tab, int line) {
        // Spans 564 to 598, and 598 is also where the sliders end (528 + 70). The text starts
        // empty and is filled from the slider positions by showStrengthPercents; line, 1 or 2,
        // picks the matching help.
        return label(member("GroupBrightnessBox", K::Label, name, 564, top, 34, 12, tab), "", 2, false)
            .size(9)
            .help(engine::strengthReadoutHelp(line));
    };
    create(percent("BrightPercent1", 17, 4, 1));
    create(percent("BrightPercent2", 56, 5, 2));

    // The hidden mark is on the box alone; the check boxes and radios inside it carry none of
    // their own.
    create(groupBox("GroupOtherBox", "Other", 729, 165, 38).hidden());
    const auto band = [](const char* name, const char* caption, int left, int top, int width, int tab) {
        return member("GroupOtherBox", K::CheckBox, name, left, top, width, 20, tab).caption(QString::fromLatin1(caption)).size(9);
    };
    // The four border boxes stand two by two, at 732 and 808 across and 53 and 73 down, under the
    // pair of radios at top 20.
    auto* top = create<CheckBox>(band("CheckBoxTop", "Top Border", 732, 53, 74, 0));
    BIND(top, Open, CheckBoxTop_Open);
    BIND(top, Action, CheckBoxTop_Action);
    auto* bottom = create<CheckBox>(band("CheckBoxBottom", "Bottom Border", 808, 53, 82, 1));
    BIND(bottom, Open, CheckBoxBottom_Open);
    BIND(bottom, Action, CheckBoxBottom_Action);
    auto* right = create<CheckBox>(band("CheckBoxRight", "Right Border", 732, 73, 74, 2));
    BIND(right, Open, CheckBoxRight_Open);
    BIND(right, Action, CheckBoxRight_Action);
    auto* left = create<CheckBox>(band("CheckBoxLeft", "Left Border", 808, 73, 74, 3));
    BIND(left, Open, CheckBoxLeft_Open);
    BIND(left, Action, CheckBoxLeft_Action);
    // Brightness is the starting choice; Transparency below is given no Value. The name is spelt
    // RadioBightness here, in the accessor and in the handlers, so a correction has to reach them
    // all together.
    auto* brightness = create<RadioButton>(member("GroupOtherBox", K::RadioButton, "RadioBightness", 735, 20, 71, 16, 4)
                                               .caption(QStringLiteral("Brightness"))
                                               .with("Value", true)
                                               .size(9));
    BIND(brightness, Open, RadioBightness_Open);
    BIND(brightness, Action, RadioBightness_Action);
    auto* transparency = create<RadioButton>(member("GroupOtherBox", K::RadioButton, "RadioTrans", 806, 20, 84, 16, 5)
                                                 .caption(QStringLiteral("Transparency"))
                                                 .size(9));
    BIND(transparency, Action, RadioTrans_Action);
    BIND(transparency, Open, RadioTrans_Open);

    // Outside the window's focus order; while shown, placed by the window's width (placeReadoutAndProgress).
    create(set(K::ProgressBar, "ProgressBar1", 822, 532, 100, 12, 0).locks(kBottomRight).with("Maximum", 100).hidden());
    // The bottom bar runs on from the scale buttons, which end at 391: this button covers 411 to
    // 521, and the custom-position read-out starts at 538.
    BIND(create<PushButton>(systemFont(set(K::PushButton, "SavedSetupsButton", 411, 526, 110, 18, 39).locks(kBottomLeft))
                                .caption(QStringLiteral("Saved Setups"))),
         Action, SavedSetupsButton_Action);

    create(groupBox("GroupBoxSaved", "Saved Setups", 612, 111, 40));
    // Created without rows, unlike the size lists. They come later and match listedSetups_ row for
    // row, since a Load uses the chosen row to find its file.
    BIND(create<PopupMenu>(member("GroupBoxSaved", K::PopupMenu, "PopupMenu3SS", 617, 37, 100, 18, 0).with("ListIndex", 0)),
         Change, PopupMenu3SS_Change);
    // Buttons of 34 at a step of 33 overlap by one pixel, so neighbours share an edge: New at 616,
    // Save at 649, Load at 682.
    const auto barButton = [](const char* name, int left, platform::PicturePtr (*icon)(), int tab) {
        return systemFont(bevel(member("GroupBoxSaved", K::BevelButton, name, left, 58, 34, 34, tab), 0, 0)).icon(icon);
    };
    auto* save = create<BevelButton>(barButton("BevelSave", 649, PictureResources::BARsave, 1));
    BIND(save, Open, BevelSave_Open);
    BIND(save, Action, BevelSave_Action);
    auto* load = create<BevelButton>(barButton("BevelLoad", 682, PictureResources::BARfolder1, 2));
    BIND(load, Open, BevelLoad_Open);
    BIND(load, Action, BevelLoad_Action);
    // Leftmost of the three but created last, with tab 3, so the focus goes Save, Load, New while
    // the eye reads New, Save, Load.
    auto* fresh = create<BevelButton>(barButton("BevelNew", 616, PictureResources::BARpage, 3));
    BIND(fresh, Open, BevelNew_Open);
    BIND(fresh, Action, BevelNew_Action);
    // The heading over the list and its buttons, worded in their order from left to right. It is
    // created after them and takes the group's last tab, 4.
    create(label(member("GroupBoxSaved", K::Label, "StaticText1", 617, 17, 89, 15, 4), "New/Save/Load", 1, true).size(9));

    // Placed by the window's width (placeReadoutAndProgress); cut where its stretch ends.
    create<Label>(label(set(K::Label, "CustomText", 538, 532, 262, 14, 41).locks(kBottomRight), "", 0, false))
        ->setElideMode(Qt::ElideRight);
}

#undef BIND

} // namespace interactive
