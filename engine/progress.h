#pragma once
// What a folder batch shows while it runs: the progress window in the
// program, lines on standard error in a command-line job. The batch asks the
// engine's services for it (engine/services.h).
#include <QString>
#include <QStringList>
#include <functional>

namespace engine {

// What a batch did, for the summary at its end.
struct BatchTally {
    QString output;       // the output folder
    int count = 0;        // photos in the batch
    int reached = 0;      // the position of the last photo it came to
    int written = 0;      // outputs put in place
    QStringList named;    // the photos its messages were about, in its order
    bool stopped = false; // it ended before its last photo (a Stop, a full disk, a silent exiftool)
};

class BatchProgress {
public:
    virtual ~BatchProgress() = default;
    // A new batch of count items: the bar's maximum, its value 0, shown.
    virtual void begin(int count) = 0;
    // The item at position (1-based): its name, "Type = " + its extension and
    // the bar's value, on screen before the item is worked on.
    virtual void showItem(const QString& name, const QString& typeText, int position) = 0;
    // The batch is over and did what the tally says: hidden (or showing
    // that), kept for the next batch.
    virtual void end(const BatchTally& tally) = 0;
    // True when the event loop should keep turning while the batch runs (a
    // window shows the progress); the batch then waits for its files in a
    // loop of its own.
    virtual bool turnsEvents() const { return false; }

    // Set by the batch while it runs: asks it to stop after the photo it
    // is putting in place, keeping what it wrote. Called on the event thread.
    std::function<void()> stop;
};

} // namespace engine
