// The framework's BMP and GIF readers give a picture of a file cut short,
// the rest black, without a word: the file's own structure tells.
#include "kit/kit_internal.h"

#include <QFile>
#include <QtEndian>
#include <limits>

namespace kit::detail {

namespace {

// Reads a file front to back; every read past its end fails.
class Bytes {
public:
    explicit Bytes(QFile& file) : file_(file), size_(file.size()) {}
    bool skip(qint64 count) { return count >= 0 && file_.pos() + count <= size_ && file_.seek(file_.pos() + count); }
    bool byte(uchar& value) { return file_.getChar(reinterpret_cast<char*>(&value)); }
    bool read(char* into, qint64 count) { return file_.read(into, count) == count; }
    qint64 size() const { return size_; }

private:
    QFile& file_;
    const qint64 size_;
};

constexpr qint64 kPastAnyEnd = std::numeric_limits<qint64>::max();

// The pixel data's end, as the headers declare it; past any end when the
// file ends inside them; 0 when they do not say (a compressed BMP without
// its data size, a header the reader takes in other ways).
qint64 bmpDataEnd(Bytes& in)
{
    char head[14 + 40] = {};
    if (!in.read(head, 14 + 4))
        return kPastAnyEnd;
    const qint64 dataOffset = qFromLittleEndian<quint32>(head + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(head + 14);
    qint64 width = 0, height = 0, bits = 0, compression = 0, dataSize = 0;
    if (headerSize == 12) {
        if (!in.read(head + 18, 8))
            return kPastAnyEnd;
        width = qFromLittleEndian<quint16>(head + 18);
        height = qFromLittleEndian<quint16>(head + 20);
        bits = qFromLittleEndian<quint16>(head + 24);
    } else if (headerSize >= 40) {
        if (!in.read(head + 18, 36))
            return kPastAnyEnd;
        width = qFromLittleEndian<qint32>(head + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(head + 22)));
        bits = qFromLittleEndian<quint16>(head + 28);
        compression = qFromLittleEndian<quint32>(head + 30);
        dataSize = qFromLittleEndian<quint32>(head + 34);
    } else {
        return 0;
    }
    // Past the largest side a picture may have the reader gives nothing anyway.
    if (width <= 0 || width > (1 << 24) || height > (1 << 24))
        return 0;
    // Uncompressed rows (with or without bit fields) are whole 32-bit words.
    if (compression == 0 || compression == 3 || compression == 6)
        return dataOffset + (width * bits + 31) / 32 * 4 * height;
    return dataSize > 0 ? dataOffset + dataSize : 0;
}

// Skips sub-blocks up to the empty one that ends them.
bool skipSubBlocks(Bytes& in)
{
    uchar size = 0;
    do {
        if (!in.byte(size) || !in.skip(size))
            return false;
    } while (size != 0);
    return true;
}

bool skipColourTable(Bytes& in, uchar flags)
{
    return !(flags & 0x80) || in.skip(3 * (2 << (flags & 7)));
}

// Whether the file holds the first image whole: its descriptor, colour
// table and data up to their terminator. Later frames are not read.
bool gifFirstImageWhole(Bytes& in)
{
    char screen[13];
    if (!in.read(screen, 13) || !skipColourTable(in, uchar(screen[10])))
        return false;
    for (;;) {
        uchar introducer = 0;
        if (!in.byte(introducer))
            return false;
        if (introducer == 0x21) { // an extension: its label, then sub-blocks
            if (!in.skip(1) || !skipSubBlocks(in))
                return false;
        } else if (introducer == 0x2C) {
            char descriptor[9];
            return in.read(descriptor, 9) && skipColourTable(in, uchar(descriptor[8])) && in.skip(1)
                && skipSubBlocks(in);
        } else {
            return true; // the trailer or a block the reader judges itself
        }
    }
}

} // namespace

bool endsBeforeItsPicture(const QString& path)
{
    QFile file(path);
    if (!openRegular(file))
        return false;
    const QByteArray head = file.peek(6);
    Bytes in(file);
    if (head.startsWith("BM")) {
        const qint64 end = bmpDataEnd(in);
        return end > in.size();
    }
    if (head == "GIF87a" || head == "GIF89a")
        return !gifFirstImageWhole(in);
    return false;
}

} // namespace kit::detail
