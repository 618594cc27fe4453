// A folder batch over a whole tree of photos: the output folder gets the same
// tree, renaming, numbering, kept originals and thumbnails work in each of
// its folders, and no photo is marked twice or written over an original.
#include "engine/batch_workers.h"
#include "engine/pipeline.h"
#include "engine/services.h"
#include "pipeline_test_support.h"
#include "settings/prefs.h"
#include "settings/water_vars.h"
#include "support/bind_mount.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pipeline_test;
using platform::FolderItem;
using testing_support::readAll;

namespace {

// Runs folder batches over small trees built on disk and compares the resulting listing, the
// messages and the progress log with exact expected values. photos() writes camera photos below
// source and puts the relative name of a photo in its Model tag, so a renamed output can still be
// traced to the photo it came from. A batch starts through WaterVars::Markfld, where
// Prefs::IncludeSubfolders decides about the tree, or through engine::markFolder with true as its
// last argument. Messages and log pile up over the runs of one test, so a test with several runs
// clears the one it compares exactly.
class TreeBatch : public PipelineTest {
protected:
    TreeBatch()
    {
        simpleSetup();
        source = path(QStringLiteral("shoots"));
        QDir().mkpath(source);
        // The engine asks for its progress display through this function. It hands back the
        // fixture's own recorder, so all runs of a test write to the same log.
        engine::services().batchProgress = [this]() -> engine::BatchProgress* { return &progress; };
    }

    // A small camera photo at its place below the source, its name as its model.
    void photos(std::initializer_list<const char*> names, const QString& below = {})
    {
        for (const char* name : names) {
            const QString file = (below.isEmpty() ? source : below) + QLatin1Char('/') + QString::fromUtf8(name);
            // Names may hold folders: "day/b.jpg" needs "day" made first, or the photo could not
            // be written.
            QDir().mkpath(QFileInfo(file).path());
            writeJpeg(uprightPhoto(60, 40), file, 150);
            exiftool({QStringLiteral("-Model=") + QString::fromUtf8(name), file});
        }
    }

    // Joining the messages lets one comparison catch a wrong text and an extra message alike; with
    // no message it is empty.
    QString said() const { return messages.messages.join(QLatin1Char('|')); }

