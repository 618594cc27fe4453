// The built program run from a terminal without a display: a whole job on
// real photos with the real exiftool, and the jobs it refuses.
#include "platform/process.h"
#include "program_run.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using testing_support::freshFolder;

namespace {

// Starts the built program on temporary folders and checks its exit code, its error lines and the
// files it leaves. Google Test makes a new fixture object for each test, so SetUp hands each one a
// fresh home, and run passes that home to the program. Photos are made and tagged before a job
// starts; afterwards the same exiftool reads the tag back from the output. Exit code 0 stands for
// a finished job and 2 for a refused one.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { home = freshFolder(QStringLiteral("binary-home")); }

    ProgramRun run(const QStringList& arguments) const { return runProgram(home, arguments); }

    QString home;
};

// Tags a generated JPEG so that a later exifMake on the output can tell whether metadata came
// across. The assertion inside ends this helper, not the calling test, which goes on with its next
// statement.
void writePhoto(const QString& path, QColor from, QColor to)
{
    testing_support::writeGradientJpeg(path, {480, 320}, from, to, 92);
    const platform::ProcessResult tagged = platform::runProcessDirect(
        QStringLiteral("exiftool"),
        {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-Make=StampwellTest"),
         QStringLiteral("-Model=Fixture One"), path});
    ASSERT_EQ(tagged.exitCode, 0) << tagged.standardError.constData();
}

// With -s3 exiftool prints the bare value without a tag name, and trimming takes off the line end.
// The exit code is not looked at: a failed call gives whatever was printed, normally an empty
// string, which then fails the caller's comparison.
QString exifMake(const QString& path)
{
    const platform::ProcessResult r =
        platform::runProcessDirect(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-Make"), path});
    return QString::fromUtf8(r.standardOutput).trimmed();
}

} // namespace

TEST_F(ProgramTest, AFolderJobWritesWatermarkedPhotosWithTheirMetadata)
{
    // Spaces and hyphens in both folder names and file names check that a path arrives as one
    // argument and that " - " inside it is not taken for an option.
    const QString src = freshFolder(QStringLiteral("photos dir-")) + QStringLiteral("/my photos-2024");
    const QString out = freshFolder(QStringLiteral("out put-")) + QStringLiteral("/stamped - web");
    QDir().mkpath(src);
    QDir().mkpath(out);
    writePhoto(src + QStringLiteral("/harbour - dawn.jpg"), QColor(20, 40, 90), QColor(230, 180, 120));
    writePhoto(src + QStringLiteral("/hills-1.jpg"), QColor(40, 90, 40), QColor(180, 220, 240));

    const ProgramRun r = run({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("DefaultWatermark"),
                       QStringLiteral("-o"), out});
    EXPECT_EQ(r.exitCode, 0) << r.errorLines.join(QLatin1Char('\n')).toStdString();
    // One progress line per file, in the batch's order.
    EXPECT_TRUE(r.errorLines.contains(QStringLiteral("[1/2] harbour - dawn.jpg"))) << r.errorLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.errorLines.contains(QStringLiteral("[2/2] hills-1.jpg")));
    for (const char* name : {"harbour - dawn.jpg", "hills-1.jpg"}) {
        const QString written = out + QLatin1Char('/') + QLatin1String(name);
        const QImage output(written);
        // Loading must be proved first, because a null image would also differ from the source and
        // pass the next comparison.
        ASSERT_FALSE(output.isNull()) << name;
        EXPECT_NE(output, QImage(src + QLatin1Char('/') + QLatin1String(name))) << "no watermark on " << name;
        EXPECT_EQ(exifMake(written), QStringLiteral("StampwellTest")) << name;
    }

    // One photo into a folder, under its own name.
    const QString single = freshFolder(QStringLiteral("single out-"));
    const ProgramRun one = run({QStringLiteral("-f"), src + QStringLiteral("/hills-1.jpg"), QStringLiteral("-o"), single});
    EXPECT_EQ(one.exitCode, 0) << one.errorLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(exifMake(single + QStringLiteral("/hills-1.jpg")), QStringLiteral("StampwellTest"));
}

TEST_F(ProgramTest, AJobThatCannotRunExitsWithOneLineAndWritesNothing)
{
    const QString src = freshFolder(QStringLiteral("src-"));
    writePhoto(src + QStringLiteral("/a.jpg"), Qt::black, Qt::white);
    const QString out = freshFolder(QStringLiteral("out-"));
    // The second member is a part of the first error line, not the whole of it. The third and
    // fourth cases aim the output at the source itself, once as a folder and once through a single
    // photo.
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"-f", src + "/missing photo.jpg", "-o", out}, "does not exist"},
        {{"-f", src, "-w", "No Such Setup", "-o", out}, "no saved setup named \"No Such Setup\""},
        {{"-f", src, "-o", src}, "the output folder is the source folder"},
        {{"-f", src + "/a.jpg", "-o", src}, "the output would replace the source"},
        {{"-f", src}, "\"-o\" is missing"},
        {{src + "/a.jpg"}, "needs a display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        ASSERT_FALSE(r.errorLines.isEmpty());
        EXPECT_TRUE(r.errorLines[0].startsWith(QStringLiteral("stampwell: ")));
        EXPECT_TRUE(r.errorLines[0].contains(QLatin1String(c.says))) << r.errorLines[0].toStdString();
        // The case with a lone path and no options may print further lines after its first; the
        // others must stop at exactly one.
        if (c.arguments.size() > 1) {
            EXPECT_EQ(r.errorLines.size(), 1) << r.errorLines.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_TRUE(QDir(out).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        // The source is checked as well as the output, since two of the cases name it as the
        // output folder: a.jpg must still be its single file.
        EXPECT_EQ(QDir(src).entryList(QDir::Files), QStringList{QStringLiteral("a.jpg")});
    }
}

TEST_F(ProgramTest, VersionAndHelpNeedNoDisplay)
{
    const ProgramRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // Without arguments the usage text goes to the error lines and the exit code is 2, the same as
    // for a refused job.
    const ProgramRun bare = run({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_TRUE(bare.errorLines.join(QLatin1Char('\n')).contains(QStringLiteral("usage: stampwell")));
}
