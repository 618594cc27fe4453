#pragma once
// The last stretch of the pipeline once the output is in place: existence
// check, file facts, type and creator, preview and thumbnail.
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "settings/setup_value.h"

#include <optional>

namespace WaterVars {

// Writes the picture, scaled by the thumbnail settings, as "thumbnails/t_" +
// the file's name beside the file. exifOrientation 1..8 is carried in the
// thumbnail's EXIF block (0: none). Reports everything itself.
void CreateThumbnail(const platform::PicturePtr& picture, const platform::FolderItem& file, int exifOrientation = 0);

} // namespace WaterVars

namespace engine {
struct PhotoValues;
}

namespace engine {

// The setup's creation date, modification date, creation date once more and
// comment, as switched on. Throws when a fact cannot be set, the date texts
// included.
void applyFileFacts(const platform::FolderItem& file, const settings::WaterSetup& setup);

struct Finish {
    platform::FolderItem output;
    bool present = false;               // the output is in place (rendering road) or exists (file-facts road)
    bool typeAndCreator = false;        // give it the JPEG type and creator codes
    platform::PicturePtr result;        // the written picture; nil on the file-facts road
    int exifOrientation = 0;            // carried by the thumbnail
    bool missingSaid = false;           // why the output is missing was said already
    bool sayFullDisk = true;            // false: a batch that stops says a full disk itself
};

// How an output was finished: whether it stands in place, and a full disk
// left unsaid (sayFullDisk false) for the batch that stops there.
struct Finished {
    bool inPlace = false;
    int fullDiskErrno = 0;      // ENOSPC or EDQUOT; 0 when none was left unsaid
    bool byThumbnail = false;   // the thumbnail met it; the output is in place
};

// Shows "Problems watermarking the image" for a missing output (unless its
// reason was said); else sets the
// file facts (after every other writer, so nothing wipes them), then the type
// and creator, and opens the output when asked. Writes the thumbnail when
// asked and there is a picture, and says why when it cannot. A fact that
// cannot be set throws.
Finished finishOutput(const Finish& finish, const PhotoValues& values);

// Writes the picture, scaled by the thumbnail settings, as "thumbnails/t_" +
// the output's name beside it. Nothing when written (or when the scaling said
// why not), else the system's errno (0 when it gives none), unsaid.
std::optional<int> writeThumbnail(const platform::PicturePtr& picture, const platform::FolderItem& output,
                                  int exifOrientation, const PhotoValues& values);

// What is said of a thumbnail that was not written.
QString thumbnailFailure(const platform::FolderItem& output, int errnoValue);

} // namespace engine
