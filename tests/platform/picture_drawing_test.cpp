// Pictures drawn onto pictures: masks, the Transparent flag, clipping and scaling.
#include "platform/blend.h"
#include "platform/graphics.h"
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstdlib>

using platform::Picture;
using platform::PicturePtr;
using platform::RGB;

namespace {

// The colour stays behind as the surface's ForeColor, so a test that fills again in another colour
// must set it first.
PicturePtr filled(int w, int h, QColor colour)
{
    auto p = Picture::create(w, h);
    p->Graphics().ForeColor = colour;
    p->Graphics().FillRect(0, 0, w, h);
    return p;
}

// The alpha byte is masked off, so comparisons see colour alone. Compare the result with rgb(),
// which drops it too; a bare qRgb() value carries alpha 255 and would never match.
QRgb at(const PicturePtr& p, int x, int y)
{
    return p->image().pixel(x, y) & 0xFFFFFF;
}

QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFF;
}

// Each channel may differ by the tolerance on its own. Blending and scaling may round either way,
// while plain copies are compared exactly.
bool near(QRgb a, QRgb b, int tolerance = 1)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST(Picture, StartsWhiteWithAnOpaqueMaskAndOneLastingSurface)
{
    auto p = Picture::create(3, 2);
    EXPECT_EQ(at(p, 2, 1), rgb(255, 255, 255));
    EXPECT_FALSE(p->hasMask());
    // A new picture reports no mask, yet asking for one gives a black picture of the same size,
    // black meaning opaque. Repeated calls must return the same object, or marks drawn into the
    // mask would be lost.
    PicturePtr mask = p->Mask();
    EXPECT_EQ(mask, p->Mask());
    EXPECT_EQ(mask->Width(), 3);
    EXPECT_EQ(mask->Height(), 2);
    EXPECT_EQ(at(mask, 0, 0), rgb(0, 0, 0));

    // Settings stay in force when the surface is fetched again.
    p->Graphics().ForeColor = RGB(10, 20, 30);
    // One surface per picture: the ForeColor set through the earlier call is the one the fill
    // below uses.
    EXPECT_EQ(&p->Graphics(), &p->Graphics());
    p->Graphics().FillRect(0, 0, 1, 1);
    EXPECT_EQ(at(p, 0, 0), rgb(10, 20, 30));
}

TEST(Picture, RefusesSizesOverTheLimit)
{
    EXPECT_THROW(Picture(platform::kMaxPictureSide + 1, 10), platform::PictureError);
    // Each side alone is allowed, but together they make 900 million pixels, so the pixel count is
    // what refuses this one.
    EXPECT_THROW(Picture(30000, 30000), platform::PictureError);
    EXPECT_NO_THROW(Picture(0, -5)); // sides under 1 become 1
}

TEST(DrawPicture, MaskDecidesBetweenSourceAndTarget)
{
    const QRgb source = rgb(200, 100, 0);
    const QRgb target = rgb(0, 40, 250);
    // The mask value m is the target's share: each channel is (source * (255 - m) + target * m) /
    // 255. For m = 128 red is 200 * 127 / 255, about 100, and blue is 250 * 128 / 255, about 125.
    const struct { QColor mask; QRgb expected; } cases[] = {
        {RGB(0, 0, 0), source},
        {RGB(255, 255, 255), target},
        {RGB(128, 128, 128), rgb(100, 70, 125)},
        {RGB(64, 64, 64), rgb(150, 85, 63)},
        {RGB(255, 0, 0), rgb(140, 82, 75)}, // a colour weighs by its grey level (76)
    };
    for (const auto& c : cases) {
        auto src = filled(2, 2, QColor(source));
        src->Mask()->Graphics().ForeColor = c.mask;
        src->Mask()->Graphics().FillRect(0, 0, 2, 2);
        auto dst = filled(4, 4, QColor(target));
        // The 2 by 2 source lands on (1,1) to (2,2), so the corners (0,0) and (3,3) must keep the
        // target colour.
        dst->Graphics().DrawPicture(src, 1, 1);
        EXPECT_TRUE(near(at(dst, 1, 1), c.expected)) << c.mask.name().toStdString() << " gave " << std::hex
                                                     << at(dst, 1, 1);
        EXPECT_TRUE(near(at(dst, 2, 2), c.expected));
        EXPECT_EQ(at(dst, 0, 0), target);
        EXPECT_EQ(at(dst, 3, 3), target);
    }
}

