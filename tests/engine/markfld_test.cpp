// The folder batch end to end, with the real exiftool.
#include "engine/batch_workers.h"
#include "engine/pipeline.h"
#include "engine/progress.h"
#include "engine/services.h"
#include "pipeline_test_support.h"
#include "platform/process.h"
#include "platform/process_session.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <limits>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

// Runs the folder batch on real image files and checks what it leaves behind: the folder listing,
// tags read back from the outputs, the messages and questions shown, and the progress log. The
// constructor makes an empty source folder and routes the batch's progress into a recorder;
// photo() then fills the folder. Answers and Prefs must be set before WaterVars::Markfld is
// called, because the batch works from them while it runs. An empty second FolderItem makes it ask
// for an output folder, while a given one is used without a question. Messages, questions and the
// log pile up over several calls in one test, so later checks use last() or clear them first.
class Markfld : public PipelineTest {
protected:
    Markfld()
    {
        simpleSetup();
        source = path(QStringLiteral("photos"));
        QDir().mkpath(source);
        // The batch gets the address of a member of this fixture, so the pointer is good only
        // while the fixture lives.
        engine::services().batchProgress = [this]() -> engine::BatchProgress* { return &progress; };
    }

    // Makes a 60 x 40 photo at 150 dpi, then lets exiftool add a model, a by-line and a thumbnail.
    // The batch's output says 72 dpi, so the resolution alone tells an untouched original from a
    // replaced one.
    QString photo(const QString& name, const QString& model)
    {
        const QString file = source + QLatin1Char('/') + name;
        writeJpeg(uprightPhoto(60, 40), file, 150);
        // The thumbnail lies beside the source folder, not in it, or the batch would count it as
        // one more photo. Each call overwrites it.
        const QString thumb = path(QStringLiteral("t.jpg"));
        writeJpeg(uprightPhoto(20, 15), thumb);
        // With "<=" exiftool takes the tag's value from the contents of the named file; a plain
        // "=" would store the path as text.
        exiftool({QStringLiteral("-Model=") + model, QStringLiteral("-By-line=Tester"), QStringLiteral("-ThumbnailImage<=") + thumb, file});
        return file;
    }

