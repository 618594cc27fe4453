// A folder batch in the window: the event loop keeps turning (timers fire,
// windows repaint, the progress window is shown and painted), the controls
// that would start another job or change the setup are disabled, and what is
// dropped meanwhile is taken up when the batch ends.
#include "engine/batch_workers.h"
#include "engine/pipeline.h"
#include "engine/services.h"
#include "engine/ui/cp_win.h"
#include "platform/dates.h"
#include "platform/process.h"
#include "settings/model.h"
#include "shell_fixture.h"
#include "shell_window_support.h"
#include "support/process_table.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <algorithm>

using platform::FolderItem;
using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

// Counts a widget's paint events and notes a text at each.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<QString()> text) : text_(std::move(text)) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && app::App::instance().isJobRunning())
            painted << text_();
        return false;
    }
    QStringList painted;

private:
    std::function<QString()> text_;
};

} // namespace

class BatchWindowTest : public ShellTest {
protected:
    void TearDown() override
    {
        platform::setClock(nullptr);
        ShellTest::TearDown();
    }

    // The main window with a folder of count photos to drop and a fresh output folder.
    app::MainWindow* prepare(int count, int width, int height)
    {
        // The clock stands still: a batch that goes well ends without a summary, however busy the machine.
        platform::setClock([] { return QDateTime::fromSecsSinceEpoch(1700000000); });
        prepareDataFolderWithoutArchive();
        startWith();
        app::MainWindow* window = mainWindow();
        window->InteractiveBox()->setValue(false);
        WaterVars::W1Text = QStringLiteral("(c) me");
        WaterVars::DoNotCopyMetadata = true;
        Prefs::ImageQuality = 85;
        Prefs::PreviewAfterCreation = false;
        folder = freshFolder(QStringLiteral("photos"));
        out = freshFolder(QStringLiteral("out"));
        for (int i = 0; i < count; ++i)
            writeTestJpeg(folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), width, height);
        engine::ui::installProgressWindow();
        app::App::instance().engine.Markfld = [this](const FolderItem& source, const FolderItem&) {
            calls << QStringLiteral("batch");
            WaterVars::Markfld(source, FolderItem(out));
            calls << QStringLiteral("batch ended");
        };
        return window;
    }
    QString folder, out;
};

TEST_F(BatchWindowTest, TheEventLoopTurnsWhileABatchRunsAndDropsWaitForItsEnd)
{
    app::MainWindow* window = prepare(8, 1200, 900);
    const QString later = freshFolder(QStringLiteral("later")) + QStringLiteral("/single.jpg");
    writeTestJpeg(later);
    // Two at a time: the batch outlasts a few turns of the loop.
    const engine::FilesInFlightLimit twoAtATime(2);

    CPwin* progress = CPwin::instance();
    PaintWatch progressPaints(progress->TextMsg1()->widget(), [progress] { return progress->TextMsg1()->Text(); });
    PaintWatch mainPaints(window, [] { return QStringLiteral("main"); });
    int fired = 0;
    QStringList seen;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!app::App::instance().isJobRunning())
            return;
        if (fired++ == 0)
            drop(window, {later}); // handed over mid-batch: it waits
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(progress->isVisible() ? "shown" : "hidden")
                    .arg(window->BevelButton2()->widget()->isEnabled() ? "enabled" : "disabled")
                    .arg(window->ConfigButton()->widget()->isEnabled() ? "enabled" : "disabled")
                    .arg(window->InteractiveBox()->widget()->isEnabled() ? "enabled" : "disabled");
        window->update();
    });
    timer.start();

    drop(window, {folder});
    QCoreApplication::processEvents(); // the drop's handler: the whole batch
    timer.stop();

    EXPECT_GT(fired, 0);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("shown disabled disabled disabled"));
    EXPECT_EQ(seen.count(seen.first()), seen.size());
    EXPECT_TRUE(progressPaints.painted.contains(QStringLiteral("p00.jpg")))
        << progressPaints.painted.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(mainPaints.painted.isEmpty());
    EXPECT_EQ(calls, QStringList({QStringLiteral("batch"), QStringLiteral("batch ended")}));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 8);

    // Once it ended: the controls are back and the dropped photo is taken up.
    EXPECT_TRUE(window->BevelButton2()->widget()->isEnabled());
    EXPECT_TRUE(window->ConfigButton()->widget()->isEnabled());
    EXPECT_TRUE(window->InteractiveBox()->widget()->isEnabled());
    EXPECT_FALSE(progress->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.value(2), QStringLiteral("MarkImg %1 -> (ask)").arg(later));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

