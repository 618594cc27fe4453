// What the options dialog's size and number fields may hold.
#include "platform/picture.h"
#include "settings/output_options.h"

#include <gtest/gtest.h>
#include <limits>

using namespace settings;

namespace {

TEST(OutputOptions, TheLargestSizeComesFromThePixelLimit)
{
    // Held in 64 bits because the square below can exceed what 32 bits hold.
    const qint64 largest = largestOutputSize();
    // A square photo scaled to it fits, one pixel more does not, unless the
    // side limit is the smaller one.
    EXPECT_TRUE(platform::pictureSizeAllowed(largest, largest));
    EXPECT_TRUE(!platform::pictureSizeAllowed(largest + 1, largest + 1) || largest == platform::kMaxPictureSide);
    // The pixel limit holds for the square whichever of the two limits set the size.
    EXPECT_LE(largest * largest, platform::kMaxPicturePixels);
}

TEST(OutputOptions, SizesAreWholeNumbersThePipelineCanMake)
{
    const QString largest = QString::number(largestOutputSize());
    const QString past = QString::number(largestOutputSize() + 1);
    // Blanks around the number and leading zeros are accepted; a sign, a unit, a fraction, an
    // exponent or a blank inside is refused. An empty optional means refused, and a number too
    // long for an integer must end there too, not wrap round to a size that looks valid.
    const std::pair<QString, std::optional<int32_t>> cases[] = {
        {"600", 600},     {" 300 ", 300}, {"1", 1},       {"0600", 600},  {largest, largestOutputSize()},
        {"0", {}},        {"-5", {}},     {"abc", {}},    {"", {}},       {"12.5", {}},
        {"600px", {}},    {"6 00", {}},   {"+600", {}},   {"1e3", {}},    {past, {}},
        {"30000", {}},    {"99999", {}},  {"99999999999999999999", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(outputSizeFromText(text), expected) << text.toStdString();
    // The output scaling's own floor.
    for (const auto& [text, expected] : {std::pair<QString, std::optional<int32_t>>{"15", {}}, {"16", 16}, {"1", {}}})
        EXPECT_EQ(outputSizeFromText(text, kSmallestScaleSize), expected) << text.toStdString();
}

TEST(OutputOptions, RunningNumbersFromZeroToTheLargestInt32)
{
    // Looser than the sizes: text without a number counts as 0, and 41.8 is cut to 41. Negative
    // values and those past 2147483647 are refused rather than wrapped or clamped. An exponent is
    // read as one, so 1e30 is too large and does not become 1.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"0001", 1},  {"0", 0},           {"2147483647", 2147483647}, {"41.8", 41}, {"no number", 0},
        {"", 0},      {"-3", {}},         {"-0003", {}},              {"2147483648", {}},
        {"99999999999", {}},              {"1e30", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(runningNumberFromText(QString::fromLatin1(text)), expected) << text;
}

TEST(OutputOptions, RefusalsNameTheField)
{
    EXPECT_EQ(outputSizeRefusal(QStringLiteral("Create Thumbnails")),
              QStringLiteral("\"Create Thumbnails\" must be a whole number of pixels from 1 to %1.").arg(largestOutputSize()));
    // The label's trailing blank is dropped inside the quotes. The lower bound in the message is
    // the minimum passed in, 16 here, and 1 when none is given.
    EXPECT_EQ(outputSizeRefusal(QStringLiteral("Scale images to "), kSmallestScaleSize),
              QStringLiteral("\"Scale images to\" must be a whole number of pixels from 16 to %1.").arg(largestOutputSize()));
    EXPECT_EQ(runningNumberRefusal(QStringLiteral("Rename replace name with auto numbering starting with")),
              QStringLiteral("\"Rename replace name with auto numbering starting with\" must be a number from 0 to "
                             "2147483647."));
}

} // namespace
