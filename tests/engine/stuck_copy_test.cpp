// A metadata copy that runs as a process of its own (a single photo, a batch
// photo whose name an argument file cannot carry) has the batch's time limit:
// a stuck exiftool is ended, the photo named, and on the event loop's thread
// the loop keeps turning while it waits.
#include "engine/metadata_copy.h"
#include "engine/pipeline.h"
#include "pipeline_test_support.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

class StuckCopy : public PipelineTest {
protected:
    StuckCopy()
    {
        simpleSetup();
        // Started, it never answers.
        testing_support::writeAll(dataFolder + QStringLiteral("/Support/exiftool"), "#!/bin/sh\nexec sleep 120\n");
    }
    QString cameraPhoto(const QString& file)
    {
        writeJpeg(uprightPhoto(64, 48), file);
        exiftool({QStringLiteral("-Make=Stampwell Camera"), file});
        return file;
    }
    static QString notCopied(const QString& photo)
    {
        return QStringLiteral("\"%1\" was not written: its metadata could not be copied: exiftool gave no answer "
                              "within 2 seconds")
            .arg(photo);
    }

    // Nothing real is waited for: only the stuck one meets it.
    const engine::CopyTimeLimit time{std::chrono::seconds(2)};
};

TEST_F(StuckCopy, ASinglePhotoIsNamedAndTheEventLoopTurnsMeanwhile)
{
    const QString photo = cameraPhoto(path(QStringLiteral("photo.jpg")));
    const QString out = path(QStringLiteral("out.jpg"));
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    timer.start(0);
    WaterVars::MarkImg(FolderItem(photo), FolderItem(out), false);
    timer.stop();

    EXPECT_GT(fired, 0);
    EXPECT_EQ(messages.messages, QStringList{notCopied(photo)});
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(StuckCopy, ABatchPhotoWhoseNameHoldsALineBreakIsNamed)
{
    const QString photos = path(QStringLiteral("photos"));
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(photos);
    QDir().mkpath(out);
    const QString photo = cameraPhoto(photos + QStringLiteral("/new\nline.jpg"));
    WaterVars::Markfld(FolderItem(photos), FolderItem(out));

    EXPECT_EQ(messages.messages, QStringList{notCopied(photo)});
    EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
