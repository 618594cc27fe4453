// The built program's jobs at the end of the running number: the last
// number is given to one photo only, and a job that would need another
// stops before its first photo, so no earlier job's output is replaced.
#include "program_run.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

// Compared word for word. The mid-batch message is derived from this text by replacing its opening
// words, so if "stampwell: The running" changes here, that replacement finds nothing and silently
// leaves the plain text.
const QString kUsedUp = QStringLiteral(
    "stampwell: The running number is used up (every number up to 2147483646 has been given to a photo). Choose a new "
    "starting number in the options (\"Rename replace name with auto numbering starting with\") or turn the "
    "numbering off.");

class ProgramNumbering : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = startedHome(QStringLiteral("numbering-home"));
        // A fatal failure in SetUp keeps the test body from running, so no job starts in a home
        // whose first start failed.
        ASSERT_FALSE(home.isEmpty());
        src = freshFolder(QStringLiteral("numbering-src"));
        out = freshFolder(QStringLiteral("numbering-out"));
        for (const char* name : {"a.jpg", "b.jpg"}) {
            QImage image(320, 240, QImage::Format_RGB32);
            image.fill(QColor(30, 90, 160));
            ASSERT_TRUE(image.save(src + QLatin1Char('/') + QLatin1String(name), "JPEG", 90));
        }
    }

    QString optionsFile() const { return home + QStringLiteral("/.local/share/Stampwell/swl_options"); }

    // next goes into the file as text. With "trip" before the name and 2147483646 as the number,
    // the first photo comes out as trip-2147483646.jpg.
    void numberFrom(const char* next) const
    {
        writeAll(optionsFile(), QByteArray("<renameimage>true</renameimage>\r<renameImageBefore>trip</renameImageBefore>\r"
                                           "<renameimagenumbering>true</renameimagenumbering>\r<renameimagenumber>")
                                    + next + "</renameimagenumber>\r");
    }

    // Hidden entries and folders count too, so a stray or half-written file in the output folder
    // breaks the comparison.
    QStringList written() const { return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    ProgramRun job(const QString& source) const
    {
        return runProgram(home, {QStringLiteral("-f"), source, QStringLiteral("-o"), out});
    }

    QString home;
    QString src;
    QString out;
};

// Two photos, one number left: a.jpg takes 2147483646, the file then holds 2147483647, the largest
// 32-bit signed value, and b.jpg finds no number to take.
TEST_F(ProgramNumbering, TheLastNumberIsGivenOnceAndLaterJobsStopBeforeTheirFirstPhoto)
{
    numberFrom("2147483646");
    const ProgramRun r = job(src);
    // Exit code 1 stands for a job that stopped on its way; the later jobs, which never start, end
    // with 2.
    EXPECT_EQ(r.exitCode, 1);
    QString stopped = kUsedUp;
    stopped.replace(QStringLiteral("stampwell: The running"), QStringLiteral("stampwell: The batch stopped before \"%1\": "
                                                                              "the running")
                                                                  .arg(src + QStringLiteral("/b.jpg")));
    // The progress line of b.jpg comes before the stop, so both photos are announced although one
    // is written.
    EXPECT_EQ(r.errorLines, QStringList({QStringLiteral("[1/2] a.jpg"), QStringLiteral("[2/2] b.jpg"), stopped}));
    EXPECT_EQ(written(), QStringList{QStringLiteral("trip-2147483646.jpg")});
    // The bytes are kept because a later job that replaced the photo under the same name would
    // leave the folder listing unchanged.
    const QByteArray kept = readAll(out + QStringLiteral("/trip-2147483646.jpg"));
    EXPECT_TRUE(readAll(optionsFile()).contains("<renameimagenumber>2147483647</renameimagenumber>"));

    // A folder job and a single photo's job alike: they could not start.
    for (const QString& source : {src, src + QStringLiteral("/b.jpg")}) {
        SCOPED_TRACE(source.toStdString());
        const ProgramRun later = job(source);
        EXPECT_EQ(later.exitCode, 2);
        // The whole list is compared: a progress line here would mean that the job had reached a
        // photo.
        EXPECT_EQ(later.errorLines, QStringList{kUsedUp});
        EXPECT_EQ(written(), QStringList{QStringLiteral("trip-2147483646.jpg")});
        EXPECT_EQ(readAll(out + QStringLiteral("/trip-2147483646.jpg")), kept);
    }
}

} // namespace
