// A photo whose output cannot be written whole, metadata included, is not put
// in place and is said with the system's reason; a full output disk stops a
// folder batch once, whichever write meets it, at the photo where one photo
// at a time would stop; a stuck exiftool is given up on.
#include "engine/batch_workers.h"
#include "engine/metadata_copy.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/services.h"
#include "pipeline_test_support.h"
#include "settings/model.h"
#include "support/bind_mount.h"
#include "support/process_table.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>
#include <sys/statvfs.h>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

class WriteFailure : public PipelineTest {
protected:
    WriteFailure() { simpleSetup(); }

    // Runs the test again on a small disk; false here when it did (the inner
    // run is the test), or when this system cannot.
    bool onSmallDisk(const QString& size)
    {
        if (testing_support::smallDiskFolder())
            return true;
        const QString mountPoint = path(QStringLiteral("small"));
        QDir().mkpath(mountPoint);
        const std::optional<testing_support::InnerRun> inner = testing_support::rerunOnSmallDisk(mountPoint, size);
        if (!inner) {
            skipped = true;
            return false;
        }
        EXPECT_EQ(inner->exitCode, 0) << inner->output.toStdString();
        EXPECT_TRUE(inner->output.contains(QLatin1String("[  PASSED  ] 1 test."))) << inner->output.toStdString();
        return false;
    }
    bool skipped = false;

    // A folder of count photos as a camera writes them.
    QString cameraPhotos(int count)
    {
        const QString photos = path(QStringLiteral("photos"));
        QDir().mkpath(photos);
        for (int i = 0; i < count; ++i)
            noisyPhoto(photos + QStringLiteral("/photo%1.jpg").arg(i), i);
        return photos;
    }

    // Fills the small disk up to the given room.
    static void leaveRoom(const QString& small, qint64 room)
    {
        struct statvfs disk {};
        ASSERT_EQ(statvfs(QFile::encodeName(small).constData(), &disk), 0);
        const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        ASSERT_GT(free, room);
        QFile filler(small + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        ASSERT_EQ(::posix_fallocate(filler.handle(), 0, free - room), 0);
    }
};

TEST_F(WriteFailure, AFullOutputDiskStopsTheBatchOnceWhereOnePhotoAtATimeWouldAndEveryOutputIsWhole)
{
    if (!onSmallDisk(QStringLiteral("640k"))) {
        if (skipped)
            GTEST_SKIP() << "no private mount namespace for a small disk on this system";
        return;
    }
    const QString small = *testing_support::smallDiskFolder();
    const QString photos = cameraPhotos(10);

    QStringList oneAtATime;
    for (const int inFlight : {1, 2, 4}) {
        SCOPED_TRACE(inFlight);
        const QString out = small + QStringLiteral("/out%1").arg(inFlight);
        QDir().mkpath(out);
        messages.messages.clear();
        {
            const engine::FilesInFlightLimit limit(inFlight);
            WaterVars::Markfld(FolderItem(photos), FolderItem(out));
        }
        // One message, naming the photo it stopped at and the folder.
        ASSERT_EQ(messages.messages.size(), 1) << messages.messages.join(QLatin1Char('|')).toStdString();
        const QStringList written = entriesBelow(out);
        const QString stoppedAt = photos + QStringLiteral("/photo%1.jpg").arg(written.size());
        EXPECT_EQ(messages.messages.front(),
                  QStringLiteral("The batch stopped at \"%1\": the disk of the output folder \"%2\" is full (No space "
                                 "left on device).")
                      .arg(stoppedAt, out));
        // The photos before it, each with its metadata; nothing hidden stays.
        for (int i = 0; i < written.size(); ++i) {
            EXPECT_EQ(written[i], QStringLiteral("photo%1.jpg").arg(i));
            EXPECT_EQ(tagValue(out + QLatin1Char('/') + written[i], QStringLiteral("Make")),
                      QStringLiteral("Stampwell Camera"));
        }
        if (inFlight == 1) {
            EXPECT_GE(written.size(), 1); // the disk holds a photo or two
            oneAtATime = written;
        }
        // Photos made side by side do not take the room of those before them.
        EXPECT_EQ(written, oneAtATime);
        QDir(out).removeRecursively();
    }
}

// The disk fills at a kept original or at a thumbnail: the same one stop,
// with the same photos written whatever the number in flight.
TEST_F(WriteFailure, AFullDiskMetByAKeptOriginalOrAThumbnailStopsTheBatchOnce)
{
    if (!onSmallDisk(QStringLiteral("4m"))) {
        if (skipped)
            GTEST_SKIP() << "no private mount namespace for a small disk on this system";
        return;
    }
    const QString small = *testing_support::smallDiskFolder();
    const QString photos = cameraPhotos(4);
    WaterVars::DoNotCopyMetadata = true;
    WaterVars::SWLThumbsSize = 300;

    const struct {
        const char* what;
        bool keep;
        const char* written; // what fills the disk: room is left for half of it
        QStringList entries;
    } cases[] = {
        {"kept original", true, "source images/photo0.jpg", {"source images"}},
        {"thumbnail", false, "thumbnails/t_photo0.jpg", {"photo0.jpg", "thumbnails"}},
    };
    for (const auto& c : cases) {
        Prefs::KeepOrginals = c.keep;
        WaterVars::SWLThumbs = !c.keep;
        // Where the batch has room: the sizes of what it writes.
        const QString roomy = path(QStringLiteral("roomy-") + QLatin1String(c.what));
        QDir().mkpath(roomy);
        messages.messages.clear();
        WaterVars::Markfld(FolderItem(photos), FolderItem(roomy));
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        const qint64 output = QFileInfo(roomy + QStringLiteral("/photo0.jpg")).size();
        const qint64 room = output + QFileInfo(roomy + QLatin1Char('/') + QLatin1String(c.written)).size() / 2;

        for (const int inFlight : {1, 4}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << inFlight << " in flight");
            QDir(small + QStringLiteral("/out")).removeRecursively();
            QFile::remove(small + QStringLiteral("/filler"));
            ASSERT_NO_FATAL_FAILURE(leaveRoom(small, room));
            const QString out = small + QStringLiteral("/out");
            QDir().mkpath(out);
            messages.messages.clear();
            {
                const engine::FilesInFlightLimit limit(inFlight);
                WaterVars::Markfld(FolderItem(photos), FolderItem(out));
            }
            EXPECT_EQ(messages.messages,
                      QStringList{QStringLiteral("The batch stopped at \"%1/photo0.jpg\": the disk of the output folder "
                                                 "\"%2\" is full (No space left on device).")
                                      .arg(photos, out)});
            EXPECT_EQ(entriesBelow(out), c.entries);
        }
    }
}