// A progress window the user minimised in one batch comes back normal in
// the next: nothing else would show that a batch runs.
TEST_F(BatchWindowTest, EachBatchShowsItsProgressWindowNormal)
{
    app::MainWindow* window = prepare(6, 1200, 900);
    const engine::FilesInFlightLimit twoAtATime(2);
    CPwin* progress = CPwin::instance();
    int batch = 0;
    QStringList seen;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!app::App::instance().isJobRunning())
            return;
        const bool minimised = progress->windowState() & Qt::WindowMinimized;
        seen << QStringLiteral("batch %1: %2 %3")
                    .arg(batch)
                    .arg(progress->isVisible() ? "shown" : "hidden", minimised ? "minimised" : "normal");
        if (batch == 1)
            progress->setWindowState(progress->windowState() | Qt::WindowMinimized); // the user's click
    });
    timer.start();
    for (batch = 1; batch <= 2; ++batch) {
        out = freshFolder(QStringLiteral("out"));
        drop(window, {folder});
        QCoreApplication::processEvents(); // the drop's handler: the whole batch
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);
    }
    timer.stop();

    ASSERT_TRUE(seen.contains(QStringLiteral("batch 1: shown minimised"))) << seen.join(QLatin1Char('|')).toStdString();
    const QStringList second = seen.filter(QStringLiteral("batch 2:"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.count(QStringLiteral("batch 2: shown normal")), second.size())
        << second.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

// With "Include subfolders" a dropped folder's whole tree goes through, each
// photo shown by its path below that folder.
TEST_F(BatchWindowTest, ATreeShowsEachPhotoByItsPathBelowTheDroppedFolder)
{
    app::MainWindow* window = prepare(0, 0, 0);
    const QStringList photos{"2026/06-wedding/ceremony/p1.jpg", "2026/06-wedding/p0.jpg", "top.jpg"};
    for (const QString& name : photos) {
        QDir(folder).mkpath(QFileInfo(name).path());
        writeTestJpeg(folder + QLatin1Char('/') + name, 1200, 900);
    }
    Prefs::IncludeSubfolders = true;
    const engine::FilesInFlightLimit oneAtATime(1);
    CPwin* progress = CPwin::instance();
    bool shot = false;
    PaintWatch progressPaints(progress->TextMsg1()->widget(), [progress, &shot] {
        if (!shot && progress->TextMsg1()->Text().contains(QLatin1String("ceremony"))) {
            shot = true; // taken after this paint, while the batch goes on
            QTimer::singleShot(0, progress,
                               [progress] { saveScreenshot(progress, QStringLiteral("progress_window_tree")); });
        }
        return progress->TextMsg1()->Text();
    });
    drop(window, {folder});
    QCoreApplication::processEvents(); // the drop's handler: the whole batch

    for (const QString& name : photos) {
        EXPECT_TRUE(progressPaints.painted.contains(name))
            << progressPaints.painted.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QFileInfo::exists(out + QLatin1Char('/') + name)) << name.toStdString();
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

namespace {
// Name the folder where the quitting program below leaves what it saw, and
// how it quits: "menu" (Ctrl+Q) or "close box" (the main window's).
const char* const kQuitFolderVariable = "STAMPWELL_QUIT_FOLDER";
const char* const kQuitWayVariable = "STAMPWELL_QUIT_WAY";
} // namespace

// The program that quits at the fourth of 40 photos, the metadata copy on:
// this test program run again by the test below, since the quit ends it.
// Does nothing when run on its own.
TEST_F(BatchWindowTest, QuittingProgram)
{
    const QString told = qEnvironmentVariable(kQuitFolderVariable);
    if (told.isEmpty())
        return;
    app::MainWindow* window = prepare(40, 640, 480);
    const QString tool = dataFolder() + QStringLiteral("/Support/exiftool");
    writeAll(tool, "#!/bin/sh\nexec exiftool \"$@\"\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    WaterVars::DoNotCopyMetadata = false;
    const QString first = folder + QStringLiteral("/p00.jpg");
    ASSERT_EQ(platform::runProcessDirect(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                                      QStringLiteral("-Make=StampwellTest"), first})
                  .exitCode,
              0);
    for (int i = 1; i < 40; ++i) {
        const QString name = folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::remove(name) && QFile::copy(first, name));
    }
    out = told + QStringLiteral("/out"); // outlives this program's own test folder
    QDir().mkpath(out);
    const engine::FilesInFlightLimit twoAtATime(2);

    const bool menu = qEnvironmentVariable(kQuitWayVariable) == QLatin1String("menu");
    CPwin* progress = CPwin::instance();
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!app::App::instance().isJobRunning() || progress->ProgressBar1()->Value() < 4)
            return;
        timer.stop();
        writeAll(told + QStringLiteral("/quit at"), QByteArray::number(progress->ProgressBar1()->Value()));
        if (menu) {
            window->activateWindow();
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        } else {
            window->close();
        }
    });
    timer.start();
    drop(window, {folder});
    QCoreApplication::processEvents(); // the drop's handler: the whole batch
    writeAll(told + QStringLiteral("/ran on"), "the batch ran to its end");
}

