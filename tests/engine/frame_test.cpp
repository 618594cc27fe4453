// Frame and matte: the rectangle frame, the stretched frame image and the
// nine-piece frame with its corner-size rule, and what no frame draws.
#include "engine/frame.h"
#include "engine_test_support.h"
#include "kit/kit.h"
#include "settings/frame_vars.h"
#include "support/test_support.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine_test;

namespace {

class Frame : public EngineTest {};

constexpr QRgb kRed = 0xFF0000, kGreen = 0x00C800, kBlue = 0x0000C8, kWhite = 0xFFFFFF;

// Each pixel of the picture, by where it lies: the border band (outermost
// bw), the matte band (next m) or the source. Returns the first mismatch.
struct Layout {
    int bw, m;
    std::function<QRgb(int x, int y)> border, matte;
};

::testing::AssertionResult framedAs(const platform::PicturePtr& framed, const platform::PicturePtr& source,
                                    const Layout& l)
{
    const int W = framed->Width(), H = framed->Height();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int edge = std::min({x, y, W - 1 - x, H - 1 - y});
            const QRgb expected = edge < l.bw ? l.border(x, y)
                : edge < l.bw + l.m           ? l.matte(x, y)
                                              : pixel(source, x - l.bw - l.m, y - l.bw - l.m);
            if (pixel(framed, x, y) != expected)
                return ::testing::AssertionFailure() << "at " << x << ", " << y << ": " << std::hex
                                                     << pixel(framed, x, y) << " not " << expected;
        }
    return ::testing::AssertionSuccess();
}

auto flat(QRgb colour)
{
    return [colour](int, int) { return colour; };
}

// A source with a different pixel in each corner, so any shift shows.
platform::PicturePtr source(int width, int height)
{
    auto p = filled(width, height, QColor(200, 0, 0));
    p->image().setPixel(0, 0, qRgb(1, 2, 3));
    p->image().setPixel(width - 1, height - 1, qRgb(4, 5, 6));
    return p;
}

void rectangleFrame(int bw, int m, int opacity)
{
    FrameVars::Frame_Type = 0;
    FrameVars::Frame_border_width = bw;
    FrameVars::Matte_width = m;
    FrameVars::Frame_transparency = opacity;
    FrameVars::Frame_border_color = settings::Color::RGB(0, 0, 200);
    FrameVars::Matte_color = settings::Color::RGB(0, 200, 0);
}

// A frame image of flat regions: four 10 x 10 corners in their own colours
// and the edge samples (10 x 10, 2 pixels past the corners) in theirs.
platform::PicturePtr nineRegions(int width, int height)
{
    auto p = platform::Picture::create(width, height);
    platform::Graphics& g = p->Graphics();
    auto fill = [&g](QRgb colour, int x, int y, int w, int h) {
        g.ForeColor = QColor::fromRgb(colour);
        g.FillRect(x, y, w, h);
    };
    fill(0x101010, 0, 0, width, height);
    fill(0xAA0000, 0, 0, 10, 10);                       // top-left
    fill(0x00AA00, width - 10, 0, 10, 10);              // top-right
    fill(0x0000AA, 0, height - 10, 10, 10);             // bottom-left
    fill(0xAAAA00, width - 10, height - 10, 10, 10);    // bottom-right
    fill(0x00AAAA, 12, 0, 10, 10);                      // top edge sample
    fill(0xAA00AA, 0, 12, 10, 10);                      // left edge sample
    fill(0x555555, width - 10, 12, 10, 10);             // right edge sample
    fill(0x999999, 12, height - 10, 10, 10);            // bottom edge sample
    return p;
}

} // namespace

