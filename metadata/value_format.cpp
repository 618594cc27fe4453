/*
 * Turns the raw bytes of one directory entry into the text shown for it. formatValue picks a
 * reader by the entry's type; the reader decodes the bytes and lets the tag choose wording, unit
 * or rounding. Whole-number codes with fixed meanings are looked up in a constant table, the only
 * data kept between calls. Values too short for one component give empty text instead of an error.
 * valueNeedsBytes answers beforehand whether the bytes matter, so it has to stay in step with the
 * readers.
 */
#include "metadata/value_format.h"

#include "metadata/byte_reader.h"
#include "platform/numbers.h"

#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace metadata {

namespace {

// The order is the numbering: counting up from 1 makes DOUBLE 12, and valueNeedsBytes relies on it
// for its range test.
enum : uint16_t {
    UBYTE = 1, ASCII, USHORT, ULONG, URATIONAL, SBYTE, UNDEFINED, SSHORT, SLONG, SRATIONAL, FLOAT, DOUBLE
};

// What an enumerated tag shows for a value its table lacks.
enum class Fallback { Number, UnknownNumber, UnknownBlankNumber, Uncalibrated };

struct Named {
    int value;
    const char* text;
};

struct Enumeration {
    uint16_t tag;
    Fallback fallback;
    std::vector<Named> names;
};

const std::vector<Enumeration>& enumerations()
{
    // Built once and never changed, so the pointers that enumerationOf hands out stay valid.
    static const std::vector<Enumeration> table = {
        {0x0112, Fallback::Number,
         {{1, "Normal (0 deg)"}, {2, "Mirrored"}, {3, "Upsidedown"}, {4, "Upsidedown Mirrored"},
          {5, "90 deg CW Mirrored"}, {6, "90 deg CCW"}, {7, "90 deg CCW Mirrored"}, {8, "90 deg CW"}}},
        {0x0128, Fallback::Number, {{1, "No Unit"}, {2, "Inch"}}},
        {0x0213, Fallback::Number, {{1, "Center of Pixel Array"}, {2, "Datum Point"}}},
        {0x8822, Fallback::UnknownNumber,
         {{1, "Manual"}, {2, "Program"}, {3, "Aperature Priority"}, {4, "Shutter Priority"},
          {5, "Program Creative"}, {6, "Program Action"}, {7, "Portrait"}, {8, "Landscape"}}},
        {0x9207, Fallback::UnknownBlankNumber,
         {{1, "Average"}, {2, "Center Weighted Average"}, {3, "Spot"}, {4, "Multi-Spot"},
          {5, "Multi-Segment"}, {6, "Partial"}, {255, "Other"}}},
        {0x9208, Fallback::UnknownBlankNumber,
         {{0, "Unknown or Auto"}, {1, "Daylight"}, {2, "Flourescent"}, {3, "Tungsten"}, {10, "Flash"},
          {17, "Standard Light A"}, {18, "Standard Light B"}, {19, "Standard Light C"}, {20, "D55"},
          {21, "D65"}, {22, "D75"}, {255, "Other"}}},
        // Flash values the table lacks are worded from their bits (flashText).
        {0x9209, Fallback::UnknownBlankNumber,
         {{0, "No Flash"}, {1, "Flash"}, {5, "Flash but no strobe return light detected"},
          {7, "Flash and strobe return light detected"}, {9, "Flash"}, {16, "No Flash"}, {89, "Red Eye"}}},
        {0xa001, Fallback::Uncalibrated, {{1, "sRGB"}}},
        {0x0103, Fallback::UnknownBlankNumber, {{1, "No Compression"}, {6, "JPEG Compression"}}},
        {0xa217, Fallback::UnknownBlankNumber, {{2, "1 Chip Color Area Sensor"}}},
        {0x0106, Fallback::UnknownBlankNumber, {{1, "Monochrome"}, {2, "RGB"}, {6, "YCbCr"}}},
    };
    return table;
}

const Enumeration* enumerationOf(uint16_t tag)
{
    for (const Enumeration& e : enumerations())
        if (e.tag == tag)
            return &e;
    // Null tells numbers() that the tag has no fixed wordings and its components are listed as
    // they are.
    return nullptr;
}

// A Flash value as its bits say (EXIF): bit 0 fired, bits 1-2 the strobe
// return, bits 3-4 the mode, bit 5 no flash function, bit 6 red-eye
// reduction. Empty for a value the standard leaves undefined: above 0x5F, or
// with the reserved return bits 01.
QString flashText(double value)
{
    // Runs before the cast to int, which is undefined for NaN or huge values: NaN differs from its
    // own floor, and infinity fails the range test. For a value that passes, 0x5F gives "Auto,
    // Fired, Red-eye reduction, Return detected".
    if (value != std::floor(value) || value < 0 || value > 0x5F)
        return {};
    const int bits = int(value);
    const int strobeReturn = (bits >> 1) & 3;
    if (strobeReturn == 1)
        return {};
    const int mode = (bits >> 3) & 3;
    const bool fired = bits & 0x01;
    const bool noFunction = bits & 0x20;
    QStringList parts;
    // Mode 0 has no wording, so its null entry adds no part.
    static const char* const modes[] = {nullptr, "On", "Off", "Auto"};
    if (modes[mode])
        parts << QLatin1String(modes[mode]);
    if (noFunction)
        parts << QStringLiteral("No flash function");
    // "On" (compulsory firing) says the flash fired, "No flash function" that it did not.
    if (fired && mode != 1)
        parts << QStringLiteral("Fired");
    else if (!fired && !noFunction)
        parts << QStringLiteral("Did not fire");
    if (bits & 0x40)
        parts << QStringLiteral("Red-eye reduction");
    if (strobeReturn == 2)
        parts << QStringLiteral("Return not detected");
    else if (strobeReturn == 3)
        parts << QStringLiteral("Return detected");
    return parts.join(QStringLiteral(", "));
}

QString enumeratedText(const Enumeration& e, double value, const QString& number)
{
    if (value == std::floor(value))
        for (const Named& n : e.names)
            if (n.value == value)
                return QString::fromLatin1(n.text);
    // The table has been asked first, so 16 reads "No Flash" and not "Off, Did not fire". An empty
    // result, as for 96, goes on to the fallback below.
    if (e.tag == 0x9209)
        if (const QString text = flashText(value); !text.isEmpty())
            return text;
    // The blank is the difference between the two unknown forms: an unlisted 9 gives "Unknown9"
    // for tag 0x8822 but "Unknown 9" for 0x9207.
    switch (e.fallback) {
    case Fallback::Number:
        return number;
    case Fallback::UnknownNumber:
        return QStringLiteral("Unknown") + number;
    case Fallback::UnknownBlankNumber:
        return QStringLiteral("Unknown ") + number;
    case Fallback::Uncalibrated:
        break;
    }
    return QStringLiteral("Uncalibrated ");
}

QString ascii(const QByteArray& value)
{
    // The text ends at its first NUL, whatever a camera left after it.
    const qsizetype nul = value.indexOf('\0');
    return decodeText(nul < 0 ? value : value.first(nul));
}

// At most `decimals` decimals, without trailing zeros.
QString upToDecimals(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Zeros are stripped only behind a decimal point; without this test "100" with no decimals
    // would shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative value can round to nothing but keep its sign: -0.04 at one decimal would
    // otherwise show as "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString oneDecimal(double value) { return upToDecimals(value, 1); }

// As a photographer reads a shutter speed: "1/178" below a quarter second,
// seconds with at most one decimal from there on.
QString exposureTime(double seconds)
{
    // The test for more than zero also guards the division. 0.004 becomes "1/250", while zero and
    // negative values are shown as plain seconds.
    if (seconds > 0 && seconds < 0.25)
        return QStringLiteral("1/") + QString::number(std::round(1 / seconds), 'f', 0);
    return oneDecimal(seconds);
}

// APEX values are powers of two: a shutter speed value v is 2^-v seconds, an
// aperture value v the f-number 2^(v/2). Nothing for a value no camera
// could mean (the result is no finite positive number).
std::optional<double> fromApex(double value, double factor)
{
    const double result = std::exp2(factor * value);
    // Catches overflow to infinity, underflow to zero and results outside 1e-9 to 1e9. A shutter
    // value of 100 means 2^-100 seconds and is refused; the caller then shows the stored quotient.
    if (!std::isfinite(result) || result <= 0 || result > 1e9 || result < 1e-9)
        return std::nullopt;
    return result;
}

// An exposure bias with its sign, at most two decimals: "+1.33", "-0.7", "0".
QString exposureBias(double ev)
{
    const QString text = upToDecimals(ev, 2);
    // The sign depends on the rounded text as well, since 0.001 rounds to "0" and must not become
    // "+0".
    return ev > 0 && text != QLatin1String("0") ? QLatin1Char('+') + text : text;
}

QString rational(uint16_t type, uint16_t tag, bool intel, const QByteArray& v)
{
    // One rational is a 4-byte numerator followed by a 4-byte denominator. Only the first is
    // shown, even when the entry holds more.
    if (v.size() < 8)
        return {};
    const uint32_t rawNum = get32(v.constData(), intel);
    const uint32_t rawDen = get32(v.constData() + 4, intel);
    const bool isSigned = type == SRATIONAL;
    // The cast through int32_t restores the sign: raw 0xFFFFFFFE is -2 when signed and 4294967294
    // when not. 64 bits hold both ranges.
    const int64_t num = isSigned ? int64_t(int32_t(rawNum)) : int64_t(rawNum);
    const int64_t den = isSigned ? int64_t(int32_t(rawDen)) : int64_t(rawDen);
    const QString fraction = QString::number(num) + QLatin1Char('/') + QString::number(den);
    // A zero denominator is shown, never divided by.
    const QString r = den != 0 ? platform::Str(double(num) / double(den))
                    : num == 0 ? QStringLiteral("0")
                               : fraction;
    // The 0 is only a filler for a zero denominator; each case below tests den before using value.
    const double value = den != 0 ? double(num) / double(den) : 0;
    switch (tag) {
    case 0x011a:
    case 0x011b:
        return r;
    // A zero denominator shows the fraction itself, so 1 over 0 reads "1/0 sec".
    case 0x829a:
        return (den != 0 ? exposureTime(value) : fraction) + QStringLiteral(" sec");
    case 0x829d:
        return QStringLiteral("f ") + (den != 0 ? oneDecimal(value) : r);
    // Stored as APEX: 5 becomes 2^2.5, shown as "f 5.7". Where the conversion gives nothing, the
    // stored quotient is shown instead.
    case 0x9202:
    case 0x9205:
        if (const std::optional<double> f = den != 0 ? fromApex(value, 0.5) : std::nullopt)
            return QStringLiteral("f ") + oneDecimal(*f);
        return QStringLiteral("f ") + r;
    case 0x9204:
        return (den != 0 ? exposureBias(value) : r) + QStringLiteral(" EV");
    case 0x920a:
        return (den != 0 ? oneDecimal(value) : r) + QStringLiteral(" mm");
    // Also APEX: 8 becomes 2^-8 seconds, shown as "1/256 sec".
    case 0x9201:
        if (const std::optional<double> t = den != 0 ? fromApex(value, -1) : std::nullopt)
            return exposureTime(*t) + QStringLiteral(" sec");
        return r + QStringLiteral(" sec");
    default:
        return r;
    }
}

QString numbers(uint16_t type, uint16_t tag, bool intel, const QByteArray& v)
{
    // The 4 covers ULONG, SLONG and FLOAT, the other types that formatValue sends here.
    const int size = (type == USHORT || type == SSHORT) ? 2 : type == DOUBLE ? 8 : 4;
    // Rounds down, so leftover bytes of a cut-off component are ignored and never read past: five
    // bytes of USHORT count as two values.
    const qsizetype count = v.size() / size;
    if (count == 0)
        return {};
    // Gives component i twice, as text for display and as a number for the table lookup. The
    // return type is deduced, so every branch has to return a double.
    auto component = [&](qsizetype i, QString& text) {
        const char* p = v.constData() + i * size;
        switch (type) {
        case USHORT:
            text = QString::number(get16(p, intel));
            return double(get16(p, intel));
        case SSHORT:
            text = QString::number(int16_t(get16(p, intel)));
            return double(int16_t(get16(p, intel)));
        case ULONG:
            text = QString::number(get32(p, intel));
            return double(get32(p, intel));
        case SLONG:
            text = QString::number(int32_t(get32(p, intel)));
            return double(int32_t(get32(p, intel)));
        case FLOAT: {
            const uint32_t bits = get32(p, intel);
            // The bits are copied, not converted: the integer read in file order already is the
            // float's bit pattern.
            float f;
            std::memcpy(&f, &bits, 4);
            text = platform::Str(f);
            return double(f);
        }
        default: {
            // Joins two 32-bit words into one 64-bit pattern. With intel set the first word is the
            // low half, otherwise the high half.
            const uint64_t bits = uint64_t(get32(p, intel)) << (intel ? 0 : 32) | uint64_t(get32(p + 4, intel)) << (intel ? 32 : 0);
            double d;
            std::memcpy(&d, &bits, 8);
            text = platform::Str(d);
            return d;
        }
        }
    };
    QString first;
    const double value = component(0, first);
    if (tag == 0x8769)
        return first;
    if (tag == 0xa002 || tag == 0xa003)
        return first + QStringLiteral(" pixels");
    // Enumerated tags look at the first component only; further ones are dropped.
    if (const Enumeration* e = enumerationOf(tag))
        return enumeratedText(*e, value, first);
    QString all = first;
    // Other tags list every component, separated by blanks, such as "8 8 8".
    for (qsizetype i = 1; i < count; ++i) {
        QString text;
        component(i, text);
        all += QLatin1Char(' ') + text;
    }
    return all;
}

QString undefinedValue(uint16_t tag, const QByteArray& v)
{
    if (v.isEmpty())
        return {};
    switch (tag) {
    case 0x9000:
    case 0xa000:
    case 0x0002:
        // Four digit characters such as "0220".
        return QStringLiteral("version ") + platform::Str(platform::Val(QString::fromLatin1(v.left(4))) / 100);
    case 0xa300:
        // Without the cast, a byte above 127 would print as a negative number where char is
        // signed.
        return uint8_t(v[0]) == 3 ? QStringLiteral("Digital Still Camera") : QString::number(uint8_t(v[0]));
    case 0xa301:
        return uint8_t(v[0]) == 1 ? QStringLiteral("Directly Photographed") : QString::number(uint8_t(v[0]));
    case 0x9101: {
        static const char* const names[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
        QString text;
        // One byte names one channel, so 1, 2, 3, 0 gives "YCbCr". Zero adds nothing, and the test
        // against 6 keeps other bytes from indexing past the names.
        for (qsizetype i = 0; i < v.size() && i < 4; ++i)
            if (uint8_t(v[i]) <= 6)
                text += QLatin1String(names[uint8_t(v[i])]);
        return text;
    }
    default:
        return {};
    }
}

} // namespace

bool valueNeedsBytes(uint16_t type, uint16_t tag)
{
    // These tags mirror the cases of undefinedValue. A case added only there could go unshown,
    // because the caller may skip reading its bytes.
    if (type == UNDEFINED)
        return tag == 0x9000 || tag == 0xa000 || tag == 0x0002 || tag == 0xa300 || tag == 0xa301 || tag == 0x9101;
    // The range leaves out UBYTE, 0 and codes above DOUBLE, which formatValue shows as empty text,
    // as it does SBYTE.
    return type >= ASCII && type <= DOUBLE && type != SBYTE;
}

QString formatValue(uint16_t type, uint16_t tag, bool intel, const QByteArray& value)
{
    // The type decides before the tag does: an enumerated tag stored as a rational never reaches
    // the table and shows its quotient.
    switch (type) {
    case ASCII:
        return ascii(value);
    case URATIONAL:
    case SRATIONAL:
        return rational(type, tag, intel, value);
    case USHORT:
    case SSHORT:
    case ULONG:
    case SLONG:
    case FLOAT:
    case DOUBLE:
        return numbers(type, tag, intel, value);
    case UNDEFINED:
        return undefinedValue(tag, value);
    default:
        return {}; // UBYTE, SBYTE and types the table lacks
    }
}

QString decodeText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens on conversion to QString, so the error flag below has meaning only after
    // this line. A lone byte 0xE9 is invalid UTF-8 and is then read as Latin-1, which has a
    // character for every byte.
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace metadata
