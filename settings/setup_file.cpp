// The setup file: one table of 85 rows that the writers and the element
// readers both walk.
#include "kit/kit.h"
#include "settings/app_core.h"
#include "settings/closing_tags.h"
#include "settings/get_folder_item_module.h"
#include "settings/guard.h"
#include "settings/library.h"
#include "settings/model.h"
#include "settings/picture_files.h"
#include "settings/setup_refusal.h"
#include "settings/tagged_rows.h"
#include "settings/tagged_text.h"
#include "settings/text_files.h"

#include <type_traits>

namespace {

using settings::TaggedRow;

const QString kSetupFailure = QStringLiteral("Error in CreateSaveSettingXML");

void readPictureMarkPath(const QString& value)
{
    WaterVars::WiPath = value;
    // A path that leads to no picture leaves no picture mark, never the one
    // of an earlier setup.
    WaterVars::WIpicture = nullptr;
    if (value.isEmpty())
        return;
    const platform::FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(value);
    if (file.Exists())
        WaterVars::WIpicture = settings::openPictureAnyKind(file);
}

void readFrameImagePath(const QString& value)
{
    // An empty or unusable path leaves no frame image, never the one of an
    // earlier setup.
    FrameVars::Single_image_frame = nullptr;
    FrameVars::Single_image_frame_path = {};
    if (value.isEmpty())
        return;
    if (!value.startsWith(QLatin1Char('/')) || value.contains(QChar(0)))
        settings::fail("frame image path is not absolute");
    FrameVars::Single_image_frame_path = platform::FolderItem(value);
    if (FrameVars::Single_image_frame_path.Exists() && !FrameVars::Single_image_frame_path.Directory())
        FrameVars::Single_image_frame = kit::OpenAsPicture(value);
}

const TaggedRow kWaterRows[] = {
    {"W1Text", &WaterVars::W1Text},
    {"w1size", &WaterVars::W1Size},
    {"w1sizelist", &WaterVars::W1SizeList},
    {"W1Font", &WaterVars::W1Font},
    {"w1FontName", &WaterVars::W1FontName},
    {"W1Bold", &WaterVars::W1Bold},
    {"W1Underline", &WaterVars::W1Underline},
    {"W1Italic", &WaterVars::W1Italic},
    {"W1Color", &WaterVars::W1Color},
    {"W1Position", &WaterVars::W1Position},
    {"W1Rotation", &WaterVars::W1Rotation},
    {"W1Transparency", &WaterVars::W1Transparency},
    {"W1PicX", &WaterVars::W1PicX},
    {"W1PicY", &WaterVars::W1PicY},
    {"W1Custom", &WaterVars::W1Custom},
    {"W1Type", &WaterVars::W1Type},
    {"WaterVars.w1scale", &WaterVars::W1Scale},
    {"WaterVars.W1ScalePop", &WaterVars::W1ScalePop},
    {"w1Shadow", &WaterVars::w1Shadow},
    {"W1Bevel", &WaterVars::W1Bevel},
    {"w1BevelColor", &WaterVars::w1BevelColor},
    {"W1Emboss", &WaterVars::W1Emboss},
    {"W2Text", &WaterVars::W2Text},
    {"w2size", &WaterVars::W2Size},
    {"w2sizelist", &WaterVars::W2SizeList},
    {"W2Font", &WaterVars::W2Font},
    {"w2FontName", &WaterVars::W2FontName},
    {"W2Bold", &WaterVars::W2Bold},
    {"W2Underline", &WaterVars::W2Underline},
    {"W2Italic", &WaterVars::W2Italic},
    {"W2Color", &WaterVars::W2Color},
    {"W2Position", &WaterVars::W2Position},
    {"W2Rotation", &WaterVars::W2Rotation},
    {"W2Transparency", &WaterVars::W2Transparency},
    {"W2PicX", &WaterVars::W2PicX},
    {"W2PicY", &WaterVars::W2PicY},
    {"W2Custom", &WaterVars::W2Custom},
    {"WaterVars.w2scale", &WaterVars::W2Scale},
    {"WaterVars.W2ScalePop", &WaterVars::W2ScalePop},
    {"w2Shadow", &WaterVars::w2Shadow},
    {"W2Bevel", &WaterVars::w2bevel},
    {"w2BevelColor", &WaterVars::w2bevelcolor},
    {"W2Emboss", &WaterVars::w2emboss},
    {"WiCustom", &WaterVars::WICustom},
    {"WiPicX", &WaterVars::WIPicX},
    {"WiPicY", &WaterVars::WIPicY},
    {"WiPath", &WaterVars::WiPath, readPictureMarkPath},
    {"WiPosition", &WaterVars::WIposition},
    {"WaterVars.wiscale", &WaterVars::WiScale},
    {"WaterVars.WiScalePop", &WaterVars::WiScalePop},
    {"wiInvert", &WaterVars::wiInvert},
    {"BorderTop", &WaterVars::BorderTop},
    {"BorderTopColor", &WaterVars::BorderTopColor},
    {"BorderTopHeight", &WaterVars::BorderTopHeight},
    {"BorderRight", &WaterVars::BorderRight},
    {"BorderRightColor", &WaterVars::BorderRightColor},
    {"BorderRightHeight", &WaterVars::BorderRightHeight},
    {"BorderLeft", &WaterVars::BorderLeft},
    {"BorderLeftColor", &WaterVars::BorderLeftColor},
    {"BorderLeftHeight", &WaterVars::BorderLeftHeight},
    {"BorderBottom", &WaterVars::BorderBottom},
    {"BorderBottomColor", &WaterVars::BorderBottomColor},
    {"BorderBottomHeight", &WaterVars::BorderBottomHeight},
    {"OrginalDPI", &Prefs::OrginalDPI},
    {"OrginalDPIHorz", &Prefs::OrginalDPIHorz},
    {"OrginalDPIHorz", &Prefs::OrginalDPIHorz},
    {"w1tile", &WaterVars::w1tile},
    {"w2tile", &WaterVars::w2tile},
    {"witile", &WaterVars::witile},
    {"nonvisual_only", &WaterVars::nonvisual_only, nullptr, false},
    {"nonvisual_createdbox", &WaterVars::nonvisual_createdbox, nullptr, false},
    {"nonvisual_created", &WaterVars::nonvisual_created, nullptr, false},
    {"nonvisual_modifiedbox", &WaterVars::nonvisual_modifiedbox, nullptr, false},
    {"nonvisual_modified", &WaterVars::nonvisual_modified, nullptr, false},
    {"nonvisual_commentbox", &WaterVars::nonvisual_commentbox, nullptr, false},
    {"nonvisual_comment", &WaterVars::nonvisual_comment, nullptr, false},
    {"showframe", &WaterVars::ShowFrame},
};

const TaggedRow kFrameRows[] = {
    {"FM.Frame_border", &FrameVars::Frame_border},
    {"FM.Frame_border_color", &FrameVars::Frame_border_color},
    {"FM.Frame_border_width", &FrameVars::Frame_border_width},
    {"FM.Frame_transparency", &FrameVars::Frame_transparency},
    {"FM.Frame_Type", &FrameVars::Frame_Type},
    {"FM.Matte_color", &FrameVars::Matte_color},
    {"FM.Matte_width", &FrameVars::Matte_width},
    {"FM.Single_image_frame_path", &FrameVars::Single_image_frame_path, readFrameImagePath},
};

QString writeSetupRows(std::span<const TaggedRow> rows)
{
    QString text;
    settings::guarded(kSetupFailure, [&] { text = settings::writeRows(rows, settings::appCore().KCr); });
    return text;
}

void readSetupRow(std::span<const TaggedRow> rows, const QString& name, const QString& value)
{
    settings::guarded(kSetupFailure, [&] { settings::applyRow(rows, name, value); });
}

// The editor's words for the fields whose text a user can type or choose.
const struct {
    const char* element;
    const char* caption;
} kTextCaptions[] = {
    {"W1Text", "Text 1"},
    {"w1FontName", "The font of text 1"},
    {"W1PicX", "The X of text 1"},
    {"W1PicY", "The Y of text 1"},
    {"W2Text", "Text 2"},
    {"w2FontName", "The font of text 2"},
    {"W2PicX", "The X of text 2"},
    {"W2PicY", "The Y of text 2"},
    {"WiPicX", "The X of image 1"},
    {"WiPicY", "The Y of image 1"},
    {"WiPath", "The picture of image 1"},
    {"nonvisual_created", "The created date"},
    {"nonvisual_modified", "The modified date"},
    {"nonvisual_comment", "The file comment"},
    {"FM.Single_image_frame_path", "The frame image"},
};

QString captionOf(const char* element)
{
    for (const auto& c : kTextCaptions)
        if (qstrcmp(c.element, element) == 0)
            return QLatin1String(c.caption);
    return QLatin1String(element);
}

// A row's value text as a setup value holds it rather than the model; rows
// of fields outside the setup (Prefs) read the model.
template <class T>
QString textOf(const T& value)
{
    if constexpr (std::is_constructible_v<settings::FieldRef, T*>)
        return settings::fieldText(settings::FieldRef(const_cast<T*>(&value)));
    else
        return {};
}

QString valueIn(const settings::Setup& setup, const settings::FieldRef& field)
{
    const void* at = std::visit([](auto* p) { return static_cast<const void*>(p); }, field);
#define STAMPWELL_TEXT_IN(type, name, initial)                                                                \
    if (at == static_cast<const void*>(&MODULE::name))                                                         \
        return textOf(PART.name);
#define MODULE WaterVars
#define PART setup.water
    STAMPWELL_WATERVARS_FIELDS(STAMPWELL_TEXT_IN)
#undef MODULE
#undef PART
#define MODULE FrameVars
#define PART setup.frame
    STAMPWELL_FRAMEVARS_FIELDS(STAMPWELL_TEXT_IN)
#undef MODULE
#undef PART
#undef STAMPWELL_TEXT_IN
    return settings::fieldText(field);
}

// The closing tag a value holds, as typed; empty when it holds none.
QString closingTagIn(const QString& element, const QString& value)
{
    if (!settings::holdsClosingTag(element, value))
        return {};
    const QString text = QLatin1Char('<') + element + QLatin1Char('>') + value;
    const qsizetype at = settings::ClosingTagIndex(text).find(element, element.size() + 2);
    return text.mid(at, element.size() + 3);
}

} // namespace

