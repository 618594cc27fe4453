// Everything around the tabs: the preview canvas and the tab panel, the page
// panel with the introduction and the saved-setup bar, Cancel and Save, the
// groups beside the canvas (the texts' positions, the preview's size and
// colour) and the brightness/transparency switch.
#include "app/picture_resources.h"
#include "editor/layout/layout_sets.h"

namespace editor {

using namespace layout;

namespace {

// The index tells apart controls that share one name, such as the GroupBoxx members 2 to 5 made
// below. It follows the tab number in the argument list and both are plain integers, so swapping
// them still compiles.
ControlSet onWindow(K kind, const char* name, QRect place, unsigned locks, int tab, qint32 index = platform::kNoIndex)
{
    return ControlSet(kind, QString::fromLatin1(name), index)
        .at(place.x(), place.y(), place.width(), place.height())
        .locks(locks)
        .tab(tab);
}

// The group number has to be the index its GroupBoxx was created with. Places stay in window
// coordinates, not relative to the group: Text1X at 41, 271 lies inside the group box that starts
// at 12, 226.
ControlSet inGroup(K kind, const char* name, int group, QRect place, unsigned locks, int tab)
{
    return onWindow(kind, name, place, locks, tab).in(QStringLiteral("GroupBoxx"), group);
}

// A member of the saved-setup bar, on the page panel's second page.
ControlSet onBar(K kind, const char* name, QRect place, unsigned locks, int tab)
{
    // Page 1 of the same panel holds the introduction, so the bar's controls can use the same area
    // of the window.
    return onWindow(kind, name, place, locks, tab).in(QStringLiteral("PagePanel1")).page(2);
}

// The callers pass the picture function itself, without calling it; the Open handlers further down
// call the same functions. The buttons share a top of 3 and a size of 37 by 37, so a caller gives
// only the left edge.
ControlSet barButton(const char* name, int left, unsigned locks, int tab, platform::PictureSource icon, int captionDelta,
                     const char* help)
{
    return onBar(K::BevelButton, name, {left, 3, 37, 37}, locks, tab)
        .icon(std::move(icon))
        .with("CaptionDelta", captionDelta)
        .with("AcceptFocus", true)
        .help(QString::fromLatin1(help));
}

// The rectangle and the two end points are given separately and have to describe the same line.
// Both are in window coordinates, and a horizontal line has a height of 0.
ControlSet guideLine(const char* name, QRect place, QLine ends)
{
    return ControlSet(K::Line, QString::fromLatin1(name))
        .at(place.x(), place.y(), place.width(), place.height())
        .hidden()
        .with("X1", ends.x1())
        .with("Y1", ends.y1())
        .with("X2", ends.x2())
        .with("Y2", ends.y2());
}

} // namespace

void watermark::createCanvasAndTabs()
{
    WATERMARK_BIND(create<Canvas>(onWindow(K::Canvas, "Canvas1", {100, 235, 400, 200}, kLeft, 0)), Paint, Canvas1_Paint);
    // The order of these captions fixes the page numbers, counted from 1, that onPage and the page
    // constants of the other tabs use. A caption inserted in the middle would leave the controls
    // after it on the wrong tab.
    create(onWindow(K::TabPanel, "TabPanel1", {7, 50, 578, 175}, kWide, 1)
               .with("TabDefinition", platform::joinRows({QStringLiteral("Text 1"), QStringLiteral("Text 2"),
                                                          QStringLiteral("Image 1"), QStringLiteral("Image Borders"),
                                                          QStringLiteral("Frames"), QStringLiteral("Nonvisual"),
                                                          QStringLiteral("Tips")}))
               .size(12));
}

void watermark::createPagePanel()
{
    // The count has to cover the pages used below: 1 for the introduction and 2 for the bar.
    create(onWindow(K::PagePanel, "PagePanel1", {7, -1, 582, 47}, kWide, 2).with("PanelCount", 2));
    // Index 0 of StaticTextx. The labels of the two text tabs use 16 to 21, 23 and 24 under the
    // same name, so a new label needs a number outside these.
    create(onWindow(K::Label, "StaticTextx", {12, 1, 576, 33}, kWide, 0, 0)
               .in(QStringLiteral("PagePanel1"))
               .page(1)
               .text(QStringLiteral("Configure your Watermark. Add 2 Different Text Lines, an Image, or Borders to Your "
                                    "Watermark.\rTry Brightness or Transparency to Preview Your Mark in the Two "
                                    "Different Modes."))
               .with("Multiline", true)
               .size(12));
    // The list ends at 345 + 192 = 537, just left of the load button at 546. Both are locked to
    // the right, so they keep their distance when the window changes its width.
    WATERMARK_BIND(create<PopupMenu>(onBar(K::PopupMenu, "WatermarkListPop", {345, 8, 192, 20}, kRight, 0)
                                         .help(QStringLiteral("Select the watermark to load. Push the folder button to load"))),
                   Open, WatermarkListPop_Open);
    // The left-hand buttons stand 41 apart, at 11, 52 and 93, which leaves 4 between them. Their
    // tab numbers do not follow that order: New is 1, Load 2, Manage 3 and Save 4.
    auto* newButton = create<BevelButton>(barButton("NewBevelbutton", 11, kLeft, 1, PictureResources::BARpage, 0,
                                                    "Create a new watermark with current settings"));
    WATERMARK_BIND(newButton, Action, NewBevelbutton_Action);
    WATERMARK_BIND(newButton, Open, NewBevelbutton_Open);
    auto* load = create<BevelButton>(
        barButton("BevelButton4", 546, kRight, 2, PictureResources::BARfolder1, 1, "Load the selected watermark"));
    WATERMARK_BIND(load, Action, BevelButton4_Action);
    WATERMARK_BIND(load, Open, BevelButton4_Open);
    auto* manage = create<BevelButton>(
        barButton("BevelButton5", 93, kLeft, 3, PictureResources::BARadvanced, 1, "Manage your watermarks"));
    WATERMARK_BIND(manage, Action, BevelButton5_Action);
    WATERMARK_BIND(manage, Open, BevelButton5_Open);
    auto* save = create<BevelButton>(
        barButton("SaveBevelButton", 52, kLeft, 4, PictureResources::BARsave, 0, "Save the current Watermark")
            .caption(QStringLiteral(" ")));
    WATERMARK_BIND(save, Action, SaveBevelButton_Action);
    WATERMARK_BIND(save, Open, SaveBevelButton_Open);
}

void watermark::createWindowButtons()
{
    // Two guides crossing at the centre of the canvas as made; never shown.
    create(guideLine("Line1", {80, 335, 430, 0}, {80, 335, 510, 335}));
    // The canvas starts at 100, 235 and measures 400 by 200, so its centre is 100 + 200 = 300
    // across and 235 + 100 = 335 down. This line keeps x at 300 and Line1 keeps y at 335; moving
    // or resizing the canvas in createCanvasAndTabs means new numbers for both.
    create(guideLine("Line2", {300, 219, 0, 230}, {300, 219, 300, 449}));
    // Cancel and Save share a top of 440, below the canvas and the groups, which end at 435. Their
    // locks tie them to opposite bottom corners of the window.
    WATERMARK_BIND(create<PushButton>(onWindow(K::PushButton, "CancelButton1", {20, 440, 69, 20}, kBottomLeft, 5)
                                          .caption(QStringLiteral("Cancel"))
                                          .help(QStringLiteral("Don't save and return"))
                                          .size(12)),
                   Action, CancelButton1_Action);
    WATERMARK_BIND(create<PushButton>(onWindow(K::PushButton, "SaveButton1", {514, 440, 69, 20}, kBottomRight, 6)
                                          .caption(QStringLiteral("Save"))
                                          .help(QStringLiteral("Save your settings"))
                                          .size(12)),
                   Action, SaveButton1_Action);
}

// Builds a group for each text line: GroupBoxx 2 left of the canvas for Text1 and GroupBoxx 4
// right of it for Text2. In both the box is created before its members, and the members' tab
// numbers start again at 0.
void watermark::createPositionGroups()
{
    // The last two numbers are tab 7 and index 2; the index is what the inGroup calls below repeat
    // to find their parent.
    create(onWindow(K::GroupBox, "GroupBoxx", {12, 226, 75, 100}, kBottomLeft, 7, 2).caption(QStringLiteral("Text1")).size(12));
    auto* x1 = create<TextField>(inGroup(K::TextField, "Text1X", 2, {41, 271, 30, 22}, kBottomLeft, 0).text(QStringLiteral("0")).size(11));
    WATERMARK_BIND(x1, LostFocus, Text1X_LostFocus);
    WATERMARK_BIND(x1, KeyDown, Text1X_KeyDown);
    auto* y1 = create<TextField>(inGroup(K::TextField, "Text1Y", 2, {41, 298, 30, 22}, kBottomLeft, 1).text(QStringLiteral("0")).size(11));
    WATERMARK_BIND(y1, KeyDown, Text1Y_KeyDown);
    WATERMARK_BIND(y1, LostFocus, Text1Y_LostFocus);
    create(inGroup(K::Label, "CustomBox1text1", 2, {21, 272, 11, 20}, kBottomLeft, 2).text(QStringLiteral("X")).size(12));
    create(inGroup(K::Label, "CustomBox1text", 2, {21, 299, 11, 20}, kBottomLeft, 3).text(QStringLiteral("Y")).size(12));
    // Last in the group's tab order with number 4, although it stands above the two fields.
    WATERMARK_BIND(create<CheckBox>(inGroup(K::CheckBox, "CustomBox1", 2, {16, 245, 64, 20}, kBottomLeft, 4)
                                        .caption(QStringLiteral("Custom"))
                                        .size(11)),
                   Action, CustomBox1_Action);

    // The same arrangement moved 500 to the right, for instance 12 to 512 and 41 to 541, and
    // locked to the right edge instead of the left. A change to the first group's layout has to be
    // repeated here.
    create(onWindow(K::GroupBox, "GroupBoxx", {512, 226, 75, 100}, kBottomRight, 8, 4).caption(QStringLiteral("Text2")).size(12));
    auto* x2 = create<TextField>(inGroup(K::TextField, "Text2X", 4, {541, 271, 30, 22}, kBottomRight, 0).text(QStringLiteral("0")).size(11));
    WATERMARK_BIND(x2, KeyDown, Text2X_KeyDown);
    WATERMARK_BIND(x2, LostFocus, Text2X_LostFocus);
    auto* y2 = create<TextField>(inGroup(K::TextField, "Text2Y", 4, {541, 298, 30, 22}, kBottomRight, 1).text(QStringLiteral("0")).size(11));
    WATERMARK_BIND(y2, KeyDown, Text2Y_KeyDown);
    WATERMARK_BIND(y2, LostFocus, Text2Y_LostFocus);
    create(inGroup(K::Label, "CustomBox2text1", 4, {521, 271, 11, 20}, kBottomRight, 2).text(QStringLiteral("X")).size(12));
    create(inGroup(K::Label, "CustomBox2text2", 4, {521, 299, 11, 20}, kBottomRight, 3).text(QStringLiteral("Y")).size(12));
    WATERMARK_BIND(create<CheckBox>(inGroup(K::CheckBox, "CustomBox2", 4, {516, 245, 64, 20}, kBottomRight, 4)
                                        .caption(QStringLiteral("Custom"))
                                        .size(11)),
                   Action, CustomBox2_Action);
}

// The left Canvas group holds the preview's size and the right one its colour. Both end level with
// the canvas at 435: 327 + 108 and 331 + 104.
void watermark::createCanvasGroups()
{
    create(onWindow(K::GroupBox, "GroupBoxx", {11, 327, 75, 108}, kBottomLeft, 9, 3).caption(QStringLiteral("Canvas")).size(11));
    // No event is bound to CanvasX or CanvasY here; CustomCanvas_Action reaches them through their
    // accessors to switch them on and off.
    create(inGroup(K::TextField, "CanvasX", 3, {40, 372, 30, 22}, kBottomLeft, 0).text(QStringLiteral("0")).size(11));
    create(inGroup(K::Label, "CustomCanvastext1", 3, {20, 373, 11, 20}, kBottomLeft, 1).text(QStringLiteral("X")).size(12));
    create(inGroup(K::TextField, "CanvasY", 3, {40, 400, 30, 22}, kBottomLeft, 2).text(QStringLiteral("0")).size(11));
    create(inGroup(K::Label, "CustomCanvastext2", 3, {20, 400, 11, 20}, kBottomLeft, 3).text(QStringLiteral("Y")).size(12));
    WATERMARK_BIND(create<CheckBox>(inGroup(K::CheckBox, "CustomCanvas", 3, {17, 348, 64, 20}, kBottomLeft, 4)
                                        .caption(QStringLiteral("Custom"))
                                        .hidden()
                                        .size(11)),
                   Action, CustomCanvas_Action);

    create(onWindow(K::GroupBox, "GroupBoxx", {512, 331, 75, 104}, kBottomRight, 10, 5).caption(QStringLiteral("Canvas")).size(11));
    // Shows a colour and has no event bound here; the button below it carries the action.
    create(inGroup(K::Rectangle, "Rectangle3", 5, {520, 381, 60, 20}, kBottomRight, 0));
    create(inGroup(K::Label, "StaticText15", 5, {533, 357, 35, 18}, kBottomRight, 1).text(QStringLiteral("Color")).size(12));
    WATERMARK_BIND(create<PushButton>(inGroup(K::PushButton, "CanvasColorButton", 5, {520, 407, 60, 18}, kBottomRight, 2)
                                          .caption(QStringLiteral("Change"))
                                          .size(10)),
                   Action, CanvasColorButton_Action);

    // Stands to the right of RadioButton4, at 227 against 100, but comes before it in the tab
    // order with 11 against 12.
    WATERMARK_BIND(create<RadioButton>(onWindow(K::RadioButton, "RadioButton3", {227, 444, 146, 16}, kBottomLeft, 11)
                                           .caption(QStringLiteral("Use Transparency"))
                                           .help(QStringLiteral("Use the transparent mode"))
                                           .size(12)),
                   Action, RadioButton3_Action);
    // Value is set on this button and not on RadioButton3, so the editor starts in brightness
    // mode. The mode labels on the text tabs start with the matching word, set in modeLabel.
    WATERMARK_BIND(create<RadioButton>(onWindow(K::RadioButton, "RadioButton4", {100, 442, 117, 16}, kBottomLeft, 12)
                                           .caption(QStringLiteral("Use Brightness"))
                                           .help(QStringLiteral("Use brightness mode"))
                                           .with("Value", true)
                                           .size(12)),
                   Action, RadioButton4_Action);
}

// The bar's buttons set their pictures again when they open.
void watermark::NewBevelbutton_Open(BevelButton* button) { button->setIcon(PictureResources::BARpage()); }
// The picture in each of these handlers has to be the one createPagePanel gave the same button; if
// only one place is changed, the button changes its picture when it opens.
void watermark::BevelButton4_Open(BevelButton* button) { button->setIcon(PictureResources::BARfolder1()); }
void watermark::BevelButton5_Open(BevelButton* button) { button->setIcon(PictureResources::BARadvanced()); }
void watermark::SaveBevelButton_Open(BevelButton* button) { button->setIcon(PictureResources::BARsave()); }

// The preview's size fields follow the box; nothing is rendered.
void watermark::CustomCanvas_Action(CheckBox* box)
{
    // One value drives both labels and both fields, so they cannot get out of step. The numbers
    // typed into the fields are left alone when they are switched off.
    const bool on = box->Value();
    CustomCanvastext1()->setEnabled(on);
    CustomCanvastext2()->setEnabled(on);
    CanvasX()->setEnabled(on);
    CanvasY()->setEnabled(on);
}

} // namespace editor
