#pragma once
// Text set-up of the renderer: shape, colour and strength, scaling to the
// picture, and the measures used for placing and tiling.
#include "engine/render_context.h"
#include "settings/color.h"

namespace engine {

// The colour a text is drawn in: each channel of the base colour (the text's
// own in brightness mode, black in transparency mode) plus 255 - strength.
// Sums past 255 clamp, so a weaker text is lighter, never wrapped to black.
QColor textColour(settings::Color base, int32_t strength, bool transparencyMode);

// Fills ctx.text1 and ctx.text2 from ctx.setup for a working picture of
// ctx.W x ctx.H: shapes, colours, shape scales and every measure.
void setUpTexts(RenderContext& ctx);

} // namespace engine