namespace settings {

QString setupRefusal(const Setup& setup)
{
    for (const std::span<const TaggedRow> rows : {std::span<const TaggedRow>(kWaterRows), std::span<const TaggedRow>(kFrameRows)})
        for (const TaggedRow& row : rows) {
            const QString tag = closingTagIn(QLatin1String(row.name), valueIn(setup, row.field));
            if (!tag.isEmpty())
                return QStringLiteral("%1 cannot be saved: it holds \"%2\".").arg(captionOf(row.name), tag);
        }
    return {};
}

bool modelSetupWritable()
{
    const QString refusal = setupRefusal(currentSetup());
    if (refusal.isEmpty())
        return true;
    platform::MsgBox(refusal);
    return false;
}

bool setupFileReadable(const platform::FolderItem& file)
{
    const std::optional<QString> text = readTextFile(file.path());
    if (!text)
        return false;
    bool known = false;
    const bool closed = readTaggedText(*text, [&known](const QString& name, const QString&) {
        known = known || hasRow(kWaterRows, name) || hasRow(kFrameRows, name);
    });
    return closed && known;
}

} // namespace settings

namespace WaterVars {

QString CreateSaveSettingXML()
{
    // A text that lacks any part is no setup: callers write nothing then.
    const QString water = writeSetupRows(kWaterRows);
    const QString frame = water.isEmpty() ? QString() : FrameVars::CreateSaveSettingXML();
    return frame.isEmpty() ? QString() : water + frame;
}

void CreateLoadSettingXML(const QString& name, const QString& value)
{
    readSetupRow(kWaterRows, name, value);
}

} // namespace WaterVars

namespace FrameVars {

QString CreateSaveSettingXML()
{
    return writeSetupRows(kFrameRows);
}

void CreateLoadSettingXML(const QString& name, const QString& value)
{
    readSetupRow(kFrameRows, name, value);
}

} // namespace FrameVars
