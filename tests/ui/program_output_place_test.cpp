// The built program refuses every path to the source folder as its output,
// a bind mount too, and keeps a renaming prefix or suffix from the options
// file inside the output folder.
#include "program_run.h"
#include "support/bind_mount.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

// Each test gets a home that no program has started in, so a test that needs an options file makes
// the data folder first. The source holds one photo, whose bytes are kept to show that a refused
// job left it alone.
class ProgramOutputPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = freshFolder(QStringLiteral("place-home"));
        src = freshFolder(QStringLiteral("place-src"));
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 160));
        ASSERT_TRUE(image.save(src + QStringLiteral("/a.jpg"), "JPEG", 90));
        original = readAll(src + QStringLiteral("/a.jpg"));
    }

    QString dataFolder() const { return home + QStringLiteral("/.local/share/Stampwell"); }

    ProgramRun run(const QString& program, const QStringList& arguments) const
    {
        return runProgram(home, program, arguments);
    }

    ProgramRun run(const QStringList& arguments) const { return run(QStringLiteral(STAMPWELL_BINARY), arguments); }

    // Lists hidden entries and folders as well, so anything a job drops beside the photo shows up.
    QStringList sources() const { return QDir(src).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QString home;
    QString src;
    QByteArray original;
};

// Covers a trailing slash, a detour through the parent folder and a symbolic link, on either side
// of the job. The refusal has to come from where the paths lead, since none of the pairs match as
// text.
TEST_F(ProgramOutputPlace, EverySpellingOfTheSourceIsRefused)
{
    const QString link = freshFolder(QStringLiteral("place-links")) + QStringLiteral("/src-link");
    ASSERT_TRUE(QFile::link(src, link));
    // For a source /t/s this is /t/s/../s: the same folder, but a different string.
    const QString viaParent = src + QStringLiteral("/../") + QFileInfo(src).fileName();
    // A folder job is refused for its folder, a single photo's job for the file it would
    // overwrite, so the two have different messages.
    const char* folder = "the output folder is the source folder";
    const char* file = "the output would replace the source";
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"-f", src, "-o", src + "/"}, folder},
        {{"-f", src + "/", "-o", src}, folder},
        {{"-f", src, "-o", viaParent}, folder},
        {{"-f", src, "-o", link}, folder},
        {{"-f", link + "/", "-o", src}, folder},
        {{"-f", src + "/a.jpg", "-o", link}, file},
        {{"-f", src + "/a.jpg", "-o", link + "/a.jpg"}, file},
        {{"-f", link + "/a.jpg", "-o", viaParent + "/"}, file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        // Fatal, because the next check reads errorLines[0], which must exist.
        ASSERT_EQ(r.errorLines.size(), 1) << r.all().toStdString();
        EXPECT_TRUE(r.errorLines[0].contains(QLatin1String(c.says))) << r.errorLines[0].toStdString();
        EXPECT_EQ(sources(), QStringList{"a.jpg"});
        // The listing alone would not notice a photo overwritten under its own name.
        EXPECT_EQ(readAll(src + QStringLiteral("/a.jpg")), original);
    }
}

// A bind mount is the hard case: neither tidying the path nor following links turns mountPoint
// into src, so comparing resolved paths would not find them equal.
TEST_F(ProgramOutputPlace, ABindMountOfTheSourceFolderIsRefused)
{
    const QString mountPoint = freshFolder(QStringLiteral("place-mount"));
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"-f", src, "-o", mountPoint}, "the output folder is the source folder"},
        {{"-f", src + "/a.jpg", "-o", mountPoint}, "the output would replace the source"},
        {{"-f", src + "/a.jpg", "-o", mountPoint + "/a.jpg"}, "the output would replace the source"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The program runs inside a wrapper command that sets up the mount first, so what is
        // started below is command->program and not the built program itself.
        const auto command = testing_support::inBindMount(src, mountPoint, QStringLiteral(STAMPWELL_BINARY), c.arguments);
        if (!command)
            GTEST_SKIP() << "no unshare on this system";
        ProgramRun r = run(command->program, command->arguments);
        // The wrapper's marker line must come first and is taken off here, so that the count below
        // sees the program's own lines only. The empty check has to stand before takeFirst, which
        // needs a list with something in it. Skipping returns from the test, so the remaining
        // cases are left out too.
        if (r.errorLines.isEmpty() || r.errorLines.takeFirst() != QLatin1String(testing_support::kBindMounted))
            GTEST_SKIP() << "no private mount namespace on this system: " << r.all().toStdString();
        EXPECT_EQ(r.exitCode, 2) << r.all().toStdString();
        ASSERT_EQ(r.errorLines.size(), 1) << r.all().toStdString();
        EXPECT_TRUE(r.errorLines[0].contains(QLatin1String(c.says))) << r.errorLines[0].toStdString();
        EXPECT_EQ(sources(), QStringList{"a.jpg"});
        EXPECT_EQ(readAll(src + QStringLiteral("/a.jpg")), original);
    }
}

