// The interactive window as built: its set, its 72 controls as one table,
// the handlers bound to their events, and the look of the finished window.
#include "interactive_fixture.h"

#include "app/picture_resources.h"
#include "platform/failures.h"
#include "platform/special_folders.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

using namespace platform;
using namespace platform::ui;
using interactive::InterActiveWin;
using K = ControlKind;

namespace {

// Answers an empty optional where the control carries no such layout value; intOf, boolOf and
// textOf each turn that into a fallback of their own.
std::optional<PropValue> value(const Control* c, const char* key) { return c->layoutValue(key); }
// A missing value reads as -12345, a number no row of the table uses, so a forgotten Left or Width
// fails the comparison instead of passing as 0. The value must be held as a qint32: std::get
// throws on another type rather than converting it.
qint32 intOf(const Control* c, const char* key)
{
    const auto v = value(c, key);
    return v ? std::get<qint32>(*v) : -12345;
}
// The caller names the fallback because absence has a meaning of its own: the table test passes
// true for "Visible" and "Enabled", so a control that never set them counts as shown and enabled.
bool boolOf(const Control* c, const char* key, bool otherwise)
{
    const auto v = value(c, key);
    return v ? std::get<bool>(*v) : otherwise;
}
// A missing text reads as an empty string, which lets the table test join Caption and Text without
// asking which of the two a kind has.
QString textOf(const Control* c, const char* key)
{
    const auto v = value(c, key);
    return v ? std::get<QString>(*v) : QString();
}

// Spells the locked edges in the fixed order left, top, right, bottom. The table is compared as
// plain text, so a row has to keep that order: "LTR" matches, "LRT" would not.
QString locksOf(const Control* c)
{
    QString s;
    if (c->LockLeft())
        s += u'L';
    if (c->LockTop())
        s += u'T';
    if (c->LockRight())
        s += u'R';
    if (c->LockBottom())
        s += u'B';
    return s;
}

// What one control is expected to be when built. The table test takes rows and controls pairwise
// by position, so a new control needs its row at the same place in the list.
struct Row {
    const char* name;
    // -1 for a control that is not one of an array; the test turns it into kNoIndex before
    // comparing.
    int index;
    K kind;
    // Name of the enclosing group, or "" for a control that stands directly on the window. Focus
    // numbers start again at 0 inside each group.
    const char* parent;
    // Measured from the window's corner even inside a group: PopupMenu1 is at 314, 31 while its
    // GroupBox1 starts at 309, 0.
    QRect place;
    const char* locks;
    const char* text; // Caption or Text
    int tab;          // -1: outside the focus order
    const char* font; // "" for kinds without text
    double size;      // 0: the font's default
    // "B", "I", "U" or "". It is compared as a whole, so a row can ask for one style at most, and
    // the two others are then required to be off.
    const char* style;
    const char* help;
    // The control's own setting, not whether it can be seen: CheckBoxTop has true here although
    // its group starts hidden.
    bool visible;
};

const char* kSmall = "SmallSystem";
const char* kPercentHelp1 = "Watermark text 1 on the photo: its opacity in transparency mode, the strength of its colour "
                            "against white in brightness mode";
const char* kPercentHelp2 = "Watermark text 2 on the photo: its opacity in transparency mode, the strength of its colour "
                            "against white in brightness mode";

// Creation order, 1 to 72.
const Row kRows[] = {
    {"Separator1", -1, K::Separator, "", {1, 92, 1070, 10}, "LTR", "", 0, "", 0, "", "", true},
    {"BevelButton1", 0, K::BevelButton, "", {208, 2, 30, 30}, "LT", "", 1, kSmall, 0, "", "", true},
    {"GroupBox1", -1, K::GroupBox, "", {309, 0, 208, 95}, "LT", "Size, Rotate and Font", 2, kSmall, 9, "",
     "Change the Font Size or the rotation of the text", true},
    {"PopupMenu1", -1, K::PopupMenu, "GroupBox1", {314, 31, 52, 18}, "LT", "", 0, kSmall, 0, "", "", true},
    {"PopupMenu2", -1, K::PopupMenu, "GroupBox1", {314, 69, 52, 18}, "LT", "", 1, kSmall, 0, "", "", true},
    {"Slider1", -1, K::Slider, "GroupBox1", {373, 31, 60, 18}, "LT", "", 2, "", 0, "", "", true},
    {"Slider2", -1, K::Slider, "GroupBox1", {373, 69, 60, 18}, "LT", "", 3, "", 0, "", "", true},
    {"StaticText8", -1, K::Label, "GroupBox1", {350, 17, 65, 12}, "LT", "Text 1", 4, kSmall, 9, "", "", true},
    {"StaticText9", -1, K::Label, "GroupBox1", {350, 56, 65, 12}, "LT", "Text 2", 5, kSmall, 9, "", "", true},
    {"BoldBox1", -1, K::BevelButton, "GroupBox1", {445, 26, 20, 20}, "LT", "B", 6, "System", 12, "B", "Bold watermark text 1", true},
    {"ItalicBox1", -1, K::BevelButton, "GroupBox1", {466, 26, 20, 20}, "LT", "i", 7, "System", 12, "I", "Italics of watermark text 1", true},
    {"UnderlineBox1", -1, K::BevelButton, "GroupBox1", {487, 26, 20, 20}, "LT", "U", 8, "System", 12, "U", "Underline watermark text 1", true},
    {"Boldbox2", -1, K::BevelButton, "GroupBox1", {445, 65, 20, 20}, "LT", "B", 9, "System", 12, "B", "Bold watermark text 2", true},
    {"ItalicBox2", -1, K::BevelButton, "GroupBox1", {466, 65, 20, 20}, "LT", "i", 10, "System", 12, "I", "Italics of watermark text 2", true},
    {"UnderlineBox2", -1, K::BevelButton, "GroupBox1", {487, 65, 20, 20}, "LT", "U", 11, "System", 12, "U", "Underline watermark text 2", true},
    {"BevelButton1", 1, K::BevelButton, "", {208, 33, 30, 30}, "LT", "", 3, kSmall, 0, "", "", true},
    {"BevelButton1", 2, K::BevelButton, "", {208, 64, 30, 30}, "LT", "", 4, kSmall, 0, "", "", true},
    {"BevelButton1", 3, K::BevelButton, "", {239, 2, 30, 30}, "LT", "", 5, kSmall, 0, "", "", true},
    {"BevelButton1", 4, K::BevelButton, "", {239, 33, 30, 30}, "LT", "", 6, kSmall, 0, "", "", true},
    {"BevelButton1", 5, K::BevelButton, "", {239, 64, 30, 30}, "LT", "", 7, kSmall, 0, "", "", true},
    {"BevelButton1", 6, K::BevelButton, "", {270, 2, 30, 30}, "LT", "", 8, kSmall, 0, "", "", true},
    {"BevelButton1", 7, K::BevelButton, "", {270, 33, 30, 30}, "LT", "", 9, kSmall, 0, "", "", true},
    {"BevelButton1", 8, K::BevelButton, "", {270, 64, 30, 30}, "LT", "", 10, kSmall, 0, "", "", true},
    {"Text1button", -1, K::RadioButton, "", {131, 5, 60, 20}, "LT", "Text 1", 11, kSmall, 0, "", "", true},
    {"text2Button", -1, K::RadioButton, "", {131, 26, 59, 20}, "LT", "Text 2", 12, kSmall, 0, "", "", true},
    {"Image1button", -1, K::RadioButton, "", {131, 47, 66, 20}, "LT", "Image 1", 13, kSmall, 0, "", "", true},
    {"ScrollBar2", -1, K::ScrollBar, "", {15, 498, 605, 15}, "LT", "", 14, "", 0, "", "", false},
    {"ScrollBar1", -1, K::ScrollBar, "", {1052, 108, 16, 355}, "LT", "", 15, "", 0, "", "", false},
    {"AllButton", -1, K::RadioButton, "", {131, 68, 43, 20}, "LT", "All", 16, kSmall, 0, "", "", true},
    {"Canvas1", -1, K::Canvas, "", {38, 107, 668, 388}, "TRB", "", 17, "", 0, "", "", true},
    {"PushButton5", -1, K::PushButton, "", {934, 526, 69, 18}, "RB", "Cancel", 18, kSmall, 0, "", "", true},
    {"MarkButton", -1, K::PushButton, "", {906, 7, 100, 20}, "TR", "WaterMark", 19, "System", 12, "", "", true},
    {"ShortCutText", -1, K::Label, "", {907, 40, 101, 21}, "TR", "ShortCut Key:", 20, kSmall, 0, "", "", true},
    {"Separator2", -1, K::Separator, "", {-10, 517, 1041, 10}, "LRB", "", 21, "", 0, "", "", true},
    {"ScaleText", -1, K::TextField, "", {329, 525, 38, 20}, "LB", "100", 22, kSmall, 0, "", "", true},
    {"ScaleDownButton", -1, K::BevelButton, "", {305, 525, 20, 20}, "LB", "...", 23, "System", 12, "", "", false},
    {"ScaleUpButton", -1, K::BevelButton, "", {371, 525, 20, 20}, "LB", "...", 24, "System", 12, "", "", false},
    {"ConfigButton", -1, K::PushButton, "", {903, 65, 100, 20}, "TR", "Configure", 25, "System", 12, "", "", true},
    {"ROTBevel", 0, K::BevelButton, "", {79, 526, 24, 20}, "LB", "0", 26, "Arial", 9, "B", "", true},
    {"ROTBevel", 1, K::BevelButton, "", {107, 526, 24, 20}, "LB", "90", 27, "Arial", 9, "B", "", true},
    {"ROTBevel", 2, K::BevelButton, "", {135, 526, 24, 20}, "LB", "180", 28, "Arial", 9, "B", "", true},
    {"ROTBevel", 3, K::BevelButton, "", {164, 526, 24, 20}, "LB", "270", 29, "Arial", 9, "B", "", true},
    {"StaticText2", -1, K::Label, "", {1, 527, 68, 19}, "LB", "Rotation :", 30, kSmall, 0, "", "", true},
    {"UpButton", -1, K::BevelButton, "", {45, 21, 35, 35}, "LT", "", 31, "System", 12, "", "", true},
    {"RightButton", -1, K::BevelButton, "", {84, 38, 35, 35}, "LT", "", 32, "System", 12, "", "", true},
    {"LeftButton", -1, K::BevelButton, "", {8, 38, 35, 35}, "LT", "", 33, "System", 12, "", "", true},
    {"DownButton", -1, K::BevelButton, "", {45, 58, 35, 35}, "LT", "", 34, "System", 12, "", "", true},
    {"EXIFBevel", -1, K::BevelButton, "", {200, 525, 87, 20}, "LB", "Meta Data", 35, kSmall, 0, "", "", true},
    {"StaticText3", -1, K::Label, "", {15, 2, 104, 14}, "LT", "Minor Adjustments", 36, kSmall, 0, "", "", true},
    {"GroupBrightnessBox", -1, K::GroupBox, "", {521, 0, 84, 95}, "LT", "Brightness", 37, kSmall, 9, "", "", true},
    {"BrightSlider1", -1, K::Slider, "GroupBrightnessBox", {528, 31, 70, 18}, "LT", "", 0, "", 0, "", "", true},
    {"BrightSlider2", -1, K::Slider, "GroupBrightnessBox", {528, 69, 70, 18}, "LT", "", 1, "", 0, "", "", true},
    {"StaticText6", -1, K::Label, "GroupBrightnessBox", {528, 56, 36, 12}, "LT", "Text 2", 2, kSmall, 9, "", "", true},
    {"StaticText7", -1, K::Label, "GroupBrightnessBox", {529, 17, 36, 12}, "LT", "Text 1", 3, kSmall, 9, "", "", true},
    {"BrightPercent1", -1, K::Label, "GroupBrightnessBox", {564, 17, 34, 12}, "LT", "", 4, kSmall, 9, "", kPercentHelp1, true},
    {"BrightPercent2", -1, K::Label, "GroupBrightnessBox", {564, 56, 34, 12}, "LT", "", 5, kSmall, 9, "", kPercentHelp2, true},
    {"GroupOtherBox", -1, K::GroupBox, "", {729, 0, 165, 95}, "LT", "Other", 38, kSmall, 9, "", "", false},
    {"CheckBoxTop", -1, K::CheckBox, "GroupOtherBox", {732, 53, 74, 20}, "LT", "Top Border", 0, kSmall, 9, "", "", true},
    {"CheckBoxBottom", -1, K::CheckBox, "GroupOtherBox", {808, 53, 82, 20}, "LT", "Bottom Border", 1, kSmall, 9, "", "", true},
    {"CheckBoxRight", -1, K::CheckBox, "GroupOtherBox", {732, 73, 74, 20}, "LT", "Right Border", 2, kSmall, 9, "", "", true},
    {"CheckBoxLeft", -1, K::CheckBox, "GroupOtherBox", {808, 73, 74, 20}, "LT", "Left Border", 3, kSmall, 9, "", "", true},
    {"RadioBightness", -1, K::RadioButton, "GroupOtherBox", {735, 20, 71, 16}, "LT", "Brightness", 4, kSmall, 9, "", "", true},
    {"RadioTrans", -1, K::RadioButton, "GroupOtherBox", {806, 20, 84, 16}, "LT", "Transparency", 5, kSmall, 9, "", "", true},
    {"ProgressBar1", -1, K::ProgressBar, "", {822, 532, 100, 12}, "RB", "", -1, "", 0, "", "", false},
    {"SavedSetupsButton", -1, K::PushButton, "", {411, 526, 110, 18}, "LB", "Saved Setups", 39, "System", 12, "", "", true},
    {"GroupBoxSaved", -1, K::GroupBox, "", {612, 0, 111, 95}, "LT", "Saved Setups", 40, kSmall, 9, "", "", true},
    {"PopupMenu3SS", -1, K::PopupMenu, "GroupBoxSaved", {617, 37, 100, 18}, "LT", "", 0, kSmall, 0, "", "", true},
    {"BevelSave", -1, K::BevelButton, "GroupBoxSaved", {649, 58, 34, 34}, "LT", "", 1, "System", 12, "", "", true},
    {"BevelLoad", -1, K::BevelButton, "GroupBoxSaved", {682, 58, 34, 34}, "LT", "", 2, "System", 12, "", "", true},
    {"BevelNew", -1, K::BevelButton, "GroupBoxSaved", {616, 58, 34, 34}, "LT", "", 3, "System", 12, "", "", true},
    {"StaticText1", -1, K::Label, "GroupBoxSaved", {617, 17, 89, 15}, "LT", "New/Save/Load", 4, kSmall, 9, "", "", true},
    {"CustomText", -1, K::Label, "", {538, 532, 262, 14}, "RB", "", 41, kSmall, 0, "", "", true},
};

// The window-level controls shown now that overlap another, as "A/B"
// pairs; the two rules are lines the bands stand on and are left out.
QStringList overlaps(const InterActiveWin& w)
{
    // Keeps the controls that have a widget, belong to no group and are not hidden themselves.
    // isVisibleTo(&w) leaves the window's own state out of it, so the answer does not depend on
    // whether the window is on screen.
    std::vector<const Control*> shown;
    for (const Control* c : w.controls())
        if (c->kind() != K::Separator && c->InitialParent().isEmpty() && c->widget() && c->widget()->isVisibleTo(&w))
            shown.push_back(c);
    QStringList pairs;
    // Starting j after i compares each pair once and no control with itself, so a pair is named in
    // creation order. Rectangles that only stand side by side do not count: UpButton covers 45 to
    // 79 across and RightButton begins at 84.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->bounds().intersects(shown[j]->bounds()))
                pairs << shown[i]->Name() + u'/' + shown[j]->Name();
    return pairs;
}

// The read-out shows what fits of its text: the whole, or its start cut with "…".
::testing::AssertionResult showsText(Label* readout)
{
    // Text() is the full string the label was given, while the QLabel behind it holds what is
    // painted; the two differ once the text has been shortened.
    const QString whole = readout->Text();
    const QString shown = static_cast<QLabel*>(readout->widget())->text();
    // Measured with the widget's own font, so the check follows whatever font the platform
    // supplies. A text exactly as wide as the label still fits.
    if (readout->widget()->fontMetrics().horizontalAdvance(shown) > readout->Width())
        return ::testing::AssertionFailure() << "\"" << shown.toStdString() << "\" is wider than " << readout->Width();
    // A cut text needs at least one character before the ellipsis, and what is left without the
    // ellipsis must be the start of the whole. "Even…" would pass for "Evening light"; a lone "…"
    // would not, as it tells the user nothing.
    const bool cut = shown.size() > 1 && shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1));
    if (shown != whole && !cut)
        return ::testing::AssertionFailure() << "shows \"" << shown.toStdString() << "\" of \"" << whole.toStdString() << '"';
    return ::testing::AssertionSuccess();
}

