// The preview's prepared picture mark draws the same pixels at the same
// place as the mark the renderer prepares itself, and is made only once.
#include "engine/prepared_mark.h"
#include "engine/renderer.h"
#include "engine_test_support.h"
#include "settings/setup_value.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace engine_test;

namespace {

class PreparedMarkTest : public EngineTest {};

platform::PicturePtr gradientMark()
{
    QImage image(300, 160, QImage::Format_RGB32);
    // Red follows the column, green the row and blue both, so a mark that is shifted, mirrored or
    // inverted gives other pixels. The remainder keeps each channel within 0 to 255.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, (y * 3) % 256, (x + y) % 256));
    return platform::Picture::fromImage(image);
}

platform::PicturePtr blank() { return platform::Picture::create(400, 200); }

} // namespace

TEST_F(PreparedMarkTest, ThePreparedMarkGivesTheSamePixels)
{
    const struct {
        bool invert;
        bool scale;
        int choice;
        bool tile;
        int position;
    } cases[] = {
        {true, false, 0, false, 4},
        {false, true, 2, false, 8},
        {true, true, 1, true, 0},
        {true, true, 5, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invert << c.scale << c.choice << c.tile << c.position);
        WaterVars::WIpicture = gradientMark();
        WaterVars::wiInvert = c.invert;
        WaterVars::WiScale = c.scale;
        WaterVars::WiScalePop = c.choice;
        WaterVars::witile = c.tile;
        WaterVars::WIposition = c.position;
        // Taken before the direct render, so the snapshot holds the mark and switches as they were
        // set above.
        const settings::Setup setup = settings::currentSetup();
        const platform::PicturePtr direct = WaterVars::WaterMarkImg(blank());
        const int32_t x = WaterVars::PicX3, y = WaterVars::PicY3;

        engine::PreparedMark prepared;
        settings::Setup copy = setup;
        // 400 is the width of blank(), the length a scaled mark takes its share of.
        prepared.apply(copy.water, 400);
        EXPECT_NE(copy.water.WIpicture, setup.water.WIpicture);
        const platform::PicturePtr once = copy.water.WIpicture;
        // A second copy of the same setup must receive the very same picture object, which a fresh
        // preparation would not give.
        settings::Setup again = setup;
        prepared.apply(again.water, 400);
        EXPECT_EQ(again.water.WIpicture, once); // not prepared twice

        // The switches come from the copy along with the mark: a prepared mark inverted once more
        // by the renderer would show its first colours again.
        WaterVars::WIpicture = copy.water.WIpicture;
        WaterVars::wiInvert = copy.water.wiInvert;
        WaterVars::WiScale = copy.water.WiScale;
        // -1 is no corner of these cases, so equal corners below prove that the second render
        // placed the mark itself.
        WaterVars::PicX3 = WaterVars::PicY3 = -1;
        const platform::PicturePtr viaPrepared = WaterVars::WaterMarkImg(blank());
        ASSERT_NE(direct, nullptr);
        ASSERT_NE(viaPrepared, nullptr);
        EXPECT_EQ(WaterVars::PicX3, x);
        EXPECT_EQ(WaterVars::PicY3, y);
        EXPECT_TRUE(viaPrepared->image() == direct->image());
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}
