/*
 * Builds pictures in memory, or on disk for the flat PNG, that are valid, damaged or claim a size
 * their data does not have. The PNG and GIF builders mostly put the bytes together by hand, while
 * the JPEGs come from libjpeg and are then changed at offsets found by walking their segments. The
 * damaging functions work on a copy and throw when the marker or chunk they need is absent. Noise
 * comes from fixed seeds, so the same call gives the same picture again.
 */
#include "hostile_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <vector>

namespace testing_support {
namespace {

// The length is big-endian and counts its own two bytes but not the marker's two. The caller makes
// sure that four bytes are there.
int segmentLength(const QByteArray& data, qsizetype at)
{
    return (static_cast<uchar>(data[at + 2]) << 8) | static_cast<uchar>(data[at + 3]);
}

// The offset of the first marker with this code among the header segments.
qsizetype headerMarker(const QByteArray& jpeg, uchar code)
{
    // Skips the two-byte start marker. A segment of length 16 at offset 2 is followed by one at 2
    // + 2 + 16 = 20.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && static_cast<uchar>(jpeg[at]) == 0xFF) {
        if (static_cast<uchar>(jpeg[at + 1]) == code)
            return at;
        // Compressed data follows the scan header and has no length to step over, so the walk ends
        // here. The test for the wanted code comes first, so the scan header itself can still be
        // found.
        if (static_cast<uchar>(jpeg[at + 1]) == 0xDA)
            break;
        at += 2 + segmentLength(jpeg, at);
    }
    throw std::runtime_error("no such marker before the scan");
}

// Compresses a generated picture to memory. Flat gives one colour, otherwise red rises across,
// green rises downwards and blue is pure noise, which keeps the file large. Full chroma gives all
// components the same sampling, and this must be set after the defaults and before compression
// starts.
QByteArray encode(int width, int height, bool progressive, int quality, bool fullChroma, bool flat = false)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (fullChroma)
        for (int c = 0; c < 3; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    cinfo.optimize_coding = TRUE;
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    QRandomGenerator noise(11);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width && flat; ++x) {
            row[size_t(x) * 3] = 90;
            row[size_t(x) * 3 + 1] = 140;
            row[size_t(x) * 3 + 2] = 200;
        }
        for (int x = 0; x < width && !flat; ++x) {
            row[size_t(x) * 3] = JSAMPLE((x * 255 / width + int(noise.bounded(40))) & 0xFF);
            row[size_t(x) * 3 + 1] = JSAMPLE((y * 255 / height + int(noise.bounded(40))) & 0xFF);
            row[size_t(x) * 3 + 2] = JSAMPLE(noise.bounded(256));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // libjpeg allocates the buffer and may replace it as it grows, so the pointer is final only
    // after finishing. The bytes are copied before it is freed.
    QByteArray data(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

quint32 crc32Of(const QByteArray& bytes)
{
    // The CRC-32 that PNG uses, bit by bit: it starts with all bits set and is inverted at the
    // end. The cast to uchar keeps bytes above 127 from being sign-extended.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const char* name, const QByteArray& data)
{
    // The checksum covers the name and the data, the length field counts the data alone. An empty
    // chunk therefore takes 4 + 4 + 0 + 4 = 12 bytes.
    QByteArray body = QByteArray(name, 4) + data;
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32Of(body), crc.data());
    return chunk + crc;
}

// Writes the signature and the header chunk with 8 bits per sample; colour type 2 is RGB and 3 is
// palette. The size is not checked against anything, which pngClaiming() relies on.
QByteArray pngHeader(quint32 width, quint32 height, int colourType)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = char(colourType);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
}

// A zlib stream: Qt's compressed form without its length in front.
QByteArray deflated(const QByteArray& raw) { return qCompress(raw, 9).mid(4); }

// Where the first chunk of this name starts, and its whole length.
std::pair<qsizetype, qsizetype> findChunk(const QByteArray& png, const char* name)
{
    // Chunks start behind the 8-byte signature. The 12 bytes are the length, name and checksum
    // around the data.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == QByteArray(name, 4))
            return {at, 12 + length};
        at += 12 + length;
    }
    throw std::runtime_error("no such chunk");
}

} // namespace

