#pragma once
// Filling the placeholders of one watermark text line for one image file.
#include "platform/folder_item.h"

#include <QSize>
#include <QString>
#include <optional>

namespace Prefs {

// The text with "<!--BriskoFileName-->" and the other six file placeholders
// and every "<!--EXIF...Name-->" of the file's metadata filled (letter case
// ignored), then up to seven leftover "<!--...>" tags removed. Shows "unable
// to open picture" when a size is asked for and no decoder reads the file
// (the sizes become empty); any failure shows "Error in CreateNewDesc" and
// gives empty text. `file` may be nil.
QString CreateNewDesc(const platform::FolderItem& file, const QString& text);

} // namespace Prefs

namespace metadata {

// The seven file placeholders as watermark texts hold them, and the two ends
// of a metadata placeholder around its tag name.
namespace placeholder {
inline constexpr QLatin1StringView FileName("<!--BriskoFileName-->");
inline constexpr QLatin1StringView FileSize("<!--BriskoFileSize-->");
inline constexpr QLatin1StringView FileType("<!--BriskoFileType-->");
inline constexpr QLatin1StringView CreationDate("<!--BriskoCreationDate-->");
inline constexpr QLatin1StringView ModifiedDate("<!--BriskoModifiedDate-->");
inline constexpr QLatin1StringView ImgWidth("<!--BriskoImgWidth-->");
inline constexpr QLatin1StringView ImgHeight("<!--BriskoImgHeight-->");
inline constexpr QLatin1StringView ExifPrefix("<!--EXIF...");
inline constexpr QLatin1StringView ExifSuffix("-->");
} // namespace placeholder

// "<!--EXIF..." + the tag name + "-->".
QString exifPlaceholder(const QString& tagName);

// The pixel size of the picture the decoders make of the file, or nothing
// when none reads it. A JPEG's size comes from its header alone.
std::optional<QSize> decodedPictureSize(const platform::FolderItem& file);

// A size in kilobytes with the mask "#.##": at most two decimals, no
// trailing zeros.
QString formatKilobytes(qint64 bytes);

} // namespace metadata
