#pragma once
// Builds small JPEG headers byte by byte: TIFF directories in either byte
// order, EXIF, XMP and APP13 segments, IPTC datasets.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace jpegtest {

enum Type : uint16_t {
    UBYTE = 1, ASCII, USHORT, ULONG, URATIONAL, SBYTE, UNDEFINED, SSHORT, SLONG, SRATIONAL, FLOAT, DOUBLE
};

int typeSize(uint16_t type);
// Hex text ("00 06", "0006") to bytes.
QByteArray hex(const char* text);
// The bytes with every component of `size` bytes reversed (Motorola <-> Intel).
QByteArray swapComponents(const QByteArray& bytes, int size);

struct Entry {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    QByteArray data;           // the value in file order; more than 4 bytes go out of line
    int pointsTo = -1;         // a LONG holding the offset of directory [pointsTo]
    bool fixedField = false;   // data is the raw 4-byte value field as it stands
};

class Tiff {
public:
    explicit Tiff(bool intel) : intel(intel) {}

    bool intel;
    uint32_t ifd0Offset = 8;
    std::vector<std::vector<Entry>> ifds;
    std::vector<int> next; // next[k]: index of the directory IFD k links to, -1 for none

    // Adds a directory and returns its index.
    int addIfd(std::vector<Entry> entries, int linkTo = -1);

    QByteArray u16(uint32_t v) const;
    QByteArray u32(uint32_t v) const;

    Entry ascii(uint16_t tag, const QByteArray& text) const; // NUL added
    Entry shorts(uint16_t tag, std::initializer_list<uint32_t> values, uint16_t type = USHORT) const;
    Entry longs(uint16_t tag, std::initializer_list<uint32_t> values, uint16_t type = ULONG) const;
    Entry rational(uint16_t tag, uint32_t num, uint32_t den, uint16_t type = URATIONAL) const;
    Entry raw(uint16_t tag, uint16_t type, uint32_t count, const QByteArray& data) const;
    // An entry whose 4-byte value field is given as it stands (offsets that
    // point anywhere, padding that is not zero).
    Entry field(uint16_t tag, uint16_t type, uint32_t count, const QByteArray& fieldBytes) const;
    Entry pointer(uint16_t tag, int ifd) const;

    // Offsets of the directories from the TIFF header, once laid out.
    std::vector<uint32_t> offsets() const;
    QByteArray build() const;
};

QByteArray segment(uint8_t marker, const QByteArray& payload);
QByteArray app0(); // a JFIF APP0 with length field 16
QByteArray exifApp1(const QByteArray& tiff);
QByteArray xmpApp1();
QByteArray dataset(uint8_t record, uint8_t number, const QByteArray& value);
// An APP13 "Photoshop 3.0" segment with the IPTC block as resource 0x0404,
// after a resolution resource with a name when `otherFirst`.
QByteArray app13(const QByteArray& iptc, bool otherFirst = false);
// FF D8, the segments, a short scan and FF D9.
QByteArray jpeg(std::initializer_list<QByteArray> segments);

} // namespace jpegtest