// Once a full disk has found room by letting the photos ahead go, the batch
// makes photos ahead of their turn again: one photo at a time for the rest of
// it would only be slower.
TEST_F(WriteFailure, AfterRoomIsFoundThePhotosAheadAreMadeSideBySideAgain)
{
    if (!onSmallDisk(QStringLiteral("4m"))) {
        if (skipped)
            GTEST_SKIP() << "no private mount namespace for a small disk on this system";
        return;
    }
    const QString small = *testing_support::smallDiskFolder();
    const QString photos = cameraPhotos(6);
    WaterVars::DoNotCopyMetadata = true;
    const QString roomy = path(QStringLiteral("roomy"));
    QDir().mkpath(roomy);
    WaterVars::Markfld(FolderItem(photos), FolderItem(roomy));
    ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    // Room for one output, not for two: the photos ahead meet a full disk.
    ASSERT_NO_FATAL_FAILURE(leaveRoom(small, QFileInfo(roomy + QStringLiteral("/photo0.jpg")).size() * 3 / 2));
    const QString out = small + QStringLiteral("/out");
    QDir().mkpath(out);

    // At each photo's turn: whether a photo after it is being made too (its
    // hidden folder beside this one's). Room comes back at the second photo.
    class AheadOrAlone : public engine::BatchProgress {
    public:
        AheadOrAlone(const QString& out, const QString& small) : out_(out), small_(small) {}
        void begin(int count) override { count_ = count; }
        void showItem(const QString&, const QString&, int position) override
        {
            if (position == 2)
                QFile::remove(small_ + QStringLiteral("/filler"));
            if (position >= count_)
                return; // nothing after the last one
            const auto ahead = [this] {
                return QDir(out_).entryList({QStringLiteral(".stampwell-*")}, QDir::Dirs | QDir::Hidden).size() >= 2;
            };
            QElapsedTimer waited;
            waited.start();
            while (!ahead() && waited.elapsed() < 5000)
                QThread::msleep(10);
            seen << QStringLiteral("%1 %2").arg(position).arg(ahead() ? "ahead" : "alone");
        }
        void end(const engine::BatchTally&) override {}
        QStringList seen;

    private:
        QString out_, small_;
        int count_ = 0;
    } progress(out, small);
    engine::services().batchProgress = [&progress]() -> engine::BatchProgress* { return &progress; };
    {
        const engine::FilesInFlightLimit limit(4);
        WaterVars::Markfld(FolderItem(photos), FolderItem(out));
    }
    engine::services().batchProgress = nullptr;

    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entriesBelow(out), QStringList({"photo0.jpg", "photo1.jpg", "photo2.jpg", "photo3.jpg", "photo4.jpg",
                                              "photo5.jpg"}));
    // From the third photo on, the full disk lies behind, whichever photo met it.
    EXPECT_EQ(progress.seen.mid(2).join(QLatin1Char('|')).toStdString(), "3 ahead|4 ahead|5 ahead");
}

