#pragma once
// The names of EXIF/TIFF tags, TIFF value types and IPTC datasets. These
// names are the keys of the metadata table and the names users write in
// "<!--EXIF...Name-->" placeholders, so their spelling is part of the stored
// watermark texts and must never be "corrected".
#include <QString>
#include <cstdint>

namespace metadata {

// The tag's name, or "unknown tag".
QString tagName(uint16_t tag);

struct TiffType {
    int size;           // bytes per component; 0 for a code the table lacks
    const char* name;   // "UBYTE" ... "DOUBLE", or "UNKNOWN"
};
TiffType tiffType(uint16_t code);
// The code of a type name compared ignoring case; 0 for "UNKNOWN" and any
// name the table lacks.
uint16_t tiffTypeCode(const QString& name);

// The name of an application-record dataset, or empty text.
QString iptcDatasetName(uint8_t dataset);

// Two or four hexadecimal digits (either case) to their number; -1 when the
// text is not exactly that many digits.
int hexDigits(const QString& text, int digits);

} // namespace metadata