TEST(DrawPicture, TransparentLeavesOnlyPureWhiteOut)
{
    for (int transparent : {0, 1}) {
        auto src = Picture::create(3, 1); // white
        // One step away from white in a single channel is enough to be drawn, so a near-white edge
        // of a picture stays visible.
        src->image().setPixel(1, 0, qRgb(254, 255, 255));
        src->image().setPixel(2, 0, qRgb(0, 0, 0));
        src->Transparent = transparent;
        auto dst = filled(3, 1, RGB(0, 0, 255));
        dst->Graphics().DrawPicture(src, 0, 0);
        EXPECT_EQ(at(dst, 0, 0), transparent ? rgb(0, 0, 255) : rgb(255, 255, 255));
        EXPECT_EQ(at(dst, 1, 0), rgb(254, 255, 255));
        EXPECT_EQ(at(dst, 2, 0), rgb(0, 0, 0));
    }
}

TEST(DrawPicture, LogoWithAlphaStampsOnlyItsOpaquePixels)
{
    // Alpha runs opposite to a mask picture: 255 is opaque and 0 hides the pixel. At 128 over
    // black the red becomes 255 * 128 / 255 = 128.
    QImage logo(3, 1, QImage::Format_ARGB32);
    logo.setPixel(0, 0, qRgba(255, 0, 0, 255));
    logo.setPixel(1, 0, qRgba(255, 0, 0, 0));
    logo.setPixel(2, 0, qRgba(255, 0, 0, 128));
    auto dst = filled(3, 1, RGB(0, 0, 0));
    dst->Graphics().DrawPicture(Picture::fromImage(logo), 0, 0);
    EXPECT_EQ(at(dst, 0, 0), rgb(255, 0, 0));
    EXPECT_EQ(at(dst, 1, 0), rgb(0, 0, 0));
    EXPECT_TRUE(near(at(dst, 2, 0), rgb(128, 0, 0)));
}

TEST(DrawPicture, MarksDrawnIntoAMaskShowWhenFlattened)
{
    // The transparency pass: a black base, a white band and a grey band in
    // the mask; drawn onto a new white picture the photo shows, whitens or
    // is veiled.
    auto photo = filled(6, 3, RGB(200, 0, 0));
    // Holding the reference works because the photo keeps one mask and that mask keeps one
    // surface. The fills leave columns 0 and 1 white, 2 and 3 grey, and 4 and 5 black.
    platform::Graphics& mask = photo->Mask()->Graphics();
    mask.ForeColor = RGB(0, 0, 0);
    mask.FillRect(0, 0, 6, 3);
    mask.ForeColor = RGB(255, 255, 255);
    mask.FillRect(0, 0, 2, 3);
    mask.ForeColor = RGB(128, 128, 128);
    mask.FillRect(2, 0, 2, 3);
    // A picture drawn into the mask: its white is left out, its black cuts a window.
    auto mark = Picture::create(2, 1);
    mark->image().setPixel(0, 0, qRgb(0, 0, 0));
    mark->Transparent = 1;
    // The mark covers (0,2) and (1,2) in the mask. Its black pixel makes the photo opaque at
    // (0,2), and its white one is skipped, so what the band held at (1,2) stays.
    mask.DrawPicture(mark, 0, 2);

    auto flat = Picture::create(6, 3);
    flat->Graphics().DrawPicture(photo, 0, 0);
    EXPECT_EQ(at(flat, 0, 0), rgb(255, 255, 255));
    // Under the grey band the photo mixes with the white below: red is (200 * 127 + 255 * 128) /
    // 255, about 228, and green and blue are 255 * 128 / 255 = 128.
    EXPECT_TRUE(near(at(flat, 2, 0), rgb(228, 128, 128)));
    EXPECT_EQ(at(flat, 4, 0), rgb(200, 0, 0));
    EXPECT_EQ(at(flat, 0, 2), rgb(200, 0, 0)); // the mark's black
    EXPECT_EQ(at(flat, 1, 2), rgb(255, 255, 255)); // its white left the band alone
}

