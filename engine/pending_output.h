#pragma once
// An output written under a hidden name beside its final place and renamed
// into place only when it is complete (picture, profile and metadata), so an
// existing file is never left half-written and a source that the output
// replaces stays readable until the very end.
#include "platform/folder_item.h"

namespace engine {

class PendingOutput {
public:
    explicit PendingOutput(const platform::FolderItem& finalFile);
    ~PendingOutput(); // removes the hidden file unless it was committed
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // The hidden file to write (nil when the final file has no folder).
    const platform::FolderItem& file() const { return temp_; }
    // Renames the hidden file over the final one; false when it cannot.
    bool commit();

private:
    platform::FolderItem final_;
    platform::FolderItem temp_;
    bool committed_ = false;
};

} // namespace engine