// Three custom marks far from the corner: the longest read-out there is.
void setThreeCustomMarks()
{
    // Fills the shared WaterVars settings, so it has to run before the window is opened; both
    // tests that use it do so.
    WaterVars::W1Text = QStringLiteral("Evening light");
    WaterVars::W2Text = QStringLiteral("Second line");
    WaterVars::WiPath = testing_support::fixture(QStringLiteral("plain.png"));
    // One flag for each mark. Both callers check that the read-out then says "Custom" three times
    // before they measure anything.
    WaterVars::W1Custom = WaterVars::W2Custom = WaterVars::WICustom = true;
    // The positions are kept as text. They lie inside the 4000 x 3000 photo both callers open: the
    // farthest is 3600, 2800.
    WaterVars::W1PicX = QStringLiteral("3600");
    WaterVars::W1PicY = QStringLiteral("2800");
    WaterVars::W2PicX = QStringLiteral("3200");
    WaterVars::W2PicY = QStringLiteral("2400");
    WaterVars::WIPicX = QStringLiteral("3000");
    WaterVars::WIPicY = QStringLiteral("2000");
}

} // namespace

// Checks the window's own layout values first, then walks controls() and kRows side by side.
// Places are read with layoutValue and not bounds(), because bounds() moves with the window's size
// while the table holds the places the controls were built with.
TEST_F(InteractiveTest, TheWindowSetAndItsSeventyControlsAsTheTableHasThem)
{
    InterActiveWin* w = openFor(QString()); // no photo: nothing but the building
    EXPECT_EQ(w->Title(), QStringLiteral("Interactive Mode"));
    // The size the places in the table were drawn for; the locks move controls from there when the
    // window becomes larger or smaller.
    EXPECT_EQ(std::get<qint32>(*w->layoutValue("Width")), 1020);
    EXPECT_EQ(std::get<qint32>(*w->layoutValue("Height")), 550);
    EXPECT_EQ(w->minimumContentSize(), QSize(650, 650));
    EXPECT_EQ(w->maximumContentSize(), QSize(32000, 32000));
    EXPECT_TRUE(w->Resizeable());
    EXPECT_FALSE(std::get<bool>(*w->layoutValue("HasBackColor")));
    EXPECT_FALSE(std::get<bool>(*w->layoutValue("LiveResize")));
    EXPECT_NE(w->palette().color(QPalette::Window), QColor(0xAA, 0xAA, 0xAA)); // the standard background
    // Nothing loaded: the radios as created.
    EXPECT_TRUE(w->AllButton()->Value());
    EXPECT_FALSE(w->Text1button()->Value());

    // An assertion that ends the test, because the loop below indexes controls() by row and a
    // shorter list would be read past its end.
    ASSERT_EQ(w->controls().size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& r = kRows[i];
        const Control* c = w->controls()[i];
        // Names the row in a failure message by its position from 1, its name and its array index:
        // the second row becomes "2 BevelButton1(0)", the first just "1 Separator1".
        const std::string where = std::to_string(i + 1) + " " + r.name + (r.index >= 0 ? "(" + std::to_string(r.index) + ")" : "");
        EXPECT_EQ(c->Name(), QLatin1String(r.name)) << where;
        // The table's -1 is translated here, so the rows do not depend on the value kNoIndex has.
        EXPECT_EQ(c->Index(), r.index < 0 ? kNoIndex : r.index) << where;
        EXPECT_EQ(c->kind(), r.kind) << where;
        EXPECT_EQ(c->InitialParent(), QLatin1String(r.parent)) << where;
        // One comparison for all four numbers. If any of them was never set, intOf puts -12345 in
        // its place and the rectangle cannot match.
        EXPECT_EQ(QRect(intOf(c, "Left"), intOf(c, "Top"), intOf(c, "Width"), intOf(c, "Height")), r.place) << where;
        EXPECT_EQ(locksOf(c), QLatin1String(r.locks)) << where;
        // Joining works because the key that is missing reads as empty: a button gives "Cancel" +
        // "". If a control had both, the joined text would match neither and the row would fail.
        const QString text = textOf(c, "Caption") + textOf(c, "Text");
        EXPECT_EQ(text, QLatin1String(r.text)) << where;
        // ProgressBar1 is the one row with -1, and its TabIndex is left unchecked.
        if (r.tab >= 0) {
            EXPECT_EQ(c->TabIndex(), r.tab) << where;
        }
        // An empty font name skips this check only; the size below is still compared, with 0
        // expected for kinds without text.
        if (*r.font) {
            EXPECT_EQ(c->TextFont(), QLatin1String(r.font)) << where;
        }
        // A control without a size of its own answers an empty optional, which stands for the 0 in
        // the table.
        EXPECT_EQ(c->TextSize().value_or(0), r.size) << where;
        const QString style = QLatin1String(r.style);
        // All three styles are checked for each row, so a "B" row fails if the button is also
        // italic or underlined.
        EXPECT_EQ(c->Bold(), style == u'B') << where;
        EXPECT_EQ(c->Italic(), style == u'I') << where;
        EXPECT_EQ(c->Underline(), style == u'U') << where;
        EXPECT_EQ(c->HelpTag(), QLatin1String(r.help)) << where;
        EXPECT_EQ(boolOf(c, "Visible", true), r.visible) << where;
        // ScaleText is the one control built disabled. The comparison with QLatin1String goes by
        // the characters, not by the pointer in the row.
        EXPECT_EQ(boolOf(c, "Enabled", true), r.name != QLatin1String("ScaleText")) << where;
    }
}

