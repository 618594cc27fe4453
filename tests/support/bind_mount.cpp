#include "support/bind_mount.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

const char kFolderVariable[] = "STAMPWELL_TEST_BIND_FOLDER";
const char kMountVariable[] = "STAMPWELL_TEST_BIND_MOUNT";

} // namespace

std::optional<Command> inBindMount(const QString& folder, const QString& mountPoint, const QString& program,
                                   const QStringList& arguments)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return std::nullopt;
    // sh's $1 and $2 are the two folders; the program and its arguments follow.
    const QString script = QStringLiteral("mount --bind \"$1\" \"$2\" || exit 97; echo '%1' >&2; shift 2; exec \"$@\"")
                               .arg(QLatin1String(kBindMounted));
    Command command{unshare,
                    {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                     QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), folder, mountPoint,
                     program}};
    command.arguments << arguments;
    return command;
}

std::optional<InnerRun> rerunInBindMount(const QString& folder, const QString& mountPoint)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    const std::optional<Command> command =
        inBindMount(folder, mountPoint, QCoreApplication::applicationFilePath(), {filter});
    if (!command)
        return std::nullopt;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder);
    environment.insert(QString::fromLatin1(kMountVariable), mountPoint);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command->program, command->arguments);
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return InnerRun{-1, QString::fromLocal8Bit(process.readAll())};
    InnerRun run{process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    if (!run.output.contains(QLatin1String(kBindMounted)))
        return std::nullopt;
    return run;
}

std::optional<std::pair<QString, QString>> bindMountedFolders()
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    const QString mountPoint = qEnvironmentVariable(kMountVariable);
    if (folder.isEmpty() || mountPoint.isEmpty())
        return std::nullopt;
    return std::make_pair(folder, mountPoint);
}

} // namespace testing_support
