// Text and rectangle shapes: origin, rotation sense, scale, underline,
// stamp reuse, rectangle geometry and border, colour clamping.
#include "platform/graphics.h"
#include "platform/shapes.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <cmath>
#include <limits>
#include <optional>

using platform::Picture;
using platform::PicturePtr;
using platform::RectShape;
using platform::RGB;
using platform::StringShape;

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

QRgb at(const PicturePtr& p, int x, int y)
{
    return p->image().pixel(x, y) & 0xFFFFFF;
}

// Bounding box and mean position of every pixel that is not white.
struct Ink {
    QRect box;
    double meanY = 0;
    qint64 count = 0;
};

Ink inkOf(const PicturePtr& p, int fromX = 0, int toX = INT_MAX)
{
    Ink ink;
    double sumY = 0;
    for (int y = 0; y < p->Height(); ++y)
        for (int x = std::max(fromX, 0); x < std::min(toX, p->Width()); ++x)
            if (at(p, x, y) != kWhite) {
                ink.box = ink.box.united(QRect(x, y, 1, 1));
                sumY += y;
                ++ink.count;
            }
    ink.meanY = ink.count ? sumY / ink.count : 0;
    return ink;
}

StringShape text(const QString& s, double size)
{
    StringShape shape;
    shape.Text = s;
    shape.TextSize = size;
    return shape;
}

} // namespace

TEST(StringShape, OriginIsTheCentreOfTheBaseline)
{
    auto p = Picture::create(300, 100);
    StringShape shape = text(QStringLiteral("HHHHHH"), 40);
    p->Graphics().DrawObject(shape, 150, 70);
    const Ink ink = inkOf(p);
    // No descenders: the ink ends on the baseline; centred on x = 150.
    EXPECT_NEAR(ink.box.bottom(), 69, 1);
    EXPECT_NEAR((ink.box.left() + ink.box.right() + 1) / 2.0, 150, 1.5);
    // A 40-pixel font: capitals about 0.73 of it tall.
    EXPECT_NEAR(ink.box.height(), 29, 2);

    platform::Graphics& g = p->Graphics();
    g.TextSize = 40;
    EXPECT_NEAR(ink.box.width(), g.StringWidth(shape.Text), 8); // side bearings
}

TEST(StringShape, PositiveRotationTiltsTextUpToTheRight)
{
    for (double degrees : {30.0, -30.0, 90.0}) {
        auto p = Picture::create(400, 400);
        StringShape shape = text(QStringLiteral("MMMMMMMM"), 30);
        shape.Rotation = degrees * 0.017444444444;
        p->Graphics().DrawObject(shape, 200, 200);
        const Ink left = inkOf(p, 0, 200);
        const Ink right = inkOf(p, 200);
        if (degrees == 90) {
            // Turned a quarter counter-clockwise: reads upwards, the glyphs
            // standing left of the baseline, which now runs through x = 200.
            EXPECT_LT(inkOf(p).box.right(), 201);
            EXPECT_GT(inkOf(p).box.height(), 3 * inkOf(p).box.width());
            continue;
        }
        if (degrees > 0)
            EXPECT_LT(right.meanY, left.meanY - 50);
        else
            EXPECT_GT(right.meanY, left.meanY + 50);
    }
}

TEST(StringShape, ScalesAboutItsOrigin)
{
    auto p1 = Picture::create(400, 120);
    auto p2 = Picture::create(400, 120);
    StringShape shape = text(QStringLiteral("HHHH"), 20);
    p1->Graphics().DrawObject(shape, 200, 100);
    shape.Scale = 3;
    p2->Graphics().DrawObject(shape, 200, 100);
    const Ink one = inkOf(p1);
    const Ink three = inkOf(p2);
    EXPECT_NEAR(three.box.height(), 3 * one.box.height(), 3);
    EXPECT_NEAR(three.box.width(), 3 * one.box.width(), 4);
    EXPECT_NEAR(three.box.bottom(), one.box.bottom(), 1);
    EXPECT_NEAR(three.box.center().x(), one.box.center().x(), 1.5);
}

