#pragma once
// The number conversions of the whole program, defined once.
#include <QString>
#include <cstdint>

namespace platform {

// Real to 32-bit integer: truncation toward zero, saturating at the int32
// range; NaN gives 0.
int32_t toInt32(double value);

// Text to number the framework's way: the leading decimal number (optional
// sign, digits, "." as separator whatever the locale, optional exponent)
// after leading blanks; 0 when nothing parses.
double Val(const QString& text);

// Text to int32 through Val and toInt32.
inline int32_t ValInt(const QString& text) { return toInt32(Val(text)); }

// Real to text the framework's way: up to 7 significant digits, no trailing
// zeros, no exponent for ordinary magnitudes.
QString Str(double value);

// An integer with at least `digits` digits, padded with leading zeros after
// any sign, as the framework's Format with a pattern of zeros ("0000": 7
// gives "0007", 12345 stays "12345", -7 gives "-0007").
QString FormatZeros(qint64 value, int digits);

} // namespace platform
