// Several runs of the built program on one data folder, with real photos and
// the real exiftool: a job killed outright, two numbered jobs at once, an
// option saved by another process while a job runs, and first starts at once
// on an empty data folder. No running number is handed out twice, no output
// replaced, no saved option put back.
#include "settings/app_core.h"
#include "settings/model.h"
#include "settings/prefs.h"
#include "support/process_table.h"
#include "program_run.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using testing_support::eventually;
using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

// Photos big enough that a job takes a while over them.
void writePhotos(const QString& folder, const QString& stem, int count, int width = 1600)
{
    QImage image(width, width * 3 / 4, QImage::Format_RGB32);
    QRandomGenerator noise(11);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / image.width() ^ int(noise.bounded(32)), 90, y * 255 / image.height());
    }
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(image.save(folder + QStringLiteral("/%1%2.jpg").arg(stem).arg(i, 2, 10, QLatin1Char('0')), "JPEG", 92));
}

// The numbered outputs in the folder ("img-0001.jpg"...) by name, with the
// file each name stands for now (its inode): a replaced output is another file.
QMap<QString, quint64> numberedOutputs(const QString& folder)
{
    static const QRegularExpression numbered(QStringLiteral("^img-\\d{4}\\.jpg$"));
    QMap<QString, quint64> outputs;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        struct stat s {};
        if (numbered.match(name).hasMatch() && ::stat(QFile::encodeName(folder + QLatin1Char('/') + name), &s) == 0)
            outputs.insert(name, quint64(s.st_ino));
    }
    return outputs;
}

// What a job said besides its progress lines ("[3/8] name").
QStringList messagesIn(const QString& said)
{
    static const QRegularExpression progress(QStringLiteral("^\\[\\d+/\\d+\\] "));
    QStringList messages;
    for (const QString& line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!progress.match(line).hasMatch())
            messages << line;
    return messages;
}

QStringList numberedNames(int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << QStringLiteral("img-%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
    return names;
}

class SharedDataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = freshFolder(QStringLiteral("shared-home"));
        out = freshFolder(QStringLiteral("shared-out"));
    }

    void TearDown() override
    {
        for (const auto& job : jobs)
            if (job->state() != QProcess::NotRunning) {
                job->kill();
                job->waitForFinished(10000);
            }
    }

    QString dataFolder() const { return home + QStringLiteral("/.local/share/Stampwell"); }
    QString optionsPath() const { return dataFolder() + QStringLiteral("/swl_options"); }

    // The built program on its own home, without a display.
    QProcess& start(const QStringList& arguments)
    {
        auto job = std::make_unique<QProcess>();
        QProcessEnvironment env = programEnvironment(home);
        if (!programsFirst.isEmpty())
            env.insert(QStringLiteral("PATH"), programsFirst + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        job->setProcessEnvironment(env);
        job->setWorkingDirectory(home);
        job->start(QStringLiteral(STAMPWELL_BINARY), arguments);
        job->waitForStarted(-1);
        jobs.push_back(std::move(job));
        return *jobs.back();
    }

    // Its exit status (-1 still running, -2 crashed) with what it said.
    static std::pair<int, QString> finish(QProcess& job)
    {
        if (!job.waitForFinished(180000))
            return {-1, QString()};
        const int status = job.exitStatus() == QProcess::NormalExit ? job.exitCode() : -2;
        return {status, QString::fromLocal8Bit(job.readAllStandardError())};
    }

    // A data folder made by a first run, with numbered renaming on from 1.
    void numberedDataFolder()
    {
        const QString warm = freshFolder(QStringLiteral("shared-warm"));
        writePhotos(warm, QStringLiteral("w"), 1, 64);
        const auto [status, said] =
            finish(start({QStringLiteral("-f"), warm, QStringLiteral("-o"), freshFolder(QStringLiteral("shared-warm-out"))}));
        ASSERT_EQ(status, 0) << said.toStdString();
        ASSERT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/Support/exiftool")));
        writeAll(optionsPath(), "<prefs.PreviewAfterCreation >false</prefs.PreviewAfterCreation >\r"
                                "<renameimage>true</renameimage>\r<renameImageBefore>img</renameImageBefore>\r"
                                "<renameimagenumbering>true</renameimagenumbering>\r"
                                "<renameimagenumber>1</renameimagenumber>\r");
    }

    QString source(const QString& stem, int count)
    {
        const QString folder = freshFolder(QStringLiteral("shared-src-") + stem);
        writePhotos(folder, stem, count);
        return folder;
    }

    // Waits while the job runs for at least this many finished outputs.
    bool outputsWhileRunning(QProcess& job, int count)
    {
        eventually([&] { return numberedOutputs(out).size() >= count || job.state() != QProcess::Running; });
        return job.state() == QProcess::Running && numberedOutputs(out).size() >= count;
    }

    QString home, out;
    QString programsFirst; // a folder searched for programs before the others
    std::vector<std::unique_ptr<QProcess>> jobs;
};

} // namespace

