// The renderer as a whole: orientation of the result, the model after success
// and failure, placeholders expanded for a given file.
#include "engine/renderer.h"
#include "engine_test_support.h"
#include "kit/kit.h"
#include "settings/water_vars.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace engine_test;
using WaterVars::WaterMarkImg;

namespace {

class Renderer : public EngineTest {};
constexpr QRgb kRed = 0xFF0000;

// Where the red row of a 6 x 4 source ended up.
enum class Edge { Top, Left, Bottom, Right };

bool redAlong(const platform::PicturePtr& p, Edge edge)
{
    const int w = p->Width(), h = p->Height();
    const int n = edge == Edge::Top || edge == Edge::Bottom ? w : h;
    for (int i = 0; i < n; ++i) {
        const int x = edge == Edge::Left ? 0 : edge == Edge::Right ? w - 1 : i;
        const int y = edge == Edge::Top ? 0 : edge == Edge::Bottom ? h - 1 : i;
        if (pixel(p, x, y) != kRed)
            return false;
    }
    return true;
}

// A real JPEG file named photo.jpg, for the placeholders.
platform::FolderItem photoFile()
{
    const QString path = testing_support::freshFolder() + "/photo.jpg";
    EXPECT_TRUE(kit::SaveAsJPEG(*platform::Picture::create(100, 80), path, {}));
    return platform::FolderItem(path);
}

} // namespace

TEST_F(Renderer, ResultHasTheStoredOrientationUnlessMetadataIsNotCopied)
{
    struct Case {
        int wrotation;
        bool doNotCopyMetadata;
        int width, height;
        Edge red;
    };
    const Case cases[] = {
        {0, false, 6, 4, Edge::Top},    {0, true, 6, 4, Edge::Top},
        {1, false, 6, 4, Edge::Top},    {1, true, 4, 6, Edge::Left},   // upright: a quarter turn counter-clockwise
        {2, false, 6, 4, Edge::Top},    {2, true, 6, 4, Edge::Bottom},
        {3, false, 6, 4, Edge::Top},    {3, true, 4, 6, Edge::Right},
        {4, false, 6, 4, Edge::Top},    {4, true, 6, 4, Edge::Top},    // not a quarter-turn count: no turn
    };
    const auto source = redTopRow(6, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "WRotation " << c.wrotation << " DoNotCopyMetadata " << c.doNotCopyMetadata);
        WaterVars::WRotation = c.wrotation;
        WaterVars::DoNotCopyMetadata = c.doNotCopyMetadata;
        const auto result = WaterMarkImg(source);
        ASSERT_NE(result, nullptr);
        EXPECT_NE(result, source);
        EXPECT_EQ(result->Width(), c.width);
        EXPECT_EQ(result->Height(), c.height);
        EXPECT_TRUE(redAlong(result, c.red));
        EXPECT_EQ(WaterVars::WRotation, c.wrotation);
        if (!c.doNotCopyMetadata) {
            EXPECT_TRUE(samePixels(result, source)); // nothing to draw: turned and back, exactly
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Renderer, AMaskedSourceIsFlattenedOntoWhiteAndLeftAlone)
{
    const auto source = filled(6, 4, QColor(255, 0, 0));
    source->Mask()->Graphics().ForeColor = platform::RGB(255, 255, 255);
    source->Mask()->Graphics().FillRect(0, 0, 3, 4); // left half hidden
    WaterVars::WRotation = 1;
    WaterVars::DoNotCopyMetadata = true;
    const auto result = WaterMarkImg(source);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->hasMask());
    // Upright, the hidden left half is the bottom half.
    EXPECT_EQ(pixel(result, 1, 1), 0xFF0000u);
    EXPECT_EQ(pixel(result, 1, 4), 0xFFFFFFu);
    EXPECT_EQ(pixel(source, 1, 1), 0xFF0000u);
}

TEST_F(Renderer, ModelComesBackWholeAfterASuccessfulRenderWithAFile)
{
    const QString withPlaceholder = "<!--BriskoFileName-->";
    const auto mark = platform::Picture::create(200, 100);
    WaterVars::W1Text = withPlaceholder;
    WaterVars::W1Size = 36;
    WaterVars::W2Text = " ";
    WaterVars::W2Position = 3;
    WaterVars::WIpicture = mark;
    WaterVars::wiInvert = true;
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 1;

    const auto source = platform::Picture::create(1000, 800);
    ASSERT_NE(WaterMarkImg(source, photoFile()), nullptr);
    EXPECT_EQ(WaterVars::W1Text, withPlaceholder);
    EXPECT_EQ(WaterVars::W2Text, " ");
    EXPECT_EQ(WaterVars::WIpicture, mark);
    EXPECT_EQ(mark->Width(), 200); // neither scaled nor inverted in place
    EXPECT_EQ(pixel(mark, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(WaterVars::PicX3, 55); // written by this render
    EXPECT_EQ(WaterVars::PicY3, 45);
    EXPECT_TRUE(messages.messages.isEmpty());

    // Text 1 was placed as the expanded file name, not as the placeholder.
    const int placedAsFileName = WaterVars::PicX;
    WaterVars::W1Text = "photo.jpg";
    ASSERT_NE(WaterMarkImg(source), nullptr);
    EXPECT_EQ(WaterVars::PicX, placedAsFileName);
    EXPECT_EQ(WaterVars::PicX2, 500);
}

TEST_F(Renderer, ModelComesBackWholeAfterAFailedRender)
{
    // A 1000 x 1 mark scaled to 250 pixels has no height left: the render fails.
    const auto mark = platform::Picture::create(1000, 1);
    WaterVars::W1Text = "<!--BriskoFileName-->";
    WaterVars::W2Text = "two <!--BriskoFileName-->";
    WaterVars::W1Position = 4;
    WaterVars::WIpicture = mark;
    WaterVars::wiInvert = true;
    WaterVars::WiScale = true;
    WaterVars::WiScalePop = 1;
    WaterVars::WRotation = 1;

    EXPECT_EQ(WaterMarkImg(platform::Picture::create(800, 1000), photoFile()), nullptr);
    EXPECT_EQ(messages.messages, QStringList({"Problems making image in ScaleImg: 1000 x 1 pixels scaled to 250 "
                                              "pixels on its long side would be 250 x 0 pixels, which is no picture",
                                              "Error in watermarkImgSubImg", "Error in watermarkImg"}));
    EXPECT_EQ(WaterVars::W1Text, "<!--BriskoFileName-->");
    EXPECT_EQ(WaterVars::W2Text, "two <!--BriskoFileName-->");
    EXPECT_EQ(WaterVars::WIpicture, mark);
    EXPECT_EQ(WaterVars::WRotation, 1);
    EXPECT_EQ(WaterVars::PicX, 500); // positions written before the failure stay (W = 1000 upright)
}

TEST_F(Renderer, NoSourceIsAFailure)
{
    WaterVars::W1Text = "one";
    EXPECT_EQ(WaterMarkImg(nullptr), nullptr);
    EXPECT_EQ(messages.messages, QStringList({"Error in watermarkImg"}));
    EXPECT_EQ(WaterVars::W1Text, "one");
}
