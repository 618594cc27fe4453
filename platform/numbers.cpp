#include "platform/numbers.h"

#include <cmath>
#include <clocale>
#include <cstdlib>
#include <string>
#include <limits>

namespace platform {

int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value); // truncates toward zero
}

double Val(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* s = bytes.constData();
    while (*s == ' ' || *s == '\t')
        ++s;
    // Copy only the characters a decimal number may hold, so strtod never
    // reads hexadecimal, "inf" or "nan" and never depends on the locale.
    std::string number;
    const char* p = s;
    if (*p == '+' || *p == '-')
        number += *p++;
    bool digits = false;
    while (*p >= '0' && *p <= '9') {
        number += *p++;
        digits = true;
    }
    if (*p == '.') {
        number += *p++;
        while (*p >= '0' && *p <= '9') {
            number += *p++;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        std::string exponent = "e";
        if (*q == '+' || *q == '-')
            exponent += *q++;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9')
                exponent += *q++;
            number += exponent;
        }
    }
    // strtod is locale-bound for the separator; make the separator the C one.
    const char sep = *std::localeconv()->decimal_point;
    if (sep != '.')
        for (char& c : number)
            if (c == '.')
                c = sep;
    const double v = std::strtod(number.c_str(), nullptr);
    return std::isfinite(v) ? v : (v > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest());
}

QString Str(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 7);
    return text;
}

QString FormatZeros(qint64 value, int digits)
{
    // The magnitude as unsigned, so the smallest qint64 has one too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString text = QStringLiteral("%1").arg(magnitude, digits, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + text : text;
}

} // namespace platform
