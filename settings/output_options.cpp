/*
 * Turns the text of number fields into checked values and words the refusals for text that does
 * not pass. Each parser has a partner that states its bounds, so the two must change together.
 * Sizes must be plain digits, while running numbers go through the more lenient Val.
 */
#include "settings/output_options.h"

#include "platform/numbers.h"
#include "platform/picture.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace settings {

namespace {

// Counts up in whole numbers, which is exact and works at compile time: 10 gives 3, since 9 fits
// and 16 does not.
constexpr qint64 floorSquareRoot(qint64 n)
{
    qint64 root = 0;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    return root;
}

constexpr qint64 kLargestOutputSize =
    std::min<qint64>(platform::kMaxPictureSide, floorSquareRoot(platform::kMaxPicturePixels));

QString quoted(const QString& caption) { return QLatin1Char('"') + caption.trimmed() + QLatin1Char('"'); }

} // namespace

const QStringList& sideNames()
{
    static const QStringList names{QStringLiteral("Long Side"), QStringLiteral("Height"), QStringLiteral("Width")};
    return names;
}

int32_t largestOutputSize() { return int32_t(kLargestOutputSize); }

std::optional<int32_t> outputSizeFromText(const QString& text, int32_t smallest)
{
    // Leading zeros stay outside the nine captured digits, so "000600" gives 600 and the
    // conversion cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^\\s*0*([0-9]{1,9})\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 size = match.captured(1).toLongLong();
    if (size < smallest || size > kLargestOutputSize)
        return std::nullopt;
    return int32_t(size);
}

QString outputSizeRefusal(const QString& caption, int32_t smallest)
{
    return QStringLiteral("%1 must be a whole number of pixels from %2 to %3.")
        .arg(quoted(caption))
        .arg(smallest)
        .arg(kLargestOutputSize);
}

std::optional<int32_t> runningNumberFromText(const QString& text)
{
    const double number = std::trunc(platform::Val(text));
    // The negated range also refuses a NaN, which fails both comparisons. A value of -0.5 has
    // become -0 by now and passes as 0.
    if (!(number >= 0 && number <= double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return int32_t(number);
}

QString runningNumberRefusal(const QString& caption)
{
    return QStringLiteral("%1 must be a number from 0 to %2.").arg(quoted(caption)).arg(std::numeric_limits<int32_t>::max());
}

} // namespace settings
