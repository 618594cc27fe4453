// The built program's job as typed in a terminal: of a desktop session (an X
// server with a window manager), with Qt's offscreen platform, and without a
// display. Everywhere it shows no window, ends by itself with the README's
// status and reads its switches wherever they stand; the window program of
// the same session quits cleanly.
#include "program_run.h"
#include "support/desktop_session.h"
#include "support/process_table.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>

using testing_support::freshFolder;
using testing_support::readAll;
using testing_support::writeAll;

namespace {

// The surroundings a job test runs in, which decide the environment handed to the program. Desktop
// takes the session's environment as it is, Offscreen takes the same one with QT_QPA_PLATFORM
// added, and NoDisplay gets the plain program environment. Only the first two need a session that
// is ready.
enum class Place { Desktop, Offscreen, NoDisplay };

// GoogleTest puts this after the test's name, as in Places/DesktopJobTest.X/Offscreen. It takes
// only letters, digits and underscores there, and no two places may share a name.
std::string placeName(const testing::TestParamInfo<Place>& info)
{
    switch (info.param) {
    case Place::Desktop:
        return "Desktop";
    case Place::Offscreen:
        return "Offscreen";
    case Place::NoDisplay:
        return "NoDisplay";
    }
    return "Unknown";
}

// A refusal that waits for a person would hang for good: a job must end long before this.
constexpr int kJobEnds = 30000;

// One desktop session serves the whole suite, while the home folder and the photos are made anew
// for each test. A setup saved or a photo added by one test therefore does not reach the next.
class DesktopJobTest : public ::testing::TestWithParam<Place> {
protected:
    static void SetUpTestSuite() { session = std::make_unique<DesktopSession>(); }
    static void TearDownTestSuite() { session.reset(); }

    void SetUp() override
    {
        // NoDisplay goes on without a session; the other two places are skipped rather than
        // failed. The skip leaves SetUp at once and the test's body does not run, so nothing uses
        // the folders that were not made.
        if (GetParam() != Place::NoDisplay && !session->ready())
            GTEST_SKIP() << "no Xvfb with openbox for a desktop session";
        home = freshFolder(QStringLiteral("desktop-home-"));
        src = freshFolder(QStringLiteral("desktop-photos-"));
        // Both names matter later: harbour.jpg sorts before hills.jpg, and the tests expect the
        // progress lines and folder listings in that order.
        testing_support::writeGradientJpeg(src + QStringLiteral("/harbour.jpg"), {480, 320}, QColor(20, 40, 90), QColor(230, 180, 120), 92);
        testing_support::writeGradientJpeg(src + QStringLiteral("/hills.jpg"), {480, 320}, QColor(40, 90, 40), QColor(180, 220, 240), 92);
    }

    QProcessEnvironment environment() const
    {
        const QProcessEnvironment env = programEnvironment(home);
        if (GetParam() == Place::NoDisplay)
            return env;
        QProcessEnvironment withDisplay = session->environment(env);
        // The platform is set on top of the session's variables, so this run differs from the
        // Desktop one in that single variable.
        if (GetParam() == Place::Offscreen)
            withDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return withDisplay;
    }

    // Each job of this fixture goes through here, so all share the place's environment and the
    // limit of 30 seconds.
    ProgramRun run(const QStringList& arguments) const { return runProgramIn(environment(), home, arguments, kJobEnds); }

    // Hidden entries are listed too, so a dot file left behind by a job fails the comparison. QDir
    // sorts by name unless told otherwise, which lets the tests compare with a fixed list.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    }

    static inline std::unique_ptr<DesktopSession> session;
    QString home, src;
};

} // namespace

