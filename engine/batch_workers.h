#pragma once
// The threads of a folder batch: a few workers that take jobs in the order
// given, fewer threads that own the exiftool sessions the workers' metadata
// copies go through, and the batch's wait for a job to be done, during which
// the event loop keeps turning when asked to.
#include "engine/metadata_copy.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QEventLoop;

namespace engine {

// How many files a folder batch keeps in flight at most: as many as the CPUs
// this process may run on.
int filesInFlight();

// While one lives, batches keep at most count files in flight.
class FilesInFlightLimit {
public:
    explicit FilesInFlightLimit(int count);
    ~FilesInFlightLimit();
    FilesInFlightLimit(const FilesInFlightLimit&) = delete;
    FilesInFlightLimit& operator=(const FilesInFlightLimit&) = delete;

private:
    int previous_;
};

class BatchWorkers {
public:
    // turnEvents: waits let the calling thread's event loop run. The
    // metadata copies pass the gate when one is given.
    BatchWorkers(int workers, bool turnEvents, CopyGate* gate = nullptr);
    // Lets the jobs in hand end, then ends every worker with its sessions.
    ~BatchWorkers();
    BatchWorkers(const BatchWorkers&) = delete;
    BatchWorkers& operator=(const BatchWorkers&) = delete;

    // Runs job on the next free worker. A failure that leaves the job is
    // its own to catch: it is passed over here.
    void submit(std::function<void()> job);

    // Waits until ready() (checked now, after each job's end and after each
    // wake) holds.
    void waitUntil(const std::function<bool()>& ready);
    // On the waiting thread: a wait checks ready() again (the batch was
    // asked to stop).
    void wake() { jobEnded(); }

private:
    void work();
    void jobEnded();
    void keepSessions();
    std::optional<CopyRun> copyInSession(const QString& program, const QStringList& arguments);

    std::mutex mutex_;
    std::condition_variable wake_;  // workers: a job or the end
    std::condition_variable ended_; // the waiter: a job ended
    std::deque<std::function<void()>> jobs_;
    bool closing_ = false;
    unsigned long endedCount_ = 0;
    std::vector<std::thread> threads_;

    // Metadata copies handed over by the workers; set up before them.
    std::mutex copyMutex_;
    std::condition_variable copyWake_;
    std::deque<std::packaged_task<std::optional<CopyRun>(ExiftoolBatch&)>> copies_;
    bool copiesClosing_ = false;
    std::vector<std::thread> sessionThreads_;

    bool turnEvents_;
    CopyGate* gate_;
    std::unique_ptr<QObject> waker_; // lives on the waiting thread
    QEventLoop* waiting_ = nullptr;  // touched on the waiting thread only
};

} // namespace engine
