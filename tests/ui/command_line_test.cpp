// Command-line jobs: reading the arguments, the reasons a job cannot run, and
// a job run inside the program with the engine recorded.
#include "engine/command_line_job.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "shell_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using engine::parseCommandLine;
using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {
// These two give the table cells below their optional type. An absent value is nullopt, which is
// not equal to an empty string.
std::optional<QString> none() { return std::nullopt; }
std::optional<QString> text(const char* t) { return QString::fromUtf8(t); }
} // namespace

TEST(CommandLine, SwitchesAreReadWhereverTheyStandAndTakeTheNextArgumentVerbatim)
{
    // A switch takes the word after it and a later one replaces an earlier one. In "-f -o out" the
    // source becomes "-o", so no output is set and "out" is left over as unknown. In "-f src -o a
    // -w s1 -o b -w s2" the result is b and s2. A switch glued to its value, as in "-fsrc", is not
    // read at all.
    const struct {
        QStringList arguments;
        // A job does not need to be complete to count as one: "-w Logo -o out" is a job without a
        // source, and planJob() is what refuses it later. The row that starts with "-psn_0_1234"
        // has its switches read and still is no job.
        bool job;
        std::optional<QString> source, setup, output;
        QStringList unknown;
        // The switch that ended the line without a value, spelled as the user typed it: "-F" stays
        // "-F", so a message can quote it.
        std::optional<QString> withoutValue;
    } cases[] = {
        {{"-f", "/photos/a b-1/c-d.jpg", "-o", "/out-2/x y"}, true, text("/photos/a b-1/c-d.jpg"), none(),
         text("/out-2/x y"), {}, none()},
        {{"-F", "src", "-W", "Logo", "-O", "out"}, true, text("src"), text("Logo"), text("out"), {}, none()},
        {{"-w", "Logo", "-f", "src", "-o", "out"}, true, text("src"), text("Logo"), text("out"), {}, none()},
        {{"-o", "out", "-w", "Logo", "-f", "src"}, true, text("src"), text("Logo"), text("out"), {}, none()},
        {{"-o", "out", "-f", "src"}, true, text("src"), none(), text("out"), {}, none()},
        {{"-w", "early", "-o", "early", "-f", "src", "-o", "out"}, true, text("src"), text("early"), text("out"), {},
         none()},
        {{"-f", "src", "-o", "a", "-w", "s1", "-o", "b", "-w", "s2"}, true, text("src"), text("s2"), text("b"), {},
         none()},
        {{"-f", "src", "-f", "other", "-o", "out"}, true, text("other"), none(), text("out"), {}, none()},
        // A value is the next argument, whatever it looks like.
        {{"-f", "-o", "out"}, true, text("-o"), none(), none(), {"out"}, none()},
        {{"-w", "-platform", "-f", "src"}, true, text("src"), text("-platform"), none(), {}, none()},
        {{"-f", "src", "-o"}, true, text("src"), none(), none(), {}, text("-o")},
        {{"-o", "out", "-F"}, true, none(), none(), text("out"), {}, text("-F")},
        {{"-w", "Logo", "-o", "out"}, true, none(), text("Logo"), text("out"), {}, none()},
        {{"a.jpg", "-f", "src", "-x", "-o", "out", "b.jpg"}, true, text("src"), none(), text("out"),
         {"a.jpg", "-x", "b.jpg"}, none()},
        {{"-psn_0_1234", "-f", "src", "-o", "out"}, false, text("src"), none(), text("out"), {}, none()},
        {{"-fsrc", "-oout"}, false, none(), none(), none(), {}, none()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const engine::CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.hasJob, c.job);
        EXPECT_EQ(line.source, c.source);
        EXPECT_EQ(line.setupName, c.setup);
        EXPECT_EQ(line.output, c.output);
        EXPECT_EQ(line.unknown, c.unknown);
        EXPECT_EQ(line.withoutValue, c.withoutValue);
        // Holds for the rows without a job too, since what they leave over starts with a dash and
        // is no document.
        EXPECT_TRUE(line.documents.isEmpty());
    }
}

