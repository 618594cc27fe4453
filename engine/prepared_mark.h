#pragma once
// The picture mark as a preview draws it: inverted and scaled once, and kept
// for as long as the mark, the inversion and the size stay the same, so a
// change of another control does not work through a large mark again.
#include "platform/picture.h"
#include "settings/setup_value.h"

#include <cstdint>

namespace engine {

class PreparedMark {
public:
    // Puts the prepared mark into the setup in place of the loaded one, with
    // its inversion and scaling switched off, for a working picture of that
    // width: the renderer then draws the same pixels at the same place. A
    // mark that cannot be prepared is left for the renderer to report.
    void apply(settings::WaterSetup& setup, int32_t width);

private:
    platform::PicturePtr source_;
    bool invert_ = false;
    int32_t size_ = 0; // 0: its own size
    platform::PicturePtr prepared_;
};

} // namespace engine
