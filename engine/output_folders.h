#pragma once
// Where a folder batch writes the photos of each folder of its source: the
// output folder for the source folder's own, and below it the same tree of
// subfolders, each made when a photo first needs it.
#include "platform/folder_item.h"

#include <QString>

namespace engine {

struct OutputPlace {
    platform::FolderItem folder;
    int errnoValue = 0;    // why the folder could not be made
    bool inSource = false; // it would lie in the source tree, among the photos it would replace
};

class OutputFolders {
public:
    OutputFolders(const platform::FolderItem& source, const platform::FolderItem& output);

    // The place for the photos of the source's folder below it (empty: the
    // source folder itself). A subfolder is made when missing, and the hidden
    // work folders that killed jobs left in it are removed.
    OutputPlace placeFor(const QString& relative);

private:
    bool liesInSource(const platform::FolderItem& folder) const;

    platform::FolderItem source_;
    platform::FolderItem output_;
    QString lastRelative_;
    OutputPlace last_;
};

// What is said of a photo whose place could not be had.
QString placeRefusal(const platform::FolderItem& photo, const OutputPlace& place, const platform::FolderItem& source);

} // namespace engine
