// The built program's folder job on a tree of photos: with -r, or with
// "Include subfolders" ticked, every photo of the tree into the same tree of
// output folders, each named on its progress line by its path below the folder.
#include "program_run.h"
#include "support/hostile_pictures.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class ProgramTreeJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = freshFolder(QStringLiteral("tree-home"));
        src = freshFolder(QStringLiteral("tree-src"));
        for (const char* name : {"a.jpg", "2026/b.jpg", "2026/ceremony/c.jpg", ".hidden/d.jpg"}) {
            const QString file = src + QLatin1Char('/') + QLatin1String(name);
            QDir().mkpath(QFileInfo(file).path());
            writeAll(file, noisyJpeg(64, 48));
        }
        // The first start fills the data folder.
        const ProgramRun first = runProgram(home, {QStringLiteral("-f"), freshFolder(QStringLiteral("tree-empty")),
                                                   QStringLiteral("-o"), freshFolder(QStringLiteral("tree-first"))});
        ASSERT_EQ(first.exitCode, 0) << first.all().toStdString();
    }

    QString options() const { return home + QStringLiteral("/.local/share/Stampwell/swl_options"); }

    // The photos written below a folder, by their paths there.
    static QStringList photosBelow(const QString& folder)
    {
        QStringList found;
        QDirIterator it(folder, {QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        found.sort();
        return found;
    }

    QString home, src;
};

TEST_F(ProgramTreeJob, TheSwitchOrTheTickedBoxTakesTheWholeTree)
{
    const QStringList tree{"[1/3] 2026/b.jpg", "[2/3] 2026/ceremony/c.jpg", "[3/3] a.jpg"};
    const struct {
        const char* what;
        bool ticked; // "Include subfolders" in the options file
        bool r;
        QStringList lines, written;
    } cases[] = {
        {"neither", false, false, {"[1/1] a.jpg"}, {"a.jpg"}},
        {"-r", false, true, tree, {"2026/b.jpg", "2026/ceremony/c.jpg", "a.jpg"}},
        {"the box", true, false, tree, {"2026/b.jpg", "2026/ceremony/c.jpg", "a.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(options(), QByteArray("<IncludeSubfolders>") + (c.ticked ? "true" : "false") + "</IncludeSubfolders>\r");
        const QString out = freshFolder(QStringLiteral("tree-out"));
        QStringList arguments{QStringLiteral("-f"), src, QStringLiteral("-o"), out};
        if (c.r)
            arguments.prepend(QStringLiteral("-r"));
        const ProgramRun run = runProgram(home, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.all().toStdString();
        EXPECT_EQ(run.errorLines, c.lines);
        EXPECT_EQ(photosBelow(out), c.written);
    }
}

// The job's -r is its own: the options file keeps the user's choice, even
// where the job writes the running number into it.
TEST_F(ProgramTreeJob, TheSwitchLeavesTheOptionsFileAsItWas)
{
    writeAll(options(), "<renameimage>true</renameimage>\r<renameimagenumbering>true</renameimagenumbering>\r"
                        "<renameimagenumber>1</renameimagenumber>\r<IncludeSubfolders>false</IncludeSubfolders>\r");
    const QString out = freshFolder(QStringLiteral("tree-out"));
    const ProgramRun run = runProgram(home, {QStringLiteral("-f"), src, QStringLiteral("-o"), out, QStringLiteral("-R")});
    EXPECT_EQ(run.exitCode, 0) << run.all().toStdString();
    EXPECT_EQ(photosBelow(out), QStringList({"-0003.jpg", "2026/-0001.jpg", "2026/ceremony/-0002.jpg"}));
    EXPECT_EQ(readAll(options()), QByteArray("<renameimage>true</renameimage>\r<renameimagenumbering>true</renameimagenumbering>\r"
                                             "<renameimagenumber>4</renameimagenumber>\r"
                                             "<IncludeSubfolders>false</IncludeSubfolders>\r"));
}

} // namespace
