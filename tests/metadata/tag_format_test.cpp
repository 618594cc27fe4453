// Names and display texts: one table of exact value bytes, checked in both
// byte orders.
#include "jpeg_builder.h"
#include "metadata/iptc_picture.h"

#include <gtest/gtest.h>

using jpegtest::hex;

TEST(TagNames, HexTextHelpers)
{
    EXPECT_EQ(IPTCpicture::Hex2(0), "00");
    EXPECT_EQ(IPTCpicture::Hex2(9), "09");
    EXPECT_EQ(IPTCpicture::Hex2(200), "C8");
    EXPECT_EQ(IPTCpicture::intel2Moto(""), "");
    EXPECT_EQ(IPTCpicture::intel2Moto("2A"), "2A");
    // The hex text is turned round two digits at a time, one byte each: 2A 01 00 00 becomes 00 00
    // 01 2A. Turning round single digits would give 000010A2.
    EXPECT_EQ(IPTCpicture::intel2Moto("2A010000"), "0000012A");
    EXPECT_EQ(IPTCpicture::intel2Moto("6987"), "8769");
}

TEST(TagNames, LookupsIgnoreCase)
{
    // Names are compared letter for letter, since they also serve as keys in imgEXIF. Two tags may
    // share a name, as 828e and a302 do, and then they share a key. Text that is no hex number is
    // answered like a tag without a name.
    const struct { const char* tag; const char* name; } tags[] = {
        {"829A", "ExposureTime"}, {"9c9b", "Title"}, {"ffff", "unknown tag"}, {"0128", "ResultionUnit"},
        {"0106", "PhotometricInterpreatation"}, {"9202", "AperatureValue"}, {"828e", "CFAPattern"},
        {"a302", "CFAPattern"}, {"9215", "ExposureIndex"}, {"9C9E", "Keywords"}, {"9216", "TIFF/EPStandardID"},
        {"9291", "SubSecTimeOriginal"}, {"9290", "SubsecTime"}, {"00fe", "NewSubfileType"}, {"xyz", "unknown tag"},
    };
    for (const auto& t : tags)
        EXPECT_EQ(IPTCpicture::LookupTag(t.tag), t.name) << t.tag;

    // size is the byte count of one element, so a rational counts 8. The codes on either side of
    // the known range, 0000 and 000d, give 0.
    const struct { const char* code; int size; const char* name; } types[] = {
        {"0001", 1, "UBYTE"}, {"0002", 1, "ASCII"}, {"0003", 2, "USHORT"}, {"0004", 4, "ULONG"},
        {"0005", 8, "URATIONAL"}, {"0006", 1, "SBYTE"}, {"0007", 1, "UNDEFINED"}, {"0008", 2, "SSHORT"},
        {"0009", 4, "SLONG"}, {"000A", 8, "SRATIONAL"}, {"000b", 4, "FLOAT"}, {"000c", 8, "DOUBLE"},
        {"0000", 0, "UNKNOWN"}, {"000d", 0, "UNKNOWN"},
    };
    for (const auto& t : types) {
        IPTCpicture p;
        EXPECT_EQ(p.LookUpType(t.code), t.size) << t.code;
        EXPECT_EQ(p.FormatData(t.name, "0112", false, {}), "") << "an empty value shows nothing";
    }

    // The dataset number is hex text here, while jpegtest::dataset takes a plain number: 19 is
    // 2:25, 50 is 2:80 and 78 is 2:120. Dataset 00 has an empty name, which is the empty key in
    // the walk tests.
    const struct { const char* dataset; const char* name; } datasets[] = {
        {"6e", "Credits"}, {"6E", "Credits"}, {"00", ""}, {"19", "Keywords"}, {"50", "Byline"},
        {"78", "Caption"}, {"0F", "Category"}, {"67", "OriginalTransmissionReference"},
    };
    for (const auto& d : datasets)
        EXPECT_EQ(IPTCpicture::LookupIPTCTag(d.dataset), d.name) << d.dataset;
}

