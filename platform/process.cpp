/*
 * Runs a program to its end and gathers what it wrote. Calls to runProcess go through a
 * replaceable runner, which is runProcessDirect until another is installed. The wait takes one of
 * three forms: unlimited, turning events on the application's thread, or blocking with a limit on
 * other threads. A program still running afterwards is killed and waited for before its output is
 * read.
 */
#include "platform/process.h"

#include "platform/child_process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace platform {

namespace {

bool onEventLoopThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

int milliseconds(std::chrono::milliseconds limit)
{
    // A negative limit becomes 0, because QProcess takes a negative time as no limit at all; a
    // limit past the int range becomes the largest int.
    return int(std::clamp<std::chrono::milliseconds::rep>(limit.count(), 0, std::numeric_limits<int>::max()));
}

// Until the program ends or the time is up. User input waits: a click
// meanwhile must not start another job inside this one.
void waitTurningEvents(QProcess& process, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(limit);
    // The state is tested before the loop is entered, since a program that has already finished
    // sends no further signal to quit it.
    while (process.state() != QProcess::NotRunning && timer.isActive()) {
        // Both connected signals end the loop with 0, so another value means that it was ended
        // from elsewhere or could not run.
        if (loop.exec(QEventLoop::ExcludeUserInputEvents) != 0) {
            // The application is quitting: its loops no longer turn.
            process.waitForFinished(milliseconds(std::chrono::milliseconds(timer.remainingTime())));
            return;
        }
    }
}

} // namespace

ProcessResult runProcessDirect(const QString& program, const QStringList& arguments, ProcessLimit limit)
{
    ProcessResult result;
    if (!mayStartChild())
        return result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A program that reads its input meets the end of file at once instead of waiting for text.
    process.setStandardInputFile(QProcess::nullDevice());
    endWithProgram(process);
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    const ChildWatch watch(process.processId());
    if (!limit)
        process.waitForFinished(-1);
    else if (onEventLoopThread())
        waitTurningEvents(process, *limit);
    else
        process.waitForFinished(milliseconds(*limit));
    // Reached with a running program only when a limit ran out; the second wait lets the kill take
    // effect, so the output and exit status below are final.
    if (process.state() != QProcess::NotRunning) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(-1);
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    // A program that crashed or was killed has no exit code of its own, so it reports -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

namespace {
ProcessRunner& runner()
{
    static ProcessRunner r = runProcessDirect;
    return r;
}
} // namespace

ProcessResult runProcess(const QString& program, const QStringList& arguments, ProcessLimit limit)
{
    return runner()(program, arguments, limit);
}

ProcessRunner setProcessRunner(ProcessRunner r)
{
    ProcessRunner previous = std::move(runner());
    runner() = std::move(r);
    return previous;
}

} // namespace platform
