#pragma once
// Running an external program: always a program and an argument vector,
// never a shell string. Standard input is closed; the call waits.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

struct ProcessResult {
    bool started = false; // false: the program could not be run at all
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

using ProcessRunner = std::function<ProcessResult(const QString& program, const QStringList& arguments)>;

ProcessResult runProcess(const QString& program, const QStringList& arguments);

// Installs a runner (tests record or fake calls); returns the previous one.
ProcessRunner setProcessRunner(ProcessRunner runner);

// The real runner, for a test runner that passes calls on.
ProcessResult runProcessDirect(const QString& program, const QStringList& arguments);

} // namespace platform