namespace {

struct Row {
    // The type decides how the bytes are read: FFFFFFFF 00000003 under tag 9204 is +1431655765 EV
    // as URATIONAL, but -1/3 and so -0.33 EV as SRATIONAL.
    const char* type;
    // The tag picks the rule for the number: a USHORT of 6 is "90 deg CCW" under 0112 and "YCbCr"
    // under 0106. The rows with tag 0000 have no such rule and show the plain number.
    const char* tag;
    // The count of bytes matters as well: three USHORTs show as "8 8 8", of two rationals only the
    // first shows, and half a rational gives an empty text.
    const char* motorola; // the value's bytes as a big-endian file holds them
    const char* text;
};

// Every display rule, with the enumerated texts spelt as the program has them.
const Row kRows[] = {
    {"ASCII", "010f", "43616E6F6E00", "Canon"},
    {"ASCII", "9003", "323032343A30353A30362030373A30383A303900", "2024:05:06 07:08:09"},
    {"ASCII", "0131", "523938 00", "R98"},
    {"ASCII", "8298", "C2A9 2032303234 00", "\xC2\xA9 2024"},
    {"ASCII", "013b", "E9 00", "\xC3\xA9"},
    {"URATIONAL", "011a", "00000048 00000001", "72"},
    {"URATIONAL", "011b", "0000012C 00000001", "300"},
    {"URATIONAL", "829a", "00000001 0000007D", "1/125 sec"},
    {"URATIONAL", "829a", "00000001 00000000", "1/0 sec"},
    {"URATIONAL", "829d", "0000001C 0000000A", "f 2.8"},
    {"URATIONAL", "829d", "00000004 00000001", "f 4"},
    {"URATIONAL", "920a", "00000032 00000001", "50 mm"},
    {"URATIONAL", "920a", "000000B9 0000000A", "18.5 mm"},
    {"URATIONAL", "9202", "00000005 00000002", "f 2.4"},
    {"URATIONAL", "9205", "00000000 00000000", "f 0"},
    {"URATIONAL", "9201", "00000007 00000001", "1/128 sec"},
    {"URATIONAL", "013e", "00000000 00000000", "0"},
    {"URATIONAL", "013e", "00000005 00000000", "5/0"},
    {"URATIONAL", "013e", "00000139 000003E8 00000149 000003E8", "0.313"},
    {"URATIONAL", "9204", "FFFFFFFF 00000003", "+1431655765 EV"},
    {"SRATIONAL", "9204", "FFFFFFFF 00000003", "-0.33 EV"},
    {"SRATIONAL", "9204", "00000005 00000000", "5/0 EV"},
    {"URATIONAL", "829d", "0000001C", ""},
    {"USHORT", "0112", "0001", "Normal (0 deg)"},
    {"USHORT", "0112", "0002", "Mirrored"},
    {"USHORT", "0112", "0003", "Upsidedown"},
    {"USHORT", "0112", "0004", "Upsidedown Mirrored"},
    {"USHORT", "0112", "0005", "90 deg CW Mirrored"},
    {"USHORT", "0112", "0006", "90 deg CCW"},
    {"USHORT", "0112", "0007", "90 deg CCW Mirrored"},
    {"USHORT", "0112", "0008", "90 deg CW"},
    {"USHORT", "0112", "0009", "9"},
    {"USHORT", "0128", "0001", "No Unit"},
    {"USHORT", "0128", "0002", "Inch"},
    {"USHORT", "0128", "0003", "3"},
    {"USHORT", "0213", "0001", "Center of Pixel Array"},
    {"USHORT", "0213", "0002", "Datum Point"},
    {"USHORT", "8822", "0004", "Shutter Priority"},
    {"USHORT", "8822", "0003", "Aperature Priority"},
    {"USHORT", "8822", "0008", "Landscape"},
    {"USHORT", "8822", "0000", "Unknown0"},
    {"USHORT", "9207", "00FF", "Other"},
    {"USHORT", "9207", "0005", "Multi-Segment"},
    {"USHORT", "9207", "0000", "Unknown 0"},
    {"USHORT", "9208", "0011", "Standard Light A"},
    {"USHORT", "9208", "000A", "Flash"},
    {"USHORT", "9208", "0002", "Flourescent"},
    {"USHORT", "9208", "0000", "Unknown or Auto"},
    {"USHORT", "9208", "0004", "Unknown 4"},
    {"USHORT", "9209", "0010", "No Flash"},
    {"USHORT", "9209", "0059", "Red Eye"},
    {"USHORT", "9209", "0005", "Flash but no strobe return light detected"},
    {"USHORT", "9209", "0018", "Auto, Did not fire"},
    {"USHORT", "9209", "0060", "Unknown 96"},
    {"USHORT", "a001", "0001", "sRGB"},
    {"USHORT", "a001", "FFFF", "Uncalibrated "},
    {"USHORT", "0103", "0006", "JPEG Compression"},
    {"USHORT", "0103", "0001", "No Compression"},
    {"USHORT", "a217", "0002", "1 Chip Color Area Sensor"},
    {"USHORT", "a217", "0003", "Unknown 3"},
    {"USHORT", "0106", "0002", "RGB"},
    {"USHORT", "0106", "0006", "YCbCr"},
    {"ULONG", "8769", "0000012A", "298"},
    {"USHORT", "a002", "0C80", "3200 pixels"},
    {"ULONG", "a003", "00000C80", "3200 pixels"},
    {"USHORT", "8827", "0064", "100"},
    {"ULONG", "8827", "00000064", "100"},
    {"USHORT", "0102", "0008 0008 0008", "8 8 8"},
    {"SSHORT", "0000", "FFFF", "-1"},
    {"SLONG", "0000", "FFFFFFFB", "-5"},
    {"ULONG", "0000", "FFFFFFFB", "4294967291"},
    {"FLOAT", "0000", "3FC00000", "1.5"},
    {"DOUBLE", "0000", "4002000000000000", "2.25"},
    {"UBYTE", "0112", "06", ""},
    {"SBYTE", "0000", "FF", ""},
    {"UNKNOWN", "0112", "0006", ""},
    {"UNDEFINED", "9000", "30323230", "version 2.2"},
    {"UNDEFINED", "a000", "30313030", "version 1"},
    {"UNDEFINED", "0002", "30313030", "version 1"},
    {"UNDEFINED", "a300", "03", "Digital Still Camera"},
    {"UNDEFINED", "a300", "01", "1"},
    {"UNDEFINED", "a301", "01", "Directly Photographed"},
    {"UNDEFINED", "9101", "01020300", "YCbCr"},
    {"UNDEFINED", "9101", "04050600", "RGB"},
    {"UNDEFINED", "927c", "4E696B6F6E00", ""},
    {"UNDEFINED", "9286", "4153434949000000 4869", ""},
};

// The size of the numbers a value is made of: a rational is two 4-byte ones.
int componentSize(const QString& type)
{
    if (type.contains("SHORT"))
        return 2;
    // A rational is swapped as two halves: 00000001 0000007D becomes 01000000 7D000000. Reversing
    // all eight bytes would also exchange numerator and denominator.
    if (type.contains("LONG") || type.contains("RATIONAL") || type == "FLOAT")
        return 4;
    // Text, UNDEFINED and the byte types get 1, so their bytes are the same in both orders.
    return type == "DOUBLE" ? 8 : 1;
}

} // namespace

