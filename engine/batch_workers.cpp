#include "engine/batch_workers.h"

#include "engine/metadata_copy.h"
#include "platform/parallel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <chrono>

namespace engine {

namespace {
int limit = 0; // 0: no limit set
} // namespace

int filesInFlight()
{
    const int cpus = platform::usableCpuCount();
    return limit > 0 ? limit : cpus;
}

FilesInFlightLimit::FilesInFlightLimit(int count) : previous_(limit) { limit = std::max(1, count); }

FilesInFlightLimit::~FilesInFlightLimit() { limit = previous_; }

BatchWorkers::BatchWorkers(int workers, bool turnEvents)
    : turnEvents_(turnEvents && QCoreApplication::instance()
                  && QCoreApplication::instance()->thread() == QThread::currentThread()),
      waker_(std::make_unique<QObject>())
{
    for (int i = 0; i < std::max(1, workers); ++i) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (...) {
            if (threads_.empty())
                throw; // not even one: the batch cannot run
            break;     // fewer workers do the same work
        }
    }
}

BatchWorkers::~BatchWorkers()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void BatchWorkers::submit(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BatchWorkers::work()
{
    // Started, used and ended on this thread: a session's program follows
    // the thread that started it.
    const ExiftoolBatch sessions;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            if (jobs_.empty())
                return; // closing, nothing left
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (...) {
            // Nothing may leave a thread (that ends the process).
        }
        jobEnded();
    }
}

void BatchWorkers::jobEnded()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++endedCount_;
    }
    ended_.notify_all();
    if (turnEvents_)
        QMetaObject::invokeMethod(
            waker_.get(),
            [this] {
                if (waiting_)
                    waiting_->quit();
            },
            Qt::QueuedConnection);
}

void BatchWorkers::waitUntil(const std::function<bool()>& ready)
{
    for (;;) {
        unsigned long seen;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            seen = endedCount_;
        }
        if (ready())
            return;
        bool turned = false;
        if (turnEvents_ && !waiting_) {
            // A job that ends from here on quits this loop: its call is
            // queued behind the check above.
            QEventLoop loop;
            waiting_ = &loop;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                turned = endedCount_ == seen;
            }
            if (turned) {
                loop.exec();
                const std::lock_guard<std::mutex> lock(mutex_);
                turned = endedCount_ != seen; // else the loop would not run
            }
            waiting_ = nullptr;
        }
        if (!turned) {
            // No event loop to turn (or one that will not run, the program
            // quitting): wait for the next end of a job.
            std::unique_lock<std::mutex> lock(mutex_);
            ended_.wait_for(lock, std::chrono::milliseconds(200), [&] { return endedCount_ != seen; });
        }
    }
}

} // namespace engine
