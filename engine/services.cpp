/*
 * Holds the one table of window callbacks and counts nested jobs, so that only the outermost begin
 * and end reach the windows.
 */
#include "engine/services.h"

namespace engine {

Services& services()
{
    static Services s{[] {}, {}, {}};
    return s;
}

namespace {
int jobDepth = 0; // the event thread's only

void tellJobRunning(bool running)
{
    if (services().jobRunning)
        services().jobRunning(running);
}
} // namespace

JobRunning::JobRunning()
{
    if (jobDepth++ == 0)
        tellJobRunning(true);
}

JobRunning::~JobRunning()
{
    if (--jobDepth == 0)
        tellJobRunning(false);
}

} // namespace engine
