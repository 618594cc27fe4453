// The main window: its layout, its open step, the update-prompt timer, the
// interactive-mode box and its buttons. With STAMPWELL_SCREENSHOT_DIR set it
// also saves pictures of itself and its open menus (run under xvfb-run with
// QT_QPA_PLATFORM=xcb to look at them).
#include "app/menu.h"
#include "platform/special_folders.h"
#include "settings/app_core.h"
#include "settings/model.h"
#include "shell_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

using testing_support::readAll;
using testing_support::writeAll;

// Exercises the main window against a data folder whose files the test prepares or reads back.
// Start-up reads the options file, so a test that wants certain settings writes it before
// startWith. Service windows are replaced by hooks that add names to calls, and messages are
// collected in a list, so a test compares lists instead of looking at dialogs. Timers are fired by
// raising their Action directly, which avoids waiting for them. The screenshot test only does its
// work when its environment variable is set.
TEST_F(ShellTest, TheMainWindowOpensWithTheStartUpValues)
{
    prepareDataFolderWithoutArchive();
    // Written before start-up with the value false, so the box's state below comes from the file.
    writeAll(dataFolder() + QStringLiteral("/swl_options"), "<interactivemode>false</interactivemode>\r");
    startWith();
    app::MainWindow* window = mainWindow();
    EXPECT_EQ(window->Title(), QStringLiteral("Stampwell by QOR Design"));
    EXPECT_EQ(window->Width(), 600);
    EXPECT_EQ(window->Height(), 450);
    EXPECT_FALSE(window->Resizeable());
    EXPECT_EQ(window->VersionText()->Text(), settings::appCore().CurrentVersionQOR);
    EXPECT_FALSE(window->InteractiveBox()->Value());
    // The opening step has ended, so from here on a change of the box counts as the user's.
    EXPECT_FALSE(window->windowopening);
    // The update prompt is armed for a single run, while the quit timer stays off until something
    // needs it.
    EXPECT_EQ(window->Timer1()->Mode(), platform::ui::Timer::ModeSingle);
    EXPECT_EQ(window->Timer1()->Period(), 2000);
    EXPECT_EQ(window->QuitTimer()->Mode(), platform::ui::Timer::ModeOff);
    EXPECT_NE(window->Canvas1()->Backdrop(), nullptr);
    EXPECT_NE(window->BevelButton2()->Icon(), nullptr);
    EXPECT_FALSE(window->testButton1()->Visible());
    EXPECT_EQ(window->StaticTextx(3)->Text(), QStringLiteral("Configure Watermark Settings"));
    EXPECT_EQ(window->acceptedFileTypes(),
              QStringList({"special/folder", "image/jpeg", "image/gif", "image/png", "image/tiff"}));
    // Setting the box while opening stored nothing.
    EXPECT_EQ(readAll(dataFolder() + QStringLiteral("/swl_options")), QByteArray("<interactivemode>false</interactivemode>\r"));
    EXPECT_EQ(app::MainWindow::instance(), window);

    // Saving a setup names it in the title.
    settings::appCore().setMainWindowTitle(QStringLiteral("Stampwell - Logo.swlss"));
    EXPECT_EQ(window->Title(), QStringLiteral("Stampwell - Logo.swlss"));
}

