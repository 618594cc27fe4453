// The per-file pipeline: from one image file to one finished JPEG.
#include "engine/finishing.h"
#include "engine/metadata_copy.h"
#include "engine/output_names.h"
#include "engine/photo_save.h"
#include "engine/photo_steps.h"
#include "engine/pipeline.h"
#include "engine/replace_caution.h"
#include "engine/services.h"
#include "engine/setup_pictures.h"
#include "engine/source_picture.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

namespace {

using platform::FolderItem;

// A quarter-turn value set by the caller serves one file: back to 0 however
// the file is left.
class FileScope {
public:
    ~FileScope() { WaterVars::WRotation = 0; }
};

// The save dialog of both roads; with renaming on, it takes the running number.
platform::SaveFileRequest saveRequest(const FolderItem& source)
{
    platform::SaveFileRequest request;
    request.prompt = QStringLiteral("Choose where to save the JPEG to");
    request.title = QStringLiteral("Watermark and save as New JPEG");
    request.fileTypes = {QStringLiteral("image/jpeg")};
    // Numbers checked before the photo: one taken by another job since leaves the plain name.
    request.suggestedName = engine::takeOutputName(source.Name()).value_or(engine::OutputName{source.Name(), std::nullopt}).name;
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

bool renderingRoad(const FolderItem& source, const FolderItem& destination, int32_t userTurns)
{
    // The quality floor stays in the model.
    if (Prefs::ImageQuality < 25)
        Prefs::ImageQuality = 85;
    if (engine::refuseEmptySetup())
        return false;
    engine::PhotoValues values = engine::currentPhotoValues();
    values.userTurns = userTurns;
    engine::Photo photo = engine::markPhoto(source, values);
    engine::keepInModel(photo);
    if (!photo.result)
        return false;
    const FolderItem finalFile = photoOutput(source, destination);
    if (finalFile.isNull())
        return false;
    engine::writePhoto(photo, source, finalFile, values);
    return engine::putInPlace(photo, finalFile, values).inPlace;
}

bool fileFactsRoad(const FolderItem& source, const FolderItem& destination)
{
    const FolderItem output = factsOutput(source, destination);
    if (output.isNull())
        return false;
    const bool present = output.Exists();
    // The copy rewrites the file, so it runs before the file facts are set.
    if (present && !WaterVars::DoNotCopyMetadata)
        WaterVars::copyMetaData(source, output);
    engine::finishOutput({output, present, false, nullptr, 0}, engine::currentPhotoValues());
    return present;
}

} // namespace

namespace engine {

bool markImage(const platform::FolderItem& source, const platform::FolderItem& destination, int32_t userTurns)
{
    const platform::MessageSubject subject(source.path());
    FileScope scope;
    try {
        if (engine::reportedAsNotRegular(source))
            return false;
        // The save dialog would name the output with a number.
        if (destination.isNull() && engine::refuseUsedUpNumbering())
            return false;
        if (WaterVars::nonvisual_only)
            return fileFactsRoad(source, destination);
        return renderingRoad(source, destination, userTurns);
    } catch (...) {
        platform::MsgBox(QStringLiteral("Error in MarkImg"));
    }
    return false;
}

} // namespace engine

namespace WaterVars {

bool MarkImg(const platform::FolderItem& source, const platform::FolderItem& destination, bool /*flag*/,
             int32_t userTurns)
{
    const engine::JobRunning running;
    engine::reportUnreadablePictures();
    return engine::markImage(source, destination, userTurns);
}

} // namespace WaterVars
