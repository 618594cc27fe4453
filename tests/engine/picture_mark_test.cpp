// The picture mark: preset and custom corners, scaling to the picture, preparation.
#include "engine/picture_mark.h"
#include "engine_test_support.h"
#include "settings/water_vars.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

class PictureMark : public EngineTest {};

// The corner is the mark's upper left pixel, in pixels of the picture it is drawn on.
struct Corner {
    int x, y;
};

// W = 1000, H = 800, corners by position code 0..8.
void expectCorners(const Corner (&expected)[9])
{
    // The codes run down the columns: 0 to 2 are left, 3 to 5 centre and 6 to 8 right, each from
    // top to bottom. WaterMarkImgSubImg takes the height before the width, the reverse of
    // preparePictureMark(1000, 800) further down.
    for (int code = 0; code < 9; ++code) {
        WaterVars::WIposition = code;
        WaterVars::WaterMarkImgSubImg(800, 1000);
        EXPECT_EQ(WaterVars::PicX3, expected[code].x) << "code " << code;
        EXPECT_EQ(WaterVars::PicY3, expected[code].y) << "code " << code;
    }
}

} // namespace

TEST_F(PictureMark, NineCornersOfAnUnscaledMark)
{
    WaterVars::WIpicture = platform::Picture::create(200, 100);
    WaterVars::WiScalePop = 3; // the scale switch is off
    // Centred values halve the free space: (1000 - 200) / 2 = 400 and (800 - 100) / 2 = 350. The
    // right edge keeps 35 pixels, 1000 - 200 - 35 = 765, and the bottom edge 29, 800 - 100 - 29 =
    // 671.
    expectCorners({{55, 45}, {35, 350}, {35, 671}, {400, 45}, {400, 350},
                   {400, 671}, {765, 45}, {765, 350}, {765, 671}});
    EXPECT_EQ(WaterVars::WIpicture->Width(), 200);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PictureMark, NineCornersOfAMarkScaledToHalfThePictureWidth)
{
    // 400 x 200 at 50 % of W: 500 x 250. Each call scales the loaded mark anew.
    const auto loaded = platform::Picture::create(400, 200);
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 2;
    for (int code = 0; code < 9; ++code) {
        // The margins are those of the unscaled mark, but measured from the 500 x 250 result: 1000
        // - 500 - 35 = 465 and 800 - 250 - 29 = 521. Corners worked out from the loaded size would
        // differ.
        const Corner expected[9] = {{55, 45}, {35, 275}, {35, 521}, {250, 45}, {250, 275},
                                    {250, 521}, {465, 45}, {465, 275}, {465, 521}};
        // The call leaves the scaled picture in WIpicture, so the loaded one has to be put back
        // for the next code.
        WaterVars::WIpicture = loaded;
        WaterVars::WIposition = code;
        WaterVars::WaterMarkImgSubImg(800, 1000);
        EXPECT_EQ(WaterVars::WIpicture->Width(), 500);
        EXPECT_EQ(WaterVars::WIpicture->Height(), 250);
        EXPECT_EQ(WaterVars::PicX3, expected[code].x) << "code " << code;
        EXPECT_EQ(WaterVars::PicY3, expected[code].y) << "code " << code;
    }
    EXPECT_EQ(loaded->Width(), 400); // the loaded mark is left alone
}

TEST_F(PictureMark, ScalingTakesTheLongestSideToAShareOfThePictureWidth)
{
    struct Case {
        int w, h, scaleChoice;
        bool scaleSwitch;
        int expectedW, expectedH;
    };
    // The shorter side follows by the same factor and is cut to a whole number: 100 * 500 / 300 =
    // 166.67 gives 166. At 0.95 the sides are 950 and 200 * 950 / 400 = 475.
    const Case cases[] = {
        {100, 300, 2, true, 166, 500}, // portrait mark: its height becomes 500
        {400, 200, 5, true, 950, 475}, // "100% of Picture" is 0.95
        {400, 200, 0, true, 400, 200}, // no scale choice
        {400, 200, 3, false, 400, 200}, // scale switch off
    };
    for (const Case& c : cases) {
        WaterVars::WIpicture = platform::Picture::create(c.w, c.h);
        WaterVars::WiScalePop = c.scaleChoice;
        WaterVars::WiScale = c.scaleSwitch;
        WaterVars::WaterMarkImgSubImg(800, 1000); // a portrait photo would use its width too
        EXPECT_EQ(WaterVars::WIpicture->Width(), c.expectedW);
        EXPECT_EQ(WaterVars::WIpicture->Height(), c.expectedH);
    }
}