TEST_F(Frame, RectangleFrameBorderMatteAndSource)
{
    const auto src = source(20, 10);
    struct Case {
        int bw, m, opacity;
        std::function<QRgb(int, int)> border;
    };
    // The border stroke is centred on a rectangle bw/2 in from the edge: at
    // opacity 0 its outer half stays blank and its inner half is matte.
    auto halfAndHalf = [](int W, int H, int bw) {
        return [=](int x, int y) {
            const int edge = std::min({x, y, W - 1 - x, H - 1 - y});
            return edge < bw / 2 ? kWhite : kGreen;
        };
    };
    const Case cases[] = {
        {4, 3, 100, flat(kBlue)},
        {4, 3, 0, halfAndHalf(34, 24, 4)},
        {6, 0, 100, flat(kBlue)},
        {0, 5, 100, flat(kBlue)}, // no border: a plain matte band
        {0, 0, 100, flat(kBlue)}, // the source alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bw " << c.bw << " m " << c.m << " opacity " << c.opacity);
        rectangleFrame(c.bw, c.m, c.opacity);
        const auto framed = FrameVars::DrawFrame(src);
        ASSERT_NE(framed, nullptr);
        EXPECT_EQ(framed->Width(), 20 + 2 * c.m + 2 * c.bw);
        EXPECT_EQ(framed->Height(), 10 + 2 * c.m + 2 * c.bw);
        EXPECT_EQ(framed->Transparent, 1);
        EXPECT_FALSE(framed->hasMask());
        EXPECT_TRUE(framedAs(framed, src, {c.bw, c.m, c.border, flat(kGreen)}));
    }
    EXPECT_EQ(pixel(src, 0, 0), 0x010203u); // the source is left alone
    EXPECT_EQ(src->Width(), 20);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Frame, TheSourceIsDrawnThroughItsMask)
{
    rectangleFrame(2, 3, 100);
    auto src = source(20, 10);
    src->Mask()->Graphics().ForeColor = platform::RGB(255, 255, 255);
    src->Mask()->Graphics().FillRect(0, 0, 5, 10); // the left quarter hidden
    const auto framed = FrameVars::DrawFrame(src);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(pixel(framed, 5 + 2, 5 + 5), kGreen); // the matte shows through
    EXPECT_EQ(pixel(framed, 5 + 6, 5 + 5), 0xC80000u);

    // A stretched frame image shows through instead; other frames show white.
    FrameVars::Frame_Type = 1;
    FrameVars::single_image_scaleup = true;
    FrameVars::Single_image_frame = filled(4, 4, QColor(0, 0, 200));
    EXPECT_EQ(pixel(FrameVars::DrawFrame(src), 5 + 2, 5 + 5), kBlue);
    FrameVars::single_image_scaleup = false;
    EXPECT_EQ(pixel(FrameVars::DrawFrame(src), 5 + 2, 5 + 5), kWhite);
}

TEST_F(Frame, AStretchedFrameImageCoversThePicture)
{
    FrameVars::Frame_Type = 1;
    FrameVars::single_image_scaleup = true;
    FrameVars::Frame_border_width = 5;
    FrameVars::Matte_width = 3;
    // Left half blue, right half green: stretched, the split lands in the middle.
    auto image = filled(10, 10, QColor(0, 0, 200));
    image->Graphics().ForeColor = QColor(0, 200, 0);
    image->Graphics().FillRect(5, 0, 5, 10);
    FrameVars::Single_image_frame = image;
    const auto src = source(40, 20);
    const auto framed = FrameVars::DrawFrame(src);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->Width(), 56);
    EXPECT_EQ(framed->Height(), 36);
    for (int y : {0, 7, 28, 35}) {
        EXPECT_EQ(pixel(framed, 0, y), kBlue);
        EXPECT_EQ(pixel(framed, 20, y), kBlue);
        EXPECT_EQ(pixel(framed, 35, y), kGreen);
        EXPECT_EQ(pixel(framed, 55, y), kGreen);
    }
    EXPECT_EQ(pixel(framed, 8, 8), 0x010203u); // the source at m + bw
    EXPECT_EQ(pixel(framed, 47, 27), 0x040506u);
    EXPECT_EQ(pixel(framed, 48, 28), kGreen);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Frame, NinePieceFrameCornersEdgesAndTheBlankMiddle)
{
    FrameVars::Frame_Type = 1;
    FrameVars::single_image_scaleup = false;
    FrameVars::Frame_border_width = 10;
    FrameVars::Matte_width = 4;
    FrameVars::Matte_color = settings::Color::RGB(0, 200, 0); // not used by image frames
    FrameVars::Single_image_frame = nineRegions(40, 36);
    const auto src = source(50, 20); // landscape: 78 x 48
    const auto framed = FrameVars::DrawFrame(src);
    ASSERT_NE(framed, nullptr);
    ASSERT_EQ(framed->Width(), 78);
    ASSERT_EQ(framed->Height(), 48);
    const int W = 78, H = 48;
    // Corners on top of the edges that run into them.
    EXPECT_EQ(pixel(framed, 0, 0), 0xAA0000u);
    EXPECT_EQ(pixel(framed, 9, 9), 0xAA0000u);
    EXPECT_EQ(pixel(framed, W - 1, 0), 0x00AA00u);
    EXPECT_EQ(pixel(framed, W - 10, 9), 0x00AA00u);
    EXPECT_EQ(pixel(framed, 0, H - 1), 0x0000AAu);
    EXPECT_EQ(pixel(framed, W - 1, H - 1), 0xAAAA00u);
    // Each edge one flat sample stretched along it.
    for (int x = 10; x < W - 10; x += 7) {
        EXPECT_EQ(pixel(framed, x, 0), 0x00AAAAu) << x;
        EXPECT_EQ(pixel(framed, x, H - 1), 0x999999u) << x;
    }
    for (int y = 10; y < H - 10; y += 5) {
        EXPECT_EQ(pixel(framed, 0, y), 0xAA00AAu) << y;
        EXPECT_EQ(pixel(framed, W - 1, y), 0x555555u) << y;
    }
    // Between the pieces and the source: blank, not the matte colour.
    EXPECT_EQ(pixel(framed, 11, 11), kWhite);
    EXPECT_EQ(pixel(framed, 14, 14), 0x010203u);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Frame, NinePieceCornerSizeFitsTheFrameImage)
{
    struct Case {
        int bw, iw, ih;
        int corner; // the corner size the frame comes out with
    };
    const Case cases[] = {
        {10, 40, 36, 10}, // wide and high enough: the border width
        {15, 24, 40, 8},  // narrower than 2 x bw: a third of the width
        {10, 60, 12, 4},  // lower than 2 x bw: a third of the height
        {15, 24, 14, 4},  // the width rule first (8), then the height against that: 14 < 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bw " << c.bw << " image " << c.iw << " x " << c.ih);
        FrameVars::Frame_border_width = c.bw;
        auto image = filled(c.iw, c.ih, QColor(255, 0, 0));
        const auto T = FrameVars::tileSingleImage(image, 60, 80);
        ASSERT_NE(T, nullptr);
        EXPECT_EQ(T->Width(), 80);
        EXPECT_EQ(T->Height(), 60);
        EXPECT_EQ(T->Transparent, 0);
        // The red pieces are c wide; the middle stays blank.
        EXPECT_EQ(pixel(T, c.corner - 1, 30), kRed);
        EXPECT_EQ(pixel(T, c.corner, 30), kWhite);
        EXPECT_EQ(pixel(T, 40, c.corner - 1), kRed);
        EXPECT_EQ(pixel(T, 40, c.corner), kWhite);
        EXPECT_EQ(pixel(T, 79 - c.corner, 30), kWhite);
        EXPECT_EQ(pixel(T, 80 - c.corner, 30), kRed);
    }
}

