// Where the pipeline writes: never over an original reached by another path
// without the question, never outside the chosen folder, never through a link
// planted at an output's name. Real JPEGs, the real exiftool.
#include "engine/pipeline.h"
#include "kit/kit.h"
#include "pipeline_test_support.h"
#include "platform/folder_item.h"
#include "settings/model.h"
#include "support/bind_mount.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pipeline_test;
using platform::FolderItem;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

// The tests compare these with the recorded questions word for word, so a change to the wording in
// the pipeline has to be made here too. The first belongs to a folder chosen for a batch, the
// second to a file name chosen for one image.
const QString kSameFolder = QStringLiteral("You have selected to save the same folder as the original");
const QString kSameFile = QStringLiteral("You have selected to save the same file as the original");

// Each test puts its originals in the photos folder and runs the pipeline with dialog answers set
// beforehand. What was asked and what was reported is collected in lists, which the tests compare
// whole.
class OutputPlace : public PipelineTest {
protected:
    OutputPlace()
    {
        simpleSetup();
        source = path(QStringLiteral("photos"));
        QDir().mkpath(source);
    }

    // At 150 dpi: an output is written at 72, so a replaced original shows.
    void photo(const QString& name) { writeJpeg(uprightPhoto(60, 40), source + QLatin1Char('/') + name, 150); }
    // Reads the resolution through exiftool: 150 means the file is still the original, 72 that the
    // pipeline wrote it.
    static QString dpi(const QString& file) { return tagValue(file, QStringLiteral("JFIF:XResolution")); }

    // Hidden and system entries are included so that a leftover temporary file or a dangling link
    // shows up as well; Qt lists broken links only with the System filter. The result is sorted by
    // name, so it can be compared with a literal list.
    static QStringList entries(const QString& dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString source;
};

TEST_F(OutputPlace, TheSameFolderQuestionKnowsTheFolderNotItsSpelling)
{
    photo(QStringLiteral("a.jpg"));
    QDir().mkpath(path(QStringLiteral("links")));
    const QString link = path(QStringLiteral("links/photos-link"));
    // The link gives the folder a second path that shares no spelling with the first, so comparing
    // the path strings would miss it.
    ASSERT_TRUE(QFile::link(source, link));
    QDir().mkpath(path(QStringLiteral("PHOTOS"))); // another folder here, one folder on the Mac's disks
    const struct {
        QString answer;
        bool asked;
    } cases[] = {
        {source, true},
        {source + QLatin1Char('/'), true},
        {link, true},
        {link + QLatin1Char('/'), true},
        {path(QStringLiteral("links/../photos")), true},
        {path(QStringLiteral("PHOTOS")), true},
        {path(QStringLiteral("elsewhere")), false},
    };
    // Cancel ends a run at the question, so the original is still there at 150 dpi for the next
    // case.
    questionAnswer = platform::Answer::Cancel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        questions.clear();
        folderAnswer = c.answer;
        // The empty destination makes the batch ask for a folder, and folderAnswer is what that
        // dialog returns.
        WaterVars::Markfld(FolderItem(source), FolderItem());
        EXPECT_EQ(questions, c.asked ? QStringList{kSameFolder} : QStringList());
        // Where no question is expected, an empty list alone would also fit a run that did
        // nothing. The output at 72 dpi shows that the batch went through.
        if (!c.asked) {
            EXPECT_EQ(dpi(c.answer + QStringLiteral("/a.jpg")), QStringLiteral("72"));
        }
        EXPECT_EQ(dpi(source + QStringLiteral("/a.jpg")), QStringLiteral("150"));
    }
}

