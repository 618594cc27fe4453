/*
 * Assembles JPEG headers in memory so that tests control each byte the reader sees. A Tiff
 * collects entries and directories first; build() then asks offsets() where each directory will
 * land and writes the bytes, so a pointer or link may name a directory that comes later. The
 * byte-order flag applies to the TIFF part alone, while segment lengths, IPTC datasets and
 * Photoshop resources are written high byte first. The finished TIFF block is wrapped by
 * exifApp1() and joined with other segments by jpeg().
 */
#include "jpeg_builder.h"

#include <stdexcept>

namespace jpegtest {

// The table is indexed by the TIFF type number, so URATIONAL, 5, gives 8. Type 0 and types from 13
// up give 0.
int typeSize(uint16_t type)
{
    static const int sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return type < 13 ? sizes[type] : 0;
}

QByteArray hex(const char* text)
{
    QByteArray digits(text);
    digits.replace(' ', "");
    return QByteArray::fromHex(digits);
}

// Only whole groups are reversed: five bytes with size 2 keep their last byte in place. The size
// check also matters for 0, with which the loop would never advance.
QByteArray swapComponents(const QByteArray& bytes, int size)
{
    QByteArray out = bytes;
    if (size > 1)
        for (qsizetype i = 0; i + size <= out.size(); i += size)
            std::reverse(out.begin() + i, out.begin() + i + size);
    return out;
}

// ifds and next grow together, as build() reads both with the same index. linkTo may name a
// directory not added yet.
int Tiff::addIfd(std::vector<Entry> entries, int linkTo)
{
    ifds.push_back(std::move(entries));
    next.push_back(linkTo);
    return int(ifds.size()) - 1;
}

// Keeps the low 16 bits: 0x0112 becomes 12 01 for Intel and 01 12 for Motorola.
QByteArray Tiff::u16(uint32_t v) const
{
    QByteArray b(2, 0);
    b[intel ? 0 : 1] = char(v & 0xFF);
    b[intel ? 1 : 0] = char(v >> 8 & 0xFF);
    return b;
}

QByteArray Tiff::u32(uint32_t v) const
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[intel ? i : 3 - i] = char(v >> (8 * i) & 0xFF);
    return b;
}

// The count includes the NUL, so "Canon" counts 6 and is stored out of line.
Entry Tiff::ascii(uint16_t tag, const QByteArray& text) const
{
    return raw(tag, ASCII, uint32_t(text.size() + 1), text + QByteArray(1, '\0'));
}

// The type is only a label here: each value takes two bytes whatever type is passed.
Entry Tiff::shorts(uint16_t tag, std::initializer_list<uint32_t> values, uint16_t type) const
{
    QByteArray data;
    for (uint32_t v : values)
        data += u16(v);
    return raw(tag, type, uint32_t(values.size()), data);
}

Entry Tiff::longs(uint16_t tag, std::initializer_list<uint32_t> values, uint16_t type) const
{
    QByteArray data;
    for (uint32_t v : values)
        data += u32(v);
    return raw(tag, type, uint32_t(values.size()), data);
}

// One value of eight bytes, hence count 1. A negative number is passed as its 32-bit two's
// complement pattern.
Entry Tiff::rational(uint16_t tag, uint32_t num, uint32_t den, uint16_t type) const
{
    return raw(tag, type, 1, u32(num) + u32(den));
}

// The count is stored as given and not compared with the data, so a test can make the two
// disagree.
Entry Tiff::raw(uint16_t tag, uint16_t type, uint32_t count, const QByteArray& data) const
{
    Entry e;
    e.tag = tag;
    e.type = type;
    e.count = count;
    e.data = data;
    return e;
}

// The flag keeps build() from moving the bytes out of line. Pass at most four, since more would
// stretch the 12-byte entry.
Entry Tiff::field(uint16_t tag, uint16_t type, uint32_t count, const QByteArray& fieldBytes) const
{
    Entry e = raw(tag, type, count, fieldBytes);
    e.fixedField = true;
    return e;
}

// The data stays empty because the offset is known only once build() has the layout.
Entry Tiff::pointer(uint16_t tag, int ifd) const
{
    Entry e = raw(tag, ULONG, 1, {});
    e.pointsTo = ifd;
    return e;
}

namespace {
// Bytes an entry adds behind its directory, rounded up to even: 7 becomes 8, while a value of up
// to 4 bytes fits in the entry and adds 0.
qsizetype outOfLine(const Entry& e)
{
    if (e.fixedField || e.pointsTo >= 0 || e.data.size() <= 4)
        return 0;
    return e.data.size() + e.data.size() % 2;
}
} // namespace

