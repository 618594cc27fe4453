/*
 * A single table ties the setup editor's controls to the settings: a row's load turns a Setup into
 * the value its control shows, and its save writes such a value back. Small builder functions make
 * the rows, one per kind of control, from pointers to the settings' members. applyControls runs
 * the saves over a list of values matched to the rows by position, then sets the pictures, which
 * no control holds. previewSetup does the same on a local copy of the current setup and adjusts it
 * for display, while prepareModelForEditor works on the shared WaterVars instead.
 */
#include "engine/editor_rows.h"

#include "metadata/placeholders.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "settings/get_folder_item_module.h"
#include "settings/prefs.h"
#include "settings/setup_ranges.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace engine {

namespace {

using settings::Setup;
using Water = settings::WaterSetup;
using Frame = settings::FrameSetup;

// A setting of either module.
template <class T>
struct Field {
    // Exactly one of the two pointers is set. The lookup tests water first and otherwise follows
    // frame unchecked, so a Field with neither set must not be used.
    T Water::*water = nullptr;
    T Frame::*frame = nullptr;
    T& of(Setup& s) const { return water ? s.water.*water : s.frame.*frame; }
    const T& of(const Setup& s) const { return water ? s.water.*water : s.frame.*frame; }
};
// The setting's type is deduced from the member, so a row builder handed a member of another type,
// say a bool where a number is due, does not compile.
template <class T>
Field<T> w(T Water::*m)
{
    return {m, nullptr};
}
template <class T>
Field<T> f(T Frame::*m)
{
    return {nullptr, m};
}

using Load = std::function<std::optional<ControlValue>(const Setup&)>;
using Save = std::function<void(const ControlValue&, Setup&)>;

// These four helpers fill the one part of a ControlValue that their kind of control uses and leave
// the rest at its defaults.
ControlValue textValue(const QString& text)
{
    ControlValue v;
    v.text = text;
    return v;
}
ControlValue numberValue(int32_t number)
{
    ControlValue v;
    v.number = number;
    return v;
}
ControlValue onValue(bool on)
{
    ControlValue v;
    v.on = on;
    return v;
}
ControlValue colourValue(settings::Color colour)
{
    ControlValue v;
    v.colour = colour;
    return v;
}

// Only frameType passes an index, because its two rows share one control name. An empty save marks
// a row that only shows its setting.
EditorRow row(const char* control, Holds holds, Load load, Save save, int32_t index = -1, const char* readOut = nullptr)
{
    return EditorRow{control, index, holds, readOut, std::move(load), std::move(save)};
}

// The text is stored exactly as typed, unchecked. The lambdas capture the Field by value because
// the rows outlive this call.
EditorRow text(const char* control, Field<QString> field)
{
    return row(control, Holds::Text, [field](const Setup& s) { return textValue(field.of(s)); },
               [field](const ControlValue& v, Setup& s) { field.of(s) = v.text; });
}

// A whole number typed in a field; the save keeps it in the setting's range.
EditorRow number(const char* control, Field<int32_t> field, settings::SetupRange range)
{
    return row(control, Holds::Text, [field](const Setup& s) { return textValue(QString::number(field.of(s))); },
               [=](const ControlValue& v, Setup& s) {
                   // Out-of-range input is pulled to the nearest end rather than refused: with a
                   // range of 0 to 100, a typed 250 is stored as 100. The setting changes but the
                   // typed text does not, so the two can differ until the field is loaded again.
                   field.of(s) = std::clamp(platform::ValInt(v.text), range.lowest, range.highest);
               });
}

// A slider beside a number field: it only shows the setting, moved by offset.
EditorRow sliderShowing(const char* control, Field<int32_t> field, int32_t offset)
{
    // With an offset of 90, a rotation of -90 shows as 0 and one of 0 as 90. The save is empty
    // because the number field's row writes the same setting; storing the slider's number here
    // would put the offset into it.
    return row(control, Holds::Value, [=](const Setup& s) { return numberValue(field.of(s) + offset); }, {});
}

// Unlike a typed number, the slider's value is stored without clamping, so the control's own
// limits decide what can arrive here.
EditorRow slider(const char* control, Field<int32_t> field, const char* readOut)
{
    return row(control, Holds::Value, [field](const Setup& s) { return numberValue(field.of(s)); },
               [field](const ControlValue& v, Setup& s) { field.of(s) = v.number; }, -1, readOut);
}

// A popup whose row is the setting's code; without a row the setting stays.
EditorRow code(const char* control, Field<int32_t> field)
{
    return row(control, Holds::Row, [field](const Setup& s) { return numberValue(field.of(s)); },
               [field](const ControlValue& v, Setup& s) {
                   // Row 0 is a valid code, so only negative numbers count as no choice.
                   if (v.number >= 0)
                       field.of(s) = v.number;
               });
}

// A scale popup and its switch: the text is placed at its scaled size
// exactly when a scale is chosen, in the preview and in what is saved.
EditorRow scale(const char* control, Field<int32_t> choice, Field<bool> on)
{
    return row(control, Holds::Row, [choice](const Setup& s) { return numberValue(choice.of(s)); },
               [=](const ControlValue& v, Setup& s) {
                   if (v.number >= 0)
                       choice.of(s) = v.number;
                   // Worked out from the stored choice, even when the popup gave no row. A setup
                   // holding choice 2 with its switch off therefore comes out switched on, and
                   // choice 0 switches it off.
                   on.of(s) = choice.of(s) > 0;
               });
}

// The size popup: its row restores the popup, its text is the point size.
EditorRow size(const char* control, Field<int32_t> row_, Field<int32_t> points)
{
    return row(control, Holds::Row, [row_](const Setup& s) { return numberValue(row_.of(s)); },
               [=](const ControlValue& v, Setup& s) {
                   // Row and point size change together or not at all; otherwise a missing row
                   // could leave a size that the popup's stored row does not match.
                   if (v.number < 0)
                       return;
                   row_.of(s) = v.number;
                   // The row is a position, not a size: row 4 reading "24" stores 4 and 24.
                   points.of(s) = platform::ValInt(v.text);
               });
}

// The font popup is set by the font's name; a font not installed here shows
// no row, and the setup keeps its font.
EditorRow font(const char* control, Field<int32_t> row_, Field<QString> name)
{
    // Loading goes by the name alone; the row number is saved beside it but not read back here, so
    // a list in another order still finds the right font.
    return row(control, Holds::Font, [name](const Setup& s) { return textValue(name.of(s)); },
               [=](const ControlValue& v, Setup& s) {
                   if (v.number < 0)
                       return;
                   row_.of(s) = v.number;
                   name.of(s) = v.text;
               });
}

// "None", "Shadow", "Bevel", "Emboss": the last effect set shows; the save
// sets exactly the chosen one.
EditorRow effect(const char* control, Field<bool> shadow, Field<bool> bevel, Field<bool> emboss)
{
    return row(control, Holds::Row,
               [=](const Setup& s) {
                   // Later tests override earlier ones: a setup with both shadow and emboss set
                   // loads as 3, and saving that row clears the shadow. 0 stands for no effect.
                   int32_t r = 0;
                   if (shadow.of(s))
                       r = 1;
                   if (bevel.of(s))
                       r = 2;
                   if (emboss.of(s))
                       r = 3;
                   return numberValue(r);
               },
               [=](const ControlValue& v, Setup& s) {
                   if (v.number < 0)
                       return;
                   // Three comparisons with one number leave at most one switch on, and row 0
                   // turns all three off.
                   shadow.of(s) = v.number == 1;
                   bevel.of(s) = v.number == 2;
                   emboss.of(s) = v.number == 3;
               });
}

EditorRow box(const char* control, Field<bool> field)
{
    return row(control, Holds::On, [field](const Setup& s) { return onValue(field.of(s)); },
               [field](const ControlValue& v, Setup& s) { field.of(s) = v.on; });
}

// A radio that shows the other side of a switch its partner saves.
EditorRow partner(const char* control, Field<bool> field)
{
    // The save stays empty because the control's value is the inverse of the setting: storing it
    // as it stands would undo what the partner's row has just written.
    return row(control, Holds::On, [field](const Setup& s) { return onValue(!field.of(s)); }, {});
}

// One member of the frame type pair: on for its own type; any other type
// leaves both as they are.
EditorRow frameType(int32_t member)
{
    // Both members carry the same control name and are told apart by the index.
    return row("FrameTypeRadio", Holds::On,
               [member](const Setup& s) -> std::optional<ControlValue> {
                   // An empty result differs from off: it says nothing about the control instead
                   // of clearing it.
                   if (s.frame.Frame_Type != member)
                       return std::nullopt;
                   return onValue(true);
               },
               [member](const ControlValue& v, Setup& s) {
                   // A member that is off writes nothing, so the order of the two rows does not
                   // matter. With neither on, the stored type survives, even one such as 5 that
                   // has no radio.
                   if (v.on)
                       s.frame.Frame_Type = member;
               },
               member);
}

EditorRow colour(const char* control, Field<settings::Color> field)
{
    return row(control, Holds::Colour, [field](const Setup& s) { return colourValue(field.of(s)); },
               [field](const ControlValue& v, Setup& s) { field.of(s) = v.colour; });
}

// A band's thickness field takes any whole number.
constexpr settings::SetupRange kAnyThickness{INT32_MIN, INT32_MAX};

// A row's position is its identity: values are matched to rows by index. Inserting, removing or
// moving a row shifts the values after it, so lists of values must be built from this same table.
std::vector<EditorRow> makeRows()
{
    using W = Water;
    using F = Frame;
    std::vector<EditorRow> r{
        // Text 1
        text("WaterField", w(&W::W1Text)),
        font("FontsPop", w(&W::W1Font), w(&W::W1FontName)),
        box("BoldBox", w(&W::W1Bold)),
        box("UnderlineBox", w(&W::W1Underline)),
        box("ItalicBox", w(&W::W1Italic)),
        colour("Rectangle1", w(&W::W1Color)),
        code("PopupMenu1", w(&W::W1Position)),
        number("RotationText", w(&W::W1Rotation), settings::kRotationRange),
        sliderShowing("Slider1", w(&W::W1Rotation), 90),
        colour("RectangleBevel1", w(&W::w1BevelColor)),
        effect("w1specialPop", w(&W::w1Shadow), w(&W::W1Bevel), w(&W::W1Emboss)),
        box("w1TileBox", w(&W::w1tile)),
        number("TransField", w(&W::W1Transparency), settings::kStrengthRange),
        sliderShowing("Slider3", w(&W::W1Transparency), 0),
        text("Text1X", w(&W::W1PicX)),
        text("Text1Y", w(&W::W1PicY)),
        box("CustomBox1", w(&W::W1Custom)),
        size("SizePop", w(&W::W1SizeList), w(&W::W1Size)),
        size("SizePop2", w(&W::W2SizeList), w(&W::W2Size)),
        scale("ScalePop1", w(&W::W1ScalePop), w(&W::W1Scale)),
        scale("ScalePop2", w(&W::W2ScalePop), w(&W::W2Scale)),
        // Text 2
        colour("RectangleBevel2", w(&W::w2bevelcolor)),
        effect("w2specialPop", w(&W::w2Shadow), w(&W::w2bevel), w(&W::w2emboss)),
        box("w2TileBox", w(&W::w2tile)),
        text("WaterField2", w(&W::W2Text)),
        font("FontsPop2", w(&W::W2Font), w(&W::W2FontName)),
        box("BoldBox2", w(&W::W2Bold)),
        box("UnderlineBox2", w(&W::W2Underline)),
        box("ItalicBox2", w(&W::W2Italic)),
        colour("Rectangle2", w(&W::W2Color)),
        code("PopupMenu2", w(&W::W2Position)),
        number("RotationText2", w(&W::W2Rotation), settings::kRotationRange),
        sliderShowing("Slider2", w(&W::W2Rotation), 90),
        number("TransField2", w(&W::W2Transparency), settings::kStrengthRange),
        sliderShowing("Slider4", w(&W::W2Transparency), 0),
        text("Text2X", w(&W::W2PicX)),
        text("Text2Y", w(&W::W2PicY)),
        box("CustomBox2", w(&W::W2Custom)),
        // The render mode: on for transparency.
        box("RadioButton3", w(&W::W1Type)),
        partner("RadioButton4", w(&W::W1Type)),
        // Image 1
        box("ImgScale", w(&W::WiScale)),
        code("ImgScalePop", w(&W::WiScalePop)),
        box("CustomBox3", w(&W::WICustom)),
        text("Text3X", w(&W::WIPicX)),
        text("Text3Y", w(&W::WIPicY)),
        text("wiPathText", w(&W::WiPath)),
        box("wiTileBox", w(&W::witile)),
        code("ImgPosPop", w(&W::WIposition)),
        // Image Borders: top, right, left, bottom
        box("BorderTopBox", w(&W::BorderTop)),
        colour("BorderTopColorBox", w(&W::BorderTopColor)),
        number("BorderTopHeighttext", w(&W::BorderTopHeight), kAnyThickness),
        box("BorderRightBox", w(&W::BorderRight)),
        colour("BorderRightColorBox", w(&W::BorderRightColor)),
        number("BorderRightHeighttext", w(&W::BorderRightHeight), kAnyThickness),
        box("BorderLeftBox", w(&W::BorderLeft)),
        colour("BorderLeftColorBox", w(&W::BorderLeftColor)),
        number("BorderLeftHeighttext", w(&W::BorderLeftHeight), kAnyThickness),
        box("BorderBottomBox", w(&W::BorderBottom)),
        colour("BorderBottomColorBox", w(&W::BorderBottomColor)),
        number("BorderBottomHeighttext", w(&W::BorderBottomHeight), kAnyThickness),
        // Nonvisual
        text("fNonvisual_comments", w(&W::nonvisual_comment)),
        box("fNonvisual_commentsbox", w(&W::nonvisual_commentbox)),
        box("fNonvisual_createdbox", w(&W::nonvisual_createdbox)),
        text("fNonvisual_created", w(&W::nonvisual_created)),
        box("fNonvisual_modifiedbox", w(&W::nonvisual_modifiedbox)),
        text("fNonvisual_modified", w(&W::nonvisual_modified)),
        box("fNonvisual_only", w(&W::nonvisual_only)),
        // Frames
        slider("bTransSlider", f(&F::Frame_transparency), "bTransSliderText"),
        colour("borderRect", f(&F::Frame_border_color)),
        slider("bWidthSlider1", f(&F::Frame_border_width), "bWidthSliderText"),
        slider("MatteWidthSlider11", f(&F::Matte_width), "MatteWidthSliderText"),
        colour("MatteFillRect", f(&F::Matte_color)),
        box("singleImageScaleRadio1", f(&F::single_image_scaleup)),
        partner("singleImageTileRadio1", f(&F::single_image_scaleup)),
        frameType(0),
        frameType(1),
        box("ShowFrameBox", w(&W::ShowFrame)),
        box("wiInvertBox", w(&W::wiInvert)),
    };
    return r;
}

} // namespace