TEST_F(SharedDataFolder, AJobAfterAKilledOneNumbersAfterItsOutputs)
{
    numberedDataFolder();
    QProcess& killed = start({QStringLiteral("-f"), source(QStringLiteral("k"), 16), QStringLiteral("-o"), out});
    ASSERT_TRUE(outputsWhileRunning(killed, 3)) << "the job ended before it was killed";
    ::kill(pid_t(killed.processId()), SIGKILL);
    killed.waitForFinished(60000);
    const QMap<QString, quint64> before = numberedOutputs(out);

    const auto [status, said] = finish(start({QStringLiteral("-f"), source(QStringLiteral("n"), 4), QStringLiteral("-o"), out}));
    EXPECT_EQ(status, 0) << said.toStdString();
    const QMap<QString, quint64> after = numberedOutputs(out);
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " was replaced";
    EXPECT_EQ(after.size(), before.size() + 4);
}

TEST_F(SharedDataFolder, TwoJobsAtOnceNumberEveryOutputApart)
{
    numberedDataFolder();
    const QString a = source(QStringLiteral("a"), 8), b = source(QStringLiteral("b"), 8);
    QProcess& first = start({QStringLiteral("-f"), a, QStringLiteral("-o"), out});
    QProcess& second = start({QStringLiteral("-f"), b, QStringLiteral("-o"), out});
    for (QProcess* job : {&first, &second}) {
        const auto [status, said] = finish(*job);
        EXPECT_EQ(status, 0) << said.toStdString();
        EXPECT_EQ(messagesIn(said), QStringList()) << said.toStdString();
    }
    EXPECT_EQ(numberedOutputs(out).keys(), numberedNames(1, 16));
    EXPECT_TRUE(readAll(optionsPath()).contains("<renameimagenumber>17</renameimagenumber>"));
}

// The options are saved here, in the test's own process, by the program's
// own save, as the options window of a second program would.
TEST_F(SharedDataFolder, AnOptionSavedDuringAJobOutlivesTheJob)
{
    numberedDataFolder();
    QProcess& job = start({QStringLiteral("-f"), source(QStringLiteral("s"), 10), QStringLiteral("-o"), out});
    ASSERT_TRUE(outputsWhileRunning(job, 1)) << "the job ended before the options were saved";
    settings::resetModel();
    settings::AppCore& core = settings::appCore();
    core.reset();
    core.KCr = QStringLiteral("\r");
    Prefs::appStoreFolder = platform::FolderItem(dataFolder());
    core.PREFprefsLoadAllXML1();
    Prefs::PreviewAfterCreation = true;
    core.PREFSPrefssaveallxml1();
    ASSERT_EQ(job.state(), QProcess::Running) << "the job ended before the options were saved";
    settings::resetModel();
    core.reset();

    const auto [status, said] = finish(job);
    EXPECT_EQ(status, 0) << said.toStdString();
    EXPECT_EQ(numberedOutputs(out).keys(), numberedNames(1, 10));
    const QByteArray options = readAll(optionsPath());
    EXPECT_TRUE(options.contains("<prefs.PreviewAfterCreation >true</prefs.PreviewAfterCreation >")) << options.constData();
    EXPECT_TRUE(options.contains("<renameimagenumber>11</renameimagenumber>")) << options.constData();
}

// The unpacking program is the real one behind a stand-in that takes its time
// and notes each run, so processes started together meet at the unpack.
TEST_F(SharedDataFolder, FirstStartsAtOnceOnAnEmptyDataFolderUnpackOnceAndAllSucceed)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    ASSERT_FALSE(unzip.isEmpty());
    programsFirst = freshFolder(QStringLiteral("shared-programs"));
    const QString runs = programsFirst + QStringLiteral("/runs");
    writeAll(programsFirst + QStringLiteral("/unzip"),
             QStringLiteral("#!/bin/sh\necho start >> '%1'\nsleep 1\n'%2' \"$@\"\nstatus=$?\necho end >> '%1'\nexit $status\n")
                 .arg(runs, unzip)
                 .toUtf8());
    QFile::setPermissions(programsFirst + QStringLiteral("/unzip"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString src = freshFolder(QStringLiteral("shared-first"));
    writePhotos(src, QStringLiteral("f"), 1, 64);

    std::vector<QProcess*> started;
    QStringList outputs;
    for (int i = 0; i < 3; ++i) {
        outputs << freshFolder(QStringLiteral("shared-first-out"));
        started.push_back(&start({QStringLiteral("-f"), src + QStringLiteral("/f00.jpg"), QStringLiteral("-o"), outputs.last()}));
    }
    for (int i = 0; i < 3; ++i) {
        const auto [status, said] = finish(*started[i]);
        EXPECT_EQ(status, 0) << said.toStdString();
        EXPECT_EQ(messagesIn(said), QStringList()) << said.toStdString();
        EXPECT_TRUE(QFileInfo::exists(outputs[i] + QStringLiteral("/f00.jpg")));
    }
    EXPECT_EQ(QString::fromUtf8(readAll(runs)), QStringLiteral("start\nend\n"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/Support/exiftool")));
}