QByteArray smallPng(int width, int height, bool palette)
{
    QByteArray raw;
    const int bytes = palette ? 1 : 3;
    for (int y = 0; y < height; ++y) {
        // Each row begins with its filter type, here none.
        raw += '\0';
        for (int x = 0; x < width * bytes; ++x)
            raw += char(palette ? (x + y) % 16 : (x * 7 + y * 13) & 0xFF);
    }
    QByteArray png = pngHeader(quint32(width), quint32(height), palette ? 3 : 2);
    // The pixel values stay below 16, so they fit the 16 colours written here. PNG wants the
    // palette before the image data.
    if (palette) {
        QByteArray colours;
        for (int i = 0; i < 16; ++i)
            colours += QByteArray(1, char(i * 16)) + char(255 - i * 16) + char(128);
        png += pngChunk("PLTE", colours);
    }
    return png + pngChunk("IDAT", deflated(raw)) + pngChunk("IEND", {});
}

// The chunks are well formed, but the 64 raw bytes make just one row of 21 RGB pixels (1 + 21 *
// 3), however large the claimed size is.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    return pngHeader(width, height, 2) + pngChunk("IDAT", deflated(QByteArray(64, '\0'))) + pngChunk("IEND", {});
}

QByteArray pngWithBadCrc(const QByteArray& png, const char* chunk)
{
    const auto [at, length] = findChunk(png, chunk);
    QByteArray data = png;
    // This is the last byte of the checksum. XOR with a value other than zero is sure to change
    // it.
    data[at + length - 1] = char(data[at + length - 1] ^ 0x5A);
    return data;
}

QByteArray pngWithChunkTwice(const QByteArray& png, const char* chunk)
{
    const auto [at, length] = findChunk(png, chunk);
    QByteArray data = png;
    // The copy goes right behind the first and keeps a valid checksum, so the repetition is the
    // one thing wrong.
    return data.insert(at + length, png.mid(at, length));
}

QByteArray pngCutIn(const QByteArray& png, const char* chunk)
{
    const auto [at, length] = findChunk(png, chunk);
    // A chunk with 100 data bytes is 112 long, so 56 stay: its 8 leading bytes and 48 of data.
    return png.left(at + length / 2);
}

QByteArray noisyJpeg(int width, int height, bool progressive)
{
    return encode(width, height, progressive, 90, false);
}

QByteArray flatJpeg(int width, int height, bool progressive)
{
    return encode(width, height, progressive, 75, false, true);
}

qsizetype scanDataStart(const QByteArray& jpeg)
{
    const qsizetype sos = headerMarker(jpeg, 0xDA);
    return sos + 2 + segmentLength(jpeg, sos);
}

QByteArray cutShort(const QByteArray& jpeg, double fraction)
{
    const qsizetype start = scanDataStart(jpeg);
    // The fraction applies to what follows the first scan header, so 0 keeps the headers whole and
    // 0.5 keeps half the scan data. In a progressive file the later scan headers count as data.
    return jpeg.left(start + qsizetype((jpeg.size() - start) * fraction));
}

QByteArray corruptEntropyData(const QByteArray& jpeg)
{
    const qsizetype start = scanDataStart(jpeg);
    QByteArray data = jpeg;
    const qsizetype middle = start + (jpeg.size() - start) / 2;
    // Puts a restart marker in the middle of the data, followed by 62 random bytes. The bound
    // keeps them below 0xFF, so they form no further marker. At least 127 bytes must follow the
    // scan header for this to fit.
    data[middle] = char(0xFF);
    data[middle + 1] = char(0xD3);
    QRandomGenerator noise(5);
    for (qsizetype i = 2; i < 64; ++i)
        data[middle + i] = char(noise.bounded(0xFF));
    return data;
}