// Tags 9201 and 9202 hold exponents of two: 7 gives 1/2^7, shown as 1/128 sec, and 5/2 gives
// 2^(2.5/2) = 2.378, shown as f 2.4. A zero denominator is not divided by: under 013e, 0/0 shows
// as 0 and 5/0 stays 5/0.
TEST(ValueFormat, EveryRuleInBothByteOrders)
{
    for (const Row& row : kRows) {
        const QByteArray motorola = hex(row.motorola);
        const QByteArray intel = jpegtest::swapComponents(motorola, componentSize(row.type));
        // The expected text is UTF-8 whatever the value's bytes were. The single byte E9 is not
        // valid UTF-8 and is expected as the Latin-1 letter U+00E9, while C2A9 is read as UTF-8.
        const QString expected = QString::fromUtf8(row.text);
        EXPECT_EQ(IPTCpicture::FormatData(row.type, row.tag, false, motorola), expected)
            << row.type << " " << row.tag << " MM " << row.motorola;
        EXPECT_EQ(IPTCpicture::FormatData(row.type, row.tag, true, intel), expected)
            << row.type << " " << row.tag << " II " << row.motorola;
    }
}

TEST(ValueFormat, TextEndsAtItsFirstNul)
{
    // The length 7 is given because a plain literal would be cut at its first NUL, and the "B"
    // behind it would never be tested. Leading blanks stay.
    EXPECT_EQ(IPTCpicture::FormatData("ASCII", "010e", false, QByteArray("  A\0B\0\0", 7)), "  A");
    // A count that leaves out the NUL loses no letter.
    EXPECT_EQ(IPTCpicture::FormatData("ASCII", "010f", false, QByteArray("Canon")), "Canon");
}

// Every value the standard defines has words; the reserved strobe-return
// bits (01) and values past 0x5F do not.
TEST(ValueFormat, EveryDefinedFlashValueHasWords)
{
    for (int value = 0; value <= 0x7F; ++value) {
        const QString text = IPTCpicture::FormatData("USHORT", "9209", false, hex(qPrintable(QString::asprintf("%04X", value))));
        // value & 6 picks out the two strobe-return bits, and 2 is their reserved setting: 0x02
        // and 0x03 are undefined, while 0x05 gives 4 and is defined. The loop runs on to 0x7F to
        // cover values such as 0x60, shown as "Unknown 96".
        const bool defined = value <= 0x5F && (value & 6) != 2;
        EXPECT_EQ(text.startsWith("Unknown"), !defined) << value << " " << text.toStdString();
    }
}

TEST(ValueFormat, TypeNamesIgnoreCase)
{
    EXPECT_EQ(IPTCpicture::FormatData("ushort", "0112", false, hex("0006")), "90 deg CCW");
    // The Intel flag is set, yet the letters keep their order: byte order applies to numbers, not
    // to text.
    EXPECT_EQ(IPTCpicture::FormatData("ascii", "010F", true, hex("4E696B6F6E00")), "Nikon");
}
