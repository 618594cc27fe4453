/*
 * Swaps a setup's picture mark for one already inverted and scaled, reusing the last result while
 * its inputs match.
 */
#include "engine/prepared_mark.h"

#include "engine/scale_choice.h"
#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "platform/numbers.h"

namespace engine {

void PreparedMark::apply(settings::WaterSetup& setup, int32_t width)
{
    const platform::PicturePtr& loaded = setup.WIpicture;
    const bool scaled = setup.WiScale && setup.WiScalePop != 0;
    if (!loaded || (!setup.wiInvert && !scaled))
        return;
    // The size the renderer would scale the mark to.
    const int32_t size = scaled ? platform::toInt32(width * scaleFactorFor(setup.WiScalePop)) : 0;
    // A failed preparation leaves prepared_ null, so the next call tries again even with unchanged
    // inputs.
    if (loaded != source_ || setup.wiInvert != invert_ || size != size_ || !prepared_) {
        platform::PicturePtr mark = setup.wiInvert ? kit::Invert(*loaded) : loaded;
        // Skipped after a failed inversion, as ScaleImg would show a message for a null picture.
        // Width 800 with choice 2 gives size 400.
        if (mark && scaled)
            mark = WaterVars::ScaleImg(mark, size, 0);
        source_ = loaded;
        invert_ = setup.wiInvert;
        size_ = size;
        prepared_ = mark;
    }
    if (!prepared_)
        return;
    setup.WIpicture = prepared_;
    setup.wiInvert = false;
    setup.WiScale = false;
}

} // namespace engine