// Covers what the table leaves out: icons, button types, list entries, slider ranges and default
// buttons. Some values come from the open handlers and not from the building, so those are
// compared with WaterVars instead of fixed numbers.
TEST_F(InteractiveTest, ButtonsListsAndRangesStartAsBuilt)
{
    InterActiveWin* w = openFor(QString());
    using PictureResources::PicturePtr;
    // In the order of the array index, which runs down each column before going to the next: 0 to
    // 2 stand at 208 across, 3 to 5 at 239, 6 to 8 at 270. Index 3 is therefore TMPict, at the top
    // of the middle column.
    PicturePtr (*const presets[])() = {PictureResources::TLPict, PictureResources::MLPict, PictureResources::BLPict,
                                       PictureResources::TMPict, PictureResources::MMPict, PictureResources::BMPict,
                                       PictureResources::TRPict, PictureResources::MRPict, PictureResources::BRPict};
    for (int i = 0; i < 9; ++i) {
        BevelButton* b = w->BevelButton1(i);
        EXPECT_EQ(b->Icon(), presets[i]()) << i;
        // Needed beside the comparison above: if the picture could not be loaded, both sides would
        // be null and still equal.
        EXPECT_NE(b->Icon(), nullptr) << i;
        EXPECT_EQ(b->ButtonType(), 2) << i; // sticky
        EXPECT_EQ(intOf(b, "Bevel"), 1);
        EXPECT_EQ(intOf(b, "IconAlign"), 1);
    }
    // Pairs each remaining picture button with the resource its icon comes from; the first four
    // should show the resource itself, the last three a copy in another size.
    const struct {
        BevelButton* button;
        PicturePtr (*icon)();
    } icons[] = {{w->UpButton(), PictureResources::newupPict},   {w->RightButton(), PictureResources::newrightPict},
                 {w->LeftButton(), PictureResources::newleftPict}, {w->DownButton(), PictureResources::newdownPict},
                 {w->BevelSave(), PictureResources::BARsave},     {w->BevelLoad(), PictureResources::BARfolder1},
                 {w->BevelNew(), PictureResources::BARpage}};
    for (const auto& i : icons) {
        EXPECT_NE(i.button->Icon(), nullptr);
        // The saved-setup buttons show their own 23 x 23 copies; the resources stay.
        const bool small = i.button->Name().startsWith(QLatin1String("Bevel"));
        // Told by the start of the name: BevelSave, BevelLoad and BevelNew take this branch, the
        // four arrow buttons the other.
        if (small) {
            EXPECT_EQ(i.button->Icon()->image().size(), QSize(23, 23)) << i.button->Name().toStdString();
            // If the shared resource had been scaled in place, it would be 23 x 23 as well, and
            // every other user of the picture would get the small one.
            EXPECT_NE(i.icon()->image().size(), QSize(23, 23));
        } else {
            EXPECT_EQ(i.button->Icon(), i.icon()) << i.button->Name().toStdString();
        }
        EXPECT_EQ(i.button->ButtonType(), 0);
        EXPECT_EQ(intOf(i.button, "Bevel"), 0);
    }
    EXPECT_EQ(intOf(w->EXIFBevel(), "Bevel"), 1);
    for (BevelButton* b : {w->BoldBox1(), w->ItalicBox1(), w->UnderlineBox1(), w->Boldbox2(), w->ItalicBox2(), w->UnderlineBox2()}) {
        EXPECT_EQ(b->ButtonType(), 1);
        EXPECT_FALSE(b->Value());
    }

    for (PopupMenu* list : {w->PopupMenu1(), w->PopupMenu2()}) {
        // Ends the test if the count is wrong, as entry 27 is read below and is the last of 28.
        // The three entries looked at pin the start, the middle and the end of the list.
        ASSERT_EQ(list->ListCount(), 28);
        EXPECT_EQ(list->List(0), QStringLiteral("2"));
        EXPECT_EQ(list->List(11), QStringLiteral("24"));
        EXPECT_EQ(list->List(27), QStringLiteral("400"));
    }
    // The open handlers then show the setup.
    EXPECT_EQ(w->PopupMenu1()->ListIndex(), WaterVars::W1SizeList);
    EXPECT_EQ(w->PopupMenu2()->ListIndex(), WaterVars::W2SizeList);
    EXPECT_EQ(w->PopupMenu3SS()->ListCount(), 0);
    // The rotation sliders run from 0 to 180 and hold the angle plus 90, so -90 degrees is at 0,
    // no rotation at 90 and 90 degrees at 180. The brightness sliders hold their setting
    // unchanged.
    const struct {
        QAbstractSlider* slider;
        int maximum;
        int page;
        int value;
    } ranges[] = {{w->Slider1(), 180, 20, WaterVars::W1Rotation + 90},
                  {w->Slider2(), 180, 20, WaterVars::W2Rotation + 90},
                  {w->BrightSlider1(), 255, 20, WaterVars::W1Transparency},
                  {w->BrightSlider2(), 255, 20, WaterVars::W2Transparency},
                  {w->ScrollBar1(), 100, 20, 0},
                  {w->ScrollBar2(), 100, 20, 0}};
    for (const auto& r : ranges) {
        EXPECT_EQ(r.slider->minimum(), 0);
        EXPECT_EQ(r.slider->maximum(), r.maximum);
        EXPECT_EQ(r.slider->value(), r.value);
        EXPECT_EQ(r.slider->singleStep(), 1);
        EXPECT_EQ(r.slider->pageStep(), r.page);
        // With tracking off, Qt reports a new value when the user lets go of the slider and not at
        // each step of the drag.
        EXPECT_FALSE(r.slider->hasTracking());
    }
    EXPECT_TRUE(w->MarkButton()->Default());
    EXPECT_FALSE(w->PushButton5()->Default());
    // The button is captioned "Cancel", yet its Cancel property is off; the caption alone gives it
    // no special role.
    EXPECT_FALSE(w->PushButton5()->Cancel());
    EXPECT_TRUE(w->ScaleText()->ReadOnly());
    EXPECT_EQ(w->ProgressBar1()->Maximum(), 100);
    EXPECT_TRUE(w->RadioBightness()->Value());
    EXPECT_FALSE(w->RadioTrans()->Value());
    // The group's children show and hide with it (it follows the window's
    // width from the opening on), though each is visible itself.
    EXPECT_EQ(w->CheckBoxTop()->isVisible(), w->GroupOtherBox()->isVisible());
    // Visible() is the check box's own setting and stays true while its group is hidden;
    // isVisible() above also depends on the group and the window.
    EXPECT_TRUE(w->CheckBoxTop()->Visible());
}

