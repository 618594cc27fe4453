/*
 * Replaces the ICC profile of a JPEG without recoding the picture. The whole file is read and its
 * markers are walked up to the image data, sorting the segments to keep into those before and
 * those after the new profile. A malformed marker ends the call before the output is opened, so
 * the file stays as it was. The output is then the start marker, leading segments, new chunks,
 * trailing segments and the untouched rest.
 */
#include "kit/kit.h"
#include "platform/save_file.h"

#include <QFile>
#include <QSaveFile>

namespace kit {

namespace {

constexpr int kIccChunkData = 65533 - 14; // marker payload less "ICC_PROFILE\0", sequence and count
const QByteArray kIccTag("ICC_PROFILE\0", 12);

// The caller makes sure that two bytes exist at the offset.
quint16 be16(const QByteArray& data, qsizetype at)
{
    return static_cast<quint16>((static_cast<uchar>(data[at]) << 8) | static_cast<uchar>(data[at + 1]));
}

QByteArray iccSegments(const QByteArray& profile)
{
    QByteArray out;
    // Rounded up: 100000 bytes make two chunks, of 65519 and 34481. An empty profile makes none,
    // so embedding it strips the old one.
    const int count = static_cast<int>((profile.size() + kIccChunkData - 1) / kIccChunkData);
    for (int i = 0; i < count; ++i) {
        const QByteArray part = profile.mid(qsizetype(i) * kIccChunkData, kIccChunkData);
        // The length counts its own two bytes but not the marker; a full chunk gives 65535, the
        // most the field holds.
        const int length = 2 + 14 + static_cast<int>(part.size());
        out.append('\xFF').append('\xE2');
        out.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
        out.append(kIccTag).append(static_cast<char>(i + 1)).append(static_cast<char>(count));
        out.append(part);
    }
    return out;
}

} // namespace

bool EmbedICCProfile(const QString& path, const QByteArray& profile)
{
    // Sequence and count are one byte each, and the numbering starts at 1, so 255 chunks are the
    // limit.
    if (profile.size() > qsizetype(kIccChunkData) * 255)
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    in.close();
    if (data.size() < 4 || static_cast<uchar>(data[0]) != 0xFF || static_cast<uchar>(data[1]) != 0xD8)
        return false;

    // The markers before the image data, old ICC chunks left out; the new ones
    // go after the leading JFIF and EXIF segments.
    QByteArray leading, trailing;
    qsizetype pos = 2;
    bool pastLeading = false;
    while (true) {
        if (pos + 4 > data.size() || static_cast<uchar>(data[pos]) != 0xFF)
            return false;
        const uchar marker = static_cast<uchar>(data[pos + 1]);
        if (marker == 0xFF) {
            // Fill bytes are not copied: a segment is taken from the last FF before its marker
            // code.
            ++pos; // fill byte
            continue;
        }
        // Scan data, the end marker and markers without a length stop the walk; all from here on
        // is copied as it is.
        if (marker == 0xDA || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            break;
        const quint16 length = be16(data, pos + 2);
        if (length < 2 || pos + 2 + length > data.size())
            return false;
        const bool icc = marker == 0xE2 && length >= 16 && data.mid(pos + 4, 12) == kIccTag;
        if (!icc) {
            // Once another kind of segment has been seen, later APP0 and APP1 segments go to the
            // trailing part too, which keeps the order of the file.
            pastLeading = pastLeading || (marker != 0xE0 && marker != 0xE1);
            (pastLeading ? trailing : leading).append(data.constData() + pos, 2 + length);
        }
        pos += 2 + length;
    }

    // QSaveFile writes to a temporary file, so the original is replaced only on commit.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray segments = iccSegments(profile);
    const bool written = out.write(data.constData(), 2) == 2 && out.write(leading) == leading.size()
        && out.write(segments) == segments.size() && out.write(trailing) == trailing.size()
        && out.write(data.constData() + pos, data.size() - pos) == data.size() - pos;
    return platform::commitSaveFile(out, written);
}

} // namespace kit
