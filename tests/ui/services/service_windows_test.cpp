// Start-up installs the service windows: the Help menu, the About item, the
// toolbar's help item and the main window's timer reach the real windows,
// and the rate prompt, switched off, leaves no trace.
#include "../shell_fixture.h"
#include "../shell_window_support.h"

#include "app/menu.h"
#include "platform/special_folders.h"
#include "services/about.h"
#include "services/check_update_win.h"
#include "services/feedback_win.h"
#include "services/help_win.h"
#include "services/service_windows.h"
#include "services/update_project_win.h"
#include "support/local_http_server.h"

#include <QFile>

using namespace services;

namespace {

class ServiceWindowsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        installServiceWindows(); // in place of the recorders, as start-up does
        prepareDataFolderWithoutArchive();
        startWith();
        mainWindow();
    }
    void TearDown() override
    {
        delete UpdateProjectWin::current();
        delete CheckUpdateWin::current();
        delete FeedbackWin::current();
        delete About::current();
        delete HelpWin::current();
        settle();
        ShellTest::TearDown();
    }
    static void choose(const char* name)
    {
        app::Menu::instance().refresh();
        app::Menu::instance().find(QLatin1String(name))->action()->trigger();
    }
    void fireTimer()
    {
        platform::ui::Timer* timer = mainWindow()->Timer1();
        timer->setMode(platform::ui::Timer::ModeSingle);
        timer->Action.raise(timer);
    }
};

} // namespace

TEST_F(ServiceWindowsTest, TheHelpMenuAndTheToolbarReachTheRealWindows)
{
    choose("HelpBuiltinHelp");
    ASSERT_NE(HelpWin::current(), nullptr);
    EXPECT_TRUE(HelpWin::current()->isVisible());
    HelpWin::current()->PushButton1()->click();
    mainWindow()->Toolbar1()->click(6);
    EXPECT_TRUE(HelpWin::current()->isVisible());

    choose("AppleAbout");
    ASSERT_NE(About::current(), nullptr);
    EXPECT_TRUE(About::current()->isVisible());

    choose("HelpSendComment");
    ASSERT_NE(FeedbackWin::current(), nullptr);
    EXPECT_EQ(FeedbackWin::current()->TypePop()->ListIndex(), 2);
    choose("HelpSubmitaBug");
    EXPECT_EQ(FeedbackWin::current()->TypePop()->ListIndex(), 1);
    choose("HelpRequestNewFeature");
    EXPECT_EQ(FeedbackWin::current()->TypePop()->ListIndex(), 1);

    // The test's web service is a closed port: the host named, the window stays.
    choose("HelpCheckforupdates");
    ASSERT_NE(UpdateProjectWin::current(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !messages.messages.isEmpty(); }));
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("Unable to connect to 127.0.0.1. Please check your connection to the internet.")});
    EXPECT_TRUE(UpdateProjectWin::current()->isVisible());
    EXPECT_EQ(UpdateProjectWin::current()->VersionText()->Text(), QStringLiteral("NA"));
}

TEST_F(ServiceWindowsTest, TheTimerShowsThePromptUntilTheUserSilencesIt)
{
    // The main window's open step ran the rate prompt: off, it wrote no counter.
    EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/010")));
    EXPECT_EQ(CheckUpdateWin::current(), nullptr); // nothing before the timer

    fireTimer();
    CheckUpdateWin* prompt = CheckUpdateWin::current();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(prompt->isModal());
    prompt->CheckBox1()->click();
    prompt->SkipButton()->click();
    settle();
    EXPECT_EQ(CheckUpdateWin::current(), nullptr);
    EXPECT_EQ(testing_support::readAll(platform::autoUpdateFile()), QByteArray("0\n"));

    fireTimer(); // the next start
    EXPECT_EQ(CheckUpdateWin::current(), nullptr);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
}
