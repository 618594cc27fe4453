#pragma once
// The one walk behind IPTCpicture's three operations: the marker segments up
// to the start of the scan, the IPTC datasets of each APP13 segment, and the
// EXIF directories of the first EXIF APP1 segment.
#include "metadata/byte_reader.h"
#include "metadata/iptc_picture.h"

#include <set>

namespace metadata {

// Ifd0: the entries of IFD0 only, into the table.
enum class WalkMode { Full, Orientation, Parse, Ifd0 };

enum class WalkEnd {
    Regular,      // an EXIF block was read
    NoData,       // no EXIF block before the start of the scan
    Error,        // a directory with more than 1000 entries
    Found,        // orientation query: the Orientation entry of IFD0
    NotFound,     // orientation query: IFD0 read without one
    NoExifOffset, // dictionary parse: IFD0 has no ExifOffset entry
};

class HeaderWalk {
public:
    HeaderWalk(IPTCpicture& picture, ByteSource& source, WalkMode mode);

    WalkEnd run();

    IPTCpicture::Table table;
    QString listing;
    QString orientation; // the display text when the end is Found

private:
    struct Stop {
        WalkEnd end;
    };

    void walkSegments(bool& exifRead);
    void readPhotoshop(uint64_t start, uint64_t end);
    void readIptc(uint64_t start, uint64_t end);
    void readExif(uint64_t tiffStart);
    // False when the directory was seen before or its count cannot be read.
    bool readDirectory(uint64_t offset, const char* closing, uint32_t* next);
    void readEntry(const char* entry);
    QByteArray readValue(uint64_t offset, uint64_t size);
    // The position the GPS directory at offset gives, or empty text.
    QString gpsPosition(uint32_t offset);

    IPTCpicture& picture_;
    ByteSource& source_;
    WalkMode mode_;
    uint64_t base_ = 0;          // file offset of the TIFF header
    bool intel_ = false;
    uint64_t valueBudget_ = 0;   // bytes of long values the walk may still read
    std::set<uint64_t> visited_; // directory offsets read so far
    int datasets_ = 0;           // IPTC datasets read so far
};

} // namespace metadata