TEST_F(PictureMark, CustomCornerAndCodesOutsideTheTable)
{
    WaterVars::WIpicture = platform::Picture::create(200, 100);
    // Code 9 has no entry in the table, so these two values must survive the call.
    WaterVars::PicX3 = 1;
    WaterVars::PicY3 = 2;
    WaterVars::WIposition = 9;
    WaterVars::WaterMarkImgSubImg(800, 1000);
    EXPECT_EQ(WaterVars::PicX3, 1); // the previous corner stays
    EXPECT_EQ(WaterVars::PicY3, 2);

    WaterVars::WIposition = 4;
    WaterVars::WICustom = true;
    // The custom corner wins over code 4, which would give (400, 350) for this mark. The texts are
    // cut, not rounded: "80.7" gives 80.
    WaterVars::WIPicX = "120";
    WaterVars::WIPicY = "80.7";
    WaterVars::WaterMarkImgSubImg(800, 1000);
    EXPECT_EQ(WaterVars::PicX3, 120);
    EXPECT_EQ(WaterVars::PicY3, 80);
}

TEST_F(PictureMark, NoMarkMeansNoCornerAndNoNewPicture)
{
    // The custom corner is switched on so that a call that ignored the missing mark would
    // overwrite the 3 with 120.
    WaterVars::PicX3 = 3;
    WaterVars::PicY3 = 4;
    WaterVars::WICustom = true;
    WaterVars::WIPicX = "120";
    engine::preparePictureMark(1000, 800);
    EXPECT_EQ(WaterVars::WIpicture, nullptr);
    EXPECT_EQ(WaterVars::PicX3, 3);
    EXPECT_EQ(WaterVars::PicY3, 4);
}

TEST_F(PictureMark, PreparationMakesANewInvertedPictureAndKeepsTheLoadedOne)
{
    const auto loaded = filled(20, 10, QColor(10, 200, 30));
    WaterVars::WIpicture = loaded;
    WaterVars::wiInvert = true;
    engine::preparePictureMark(1000, 800);
    ASSERT_NE(WaterVars::WIpicture, nullptr);
    EXPECT_NE(WaterVars::WIpicture, loaded);
    // Each channel becomes 255 minus itself: 10, 200, 30 turns into 245, 55, 225. The mask drops
    // the alpha byte that qRgb sets.
    EXPECT_EQ(pixel(WaterVars::WIpicture, 5, 5), qRgb(245, 55, 225) & 0xFFFFFF);
    EXPECT_EQ(pixel(loaded, 5, 5), qRgb(10, 200, 30) & 0xFFFFFF);

    // Without inversion or scaling it is still a copy, never the loaded picture.
    WaterVars::WIpicture = loaded;
    WaterVars::wiInvert = false;
    engine::preparePictureMark(1000, 800);
    EXPECT_NE(WaterVars::WIpicture, loaded);
    EXPECT_TRUE(samePixels(WaterVars::WIpicture, loaded));
}

TEST_F(PictureMark, AScaleThatMakesNoPictureFailsWithBothMessages)
{
    // A 1000 x 1 mark brought to 500 pixels would be 0 pixels high.
    WaterVars::WIpicture = platform::Picture::create(1000, 1);
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 2;
    // Neither 7 nor the custom 120 comes from a preset, so the last check tells whether the corner
    // was touched before the failure.
    WaterVars::PicX3 = 7;
    WaterVars::WICustom = true;
    WaterVars::WIPicX = "120";
    EXPECT_ANY_THROW(engine::preparePictureMark(1000, 800));
    // The inner step reports first and its caller second, so the order of the two messages is part
    // of the check.
    EXPECT_EQ(messages.messages,
              QStringList({"Problems making image in ScaleImg: 1000 x 1 pixels scaled to 500 pixels on its long side "
                           "would be 500 x 0 pixels, which is no picture",
                           "Error in watermarkImgSubImg"}));
    EXPECT_EQ(WaterVars::PicX3, 7); // neither preset nor custom corner
}
