#pragma once
// Whether a file claims to be a picture, by its first bytes alone.
#include <QString>

namespace kit {

// A JPEG, PNG or TIFF, or a picture of a kind UnreadablePictureKind names,
// by its first bytes, whatever its name says and however damaged the rest is.
bool StartsAsPicture(const QString& path);

// The kind of a picture no reader here decodes, by its first bytes: "HEIC",
// "HEIF", "AVIF", "WebP" or "JPEG 2000"; empty for any other file.
QString UnreadablePictureKind(const QString& path);

// The kind of picture a file is by its first bytes: "JPEG", "PNG", "TIFF"
// (camera raw files built on TIFF included) or a kind UnreadablePictureKind
// names; empty for any other file.
QString PictureKind(const QString& path);

} // namespace kit
