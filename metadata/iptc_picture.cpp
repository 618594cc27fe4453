/*
 * Backs the name and display-text helpers with the metadata lookup functions and runs the full
 * walk over a file or over bytes in memory. Both ProcessHeader forms obtain a ByteSource and pass
 * it to processHeader, which starts a new HeaderWalk and turns its end into imgEXIF and
 * EXIFOverview. The walk also writes fields of this object as it goes, such as JfifSize and JType.
 */
#include "metadata/iptc_picture.h"

#include "metadata/header_walk.h"
#include "metadata/tag_names.h"
#include "metadata/value_format.h"
#include "platform/dates.h"

using metadata::ByteSource;
using metadata::HeaderWalk;
using metadata::WalkEnd;
using metadata::WalkMode;

QString IPTCpicture::Hex2(int32_t value)
{
    // The cast keeps a minus sign out of the text: -1 gives FFFFFFFF, and 5 gives 05.
    QString text = QString::number(uint32_t(value), 16).toUpper();
    return text.size() < 2 ? QLatin1Char('0') + text : text;
}

QString IPTCpicture::intel2Moto(const QString& hex)
{
    QString out;
    out.reserve(hex.size());
    // "123456" becomes "563412". With an odd length the last group is a single digit, so "123"
    // gives "312".
    for (qsizetype i = 0; i < hex.size(); i += 2)
        out.prepend(hex.mid(i, 2));
    return out;
}

QString IPTCpicture::LookupTag(const QString& tag)
{
    const int number = metadata::hexDigits(tag, 4);
    return number < 0 ? QStringLiteral("unknown tag") : metadata::tagName(uint16_t(number));
}

int32_t IPTCpicture::LookUpType(const QString& type)
{
    const int code = metadata::hexDigits(type, 4);
    const metadata::TiffType t = metadata::tiffType(code < 0 ? 0 : uint16_t(code));
    JType = QLatin1String(t.name);
    return t.size;
}

QString IPTCpicture::LookupIPTCTag(const QString& dataset)
{
    const int number = metadata::hexDigits(dataset, 2);
    return number < 0 ? QString() : metadata::iptcDatasetName(uint8_t(number));
}

QString IPTCpicture::FormatData(const QString& type, const QString& tag, bool intel, const QByteArray& value)
{
    const int number = metadata::hexDigits(tag, 4);
    return metadata::formatValue(metadata::tiffTypeCode(type), uint16_t(number < 0 ? 0xFFFF : number), intel, value);
}

void IPTCpicture::ProcessHeader(const platform::FolderItem& file)
{
    if (file.isNull()) {
        EXIFOverview.clear();
        return;
    }
    metadata::WalkInput input = metadata::walkInputFor(file.path());
    processHeader(input.source, input.exifBlock);
}

void IPTCpicture::ProcessHeader(const QByteArray& bytes)
{
    ByteSource source = ByteSource::inMemory(bytes);
    processHeader(source);
}

void IPTCpicture::processHeader(ByteSource& source, bool exifBlock)
{
    const qint64 start = platform::ticks();
    HeaderWalk walk(*this, source, WalkMode::Full, exifBlock);
    switch (walk.run()) {
    case WalkEnd::Error:
        // imgEXIF is left alone here, so it keeps what it held before the walk.
        EXIFOverview = QStringLiteral("error");
        return;
    case WalkEnd::Regular:
        imgEXIF = walk.table;
        EXIFOverview = walk.listing + QString::number(platform::ticks() - start);
        return;
    default:
        // The table is handed over without EXIF as well, since it may hold IPTC datasets.
        imgEXIF = walk.table;
        EXIFOverview = walk.listing + QStringLiteral("no data");
        return;
    }
}
