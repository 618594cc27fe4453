#pragma once
// The engine's entry points for the rest of the program: one file, one folder,
// and the orientation query.
#include "platform/folder_item.h"

#include <cstdint>

namespace WaterVars {

// Watermarks one image file into a new JPEG. destination nil: ask for the
// output file. Never raises; reports only through messages. flag changes nothing.
// userTurns: quarter turns the user gave the upright photo; written as turned.
// True when an output was put in place (with file facts only: its facts set);
// false when the user cancelled or a message said why not.
bool MarkImg(const platform::FolderItem& source, const platform::FolderItem& destination, bool flag = false,
             int32_t userTurns = 0);

// Watermarks every image file of one folder, and of its subfolders when the
// preferences include them. outputFolder nil: ask for it. Never raises;
// reports only through messages.
void Markfld(const platform::FolderItem& folder, const platform::FolderItem& outputFolder);

// The quarter turns (0..3, counter-clockwise) that make the file's picture
// upright; flag swaps 1 and 3. 0 for nil and for a file without orientation.
int32_t GetOrientation(const platform::FolderItem& file, bool flag);

} // namespace WaterVars

namespace engine {

// One file through the pipeline, as MarkImg but without the job's opening
// report on the setup's pictures: the folder batch gives that once.
bool markImage(const platform::FolderItem& source, const platform::FolderItem& destination, int32_t userTurns = 0);

// Markfld with the photos of every subfolder too, into the same tree of
// subfolders of the output folder, or without them, whatever the preferences.
void markFolder(const platform::FolderItem& folder, const platform::FolderItem& outputFolder, bool subfolders);

} // namespace engine