    QStringList entries(const QString& dir) const
    {
        // Hidden entries are listed too, so a hidden working file left behind by the batch makes
        // the listing checks fail. Sorting by name gives the checks a fixed order.
        return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString source;
    RecordedProgress progress;
};

TEST_F(Markfld, SameFolderWithoutRenamingKeepsEveryMetadata)
{
    photo(QStringLiteral("a.jpg"), QStringLiteral("Body A"));
    photo(QStringLiteral("b.JPG"), QStringLiteral("Body B"));
    QFile::copy(testing_support::fixture(QStringLiteral("plain.png")), source + QStringLiteral("/c.png"));
    // The text file, the hidden file and the folder with a photo's name must all be passed over:
    // the log below begins with 3, for a.jpg, b.JPG and c.png.
    testing_support::writeAll(source + QStringLiteral("/notes.txt"), "not a picture");
    testing_support::writeAll(source + QStringLiteral("/.hidden.jpg"), "hidden");
    QDir(source).mkdir(QStringLiteral("pictures.jpg"));

    // One file at a time: one worker, so one exiftool session serves them all.
    const engine::FilesInFlightLimit oneAtATime(1);
    int sessions = 0;
    // Counts each session and still starts the real one. The lambda refers to a local variable, so
    // the previous starter has to be put back before the test ends.
    const platform::SessionStarter previous = platform::setSessionStarter([&](const QString& p, const QStringList& a) {
        ++sessions;
        return platform::startSessionDirect(p, a);
    });
    // Choosing the source folder itself in the dialog is what brings up the question about
    // replacing the originals.
    folderAnswer = source;
    WaterVars::Markfld(FolderItem(source), FolderItem());
    platform::setSessionStarter(previous);

    EXPECT_EQ(questions, QStringList{"You have selected to save the same folder as the original"});
    EXPECT_TRUE(lastQuestion.explanation.startsWith(
        QStringLiteral("You have selected to save the same folder as the original and this will replace")));
    // A folder is no photo, whatever its name, and neither is a text file.
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    // The two JPEGs are replaced under their own names, capital extension included. The PNG stays,
    // because its output gets ".jpeg" appended and so has a name of its own.
    EXPECT_EQ(entries(source), QStringList({".hidden.jpg", "a.jpg", "b.JPG", "c.png", "c.png.jpeg", "notes.txt",
                                            "pictures.jpg"}));
    EXPECT_EQ(tagValue(source + QStringLiteral("/a.jpg"), QStringLiteral("Model")), QStringLiteral("Body A"));
    EXPECT_EQ(tagValue(source + QStringLiteral("/b.JPG"), QStringLiteral("Model")), QStringLiteral("Body B"));
    EXPECT_EQ(tagValue(source + QStringLiteral("/b.JPG"), QStringLiteral("By-line")), QStringLiteral("Tester"));
    // Model and by-line are carried over to the output, but the embedded thumbnail is not.
    EXPECT_TRUE(tagValue(source + QStringLiteral("/a.jpg"), QStringLiteral("ThumbnailImage")).isEmpty());
    // Replaced by the watermarked output: 72 dpi now.
    EXPECT_EQ(tagValue(source + QStringLiteral("/a.jpg"), QStringLiteral("JFIF:XResolution")), QStringLiteral("72"));
    EXPECT_EQ(sessions, 1);
    // The log holds the total, then position, name and type as spelt in the file name, and at the
    // end the count written, how the batch ended and the files it left out, here none.
    EXPECT_EQ(progress.log, QStringList({"begin 3", "1 a.jpg Type = jpg", "2 b.JPG Type = JPG", "3 c.png Type = png",
                                         "end: 3 of 3 written, done; named: "}));
}

TEST_F(Markfld, CancellingWritesNothing)
{
    photo(QStringLiteral("a.jpg"), QStringLiteral("Body A"));
    // An empty answer stands for a cancelled folder dialog: the batch ends without any message,
    // unlike a cancelled question, which is reported.
    folderAnswer.clear();
    WaterVars::Markfld(FolderItem(source), FolderItem());
    EXPECT_TRUE(messages.messages.isEmpty());

    // The question must still come up with the trailing slash, so the two folders can't be
    // compared as plain strings.
    folderAnswer = source + QLatin1Char('/'); // the same folder, spelt differently
    questionAnswer = platform::Answer::Cancel;
    WaterVars::Markfld(FolderItem(source), FolderItem());
    EXPECT_EQ(messages.messages, QStringList{"User canceled"});
    EXPECT_EQ(entries(source), QStringList{"a.jpg"});
    // Still 150 dpi, so the photo was not rewritten.
    EXPECT_EQ(tagValue(source + QStringLiteral("/a.jpg"), QStringLiteral("JFIF:XResolution")), QStringLiteral("150"));
    EXPECT_TRUE(progress.log.isEmpty());

    WaterVars::Markfld(FolderItem(path(QStringLiteral("no such folder"))), FolderItem(folder));
    // Only the last message is compared, as "User canceled" from the run before is still in the
    // list.
    EXPECT_EQ(messages.messages.last(), QStringLiteral("Error in MarkFLD"));
}

TEST_F(Markfld, ChosenOutputFolderIsMadeAndGivenFoldersAreNotQuestioned)
{
    // The two sources are named so that their outputs nearly meet: scan.tif becomes scan.tif.jpeg,
    // while scan.tif.jpg keeps its name.
    photo(QStringLiteral("scan.tif.jpg"), QStringLiteral("Body"));
    QFile::copy(testing_support::fixture(QStringLiteral("alpha_cm.tif")), source + QStringLiteral("/scan.tif"));
    // Neither "new" nor "out" exists yet, so the batch has to make both levels.
    folderAnswer = path(QStringLiteral("new/out"));
    Prefs::PreviewAfterCreation = true;
    WaterVars::Markfld(FolderItem(source), FolderItem());
    EXPECT_EQ(entries(folderAnswer), QStringList({"scan.tif.jpeg", "scan.tif.jpg"}));
    // With the preview on, each output is opened, in the order of the names.
    EXPECT_EQ(opened, QStringList({folderAnswer + QStringLiteral("/scan.tif.jpeg"), folderAnswer + QStringLiteral("/scan.tif.jpg")}));

    // A command-line job names the source folder itself: no question.
    WaterVars::Markfld(FolderItem(source), FolderItem(source));
    // The list covers both runs: the first chose a different folder, and the second was given the
    // source folder outright.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The output folder's dialog may answer a folder still to be made, and the
// next batch's starts in the output folder last chosen.
TEST_F(Markfld, TheOutputDialogStartsInTheLastOutputFolder)
{
    photo(QStringLiteral("a.jpg"), QStringLiteral("Body"));
    folderAnswer = path(QStringLiteral("out/typed-new"));
    WaterVars::Markfld(FolderItem(source), FolderItem());
    EXPECT_TRUE(lastFolderRequest.mayBeNew);
    // No output folder has been chosen yet, so the dialog starts in the home folder.
    EXPECT_EQ(lastFolderRequest.initialFolder, QDir::homePath());
    EXPECT_EQ(entries(folderAnswer), QStringList{"a.jpg"});

    // Cancelling the second dialog is enough, since only the folder it was asked to start in
    // matters here.
    folderAnswer.clear();
    WaterVars::Markfld(FolderItem(source), FolderItem());
    EXPECT_EQ(lastFolderRequest.initialFolder, path(QStringLiteral("out/typed-new")));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Markfld, NumberedRunsIntoOneFolderNeverMeet)
{
    photo(QStringLiteral("a.jpg"), QStringLiteral("Body A"));
    photo(QStringLiteral("b.jpg"), QStringLiteral("Body B"));
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    Prefs::renameimage = true;
    Prefs::renameimagenumbering = true;
    Prefs::renameImageBefore = QStringLiteral("trip");
    Prefs::renameimageafter = QStringLiteral("_wm");
    Prefs::renameimagenumber = 1;
    Prefs::PreviewAfterCreation = true;
    settings::appCore().PREFSPrefssaveallxml1();
    // The options file now says true and the running model false. The batch must store its running
    // number without writing this false along with it, which the check after the reload proves.
    Prefs::PreviewAfterCreation = false; // as loading a setup leaves it: not for the options file
    WaterVars::Markfld(FolderItem(source), FolderItem(out));

    // The next run of the program: a fresh model from the options file.
    settings::resetModel();
    Prefs::appStoreFolder = FolderItem(dataFolder);
    settings::appCore().PREFprefsLoadAllXML1();
    EXPECT_TRUE(Prefs::PreviewAfterCreation);
    // The first run used 1 and 2 for its two photos, so the file holds 3 as the next number.
    EXPECT_EQ(Prefs::renameimagenumber, 3);
    Prefs::PreviewAfterCreation = false;
    simpleSetup();
    Prefs::ImageQuality = 85;
    WaterVars::Markfld(FolderItem(source), FolderItem(out));

    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entries(out), QStringList({"trip-0001_wm.jpg", "trip-0002_wm.jpg", "trip-0003_wm.jpg", "trip-0004_wm.jpg"}));
    // Number 3 went to the first photo of the second run, which is a.jpg again.
    EXPECT_EQ(tagValue(out + QStringLiteral("/trip-0003_wm.jpg"), QStringLiteral("Model")), QStringLiteral("Body A"));
    EXPECT_EQ(Prefs::renameimagenumber, 5);
}

// The last number goes to one photo only: the batch stops at the photo
// after it, and a later batch stops before its first photo, so no output of
// an earlier one is replaced.
TEST_F(Markfld, ANumberingUsedUpStopsTheBatch)
{
    // Each photo's model is its own file name, so an output can be traced to its source after
    // renaming.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        photo(QString::fromLatin1(name), QString::fromLatin1(name));
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    Prefs::appStoreFolder = FolderItem(path(QStringLiteral("data")));
    QDir().mkpath(Prefs::appStoreFolder.path());
    Prefs::renameimage = true;
    Prefs::renameimagenumbering = true;
    Prefs::renameImageBefore = QStringLiteral("trip");
    // The maximum is 2147483647, so numbering starts at 2147483645: a.jpg gets that, b.jpg gets
    // 2147483646, and c.jpg finds the numbers used up.
    Prefs::renameimagenumber = std::numeric_limits<int32_t>::max() - 2;
    const QString usedUp = QStringLiteral("the running number is used up (every number up to 2147483646 has been "
                                          "given to a photo). Choose a new starting number in the options (\"Rename "
                                          "replace name with auto numbering starting with\") or turn the numbering off.");
    WaterVars::Markfld(FolderItem(source), FolderItem(out));

    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("The batch stopped before \"%1/c.jpg\": ").arg(source) + usedUp});
    EXPECT_EQ(entries(out), QStringList({"trip-2147483645.jpg", "trip-2147483646.jpg"}));
    EXPECT_EQ(progress.log.last(), QStringLiteral("end: 2 of 3 written, stopped at 3; named: %1/c.jpg").arg(source));

    messages.messages.clear();
    progress.log.clear();
    // If the batch trusted the 7 in memory, it would write new outputs here; the number in the
    // options file has to win.
    Prefs::renameimagenumber = 7; // this process's number; the options file's says used up
    WaterVars::Markfld(FolderItem(source), FolderItem(out));
    QString said = usedUp;
    // The same sentence follows a colon in the first message but stands alone in this one, so it
    // starts with a capital.
    said[0] = QLatin1Char('T');
    EXPECT_EQ(messages.messages, QStringList{said});
    // An empty log shows that the batch stopped before it even announced its total.
    EXPECT_TRUE(progress.log.isEmpty()) << progress.log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entries(out), QStringList({"trip-2147483645.jpg", "trip-2147483646.jpg"}));
    EXPECT_EQ(tagValue(out + QStringLiteral("/trip-2147483646.jpg"), QStringLiteral("Model")), QStringLiteral("b.jpg"));
}

