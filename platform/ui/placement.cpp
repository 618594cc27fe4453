#include "platform/ui/placement.h"

#include "platform/main_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform::ui {

namespace {

std::function<QWidget*()>& mainWindowSource()
{
    static std::function<QWidget*()> source;
    return source;
}

// A window a dialog can sit over: shown, not minimised, not a pop-up.
QWidget* usableOwner(QWidget* w, const QWidget* except)
{
    if (!w)
        return nullptr;
    w = w->window();
    if (w == except || !w->isVisible() || w->isMinimized())
        return nullptr;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return nullptr;
    default:
        return w;
    }
}

} // namespace

void setMainWindowSource(std::function<QWidget*()> source) { mainWindowSource() = std::move(source); }

QWidget* mainWindow() { return mainWindowSource() ? mainWindowSource()() : nullptr; }

QWidget* dialogOwner(const QWidget* except)
{
    // Right after a dialog closes no window is active until the window
    // manager says so: a dialog that follows at once belongs where the one
    // before it did, not over the main window.
    static QPointer<QWidget> lastOwner;
    for (QWidget* candidate :
         {QApplication::activeModalWidget(), QApplication::activeWindow(), lastOwner.data(), mainWindow()})
        if (QWidget* owner = usableOwner(candidate, except)) {
            lastOwner = owner;
            return owner;
        }
    return nullptr;
}

QPoint sheetPosition(QSize size, const QRect& owner, const QRect& area)
{
    QPoint at = owner.isEmpty() ? QPoint(area.left() + (area.width() - size.width()) / 2,
                                         area.top() + (area.height() - size.height()) / 2)
                                : QPoint(owner.left() + (owner.width() - size.width()) / 2, owner.top());
    if (!area.isEmpty()) {
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.left() + area.width() - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.top() + area.height() - size.height())));
    }
    return at;
}

void placeOver(QWidget* window, const QWidget* owner)
{
    if (!window)
        return;
    QRect area;
    if (owner && owner->screen())
        area = owner->screen()->availableGeometry();
    else
        area = mainScreenArea();
    // Content over content: the window's title bar covers the owner's, and
    // its content starts where the owner's does.
    window->setGeometry(QRect(sheetPosition(window->size(), owner ? owner->geometry() : QRect(), area), window->size()));
}

bool waitUntilOnScreen(QWidget* window, int maxMilliseconds)
{
    const auto onScreen = [window] {
        return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
    };
    QElapsedTimer waited;
    waited.start();
    while (!onScreen() && window && window->isVisible() && waited.elapsed() < maxMilliseconds)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers, 20);
    return onScreen();
}

void whenOnScreen(QWidget* window, std::function<void()> then)
{
    // The window system reports where it put a new window before it first
    // exposes it: until then the window's place is only a guess.
    struct Waiter : QObject {
        QPointer<QWidget> widget;
        std::function<void()> then;
        bool watchingHandle = false;
        bool done = false;

        void finish()
        {
            if (done)
                return;
            done = true;
            QMetaObject::invokeMethod(qApp, [work = std::move(then)] { work(); }, Qt::QueuedConnection);
            deleteLater();
        }
        bool onScreen() const
        {
            return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
        }
        void watchHandle()
        {
            if (watchingHandle || !widget || !widget->windowHandle())
                return;
            widget->windowHandle()->installEventFilter(this);
            watchingHandle = true;
            // A window that starts minimised is never exposed: go on anyway.
            QTimer::singleShot(3000, this, [this] { finish(); });
        }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                watchHandle();
            else if (e->type() == QEvent::Expose && onScreen())
                finish();
            return false;
        }
    };
    auto* waiter = new Waiter;
    waiter->widget = window;
    waiter->then = std::move(then);
    if (!window || waiter->onScreen()) {
        waiter->finish();
        return;
    }
    // Gone before it was ever shown: the work still runs.
    QObject::connect(window, &QObject::destroyed, waiter, [waiter] { waiter->finish(); });
    window->installEventFilter(waiter);
    if (window->isVisible())
        waiter->watchHandle();
}

} // namespace platform::ui