TEST(StringShape, UnderlineIsDrawnButNeverMeasured)
{
    auto plain = Picture::create(200, 60);
    auto underlined = Picture::create(200, 60);
    StringShape shape = text(QStringLiteral("HHHH"), 24);
    plain->Graphics().DrawObject(shape, 100, 40);
    shape.Underline = true;
    underlined->Graphics().DrawObject(shape, 100, 40);
    EXPECT_LE(inkOf(plain).box.bottom(), 40);
    EXPECT_GE(inkOf(underlined).box.bottom(), 41);
    EXPECT_GT(inkOf(underlined).box.width(), inkOf(plain).box.width()); // the line spans the advance

    platform::Graphics g;
    g.TextSize = 24;
    const double width = g.StringWidth(shape.Text);
    const int height = g.StringHeight(shape.Text, 80);
    g.Underline = true;
    EXPECT_EQ(g.StringWidth(shape.Text), width);
    EXPECT_EQ(g.StringHeight(shape.Text, 80), height);
}

TEST(StringShape, RepeatedDrawsStampTheSameTextAndFollowEveryChange)
{
    auto p = Picture::create(300, 80);
    StringShape shape = text(QStringLiteral("Wave"), 28);
    shape.Rotation = 0.2;
    shape.FillColor = RGB(200, 0, 0);
    p->Graphics().DrawObject(shape, 60, 50);
    shape.FillColor = RGB(0, 0, 200); // an effect colour: same stamp, other colour
    p->Graphics().DrawObject(shape, 210, 50);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 140; ++x) {
            const QRgb a = at(p, x, y);
            const QRgb b = at(p, x + 150, y);
            ASSERT_EQ(qRed(a), qBlue(b)) << x << "," << y;
            ASSERT_EQ(qGreen(a), qGreen(b));
        }

    // After a change the shape draws what a fresh shape would.
    shape.Text = QStringLiteral("Other");
    shape.Bold = true;
    auto reused = Picture::create(200, 80);
    reused->Graphics().DrawObject(shape, 100, 50);
    StringShape fresh = text(QStringLiteral("Other"), 28);
    fresh.Rotation = 0.2;
    fresh.Bold = true;
    fresh.FillColor = RGB(0, 0, 200);
    auto direct = Picture::create(200, 80);
    direct->Graphics().DrawObject(fresh, 100, 50);
    EXPECT_EQ(reused->image(), direct->image());
}

TEST(StringShape, WholePixelCoverageIsWhatItPaints)
{
    StringShape shape = text(QStringLiteral("Wave gj"), 30);
    shape.Rotation = 0.3;
    shape.Underline = true;
    const std::optional<StringShape::Coverage> coverage = shape.wholePixelCoverage();
    ASSERT_TRUE(coverage && !coverage->alpha.isNull());
    // White on black at a whole-pixel origin: the red channel is the coverage.
    const int originX = 20 - int(coverage->left), originY = 20 - int(coverage->top);
    QImage painted(coverage->alpha.width() + 40, coverage->alpha.height() + 40, QImage::Format_RGB32);
    painted.fill(Qt::black);
    StringShape white = text(shape.Text, 30);
    white.Rotation = shape.Rotation;
    white.Underline = true;
    white.FillColor = RGB(255, 255, 255);
    white.drawOn(painted, originX, originY);
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const int cx = x - 20, cy = y - 20;
            const bool inside = cx >= 0 && cy >= 0 && cx < coverage->alpha.width() && cy < coverage->alpha.height();
            ASSERT_EQ(qRed(painted.pixel(x, y)), inside ? coverage->alpha.constScanLine(cy)[cx] : 0) << x << "," << y;
        }

    StringShape empty = text(QString(), 30);
    EXPECT_TRUE(empty.wholePixelCoverage()->alpha.isNull());
    StringShape huge = text(QString(400, QLatin1Char('W')), 500); // past what a stamp keeps
    EXPECT_FALSE(huge.wholePixelCoverage().has_value());
}

TEST(Colour, ChannelsPastTheRangeAreClamped)
{
    const QColor c = RGB(300, -5, 510);
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 0);
    EXPECT_EQ(c.blue(), 255);
    // A text colour of channel + 255 - strength: lighter, never wrapped to black.
    auto p = Picture::create(60, 60);
    p->Graphics().ForeColor = RGB(0, 0, 0);
    p->Graphics().FillRect(0, 0, 60, 60);
    StringShape shape = text(QStringLiteral("\u2588"), 40); // a full block
    shape.FillColor = RGB(200 + 255 - 100, 10 + 255 - 100, 0);
    p->Graphics().DrawObject(shape, 30, 45);
    EXPECT_EQ(at(p, 30, 30), qRgb(255, 165, 0) & 0xFFFFFF);
}

