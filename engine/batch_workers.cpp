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

BatchWorkers::BatchWorkers(int workers, bool turnEvents, CopyGate* gate)
    : turnEvents_(turnEvents && QCoreApplication::instance()
                  && QCoreApplication::instance()->thread() == QThread::currentThread()),
      gate_(gate), waker_(std::make_unique<QObject>())
{
    // An exiftool session costs a Perl start (about half a second of CPU),
    // and a copy takes less time than making the photo: half as many
    // sessions as workers keep up, and each one serves more photos.
    for (int i = 0; i < std::max(1, workers / 2); ++i) {
        try {
            sessionThreads_.emplace_back([this] { keepSessions(); });
        } catch (...) {
            break; // none at all: each worker copies on its own
        }
    }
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
    // No worker is left to hand a copy over.
    {
        const std::lock_guard<std::mutex> lock(copyMutex_);
        copiesClosing_ = true;
    }
    copyWake_.notify_all();
    for (std::thread& thread : sessionThreads_)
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
    std::optional<ExiftoolBatch> own;
    std::optional<CopyHandOver> hand;
    if (sessionThreads_.empty())
        own.emplace(gate_);
    else
        hand.emplace([this](const QString& program, const QStringList& arguments) {
            return copyInSession(program, arguments);
        });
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

void BatchWorkers::keepSessions()
{
    // Started, used and ended on this thread: a session's program follows
    // the thread that started it.
    ExiftoolBatch sessions(gate_);
    for (;;) {
        std::packaged_task<std::optional<CopyRun>(ExiftoolBatch&)> copy;
        {
            std::unique_lock<std::mutex> lock(copyMutex_);
            copyWake_.wait(lock, [this] { return copiesClosing_ || !copies_.empty(); });
            if (copies_.empty())
                return;
            copy = std::move(copies_.front());
            copies_.pop_front();
        }
        copy(sessions); // a failure goes back to the worker that asked
    }
}

std::optional<CopyRun> BatchWorkers::copyInSession(const QString& program, const QStringList& arguments)
{
    std::packaged_task<std::optional<CopyRun>(ExiftoolBatch&)> copy(
        [&program, &arguments](ExiftoolBatch& sessions) { return sessions.copy(program, arguments); });
    std::future<std::optional<CopyRun>> done = copy.get_future();
    {
        const std::lock_guard<std::mutex> lock(copyMutex_);
        copies_.push_back(std::move(copy));
    }
    copyWake_.notify_one();
    return done.get();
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
