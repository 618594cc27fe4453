/*
 * Runs a program as a child process in a home of its own and returns its exit code and its lines
 * from standard error. The public runners differ in the program, environment and waiting time they
 * choose; all of them end in the one private run(), which blocks until the child ends or the time
 * is up. startedHome builds on them with a job on an empty folder, which gives the program a first
 * start without any photo to mark. writeSavedSetup starts nothing and only writes a file.
 */
#include "program_run.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

QProcessEnvironment programEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // Set as well as HOME, because an inherited XDG_DATA_HOME would win over the default below
    // HOME and lead the program to the real data folder.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // A runtime folder has to belong to its user alone; Qt warns on standard error about other
    // permissions, and tests compare those lines exactly.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

namespace {

ProgramRun run(const QProcessEnvironment& env, const QString& home, const QString& program,
               const QStringList& arguments, int waitMs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home);
    process.start(program, arguments);
    ProgramRun result;
    // Also false when the program could not be started. The result then keeps its defaults, -1 and
    // no lines; whatever the child wrote is not read.
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    // The exit code means something only after a normal exit, so a crash gets a value of its own.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    // Empty parts are dropped, so "a\nb\n" gives two lines and not three.
    result.errorLines =
        QString::fromLocal8Bit(process.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return result;
}

} // namespace

ProgramRun runProgram(const QString& home, const QString& program, const QStringList& arguments)
{
    return run(programEnvironment(home), home, program, arguments, 120000);
}

ProgramRun runProgramIn(const QProcessEnvironment& env, const QString& home, const QStringList& arguments, int waitMs)
{
    return run(env, home, QStringLiteral(STAMPWELL_BINARY), arguments, waitMs);
}

ProgramRun runProgram(const QString& home, const QStringList& arguments)
{
    return runProgram(home, QStringLiteral(STAMPWELL_BINARY), arguments);
}

// Callers have to check for the empty string before using the home.
QString startedHome(const QString& hint)
{
    const QString home = testing_support::freshFolder(hint);
    const ProgramRun first = runProgram(home, {QStringLiteral("-f"), testing_support::freshFolder(hint + QStringLiteral("-empty")),
                                               QStringLiteral("-o"), testing_support::freshFolder(hint + QStringLiteral("-first"))});
    return first.exitCode == 0 ? home : QString();
}

// The pair {"a", "b"} becomes <a>b</a> and a carriage return, in the order of the list. name comes
// without the .swlss ending, and the full path is returned.
QString writeSavedSetup(const QString& home, const QString& name, const SetupElements& elements)
{
    QByteArray text;
    for (const auto& [element, value] : elements)
        text += '<' + QByteArray(element) + '>' + value.toUtf8() + "</" + QByteArray(element) + ">\r";
    const QString path = home + QStringLiteral("/.local/share/Stampwell/watermark/") + name + QStringLiteral(".swlss");
    testing_support::writeAll(path, text);
    return path;
}