// Quit during a batch stops it as a stop signal does: the photos in place
// are whole, no work folder stays, no exiftool runs on, and the program ends
// without going on to the rest of the photos with nothing on screen.
TEST_F(BatchWindowTest, QuitInTheMiddleOfABatchStopsItAndEndsTheProgram)
{
    for (const char* way : {"menu", "close box"}) {
        SCOPED_TRACE(way);
        const QString told = freshFolder(QStringLiteral("quit-"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kQuitFolderVariable), told);
        env.insert(QString::fromLatin1(kQuitWayVariable), QString::fromLatin1(way));
        env.insert(QStringLiteral("TMPDIR"), told); // its own test folder goes with ours
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=BatchWindowTest.QuittingProgram")});
        ASSERT_TRUE(program.waitForStarted(-1));
        QList<testing_support::ProcessEntry> exiftools;
        testing_support::eventually([&] {
            for (const testing_support::ProcessEntry& p : testing_support::descendantsOf(program.processId()))
                if (p.commandLine.contains(QStringLiteral("exiftool"))
                    && std::none_of(exiftools.begin(), exiftools.end(), [&p](const auto& e) { return e.pid == p.pid; }))
                    exiftools << p;
            return program.state() == QProcess::NotRunning || !readAll(told + QStringLiteral("/quit at")).isEmpty();
        });
        ASSERT_TRUE(program.waitForFinished(120000));
        const QByteArray said = program.readAll();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << said.constData();
        EXPECT_FALSE(QFile::exists(told + QStringLiteral("/ran on"))) << said.constData();
        for (const testing_support::ProcessEntry& p : exiftools)
            EXPECT_FALSE(testing_support::stillRunning(p)) << p.commandLine.toStdString();

        // The photos before the one shown at the quit, each whole with its
        // metadata, and nothing else.
        const int quitAt = readAll(told + QStringLiteral("/quit at")).toInt();
        ASSERT_GE(quitAt, 4) << said.constData();
        const QString out = told + QStringLiteral("/out");
        QStringList expected;
        for (int i = 0; i < quitAt - 1; ++i)
            expected << QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(QLatin1Char(' ')),
                  expected.join(QLatin1Char(' ')));
        for (const QString& name : expected) {
            const QString file = out + QLatin1Char('/') + name;
            EXPECT_TRUE(readAll(file).endsWith("\xFF\xD9")) << name.toStdString() << " is cut short";
            const platform::ProcessResult make = platform::runProcessDirect(
                QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-Make"), file});
            EXPECT_EQ(make.standardOutput.trimmed(), QByteArray("StampwellTest")) << name.toStdString();
        }
    }
}

// Under xvfb-run with STAMPWELL_SCREENSHOT_DIR set: the screen in the middle
// of a 200-photo batch and at its end, as the user sees it.
TEST_F(BatchWindowTest, ScreenshotInTheMiddleOfABatch)
{
    const QByteArray dir = qgetenv("STAMPWELL_SCREENSHOT_DIR");
    if (dir.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "run under xvfb-run with STAMPWELL_SCREENSHOT_DIR set for a picture of a batch";
    app::MainWindow* window = prepare(200, 2400, 1800);
    platform::setClock(nullptr); // the time left as it comes
    CPwin* progress = CPwin::instance();
    const auto grab = [&dir](const char* name) {
        return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(dir) + QLatin1Char('/') +
                                                                  QLatin1String(name));
    };
    bool taken = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (taken || !app::App::instance().isJobRunning() || progress->ProgressBar1()->Value() < 60)
            return;
        taken = grab("batch_in_progress.png");
    });
    // Where the window manager put the main window, as it is long before a batch.
    const auto settle = [] {
        QEventLoop wait;
        QTimer::singleShot(500, &wait, &QEventLoop::quit);
        wait.exec();
    };
    settle();
    timer.start();
    drop(window, {folder});
    QCoreApplication::processEvents();
    EXPECT_TRUE(taken);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 200);
    settle();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(grab("batch_summary.png"));
}
