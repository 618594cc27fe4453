/*
 * Puts the kit's turns, mirror, scaling, inversion and brightness change to work on made pictures
 * and compares the results pixel by pixel. Many sources come from patterned(), whose distinct
 * colours show where a pixel went, and samePicture() then compares whole pictures with their
 * masks. Small pictures pin down single pixels by worked coordinates, while larger ones check
 * identities, such as two mirrors giving back the source. Photo-sized ones reach the threaded and
 * buffer-recycling paths. The last test sets a file's comment and touches no pixels.
 */
#include "kit/kit.h"
#include "kit_test_support.h"
#include "support/test_support.h"

#include <QTransform>
#include <gtest/gtest.h>

using namespace kit_tests;

namespace {
// The mask flags are compared before the masks, so once a is known to have one, b has one too and
// neither maskOrNull() is null when used. Resolution and Transparent are not compared; tests that
// care about them check them on their own.
bool samePicture(const platform::Picture& a, const platform::Picture& b)
{
    return a.image() == b.image() && a.hasMask() == b.hasMask()
        && (!a.hasMask() || a.maskOrNull()->image() == b.maskOrNull()->image());
}
} // namespace

// In the 5 x 3 source a counter-clockwise turn sends (x, y) to (y, 4 - x): (4, 0) lands on (0, 0),
// and (0, 0) on (0, 4). Unequal sides and resolutions make a missed swap show.
TEST(Operations, QuarterTurnsTurnCounterClockwiseWithTheMask)
{
    const auto source = patterned(5, 3, true);
    source->HorizontalResolution = 300;
    source->VerticalResolution = 150;
    const auto ccw = kit::Rotate90(*source);
    ASSERT_EQ(ccw->Width(), 3);
    ASSERT_EQ(ccw->Height(), 5);
    // Counter-clockwise: the top-right corner comes to the top-left.
    EXPECT_EQ(pixel(*ccw, 0, 0), pixel(*source, 4, 0));
    EXPECT_EQ(pixel(*ccw, 0, 4), pixel(*source, 0, 0));
    EXPECT_EQ(pixel(*ccw->maskOrNull(), 0, 0), pixel(*source->maskOrNull(), 4, 0));
    // The axes trade places in a quarter turn, so the 150 that was vertical becomes horizontal.
    EXPECT_EQ(ccw->HorizontalResolution, 150);
    // Rotate270 is the clockwise quarter turn: the bottom-left corner (0, 2) comes to the
    // top-left.
    const auto cw = kit::Rotate270(*source);
    EXPECT_EQ(pixel(*cw, 0, 0), pixel(*source, 0, 2));
    const auto half = kit::Rotate180(*source);
    EXPECT_EQ(pixel(*half, 0, 0), pixel(*source, 4, 2));

    for (bool mask : {true, false}) {
        const auto p = patterned(37, 23, mask);
        EXPECT_TRUE(samePicture(*kit::Rotate270(*kit::Rotate90(*p)), *p));
        EXPECT_TRUE(samePicture(*kit::Rotate90(*kit::Rotate270(*p)), *p));
        EXPECT_TRUE(samePicture(*kit::Rotate180(*kit::Rotate180(*p)), *p));
        EXPECT_TRUE(samePicture(*kit::Rotate90(*kit::Rotate90(*p)), *kit::Rotate180(*p)));
    }
}

TEST(Operations, MirrorLeftRightReversesEachRowWithTheMask)
{
    const auto source = patterned(5, 3, true);
    source->HorizontalResolution = 300;
    source->VerticalResolution = 150;
    const auto mirrored = kit::MirrorLeftRight(*source);
    ASSERT_EQ(mirrored->Width(), 5);
    ASSERT_EQ(mirrored->Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Columns 0 and 4 trade places, as do 1 and 3, and the middle column 2 stays.
            EXPECT_EQ(pixel(*mirrored, x, y), pixel(*source, 4 - x, y));
            EXPECT_EQ(pixel(*mirrored->maskOrNull(), x, y), pixel(*source->maskOrNull(), 4 - x, y));
        }
    EXPECT_EQ(mirrored->HorizontalResolution, 300);
    EXPECT_EQ(mirrored->VerticalResolution, 150);

    // Photo-sized, the rows are shared out over threads.
    for (const auto& p : {patterned(37, 23, false), patterned(2400, 1601, true)}) {
        EXPECT_TRUE(samePicture(*kit::MirrorLeftRight(*kit::MirrorLeftRight(*p)), *p));
        // A half turn is the two mirrors: left to right, then top to bottom.
        const QImage flipped = kit::MirrorLeftRight(*kit::Rotate180(*p))->image();
        // The half turn sends (x, y) to (w - 1 - x, h - 1 - y); the mirror undoes the x part,
        // which leaves Qt's vertical flip.
        EXPECT_EQ(flipped, p->image().mirrored(false, true));
    }
}

