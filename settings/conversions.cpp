// The value conversions of the settings files: booleans, colours, the
// logging hook and the quality list.
#include "settings/prefs.h"
#include "settings/tagged_text.h"
#include "settings/water_vars.h"

#include <iterator>

namespace Prefs {

QString BooltoString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool StringtoBool(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString ConvertHexColor(int32_t channel)
{
    if (channel == 0)
        return QStringLiteral("00");
    // Negative values show their 32-bit pattern, as the framework's Hex does.
    const QString digits = QString::number(uint32_t(channel), 16).toUpper();
    return digits.size() == 1 ? QLatin1Char('0') + digits : digits;
}

void AddToLog(const QString&)
{
}

namespace {
constexpr int32_t kQualities[] = {25, 35, 60, 75, 85, 100};
}

bool IsQualityIndex(int32_t index) { return index >= 0 && index < int32_t(std::size(kQualities)); }

int32_t QualityForIndex(int32_t index) { return IsQualityIndex(index) ? kQualities[index] : 60; }

} // namespace Prefs

namespace WaterVars {

QString wtrColorToString(settings::Color color)
{
    return Prefs::ConvertHexColor(color.Red()) + Prefs::ConvertHexColor(color.Green())
        + Prefs::ConvertHexColor(color.Blue());
}

namespace {
// The leading hexadecimal digits of a pair, either letter case; nothing reads as 0.
int hexPair(QStringView pair)
{
    int value = 0;
    for (QChar c : pair) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
            : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
            : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? c.unicode() - 'A' + 10
                                                                : -1;
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

settings::Color wtrStringToColor(const QString& text)
{
    const QStringView view(text);
    const int red = hexPair(view.left(2));
    const int green = hexPair(view.size() > 2 ? view.mid(2, 2) : QStringView());
    const int blue = hexPair(view.right(2));
    return settings::Color::RGB(red, green, blue);
}

QString XMLCreateName(const QString& name, const QString& value)
{
    return settings::taggedElement(name, value);
}

} // namespace WaterVars
