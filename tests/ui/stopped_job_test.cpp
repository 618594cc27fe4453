// The built program stopped in the middle of a folder job on real photos with
// the real exiftool: by Ctrl+C, SIGTERM or a hang-up it leaves nothing but
// finished outputs, no exiftool and the status a shell expects; killed
// outright, it still leaves no exiftool behind.
#include "platform/process.h"
#include "program_run.h"
#include "support/desktop_session.h"
#include "support/process_table.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

using testing_support::descendantsOf;
using testing_support::eventually;
using testing_support::freshFolder;
using testing_support::ProcessEntry;
using testing_support::stillRunning;

namespace {

constexpr int kPhotos = 30;

// One photo big enough that writing it and copying its metadata take a
// moment, copied under many names.
void writePhotos(const QString& folder)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 2000, 1500);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(230, 180, 120));
    p.fillRect(image.rect(), g);
    p.end();
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(qRed(line[x]) ^ int(noise.bounded(24)), qGreen(line[x]), qBlue(line[x]) ^ int(noise.bounded(24)));
    }
    const QString first = folder + QStringLiteral("/p00.jpg");
    ASSERT_TRUE(image.save(first, "JPEG", 92));
    const platform::ProcessResult tagged = platform::runProcessDirect(
        QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                     QStringLiteral("-Make=StampwellTest"), first});
    ASSERT_EQ(tagged.exitCode, 0) << tagged.standardError.constData();
    for (int i = 1; i < kPhotos; ++i)
        ASSERT_TRUE(QFile::copy(first, folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
}

QStringList scratchEntries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".stampwell-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

bool isExiftool(const ProcessEntry& p) { return p.commandLine.contains(QStringLiteral("exiftool")); }

class StoppedJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = freshFolder(QStringLiteral("stopped-home-"));
        source = freshFolder(QStringLiteral("stopped-photos-"));
        output = freshFolder(QStringLiteral("stopped-out-"));
        writePhotos(source);
    }

    // The job on the folder, without a display. On one CPU the batch has one
    // file in flight, so it has moments between photos.
    void start(bool oneCpu = false)
    {
        job = std::make_unique<QProcess>();
        const QProcessEnvironment env = programEnvironment(home);
        job->setProcessEnvironment(env);
        job->setWorkingDirectory(home);
        const QStringList arguments{QStringLiteral("-f"), source, QStringLiteral("-o"), output};
        if (oneCpu) // taskset runs the program in its own place: the job's pid stays
            job->start(QStringLiteral("taskset"), QStringList{QStringLiteral("-c"), QStringLiteral("0"),
                                                              QStringLiteral(STAMPWELL_BINARY)} + arguments);
        else
            job->start(QStringLiteral(STAMPWELL_BINARY), arguments);
        job->waitForStarted(-1);
    }

    // Waits until the job has its exiftool running and, as asked, a photo
    // half-made in its output folder (being written, or in exiftool's hands)
    // or none (a photo being decoded and drawn, exiftool idle); answers the
    // job's processes then.
    QList<ProcessEntry> busyJobProcesses(bool halfMade)
    {
        QList<ProcessEntry> children;
        const bool busy = eventually([&] {
            if (job->state() != QProcess::Running)
                return true;
            children = descendantsOf(job->processId());
            return std::any_of(children.begin(), children.end(), isExiftool)
                && scratchEntries(output).isEmpty() != halfMade;
        });
        if (!busy || job->state() != QProcess::Running) {
            ADD_FAILURE() << "the job ended or never got busy: " << job->readAllStandardError().constData();
            return {};
        }
        return children;
    }

    int exitStatus()
    {
        if (!job->waitForFinished(60000))
            return -1;
        return job->exitStatus() == QProcess::NormalExit ? job->exitCode() : -2;
    }

    // Every output there is whole and carries the source's metadata.
    void expectOnlyFinishedOutputs()
    {
        EXPECT_TRUE(scratchEntries(output).isEmpty()) << scratchEntries(output).join(QLatin1Char(' ')).toStdString();
        const QStringList outputs = QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : outputs) {
            const QString file = output + QLatin1Char('/') + name;
            EXPECT_TRUE(testing_support::readAll(file).endsWith("\xFF\xD9")) << name.toStdString() << " is cut short";
            const platform::ProcessResult make =
                platform::runProcessDirect(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-Make"), file});
            EXPECT_EQ(make.standardOutput.trimmed(), QByteArray("StampwellTest")) << name.toStdString();
        }
        EXPECT_EQ(QDir(source).entryList(QDir::Files | QDir::Hidden).size(), kPhotos);
    }

    // Children a failing run would leave are not left for the next tests.
    void endLeftovers(const QList<ProcessEntry>& processes)
    {
        for (const ProcessEntry& p : processes)
            if (stillRunning(p))
                ::kill(pid_t(p.pid), SIGKILL);
    }

    QString home, source, output;
    std::unique_ptr<QProcess> job;
};

} // namespace