    QString source;
    RecordedProgress progress;
};

TEST_F(TreeBatch, TheOutputGetsTheSameTreeWithNumbersOriginalsAndThumbnailsInEachFolder)
{
    // Given out of name order on purpose, with "a.jpg" in two folders, so the numbers below can
    // only come from the batch's own sorting. The photo in the hidden ".cache" must not be
    // counted: six files, but "begin 5".
    photos({"b.jpg", "a.jpg", "2026/06-wedding/ceremony/c2.jpg", "2026/06-wedding/ceremony/c1.jpg",
            "2026/06-wedding/a.jpg", ".cache/hidden.jpg"});
    testing_support::writeAll(source + QStringLiteral("/2026/notes.txt"), "not a photo");
    QDir(source).mkpath(QStringLiteral("empty"));
    Prefs::renameimage = true;
    Prefs::renameimagenumbering = true;
    Prefs::renameImageBefore = QStringLiteral("wed");
    Prefs::renameimagenumber = 1;
    Prefs::KeepOrginals = true;
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 20;

    // Without the preference, the folder's own photos, as ever.
    const QString flat = path(QStringLiteral("flat"));
    QDir().mkpath(flat);
    // This run takes numbers 1 and 2 and leaves the running number at 3, which is why the tree's
    // first output below is "wed-0003.jpg".
    WaterVars::Markfld(FolderItem(source), FolderItem(flat));
    EXPECT_EQ(entriesBelow(flat), QStringList({"source images", "source images/a.jpg", "source images/b.jpg",
                                               "thumbnails", "thumbnails/t_wed-0001.jpg", "thumbnails/t_wed-0002.jpg",
                                               "wed-0001.jpg", "wed-0002.jpg"}));

    // The flat run was logged too. The messages are not cleared, so the check for none further
    // down covers both runs.
    progress.log.clear();
    Prefs::IncludeSubfolders = true;
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    {
        // Photos of several folders in flight at once.
        const engine::FilesInFlightLimit limit(4);
        WaterVars::Markfld(FolderItem(source), FolderItem(out));
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << said().toStdString();
    // With four photos in flight they may finish in another order, yet the log must follow the
    // tree: subfolders before the folder's own photos, positions rising from 1 to 5.
    EXPECT_EQ(progress.log, QStringList({"begin 5", "1 2026/06-wedding/a.jpg Type = jpg",
                                         "2 2026/06-wedding/ceremony/c1.jpg Type = jpg",
                                         "3 2026/06-wedding/ceremony/c2.jpg Type = jpg", "4 a.jpg Type = jpg",
                                         "5 b.jpg Type = jpg", "end: 5 of 5 written, done; named: "}));
    // The running number runs on, across the tree in name order; no folder
    // without a photo is made, and no work folder stays.
    EXPECT_EQ(entriesBelow(out),
              QStringList({"2026", "2026/06-wedding", "2026/06-wedding/ceremony",
                           "2026/06-wedding/ceremony/source images", "2026/06-wedding/ceremony/source images/c1.jpg",
                           "2026/06-wedding/ceremony/source images/c2.jpg", "2026/06-wedding/ceremony/thumbnails",
                           "2026/06-wedding/ceremony/thumbnails/t_wed-0004.jpg",
                           "2026/06-wedding/ceremony/thumbnails/t_wed-0005.jpg",
                           "2026/06-wedding/ceremony/wed-0004.jpg", "2026/06-wedding/ceremony/wed-0005.jpg",
                           "2026/06-wedding/source images", "2026/06-wedding/source images/a.jpg",
                           "2026/06-wedding/thumbnails",
                           "2026/06-wedding/thumbnails/t_wed-0003.jpg", "2026/06-wedding/wed-0003.jpg",
                           "source images", "source images/a.jpg", "source images/b.jpg", "thumbnails",
                           "thumbnails/t_wed-0006.jpg", "thumbnails/t_wed-0007.jpg", "wed-0006.jpg", "wed-0007.jpg"}));
    // The listing proves only that the names exist. The Model tag proves which photo got which
    // number: c2.jpg is third in the tree, so 3 + 2 = 5, and the top folder's a.jpg is fourth, so
    // 6.
    EXPECT_EQ(tagValue(out + QStringLiteral("/2026/06-wedding/ceremony/wed-0005.jpg"), QStringLiteral("Model")),
              QStringLiteral("2026/06-wedding/ceremony/c2.jpg"));
    EXPECT_EQ(tagValue(out + QStringLiteral("/wed-0006.jpg"), QStringLiteral("Model")), QStringLiteral("a.jpg"));
    // A kept original must be the source byte for byte, not a picture saved again.
    EXPECT_EQ(readAll(out + QStringLiteral("/2026/06-wedding/source images/a.jpg")),
              readAll(source + QStringLiteral("/2026/06-wedding/a.jpg")));
    // Started at 1, plus two photos in the flat run and five in the tree: the next free number is
    // 8.
    EXPECT_EQ(Prefs::renameimagenumber, 8);
}

// The same file names in two folders are two outputs; in one folder, the
// later is skipped as ever.
TEST_F(TreeBatch, NamesMeetOnlyWithinOneFolder)
{
    // A PNG's output is named "a.png.jpeg", the very name of the JPEG beside it. "a.png" sorts
    // first and takes the name, so the JPEG is the one skipped.
    QFile::copy(testing_support::fixture(QStringLiteral("plain.png")), source + QStringLiteral("/a.png"));
    photos({"a.png.jpeg", "day/a.png.jpeg", "day/b.jpg", "z.jpg"});
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    engine::markFolder(FolderItem(source), FolderItem(out), true);
    EXPECT_EQ(said(), QStringLiteral("\"%1/a.png.jpeg\" was skipped: its output would replace \"%2/a.png.jpeg\", "
                                     "written earlier in this batch.")
                          .arg(source, out));
    EXPECT_EQ(entriesBelow(out), QStringList({"a.png.jpeg", "day", "day/a.png.jpeg", "day/b.jpg", "z.jpg"}));
    // The file in "day" must come from the photo in "day", not from the top folder's photo of the
    // same name. "z.jpg" in the listing above shows the batch went on after the skip.
    EXPECT_EQ(tagValue(out + QStringLiteral("/day/a.png.jpeg"), QStringLiteral("Model")),
              QStringLiteral("day/a.png.jpeg"));
}

// Twice over: what the first run wrote is never taken for a photo.
TEST_F(TreeBatch, NoPhotoIsMarkedTwice)
{
    Prefs::IncludeSubfolders = true;
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 20;
    const QStringList written{"a.jpg", "day", "day/b.jpg", "day/thumbnails", "day/thumbnails/t_b.jpg", "thumbnails",
                              "thumbnails/t_a.jpg"};
    const struct {
        const char* what;
        const char* output; // below the source folder
    } cases[] = {
        {"an output folder deep in the tree", "/day/marked"},
        {"the outputs over their originals", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a tree of its own, so the outputs of the first cannot count as photos in
        // the second.
        source = path(QString::fromUtf8(c.what));
        photos({"a.jpg", "day/b.jpg"});
        const QString output = source + QString::fromUtf8(c.output);
        QDir().mkpath(output);
        for (int run = 0; run < 2; ++run) {
            progress.log.clear();
            folderAnswer = output; // the question before replacing originals is answered Save
            // An empty item stands for "no output folder given"; the folder then comes from
            // folderAnswer, here the source itself.
            WaterVars::Markfld(FolderItem(source), output == source ? FolderItem() : FolderItem(output));
            EXPECT_TRUE(messages.messages.isEmpty()) << said().toStdString();
            // Only the two originals may be counted. In the second run the first run's two outputs
            // and two thumbnails in "day/marked" lie below the source as well, and would make it
            // six.
            EXPECT_EQ(progress.log.value(0), QStringLiteral("begin 2"));
        }
        EXPECT_EQ(entriesBelow(output), written);
    }
}

// The output folder holds the source, or a link leads into it: a subfolder of
// the output tree is then a folder of the source, whose photos it would
// replace. Those photos are named and skipped; the originals stay.
TEST_F(TreeBatch, NoOutputLandsAmongTheOriginals)
{
    const QString out = path(QStringLiteral("out"));
    // The source is itself named "photos" and holds a subfolder "photos". The output for that
    // subfolder, out/photos, is thus the source folder, and "photos/b.jpg" would land on the
    // original "b.jpg".
    source = out + QStringLiteral("/photos");
    photos({"b.jpg", "photos/b.jpg"});
    const QString other = path(QStringLiteral("other"));
    photos({"day/c.jpg"}, other);
    const QString linkedOut = path(QStringLiteral("linked-out"));
    QDir().mkpath(linkedOut);
    // Here the clash shows only once the link is followed: linked-out/day and other/day differ as
    // paths but are one folder.
    QFile::link(other + QStringLiteral("/day"), linkedOut + QStringLiteral("/day"));

    const struct {
        QString source, output, skipped, place;
    } cases[] = {
        {source, out, source + QStringLiteral("/photos/b.jpg"), out + QStringLiteral("/photos")},
        {other, linkedOut, other + QStringLiteral("/day/c.jpg"), linkedOut + QStringLiteral("/day")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        messages.messages.clear();
        // Read before the batch runs, as the bytes to compare with afterwards.
        const QByteArray original = readAll(c.skipped);
        engine::markFolder(FolderItem(c.source), FolderItem(c.output), true);
        EXPECT_EQ(said(), QStringLiteral("\"%1\" was skipped: its output folder \"%2\" lies in the source folder "
                                         "\"%3\", among the photos it would replace.")
                              .arg(c.skipped, c.place, c.source));
        EXPECT_EQ(readAll(c.skipped), original);
        EXPECT_EQ(tagValue(c.skipped, QStringLiteral("JFIF:XResolution")), QStringLiteral("150"));
    }
    // In the first case the file in danger is not the skipped photo but the source's top "b.jpg",
    // which the loop does not look at. 150 is the resolution photos() wrote.
    EXPECT_EQ(tagValue(source + QStringLiteral("/b.jpg"), QStringLiteral("JFIF:XResolution")), QStringLiteral("150"));
    // The photo that clashes with nothing is still written, and the Model tag tells it from
    // "photos/b.jpg".
    EXPECT_EQ(tagValue(out + QStringLiteral("/b.jpg"), QStringLiteral("Model")), QStringLiteral("b.jpg"));
}

TEST_F(TreeBatch, AnOutputFolderThatCannotBeMadeIsSaidAndTheBatchGoesOn)
{
    photos({"a.jpg", "day/b.jpg", "day/c.jpg", "later/d.jpg"});
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    // A plain file where the folder "day" should go makes creating the folder fail with "File
    // exists", for both photos meant for it.
    testing_support::writeAll(out + QStringLiteral("/day"), "a file in the way");
    Prefs::renameimage = true;
    Prefs::renameimagenumbering = true;
    Prefs::renameimagenumber = 1;
    engine::markFolder(FolderItem(source), FolderItem(out), true);
    const QString notWritten = QStringLiteral("\"%1/day/%2\" was not written: its folder \"%3/day\" could not be made: "
                                              "File exists");
    // One message for each photo that was lost, in batch order, rather than one for the folder.
    EXPECT_EQ(messages.messages, QStringList({notWritten.arg(source, QStringLiteral("b.jpg"), out),
                                              notWritten.arg(source, QStringLiteral("c.jpg"), out)}));
    EXPECT_EQ(progress.log.last(), QStringLiteral("end: 2 of 4 written, done; named: %1/day/b.jpg %1/day/c.jpg")
                                       .arg(source));
    // A photo not written uses no number.
    EXPECT_EQ(entriesBelow(out), QStringList({"-0001.jpg", "day", "later", "later/-0002.jpg"}));
}

// Jobs killed outright leave work folders in the output tree's folders too:
// the batch removes them as it comes by, and nothing else.
TEST_F(TreeBatch, AbandonedWorkFoldersOfEveryOutputFolderGo)
{
    photos({"day/b.jpg"});
    const QString out = path(QStringLiteral("out"));
    // Both names have the same prefix and length. Only the first folder gets the
    // ".stampwell-scratch" file below, so a batch that went by the name alone would delete the
    // other one too.
    for (const char* folder : {"day/.stampwell-a1b2c3", "day/.stampwell-backup"})
        QDir().mkpath(out + QLatin1Char('/') + QLatin1String(folder));
    testing_support::writeAll(out + QStringLiteral("/day/.stampwell-a1b2c3/.stampwell-scratch"), {});
    testing_support::writeAll(out + QStringLiteral("/day/.stampwell-a1b2c3/output.jpg"), "half");
    engine::markFolder(FolderItem(source), FolderItem(out), true);
    EXPECT_TRUE(messages.messages.isEmpty()) << said().toStdString();
    EXPECT_EQ(entriesBelow(out), QStringList({"day", "day/.stampwell-backup", "day/b.jpg"}));
}

// A full disk met in a subfolder stops the batch once, where one photo at a
// time would, whatever number of photos of other folders were in flight.
TEST_F(TreeBatch, AFullDiskStopsTheTreeWhereOnePhotoAtATimeWould)
{
    // Without a small disk this is the outer run: it starts the same test again with one mounted,
    // and takes over that run's result. The inner run finds the folder and goes on below.
    if (!testing_support::smallDiskFolder()) {
        const QString mountPoint = path(QStringLiteral("small"));
        QDir().mkpath(mountPoint);
        const auto inner = testing_support::rerunOnSmallDisk(mountPoint, QStringLiteral("640k"));
        if (!inner)
            GTEST_SKIP() << "no private mount namespace for a small disk on this system";
        testing_support::expectPassed(*inner);
        return;
    }
    const QString small = *testing_support::smallDiskFolder();
    for (int i = 0; i < 9; ++i) {
        // Three photos to a folder: photo0 to photo2 in day0, photo4 in day1. The photo numbers
        // rise in batch order, which the arithmetic further down relies on.
        const QString day = source + QStringLiteral("/day%1").arg(i / 3);
        QDir().mkpath(day);
        noisyPhoto(day + QStringLiteral("/photo%1.jpg").arg(i), i);
    }

    QStringList oneAtATime;
    // One at a time must come first, as its listing is the measure for the run with four in
    // flight.
    for (const int inFlight : {1, 4}) {
        SCOPED_TRACE(inFlight);
        const QString out = small + QStringLiteral("/out%1").arg(inFlight);
        QDir().mkpath(out);
        messages.messages.clear();
        {
            const engine::FilesInFlightLimit limit(inFlight);
            engine::markFolder(FolderItem(source), FolderItem(out), true);
        }
        // The listing holds folders as well; only the photos count as written.
        QStringList written = entriesBelow(out).filter(QStringLiteral(".jpg"));
        ASSERT_EQ(messages.messages.size(), 1) << said().toStdString();
        // Two empty listings would compare equal and prove nothing.
        ASSERT_FALSE(written.isEmpty());
        // Counting from 0, the number of photos written is also the number of the photo that found
        // no room: after four, photo4 in day1 (4 / 3 = 1).
        const int stopped = int(written.size());
        const QString folder = QStringLiteral("day%1").arg(stopped / 3);
        EXPECT_EQ(messages.messages.front(),
                  QStringLiteral("The batch stopped at \"%1/%2/photo%3.jpg\": the disk of the output folder \"%4/%2\" "
                                 "is full (No space left on device).")
                      .arg(source, folder)
                      .arg(stopped)
                      .arg(out));
        if (inFlight == 1)
            oneAtATime = written;
        EXPECT_EQ(written, oneAtATime);
        // Photos given up in flight must take their hidden work folders with them.
        EXPECT_TRUE(entriesBelow(out).filter(QStringLiteral(".stampwell-")).isEmpty());
        // Gives the room back, so the next run meets a disk as empty as this one did and can be
        // expected to stop at the same photo.
        QDir(out).removeRecursively();
    }
}

} // namespace
