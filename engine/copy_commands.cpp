#include "engine/copy_commands.h"

#include "kit/picture_signature.h"

#include <cstddef>
#include <iterator>

namespace engine {

namespace {

struct FormRow {
    const char* kind; // as kit::PictureKind names it
    CopyForm form;
};

// Kinds this table lacks are copied tag by tag.
constexpr FormRow kForms[] = {
    {"JPEG", CopyForm::Blocks},
    {"PNG", CopyForm::Blocks},
    {"WebP", CopyForm::Blocks},
    {"HEIC", CopyForm::Blocks},
    {"HEIF", CopyForm::Blocks},
    {"AVIF", CopyForm::Blocks},
    {"TIFF", CopyForm::TagByTag},
};

// Groups a JPEG cannot hold whose facts go into EXIF by name.
constexpr const char* kFactsOnlyElsewhere[] = {"CIFF", "PictureInfo"};

// Every embedded picture of the source: the thumbnail (IFD1 is its
// directory), the previews of maker notes and of IPTC, XMP's images, which
// travel inside structures exiftool's preview family does not reach, and
// Google's original image and depth map. Named one by one: deleting the
// whole family ("-Preview:all=") makes exiftool search all its tables on
// every photo, several times the copy's own time.
constexpr const char* kEmbeddedPictures[] = {
    "IFD1:all",         "ThumbnailImage", "PreviewImage",   "JpgFromRaw",     "OtherImage", "IPTC:ObjectPreviewData",
    "XMP-xmp:Thumbnails", "XMP-xmp:PageInfo", "XMP-GImage:all", "XMP-GDepth:all"};

constexpr const char* kResolutionTags[] = {"XResolution", "YResolution", "ResolutionUnit"};

// The tags with a prefix and a suffix each: "--" leaves them out of a copy,
// "-" with a trailing "=" deletes them.
template <std::size_t N>
QStringList each(const char* const (&tags)[N], const QString& prefix, const QString& suffix = {})
{
    QStringList args;
    for (const char* tag : tags)
        args << prefix + QLatin1String(tag) + suffix;
    return args;
}

// exiftool's copy into EXIF, by name, of what only those groups hold. The
// caller makes sure it never writes over a value EXIF has.
QStringList factsIntoExif() { return each(kFactsOnlyElsewhere, QStringLiteral("-EXIF:all<"), QStringLiteral(":all")); }

// The picture sizes the copy brings say the output's size. XMP's are
// rewritten only where the source's XMP has them (a tag the source lacks
// leaves its line unwritten); EXIF's wherever the copy makes an EXIF
// directory, which a JPEG's must hold even when the source (a TIFF) had none.
// Later on the line than the copy, they win.
QStringList copiedSizesAre(const QSize& size)
{
    const QString w = QString::number(size.width()), h = QString::number(size.height());
    // Nothing (undef) when the file has no EXIF directory.
    const QString exifMade = QStringLiteral("${FileType;$_=(grep { $self->GetGroup($_, 1) eq 'ExifIFD' } "
                                            "$self->GetFoundTags) ? %1 : undef}");
    return {QStringLiteral("-ExifIFD:ExifImageWidth<") + exifMade.arg(w),
            QStringLiteral("-ExifIFD:ExifImageHeight<") + exifMade.arg(h),
            QStringLiteral("-XMP-exif:ExifImageWidth<${XMP-exif:ExifImageWidth;$_=%1}").arg(w),
            QStringLiteral("-XMP-exif:ExifImageHeight<${XMP-exif:ExifImageHeight;$_=%1}").arg(h),
            QStringLiteral("-XMP-tiff:ImageWidth<${XMP-tiff:ImageWidth;$_=%1}").arg(w),
            QStringLiteral("-XMP-tiff:ImageHeight<${XMP-tiff:ImageHeight;$_=%1}").arg(h)};
}

// The output's own picture sizes and, for a photo stored as it is shown, its
// orientation.
QStringList outputsOwn(const QSize& outputSize, bool upright)
{
    QStringList args;
    if (outputSize.isValid())
        args << copiedSizesAre(outputSize);
    if (upright)
        args << QStringLiteral("-IFD0:Orientation#<${Orientation#;$_=1}")
             << QStringLiteral("-XMP-tiff:Orientation#<${XMP-tiff:Orientation#;$_=1}");
    return args;
}

// The output's own density as the resolution of the EXIF the blocks
// brought, where they brought one: a JPEG's JFIF segment, which the export
// writes; a WebP has none and takes the density every output has when the
// source's is not kept, 72 dots an inch.
QStringList resolutionIsTheOutputs(const QString& destination)
{
    const bool jfif = kit::PictureKindName(destination) != QLatin1String("WebP");
    const char* const webpDensity[] = {"72", "72", "inches"};
    QStringList args;
    for (std::size_t i = 0; i < std::size(kResolutionTags); ++i) {
        const QString tag = QLatin1String(kResolutionTags[i]);
        const QString value = jfif ? QStringLiteral("JFIF:%1;").arg(tag)
                                   : QStringLiteral("FileType;$_='%1';").arg(QLatin1String(webpDensity[i]));
        args << QStringLiteral("-IFD0:%1<${%2$_=undef unless grep { $self->GetGroup($_, 1) eq 'IFD0' } "
                               "$self->GetFoundTags}")
                    .arg(tag, value);
    }
    return args;
}

// The blocks first, whole; then the facts of the groups a JPEG cannot hold,
// created only where EXIF has no such tag ("-wm cg" never edits a tag that
// is there); then the output's own edits, on what the file now holds.
QStringList blocks(const QString& source, const QString& destination, bool keepResolution, const QSize& outputSize,
                   bool upright)
{
    const QString next(kNextCommand);
    QStringList args{QStringLiteral("-overwrite_original"), QStringLiteral("-tagsFromFile"), source,
                     QStringLiteral("-EXIF"), QStringLiteral("-XMP"), QStringLiteral("-IPTC"), destination, next};
    args << QStringLiteral("-overwrite_original") << QStringLiteral("-n") << QStringLiteral("-wm")
         << QStringLiteral("cg") << QStringLiteral("-tagsFromFile") << source << factsIntoExif() << destination
         << next;
    args << QStringLiteral("-overwrite_original") << each(kEmbeddedPictures, QStringLiteral("-"), QStringLiteral("="));
    if (!keepResolution)
        args << resolutionIsTheOutputs(destination);
    args << outputsOwn(outputSize, upright) << destination;
    return args;
}

QStringList tagByTag(const QString& source, const QString& destination, bool keepResolution, const QSize& outputSize,
                     bool upright, bool afterBlocks)
{
    QStringList args{QStringLiteral("-overwrite_original"), QStringLiteral("-n")};
    // Deletions before the copy are made first.
    if (afterBlocks)
        args << QStringLiteral("-EXIF:all=") << QStringLiteral("-XMP:all=") << QStringLiteral("-IPTC:all=");
    // The facts of the groups a JPEG cannot hold come before "-all:all", so
    // a value the source's EXIF has wins over them.
    args << QStringLiteral("-tagsFromFile") << source;
    args << factsIntoExif()
         // Each tag into the group it came from: by its name alone exiftool
         // would write it where it prefers (a maker note's over EXIF's, XMP's
         // into EXIF, EXIF's into XMP).
         << QStringLiteral("-all:all")
         // Tags "-all" leaves out unless named: the IPTC text's character set
         // and the DCF colour-space marker.
         << QStringLiteral("-IPTC:CodedCharacterSet") << QStringLiteral("-InteropIFD:InteropIndex")
         << QStringLiteral("-InteropIFD:InteropVersion") << each(kEmbeddedPictures, QStringLiteral("--"))
         // Left out of a copy, the whole family costs nothing.
         << QStringLiteral("--Preview:all");
    if (!keepResolution)
        args << each(kResolutionTags, QStringLiteral("--"));
    args << outputsOwn(outputSize, upright) << destination;
    return args;
}

} // namespace

CopyForm copyFormFor(const QString& sourcePath)
{
    const QString kind = kit::PictureKind(sourcePath);
    for (const FormRow& row : kForms)
        if (kind == QLatin1String(row.kind))
            return row.form;
    return CopyForm::TagByTag;
}

QStringList metadataCopyArguments(CopyForm form, const QString& sourcePath, const QString& destinationPath,
                                  bool keepResolution, const QSize& outputSize, bool upright)
{
    if (form == CopyForm::Blocks)
        return blocks(sourcePath, destinationPath, keepResolution, outputSize, upright);
    return tagByTag(sourcePath, destinationPath, keepResolution, outputSize, upright,
                    form == CopyForm::TagByTagAfterBlocks);
}

} // namespace engine
