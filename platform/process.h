#pragma once
// Running an external program: always a program and an argument vector,
// never a shell string. Standard input is closed; the call waits.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace platform {

struct ProcessResult {
    bool started = false;  // false: the program could not be run at all
    bool timedOut = false; // it ran past its time limit and was ended
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// A time limit for a program that may hang; none: wait for its end.
using ProcessLimit = std::optional<std::chrono::milliseconds>;

using ProcessRunner =
    std::function<ProcessResult(const QString& program, const QStringList& arguments, ProcessLimit limit)>;

// With a limit the program is ended once it has run that long, and a wait on
// the thread of the application's event loop keeps that loop turning
// meanwhile (user input waits for the end), so windows are drawn and timers
// run while a program hangs.
ProcessResult runProcess(const QString& program, const QStringList& arguments, ProcessLimit limit = std::nullopt);

// Installs a runner (tests record or fake calls); returns the previous one.
ProcessRunner setProcessRunner(ProcessRunner runner);

// The real runner, for a test runner that passes calls on.
ProcessResult runProcessDirect(const QString& program, const QStringList& arguments,
                               ProcessLimit limit = std::nullopt);

} // namespace platform