TEST_P(DesktopJobTest, AJobWritesItsPhotosAndEndsWithItsStatus)
{
    const QString out = freshFolder(QStringLiteral("desktop-out-"));
    const ProgramRun written = run({QStringLiteral("-f"), src, QStringLiteral("-o"), out});
    EXPECT_EQ(written.exitCode, 0) << written.all().toStdString();
    // The whole list is compared, so one extra line among the error lines fails the test even when
    // the status is 0.
    EXPECT_EQ(written.errorLines, QStringList({QStringLiteral("[1/2] harbour.jpg"), QStringLiteral("[2/2] hills.jpg")}));
    EXPECT_EQ(entries(out), QStringList({QStringLiteral("harbour.jpg"), QStringLiteral("hills.jpg")}));

    // A photo it cannot read is named, the others are written: status 1.
    writeAll(src + QStringLiteral("/broken.jpg"), "not a picture");
    // A new folder is needed: the first one already holds both photos and would hide a job that
    // wrote nothing.
    const QString out2 = freshFolder(QStringLiteral("desktop-out-"));
    const ProgramRun reported = run({QStringLiteral("-f"), src, QStringLiteral("-o"), out2});
    EXPECT_EQ(reported.exitCode, 1) << reported.all().toStdString();
    EXPECT_TRUE(reported.all().contains(QStringLiteral("broken.jpg"))) << reported.all().toStdString();
    EXPECT_EQ(entries(out2), QStringList({QStringLiteral("harbour.jpg"), QStringLiteral("hills.jpg")}));
}

TEST_P(DesktopJobTest, AJobThatCannotStartSaysWhyAndEndsWithStatusTwo)
{
    const QString out = freshFolder(QStringLiteral("desktop-out-"));
    // Each row pairs a command line with the start of its message, after the program's name. Texts
    // such as the one for a missing source stop at the opening quote, because the path behind it
    // changes from run to run.
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"-f", src}, "\"-o\" is missing"},
        {{"-o", out}, "\"-f\" is missing"},
        {{"-f", src + "/none", "-o", out}, "the source \""},
        {{"-f", src, "-o", out + "/none"}, "the output \""},
        {{"-f", src, "-w", "Portrat", "-o", out}, "there is no saved setup named \"Portrat\""},
        {{"-f", src, "-o", src}, "the output folder is the source folder"},
        {{"-f", src, "-o", out, "hills.jpg"}, "\"hills.jpg\" is not part of a job"},
        {{"-f", src, "-o", out, "-x"}, "\"-x\" is not part of a job"},
        {{"-o", out, "-f", src, "-w"}, "\"-w\" has no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << r.all().toStdString();
        // This has to be an ASSERT, since the first line is read next and an empty list has none.
        // A failure here also ends the rows that are left.
        ASSERT_EQ(r.errorLines.size(), 1) << r.all().toStdString();
        EXPECT_TRUE(r.errorLines[0].startsWith(QStringLiteral("stampwell: ") + QString::fromUtf8(c.says)))
            << r.errorLines[0].toStdString();
        // A refused job must leave both folders as they were. The rows share them, so a stray file
        // would fail the later rows too; the check of the source matters most where it is also
        // named as the output.
        EXPECT_TRUE(entries(out).isEmpty());
        EXPECT_EQ(entries(src), QStringList({QStringLiteral("harbour.jpg"), QStringLiteral("hills.jpg")}));
    }
}

