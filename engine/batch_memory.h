#pragma once
// The memory side of a folder batch: what a file's pictures take while it is
// in flight, read from its header, and how much of it the batch lets start
// beside the files already in flight.
#include <QString>

namespace engine {

// From the file's header alone; 0 for a file no decoder will make a picture
// of (no size found, or one past the pixel limit: it is refused unread).
qint64 plannedWorkingSet(const QString& path);

// The files in flight within the picture memory budget.
class InFlightMemory {
public:
    explicit InFlightMemory(qint64 budget) : budget_(budget) { }

    // Takes a file's bytes when they fit beside those in flight, or whatever
    // they are when no file is in flight: one file at least always runs.
    bool take(qint64 bytes);
    // A file in flight has ended.
    void giveBack(qint64 bytes);

    qint64 inFlight() const { return inFlight_; }

private:
    qint64 budget_;
    qint64 inFlight_ = 0;
    int files_ = 0;
};

} // namespace engine
