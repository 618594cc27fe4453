// Anchor points of the two texts: presets, stacking, rotation allowance, custom points.
#include "engine/text_placement.h"
#include "engine_test_support.h"
#include "settings/water_vars.h"

#include <gtest/gtest.h>

using engine::placeTexts;
using engine::TextMeasures;
using namespace engine_test;

namespace {

// W = 1000, H = 800; text 1: width 200, line height 40, size 36;
// text 2: width 100, line height 32, size 30.
constexpr int kW = 1000, kH = 800;
TextMeasures text1(int allowance) { return {200, 40, 36, allowance}; }
TextMeasures text2(int allowance) { return {100, 32, 30, allowance}; }

struct Place {
    int x1, x2;              // the column is the same alone and stacked
    int y1Alone, y2Alone;
    int y1Stacked, y2Stacked;
};

struct Case {
    int a1, a2;   // rotation allowances
    Place at[9];  // by position code
};

// Worked by hand from the placement tables.
const Case kCases[] = {
    {0, 0, {
        {140, 90, 54, 48, 54, 86},   {140, 90, 410, 408, 392, 423},   {140, 90, 756, 768, 746, 768},
        {500, 500, 54, 48, 54, 86},  {500, 500, 410, 408, 392, 423},  {500, 500, 756, 768, 746, 768},
        {870, 920, 54, 48, 54, 86},  {870, 920, 410, 408, 392, 423},  {870, 920, 756, 768, 746, 768},
    }},
    // Upper rows add half the allowance (not text 2 stacked), lower rows take
    // it off (text 1 stacked: one and a quarter times); middle rows ignore it.
    {36, 20, {
        {140, 90, 72, 58, 72, 86},   {140, 90, 410, 408, 392, 423},   {140, 90, 720, 748, 701, 748},
        {500, 500, 72, 58, 72, 86},  {500, 500, 410, 408, 392, 423},  {500, 500, 720, 748, 701, 748},
        {870, 920, 72, 58, 72, 86},  {870, 920, 410, 408, 392, 423},  {870, 920, 720, 748, 701, 748},
    }},
};

class TextPlacement : public EngineTest {};

} // namespace

TEST_F(TextPlacement, NinePresetsAloneAndStackedWithAndWithoutRotationAllowance)
{
    for (const Case& c : kCases) {
        for (int code = 0; code < 9; ++code) {
            SCOPED_TRACE(testing::Message() << "allowance " << c.a1 << "/" << c.a2 << ", code " << code);
            const Place& p = c.at[code];
            WaterVars::W1Position = WaterVars::W2Position = code;

            WaterVars::W1Text = "one";
            WaterVars::W2Text = "";
            WaterVars::PicX2 = WaterVars::PicY2 = -7;
            placeTexts(kW, kH, text1(c.a1), text2(c.a2));
            EXPECT_EQ(WaterVars::PicX, p.x1);
            EXPECT_EQ(WaterVars::PicY, p.y1Alone);
            EXPECT_EQ(WaterVars::PicX2, -7); // an empty text keeps its old point
            EXPECT_EQ(WaterVars::PicY2, -7);

            WaterVars::W1Text = "";
            WaterVars::W2Text = "two";
            placeTexts(kW, kH, text1(c.a1), text2(c.a2));
            EXPECT_EQ(WaterVars::PicX2, p.x2);
            EXPECT_EQ(WaterVars::PicY2, p.y2Alone);

            WaterVars::W1Text = "one";
            placeTexts(kW, kH, text1(c.a1), text2(c.a2));
            EXPECT_EQ(WaterVars::PicX, p.x1);
            EXPECT_EQ(WaterVars::PicY, p.y1Stacked);
            EXPECT_EQ(WaterVars::PicX2, p.x2);
            EXPECT_EQ(WaterVars::PicY2, p.y2Stacked);
        }
    }
}

TEST_F(TextPlacement, DifferentCodesDoNotStackAndABlankTextCounts)
{
    WaterVars::W1Text = "one";
    WaterVars::W2Text = "two";
    WaterVars::W1Position = 0;
    WaterVars::W2Position = 2;
    placeTexts(kW, kH, text1(0), text2(0));
    EXPECT_EQ(WaterVars::PicY, 54);
    EXPECT_EQ(WaterVars::PicY2, 768);

    // One blank is a present text: text 1 still moves up.
    WaterVars::W1Position = WaterVars::W2Position = 4;
    WaterVars::W2Text = " ";
    placeTexts(kW, kH, text1(0), text2(0));
    EXPECT_EQ(WaterVars::PicX, 500);
    EXPECT_EQ(WaterVars::PicY, 392);
}

TEST_F(TextPlacement, CustomPointsReplacePresetsAndBadCodesKeepOldPoints)
{
    WaterVars::W1Text = "";
    WaterVars::W2Text = "two";
    WaterVars::W1Position = WaterVars::W2Position = 0;
    WaterVars::W1Custom = true;
    WaterVars::W1PicX = "250";
    WaterVars::W1PicY = "300.9";
    WaterVars::W2Custom = true;
    WaterVars::W2PicX = "x";  // no number: 0
    WaterVars::W2PicY = "-12";
    placeTexts(kW, kH, text1(0), text2(0));
    EXPECT_EQ(WaterVars::PicX, 250); // also for an empty text
    EXPECT_EQ(WaterVars::PicY, 300);
    EXPECT_EQ(WaterVars::PicX2, 0);
    EXPECT_EQ(WaterVars::PicY2, -12);

    WaterVars::W1Custom = WaterVars::W2Custom = false;
    WaterVars::W1Text = "one";
    WaterVars::W1Position = 9;
    WaterVars::W2Position = -1;
    placeTexts(kW, kH, text1(0), text2(0));
    EXPECT_EQ(WaterVars::PicX, 250);
    EXPECT_EQ(WaterVars::PicY, 300);
    EXPECT_EQ(WaterVars::PicX2, 0);
    EXPECT_EQ(WaterVars::PicY2, -12);
}

TEST_F(TextPlacement, AbsurdSizesSaturateInsteadOfWrapping)
{
    // A hand-edited setup can hold any size: H - s2 must not wrap in 32 bits.
    WaterVars::W1Text = "one";
    WaterVars::W2Text = "two";
    WaterVars::W1Position = WaterVars::W2Position = 2;
    const TextMeasures huge{0, 0, INT32_MAX, 0};
    placeTexts(kW, INT32_MIN, huge, huge);
    EXPECT_EQ(WaterVars::PicY, INT32_MIN);
}
