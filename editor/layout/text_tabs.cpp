// The Text 1 and Text 2 tabs: one group box a page, holding the text line's
// field, position, font, size, styles, colour, rotation, strength, tiling,
// scale and special effect. Each control's set is written once for both
// pages; the pages create them in orders of their own.
#include "editor/layout/layout_sets.h"
#include "engine/strength.h"

namespace editor {

using namespace layout;

namespace {

// One page: line 1 on page 1 in GroupBoxx 1, line 2 on page 2 in GroupBoxx 0.
struct TextPage {
    // Either 1 or 2. It is also the page number in the tab panel and the number shown in several
    // help texts.
    int line;

    // Both values must have the same type, or T cannot be deduced; that is why a missing help text
    // is written as QString(). String literals of different lengths work, since they are taken by
    // value and become plain pointers. A line other than 1 gets the second value.
    template <class T>
    T pick(T first, T second) const
    {
        return line == 1 ? first : second;
    }
    ControlSet member(K kind, const char* first, const char* second, qint32 firstIndex = platform::kNoIndex,
                      qint32 secondIndex = platform::kNoIndex) const
    {
        return ControlSet(kind, QString::fromLatin1(pick(first, second)), pick(firstIndex, secondIndex))
            .in(QStringLiteral("GroupBoxx"), pick(1, 0))
            .page(line);
    }
    // The labels are StaticTextx members; their text size is set by the caller.
    ControlSet label(qint32 firstIndex, qint32 secondIndex, QRect place, const char* text, unsigned locks = kLeft) const
    {
        return member(K::Label, "StaticTextx", "StaticTextx", firstIndex, secondIndex)
            .at(place.x(), place.y(), place.width(), place.height())
            .locks(locks)
            .text(QString::fromLatin1(text));
    }
    // The left edge is the one for page 1; page 2 adds 1 by itself, so 353 becomes 354. The help
    // text must end with a space because the line number is appended to it, as in "Bold watermark
    // text 1". The style is the name of the property that is switched on, so a misspelt one is not
    // caught by the compiler.
    ControlSet styleButton(const char* first, const char* second, int left, const char* caption, const char* style,
                           const char* help) const
    {
        return member(K::BevelButton, first, second)
            .at(pick(left, left + 1), 136, 20, 20)
            .locks(kRight)
            .caption(QString::fromLatin1(caption))
            .with(style, true)
            .with("ButtonType", 1)
            .help(QString::fromLatin1(help) + QString::number(line))
            .size(12);
    }
    ControlSet swatch(const char* first, const char* second, int left, int top, unsigned locks, const char* help) const
    {
        return member(K::Rectangle, first, second).at(left, top, 30, 20).locks(locks).help(QString::fromLatin1(help));
    }
};

// Made with onPage and not with member, because the box sits directly in TabPanel1 and is itself
// the parent that member refers to.
ControlSet group(const TextPage& p)
{
    return onPage(K::GroupBox, "GroupBoxx", p.line, p.pick(1, 0))
        .at(17, 86, 560, 135)
        .locks(kWide)
        .caption(p.pick(QStringLiteral("The First Line of Text to Watermark"),
                        QStringLiteral("The Second Line of Text to Watermark")))
        .size(12);
}

// Locked on both sides, so it takes up changes in the window's width, while the edit button at 535
// is locked to the right and stays beside its end at 70 + 455 = 525.
ControlSet textField(const TextPage& p)
{
    return p.member(K::TextField, "WaterField", "WaterField2")
        .at(70, 108, 455, 21)
        .locks(kWide)
        .help(QStringLiteral("This is your watermark text"))
        .size(12);
}

// Shows the rotation next to its slider, which ends at 118 + 90 = 208 on page 1 and 206 on page 2;
// the field follows 10 further right on both.
ControlSet rotationField(const TextPage& p)
{
    return p.member(K::TextField, "RotationText", "RotationText2")
        .at(p.pick(218, 216), 167, 25, 18)
        .text(QStringLiteral("0"))
        .help(p.pick(QStringLiteral("The Rotation of watermark text 1"), QStringLiteral("Rotation of watermark text 2")))
        .size(9);
}

// Follows the strength slider with a gap of 10 on page 1, from 448 to 458, and 18 on page 2, from
// 446 to 464. The percentage stands 30 further right on both.
ControlSet strengthField(const TextPage& p)
{
    return p.member(K::TextField, "TransField", "TransField2")
        .at(p.pick(458, 464), 167, 25, 18)
        .text(QStringLiteral("0"))
        .help(QStringLiteral("Brightness or transparency of watermark text %1").arg(p.line))
        .size(9);
}

ControlSet lineLabel(const TextPage& p)
{
    return p.label(19, 16, {25, 108, 35, 22}, p.pick("Text 1", "Text 2")).size(11);
}

ControlSet fontList(const TextPage& p)
{
    // Its Open handler adds the fonts; row 1 is selected once they are there.
    return p.member(K::PopupMenu, "FontsPop", "FontsPop2")
        .at(135, 136, 140, 20)
        .locks(kWide)
        .help(QStringLiteral("The font for watermark text %1").arg(p.line))
        .with("ListIndex", 1)
        .size(11);
}

// Row numbers count from 0, so the selected row 11 is "24". A size inserted before it would
// silently change the default.
ControlSet sizeList(const TextPage& p)
{
    // Static, so the list is built once, on the first call, and used again for the second page.
    static const QStringList sizes{"2",  "4",  "6",  "8",  "10",  "12",  "14",  "16",  "18",  "20",
                                   "22", "24", "28", "36", "48",  "60",  "66",  "72",  "80",  "88",
                                   "100", "120", "150", "200", "250", "300", "350", "400"};
    return p.member(K::PopupMenu, "SizePop", "SizePop2")
        .at(p.pick(285, 286), 136, 60, 20)
        .locks(kRight)
        .rows(sizes)
        .help(QStringLiteral("The font size for watermark text %1").arg(p.line))
        .with("ListIndex", 11)
        .size(11);
}

// Unlike the size, scale and effect lists, this one passes true to rows, for the tenth, empty row
// described at kPositions. It has to be selectable for a mark with code 9, which has no preset
// place.
ControlSet positionList(const TextPage& p)
{
    return p.member(K::PopupMenu, "PopupMenu1", "PopupMenu2")
        .at(25, 136, 100, 20)
        .rows(kPositions, true)
        .help(QStringLiteral("The location of watermark text %1").arg(p.line))
        .size(11);
}

ControlSet rotationLabel(const TextPage& p)
{
    if (p.line == 1)
        return p.label(18, 17, {58, 167, 50, 20}, "Rotation:").size(11);
    // Page 2 uses the small system font in place of a text size, and a slightly wider label.
    // modeLabel makes the same distinction.
    return p.label(18, 17, {56, 167, 56, 20}, "Rotation:").with("TextFont", "SmallSystem");
}

// The slider starts at 90 with a maximum of 180, while rotationField starts at "0". The slider's
// number is therefore not the rotation itself, and code that copies one to the other has to
// convert it.
ControlSet rotationSlider(const TextPage& p)
{
    return p.member(K::Slider, "Slider1", "Slider2")
        .at(p.pick(118, 116), 167, 90, 20)
        .help(QStringLiteral("Rotation of watermark text %1").arg(p.line))
        .with("Maximum", 180)
        .with("Value", 90);
}

// Label, swatch and button form one row locked to the right: on page 1 the label ends at 462, the
// swatch runs from 473 to 503 and the button starts at 513.
ControlSet colourLabel(const TextPage& p) { return p.label(20, 21, {p.pick(428, 429), 136, 34, 20}, "Color:", kRight).size(11); }

ControlSet colourButton(const TextPage& p)
{
    return p.member(K::PushButton, "ColorButton", "ColorButton2")
        .at(513, 136, 55, 20)
        .locks(kRight)
        .caption(QStringLiteral("Select"))
        .help(p.pick(QString(), QStringLiteral("Color for watermark text 2")))
        .size(11);
}

ControlSet colourSwatch(const TextPage& p)
{
    return p.swatch("Rectangle1", "Rectangle2", p.pick(473, 472), 136, kRight,
                    p.pick("Color for watermark text 1", "Color for watermark text 2"));
}

// Slider3 and Slider4 belong to the strength, Slider1 and Slider2 to the rotation, so the numbers
// in the names do not give the text line.
ControlSet strengthSlider(const TextPage& p)
{
    return p.member(K::Slider, "Slider3", "Slider4")
        .at(p.pick(348, 346), 167, 100, 20)
        .help(QStringLiteral("Brightness or transparency of watermark text %1").arg(p.line))
        .with("Maximum", 255);
}

// What the strength gives on the photo, after its number.
ControlSet strengthPercent(const TextPage& p)
{
    // The help text comes from the engine's strength code rather than being written here, so a
    // change to its wording belongs there.
    return p.member(K::Label, "TransPercentText", "TransPercentText2")
        .at(p.pick(488, 494), 167, 38, 20)
        .text(QStringLiteral("100 %"))
        .help(engine::strengthReadoutHelp(p.line))
        .size(11);
}

// Starts with the word for the mode that is selected at first, RadioButton4 in the preview area.
// Place and font differ between the pages, so the common part is built first and finished for each
// line.
ControlSet modeLabel(const TextPage& p)
{
    ControlSet set = p.member(K::Label, "TransTextField", "TransText2Field").text(QStringLiteral("Brightness"));
    if (p.line == 1)
        return set.at(253, 167, 86, 20).size(11);
    return set.at(251, 167, 90, 20).with("TextFont", "SmallSystem");
}

ControlSet editButton(const TextPage& p)
{
    return p.member(K::PushButton, "PushButton6", "PushButton7")
        .at(535, 108, 30, 20)
        .locks(kRight)
        .caption(QStringLiteral("..."))
        .help(QStringLiteral("Advanced editing options of your watermark text"));
}

ControlSet copyrightButton(const TextPage& p)
{
    return p.member(K::BevelButton, "CopyrightButton1", "BevelButton1")
        .at(25, 167, 20, 20)
        .caption(QStringLiteral("\u00A9"))
        .with("Bold", true)
        .help(QStringLiteral("Insert the copyright symbol"))
        .size(12);
}

// Locked to the left, unlike the colour swatch, because the effect list beside it has no lock to
// the right either.
ControlSet effectSwatch(const TextPage& p)
{
    return p.swatch("RectangleBevel1", "RectangleBevel2", p.pick(528, 530), 194, kLeft,
                    p.pick("Color for watermark text 1", "Color for watermark text 2"));
}

ControlSet tileBox(const TextPage& p)
{
    return p.member(K::CheckBox, "w1TileBox", "w2TileBox").at(p.pick(528, 532), 167, 44, 20).caption(QStringLiteral("Tile")).size(11);
}

// The first row means no scaling and is worded differently on each page. The five rows after it
// come from scaleRows, so row 2 is "50% of Picture" on both pages and the scale code means the
// same.
ControlSet scaleList(const TextPage& p)
{
    return p.member(K::PopupMenu, "ScalePop1", "ScalePop2")
        .at(25, 194, 245, p.pick(19, 20))
        .rows(scaleRows(p.pick(QStringLiteral("Don't Scale text to image size"), QStringLiteral("No Scale"))))
        .help(QStringLiteral("Select the scale for the watermark"))
        .size(11);
}

ControlSet effectList(const TextPage& p)
{
    return p.member(K::PopupMenu, "w1specialPop", "w2specialPop")
        .at(p.pick(373, 371), 194, 140, 20)
        .rows({QStringLiteral("None"), QStringLiteral("Shadow"), QStringLiteral("Bevel"), QStringLiteral("Emboss")})
        .size(11);
}

// The label is 90 wide and ends exactly where the list begins: 283 + 90 = 373 on page 1 and 281 +
// 90 = 371 on page 2.
ControlSet effectLabel(const TextPage& p) { return p.label(23, 24, {p.pick(283, 281), 194, 90, 20}, "Special Effect").size(11); }

} // namespace

// Creates the group box first and then its members, whose tab numbers start again at 0 inside it.
// The shared functions supply everything but the tab number and the handlers, so a new control for
// both tabs needs a function above and a call in each of the two methods.
void watermark::createText1Page()
{
    const TextPage p{1};
    create(group(p).tab(0));
    WATERMARK_BIND(create<TextField>(textField(p).tab(0)), TextChange, WaterField_TextChange);
    // The pointer is kept because two events are bound to the same control; controls with a single
    // event are bound in one expression.
    auto* rotation = create<TextField>(rotationField(p).tab(1));
    WATERMARK_BIND(rotation, LostFocus, RotationText_LostFocus);
    WATERMARK_BIND(rotation, KeyDown, RotationText_KeyDown);
    auto* strength = create<TextField>(strengthField(p).tab(2));
    WATERMARK_BIND(strength, LostFocus, TransField_LostFocus);
    WATERMARK_BIND(strength, KeyDown, TransField_KeyDown);
    create(lineLabel(p).tab(3));
    auto* fonts = create<PopupMenu>(fontList(p).tab(4));
    // This binding has to stay: the set holds no font rows, and the Open handler is what adds
    // them.
    WATERMARK_BIND(fonts, Open, FontsPop_Open);
    WATERMARK_BIND(fonts, Change, FontsPop_Change);
    WATERMARK_BIND(create<PopupMenu>(sizeList(p).tab(5)), Change, SizePop_Change);
    WATERMARK_BIND(create<PopupMenu>(positionList(p).tab(6)), Change, PopupMenu1_Change);
    create(rotationLabel(p).tab(7));
    WATERMARK_BIND(create<Slider>(rotationSlider(p).tab(8)), ValueChanged, Slider1_ValueChanged);
    create(colourLabel(p).tab(9));
    WATERMARK_BIND(create<PushButton>(colourButton(p).tab(10)), Action, ColorButton_Action);
    auto* colour = create<Rectangle>(colourSwatch(p).tab(11));
    WATERMARK_BIND(colour, MouseDown, Rectangle1_MouseDown);
    WATERMARK_BIND(colour, MouseUp, Rectangle1_MouseUp);
    WATERMARK_BIND(create<Slider>(strengthSlider(p).tab(12)), ValueChanged, Slider3_ValueChanged);
    // Shares tab number 12 with the slider whose result it shows, so the numbers after it are one
    // lower than a count of the controls would give.
    create(strengthPercent(p).tab(12));
    WATERMARK_BIND(create<BevelButton>(p.styleButton("BoldBox", "BoldBox2", 353, "B", "Bold", "Bold watermark text ").tab(13)),
                   Action, BoldBox_Action);
    WATERMARK_BIND(create<BevelButton>(p.styleButton("ItalicBox", "ItalicBox2", 374, "i", "Italic", "Italics of watermark text ").tab(14)),
                   Action, ItalicBox_Action);
    create(modeLabel(p).tab(15));
    WATERMARK_BIND(create<BevelButton>(p.styleButton("UnderlineBox", "UnderlineBox2", 395, "U", "Underline",
                                                     "Underline watermark text ")
                                           .tab(16)),
                   Action, UnderlineBox_Action);
    WATERMARK_BIND(create<PushButton>(editButton(p).tab(17)), Action, PushButton6_Action);
    WATERMARK_BIND(create<BevelButton>(copyrightButton(p).tab(18)), Action, CopyrightButton1_Action);
    auto* effectColour = create<Rectangle>(effectSwatch(p).tab(19));
    WATERMARK_BIND(effectColour, MouseDown, RectangleBevel1_MouseDown);
    WATERMARK_BIND(effectColour, MouseUp, RectangleBevel1_MouseUp);
    WATERMARK_BIND(create<CheckBox>(tileBox(p).tab(20)), Action, w1TileBox_Action);
    WATERMARK_BIND(create<PopupMenu>(scaleList(p).tab(21)), Change, ScalePop1_Change);
    WATERMARK_BIND(create<PopupMenu>(effectList(p).tab(22)), Change, w1specialPop_Change);
    create(effectLabel(p).tab(23));
}

// The Text 2 page makes the same controls in its own order, which is also
// its keyboard order: it starts at the scale list.
void watermark::createText2Page()
{
    const TextPage p{2};
    create(group(p).tab(0));
    WATERMARK_BIND(create<PopupMenu>(scaleList(p).tab(1)), Change, ScalePop2_Change);
    create(lineLabel(p).tab(2));
    WATERMARK_BIND(create<PopupMenu>(positionList(p).tab(3)), Change, PopupMenu2_Change);
    WATERMARK_BIND(create<BevelButton>(copyrightButton(p).tab(4)), Action, BevelButton1_Action);
    create(rotationLabel(p).tab(5));
    WATERMARK_BIND(create<Slider>(rotationSlider(p).tab(6)), ValueChanged, Slider2_ValueChanged);
    auto* rotation = create<TextField>(rotationField(p).tab(7));
    WATERMARK_BIND(rotation, LostFocus, RotationText2_LostFocus);
    WATERMARK_BIND(rotation, KeyDown, RotationText2_KeyDown);
    auto* fonts = create<PopupMenu>(fontList(p).tab(8));
    WATERMARK_BIND(fonts, Open, FontsPop2_Open);
    WATERMARK_BIND(fonts, Change, FontsPop2_Change);
    WATERMARK_BIND(create<PopupMenu>(sizeList(p).tab(9)), Change, SizePop2_Change);
    create(modeLabel(p).tab(10));
    // The names and the left edge are the same arguments as on page 1; styleButton picks BoldBox2
    // and adds 1 to the edge itself.
    WATERMARK_BIND(create<BevelButton>(p.styleButton("BoldBox", "BoldBox2", 353, "B", "Bold", "Bold watermark text ").tab(11)),
                   Action, BoldBox2_Action);
    WATERMARK_BIND(create<BevelButton>(p.styleButton("ItalicBox", "ItalicBox2", 374, "i", "Italic", "Italics of watermark text ").tab(12)),
                   Action, ItalicBox2_Action);
    WATERMARK_BIND(create<BevelButton>(p.styleButton("UnderlineBox", "UnderlineBox2", 395, "U", "Underline",
                                                     "Underline watermark text ")
                                           .tab(13)),
                   Action, UnderlineBox2_Action);
    create(colourLabel(p).tab(14));
    // The text field stands at the top of the page but has tab number 15, so the keyboard reaches
    // it late.
    WATERMARK_BIND(create<TextField>(textField(p).tab(15)), TextChange, WaterField2_TextChange);
    WATERMARK_BIND(create<PushButton>(editButton(p).tab(16)), Action, PushButton7_Action);
    WATERMARK_BIND(create<PushButton>(colourButton(p).tab(17)), Action, ColorButton2_Action);
    WATERMARK_BIND(create<Slider>(strengthSlider(p).tab(18)), ValueChanged, Slider4_ValueChanged);
    create(strengthPercent(p).tab(18));
    WATERMARK_BIND(create<PopupMenu>(effectList(p).tab(19)), Change, w2specialPop_Change);
    create(effectLabel(p).tab(20));
    // Number 20 is shared with the effect label, and 21 below with both the colour swatch and the
    // strength field. A control put in between means renumbering those after it.
    auto* effectColour = create<Rectangle>(effectSwatch(p).tab(20));
    WATERMARK_BIND(effectColour, MouseDown, RectangleBevel2_MouseDown);
    WATERMARK_BIND(effectColour, MouseUp, RectangleBevel2_MouseUp);
    auto* colour = create<Rectangle>(colourSwatch(p).tab(21));
    WATERMARK_BIND(colour, MouseDown, Rectangle2_MouseDown);
    WATERMARK_BIND(colour, MouseUp, Rectangle2_MouseUp);
    auto* strength = create<TextField>(strengthField(p).tab(21));
    WATERMARK_BIND(strength, LostFocus, TransField2_LostFocus);
    WATERMARK_BIND(strength, KeyDown, TransField2_KeyDown);
    WATERMARK_BIND(create<CheckBox>(tileBox(p).tab(22)), Action, w2TileBox_Action);
}

} // namespace editor
