#pragma once
// Whether a file claims to be a picture, by its first bytes alone.
#include <QString>

namespace kit {

// A JPEG, PNG, TIFF, HEIF or WebP, or a picture of a kind PictureKindName
// names, by its first bytes, whatever its name says and however damaged the
// rest is.
bool StartsAsPicture(const QString& path);

// The kind of a picture by its first bytes, for naming one no reader
// decoded: "HEIC", "HEIF", "AVIF", "WebP" or "JPEG 2000" (which no reader
// here decodes); empty for any other file.
QString PictureKindName(const QString& path);

// The kind of picture a file is by its first bytes: "JPEG", "PNG", "TIFF"
// (camera raw files built on TIFF included) or a kind PictureKindName names;
// empty for any other file.
QString PictureKind(const QString& path);

} // namespace kit
