#pragma once
// The watermark renderer: the current setup onto one picture.
#include "engine/text_placement.h"
#include "platform/folder_item.h"
#include "platform/picture.h"

namespace WaterVars {

// A new picture carrying the current setup's texts, picture mark, bands and
// frame, turned back to the source's stored orientation unless
// DoNotCopyMetadata is set (then it stays upright). With a file, the two
// texts' placeholders are expanded for it first. W1Text, W2Text and
// WIpicture come back as they went in, whatever happens; the position fields
// keep what this render wrote. The custom positions are taken times
// positions (a pre-scaled source). Nil after "Error in watermarkImg".
// The source is let go once the working copy is made: a caller that hands
// over its only reference lets the render draw on the pixels without
// copying them first.
platform::PicturePtr WaterMarkImg(platform::PicturePtr source,
                                  const platform::FolderItem& file = platform::FolderItem(),
                                  const engine::PositionScale& positions = {});

} // namespace WaterVars