// Opens the window with an empty resource folder. The buttons must come up without icons, and the
// missing pictures must add nothing to the messages.
TEST_F(InteractiveTest, MissingIconFilesLeaveButtonsBareWithoutAMessage)
{
    platform::setResourceFolder(testing_support::freshFolder(QStringLiteral("no-pictures")));
    // Without this, pictures loaded by an earlier test could still be handed out and the empty
    // folder would go unnoticed.
    PictureResources::forgetAll();
    InterActiveWin* w = openFor(QString());
    EXPECT_EQ(w->BevelButton1(0)->Icon(), nullptr);
    EXPECT_EQ(w->UpButton()->Icon(), nullptr);
    EXPECT_EQ(w->BevelSave()->Icon(), nullptr);
    // The one message comes from opening without a photo. Comparing the whole list proves that no
    // further message was added for the icons.
    EXPECT_EQ(messages->messages, QStringList{QStringLiteral("error opening interactive mode")});
    delete w;
    // Drops what was remembered while the folder was empty, so that later tests look for their
    // pictures anew.
    PictureResources::forgetAll();
}

// Resizes the window step by step with the longest read-out and checks that the label stays inside
// the window, touches no neighbour and still shows readable text.
TEST_F(InteractiveTest, TheCustomReadoutKeepsToItsOwnStretchAtEveryWidth)
{
    setThreeCustomMarks();
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 4000, 3000));
    w->show();
    settle();
    Label* readout = w->CustomText();
    const QString whole = readout->Text();
    // The rest is only worth measuring with the longest text, so the test ends here if one of the
    // three marks is absent from it.
    ASSERT_EQ(whole.count(QStringLiteral("Custom")), 3) << whole.toStdString();
    // The tool tip carries the full text, which is how a user can read it where the label shows
    // only its start.
    EXPECT_EQ(readout->toolTip(), whole);
    // From the narrowest width the window allows, 650, to the full width of 1280, where the label
    // is expected to show everything.
    for (int width : {650, 700, 1000, 1100, 1280}) {
        SCOPED_TRACE(width);
        w->setSize(width, 700);
        settle();
        const QRect place = readout->bounds();
        EXPECT_GE(place.left(), 0);
        EXPECT_LE(place.right(), w->Width());
        // Stricter than overlaps(): the separator lines are included here, so the read-out may not
        // touch them either.
        for (Control* c : w->controls())
            if (c != readout && c->widget() && c->widget()->isVisibleTo(w) && c->InitialParent().isEmpty()) {
                EXPECT_FALSE(c->bounds().intersects(place)) << c->Name().toStdString();
            }
        EXPECT_TRUE(showsText(readout));
        // Only the painted text may be shortened. If the label's own Text() were cut, the missing
        // end could not come back when the window is widened.
        EXPECT_EQ(readout->Text(), whole);
        EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
        saveScreenshot(w, QStringLiteral("interactive-readout-%1").arg(width));
    }
    // The whole read-out at the full width.
    EXPECT_EQ(static_cast<QLabel*>(readout->widget())->text(), whole);
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

