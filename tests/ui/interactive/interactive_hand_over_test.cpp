// Photos handed to the interactive window by the shell, with the event loop
// running as it does for a user: each photo gets a live window of its own,
// in turn, whether they were dropped together or named on the command line.
#include "../shell_fixture.h"

#include "interactive/interactive_win.h"
#include "platform/dialogs.h"
#include "platform/main_screen.h"
#include "platform/ui/window.h"
#include "settings/model.h"
#include "support/test_support.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

using interactive::InterActiveWin;

namespace {

class HandOverTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        prepareDataFolderWithoutArchive();
        startWith();
        WaterVars::W1Text = QStringLiteral("(c) me");
        folder = testing_support::freshFolder(QStringLiteral("photos"));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            photos << folder + QLatin1Char('/') + QLatin1String(name);
            writeTestJpeg(photos.back(), 120, 80);
        }
        platform::setMainScreenArea([] { return QRect(0, 0, 900, 700); });
        interactive::installInteractiveWindow();
        // The program's own modal runner: a local event loop until the window closes.
        platform::DialogRunners runners = platform::dialogs();
        runners.runModal = [](std::function<void()> show) { platform::ui::showAndWait(std::move(show)); };
        dialogs = std::make_unique<platform::ScopedDialogs>(runners);
    }
    void TearDown() override
    {
        delete InterActiveWin::current();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs.reset();
        platform::setMainScreenArea(nullptr);
        Prefs::InteractiveMode = false;
        ShellTest::TearDown();
    }

    // Runs the event loop as the program does until every photo has been
    // handed over; the user closes each interactive window once it shows,
    // and what each one showed is recorded.
    QStringList runUntilHandedOver(const std::function<void()>& handOver)
    {
        QStringList shown;
        QEventLoop loop;
        platform::setBringToFront([&] {
            calls << QStringLiteral("front");
            if (calls.count(QStringLiteral("front")) == photos.size())
                loop.quit();
        });
        QTimer user;
        user.setInterval(1);
        int ticks = 0;
        QObject::connect(&user, &QTimer::timeout, [&] {
            // Stops a run that would otherwise wait for ever.
            if (++ticks > 20000)
                loop.quit();
            auto* modal = dynamic_cast<InterActiveWin*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            shown << modal->FilePath.Name() + (InterActiveWin::current() == modal ? QString() : QStringLiteral(" (not current)"));
            modal->PushButton5()->Push(); // Cancel
        });
        user.start();
        QTimer::singleShot(0, &loop, handOver);
        loop.exec();
        return shown;
    }

    QString folder;
    QStringList photos;
    std::unique_ptr<platform::ScopedDialogs> dialogs;
};

} // namespace

TEST_F(HandOverTest, EachPhotoGetsALiveWindowOfItsOwnInTurn)
{
    const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")};
    // Dropped together on the main window.
    {
        SCOPED_TRACE("dropped");
        app::MainWindow* window = mainWindow();
        window->InteractiveBox()->setValue(true);
        EXPECT_EQ(runUntilHandedOver([&] { drop(window, photos); }), names);
        EXPECT_EQ(calls.count(QStringLiteral("front")), 3);
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
        delete window;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Named on the command line: handed over once the main window is on screen.
    {
        SCOPED_TRACE("command line");
        calls.clear();
        Prefs::InteractiveMode = true;
        app::App::instance().setArguments(photos);
        EXPECT_EQ(runUntilHandedOver([&] { mainWindow(); }), names);
        EXPECT_EQ(calls.count(QStringLiteral("front")), 3);
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'|').toStdString();
    }
    EXPECT_EQ(InterActiveWin::current(), nullptr);
}
