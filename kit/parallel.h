#pragma once
// Splits a loop over rows across a few threads when there is enough work.
#include <algorithm>
#include <thread>
#include <vector>

namespace kit::detail {

// Calls work(begin, end) on disjoint ranges covering [0, count). `cost` is the
// rough number of pixel operations in the whole loop: small loops stay on the
// calling thread, where starting threads would cost more than they save.
template <typename Work>
void parallelRows(int count, double cost, Work work)
{
    constexpr double kPerThread = 2e6;
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(static_cast<int>(cost / kPerThread), 1, std::min({hardware, 8, count}));
    if (threads <= 1) {
        work(0, count);
        return;
    }
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    const int step = (count + threads - 1) / threads;
    for (int t = 1; t < threads; ++t) {
        const int begin = t * step, end = std::min(count, begin + step);
        if (begin < end)
            pool.emplace_back([=, &work] { work(begin, end); });
    }
    work(0, std::min(count, step));
    for (auto& thread : pool)
        thread.join();
}

} // namespace kit::detail
