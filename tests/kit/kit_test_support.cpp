/*
 * Builds test data from arithmetic alone, so that each run gets the same bytes: patterned pictures
 * and ICC profiles of roughly a chosen length. A profile grows as a tag table and tag data side by
 * side, since a table entry needs its tag's offset. The header is filled in last, when the total
 * size is known.
 */
#include "kit_test_support.h"

#include <QtEndian>
#include <algorithm>

namespace kit_tests {

platform::PicturePtr patterned(int width, int height, bool withMask)
{
    auto picture = platform::Picture::create(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture->image().scanLine(y));
        // Channels wrap at 256: x = 40 gives red 280 & 0xFF = 24.
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x * 7 & 0xFF, y * 11 & 0xFF, (x + y) * 3 & 0xFF);
    }
    if (withMask) {
        auto mask = picture->Mask();
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(mask->image().scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int v = (x * 13 + y * 5) & 0xFF;
                row[x] = qRgb(v, v, v);
            }
        }
    }
    return picture;
}

namespace {
void put32(QByteArray& b, int at, quint32 v) { qToBigEndian(v, b.data() + at); }
void append32(QByteArray& b, quint32 v)
{
    b.resize(b.size() + 4);
    put32(b, static_cast<int>(b.size()) - 4, v);
}
void appendXyz(QByteArray& b, double x, double y, double z)
{
    b.append("XYZ \0\0\0\0", 8);
    // Signed 16.16 fixed point, truncated: 0.9642 * 65536 = 63189.8 is stored as 63189.
    for (double v : {x, y, z})
        append32(b, static_cast<quint32>(static_cast<qint32>(v * 65536)));
}
} // namespace

QByteArray largeProfile(int bytes)
{
    // Header, a tag table of seven entries, then the tags; the three tone
    // curves share one long table.
    const int entries = 7;
    QByteArray p(128, '\0');
    append32(p, entries);
    const int tableEnd = 128 + 4 + 12 * entries;
    QByteArray tags;
    auto addTag = [&](const char* sig, const QByteArray& data, QByteArray& table) {
        // Tags start on a multiple of four, so padding comes before the offset is taken. Offsets
        // count from the start of the profile: the first tag lies at 216.
        while ((tableEnd + tags.size()) % 4)
            tags.append('\0');
        table.append(sig, 4);
        append32(table, static_cast<quint32>(tableEnd + tags.size()));
        append32(table, static_cast<quint32>(data.size()));
        tags.append(data);
    };
    QByteArray table;
    QByteArray xyz;
    appendXyz(xyz, 0.9642, 1.0, 0.8249);
    addTag("wtpt", xyz, table);
    const double primaries[3][3] = {{0.4361, 0.2225, 0.0139}, {0.3851, 0.7169, 0.0971}, {0.1431, 0.0606, 0.7141}};
    const char* names[3] = {"rXYZ", "gXYZ", "bXYZ"};
    for (int i = 0; i < 3; ++i) {
        xyz.clear();
        appendXyz(xyz, primaries[i][0], primaries[i][1], primaries[i][2]);
        addTag(names[i], xyz, table);
    }
    // For bytes = 150000 this gives 74842 points and a profile of 149992 bytes. At least 2 points
    // are needed, or the ramp below would divide by zero.
    const int points = std::max(2, (bytes - tableEnd - 100) / 2);
    QByteArray curve("curv\0\0\0\0", 8);
    append32(curve, static_cast<quint32>(points));
    for (int i = 0; i < points; ++i) {
        const quint16 v = static_cast<quint16>(65535.0 * i / (points - 1));
        curve.append(static_cast<char>(v >> 8)).append(static_cast<char>(v & 0xFF));
    }
    addTag("rTRC", curve, table);
    // Must be taken right after rTRC is added, while its entry is the last one.
    const QByteArray curveEntry = table.right(12);
    for (const char* sig : {"gTRC", "bTRC"})
        table.append(sig, 4).append(curveEntry.mid(4));
    p.append(table);
    p.append(tags);
    // Must equal the real length: a profile whose stated size differs is refused as invalid.
    put32(p, 0, static_cast<quint32>(p.size()));
    p.replace(8, 4, QByteArray("\x02\x10\0\0", 4));
    p.replace(12, 12, QByteArray("mntrRGB XYZ "));
    p.replace(36, 4, QByteArray("acsp"));
    QByteArray d50;
    for (double v : {0.9642, 1.0, 0.8249})
        append32(d50, static_cast<quint32>(v * 65536));
    p.replace(68, 12, d50);
    return p;
}

} // namespace kit_tests
