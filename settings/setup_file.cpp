// The setup file: one table of 85 rows over a setup value, walked by the
// writers, the refusal and the element readers alike.
#include "kit/kit.h"
#include "platform/numbers.h"
#include "settings/app_core.h"
#include "settings/closing_tags.h"
#include "settings/get_folder_item_module.h"
#include "settings/guard.h"
#include "settings/library.h"
#include "settings/model.h"
#include "settings/picture_files.h"
#include "settings/setup_ranges.h"
#include "settings/setup_refusal.h"
#include "settings/tagged_rows.h"
#include "settings/tagged_text.h"
#include "settings/text_files.h"

#include <algorithm>
#include <vector>

namespace {

using settings::TaggedRow;

// Reading and writing rows share this one failure message.
const QString kSetupFailure = QStringLiteral("Error in CreateSaveSettingXML");

// The path is stored before anything is tried, so it stays in the setup, and goes into the next
// save, even when its file is missing or no reader can decode it.
void readPictureMarkPath(settings::WaterSetup& w, const QString& value)
{
    w.WiPath = value;
    // A path that leads to no picture leaves no picture mark, never the one
    // of an earlier setup.
    w.WIpicture = nullptr;
    if (value.isEmpty())
        return;
    const platform::FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(value);
    if (file.Exists())
        w.WIpicture = settings::openPictureAnyKind(file);
}

void readFrameImagePath(settings::FrameSetup& f, const QString& value)
{
    // An empty or unusable path leaves no frame image, never the one of an
    // earlier setup.
    f.Single_image_frame = nullptr;
    f.Single_image_frame_path = {};
    if (value.isEmpty())
        return;
    // Failing here comes after both fields were cleared, so "frames/a.png" leaves neither a path
    // nor an image. An absolute path to a missing file does not fail: the path is kept and only
    // the image stays null.
    if (!value.startsWith(QLatin1Char('/')) || value.contains(QChar(0)))
        settings::fail("frame image path is not absolute");
    f.Single_image_frame_path = platform::FolderItem(value);
    if (f.Single_image_frame_path.Exists() && !f.Single_image_frame_path.Directory())
        f.Single_image_frame = kit::OpenAsPicture(value);
}

// A number read as the setup editor would have saved it.
std::function<void(const QString&)> within(int32_t& field, settings::SetupRange range)
{
    // The function returned keeps a reference to the field, so it must not outlive the setup value
    // the field belongs to. The range is held by copy. Given a range of 0 to 100, a value of 250
    // would be stored as 100.
    return [&field, range](const QString& value) {
        field = std::clamp(platform::ValInt(value), range.lowest, range.highest);
    };
}

// The rows of a setup file over one setup value, in file order. The
// resolution rows are preferences the options file shares: they stay the
// model's.
std::vector<TaggedRow> waterRows(settings::WaterSetup& w)
{
    // The rows hold pointers into w, and some hold functions that refer to it, so w must stay
    // alive and in place while they are used. The names are the file's element names: renaming one
    // means that value is no longer found in setups saved earlier. Because the resolution rows
    // point at Prefs, applying them changes the preferences at once, even when w is only a copy.
    return {
        {"W1Text", &w.W1Text},
        {"w1size", &w.W1Size, within(w.W1Size, settings::kTextSizeRange)},
        {"w1sizelist", &w.W1SizeList},
        {"W1Font", &w.W1Font},
        {"w1FontName", &w.W1FontName},
        {"W1Bold", &w.W1Bold},
        {"W1Underline", &w.W1Underline},
        {"W1Italic", &w.W1Italic},
        {"W1Color", &w.W1Color},
        {"W1Position", &w.W1Position},
        {"W1Rotation", &w.W1Rotation, within(w.W1Rotation, settings::kRotationRange)},
        {"W1Transparency", &w.W1Transparency, within(w.W1Transparency, settings::kStrengthRange)},
        {"W1PicX", &w.W1PicX},
        {"W1PicY", &w.W1PicY},
        {"W1Custom", &w.W1Custom},
        {"W1Type", &w.W1Type},
        {"WaterVars.w1scale", &w.W1Scale},
        {"WaterVars.W1ScalePop", &w.W1ScalePop},
        {"w1Shadow", &w.w1Shadow},
        {"W1Bevel", &w.W1Bevel},
        {"w1BevelColor", &w.w1BevelColor},
        {"W1Emboss", &w.W1Emboss},
        {"W2Text", &w.W2Text},
        {"w2size", &w.W2Size, within(w.W2Size, settings::kTextSizeRange)},
        {"w2sizelist", &w.W2SizeList},
        {"W2Font", &w.W2Font},
        {"w2FontName", &w.W2FontName},
        {"W2Bold", &w.W2Bold},
        {"W2Underline", &w.W2Underline},
        {"W2Italic", &w.W2Italic},
        {"W2Color", &w.W2Color},
        {"W2Position", &w.W2Position},
        {"W2Rotation", &w.W2Rotation, within(w.W2Rotation, settings::kRotationRange)},
        {"W2Transparency", &w.W2Transparency, within(w.W2Transparency, settings::kStrengthRange)},
        {"W2PicX", &w.W2PicX},
        {"W2PicY", &w.W2PicY},
        {"W2Custom", &w.W2Custom},
        {"WaterVars.w2scale", &w.W2Scale},
        {"WaterVars.W2ScalePop", &w.W2ScalePop},
        {"w2Shadow", &w.w2Shadow},
        {"W2Bevel", &w.w2bevel},
        {"w2BevelColor", &w.w2bevelcolor},
        {"W2Emboss", &w.w2emboss},
        {"WiCustom", &w.WICustom},
        {"WiPicX", &w.WIPicX},
        {"WiPicY", &w.WIPicY},
        {"WiPath", &w.WiPath, [&w](const QString& value) { readPictureMarkPath(w, value); }},
        {"WiPosition", &w.WIposition},
        {"WaterVars.wiscale", &w.WiScale},
        {"WaterVars.WiScalePop", &w.WiScalePop},
        {"wiInvert", &w.wiInvert},
        {"BorderTop", &w.BorderTop},
        {"BorderTopColor", &w.BorderTopColor},
        {"BorderTopHeight", &w.BorderTopHeight},
        {"BorderRight", &w.BorderRight},
        {"BorderRightColor", &w.BorderRightColor},
        {"BorderRightHeight", &w.BorderRightHeight},
        {"BorderLeft", &w.BorderLeft},
        {"BorderLeftColor", &w.BorderLeftColor},
        {"BorderLeftHeight", &w.BorderLeftHeight},
        {"BorderBottom", &w.BorderBottom},
        {"BorderBottomColor", &w.BorderBottomColor},
        {"BorderBottomHeight", &w.BorderBottomHeight},
        {"OrginalDPI", &Prefs::OrginalDPI},
        {"OrginalDPIHorz", &Prefs::OrginalDPIHorz},
        {"OrginalDPIHorz", &Prefs::OrginalDPIHorz},
        {"w1tile", &w.w1tile},
        {"w2tile", &w.w2tile},
        {"witile", &w.witile},
        {"nonvisual_only", &w.nonvisual_only, nullptr, false},
        {"nonvisual_createdbox", &w.nonvisual_createdbox, nullptr, false},
        {"nonvisual_created", &w.nonvisual_created, nullptr, false},
        {"nonvisual_modifiedbox", &w.nonvisual_modifiedbox, nullptr, false},
        {"nonvisual_modified", &w.nonvisual_modified, nullptr, false},
        {"nonvisual_commentbox", &w.nonvisual_commentbox, nullptr, false},
        {"nonvisual_comment", &w.nonvisual_comment, nullptr, false},
        {"showframe", &w.ShowFrame},
    };
}

// The same lifetime rule holds here as for the water rows. The "FM." prefix keeps these names
// apart from the water names, so an element matches a row in one table at most.
std::vector<TaggedRow> frameRows(settings::FrameSetup& f)
{
    return {
        {"FM.Frame_border", &f.Frame_border},
        {"FM.Frame_border_color", &f.Frame_border_color},
        {"FM.Frame_border_width", &f.Frame_border_width, within(f.Frame_border_width, settings::kFrameWidthRange)},
        {"FM.Frame_transparency", &f.Frame_transparency,
         within(f.Frame_transparency, settings::kFrameTransparencyRange)},
        {"FM.Frame_Type", &f.Frame_Type},
        {"FM.Matte_color", &f.Matte_color},
        {"FM.Matte_width", &f.Matte_width, within(f.Matte_width, settings::kFrameWidthRange)},
        {"FM.Single_image_frame_path", &f.Single_image_frame_path,
         [&f](const QString& value) { readFrameImagePath(f, value); }},
    };
}

QString writeSetupRows(const std::vector<TaggedRow>& rows)
{
    // The text is assigned only once writeRows has returned, so a failure leaves it empty. That
    // empty text is the sign of failure setupFileText looks for.
    QString text;
    settings::guarded(kSetupFailure, [&] { text = settings::writeRows(rows, settings::appCore().KCr); });
    return text;
}

// Each takes its own copy for the rows to point into.
QString waterText(settings::WaterSetup water) { return writeSetupRows(waterRows(water)); }
QString frameText(settings::FrameSetup frame) { return writeSetupRows(frameRows(frame)); }

// One element applied to the model's part on its own.
template <class Part>
void applyToModel(Part part, std::vector<TaggedRow> (*rowsOver)(Part&), const QString& name, const QString& value)
{
    // The part arrives by value, so the rows point into this function's own copy, and the model's
    // part changes only at the store below.
    const std::vector<TaggedRow> rows = rowsOver(part);
    // An element of the other table or an unknown one ends here, before the model is touched.
    if (!settings::hasRow(rows, name))
        return;
    // The store stands outside the guard, so a row that fails midway still hands over what it did
    // first, such as clearing the earlier frame image.
    settings::guarded(kSetupFailure, [&] { settings::applyRow(rows, name, value); });
    settings::storeInModel(part);
}

// The element readers over one setup value, for a whole file: each
// element goes to the water rows, then to the frame rows. What a failing
// row did before it failed stays done.
class SetupReader {
public:
    // Both tables are built once and serve the whole file. They point into the caller's setup,
    // which must outlive this reader and is filled in directly, without going through the model.
    explicit SetupReader(settings::Setup& setup) : water_(waterRows(setup.water)), frame_(frameRows(setup.frame)) {}

