/*
 * Runs a command, or the current test once more, inside a private mount namespace that has an
 * extra mount. The command is built as a small shell script that mounts, prints a marker and then
 * turns into the wanted program. The rerun passes its folders to the inner process in environment
 * variables, and the two lookup functions read them there. The marker in the output separates a
 * mount that was refused, which gives nothing, from an inner test that ran and failed.
 */
#include "support/bind_mount.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

const char kFolderVariable[] = "STAMPWELL_TEST_BIND_FOLDER";
const char kMountVariable[] = "STAMPWELL_TEST_BIND_MOUNT";
const char kSmallDiskVariable[] = "STAMPWELL_TEST_SMALL_DISK";

// The command that runs mountScript (sh, with $1 and $2 the two arguments
// given) in a private namespace, says kBindMounted and runs the program.
std::optional<Command> inMount(const QString& mountScript, const QString& first, const QString& second,
                               const QString& program, const QStringList& arguments)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return std::nullopt;
    // Without the mount the script stops before the marker. The shift drops the two mount
    // arguments, so what is left is the program with its own arguments, and exec makes the
    // program's exit code that of the whole command.
    const QString script = QStringLiteral("%1 || exit 97; echo '%2' >&2; shift 2; exec \"$@\"")
                               .arg(mountScript, QLatin1String(kBindMounted));
    // The second sh only fills $0; first and second then become $1 and $2. Passing them as
    // arguments keeps paths with blanks or quotes out of the script text.
    Command command{unshare,
                    {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                     QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), first, second, program}};
    command.arguments << arguments;
    return command;
}

// Runs the current test alone in a fresh run of this program, as command
// wraps it, with the variables set.
std::optional<InnerRun> rerunIn(const std::function<std::optional<Command>(const QStringList&)>& wrap,
                                const QList<std::pair<const char*, QString>>& variables)
{
    // There is a current test only while one is running, so this must be called from a test body.
    // The inner run starts that test from its top, so the test has to ask for its folders first,
    // or each run would start another.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    const std::optional<Command> command = wrap({filter});
    if (!command)
        return std::nullopt;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromLatin1(name), value);
    process.setProcessEnvironment(environment);
    // The marker goes to standard error, so both channels must end up in the one output searched
    // below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command->program, command->arguments);
    // A start that fails, a crash or more than four minutes counts as a failed inner run, not as a
    // missing mount.
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return InnerRun{-1, QString::fromLocal8Bit(process.readAll())};
    InnerRun run{process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    if (!run.output.contains(QLatin1String(kBindMounted)))
        return std::nullopt;
    return run;
}

} // namespace

std::optional<Command> inBindMount(const QString& folder, const QString& mountPoint, const QString& program,
                                   const QStringList& arguments)
{
    return inMount(QStringLiteral("mount --bind \"$1\" \"$2\""), folder, mountPoint, program, arguments);
}

std::optional<InnerRun> rerunInBindMount(const QString& folder, const QString& mountPoint)
{
    return rerunIn(
        [&](const QStringList& arguments) {
            return inBindMount(folder, mountPoint, QCoreApplication::applicationFilePath(), arguments);
        },
        {{kFolderVariable, folder}, {kMountVariable, mountPoint}});
}

std::optional<InnerRun> rerunOnSmallDisk(const QString& mountPoint, const QString& size)
{
    return rerunIn(
        [&](const QStringList& arguments) {
            // Here $1 is the size and $2 the mount point.
            return inMount(QStringLiteral("mount -t tmpfs -o \"size=$1\" tmpfs \"$2\""), size, mountPoint,
                           QCoreApplication::applicationFilePath(), arguments);
        },
        {{kSmallDiskVariable, mountPoint}});
}

void expectPassed(const InnerRun& inner)
{
    EXPECT_EQ(inner.exitCode, 0) << inner.output.toStdString();
    // The exit code alone is not enough: it is also 0 when the test was skipped or the filter
    // matched nothing.
    EXPECT_TRUE(inner.output.contains(QLatin1String("[  PASSED  ] 1 test."))) << inner.output.toStdString();
}

std::optional<QString> smallDiskFolder()
{
    const QString folder = qEnvironmentVariable(kSmallDiskVariable);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<std::pair<QString, QString>> bindMountedFolders()
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    const QString mountPoint = qEnvironmentVariable(kMountVariable);
    // Both variables are set together by rerunInBindMount(), so one alone does not count as an
    // inner run.
    if (folder.isEmpty() || mountPoint.isEmpty())
        return std::nullopt;
    return std::make_pair(folder, mountPoint);
}

} // namespace testing_support