TEST(DrawPicture, ClipsAtEveryEdgeAndSurvivesAbsurdRectangles)
{
    auto src = Picture::create(4, 4);
    // Each pixel's colour tells its own position, red as x * 60 and green as y * 60, so an
    // expected colour names the source pixel that must land there.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src->image().setPixel(x, y, qRgb(x * 60, y * 60, 0));
    auto dst = filled(4, 4, RGB(0, 0, 255));
    platform::Graphics& g = dst->Graphics();
    // Shifted by (-2,-1), target (0,0) shows source (2,1), which is (120, 60, 0). Target column 2
    // and row 3 would need source column 4 and row 4, which do not exist, so they stay blue.
    g.DrawPicture(src, -2, -1);
    EXPECT_EQ(at(dst, 0, 0), rgb(120, 60, 0));
    EXPECT_EQ(at(dst, 1, 2), rgb(180, 180, 0));
    EXPECT_EQ(at(dst, 2, 0), rgb(0, 0, 255));
    EXPECT_EQ(at(dst, 0, 3), rgb(0, 0, 255));

    // A source rectangle reaching past the picture is cut to it.
    auto dst2 = filled(4, 4, RGB(0, 0, 255));
    // Only 2 by 2 pixels exist from (2,2) on. They are drawn at their own size, not stretched over
    // the 4 by 4 target, so (2,2) stays blue.
    dst2->Graphics().DrawPicture(src, 0, 0, 4, 4, 2, 2, 4, 4);
    EXPECT_EQ(at(dst2, 0, 0), rgb(120, 120, 0));
    EXPECT_EQ(at(dst2, 1, 1), rgb(180, 180, 0));
    EXPECT_EQ(at(dst2, 2, 2), rgb(0, 0, 255));

    // Position plus size passes the range of int in several of these calls, and signed overflow is
    // undefined in C++. Clipping therefore has to be worked out in a way that cannot overflow.
    const int big = INT_MAX;
    const int small = INT_MIN;
    EXPECT_NO_THROW(g.DrawPicture(src, big, big));
    EXPECT_NO_THROW(g.DrawPicture(src, small, small));
    EXPECT_NO_THROW(g.DrawPicture(src, small, small, big, big));
    EXPECT_NO_THROW(g.DrawPicture(src, 0, 0, big, 1, small, 0, big, big));
    EXPECT_NO_THROW(g.DrawPicture(src, big, 0, big, big, big, big, big, big));
    EXPECT_NO_THROW(g.DrawPicture(src, 0, 0, -4, 4));
    g.ForeColor = RGB(1, 2, 3);
    EXPECT_NO_THROW(g.FillRect(small, small, big, big));
    EXPECT_NO_THROW(g.FillRect(big, big, big, big));
    EXPECT_EQ(at(dst, 3, 3), rgb(0, 0, 255)); // INT_MIN + INT_MAX ends left of the picture
    // From -5 the rectangle still reaches far past the right and bottom edges, so clipping leaves
    // the whole picture to fill.
    g.FillRect(-5, -5, big, big);
    EXPECT_EQ(at(dst, 3, 3), rgb(1, 2, 3));
    g.FillRect(0, 0, 0, 4);
    g.FillRect(0, 0, -3, 4);
    EXPECT_EQ(at(dst, 0, 0), rgb(1, 2, 3));
    // A null picture is a caller's error and throws, unlike rectangles that merely miss the
    // target.
    EXPECT_THROW(g.DrawPicture(PicturePtr(), 0, 0), std::invalid_argument);
}

TEST(DrawPicture, ScalesWholePicturesAndSourcePieces)
{
    auto src = Picture::create(2, 2);
    src->image().setPixel(0, 0, qRgb(255, 0, 0));
    src->image().setPixel(1, 0, qRgb(0, 255, 0));
    src->image().setPixel(0, 1, qRgb(0, 0, 255));
    src->image().setPixel(1, 1, qRgb(0, 0, 0));
    auto dst = Picture::create(30, 30);
    // Each source pixel grows to a 10 by 10 block, covering 5 to 24 on both axes. The samples lie
    // near the outer corners, away from the seams where smoothing may mix colours, and 4 and 25
    // are the first pixels outside.
    dst->Graphics().DrawPicture(src, 5, 5, 20, 20);
    EXPECT_TRUE(near(at(dst, 6, 6), rgb(255, 0, 0)));
    EXPECT_TRUE(near(at(dst, 23, 6), rgb(0, 255, 0)));
    EXPECT_TRUE(near(at(dst, 6, 23), rgb(0, 0, 255)));
    EXPECT_TRUE(near(at(dst, 23, 23), rgb(0, 0, 0)));
    EXPECT_EQ(at(dst, 4, 4), rgb(255, 255, 255));
    EXPECT_EQ(at(dst, 25, 25), rgb(255, 255, 255));

    // A piece of a picture stretched over an edge: only that piece shows.
    auto halves = filled(10, 10, RGB(255, 0, 0));
    halves->Graphics().ForeColor = RGB(0, 0, 255);
    halves->Graphics().FillRect(5, 0, 5, 10);
    auto edge = Picture::create(40, 3);
    // The piece starts at column 5, right beside the red half. Smoothing that read a neighbour
    // outside the piece would tint the end at x = 0.
    edge->Graphics().DrawPicture(halves, 0, 0, 40, 3, 5, 0, 5, 5);
    for (int x : {0, 20, 39})
        EXPECT_EQ(at(edge, x, 1), rgb(0, 0, 255)) << x;

    // Shrinking averages.
    auto stripes = Picture::create(40, 40);
    // Even columns are black and odd ones white. Each target pixel covers ten columns, five of
    // each, so the mean is about 128; picking single pixels would give pure black or white.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; x += 2)
            stripes->image().setPixel(x, y, qRgb(0, 0, 0));
    auto small = Picture::create(4, 4);
    small->Graphics().DrawPicture(stripes, 0, 0, 4, 4);
    EXPECT_TRUE(near(at(small, 1, 1), rgb(128, 128, 128), 4));
}