// Built on the first call and kept until the program ends, so references to the rows stay valid.
const std::vector<EditorRow>& editorRows()
{
    static const std::vector<EditorRow> rows = makeRows();
    return rows;
}

void applyControls(const std::vector<ControlValue>& values, const EditorPictures& pictures, Setup& setup)
{
    const std::vector<EditorRow>& rows = editorRows();
    // Checked before anything is written, so a list of the wrong length leaves the setup
    // untouched.
    if (values.size() != rows.size())
        throw std::invalid_argument("one value per row of the setup editor's table");
    // Saves run in table order. A row without a save still takes up its place in values, so it is
    // skipped here but must not be left out of the list.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].save)
            rows[i].save(values[i], setup);
    // These are assigned unconditionally: an empty picture or path in pictures replaces what the
    // setup held.
    setup.water.WIpicture = pictures.mark;
    setup.frame.Single_image_frame = pictures.frameImage;
    setup.frame.Single_image_frame_path = pictures.frameImagePath;
}

void prepareModelForEditor()
{
    // Read once, so when both dates are empty they get the same moment.
    const QString now = platform::sqlDateTime(platform::now());
    // Only an empty date is filled; one already stored is kept.
    if (WaterVars::nonvisual_modified.isEmpty())
        WaterVars::nonvisual_modified = now;
    if (WaterVars::nonvisual_created.isEmpty())
        WaterVars::nonvisual_created = now;
    // With no path left to name it, a picture still in memory is dropped.
    if (WaterVars::WiPath.isEmpty())
        WaterVars::WIpicture = nullptr;
}

Setup previewSetup(const std::vector<ControlValue>& values, const EditorPictures& pictures, int32_t markBrightness)
{
    // Starting from the current setup keeps the settings no control covers. The edits go into this
    // local value, so the preview does not store them.
    Setup setup = settings::currentSetup();
    applyControls(values, pictures, setup);
    // The preview has no photograph, so no turn of the last marked one.
    setup.water.WRotation = 0;
    // No row of the table covers this setting, so it comes in as a parameter.
    setup.water.WITransparency = markBrightness;
    // When the sample picture cannot be found, both texts stay as typed in the preview.
    const platform::FolderItem sample = GetFolderItemModule::GetFolderItemFromAbsolutePath(Prefs::defaultImagePath);
    if (!sample.isNull() && sample.Exists()) {
        // This must follow applyControls, which would otherwise overwrite the worked-out texts
        // with the typed ones.
        setup.water.W1Text = Prefs::CreateNewDesc(sample, setup.water.W1Text);
        setup.water.W2Text = Prefs::CreateNewDesc(sample, setup.water.W2Text);
    }
    return setup;
}

} // namespace engine