TEST_F(WriteFailure, AnOutputWhoseMetadataFindsNoRoomIsNotPutInPlace)
{
    if (!onSmallDisk(QStringLiteral("2m"))) {
        if (skipped)
            GTEST_SKIP() << "no private mount namespace for a small disk on this system";
        return;
    }
    const QString small = *testing_support::smallDiskFolder();
    const QString photo = path(QStringLiteral("photo.jpg"));
    noisyPhoto(photo, 1);
    // Its output here, to learn the size the JPEG takes.
    const QString roomy = path(QStringLiteral("roomy.jpg"));
    WaterVars::MarkImg(FolderItem(photo), FolderItem(roomy), false);
    ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    const qint64 size = QFileInfo(roomy).size();

    // Room for the JPEG, not for exiftool's copy of it beside.
    ASSERT_NO_FATAL_FAILURE(leaveRoom(small, size * 3 / 2));

    const QString out = small + QStringLiteral("/out.jpg");
    WaterVars::MarkImg(FolderItem(photo), FolderItem(out), false);
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("\"%1\" was not written: its metadata could not be "
                                                            "copied: No space left on device")
                                                 .arg(photo)});
    EXPECT_EQ(entriesBelow(small), QStringList{"filler"});
}

TEST_F(WriteFailure, AStuckExiftoolIsEndedAndTheBatchGoesOnWithAFreshOne)
{
    // The first exiftool started never answers; those after it are real.
    const QString tool = dataFolder + QStringLiteral("/Support/exiftool");
    testing_support::writeAll(tool, "#!/bin/sh\nif mkdir \"$0.stuck\" 2>/dev/null; then exec sleep 120; fi\n"
                                    "exec exiftool \"$@\"\n");
    const QString photos = path(QStringLiteral("photos"));
    QDir().mkpath(photos);
    for (int i = 0; i < 3; ++i) {
        writeJpeg(uprightPhoto(64, 48), photos + QStringLiteral("/photo%1.jpg").arg(i));
        exiftool({QStringLiteral("-Make=Stampwell Camera"), photos + QStringLiteral("/photo%1.jpg").arg(i)});
    }
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    {
        const engine::FilesInFlightLimit limit(1); // one session, met first by photo0
        // Far beyond a real copy even on a busy machine, far short of the stuck one.
        const engine::CopyTimeLimit time(std::chrono::seconds(10));
        WaterVars::Markfld(FolderItem(photos), FolderItem(out));
    }
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("\"%1/photo0.jpg\" was not written: its metadata could "
                                                            "not be copied: exiftool gave no answer within 10 seconds")
                                                 .arg(photos)});
    EXPECT_EQ(entriesBelow(out), QStringList({"photo1.jpg", "photo2.jpg"}));
    for (const char* name : {"photo1.jpg", "photo2.jpg"})
        EXPECT_EQ(tagValue(out + QLatin1Char('/') + QLatin1String(name), QStringLiteral("Make")),
                  QStringLiteral("Stampwell Camera"));
}

// An exiftool that never answers would cost every photo the time limit: at
// the second photo in a row it stops the batch, with one message, however
// many photos are in flight, and no exiftool is left waiting.
TEST_F(WriteFailure, AnExiftoolThatNeverAnswersStopsTheBatchAtTheSecondPhoto)
{
    testing_support::writeAll(dataFolder + QStringLiteral("/Support/exiftool"), "#!/bin/sh\nexec sleep 120\n");
    const QString photos = path(QStringLiteral("photos"));
    QDir().mkpath(photos);
    for (int i = 0; i < 5; ++i) {
        writeJpeg(uprightPhoto(64, 48), photos + QStringLiteral("/photo%1.jpg").arg(i));
        exiftool({QStringLiteral("-Make=Stampwell Camera"), photos + QStringLiteral("/photo%1.jpg").arg(i)});
    }
    const engine::CopyTimeLimit time(std::chrono::seconds(2)); // only the silent one meets it
    for (const int inFlight : {1, 4}) {
        SCOPED_TRACE(inFlight);
        const QString out = path(QStringLiteral("out%1").arg(inFlight));
        QDir().mkpath(out);
        messages.messages.clear();
        {
            const engine::FilesInFlightLimit limit(inFlight);
            WaterVars::Markfld(FolderItem(photos), FolderItem(out));
        }
        EXPECT_EQ(messages.messages,
                  QStringList({QStringLiteral("\"%1/photo0.jpg\" was not written: its metadata could not be copied: "
                                              "exiftool gave no answer within 2 seconds")
                                   .arg(photos),
                               QStringLiteral("The batch stopped at \"%1/photo1.jpg\": exiftool gave no answer within 2 "
                                              "seconds, twice in a row; this photo and the 3 after it were not written.")
                                   .arg(photos)}));
        EXPECT_EQ(entriesBelow(out), QStringList());
        for (const testing_support::ProcessEntry& p : testing_support::descendantsOf(QCoreApplication::applicationPid()))
            EXPECT_FALSE(p.commandLine.contains(QStringLiteral("sleep 120"))) << p.commandLine.toStdString();
    }
}

} // namespace
