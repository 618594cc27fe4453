#include "platform/process_session.h"

#include "platform/child_process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <limits>

namespace platform {

namespace {

class QtProcessSession : public ProcessSession {
public:
    QtProcessSession(const QString& program, const QStringList& arguments)
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
        // What the program says of a request's failure is part of the answer.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        endWithProgram(process_);
    }
    ~QtProcessSession() override { stop(); }

    bool start()
    {
        if (!mayStartChild())
            return false;
        process_.start();
        if (!process_.waitForStarted(-1))
            return false;
        watch_.watch(process_.processId());
        return true;
    }

    std::optional<QByteArray> exchange(const QByteArray& input, const QByteArray& endLine,
                                       std::chrono::milliseconds limit) override
    {
        if (process_.state() != QProcess::Running || interrupted())
            return std::nullopt;
        const QDeadlineTimer deadline(limit);
        process_.write(input);
        while (process_.bytesToWrite() > 0) {
            if (!process_.waitForBytesWritten(waitTime(deadline)))
                return givenUp(deadline);
        }
        const QByteArray marker = endLine + '\n';
        for (;;) {
            // Ended meanwhile: what it left is read below, then looked at once more.
            const bool running = process_.state() == QProcess::Running;
            buffer_ += process_.readAllStandardOutput();
            if (std::optional<QByteArray> answer = takeUpTo(marker))
                return answer;
            if (interrupted())
                return std::nullopt;
            if (!running || deadline.hasExpired())
                return givenUp(deadline);
            // In short steps, so an interruption is seen soon.
            process_.waitForReadyRead(stepTime(deadline));
        }
    }

    void interrupt() override { interrupted_ = true; }

    void finish(const QByteArray& farewell) override
    {
        if (process_.state() == QProcess::Running) {
            process_.write(farewell);
            process_.waitForBytesWritten(5000);
            process_.closeWriteChannel();
            process_.waitForFinished(10000);
        }
        stop();
    }

private:
    static constexpr int kInterruptCheck = 100; // milliseconds

    // Ends the program on its own thread once interrupted.
    bool interrupted()
    {
        if (!interrupted_)
            return false;
        stop();
        return true;
    }

    static int stepTime(const QDeadlineTimer& deadline)
    {
        const int left = waitTime(deadline);
        return left < 0 ? kInterruptCheck : std::min(left, kInterruptCheck);
    }

    static int waitTime(const QDeadlineTimer& deadline)
    {
        if (deadline.isForever())
            return -1;
        // At least a moment: a wait of 0 would not wait at all.
        return int(std::clamp<qint64>(deadline.remainingTime(), 1, std::numeric_limits<int>::max()));
    }

    // A program that has not answered in time is ended: its next answer
    // would belong to a request nobody waits for.
    std::nullopt_t givenUp(const QDeadlineTimer& deadline)
    {
        if (deadline.hasExpired())
            stop();
        return std::nullopt;
    }

    // The text before the first line that equals the marker's line, taken out
    // of the buffer with that line.
    std::optional<QByteArray> takeUpTo(const QByteArray& marker)
    {
        qsizetype at = 0;
        while ((at = buffer_.indexOf(marker, at)) >= 0) {
            if (at == 0 || buffer_.at(at - 1) == '\n') {
                QByteArray answer = buffer_.left(at);
                buffer_.remove(0, at + marker.size());
                return answer;
            }
            at += marker.size();
        }
        return std::nullopt;
    }

    void stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(-1);
        }
        watch_.release();
    }

    QProcess process_;
    ChildWatch watch_;
    QByteArray buffer_;
    std::atomic<bool> interrupted_{false};
};

SessionStarter& starter()
{
    static SessionStarter s = startSessionDirect;
    return s;
}

} // namespace

std::unique_ptr<ProcessSession> startSessionDirect(const QString& program, const QStringList& arguments)
{
    auto session = std::make_unique<QtProcessSession>(program, arguments);
    if (!session->start())
        return nullptr;
    return session;
}

std::unique_ptr<ProcessSession> startSession(const QString& program, const QStringList& arguments)
{
    return starter()(program, arguments);
}

SessionStarter setSessionStarter(SessionStarter s)
{
    SessionStarter previous = std::move(starter());
    starter() = std::move(s);
    return previous;
}

} // namespace platform
