#include "platform/parallel.h"

#include <sched.h>

namespace platform {

namespace {
thread_local int shareOfThisThread = 0; // 0: no share set
} // namespace

int usableCpuCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int rowThreads()
{
    if (shareOfThisThread > 0)
        return shareOfThisThread;
    // Read once: the affinity of a running program rarely changes, and a
    // row loop runs often.
    static const int cpus = usableCpuCount();
    return cpus;
}

RowThreadShare::RowThreadShare(int threads) : previous_(shareOfThisThread)
{
    shareOfThisThread = std::max(1, threads);
}

RowThreadShare::~RowThreadShare() { shareOfThisThread = previous_; }

} // namespace platform
