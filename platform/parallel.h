#pragma once
// Splits a loop over rows across a few threads when there is enough work.
#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace platform {

// The CPUs this process may run on: its CPU affinity (so taskset and a
// container's CPU set are honoured), at least 1.
int usableCpuCount();

// The threads one row loop of this thread may use: usableCpuCount() unless a
// RowThreadShare says less.
int rowThreads();

// While one lives, row loops on this thread use at most threads threads (a
// worker of a batch leaves the other CPUs to the other files in flight).
class RowThreadShare {
public:
    explicit RowThreadShare(int threads);
    ~RowThreadShare();
    RowThreadShare(const RowThreadShare&) = delete;
    RowThreadShare& operator=(const RowThreadShare&) = delete;

private:
    int previous_;
};

// Calls work(begin, end) on disjoint ranges covering [0, count). `cost` is the
// rough number of pixel operations in the whole loop: small loops stay on the
// calling thread, where starting threads would cost more than they save.
// A failure in any range reaches the caller after every range has ended.
template <typename Work>
void parallelRows(int count, double cost, Work work)
{
    if (count <= 0)
        return;
    constexpr double kPerThread = 2e6;
    const int threads = std::clamp(static_cast<int>(cost / kPerThread), 1, std::min({rowThreads(), 8, count}));
    if (threads <= 1) {
        work(0, count);
        return;
    }
    const int step = (count + threads - 1) / threads;
    // An exception must not leave a thread (that ends the process).
    std::vector<std::exception_ptr> failures(threads);
    const auto run = [&](int t) {
        const int begin = t * step, end = std::min(count, begin + step);
        try {
            if (begin < end)
                work(begin, end);
        } catch (...) {
            failures[t] = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    int started = 1;
    try {
        pool.reserve(threads - 1);
        for (; started < threads; ++started)
            pool.emplace_back(run, started);
    } catch (...) {
        // No more threads to be had: the calling thread does the rest.
    }
    for (int t = started; t < threads; ++t)
        run(t);
    run(0);
    for (auto& thread : pool)
        thread.join();
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace platform
