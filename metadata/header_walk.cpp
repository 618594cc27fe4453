/*
 * Walks a JPEG's marker segments and turns IPTC datasets and EXIF directory entries into a table
 * of names and texts and a listing. run drives walkSegments, which hands APP13 segments to
 * readPhotoshop and readIptc and the first EXIF segment to readExif; from there readDirectory and
 * readEntry take IFD0 and the directories it leads to. Stop carries an early result straight up to
 * run, while Malformed is caught near the structure that broke, so what was read before it stays.
 * Visited offsets, the dataset count and the value budget last for the whole walk and are not
 * reset by run.
 */
#include "metadata/header_walk.h"

#include "metadata/gps_position.h"
#include "metadata/tag_names.h"
#include "metadata/value_format.h"
#include "platform/numbers.h"

#include <cmath>
#include <cstring>

namespace metadata {

namespace {

constexpr int kMaxEntries = 1000;
constexpr uint16_t kAscii = 2, kLong = 4, kRational = 5, kIfd = 13;
constexpr uint16_t kGpsInfo = 0x8825;
// Real files hold a few dozen datasets; a file made of nothing but empty
// datasets would otherwise grow the listing to many times its own size.
constexpr int kMaxDatasets = 10000;
const QString kLineEnd = QStringLiteral("\n");

QString closingLine(const char* directory)
{
    const QString stars(31, QLatin1Char('*'));
    return stars + QStringLiteral("End of ") + QLatin1String(directory) + stars + kLineEnd;
}

bool isResourceSignature(const char* s)
{
    // Photoshop writes 8BIM; a few other programs use their own signatures
    // for resources of the same layout.
    return std::memcmp(s, "8BIM", 4) == 0 || std::memcmp(s, "PHUT", 4) == 0 || std::memcmp(s, "AgHg", 4) == 0
        || std::memcmp(s, "DCSR", 4) == 0;
}

} // namespace

HeaderWalk::HeaderWalk(IPTCpicture& picture, ByteSource& source, WalkMode mode)
    : table(std::make_shared<platform::Dictionary>()), picture_(picture), source_(source), mode_(mode),
      valueBudget_(source.size())
{
}

WalkEnd HeaderWalk::run()
{
    char soi[2];
    try {
        source_.readExact(0, soi, 2);
    } catch (const Malformed&) {
        return WalkEnd::NoData;
    }
    if (uint8_t(soi[0]) != 0xFF || uint8_t(soi[1]) != 0xD8)
        return WalkEnd::NoData;
    try {
        bool exifRead = false;
        walkSegments(exifRead);
        // Reached when the segments ended without a Stop. An EXIF identifier is enough for
        // Regular, even if the directories behind it were cut short.
        return exifRead ? WalkEnd::Regular : WalkEnd::NoData;
    } catch (const Stop& stop) {
        return stop.end;
    }
}

void HeaderWalk::walkSegments(bool& exifRead)
{
    Cursor c(source_, 2, source_.size());
    bool first = true;
    try {
        while (!c.atEnd()) {
            if (c.u8() != 0xFF) {
                if (first)
                    picture_.JFIFData = QStringLiteral("0");
                return; // not a marker: the segments are over
            }
            uint8_t marker = c.u8();
            while (marker == 0xFF) // fill bytes before a marker
                marker = c.u8();
            if (first && marker != 0xE0)
                picture_.JFIFData = QStringLiteral("0");
            first = false;
            if (marker == 0xDA || marker == 0xD9)
                return; // start of scan or end of image
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
                continue; // markers without a segment
            const uint16_t length = c.u16be();
            if (length < 2)
                return;
            const uint64_t start = c.pos();
            // The length counts its own two bytes, which are already read: a length of 16 leaves
            // 14 bytes of data. The test for less than 2 keeps end from falling below start.
            const uint64_t end = start + length - 2;
            if (marker == 0xE1 && !exifRead && end - start >= 6) {
                char id[6];
                c.take(id, 6);
                if (std::memcmp(id, "Exif\0\0", 6) == 0) {
                    // Set before the read, so a later EXIF segment is passed over like any other.
                    exifRead = true;
                    readExif(start + 6);
                } else {
                    picture_.JfifSize = QString::number(length);
                }
            } else if (marker == 0xED) {
                readPhotoshop(start, end);
            } else {
                picture_.JfifSize = QString::number(length);
            }
            if (end >= source_.size())
                return;
            // The segment readers use cursors of their own and the identifier check moves this one
            // by 6 bytes, so the next marker is found from the length, not from what was read.
            c.seek(end);
        }
    } catch (const Malformed&) {
        if (first)
            picture_.JFIFData = QStringLiteral("0");
    }
}

void HeaderWalk::readPhotoshop(uint64_t start, uint64_t end)
{
    Cursor c(source_, start, end);
    try {
        char identifier[14];
        c.take(identifier, 14);
        if (std::memcmp(identifier, "Photoshop 3.0\0", 14) != 0)
            return;
        // The smallest resource takes 12 bytes: signature 4, number 2, name length and padding 2,
        // size 4.
        while (c.left() >= 12) {
            char signature[4];
            c.take(signature, 4);
            if (!isResourceSignature(signature))
                return;
            const uint16_t resource = c.u16be();
            const uint8_t nameLength = c.u8();
            // The length byte counts towards the even total: an empty name skips 1 byte, a name of
            // 3 skips 3, a name of 4 skips 5.
            c.skip(nameLength + ((nameLength + 1) % 2)); // the name is padded to even
            const uint64_t size = c.u32be();
            const uint64_t dataStart = c.pos();
            const uint64_t dataEnd = checkedAdd(dataStart, size);
            if (resource == 0x0404)
                readIptc(dataStart, dataEnd < c.end() ? dataEnd : c.end());
            // Data of odd size has one padding byte, so 5 bytes of data put the next resource 6
            // bytes after dataStart.
            const uint64_t next = checkedAdd(dataEnd, size % 2);
            if (next >= c.end())
                return;
            c.seek(next);
        }
    } catch (const Malformed&) {
    }
}

void HeaderWalk::readIptc(uint64_t start, uint64_t end)
{
    Cursor c(source_, start, end);
    try {
        // The count runs over all APP13 segments of the walk, so spreading datasets among segments
        // does not raise the limit.
        while (!c.atEnd() && datasets_ < kMaxDatasets) {
            if (c.u8() != 0x1C)
                return; // padding or garbage: the datasets are over
            const uint8_t record = c.u8();
            const uint8_t dataset = c.u8();
            uint64_t size = c.u16be();
            if (size & 0x8000) {
                // An extended dataset: the low bits count the bytes of the size.
                const unsigned digits = unsigned(size & 0x7FFF);
                // 0x8004 means that the next 4 bytes hold the size, highest first. More than 8
                // would not fit into size.
                enforce(digits <= 8, "oversized IPTC size field");
                size = 0;
                for (unsigned i = 0; i < digits; ++i)
                    size = size << 8 | c.u8();
            }
            // A size past the end yields the bytes that are there and leaves the cursor at the
            // end, so this dataset is then the last one.
            const QByteArray bytes = c.bytesCut(size);
            ++datasets_;
            // Only the application record holds the named datasets; 1:90,
            // the envelope's character set, is no City.
            const QString name = record == 2 ? iptcDatasetName(dataset) : QString();
            const QString value = decodeText(bytes).trimmed();
            listing += QStringLiteral("Tag Name = ") + name + QStringLiteral("\t TagValue = ") + value + kLineEnd;
            if (mode_ != WalkMode::Parse || !name.isEmpty())
                table->setValue(name, value);
        }
    } catch (const Malformed&) {
    }
}

void HeaderWalk::readExif(uint64_t tiffStart)
{
    base_ = tiffStart;
    char header[8];
    try {
        source_.readExact(base_, header, 8);
    } catch (const Malformed&) {
        // A header that cannot be read ends a query with the result its mode uses for a miss; the
        // full walk goes on with the next segment.
        if (mode_ == WalkMode::Orientation || mode_ == WalkMode::Ifd0)
            throw Stop{WalkEnd::NotFound};
        if (mode_ == WalkMode::Parse)
            throw Stop{WalkEnd::NoExifOffset};
        return;
    }
    intel_ = (header[0] == 'I' || header[0] == 'i') && (header[1] == 'I' || header[1] == 'i');
    const uint32_t ifd0 = get32(header + 4, intel_);
    uint32_t next = 0;
    // The TIFF header itself takes 8 bytes, so a smaller offset is raised to 8.
    readDirectory(ifd0 > 8 ? ifd0 : 8, "IFD0", &next);
    // readEntry throws Found at the Orientation entry, so coming back here means that none was
    // read.
    if (mode_ == WalkMode::Orientation)
        throw Stop{WalkEnd::NotFound};
    if (mode_ == WalkMode::Ifd0)
        throw Stop{WalkEnd::Regular};

    // readEntry stored the offset as display text, so it is turned back into a number here. -1
    // marks a missing entry and keeps it apart from a stored 0.
    const QVariant stored = table->Value(QStringLiteral("exifoffset"));
    const double e = stored.isValid() ? platform::Val(stored.toString()) : -1;
    if (mode_ == WalkMode::Parse && e < 0)
        throw Stop{WalkEnd::NoExifOffset};
    // The range test comes before the cast because converting a double that uint32_t cannot hold
    // is undefined. Such a value becomes 0, and no further directory is read.
    const uint32_t exif = e > 0 && e <= 4294967295.0 ? uint32_t(e) : 0;
    if (exif == 0)
        return;
    uint32_t linked = 0;
    readDirectory(exif, "SubIFD", &linked);
    if (next != 0) {
        readDirectory(next, "IFD1", nullptr);
        if (linked != 0)
            readDirectory(linked, "interOperabilityIFD", nullptr);
    }
}

bool HeaderWalk::readDirectory(uint64_t offset, const char* closing, uint32_t* next)
{
    // Offsets count from the TIFF header at base_. The caller's link stays 0 unless all entries
    // and the four bytes after them could be read.
    if (next)
        *next = 0;
    if (!visited_.insert(offset).second)
        return false; // a loop back to a directory read before
    const uint64_t at = checkedAdd(base_, offset);
    char word[4];
    try {
        source_.readExact(at, word, 2);
    } catch (const Malformed&) {
        return false;
    }
    const int count = get16(word, intel_);
    // Too many entries end the whole walk, unlike a directory cut short by the end of the file,
    // whose entries read so far are kept.
    if (count > kMaxEntries)
        throw Stop{WalkEnd::Error};
    int read = 0;
    for (; read < count; ++read) {
        char entry[12];
        try {
            source_.readExact(at + 2 + 12 * uint64_t(read), entry, 12);
        } catch (const Malformed&) {
            break; // the directory runs past the end of the file
        }
        readEntry(entry);
    }
    if (mode_ == WalkMode::Orientation)
        return true;
    listing += closingLine(closing);
    if (next && read == count) {
        try {
            source_.readExact(at + 2 + 12 * uint64_t(count), word, 4);
            *next = get32(word, intel_);
        } catch (const Malformed&) {
        }
    }
    return true;
}

void HeaderWalk::readEntry(const char* entry)
{
    // An entry has 12 bytes: tag 2, type 2, count 4, then 4 that hold either the value or its
    // offset from the TIFF header.
    const uint16_t tag = get16(entry, intel_);
    const uint16_t type = get16(entry + 2, intel_);
    const uint32_t count = get32(entry + 4, intel_);
    const TiffType t = tiffType(type);
    picture_.JType = QLatin1String(t.name);
    // Multiplied in 64 bits, since a wrapped 32-bit product could make a huge value look short
    // enough to lie in the entry.
    const uint64_t total = uint64_t(count) * uint64_t(t.size);
    QByteArray value;
    // Up to 4 bytes stand in the entry itself: two 16-bit numbers fit, a rational of 8 bytes does
    // not.
    if (total <= 4)
        value = QByteArray(entry + 8, qsizetype(total));
    else if (valueNeedsBytes(type, tag))
        value = readValue(get32(entry + 8, intel_), total);
    // GPSInfo points at the GPS directory: the photo's position is shown, not the offset.
    const bool gps = tag == kGpsInfo && (type == kLong || type == kIfd) && count == 1 && mode_ != WalkMode::Orientation;
    const QString display = gps ? gpsPosition(get32(entry + 8, intel_)) : formatValue(type, tag, intel_, value).trimmed();
    if (mode_ == WalkMode::Orientation && tag == 0x0112) {
        orientation = display;
        // This passes through readDirectory, readExif and walkSegments at once, as their handlers
        // catch only Malformed, and ends in run.
        throw Stop{WalkEnd::Found};
    }
    const QString name = tagName(tag);
    listing += QStringLiteral("Tag Name = ") + name + QStringLiteral("\t Tag type = ") + QLatin1String(t.name)
             + QStringLiteral("\t TagValue = ") + display + kLineEnd;
    table->setValue(name, display);
}

QString HeaderWalk::gpsPosition(uint32_t offset)
{
    GpsCoordinate latitude, longitude;
    try {
        const uint64_t at = checkedAdd(base_, offset);
        char word[2];
        source_.readExact(at, word, 2);
        const int count = get16(word, intel_);
        enforce(count <= kMaxEntries, "oversized GPS directory");
        for (int i = 0; i < count; ++i) {
            char entry[12];
            source_.readExact(at + 2 + 12 * uint64_t(i), entry, 12);
            const uint16_t tag = get16(entry, intel_);
            if (tag < 1 || tag > 4)
                continue;
            // 1 and 2 the latitude's reference and value, 3 and 4 the longitude's.
            GpsCoordinate& c = tag <= 2 ? latitude : longitude;
            const uint16_t type = get16(entry + 2, intel_);
            const uint32_t n = get32(entry + 4, intel_);
            // With 4 characters at most the text lies in the entry itself; "N" and its closing NUL
            // make n = 2.
            if (tag % 2 == 1 && type == kAscii && n >= 1 && n <= 4) {
                const QByteArray text(entry + 8, n);
                const qsizetype nul = text.indexOf('\0');
                c.ref = QString::fromLatin1(nul < 0 ? text : text.first(nul));
            } else if (tag % 2 == 0 && type == kRational && n >= 1 && n <= 3) {
                // Each number is a numerator and a denominator of 4 bytes, so three take 24. If
                // the read is cut to 20 bytes, the loop below keeps two.
                const QByteArray v = readValue(get32(entry + 8, intel_), uint64_t(n) * 8);
                c.parts.clear();
                for (qsizetype k = 0; k + 8 <= v.size(); k += 8) {
                    const uint32_t den = get32(v.constData() + k + 4, intel_);
                    // 123/10 gives 12.3. A zero denominator gives NaN, which gpsPositionText
                    // rejects, so the whole position comes out empty.
                    c.parts.push_back(den == 0 ? std::nan("") : double(get32(v.constData() + k, intel_)) / den);
                }
            }
        }
    } catch (const Malformed&) {
        // The entries read before the directory ran out stand.
    }
    return gpsPositionText(latitude, longitude);
}

QByteArray HeaderWalk::readValue(uint64_t offset, uint64_t size)
{
    // Cut at the end of the file, and in all no more value bytes than the
    // file holds, however many entries point at the same bytes.
    QByteArray bytes = source_.readCut(base_ + offset, size < valueBudget_ ? size : valueBudget_);
    // Charged with the bytes really read: in a file of 1000 bytes, after one value of 600 the next
    // gets 400 at most.
    valueBudget_ -= uint64_t(bytes.size());
    return bytes;
}

} // namespace metadata
