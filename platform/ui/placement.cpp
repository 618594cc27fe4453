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

PlaceKeeper& keeper()
{
    static PlaceKeeper k;
    return k;
}

// The frame of the last window seen with one: the best guess for a window
// the window system has not framed yet.
QMargins& lastFrame()
{
    static QMargins frame;
    return frame;
}

bool frameless(const QWidget* w) { return w->windowFlags() & Qt::FramelessWindowHint; }

// The window's own frame, once the window system has drawn one.
std::optional<QMargins> drawnFrame(const QWidget* w)
{
    const QWindow* handle = w->windowHandle();
    if (!handle || !handle->handle())
        return std::nullopt;
    const QMargins frame = handle->frameMargins();
    if (frame.isNull())
        return std::nullopt;
    return frame;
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

QRect fitInside(const QRect& content, const QMargins& frame, const QRect& area, QSize minimum)
{
    if (area.isEmpty())
        return content;
    const QRect room = area.marginsRemoved(frame);
    const QSize size = content.size().boundedTo(room.size()).expandedTo(minimum);
    const auto clampTo = [](int at, int first, int length, int room) {
        return std::clamp(at, first, std::max(first, first + room - length));
    };
    return QRect(QPoint(clampTo(content.left(), room.left(), size.width(), room.width()),
                        clampTo(content.top(), room.top(), size.height(), room.height())),
                 size);
}

namespace {
// Centred in the room the frame leaves in the area.
QPoint centredIn(QSize size, const QRect& area, const QMargins& frame)
{
    const QRect room = area.marginsRemoved(frame);
    return QPoint(room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2);
}
} // namespace

QPoint sheetPosition(QSize size, const QRect& owner, const QRect& area, const QMargins& frame)
{
    const QPoint at = owner.isEmpty() ? centredIn(size, area, frame)
                                      : QPoint(owner.left() + (owner.width() - size.width()) / 2, owner.top());
    return fitInside(QRect(at, size), frame, area, size).topLeft();
}

QPoint centredPosition(QSize size, const QRect& owner, const QRect& area, const QMargins& frame)
{
    const QPoint at = owner.isEmpty() ? centredIn(size, area, frame)
                                      : owner.center() - QRect(QPoint(), size).center();
    return fitInside(QRect(at, size), frame, area, size).topLeft();
}

QMargins frameMargins(const QWidget* window)
{
    if (!window || frameless(window))
        return {};
    if (const std::optional<QMargins> frame = drawnFrame(window)) {
        lastFrame() = *frame;
        return *frame;
    }
    return lastFrame();
}

QRect screenAreaNear(const QWidget* near)
{
    for (const QWidget* w : {near, static_cast<const QWidget*>(mainWindow())})
        if (w && w->isVisible() && w->screen())
            return availableArea(w->screen());
    return mainScreenArea();
}

void placeOver(QWidget* window, const QWidget* owner)
{
    if (!window)
        return;
    // Content over content: the window's title bar covers the owner's, and
    // its content starts where the owner's does.
    const QPoint at = sheetPosition(window->size(), owner ? owner->geometry() : QRect(), screenAreaNear(owner),
                                    frameMargins(window));
    window->setGeometry(QRect(at, window->size()));
    whenOnScreen(window, [w = QPointer<QWidget>(window)] { keepOnScreen(w); });
}

void keepOnScreen(QWidget* window)
{
    if (!window || !window->isVisible() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect fitted =
        fitInside(window->geometry(), frameMargins(window), availableArea(screen), window->minimumSize());
    if (fitted != window->geometry())
        window->setGeometry(fitted);
}

void setPlaceKeeper(PlaceKeeper k) { keeper() = std::move(k); }

const PlaceKeeper& placeKeeper() { return keeper(); }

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
