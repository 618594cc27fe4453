#pragma once
// What a folder batch shows while it runs: the progress window in the
// program, lines on standard error in a command-line job. The batch asks the
// engine's services for it (engine/services.h).
#include <QString>

namespace engine {

class BatchProgress {
public:
    virtual ~BatchProgress() = default;
    // A new batch of count items: the bar's maximum, its value 0, shown.
    virtual void begin(int count) = 0;
    // The item at position (1-based): its name, "Type = " + its extension and
    // the bar's value, on screen before the item is worked on.
    virtual void showItem(const QString& name, const QString& typeText, int position) = 0;
    // The batch is over: hidden, kept for the next batch.
    virtual void end() = 0;
    // True when the event loop should keep turning while the batch runs (a
    // window shows the progress); the batch then waits for its files in a
    // loop of its own.
    virtual bool turnsEvents() const { return false; }
};

} // namespace engine
