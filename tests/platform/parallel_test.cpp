/*
 * Checks that splitting rows over threads visits each row exactly once, and that an exception
 * thrown in a range reaches the caller.
 */
#include "platform/parallel.h"

#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <vector>

TEST(ParallelRows, CoversEveryRowOnceAndNothingWhenEmpty)
{
    for (const int count : {0, 1, 7, 1000}) {
        // The counters are atomic because ranges may run at the same time, and a row handed out
        // twice must show as 2 instead of being lost.
        std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
        // Ranges are half open: to is the first row after the range.
        platform::parallelRows(count, 1e9, [&](int from, int to) {
            for (int i = from; i < to; ++i)
                ++seen[size_t(i)];
        });
        for (const auto& s : seen)
            EXPECT_EQ(s.load(), 1) << count;
    }
}

TEST(ParallelRows, AFailureInAnotherThreadReachesTheCaller)
{
    // The last range runs on a worker thread; its exception must not end the process.
    EXPECT_THROW(platform::parallelRows(1000, 1e9, [](int, int to) {
        if (to == 1000)
            throw std::runtime_error("out of memory");
    }), std::runtime_error);
}
