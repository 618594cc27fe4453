/*
 * Translates the numbers found in EXIF, TIFF and IPTC data into names, and type names and
 * hexadecimal text back into numbers. Tags and datasets are searched row by row for the first
 * match, while a type code is itself the index of its row. The tables are constant and nothing is
 * kept between calls, so the functions can be called in any order. A number or name without a row
 * is an ordinary case with its own answer, not an error.
 */
#include "metadata/tag_names.h"

#include <iterator>

namespace metadata {

namespace {

// Lookup runs from number to name only. The reverse would be ambiguous: CFAPattern, for one,
// stands for both 0xa302 and 0x828e.
struct TagRow {
    uint16_t tag;
    const char* name;
};

// Kept in the order the keys are tested; several names belong to two tags.
constexpr TagRow kTags[] = {
    {0x010e, "ImageDescription"}, {0x010f, "Make"}, {0x0110, "Model"},
    {0x0112, "Orientation"}, {0x011a, "xResolution"}, {0x011b, "yResolution"},
    {0x0128, "ResultionUnit"}, {0x0131, "Software"}, {0x0132, "DateTime"},
    {0x013e, "WhitePoint"}, {0x013f, "PrimaryChromaticities"}, {0x0211, "YCbCrCoefficients"},
    {0x0213, "YCbCrPositioning"}, {0x0214, "ReferenceBlackWhite"}, {0x8298, "Copyright"},
    {0x8769, "ExifOffset"}, {0x9c9b, "Title"}, {0x9c9c, "Comments"},
    {0x9c9d, "Author"}, {0x9c9e, "Keywords"}, {0x9c9f, "Subject"},
    {0x829a, "ExposureTime"}, {0x829d, "FNumber"}, {0x8822, "ExposureProgram"},
    {0x8827, "ISOSpeedRatings"}, {0x9000, "ExifVersion"}, {0x9003, "DateTimeOriginal"},
    {0x9004, "DateTimeDigitized"}, {0x9101, "ComponentsConfiguration"}, {0x9102, "CompressedBitsPerPixel"},
    {0x9201, "ShutterSpeedValue"}, {0x9202, "AperatureValue"}, {0x9203, "BrightnessValue"},
    {0x9204, "ExposureBiasValue"}, {0x9205, "MaxApertureValue"}, {0x9206, "SubjectDistance"},
    {0x9207, "MeteringMode"}, {0x9208, "LightSource"}, {0x9209, "Flash"},
    {0x920a, "FocalLength"}, {0x927c, "MakerNote"}, {0x9286, "UserComment"},
    {0x9290, "SubsecTime"}, {0x9291, "SubSecTimeOriginal"}, {0x9292, "SubsecTimeDigitized"},
    {0xa000, "FlashPixVersion"}, {0xa001, "ColorSpace"}, {0xa002, "ExifImageWidth"},
    {0xa003, "ExifImageHeight"}, {0xa004, "RelatedSoundFile"}, {0xa005, "ExifInteroperabilityOffset"},
    {0xa20e, "FocalPlaneXResolution"}, {0xa20f, "FocalPlaneYResolution"}, {0xa210, "FocalPlaneResolutionUnit"},
    {0xa215, "ExposureIndex"}, {0xa217, "SensingMethod"}, {0xa300, "FileSource"},
    {0xa301, "SceneType"}, {0xa302, "CFAPattern"}, {0x0001, "InteroperabilityIndex"},
    {0x0002, "InteroperabilityVersion"}, {0x1000, "RelatedImageFileFormat"}, {0x1001, "RelatedImageWidth"},
    {0x1002, "RelatedImageLength"}, {0x0100, "ImageWidth"}, {0x0101, "ImageLength"},
    {0x0102, "BitsPerSample"}, {0x0103, "Compression"}, {0x0106, "PhotometricInterpreatation"},
    {0x0111, "StripOffsets"}, {0x0115, "SamplesPerPixel"}, {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"}, {0x011c, "PlanarConfiguration"}, {0x0201, "JPEGIFOffset"},
    {0x0202, "JPEGIFByteCount"}, {0x0212, "YCbCrSubSampling"}, {0x00fe, "NewSubfileType"},
    {0x00ff, "SubfileType"}, {0x012d, "TransferFunction"}, {0x013b, "Artist"},
    {0x013d, "Predictor"}, {0x0142, "TileWidth"}, {0x0143, "TileLength"},
    {0x0144, "TileOffsets"}, {0x0145, "TileByteCounts"}, {0x014a, "SubIFDs"},
    {0x015b, "JPEGTables"}, {0x828d, "CFARepeatPatternDim"}, {0x828e, "CFAPattern"},
    {0x828f, "BatteryLevel"}, {0x83bb, "IPTC/NAA"}, {0x8773, "InterColorProfile"},
    {0x8824, "SpectralSensitivity"}, {0x8825, "GPSInfo"}, {0x8828, "OECF"},
    {0x8829, "Interlace"}, {0x882a, "TimeZoneOffset"}, {0x882b, "SelfTimerMode"},
    {0x920b, "FlashEnergy"}, {0x920c, "SpatialFrequencyResponse"}, {0x920d, "Noise"},
    {0x9211, "ImageNumber"}, {0x9212, "SecurityClassification"}, {0x9213, "ImageHistory"},
    {0x9214, "SubjectLocation"}, {0x9215, "ExposureIndex"}, {0x9216, "TIFF/EPStandardID"},
    {0xa20b, "FlashEnergy"}, {0xa20c, "SpatialFrequencyResponse"}, {0xa214, "SubjectLocation"},
};
// Stops the build when a row is added or lost without changing the count; a mistyped number or
// name still compiles.
static_assert(std::size(kTags) == 111);

// A row's position is its type code, so rows must not be moved: code 3 is USHORT with 2 bytes,
// code 5 is URATIONAL with 8.
constexpr TiffType kTypes[] = {
    {0, "UNKNOWN"},
    {1, "UBYTE"}, {1, "ASCII"}, {2, "USHORT"}, {4, "ULONG"}, {8, "URATIONAL"}, {1, "SBYTE"},
    {1, "UNDEFINED"}, {2, "SSHORT"}, {4, "SLONG"}, {8, "SRATIONAL"}, {4, "FLOAT"}, {8, "DOUBLE"},
};

struct DatasetRow {
    uint8_t dataset;
    const char* name;
};

constexpr DatasetRow kDatasets[] = {
    {80, "Byline"}, {85, "BylineTitle"}, {110, "Credits"}, {115, "Source"},
    {5, "ObjectName"}, {55, "DateCreated"}, {90, "City"}, {95, "State"},
    {101, "Country"}, {103, "OriginalTransmissionReference"}, {116, "CopyrightNotice"}, {120, "Caption"},
    {122, "CaptionWriter"}, {105, "Headline"}, {40, "SpecialInstructions"}, {15, "Category"},
    {20, "SupplementalCategories"}, {25, "Keywords"},
};
static_assert(std::size(kDatasets) == 18);

} // namespace

// 0x0110 gives Model. Unlisted tags share one text, so the result does not tell them apart.
QString tagName(uint16_t tag)
{
    for (const TagRow& row : kTags)
        if (row.tag == tag)
            return QString::fromLatin1(row.name);
    return QStringLiteral("unknown tag");
}

TiffType tiffType(uint16_t code)
{
    // The table holds codes 0 to 12: 12 gives DOUBLE, and 13 falls back to row 0 with size 0.
    return code < std::size(kTypes) ? kTypes[code] : kTypes[0];
}

uint16_t tiffTypeCode(const QString& name)
{
    // Starts behind row 0, so a name that matches nothing and UNKNOWN itself both end at 0. The
    // name ushort gives 3.
    for (uint16_t code = 1; code < std::size(kTypes); ++code)
        if (name.compare(QLatin1String(kTypes[code].name), Qt::CaseInsensitive) == 0)
            return code;
    return 0;
}

QString iptcDatasetName(uint8_t dataset)
{
    for (const DatasetRow& row : kDatasets)
        if (row.dataset == dataset)
            return QString::fromLatin1(row.name);
    return {};
}

int hexDigits(const QString& text, int digits)
{
    // The length must match exactly, so short text is not padded. A sign, a blank or the x of a 0x
    // prefix counts towards the length and then fails below as no digit.
    if (text.size() != digits)
        return -1;
    int value = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const int d = (u >= '0' && u <= '9') ? u - '0'
                    : (u >= 'a' && u <= 'f') ? u - 'a' + 10
                    : (u >= 'A' && u <= 'F') ? u - 'A' + 10
                    : -1;
        if (d < 0)
            return -1;
        // The two digits 1F give 1 * 16 + 15 = 31. Four digits reach at most 65535; from eight
        // digits on, the value may not fit an int.
        value = value * 16 + d;
    }
    return value;
}

} // namespace metadata
