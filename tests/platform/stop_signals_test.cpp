// A stopped program, seen from outside: this test program runs itself as the
// stopped program (the "child role"), and the tests send it real signals.
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/process_session.h"
#include "platform/stop_signals.h"
#include "support/process_table.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using testing_support::eventually;
using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

const char* const kRoleVariable = "STAMPWELL_STOP_ROLE";
const char* const kFolderVariable = "STAMPWELL_STOP_FOLDER";

// A child that ignores its input and outlives its parent unless something ends it.
const QString kLongChild = QStringLiteral("echo $$ > \"$0/child.pid\"; exec sleep 1000");

void waitForFile(const QString& path)
{
    while (readAll(path).isEmpty())
        QThread::msleep(2);
}

[[noreturn]] void waitForEver()
{
    for (;;)
        ::pause();
}

// The stopped program: what it holds when the signal comes depends on the role.
[[noreturn]] void playChildRole(const QString& role, const QString& folder)
{
    if (role == QLatin1String("nohup"))
        std::signal(SIGHUP, SIG_IGN);
    if (!role.startsWith(QLatin1String("orphan")))
        platform::installStopSignals();

    if (role.startsWith(QLatin1String("orphan"))) {
        // Killed outright while its child runs: the child must not outlive it.
        if (role == QLatin1String("orphan-session")) {
            auto session = platform::startSessionDirect(QStringLiteral("sh"), {QStringLiteral("-c"), kLongChild, folder});
            waitForFile(folder + QStringLiteral("/child.pid"));
            writeAll(folder + QStringLiteral("/ready"), "1");
            waitForEver();
        }
        std::thread([folder] {
            waitForFile(folder + QStringLiteral("/child.pid"));
            writeAll(folder + QStringLiteral("/ready"), "1");
        }).detach();
        platform::runProcessDirect(QStringLiteral("sh"), {QStringLiteral("-c"), kLongChild, folder});
        waitForEver();
    }

    if (role == QLatin1String("scratch-owner")) {
        // A job at work: its scratch folder stands, and it holds it.
        QDir().mkpath(folder + QStringLiteral("/out"));
        const platform::ScratchFolder scratch(folder + QStringLiteral("/out"));
        writeAll(scratch.filePath(QStringLiteral("output.jpg")), "half");
        writeAll(folder + QStringLiteral("/scratch"), QFile::encodeName(scratch.path()));
        writeAll(folder + QStringLiteral("/ready"), "1");
        waitForEver();
    }

    if (role == QLatin1String("deferred")) {
        {
            const platform::StopDeferral finishing;
            writeAll(folder + QStringLiteral("/ready"), "1");
            while (platform::stopSignal() == 0)
                QThread::msleep(1);
            // Long enough that an exit that does not wait would come first.
            QThread::msleep(300);
            writeAll(folder + QStringLiteral("/finished"), "1");
        }
        waitForEver();
    }

    // A half-made output in a scratch folder, a work file a child may leave,
    // and a child that never answers.
    const platform::ScratchFolder scratch(folder);
    writeAll(scratch.filePath(QStringLiteral("output.jpg")), "half");
    writeAll(folder + QStringLiteral("/scratch"), QFile::encodeName(scratch.path()));
    const QString stray = folder + QStringLiteral("/out.jpg_exiftool_tmp");
    writeAll(stray, "half");
    platform::watchStrayFile(stray);
    auto session = platform::startSessionDirect(QStringLiteral("sh"), {QStringLiteral("-c"), kLongChild, folder});
    waitForFile(folder + QStringLiteral("/child.pid"));
    writeAll(folder + QStringLiteral("/ready"), "1");
    if (role == QLatin1String("busy")) {
        // Stands for a long decode: no waiting, no checks.
        volatile unsigned long long spin = 0;
        for (;;)
            spin = spin + 1;
    }
    // Blocked on the child, as on an exiftool that is rewriting a big file.
    session->exchange("1\n", "never", std::chrono::hours(1));
    // After a stop, whatever fails now raises no message.
    platform::MsgBox(QStringLiteral("should not be seen"));
    waitForEver();
}

struct ChildRun {
    QString folder;
    std::unique_ptr<QProcess> process;
};

