#pragma once
// The metadata reader: walks a JPEG's marker segments, the IPTC datasets of
// its APP13 segments and the EXIF directories of its EXIF APP1 segment (a
// HEIF's or WebP's EXIF block) into a table of tag or dataset name -> display
// text. Make a new object per file.
#include "platform/dictionary.h"
#include "platform/folder_item.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace metadata {
class ByteSource;
class HeaderWalk;
}

class IPTCpicture {
public:
    using Table = std::shared_ptr<platform::Dictionary>;

    // "0" when the marker after the start of the image is not APP0.
    QString JFIFData;
    QString JFIFID;
    // The length field of the last segment passed over, as decimal text.
    QString JfifSize;
    QString EXifVersion;
    // Tag or dataset name -> display text (keys ignore case); nil until a
    // walk sets it, and left nil by a walk that fails.
    Table imgEXIF;
    // The listing of the last walk, or "error"; for diagnosis only.
    QString EXIFOverview;

    // --- names and display texts ----------------------------------------
    // A number as (at least) two upper-case hexadecimal digits.
    static QString Hex2(int32_t value);
    // The two-digit groups of the text in reverse order.
    static QString intel2Moto(const QString& hex);
    // Four hexadecimal digits, either case -> tag name, or "unknown tag".
    static QString LookupTag(const QString& tag);
    // Four hexadecimal digits -> bytes per component (0 when unknown); sets JType.
    int32_t LookUpType(const QString& type);
    // Two hexadecimal digits -> dataset name, or empty text.
    static QString LookupIPTCTag(const QString& dataset);
    // The display text of one entry: type name, tag as four hexadecimal
    // digits, Intel byte order or not, and the value's bytes in file order
    // (count x type size of them).
    static QString FormatData(const QString& type, const QString& tag, bool intel, const QByteArray& value);

    // --- the walks ------------------------------------------------------------
    // The full walk. A nil file leaves an empty listing; a file that cannot be
    // opened throws metadata::Unreadable and changes nothing.
    void ProcessHeader(const platform::FolderItem& file);
    // The display text of the first Orientation entry of IFD0, else "". Shows
    // "Error in ProcessHeader_orienation" when the file cannot be read.
    QString ProcessHeader_orienation(const platform::FolderItem& file);
    // The full walk, returning the table; nil on a nil file, too many entries
    // or no ExifOffset entry in IFD0. Unnamed IPTC datasets are not stored.
    Table Parse(const platform::FolderItem& file);

    // The same three walks over bytes in memory (fuzzing, tests).
    void ProcessHeader(const QByteArray& bytes);
    QString ProcessHeader_orienation(const QByteArray& bytes);
    Table Parse(const QByteArray& bytes);

protected:
    QString IFDOEXIFOFFSET;
    // The type name of the entry being read.
    QString JType;

private:
    friend class metadata::HeaderWalk;
    // exifBlock: the source holds a bare EXIF block (metadata::walkInputFor).
    void processHeader(metadata::ByteSource& source, bool exifBlock = false);
    QString orientation(metadata::ByteSource& source, bool exifBlock = false);
    Table parse(metadata::ByteSource& source, bool exifBlock = false);
};
