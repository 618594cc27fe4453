/*
 * Tells what a path holds by its first bytes, never by its name, and offers the checks the
 * decoders share. A path is tested with stat before it is opened, then one short read is matched
 * against the signatures in turn. The optional report is filled only on certain refusals, so a
 * caller can say why nothing was opened. Densities are turned into dots per inch here as well.
 */
#include "kit/kit_internal.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace kit {

// stat follows symbolic links, so a link to a regular file passes, while a directory, pipe or
// device does not.
bool IsRegularFile(const QString& path)
{
    struct stat info{};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace kit

namespace kit::detail {

namespace {

// A text-mode transfer changes the line ends after "\x89PNG", a damaged
// disk a byte: either is still a PNG, whose reader names the damage.
bool isPngSignature(const QByteArray& head)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (head.size() >= 4 && std::memcmp(head.constData(), signature, 4) == 0)
        return true;
    // Seven of the eight bytes must agree, so one damaged byte is forgiven, even among the first
    // four. A head of fewer than seven bytes cannot pass this way.
    int same = 0;
    for (int i = 0; i < 8 && i < head.size(); ++i)
        same += head[i] == signature[i];
    return same >= 7;
}

// A head too short for the range is a mismatch, not an out-of-bounds read.
bool at(const QByteArray& head, qsizetype offset, const char* bytes, qsizetype size)
{
    return head.size() >= offset + size && std::memcmp(head.constData() + offset, bytes, size_t(size)) == 0;
}

} // namespace

QString isoMediaKind(const QByteArray& head)
{
    if (!at(head, 4, "ftyp", 4))
        return {};
    // The "ftyp" match above proves at least eight bytes, so the size can be read. A box of 24
    // bytes gives the brands at 8, 16 and 20; a size under 12 gives none, and the kind stays
    // empty.
    const qsizetype boxEnd = std::min<qsizetype>(head.size(), qFromBigEndian<quint32>(head.constData()));
    QList<QByteArray> brands;
    for (qsizetype i = 8; i + 4 <= boxEnd; i += 4)
        if (i != 12) // the minor version
            brands << head.mid(i, 4);
    const auto any = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (brands.contains(QByteArray(name)))
                return true;
        return false;
    };
    // The specific brands go first: an AVIF or HEIC file commonly lists the general "mif1" too and
    // would otherwise be called HEIF.
    if (any({"avif", "avis"}))
        return QStringLiteral("AVIF");
    if (any({"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs"}))
        return QStringLiteral("HEIC");
    if (any({"mif1", "msf1"}))
        return QStringLiteral("HEIF");
    return {};
}

bool openRegular(QFile& file, QIODevice::OpenMode mode)
{
    // The test comes before the open, since opening a pipe can block until something writes to it.
    return IsRegularFile(file.fileName()) && file.open(mode);
}

bool isRegularOrReported(const QString& path, DecodeReport* report)
{
    if (IsRegularFile(path))
        return true;
    struct stat info{};
    // A missing path or a directory leaves the report untouched.
    if (report && ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode))
        report->notRegular = true;
    return false;
}

bool fitsMemoryBudget(qint64 width, qint64 height, qint64 decoderBytes, DecodeReport* report)
{
    // A need equal to the budget still fits. The report gets the size and the need only on
    // refusal.
    const qint64 need = platform::pictureWorkingSet(width, height, decoderBytes);
    if (need <= platform::pictureMemoryBudget())
        return true;
    if (report) {
        report->memoryNeeded = need;
        report->width = width;
        report->height = height;
    }
    return false;
}

FileFormat sniffFormat(const QString& path)
{
    QFile f(path);
    if (!openRegular(f))
        return FileFormat::Unknown;
    const QByteArray head = f.read(kSniffBytes);
    // SOI alone: a damaged JPEG may have lost the FF of the marker after it.
    if (head.size() >= 2 && static_cast<uchar>(head[0]) == 0xFF && static_cast<uchar>(head[1]) == 0xD8)
        return FileFormat::Jpeg;
    if (isPngSignature(head))
        return FileFormat::Png;
    // Both byte orders, each with 42 ('*') for classic TIFF or 43 ('+') for BigTIFF.
    if (head.size() >= 4
        && (std::memcmp(head.constData(), "II*\0", 4) == 0 || std::memcmp(head.constData(), "MM\0*", 4) == 0
            || std::memcmp(head.constData(), "II+\0", 4) == 0 || std::memcmp(head.constData(), "MM\0+", 4) == 0))
        return FileFormat::Tiff;
    if (at(head, 0, "RIFF", 4) && at(head, 8, "WEBP", 4))
        return FileFormat::WebP;
    // AVIF, HEIC and HEIF brands all come out as Heif.
    if (!isoMediaKind(head).isEmpty())
        return FileFormat::Heif;
    return FileFormat::Unknown;
}

// Units are 1 per inch, 2 per centimetre, 3 per metre: 118.11 with unit 2 gives about 300. A zero,
// negative or NaN density, or another unit, gives 72.
double densityToDpi(double density, int unit)
{
    if (!(density > 0))
        return 72;
    switch (unit) {
    case 1: return density;
    case 2: return density * 2.54;
    case 3: return density * 0.0254;
    default: return 72;
    }
}

} // namespace kit::detail
