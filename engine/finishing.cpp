#include "engine/finishing.h"

#include "engine/pending_output.h"
#include "engine/photo_steps.h"
#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"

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

void require(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(what);
}

// The thumbnail of the given setup's size and side at the given quality.
void writeThumbnail(const platform::PicturePtr& picture, const platform::FolderItem& file, int exifOrientation,
                    const settings::WaterSetup& setup, int32_t quality)
{
    try {
        const platform::FolderItem folder = file.Parent().Child(QStringLiteral("thumbnails"));
        if (!folder.Exists())
            require(folder.CreateAsFolder(), "no thumbnails folder");
        const platform::FolderItem thumbnail = folder.Child(QStringLiteral("t_") + file.Name());
        const platform::PicturePtr small = WaterVars::ScaleImg(picture, setup.SWLThumbsSize, setup.SWLThumbsSide);
        if (!small)
            return; // the scaling said why
        kit::JpegExportOptions options;
        options.quality = quality;
        options.exifOrientation = exifOrientation;
        // Written beside its place and renamed over it: a link planted at the
        // thumbnail's name is replaced, never written through.
        engine::PendingOutput pending(thumbnail);
        require(!pending.file().isNull() && kit::SaveAsJPEG(*small, pending.file().path(), options),
                "the thumbnail was not written");
        require(pending.commit(), "the thumbnail was not put in place");
        require(thumbnail.setMacTypeCreator(kType, kCreator), "no type and creator on the thumbnail");
    } catch (...) {
        platform::MsgBox(QStringLiteral("error in creating thumbnails"));
    }
}

} // namespace

namespace WaterVars {

void CreateThumbnail(const platform::PicturePtr& picture, const platform::FolderItem& file, int exifOrientation)
{
    writeThumbnail(picture, file, exifOrientation, settings::currentWaterSetup(), Prefs::ImageQuality);
}

} // namespace WaterVars

namespace engine {

void applyFileFacts(const platform::FolderItem& file, const settings::WaterSetup& s)
{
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

void finishOutput(const Finish& finish, const PhotoValues& values)
{
    const platform::FolderItem output(finish.output.path()); // looked up afresh
    const bool present = finish.present && output.Exists();
    if (!present) {
        if (!finish.missingSaid)
            platform::MsgBox(QStringLiteral("Problems watermarking the image"));
    } else {
        applyFileFacts(output, values.setup.water);
        if (finish.typeAndCreator)
            require(output.setMacTypeCreator(kType, kCreator), "no type and creator on the output");
        if (values.prefs.PreviewAfterCreation)
            platform::openFile(output.path());
    }
    if (values.setup.water.SWLThumbs && finish.result) {
        writeThumbnail(finish.result, output, finish.exifOrientation, values.setup.water, values.prefs.ImageQuality);
        Prefs::AddToLog(QStringLiteral("made thumbnails"));
    }
}

} // namespace engine
