/*
 * Turns a source file into a picture in memory and, when that fails, into the message that
 * explains why. loadSource tries a reduced JPEG decode first, falls back to decodeSource, then
 * settles the resolution and finishes the scaling, leaving a DecodeReport in its result.
 * notOpenedMessage takes that report and goes back to the file only for what the report does not
 * settle. customPositionScale compares the sizes loadSource recorded, so fullSize must stay the
 * size before any scaling.
 */
#include "engine/source_picture.h"

#include "engine/output_names.h"
#include "engine/scale_rotate.h"
#include "kit/kit.h"
#include "kit/picture_signature.h"
#include "metadata/exif_resolution.h"
#include "platform/msgbox.h"
#include "platform/write_room.h"
#include "settings/picture_files.h"

#include <QFile>
#include <QSize>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

QString notRegularMessage(const platform::FolderItem& source)
{
    return QStringLiteral("not a regular file: ") + source.path();
}

// Rounds up, so a single byte over a whole megabyte counts as the next one: 1048577 bytes give 2.
qint64 megabytes(qint64 bytes) { return (bytes + (1 << 20) - 1) >> 20; }

// Why the system does not let the file be read (vanished, no permission);
// 0 when it does.
int readError(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. Only the outcome of
    // opening matters, so nothing is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

} // namespace

platform::PicturePtr decodeSource(const platform::FolderItem& source, kit::DecodeReport* report)
{
    kit::DecodeReport found;
    platform::PicturePtr picture;
    // A raw file's own preview would be all the ordinary readers see of it.
    if (!isCameraRawName(source.Name()))
        picture = settings::openPictureAnyKind(source, &found);
    // A refusal is final: the raw decoder gets a file only when the readers before it failed
    // without refusing. A camera-raw name arrives here with no picture and an untouched report.
    if (!picture && !found.refused())
        picture = kit::OpenAsRaw(source.path(), &found);
    if (report)
        *report = found;
    return picture;
}

QSize scaledSize(qint64 width, qint64 height, const OutputScale& scale)
{
    if (width <= 0 || height <= 0)
        return {};
    int32_t side = scale.side;
    // The longest side becomes height or width here. A square counts as width, which gives the
    // same size either way.
    if (side == 0)
        side = width < height ? 1 : 2;
    // The products below are taken in 64 bits and the division truncates: 6000 x 4000 at size 1000
    // by width gives 1000 x 666. A very long, thin picture can come out with a side of 0.
    const qint64 size = scale.size;
    if (side == 1)
        return QSize(int(size * width / height), int(size));
    if (side == 2)
        return QSize(int(size), int(size * height / width));
    return {};
}

bool scalingReduces(qint64 width, qint64 height, const OutputScale& scale)
{
    switch (scale.side) {
    case 0: return std::max(width, height) > scale.size;
    case 1: return height > scale.size;
    case 2: return width > scale.size;
    default: return true;
    }
}

SourcePicture loadSource(const platform::FolderItem& source, const std::optional<OutputScale>& prescale)
{
    SourcePicture out;
    platform::PicturePtr picture;
    const std::optional<kit::JpegHeader> header = kit::ReadJPEGHeader(source.path());
    if (prescale && !isCameraRawName(source.Name())) {
        // The header gives the size before any pixel is decoded, so the reduced decode is tried
        // only for a real reduction. An unknown side passes this test but yields no usable target,
        // so it goes on to the full decode and from there to ScaleImg.
        if (header && scalingReduces(header->width, header->height, *prescale)) {
            const QSize target = scaledSize(header->width, header->height, *prescale);
            // The DCT scaling stops at the smallest scale still covering the
            // target, so the scaler below only ever reduces.
            if (target.width() > 0 && target.height() > 0)
                picture = kit::OpenAsJPEGScaled(source.path(), target.width(), target.height(), &out.report);
            if (picture) {
                // The picture is already smaller than the file's, so the full size has to come
                // from the header.
                out.fullSize = QSize(header->width, header->height);
                out.prescaled = true;
            }
        }
    }
    // Also the way out when the reduced decode failed without being refused; decodeSource then
    // overwrites the report of that first attempt.
    if (!picture && !out.report.refused()) {
        picture = decodeSource(source, &out.report);
        if (picture)
            out.fullSize = picture->image().size();
    }
    if (!picture)
        return out;
    out.decoded = true;
    // Taken before ScaleImg may put another picture in place, so the source's own resolution is
    // what stays.
    out.xResolution = picture->HorizontalResolution;
    out.yResolution = picture->VerticalResolution;
    // Cameras often keep the resolution only in EXIF; HEIF and WebP have no other place for it.
    if (!header || !header->hasResolution) {
        if (const std::optional<metadata::ExifResolution> exif = metadata::exifResolution(source.path())) {
            out.xResolution = exif->x;
            out.yResolution = exif->y;
        }
    }
    // A picture the scaling would enlarge is left for the output scaling,
    // which keeps it as it is unless its frame makes it larger.
    if (prescale && (out.prescaled || scalingReduces(picture->Width(), picture->Height(), *prescale))) {
        // After a reduced JPEG decode this brings the picture from the covering scale down to the
        // exact size. The result may be null while decoded stays true, which is how a caller tells
        // a failed scaling from an unreadable file.
        picture = WaterVars::ScaleImg(picture, prescale->size, prescale->side);
        out.prescaled = true;
    }
    out.picture = std::move(picture);
    return out;
}

