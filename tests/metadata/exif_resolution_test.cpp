// The resolution of IFD0, read for JPEG files whose JFIF header gives none.
#include "jpeg_builder.h"
#include "metadata/exif_resolution.h"

#include <gtest/gtest.h>
#include <functional>

using namespace jpegtest;

namespace {

// The IFD0 tags of the horizontal resolution, the vertical resolution and their unit.
constexpr uint16_t kX = 0x011a, kY = 0x011b, kUnit = 0x0128;

// Wraps one IFD0 in a JPEG, after an APP0 segment. The entries come from a callback because they
// are built through the Tiff itself, so one table row can be written in either byte order.
QByteArray withIfd0(bool intel, const std::function<std::vector<Entry>(const Tiff&)>& entries)
{
    Tiff t(intel);
    t.addIfd(entries(t));
    return jpeg({app0(), exifApp1(t.build())});
}

// Results are in dots per inch: 100 per centimetre is 100 * 2.54 = 254, and 600 / 2 counts as 300.
// An axis that is missing or has a zero denominator takes the other's value, so 300/0 beside 200/1
// gives 200 for both. A unit of none or an unknown one gives no result, even with good numbers.
TEST(ExifResolution, UnitsValuesAndOddEntries)
{
    struct Case {
        const char* name;
        std::function<std::vector<Entry>(const Tiff&)> entries;
        double x, y; // 0: nothing
    };
    const Case cases[] = {
        {"inches", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 300, 1), t.rational(kY, 600, 2), t.shorts(kUnit, {2})}; }, 300, 300},
        {"no unit entry means inches", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 350, 1), t.rational(kY, 175, 1)}; }, 350, 175},
        {"centimetres", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 100, 1), t.rational(kY, 50, 1), t.shorts(kUnit, {3})}; }, 254, 127},
        {"unit none", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 300, 1), t.rational(kY, 300, 1), t.shorts(kUnit, {1})}; }, 0, 0},
        {"unknown unit", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 300, 1), t.rational(kY, 300, 1), t.shorts(kUnit, {7})}; }, 0, 0},
        {"x alone stands for y", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 300, 1)}; }, 300, 300},
        {"zero denominator: the other one", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 300, 0), t.rational(kY, 200, 1)}; }, 200, 200},
        {"negative", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, uint32_t(-300), 1, SRATIONAL), t.rational(kY, uint32_t(-300), 1, SRATIONAL)}; }, 0, 0},
        {"zero", [](const Tiff& t) { return std::vector<Entry>{t.rational(kX, 0, 1), t.rational(kY, 0, 1)}; }, 0, 0},
        {"a SHORT instead of a RATIONAL", [](const Tiff& t) { return std::vector<Entry>{t.shorts(kX, {240}), t.shorts(kY, {240})}; }, 240, 240},
        {"value cut off by the file's end", [](const Tiff& t) { return std::vector<Entry>{t.field(kX, URATIONAL, 1, t.u32(0x7FFFFFF0))}; }, 0, 0},
        {"no resolution", [](const Tiff& t) { return std::vector<Entry>{t.ascii(0x010f, "Canon")}; }, 0, 0},
    };
    for (bool intel : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (intel ? " intel" : " motorola"));
            const std::optional<metadata::ExifResolution> r = metadata::exifResolution(withIfd0(intel, c.entries));
            // An expected x of 0 stands for no result at all. The assertion ends the whole test on
            // a mismatch, so r is not compared when it should have been empty.
            ASSERT_EQ(r.has_value(), c.x != 0);
            if (r) {
                EXPECT_DOUBLE_EQ(r->x, c.x);
                EXPECT_DOUBLE_EQ(r->y, c.y);
            }
        }
}

// The second directory, IFD1, describes the thumbnail in EXIF, so its 72 must not stand in for the
// picture's resolution. It is ignored both when IFD0 has no resolution and when IFD0 has its own
// 300.
TEST(ExifResolution, OnlyIfd0Counts)
{
    Tiff t(false);
    t.addIfd({t.ascii(0x010f, "Canon")}, 1);
    t.addIfd({t.rational(kX, 72, 1), t.rational(kY, 72, 1), t.shorts(kUnit, {2})});
    EXPECT_FALSE(metadata::exifResolution(jpeg({exifApp1(t.build())})));

    Tiff both(true);
    both.addIfd({both.rational(kX, 300, 1), both.rational(kY, 300, 1)}, 1);
    both.addIfd({both.rational(kX, 72, 1), both.rational(kY, 72, 1)});
    const std::optional<metadata::ExifResolution> r = metadata::exifResolution(jpeg({exifApp1(both.build())}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 300);
}

// A JPEG without EXIF, bytes of another kind, no bytes and a path that does not exist all give an
// empty result. The argument's type decides how it is taken: a QByteArray is the file's content, a
// QString its path.
TEST(ExifResolution, NoExifNoFileNoJpeg)
{
    EXPECT_FALSE(metadata::exifResolution(jpeg({app0()})));
    EXPECT_FALSE(metadata::exifResolution(QByteArray("not a picture")));
    EXPECT_FALSE(metadata::exifResolution(QByteArray()));
    EXPECT_FALSE(metadata::exifResolution(QStringLiteral("/no/such/file.jpg")));
}

} // namespace
