// The per-file pipeline: from one image file to one finished JPEG.
#include "engine/finishing.h"
#include "engine/metadata_copy.h"
#include "engine/orientation.h"
#include "engine/output_names.h"
#include "engine/pending_output.h"
#include "engine/photo_save.h"
#include "engine/pipeline.h"
#include "engine/replace_caution.h"
#include "engine/renderer.h"
#include "engine/scale_rotate.h"
#include "engine/setup_pictures.h"
#include "engine/source_picture.h"
#include "kit/kit.h"
#include "metadata/placeholders.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/stop_signals.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

#include <optional>
#include <utility>

namespace {

using platform::FolderItem;
using platform::PicturePtr;

constexpr qint64 kPrescaleAbove = 3500000;

// The per-file values of the model: the expanded texts go back and the
// quarter turns back to 0 however the file is left; a running number taken
// by the save dialog's suggestion reaches the options file.
class FileScope {
public:
    ~FileScope()
    {
        restoreTexts();
        WaterVars::WRotation = 0;
    }

    void expandTexts(const FolderItem& source)
    {
        texts_ = std::make_pair(WaterVars::W1Text, WaterVars::W2Text);
        WaterVars::W1Text = Prefs::CreateNewDesc(source, WaterVars::W1Text);
        WaterVars::W2Text = Prefs::CreateNewDesc(source, WaterVars::W2Text);
    }