// "-r" takes no value: the word after it is the job's as ever.
TEST(CommandLine, TheSubfolderSwitchStandsAnywhereInEitherCase)
{
    // In the last row "-r" stands right after "-f" and is taken as the source, so subfolders stays
    // false. Value reading comes before switch reading.
    const struct {
        QStringList arguments;
        bool subfolders;
        std::optional<QString> source, output;
    } cases[] = {
        {{"-f", "src", "-o", "out"}, false, text("src"), text("out")},
        {{"-r", "-f", "src", "-o", "out"}, true, text("src"), text("out")},
        {{"-f", "src", "-R", "-o", "out"}, true, text("src"), text("out")},
        {{"-f", "src", "-o", "out", "-r"}, true, text("src"), text("out")},
        {{"-f", "-r", "-o", "out"}, false, text("-r"), text("out")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const engine::CommandLine line = parseCommandLine(c.arguments);
        EXPECT_TRUE(line.hasJob);
        EXPECT_EQ(line.subfolders, c.subfolders);
        EXPECT_EQ(line.source, c.source);
        EXPECT_EQ(line.output, c.output);
        // Neither spelling of the switch may be reported as a stray word, wherever it stands.
        EXPECT_TRUE(line.unknown.isEmpty());
    }
    EXPECT_TRUE(parseCommandLine({"-r"}).hasJob); // and then lacks "-f"
}

TEST(CommandLine, BareArgumentsOutsideAJobAreDocuments)
{
    // Without a job, bare words are documents and unrecognised switches are dropped: "-x" shows up
    // neither among the documents nor in unknown. Inside a job the same word would be listed as
    // unknown.
    const engine::CommandLine line = parseCommandLine({"a photo.jpg", "--version", "-x", "folder"});
    EXPECT_FALSE(line.hasJob);
    EXPECT_EQ(line.documents, QStringList({"a photo.jpg", "folder"}));
    EXPECT_TRUE(line.unknown.isEmpty());
    EXPECT_TRUE(line.wantsVersion);
    EXPECT_TRUE(parseCommandLine({"-f", "src", "-o", "out", "--help"}).wantsHelp);
    // Here "--help" is the value of "-w", by the same rule that lets a switch take whatever
    // follows it.
    EXPECT_FALSE(parseCommandLine({"-w", "--help", "-f", "src"}).wantsHelp);
}

TEST_F(ShellTest, AJobThatCannotRunSaysWhy)
{
    // This test does not start the program, so it sets the data folder and writes the saved setup
    // itself before any job is planned.
    Prefs::appStoreFolder = platform::FolderItem(dataFolder());
    QDir().mkpath(dataFolder() + QStringLiteral("/watermark"));
    writeAll(dataFolder() + QStringLiteral("/watermark/Logo.swlss"), "<W1Text>Logo</W1Text>\r");
    const QString src = freshFolder(QStringLiteral("src"));
    // The content is no image at all, and jobs on these files can still be planned: planning goes
    // by names and folders and does not decode the photo.
    writeAll(src + QStringLiteral("/a.jpg"), "x");
    writeAll(src + QStringLiteral("/b.tif"), "x");
    const QString out = freshFolder(QStringLiteral("out"));
    // A second path to the source folder. The job that writes to it must be refused like the one
    // that names the folder itself, so comparing the two paths as text would not be enough.
    const QString link = freshFolder(QStringLiteral("links")) + QStringLiteral("/src-link");
    ASSERT_TRUE(QFile::link(src, link));

    // Some rows come in pairs that mark a boundary. " logo " finds the setup Logo, so blanks and
    // case do not matter, while "../watermark/Logo" is refused although that path leads to the
    // same file. Writing a.jpg into its own folder would replace it, but with "-T WebP" the name
    // becomes a.jpg.webp and the job can run.
    const struct {
        QStringList arguments;
        const char* reason; // the start of the line, or null: the job can run
    } cases[] = {
        {{"-w", "Logo", "-o", out}, "\"-f\" is missing: name the image file or folder to watermark"},
        {{"-f", src}, "\"-o\" is missing: name the folder for the watermarked images"},
        {{"-o", out, "-f", src, "-w"}, "\"-w\" has no value: name a saved setup"},
        {{"-f", src, "-O"}, "\"-O\" has no value: name the folder for the watermarked images"},
        {{"-f", src, "-o", out, "extra.jpg"}, "\"extra.jpg\" is not part of a job, which takes -f, -w, -o, -t and -r"},
        {{"-f", src, "-o", out, "-t", "gif"}, "\"-t\" takes jpeg or webp, not \"gif\""},
        {{"-f", src, "-o", out, "-t"}, "\"-t\" has no value: name the output format, jpeg or webp"},
        {{"-f", src + "/a.jpg", "-T", "WebP", "-o", src}, nullptr}, // written as a.jpg.webp beside it
        {{"-x", "-f", src, "-o", out}, "\"-x\" is not part of a job"},
        {{"-f", src, "-o", out, "-r", "src"}, "\"src\" is not part of a job"},
        {{"-f", src + "/missing.jpg", "-o", out}, "the source \""},
        {{"-f", src, "-o", out + "/missing"}, "the output \""},
        {{"-f", src, "-w", "Nothing", "-o", out}, "there is no saved setup named \"Nothing\""},
        {{"-f", src, "-w", "../watermark/Logo", "-o", out}, "there is no saved setup named"},
        {{"-f", src, "-o", src + "/a.jpg"}, "the output \""},
        {{"-f", src, "-o", src}, "the output folder is the source folder"},
        {{"-f", src, "-o", link}, "the output folder is the source folder"},
        {{"-f", src + "/a.jpg", "-o", src}, "the output would replace the source"},
        {{"-f", src + "/a.jpg", "-o", src + "/a.jpg"}, "the output would replace the source"},
        {{"-f", src + "/b.tif", "-o", src}, nullptr}, // written as b.tif.jpeg beside it
        {{"-f", src, "-w", " logo ", "-o", out}, nullptr},
        {{"-f", src + "/a.jpg", "-o", out}, nullptr},
        {{"-o", out, "-w", "Logo", "-f", src}, nullptr},
        {{"-f", src, "-o", out, "-r"}, nullptr},
        {{"-r", "-f", src + "/a.jpg", "-o", out}, nullptr}, // one photo: nothing below it to take
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The plan is either a JobPlan or the text of the reason, so the type held tells whether
        // the job was refused.
        const auto plan = engine::planJob(parseCommandLine(c.arguments), QDir::currentPath());
        if (c.reason) {
            ASSERT_TRUE(std::holds_alternative<QString>(plan));
            // Compared by its beginning, because some reasons go on with the path of a temporary
            // folder or with further advice.
            EXPECT_TRUE(std::get<QString>(plan).startsWith(QString::fromUtf8(c.reason))) << std::get<QString>(plan).toStdString();
            // A reason has to stay on a single line, as it is reported as one line of standard
            // error.
            EXPECT_FALSE(std::get<QString>(plan).contains(QLatin1Char('\n')));
        } else {
            EXPECT_TRUE(std::holds_alternative<engine::JobPlan>(plan));
        }
    }
}

TEST(CommandLine, OutputNamesFollowTheRenamingRule)
{
    using kit::OutputFormat;
    // Starts from the default preferences, in which renaming is off. The first three checks depend
    // on that.
    settings::resetModel();
    EXPECT_EQ(engine::outputNameFor("photo.JPG", true, OutputFormat::Jpeg), QStringLiteral("photo.JPG"));
    // A name whose extension already suits the format is kept, letter case included. Any other
    // gets the new extension added behind the old one, so scan.tif and scan.jpg cannot end up
    // under the same name.
    EXPECT_EQ(engine::outputNameFor("scan.tif", true, OutputFormat::Jpeg), QStringLiteral("scan.tif.jpeg"));
    EXPECT_EQ(engine::outputNameFor("photo.JPG", true, OutputFormat::WebP), QStringLiteral("photo.JPG.webp"));
    Prefs::renameimage = true;
    Prefs::renameImageBefore = QStringLiteral("web_");
    Prefs::renameimageafter = QStringLiteral("_sm");
    // The added texts go around the part before the last dot: "my.photo.jpg" splits into
    // "my.photo" and ".jpg" and becomes "web_" + "my.photo" + "_sm" + ".jpg".
    EXPECT_EQ(engine::outputNameFor("my.photo.jpg", true, OutputFormat::Jpeg), QStringLiteral("web_my.photo_sm.jpg"));
    EXPECT_EQ(engine::outputNameFor("my.photo.webp", true, OutputFormat::WebP), QStringLiteral("web_my.photo_sm.webp"));
    Prefs::renameimagenumbering = true;
    Prefs::renameimagenumber = 7;
    // With numbering on, the number takes the place of the name: 7 is padded to "-0007" between
    // the two texts. Passing false asks for the name without using up the number, so it is still 7
    // afterwards.
    EXPECT_EQ(engine::outputNameFor("x.png", false, OutputFormat::Jpeg), QStringLiteral("web_-0007_sm.png.jpeg"));
    EXPECT_EQ(Prefs::renameimagenumber, 7);
    // Passing true uses the number up: the name still carries 7, and the preference moves on to 8
    // for the next file.
    EXPECT_EQ(engine::outputNameFor("x.jpg", true, OutputFormat::Jpeg), QStringLiteral("web_-0007_sm.jpg"));
    EXPECT_EQ(Prefs::renameimagenumber, 8);
}

TEST_F(ShellTest, AFolderJobLeavesTheOptionsFileAsItWas)
{
    startWith(); // the first start fills the data folder
    // The file switches interactive mode on, while the job has to run with it off. The test thus
    // sees whether the job's own setting leaks back into the file.
    const QByteArray options = "<interactivemode>true</interactivemode>\r<ImgQualPop>2</ImgQualPop>\r";
    const QString optionsFile = dataFolder() + QStringLiteral("/swl_options");
    writeAll(optionsFile, options);
    settings::resetModel();
    // Both folder names hold a blank and a dash followed by a digit, which must not be taken for a
    // separator or a switch.
    const QString src = freshFolder(QStringLiteral("my src-1"));
    const QString out = freshFolder(QStringLiteral("my out-2"));

    startWith({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("DefaultWatermark"),
               QStringLiteral("-o"), out});
    // The list is compared as a whole: one call for the folder, and nothing recorded during the
    // first start.
    EXPECT_EQ(calls, QStringList{QStringLiteral("Markfld %1 -> %2").arg(src, out)});
    EXPECT_EQ(app::App::instance().job(), app::App::Job::Ran);
    EXPECT_EQ(app::App::instance().exitStatus(), 0);
    // Off in memory although the stored option says true, and the file below is still the same
    // byte for byte.
    EXPECT_FALSE(Prefs::InteractiveMode);
    EXPECT_EQ(readAll(optionsFile), options);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ShellTest, AJobsMessagesGoToStandardErrorAndSetTheExitStatus)
{
    startWith();
    settings::resetModel();
    const QString src = freshFolder(QStringLiteral("src"));
    writeTestJpeg(src + QStringLiteral("/photo one.jpg"));
    const QString out = freshFolder(QStringLiteral("out"));
    // Replaces the recorded engine call with one that also reports an error and asks for a file to
    // be opened. It returns normally, so the message alone has to bring about the exit status.
    app::App::instance().engine.MarkImg = [this](const platform::FolderItem& s, const platform::FolderItem& d) {
        calls << QStringLiteral("MarkImg %1 -> %2").arg(s.Name(), d.path());
        platform::MsgBox(QStringLiteral("Error in MarkImg"));
        platform::openFile(d.path()); // a preview the job must not open
    };
    startWith({QStringLiteral("-f"), src + QStringLiteral("/photo one.jpg"), QStringLiteral("-o"), out});
    EXPECT_EQ(calls, QStringList{QStringLiteral("MarkImg photo one.jpg -> %1/photo one.jpg").arg(out)});
    // The progress line comes before the engine call and the message during it. The message
    // carries the program's name in front, and the progress line does not.
    EXPECT_EQ(errorLines, QStringList({QStringLiteral("[1/1] photo one.jpg"), QStringLiteral("stampwell: Error in MarkImg")}));
    // Nothing may reach the ordinary message sink, where a job without a user would have nobody to
    // answer it.
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(app::App::instance().exitStatus(), 1);
}

// A failure that ends the job early counts as a message.
TEST_F(ShellTest, AJobEndedByAFailureEndsWithStatusOne)
{
    startWith();
    settings::resetModel();
    const QString src = freshFolder(QStringLiteral("src"));
    const QString out = freshFolder(QStringLiteral("out"));
    // Throws out of the engine call, so the job ends by an exception and not by a message.
    app::App::instance().engine.Markfld = [](const platform::FolderItem&, const platform::FolderItem&) {
        throw std::runtime_error("the batch failed");
    };
    app::App::instance().beginJobReporting();
    startWith({QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    // The job counts as Ran and not as Refused, since it was planned and started. The failure
    // shows in the exit status alone.
    EXPECT_EQ(app::App::instance().job(), app::App::Job::Ran);
    EXPECT_EQ(app::App::instance().exitStatus(), 1);
    // The line names the step that failed. The text of the exception, "the batch failed", is not
    // part of it.
    EXPECT_EQ(errorLines, QStringList{QStringLiteral("stampwell: Error in process command line")});
}

TEST_F(ShellTest, ARefusedJobRunsNothing)
{
    startWith();
    settings::resetModel();
    const QString src = freshFolder(QStringLiteral("src"));
    startWith({QStringLiteral("-f"), src, QStringLiteral("-w"), QStringLiteral("Missing"), QStringLiteral("-o"),
               freshFolder(QStringLiteral("out"))});
    EXPECT_EQ(app::App::instance().job(), app::App::Job::Refused);
    EXPECT_TRUE(calls.isEmpty());
    // This has to be an ASSERT, as the next line reads the first entry.
    ASSERT_EQ(errorLines.size(), 1);
    EXPECT_TRUE(errorLines[0].startsWith(QStringLiteral("stampwell: there is no saved setup named \"Missing\"")));
}

// "-t" chooses the output format for its job alone; the preferences keep theirs.
TEST_F(ShellTest, TheOutputFormatSwitchServesItsJobAlone)
{
    startWith();
    const QString src = freshFolder(QStringLiteral("src"));
    writeTestJpeg(src + QStringLiteral("/a.jpg"));
    const QString out = freshFolder(QStringLiteral("out"));
    const QString optionsFile = dataFolder() + QStringLiteral("/swl_options");
    // The stored format, the switch and what must come of them. With "0" stored and "webp" given,
    // the job uses format 1 and writes a.jpg.webp. With "1" stored and "JPEG" given, it uses 0,
    // and a.jpg keeps its name. Without a switch the stored 1 applies.
    const struct {
        const char* stored;
        const char* switched; // null: no "-t"
        const char* written;
        int32_t format;
    } cases[] = {
        {"0", "webp", "a.jpg.webp", 1},
        {"1", "JPEG", "a.jpg", 0},
        {"1", nullptr, "a.jpg.webp", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switched ? c.switched : "none");
        const QByteArray options = QByteArray("<OutputFormat>") + c.stored + "</OutputFormat>\r";
        writeAll(optionsFile, options);
        // Forgets the format the previous round left in memory, so that this round's start takes
        // it from the file just written.
        settings::resetModel();
        calls.clear();
        QStringList arguments{QStringLiteral("-f"), src + QStringLiteral("/a.jpg"), QStringLiteral("-o"), out};
        if (c.switched)
            arguments << QStringLiteral("-t") << QLatin1String(c.switched);
        startWith(arguments);
        EXPECT_EQ(calls, QStringList{QStringLiteral("MarkImg %1/a.jpg -> %2/%3").arg(src, out, QLatin1String(c.written))});
        // The switch does reach the preference in memory for the length of the job. The check
        // after it shows that the stored value was not overwritten.
        EXPECT_EQ(Prefs::OutputFormat, c.format);
        EXPECT_EQ(readAll(optionsFile), options);
    }
}

TEST_F(ShellTest, ANumberedSingleFileJobStoresTheNextNumber)
{
    startWith();
    // Only the text before the name is set, so the expected name is "img" + "-0041" + ".jpg", with
    // nothing behind the number.
    writeAll(dataFolder() + QStringLiteral("/swl_options"),
             "<renameimage>true</renameimage>\r<renameImageBefore>img</renameImageBefore>\r"
             "<renameimagenumbering>true</renameimagenumbering>\r<renameimagenumber>41</renameimagenumber>\r");
    settings::resetModel();
    const QString src = freshFolder(QStringLiteral("src"));
    writeTestJpeg(src + QStringLiteral("/a.jpg"));
    const QString out = freshFolder(QStringLiteral("out"));
    startWith({QStringLiteral("-f"), src + QStringLiteral("/a.jpg"), QStringLiteral("-o"), out});
    EXPECT_EQ(calls, QStringList{QStringLiteral("MarkImg %1/a.jpg -> %2/img-0041.jpg").arg(src, out)});
    // The folder job above must leave the options file untouched, but here the number has been
    // used up. 42 has to be stored, or the next job would produce img-0041.jpg again.
    EXPECT_TRUE(readAll(dataFolder() + QStringLiteral("/swl_options"))
                    .contains("<renameimagenumber>42</renameimagenumber>"));
}
