#include "engine/photo_steps.h"

#include "engine/finishing.h"
#include "engine/metadata_copy.h"
#include "engine/orientation.h"
#include "engine/output_names.h"
#include "engine/renderer.h"
#include "engine/scale_rotate.h"
#include "engine/source_picture.h"
#include "kit/kit.h"
#include "metadata/placeholders.h"
#include "platform/failures.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/stop_signals.h"
#include "platform/write_room.h"

#include <cerrno>
#include <utility>

namespace engine {

namespace {

constexpr qint64 kPrescaleAbove = 3500000;

WriteFailure notWritten(const platform::FolderItem& source, int errnoValue, const QString& what,
                        const QString& reason)
{
    return {errnoValue, QStringLiteral("\"%1\" was not written: %2: %3").arg(source.path(), what, reason)};
}

WriteFailure notWritten(const platform::FolderItem& source, int errnoValue, const QString& what)
{
    return notWritten(source, errnoValue, what, platform::systemReason(errnoValue));
}

} // namespace

PhotoValues currentPhotoValues()
{
    PhotoValues values{settings::currentSetup(), settings::currentPrefs()};
    if (values.prefs.ImageQuality < 25)
        values.prefs.ImageQuality = 85;
    return values;
}

Photo markPhoto(const platform::FolderItem& source, const PhotoValues& values)
{
    const settings::WaterSetup& s = values.setup.water;
    Photo photo;
    photo.source = source;

    // Read once; only a whole RGB profile goes into the (RGB) output: a CMYK
    // photo's pixels come out in sRGB, its profile stays behind. A source
    // that is no picture ends below, before anything is written.
    photo.profile = kit::ReadICCProfile(source.path());
    if (!kit::ICCProfileFitsOutput(photo.profile))
        photo.profile.clear();

    std::optional<OutputScale> prescale;
    if (kit::QuickTimePresent() && s.SWLScale && source.Length() > kPrescaleAbove)
        prescale = OutputScale{s.SWLscaleSize, s.SWLScaleSide};
    SourcePicture loaded = loadSource(source, prescale);
    if (!loaded.decoded) {
        platform::MsgBox(notOpenedMessage(source, loaded.report));
        return photo;
    }
    // What decoded is still watermarked and written; the rest is grey.
    photo.sourceDamaged = loaded.report.damaged;
    if (loaded.report.damaged)
        platform::MsgBox(damagedMessage(source, loaded.report.problem));

    if (values.prefs.OrginalDPI)
        photo.resolution = Resolution{platform::toInt32(loaded.xResolution), platform::toInt32(loaded.yResolution)};
    else
        photo.resolution = Resolution{72, 72};

    // The file's own values (its quarter turns, its expanded texts) live in
    // its own copy of the setup.
    settings::Setup setup = values.setup;
    const QString orientation = readOrientationText(source);
    // The file's own steps, unless the caller gave the turn.
    UprightSteps steps{false, setup.water.WRotation};
    if (setup.water.WRotation == 0)
        steps = uprightSteps(orientationValue(orientation));
    setup.water.W1Text = Prefs::CreateNewDesc(source, setup.water.W1Text);
    setup.water.W2Text = Prefs::CreateNewDesc(source, setup.water.W2Text);
    if (!loaded.picture)
        return photo; // the pre-scaling said why

    // The file's own scale for the custom positions; the setup stays as it is.
    const int32_t userTurns = values.userTurns & 3;
    const PositionScale positions = customPositionScale(loaded, (steps.quarterTurns + userTurns) & 3);
    if (userTurns != 0) {
        // Upright, then the user's turn, and drawn on as it stands: nothing is turned back.
        loaded.picture = uprightPicture(std::move(loaded.picture), steps);
        if (loaded.picture)
            loaded.picture = quarterTurn(*loaded.picture, userTurns);
        if (!loaded.picture)
            throw std::runtime_error("the photo could not be turned");
        steps = {};
    }
    // Handed over whole: the render draws on the source's own pixels, and
    // puts them back in the stored orientation.
    Rendered rendered = renderStored(std::move(loaded.picture), steps, setup, positions, 1);
    photo.positions = rendered.positions;
    platform::PicturePtr result = std::move(rendered.picture);
    // Written all the same, and named with what it lacks.
    if (result)
        for (const QString& line : rendered.missed)
            platform::MsgBox(line);
    // Written in the source's stored orientation, the output carries that
    // orientation itself, whether or not the metadata copy runs.
    const bool stored = !s.DoNotCopyMetadata && userTurns == 0;
    QString cause = rendered.failure;
    if (result && s.SWLScale && !loaded.prescaled
        && scalingReduces(result->Width(), result->Height(), {s.SWLscaleSize, s.SWLScaleSide})) {
        result = WaterVars::ScaleImg(result, s.SWLscaleSize, s.SWLScaleSide, &cause);
        Prefs::AddToLog(QStringLiteral("scaled image"));
    }
    if (!result) {
        platform::MsgBox(
            platform::withCause(QStringLiteral("Problems watermarking the image P1 = nil for replace"), cause));
        return photo;
    }
    // Said before any name is asked for: the export could not write it.
    const kit::OutputFormat format = values.format();
    const int maxSide = format == kit::OutputFormat::WebP ? kit::kMaxWebPSide : kit::kMaxJpegSide;
    if (result->Width() > maxSide || result->Height() > maxSide) {
        const QString kind = outputFormatName(format);
        platform::MsgBox(QStringLiteral("\"%1\" would make a %2 of %3 x %4 pixels: a %2 can be at most %5 pixels a "
                                        "side. Use the output scaling to make it smaller.")
                             .arg(source.path(), kind, QString::number(result->Width()),
                                  QString::number(result->Height()), QString::number(maxSide)));
        return photo;
    }

    const int storedOrientation = stored ? orientationValue(orientation) : 0;
    photo.orientationTag = storedOrientation > 1 ? storedOrientation : 0;
    photo.result = std::move(result);
    return photo;
}

void keepInModel(const Photo& photo)
{
    if (photo.resolution) {
        Prefs::OrginalDPIHorz = photo.resolution->horizontal;
        Prefs::OrginalDPIVert = photo.resolution->vertical;
    }
    if (photo.positions)
        storePositions(*photo.positions);
}

void writePhoto(Photo& photo, const platform::FolderItem& source, const platform::FolderItem& finalFile,
                const PhotoValues& values)
{
    kit::JpegExportOptions options;
    options.quality = values.prefs.ImageQuality;
    options.xResolution = photo.resolution ? photo.resolution->horizontal : 72;
    options.yResolution = photo.resolution ? photo.resolution->vertical : 72;
    options.iccProfile = photo.profile;
    options.exifOrientation = photo.orientationTag;

    // Everything is written to a hidden file and renamed into place last, so
    // an output that replaces its own source still reads the source's
    // metadata and an existing file is never left half-written.
    const kit::OutputFormat format = values.format();
    photo.pending = std::make_unique<PendingOutput>(
        finalFile, format == kit::OutputFormat::WebP ? QStringLiteral("webp") : QStringLiteral("jpg"));
    const platform::FolderItem& file = photo.pending->file();
    const QString folder = finalFile.Parent().path();
    if (file.isNull()) {
        const int errnoValue = photo.pending->error();
        photo.failure = notWritten(source, errnoValue ? errnoValue : EIO,
                                   QStringLiteral("no file could be made in \"%1\"").arg(folder));
        return;
    }
    int errnoValue = 0;
    photo.written = kit::SavePicture(format, *photo.result, file.path(), options, &errnoValue);
    if (!photo.written) {
        // A picture the export refused has no system reason; its output is
        // said missing as ever.
        if (errnoValue != 0)
            photo.failure = notWritten(source, errnoValue, QStringLiteral("its %1 could not be saved in \"%2\"")
                                                               .arg(outputFormatName(format), folder));
        return;
    }
    if (values.setup.water.DoNotCopyMetadata)
        return;
    // A HEIF source is decoded upright whatever its EXIF orientation says.
    const bool upright = values.userTurns != 0 || kit::DecodesUpright(source.path());
    if (const std::optional<CopyFailure> copy =
            copyMetadata(source, file, photo.result->image().size(), values.prefs, upright, photo.sourceDamaged)) {
        // Renamed into place only when complete: without its metadata it is not.
        photo.written = false;
        photo.failure =
            notWritten(source, copy->errnoValue, QStringLiteral("its metadata could not be copied"), copy->reason);
        photo.failure->copyTimedOut = copy->timedOut;
    }
}

Finished putInPlace(Photo& photo, const platform::FolderItem& finalFile, const PhotoValues& values, bool sayFullDisk)
{
    // A stop waits for an output put in place to get its finishing touches;
    // once a stop has begun, nothing more is put in place.
    const platform::StopDeferral finishing;
    bool present = false;
    if (photo.written && finishing && photo.pending) {
        errno = 0;
        present = photo.pending->commit(finalFile);
        if (!present && errno != 0)
            photo.failure = notWritten(photo.source, errno,
                                       QStringLiteral("it could not be put in place as \"%1\"").arg(finalFile.path()));
    }
    const bool said = photo.failure.has_value();
    const bool fullDiskUnsaid = said && !sayFullDisk && platform::isDiskFull(photo.failure->errnoValue);
    if (said && !fullDiskUnsaid)
        platform::MsgBox(photo.failure->message);
    const Finished finished = finishOutput({finalFile, present, values.format() == kit::OutputFormat::Jpeg, photo.result,
                                            photo.orientationTag, said, sayFullDisk},
                                           values);
    if (fullDiskUnsaid)
        return {false, photo.failure->errnoValue, false};
    return finished;
}

} // namespace engine