// The prefix "../" would turn a.jpg into ../a.jpg. The slash is expected to become a colon, which
// gives the plain file name "..:a.jpg".
TEST_F(ProgramOutputPlace, ARenamePrefixFromTheOptionsFileStaysInTheOutputFolder)
{
    QDir().mkpath(dataFolder());
    writeAll(dataFolder() + QStringLiteral("/swl_options"),
             "<renameimage>true</renameimage>\r<renameImageBefore>../</renameImageBefore>\r");
    // The output folder lies directly in the source folder on purpose: a prefix that did climb out
    // would land on the original a.jpg, and the checks on the source below would catch it.
    const QString web = src + QStringLiteral("/web");
    QDir().mkpath(web);

    const ProgramRun folderJob = run({QStringLiteral("-f"), src, QStringLiteral("-o"), web});
    EXPECT_EQ(folderJob.exitCode, 0) << folderJob.all().toStdString();
    const ProgramRun fileJob = run({QStringLiteral("-f"), src + QStringLiteral("/a.jpg"), QStringLiteral("-o"), web});
    EXPECT_EQ(fileJob.exitCode, 0) << fileJob.all().toStdString();
    // One entry after two jobs: the folder job and the single photo's job arrive at the same name.
    EXPECT_EQ(QDir(web).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"..:a.jpg"});
    EXPECT_FALSE(QImage(web + QStringLiteral("/..:a.jpg")).isNull());
    EXPECT_EQ(sources(), QStringList({"a.jpg", "web"}));
    EXPECT_EQ(readAll(src + QStringLiteral("/a.jpg")), original);
}

// POSIX paths end at the first NUL byte, so a name holding one would be cut short there when it
// reached the system. The program is expected to refuse it before writing anything.
TEST_F(ProgramOutputPlace, AnOutputNameHoldingANulIsRefused)
{
    QDir().mkpath(dataFolder());
    // The text is joined from pieces because a plain C string would end at the NUL, and the rest
    // of the element would never reach the file.
    writeAll(dataFolder() + QStringLiteral("/swl_options"),
             QByteArray("<renameimage>true</renameimage>\r<renameimageafter>x") + '\0'
                 + QByteArray("/y</renameimageafter>\r"));
    const QString out = freshFolder(QStringLiteral("place-out"));
    const QString says = QStringLiteral("stampwell: the output name is not a valid file name: ") + src + QStringLiteral("/a.jpg");

    const ProgramRun fileJob = run({QStringLiteral("-f"), src + QStringLiteral("/a.jpg"), QStringLiteral("-o"), out});
    // The single photo's job has nothing else to do and ends with 2, while the folder job gets
    // under way and ends with 1.
    EXPECT_EQ(fileJob.exitCode, 2);
    EXPECT_EQ(fileJob.errorLines, QStringList{says});
    const ProgramRun folderJob = run({QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(folderJob.exitCode, 1);
    // Only looked for among the lines, since a folder job also writes progress lines.
    EXPECT_TRUE(folderJob.errorLines.contains(says)) << folderJob.all().toStdString();
    EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(sources(), QStringList{"a.jpg"});
}

} // namespace
