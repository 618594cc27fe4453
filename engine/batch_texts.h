#pragma once
// What the progress window says of a batch: where it stands, the time left,
// and what it did once it is over.
#include "engine/progress.h"

#include <QString>

namespace engine {

// "Photo 38 of 100".
QString photoOfText(int position, int count);

// The time the rest of the batch takes at the pace so far, once a few photos
// are done ("About 2 minutes left"); empty before, and when none are left.
QString timeLeftText(int done, int count, qint64 elapsedMs);

// "100 photos written to “/out”; 2 named: a.jpg, b.jpg."
QString summaryText(const BatchTally& tally);

// A summary is shown when the batch stopped early, named a photo or ran
// longer than a few seconds; a short batch that went well just ends.
bool summaryWanted(const BatchTally& tally, qint64 elapsedMs);

} // namespace engine
