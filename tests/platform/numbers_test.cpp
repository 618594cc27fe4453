/*
 * Pins down the conversions between numbers and text at their edges. Reals narrow to 32 bits by
 * saturating, text is read as far as it forms a decimal number, and numbers are written without
 * needless zeros or padded to a width. Input that is out of range or unreadable gives a defined
 * value instead of an error.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using platform::toInt32;
using platform::Val;

TEST(Numbers, RealToInt32TruncatesAndSaturates)
{
    // A plain C++ cast of an out-of-range real or of NaN is undefined, so these rows fix the
    // results: the nearest limit, and 0 for NaN. Fractions drop toward zero, so -2.9 gives -2.
    const struct { double in; int32_t out; } cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {2147483647.5, 2147483647}, {1e30, 2147483647},
        {-1e30, std::numeric_limits<int32_t>::min()}, {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt32(c.in), c.out) << c.in;
}

TEST(Numbers, TextToNumberTakesTheLeadingDecimal)
{
    // Reading stops at the first character that does not fit: "1e" gives 1 because the exponent
    // has no digits, and "0x1A" gives the 0 before the x. Words such as "inf" and "nan" are not
    // numbers here.
    const struct { const char* in; double out; } cases[] = {
        {"42", 42}, {"  -3.5abc", -3.5}, {"1e3", 1000}, {"1e", 1}, {".5", 0.5}, {"abc", 0}, {"", 0},
        {"0x1A", 0}, {"inf", 0}, {"nan", 0}, {"12,5", 12}, {"+7", 7}, {"1e999", std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.in)), c.out) << c.in;
    EXPECT_EQ(platform::ValInt(QStringLiteral("99999999999")), 2147483647);
}

TEST(Numbers, RealToTextHasNoTrailingZeros)
{
    EXPECT_EQ(platform::Str(2.8), QStringLiteral("2.8"));
    EXPECT_EQ(platform::Str(72), QStringLiteral("72"));
    EXPECT_EQ(platform::Str(18.5), QStringLiteral("18.5"));
    // An endless fraction is cut to seven digits.
    EXPECT_EQ(platform::Str(1.0 / 3.0), QStringLiteral("0.3333333"));
}

TEST(Numbers, ZeroPatternPadsAfterTheSign)
{
    // The width of 4 counts digits, not the sign, so -7 takes five characters. Longer numbers are
    // never cut. The smallest qint64 has no positive counterpart, so negating it to get its digits
    // would overflow.
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {{7, "0007"}, {0, "0000"}, {12345, "12345"}, {-7, "-0007"}, {2147483647, "2147483647"},
                 {std::numeric_limits<qint64>::min(), "-9223372036854775808"}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatZeros(c.value, 4), QString::fromLatin1(c.text)) << c.value;
}