TEST_F(StoppedJobTest, AStoppedJobLeavesOnlyFinishedOutputsAndNoExiftool)
{
    const struct {
        int signal;
        bool halfMade;
        int status;
    } cases[] = {{SIGINT, true, 130}, {SIGTERM, true, 143}, {SIGHUP, true, 129}, {SIGTERM, false, 143}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.halfMade ? " on a half-made photo" : " between photos"));
        QDir(output).removeRecursively();
        QDir().mkpath(output);
        start(!c.halfMade);
        const QList<ProcessEntry> processes = busyJobProcesses(c.halfMade);
        ASSERT_FALSE(processes.isEmpty());
        ::kill(pid_t(job->processId()), c.signal);
        EXPECT_EQ(exitStatus(), c.status) << job->readAllStandardError().constData();
        // Ended by the job before it exited.
        for (const ProcessEntry& p : processes)
            EXPECT_FALSE(stillRunning(p)) << p.commandLine.toStdString();
        expectOnlyFinishedOutputs();
        endLeftovers(processes);
    }
}

TEST_F(StoppedJobTest, AJobKilledOutrightTakesItsExiftoolWithIt)
{
    start(true);
    // An exiftool busy with a copy would end on its own when it answers into
    // the closed pipe; an idle one waits for ever.
    const QList<ProcessEntry> processes = busyJobProcesses(false);
    ASSERT_FALSE(processes.isEmpty());
    ::kill(pid_t(job->processId()), SIGKILL);
    EXPECT_EQ(exitStatus(), -2);
    for (const ProcessEntry& p : processes)
        EXPECT_TRUE(eventually([&p] { return !stillRunning(p); })) << p.commandLine.toStdString();
    endLeftovers(processes);
}

// A job killed outright leaves its work folders; the next job on that output
// folder removes them, and never those of a job still at work there.
TEST_F(StoppedJobTest, AJobRemovesTheWorkFoldersOfKilledJobsButNotOfRunningOnes)
{
    start(true);
    const QList<ProcessEntry> killed = busyJobProcesses(true);
    ASSERT_FALSE(killed.isEmpty());
    ::kill(pid_t(job->processId()), SIGKILL);
    EXPECT_EQ(exitStatus(), -2);
    for (const ProcessEntry& p : killed)
        EXPECT_TRUE(eventually([&p] { return !stillRunning(p); })) << p.commandLine.toStdString();
    endLeftovers(killed);
    const QStringList left = scratchEntries(output);
    ASSERT_FALSE(left.isEmpty());

    // A whole job on the same folder, and while it works there, single-photo
    // jobs into the same folder: each removes what is abandoned, none what
    // the others hold.
    const QString single = freshFolder(QStringLiteral("stopped-single-"));
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("/p00.jpg"), single + QStringLiteral("/extra.jpg")));
    start(true);
    const auto itsOwn = [&] {
        const QStringList now = scratchEntries(output);
        return std::any_of(now.begin(), now.end(), [&left](const QString& name) { return !left.contains(name); });
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(eventually([&] { return itsOwn() || job->state() != QProcess::Running; }));
        ASSERT_EQ(job->state(), QProcess::Running) << "the batch ended before the single jobs ran";
        const ProgramRun beside = runProgram(home, {QStringLiteral("-f"), single + QStringLiteral("/extra.jpg"),
                                                    QStringLiteral("-o"), output});
        EXPECT_EQ(beside.exitCode, 0) << beside.all().toStdString();
    }
    for (const QString& name : left)
        EXPECT_FALSE(QFileInfo::exists(output + QLatin1Char('/') + name)) << name.toStdString();
    EXPECT_EQ(exitStatus(), 0) << job->readAllStandardError().constData();
    expectOnlyFinishedOutputs();
    EXPECT_EQ(QDir(output).entryList(QDir::Files).size(), kPhotos + 1);
}

TEST_F(StoppedJobTest, TheWindowProgramStoppedInABatchLeavesNoWorkFiles)
{
    const DesktopSession session(DesktopSession::Manager::Openbox, QSize(1280, 800));
    if (!session.ready())
        GTEST_SKIP() << "no Xvfb with openbox to give the window program a display";
    if (!session.xdotool({QStringLiteral("version")}))
        GTEST_SKIP() << "no xdotool to choose the output folder";
    // A first start fills the data folder; then no update prompt takes the keys.
    ASSERT_EQ(runProgram(home, {QStringLiteral("-f"), source, QStringLiteral("-o"), QStringLiteral("none")}).exitCode, 2);
    testing_support::writeAll(home + QStringLiteral("/.local/share/Stampwell/AutoUpdate"), "0");

    // The folder handed over as if dropped; its output typed in the folder dialog.
    job = std::make_unique<QProcess>();
    job->setProcessEnvironment(session.environment(programEnvironment(home)));
    job->setWorkingDirectory(home);
    job->start(QStringLiteral(STAMPWELL_BINARY), {source});
    job->waitForStarted(-1);
    ASSERT_TRUE(eventually([&] {
        QString name;
        return session.xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}, &name) &&
               name == QStringLiteral("New Folder for watermarked folder");
    }));
    ASSERT_TRUE(session.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), output}));
    ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    const QList<ProcessEntry> processes = busyJobProcesses(true);
    ASSERT_FALSE(processes.isEmpty());
    ::kill(pid_t(job->processId()), SIGTERM);
    EXPECT_EQ(exitStatus(), 143) << job->readAllStandardError().constData();
    for (const ProcessEntry& p : processes)
        EXPECT_FALSE(stillRunning(p)) << p.commandLine.toStdString();
    expectOnlyFinishedOutputs();
    endLeftovers(processes);
}
