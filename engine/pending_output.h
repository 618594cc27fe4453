#pragma once
// An output written in a hidden scratch folder beside its final place and
// renamed into place only when it is complete (picture, profile and
// metadata), so an existing file is never left half-written, a source that the
// output replaces stays readable until the very end, and a stopped job leaves
// nothing half-made behind (the scratch folder goes with the stop).
#include "platform/folder_item.h"
#include "platform/stop_signals.h"

namespace engine {

class PendingOutput {
public:
    // The scratch folder takes an uncommitted file with it when this goes.
    // The hidden file's name ends in the ending, by which exiftool knows what it writes to.
    explicit PendingOutput(const platform::FolderItem& finalFile, const QString& ending = QStringLiteral("jpg"));
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // The hidden file to write (nil when the final file has no folder or the
    // scratch folder cannot be made there).
    const platform::FolderItem& file() const { return temp_; }
    // Why there is no hidden file: the system's error.
    int error() const { return scratch_.error(); }
    // Renames the hidden file over the final one; false when it cannot.
    bool commit();
    // The same onto another file of the same folder (a name decided late).
    bool commit(const platform::FolderItem& finalFile);

private:
    platform::FolderItem final_;
    platform::ScratchFolder scratch_;
    platform::FolderItem temp_;
};

// Removes, from an output folder, the hidden folders of pending outputs that
// programs killed outright left behind. Those of a program still running
// (another job on the same folder, or this one) are locked and stay.
void removeAbandonedOutputs(const platform::FolderItem& folder);

} // namespace engine