// Runs twice: here it makes the photo and runs itself again inside a private
// mount namespace, where the questions are checked.
TEST_F(OutputPlace, ABindMountOfTheSourceFolderIsTheSourceFolder)
{
    // This branch is taken in the inner run only, where the helper returns the source folder and
    // the place it is mounted at. The fixture's own photos folder plays no part in it.
    if (const auto mounted = testing_support::bindMountedFolders()) {
        questionAnswer = platform::Answer::Cancel;
        folderAnswer = mounted->second;
        WaterVars::Markfld(FolderItem(mounted->first), FolderItem());
        // A bind mount is not a link: resolving both paths still leaves two different ones, so
        // this case needs more than the link cases above.
        EXPECT_EQ(questions, QStringList{kSameFolder});
        Prefs::MarkSingleImage = true;
        saveAnswer = mounted->second + QStringLiteral("/a.jpg");
        WaterVars::MarkImg(FolderItem(mounted->first + QStringLiteral("/a.jpg")), FolderItem(), false);
        // The list was not cleared after the batch, so it holds the folder question first and then
        // the file question.
        EXPECT_EQ(questions, QStringList({kSameFolder, kSameFile}));
        // Without this return the inner run would go on to make a photo and start yet another run.
        return;
    }
    photo(QStringLiteral("a.jpg"));
    const QString mountPoint = path(QStringLiteral("mounted"));
    QDir().mkpath(mountPoint);
    const std::optional<testing_support::InnerRun> inner = testing_support::rerunInBindMount(source, mountPoint);
    if (!inner)
        GTEST_SKIP() << "no private mount namespace on this system";
    EXPECT_EQ(inner->exitCode, 0) << inner->output.toStdString();
    // The exit code is not enough: a test program also exits with 0 when its filter matches no
    // test or the test is skipped. The text shows that one test ran and passed.
    EXPECT_TRUE(inner->output.contains(QLatin1String("[  PASSED  ] 1 test."))) << inner->output.toStdString();
    EXPECT_EQ(entries(source), QStringList{"a.jpg"});
    EXPECT_EQ(dpi(source + QStringLiteral("/a.jpg")), QStringLiteral("150"));
}

TEST_F(OutputPlace, ARenamePrefixOrSuffixNeverLeavesTheChosenFolder)
{
    photo(QStringLiteral("a.jpg"));
    photo(QStringLiteral("b.jpg"));
    const QByteArray original = readAll(source + QStringLiteral("/a.jpg"));
    Prefs::renameimage = true;
    // The names follow from the colon rule. For "../../" with numbering they are ..:..: and -0001
    // and then the extension, and b.jpg gets 0002 because the number moves on within the batch.
    const struct {
        const char* before;
        const char* after;
        bool numbering;
        QStringList written;
    } cases[] = {
        {"../", "", false, {"..:a.jpg", "..:b.jpg"}},
        {"../../", "", true, {"..:..:-0001.jpg", "..:..:-0002.jpg"}},
        {"", "/../../x", false, {"a:..:..:x.jpg", "b:..:..:x.jpg"}},
        {"/", "/", false, {":a:.jpg", ":b:.jpg"}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + std::string(" ") + c.after);
        Prefs::renameImageBefore = QString::fromUtf8(c.before);
        Prefs::renameimageafter = QString::fromUtf8(c.after);
        Prefs::renameimagenumbering = c.numbering;
        // A numbered batch leaves the number raised, so it is set back for each case.
        Prefs::renameimagenumber = 1;
        // The output folder inside the source folder: one "../" away from the originals.
        const QString out = source + QStringLiteral("/web%1").arg(++run);
        QDir().mkpath(out);
        WaterVars::Markfld(FolderItem(source), FolderItem(out));
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(entries(out), c.written);
        // If the slash survived, "../" plus a.jpg would lead from the output folder straight to
        // the original. Comparing all its bytes shows any write to it.
        EXPECT_EQ(readAll(source + QStringLiteral("/a.jpg")), original);
        // Two steps up from photos/web2 is the test's own folder, where "../../" would have left
        // its files.
        EXPECT_EQ(entries(folder), QStringList{"photos"});
    }
    // The earlier output folders lie inside the source folder, yet each batch wrote just the two
    // photos, so their contents were not taken up as sources.
    EXPECT_EQ(entries(source), QStringList({"a.jpg", "b.jpg", "web1", "web2", "web3", "web4"}));
}