// Without numbering, two names can still meet after the JPEG rule: the later
// file is left out and the batch goes on.
TEST_F(Markfld, SkipsAFileWhoseOutputAnotherFileOfTheBatchWrote)
{
    // a.png sorts before a.png.jpeg and its output takes that very name, so the PNG is written
    // first and the JPEG is the one skipped.
    QFile::copy(testing_support::fixture(QStringLiteral("plain.png")), source + QStringLiteral("/a.png"));
    photo(QStringLiteral("a.png.jpeg"), QStringLiteral("Body J"));
    photo(QStringLiteral("b.jpg"), QStringLiteral("Body B"));
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    WaterVars::Markfld(FolderItem(source), FolderItem(out));

    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("\"%1/a.png.jpeg\" was skipped: its output would replace "
                                                            "\"%2/a.png.jpeg\", written earlier in this batch.")
                                                 .arg(source, out)});
    EXPECT_EQ(entries(out), QStringList({"a.png.jpeg", "b.jpg"}));
    EXPECT_TRUE(tagValue(out + QStringLiteral("/a.png.jpeg"), QStringLiteral("Model")).isEmpty()); // the PNG's
    // A skipped file is named at the end, yet the batch counts as done, not stopped.
    EXPECT_EQ(progress.log.last(), QStringLiteral("end: 2 of 3 written, done; named: %1/a.png.jpeg").arg(source));
}

