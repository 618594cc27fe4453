#pragma once
// The support archive "Support.zip" in the resource folder: the metadata
// tool's launcher, the first watermark setup and the frame pictures, unpacked
// into the data folder.
#include "platform/folder_item.h"

#include <QString>

namespace settings {

// The archive's path in the resource folder.
QString supportArchivePath();

// Makes the data folder ready. A missing folder is created and the archive
// unpacked into it, replacing nothing that could be there; a folder without
// "Support/exiftool" (an earlier unpack failed or was cut short) is unpacked
// again without overwriting any file, so the user's own setups and frames
// stay. The unpack holds the data folder's lock, so processes starting at
// once on one folder unpack it once. A failed unpack shows "SWL Error code: "
// and unzip's exit status and start-up goes on. Throws when the folder cannot
// be created.
void PrepareDataFolder(const platform::FolderItem& dataFolder);

} // namespace settings
