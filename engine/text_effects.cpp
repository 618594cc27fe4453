/*
 * Builds the list of coloured, shifted copies that make up one text mark and stamps them onto a
 * picture. drawTextMark gets the layers from textCopyOf, lays out one place or many as a grid and
 * hands both to stampGrid. The context's texts must be set up and its positions filled in
 * beforehand. The effect's layers go in first and the text itself last, so that it lies on top.
 */
#include "engine/text_effects.h"

#include "engine/lengths.h"
#include "engine/tiling.h"
#include "platform/numbers.h"

#include <cmath>

namespace engine {
namespace {

// Brightness mode's shadow and emboss grey; transparency mode's darker grey.
const QRgb kGrey107 = qRgb(107, 107, 107);
const QRgb kGrey57 = qRgb(57, 57, 57);

// The four diagonal copies of a bevel or an emboss, in their drawing order.
void addDiagonals(std::vector<CopyLayer>& layers, int64_t o, QRgb colour)
{
    layers.push_back({o, o, colour});
    layers.push_back({-o, o, colour});
    layers.push_back({o, -o, colour});
    layers.push_back({-o, -o, colour});
}

} // namespace

TextEffect effectOf(const settings::WaterSetup& s, int n)
{
    // An n of 1 picks the first text's switches, any other value the second's.
    const bool shadow = n == 1 ? s.w1Shadow : s.w2Shadow;
    const bool bevel = n == 1 ? s.W1Bevel : s.w2bevel;
    const bool emboss = n == 1 ? s.W1Emboss : s.w2emboss;
    if (shadow)
        return TextEffect::Shadow;
    if (bevel)
        return TextEffect::Bevel;
    if (emboss)
        return TextEffect::Emboss;
    return TextEffect::None;
}

int32_t effectOffset(const platform::StringShape& shape)
{
    // Size 48 gives floor(1.6) + 2 = 3; sizes from 0 to just under 30 give 2.
    return platform::toInt32(std::floor(shape.TextSize / 30) + 2);
}

TextCopy textCopyOf(const settings::WaterSetup& s, int n, const TextSetup& text, bool transparencyMode,
                    double lengths)
{
    TextCopy copy;
    const int64_t o = scaledLength(effectOffset(*text.shape), lengths);
    const QRgb shadowGrey = transparencyMode ? kGrey57 : kGrey107;
    switch (effectOf(s, n)) {
    case TextEffect::Shadow:
        copy.surface.push_back({0, o, shadowGrey});
        break;
    case TextEffect::Bevel: {
        const settings::Color bevel = n == 1 ? s.w1BevelColor : s.w2bevelcolor;
        addDiagonals(copy.surface, o, qRgb(bevel.Red(), bevel.Green(), bevel.Blue()));
        break;
    }
    case TextEffect::Emboss:
        // Only text 1 in transparency mode gets the darker grey. Text 2 keeps the lighter one in
        // both modes, unlike its shadow, which follows the mode.
        addDiagonals(copy.surface, o, transparencyMode && n == 1 ? kGrey57 : kGrey107);
        if (!transparencyMode && n == 1)
            copy.mask.push_back({0, 0, kGrey107});
        break;
    case TextEffect::None:
        break;
    }
    copy.surface.push_back({0, 0, text.color.rgb()});
    return copy;
}

Landing drawTextMark(RenderContext& ctx, int n, platform::Picture& surface, bool transparencyMode)
{
    TextSetup& text = ctx.text(n);
    if (!text.present())
        return Landing::NoInk;
    const settings::WaterSetup& s = ctx.setup.water;
    // References, not copies: the tiling moves these counters, and ctx.positions must show where
    // it stopped.
    int32_t& x = n == 1 ? ctx.positions.PicX : ctx.positions.PicX2;
    int32_t& y = n == 1 ? ctx.positions.PicY : ctx.positions.PicY2;
    const bool tiled = n == 1 ? s.w1tile : s.w2tile;

    const TextCopy copy = textCopyOf(s, n, text, transparencyMode, ctx.lengths);
    CopyGrid grid;
    if (tiled)
        grid = textTiles(text.tileStepX, text.tileStepY, ctx.W, ctx.H, x, y, ctx.lengths);
    else
        grid = {{x}, {y}};

    Landing landing = Landing::Outside;
    if (!grid.empty()) {
        // The landing comes from this stamping alone; the result of the mask's stamping below is
        // not looked at.
        landing = stampGrid(surface.image(), *text.shape, grid, copy.surface);
        if (!copy.mask.empty())
            stampGrid(ctx.working->Mask()->image(), *text.shape, grid, copy.mask);
    } else if (text.shape->outlineBounds().isEmpty()) {
        // Nothing was stamped, so the outline decides between a text without ink and one whose
        // tiles all fell outside.
        landing = Landing::NoInk;
    }
    text.shape->FillColor = text.color;
    text.landing = landing;
    return landing;
}

} // namespace engine