TEST(Operations, ScaleGivesExactSizeWithTheMaskInStep)
{
    const auto source = patterned(300, 200, true);
    source->Transparent = 1;
    // Both sides growing, both shrinking, a side of one pixel, one side shrinking while the other
    // grows, and the source's own size.
    const struct { int w, h; } sizes[] = {{600, 400}, {150, 100}, {299, 1}, {1, 1}, {37, 500}, {300, 200}};
    for (const auto& s : sizes) {
        const auto scaled = kit::Scale(*source, s.w, s.h);
        ASSERT_TRUE(scaled) << s.w << "x" << s.h;
        EXPECT_EQ(scaled->image().size(), QSize(s.w, s.h));
        ASSERT_TRUE(scaled->hasMask());
        EXPECT_EQ(scaled->maskOrNull()->image().size(), QSize(s.w, s.h));
        EXPECT_EQ(scaled->Transparent, 1);
        EXPECT_EQ(scaled->image().format(), QImage::Format_RGB32);
    }
    // The mask is resampled like the pixels: a left half hidden stays the left half.
    auto halves = platform::Picture::create(120, 80);
    halves->Mask()->image().fill(qRgb(255, 255, 255));
    // Black fills columns 0 to 59 of 120, so in the 30-pixel result the edge falls at column 15.
    // Columns 5 and 25 are checked because they lie well away from any blending there.
    for (int y = 0; y < 80; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(halves->Mask()->image().scanLine(y)), 60, qRgb(0, 0, 0));
    const auto halved = kit::Scale(*halves, 30, 20);
    EXPECT_EQ(pixel(*halved->maskOrNull(), 5, 10), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(*halved->maskOrNull(), 25, 10), qRgb(255, 255, 255));

    // The same size gives the same pixels, in a new picture.
    const auto same = kit::Scale(*source, 300, 200);
    EXPECT_TRUE(samePicture(*same, *source));
    // Different addresses prove that the result does not share the source's pixels. constBits() is
    // used because bits() would detach a shared QImage and so hide the sharing.
    EXPECT_NE(same->image().constBits(), source->image().constBits());
    // A refused size gives a null picture. The last one is 400,020,000 pixels.
    for (const auto& bad : {QSize(0, 10), QSize(10, -1), QSize(platform::kMaxPictureSide + 1, 10), QSize(20001, 20000)})
        EXPECT_FALSE(kit::Scale(*source, bad.width(), bad.height()));
}

