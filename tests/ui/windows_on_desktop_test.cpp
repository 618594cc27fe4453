// Real windows on a real desktop: an X server with openbox, at 1024 x 768 and
// up, with a panel reserving part of the screen. The windows are shown by a
// run of this test program of its own on that display, which checks their
// frames as the window manager drew them; a second run, a later start on the
// same data folder, checks that the editor the user moved opens there again.
#include "app/gui_runners.h"
#include "app/options_window.h"
#include "editor/layout/watermark.h"
#include "platform/msgbox.h"
#include "platform/special_folders.h"
#include "platform/ui/placement.h"
#include "services/check_update_win.h"
#include "services/feedback_win.h"
#include "shell_window_support.h"
#include "support/desktop_session.h"
#include "support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <memory>

using namespace platform;
using namespace platform::ui;

namespace {

// Set for the run on the desktop: its data folder, and where its panel stands.
const char* const kDataVariable = "STAMPWELL_DESKTOP_DATA";
const char* const kPanelVariable = "STAMPWELL_DESKTOP_PANEL";
constexpr int kPanelHeight = 48;

bool onTheDesktop() { return qEnvironmentVariableIsSet(kDataVariable); }

// Ends as soon as it holds; generous, since a loaded machine may take seconds
// to map a window or give a panel its room.
bool waitFor(const std::function<bool()>& done, int milliseconds = 30000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The frame as the window manager drew it, asked of the X server (the
// extents it put on the window): Qt's own copy of the frame may miss a frame
// drawn late and is refreshed only by a later move.
QRect frameOf(const QWidget* w)
{
    if (!w->windowHandle())
        return {};
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_FRAME_EXTENTS")});
    xprop.waitForFinished(10000);
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QStringList sides = QString::fromLatin1(xprop.readAllStandardOutput()).section(QLatin1Char('='), 1).split(
        QLatin1Char(','));
    if (sides.size() != 4)
        return w->geometry();
    const QRect inner = w->geometry();
    return inner.adjusted(-sides[0].trimmed().toInt(), -sides[2].trimmed().toInt(), sides[1].trimmed().toInt(),
                          sides[3].trimmed().toInt());
}

// Until the window manager has framed the window and the window layer has
// kept its frame on the screen.
bool framed(QWidget* w)
{
    const bool shown = waitFor(
        [w] { return w->windowHandle() && w->windowHandle()->isExposed() && frameOf(w) != w->geometry(); }, 20000);
    waitFor([] { return false; }, 300);
    return shown;
}

// With STAMPWELL_SCREENSHOT_DIR set, the whole screen as the user sees it.
void saveScreen(const QString& name)
{
    const QString folder = qEnvironmentVariable("STAMPWELL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral("%1/desktop_%2_%3x%4.png").arg(folder, name).arg(screen.width()).arg(screen.height()));
}


// The desktop's panel: a strip that reserves its height of the screen, at
// the top or the bottom, as a taskbar does.
class Panel {
public:
    explicit Panel(const QString& where)
    {
        if (where.isEmpty())
            return;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const bool top = where == QLatin1String("top");
        strip_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        strip_->setGeometry(0, top ? 0 : screen.height() - kPanelHeight, screen.width(), kPanelHeight);
        // left, right, top, bottom, then the start and end of each edge's strut.
        const QString strut = top ? QStringLiteral("0, 0, %1, 0, 0, 0, 0, 0, 0, %2, 0, 0").arg(kPanelHeight).arg(screen.width() - 1)
                                  : QStringLiteral("0, 0, 0, %1, 0, 0, 0, 0, 0, 0, 0, %2").arg(kPanelHeight).arg(screen.width() - 1);
        const QStringList setStrut{QStringLiteral("-id"), QString::number(strip_->winId()), QStringLiteral("-f"),
                                   QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"),
                                   QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT_PARTIAL"), strut};
        // Until the server has the window Qt made for it.
        waitFor([&setStrut] { return QProcess::execute(QStringLiteral("xprop"), setStrut) == 0; });
        // Shown once it holds its strut, so the window manager reads it as it
        // takes the window, not from a later change it may not follow.
        strip_->show();
        waitFor([this] { return strip_->windowHandle()->isExposed(); });
        reserved_ = waitFor([screen] { return QGuiApplication::primaryScreen()->availableGeometry().height() == screen.height() - kPanelHeight; });
    }
    bool reserved() const { return !strip_ || reserved_; }

private:
    std::unique_ptr<QWidget> strip_;
    bool reserved_ = false;
};

// The main window's stand-in, where the user had it: at the
// screen's bottom left.
class MainStandIn : public Window {
protected:
    void Layout() override
    {
        applyWindowSet(WindowSet{.Width = 600, .Height = 450, .Title = QStringLiteral("Stampwell"), .Visible = false});
    }
};

class OnTheDesktop : public ShellWindowTest {
protected:
    void SetUp() override
    {
        if (!onTheDesktop())
            GTEST_SKIP() << "run on a desktop of its own by WindowsOnTheDesktop";
        ShellWindowTest::SetUp();
        dataFolder = qEnvironmentVariable(kDataVariable);
        Prefs::appStoreFolder = FolderItem(dataFolder);
        setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));
        app::installWindowPlaces();
        panel = std::make_unique<Panel>(qEnvironmentVariable(kPanelVariable));
        main = new MainStandIn;
        setMainWindowSource([this]() -> QWidget* { return main; });
        main->build();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        main->move(area.left(), area.bottom() - 470);
        main->show();
        framed(main);
    }
    void TearDown() override
    {
        if (!onTheDesktop())
            return;
        delete editor::watermark::current();
        delete main.data();
        setMainWindowSource(nullptr);
        settle();
        panel.reset();
        setPlaceKeeper({});
        setResourceFolder(QString());
        ShellWindowTest::TearDown();
    }
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QString movedFile() const { return dataFolder + QStringLiteral("/moved editor"); }

    MsgCapture messages;
    std::unique_ptr<Panel> panel;
    QPointer<Window> main;
};

} // namespace

TEST_F(OnTheDesktop, WindowsOpenWithTheirFrameInsideTheAvailableArea)
{
    ASSERT_TRUE(panel->reserved());
    EXPECT_TRUE(area().contains(frameOf(main))) << describe(frameOf(main)).toStdString();
    const struct {
        const char* what;
        std::function<Window*()> open;
    } windows[] = {
        {"Auto Update", [] { return services::CheckUpdateWin::instance(); }},
        {"WaterMark Configuration", [] { return editor::watermark::instance(); }},
        // The tallest window of a fixed size, and a large form.
        {"Preferences", [] { return app::OptionsWindow::instance(); }},
        {"User Feedback", [] { return services::FeedbackWin::instance(); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.what);
        QPointer<Window> window = w.open();
        ASSERT_TRUE(framed(window));
        EXPECT_TRUE(area().contains(frameOf(window)))
            << describe(frameOf(window)).toStdString() << " in " << describe(area()).toStdString();
        saveScreen(QString::fromLatin1(w.what).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('_') +
                   qEnvironmentVariable(kPanelVariable));
        window->close();
        settle();
    }
}

TEST_F(OnTheDesktop, TheUserMovesAndResizesTheEditor)
{
    editor::watermark* w = editor::watermark::instance();
    ASSERT_TRUE(framed(w));
    const QRect wanted(area().left() + 150, area().top() + 90, 700, 520);
    w->windowHandle()->setGeometry(wanted); // as a drag on its frame does it
    ASSERT_TRUE(waitFor([&] { return w->geometry() == wanted; }));
    waitFor([] { return false; }, 800);
    w->close();
    settle();
    testing_support::writeAll(movedFile(), describe(wanted).toUtf8());
}

TEST_F(OnTheDesktop, TheEditorOpensWhereTheUserLeftIt)
{
    editor::watermark* w = editor::watermark::instance();
    ASSERT_TRUE(framed(w));
    EXPECT_EQ(describe(w->geometry()), QString::fromUtf8(testing_support::readAll(movedFile())));
    EXPECT_TRUE(area().contains(frameOf(w)));
}

TEST(WindowsOnTheDesktop, EveryWindowOpensInsideTheScreenAndWhereTheUserLeftIt)
{
    if (onTheDesktop())
        GTEST_SKIP();
    const auto run = [](const DesktopSession& session, const QString& data, const QString& panel, const char* test) {
        QProcessEnvironment env = session.environment(QProcessEnvironment::systemEnvironment());
        env.insert(QString::fromLatin1(kDataVariable), data);
        env.insert(QString::fromLatin1(kPanelVariable), panel);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OnTheDesktop.") + QLatin1String(test)});
        const bool ended = child.waitForFinished(120000);
        const QString said = QString::fromLocal8Bit(child.readAll());
        EXPECT_TRUE(ended && child.exitCode() == 0 && said.contains(QStringLiteral("[  PASSED  ] 1 test")))
            << test << "\n" << said.toStdString();
    };
    const struct {
        QSize screen;
        const char* panel;
    } desktops[] = {{{1366, 768}, ""}, {{1024, 768}, "bottom"}, {{1366, 768}, "bottom"}, {{1920, 1080}, "top"}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(d.screen.width()).arg(d.screen.height()).arg(QLatin1String(d.panel)).toStdString());
        DesktopSession session(DesktopSession::Manager::Openbox, d.screen);
        ASSERT_TRUE(session.ready());
        const QString data = testing_support::freshFolder(QStringLiteral("desktop-data"));
        run(session, data, QLatin1String(d.panel), "WindowsOpenWithTheirFrameInsideTheAvailableArea");
    }
    // Two starts on one data folder.
    DesktopSession session(DesktopSession::Manager::Openbox, QSize(1366, 768));
    ASSERT_TRUE(session.ready());
    const QString data = testing_support::freshFolder(QStringLiteral("desktop-data"));
    run(session, data, QString(), "TheUserMovesAndResizesTheEditor");
    run(session, data, QString(), "TheEditorOpensWhereTheUserLeftIt");
}
