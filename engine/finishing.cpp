/*
 * Completes an output once it has been written: confirms it on disk, sets its dates, comment and
 * type codes, opens it when asked, and makes its thumbnail. finishOutput runs these steps in order
 * and leaves by an exception when a file fact cannot be set. Thumbnail trouble travels as an
 * optional number instead: no value means nothing is left to say, 0 a failure without a system
 * reason, anything else an errno. CreateThumbnail feeds the shared thumbnail routine from the
 * current settings, writeThumbnail from the values handed in.
 */
#include "engine/finishing.h"

#include "engine/output_names.h"
#include "engine/pending_output.h"
#include "engine/photo_steps.h"
#include "engine/scale_rotate.h"
#include "engine/source_picture.h"
#include "kit/kit.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/write_room.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

#include <cerrno>
#include <stdexcept>

namespace {

const QString kType = QStringLiteral("JPEG");
const QString kCreator = QStringLiteral("ogle");

QDateTime dateFrom(const QString& text)
{
    const QDateTime when = platform::parseSqlDateTime(text);
    if (!when.isValid())
        throw std::runtime_error("a date of the file facts is not in the form YYYY-MM-DD HH:MM:SS");
    return when;
}

// Turns a setter's false into an exception, so the first fact that fails ends the sequence; facts
// set before it stay set.
void require(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(what);
}

// The system's error, or one that says only that something failed.
int failure(int error) { return error != 0 ? error : EIO; }

// The thumbnail of the given setup's size and side, in the output's format
// at the given quality: nothing when written (or when the scaling said why
// not), else why not.
std::optional<int> thumbnailOf(const platform::PicturePtr& picture, const platform::FolderItem& file,
                               int exifOrientation, const settings::WaterSetup& setup, int32_t quality,
                               kit::OutputFormat format)
{
    try {
        const platform::FolderItem folder = file.Parent().Child(QStringLiteral("thumbnails"));
        if (const int error = platform::makeFolder(folder.path()))
            return error;
        const platform::FolderItem thumbnail = folder.Child(QStringLiteral("t_") + file.Name());
        // Never larger than its photo.
        const bool kept = picture && !engine::scalingReduces(picture->Width(), picture->Height(),
                                                             {setup.SWLThumbsSize, setup.SWLThumbsSide});
        const platform::PicturePtr small =
            kept ? picture : WaterVars::ScaleImg(picture, setup.SWLThumbsSize, setup.SWLThumbsSide);
        if (!small)
            return std::nullopt; // the scaling said why
        kit::JpegExportOptions options;
        options.quality = quality;
        options.exifOrientation = exifOrientation;
        // Written beside its place and renamed over it: a link planted at the
        // thumbnail's name is replaced, never written through.
        engine::PendingOutput pending(thumbnail);
        if (pending.file().isNull())
            return failure(pending.error());
        int error = 0;
        if (!kit::SavePicture(format, *small, pending.file().path(), options, &error))
            return error; // 0: a picture the export refused
        // Cleared first, so that a number left by an earlier call is not given as the reason for a
        // failed commit. If errno is still 0 after the failure, EIO is reported.
        errno = 0;
        if (!pending.commit())
            return failure(errno);
        // The codes go on the renamed file, so a failure here is reported although the thumbnail
        // already stands in its place.
        errno = 0;
        if (format == kit::OutputFormat::Jpeg && !thumbnail.setMacTypeCreator(kType, kCreator))
            return failure(errno);
        return std::nullopt;
    } catch (...) {
        return 0;
    }
}

} // namespace

namespace WaterVars {

void CreateThumbnail(const platform::PicturePtr& picture, const platform::FolderItem& file, int exifOrientation)
{
    // Tests whether a value is present, not whether it is nonzero: an error of 0 still gets its
    // message.
    if (const std::optional<int> error = thumbnailOf(picture, file, exifOrientation, settings::currentWaterSetup(),
                                                     Prefs::ImageQuality, engine::currentOutputFormat()))
        platform::MsgBox(engine::thumbnailFailure(file, *error));
}

} // namespace WaterVars

namespace engine {

void applyFileFacts(const platform::FolderItem& file, const settings::WaterSetup& s)
{
    // A date text is read only when its box is on, so an unreadable text behind a switched-off box
    // does not throw.
    if (s.nonvisual_createdbox)
        require(file.setCreationDate(dateFrom(s.nonvisual_created)), "creation date not set");
    if (s.nonvisual_modifiedbox)
        require(file.setModificationDate(dateFrom(s.nonvisual_modified)), "modification date not set");
    // Again after the modification date, which may move it on some systems.
    if (s.nonvisual_createdbox)
        require(file.setCreationDate(dateFrom(s.nonvisual_created)), "creation date not set");
    if (s.nonvisual_commentbox)
        require(kit::SetFileComment(file.path(), s.nonvisual_comment), "comment not set");
}

std::optional<int> writeThumbnail(const platform::PicturePtr& picture, const platform::FolderItem& output,
                                  int exifOrientation, const PhotoValues& values)
{
    return thumbnailOf(picture, output, exifOrientation, values.setup.water, values.prefs.ImageQuality, values.format());
}

QString thumbnailFailure(const platform::FolderItem& output, int errnoValue)
{
    if (errnoValue == 0)
        return QStringLiteral("error in creating thumbnails");
    // Both texts go in with one arg call, so a folder path that itself contains %2 is not filled
    // in a second time.
    return QStringLiteral("error in creating thumbnails in \"%1\" (%2)")
        .arg(output.Parent().Child(QStringLiteral("thumbnails")).path(), platform::systemReason(errnoValue));
}

Finished finishOutput(const Finish& finish, const PhotoValues& values)
{
    const platform::FolderItem output(finish.output.path()); // looked up afresh
    const bool present = finish.present && output.Exists();
    Finished finished{present};
    if (!present) {
        if (!finish.missingSaid)
            platform::MsgBox(QStringLiteral("Problems watermarking the image"));
    } else {
        // A throw here skips the type codes, the preview and the thumbnail below.
        applyFileFacts(output, values.setup.water);
        if (finish.typeAndCreator)
            require(output.setMacTypeCreator(kType, kCreator), "no type and creator on the output");
        if (values.prefs.PreviewAfterCreation)
            platform::openFile(output.path());
    }
    // Stands outside the presence test: a missing output does not stop the thumbnail, a null
    // result does.
    if (values.setup.water.SWLThumbs && finish.result) {
        if (const std::optional<int> errnoValue =
                writeThumbnail(finish.result, output, finish.exifOrientation, values)) {
            // With sayFullDisk false, ENOSPC on the thumbnail of an output in place returns {true,
            // ENOSPC, true} without a message, so the caller can make room and try again, or stop
            // in its own words. Other errors are shown here and leave fullDiskErrno at 0.
            if (finish.sayFullDisk || !platform::isDiskFull(*errnoValue))
                platform::MsgBox(thumbnailFailure(output, *errnoValue));
            else
                finished = {present, *errnoValue, true};
        }
        Prefs::AddToLog(QStringLiteral("made thumbnails"));
    }
    return finished;
}

} // namespace engine
