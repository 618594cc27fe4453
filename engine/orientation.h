#pragma once
// What a file's EXIF orientation means to the pipeline.
#include "platform/folder_item.h"
#include "platform/picture.h"

#include <QString>
#include <cstdint>

namespace engine {

// The reader's orientation text as an EXIF Orientation value 1..8; 0 for
// any other text (none, or unreadable).
int orientationValue(const QString& text);

// What makes a picture stored in an EXIF orientation (1..8; any other value
// is upright) upright: mirrored left to right first (2, 4, 5, 7), then turned
// counter-clockwise by quarter turns, WRotation's sense.
struct UprightSteps {
    bool mirrored = false;
    int32_t quarterTurns = 0; // 1..3; any other count is no turn

    bool turns() const { return quarterTurns >= 1 && quarterTurns <= 3; }
    bool moves() const { return mirrored || turns(); }
};
UprightSteps uprightSteps(int orientation);

// The rule for marking a photo stored in an orientation, in one place: it
// is made upright by the steps (mirrored, then turned), marked upright, and
// put back by the steps undone (turned back, then mirrored). Either gives the
// picture itself when the steps do nothing, and nil when the kit gives
// nothing back. Each step lets go of the picture before it once it has its
// own, so a caller that moves its only reference in holds two at most.
platform::PicturePtr uprightPicture(platform::PicturePtr picture, const UprightSteps& steps);
platform::PicturePtr storedPicture(platform::PicturePtr picture, const UprightSteps& steps);

// The quarter turns that make a picture of that orientation text upright
// when a turn alone does: "90 deg CW" 1, "Upsidedown" 2, "90 deg CCW" 3
// (flag swaps 1 and 3), else 0.
int32_t quarterTurnsFor(const QString& text, bool flag);

// The file's orientation text from the metadata reader, or for a TIFF file
// from its first directory ("" for nil and for none); shows "error in
// getorientation" when the query itself fails.
QString readOrientationText(const platform::FolderItem& file);

} // namespace engine