// Looks at the window in the middle of a write. The save dialog is replaced by a function that
// runs its checks while the bar is up and then answers as if cancelled, so each round ends with
// the window still open and no file written.
TEST_F(InteractiveTest, TheProgressBarOfAWaterMarkWriteCoversNoControlAtEveryWidth)
{
    setThreeCustomMarks();
    WaterVars::WIpicture = Picture::fromImage(QImage(WaterVars::WiPath)); // as a loaded setup holds it
    const QString photo = writePhoto(QStringLiteral("p.jpg"), 4000, 3000);
    const struct {
        int width;
        bool atItsPlace; // 100 wide, 12 left of Cancel
    } widths[] = {{650, false}, {700, false}, {760, false}, {1000, true}, {1100, true}, {1280, true}};
    // These variables are shared with the dialog function below, which captures them by reference;
    // each round sets them before it clicks MarkButton.
    InterActiveWin* w = nullptr;
    int width = 0;
    bool atItsPlace = false;
    // Counts the calls of the dialog function. Its checks are skipped silently if the write never
    // gets that far, and the count at the end of the test brings that to light.
    int asked = 0;
    // The save dialog comes while the write is under way: the window as it is
    // then, after its events have run; the dialog is cancelled, so no file.
    platform::DialogRunners runners = platform::dialogs();
    // Called from inside the write, so the window is in its writing state for as long as this
    // function has not returned.
    runners.saveFile = [&](const platform::SaveFileRequest&) {
        ++asked;
        QEventLoop loop;
        // The inner timer is only set once the outer one has fired, so the loop goes round at
        // least twice before it quits and layout events posted by the first pass are handled too.
        QTimer::singleShot(0, &loop, [&] { QTimer::singleShot(0, &loop, &QEventLoop::quit); });
        loop.exec();
        ProgressBar* bar = w->ProgressBar1();
        EXPECT_TRUE(bar->isVisibleTo(w));
        EXPECT_EQ(bar->Value(), 40);
        EXPECT_TRUE(overlaps(*w).isEmpty()) << overlaps(*w).join(u' ').toStdString();
        EXPECT_TRUE(showsText(w->CustomText()));
        EXPECT_TRUE(clippedCaptions(*w).isEmpty()) << clippedCaptions(*w).join(u' ').toStdString();
        // The ordinary place: 100 wide with a gap of 12 makes 112 to the left of Cancel, and 18
        // above the lower edge. With the built numbers that is 934 - 112 = 822 and 550 - 18 = 532,
        // as the table has it.
        const QRect itsPlace(w->PushButton5()->Left() - 112, w->Height() - 18, 100, 12);
        // Compares two truths, so it works both ways: at the narrow widths the bar must have left
        // its ordinary place, at the wide ones it must be exactly there.
        EXPECT_EQ(bar->bounds() == itsPlace, atItsPlace) << bar->Left() << "," << bar->Top() << " " << bar->Width();
        EXPECT_EQ(bar->Top(), itsPlace.top()); // in the bottom bar, always
        // However tight the bar gets, it has to stay wide enough to be seen.
        EXPECT_GE(bar->Width(), 24);
        saveScreenshot(w, QStringLiteral("interactive-writing-%1").arg(width));
        // Only the first round, at 650, goes on to the sweep over all widths; the others are
        // answered as cancelled here.
        if (width != widths[0].width)
            return QString();
        // Every width the window allows, the bar shown: it stands clear of
        // every control and the read-out keeps text.
        for (int each = w->minimumContentSize().width(); each <= 1100; ++each) {
            w->setSize(each, 700);
            settle();
            // Goes through the controls itself because overlaps() leaves the separators out, and
            // the bar has to stand clear of those as well.
            for (Control* c : w->controls())
                if (c != bar && c->widget() && c->widget()->isVisibleTo(w) && c->InitialParent().isEmpty()) {
                    EXPECT_FALSE(c->bounds().intersects(bar->bounds())) << each << " " << c->Name().toStdString();
                }
            EXPECT_TRUE(showsText(w->CustomText())) << each;
        }
        // An empty name is the answer of a cancelled dialog.
        return QString();
    };
    // Declared after the variables the dialog function refers to, so it is destroyed before them.
    const platform::ScopedDialogs scoped(runners);
    for (const auto& c : widths) {
        width = c.width;
        atItsPlace = c.atItsPlace;
        SCOPED_TRACE(width);
        w = openFor(photo);
        w->show();
        w->setSize(width, 700);
        settle();
        ASSERT_EQ(w->CustomText()->Text().count(QStringLiteral("Custom")), 3);
        QEventLoop loop;
        // The click is made from inside a running event loop, as a user's would be. The loop is
        // told to quit only after userClick has returned.
        QTimer::singleShot(0, &loop, [&] {
            userClick(w->MarkButton());
            loop.quit();
        });
        loop.exec();
        // Cancelled: the window stays, its bar gone again.
        EXPECT_EQ(InterActiveWin::current(), w);
        // A cancelled write has to take its bar away again, or the window would look busy for
        // good.
        EXPECT_FALSE(w->ProgressBar1()->isVisibleTo(w));
        // Closes this round's window, so that the next openFor builds a new one instead of finding
        // this one.
        userClick(w->PushButton5());
        settle();
    }
    // One call for each of the six widths. Fewer would mean that a round passed without its checks
    // having run.
    EXPECT_EQ(asked, int(std::size(widths)));
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}

