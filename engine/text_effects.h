#pragma once
// The copies of one text mark: its effect (shadow, bevel or emboss) and the
// text itself, once or tiled, as both drawing passes draw them.
#include "engine/render_context.h"
#include "engine/text_stamp.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class TextEffect { None, Shadow, Bevel, Emboss };

// The first of shadow, bevel and emboss switched on for text n.
TextEffect effectOf(const settings::WaterSetup& setup, int n);

// int(Floor(size / 30) + 2): from the size the shape was given, not its scale.
int32_t effectOffset(const platform::StringShape& shape);

// What one copy of text n draws, in order: on the pass's drawing surface,
// and (text 1's emboss in brightness mode only) into the working picture's mask.
struct TextCopy {
    std::vector<CopyLayer> surface;
    std::vector<CopyLayer> mask;
};
// The effect's offset is drawn times lengths (engine/lengths.h).
TextCopy textCopyOf(const settings::WaterSetup& setup, int n, const TextSetup& text, bool transparencyMode,
                    double lengths);

// Draws text n onto surface (the working picture in brightness mode, its mask
// in transparency mode): once at its position, or tiled over ctx.W x ctx.H,
// leaving the counters in ctx.positions. Nothing for an empty text.
// The shape's fill colour is the text colour afterwards. Says where its ink
// went (NoInk for an empty text or one of blanks).
Landing drawTextMark(RenderContext& ctx, int n, platform::Picture& surface, bool transparencyMode);

} // namespace engine