QString notOpenedMessage(const platform::FolderItem& source, const kit::DecodeReport& report)
{
    // This test comes first because the checks further down read from the path, and a FIFO could
    // block them.
    if (report.notRegular)
        return notRegularMessage(source);
    if (report.tooShort)
        return QStringLiteral("\"%1\" is cut short: its data cannot hold the %2 x %3 pixels its header declares.")
            .arg(source.path(), QString::number(report.width), QString::number(report.height));
    if (report.memoryNeeded > 0)
        return QStringLiteral("\"%1\" is %2 x %3 pixels: working on it would take %4 MB of memory, more than the %5 MB "
                              "a picture may take on this computer.")
            .arg(source.path(), QString::number(report.width), QString::number(report.height),
                 QString::number(megabytes(report.memoryNeeded)),
                 QString::number(megabytes(platform::pictureMemoryBudget())));
    const std::optional<kit::PictureSize> size = kit::ReadPictureSize(source.path());
    // The side is tested before the pixel count, so a picture over both limits gets the message
    // about its side.
    if (size && (size->width > platform::kMaxPictureSide || size->height > platform::kMaxPictureSide))
        return QStringLiteral("\"%1\" is %2 x %3 pixels: Stampwell can draw on pictures of at most %4 pixels a side.")
            .arg(source.path(), QString::number(size->width), QString::number(size->height),
                 QString::number(platform::kMaxPictureSide));
    if (size && !platform::pictureSizeAllowed(size->width, size->height))
        return QStringLiteral("\"%1\" is %2 x %3 pixels: Stampwell opens pictures of at most %4 megapixels.")
            .arg(source.path(), QString::number(size->width), QString::number(size->height),
                 QString::number(platform::kMaxPicturePixels / 1000000));
    if (report.damaged)
        return damagedMessage(source, report.problem);
    const QString kind = kit::PictureKindName(source.path());
    if (!kind.isEmpty()) {
        // The kind is not empty here, so kind[0] exists. Only capital vowels count: a kind that
        // starts with H gets "a", one that starts with A gets "an".
        const QString article = QStringLiteral("AEIOU").contains(kind[0]) ? QStringLiteral("an") : QStringLiteral("a");
        // The library's words on what it does not decode (a HEIF's coding).
        const QString why = report.problem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(report.problem);
        return QStringLiteral("\"%1\" is %2 %3 picture, which Stampwell cannot read%4.")
            .arg(source.path(), article, kind, why);
    }
    // Reached only when no kind was recognised. A zero means the file opens, so there is no system
    // reason to give and the plain message follows.
    if (const int error = readError(source.path()))
        return QStringLiteral("unable to open picture: %1 (%2)").arg(source.path(), platform::systemReason(error));
    return QStringLiteral("unable to open picture");
}

bool reportedAsNotRegular(const platform::FolderItem& source)
{
    // A missing file or a folder answers false as well, so no message is shown for it here.
    if (kit::IsRegularFile(source.path()) || !source.Exists() || source.Directory())
        return false;
    platform::MsgBox(notRegularMessage(source));
    return true;
}

QString damagedMessage(const platform::FolderItem& source, const QString& problem)
{
    const QString message = QStringLiteral("damaged picture: ") + source.path();
    return problem.isEmpty() ? message : message + QStringLiteral(" (") + problem + QLatin1Char(')');
}

PositionScale customPositionScale(const SourcePicture& loaded, int32_t quarterTurns)
{
    // Returning the default of 1 for an empty full size also keeps the divisions below from
    // dividing by zero.
    if (!loaded.prescaled || !loaded.picture || loaded.fullSize.isEmpty())
        return {};
    // The sides are kept apart because truncation makes their ratios differ: 6000 x 4000 scaled to
    // 1000 x 666 gives x = 0.1667 and y = 0.1665.
    const QSize now = loaded.picture->image().size();
    const double x = double(now.width()) / loaded.fullSize.width();
    const double y = double(now.height()) / loaded.fullSize.height();
    // A quarter turn makes the stored height the upright width.
    if (quarterTurns == 1 || quarterTurns == 3)
        return {y, x};
    return {x, y};
}

} // namespace engine
