#pragma once
// Decoding a picture file the way a picture mark is decoded.
#include "platform/folder_item.h"
#include "platform/picture.h"

namespace kit {
struct DecodeReport;
}

namespace settings {

// A camera-raw file, told by its last extension (my.photo.nef is raw):
// the pipeline, the interactive window and the size placeholders agree.
bool isCameraRawName(const QString& name);

// The first reader that gives a picture: the general decoder, the JPEG
// reader that accepts damaged data, the TIFF reader, the PNG reader. Nil
// when none does, the file is missing or a folder, or a reader refused it
// (no regular file, too large for memory: the report says which).
platform::PicturePtr openPictureAnyKind(const platform::FolderItem& file, kit::DecodeReport* report = nullptr);

} // namespace settings