TEST(DrawPicture, ScaledPicturesKeepTheirMaskAndWhiteLeaveOut)
{
    auto src = filled(4, 4, RGB(0, 200, 0));
    src->Mask()->Graphics().ForeColor = RGB(255, 255, 255);
    src->Mask()->Graphics().FillRect(0, 0, 2, 4); // left half hidden
    auto dst = filled(40, 40, RGB(0, 0, 255));
    // The hidden columns 0 and 1 scale to 0 to 19. Samples at 2 and 37 keep clear of the seam at
    // 20, where the mask itself may be smoothed.
    dst->Graphics().DrawPicture(src, 0, 0, 40, 40);
    EXPECT_EQ(at(dst, 2, 20), rgb(0, 0, 255));
    EXPECT_TRUE(near(at(dst, 37, 20), rgb(0, 200, 0)));

    auto white = Picture::create(4, 4);
    // The flag must be set on the source before drawing. Its white columns 0 and 1 then leave the
    // blue target showing, after scaling as well.
    white->Transparent = 1;
    white->Graphics().ForeColor = RGB(0, 0, 0);
    white->Graphics().FillRect(2, 0, 2, 4);
    auto dst2 = filled(40, 40, RGB(0, 0, 255));
    dst2->Graphics().DrawPicture(white, 0, 0, 40, 40);
    EXPECT_EQ(at(dst2, 2, 20), rgb(0, 0, 255));
    EXPECT_TRUE(near(at(dst2, 37, 20), rgb(0, 0, 0)));
}

TEST(Blend, MixRoundsExactlyForEveryCoverage)
{
    for (unsigned a = 0; a <= 255; ++a)
        for (unsigned s : {0u, 1u, 127u, 128u, 254u, 255u})
            for (unsigned t : {0u, 3u, 128u, 255u}) {
                // The third argument is the share of the first colour. The channels pair different
                // values, so swapped arguments or channels would show up.
                const QRgb m = platform::blend::mix(qRgb(s, t, s), qRgb(t, s, 255 - s), a);
                const auto expect = [&](unsigned src, unsigned dst) {
                    // Since 255 is odd, a quotient never falls exactly on a half, so rounding to
                    // nearest has only one right answer and the comparison can be exact.
                    return unsigned(std::lround((src * a + dst * (255 - a)) / 255.0));
                };
                ASSERT_EQ(unsigned(qRed(m)), expect(s, t)) << a << " " << s << " " << t;
                ASSERT_EQ(unsigned(qGreen(m)), expect(t, s));
                ASSERT_EQ(unsigned(qBlue(m)), expect(s, 255 - s));
            }
}

TEST(DrawPicture, APictureDrawnOntoItselfReadsItsOldPixels)
{
    auto p = Picture::create(4, 1);
    for (int x = 0; x < 4; ++x)
        p->image().setPixel(x, 0, qRgb(x * 50, 0, 0));
    // Reds 0, 50, 100, 150 must become 0, 50, 100 from column 1 on. Copying in place from left to
    // right would read pixels already overwritten and smear the first one along the row.
    p->Graphics().DrawPicture(p, 1, 0);
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(at(p, x, 0), rgb((x - 1) * 50, 0, 0));
    p->Graphics().DrawPicture(p, 0, 0, 8, 2); // scaled, cut to the picture
    EXPECT_EQ(at(p, 0, 0), rgb(0, 0, 0));
}
