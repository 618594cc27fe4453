#include "engine/text_setup.h"

#include "engine/scale_choice.h"
#include "platform/numbers.h"
#include "settings/setup_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The fields of one text line.
struct TextFields {
    const QString& text;
    int32_t size;
    const QString& font;
    bool bold, italic, underline;
    settings::Color color;
    int32_t strength;
    int32_t rotation;
    int32_t scaleChoice;
    bool scaleSwitch;
};

TextFields fieldsOf(const settings::WaterSetup& s, int n)
{
    if (n == 1)
        return {s.W1Text, s.W1Size, s.W1FontName, s.W1Bold, s.W1Italic, s.W1Underline, s.W1Color,
                s.W1Transparency, s.W1Rotation, s.W1ScalePop, s.W1Scale};
    return {s.W2Text, s.W2Size, s.W2FontName, s.W2Bold, s.W2Italic, s.W2Underline, s.W2Color,
            s.W2Transparency, s.W2Rotation, s.W2ScalePop, s.W2Scale};
}

// Degrees to the shape's radians with the program's own factor (not pi/180),
// which every stored setup was made with.
constexpr double kRadiansPerDegree = 0.017444444444;
// Measured heights wrap at this width.
constexpr double kMeasureWrap = 80;

// min(W x f / mw x 0.9, H x f / mh x 0.9); a measure of 0 (a text without
// width or height) does not limit, and with neither the scale stays 1.
double shapeScaleFor(int32_t W, int32_t H, double factor, int32_t measuredWidth, int32_t measuredHeight)
{
    double scale = std::numeric_limits<double>::infinity();
    if (measuredWidth > 0)
        scale = std::min(scale, W * factor / measuredWidth * 0.9);
    if (measuredHeight > 0)
        scale = std::min(scale, H * factor / measuredHeight * 0.9);
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

void setUpText(RenderContext& ctx, int n)
{
    const TextFields f = fieldsOf(ctx.setup.water, n);
    TextSetup& t = ctx.text(n);
    t = TextSetup{};
    if (f.text.isEmpty())
        return;

    // The shape.
    platform::StringShape& shape = t.shape.emplace();
    shape.Text = f.text;
    shape.Rotation = f.rotation * kRadiansPerDegree;
    shape.Bold = f.bold;
    shape.Italic = f.italic;
    shape.Underline = f.underline;
    if (!f.font.isEmpty())
        shape.TextFont = f.font;
    t.color = textColour(f.color, f.strength, ctx.setup.water.W1Type);
    shape.FillColor = t.color;
    shape.TextSize = f.size;

    // Scale to the picture, measured at the default text settings. A text
    // has its size on the written photo: a preview of it draws that size
    // times its own scale, never one worked out on the preview's rounded sides.
    t.scaleFactor = scaleFactorFor(f.scaleChoice);
    const double lengths = ctx.lengths;
    double photoScale = 1;
    if (t.scaleFactor > 0) {
        const platform::Graphics measuring;
        t.measuredWidth = platform::toInt32(measuring.StringWidth(f.text));
        t.measuredHeight = measuring.StringHeight(f.text, kMeasureWrap);
        const QSize photo = ctx.photoSize();
        photoScale = shapeScaleFor(photo.width(), photo.height(), t.scaleFactor, t.measuredWidth, t.measuredHeight);
    }
    t.shapeScale = photoScale * lengths;
    if (t.scaleFactor > 0 || lengths != 1)
        shape.Scale = t.shapeScale;

    // Rendered width and line height at the text's own font and final size.
    const double scaledSize = t.shapeScale * f.size;
    platform::Graphics& g = ctx.scratch;
    g.Bold = f.bold;
    g.Italic = f.italic;
    g.TextFont = f.font;
    g.TextSize = scaledSize;
    t.renderedWidth = platform::toInt32(g.StringWidth(f.text));
    // The measures on the measuring surface are pixels of the written photo too.
    const double measuredHeight = t.measuredHeight * lengths;
    t.lineHeight = scaledSize < measuredHeight ? platform::toInt32(measuredHeight) : platform::toInt32(scaledSize);

    // Effective size and rotation allowance.
    t.effectiveSize = f.scaleSwitch ? platform::toInt32(scaledSize) : platform::toInt32(f.size * lengths);
    t.rotationAllowance = f.rotation == 0
        ? 0
        : platform::toInt32(std::abs(double(f.rotation)) * lengths + 0.1 * t.effectiveSize);

    // Tile steps from the text at its size on the written photo: glyph
    // widths do not shrink in proportion, and a step is added up many times.
    const double photoSize = photoScale * f.size;
    int32_t photoWidth = t.renderedWidth;
    if (lengths != 1) {
        g.TextSize = photoSize;
        photoWidth = platform::toInt32(g.StringWidth(f.text));
    }
    t.tileStepX = platform::toInt32(double(photoWidth) - 0.05 * t.measuredWidth);
    t.tileStepY = f.scaleSwitch ? platform::toInt32(photoSize) : f.size;
}

} // namespace

QColor textColour(settings::Color base, int32_t strength, bool transparencyMode)
{
    // 64 bits and a clamp first: a hand-edited strength can be any int32.
    const int64_t add = 255 - int64_t(strength);
    auto channel = [add](int value) { return int(std::clamp<int64_t>(value + add, 0, 255)); };
    if (transparencyMode)
        return platform::RGB(channel(0), channel(0), channel(0));
    return platform::RGB(channel(base.Red()), channel(base.Green()), channel(base.Blue()));
}

void setUpTexts(RenderContext& ctx)
{
    setUpText(ctx, 1);
    setUpText(ctx, 2);
}

} // namespace engine