    void restoreTexts()
    {
        if (texts_) {
            WaterVars::W1Text = texts_->first;
            WaterVars::W2Text = texts_->second;
            texts_.reset();
        }
    }

private:
    std::optional<std::pair<QString, QString>> texts_;
    engine::RunningNumberScope number_;
};

// The save dialog of both roads; with renaming on, it takes the running number.
platform::SaveFileRequest saveRequest(const FolderItem& source)
{
    platform::SaveFileRequest request;
    request.prompt = QStringLiteral("Choose where to save the JPEG to");
    request.title = QStringLiteral("Watermark and save as New JPEG");
    request.fileTypes = {QStringLiteral("image/jpeg")};
    request.suggestedName = Prefs::renameimage ? engine::renamedName(source.Name()) : source.Name();
    request.initialFolder = source.Parent().path();
    return request;
}

// The same-file caution of the selection sheet's single image; false when cancelled.
bool confirmReplacingSource(const FolderItem& source, const FolderItem& output)
{
    if (!Prefs::MarkSingleImage || !engine::isOriginal(output, source))
        return true;
    return engine::confirmReplacingOriginal(QStringLiteral("file"));
}

// The file the photo is written to: the destination under the JPEG naming
// rules, or the file the user chooses and agrees to replace; nil when cancelled.
FolderItem photoOutput(const FolderItem& source, const FolderItem& destination)
{
    if (destination.isNull())
        return engine::choosePhotoOutput(saveRequest(source), source);
    if (!confirmReplacingSource(source, destination))
        return {};
    return destination.Parent().Child(engine::writtenName(destination.Name()));
}

// The file whose facts are set: the destination, or the existing file the
// user chooses (typically the source); nil when cancelled.
FolderItem factsOutput(const FolderItem& source, const FolderItem& destination)
{
    FolderItem output = destination;
    if (output.isNull()) {
        const QString chosen = platform::saveFileDialog(saveRequest(source));
        if (chosen.isEmpty())
            return {};
        output = FolderItem(chosen);
    }
    return confirmReplacingSource(source, output) ? output : FolderItem();
}

void renderingRoad(const FolderItem& source, const FolderItem& destination, FileScope& scope)
{
    using namespace WaterVars;

    // Read once; only a whole RGB profile goes into the (RGB) output: a CMYK
    // photo's pixels come out in sRGB, its profile stays behind. A source
    // that is no picture ends below, before anything is written.
    QByteArray profile = kit::ReadICCProfile(source.path());
    if (!kit::ICCProfileFitsOutput(profile))
        profile.clear();

    if (Prefs::ImageQuality < 25)
        Prefs::ImageQuality = 85;

    if (engine::refuseEmptyMark())
        return;

    std::optional<engine::OutputScale> prescale;
    if (kit::QuickTimePresent() && SWLScale && source.Length() > kPrescaleAbove)
        prescale = engine::OutputScale{SWLscaleSize, SWLScaleSide};
    engine::SourcePicture loaded = engine::loadSource(source, prescale);
    if (!loaded.decoded) {
        platform::MsgBox(engine::notOpenedMessage(source, loaded.report));
        return;
    }
    // What decoded is still watermarked and written; the rest is grey.
    if (loaded.report.damaged)
        platform::MsgBox(engine::damagedMessage(source));

    if (Prefs::OrginalDPI) {
        Prefs::OrginalDPIHorz = platform::toInt32(loaded.xResolution);
        Prefs::OrginalDPIVert = platform::toInt32(loaded.yResolution);
    } else {
        Prefs::OrginalDPIHorz = Prefs::OrginalDPIVert = 72;
    }

    const QString orientation = engine::readOrientationText(source);
    if (WRotation == 0)
        WRotation = engine::quarterTurnsFor(orientation, false);

    scope.expandTexts(source);
    if (!loaded.picture)
        return; // the pre-scaling said why

    // The file's own scale for the custom positions; the setup stays as it is.
    const engine::PositionScale positions = engine::customPositionScale(loaded, WRotation);
    // Handed over whole: the render draws on the source's own pixels.
    PicturePtr result = WaterMarkImg(std::move(loaded.picture), FolderItem(), positions);
    if (result && SWLScale && !loaded.prescaled) {
        result = ScaleImg(result, SWLscaleSize, SWLScaleSide);
        Prefs::AddToLog(QStringLiteral("scaled image"));
    }
    scope.restoreTexts();
    if (!result) {
        platform::MsgBox(QStringLiteral("Problems watermarking the image P1 = nil for replace"));
        return;
    }
    // Said before any name is asked for: the export could not write it.
    if (result->Width() > kit::kMaxJpegSide || result->Height() > kit::kMaxJpegSide) {
        platform::MsgBox(QStringLiteral("\"%1\" would make a JPEG of %2 x %3 pixels: a JPEG can be at most %4 pixels a "
                                        "side. Use the output scaling to make it smaller.")
                             .arg(source.path(), QString::number(result->Width()),
                                  QString::number(result->Height()), QString::number(kit::kMaxJpegSide)));
        return;
    }

    const FolderItem finalFile = photoOutput(source, destination);
    if (finalFile.isNull())
        return;

    // Written in the source's stored orientation, the output carries that
    // orientation itself, whether or not the metadata copy runs.
    const int storedOrientation = DoNotCopyMetadata ? 0 : engine::orientationValue(orientation);
    const int orientationTag = storedOrientation > 1 ? storedOrientation : 0;

    kit::JpegExportOptions options;
    options.quality = Prefs::ImageQuality;
    options.xResolution = Prefs::OrginalDPIHorz;
    options.yResolution = Prefs::OrginalDPIVert;
    options.iccProfile = profile;
    options.exifOrientation = orientationTag;

    // Everything is written to a hidden file and renamed into place last, so
    // an output that replaces its own source still reads the source's
    // metadata and an existing file is never left half-written.
    engine::PendingOutput pending(finalFile);
    bool present = !pending.file().isNull() && kit::SaveAsJPEG(*result, pending.file().path(), options);
    if (present && !DoNotCopyMetadata)
        copyMetaData(source, pending.file(), result->image().size());
    // A stop waits for an output put in place to get its finishing touches;
    // once a stop has begun, nothing more is put in place.
    const platform::StopDeferral finishing;
    present = present && finishing && pending.commit();

    engine::finishOutput({finalFile, present, true, result, orientationTag});
}

void fileFactsRoad(const FolderItem& source, const FolderItem& destination)
{
    const FolderItem output = factsOutput(source, destination);
    if (output.isNull())
        return;
    const bool present = output.Exists();
    // The copy rewrites the file, so it runs before the file facts are set.
    if (present && !WaterVars::DoNotCopyMetadata)
        WaterVars::copyMetaData(source, output);
    engine::finishOutput({output, present, false, nullptr, 0});
}

} // namespace

namespace engine {

void markImage(const platform::FolderItem& source, const platform::FolderItem& destination)
{
    const platform::MessageSubject subject(source.path());
    FileScope scope;
    try {
        if (engine::reportedAsNotRegular(source))
            return;
        if (WaterVars::nonvisual_only)
            fileFactsRoad(source, destination);
        else
            renderingRoad(source, destination, scope);
    } catch (...) {
        platform::MsgBox(QStringLiteral("Error in MarkImg"));
    }
}

} // namespace engine

namespace WaterVars {

void MarkImg(const platform::FolderItem& source, const platform::FolderItem& destination, bool /*flag*/)
{
    engine::reportUnreadablePictures();
    engine::markImage(source, destination);
}

} // namespace WaterVars