TEST_F(Frame, NoFrameImageDrawsABlankMargin)
{
    const QString garbage = testing_support::freshFolder() + "/frame.png";
    testing_support::writeAll(garbage, "not a picture at all");
    struct Case {
        int type;
        platform::PicturePtr image;
    };
    const Case cases[] = {
        {1, nullptr},                         // image frame without its image
        {1, kit::OpenAsPicture(garbage)},     // an undecodable frame image is none
        {2, filled(8, 8, QColor(0, 0, 200))}, // an unknown type
        {-1, nullptr},
        {1, filled(1, 1, QColor(0, 0, 200))}, // corner size 0: nothing drawn
        {1, filled(2, 2, QColor(0, 0, 200))},
    };
    const auto src = source(20, 10);
    FrameVars::Frame_border_width = 5;
    FrameVars::Matte_width = 2;
    FrameVars::single_image_scaleup = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        FrameVars::Frame_Type = c.type;
        FrameVars::Single_image_frame = c.image;
        const auto framed = FrameVars::DrawFrame(src);
        ASSERT_NE(framed, nullptr);
        EXPECT_TRUE(framedAs(framed, src, {5, 2, flat(kWhite), flat(kWhite)}));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Frame, HandEditedWidthsAndFailures)
{
    const auto src = source(20, 10);
    // Negative widths are no band at all, whatever the frame type.
    for (const int type : {0, 1}) {
        FrameVars::Frame_Type = type;
        FrameVars::Single_image_frame = filled(30, 30, QColor(0, 0, 200));
        FrameVars::Frame_border_width = -6;
        FrameVars::Matte_width = -3;
        const auto framed = FrameVars::DrawFrame(src);
        ASSERT_NE(framed, nullptr);
        EXPECT_TRUE(samePixels(framed, src));
        FrameVars::Frame_border_width = 4;
        FrameVars::Matte_width = -30;
        ASSERT_NE(FrameVars::DrawFrame(src), nullptr);
        EXPECT_EQ(FrameVars::DrawFrame(src)->Width(), 28);
    }
    EXPECT_TRUE(messages.messages.isEmpty());

    // A frame past the largest picture, and no picture at all, fail with the
    // frame's message; the first says why, in the message and to the caller.
    FrameVars::Frame_border_width = INT32_MAX;
    FrameVars::Matte_width = 0;
    EXPECT_EQ(FrameVars::DrawFrame(src), nullptr);
    FrameVars::Frame_border_width = 2000;
    FrameVars::Matte_width = 9000;
    QString cause;
    EXPECT_EQ(engine::drawFrame(settings::currentFrameSetup(), filled(4000, 3000, QColor(0, 0, 0)), 1, &cause), nullptr);
    FrameVars::Frame_border_width = 2;
    EXPECT_EQ(FrameVars::DrawFrame(nullptr), nullptr);
    EXPECT_EQ(cause, "the frame and matte make the photo 26000 x 25000 pixels, more than the 400 megapixels Stampwell "
                     "works on");
    EXPECT_EQ(messages.messages,
              QStringList({"error in drawframe: the frame and matte make the photo 4294967314 x 4294967304 pixels, "
                           "more than the 8388607 pixels a side Stampwell can draw on",
                           "error in drawframe: " + cause, "error in drawframe"}));
}
