/*
 * Gives each test one interactive window in a controlled setting: SetUp swaps in the screen area,
 * resource folder, message sink and modal runner, and TearDown deletes the window before taking
 * these away again. A test writes a photo into the fresh folder and passes its path to openFor,
 * which hands it over through the Prefs items. setScreen can be called again before that to change
 * the room.
 */
#include "interactive_fixture.h"

#include "app/service_hooks.h"
#include "kit/kit.h"
#include "metadata/ui/interactive_window_seam.h"
#include "platform/main_screen.h"
#include "platform/special_folders.h"
#include "platform/ui/placement.h"
#include "support/orientation_fixtures.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QStyle>
#include <QWidget>

void InteractiveTest::SetUp()
{
    ShellWindowTest::SetUp();
    platform::setResourceFolder(QStringLiteral(STAMPWELL_BUILD_RESOURCES));
    folder = testing_support::freshFolder(QStringLiteral("photos"));
    setScreen(1280, 900);
    messages = std::make_unique<platform::MsgCapture>();
    // Starts from the current runners, so only the modal one is replaced.
    platform::DialogRunners runners = platform::dialogs();
    runners.runModal = [this](std::function<void()> show) {
        show();
        // Counted before whileModal runs, so a script can tell which show it is in; with no script
        // the runner returns as soon as show does.
        ++modalShows;
        if (whileModal)
            whileModal();
    };
    dialogs = std::make_unique<platform::ScopedDialogs>(runners);
}

void InteractiveTest::TearDown()
{
    delete interactive::InterActiveWin::current();
    settle();
    app::serviceHooks().showInteractiveWindow = nullptr;
    metadata::ui::interactiveWindowSeam() = {};
    dialogs.reset();
    messages.reset();
    platform::setMainScreenArea(nullptr);
    platform::setResourceFolder(QString());
    ShellWindowTest::TearDown();
}

int InteractiveTest::titleBarHeight() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

void InteractiveTest::setScreen(int width, int contentHeight)
{
    // The window's borders stay on the screen too: the screen is as much
    // wider. A window framed once tells the window layer how wide they are.
    static const int borders = [] {
        QWidget probe;
        probe.show();
        const QMargins frame = platform::ui::frameMargins(&probe);
        return frame.left() + frame.right();
    }();
    const QRect area(0, 0, width + borders, contentHeight + titleBarHeight());
    platform::setMainScreenArea([area] { return area; });
}

QString InteractiveTest::writePhoto(const QString& name, const QImage& upright, int orientation)
{
    // The pixels are turned first and the tag is added afterwards, so applying the tag gives the
    // upright picture back. Orientation 1 skips exiftool.
    const QImage stored = testing_support::storedForOrientation(upright, orientation);
    const QString path = folder + QLatin1Char('/') + name;
    kit::JpegExportOptions options;
    options.quality = 90;
    EXPECT_TRUE(kit::SaveAsJPEG(*platform::Picture::fromImage(stored), path, options));
    if (orientation != 1) {
        QProcess p;
        // The # makes exiftool take the bare number instead of an orientation's name.
        p.start(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                             QStringLiteral("-Orientation#=%1").arg(orientation), path});
        EXPECT_TRUE(p.waitForFinished(-1));
        EXPECT_EQ(p.exitCode(), 0);
    }
    return path;
}

QString InteractiveTest::writePhoto(const QString& name, int width, int height, int orientation)
{
    QImage upright(width, height, QImage::Format_RGB32);
    upright.fill(qRgb(128, 128, 128));
    // An eighth of each side but at least one pixel: 800 x 600 gets 100 x 75. The temporary
    // painter ends with this statement, before the image is passed on.
    QPainter(&upright).fillRect(QRect(0, 0, std::max(1, width / 8), std::max(1, height / 8)), Qt::red);
    return writePhoto(name, upright, orientation);
}

interactive::InterActiveWin* InteractiveTest::openFor(const QString& path)
{
    Prefs::interactiveItem1 = path.isEmpty() ? platform::FolderItem() : platform::FolderItem(path);
    // Cleared so that no second item from an earlier test stays set.
    Prefs::interactiveItem2 = platform::FolderItem();
    return interactive::InterActiveWin::instance();
}

std::vector<int> litPresets(const interactive::InterActiveWin* w)
{
    std::vector<int> lit;
    for (int i = 0; i < 9; ++i)
        if (w->BevelButton1(i)->Value())
            lit.push_back(i);
    return lit;
}
