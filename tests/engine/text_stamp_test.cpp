// Stamping a text many times gives exactly the pixels of drawing it copy by
// copy with DrawObject, whichever way the grid is composed.
#include "engine/text_stamp.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>
#include <random>

using namespace engine_test;
using engine::CopyGrid;
using engine::CopyLayer;
using engine::StampMethod;

namespace {

// A picture of coloured noise, so every mix shows.
platform::PicturePtr noise(int width, int height, unsigned seed)
{
    auto p = platform::Picture::create(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p->image().setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    return p;
}

// What the passes mean: the shape drawn with DrawObject, layer by layer.
platform::PicturePtr byDrawObject(const platform::PicturePtr& background, platform::StringShape shape,
                                  const CopyGrid& grid, const std::vector<CopyLayer>& layers)
{
    auto p = background->clone();
    for (const int32_t x : grid.columns)
        for (const int32_t y : grid.rows)
            for (const CopyLayer& layer : layers) {
                shape.FillColor = QColor::fromRgb(layer.colour);
                p->Graphics().DrawObject(shape, double(x + layer.dx), double(y + layer.dy));
            }
    return p;
}

platform::PicturePtr byStamping(const platform::PicturePtr& background, const platform::StringShape& shape,
                                const CopyGrid& grid, const std::vector<CopyLayer>& layers, StampMethod method)
{
    auto p = background->clone();
    engine::stampGrid(p->image(), shape, grid, layers, method);
    return p;
}

std::vector<int32_t> run(int32_t start, int32_t step, int count)
{
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(start + i * step);
    return values;
}

} // namespace

TEST(TextStamp, EveryMethodPaintsWhatDrawObjectPaints)
{
    struct Case {
        QString text;
        double size, rotation, scale;
        int32_t x0, A, columns, y0, B, rows;
        std::vector<CopyLayer> layers;
    };
    const QRgb grey = qRgb(107, 107, 107), blue = qRgb(20, 40, 230), red = qRgb(250, 10, 10);
    const std::vector<CopyLayer> bevel = {{3, 3, blue}, {-3, 3, blue}, {3, -3, blue}, {-3, -3, blue}, {0, 0, red}};
    const Case cases[] = {
        {"Wg", 14, 0, 1, 3, 9, 7, 2, 1, 60, {{0, 0, red}}},                 // every row, overlapping columns
        {"Ab©", 12, 0.5, 1.7, -10, 1, 40, -5, 1, 50, bevel},               // every pixel both ways, rotated
        {"x y", 20, -0.3, 1, 0, 13, 6, 10, 3, 20, {{0, 4, grey}, {0, 0, red}}}, // shadow, rows 3 apart
        {"I", 30, 0, 1, 5, 4, 15, 0, 2, 30, bevel},                          // tall stems, partial edges
        {"Stampwell", 9, 0.2, 2.5, 30, 70, 2, 5, 9, 8, bevel},               // sparse grid
        {"mm", 0, 0, 3, 10, 40, 2, 0, 1, 70, {{2, 2, grey}, {0, 0, red}}},   // size 0: the default size, scaled
    };
    const auto background = noise(70, 60, 7);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << n++);
        platform::StringShape shape;
        shape.Text = c.text;
        shape.TextSize = c.size;
        shape.Rotation = c.rotation;
        shape.Scale = c.scale;
        const CopyGrid grid{run(c.x0, c.A, c.columns), run(c.y0, c.B, c.rows)};
        const auto expected = byDrawObject(background, shape, grid, c.layers);
        EXPECT_FALSE(samePixels(expected, background)); // the case draws something
        for (StampMethod method : {StampMethod::CopyByCopy, StampMethod::PerPixel, StampMethod::Automatic}) {
            SCOPED_TRACE(testing::Message() << "method " << int(method));
            EXPECT_TRUE(samePixels(byStamping(background, shape, grid, c.layers, method), expected));
        }
    }
}

TEST(TextStamp, GridsThatAreNotEvenRunsAndNothingToDraw)
{
    const auto background = noise(40, 30, 3);
    platform::StringShape shape;
    shape.Text = "Hi";
    shape.TextSize = 16;
    const std::vector<CopyLayer> layers = {{0, 0, qRgb(0, 200, 0)}};
    // Columns running backwards (a negative stride) are drawn in their order.
    const CopyGrid backwards{{30, 20, 10}, {10, 25}};
    EXPECT_TRUE(samePixels(byStamping(background, shape, backwards, layers, StampMethod::PerPixel),
                           byDrawObject(background, shape, backwards, layers)));
    // A blank text, an empty grid, no layers: nothing changes.
    platform::StringShape blank;
    blank.Text = " ";
    EXPECT_TRUE(samePixels(byStamping(background, blank, {{5}, {5}}, layers, StampMethod::Automatic), background));
    EXPECT_TRUE(samePixels(byStamping(background, shape, {{}, {5}}, layers, StampMethod::Automatic), background));
    EXPECT_TRUE(samePixels(byStamping(background, shape, {{5}, {5}}, {}, StampMethod::Automatic), background));
}
