// The picture limits: the pixel count decides, and a side may be as long as
// the drawing layer paints; at that side every way of drawing reaches the end.
#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/shapes.h"

#include <gtest/gtest.h>

using platform::Picture;
using platform::PicturePtr;
using platform::RGB;

namespace {

constexpr int kSide = platform::kMaxPictureSide;

bool isColour(const PicturePtr& p, int x, int y, QRgb colour) { return (p->image().pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF); }

TEST(PictureLimits, ThePixelCountDecidesNotASide)
{
    EXPECT_NO_THROW(Picture(31000, 1000)); // a panorama of 31 MP
    EXPECT_NO_THROW(Picture(1000, 31000));
    EXPECT_THROW(Picture(20001, 20000), platform::PictureError); // over 400 MP
    EXPECT_TRUE(platform::pictureSizeAllowed(kSide, 2));
    EXPECT_TRUE(platform::pictureSizeAllowed(2, kSide));
    EXPECT_FALSE(platform::pictureSizeAllowed(kSide + 1, 1));
    EXPECT_FALSE(platform::pictureSizeAllowed(1, kSide + 1));
    EXPECT_THROW(Picture(kSide + 1, 1), platform::PictureError);
}

TEST(PictureLimits, AtTheLongestSideEveryDrawingReachesTheLastPixel)
{
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "tall");
        const int w = wide ? kSide : 2, h = wide ? 2 : kSide;
        const int lastX = w - 1, lastY = h - 1;
        const PicturePtr picture = Picture::create(w, h);
        platform::Graphics& g = picture->Graphics();

        g.ForeColor = RGB(255, 0, 0);
        g.FillRect(0, 0, w, h);
        EXPECT_TRUE(isColour(picture, lastX, lastY, qRgb(255, 0, 0)));

        // Scaled drawing goes through the painter.
        const PicturePtr blue = Picture::create(1, 1);
        blue->Graphics().ForeColor = RGB(0, 0, 255);
        blue->Graphics().FillRect(0, 0, 1, 1);
        g.DrawPicture(blue, lastX - 1, lastY - 1, 2, 2);
        EXPECT_TRUE(isColour(picture, lastX, lastY, qRgb(0, 0, 255)));

        // So does an anti-aliased shape.
        platform::RectShape rect;
        rect.Width = rect.Height = 4;
        rect.Fill = 100;
        rect.FillColor = RGB(0, 255, 0);
        g.DrawObject(rect, lastX, lastY);
        EXPECT_TRUE(isColour(picture, lastX, lastY, qRgb(0, 255, 0)));

        // A text, anchored at the centre of its baseline: the stem of an "I"
        // across the band at the far end.
        g.ForeColor = RGB(255, 255, 255);
        g.FillRect(0, 0, w, h);
        platform::StringShape text;
        text.Text = QStringLiteral("I");
        text.TextSize = 40;
        text.FillColor = RGB(0, 0, 0);
        g.DrawObject(text, wide ? lastX - 6 : 1, wide ? 20 : lastY - 1);
        bool inked = false;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 12; ++j)
                inked = inked || qGray(picture->image().pixel(wide ? lastX - j : i, wide ? i : lastY - 1 - j)) < 100;
        EXPECT_TRUE(inked);
    }
}

} // namespace
