// The orientation query and the dictionary parse: two walks that share the
// full walk's steps and differ in where they stop.
#include "metadata/header_walk.h"
#include "metadata/iptc_picture.h"
#include "platform/dates.h"
#include "settings/guard.h"

using metadata::ByteSource;
using metadata::HeaderWalk;
using metadata::WalkEnd;
using metadata::WalkMode;

// The text is declared outside the guarded step, so a failure while the file is opened or walked
// leaves it empty and the caller still gets a result.
QString IPTCpicture::ProcessHeader_orienation(const platform::FolderItem& file)
{
    if (file.isNull()) {
        EXIFOverview.clear();
        return {};
    }
    QString text;
    settings::guarded(QStringLiteral("Error in ProcessHeader_orienation"), [&] {
        metadata::WalkInput input = metadata::walkInputFor(file.path());
        text = orientation(input.source, input.exifBlock);
    });
    return text;
}

QString IPTCpicture::ProcessHeader_orienation(const QByteArray& bytes)
{
    ByteSource source = ByteSource::inMemory(bytes);
    return orientation(source);
}

// Both overloads above end here. In this function only the NoData end replaces imgEXIF; the other
// ends do not assign it.
QString IPTCpicture::orientation(ByteSource& source, bool exifBlock)
{
    HeaderWalk walk(*this, source, WalkMode::Orientation, exifBlock);
    switch (walk.run()) {
    case WalkEnd::Found:
        return walk.orientation;
    case WalkEnd::Error:
        EXIFOverview = QStringLiteral("error");
        return {};
    case WalkEnd::NoData:
        imgEXIF = walk.table;
        EXIFOverview = walk.listing + QStringLiteral("no data");
        return {};
    default:
        EXIFOverview = walk.listing;
        return {};
    }
}

IPTCpicture::Table IPTCpicture::Parse(const platform::FolderItem& file)
{
    // Reset before the nil check and the walk, so that no early return leaves the table of an
    // earlier photo behind. Unlike the orientation query, the reading has no guard around it, so
    // an exception reaches the caller.
    imgEXIF.reset();
    if (file.isNull()) {
        EXIFOverview.clear();
        return nullptr;
    }
    metadata::WalkInput input = metadata::walkInputFor(file.path());
    return parse(input.source, input.exifBlock);
}

IPTCpicture::Table IPTCpicture::Parse(const QByteArray& bytes)
{
    imgEXIF.reset();
    ByteSource source = ByteSource::inMemory(bytes);
    return parse(source);
}

IPTCpicture::Table IPTCpicture::parse(ByteSource& source, bool exifBlock)
{
    const qint64 start = platform::ticks();
    HeaderWalk walk(*this, source, WalkMode::Parse, exifBlock);
    switch (walk.run()) {
    case WalkEnd::Error:
        EXIFOverview = QStringLiteral("error");
        return nullptr;
    // Neither field is assigned at this end; imgEXIF is already empty from the reset in Parse.
    case WalkEnd::NoExifOffset:
        return nullptr;
    case WalkEnd::NoData:
        imgEXIF = walk.table;
        EXIFOverview = walk.listing + QStringLiteral("\nEOF");
        return imgEXIF;
    default:
        imgEXIF = walk.table;
        // The listing ends with the ticks the walk took: a start of 1000 and an end of 1007 append
        // 7, so two runs over the same photo may give different text.
        EXIFOverview = walk.listing + QString::number(platform::ticks() - start);
        return imgEXIF;
    }
}
