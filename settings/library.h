#pragma once
// Where the saved setups live: the folder "watermark" of the data folder.
#include "platform/folder_item.h"

#include <QString>
#include <optional>

namespace settings {

// The setup start-up loads.
inline constexpr char kDefaultSetupFileName[] = "DefaultWatermark.swlss";

// The child "watermark" of Prefs::appStoreFolder; nil while that is not set.
platform::FolderItem libraryFolder();

// Whether a name can name a saved setup: not empty, not blanks only, not
// starting with "." (a hidden file, which no list shows), without NUL, and
// holding ".swlss" only at its end if at all. Everything that takes a setup
// name from the user decides by this.
bool isUsableSetupName(const QString& name);

// A saved-setup name as one file name: "/" becomes ":". Nothing when the
// name is not usable.
std::optional<QString> libraryFileName(const QString& name);

// The library folder's first file (not folder) whose name equals fileName
// ignoring case, as on the file system the setups were made on; nil when
// there is none or the folder is missing.
platform::FolderItem findLibraryFile(const QString& fileName);

// Whether the file reads as a setup: it can be read, holds at least one
// setup element, and every element is closed. An empty file, junk and a file
// cut inside an element are not.
bool setupFileReadable(const platform::FolderItem& file);

} // namespace settings
