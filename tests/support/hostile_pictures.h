#pragma once
// Hostile pictures made when a test runs, from real encoders: JPEGs cut short,
// with corrupt entropy data or stray bytes before a marker, a progressive JPEG
// whose header declares far more pixels than its data holds, and a flat PNG
// whose few kilobytes unpack to any size; PNGs with a damaged header or chunk.
#include <QByteArray>
#include <QString>

namespace testing_support {

// A baseline JPEG of a noisy gradient, width x height, quality 90.
QByteArray noisyJpeg(int width, int height, bool progressive = false);

// A JPEG of one flat colour with optimised Huffman tables: about the
// smallest a picture of that size can be, a bit or two a block.
QByteArray flatJpeg(int width, int height, bool progressive);

// The offset of the first byte of entropy-coded data after the first SOS.
qsizetype scanDataStart(const QByteArray& jpeg);

// The file cut at a fraction of its entropy-coded data.
QByteArray cutShort(const QByteArray& jpeg, double fraction);
// A transmission error in the middle of the entropy-coded data: a stray
// restart marker followed by noise.
QByteArray corruptEntropyData(const QByteArray& jpeg);
// Bytes that belong to no segment, between the header segments before SOS.
QByteArray strayBytesBeforeMarker(const QByteArray& jpeg);

// A small progressive JPEG whose frame header says width x height.
QByteArray progressiveBomb(int width, int height);
// The JPEG with a frame header whose length does not fit its components.
QByteArray jpegWithBadFrameLength(const QByteArray& jpeg);

// A BMP of a noisy gradient, width x height, written by Qt.
QByteArray noisyBmp(int width, int height);
// A GIF89a of width x height in a 256-colour palette, its image data in
// plain 9-bit codes (a clear code before each 254), as simple encoders
// write it; Qt reads GIF but does not write it.
QByteArray smallGif(int width, int height);

// A PNG of width x height in one flat colour, written with libpng.
void writeFlatPng(const QString& path, int width, int height);

// A whole PNG made by hand: width x height in eight-bit RGB, or palette
// colours with a PLTE chunk.
QByteArray smallPng(int width, int height, bool palette = false);
// A PNG of about a hundred bytes whose header claims width x height; its
// data holds a few rows at most.
QByteArray pngClaiming(quint32 width, quint32 height);
// The PNG with the CRC of its first chunk of this name broken.
QByteArray pngWithBadCrc(const QByteArray& png, const char* chunk);
// The PNG with its first chunk of this name written twice in a row.
QByteArray pngWithChunkTwice(const QByteArray& png, const char* chunk);
// The PNG cut in the middle of its first chunk of this name.
QByteArray pngCutIn(const QByteArray& png, const char* chunk);

} // namespace testing_support
