// A stuck exiftool on the window program's paths for one photo: WaterMark in
// the interactive window and a job on one photo name the photo once the
// batch's time limit is up, and the event loop keeps turning while they wait.
#include "engine/metadata_copy.h"
#include "engine/pipeline.h"
#include "interactive/interactive_fixture.h"
#include "shell_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using interactive::InterActiveWin;
using testing_support::freshFolder;

namespace {

// The data folder's launcher: started, it never answers.
void stuckExiftool(const QString& dataFolder)
{
    QDir().mkpath(dataFolder + QStringLiteral("/Support"));
    const QString tool = dataFolder + QStringLiteral("/Support/exiftool");
    testing_support::writeAll(tool, "#!/bin/sh\nexec sleep 120\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
}

QString notCopied(const QString& photo)
{
    return QStringLiteral("\"%1\" was not written: its metadata could not be copied: exiftool gave no answer within "
                          "2 seconds")
        .arg(photo);
}

// A timer that fires each time the event loop turns, while it lives.
class EventLoopTurns {
public:
    EventLoopTurns()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++count; });
        timer_.start(0);
    }
    int count = 0;

private:
    QTimer timer_;
};

class StuckCopyWindow : public InteractiveTest {};

TEST_F(StuckCopyWindow, WaterMarkNamesThePhotoAndTheEventLoopTurnsMeanwhile)
{
    stuckExiftool(dataFolder);
    const engine::CopyTimeLimit time(std::chrono::seconds(2)); // only the stuck one meets it
    WaterVars::W1Text = QStringLiteral("One");
    const QString photo = writePhoto(QStringLiteral("p.jpg"), 300, 200);
    const QString output = folder + QStringLiteral("/written.jpg");
    platform::DialogRunners runners = platform::dialogs();
    runners.saveFile = [&output](const platform::SaveFileRequest&) { return output; };
    const platform::ScopedDialogs answers(runners);
    InterActiveWin* w = openFor(photo);
    int turns = 0;
    {
        const EventLoopTurns timer;
        userClick(w->MarkButton());
        turns = timer.count;
    }
    settle();

    EXPECT_GT(turns, 0);
    EXPECT_EQ(messages->messages.join(u'|').toStdString(), notCopied(photo).toStdString());
    EXPECT_FALSE(QFile::exists(output));
}

class StuckCopyJob : public ShellTest {};

TEST_F(StuckCopyJob, AJobOnOnePhotoNamesItAndEnds)
{
    startWith(); // the first start fills the data folder
    settings::resetModel();
    stuckExiftool(dataFolder());
    const engine::CopyTimeLimit time(std::chrono::seconds(2));
    app::App::instance().engine.MarkImg = [](const platform::FolderItem& s, const platform::FolderItem& d) {
        WaterVars::MarkImg(s, d);
    };
    const QString photo = freshFolder(QStringLiteral("src")) + QStringLiteral("/photo.jpg");
    writeTestJpeg(photo);
    const QString out = freshFolder(QStringLiteral("out"));
    int turns = 0;
    {
        const EventLoopTurns timer;
        startWith({QStringLiteral("-f"), photo, QStringLiteral("-o"), out});
        turns = timer.count;
    }

    EXPECT_GT(turns, 0);
    EXPECT_EQ(errorLines.join(u'|').toStdString(),
              (QStringLiteral("[1/1] photo.jpg|stampwell: ") + notCopied(photo)).toStdString());
    EXPECT_EQ(app::App::instance().exitStatus(), 1);
    EXPECT_TRUE(QDir(out).isEmpty());
}

} // namespace