// "Brightness", "Saved Setups" and "Other" each show past their width and only
// where they stand clear of WaterMark, "ShortCut Key:" and Configure (8 apart),
// from the width the window opens at and at every width a user can drag to.
TEST_F(InteractiveTest, TheOptionalGroupsShowOnlyWhereTheyClearTheRightHandColumn)
{
    // A screen of this width makes the window open 830 wide, so the groups are checked once as the
    // opening leaves them, before any resize has had a chance to correct them.
    setScreen(830, 700);
    InterActiveWin* w = openFor(writePhoto(QStringLiteral("p.jpg"), 1500, 1000));
    w->show();
    settle();
    // A group may show only when the window is wider than this number; at exactly that width it is
    // still hidden.
    const struct {
        GroupBox* group;
        int past;
    } groups[] = {{w->GroupBrightnessBox(), 705}, {w->GroupBoxSaved(), 825}, {w->GroupOtherBox(), 1020}};
    // Works out from the controls' present places which groups should show, then compares that
    // with what the window does.
    const auto check = [&](int width) {
        SCOPED_TRACE(width);
        // Makes sure the window really took the width asked for. On a failure this leaves only the
        // lambda, and the sweep goes on with the next width.
        ASSERT_EQ(w->Width(), width);
        // The left edge of the column is that of whichever of the three reaches farthest to the
        // left; in the built layout that is ConfigButton at 903, against 906 and 907.
        const int column = std::min({w->MarkButton()->Left(), w->ShortCutText()->Left(), w->ConfigButton()->Left()});
        for (const auto& g : groups) {
            // With the built places Brightness needs 521 + 84 + 8 = 613. At a width of 715 the
            // column starts at 903 - 305 = 598, so the group stays hidden although 715 is past
            // 705; from 730 on, where the column reaches 613, it shows.
            const bool fits = g.group->Left() + g.group->Width() + 8 <= column;
            // An equality, so a group that stays hidden where it has room is a failure just as one
            // that shows too early.
            EXPECT_EQ(g.group->isVisibleTo(w), width > g.past && fits) << g.group->Name().toStdString();
        }
        EXPECT_TRUE(overlaps(*w).isEmpty()) << overlaps(*w).join(u' ').toStdString();
    };
    check(830);
    // Every single width is tried, since the point where a group appears depends on two conditions
    // and an error may last for a few pixels only.
    for (int width = w->minimumContentSize().width(); width <= 1100; ++width) {
        w->setSize(width, 700);
        settle();
        check(width);
        if (width == 715 || width == 830 || width == 1100)
            saveScreenshot(w, QStringLiteral("interactive-groups-%1").arg(width));
    }
    EXPECT_TRUE(messages->messages.isEmpty()) << messages->messages.join(u'|').toStdString();
}