TEST(RectShape, IsCentredWithItsBorderStraddlingTheOutline)
{
    // A frame-like rectangle: 100 x 60 picture, border 10, rectangle
    // (W - bw) x (H - bw) centred: the border covers the outer 10 pixels.
    auto p = Picture::create(100, 60);
    RectShape r;
    r.Width = 90;
    r.Height = 50;
    r.FillColor = RGB(255, 255, 0);
    r.BorderColor = RGB(0, 0, 255);
    r.BorderWidth = 10;
    r.Border = 100;
    p->Graphics().DrawObject(r, 50, 30);
    const QRgb blue = 0x0000FF, yellow = 0xFFFF00;
    for (QPoint pt : {QPoint(0, 0), QPoint(9, 9), QPoint(99, 59), QPoint(90, 0), QPoint(50, 0), QPoint(0, 30)})
        EXPECT_EQ(at(p, pt.x(), pt.y()), blue) << pt.x() << "," << pt.y(); // square corners
    for (QPoint pt : {QPoint(10, 10), QPoint(89, 49), QPoint(50, 30)})
        EXPECT_EQ(at(p, pt.x(), pt.y()), yellow) << pt.x() << "," << pt.y();

    // Border opacity 0: the fill alone, (W - bw) x (H - bw) about the centre.
    auto q = Picture::create(100, 60);
    r.Border = 0;
    r.Width = 80;
    r.Height = 40;
    q->Graphics().DrawObject(r, 50, 30);
    EXPECT_EQ(inkOf(q).box, QRect(10, 10, 80, 40));
    EXPECT_EQ(at(q, 10, 10), yellow);

    // Half opacity: half over white outside, half over the fill inside.
    auto h = Picture::create(100, 60);
    r.Border = 50;
    r.BorderWidth = 4;
    h->Graphics().DrawObject(r, 50, 30);
    EXPECT_NEAR(qBlue(at(h, 8, 30)), 255, 1);
    EXPECT_NEAR(qRed(at(h, 8, 30)), 127, 2);
    EXPECT_NEAR(qRed(at(h, 11, 30)), 127, 2);
    EXPECT_NEAR(qBlue(at(h, 11, 30)), 127, 2);
}

TEST(Shapes, AbsurdValuesDrawNothingWrongAndNeverCrash)
{
    auto p = Picture::create(50, 50);
    platform::Graphics& g = p->Graphics();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    StringShape s = text(QStringLiteral("Huge"), 1e9);
    g.DrawObject(s, 25, 25);
    s.TextSize = 1e5; // one glyph larger than the picture: drawn straight, clipped
    g.DrawObject(s, 25, 25);
    for (double bad : {inf, nan, 1e300, -1e300}) {
        s.TextSize = 40;
        s.Rotation = bad;
        g.DrawObject(s, 25, 25);
        s.Rotation = 0;
        s.Scale = bad;
        g.DrawObject(s, 25, 25);
        s.Scale = 1;
        g.DrawObject(s, bad, bad);
        g.TextSize = bad;
        EXPECT_GE(g.StringWidth(QStringLiteral("x")), 0);
        EXPECT_GE(g.StringHeight(QStringLiteral("x"), bad), 0);
        RectShape r;
        r.Width = bad;
        r.Height = 10;
        r.Border = 100;
        r.BorderWidth = bad;
        g.DrawObject(r, 25, 25);
        r.Width = 1e8;
        r.Height = 1e8;
        r.Rotation = 0.5;
        r.BorderWidth = 3;
        g.DrawObject(r, 25, 25);
    }
    g.TextSize = 1e300;
    EXPECT_EQ(g.StringHeight(QStringLiteral("x"), 80), INT_MAX);

    // A glyph far larger than the picture is still drawn where it lies.
    auto q = Picture::create(50, 50);
    StringShape block = text(QStringLiteral("\u2588"), 1e5);
    block.FillColor = RGB(200, 0, 0);
    q->Graphics().DrawObject(block, 25, 25);
    EXPECT_EQ(at(q, 0, 0), qRgb(200, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(at(q, 49, 49), qRgb(200, 0, 0) & 0xFFFFFF);
}
