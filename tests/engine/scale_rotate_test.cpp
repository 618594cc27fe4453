// Scaling to a side length and quarter turns.
#include "engine/scale_rotate.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

using namespace engine_test;
using WaterVars::RotateImage;
using WaterVars::ScaleImg;

namespace {
class ScaleRotate : public EngineTest {};
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kWhite = 0xFFFFFF;
} // namespace

TEST_F(ScaleRotate, ScaleImgBySideCodeRoundsTheOtherSideDown)
{
    struct Case {
        int w, h, size, side, expectedW, expectedH;
    };
    const Case cases[] = {
        {3000, 2000, 600, 0, 600, 400}, // longest side: landscape sets the width
        {2000, 3000, 600, 0, 400, 600}, // portrait sets the height
        {1000, 333, 600, 0, 600, 199},  // 199.8 rounded down
        {300, 300, 50, 0, 50, 50},      // square
        {300, 200, 100, 1, 150, 100},   // height
        {200, 300, 100, 1, 66, 100},    // 66.6 rounded down
        {333, 1000, 100, 2, 100, 300},  // width; 300.3 rounded down
        {40, 20, 400, 2, 400, 200},     // a larger size enlarges
    };
    for (const Case& c : cases) {
        const auto result = ScaleImg(platform::Picture::create(c.w, c.h), c.size, c.side);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Width(), c.expectedW) << c.w << "x" << c.h << " side " << c.side;
        EXPECT_EQ(result->Height(), c.expectedH) << c.w << "x" << c.h << " side " << c.side;
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ScaleRotate, ScaleImgGivesNilAfterAMessage)
{
    EXPECT_EQ(ScaleImg(nullptr, 600, 0), nullptr);
    EXPECT_EQ(messages.messages, QStringList({"unable to open picture"}));

    // No picture can be made: an unknown side code (0 x 0), a side that rounds
    // down to 0, a negative size, a size past the pixel limit. The message
    // says which, and so does the cause handed back.
    const auto picture = platform::Picture::create(1000, 1);
    const struct {
        int32_t size, side;
        QString cause;
    } cases[] = {
        {600, 3, "the scaling's side code 3 names no side"},
        {600, 0, "1000 x 1 pixels scaled to 600 pixels on its long side would be 600 x 0 pixels, which is no picture"},
        {-5, 2, "1000 x 1 pixels scaled to -5 pixels wide would be -5 x 0 pixels, which is no picture"},
        {INT32_MAX, 2, "1000 x 1 pixels scaled to 2147483647 pixels wide would be 2147483647 x 2147483 pixels, more "
                       "than the 8388607 pixels a side Stampwell can draw on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause.toStdString());
        messages.messages.clear();
        QString cause;
        EXPECT_EQ(ScaleImg(picture, c.size, c.side, &cause), nullptr);
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(messages.messages, QStringList({"Problems making image in ScaleImg: " + c.cause}));
    }
    // Past the megapixels, within the sides.
    QString cause;
    EXPECT_EQ(ScaleImg(platform::Picture::create(100, 100), 30000, 0, &cause), nullptr);
    EXPECT_EQ(cause, "100 x 100 pixels scaled to 30000 pixels on its long side would be 30000 x 30000 pixels, more "
                     "than the 400 megapixels Stampwell works on");
}

TEST_F(ScaleRotate, QuarterTurnsCountCounterClockwise)
{
    const auto source = redTopRow(6, 4);
    const auto turned90 = RotateImage(source, 90);
    ASSERT_EQ(turned90->Width(), 4);
    ASSERT_EQ(turned90->Height(), 6);
    for (int y = 0; y < 6; ++y) { // the top row goes to the left edge
        EXPECT_EQ(pixel(turned90, 0, y), kRed);
        EXPECT_EQ(pixel(turned90, 3, y), kWhite);
    }
    const auto turned270 = RotateImage(source, 270);
    for (int y = 0; y < 6; ++y) // ... and by 270 to the right edge
        EXPECT_EQ(pixel(turned270, 3, y), kRed);
    const auto turned180 = RotateImage(source, 180);
    ASSERT_EQ(turned180->Width(), 6);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(pixel(turned180, x, 3), kRed);

    // Turns undo each other; the source is left alone.
    EXPECT_TRUE(samePixels(RotateImage(turned90, 270), source));
    EXPECT_TRUE(samePixels(RotateImage(turned180, 180), source));
    EXPECT_EQ(pixel(source, 0, 0), kRed);
}

TEST_F(ScaleRotate, OtherAnglesGiveABlankTurnedPicture)
{
    const auto source = redTopRow(6, 4);
    for (int degrees : {0, 45, -90, 360}) {
        const auto result = RotateImage(source, degrees);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Width(), 4);
        EXPECT_EQ(result->Height(), 6);
        EXPECT_EQ(pixel(result, 0, 0), kWhite) << degrees;
    }
    EXPECT_ANY_THROW(RotateImage(nullptr, 90));
}