QByteArray strayBytesBeforeMarker(const QByteArray& jpeg)
{
    QByteArray data = jpeg;
    // None of these bytes is 0xFF, so a decoder has to skip them to reach the marker.
    // headerMarker() stops at them, so scanDataStart() throws for the result.
    return data.insert(headerMarker(jpeg, 0xDA), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
}

// Only the frame header's size is rewritten; the data stays that of a 320 by 240 picture. A
// progressive decoder has to keep coefficients for the whole claimed size. Each side takes two
// bytes, so 65535 is the most: 40000 is stored as 0x9C, 0x40.
QByteArray progressiveBomb(int width, int height)
{
    QByteArray data = encode(320, 240, true, 60, true);
    const qsizetype frame = headerMarker(data, 0xC2);
    data[frame + 5] = char(height >> 8);
    data[frame + 6] = char(height & 0xFF);
    data[frame + 7] = char(width >> 8);
    data[frame + 8] = char(width & 0xFF);
    return data;
}

QByteArray jpegWithBadFrameLength(const QByteArray& jpeg)
{
    QByteArray data = jpeg;
    // This is the baseline frame marker, so a progressive file makes this throw. A frame with
    // three components has length 8 + 3 * 3 = 17, and the 9 written here contradicts that.
    const qsizetype frame = headerMarker(data, 0xC0);
    data[frame + 2] = 0;
    data[frame + 3] = 9;
    return data;
}

QByteArray noisyBmp(int width, int height)
{
    // Needs Qt's JPEG reader. A picture that cannot be decoded is null, fails to save and ends in
    // the same exception.
    QImage image = QImage::fromData(noisyJpeg(width, height), "JPEG").convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        throw std::runtime_error("Qt did not write the BMP");
    return bytes;
}

QByteArray smallGif(int width, int height)
{
    QByteArray gif("GIF89a");
    // GIF stores its numbers with the low byte first.
    const auto u16 = [&gif](int v) { gif += char(v & 0xFF) + QByteArray(1, char(v >> 8)); };
    u16(width);
    u16(height);
    gif += QByteArray("\xF7\x00\x00", 3); // a global table of 256 colours
    for (int i = 0; i < 256; ++i)
        gif += QByteArray(1, char(i)) + char(255 - i) + char((i * 7) & 0xFF);
    gif += ',';
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    gif += '\0';
    gif += char(8); // LZW minimum code size

    // 9-bit codes, least significant bit first; a clear code (256) before
    // every 254 pixels keeps the table from growing into 10-bit codes.
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    // At most 7 bits wait from the call before, so with the 9 new ones 16 of the 32 are in use.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            codes += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    // Pixel 0 also gets a clear code, so the stream starts with one. After a clear the first free
    // entry is 258, and 254 pixels add 253 entries, up to 510, still short of 512, where ten bits
    // would begin.
    for (int i = 0; i < width * height; ++i) {
        if (i % 254 == 0)
            put(256);
        const int x = i % width, y = i / width;
        // The mask keeps the value a plain colour index, away from the clear and end codes. The
        // maximum avoids a division by zero for a picture one pixel wide.
        put((x * 255 / std::max(width - 1, 1) + y * 37) & 0xFF);
    }
    // The end code, after which the bits still waiting are padded with zeros to a whole byte.
    put(257);
    if (count > 0)
        codes += char(bits & 0xFF);
    // A block's length is a single byte, so the codes are split into blocks of at most 255. A
    // block of length zero then ends the data, before the file's closing byte.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    return gif + QByteArray("\x00\x3B", 2);
}

void writeFlatPng(const QString& path, int width, int height)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        throw std::runtime_error("cannot write the PNG");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this must stand before the writing calls.
    // Its structures and the file are released before the throw.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("libpng failed");
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // One row serves the whole picture, so memory use depends on the width and not on the height.
    std::vector<png_byte> row(size_t(width) * 3, 0x80);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

} // namespace testing_support