    void read(const QString& name, const QString& value) const
    {
        // The guard surrounds one element at a time, so a bad value costs that element and the
        // reading goes on with the next.
        for (const std::vector<TaggedRow>* rows : {&water_, &frame_})
            if (settings::hasRow(*rows, name))
                settings::guarded(kSetupFailure, [&] { settings::applyRow(*rows, name, value); });
    }

private:
    const std::vector<TaggedRow> water_;
    const std::vector<TaggedRow> frame_;
};

// The editor's words for the fields whose text a user can type or choose.
const struct {
    // Must equal the row's name to the letter, including case ("w1FontName" but "W1Text"), because
    // captionOf compares exactly.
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

// An element without a caption is named by its own name, so a refusal still says which field is
// meant: "W1Font" comes back as "W1Font".
QString captionOf(const char* element)
{
    for (const auto& c : kTextCaptions)
        if (qstrcmp(c.element, element) == 0)
            return QLatin1String(c.caption);
    return QLatin1String(element);
}

// The closing tag a value holds, as typed; empty when it holds none.
QString closingTagIn(const QString& element, const QString& value)
{
    // This test comes first because the code below takes it for granted that the tag will be
    // found.
    if (!settings::holdsClosingTag(element, value))
        return {};
    // Rebuilds the start of the element as it would stand in the file and searches from just past
    // the opening tag. For W1Text holding "a</W1Text>b" the search starts at 8, the tag is found
    // at 9, and the 9 characters from there are "</W1Text>".
    const QString text = QLatin1Char('<') + element + QLatin1Char('>') + value;
    const qsizetype at = settings::ClosingTagIndex(text).find(element, element.size() + 2);
    // The length is the element's name plus three characters for the "</" and the ">". Cutting
    // from the text rather than building the tag keeps the user's own spelling.
    return text.mid(at, element.size() + 3);
}

} // namespace

namespace settings {

QString setupFileText(const Setup& setup)
{
    // A text that lacks any part is no setup: callers write nothing then.
    const QString water = waterText(setup.water);
    // The frame part is not attempted once the water part has failed, since the result would be
    // dropped anyway.
    const QString frame = water.isEmpty() ? QString() : frameText(setup.frame);
    return frame.isEmpty() ? QString() : water + frame;
}

// Returns the words to show for the first offending row in file order, or an empty string when the
// setup can be saved. Further offenders come to light only once the first is mended.
QString setupRefusal(const Setup& setup)
{
    // The rows need writable fields to point at, which a const setup cannot give. Nothing is
    // written through them here.
    Setup copy = setup;
    for (const std::vector<TaggedRow>& rows : {waterRows(copy.water), frameRows(copy.frame)})
        for (const TaggedRow& row : rows) {
            const QString tag = closingTagIn(QLatin1String(row.name), fieldText(row.field));
            if (!tag.isEmpty())
                return QStringLiteral("%1 cannot be saved: it holds \"%2\".").arg(captionOf(row.name), tag);
        }
    return {};
}

// Shows the refusal itself, so a caller that gets false need not tell the user again.
bool modelSetupWritable()
{
    const QString refusal = setupRefusal(currentSetup());
    if (refusal.isEmpty())
        return true;
    platform::MsgBox(refusal);
    return false;
}

// The setup is not reset first: a field whose element is absent from the text keeps the value the
// caller passed in. The result of the walk is not looked at here; setupFileReadable is the
// function that tests it.
void readSetupText(const QString& text, Setup& setup)
{
    const SetupReader reader(setup);
    readTaggedText(text, [&reader](const QString& name, const QString& value) { reader.read(name, value); });
}

// A trial walk that only looks names up. As no row is applied, no picture is decoded and the
// resolution preferences stay as they are.
bool setupFileReadable(const platform::FolderItem& file)
{
    const std::optional<QString> text = readTextFile(file.path());
    if (!text)
        return false;
    // Exists only to give the rows something to point into; its values are never read or set.
    Setup scratch;
    const std::vector<TaggedRow> water = waterRows(scratch.water);
    const std::vector<TaggedRow> frame = frameRows(scratch.frame);
    bool known = false;
    const bool closed = readTaggedText(*text, [&](const QString& name, const QString&) {
        // One known element is enough, so a setup that lacks some rows still counts as readable.
        known = known || hasRow(water, name) || hasRow(frame, name);
    });
    // Both are needed: an empty text, or tagged text of another kind, holds no known element and
    // is turned down even if the walk itself went well.
    return closed && known;
}

} // namespace settings

namespace WaterVars {

// Gives the whole setup, water and frame parts together, or an empty text when either part fails.
QString CreateSaveSettingXML() { return settings::setupFileText(settings::currentSetup()); }

void CreateLoadSettingXML(const QString& name, const QString& value)
{
    // Only the water rows are consulted, so an "FM." element passed here changes nothing.
    applyToModel(settings::currentWaterSetup(), &waterRows, name, value);
}

} // namespace WaterVars

namespace FrameVars {

// Gives the frame part alone, unlike the function of the same name in WaterVars, whose text
// already contains it. Joining the two would write the frame rows twice.
QString CreateSaveSettingXML() { return frameText(settings::currentFrameSetup()); }

void CreateLoadSettingXML(const QString& name, const QString& value)
{
    // The counterpart for the frame rows: water elements are ignored, so a caller may offer each
    // element to both loaders.
    applyToModel(settings::currentFrameSetup(), &frameRows, name, value);
}

} // namespace FrameVars