TEST_F(Markfld, KeepsOriginalsAndSkipsASourceWhoseCopyFails)
{
    photo(QStringLiteral("a.jpg"), QStringLiteral("Body A"));
    photo(QStringLiteral("b.jpg"), QStringLiteral("Body B"));
    Prefs::KeepOrginals = true;
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out + QStringLiteral("/source images"));
    // A file of this name is already among the kept originals. It must not be overwritten, and
    // b.jpg is still processed without a message.
    testing_support::writeAll(out + QStringLiteral("/source images/b.jpg"), "an older copy");
    WaterVars::Markfld(FolderItem(source), FolderItem(out));
    EXPECT_TRUE(messages.messages.isEmpty());
    // The kept original is compared byte for byte, so it has to be a plain copy made without
    // touching the image or its tags.
    EXPECT_EQ(testing_support::readAll(out + QStringLiteral("/source images/a.jpg")),
              testing_support::readAll(source + QStringLiteral("/a.jpg")));
    EXPECT_EQ(testing_support::readAll(out + QStringLiteral("/source images/b.jpg")), QByteArray("an older copy"));
    EXPECT_EQ(entries(out), QStringList({"a.jpg", "b.jpg", "source images"}));

    // "source images" is a file here: no copy can be made, so nothing is
    // written, and the system's reason is said.
    const QString blocked = path(QStringLiteral("blocked"));
    QDir().mkpath(blocked);
    testing_support::writeAll(blocked + QStringLiteral("/source images"), "in the way");
    Prefs::renameimage = true;
    Prefs::renameimagenumbering = true;
    // Numbering is on so that the last check can show whether a number is taken before or after
    // the copy succeeds.
    Prefs::renameimagenumber = 5;
    WaterVars::Markfld(FolderItem(source), FolderItem(blocked));
    const QString unable = "Unable to copy the original into \"" + blocked + "/source images\" (File exists), skipped: ";
    EXPECT_EQ(messages.messages, QStringList({unable + source + "/a.jpg", unable + source + "/b.jpg"}));
    EXPECT_EQ(entries(blocked), QStringList{"source images"});
    EXPECT_EQ(progress.log.last(), QStringLiteral("end: 0 of 2 written, done; named: %1/a.jpg %1/b.jpg").arg(source));
    EXPECT_EQ(Prefs::renameimagenumber, 5); // a skipped file uses no number
}

