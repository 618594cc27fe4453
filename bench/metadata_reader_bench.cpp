// Reading the metadata table of a large camera-style JPEG: the walk must
// cost the same however large the image data behind the header is.
#include "metadata/iptc_picture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// One directory entry before it is laid out. The count is in units of the type, not in bytes: a
// rational has count 1 and 8 bytes of value. Nothing checks the two against each other, so an
// entry written out by hand must keep them in step.
struct Tag {
    uint16_t tag, type;
    uint32_t count;
    QByteArray value; // Intel order
};

// Low byte first, and bits above the sixteenth are dropped: 0x8769 becomes 69 87.
QByteArray le16(uint32_t v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8 & 0xFF); }
QByteArray le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
// The count takes in the closing zero, so a five-letter text has count 6 and no longer fits inside
// its entry.
Tag ascii(uint16_t tag, const QByteArray& s) { return {tag, 2, uint32_t(s.size() + 1), s + '\0'}; }
Tag shortTag(uint16_t tag, uint32_t v) { return {tag, 3, 1, le16(v)}; }
Tag longTag(uint16_t tag, uint32_t v) { return {tag, 4, 1, le32(v)}; }
Tag rational(uint16_t tag, uint32_t n, uint32_t d) { return {tag, 5, 1, le32(n) + le32(d)}; }

// Must agree byte for byte with what directory() writes, because the offsets are worked out from
// it before anything is written. One entry with a 6-byte value gives 2 + 12 + 4 + 6 = 24.
int directorySize(const std::vector<Tag>& tags)
{
    int size = 2 + 12 * int(tags.size()) + 4;
    for (const Tag& t : tags)
        if (t.value.size() > 4)
            size += int(t.value.size() + t.value.size() % 2);
    return size;
}

// Both at and next count from the start of the TIFF block; a next of 0 ends the chain.
QByteArray directory(const std::vector<Tag>& tags, uint32_t at, uint32_t next)
{
    QByteArray out = le16(uint32_t(tags.size())), data;
    // The long values begin right behind the entries and the link: 11 entries at offset 8 put them
    // at 8 + 2 + 132 + 4 = 146.
    const uint32_t dataAt = at + 2 + 12 * uint32_t(tags.size()) + 4;
    for (const Tag& t : tags) {
        out += le16(t.tag) + le16(t.type) + le32(t.count);
        if (t.value.size() <= 4) {
            // A short value sits in the offset field itself, filled up with zeros on the right.
            out += t.value + QByteArray(4 - t.value.size(), '\0');
        } else {
            out += le32(dataAt + uint32_t(data.size()));
            // The filler byte keeps the next value on an even offset; the entry's count leaves it
            // out.
            data += t.value + QByteArray(t.value.size() % 2, '\0');
        }
    }
    return out + le32(next) + data;
}