TEST_F(ShellTest, TheUpdatePromptFollowsTheFirstLineOfAutoUpdate)
{
    prepareDataFolderWithoutArchive();
    startWith();
    app::MainWindow* window = mainWindow();
    // Only a first line of exactly "0" stops the prompt. LF, CR LF and a lone CR all end the line,
    // so "0\rmore" counts as "0", while " 0", "0 " and "00" do not. In "1\n0" the second line is
    // ignored, and a missing or empty file prompts.
    const struct {
        const char* content; // null: no file
        bool prompt;
    } cases[] = {{nullptr, true}, {"0", false},    {"0\n", false},  {"0\r\nmore", false}, {"0\rmore", false},
                 {"", true},      {" 0", true},    {"0 ", true},    {"00", true},         {"1\n0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        // Removes the previous case's file, so that the null case really runs without one.
        QFile::remove(platform::autoUpdateFile());
        if (c.content)
            writeAll(platform::autoUpdateFile(), c.content);
        calls.clear();
        // Each run switches the timer off, so it is armed again for the next case.
        window->Timer1()->setMode(platform::ui::Timer::ModeSingle);
        window->Timer1()->Action.raise(window->Timer1());
        EXPECT_EQ(calls.contains(QStringLiteral("CheckUpdateWin")), c.prompt);
        EXPECT_EQ(window->Timer1()->Mode(), platform::ui::Timer::ModeOff);
    }
    EXPECT_EQ(QFileInfo(platform::autoUpdateFile()).absolutePath(), dataFolder());
}

TEST_F(ShellTest, TheUpdatePromptWaitsForARunningJobToEnd)
{
    prepareDataFolderWithoutArchive();
    startWith();
    app::MainWindow* window = mainWindow();
    calls.clear();
    app::App::instance().jobRunning(true);
    window->Timer1()->Action.raise(window->Timer1());
    EXPECT_FALSE(calls.contains(QStringLiteral("CheckUpdateWin")));
    // Still armed, so the prompt is put off until the timer's next run rather than dropped.
    EXPECT_EQ(window->Timer1()->Mode(), platform::ui::Timer::ModeSingle);
    app::App::instance().jobRunning(false);
    // With the job over, the same action prompts and then switches the timer off.
    window->Timer1()->Action.raise(window->Timer1());
    EXPECT_TRUE(calls.contains(QStringLiteral("CheckUpdateWin")));
    EXPECT_EQ(window->Timer1()->Mode(), platform::ui::Timer::ModeOff);
}

TEST_F(ShellTest, TheInteractiveBoxIsStoredEachTimeTheUserChangesIt)
{
    prepareDataFolderWithoutArchive();
    startWith();
    app::MainWindow* window = mainWindow();
    const QString options = dataFolder() + QStringLiteral("/swl_options");
    // Start-up alone must not create the options file, so its content below can only come from the
    // click.
    EXPECT_FALSE(QFile::exists(options));
    // Clicks near the left edge, where the box itself is drawn, rather than in the middle of the
    // control.
    QTest::mouseClick(window->InteractiveBox(), Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_TRUE(Prefs::InteractiveMode);
    // Looks for the one element instead of comparing the whole file, so other stored options do
    // not matter.
    EXPECT_TRUE(readAll(options).contains("<interactivemode>true</interactivemode>"));
    QTest::mouseClick(window->InteractiveBox(), Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_FALSE(Prefs::InteractiveMode);
    EXPECT_TRUE(readAll(options).contains("<interactivemode>false</interactivemode>"));
}

TEST_F(ShellTest, ButtonsOpenTheSetupEditorAndTheSelectionSheet)
{
    app::MainWindow* window = mainWindow();
    // Return does the same as the configure button, which is why the setup editor appears twice in
    // the expected calls.
    QTest::keyClick(window, Qt::Key_Return);
    window->ConfigButton()->click();
    window->BevelButton2()->click();
    EXPECT_EQ(calls, QStringList({"SetupEditor", "SetupEditor", "SelectWindow"}));

    // Makes the sheet fail to show that the button's handler catches the exception and reports it
    // in a message of its own.
    app::serviceHooks().showSelectionSheet = [] { throw std::runtime_error("no sheet"); };
    window->BevelButton2()->click();
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error in Replace image button")});
}

TEST_F(ShellTest, ClosingTheMainWindowQuitsTheProgram)
{
    mainWindow()->close();
    EXPECT_EQ(quits, QList<int>{0});
    // Closing only posts the window's deletion. No event loop runs here to carry it out, so the
    // posted deletions are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app::MainWindow::current(), nullptr);
}

TEST_F(ShellTest, Screenshots)
{
    const QByteArray dir = qgetenv("STAMPWELL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set STAMPWELL_SCREENSHOT_DIR to save pictures of the main window";
    startWith();
    app::MainWindow* window = mainWindow();
    window->move(40, 40);
    window->raise();
    window->activateWindow();
    QTest::qWait(400);
    const QString folder = QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/main-window.png"));
    QScreen* screen = QGuiApplication::primaryScreen();
    // The window's frame plus 10 pixels on the left and top, 250 on the right and 260 below, to
    // leave room for menus that open past its edges.
    const QRect area = window->frameGeometry().adjusted(-10, -10, 250, 260);
    app::Menu& bar = app::Menu::instance();
    // File names for the pictures, in the order of the menu bar; it needs an entry for each menu
    // the loop visits.
    const char* names[] = {"file", "edit", "qor", "help"};
    for (int i = 0; i < bar.Count(); ++i) {
        QMenu* menu = bar.Item(i)->menu();
        QMenuBar* shown = window->menuBar();
        const QRect at = shown->actionGeometry(shown->actions()[i]);
        menu->popup(shown->mapToGlobal(at.bottomLeft()));
        QTest::qWait(300);
        // An open menu is a window of its own, so the screen is captured here; grabbing the main
        // window would leave the menu out.
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(folder + QStringLiteral("/menu-%1.png").arg(QLatin1String(names[i])));
        menu->hide();
        QTest::qWait(100);
    }
    SUCCEED();
}