// A directory takes 2 bytes for its count, 12 per entry, 4 for the link, then its long values.
// With "Canon" and a pointer in IFD0 at 8, the next one starts at 8 + 2 + 24 + 4 + 6 = 44.
std::vector<uint32_t> Tiff::offsets() const
{
    std::vector<uint32_t> at;
    uint32_t pos = ifd0Offset;
    for (const auto& ifd : ifds) {
        at.push_back(pos);
        pos += uint32_t(2 + 12 * ifd.size() + 4);
        for (const Entry& e : ifd)
            pos += uint32_t(outOfLine(e));
    }
    return at;
}

QByteArray Tiff::build() const
{
    const std::vector<uint32_t> at = offsets();
    QByteArray out = intel ? QByteArray("II") : QByteArray("MM");
    out += u16(42) + u32(ifd0Offset);
    // The header itself is 8 bytes, so ifd0Offset must be at least 8; a larger one leaves a gap of
    // zeros.
    out += QByteArray(int(ifd0Offset) - 8, '\0');
    for (size_t k = 0; k < ifds.size(); ++k) {
        // Stops a test from running on wrong pointers if this loop and offsets() ever disagree
        // about sizes.
        if (uint32_t(out.size()) != at[k])
            throw std::logic_error("directory layout");
        const auto& ifd = ifds[k];
        uint32_t data = at[k] + uint32_t(2 + 12 * ifd.size() + 4);
        QByteArray entries = u16(uint32_t(ifd.size()));
        QByteArray values;
        for (const Entry& e : ifd) {
            entries += u16(e.tag) + u16(e.type) + u32(e.count);
            if (e.pointsTo >= 0) {
                entries += u32(at[size_t(e.pointsTo)]);
            } else if (e.fixedField || e.data.size() <= 4) {
                // Short values sit at the start of the field, in both byte orders: a Motorola
                // SHORT 6 is 00 06 00 00.
                entries += e.data + QByteArray(4 - e.data.size(), '\0');
            } else {
                entries += u32(data);
                values += e.data + QByteArray(e.data.size() % 2, '\0');
                data += uint32_t(outOfLine(e));
            }
        }
        // An offset of 0 ends the chain of directories.
        const int link = next[k];
        out += entries + u32(link >= 0 ? at[size_t(link)] : 0) + values;
    }
    return out;
}

// The length counts its own two bytes but not the marker, so 14 bytes of payload give 16. It has
// to fit in 16 bits.
QByteArray segment(uint8_t marker, const QByteArray& payload)
{
    QByteArray s;
    s += char(0xFF);
    s += char(marker);
    const int length = int(payload.size()) + 2;
    s += char(length >> 8);
    s += char(length & 0xFF);
    return s + payload;
}

// The explicit size is needed because the payload contains NULs.
QByteArray app0()
{
    return segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
}

QByteArray exifApp1(const QByteArray& tiff)
{
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

// XMP shares marker E1 with EXIF. Its Make of "Wrong" would show up if a reader took this segment
// for the EXIF one.
QByteArray xmpApp1()
{
    return segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)
                             + "<x:xmpmeta xmlns:x='adobe:ns:meta/'><Make>Wrong</Make></x:xmpmeta>");
}

QByteArray dataset(uint8_t record, uint8_t number, const QByteArray& value)
{
    QByteArray d;
    d += char(0x1C);
    d += char(record);
    d += char(number);
    d += char(value.size() >> 8);
    d += char(value.size() & 0xFF);
    return d + value;
}

namespace {
// The name is a length byte plus text, padded to even: "res" fills 4 bytes, an empty name 2. Data
// is padded too, but its length field leaves the pad byte out.
QByteArray resource(uint16_t id, const QByteArray& name, const QByteArray& data)
{
    QByteArray r("8BIM");
    r += char(id >> 8);
    r += char(id & 0xFF);
    QByteArray pascal = char(name.size()) + name;
    if (pascal.size() % 2)
        pascal += '\0';
    r += pascal;
    const uint32_t n = uint32_t(data.size());
    r += char(n >> 24);
    r += char(n >> 16 & 0xFF);
    r += char(n >> 8 & 0xFF);
    r += char(n & 0xFF);
    r += data;
    if (data.size() % 2)
        r += '\0';
    return r;
}
} // namespace

QByteArray app13(const QByteArray& iptc, bool otherFirst)
{
    QByteArray payload("Photoshop 3.0\0", 14);
    if (otherFirst)
        payload += resource(0x03ED, "res", hex("0048000000010001 0048000000010001"));
    payload += resource(0x0404, {}, iptc);
    return segment(0xED, payload);
}

// An empty array adds nothing, so callers can pass an optional segment unconditionally.
QByteArray jpeg(std::initializer_list<QByteArray> segments)
{
    QByteArray j = hex("FFD8");
    for (const QByteArray& s : segments)
        j += s;
    // A scan header and a few bytes of "image data" holding an APP13-like pair
    // that the reader must not take for a segment.
    j += hex("FFDA 0008 01 01 00 00 3F 00") + hex("12 34 FF 00 FF ED 00 10 56 78") + hex("FFD9");
    return j;
}

} // namespace jpegtest
