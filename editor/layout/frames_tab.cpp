// The Frames tab: whether a frame is drawn, the simple frame's width, matte,
// matte colour and transparency on the left, the frame type, border colour
// and frame picture on the right. Every control keeps the system font size.
#include "editor/layout/layout_sets.h"

namespace editor {

using namespace layout;
using platform::Colour;

namespace {

// The page number of this tab; Image 1 uses 3 and Image Borders 4. Every control below gets it
// through frames(), so the tab moves as a whole by this one value.
constexpr int kFramesPage = 5;

// The start of every control set on this tab: page, place and keyboard position. The index is
// needed only where controls share a name, as the two FrameTypeRadio buttons do; the others keep
// kNoIndex.
ControlSet frames(K kind, const char* name, QRect place, int tab, qint32 index = platform::kNoIndex)
{
    return onPage(kind, name, kFramesPage, index).at(place.x(), place.y(), place.width(), place.height()).tab(tab);
}

// The start value is given a second time to the slider's read-out, in a separate call. The two
// must be changed together: 25 for both widths and 100 for the transparency.
ControlSet widthSlider(const char* name, QRect place, int tab, int maximum, int value)
{
    return frames(K::Slider, name, place, tab)
        .with("Maximum", maximum)
        .with("Value", value)
        .with("PageStep", 20)
        .with("LiveScroll", false);
}

// A read-out holds the decimal value of its slider.
ControlSet readOut(const char* name, QRect place, int tab, int value)
{
    return frames(K::Label, name, place, tab).text(QString::number(value)).with("TextFont", "SmallSystem");
}

// The captions all carry the name "framestatic" and differ by index alone, so an index must not be
// used twice. The indexes do not follow the order of creation, which is 0, 3, 1, 2.
ControlSet caption(int index, QRect place, int tab, const char* text)
{
    return frames(K::Label, "framestatic", place, tab, index).text(QString::fromLatin1(text));
}

} // namespace

// Creates the controls in keyboard order, 0 to 19, and then the two members of the resizing group,
// which count from 0 again. Events are bound on the control that create() returns, so whatever
// happens during its creation reaches no handler. A control put in between means renumbering those
// after it.
void watermark::createFramesPage()
{
    create(readOut("bWidthSliderText", {235, 110, 20, 20}, 0, 25));
    create(caption(0, {17, 108, 105, 22}, 1, "Frame Width"));
    WATERMARK_BIND(create<Slider>(widthSlider("bWidthSlider1", {131, 109, 100, 22}, 2, 250, 25)), ValueChanged,
                   bWidthSlider1_ValueChanged);
    WATERMARK_BIND(create<CheckBox>(frames(K::CheckBox, "ShowFrameBox", {17, 85, 244, 20}, 3)
                                        .caption(QStringLiteral("Show Frames on Images"))
                                        .with("Bold", true)),
                   Action, ShowFrameBox_Action);
    // Index 0 starts selected, so the tab opens on the simple frame; its partner with index 1 is
    // created further down without a value.
    WATERMARK_BIND(create<RadioButton>(frames(K::RadioButton, "FrameTypeRadio", {268, 85, 155, 20}, 4, 0)
                                           .caption(QStringLiteral("Simple Frame Color"))
                                           .with("Value", true)),
                   Action, FrameTypeRadio_Action);
    WATERMARK_BIND(create<PushButton>(frames(K::PushButton, "BorderColorButton", {502, 85, 69, 20}, 5).caption(QStringLiteral("Select"))),
                   Action, BorderColorButton_Action);
    // Kept in a variable because two events are bound to the same rectangle; the matte swatch
    // below is handled alike.
    auto* border = create<Rectangle>(frames(K::Rectangle, "borderRect", {448, 85, 40, 20}, 6).with("FillColor", Colour(0x000000)));
    WATERMARK_BIND(border, MouseUp, borderRect_MouseUp);
    WATERMARK_BIND(border, MouseDown, borderRect_MouseDown);
    // The keyboard order is not the order on screen: this row lies at 193, below the matte rows at
    // 135 and 163, but comes before them.
    create(caption(3, {18, 193, 105, 22}, 7, "Transparency"));
    WATERMARK_BIND(create<Slider>(widthSlider("bTransSlider", {131, 193, 100, 22}, 8, 100, 100)), ValueChanged,
                   bTransSlider_ValueChanged);
    create(readOut("bTransSliderText", {235, 193, 20, 22}, 9, 100));
    WATERMARK_BIND(create<RadioButton>(frames(K::RadioButton, "FrameTypeRadio", {268, 115, 232, 20}, 10, 1)
                                           .caption(QStringLiteral("Image Frame"))),
                   Action, FrameTypeRadio_Action);
    WATERMARK_BIND(create<PushButton>(frames(K::PushButton, "singleImageButton", {476, 141, 101, 20}, 11)
                                          .caption(QStringLiteral("Select image"))),
                   Action, singleImageButton_Action);
    // The set names row 2, which no row answers when the popup is made. Shown
    // once frame pictures were listed, it would pass a picture the setup does
    // not use for the chosen one: the list opens on "None" instead.
    auto* pictures = create<PopupMenu>(frames(K::PopupMenu, "SingleImagePopup", {284, 140, 183, 20}, 12)
                                           .rows({QStringLiteral("None")})
                                           .with("ListIndex", 2));
    // Must stay ahead of the two binds below: once Change is bound, this selection could reach
    // SingleImagePopup_Change as if a picture had been chosen.
    pictures->setListIndex(0);
    WATERMARK_BIND(pictures, Open, SingleImagePopup_Open);
    WATERMARK_BIND(pictures, Change, SingleImagePopup_Change);
    create(caption(1, {18, 135, 105, 22}, 13, "Matte Width"));
    WATERMARK_BIND(create<Slider>(widthSlider("MatteWidthSlider11", {132, 136, 100, 22}, 14, 250, 25)), ValueChanged,
                   MatteWidthSlider11_ValueChanged);
    create(readOut("MatteWidthSliderText", {236, 137, 20, 20}, 15, 25));
    WATERMARK_BIND(create<PushButton>(frames(K::PushButton, "MatteColorButton1", {187, 165, 69, 20}, 16).caption(QStringLiteral("Select"))),
                   Action, MatteColorButton1_Action);
    create(caption(2, {18, 163, 105, 22}, 17, "Matte fill Color"));
    auto* matte = create<Rectangle>(frames(K::Rectangle, "MatteFillRect", {132, 164, 40, 20}, 18).with("FillColor", Colour(0x996633)));
    WATERMARK_BIND(matte, MouseUp, MatteFillRect_MouseUp);
    WATERMARK_BIND(matte, MouseDown, MatteFillRect_MouseDown);
    // The two radio buttons name this group as a string, so a new name must be changed in all
    // three places. Their places are still measured on the page, not from the group: the first at
    // 296, 193 lies inside the box that spans 284 to 580 across and 169 to 221 down.
    create(frames(K::GroupBox, "frameGroupbox", {284, 169, 296, 52}, 19).caption(QStringLiteral("Resizing Method")));
    // Keyboard position 0 counts within the group and does not clash with bWidthSliderText, which
    // has 0 on the page.
    WATERMARK_BIND(create<RadioButton>(frames(K::RadioButton, "singleImageScaleRadio1", {296, 193, 155, 20}, 0)
                                           .in(QStringLiteral("frameGroupbox"))
                                           .caption(QStringLiteral("Scale Frame"))
                                           .with("Value", true)),
                   Action, singleImageScaleRadio1_Action);
    WATERMARK_BIND(create<RadioButton>(frames(K::RadioButton, "singleImageTileRadio1", {460, 193, 111, 20}, 1)
                                           .in(QStringLiteral("frameGroupbox"))
                                           .caption(QStringLiteral("Tile Frame"))),
                   Action, singleImageTileRadio1_Action);
}

} // namespace editor
