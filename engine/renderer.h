#pragma once
// The watermark renderer: a setup onto one picture.
#include "engine/orientation.h"
#include "engine/text_placement.h"
#include "platform/folder_item.h"
#include "platform/picture.h"
#include "settings/setup_value.h"

#include <QSize>

namespace engine {

struct Rendered {
    platform::PicturePtr picture; // nil after "Error in watermarkImg"
    MarkPositions positions;      // what the render wrote, also when it failed part-way
    // What the setup asks for and the render left off the photo, one line
    // each in words (engine/missed_marks.h); for the caller to say or not.
    QStringList missed;
    // Without a picture: why, in words, where a step knows (a frame past the
    // largest picture); it has been said with that step's message.
    QString failure;
};

// A new picture carrying the setup's texts (as they are: placeholders already
// expanded), picture mark, bands and frame, turned upright by setup.water's
// WRotation quarter turns and turned back to the source's stored orientation
// unless DoNotCopyMetadata is set (then it stays upright). The custom positions are
// taken times scale (a pre-scaled source); every other length the setup gives
// in pixels times lengths (engine/lengths.h): 1 for the written photo, the
// preview's scale for a preview of it. Reads nothing of the shared model
// and changes nothing of it or of the source, so renders of their own setups
// may run side by side. The source is let go once the working copy is made:
// a caller that hands over its only reference lets the render draw on the
// pixels without copying them first. photo is the written photo's upright
// size for a preview (lengths not 1); empty: the upright source's own.
Rendered renderSetup(platform::PicturePtr source, const settings::Setup& setup, const PositionScale& scale,
                     double lengths, QSize photo = {});

// The same for a source stored in the orientation the steps undo, mirrored
// ones included (engine/orientation.h); WRotation is not read.
Rendered renderStored(platform::PicturePtr source, const UprightSteps& stored, const settings::Setup& setup,
                      const PositionScale& scale, double lengths, QSize photo = {});

} // namespace engine

namespace WaterVars {

// renderSetup with a copy of the shared model, whose position fields then
// take what the render wrote. With a file, the copy's two texts have their
// placeholders expanded for it first. The rest of the model is not changed.
platform::PicturePtr WaterMarkImg(platform::PicturePtr source,
                                  const platform::FolderItem& file = platform::FolderItem(),
                                  const engine::PositionScale& positions = {});

} // namespace WaterVars