TEST_F(OutputPlace, AnOutputNameHoldingANulIsRefused)
{
    photo(QStringLiteral("a.jpg"));
    photo(QStringLiteral("b.jpg"));
    Prefs::renameimage = true;
    // A C file call ends a path at the NUL and would see just "x". The slash behind it shows that
    // the check covers the rest of the name too.
    Prefs::renameImageBefore = QStringLiteral("x") + QChar(0) + QStringLiteral("/y");
    const QString out = path(QStringLiteral("out"));
    QDir().mkpath(out);
    WaterVars::Markfld(FolderItem(source), FolderItem(out));
    // There is one message for each photo, so a refused name does not stop the batch.
    EXPECT_EQ(messages.messages,
              QStringList({"the output name is not a valid file name: " + source + "/a.jpg",
                           "the output name is not a valid file name: " + source + "/b.jpg"}));
    EXPECT_TRUE(entries(out).isEmpty());
    EXPECT_EQ(entries(folder), QStringList({"out", "photos"}));
}

TEST_F(OutputPlace, ALinkPlantedAtAnOutputIsReplacedNeverWrittenThrough)
{
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"})
        photo(QString::fromUtf8(name));
    const QString out = path(QStringLiteral("out"));
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    QDir().mkpath(out + QStringLiteral("/thumbnails"));
    QDir().mkpath(elsewhere);
    writeAll(elsewhere + QStringLiteral("/target.jpg"), "keep me");
    writeAll(elsewhere + QStringLiteral("/main.jpg"), "keep me too");
    // Three links wait at output names: one thumbnail link to an existing file, one thumbnail link
    // to a missing file, and one at a main output. Opening any of them for writing would follow
    // the link out of the folder.
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/target.jpg"), out + QStringLiteral("/thumbnails/t_p1.jpg")));
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/missing.jpg"), out + QStringLiteral("/thumbnails/t_p2.jpg")));
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/main.jpg"), out + QStringLiteral("/p3.jpg")));
    WaterVars::SWLThumbs = true;
    WaterVars::SWLThumbsSize = 20;
    WaterVars::SWLThumbsSide = 0;

    WaterVars::Markfld(FolderItem(source), FolderItem(out));

    EXPECT_EQ(readAll(elsewhere + QStringLiteral("/target.jpg")), QByteArray("keep me"));
    EXPECT_EQ(readAll(elsewhere + QStringLiteral("/main.jpg")), QByteArray("keep me too"));
    // A write through the dangling link would have created missing.jpg here, so the list matters
    // as much as the contents of the two files.
    EXPECT_EQ(entries(elsewhere), QStringList({"main.jpg", "target.jpg"}));
    EXPECT_EQ(entries(out + QStringLiteral("/thumbnails")), QStringList({"t_p1.jpg", "t_p2.jpg", "t_p3.jpg"}));
    for (const char* name : {"thumbnails/t_p1.jpg", "thumbnails/t_p2.jpg", "thumbnails/t_p3.jpg", "p3.jpg"}) {
        SCOPED_TRACE(name);
        const QString written = out + QLatin1Char('/') + QString::fromUtf8(name);
        // Leaving the link alone and skipping the output would also protect the target. So each
        // name has to be a real file by now, and one that opens as a JPEG.
        EXPECT_FALSE(QFileInfo(written).isSymLink());
        EXPECT_TRUE(kit::OpenAsJPEG(written, false));
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(OutputPlace, AKeptOriginalIsNeverCopiedThroughALink)
{
    photo(QStringLiteral("p1.jpg"));
    const QString out = path(QStringLiteral("out"));
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    QDir().mkpath(out + QStringLiteral("/source images"));
    QDir().mkpath(elsewhere);
    // The link's target does not exist, so a plain copy through it would create copied.jpg in the
    // other folder.
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/copied.jpg"), out + QStringLiteral("/source images/p1.jpg")));
    Prefs::KeepOrginals = true;
    WaterVars::Markfld(FolderItem(source), FolderItem(out));
    EXPECT_TRUE(entries(elsewhere).isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('|')).toStdString();
    const QString kept = out + QStringLiteral("/source images/p1.jpg");
    EXPECT_FALSE(QFileInfo(kept).isSymLink());
    // The kept original is a copy byte for byte, not a picture saved again, which would have lost
    // quality and changed the file.
    EXPECT_EQ(readAll(kept), readAll(source + QStringLiteral("/p1.jpg")));
}

} // namespace
