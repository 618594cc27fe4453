#pragma once
// Frame and matte around a finished picture.
#include "platform/picture.h"
#include "settings/setup_value.h"

#include <cstdint>

namespace engine {

// How far frame and matte reach out from the picture on every side, their
// widths drawn times lengths.
int64_t frameReach(const settings::FrameSetup& frame, double lengths);

// The frame of the given frame setup around picture; see DrawFrame. The
// border and matte widths are drawn times lengths (engine/lengths.h). A
// frame that cannot be made says why in its message, and in *cause.
platform::PicturePtr drawFrame(const settings::FrameSetup& frame, const platform::PicturePtr& picture, double lengths,
                               QString* cause = nullptr);
// The nine pieces keep their size in the image; on the frame their width is
// drawn times lengths.
platform::PicturePtr tileSingleImage(const settings::FrameSetup& frame, const platform::PicturePtr& image, int32_t H,
                                     int32_t W, double lengths);

} // namespace engine

namespace FrameVars {

// The two below read the shared model's frame settings.

// A new picture, larger by the matte and the border on every side, holding
// the frame (Frame_Type 0: a border band over a matte-coloured inside; 1: the
// frame image stretched or built from nine pieces; otherwise a blank margin)
// with the picture drawn through its mask at (m + bw, m + bw). Its Transparent
// is 1. The picture is not changed. Nil after "error in drawframe".
platform::PicturePtr DrawFrame(const platform::PicturePtr& picture);

// A W x H frame built from nine pieces of image: four c x c corners and four
// edges, each a c x c sample stretched to the edge, with c the border width
// made to fit the image; the centre stays blank. Height first, then width.
platform::PicturePtr tileSingleImage(const platform::PicturePtr& image, int32_t H, int32_t W);

} // namespace FrameVars