QByteArray segment(uint8_t marker, const QByteArray& payload)
{
    // The length includes its own two bytes but not the marker, and goes out high byte first,
    // unlike the TIFF data. It has 16 bits, so a payload may hold at most 65,533 bytes.
    const int n = int(payload.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(marker) + char(n >> 8) + char(n & 0xFF) + payload;
}

// What a camera writes: a 60 KB EXIF block with a maker note and a
// thumbnail, an ICC profile, IPTC, the tables, then megabytes of scan data.
QByteArray cameraJpeg(qsizetype scanBytes)
{
    // The 0x8769 entry has to stay last, as its value is filled in through back() below.
    std::vector<Tag> ifd0 = {ascii(0x010f, "Canon"), ascii(0x0110, "Canon EOS R5"), shortTag(0x0112, 6),
                             rational(0x011a, 72, 1), rational(0x011b, 72, 1), shortTag(0x0128, 2),
                             ascii(0x0131, "Firmware Version 1.8.1"), ascii(0x0132, "2024:05:06 07:08:09"),
                             ascii(0x013b, "Jane Doe"), shortTag(0x0213, 2), longTag(0x8769, 0)};
    std::vector<Tag> exif = {rational(0x829a, 1, 125), rational(0x829d, 28, 10), shortTag(0x8822, 3),
                             shortTag(0x8827, 400), {0x9000, 7, 4, "0231"}, ascii(0x9003, "2024:05:06 07:08:09"),
                             ascii(0x9004, "2024:05:06 07:08:09"), {0x9101, 7, 4, QByteArray("\1\2\3\0", 4)},
                             {0x9201, 10, 1, le32(7) + le32(1)}, rational(0x9202, 3, 1),
                             {0x9204, 10, 1, le32(uint32_t(-1)) + le32(3)}, rational(0x9205, 3, 1),
                             shortTag(0x9207, 5), shortTag(0x9209, 16), rational(0x920a, 50, 1),
                             {0x927c, 7, 40000, QByteArray(40000, 'M')}, {0x9286, 7, 264, QByteArray(264, '\0')},
                             ascii(0x9290, "42"), ascii(0x9291, "42"), ascii(0x9292, "42"), {0xa000, 7, 4, "0100"},
                             shortTag(0xa001, 1), longTag(0xa002, 8192), longTag(0xa003, 5464),
                             rational(0xa20e, 8192000, 1441), rational(0xa20f, 5464000, 961), shortTag(0xa210, 2),
                             shortTag(0xa217, 2), {0xa300, 7, 1, "\3"}, {0xa301, 7, 1, "\1"}};
    const QByteArray thumbnail(16000, 'T');
    std::vector<Tag> ifd1 = {shortTag(0x0103, 6), rational(0x011a, 72, 1), rational(0x011b, 72, 1),
                             shortTag(0x0128, 2), longTag(0x0201, 0), longTag(0x0202, uint32_t(thumbnail.size()))};
    const uint32_t at0 = 8;
    const uint32_t atExif = at0 + uint32_t(directorySize(ifd0));
    const uint32_t at1 = atExif + uint32_t(directorySize(exif));
    // The placeholders were four bytes long too, so the sizes already worked out still hold.
    ifd0.back().value = le32(atExif);
    // Index 4 is the 0x0201 entry; the thumbnail follows directly behind this last directory.
    ifd1[4].value = le32(at1 + uint32_t(directorySize(ifd1)));
    // The parts must be joined in the order in which at0, atExif and at1 were added up.
    const QByteArray tiff = "II" + le16(42) + le32(at0) + directory(ifd0, at0, at1) + directory(exif, atExif, 0)
                          + directory(ifd1, at1, 0) + thumbnail;

    QByteArray iptc;
    // Each record is five bytes and its text, the length high byte first. Number 25 comes twice,
    // so a repeated field is read as well.
    for (const auto& [number, text] : std::vector<std::pair<int, QByteArray>>{
             {80, "Jane Doe"}, {90, "Oslo"}, {25, "fjord"}, {25, "dawn"}, {120, "A fjord at dawn"}})
        iptc += QByteArray("\x1C\x02", 2) + char(number) + char(text.size() >> 8) + char(text.size()) + text;
    // The explicit 22 keeps the zeros inside the literal, which would otherwise end it at the
    // first one.
    const QByteArray photoshop = QByteArray("Photoshop 3.0\0" "8BIM\x04\x04\0\0", 22) + le32(0).left(2)
                               + char(iptc.size() >> 8) + char(iptc.size() & 0xFF) + iptc;

    // The fixed seed gives the same file in every run.
    std::mt19937 random(7);
    QByteArray scan(scanBytes, Qt::Uninitialized);
    for (char& c : scan)
        c = char(random() & 0xFE); // no FF: plain entropy-coded data
    return QByteArray("\xFF\xD8", 2) + segment(0xE1, QByteArray("Exif\0\0", 6) + tiff)
         + segment(0xE2, QByteArray("ICC_PROFILE\0\1\1", 14) + QByteArray(3144, 'P')) + segment(0xED, photoshop)
         + segment(0xDB, QByteArray(65, '\1')) + segment(0xC0, QByteArray(15, '\2'))
         + segment(0xC4, QByteArray(416, '\3')) + segment(0xDA, QByteArray(10, '\0')) + scan
         + QByteArray("\xFF\xD9", 2);
}

const QString& cameraFile()
{
    // Both statics are set up on the first call, so the two benchmarks share one file. The folder
    // must be declared before the path, whose initializer uses it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + "/camera.jpg";
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(cameraJpeg(25 * 1000 * 1000)) < 0)
            std::abort();
        return p;
    }();
    return path;
}

void BM_ReadTable25MB(benchmark::State& state)
{
    // Made before the loop, so writing the file is not timed.
    const platform::FolderItem file(cameraFile());
    size_t entries = 0;
    for (auto _ : state) {
        // A new reader each time, so no entries carry over from the last pass.
        IPTCpicture reader;
        reader.ProcessHeader(file);
        entries = size_t(reader.imgEXIF->Count());
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ReadTable25MB)->Unit(benchmark::kMicrosecond);

void BM_Orientation25MB(benchmark::State& state)
{
    const platform::FolderItem file(cameraFile());
    for (auto _ : state) {
        IPTCpicture reader;
        benchmark::DoNotOptimize(reader.ProcessHeader_orienation(file));
    }
}
BENCHMARK(BM_Orientation25MB)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
