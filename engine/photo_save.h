#pragma once
// The save dialog of every window that writes a photo: it offers the name
// that will really be written, and asks once about that name, after the
// naming rules of the output format, instead of the dialog asking about the
// name typed.
#include "platform/dialogs.h"
#include "platform/folder_item.h"

namespace engine {

// Shows the save dialog (its own replace question off) and gives the file
// the photo will be written to. Before an existing file is replaced it asks
// once: the same-file caution when it is the source itself, else "... already
// exists. Do you want to replace it?". Nil when the user cancels anywhere.
platform::FolderItem choosePhotoOutput(platform::SaveFileRequest request, const platform::FolderItem& source);

// The question before replacing an existing file that is not the source;
// true for Replace.
bool confirmReplacingFile(const platform::FolderItem& file);

} // namespace engine
