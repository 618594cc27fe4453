// The tiling loops: the grid of a tiled text with the counters it leaves in
// the model, and the picture mark repeated from the top-left corner.
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/text_effects.h"
#include "engine/text_setup.h"
#include "engine/tiling.h"
#include "engine_test_support.h"
#include "settings/water_vars.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

class Tiling : public EngineTest {};

std::vector<int32_t> run(int32_t from, int32_t step, int32_t to)
{
    std::vector<int32_t> values;
    for (int32_t v = from; step > 0 ? v <= to : v >= to; v += step)
        values.push_back(v);
    return values;
}

} // namespace

TEST_F(Tiling, TextGridAndTheCountersItLeaves)
{
    struct Case {
        int32_t stepX, stepY, W, H;
        std::vector<int32_t> columns, rows;
        int32_t endX, endY; // endY -1: the row counter keeps its value
        double lengths = 1;
    };
    const Case cases[] = {
        // Strides A = 110 and B = 34 on 400 x 300: 4 columns, 9 rows.
        {100, 31, 400, 300, {65, 175, 285, 395}, run(17, 34, 289), 505, 323},
        // A step of 0 or 1 repeats every pixel: stride int(1.1) = 1.
        {0, 0, 20, 10, run(10, 1, 20), run(0, 1, 10), 21, 11},
        {1, 1, 20, 10, run(10, 1, 20), run(0, 1, 10), 21, 11},
        // A negative step turns the loop test around; starting below the
        // bound, the text vanishes and the row counter is not touched.
        {-50, 20, 400, 300, {}, {}, -17, -1},
        // ... but on a picture narrower than the start it runs downwards.
        {-4, 20, 5, 30, {8}, {11}, 4, 33},
        // Negative rows: no row runs, the columns still count.
        {100, -20, 400, 300, {65, 175, 285, 395}, {}, 505, -11},
        // A first column past the picture: nothing, the row counter kept.
        {1000, 10, 400, 300, {}, {}, 560, -1},
        // Reduced to 0.3: the first case's copies each drawn to the nearest pixel
        // (65 x 0.3 = 19.5 gives 20), never a rounded stride added up.
        {100, 31, 120, 90, {20, 53, 86, 119}, {5, 15, 26, 36, 46, 56, 66, 77, 87}, 152, 97, 0.3},
        // Copies less than a pixel apart on the reduced picture are drawn once.
        {0, 0, 8, 3, {5, 6, 7, 8}, {0, 1, 2, 3}, 9, 4, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "steps " << c.stepX << ", " << c.stepY << " on " << c.W << " x " << c.H
                                        << " at " << c.lengths);
        int32_t x = 7, y = -1;
        const engine::CopyGrid grid = engine::textTiles(c.stepX, c.stepY, c.W, c.H, x, y, c.lengths);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(x, c.endX);
        EXPECT_EQ(y, c.endY);
    }
}

TEST_F(Tiling, ATiledTextLeavesItsCountersAfterARender)
{
    using namespace WaterVars;
    W1Text = "Tile";
    W1Size = 20;
    W1Transparency = 255;
    w1tile = true;
    W2Text = "two";
    W2Size = 10;
    W2Transparency = 255;
    w2tile = true;
    W2Color = settings::Color::RGB(0, 0, 255);

    // The expected counters from the text set-up's own tile steps.
    engine::RenderContext ctx;
    ctx.W = 400;
    ctx.H = 300;
    ctx.setup = settings::currentSetup();
    engine::setUpTexts(ctx);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const engine::CopyGrid grid1 = engine::textTiles(ctx.text1.tileStepX, ctx.text1.tileStepY, 400, 300, x1, y1, 1);
    engine::textTiles(ctx.text2.tileStepX, ctx.text2.tileStepY, 400, 300, x2, y2, 1);

    const auto result = WaterMarkImg(platform::Picture::create(400, 300));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PicX, x1);
    EXPECT_EQ(PicY, y1);
    EXPECT_EQ(PicX2, x2);
    EXPECT_EQ(PicY2, y2);
    EXPECT_GT(PicX, 400);
    EXPECT_GT(PicY, 300);

    // Text 1 alone: a copy sits at every grid point, ink just above each
    // anchor's baseline.
    W2Text = "";
    const auto alone = WaterMarkImg(platform::Picture::create(400, 300));
    ASSERT_NE(alone, nullptr);
    for (const int32_t cx : grid1.columns)
        for (const int32_t cy : grid1.rows) {
            if (cx < 395 && cy > 5 && cy < 295) {
                bool inked = false;
                for (int dx = -20; dx <= 20 && !inked; ++dx)
                    inked = pixel(alone, cx + dx, cy - 4) == 0x000000u;
                EXPECT_TRUE(inked) << cx << ", " << cy;
            }
        }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Tiling, ANegativeStrideDrawsNothingAndKeepsTheRow)
{
    engine::RenderContext ctx;
    ctx.working = filled(200, 100, QColor(0, 128, 0));
    ctx.W = 200;
    ctx.H = 100;
    ctx.text1.shape.emplace();
    ctx.text1.shape->Text = "gone";
    ctx.text1.shape->TextSize = 20;
    ctx.text1.color = QColor(255, 0, 0);
    ctx.text1.tileStepX = -60;
    ctx.text1.tileStepY = 20;
    ctx.setup.water.w1tile = true;
    ctx.positions.PicY = 42;
    const auto before = ctx.working->clone();
    engine::drawTextMark(ctx, 1, *ctx.working, false);
    EXPECT_TRUE(samePixels(ctx.working, before));
    EXPECT_EQ(ctx.positions.PicX, -23); // int(-66 x 0.5 + 10)
    EXPECT_EQ(ctx.positions.PicY, 42);
}

TEST_F(Tiling, PictureMarkTilesFromTheTopLeftCornerWithFivePixelGaps)
{
    struct Case {
        int markW, markH;
        std::vector<int32_t> xs, ys;
        QSizeF size; // empty: the mark's own
        double lengths = 1;
    };
    const Case cases[] = {
        {10, 10, run(0, 15, 90), run(0, 15, 45)}, // 7 x 4 = 28 tiles on 100 x 50
        {120, 10, {0}, run(0, 15, 45)},           // wider than the picture: one column
        {10, 60, run(0, 15, 90), {0}},            // taller: one row
        // A reduced mark drawn 10 x 10 for 10.4 x 10.4, halved gaps: steps of
        // 12.9, each tile at the nearest pixel.
        {10, 10, {0, 13, 26, 39, 52, 65, 77, 90}, {0, 13, 26, 39}, QSizeF(10.4, 10.4), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << c.markW << " x " << c.markH << " at " << c.lengths);
        auto surface = platform::Picture::create(100, 50);
        const QSizeF size = c.size.isEmpty() ? QSizeF(c.markW, c.markH) : c.size;
        engine::drawPictureMarkTiles(surface->Graphics(), filled(c.markW, c.markH, QColor(255, 0, 0)), size, 100, 50,
                                     c.lengths);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) {
                bool inTile = false;
                for (int32_t tx : c.xs)
                    for (int32_t ty : c.ys)
                        inTile = inTile || (x >= tx && x < tx + c.markW && y >= ty && y < ty + c.markH);
                ASSERT_EQ(pixel(surface, x, y), inTile ? 0xFF0000u : 0xFFFFFFu) << x << ", " << y;
            }
    }
}
