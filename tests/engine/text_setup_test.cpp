// Text set-up: colour and strength, scale choice, shape scale and the measures.
#include "engine/render_context.h"
#include "engine/scale_choice.h"
#include "engine/text_setup.h"
#include "engine_test_support.h"
#include "platform/numbers.h"
#include "settings/setup_value.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace engine_test;
using engine::RenderContext;
using settings::Color;

namespace {

// Checks how the text settings become the shape, colour and measures that placing and tiling work
// with. The fixture gives a 1000 x 800 picture and a first text; a test changes the WaterVars
// globals, takes them into ctx.setup with currentSetup, and lets setUpTexts fill ctx.text1 and
// ctx.text2. That order matters: a global changed after currentSetup does not reach the context
// until it is called again. The colour and scale choice functions are tested directly, without a
// context.
class TextSetup : public EngineTest {
protected:
    RenderContext ctx;
    TextSetup()
    {
        ctx.W = 1000;
        ctx.H = 800;
        WaterVars::W1Text = "Stampwell";
        WaterVars::W1Size = 36;
        WaterVars::W1Transparency = 255;
        WaterVars::W2Transparency = 255;
    }
};

} // namespace

TEST_F(TextSetup, ColourFollowsStrengthAndMode)
{
    struct Case {
        Color base;
        int strength;
        bool transparency;
        QColor expected;
    };
    // Brightness mode adds 255 - strength to each channel and clamps: at 200, 10 + 55 = 65; at
    // 100, 200 + 155 stops at 255. The strength itself is not limited first: INT32_MAX takes (1,
    // 2, 3) down to black instead of keeping it. For INT32_MIN the difference does not fit in 32
    // bits, so it must not be computed there.
    const Case cases[] = {
        {Color::RGB(10, 20, 30), 255, false, QColor(10, 20, 30)},   // full strength keeps the colour
        {Color::RGB(10, 20, 30), 200, false, QColor(65, 75, 85)},
        {Color::RGB(200, 0, 250), 100, false, QColor(255, 155, 255)}, // sums past 255 clamp
        {Color::RGB(200, 0, 250), 0, true, QColor(255, 255, 255)},    // transparency: grey 255 - strength
        {Color::RGB(200, 0, 250), 255, true, QColor(0, 0, 0)},
        {Color::RGB(200, 0, 250), 155, true, QColor(100, 100, 100)},
        {Color::RGB(1, 2, 3), INT32_MIN, false, QColor(255, 255, 255)}, // hand-edited extremes
        {Color::RGB(1, 2, 3), INT32_MAX, false, QColor(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::textColour(c.base, c.strength, c.transparency), c.expected) << c.strength;
}

TEST_F(TextSetup, ScaleChoiceTable)
{
    // Choice 0 means no scaling; a number outside 0 to 5 falls back to a half.
    const std::pair<int, double> rows[] = {{0, 0}, {1, 0.25}, {2, 0.5}, {3, 0.75}, {4, 0.85},
                                           {5, 0.95}, {6, 0.5}, {-1, 0.5}};
    for (auto [choice, factor] : rows)
        EXPECT_EQ(engine::scaleFactorFor(choice), factor) << choice;
}

TEST_F(TextSetup, UnscaledTextKeepsScaleOneAndItsSize)
{
    WaterVars::W1Bold = true;
    WaterVars::W1Underline = true;
    WaterVars::W1FontName = "DejaVu Serif";
    WaterVars::W1Color = Color::RGB(0, 0, 255);
    WaterVars::W1Rotation = 30;
    ctx.setup = settings::currentSetup();
    engine::setUpTexts(ctx);

    const engine::TextSetup& t = ctx.text1;
    ASSERT_TRUE(t.present());
    EXPECT_EQ(t.shape->Text, "Stampwell");
    // Pi / 180 would be about 0.0174533; the difference is far beyond what this comparison allows,
    // so an exact conversion fails here.
    EXPECT_DOUBLE_EQ(t.shape->Rotation, 30 * 0.017444444444); // the program's own factor
    EXPECT_TRUE(t.shape->Bold);
    EXPECT_TRUE(t.shape->Underline);
    EXPECT_FALSE(t.shape->Italic);
    EXPECT_EQ(t.shape->TextFont, "DejaVu Serif");
    EXPECT_EQ(t.shape->TextSize, 36);
    EXPECT_EQ(t.shape->FillColor, QColor(0, 0, 255));
    EXPECT_EQ(t.color, QColor(0, 0, 255));
    EXPECT_EQ(t.shape->Scale, 1);

    platform::Graphics g;
    g.TextFont = "DejaVu Serif";
    g.TextSize = 36;
    g.Bold = true;
    // Zero because the default-settings measuring is needed only to fit a scaled text; the
    // rendered width below comes from the text's own font.
    EXPECT_EQ(t.measuredWidth, 0);
    EXPECT_EQ(t.measuredHeight, 0);
    EXPECT_EQ(t.renderedWidth, platform::toInt32(g.StringWidth("Stampwell")));
    EXPECT_EQ(t.lineHeight, 36);
    EXPECT_EQ(t.effectiveSize, 36);
    // The sum is 33.6 and the fraction is dropped.
    EXPECT_EQ(t.rotationAllowance, 33); // 30 + 0.1 x 36
    EXPECT_EQ(t.tileStepX, t.renderedWidth);
    EXPECT_EQ(t.tileStepY, 36);

    EXPECT_FALSE(ctx.text2.present()); // empty: no shape, every measure 0
    EXPECT_EQ(ctx.text2.renderedWidth, 0);
    EXPECT_EQ(ctx.text2.tileStepX, 0);
    EXPECT_EQ(ctx.text2.rotationAllowance, 0);
}

TEST_F(TextSetup, ScaledTextIsMeasuredAtDefaultSettingsAndFitsThePicture)
{
    WaterVars::W1ScalePop = 2;
    WaterVars::W1Scale = false;
    WaterVars::W1FontName = "DejaVu Serif"; // not used for the measuring
    WaterVars::W1Rotation = -30;
    WaterVars::W2Text = "second";
    WaterVars::W2Size = 20;
    ctx.setup = settings::currentSetup();
    engine::setUpTexts(ctx);

    const platform::Graphics defaults;
    const int mw = platform::toInt32(defaults.StringWidth("Stampwell"));
    const int mh = defaults.StringHeight("Stampwell", 80);
    // Choice 2 lets the text take half the picture, less a tenth, and the tighter side decides. If
    // the text measured 90 x 16, the width would allow 1000 x 0.5 / 90 x 0.9 = 5 and the height
    // 800 x 0.5 / 16 x 0.9 = 22.5, so the scale would be 5.
    const double scale = std::min(1000 * 0.5 / mw * 0.9, 800 * 0.5 / mh * 0.9);
    const engine::TextSetup& t = ctx.text1;
    EXPECT_EQ(t.measuredWidth, mw);
    EXPECT_EQ(t.measuredHeight, mh);
    EXPECT_DOUBLE_EQ(t.shapeScale, scale);
    EXPECT_DOUBLE_EQ(t.shape->Scale, scale);
    EXPECT_EQ(t.shape->TextSize, 36); // the shape keeps its size; Scale grows it

    platform::Graphics g;
    g.TextFont = "DejaVu Serif";
    g.TextSize = scale * 36;
    EXPECT_EQ(t.renderedWidth, platform::toInt32(g.StringWidth("Stampwell")));
    EXPECT_EQ(t.lineHeight, platform::toInt32(scale * 36));
    // The scale switch off: placed and stepped by the unscaled size.
    EXPECT_EQ(t.effectiveSize, 36);
    // The rotation is -30 here, yet the allowance equals that of +30: the angle counts without its
    // sign.
    EXPECT_EQ(t.rotationAllowance, 33);
    // Scaled copies move closer by a twentieth of the width measured at default settings, not of
    // the rendered one: 400 rendered and 100 measured would give 395.
    EXPECT_EQ(t.tileStepX, platform::toInt32(t.renderedWidth - 0.05 * mw));
    EXPECT_EQ(t.tileStepY, 36);

    // Text 2 has no scale choice: its measures are its own.
    EXPECT_EQ(ctx.text2.shapeScale, 1);
    EXPECT_EQ(ctx.text2.tileStepX, ctx.text2.renderedWidth);

    // The scale choice alone enlarges what is drawn; this switch makes the effective size and the
    // row step follow it.
    WaterVars::W1Scale = true;
    ctx.setup = settings::currentSetup();
    engine::setUpTexts(ctx);
    EXPECT_EQ(ctx.text1.effectiveSize, platform::toInt32(scale * 36));
    EXPECT_EQ(ctx.text1.tileStepY, ctx.text1.effectiveSize);
}

TEST_F(TextSetup, TextsWithoutWidthOrSizeStaySane)
{
    // A line break has no width: the height alone limits the scale.
    WaterVars::W1Text = "\n";
    WaterVars::W1ScalePop = 5;
    WaterVars::W2Text = " "; // one blank is a text
    WaterVars::W2Size = 0;
    ctx.setup = settings::currentSetup();
    engine::setUpTexts(ctx);
    EXPECT_EQ(ctx.text1.measuredWidth, 0);
    EXPECT_GT(ctx.text1.measuredHeight, 0);
    // Dividing by the zero width would give no usable limit, so only the height term remains, with
    // choice 5's factor of 0.95.
    EXPECT_DOUBLE_EQ(ctx.text1.shapeScale, 800 * 0.95 / ctx.text1.measuredHeight * 0.9);
    ASSERT_TRUE(ctx.text2.present());
    EXPECT_EQ(ctx.text2.effectiveSize, 0);
    EXPECT_EQ(ctx.text2.lineHeight, 0);
}

TEST_F(TextSetup, AReducedRenderTilesByTheWrittenPhotosSteps)
{
    // Glyph widths do not shrink in proportion: a preview at 0.3 steps its
    // copies by the written photo's steps, which the pass then draws reduced.
    struct Case {
        int32_t scaleChoice;
        bool scaleSwitch;
    };
    const Case cases[] = {{0, false}, {0, true}, {2, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale choice " << c.scaleChoice << ", switch " << c.scaleSwitch);
        WaterVars::W1Text = "Proof copy";
        WaterVars::W1Size = 40;
        WaterVars::W1ScalePop = c.scaleChoice;
        WaterVars::W1Scale = c.scaleSwitch;
        ctx.setup = settings::currentSetup();
        engine::setUpTexts(ctx);
        const engine::TextSetup written = ctx.text1;

        RenderContext reduced;
        // Both contexts share one set-up, so only the picture size and the length factor differ:
        // 1000 x 800 at 0.3 is 300 x 240.
        reduced.setup = ctx.setup;
        reduced.W = 300;
        reduced.H = 240;
        reduced.lengths = 0.3;
        engine::setUpTexts(reduced);
        EXPECT_EQ(reduced.text1.tileStepX, written.tileStepX);
        // With choice 0 the written scale is 1 and the reduced one 0.3; with choice 2 the smaller
        // picture already gives the smaller scale, so the factor must not be applied twice.
        EXPECT_EQ(reduced.text1.tileStepY, written.tileStepY);
        // What is drawn is the reduced text.
        EXPECT_NEAR(reduced.text1.shapeScale, written.shapeScale * 0.3, 1e-12);
    }
}