TEST_F(Markfld, EmptyFolderShowsAnEmptyBar)
{
    WaterVars::Markfld(FolderItem(source), FolderItem(folder));
    // Even with nothing to do, the progress gets both its beginning and its end.
    EXPECT_EQ(progress.log, QStringList({"begin 0", "end: 0 of 0 written, done; named: "}));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(Markfld, ANameThatCannotPassTheArgumentFileRunsAlone)
{
    photo(QStringLiteral("a.jpg"), QStringLiteral("Body A"));
    // An exiftool argument file holds one argument per line, so a line break inside a name would
    // split it in two.
    photo(QStringLiteral("new\nline.jpg"), QStringLiteral("Body N"));
    QStringList runs;
    // Set only after the photos are made, so that the list holds nothing but the batch's own
    // separate runs.
    const platform::ProcessRunner previous =
        platform::setProcessRunner([&](const QString& p, const QStringList& a, platform::ProcessLimit limit) {
            runs << a.last();
            return platform::runProcessDirect(p, a, limit);
        });
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    WaterVars::Markfld(FolderItem(source), FolderItem(out));
    platform::setProcessRunner(previous);
    // Only the photo with the line break needs a process of its own; a.jpg doesn't pass through
    // this runner. The assertion ends the test on a wrong count, because first() on an empty list
    // is not allowed.
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.first().contains(QStringLiteral("/.stampwell-"))); // the hidden output being finished
    EXPECT_EQ(tagValue(out + QStringLiteral("/new\nline.jpg"), QStringLiteral("Model")), QStringLiteral("Body N"));
    EXPECT_EQ(tagValue(out + QStringLiteral("/a.jpg"), QStringLiteral("Model")), QStringLiteral("Body A"));
}

} // namespace
