#pragma once
// Decoding a picture file the way a picture mark is decoded.
#include "platform/folder_item.h"
#include "platform/picture.h"

namespace settings {

// The first reader that gives a picture: the general decoder, the JPEG
// reader that accepts damaged data, the TIFF reader, the PNG reader. Nil
// when none does or the file is missing or a folder.
platform::PicturePtr openPictureAnyKind(const platform::FolderItem& file);

} // namespace settings