ChildRun startChild(const QString& role)
{
    ChildRun run;
    run.folder = freshFolder(QStringLiteral("stop-") + role + QLatin1Char('-'));
    run.process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRoleVariable), role);
    env.insert(QString::fromLatin1(kFolderVariable), run.folder);
    env.insert(QStringLiteral("TMPDIR"), run.folder); // its own test folder goes with ours
    run.process->setProcessEnvironment(env);
    run.process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StopSignalsChild.Role")});
    run.process->waitForStarted(-1);
    return run;
}

bool becomesReady(ChildRun& run)
{
    return eventually([&run] {
        return !readAll(run.folder + QStringLiteral("/ready")).isEmpty() || run.process->state() == QProcess::NotRunning;
    }) && run.process->state() == QProcess::Running;
}

// The long child that the child role started, as it was while it ran.
testing_support::ProcessEntry longChildOf(const ChildRun& run)
{
    const qint64 pid = readAll(run.folder + QStringLiteral("/child.pid")).trimmed().toLongLong();
    for (const testing_support::ProcessEntry& p : testing_support::descendantsOf(run.process->processId()))
        if (p.pid == pid)
            return p;
    return {};
}

int exitStatusOf(ChildRun& run)
{
    if (!run.process->waitForFinished(60000))
        return -1;
    return run.process->exitStatus() == QProcess::NormalExit ? run.process->exitCode() : -2;
}

} // namespace

// The child half of the tests below; does nothing when run on its own.
TEST(StopSignalsChild, Role)
{
    const QString role = qEnvironmentVariable(kRoleVariable);
    if (!role.isEmpty())
        playChildRole(role, qEnvironmentVariable(kFolderVariable));
}

TEST(StopSignals, AStoppedProgramRemovesItsWorkFilesEndsItsChildrenAndExitsWith128PlusTheSignal)
{
    const struct {
        int signal;
        const char* role;
        int status;
    } cases[] = {
        {SIGINT, "blocked", 130},
        {SIGTERM, "blocked", 143},
        {SIGHUP, "blocked", 129},
        {SIGTERM, "busy", 143},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + std::to_string(c.signal));
        ChildRun run = startChild(QString::fromLatin1(c.role));
        ASSERT_TRUE(becomesReady(run)) << run.process->readAllStandardError().constData();
        const testing_support::ProcessEntry longChild = longChildOf(run);
        ASSERT_TRUE(testing_support::stillRunning(longChild));
        const QString scratch = QFile::decodeName(readAll(run.folder + QStringLiteral("/scratch")));
        ASSERT_TRUE(QFile::exists(scratch + QStringLiteral("/output.jpg")));

        ::kill(pid_t(run.process->processId()), c.signal);
        EXPECT_EQ(exitStatusOf(run), c.status);
        // Ended before the program exited, not left for the parent-death signal.
        EXPECT_FALSE(testing_support::stillRunning(longChild));
        EXPECT_FALSE(QFileInfo::exists(scratch));
        EXPECT_FALSE(QFileInfo::exists(run.folder + QStringLiteral("/out.jpg_exiftool_tmp")));
        EXPECT_FALSE(run.process->readAllStandardError().contains("should not be seen"));
    }
}

TEST(StopSignals, AFileBeingPutInPlaceIsFinishedBeforeTheEnd)
{
    ChildRun run = startChild(QStringLiteral("deferred"));
    ASSERT_TRUE(becomesReady(run));
    ::kill(pid_t(run.process->processId()), SIGTERM);
    EXPECT_EQ(exitStatusOf(run), 143);
    EXPECT_TRUE(QFile::exists(run.folder + QStringLiteral("/finished")));
}

TEST(StopSignals, AHangUpIgnoredAtStartStaysIgnored)
{
    // As under nohup: the hang-up does nothing, a later SIGTERM still stops.
    ChildRun run = startChild(QStringLiteral("nohup"));
    ASSERT_TRUE(becomesReady(run));
    ::kill(pid_t(run.process->processId()), SIGHUP);
    ::kill(pid_t(run.process->processId()), SIGTERM);
    EXPECT_EQ(exitStatusOf(run), 143);
}

