#include "platform/process.h"

#include "platform/child_process.h"

#include <QProcess>

namespace platform {

ProcessResult runProcessDirect(const QString& program, const QStringList& arguments)
{
    ProcessResult result;
    if (!mayStartChild())
        return result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    endWithProgram(process);
    process.start();
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    const ChildWatch watch(process.processId());
    process.waitForFinished(-1);
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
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

ProcessResult runProcess(const QString& program, const QStringList& arguments)
{
    return runner()(program, arguments);
}

ProcessRunner setProcessRunner(ProcessRunner r)
{
    ProcessRunner previous = std::move(runner());
    runner() = std::move(r);
    return previous;
}

} // namespace platform