TEST_P(DesktopJobTest, TheSwitchesAreReadInEveryOrder)
{
    // A saved setup of its own, so a dropped -w shows in the photo.
    const QString first = freshFolder(QStringLiteral("desktop-out-"));
    // This run names no setup. Its photo is the one to differ from later, and the default setup's
    // file is expected in the home folder after it.
    ASSERT_EQ(run({QStringLiteral("-f"), src + QStringLiteral("/hills.jpg"), QStringLiteral("-o"), first}).exitCode, 0);
    const QString library = home + QStringLiteral("/.local/share/Stampwell/watermark/");
    QByteArray setup = readAll(library + QStringLiteral("DefaultWatermark.swlss"));
    ASSERT_TRUE(setup.contains("<W1Text>"));
    setup.replace(QByteArray("\xC2\xA9 Stampwell"), QByteArray("Portrait by a switch"));
    writeAll(library + QStringLiteral("Portrait.swlss"), setup);
    const QImage unnamed(first + QStringLiteral("/hills.jpg"));
    ASSERT_FALSE(unnamed.isNull());

    // The order must start sorted, as next_permutation returns false after the last one: from 0 1
    // 2 to 2 1 0 the loop covers all six.
    std::array<int, 3> order{0, 1, 2};
    QImage written;
    do {
        const QString out = freshFolder(QStringLiteral("desktop-out-"));
        // A switch and its value move as a pair. The order 2 0 1, for example, gives -o out -f
        // hills.jpg -w Portrait.
        const QStringList pairs[] = {{QStringLiteral("-f"), src + QStringLiteral("/hills.jpg")},
                                     {QStringLiteral("-w"), QStringLiteral("Portrait")},
                                     {QStringLiteral("-o"), out}};
        QStringList arguments;
        for (const int i : order)
            arguments += pairs[i];
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.all().toStdString();
        const QImage photo(out + QStringLiteral("/hills.jpg"));
        ASSERT_FALSE(photo.isNull());
        // A job that ignored -w could still end with status 0 and write a photo, so only the
        // pixels can tell.
        EXPECT_TRUE(photo != unnamed) << "stamped without the setup named";
        // The first round's photo becomes the reference for the other five orders and for the run
        // with Qt's options.
        if (written.isNull())
            written = photo;
        EXPECT_TRUE(photo == written) << "stamped otherwise than in the first order";
    } while (std::next_permutation(order.begin(), order.end()));

    // Qt's own options between the job's switches are still Qt's.
    QStringList qtOptions{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    // Only the Desktop run names the session's display; the others name the offscreen platform,
    // which needs none.
    if (GetParam() == Place::Desktop)
        qtOptions = {QStringLiteral("-display"), session->display()};
    const QString out = freshFolder(QStringLiteral("desktop-out-"));
    const ProgramRun r = run(QStringList{QStringLiteral("-w"), QStringLiteral("Portrait")} + qtOptions +
                             QStringList{QStringLiteral("-o"), out, QStringLiteral("-f"), src + QStringLiteral("/hills.jpg")});
    EXPECT_EQ(r.exitCode, 0) << r.all().toStdString();
    EXPECT_TRUE(QImage(out + QStringLiteral("/hills.jpg")) == written);
}

// Each TEST_P above runs once for every place listed here.
INSTANTIATE_TEST_SUITE_P(Places, DesktopJobTest,
                         ::testing::Values(Place::Desktop, Place::Offscreen, Place::NoDisplay), placeName);

// The window program of a desktop session quits by the menu's Quit, from its
// main window or from another window, and by the main window's close box,
// with status 0 while its update prompt is still open: nothing of its menus
// or windows answers while it goes.
TEST(DesktopWindowProgram, QuitsCleanlyWithItsWindowsOpen)
{
    // This session belongs to the test alone and ends with it; the suite's shared one is not used.
    const DesktopSession desktop;
    if (!desktop.ready())
        GTEST_SKIP() << "no Xvfb with openbox for a desktop session";
    // Asking for the version needs no window, so a failure here points to the tool and not to the
    // program.
    if (!desktop.xdotool({QStringLiteral("version")}))
        GTEST_SKIP() << "no xdotool to type in the desktop session";
    const QString home = freshFolder(QStringLiteral("desktop-window-home-"));
    // Asks again until the active window has exactly this title. A try in which xdotool fails
    // counts as not yet, not as an error.
    const auto activeIs = [&](const QString& title) {
        return testing_support::eventually([&] {
            QString name;
            return desktop.xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}, &name) &&
                   name == title;
        });
    };
    const QString main = QStringLiteral("Stampwell by QOR Design");
    const struct {
        const char* way;
        bool fromMain;
        const char* keys;
    } cases[] = {
        {"Quit in the main window", true, "ctrl+q"},
        {"Quit in the update prompt", false, "ctrl+q"},
        {"the main window's close box", true, "alt+F4"}, // the window manager's close
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        QProcess program;
        program.setProcessEnvironment(desktop.environment(programEnvironment(home)));
        program.setWorkingDirectory(home);
        program.start(QStringLiteral(STAMPWELL_BINARY), QStringList{});
        // The update prompt comes two seconds after the start, beside the main window.
        ASSERT_TRUE(activeIs(QStringLiteral("Auto Update")));
        // The update prompt is active at this point, so the second row can type straight away,
        // while the others first bring the main window forward. The search takes a pattern; ^ and
        // $ keep it to the exact title.
        if (c.fromMain) {
            ASSERT_TRUE(desktop.xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                                         QLatin1Char('^') + main + QLatin1Char('$'), QStringLiteral("windowactivate")}));
            ASSERT_TRUE(activeIs(main));
        }
        ASSERT_TRUE(desktop.xdotool({QStringLiteral("key"), QLatin1String(c.keys)}));
        // A program still running at the limit is killed before the ASSERT leaves the test.
        const bool ended = program.waitForFinished(kJobEnds);
        if (!ended)
            program.kill();
        ASSERT_TRUE(ended) << "the program did not quit";
        // The exit code only means something after a normal exit, so a crash is checked for first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().constData();
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
    }
}
