#pragma once
// Decoding a source for the pipeline: the decoders in their order, camera
// raw through LibRaw, and the pre-scaling of a large source in memory.
#include "engine/text_placement.h"
#include "kit/kit.h"
#include "platform/folder_item.h"
#include "platform/picture.h"

#include <QSize>
#include <cstdint>
#include <optional>

namespace engine {

// The framework's import, then the kit's JPEG (damaged data kept), TIFF and
// PNG readers; a camera-raw name and any file none of them reads go to the
// raw decoder. Nil when nothing reads the file or a reader refused it (the
// report says why).
platform::PicturePtr decodeSource(const platform::FolderItem& source, kit::DecodeReport* report = nullptr);

struct OutputScale {
    int32_t size = 0;
    int32_t side = 0; // 0 the longest side, 1 the height, 2 the width
};

// The size ScaleImg gives a picture of width x height; {0, 0} for an unknown side.
QSize scaledSize(qint64 width, qint64 height, const OutputScale& scale);

// False when the picture's chosen side is already scale.size pixels or
// shorter: the output scaling never enlarges. True for an unknown side, which
// ScaleImg refuses with its message.
bool scalingReduces(qint64 width, qint64 height, const OutputScale& scale);

struct SourcePicture {
    platform::PicturePtr picture; // nil: nothing decoded, or the pre-scaling failed after its message
    bool decoded = false;         // some decoder read the file
    bool prescaled = false;
    QSize fullSize;               // the full picture's, as stored, also when pre-scaled
    double xResolution = 72;      // the source's, also when pre-scaled
    double yResolution = 72;
    kit::DecodeReport report;     // damaged, or why it was refused
};

// Decodes the source; with prescale, already scaled to the output size: a
// JPEG through libjpeg-turbo's DCT scaling and then the anti-aliased scaler,
// any other file fully decoded and then scaled.
SourcePicture loadSource(const platform::FolderItem& source, const std::optional<OutputScale>& prescale);

// The message for a source no decoder gave a picture of: one that is no
// regular file, whose data is far too short for its size, that would take
// more memory than a picture may, whose side is longer than the drawing
// layer paints or that has more pixels than a picture may, whose data is
// damaged, that is of a kind no reader here decodes (JPEG 2000, a HEIF of a
// coding libheif lacks, with its words) or that
// the system does not let be read (with its reason) says so, naming the
// file; any other gets "unable to open picture".
QString notOpenedMessage(const platform::FolderItem& source, const kit::DecodeReport& report = {});

// A source that exists but is no regular file (a FIFO would block every
// reader, exiftool too) is reported at once, naming it; true when it was.
bool reportedAsNotRegular(const platform::FolderItem& source);

// "damaged picture: " and the source's full path, then the decoder's own
// words in brackets when it had any.
QString damagedMessage(const platform::FolderItem& source, const QString& problem = {});

// What the custom positions, pixels of the full-size upright photo, are taken
// times on this source's picture turned upright by quarterTurns: each side of
// the pre-scaled picture over the full one's; 1 when not pre-scaled.
PositionScale customPositionScale(const SourcePicture& loaded, int32_t quarterTurns);

} // namespace engine