TEST(StopSignals, AChildEndsWithAProgramKilledOutright)
{
    for (const char* role : {"orphan-session", "orphan-run"}) {
        SCOPED_TRACE(role);
        ChildRun run = startChild(QString::fromLatin1(role));
        ASSERT_TRUE(becomesReady(run));
        const testing_support::ProcessEntry longChild = longChildOf(run);
        ASSERT_TRUE(testing_support::stillRunning(longChild));
        ::kill(pid_t(run.process->processId()), SIGKILL);
        EXPECT_EQ(exitStatusOf(run), -2);
        EXPECT_TRUE(eventually([&longChild] { return !testing_support::stillRunning(longChild); }));
        if (testing_support::stillRunning(longChild))
            ::kill(pid_t(longChild.pid), SIGKILL); // not left behind by a failing test
    }
}

// Only the scratch folders nobody holds are taken: those of a program killed
// outright, never one of a program still running, this one or another, and
// nothing that is not a scratch folder, a user's folder of a like name included.
TEST(StopSignals, AbandonedScratchFoldersAreRemovedAndHeldOnesStay)
{
    ChildRun owner = startChild(QStringLiteral("scratch-owner"));
    ASSERT_TRUE(becomesReady(owner)) << owner.process->readAllStandardError().constData();
    const QString theirs = QFile::decodeName(readAll(owner.folder + QStringLiteral("/scratch")));
    const QString folder = QFileInfo(theirs).absolutePath();
    const platform::ScratchFolder ours(folder);
    writeAll(ours.filePath(QStringLiteral("output.jpg")), "half");

    // Left by a program killed outright: nobody holds it. Moved beside the
    // others, it is what a sweep of this folder finds.
    ChildRun killed = startChild(QStringLiteral("scratch-owner"));
    ASSERT_TRUE(becomesReady(killed)) << killed.process->readAllStandardError().constData();
    ::kill(pid_t(killed.process->processId()), SIGKILL);
    EXPECT_EQ(exitStatusOf(killed), -2);
    const QString left = QFile::decodeName(readAll(killed.folder + QStringLiteral("/scratch")));
    const QString dead = folder + QLatin1Char('/') + QFileInfo(left).fileName();
    ASSERT_TRUE(QDir().rename(left, dead));
    QDir().mkpath(dead + QStringLiteral("/inner"));
    writeAll(dead + QStringLiteral("/inner/more"), "half");
    // Not scratch folders: a user's folders of the same shape of name (made
    // by hand, without what this program makes with its own), a link, a file.
    const QStringList users{QStringLiteral("/.stampwell-backup"), QStringLiteral("/.stampwell-dead01"),
                            QStringLiteral("/.stampwell-my-old-photos")};
    for (const QString& user : users) {
        QDir().mkpath(folder + user);
        writeAll(folder + user + QStringLiteral("/photo.jpg"), "mine");
    }
    const QString kept = freshFolder(QStringLiteral("stop-scratch-kept-"));
    writeAll(kept + QStringLiteral("/photo.jpg"), "mine");
    ASSERT_TRUE(QFile::link(kept, folder + QStringLiteral("/.stampwell-link")));
    writeAll(folder + QStringLiteral("/.stampwell-file"), "a file");
    QDir().mkpath(folder + QStringLiteral("/.other"));
    writeAll(folder + QStringLiteral("/photo.jpg"), "an output");

    platform::removeAbandonedScratchFolders(folder);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFile::exists(theirs + QStringLiteral("/output.jpg"))) << "another program's, still running";
    EXPECT_TRUE(QFile::exists(ours.filePath(QStringLiteral("output.jpg")))) << "this program's own";
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/.stampwell-link")).isSymLink());
    EXPECT_EQ(readAll(kept + QStringLiteral("/photo.jpg")), QByteArray("mine"));
    for (const QString& user : users)
        EXPECT_EQ(readAll(folder + user + QStringLiteral("/photo.jpg")), QByteArray("mine")) << user.toStdString();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/.stampwell-file")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/.other")).isDir());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/photo.jpg")));

    // Killed outright, the other program leaves its folder; the next sweep takes it.
    ::kill(pid_t(owner.process->processId()), SIGKILL);
    EXPECT_EQ(exitStatusOf(owner), -2);
    EXPECT_TRUE(QFileInfo::exists(theirs));
    platform::removeAbandonedScratchFolders(folder);
    EXPECT_FALSE(QFileInfo::exists(theirs));
    EXPECT_TRUE(QFile::exists(ours.filePath(QStringLiteral("output.jpg"))));
}