TEST(Operations, ScaleIsAntiAliasedAndAsGoodAsQtSmooth)
{
    // A flat colour stays flat; a one-pixel checkerboard reduced by three
    // becomes even grey instead of a pattern.
    auto flat = platform::Picture::create(97, 61);
    flat->image().fill(qRgb(12, 200, 99));
    // The filter's weights must add up to one even at uneven ratios such as 97 / 13, or the flat
    // colour would drift.
    const auto small = kit::Scale(*flat, 13, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(pixel(*small, x, y), qRgb(12, 200, 99));
    const auto big = kit::Scale(*flat, 301, 203);
    // The last corner is where a filter would reach past the source's edge.
    EXPECT_EQ(pixel(*big, 300, 202), qRgb(12, 200, 99));

    auto checker = platform::Picture::create(900, 600);
    for (int y = 0; y < 600; ++y) {
        auto* row = reinterpret_cast<QRgb*>(checker->image().scanLine(y));
        for (int x = 0; x < 900; ++x)
            row[x] = (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    // A plain 3 x 3 average would not pass: each block holds five pixels of one colour and four of
    // the other, giving about 142 or 113, some 14 away from 128. The limit of 4 needs a filter
    // that reaches wider than the block.
    const auto grey = kit::Scale(*checker, 300, 200);
    int worst = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            worst = std::max(worst, std::abs(qGray(pixel(*grey, x, y)) - 128));
    EXPECT_LE(worst, 4);

    // A smooth photo-like gradient reduced 7.3 times: no further from the
    // exact area average than Qt's smooth scaling.
    QImage photo(2190, 1460, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb((x / 9) & 0xFF, (y / 7) & 0xFF, ((x + y) / 13) & 0xFF);
    }
    const auto ours = kit::Scale(platform::Picture(photo), 300, 200);
    const QImage qt = photo.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_TRUE(ours);
    // Sums the red channel's distance from the block mean, leaving out a border of two pixels. For
    // x = 2 the block starts at 14.6 and ends at 21.9, so whole source columns 14 to 20 are
    // averaged. Red is x / 9, at most 243, so it does not wrap at 255 as blue does.
    auto error = [&](const QImage& scaled) {
        double sum = 0;
        for (int y = 2; y < 198; ++y)
            for (int x = 2; x < 298; ++x) {
                // The exact mean of the source block that this pixel covers.
                const double x0 = x * 7.3, y0 = y * 7.3;
                double r = 0, n = 0;
                for (int sy = int(y0); sy < int(y0 + 7.3); ++sy)
                    for (int sx = int(x0); sx < int(x0 + 7.3); ++sx, ++n)
                        r += qRed(reinterpret_cast<const QRgb*>(photo.constScanLine(sy))[sx]);
                sum += std::abs(r / n - qRed(reinterpret_cast<const QRgb*>(scaled.constScanLine(y))[x]));
            }
        return sum;
    };
    EXPECT_LE(error(ours->image()), error(qt) * 1.05);
}

TEST(Operations, LargePicturesSurviveBufferReuse)
{
    // Photo-sized pictures take the kit's recycled buffers: a freed one comes
    // back for the next picture while live ones stay untouched.
    const QString dir = testing_support::freshFolder();
    const auto a = patterned(2400, 1600, true);
    const auto b = kit::Invert(*a);
    kit::JpegExportOptions options;
    ASSERT_TRUE(kit::SaveAsJPEG(*a, dir + "/a.jpg", options));
    ASSERT_TRUE(kit::SaveAsJPEG(*b, dir + "/b.jpg", options));
    auto first = kit::OpenAsJPEG(dir + "/a.jpg");
    // copy() makes a deep copy, so the expected pixels stay put whatever happens to the picture's
    // own buffer. JPEG is lossy, so later decodes are compared with this first decode and not with
    // a.
    const QImage expected = first->image().copy();
    const auto other = kit::OpenAsJPEG(dir + "/b.jpg");
    const QImage otherExpected = other->image().copy();
    // Lets go of the first picture while other is still alive, so the next open can take up the
    // freed buffer. It must not take the one other is using.
    first.reset();
    const auto again = kit::OpenAsJPEG(dir + "/a.jpg");
    const auto turned = kit::Rotate90(*again);
    EXPECT_EQ(again->image(), expected);
    EXPECT_EQ(other->image(), otherExpected);

    EXPECT_TRUE(samePicture(*kit::Rotate270(*kit::Rotate90(*a)), *a));
    EXPECT_TRUE(samePicture(*kit::Rotate180(*kit::Rotate180(*a)), *a));
    EXPECT_TRUE(samePicture(*kit::Invert(*b), *a));
    EXPECT_EQ(kit::Rotate270(*turned)->image(), expected);
    const auto small = kit::Scale(*a, 601, 399);
    EXPECT_EQ(small->image().size(), QSize(601, 399));
    EXPECT_EQ(small->maskOrNull()->image().size(), QSize(601, 399));
}

TEST(Operations, InvertAndBrightnessChangeColoursNotTheMask)
{
    const auto source = patterned(40, 30, true);
    const auto inverted = kit::Invert(*source);
    EXPECT_EQ(pixel(*inverted, 3, 4), qRgb(255 - 21, 255 - 44, 255 - 21));
    EXPECT_EQ(inverted->maskOrNull()->image(), source->maskOrNull()->image());
    EXPECT_TRUE(samePicture(*kit::Invert(*inverted), *source));

    EXPECT_TRUE(samePicture(*kit::ChangeBrightnessLinear(*source, 0), *source));
    const auto brighter = kit::ChangeBrightnessLinear(*source, 100);
    // The amount is added to each channel: 21 + 100, 44 + 100, 21 + 100.
    EXPECT_EQ(pixel(*brighter, 3, 4), qRgb(121, 144, 121));
    EXPECT_EQ(pixel(*brighter, 30, 20), qRgb(255, 255, 250)); // 210, 220, 150 clamped at the top
    const auto darker = kit::ChangeBrightnessLinear(*source, -50);
    EXPECT_EQ(pixel(*darker, 3, 4), qRgb(0, 0, 0)); // and at the bottom
    EXPECT_EQ(pixel(*darker, 30, 20), qRgb(160, 170, 100));
    EXPECT_EQ(darker->maskOrNull()->image(), source->maskOrNull()->image());
    // The source is left as it was.
    EXPECT_EQ(pixel(*source, 3, 4), qRgb(21, 44, 21));
}

TEST(Operations, FileCommentGoesToTheExtendedAttribute)
{
    const QString dir = testing_support::freshFolder();
    // One byte that is no JPEG is enough, since setting the comment needs an existing file and not
    // a readable picture.
    testing_support::writeAll(dir + "/a.jpg", "x");
    EXPECT_TRUE(kit::SetFileComment(dir + "/a.jpg", QStringLiteral("stamped")));
    EXPECT_FALSE(kit::SetFileComment(dir + "/missing/a.jpg", QStringLiteral("stamped")));
    EXPECT_TRUE(kit::QuickTimePresent());
}
