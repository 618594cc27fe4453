// The two drawing passes through the renderer: edge bands, text effects,
// the picture mark and the frame, in brightness and in transparency mode.
#include "engine/renderer.h"
#include "engine/text_effects.h"
#include "engine_test_support.h"
#include "kit/kit.h"
#include "settings/frame_vars.h"
#include "settings/water_vars.h"

#include <QRect>
#include <gtest/gtest.h>

using namespace engine_test;

namespace {

class DrawPass : public EngineTest {};

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000;

settings::Color grey(int level)
{
    return settings::Color::RGB(level, level, level);
}

QRgb greyRgb(int level)
{
    return qRgb(level, level, level) & 0xFFFFFF;
}

// Text 1 as a solid block at (50, 60), size 30 (effect offset 3), full strength.
void blockText1(QColor colour)
{
    using namespace WaterVars;
    W1Text = QStringLiteral("█");
    W1Size = 30;
    W1Transparency = 255;
    W1Color = settings::Color::fromQColor(colour);
    W1Custom = true;
    W1PicX = "50";
    W1PicY = "60";
    W2Text = "";
}

// The pixels of the given colour: their bounding box.
QRect inkBox(const platform::PicturePtr& p, QRgb colour)
{
    QRect box;
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x)
            if (pixel(p, x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST_F(DrawPass, BandsAndTheirCornersInBothModes)
{
    using namespace WaterVars;
    BorderTop = BorderRight = BorderLeft = BorderBottom = true;
    BorderTopHeight = 3;
    BorderRightHeight = 4;
    BorderLeftHeight = 5;
    BorderBottomHeight = 2;
    // Greys, so that in transparency mode over a black photo the result shows
    // the mask level itself.
    BorderTopColor = grey(40);
    BorderRightColor = grey(80);
    BorderLeftColor = grey(120);
    BorderBottomColor = grey(160);
    W2Text = "";
    for (const bool transparency : {false, true}) {
        SCOPED_TRACE(transparency ? "transparency mode" : "brightness mode");
        W1Type = transparency;
        const auto result = WaterMarkImg(filled(20, 12, QColor(0, 0, 0)));
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->hasMask() && transparency);
        EXPECT_EQ(pixel(result, 0, 0), greyRgb(120));   // top-left: left band
        EXPECT_EQ(pixel(result, 19, 0), greyRgb(80));   // top-right: right band
        EXPECT_EQ(pixel(result, 0, 11), greyRgb(160));  // bottom corners: bottom band
        EXPECT_EQ(pixel(result, 19, 11), greyRgb(160));
        EXPECT_EQ(pixel(result, 10, 2), greyRgb(40));   // the bands' own widths
        EXPECT_EQ(pixel(result, 10, 3), kBlack);
        EXPECT_EQ(pixel(result, 4, 6), greyRgb(120));
        EXPECT_EQ(pixel(result, 5, 6), kBlack);
        EXPECT_EQ(pixel(result, 16, 6), greyRgb(80));
        EXPECT_EQ(pixel(result, 15, 6), kBlack);
        EXPECT_EQ(pixel(result, 10, 10), greyRgb(160));
        EXPECT_EQ(pixel(result, 10, 9), kBlack);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, BandThicknessZeroNegativeAndPastThePicture)
{
    using namespace WaterVars;
    W2Text = "";
    BorderTopColor = BorderRightColor = BorderLeftColor = BorderBottomColor = grey(200);
    struct Case {
        bool* on;
        int32_t* height;
    };
    const Case bands[] = {{&BorderTop, &BorderTopHeight}, {&BorderRight, &BorderRightHeight},
                          {&BorderLeft, &BorderLeftHeight}, {&BorderBottom, &BorderBottomHeight}};
    for (const bool transparency : {false, true}) {
        W1Type = transparency;
        for (const Case& band : bands) {
            BorderTop = BorderRight = BorderLeft = BorderBottom = false;
            *band.on = true;
            for (const int32_t height : {0, -7, INT32_MIN}) {
                *band.height = height;
                const auto source = filled(16, 9, QColor(0, 0, 0));
                const auto result = WaterMarkImg(source);
                ASSERT_NE(result, nullptr);
                EXPECT_TRUE(samePixels(result, source)) << height;
            }
            for (const int32_t height : {40, INT32_MAX}) {
                *band.height = height;
                const auto result = WaterMarkImg(filled(16, 9, QColor(0, 0, 0)));
                ASSERT_NE(result, nullptr);
                EXPECT_TRUE(samePixels(result, filled(16, 9, QColor(200, 200, 200)))) << height;
            }
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, EffectOffsetsFollowTheSetSizeNotTheScale)
{
    struct Case {
        double size;
        int32_t offset;
    };
    for (const Case c : {Case{12, 2}, {29, 2}, {30, 3}, {60, 4}, {400, 15}, {0, 2}, {-31, 0}}) {
        platform::StringShape shape;
        shape.TextSize = c.size;
        shape.Scale = 7;
        EXPECT_EQ(engine::effectOffset(shape), c.offset) << c.size;
    }
}

TEST_F(DrawPass, EffectCopiesTheirOrderAndColours)
{
    using namespace WaterVars;
    w1BevelColor = settings::Color::RGB(1, 2, 3);
    w2bevelcolor = settings::Color::RGB(4, 5, 6);
    engine::TextSetup text;
    text.shape.emplace();
    text.shape->TextSize = 60; // offset 4
    text.color = QColor(9, 9, 9);
    const QRgb colour = qRgb(9, 9, 9), g107 = qRgb(107, 107, 107), g57 = qRgb(57, 57, 57);
    using L = std::vector<engine::CopyLayer>;
    auto diagonals = [](QRgb c) { return L{{4, 4, c}, {-4, 4, c}, {4, -4, c}, {-4, -4, c}}; };
    auto plus = [](L layers, engine::CopyLayer last) {
        layers.push_back(last);
        return layers;
    };
    struct Case {
        int n;
        bool transparency;
        bool shadow, bevel, emboss;
        L surface, mask;
    };
    const Case cases[] = {
        {1, false, false, false, false, {{0, 0, colour}}, {}},
        {1, false, true, true, true, {{0, 4, g107}, {0, 0, colour}}, {}},       // shadow wins
        {2, true, true, false, true, {{0, 4, g57}, {0, 0, colour}}, {}},
        {1, false, false, true, true, plus(diagonals(qRgb(1, 2, 3)), {0, 0, colour}), {}}, // bevel wins over emboss
        {2, true, false, true, false, plus(diagonals(qRgb(4, 5, 6)), {0, 0, colour}), {}},
        {1, false, false, false, true, plus(diagonals(g107), {0, 0, colour}), {{0, 0, g107}}}, // text 1's mask copy
        {2, false, false, false, true, plus(diagonals(g107), {0, 0, colour}), {}},
        {1, true, false, false, true, plus(diagonals(g57), {0, 0, colour}), {}},
        {2, true, false, false, true, plus(diagonals(g107), {0, 0, colour}), {}},
    };
    auto same = [](const L& a, const L& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].dx != b[i].dx || a[i].dy != b[i].dy || (a[i].colour & 0xFFFFFF) != (b[i].colour & 0xFFFFFF))
                return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.n << (c.transparency ? " transparency" : " brightness")
                                        << " shadow " << c.shadow << " bevel " << c.bevel << " emboss " << c.emboss);
        w1Shadow = w2Shadow = c.shadow;
        W1Bevel = w2bevel = c.bevel;
        W1Emboss = w2emboss = c.emboss;
        const engine::TextCopy copy = engine::textCopyOf(settings::currentWaterSetup(), c.n, text, c.transparency, 1);
        EXPECT_TRUE(same(copy.surface, c.surface));
        EXPECT_TRUE(same(copy.mask, c.mask));
    }
}

TEST_F(DrawPass, EffectsLandAtTheirOffsetsUnderTheText)
{
    using namespace WaterVars;
    const QColor red(255, 0, 0);
    blockText1(red);
    const auto plain = WaterMarkImg(platform::Picture::create(120, 100));
    ASSERT_NE(plain, nullptr);
    const QRect block = inkBox(plain, 0xFF0000);
    ASSERT_GT(block.width(), 8);
    ASSERT_GT(block.height(), 8);
    const int midX = block.center().x(), midY = block.center().y();

    w1Shadow = true;
    const auto shadow = WaterMarkImg(platform::Picture::create(120, 100));
    EXPECT_EQ(inkBox(shadow, 0xFF0000), block);
    EXPECT_EQ(pixel(shadow, midX, block.bottom() + 2), greyRgb(107)); // straight below, offset 3
    EXPECT_EQ(pixel(shadow, midX, block.bottom() + 5), kWhite);
    EXPECT_EQ(pixel(shadow, block.right() + 2, midY), kWhite);        // no sideways shift
    EXPECT_EQ(pixel(shadow, midX, block.top() - 2), kWhite);

    w1Shadow = false;
    W1Bevel = true;
    w1BevelColor = settings::Color::RGB(0, 0, 255);
    const auto bevel = WaterMarkImg(platform::Picture::create(120, 100));
    EXPECT_EQ(inkBox(bevel, 0xFF0000), block); // the text is drawn over its copies
    for (const QPoint corner : {QPoint(block.right() + 2, block.bottom() + 2), QPoint(block.left() - 2, block.bottom() + 2),
                                QPoint(block.right() + 2, block.top() - 2), QPoint(block.left() - 2, block.top() - 2)})
        EXPECT_EQ(pixel(bevel, corner.x(), corner.y()), 0x0000FFu) << corner.x() << ", " << corner.y();
    EXPECT_EQ(pixel(bevel, block.right() + 5, block.bottom() + 5), kWhite);

    W1Bevel = false;
    W1Emboss = true;
    const auto emboss = WaterMarkImg(platform::Picture::create(120, 100));
    EXPECT_EQ(pixel(emboss, block.right() + 2, block.bottom() + 2), greyRgb(107));
    EXPECT_EQ(inkBox(emboss, 0xFF0000), block);
    // Text 1's emboss also marks the mask; a fresh mask is black, so the
    // rest of the photo stays fully shown.
    ASSERT_TRUE(emboss->hasMask());
    EXPECT_EQ(pixel(emboss->Mask(), midX, midY), greyRgb(107));
    EXPECT_EQ(pixel(emboss->Mask(), 2, 2), kBlack);
    EXPECT_EQ(pixel(emboss->Mask(), block.right() + 2, block.bottom() + 2), kBlack);

    // Text 2's emboss leaves the mask alone and ends in its own colour.
    W1Text = "";
    W2Text = QStringLiteral("█");
    W2Size = 30;
    W2Transparency = 255;
    W2Color = settings::Color::RGB(0, 160, 0);
    W2Custom = true;
    W2PicX = "50";
    W2PicY = "60";
    w2emboss = true;
    const auto emboss2 = WaterMarkImg(platform::Picture::create(120, 100));
    EXPECT_FALSE(emboss2->hasMask());
    EXPECT_EQ(inkBox(emboss2, 0x00A000), block);
    EXPECT_EQ(pixel(emboss2, block.left() - 2, block.top() - 2), greyRgb(107));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, TransparencyModeGreysOverABlackPhoto)
{
    using namespace WaterVars;
    W1Type = true;
    blockText1(QColor(255, 0, 0)); // the colour plays no part here: strength 255 is black in the mask
    W1Transparency = 255;
    const auto shown = WaterMarkImg(filled(120, 100, QColor(0, 0, 0)));
    EXPECT_TRUE(samePixels(shown, filled(120, 100, QColor(0, 0, 0)))); // full strength leaves the photo
    W1Transparency = 0;
    const auto white = WaterMarkImg(filled(120, 100, QColor(0, 0, 0)));
    const QRect block = inkBox(white, kWhite);
    ASSERT_GT(block.width(), 8);
    W1Transparency = 155; // a veil: 255 - 155 = 100
    const auto veil = WaterMarkImg(filled(120, 100, QColor(0, 0, 0)));
    EXPECT_EQ(pixel(veil, block.center().x(), block.center().y()), greyRgb(100));

    // Shadow copies in 57; text 2's emboss copies in 107, lighter than text 1's in 57.
    W1Transparency = 0;
    w1Shadow = true;
    const auto shadow = WaterMarkImg(filled(120, 100, QColor(0, 0, 0)));
    EXPECT_EQ(pixel(shadow, block.center().x(), block.bottom() + 2), greyRgb(57));
    w1Shadow = false;
    W1Emboss = true;
    const auto emboss1 = WaterMarkImg(filled(120, 100, QColor(0, 0, 0)));
    EXPECT_EQ(pixel(emboss1, block.right() + 2, block.bottom() + 2), greyRgb(57));
    EXPECT_FALSE(emboss1->hasMask());
    W1Text = "";
    W2Text = QStringLiteral("█");
    W2Size = 30;
    W2Transparency = 0;
    W2Custom = true;
    W2PicX = "50";
    W2PicY = "60";
    w2emboss = true;
    const auto emboss2 = WaterMarkImg(filled(120, 100, QColor(0, 0, 0)));
    EXPECT_EQ(pixel(emboss2, block.right() + 2, block.bottom() + 2), greyRgb(107));
    EXPECT_EQ(inkBox(emboss2, kWhite), block);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, TransparencyModeWithoutMarksGivesTheUprightPicture)
{
    using namespace WaterVars;
    W1Type = true;
    W2Text = " "; // a blank: drawn, but nothing shows
    W2Transparency = 0;
    w2tile = true;
    DoNotCopyMetadata = true;
    const auto source = redTopRow(7, 4);
    source->image().setPixel(6, 3, qRgb(10, 200, 30));
    for (const int32_t turns : {0, 1, 3}) {
        WRotation = turns;
        const auto result = WaterMarkImg(source);
        ASSERT_NE(result, nullptr);
        const auto upright = turns == 0 ? source : turns == 1 ? kit::Rotate90(*source) : kit::Rotate270(*source);
        EXPECT_TRUE(samePixels(result, upright)) << turns;
        EXPECT_FALSE(result->hasMask());
        EXPECT_NE(result, source);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, APictureMarkOnWhiteLeavesNoTraceOfItsBackgroundInTransparencyMode)
{
    using namespace WaterVars;
    W1Type = true;
    W2Text = "";
    auto mark = platform::Picture::create(30, 20);
    mark->Graphics().ForeColor = platform::RGB(128, 128, 128);
    mark->Graphics().FillRect(10, 5, 10, 10);
    WIpicture = mark;
    WICustom = true;
    WIPicX = "5";
    WIPicY = "5";
    const auto photo = filled(50, 40, QColor(0, 0, 100));
    const auto result = WaterMarkImg(photo);
    ASSERT_NE(result, nullptr);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool grey = x >= 15 && x < 25 && y >= 10 && y < 20;
            // Grey 128 whitens the photo half way; white leaves it.
            ASSERT_EQ(pixel(result, x, y), grey ? qRgb(128, 128, 178) & 0xFFFFFF : 0x000064u) << x << ", " << y;
        }
    EXPECT_EQ(WIpicture, mark);
    EXPECT_EQ(mark->Transparent, 0); // only the prepared copy was marked

    // In brightness mode the mark is drawn as it is, white included.
    W1Type = false;
    const auto painted = WaterMarkImg(photo);
    EXPECT_EQ(pixel(painted, 6, 6), kWhite);
    EXPECT_EQ(pixel(painted, 16, 11), 0x808080u);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, ARectangleFrameInTransparencyModeShowsTheMatteInTheMarks)
{
    using namespace WaterVars;
    W1Type = true;
    blockText1(Qt::black);
    W1Transparency = 0; // white in the mask
    BorderTop = true;
    BorderTopHeight = 4;
    BorderTopColor = grey(255);
    ShowFrame = true;
    FrameVars::Frame_Type = 0;
    FrameVars::Frame_border_width = 6;
    FrameVars::Matte_width = 4;
    FrameVars::Frame_transparency = 100;
    FrameVars::Frame_border_color = settings::Color::RGB(0, 0, 200);
    FrameVars::Matte_color = settings::Color::RGB(0, 200, 0);
    const auto photo = filled(120, 100, QColor(90, 90, 90));
    const auto result = WaterMarkImg(photo);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Width(), 140);
    EXPECT_EQ(result->Height(), 120);
    EXPECT_FALSE(result->hasMask());
    const int o = 10; // the photo's corner in the framed picture
    EXPECT_EQ(pixel(result, 2, 2), 0x0000C8u);            // border
    EXPECT_EQ(pixel(result, 7, 60), 0x00C800u);           // matte
    EXPECT_EQ(pixel(result, o + 60, o + 2), 0x00C800u);   // the white band shows the matte
    EXPECT_EQ(pixel(result, o + 60, o + 4), 0x5A5A5Au);   // the photo below it
    const QRect block = inkBox(result, 0x00C800).intersected(QRect(o, o + 4, 120, 96));
    ASSERT_GT(block.width(), 8);                          // the text shows the matte
    EXPECT_EQ(pixel(result, block.center().x(), block.center().y()), 0x00C800u);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, BrightnessFrameShowsTheMatteThroughTextOnesEmboss)
{
    using namespace WaterVars;
    blockText1(QColor(255, 0, 0));
    const QRect block = inkBox(WaterMarkImg(platform::Picture::create(120, 100)), 0xFF0000);
    W1Emboss = true;
    ShowFrame = true;
    FrameVars::Frame_border_width = 0;
    FrameVars::Matte_width = 2;
    FrameVars::Matte_color = settings::Color::RGB(255, 255, 255);
    const auto result = WaterMarkImg(filled(120, 100, QColor(255, 0, 0)));
    ASSERT_NE(result, nullptr);
    // Under the text the mask's grey 107 lets the white matte through a little.
    const QRgb mixed = pixel(result, 2 + block.center().x(), 2 + block.center().y());
    EXPECT_EQ(qRed(mixed), 255);
    EXPECT_GT(qGreen(mixed), 90);
    EXPECT_LT(qGreen(mixed), 125);
    // Everywhere else the fresh mask is black: the photo hides the matte.
    EXPECT_EQ(pixel(result, 2 + 5, 2 + 5), 0xFF0000u);
    EXPECT_EQ(pixel(result, 2 + block.right() + 6, 2 + block.center().y()), 0xFF0000u);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrawPass, AFailedFrameEndsTheRender)
{
    using namespace WaterVars;
    W2Text = "";
    ShowFrame = true;
    FrameVars::Frame_border_width = 20000; // past the largest picture
    // 30 x 20, or 20 x 30 upright, with 20005 pixels of frame and matte a side.
    const QString kCause = QStringLiteral("the frame and matte make the photo 40040 x 40030 pixels, more than the 400 "
                                          "megapixels Stampwell works on");
    const QString kTurned = QStringLiteral("the frame and matte make the photo 40030 x 40040 pixels, more than the 400 "
                                           "megapixels Stampwell works on");
    struct Case {
        bool transparency;
        int32_t turns;
        QStringList messages;
    };
    const Case cases[] = {
        {false, 0, {"error in drawframe: " + kCause}}, // nothing to turn back: nil, quietly
        {false, 1, {"error in drawframe: " + kTurned, "Error in watermarkImg: " + kTurned}},
        {true, 0, {"error in drawframe: " + kCause, "Error in watermarkImg: " + kCause}},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        W1Type = c.transparency;
        WRotation = c.turns;
        EXPECT_EQ(WaterMarkImg(platform::Picture::create(30, 20)), nullptr);
        EXPECT_EQ(messages.messages, c.messages);
    }
}
